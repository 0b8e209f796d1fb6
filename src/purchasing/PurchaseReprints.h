#pragma once
// How a saved stock-in ("cgrk") and a saved purchase return ("cgth") are
// printed again from the document lists and the serial-number history: the
// memos of their saved headers. The program registers them once at start.
namespace PurchaseReprints {
void Install();
}
