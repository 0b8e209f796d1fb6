#pragma once
// The names master records are known by (goods, categories, warehouses, staff,
// customers, suppliers, colours, units, fault types). Documents, receipts and
// the journal copy them, so a name is one line of visible text: blanks at its
// ends are trimmed away, control characters inside it are refused, and the
// name edits take no more than MaxLength characters.
#include "EntryProblem.h"
#include <QString>
#include <optional>

class MasterName {
public:
    // Enough for the longest model names and company names a shop meets,
    // short enough for a grid column, a receipt line and a printed heading.
    static constexpr int MaxLength = 50;

    // The refusal of a name holding a control character (a line break, a tab,
    // a NUL pasted from elsewhere): label names the field ("客户名称"), focus
    // is the objectName of its edit. Empty when the name is fine.
    static std::optional<EntryProblem> refusal(const QString& name, const QString& label, const QString& focus);
};
