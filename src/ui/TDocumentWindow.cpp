/*
 * Enters one new document: a heading with the proposed number, the date, the declared combo boxes,
 * an optional payment-mode box with a partial amount, and a note; a grid of the number's unsaved
 * lines on DM->AQR1; and buttons to add, edit, delete and print lines and to save. declare builds
 * every widget from the Declaration and ends with FormShow, which proposes the numbers, fills the
 * boxes and opens the unsaved lines under the shown number. Every change to the lines goes through
 * ReopenLines, which reads them again, keeps the cursor row and brings the mode box in line with a
 * partial amount. Boxes kept with lines are disabled while lines exist and freed when the last one
 * goes. Saving, from 保存 or on closing, runs the checks, asks for confirmation, saves, and on
 * success resets the heading for the next number.
 */
#include "TDocumentWindow.h"
#include "FixedDialog.h"
#include "Clock.h"
#include "DocumentNumbers.h"
#include "DocumentSave.h"
#include "EnterKeyNavigator.h"
#include "Guarded.h"
#include "MessageService.h"
#include "Report.h"
#include "Sql.h"
#include "DocumentMoney.h"
#include "TextUtil.h"
#include "Tfrmkcdb_chinfo.h"
#include "yldata.h"
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The title of every information and question box this window shows.
const QString kTip = QStringLiteral("提示");

// autoDefault is off so a focused button does not become the dialog's default button, which Enter
// would press.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint = {})
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// The names of a box, in table order, none chosen. The box is filled again after
// every save: its statement is kept, and the names go in at once.
void fillFromSql(QComboBox* box, const QString& sql)
{
    box->clear();
    QStringList names;
    // Each row's first column becomes one entry; an empty result leaves the box with no names.
    for (const QVariantList& r : Sql::rows(sql))
        names << r[0].toString();
    box->addItems(names);
    // No entry is chosen and the edit text is blanked, so an editable box starts empty instead of
    // showing its first name.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

// An editable box takes the text as typed; a fixed box selects the matching item, appending the
// text as a new item when its list does not hold it.
void showText(QComboBox* box, const QString& text)
{
    if (box->isEditable()) {
        box->setEditText(text);
        return;
    }
    int i = box->findText(text);
    if (i < 0) {
        box->addItem(text);
        i = box->count() - 1;
    }
    box->setCurrentIndex(i);
}
}

// The builders below return the box itself, so a declaration chains them:
// Names(…).withHint(…).keptWithLines(…).
TDocumentWindow::Box TDocumentWindow::Box::Names(const char* name, const QString& caption, const QString& listSql,
                                                int row, int side)
{
    Box b;
    b.name = name;
    b.caption = caption;
    b.listSql = listSql;
    b.row = row;
    b.side = side;
    return b;
}

TDocumentWindow::Box& TDocumentWindow::Box::withHint(const QString& text)
{
    hint = text;
    return *this;
}

// Puts a 新增 button beside the box; run receives the box so it can put the added name into it.
TDocumentWindow::Box& TDocumentWindow::Box::withQuickAdd(const char* buttonName, const QString& buttonHint,
                                                         std::function<void(QComboBox*)> run)
{
    quickAddName = buttonName;
    quickAddHint = buttonHint;
    quickAdd = std::move(run);
    return *this;
}

// The box is disabled while the document has lines, and showKeptBoxes shows in it the value the
// kept lines hold in column.
TDocumentWindow::Box& TDocumentWindow::Box::keptWithLines(const QString& column)
{
    lineColumn = column;
    lockedWhileLines = true;
    return *this;
}

// Builds nothing; the widgets come from declare.
TDocumentWindow::TDocumentWindow(QWidget* parent) : QDialog(parent)
{
}

