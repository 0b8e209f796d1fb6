#include "GridActions.h"
#include "GridPrinter.h"
#include "MessageService.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TDBGridToExcel.h"
#include "TextUtil.h"
#include "yldata.h"

void ExportGridToExcel(TDBGrid* grid, TDBGridToExcel* exporter, const QString& emptyText, const QString& question)
{
    TADOQuery* q = grid->DataSet();
    if (!q || !q->Active() || q->RecordCount() == 0) {
        MessageBox(emptyText, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return;
    }
    if (!question.isEmpty()
        && MessageBox(question, QStringLiteral("提示"), Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    try {
        WaitCursor wait;
        exporter->ExportGrid(grid);
    } catch (const DbError& e) {
        ShowError(e.message());
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

void PrintGridWithPreview(TDBGrid* grid, const QString& title, const QString& emptyText, QWidget* parent)
{
    TADOQuery* q = grid->DataSet();
    if (!q || !q->Active() || q->RecordCount() == 0) {
        MessageBox(emptyText, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return;
    }
    GridPrinter printer(grid);
    printer.PageHeader = title;
    printer.Preview(parent);
}
