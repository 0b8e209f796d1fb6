#pragma once
// How a saved sale ("xsck") and a saved sales return ("xsth") are printed again
// from the document lists and the serial-number history: the memos of their
// saved headers, and under a sale the agreement text when the settings ask for
// it. The program registers them once at start.
namespace SalesReprints {
void Install();
}
