#pragma once
// The condition of a search dialog with its bound values. What the user typed is
// matched literally: % _ and \ in the text are escaped for like, quotes are plain
// values. Column names come from the dialogs' fixed lists, never from the user.
#include <QString>
#include <QStringList>
#include <QVariantList>

class SearchFilter {
public:
    // column like '%text%' (the text anywhere in the column; an empty text
    // matches every row)
    void contains(const QString& column, const QString& text);
    // column = value
    void equals(const QString& column, const QVariant& value);
    // fuzzy: contains; exact: equals
    void match(const QString& column, const QString& text, bool exact);
    // from <= column <= to, both ends included (date texts "yyyy-MM-dd")
    void between(const QString& column, const QVariant& from, const QVariant& to);
    // A condition written by the caller with ? for its values.
    void raw(const QString& condition, const QVariantList& values = {});

    bool isEmpty() const { return conditions_.isEmpty(); }
    QString where() const { return conditions_.join(QStringLiteral(" and ")); }
    // select + " where " + the conditions (the select unchanged without conditions)
    QString appendTo(const QString& select) const;
    const QVariantList& params() const { return params_; }

    static QString escapeLike(const QString& text);

private:
    QStringList conditions_;
    QVariantList params_;
};
