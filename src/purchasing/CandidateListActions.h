#pragma once
// What the stock-in and purchase-return selection dialogs do alike with the
// lines picked so far (DM->AQRlssp): removing one or all of them, and the
// check before the picked lines are taken over into the document.
#include "StockInSelection.h"
#include <functional>
#include <optional>

class TADOQuery;
class TDBGrid;
class QString;
class QWidget;

namespace CandidateListActions {

// The grid of the picked lines over DM->AQRlssp; the price column carries priceCaption.
TDBGrid* CandidateGrid(QWidget* parent, const QString& priceCaption);
// Reads the picked lines again, staying on the same row where it still exists.
void Reopen();
// True when q is open and points at one of its rows.
bool HasRow(const TADOQuery* q);
// Asks, then removes the picked line under the cursor; messages tell why not.
void DeleteCurrent();
// Asks, then removes every picked line.
void DeleteAll();
// Runs the dialog's own check; confirmed is set once the check passes.
// Returns true when the dialog should close (there are lines to take over).
bool Confirm(const std::function<std::optional<StockInProblem>()>& check, bool& confirmed);

}
