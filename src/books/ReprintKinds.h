#pragma once
// The printed documents the program prints again from a saved number (the
// document lists of the queries, the serial-number history): each subsystem
// registers the kinds it prints when the program starts, so a window that
// reprints any document needs no subsystem above it. A kind is known by the
// template it prints on ("cgrk", "xsck", "wxsl" …).
#include "DocumentReprint.h"
#include <functional>

namespace ReprintKinds {
using Memos = DocumentReprint::Memos;
// The memos of the saved document number; total: the amount whose capitals it
// prints (0 or more).
using Reprint = std::function<Memos(const QString& number, Money total)>;

// Registers how a document printed on templateName fills its memos; a second
// registration of the same template replaces the first.
void Register(const QString& templateName, Reprint memos);
// A kind whose memos come from its saved header (DocumentReprint::Of); kind is
// read each time a document is reprinted.
void RegisterHeader(const QString& templateName, std::function<DocumentKind()> kind);

// The memos of number printed on templateName. A template no subsystem has
// registered is a fault of the program's start: it stops, naming the template.
Memos MemosOf(const QString& templateName, const QString& number, Money total);
}