// The goods columns every line grid shares, with the caller's price column; quantity and total
// amount carry footer sums.
QList<TColumnEh> TDocumentWindow::GoodsColumns(const QString& priceField)
{
    auto column = [](const QString& field, const QString& title, int width) {
        TColumnEh c;
        c.FieldName = field;
        c.Title = title;
        c.Width = width;
        return c;
    };
    return {column(QStringLiteral("spmc"), QStringLiteral("商品名称"), 130),
            column(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 110),
            column(QStringLiteral("ys"), QStringLiteral("颜色"), 60),
            column(QStringLiteral("dw"), QStringLiteral("单位"), 50),
            column(QStringLiteral("cd"), QStringLiteral("产地"), 70),
            column(priceField, QStringLiteral("单价"), 90).money(),
            column(QStringLiteral("sl"), QStringLiteral("数量"), 60).number().footerSum(),
            column(QStringLiteral("zje"), QStringLiteral("总金额"), 100).money().footerSum()};
}

// The money-number fields stay empty when the kind has no money records.
TDocumentWindow::Declaration TDocumentWindow::Declaration::Of(const DocumentSave& frame)
{
    const DocumentKind& k = frame.kind();
    Declaration d;
    d.number.prefix = k.prefix;
    d.number.table = k.header;
    d.number.key = k.key;
    if (k.records) {
        d.moneyNumber.prefix = k.records->prefix();
        d.moneyNumber.table = k.records->table();
        d.moneyNumber.key = k.records->key();
    }
    d.lineTable = k.lines;
    d.priceColumn = k.price;
    d.reportTemplate = frame.form().reportTemplate;
    return d;
}

