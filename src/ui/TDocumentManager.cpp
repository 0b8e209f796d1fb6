#include "TDocumentManager.h"
#include "BaseSet.h"
#include "ChineseCapitals.h"
#include "DocumentDelete.h"
#include "EntryOrder.h"
#include "GridActions.h"
#include "Guarded.h"
#include "MessageService.h"
#include "Report.h"
#include "Rights.h"
#include "SearchFilter.h"
#include "Sql.h"
#include "TDBGridToExcel.h"
#include "TextUtil.h"
#include "Tfrmkcdb_chinfo.h"
#include "ToolBarButton.h"
#include "yldata.h"
#include <QAbstractTableModel>
#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QSqlRecord>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kTip = QStringLiteral("提示");

void tell(const QString& text, const QString& title = kTip)
{
    MessageBox(text, title, Mb::Ok | Mb::IconInformation);
}

// The rows of a dataset in the order its grid shows them (a title click sorts
// the grid, not the dataset), with the dataset's field names as column headers,
// for printing the list as the user sees it.
class GridOrder : public QAbstractTableModel {
public:
    GridOrder(const TDBGrid* grid, const TADOQuery* q) : grid_(grid), q_(q) {}
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : grid_->RowCount(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : q_->FieldNames().size(); }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        // The columns are the dataset's own: no field is looked up by name.
        return q_->data(q_->index(grid_->SourceRow(i.row()), i.column()), Qt::EditRole);
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return q_->FieldNames().value(s);
        return QAbstractTableModel::headerData(s, o, role);
    }

private:
    const TDBGrid* grid_;
    const TADOQuery* q_;
};

QString headerColumn(const DocumentKind& k, DocumentField f)
{
    for (const DocumentColumn& c : k.headerColumns)
        if (c.field == f)
            return c.name;
    return {};
}
}

TDocumentManager::Declaration TDocumentManager::Declaration::Of(const DocumentSave& frame)
{
    const DocumentKind& k = frame.kind();
    Declaration d;
    d.frame = &frame;
    d.header = k.header;
    d.key = k.key;
    d.lines = k.lines;
    d.lineKey = k.lineKeyColumn();
    d.savedStamp = k.savedStampColumn();
    d.records = k.records;
    d.modeColumn = headerColumn(k, DocumentField::Mode);
    d.reportTemplate = frame.form().reportTemplate;
    return d;
}

TDocumentManager::TDocumentManager(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(980, 620);
}

