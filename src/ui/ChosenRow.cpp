/*
 * Records the chosen row's key values from one reading of a query and looks for a row with equal
 * values in a later reading. The values are copied into Value form when remembered, so the later
 * reading may be a new dataset. The comparison treats text and blob alike, and equal integers and
 * reals alike.
 */
#include "ChosenRow.h"
#include "yldata.h"
#include <algorithm>

bool ChosenRow::remember(const TADOQuery& q)
{
    // Cleared first, so a failed call leaves nothing remembered.
    forget();
    const int row = q.RecNo();
    if (row < 0 || row >= q.RecordCount())
        return false;
    // If any key field is missing from this dataset, the whole row becomes the key instead.
    QStringList fields = key_;
    for (const QString& f : key_)
        if (q.FieldIndex(f) < 0)
            fields.clear();
    if (fields.isEmpty())
        fields = q.FieldNames();
    for (const QString& f : fields)
        values_.push_back(valueOf(q.RawCell(row, q.FieldIndex(f))));
    fields_ = fields;
    // Also false when the dataset has no fields at all.
    return !fields_.isEmpty();
}

void ChosenRow::forget()
{
    fields_.clear();
    values_.clear();
}

int ChosenRow::find(const TADOQuery& q, int from, int to) const
{
    if (!isRemembered())
        return -1;
    std::vector<int> at;
    for (const QString& f : fields_) {
        const int i = q.FieldIndex(f);
        // A remembered field that this reading lacks means that no row can match.
        if (i < 0)
            return -1;
        at.push_back(i);
    }
    std::vector<RowStore::Cell> cells(size_t(q.FieldNames().size()));
    // The range is clamped to the dataset, so a from below 0 or a to past its end is allowed.
    to = std::min(to, q.RecordCount());
    for (int r = std::max(from, 0); r < to; ++r) {
        // Most rows differ in the first value already.
        if (!same(values_[0], q.RawCell(r, at[0])))
            continue;
        // The whole row is read only once its first value matches.
        q.RawRow(r, cells.data());
        bool all = true;
        for (size_t k = 1; k < at.size() && all; ++k)
            all = same(values_[k], cells[size_t(at[k])]);
        if (all)
            return r;
    }
    return -1;
}

ChosenRow::Value ChosenRow::valueOf(const RowStore::Cell& c)
{
    Value v;
    switch (c.type) {
    case RowStore::Cell::Null:
        break;
    case RowStore::Cell::Integer:
        v.kind = Value::Integer;
        v.integer = c.integer;
        break;
    case RowStore::Cell::Real:
        v.kind = Value::Real;
        v.real = c.real;
        break;
    case RowStore::Cell::Text:
    case RowStore::Cell::Blob:
        // Text and blob cells become the same kind, so equal bytes match whichever of the two
        // types either reading gives them.
        v.kind = Value::Bytes;
        v.bytes.assign(c.bytes.data(), c.bytes.size());
        break;
    case RowStore::Cell::Other: {
        // a value the program set in the list's copy of the row
        const QVariant o = c.other ? *c.other : QVariant();
        if (o.isNull()) {
            break;
        } else if (o.typeId() == QMetaType::Double || o.typeId() == QMetaType::Float) {
            v.kind = Value::Real;
            v.real = o.toDouble();
        } else if (o.typeId() == QMetaType::Int || o.typeId() == QMetaType::LongLong || o.typeId() == QMetaType::UInt
                   || o.typeId() == QMetaType::ULongLong) {
            v.kind = Value::Integer;
            v.integer = o.toLongLong();
        } else {
            v.kind = Value::Bytes;
            // Any other type, a bool for instance, is kept as its string form in UTF-8.
            v.bytes = o.toString().toStdString();
        }
        break;
    }
    }
    return v;
}

bool ChosenRow::same(const Value& a, const RowStore::Cell& c)
{
    switch (c.type) {
    case RowStore::Cell::Null:
        return a.kind == Value::Null;
    case RowStore::Cell::Integer:
        // An integer matches a real of the same value, so 5 and 5.0 are the same.
        return a.kind == Value::Integer ? a.integer == c.integer : a.kind == Value::Real && a.real == double(c.integer);
    case RowStore::Cell::Real:
        return a.kind == Value::Real ? a.real == c.real : a.kind == Value::Integer && double(a.integer) == c.real;
    case RowStore::Cell::Text:
    case RowStore::Cell::Blob:
        return a.kind == Value::Bytes && std::string_view(a.bytes) == c.bytes;
    case RowStore::Cell::Other: {
        // A program-set cell is first turned into a plain cell of its kind and compared again;
        // that cell is never Other, so this recurses only once.
        const Value b = valueOf(c);
        RowStore::Cell as;
        switch (b.kind) {
        case Value::Null: break;
        case Value::Integer: as.type = RowStore::Cell::Integer; as.integer = b.integer; break;
        case Value::Real: as.type = RowStore::Cell::Real; as.real = b.real; break;
        case Value::Bytes: as.type = RowStore::Cell::Text; as.bytes = b.bytes; break;
        }
        return same(a, as);
    }
    }
    return false;
}
