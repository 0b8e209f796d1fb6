/*
 * Export and print first read a partly fetched query to its end, then answer an empty or closed
 * list with a notice. Export may ask a Yes/No question, then exports under a wait cursor and shows
 * its errors; print opens the grid printer's preview.
 */
#include "GridActions.h"
#include "GridPrinter.h"
#include "MessageService.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TDBGridToExcel.h"
#include "TextUtil.h"
#include "yldata.h"

namespace {
// A list still being read is read to its end first: the export and the print
// take every row.
bool readAll(TADOQuery* q)
{
    if (!q || !q->CanFetchMore())
        return true;
    try {
        WaitCursor wait;
        q->FetchAll();
        return true;
    } catch (const DbError& e) {
        // The query is closed after a failed fetch, and false stops the caller before its
        // empty-list notice.
        q->Close();
        ShowError(e.message());
        return false;
    }
}
}

void ExportGridToExcel(TDBGrid* grid, TDBGridToExcel* exporter, const QString& emptyText, const QString& question)
{
    TADOQuery* q = grid->DataSet();
    if (!readAll(q))
        return;
    if (!q || !q->Active() || q->RecordCount() == 0) {
        MessageBox(emptyText, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return;
    }
    // An empty question skips the prompt; any answer but Yes ends here.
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
    if (!readAll(q))
        return;
    if (!q || !q->Active() || q->RecordCount() == 0) {
        MessageBox(emptyText, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return;
    }
    GridPrinter printer(grid);
    printer.PageHeader = title;
    printer.Preview(parent);
}
