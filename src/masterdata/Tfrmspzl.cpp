/*
 * Goods master-data window: a category tree on the left filters the goods list on the right, which
 * TListWindow loads through DM->AQR1 as declared in the constructor. Selecting a tree node gives
 * AQR1 new SQL and reopens it: all goods for a top-level node, one category's own goods otherwise.
 * The category buttons and the popup menu either open Tfrmspzl_lb_add or delete through
 * CategoryStore, and then rebuild the tree. FormShow builds the tree before the base window loads
 * the list, and categoriesLoaded_ tells that first build apart from later rebuilds. Goods add,
 * modify and delete first check an operator right, then go through TListWindow, which calls back
 * OpenEntryDialog, DeleteRefusal and DeleteRecord.
 */
#include "Tfrmspzl.h"
#include "Guarded.h"
#include "ShowHeld.h"
#include "CategoryStore.h"
#include "GoodsStore.h"
#include "MasterForms.h"
#include "MonthsDelegate.h"
#include "Rights.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "Tfrmspzl_add.h"
#include "Tfrmspzl_chinfo.h"
#include "Tfrmspzl_lb_add.h"
#include "Tfrmspzl_search.h"
#include "Tfrmspzl_tj.h"
#include "ToolBarButton.h"
#include "yldata.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

Tfrmspzl* frmspzl = nullptr;

namespace {
// The unfiltered list query, used both as the declared list SQL and whenever a top-level node is
// selected, so the two stay the same.
const QString kGoodsList = QStringLiteral("select * from kcxx");
}