void TDocumentManager::declare(const Declaration& d)
{
    decl_ = d;
    kind_ = d.frame ? &d.frame->kind() : nullptr;
    setObjectName(QLatin1String(d.objectName));
    setWindowTitle(d.caption);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    for (const Tool& t : d.tools) {
        QToolButton* b = ToolBarButton(ToolBar1, t.name, t.caption, t.hint);
        connect(b, &QToolButton::clicked, this, t.run);
        if (t.separatorAfter)
            ToolBar1->addSeparator();
    }
    if (d.settle.name) {
        TBtnSettle = ToolBarButton(ToolBar1, d.settle.name, d.settle.caption, d.settle.hint);
        connect(TBtnSettle, &QToolButton::clicked, this, &TDocumentManager::TBtnSettleClick);
    }
    if (d.history.name) {
        TBtnHistory = ToolBarButton(ToolBar1, d.history.name, d.history.caption, d.history.hint);
        connect(TBtnHistory, &QToolButton::clicked, this, &TDocumentManager::TBtnHistoryClick);
    }
    if (d.remove.name) {
        TBtnDelete = ToolBarButton(ToolBar1, d.remove.name, d.remove.caption, d.remove.hint);
        connect(TBtnDelete, &QToolButton::clicked, this, &TDocumentManager::TBtnDeleteClick);
    }
    TBtnSearch = ToolBarButton(ToolBar1, "TBtnSearch", QStringLiteral("查找(&S)"));
    TBtnRefresh = ToolBarButton(ToolBar1, "TBtnRefresh", QStringLiteral("刷新(&R)"));
    ToolBar1->addSeparator();
    TBtnExport = ToolBarButton(ToolBar1, "TBtnExport", d.exportCaption);
    TBtnPrint = ToolBarButton(ToolBar1, "TBtnPrint", QStringLiteral("打印(&P)"));
    ToolBar1->addSeparator();
    TBtnClose = ToolBarButton(ToolBar1, "TBtnClose", QStringLiteral("关闭(&X)"));
    connect(TBtnSearch, &QToolButton::clicked, this, &TDocumentManager::TBtnSearchClick);
    connect(TBtnRefresh, &QToolButton::clicked, this, &TDocumentManager::TBtnRefreshClick);
    connect(TBtnExport, &QToolButton::clicked, this, &TDocumentManager::TBtnExportClick);
    connect(TBtnClose, &QToolButton::clicked, this, &QWidget::close);
    if (d.printAllName) {
        // 打印 opens its menu: the current document or the whole list.
        PrintMenu = new QMenu(this);
        PrintMenu->setObjectName(QStringLiteral("PrintMenu"));
        PrintOneAction = PrintMenu->addAction(d.printOneCaption);
        PrintOneAction->setObjectName(QLatin1String(d.printOneName));
        PrintAllAction = PrintMenu->addAction(d.printAllCaption);
        PrintAllAction->setObjectName(QLatin1String(d.printAllName));
        connect(PrintOneAction, &QAction::triggered, this, &TDocumentManager::PrintOneClick);
        connect(PrintAllAction, &QAction::triggered, this, &TDocumentManager::PrintAllClick);
        TBtnPrint->setMenu(PrintMenu);
        TBtnPrint->setPopupMode(QToolButton::InstantPopup);
    } else {
        connect(TBtnPrint, &QToolButton::clicked, this, &TDocumentManager::PrintOneClick);
    }

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setToolTip(d.hint);
    for (const TColumnEh& c : d.columns)
        DBGridEh1->addColumn(c.FieldName, c.Title, c.Width) = c;
    DBGridEh1->setDataSet(DM->AQRTemp);
    DBGridEh1->setRowKey({d.key});
    DBGridEh2 = new TDBGrid(this);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    DBGridEh2->setToolTip(d.lineSerials || d.linesDoubleClick ? d.linesHint : QString());
    for (const TColumnEh& c : d.lineColumns)
        DBGridEh2->addColumn(c.FieldName, c.Title, c.Width) = c;
    DBGridEh2->setDataSet(DM->AQRTemp2);
    if (d.documentsDoubleClick)
        connect(DBGridEh1, &TDBGrid::DblClick, this, d.documentsDoubleClick);
    else if (d.settle.name)
        connect(DBGridEh1, &TDBGrid::DblClick, this, &TDocumentManager::TBtnSettleClick);
    DocumentsPopup = popup(d.documentsPopup, DBGridEh1);
    LinesPopup = popup(d.linesPopup, DBGridEh2);
    if (d.linesDoubleClick)
        connect(DBGridEh2, &TDBGrid::DblClick, this, d.linesDoubleClick);
    if (d.lineSerials) {
        connect(DBGridEh2, &TDBGrid::DblClick, this, &TDocumentManager::SubMenu_ViewChClick);
        PopupMenu1 = new QMenu(this);
        PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
        SubMenu_ViewCh = PopupMenu1->addAction(QStringLiteral("查看串号(&C)"));
        SubMenu_ViewCh->setObjectName(QStringLiteral("SubMenu_ViewCh"));
        connect(SubMenu_ViewCh, &QAction::triggered, this, &TDocumentManager::SubMenu_ViewChClick);
        DBGridEh2->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(DBGridEh2, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) { PopupMenu1->popup(DBGridEh2->viewport()->mapToGlobal(p)); });
    }

    DBGridToExcel1 = new TDBGridToExcel(this);
    DBGridToExcel1->setObjectName(QStringLiteral("DBGridToExcel1"));

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(DBGridEh1);
    Splitter1->addWidget(DBGridEh2);
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(Splitter1);

    // The lines follow the current document, however it changed.
    connect(DM->AQRTemp, &TADOQuery::currentChanged, this, [this] {
        if (linesHeld_ == 0)
            loadLinesWithCursor();
    });
}

QMenu* TDocumentManager::popup(const Popup& p, TDBGrid* grid)
{
    if (!p.name)
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setObjectName(QLatin1String(p.name));
    for (const Tool& t : p.items) {
        QAction* a = menu->addAction(t.caption);
        a->setObjectName(QLatin1String(t.name));
        a->setToolTip(t.hint);
        connect(a, &QAction::triggered, this, t.run);
        if (t.separatorAfter)
            menu->addSeparator();
    }
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    return menu;
}

void TDocumentManager::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        if (decl_.readOnFirstShow)
            FormShow();
    }
}

QString TDocumentManager::listSelect() const { return QStringLiteral("select * from ") + decl_.header; }

bool TDocumentManager::hasDocuments() const
{
    const TADOQuery* q = DM->AQRTemp;
    return q->Active() && q->RecordCount() > 0 && q->RecNo() >= 0;
}

QString TDocumentManager::CurrentNumber() const
{
    return hasDocuments() ? DM->AQRTemp->FieldByName(decl_.key).toString() : QString();
}

void TDocumentManager::FormShow() { Search(SearchFilter()); }

