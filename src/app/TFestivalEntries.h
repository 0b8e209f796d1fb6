#pragma once
// One list of festivals of the calendar: "key=text" entries, each with a colour
// (invalid: none given, which draws as black).
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class TFestivalEntries {
public:
    struct Entry {
        QString key;
        QString text;
        QColor colour;
    };
    int Count() const { return int(m_entries.size()); }
    const Entry& at(int i) const { return m_entries.at(i); }
    void Clear() { m_entries.clear(); }
    // Removes any entry of the key, then appends key=text at the end.
    void Put(const QString& key, const QString& text, const QColor& colour);
    // Replaces the list by entries in the form "key=text", without colours.
    void SetTexts(const QStringList& lines);
    QStringList Texts() const; // "key=text" for each entry
    const Entry* Find(const QString& key) const;

private:
    QList<Entry> m_entries;
};