Tfrmspzl::Tfrmspzl(QWidget* parent) : TListWindow(parent)
{
    setObjectName(QStringLiteral("frmspzl"));
    resize(980, 560);
    Declaration d;
    d.caption = QStringLiteral("商品资料");
    d.listQuery = DM->AQR1;
    d.listSql = kGoodsList;
    d.keyField = QStringLiteral("pp");
    d.rowKey = {QStringLiteral("pp"), QStringLiteral("xh"), QStringLiteral("ys")};   // a goods item
    d.alsoClose = {DM->AQRTemp6, DM->AQRTemp, DM->AQRTemp4};
    d.waitCursorOnLoad = true;
    d.gridHint = QStringLiteral("双击商品所在栏进行修改，单击列表头进行排序！");
    d.exportButton = true;
    d.exportCaption = QStringLiteral("导出(&E)");
    d.exportEmpty = QStringLiteral("表格内没有要导出到EXCEL的商品数据！");
    d.printButton = true;
    d.printTitle = QStringLiteral("商品资料信息列表");
    d.printEmpty = QStringLiteral("表格内没有要打印的商品数据！");
    d.nothingToModify = QStringLiteral("没有要修改的商品资料！");
    d.nothingToDelete = QStringLiteral("没有要删除的商品资料！");
    d.deleteQuestion = QStringLiteral("确实要删除商品");
    declare(d);
    TBtnExport->setObjectName(QStringLiteral("TBtnExcel"));
    TBtnExport->setToolTip(QStringLiteral("导出到EXCEL文件"));
    // On this toolbar 打印 stands before 导出.
    QAction* exportAction = nullptr;
    QAction* printAction = nullptr;
    // A QToolBar orders actions, not widgets, so the loop looks up the action behind each of the
    // two buttons.
    for (QAction* a : ToolBar1->actions()) {
        if (ToolBar1->widgetForAction(a) == TBtnExport)
            exportAction = a;
        else if (ToolBar1->widgetForAction(a) == TBtnPrint)
            printAction = a;
    }
    // Taking the print action out and inserting it before the export action moves it one place
    // forward; if either button is missing, the declared order stays.
    if (exportAction && printAction) {
        ToolBar1->removeAction(printAction);
        ToolBar1->insertAction(exportAction, printAction);
    }

    // Read before the two buttons are added and passed to ToolBarButton as their place, so the
    // toolbar's last action stays last.
    QAction* closeAction = ToolBar1->actions().last();
    TBtnTiaoJia = ToolBarButton(ToolBar1, "TBtnTiaoJia", QStringLiteral("提成率"), QStringLiteral("批量设置商品的提成率"), closeAction);
    TBtnch = ToolBarButton(ToolBar1, "TBtnch", QStringLiteral("查看串号"), QStringLiteral("查看商品串号分布情况"), closeAction);
    connect(TBtnTiaoJia, &QToolButton::clicked, this, &Tfrmspzl::TBtnTiaoJiaClick);
    connect(TBtnch, &QToolButton::clicked, this, &Tfrmspzl::TBtnchClick);

    DBGridEh1->addColumn("pp", QStringLiteral("商品名称"), 120).footerText(QStringLiteral("商品合计："));
    DBGridEh1->addColumn("xh", QStringLiteral("型号规格"), 100).footerCount();
    DBGridEh1->addColumn("ys", QStringLiteral("颜色"), 50);
    DBGridEh1->addColumn("dw", QStringLiteral("单位"), 40);
    DBGridEh1->addColumn("cd", QStringLiteral("产地"), 60);
    DBGridEh1->addColumn("bxsj", QStringLiteral("保修时间"), 60).number();
    // Columns().size() - 1 is the index of the column just added (bxsj): six columns exist at this
    // point, so the index is 5. A column inserted between the two calls would move the delegate
    // onto it.
    DBGridEh1->setItemDelegateForColumn(DBGridEh1->Columns().size() - 1, new MonthsDelegate(DBGridEh1));
    DBGridEh1->addColumn("kcsl", QStringLiteral("库存数量"), 60).number().footerSum();
    DBGridEh1->addColumn("jj", QStringLiteral("预设进价"), 70).money();
    DBGridEh1->addColumn("sj", QStringLiteral("预设售价"), 70).money();
    DBGridEh1->addColumn("pfj", QStringLiteral("预设批发价"), 70).money();
    DBGridEh1->addColumn("kcsx", QStringLiteral("库存上限"), 60).number();
    DBGridEh1->addColumn("kcxx", QStringLiteral("库存下限"), 60).number();
    DBGridEh1->addColumn("gdtc", QStringLiteral("固定提成金额"), 80).money();
    DBGridEh1->addColumn("sjtc", QStringLiteral("售价提成金额"), 80).money();
    DBGridEh1->addColumn("bz", QStringLiteral("备注"), 120);

    // The category tree on the left, the toolbar and goods on the right.
    auto* outer = qobject_cast<QVBoxLayout*>(layout());
    // Both widgets leave the outer layout and are added again inside GroupBox2, so the outer
    // layout ends up holding only the row built below.
    outer->removeWidget(ToolBar1);
    outer->removeWidget(DBGridEh1);
    GroupBox1 = new QGroupBox(QStringLiteral("商品类别"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFixedWidth(210);
    auto* left = new QVBoxLayout(GroupBox1);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("类别名称："), GroupBox1));
    Edtsearch = new QLineEdit(GroupBox1);
    Edtsearch->setObjectName(QStringLiteral("Edtsearch"));
    Edtsearch->setToolTip(QStringLiteral("输入类别名称或类别拼音简码查找"));
    searchRow->addWidget(Edtsearch);
    left->addLayout(searchRow);
    TreeView1 = new QTreeWidget(GroupBox1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setToolTip(QStringLiteral("单击鼠标右键，可弹出快捷菜单！"));
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    left->addWidget(TreeView1);
    Btnaddlb = DialogButton(GroupBox1, "Btnaddlb", QStringLiteral("新建类别"));
    Btndelete = DialogButton(GroupBox1, "Btndelete", QStringLiteral("删除类别"));
    Btnedit = DialogButton(GroupBox1, "Btnedit", QStringLiteral("修改类别"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(Btnaddlb);
    buttonRow->addWidget(Btndelete);
    left->addLayout(buttonRow);
    left->addWidget(Btnedit);
    PopupMenu1 = new QMenu(this);
    N1 = PopupMenu1->addAction(QStringLiteral("新建类别"));
    N1->setObjectName(QStringLiteral("N1"));
    N3 = PopupMenu1->addAction(QStringLiteral("修改类别"));
    N3->setObjectName(QStringLiteral("N3"));
    N2 = PopupMenu1->addAction(QStringLiteral("删除类别"));
    N2->setObjectName(QStringLiteral("N2"));

    GroupBox2 = new QGroupBox(QStringLiteral("商品资料列表"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* right = new QVBoxLayout(GroupBox2);
    right->addWidget(ToolBar1);
    right->addWidget(DBGridEh1);
    auto* row = new QHBoxLayout;
    // The group boxes and their titles keep off the window's edges.
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this);
    row->setContentsMargins(margin, margin, margin, margin);
    row->addWidget(GroupBox1);
    // Stretch factor 1 gives all spare width to the goods list, because GroupBox1 keeps its fixed
    // 210 pixels.
    row->addWidget(GroupBox2, 1);
    outer->addLayout(row);

    // The lambda drops the signal's item arguments, because TreeView1Change reads currentItem
    // itself. This also fires when EdtsearchChange selects a node, so a search loads that
    // category's goods.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
    // For an item view the position arrives in viewport coordinates, hence the mapping from the
    // viewport. The menu opens whether or not an item is under the cursor, and its actions act on
    // the current item.
    connect(TreeView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(p)); });
    connect(Edtsearch, &QLineEdit::textChanged, this, &Tfrmspzl::EdtsearchChange);
    connect(Btnaddlb, &QPushButton::clicked, this, &Tfrmspzl::BtnaddlbClick);
    connect(Btnedit, &QPushButton::clicked, this, &Tfrmspzl::BtneditClick);
    connect(Btndelete, &QPushButton::clicked, this, &Tfrmspzl::BtndeleteClick);
    // The menu actions share the button slots, so both paths check the same rights.
    connect(N1, &QAction::triggered, this, &Tfrmspzl::BtnaddlbClick);
    connect(N3, &QAction::triggered, this, &Tfrmspzl::BtneditClick);
    connect(N2, &QAction::triggered, this, &Tfrmspzl::BtndeleteClick);
}

// On the first build no goods are read (the signals are blocked and reload is false), so opening
// reads the list once, in the base FormShow.
void Tfrmspzl::FormShow()
{
    LoadCategoryTree();
    TListWindow::FormShow();
}

void Tfrmspzl::FormClose() { TListWindow::FormClose(); }

void Tfrmspzl::TBtnRefreshClick() { TListWindow::FormShow(); }   // all goods; the tree stays

// Walks every item in pre-order and compares the id string kept in UserRole. Returns the first
// match, or nullptr when none matches. Each call is linear, so building a tree of n categories
// costs on the order of n² comparisons.
QTreeWidgetItem* Tfrmspzl::SearchNode(const QString& id) const
{
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == id)
            return *it;
    return nullptr;
}

void Tfrmspzl::LoadCategoryTree()
{
    // Blocked until the function returns, so clear() and each new item emit no currentItemChanged;
    // the goods are reloaded explicitly at the end when needed.
    const QSignalBlocker block(TreeView1);
    // Repainting stays off while the items are inserted and is switched on again once the root is
    // selected.
    TreeView1->setUpdatesEnabled(false);
    TreeView1->clear();
    Guarded([&] {
        // In id order a parent always comes before its children; a row whose
        // parent is not shown is left out.
        for (const CategoryRecord& c : CategoryStore::all()) {
            QTreeWidgetItem* node = nullptr;
            // pid -1 marks a top-level node. For example ids 1 (pid -1), 2 (pid 1) and 3 (pid 2)
            // give a root, a child and a grandchild, while a row with pid 9 and no category 9 is
            // dropped.
            if (c.pid == -1) {
                node = new QTreeWidgetItem(TreeView1);
            } else if (QTreeWidgetItem* parent = SearchNode(QString::number(c.pid))) {
                node = new QTreeWidgetItem(parent);
            }
            if (node) {
                node->setText(0, c.lb_name);
                // The id is stored as a string: SearchNode compares strings, and TreeView1Change
                // reads it back with toInt.
                node->setData(0, Qt::UserRole, QString::number(c.id));
            }
        }
    });
    TreeView1->expandAll();
    // The root is selected while the signals are blocked: the tree taking the
    // focus would otherwise select it and read the goods once more.
    const bool reload = categoriesLoaded_;
    categoriesLoaded_ = true;
    // An empty tree leaves no current item; SelectedCategory then falls back to
    // CategoryStore::RootName.
    if (TreeView1->topLevelItemCount() > 0)
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    TreeView1->setUpdatesEnabled(true);
    TreeView1->setFocus();
    // Built again after a category was saved or deleted: the list shows the
    // goods of the root it now selects (opening reads them itself).
    if (reload && TreeView1->currentItem())
        TreeView1Change();
}

// The category handlers look categories up by name, so they take the caption and not the stored
// id.
QString Tfrmspzl::SelectedCategory() const
{
    QTreeWidgetItem* n = TreeView1->currentItem();
    return n ? n->text(0) : CategoryStore::RootName;
}

void Tfrmspzl::TreeView1Change()
{
    QTreeWidgetItem* n = TreeView1->currentItem();
    // There is no current item when the tree is empty.
    if (!n)
        return;
    Guarded([&] {
        WaitCursor wait;
        // Any top-level node shows all goods; a deeper node binds its stored id as the lbid
        // parameter.
        if (!n->parent())
            DM->AQR1->setSQL(kGoodsList);
        else   // only the category's own goods, not those of its sub-categories
            DM->AQR1->setSQL(QStringLiteral("select * from kcxx where lbid=?"), {n->data(0, Qt::UserRole).toInt()});
        DM->AQR1->Open();
    });
}

// Runs on every keystroke. findForTree maps the typed text to a caption, and an empty result
// leaves the selection alone. Otherwise the first item with that caption becomes current, and
// since signals are not blocked here, its goods are loaded.
void Tfrmspzl::EdtsearchChange()
{
    Guarded([&] {
        const QString name = CategoryStore::findForTree(Edtsearch->text());
        if (name.isEmpty())
            return;
        for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
            if ((*it)->text(0) == name) {
                TreeView1->setCurrentItem(*it);
                return;
            }
    });
}

// The dialog opens in add mode with the selected caption in Lbllbname. Its Saved signal rebuilds
// the tree while the dialog is still open, and because reload is then true the list follows the
// newly selected root. The global pointer is non-null only while the dialog is running.
void Tfrmspzl::BtnaddlbClick()
{
    if (!CheckOperatorRight(QStringLiteral("ckgl_spzl_addlb")))
        return;
    frmspzl_lb_add = new Tfrmspzl_lb_add(true, this);
    frmspzl_lb_add->Lbllbname->setText(SelectedCategory());
    connect(frmspzl_lb_add, &Tfrmspzl_lb_add::Saved, this, &Tfrmspzl::LoadCategoryTree);
    frmspzl_lb_add->exec();
    delete frmspzl_lb_add;
    frmspzl_lb_add = nullptr;
}

void Tfrmspzl::BtneditClick()
{
    if (!CheckOperatorRight(QStringLiteral("ckgl_spzl_editlb")))
        return;
    // This uses try/catch rather than Guarded so that the delete after it runs on every path. The
    // early returns inside happen before the dialog exists, and an exception thrown after it is
    // created still reaches the delete.
    try {
        if (Sql::count(QStringLiteral("select count(*) from splb")) == 0) {
            MessageBox(QStringLiteral("没有要修改的商品类别数据！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
            return;
        }
        const QString name = SelectedCategory();
        if (auto refusal = CategoryStore::modifyRefusal(name)) {
            refusal->show();
            return;
        }
        auto c = CategoryStore::byName(name);
        frmspzl_lb_add = new Tfrmspzl_lb_add(false, this);
        QTreeWidgetItem* n = TreeView1->currentItem();
        // Shows the parent's caption, or nothing for a top-level node or no selection.
        frmspzl_lb_add->Lbllbname->setText(n && n->parent() ? n->parent()->text(0) : QString());
        ShowName(frmspzl_lb_add->Edtsplb, name);
        frmspzl_lb_add->OldName = name;
        // When byName finds nothing, the commission edits keep whatever the dialog set.
        if (c) {
            frmspzl_lb_add->Edtpyjm->setText(c->pyjm);
            frmspzl_lb_add->Edtgdtcje->setText(c->gdtc.text());
            frmspzl_lb_add->Edtsjtcl->setText(c->sjtc.text());
            frmspzl_lb_add->Edtlrtcl->setText(c->lrtc.text());
        }
        connect(frmspzl_lb_add, &Tfrmspzl_lb_add::Saved, this, &Tfrmspzl::LoadCategoryTree);
        frmspzl_lb_add->exec();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
    delete frmspzl_lb_add;
    frmspzl_lb_add = nullptr;
}

void Tfrmspzl::BtndeleteClick()
{
    if (!CheckOperatorRight(QStringLiteral("ckgl_spzl_deletelb")))
        return;
    // The steps run in this order: empty table, store refusal, confirmation, goods check, removal.
    // The goods check therefore runs only after the user has said yes.
    Guarded([&] {
        if (Sql::count(QStringLiteral("select count(*) from splb")) == 0) {
            MessageBox(QStringLiteral("没有要删除的类别数据！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
            return;
        }
        const QString name = SelectedCategory();
        if (auto refusal = CategoryStore::deleteRefusal(name)) {
            refusal->show();
            return;
        }
        // Any answer other than Yes, including closing the box, cancels.
        if (MessageBox(QStringLiteral("确实要删除商品类别【") + name + QStringLiteral("】吗？"), QStringLiteral("提示"),
                       Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
            return;
        if (CategoryStore::holdsGoods(name)) {
            MessageBox(QStringLiteral("该类别下还有商品信息，不能删除！"), QStringLiteral("删除错误"), Mb::Ok | Mb::IconWarning);
            return;
        }
        CategoryStore::remove(name);
        // Rebuilt with reload true, so the first root is selected and all goods are shown again.
        LoadCategoryTree();
    });
}

// Unlike modify and delete, the base TBtnAddClick is bypassed; after the right check the dialog
// opens directly.
void Tfrmspzl::TBtnAddClick()
{
    if (CheckOperatorRight(QStringLiteral("ckgl_spzl_addnew")))
        OpenEntryDialog(true);
}

void Tfrmspzl::TBtnModifyClick()
{
    if (CheckOperatorRight(QStringLiteral("ckgl_spzl_edit")))
        TListWindow::TBtnModifyClick();
}

void Tfrmspzl::TBtnDeleteClick()
{
    if (CheckOperatorRight(QStringLiteral("ckgl_spzl_delete")))
        TListWindow::TBtnDeleteClick();
}

// Add mode prefills the category selected in the tree. Modify mode reads the item from AQR1's
// current row. List is set so the dialog can reopen AQR1 at the saved row. The dialog is deleted
// after exec, and the global pointer is reset.
void Tfrmspzl::OpenEntryDialog(bool add)
{
    frmspzl_add = new Tfrmspzl_add(add, this);
    frmspzl_add->List = DM->AQR1;
    if (add) {
        frmspzl_add->PrefillCategory(SelectedCategory());
    } else {
        frmspzl_add->LoadGoods({DM->AQR1->FieldByName("pp").toString(), DM->AQR1->FieldByName("xh").toString(),
                                DM->AQR1->FieldByName("ys").toString()});
    }
    frmspzl_add->exec();
    delete frmspzl_add;
    frmspzl_add = nullptr;
}

void Tfrmspzl::OpenSearchDialog()
{
    ShowHeld<Tfrmspzl_search>(frmspzl_search, this);
}

// The key argument is not used: all three fields come from AQR1's current row. The result is the
// refusal text when GoodsStore::usedInJournal reports the item, and an empty string otherwise.
QString Tfrmspzl::DeleteRefusal(const QString&)
{
    const GoodsKey key{DM->AQR1->FieldByName("pp").toString(), DM->AQR1->FieldByName("xh").toString(),
                       DM->AQR1->FieldByName("ys").toString()};
    return GoodsStore::usedInJournal(key) ? QStringLiteral("该商品已产生过业务，不能被删除！") : QString();
}

// Removal receives only the single key string, while DeleteRefusal checks all three row fields.
void Tfrmspzl::DeleteRecord(const QString& key) { GoodsStore::remove(key); }

void Tfrmspzl::TBtnTiaoJiaClick()
{
    if (!CheckOperatorRight(QStringLiteral("ckgl_spzl_tc")))
        return;
    ShowHeld<Tfrmspzl_tj>(frmspzl_tj, this);
}

// Needs an open query with a current row (RecNo of 0 or more). The dialog opens only when spch has
// at least one row with sl greater than 0 for the row's pp, xh and ys; a count of 0 shows a notice
// instead. A DbError shows the message and opens nothing.
void Tfrmspzl::TBtnchClick()
{
    TADOQuery* q = DM->AQR1;
    if (!q->Active() || q->RecNo() < 0)
        return;
    const QString p = q->FieldByName("pp").toString();
    const QString x = q->FieldByName("xh").toString();
    const QString y = q->FieldByName("ys").toString();
    try {
        if (Sql::count(QStringLiteral("select count(*) from spch where spmc=? and xhgg=? and ys=? and sl>0"), {p, x, y}) == 0) {
            MessageBox(QStringLiteral("没有手机〖") + p + QStringLiteral("〗的串号信息！"), QStringLiteral("提示"),
                       Mb::Ok | Mb::IconInformation);
            return;
        }
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    frmspzl_chinfo = new Tfrmspzl_chinfo(this);
    frmspzl_chinfo->Lblspmc->setText(p);
    frmspzl_chinfo->Lblxhgg->setText(x);
    frmspzl_chinfo->Lblys->setText(y);
    frmspzl_chinfo->Lblcd->setText(q->FieldByName("cd").toString());
    // kcsl is read as a whole number, so a stored 5 shows as "5".
    frmspzl_chinfo->Lblkcsl->setText(QString::number(q->FieldByName("kcsl").toLongLong()));
    frmspzl_chinfo->exec();
    delete frmspzl_chinfo;
    frmspzl_chinfo = nullptr;
}
