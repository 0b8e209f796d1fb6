/*
 * Keeps one festival list as an ordered list of keyed entries. Put replaces an entry by key and
 * appends it at the end. SetTexts and Texts convert the list to and from "key=text" lines. Find
 * searches the entries in order.
 */
#include "TFestivalEntries.h"

void TFestivalEntries::Put(const QString& key, const QString& text, const QColor& colour)
{
    m_entries.removeIf([&](const Entry& e) { return e.key == key; });
    m_entries.append({key, text.trimmed(), colour});
}

void TFestivalEntries::SetTexts(const QStringList& lines)
{
    m_entries.clear();
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(u'=');
        // A line without '=' becomes a key with empty text; Texts gives it back as "key=".
        if (eq < 0)
            m_entries.append({line, QString(), QColor()});
        else
            m_entries.append({line.left(eq), line.mid(eq + 1), QColor()});
    }
}

QStringList TFestivalEntries::Texts() const
{
    QStringList r;
    for (const Entry& e : m_entries)
        r << e.key + u'=' + e.text;
    return r;
}

const TFestivalEntries::Entry* TFestivalEntries::Find(const QString& key) const
{
    for (const Entry& e : m_entries)
        if (e.key == key)
            return &e;
    return nullptr;
}
