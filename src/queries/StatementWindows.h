#pragma once
// Registers the statement windows with the customer and supplier lists, whose
// statement buttons (消费情况, 供货情况, 往来帐务) open them on the current
// partner. The program calls it once at start.
void InstallStatementWindows();
