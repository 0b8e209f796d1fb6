#pragma once
// How a saved transfer ("kcdb") is printed again from the serial-number
// history: the memos of its saved header. The program registers it once at start.
namespace StockReprints {
void Install();
}