void TDocumentWindow::declare(const Declaration& d)
{
    // decl_ is stored first because buildHeading and every later step read it, not d.
    decl_ = d;
    edits_ = std::make_unique<DocumentLineEdits>(d.lineTable, d.priceColumn);
    setObjectName(QLatin1String(d.objectName));
    setWindowTitle(d.caption);

    auto* group = new QGroupBox(this);
    Label1 = label(group, "Label1", d.heading);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(
        QStringLiteral("font-family: '楷体_GB2312'; font-size: 20pt; font-weight: bold; color: maroon;"));
    auto* head = new QGridLayout;
    // buildHeading creates PartialButton, so the connect below that tests it must come after this
    // call.
    buildHeading(group, head);

    DBGridEh1 = new TDBGrid(group);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setToolTip(d.gridHint);
    for (const TColumnEh& c : d.columns)
        DBGridEh1->addColumn(c.FieldName, c.Title, c.Width) = c;
    DBGridEh1->setDataSet(DM->AQR1);
    // Wide enough for every declared column beside the row marker and a scroll bar.
    int width = 40;
    for (const TColumnEh& c : d.columns)
        width += c.Width;
    DBGridEh1->setMinimumSize(std::max(720, width), 260);

    BtnAddSP = button(group, "BtnAddSP", QStringLiteral("添加明细(&A)"));
    BtnEdtSP = button(group, "BtnEdtSP", QStringLiteral("修改明细(&E)"));
    BtnDeleteSP = button(group, "BtnDeleteSP", QStringLiteral("删除明细(&D)"));
    BtnPrintSP = button(group, "BtnPrintSP", QStringLiteral("打印单据(&P)"));
    QList<QPushButton*> bottom{BtnAddSP, BtnEdtSP, BtnDeleteSP, BtnPrintSP};
    QList<QPushButton*> extraButtons;
    // Each extra gets a button between 打印单据 and the save button here and a popup item further
    // down; both run the same function.
    for (const Extra& e : d.extras) {
        QPushButton* b = button(group, e.buttonName, e.caption);
        connect(b, &QPushButton::clicked, this, e.run);
        extraButtons << b;
    }
    bottom << extraButtons;
    BtnSure = button(group, "BtnSure", d.sureCaption);
    BtnClose = button(group, "BtnClose", QStringLiteral("关闭(&C)"));
    bottom << BtnSure << BtnClose;

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto action = [&](const char* name, const QString& caption, std::function<void()> run) {
        QAction* a = PopupMenu1->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    SubMenu_Add = action("SubMenu_Add", QStringLiteral("添加明细(&A)"), [this] { BtnAddSPClick(); });
    // Without editInMenu the popup has no edit item; a double click and 修改明细 still edit.
    if (d.editInMenu)
        SubMenu_Edit = action("SubMenu_Edit", QStringLiteral("修改明细(&E)"), [this] { BtnEdtSPClick(); });
    PopupMenu1->addSeparator();
    SubMenu_Delete = action("SubMenu_Delete", QStringLiteral("删除单个明细(&D)"), [this] { BtnDeleteSPClick(); });
    SubMenu_DeleteAll = action("SubMenu_DeleteAll", d.deleteAllCaption, [this] { SubMenu_DeleteAllClick(); });
    PopupMenu1->addSeparator();
    SubMenu_Print = action("SubMenu_Print", QStringLiteral("打印单据(&P)"), [this] { BtnPrintSPClick(); });
    for (const Extra& e : d.extras)
        action(e.menuName, e.caption, e.run);
    // The serials item exists only when its name is declared.
    if (d.viewSerialsName) {
        PopupMenu1->addSeparator();
        SubMenu_ViewCh = action(d.viewSerialsName, QStringLiteral("查看串号(&C)"), [this] { SubMenu_ViewChClick(); });
    }
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGridEh1->viewport()->mapToGlobal(p)); });

    connect(BtnAddSP, &QPushButton::clicked, this, &TDocumentWindow::BtnAddSPClick);
    connect(BtnEdtSP, &QPushButton::clicked, this, &TDocumentWindow::BtnEdtSPClick);
    connect(BtnDeleteSP, &QPushButton::clicked, this, &TDocumentWindow::BtnDeleteSPClick);
    connect(BtnPrintSP, &QPushButton::clicked, this, &TDocumentWindow::BtnPrintSPClick);
    connect(BtnSure, &QPushButton::clicked, this, &TDocumentWindow::BtnSureClick);
    connect(BtnClose, &QPushButton::clicked, this, &TDocumentWindow::BtnCloseClick);
    if (PartialButton)
        connect(PartialButton, &QPushButton::clicked, this, &TDocumentWindow::PartialAmountClick);
    // A double click edits the current line, like 修改明细.
    connect(DBGridEh1, &TDBGrid::DblClick, this, &TDocumentWindow::BtnEdtSPClick);
    connect(DBGridEh1, &TDBGrid::TitleBtnClick, this, &TDocumentWindow::DBGridEh1TitleBtnClick);

    auto* row = new QHBoxLayout;
    for (QPushButton* b : bottom)
        row->addWidget(b);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(Label1);
    inner->addLayout(head);
    inner->addWidget(DBGridEh1);
    inner->addLayout(row);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(group);

    // Tab order: the heading, the buttons at the bottom, then the date (or what is declared).
    const QList<QWidget*> headOrder = widgets(d.headOrder);
    QList<QWidget*> order = headOrder;
    for (QPushButton* b : bottom)
        order << b;
    // Without a declared tail the date follows the buttons, unless the heading order already
    // placed it.
    if (d.tailOrder.isEmpty()) {
        if (!order.contains(DateEdit))
            order << DateEdit;
    }
    else
        order << widgets(d.tailOrder);
    // Each widget is chained to the next, so the whole list becomes one tab sequence.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    // The navigator is built only when a heading order is declared, given those widgets and
    // BtnAddSP.
    if (!headOrder.isEmpty())
        new EnterKeyNavigator(headOrder, BtnAddSP, this);

    FixedDialog(this);
    // The window leaves declare ready: today's date, proposed numbers, filled boxes and the
    // number's unsaved lines.
    FormShow();
}

