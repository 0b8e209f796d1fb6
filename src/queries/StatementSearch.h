#pragma once
// The condition of the searches that combine several criteria (the partner
// statements and the purchase-sales-stock summary): every filled criterion is
// joined with "and", each contained in its column ("模糊查询") or equal to it
// ("精确查询"), or always equal where the dialog says so; the date range takes
// both of its ends. With nothing filled in and no dates, the condition is the
// goods name containing the empty text: every row. What the user typed is
// matched literally (bound values; % and _ are plain characters).
#include "SearchFilter.h"
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

class StatementSearch {
public:
    bool exact = false;     // 精确查询

    // The criteria in the dialog's order; the first is the goods name. Blank
    // texts (after trimming) take no part.
    void add(const QString& column, const QString& text, bool alwaysExact = false);
    void setDates(const QString& column, const QDate& from, const QDate& to);

    // True when nothing was filled in and no dates were asked for.
    bool isBlank() const;
    // The condition; `rename` writes the columns as another table names them
    // (sprkinfo.spmc as kcxx.pp), for a condition repeated over another table.
    SearchFilter Condition(const QHash<QString, QString>& rename = {}) const;

private:
    struct Criterion {
        QString column, text;
        bool alwaysExact;
    };
    QList<Criterion> criteria_;
    QString dateColumn_;
    QDate from_, to_;
};
