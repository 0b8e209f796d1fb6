#pragma once
// What the subsystems register with the layers below them when the program
// starts. The main window calls InstallSubsystems once; a test that reprints
// documents calls InstallReprintKinds.

// Every subsystem's printed documents that the document lists and the
// serial-number history print again (ReprintKinds).
void InstallReprintKinds();
// The reprints, and the statement windows the partner lists open.
void InstallSubsystems();