// Lays the heading out in groups of three columns per side: caption at side*3, field at side*3+1,
// button at side*3+2; e.g. side 1 puts the caption in column 3, the field in 4, a 新增 button in 5.
void TDocumentWindow::buildHeading(QGroupBox* group, QGridLayout* head)
{
    const Declaration& d = decl_;
    auto caption = [&](const QString& text, int row, int side) {
        head->addWidget(new QLabel(text, group), row, side * 3);
    };
    NumberLabel = label(group, d.number.name);
    NumberLabel->setStyleSheet(QStringLiteral("color: navy;"));
    caption(d.number.caption, 0, 0);
    head->addWidget(NumberLabel, 0, 1);
    DateEdit = new QDateEdit(group);
    DateEdit->setObjectName(QLatin1String(d.dateName));
    DateEdit->setCalendarPopup(true);
    DateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    caption(d.dateCaption, 0, 1);
    head->addWidget(DateEdit, 0, 4);

    for (const Box& b : d.boxes) {
        auto* c = new QComboBox(group);
        c->setObjectName(QLatin1String(b.name));
        c->setEditable(b.editable);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(180);
        if (!b.hint.isEmpty())
            c->setToolTip(b.hint);
        c->addItems(b.items);
        // A hint above goes one row up, in the field's column.
        if (!b.hintAbove.isEmpty())
            head->addWidget(new QLabel(b.hintAbove, group), b.row - 1, b.side * 3 + 1);
        caption(b.caption, b.row, b.side);
        head->addWidget(c, b.row, b.side * 3 + 1);
        if (b.quickAdd) {
            QPushButton* add = button(group, b.quickAddName, QStringLiteral("新增"), b.quickAddHint);
            // The handler holds its own copy of the function, independent of the declaration it
            // came from.
            const auto run = b.quickAdd;
            connect(add, &QPushButton::clicked, this, [this, c, run] {
                run(c);
                // The keyboard goes on with the form, not on 新增 (Space would open it again).
                FocusFirstEmpty();
            });
            head->addWidget(add, b.row, b.side * 3 + 2);
        }
        // Only boxes with a lookup are watched, so leaving one runs BoxExit.
        if (b.lookup)
            c->installEventFilter(this);
        // boxes_ keeps declaration order; fillBoxes, lockBoxes, showKeptBoxes and BoxExit index
        // decl_.boxes by the same position.
        boxes_ << c;
    }

    if (d.modeName) {
        ModeBox = new QComboBox(group);
        ModeBox->setObjectName(QLatin1String(d.modeName));
        // Index 0 is paying in full, index 1 on account; SetPartialAmount and every reset rely on
        // this order.
        ModeBox->addItems({PayInFull, PayOnAccount});
        caption(d.modeCaption, d.modeRow, d.modeSide);
        head->addWidget(ModeBox, d.modeRow, d.modeSide * 3 + 1);
        PartialButton = button(group, d.partialName, d.partialCaption, d.partialHint);
        head->addWidget(PartialButton, d.modeRow, d.modeSide * 3 + 2);
        MoneyNumberLabel = label(group, d.moneyNumber.name);
        // The money number and the partial amount are never shown; they only carry values for the
        // save.
        MoneyNumberLabel->hide();
        PartialLabel = label(group, d.partialLabelName, QStringLiteral("0"));
        PartialLabel->hide();
    }

    NoteEdit = new QLineEdit(group);
    NoteEdit->setObjectName(QLatin1String(d.noteName));
    caption(d.noteCaption, d.noteRow, 0);
    // The note spans five columns from column 1, across both sides.
    head->addWidget(NoteEdit, d.noteRow, 1, 1, 5);
}

// Names with no matching child are skipped, so the result can be shorter than names.
QList<QWidget*> TDocumentWindow::widgets(const QStringList& names) const
{
    QList<QWidget*> out;
    for (const QString& name : names)
        if (auto* w = findChild<QWidget*>(name))
            out << w;
    return out;
}

QString TDocumentWindow::number() const { return NumberLabel->text(); }
// Empty, and a zero amount below, when the window has no mode box.
QString TDocumentWindow::moneyNumber() const { return MoneyNumberLabel ? MoneyNumberLabel->text() : QString(); }
Money TDocumentWindow::partialAmount() const { return PartialLabel ? MoneyValue(PartialLabel->text()) : Money(); }

// Looks up by object name; null when no declared box has it.
QComboBox* TDocumentWindow::box(const QString& name) const
{
    for (QComboBox* c : boxes_)
        if (c->objectName() == name)
            return c;
    return nullptr;
}

