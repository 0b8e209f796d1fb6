#pragma once
// The row the clerk chose in a list, told by its key (a document's number, a
// goods item's name, model and colour), so that a new reading of the list
// finds it again among its rows as they are read.
#include "RowStore.h"
#include <QStringList>
#include <string>
#include <vector>

class TADOQuery;

class ChosenRow {
public:
    // The fields that tell the rows apart; empty, or one of them not read: a
    // row is told by all its values.
    void setKey(const QStringList& fields) { key_ = fields; }
    // Remembers the key of the dataset's current row; false when it has none.
    bool remember(const TADOQuery& q);
    bool isRemembered() const { return !fields_.isEmpty(); }
    void forget();
    // The first of the dataset's rows [from, to) whose key is the one
    // remembered; -1 when none is.
    int find(const TADOQuery& q, int from, int to) const;

private:
    // A value as the comparison takes it: a whole number and the same
    // number with a fraction of nothing are one value.
    struct Value {
        enum Kind { Null, Integer, Real, Bytes } kind = Null;
        qint64 integer = 0;
        double real = 0;
        std::string bytes;
    };
    static Value valueOf(const RowStore::Cell& c);
    static bool same(const Value& a, const RowStore::Cell& c);

    QStringList key_;
    QStringList fields_;         // the fields remembered; empty: nothing is
    std::vector<Value> values_;
};
