#pragma once
// The single settings row: company data, agreement texts, backup stamps, POS
// settings and the document-number counters.
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace BaseSet {
// One field of the row; the name must be a column of the row.
QVariant value(const QString& field);
QString text(const QString& field);
// Writes the given fields of the row (names from the row's columns only).
void setValues(const QVariantMap& fields);
inline void setValue(const QString& field, const QVariant& v) { setValues({{field, v}}); }
bool isField(const QString& field);
}