// Line IDs in the order the grid displays them, mapped through SourceRow to the dataset's rows.
QList<qint64> TDocumentWindow::gridOrder() const
{
    QList<qint64> ids;
    for (int r = 0; r < DBGridEh1->RowCount(); ++r)
        ids << DM->AQR1->Value(DBGridEh1->SourceRow(r), QStringLiteral("ID")).toLongLong();
    return ids;
}

// Zero while the lines are closed.
int TDocumentWindow::lineCount() const { return DM->AQR1->Active() ? DM->AQR1->RecordCount() : 0; }

// Both numbers come from the date in DateEdit, so the date must be set first.
void TDocumentWindow::proposeNumbers()
{
    NumberLabel->setText(
        NextDocumentNumber(decl_.number.prefix, decl_.number.table, decl_.number.key, DateEdit->date()));
    if (MoneyNumberLabel)
        MoneyNumberLabel->setText(NextDocumentNumber(decl_.moneyNumber.prefix, decl_.moneyNumber.table,
                                                     decl_.moneyNumber.key, DateEdit->date()));
}

// After a save, boxes whose list is kept are only cleared; others are filled again from their
// statement, and boxes with fixed items select their first item, or none when empty.
void TDocumentWindow::fillBoxes(bool afterSave)
{
    for (int i = 0; i < boxes_.size(); ++i) {
        const Box& b = decl_.boxes[i];
        if (afterSave && b.listKeptAfterSave) {
            boxes_[i]->setCurrentIndex(-1);
            boxes_[i]->setEditText(QString());
        } else if (!b.listSql.isEmpty())
            fillFromSql(boxes_[i], b.listSql);
        else
            boxes_[i]->setCurrentIndex(boxes_[i]->count() > 0 ? 0 : -1);
    }
}

// Touches only the boxes declared as locked while lines exist.
void TDocumentWindow::lockBoxes(bool locked)
{
    for (int i = 0; i < boxes_.size(); ++i)
        if (decl_.boxes[i].lockedWhileLines)
            boxes_[i]->setEnabled(!locked);
}

void TDocumentWindow::showKeptBoxes()
{
    // Lines left behind keep the partner and warehouse they were entered for; the
    // document goes on with those, whatever the boxes held.
    QStringList columns;
    QList<QComboBox*> kept;
    for (int i = 0; i < boxes_.size(); ++i)
        if (!decl_.boxes[i].lineColumn.isEmpty()) {
            columns << decl_.boxes[i].lineColumn;
            kept << boxes_[i];
        }
    // Nothing to do when no box names a line column or there are no lines.
    if (columns.isEmpty() || lineCount() == 0)
        return;
    // Values come back in the order of columns; an empty value leaves its box as it is and
    // enabled.
    const QStringList values = edits_->kept(number(), columns);
    for (int i = 0; i < kept.size(); ++i)
        if (!values[i].isEmpty()) {
            showText(kept[i], values[i]);
            kept[i]->setEnabled(false);
        }
}

// The order matters: the date before the numbers, the numbers before the lines keyed by them, the
// lines before showKeptBoxes, which counts them.
void TDocumentWindow::FormShow()
{
    WaitCursor wait;
    Guarded([&] {
        DateEdit->setDate(Clock::today());
        if (ModeBox) {
            ModeBox->setEnabled(true);
            ModeBox->setCurrentIndex(0);
            PartialLabel->setText(QStringLiteral("0"));
        }
        proposeNumbers();
        fillBoxes();
        openLines();
        showKeptBoxes();
    });
}

void TDocumentWindow::openLines()
{
    // Cleared first, so if the open fails linesShown reports false instead of trusting an older
    // read.
    linesRead_.reset();
    // The write stamp is taken before the open, so a stamp that moves while the lines are read no
    // longer matches afterwards.
    LinesRead read{Sql::writeStamp(DM->AQR1->Connection()->Name()), 0, UnsavedLines::Key(number())};
    unsavedLines().open(DM->AQR1, number());
    read.version = DM->AQR1->Version();
    linesRead_ = read;
}

