/*
 * Shows one sales ranking (goods, customers or salespersons) in a single grid on DM->AQRTemp4,
 * with a top-N box and a 查询 button placed in the toolbar. Every load goes through load(), which
 * sets the statement built by ranking_ and opens the dataset under a wait cursor inside Guarded.
 * FormShow and refresh load the top ten, and BtnSearchClick loads the number typed. LoadPeriod,
 * called from the filter dialog that the subclass opens in OpenSearch, loads the top ten of a
 * period. An event filter on EdtIndex keeps the box to digits, runs the search on Enter and checks
 * the value when focus leaves.
 */
#include "TRankingWindow.h"
#include "Guarded.h"
#include "MessageService.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {
void tell(const QString& text, int icon = Mb::IconInformation) { MessageBox(text, QStringLiteral("提示"), Mb::Ok | icon); }

// The largest number of places a ranking asks for.
constexpr qint64 kMostPlaces = 1000000;
}

// The customers ranking has a single name column, so its window starts narrower: 760 wide against
// 1100.
TRankingWindow::TRankingWindow(QWidget* parent, SalesRanking::Kind kind, const Declaration& d)
    : TQueryWindow(parent, {d.objectName, d.caption, {kind == SalesRanking::Customers ? 760 : 1100, 520}, {DM->AQRTemp4}}),
      ranking_(kind), decl_(d)
{
    page_ = setPage({});
    // The top-N box sits after the toolbar's buttons.
    ToolBar1->addSeparator();
    auto* panel = new QWidget(ToolBar1);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* pl = new QHBoxLayout(panel);
    pl->setContentsMargins(12, 0, 12, 0);
    pl->addWidget(new QLabel(QStringLiteral("销售排行前"), panel));
    EdtIndex = new QLineEdit(panel);
    EdtIndex->setObjectName(QStringLiteral("EdtIndex"));
    EdtIndex->setFixedWidth(60);
    EdtIndex->setAlignment(Qt::AlignRight);
    // The window filters EdtIndex's events itself in eventFilter.
    EdtIndex->installEventFilter(this);
    pl->addWidget(EdtIndex);
    pl->addWidget(new QLabel(QStringLiteral("名"), panel));
    BtnSearch = new QPushButton(QStringLiteral("查询"), panel);
    BtnSearch->setObjectName(QStringLiteral("BtnSearch"));
    BtnSearch->setAutoDefault(false);
    const QString what = kind == SalesRanking::Goods       ? QStringLiteral("商品")
                         : kind == SalesRanking::Customers ? QStringLiteral("客户")
                                                           : QStringLiteral("营业员");
    BtnSearch->setToolTip(QStringLiteral("点击查询销售前X名的") + what);
    BtnSearch->setFixedWidth(64);
    pl->addWidget(BtnSearch);
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    ToolBar1->addWidget(panel);
    connect(TBtnSearch, &QToolButton::clicked, this, &TRankingWindow::TBtnSearchClick);
    connect(TBtnRefresh, &QToolButton::clicked, this, &TRankingWindow::TBtnRefreshClick);
    connect(BtnSearch, &QPushButton::clicked, this, &TRankingWindow::BtnSearchClick);

    DBGridEh1 = page_->addGrid("DBGridEh1", {QStringLiteral("表格内没有要导出的数据！"), {}, d.printTitle,
                                             QStringLiteral("没有要打印的数据！")});
    DBGridEh1->setDataSet(DM->AQRTemp4);
    TDBGrid* g = DBGridEh1;
    // The name columns depend on the kind, and the first one carries the footer caption. Quantity,
    // amount and profit follow for every kind; the margin and commission columns appear only when
    // ranking_ says the kind has them.
    switch (kind) {
    case SalesRanking::Goods:
        g->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 200).footerText(QStringLiteral("合计："));
        g->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 110);
        g->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 60);
        break;
    case SalesRanking::Customers:
        g->addColumn(QStringLiteral("kh"), QStringLiteral("客户名称"), 200).footerText(QStringLiteral("合计："));
        break;
    case SalesRanking::Salespersons:
        g->addColumn(QStringLiteral("jsr"), QStringLiteral("营业员"), 100).footerText(QStringLiteral("合计："));
        break;
    }
    g->addColumn(QStringLiteral("sl"), QStringLiteral("销售数量"), 70).number().footerSum();
    g->addColumn(QStringLiteral("zje"), QStringLiteral("销售总金额"), 120).money().footerSum();
    g->addColumn(QStringLiteral("lr"), QStringLiteral("利润"), 110).money().footerSum();
    if (ranking_.hasMargin())
        g->addColumn(QStringLiteral("mll"), QStringLiteral("毛利率(%)"), 80).decimals(2);
    if (ranking_.hasCommission()) {
        g->addColumn(QStringLiteral("gdtcje"), QStringLiteral("固定提成"), 95).money().footerSum();
        g->addColumn(QStringLiteral("sjtcje"), QStringLiteral("售价提成"), 95).money().footerSum();
        g->addColumn(QStringLiteral("lrtcje"), QStringLiteral("利润提成"), 95).money().footerSum();
        g->addColumn(QStringLiteral("ztcje"), QStringLiteral("总提成金额"), 105).money().footerSum();
    }
}

