#include "SearchFilter.h"

QString SearchFilter::escapeLike(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            s += u'\\';
        s += c;
    }
    return s;
}

void SearchFilter::contains(const QString& column, const QString& text)
{
    conditions_ << column + QStringLiteral(" like ? escape '\\'");
    params_ << QVariant(u'%' + escapeLike(text) + u'%');
}

void SearchFilter::equals(const QString& column, const QVariant& value)
{
    conditions_ << column + QStringLiteral(" = ?");
    params_ << value;
}

void SearchFilter::match(const QString& column, const QString& text, bool exact)
{
    if (exact)
        equals(column, text);
    else
        contains(column, text);
}

void SearchFilter::between(const QString& column, const QVariant& from, const QVariant& to)
{
    conditions_ << column + QStringLiteral(" between ? and ?");
    params_ << from << to;
}

void SearchFilter::raw(const QString& condition, const QVariantList& values)
{
    conditions_ << condition;
    params_ += values;
}

QString SearchFilter::appendTo(const QString& select) const
{
    return isEmpty() ? select : select + QStringLiteral(" where ") + where();
}
