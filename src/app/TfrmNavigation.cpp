/*
 * Builds the picture navigation panel: a banner on top, a fixed column of ten group buttons on the
 * left, and a stacked area on the right with one page of function icons per group. A static table
 * of groups and entries drives both the pages and the fallback button drawing. The table is
 * indexed by a 1-based group number n as n - 1. Clicking a group button calls
 * SelectNavigationGroup, which reloads every button picture and switches the stack page. Clicking
 * an icon or its caption calls the matching TfrmMain handler on the global frmMain. The
 * constructor fills GroupButtons and FunctionPanels before its own calls to LoadGroupButton and
 * SelectNavigationGroup, which both read them.
 */
#include "TfrmNavigation.h"
#include "ShellArt.h"
#include "TfrmMain.h"
#include <QCoreApplication>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

// Global pointer to the live navigation panel; the destructor resets it to null only while it
// still points at the instance being destroyed.
TfrmNavigation* frmNavigation = nullptr;

namespace {
// One function on a group page: name is the key into glyphOf and the suffix of the Img_ and Lbl_
// object names, item is passed to TfrmMain::FunctionAvailable and stored on both widgets as the
// "menuItem" property, and handler is the TfrmMain member called on click.
struct Entry {
    const char* name;           // picture Img_<name>, caption Lbl_<name>
    const char* caption;        // "\n" where the caption breaks
    const char* item;           // the main-window menu item whose handler it calls
    void (TfrmMain::*handler)();
};
// A group button and its page; entries are laid out five per row in list order.
struct Group {
    const char* title;
    QList<Entry> entries;
};

// Built once on first call as a function-local static and returned by reference. The constructor
// and drawnGroupButton index it with n - 1 for n from 1 to 10, so it needs at least ten groups, in
// button order.
const QList<Group>& groups()
{
    // The longest group here has eleven entries, which fills three rows on its page (i / 5 gives
    // rows 0, 1 and 2).
    static const QList<Group> g = {
        {"采购管理", {
             {"cgrk", "采购入库", "Menu_cg_rk", &TfrmMain::Menu_cg_rkClick},
             {"cgrkmanage", "采购入库单管理", "Menu_cg_rkmanage", &TfrmMain::Menu_cg_rkmanageClick},
             {"cgth", "采购退货", "Menu_cg_th", &TfrmMain::Menu_cg_thClick},
             {"cgthmanage", "采购退货单管理", "Menu_cg_thmanage", &TfrmMain::Menu_cg_thmanageClick}}},
        {"销售管理", {
             {"xsck", "销售出库", "Menu_xs_ck", &TfrmMain::Menu_xs_ckClick},
             {"xsckmanage_pos", "POS 销售", "Menu_xs_pos", &TfrmMain::Menu_xs_posClick},
             {"xsckmanage", "销售出库单管理", "Menu_xs_ckmanage", &TfrmMain::Menu_xs_ckmanageClick},
             {"xsth", "销售退货", "Menu_xs_th", &TfrmMain::Menu_xs_thClick},
             {"xsthmanage", "销售退货单管理", "Menu_xs_thmanage", &TfrmMain::Menu_xs_thmanageClick}}},
        {"仓库管理", {
             {"spzl", "商品资料管理", "Menu_ck_spzl", &TfrmMain::Menu_ck_spzlClick},
             {"kcdb", "库存调拨", "Menu_ck_kcdb", &TfrmMain::Menu_ck_kcdbClick},
             {"kcdbmanage", "库存调拨单管理", "Menu_ck_dbmanage", &TfrmMain::Menu_ck_dbmanageClick},
             {"kcpd", "库存盘点", "Menu_ck_pd", &TfrmMain::Menu_ck_pdClick},
             {"kcpdmanage", "库存盘点单管理", "Menu_ck_pdmanage", &TfrmMain::Menu_ck_pdmanageClick},
             {"kctj", "商品库存统计", "Menu_ck_kctj", &TfrmMain::Menu_ck_kctjClick},
             {"kcalert", "库存警戒商品", "Menu_ck_kcjj", &TfrmMain::Menu_ck_kcjjClick},
             {"kc_chinfo", "手机串号分布", "Menu_ck_ch_search", &TfrmMain::Menu_ck_ch_searchClick}}},
        {"价保返利", {
             {"ghsjb", "供货商价保", "Menu_jbfl_ghsjb", &TfrmMain::Menu_jbfl_ghsjbClick},
             {"ghsfl", "供货商返利", "Menu_jbfl_ghsfl", &TfrmMain::Menu_jbfl_ghsflClick},
             {"ghsjbflinfo", "供货商价保\n返利综合查询", "Menu_jbfl_ghsjbflinfo", &TfrmMain::Menu_jbfl_ghsjbflinfoClick},
             {"khjb", "客户价保", "Menu_jbfl_khjb", &TfrmMain::Menu_jbfl_khjbClick},
             {"khfl", "客户返利", "Menu_jbfl_khfl", &TfrmMain::Menu_jbfl_khflClick},
             {"khjbflinfo", "客户价保\n返利综合查询", "Menu_jbfl_khjbflinfo", &TfrmMain::Menu_jbfl_khjbflinfoClick}}},
        {"财务管理", {
             {"yggz", "员工工资\n及奖惩信息", "Menu_cw_gzjc", &TfrmMain::Menu_cw_gzjcClick},
             {"xsyjtc", "员工销售\n业绩及提成", "Menu_cw_xsyj", &TfrmMain::Menu_cw_xsyjClick},
             {"ghsyfk", "供货商应付款", "Menu_cw_ghsyfk", &TfrmMain::Menu_cw_ghsyfkClick},
             {"ghsytk", "供货商应退款", "Menu_cw_ghsytk", &TfrmMain::Menu_cw_ghsytkClick},
             {"khysk", "客户应收款", "Menu_cw_khysk", &TfrmMain::Menu_cw_khyskClick},
             {"khyfk", "客户应付款", "Menu_cw_khyfk", &TfrmMain::Menu_cw_khyfkClick}}},
        {"手机维修", {
             {"wxgzlx", "故障类型设置", "Menu_wx_gzlx", &TfrmMain::Menu_wx_gzlxClick},
             {"wxsl", "维修受理\n与结算", "Menu_wx_sljs", &TfrmMain::Menu_wx_sljsClick},
             {"wxsf", "维修收费查询", "Menu_wx_sfinfo", &TfrmMain::Menu_wx_sfinfoClick}}},
        {"统计查询", {
             {"ghsbill", "供货商供货\n及帐务查询", "Menu_tj_ghsbill", &TfrmMain::Menu_tj_ghsbillClick},
             {"spcgqk", "商品采购\n情况查询", "Menu_tj_spcgrk", &TfrmMain::Menu_tj_spcgrkClick},
             {"ygcgqk", "员工经手采购\n情况查询", "Menu_tj_ygcgth", &TfrmMain::Menu_tj_ygcgthClick},
             {"spzhjxc", "商品进销存\n综合查询", "Menu_tj_spjxc", &TfrmMain::Menu_tj_spjxcClick},
             {"khbill", "客户销售\n及帐务查询", "Menu_tj_khsell", &TfrmMain::Menu_tj_khsellClick},
             {"spxsqk", "商品销售\n情况查询", "Menu_tj_spsellinfo", &TfrmMain::Menu_tj_spsellinfoClick},
             {"ygxsqk", "员工经手销售\n情况查询", "Menu_tj_yyysell", &TfrmMain::Menu_tj_yyysellClick},
             {"viewch", "手机串号\n综合查询", "Menu_tj_ch", &TfrmMain::Menu_tj_chClick},
             {"spxsindex", "商品销售\n排行榜", "Menu_tj_xsindex", &TfrmMain::Menu_tj_xsindexClick},
             {"khxsindex", "客户销售\n排行榜", "Menu_tj_khindex", &TfrmMain::Menu_tj_khindexClick},
             {"ygxsindex", "营业员销售\n排行榜", "Menu_tj_yyyindex", &TfrmMain::Menu_tj_yyyindexClick}}},
        {"数据维护", {
             {"databackup", "数据备份", "Menu_data_backup", &TfrmMain::Menu_data_backupClick},
             {"datarestore", "数据恢复", "Menu_data_restore", &TfrmMain::Menu_data_restoreClick},
             {"datacompress", "数据压缩", "Menu_data_compress", &TfrmMain::Menu_data_compressClick},
             {"dataclearall", "数据初始化", "Menu_data_clearall", &TfrmMain::Menu_data_clearallClick}}},
        {"基本设置", {
             {"ghssz", "供货商设置", "Menu_BaseSet_ghs", &TfrmMain::Menu_BaseSet_ghsClick},
             {"khsz", "客户设置", "Menu_BaseSet_kh", &TfrmMain::Menu_BaseSet_khClick},
             {"ygsz", "员工设置", "Menu_BaseSet_yg", &TfrmMain::Menu_BaseSet_ygClick},
             {"cksz", "仓库设置", "Menu_BaseSet_ck", &TfrmMain::Menu_BaseSet_ckClick},
             {"yssz", "颜色设置", "Menu_BaseSet_ys", &TfrmMain::Menu_BaseSet_ysClick},
             {"jldw", "计量单位", "Menu_BaseSet_dw", &TfrmMain::Menu_BaseSet_dwClick},
             {"spzl_1", "商品资料", "Menu_BaseSet_spzl", &TfrmMain::Menu_BaseSet_spzlClick},
             {"wxgzlx_1", "维修故障类型", "Menu_BaseSet_gzlx", &TfrmMain::Menu_BaseSet_gzlxClick}}},
        {"系统管理", {
             {"editpass", "修改口令", "Menu_system_passedit", &TfrmMain::Menu_system_passeditClick},
             {"addoreditczy", "添加或删除操作员", "Menu_system_czy_add_edit", &TfrmMain::Menu_system_czy_add_editClick},
             {"czyquanxian", "操作员权限", "Menu_system_czy_quanxian", &TfrmMain::Menu_system_czy_quanxianClick},
             {"gsxx", "公司信息修改", "Menu_system_editgs", &TfrmMain::Menu_system_editgsClick},
             {"printset", "打印信息设置", "Menu_system_printtitleset", &TfrmMain::Menu_system_printtitlesetClick}}},
    };
    return g;
}

// The character on each function's icon.
QString glyphOf(const char* name)
{
    // A name missing from this table yields an empty QString from value(), and that empty string
    // is what ShellArt::Tile then receives as the glyph.
    static const QHash<QString, QString> glyphs = {
        {"cgrk", "入"},
        {"cgrkmanage", "单"},
        {"cgth", "退"},
        {"cgthmanage", "管"},
        {"xsck", "出"},
        {"xsckmanage_pos", "收"},
        {"xsckmanage", "单"},
        {"xsth", "退"},
        {"xsthmanage", "管"},
        {"spzl", "商"},
        {"kcdb", "调"},
        {"kcdbmanage", "单"},
        {"kcpd", "盘"},
        {"kcpdmanage", "点"},
        {"kctj", "统"},
        {"kcalert", "警"},
        {"kc_chinfo", "串"},
        {"ghsjb", "保"},
        {"ghsfl", "返"},
        {"ghsjbflinfo", "供"},
        {"khjb", "保"},
        {"khfl", "返"},
        {"khjbflinfo", "客"},
        {"yggz", "薪"},
        {"xsyjtc", "绩"},
        {"ghsyfk", "付"},
        {"ghsytk", "退"},
        {"khysk", "收"},
        {"khyfk", "付"},
        {"wxgzlx", "障"},
        {"wxsl", "修"},
        {"wxsf", "费"},
        {"ghsbill", "供"},
        {"spcgqk", "采"},
        {"ygcgqk", "员"},
        {"spzhjxc", "进"},
        {"khbill", "客"},
        {"spxsqk", "销"},
        {"ygxsqk", "经"},
        {"viewch", "串"},
        {"spxsindex", "榜"},
        {"khxsindex", "排"},
        {"ygxsindex", "营"},
        {"databackup", "备"},
        {"datarestore", "恢"},
        {"datacompress", "压"},
        {"dataclearall", "初"},
        {"ghssz", "供"},
        {"khsz", "客"},
        {"ygsz", "员"},
        {"cksz", "仓"},
        {"yssz", "色"},
        {"jldw", "量"},
        {"spzl_1", "商"},
        {"wxgzlx_1", "障"},
        {"editpass", "口"},
        {"addoreditczy", "员"},
        {"czyquanxian", "权"},
        {"gsxx", "公"},
        {"printset", "印"}};
    // The lookup key is made with QLatin1String while the table keys come from UTF-8 literals, so
    // names only match reliably while they stay plain ASCII.
    return glyphs.value(QLatin1String(name));
}

// A button drawn in place of a group picture that is missing or unreadable,
// so the navigation stays usable.
QPixmap drawnGroupButton(int n, bool selected)
{
    // Drawn at the 150 by 35 fixed size of the group buttons, so the scaled button shows it
    // undistorted.
    QPixmap pm(150, 35);
    const QColor c = ShellArt::GroupColour(n);
    // Selected: solid group colour with white text; unselected: the same light blue as the pbtn
    // column background, with text in the group colour darkened by a factor of 120.
    pm.fill(selected ? c : QColor(198, 223, 247));
    QPainter p(&pm);
    p.setPen(selected ? Qt::white : c.darker(120));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(15);
    p.setFont(f);
    // n is 1-based, so group 1 draws the title of groups()[0].
    p.drawText(pm.rect(), Qt::AlignCenter, QString::fromUtf8(groups()[n - 1].title));
    return pm;
}
}

