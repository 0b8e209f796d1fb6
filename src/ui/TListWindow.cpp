#include "TListWindow.h"
#include "GridActions.h"
#include "Guarded.h"
#include "MessageService.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TDBGridToExcel.h"
#include "TextUtil.h"
#include "ToolBarButton.h"
#include "yldata.h"
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

TListWindow::TListWindow(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(760, 480);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TBtnAdd = ToolBarButton(ToolBar1, "TBtnAdd", QStringLiteral("新增(&N)"));
    TBtnModify = ToolBarButton(ToolBar1, "TBtnModify", QStringLiteral("修改(&M)"));
    TBtnDelete = ToolBarButton(ToolBar1, "TBtnDelete", QStringLiteral("删除(&D)"));
    TBtnSearch = ToolBarButton(ToolBar1, "TBtnSearch", QStringLiteral("查找(&S)"));
    TBtnRefresh = ToolBarButton(ToolBar1, "TBtnRefresh", QStringLiteral("刷新(&R)"));
    connect(TBtnAdd, &QToolButton::clicked, this, [this] { TBtnAddClick(); });
    connect(TBtnModify, &QToolButton::clicked, this, [this] { TBtnModifyClick(); });
    connect(TBtnDelete, &QToolButton::clicked, this, [this] { TBtnDeleteClick(); });
    connect(TBtnSearch, &QToolButton::clicked, this, [this] { TBtnSearchClick(); });
    connect(TBtnRefresh, &QToolButton::clicked, this, [this] { TBtnRefreshClick(); });

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    connect(DBGridEh1, &TDBGrid::DblClick, this, &TListWindow::DBGridEh1DblClick);
    connect(DBGridEh1, &TDBGrid::TitleBtnClick, this, &TListWindow::DBGridEh1TitleBtnClick);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(DBGridEh1);
}

void TListWindow::declare(const Declaration& d)
{
    decl_ = d;
    setWindowTitle(d.caption);
    DBGridEh1->setToolTip(d.gridHint);
    DBGridEh1->setDataSet(d.listQuery);
    DBGridEh1->setRowKey(!d.rowKey.isEmpty() ? d.rowKey : d.keyField.isEmpty() ? QStringList() : QStringList{d.keyField});
    if (d.exportButton) {
        TBtnExport = ToolBarButton(ToolBar1, "TBtnExport", d.exportCaption);
        connect(TBtnExport, &QToolButton::clicked, this, [this] { TBtnExportClick(); });
        DBGridToExcel1 = new TDBGridToExcel(this);
        DBGridToExcel1->setObjectName(QStringLiteral("DBGridToExcel1"));
    }
    if (d.printButton) {
        TBtnPrint = ToolBarButton(ToolBar1, "TBtnPrint", QStringLiteral("打印(&P)"));
        connect(TBtnPrint, &QToolButton::clicked, this, [this] { TBtnPrintClick(); });
    }
    TBtnClose = ToolBarButton(ToolBar1, "TBtnClose", QStringLiteral("关闭(&X)"));
    connect(TBtnClose, &QToolButton::clicked, this, [this] { TBtnCloseClick(); });
}

QString TListWindow::CurrentKey() const
{
    return decl_.listQuery ? decl_.listQuery->FieldByName(decl_.keyField).toString() : QString();
}

void TListWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TListWindow::FormShow()
{
    Guarded([&] {
        std::optional<WaitCursor> wait;
        if (decl_.waitCursorOnLoad)
            wait.emplace();
        decl_.listQuery->setSQL(decl_.listSql);
        decl_.listQuery->OpenForGrid();
    });
}

void TListWindow::FormClose()
{
    if (decl_.listQuery)
        decl_.listQuery->Close();
    for (TADOQuery* q : decl_.alsoClose)
        q->Close();
}

void TListWindow::closeEvent(QCloseEvent* e)
{
    FormClose();
    QDialog::closeEvent(e);
}

void TListWindow::done(int r)
{
    FormClose();
    QDialog::done(r);
}

bool TListWindow::readAll()
{
    // What writes, or finds a row in the list afterwards, has every row first.
    try {
        WaitCursor wait;
        decl_.listQuery->FetchAll();
        return true;
    } catch (const DbError& e) {
        decl_.listQuery->Close();
        ShowError(e.message());
        return false;
    }
}

void TListWindow::TBtnAddClick()
{
    if (readAll())
        OpenEntryDialog(true);
}

void TListWindow::TBtnModifyClick()
{
    if (!readAll())
        return;
    TADOQuery* q = decl_.listQuery;
    if (!q->Active() || q->RecordCount() == 0 || q->RecNo() < 0) {
        MessageBox(decl_.nothingToModify, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return;
    }
    OpenEntryDialog(false);
}

void TListWindow::TBtnDeleteClick()
{
    if (!readAll())
        return;
    TADOQuery* q = decl_.listQuery;
    if (!q->Active() || q->RecordCount() == 0 || q->RecNo() < 0) {
        MessageBox(decl_.nothingToDelete, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return;
    }
    const int row = q->RecNo();
    const QString key = CurrentKey();
    try {
        const QString refusal = DeleteRefusal(key);
        if (!refusal.isEmpty()) {
            MessageBox(refusal, QStringLiteral("删除错误"), Mb::Ok | Mb::IconError);
            return;
        }
        if (MessageBox(decl_.deleteQuestion + QStringLiteral("〖") + key + QStringLiteral("〗吗？"),
                       QStringLiteral("提示"), Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
            return;
        DeleteRecord(key);
        q->RemoveRow(row);
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void TListWindow::TBtnSearchClick() { OpenSearchDialog(); }

void TListWindow::TBtnRefreshClick() { FormShow(); }

void TListWindow::TBtnExportClick()
{
    if (DBGridToExcel1)
        ExportGridToExcel(DBGridEh1, DBGridToExcel1, decl_.exportEmpty, decl_.exportQuestion);
}

void TListWindow::TBtnPrintClick()
{
    PrintGridWithPreview(DBGridEh1, decl_.printTitle, decl_.printEmpty, this);
}

void TListWindow::TBtnCloseClick() { close(); }

void TListWindow::DBGridEh1DblClick() { TBtnModifyClick(); }

void TListWindow::DBGridEh1TitleBtnClick(int column)
{
    Q_UNUSED(column); // the grid has sorted itself; windows may add to it
}
