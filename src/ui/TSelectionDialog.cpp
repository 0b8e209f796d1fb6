/*
 * Builds the shared goods picker: declare() turns a Declaration into the buttons, two grids, two
 * context menus and the layout, and wires each action to a handler, while subclasses supply
 * searching, picking, editing and copying through the virtual hooks. The lower grid is backed by
 * one of two stores, fixed in declare(): document line edits when a line table is declared,
 * otherwise scratch candidates of the declared kind. chosenQuery, chosenCount, removeChosen and
 * clearChosen all branch on that choice. Each change to the lower rows ends in ReopenCandidates,
 * and each way of closing ends in done(), which asks FormCloseQuery before closing the queries.
 */
#include "TSelectionDialog.h"
#include "Guarded.h"
#include "MessageService.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "Tfrmkcdb_chinfo.h"
#include "yldata.h"
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// Title of every message box raised in this file.
const QString kTip = QStringLiteral("提示");

QAction* menuAction(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    return a;
}

// Auto-default is off so a button does not become the default merely by taking focus; Enter then
// stays with the one button set as default in declare().
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// True only for an open query with at least one record and a current record number that is not
// negative; every action that reads the current row checks this first.
bool hasRow(const TADOQuery* q) { return q->Active() && q->RecordCount() > 0 && q->RecNo() >= 0; }
}

// Every widget pointer stays null and the candidates have an empty kind until declare() runs, so
// declare() must come before any other call.
TSelectionDialog::TSelectionDialog(QWidget* parent) : QDialog(parent), candidates_(QString()) {}

void TSelectionDialog::declare(const Declaration& d)
{
    decl_ = d;
    candidates_ = ScratchCandidates(d.kind);
    // The store is chosen here, and chosenQuery() reads this pointer, so this must happen before
    // the lower grid gets its data set below.
    if (!d.lineTable.isEmpty())
        documentLines_ = std::make_unique<DocumentLineEdits>(d.lineTable, d.priceColumn);
    setObjectName(QLatin1String(d.objectName));
    setWindowTitle(d.caption);

    SearchButton = button(this, d.searchName, QStringLiteral("查询(&S)"));
    // As the default button, Search is what Enter in a search field triggers.
    SearchButton->setDefault(true);
    ClearButton = button(this, d.clearName, QStringLiteral("清空条件"));
    OkButton = button(this, d.okName, d.okCaption);
    CancelButton = button(this, d.cancelName, QStringLiteral("取消(&C)"));

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setToolTip(QStringLiteral("双击选取商品，单击鼠标右键，弹出快捷菜单！"));
    DBGridEh1->setDataSet(DM->AQRTemp);

    DBGridEh2 = new TDBGrid(this);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    DBGridEh2->setToolTip(QStringLiteral("双击修改商品，单击鼠标右键，弹出快捷菜单！"));
    // Without declared columns the lower grid gets the goods columns, the price under the declared
    // caption, and quantity and total with footer sums.
    if (d.chosenColumns.isEmpty()) {
        DBGridEh2->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 120);
        DBGridEh2->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 100);
        DBGridEh2->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 55);
        DBGridEh2->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 45);
        DBGridEh2->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 60);
        DBGridEh2->addColumn(QStringLiteral("jhj"), d.priceCaption, 85).money();
        DBGridEh2->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 60).number().footerSum();
        DBGridEh2->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 95).money().footerSum();
    } else {
        for (const TColumnEh& c : d.chosenColumns)
            DBGridEh2->addColumn(c.FieldName, c.Title, c.Width) = c;
    }
    DBGridEh2->setDataSet(chosenQuery());

    PopupMenu1 = new QMenu(this);
    PickAction = menuAction(PopupMenu1, d.pickName, QStringLiteral("选取商品(&S)"));
    ShowAllAction = menuAction(PopupMenu1, d.showAllName, QStringLiteral("显示所有(&A)"));
    PopupMenu2 = new QMenu(this);
    SubMenu_Edit = menuAction(PopupMenu2, "SubMenu_Edit", QStringLiteral("修改(&E)"));
    SubMenu_Delete = menuAction(PopupMenu2, "SubMenu_Delete", QStringLiteral("删除当前(&D)"));
    SubMenu_DeleteAll = menuAction(PopupMenu2, "SubMenu_DeleteAll", QStringLiteral("删除所有(&A)"));
    PopupMenu2->addSeparator();
    SubMenu_ViewCh = menuAction(PopupMenu2, "SubMenu_ViewCh", QStringLiteral("查看串号(&C)"));
    // Removing the serial action first leaves the separator added above as the menu's last action,
    // which the next line then removes.
    if (!d.viewSerials) {
        PopupMenu2->removeAction(SubMenu_ViewCh);
        PopupMenu2->removeAction(PopupMenu2->actions().constLast());   // its separator
    }
    // Each grid pops its own menu at the click point, mapped from viewport to screen coordinates.
    for (auto [grid, menu] : {std::pair{DBGridEh1, PopupMenu1}, std::pair{DBGridEh2, PopupMenu2}}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid, menu](const QPoint& p) { menu->popup(grid->viewport()->mapToGlobal(p)); });
    }
    connect(PickAction, &QAction::triggered, this, &TSelectionDialog::PickGoods);
    connect(ShowAllAction, &QAction::triggered, this, [this] { ShowAllGoods(); });
    connect(SubMenu_Edit, &QAction::triggered, this, &TSelectionDialog::SubMenu_EditClick);
    connect(SubMenu_Delete, &QAction::triggered, this, &TSelectionDialog::SubMenu_DeleteClick);
    connect(SubMenu_DeleteAll, &QAction::triggered, this, &TSelectionDialog::SubMenu_DeleteAllClick);
    connect(SubMenu_ViewCh, &QAction::triggered, this, &TSelectionDialog::SubMenu_ViewChClick);
    // Double clicks repeat the menus' first actions: pick on the goods grid, edit on the lower
    // grid.
    connect(DBGridEh1, &TDBGrid::DblClick, this, &TSelectionDialog::PickGoods);
    connect(DBGridEh2, &TDBGrid::DblClick, this, &TSelectionDialog::SubMenu_EditClick);
    connect(SearchButton, &QPushButton::clicked, this, [this] { SearchGoods(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearSearch(); });
    connect(OkButton, &QPushButton::clicked, this, &TSelectionDialog::Confirm);
    connect(CancelButton, &QPushButton::clicked, this, &TSelectionDialog::Cancel);

    // The buttons occupy columns 4 and 5 of rows 0 and 1, leaving columns 0 to 3 for two label and
    // field pairs per row.
    search_ = new QGridLayout;
    search_->addWidget(SearchButton, 0, 4);
    search_->addWidget(OkButton, 0, 5);
    search_->addWidget(ClearButton, 1, 4);
    search_->addWidget(CancelButton, 1, 5);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(DBGridEh1);
    splitter->addWidget(DBGridEh2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search_);
    layout->addWidget(splitter);
    resize(900, 600);
}