QString TfrmNavigation::PictureFile(const QString& name)
{
    // Resolved against the executable's folder, not the working directory; for example "e3.jpg"
    // becomes <program folder>/picture/e3.jpg.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/picture/") + name;
}

TfrmNavigation::TfrmNavigation(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmNavigation"));
    setWindowTitle(QStringLiteral("导航"));
    resize(865, 552);

    lxpanel = new QLabel(this);
    lxpanel->setObjectName(QStringLiteral("lxpanel"));
    // The banner height is fixed at 89 to match the 865 by 89 picture drawn for it; scaled
    // contents stretch it when the window is wider.
    lxpanel->setFixedHeight(89);
    lxpanel->setScaledContents(true);
    lxpanel->setPixmap(ShellArt::Banner(865, 89, QStringLiteral("图形界面导航")));

    pbtn = new QWidget(this);
    pbtn->setObjectName(QStringLiteral("pbtn"));
    // The column width equals the 150-pixel group button width, and zero margins and spacing below
    // make the buttons touch edge to edge.
    pbtn->setFixedWidth(150);
    pbtn->setAutoFillBackground(true);
    QPalette pal = pbtn->palette();
    pal.setColor(QPalette::Window, QColor(198, 223, 247));
    pbtn->setPalette(pal);
    auto* buttonColumn = new QVBoxLayout(pbtn);
    buttonColumn->setContentsMargins(0, 0, 0, 0);
    buttonColumn->setSpacing(0);

    panelFuncA = new QWidget(this);
    panelFuncA->setObjectName(QStringLiteral("panelFuncA"));

    // Pages are added in loop order, so stack page n - 1 belongs to group n.
    auto* stack = new QStackedLayout(panelFuncA);
    for (int n = 1; n <= 10; ++n) {
        auto* b = new NavLabel(pbtn);
        b->setObjectName(QStringLiteral("pbtn%1").arg(n));
        b->setProperty("tag", n);
        b->setFixedSize(150, 35);
        b->setScaledContents(true);
        b->setCursor(Qt::PointingHandCursor);
        // n is captured by value, so each button selects its own group.
        connect(b, &NavLabel::clicked, this, [this, n] { SelectNavigationGroup(n); });
        buttonColumn->addWidget(b);
        GroupButtons[n - 1] = b;

        // Each page is white behind its icons, set apart from the light blue column.
        auto* pa = new QWidget(panelFuncA);
        pa->setObjectName(QStringLiteral("pa%1").arg(n));
        pa->setProperty("tag", n);
        pa->setAutoFillBackground(true);
        QPalette white = pa->palette();
        white.setColor(QPalette::Window, Qt::white);
        pa->setPalette(white);
        stack->addWidget(pa);
        FunctionPanels[n - 1] = pa;

        const Group& g = groups()[n - 1];
        const QColor colour = ShellArt::GroupColour(n);
        for (int i = 0; i < g.entries.size(); ++i) {
            const Entry& e = g.entries[i];
            const QString caption = QString::fromUtf8(e.caption);
            // Five columns 120 pixels apart and rows 128 apart; for i = 7, x = 53 + 2 * 120 = 293
            // and y = 28 + 1 * 128 = 156.
            const int x = 53 + (i % 5) * 120, y = 28 + (i / 5) * 128;
            auto* img = new NavLabel(pa);
            img->setObjectName(QStringLiteral("Img_") + QLatin1String(e.name));
            img->setPixmap(ShellArt::Tile(glyphOf(e.name), colour, 48));
            img->setGeometry(x, y, 48, 48);
            auto* lbl = new NavLabel(caption, pa);
            lbl->setObjectName(QStringLiteral("Lbl_") + QLatin1String(e.name));
            lbl->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            // The 110-wide caption is centred under the 48-wide icon: its left edge is x + 24 -
            // 55, so for x = 293 it spans 262 to 372 around the icon's centre at 317. It starts 4
            // pixels below the icon, and its 40-pixel height leaves room for two lines broken at
            // "\n".
            lbl->setGeometry(x + 24 - 55, y + 52, 110, 40);
            // Read once while the page is built; the icon and its caption are enabled or disabled
            // together from this one result.
            const bool available = TfrmMain::FunctionAvailable(QLatin1String(e.item));
            for (NavLabel* w : {img, lbl}) {
                w->setCursor(Qt::PointingHandCursor);
                w->setEnabled(available);
                w->setProperty("menuItem", QLatin1String(e.item));
                // The member pointer is copied so each lambda captures it by value, independent of
                // the table entry.
                auto handler = e.handler;
                connect(w, &NavLabel::clicked, this, [handler] {
                    // frmMain is read at click time; while it is null a click does nothing.
                    if (frmMain)
                        (frmMain->*handler)();
                });
            }
        }
    }
    // The stretch after the ten buttons keeps them packed at the top of the column.
    buttonColumn->addStretch();

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(pbtn);
    // Only the function area takes extra width; pbtn keeps its fixed 150.
    body->addWidget(panelFuncA, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lxpanel);
    layout->addLayout(body, 1);

    // Each button gets its unselected picture, or the drawn fallback, before the first group is
    // chosen.
    for (int n = 1; n <= 10; ++n)
        LoadGroupButton(n, false);
    // Shows the first group's page and sets selected_ to 1; before this call SelectedGroup()
    // returns 0.
    SelectNavigationGroup(1);
}