bool TDocumentManager::Search(const SearchFilter& filter)
{
    return Guarded([&] {
        WaitCursor wait;
        const QString order = decl_.order.isEmpty() ? decl_.key + QStringLiteral(" desc") : decl_.order;
        DM->AQRTemp->setSQL(filter.appendTo(listSelect()) + QStringLiteral(" order by ") + order, filter.params());
        // The lines follow through the change of the current row.
        if (decl_.readWhileIdle)
            DM->AQRTemp->OpenForGrid();
        else
            DM->AQRTemp->Open();
    });
}

bool TDocumentManager::readAll()
{
    // Whatever works on the list, or writes while it is read, has every row first.
    try {
        DM->AQRTemp->FetchAll();
        return true;
    } catch (const DbError& e) {
        DM->AQRTemp->Close();
        ShowError(e.message());
        return false;
    }
}

void TDocumentManager::loadLinesWithCursor()
{
    Guarded([&] {
        WaitCursor wait;
        LoadLines();
    });
}

void TDocumentManager::LoadLines()
{
    if (!hasDocuments()) {
        DM->AQRTemp2->Close();
        return;
    }
    const QString saved = decl_.savedStamp.isEmpty() ? QString() : QStringLiteral(" and %1 <> ''").arg(decl_.savedStamp);
    const QString order = decl_.linesOrder.isEmpty() ? QString() : QStringLiteral(" order by ") + decl_.linesOrder;
    DM->AQRTemp2->setSQL(QStringLiteral("select %1 from %2 where %3 = ?%4%5")
                             .arg(decl_.lineFields, decl_.lines, decl_.lineKey, saved, order),
                         {CurrentNumber()});
    DM->AQRTemp2->Open();
}

void TDocumentManager::ReloadCurrent()
{
    TADOQuery* q = DM->AQRTemp;
    if (!hasDocuments())
        return;
    const int row = q->RecNo();
    Guarded([&] {
        WaitCursor wait;
        QSqlQuery r = Sql::exec(listSelect() + QStringLiteral(" where %1 = ?").arg(decl_.key), {CurrentNumber()});
        if (r.next()) {
            const QSqlRecord rec = r.record();
            for (int i = 0; i < rec.count(); ++i)
                q->SetValue(row, rec.fieldName(i), r.value(i));
        }
        LoadLines();
    });
}

void TDocumentManager::TBtnSearchClick() { OpenSearch(); }

void TDocumentManager::TBtnSettleClick()
{
    if (!readAll())
        return;
    if (!decl_.settle.right.isEmpty() && !CheckOperatorRight(decl_.settle.right))
        return;
    if (!hasDocuments()) {
        tell(decl_.nothingToSettle);
        return;
    }
    if (TrimBlanks(DM->AQRTemp->FieldByName(decl_.modeColumn).toString()) != QStringLiteral("挂帐")) {
        tell(decl_.settledAlready);
        return;
    }
    OpenSettlement();
}

void TDocumentManager::TBtnHistoryClick()
{
    if (!readAll())
        return;
    if (!decl_.history.right.isEmpty() && !CheckOperatorRight(decl_.history.right))
        return;
    if (!hasDocuments()) {
        DM->AQRTemp4->Close();
        tell(decl_.nothingForHistory);
        return;
    }
    if (!Guarded([&] {
            DM->AQRTemp4->setSQL(Sql::InEntryOrder(QStringLiteral("select * from %1 where %2 = ?"))
                                     .arg(decl_.records->table(), decl_.records->documentColumn()),
                                 {CurrentNumber()});
            DM->AQRTemp4->Open();
        }))
        return;
    if (DM->AQRTemp4->RecordCount() == 0 && !decl_.noRecords.isEmpty()) {
        tell(decl_.noRecords);
        return;
    }
    OpenHistory();
}

void TDocumentManager::Reverse(const QString& number)
{
    if (!decl_.frame)
        throw DbError(QStringLiteral("这种单据不能删除！"));
    DocumentDelete(*decl_.frame).Delete(number);
}

void TDocumentManager::TBtnDeleteClick()
{
    if (!readAll())
        return;
    if (!decl_.remove.right.isEmpty() && !CheckOperatorRight(decl_.remove.right))
        return;
    if (!hasDocuments()) {
        tell(decl_.nothingToDelete, decl_.nothingToDeleteTitle);
        return;
    }
    const QString number = CurrentNumber();
    if (MessageBox(decl_.deleteQuestion + number + decl_.deleteQuestionEnd, kTip, Mb::YesNo | Mb::IconQuestion) !=
        Mb::IdYes)
        return;
    const int row = DM->AQRTemp->RecNo();
    try {
        WaitCursor wait;
        Reverse(number);
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    } catch (const MoneyOverflow&) {
        ShowError(MoneyOverflow::text());
        return;
    }
    DM->AQRTemp->RemoveRow(row);   // the next document and its lines
    tell(decl_.deleted);
}