// True only when a read was recorded, the dataset is open, unchanged since (version), under the
// same number, and the connection's write stamp has not moved.
bool TDocumentWindow::linesShown() const
{
    return linesRead_ && DM->AQR1->Active() && DM->AQR1->Version() == linesRead_->version &&
           UnsavedLines::Key(number()) == linesRead_->key &&
           Sql::writeStamp(DM->AQR1->Connection()->Name()) == linesRead_->stamp;
}

// Keeps the cursor row within the new count: row 5 with four lines left becomes row 3; with no
// lines the row is left as the open put it.
void TDocumentWindow::ReopenLines()
{
    const int row = DM->AQR1->RecNo();
    openLines();
    if (row >= 0 && DM->AQR1->RecordCount() > 0)
        DM->AQR1->setRecNo(std::min(row, DM->AQR1->RecordCount() - 1));
    followPartialAmount();
}

void TDocumentWindow::followPartialAmount()
{
    // A partial amount settles against the total as the save finds it: once lines
    // came, changed or went, the locked mode box shows the mode the save will store
    // (the whole total "现付", less "挂帐"). An amount above the total is the
    // completion's to refuse; the box stays as it is until then.
    const Money partial = partialAmount();
    // Nothing to follow without a mode box, with a zero or negative amount, or without lines.
    if (!ModeBox || partial <= Money() || lineCount() == 0)
        return;
    try {
        const Money total = unsavedLines().total(number());
        // E.g. total 1000 with partial 1200 is exceeded, so the box is left untouched.
        if (!OpenAmount{total}.exceededBy(partial))
            ModeBox->setCurrentIndex(ModeBox->findText(DocumentMoney::Derive(ModeBox->currentText(), partial, total).mode));
    } catch (const MoneyOverflow&) {
        // amounts stored beyond the books: the completion refuses them
    }
}

void TDocumentWindow::BtnAddSPClick()
{
    // The count before the selection tells whether lines that were there are now gone.
    const int before = lineCount();
    OpenSelection();
    Guarded([&] { ReopenLines(); });
    if (lineCount() > 0)
        lockBoxes(true);
    else if (before > 0)
        afterLinesRemoved();
}