TfrmNavigation::~TfrmNavigation()
{
    // If frmNavigation has since been pointed at another instance, that pointer is left alone.
    if (frmNavigation == this)
        frmNavigation = nullptr;
}

void TfrmNavigation::LoadGroupButton(int n, bool selected)
{
    // Selected buttons read d<n>.jpg and unselected ones e<n>.jpg; for n = 3 selected, the first
    // arg fills %1 with 'd' and the second fills %2 with 3, giving "d3.jpg".
    QImageReader reader(PictureFile(QStringLiteral("%1%2.jpg").arg(QChar(selected ? u'd' : u'e')).arg(n)));
    const QImage image = reader.read();
    // A missing or unreadable file gives a null image, and the button falls back to
    // drawnGroupButton with the same n and state.
    GroupButtons[n - 1]->setPixmap(image.isNull() ? drawnGroupButton(n, selected) : QPixmap::fromImage(image));
    // Records on each button whether its current picture came from disk or was drawn.
    GroupButtons[n - 1]->setProperty("pictureLoaded", !image.isNull());
}

void TfrmNavigation::SelectNavigationGroup(int n)
{
    // Numbers outside 1 to 10 are ignored and leave the current page and selected_ unchanged.
    if (n < 1 || n > 10)
        return;
    // Every button is reloaded from disk on each selection, so exactly the chosen one ends up with
    // its selected picture.
    for (int i = 1; i <= 10; ++i)
        LoadGroupButton(i, i == n);
    // One panel shows at a time, filling the function area.
    static_cast<QStackedLayout*>(panelFuncA->layout())->setCurrentWidget(FunctionPanels[n - 1]);
    selected_ = n;
}