void TDocumentManager::TBtnExportClick()
{
    if (decl_.exportGrid == Grid::Documents && !readAll())
        return;
    ExportGridToExcel(grid(decl_.exportGrid), DBGridToExcel1, decl_.nothingToExport, decl_.exportQuestion);
}

void TDocumentManager::FillDocumentReport(Report& report, Money total)
{
    if (!kind_)
        return;
    const TADOQuery* q = DM->AQRTemp;
    for (const DocumentColumn& m : decl_.frame->form().memos) {
        QString text;
        switch (m.field) {
        case DocumentField::Company: text = BaseSet::text(QStringLiteral("gs_name")); break;
        case DocumentField::TotalInCapitals: text = AmountToChineseCapitals(total); break;
        case DocumentField::SavedKey: continue;
        case DocumentField::Due:
        case DocumentField::Paid:
        case DocumentField::Outstanding:
            text = Money::fromVariant(q->FieldByName(headerColumn(*kind_, m.field))).text2();
            break;
        default: text = q->FieldByName(headerColumn(*kind_, m.field)).toString(); break;
        }
        report.SetReportMemo(m.name, text);
    }
}

void TDocumentManager::PrintOneClick()
{
    if (!decl_.printTitle.isEmpty()) {
        PrintGridWithPreview(grid(decl_.printGrid), decl_.printTitle, decl_.nothingToPrint, this);
        return;
    }
    if (!readAll())
        return;
    if (!hasDocuments()) {
        tell(decl_.nothingToPrint);
        return;
    }
    try {
        Report report(DocumentTemplate());
        Money total;
        if (!decl_.linesTotal.isEmpty())
            for (int r = 0; r < DM->AQRTemp2->RecordCount(); ++r)
                total += Money::fromVariant(DM->AQRTemp2->Value(r, decl_.linesTotal));
        FillDocumentReport(report, total);
        report.setLines(DM->AQRTemp2);
        if (decl_.printNamedByNumber)
            report.setDocumentName(report.reportTemplate().title + QLatin1Char(' ')
                                   + CurrentNumber());
        report.preview(this);
    } catch (const DbError& e) {
        ShowError(e.message());
    } catch (const MoneyOverflow&) {
        ShowError(MoneyOverflow::text());
    }
}

void TDocumentManager::PrintAllClick()
{
    if (!readAll())
        return;
    if (!hasDocuments()) {
        tell(decl_.nothingToPrintAll.isEmpty() ? decl_.nothingToPrint : decl_.nothingToPrintAll);
        return;
    }
    Guarded([&] {
        Report report(decl_.listTemplate);
        report.SetReportMemo(QStringLiteral("Meo_Name"), BaseSet::text(QStringLiteral("gs_name")));
        report.SetReportMemo(decl_.listCountMemo,
                             QStringLiteral("单据总数：") + QString::number(DM->AQRTemp->RecordCount()));
        const GridOrder rows(DBGridEh1, DM->AQRTemp);
        report.setLines(&rows);
        report.preview(this);
    });
}

void TDocumentManager::SubMenu_ViewChClick()
{
    const TADOQuery* lines = DM->AQRTemp2;
    if (!lines->Active() || lines->RecordCount() == 0 || lines->RecNo() < 0) {
        tell(QStringLiteral("没有要查看串号的商品资料！"));
        return;
    }
    // Every saved line of the document with these goods (a document may carry them twice).
    const SerialListGoods goods = SerialListGoods::fromCurrentRow(lines);
    const QString saved = decl_.savedStamp.isEmpty() ? QString() : QStringLiteral(" and %1 <> ''").arg(decl_.savedStamp);
    QStringList serials;
    if (!Guarded([&] {
            QSqlQuery q = Sql::exec(QStringLiteral("select ch from %1 where %2 = ?%3 and spmc = ? and xhgg = ? and ys = ? "
                                                   "order by ID")
                                        .arg(decl_.lines, decl_.lineKey, saved),
                                    {CurrentNumber(), goods.spmc, goods.xhgg, goods.ys});
            while (q.next())
                serials << TrimBlanks(q.value(0).toString());
        }))
        return;
    ShowSerialList(goods, serials.join(QLatin1Char('\n')));
}

void TDocumentManager::FormClose()
{
    for (TADOQuery* q : {DM->AQRTemp4, DM->AQRTemp3, DM->AQRTemp2, DM->AQRTemp})
        q->Close();
    for (TADOQuery* q : decl_.borrowed)
        q->Close();
}

void TDocumentManager::closeEvent(QCloseEvent* e)
{
    FormClose();
    QDialog::closeEvent(e);
}

void TDocumentManager::done(int r)
{
    FormClose();
    QDialog::done(r);
}