// Copies the current row into a GoodsLine for EditLine; price and total are read only when a price
// column is declared, otherwise left at their defaults.
void TDocumentWindow::BtnEdtSPClick()
{
    TADOQuery* q = DM->AQR1;
    if (!q->Active() || q->RecordCount() == 0 || q->RecNo() < 0) {
        MessageBox(decl_.nothingToEdit, kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    GoodsLine line;
    line.id = q->FieldByName(QStringLiteral("ID")).toLongLong();
    line.goods = {q->FieldByName(QStringLiteral("spmc")).toString(), q->FieldByName(QStringLiteral("xhgg")).toString(),
                  q->FieldByName(QStringLiteral("ys")).toString()};
    line.dw = q->FieldByName(QStringLiteral("dw")).toString();
    line.cd = q->FieldByName(QStringLiteral("cd")).toString();
    if (!decl_.priceColumn.isEmpty()) {
        line.price = Money::fromVariant(q->FieldByName(decl_.priceColumn));
        line.zje = Money::fromVariant(q->FieldByName(QStringLiteral("zje")));
    }
    line.sl = q->FieldByName(QStringLiteral("sl")).toLongLong();
    line.ch = q->FieldByName(QStringLiteral("ch")).toString();
    EditLine(line);
    Guarded([&] { ReopenLines(); });
}

void TDocumentWindow::BtnDeleteSPClick()
{
    TADOQuery* q = DM->AQR1;
    if (!q->Active() || q->RecordCount() == 0 || q->RecNo() < 0) {
        MessageBox(decl_.nothingToDelete, kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    if (MessageBox(decl_.deleteOneQuestion, kTip, Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    Guarded([&] {
        edits_->remove(number(), q->FieldByName(QStringLiteral("ID")).toLongLong());
        ReopenLines();
    });
    // Runs whatever the delete did; it acts only when no lines remain.
    afterLinesRemoved();
}

void TDocumentWindow::SubMenu_DeleteAllClick()
{
    if (lineCount() == 0) {
        // Falls back to the single-line message when no own message for the whole list is
        // declared.
        MessageBox(decl_.nothingToDeleteAll.isEmpty() ? decl_.nothingToDelete : decl_.nothingToDeleteAll, kTip,
                   Mb::Ok | Mb::IconInformation);
        return;
    }
    if (MessageBox(decl_.deleteAllQuestion, kTip, Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    Guarded([&] {
        unsavedLines().deleteAll(number());
        ReopenLines();
    });
    afterLinesRemoved();
}

// Undoes what locking and showKeptBoxes did, both of which only happen while lines exist.
void TDocumentWindow::afterLinesRemoved()
{
    // With the last line gone the document starts afresh: the boxes the lines
    // held are free again, and a partial amount has nothing left to settle.
    if (lineCount() > 0)
        return;
    lockBoxes(false);
    // Boxes showKeptBoxes disabled are freed even when they are not locked with lines.
    for (int i = 0; i < boxes_.size(); ++i)
        if (!decl_.boxes[i].lineColumn.isEmpty())
            boxes_[i]->setEnabled(true);
    if (ModeBox) {
        ModeBox->setEnabled(true);
        ModeBox->setCurrentIndex(0);
        PartialLabel->setText(QStringLiteral("0"));
    }
}

void TDocumentWindow::SubMenu_ViewChClick() { ShowSerialList(DM->AQR1); }

// Shows the message, focuses the named widget if it exists, optionally opens the partial amount
// again, and always returns false so a check can end with return refuse(…).
bool TDocumentWindow::refuse(const QString& text, const QString& title, int flags, const QString& focus,
                             bool reopenPartial)
{
    MessageBox(text, title, flags);
    if (!focus.isEmpty())
        if (auto* w = findChild<QWidget*>(focus))
            w->setFocus();
    if (reopenPartial)
        PartialAmountClick();
    return false;
}

void TDocumentWindow::BtnPrintSPClick()
{
    try {
        // Read again first, so the print and its total match what the database holds.
        ReopenLines();
        if (!PrintChecks())
            return;
        Report rep(decl_.reportTemplate);
        FillReport(rep, unsavedLines().total(number()));
        rep.setLines(DM->AQR1);
        // The document goes under its template's title, a space and the number, e.g. title
        // followed by the shown number.
        rep.setDocumentName(rep.reportTemplate().title + QLatin1Char(' ') + number());
        rep.preview(this);
    } catch (const DbError& e) {
        ShowError(e.message());
    } catch (const MoneyOverflow&) {
        ShowError(MoneyOverflow::text());   // amounts stored beyond the books
    }
}

// By default no amount is asked, so PartialAmountClick changes nothing; a window with partial
// payments overrides it.
std::optional<Money> TDocumentWindow::AskPartialAmount(Money, Money) { return std::nullopt; }

void TDocumentWindow::PartialAmountClick()
{
    try {
        // At least one unsaved line must exist, since the amount settles against their total.
        if (unsavedLines().count(number()) < 1) {
            MessageBox(decl_.noLinesForPartial, kTip, Mb::Ok | Mb::IconInformation);
            return;
        }
        const Money total = unsavedLines().total(number());
        if (const auto amount = AskPartialAmount(total, partialAmount()))
            SetPartialAmount(*amount, OpenAmount{total}.settledBy(*amount));
    } catch (const DbError& e) {
        ShowError(e.message());
    } catch (const MoneyOverflow&) {
        ShowError(MoneyOverflow::text());   // amounts stored beyond the books
    }
}

// Locks the mode box on the mode the amount gives: full total index 0, less index 1; resets and
// afterLinesRemoved enable it again.
void TDocumentWindow::SetPartialAmount(Money amount, bool settlesInFull)
{
    PartialLabel->setText(MoneyText(amount));
    ModeBox->setCurrentIndex(settlesInFull ? 0 : 1);
    ModeBox->setEnabled(false);
}

// False only when a check fails or the user declines; true once the save ran, whether or not it
// saved.
bool TDocumentWindow::completeAndSave()
{
    // The checks and the save read the lines from the database; the grid shows
    // them as they stand, read again unless it holds them already.
    if (linesShown())
        followPartialAmount();
    else
        ReopenLines();
    if (!CompletionChecks())
        return false;
    if (MessageBox(decl_.confirmPrefix + number() + QStringLiteral("，保存后将不能再修改，是否确认？"), kTip,
                   Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return false;
    const SaveOutcome r = SaveDocument();
    if (r.saved) {
        // Ready for the next document: same date, everything else afresh.
        NumberLabel->setText(r.nextNumber);
        if (MoneyNumberLabel)
            MoneyNumberLabel->setText(r.nextMoneyNumber);
        NoteEdit->clear();
        if (ModeBox) {
            ModeBox->setEnabled(true);
            ModeBox->setCurrentIndex(0);
            PartialLabel->setText(QStringLiteral("0"));
        }
        fillBoxes(true);
        for (QComboBox* c : boxes_)
            c->setEnabled(true);
        FocusFirstEmpty();
    }
    // After a rollback the lines are still the unsaved lines of the number shown;
    // the grid shows them as the database holds them.
    openLines();
    return true;
}

// Failures from the checks or the save are shown; the window stays as it is.
void TDocumentWindow::BtnSureClick()
{
    try {
        completeAndSave();
    } catch (const DbError& e) {
        ShowError(e.message());
    } catch (const MoneyOverflow&) {
        ShowError(MoneyOverflow::text());   // amounts stored beyond the books
    }
}

// Focuses the first enabled, visible combo box or line edit in the heading order whose trimmed
// text is empty; other widgets are skipped, and with none empty focus goes to BtnAddSP.
void TDocumentWindow::FocusFirstEmpty()
{
    for (QWidget* w : widgets(decl_.headOrder)) {
        if (!w->isEnabled() || !w->isVisibleTo(this))
            continue;
        QString value;
        if (auto* c = qobject_cast<QComboBox*>(w))
            value = c->currentText();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            value = e->text();
        else
            continue;
        if (TrimBlanks(value).isEmpty()) {
            w->setFocus();
            return;
        }
    }
    BtnAddSP->setFocus();
}

// A click on a column title does nothing here.
void TDocumentWindow::DBGridEh1TitleBtnClick(int) {}

// Only boxes with a lookup are handled; a non-empty result replaces what was typed, an empty one
// leaves it.
void TDocumentWindow::BoxExit(const QString& name)
{
    const int i = boxes_.indexOf(box(name));
    if (i < 0 || !decl_.boxes[i].lookup)
        return;
    Guarded([&] {
        const QString found = decl_.boxes[i].lookup(boxes_[i]->currentText());
        if (!found.isEmpty())
            boxes_[i]->setEditText(found);
    });
}

// Handles focus leaving a box of this window, then lets the event go on as usual.
bool TDocumentWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        if (auto* c = qobject_cast<QComboBox*>(watched); c && boxes_.contains(c))
            BoxExit(c->objectName());
    return QDialog::eventFilter(watched, event);
}

// The draft confirmation gets completeAndSave as its way to save; a database or overflow error is
// shown and keeps the window open.
bool TDocumentWindow::FormCloseQuery()
{
    try {
        return ConfirmDraftOnClose(unsavedLines(), number(), lineCount(), [this] { return completeAndSave(); });
    } catch (const DbError& e) {
        ShowError(e.message());
        return false;
    } catch (const MoneyOverflow&) {
        ShowError(MoneyOverflow::text());
        return false;
    }
}

// Closes the declared datasets and the lines, only those open.
void TDocumentWindow::FormClose()
{
    QList<TADOQuery*> queries = decl_.closeOnExit;
    queries << DM->AQR1;
    for (TADOQuery* q : queries)
        if (q->Active())
            q->Close();
}

// A refused close query keeps the dialog open; otherwise the datasets close before the dialog
// finishes.
void TDocumentWindow::done(int r)
{
    if (!FormCloseQuery())
        return;
    FormClose();
    QDialog::done(r);
}
