#pragma once
// Statements with bound values on the program's two connections. Every value a
// user typed goes in as a parameter; a statement that fails throws DbError,
// which the transaction frame of the data module catches, shows and rolls back.
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }
private:
    QString message_;
};

namespace Sql {
inline const QString Main = QStringLiteral("ADOC1");
inline const QString Scratch = QStringLiteral("ADOC2");

// Runs a statement with positional (?) or named (:name, in order) parameters.
QSqlQuery exec(const QString& sql, const QVariantList& params = {}, const QString& connection = Main);
// First column of the first row; an invalid QVariant when there is no row.
QVariant scalar(const QString& sql, const QVariantList& params = {}, const QString& connection = Main);
// Number of rows a select returns (the first column of "select count(*) ...").
qint64 count(const QString& sql, const QVariantList& params = {}, const QString& connection = Main);
bool exists(const QString& sql, const QVariantList& params = {}, const QString& connection = Main);
// Rows affected by the last exec of q.
inline int affected(const QSqlQuery& q) { return q.numRowsAffected(); }
}