void TSelectionDialog::addSearchField(int row, int column, const QString& caption, QWidget* field)
{
    // Field column c puts its label in grid column 2c and the field in 2c+1; for example, column 1
    // puts the label in 2 and the field in 3.
    search_->addWidget(new QLabel(caption, this), row, column * 2);
    search_->addWidget(field, row, column * 2 + 1);
    // Tab walks the search fields first, then the buttons and the two grids.
    fields_ << field;
    // The whole chain is rebuilt on each call from consecutive pairs; with two fields there are 8
    // widgets and 7 setTabOrder calls.
    QList<QWidget*> order = fields_;
    order << SearchButton << ClearButton << OkButton << CancelButton << DBGridEh1 << DBGridEh2;
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void TSelectionDialog::ClearSearch()
{
    // Only line edits and combo boxes are cleared; any other widget in the list is left as it is.
    for (QWidget* w : fields_) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            c->setEditText(QString());
    }
}

void TSelectionDialog::addSearchRow(QWidget* widget) { search_->addWidget(widget, 2, 0, 1, 2); }

QLineEdit* TSelectionDialog::searchEdit(const char* name)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    return e;
}

void TSelectionDialog::FormShow()
{
    // Cleared so that an OK from an earlier showing does not skip the closing question.
    SelectionConfirmed = false;
    Guarded([&] {
        FillSearchLists();
        ShowAllGoods();
        ReopenCandidates();
    });
}

// DM->AQRTemp2 holds the document's lines, and DM->AQRlssp holds the candidates.
TADOQuery* TSelectionDialog::chosenQuery() const { return documentLines_ ? DM->AQRTemp2 : DM->AQRlssp; }

qint64 TSelectionDialog::chosenCount() const
{
    // In document mode, only the lines under the declared number are counted.
    return documentLines_ ? documentLines_->lines().count(decl_.number) : candidates_.count();
}

void TSelectionDialog::removeChosen(qint64 id)
{
    if (documentLines_)
        documentLines_->remove(decl_.number, id);
    else
        candidates_.remove(id);
}

void TSelectionDialog::clearChosen()
{
    if (documentLines_)
        documentLines_->lines().deleteAll(decl_.number);
    else
        candidates_.clear();
}

void TSelectionDialog::ReopenCandidates()
{
    TADOQuery* q = chosenQuery();
    // The row is saved because reopening moves the cursor, and restored clamped to the new last
    // row: with row 5 and 5 records after a delete, min(5, 4) gives 4. A negative row leaves the
    // cursor where opening put it.
    const int row = q->RecNo();
    if (documentLines_)
        documentLines_->lines().open(q, decl_.number);
    else
        candidates_.open(q);
    if (row >= 0 && q->RecordCount() > 0)
        q->setRecNo(std::min(row, q->RecordCount() - 1));
}