bool TRankingWindow::load(const QueryStatement& s)
{
    // Returns what Guarded returns for the block, so a failing query gives false to LoadPeriod's
    // caller. The wait cursor lasts until the dataset is open.
    return Guarded([&] {
        WaitCursor wait;
        DM->AQRTemp4->setSQL(s.sql, s.params);
        DM->AQRTemp4->Open();
    });
}

void TRankingWindow::FormShow()
{
    EdtIndex->setText(QStringLiteral("10"));
    load(ranking_.Top(10));
}

void TRankingWindow::BtnSearchClick()
{
    // Checks run in order: blank, not an integer (for example pasted text or a number beyond the
    // qint64 range), then zero. Each failure keeps focus in EdtIndex and loads nothing.
    const QString n = TrimBlanks(EdtIndex->text());
    if (n.isEmpty()) {
        tell(QStringLiteral("请输入要排行的值！"));
        EdtIndex->setFocus();
        return;
    }
    bool ok = false;
    const qint64 places = n.toLongLong(&ok);
    if (!ok) {
        tell(QStringLiteral("输入的数据不合法！请检查。"), Mb::IconError);
        EdtIndex->setFocus();
        return;
    }
    if (places == 0) {
        tell(QStringLiteral("输入的排行数值不能为0！"));
        EdtIndex->setFocus();
        return;
    }
    load(ranking_.Top(int(std::min(places, kMostPlaces))));
}

bool TRankingWindow::EdtIndexExit()
{
    // Blank or a plain 0 is quietly reset to 10; only text that does not parse as an integer is
    // refused.
    const QString n = TrimBlanks(EdtIndex->text());
    if (n.isEmpty() || n == QLatin1String("0")) {
        EdtIndex->setText(QStringLiteral("10"));
        return true;
    }
    bool ok = false;
    n.toLongLong(&ok);
    if (!ok) {
        tell(QStringLiteral("输入的数据不合法！请检查。"), Mb::IconError);
        return false;
    }
    return true;
}

bool TRankingWindow::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdtIndex) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Enter runs the search and is swallowed here, so it never reaches a default button.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                BtnSearchClick();
                return true;
            }
            // Digits only; editing and moving keys pass.
            const QString t = k->text();
            // A printable character other than a single digit is swallowed: 'a' or '-' is dropped
            // and '7' passes. Backspace, Delete and the arrow keys pass, because their text is
            // empty or not printable.
            if (!t.isEmpty() && t.at(0).isPrint() && !(t.size() == 1 && t.at(0).isDigit()))
                return true;
        } else if (e->type() == QEvent::FocusOut) {
            // The refocus is posted with a zero timer rather than done here, so it lands after the
            // focus change already under way. The event itself still goes on to the base filter.
            if (!EdtIndexExit())
                QTimer::singleShot(0, EdtIndex, [this] { EdtIndex->setFocus(); });
        } else if (e->type() == QEvent::MouseButtonRelease) {
            // A click selects the whole number, so typing replaces it.
            EdtIndex->selectAll();
        }
    }
    return TQueryWindow::eventFilter(o, e);
}

bool TRankingWindow::LoadPeriod(const QDate& from, const QDate& to, const QString& warehouse, const QString& name)
{
    return load(ranking_.TopOfPeriod(from, to, warehouse, name));
}

void TRankingWindow::TBtnSearchClick() { OpenSearch(); }

void TRankingWindow::TBtnExportClick() { page_->ExportShown(); }

void TRankingWindow::TBtnPrintClick() { page_->PrintShown(); }
