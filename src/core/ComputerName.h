#pragma once
// The computer's name keys the lines a document window leaves unsaved, so they
// come back on this computer only. Stable between runs, at most 15 characters.
#include <QString>

QString ReadComputerName();
void SetComputerNameForTests(const QString& name); // empty: the real name again