void TSelectionDialog::PickGoods()
{
    // Picking needs a current goods row; PickRow adds the candidate, and the reopen then shows it
    // in the lower grid.
    if (!hasRow(DM->AQRTemp)) {
        MessageBox(decl_.nothingToPick, kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    PickRow();
    Guarded([&] { ReopenCandidates(); });
}

void TSelectionDialog::SubMenu_EditClick()
{
    const TADOQuery* q = chosenQuery();
    if (!hasRow(q)) {
        MessageBox(decl_.nothingToEdit, kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    GoodsLine l;
    // The current lower row is copied field by field into a GoodsLine for the subclass's line
    // dialog.
    l.id = q->FieldByName(QStringLiteral("ID")).toLongLong();
    l.goods = {q->FieldByName(QStringLiteral("spmc")).toString(), q->FieldByName(QStringLiteral("xhgg")).toString(),
               q->FieldByName(QStringLiteral("ys")).toString()};
    l.dw = q->FieldByName(QStringLiteral("dw")).toString();
    l.cd = q->FieldByName(QStringLiteral("cd")).toString();
    // In document mode the price comes from the declared price column; candidates keep it in jhj,
    // the same column the default lower grid shows.
    l.price = Money::fromVariant(q->FieldByName(documentLines_ ? decl_.priceColumn : QStringLiteral("jhj")));
    l.sl = q->FieldByName(QStringLiteral("sl")).toLongLong();
    l.zje = Money::fromVariant(q->FieldByName(QStringLiteral("zje")));
    l.ch = q->FieldByName(QStringLiteral("ch")).toString();
    l.ck = q->FieldByName(QStringLiteral("ck")).toString();
    l.jsr = q->FieldByName(QStringLiteral("jsr")).toString();
    l.djh = q->FieldByName(QStringLiteral("djh")).toString();
    l.xsjlid = q->FieldByName(QStringLiteral("xsjlid")).toLongLong();
    EditCandidateLine(l);
    Guarded([&] { ReopenCandidates(); });
}

void TSelectionDialog::SubMenu_DeleteClick()
{
    const TADOQuery* q = chosenQuery();
    if (!hasRow(q)) {
        MessageBox(QStringLiteral("没有要删除的明细数据！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    // Only Yes proceeds; any other answer leaves the rows untouched.
    if (MessageBox(decl_.deleteOneQuestion, kTip, Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    Guarded([&] {
        // The current row is removed by its ID, then the grid is read again.
        removeChosen(q->FieldByName(QStringLiteral("ID")).toLongLong());
        ReopenCandidates();
    });
}

void TSelectionDialog::SubMenu_DeleteAllClick()
{
    if (!hasRow(chosenQuery())) {
        MessageBox(QStringLiteral("没有要删除的明细数据！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    if (MessageBox(decl_.deleteAllQuestion, kTip, Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    Guarded([&] {
        clearChosen();
        ReopenCandidates();
    });
}

// The lower grid's query is passed on without a current-row check.
void TSelectionDialog::SubMenu_ViewChClick() { ShowSerialList(chosenQuery()); }

void TSelectionDialog::Confirm()
{
    try {
        // Repeated serials are checked only among candidates; document mode yields an empty
        // string, which skips the check.
        const QString repeated = documentLines_ ? QString() : candidates_.repeatedSerial();
        if (!repeated.isEmpty()) {
            MessageBox(decl_.repeatedSerial + repeated + QStringLiteral("，请检查！"), kTip,
                       Mb::Ok | Mb::IconInformation);
            return;
        }
        // Set before the count: candidates picked after an OK refused for want of
        // them are copied without the question.
        SelectionConfirmed = true;
        if (chosenCount() > 0) {
            // Closing goes through the overridden done(), where FormCloseQuery now sees the flag
            // set and copies without asking.
            close();
            return;
        }
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    // Reached only when nothing is chosen; the flag stays set, as the comment above describes.
    MessageBox(decl_.nothingChosen, kTip, Mb::Ok | Mb::IconInformation);
}

void TSelectionDialog::Cancel()
{
    // Cleared so that closing with rows left asks the closing question.
    SelectionConfirmed = false;
    close();
}

bool TSelectionDialog::FormCloseQuery()
{
    try {
        // Unconfirmed rows bring Yes, No or Cancel: Cancel keeps the dialog open, No drops the
        // rows and closes without copying, and Yes falls through to the copy.
        if (!SelectionConfirmed && chosenCount() > 0) {
            const int answer = MessageBox(decl_.closeQuestion, kTip, Mb::YesNoCancel | Mb::IconQuestion);
            if (answer == Mb::IdCancel)
                return false;
            if (answer == Mb::IdNo) {
                clearChosen();
                return true;
            }
        }
        // The copy checks the candidates themselves, so document mode never copies anything.
        if (!documentLines_ && candidates_.count() > 0)
            CopyIntoDocument();
        return true;
    } catch (const DbError& e) {
        ShowError(e.message());
        return false;
    }
}

// Closing by OK, Cancel, Escape or the title bar reaches this override; when FormCloseQuery
// refuses, the dialog stays open.
void TSelectionDialog::done(int r)
{
    if (!FormCloseQuery())
        return;
    // The declared queries are copied so that adding AQRTemp and the lower grid's query leaves
    // decl_ unchanged.
    QList<TADOQuery*> queries = decl_.closeOnExit;
    queries << DM->AQRTemp << chosenQuery();
    for (TADOQuery* q : queries)
        q->Close();
    QDialog::done(r);
}
