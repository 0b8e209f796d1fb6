#pragma once
// A test's world: a fresh data folder with both databases, scripted messages,
// a fixed date and a fixed computer name.
#include "CheckBooks.h"
#include "MessageService.h"
#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

class TestWorld {
public:
    // Creates a new data folder, points YLMOBILE_HOME at it and opens the data module.
    explicit TestWorld(const QDateTime& now = QDateTime(QDate(2026, 1, 20), QTime(10, 0, 0)));
    ~TestWorld();

    QString folder() const { return dir_.path(); }
    ScriptedMessages messages;
    // Logs the operator in for the rights checks and the operator columns.
    void login(const QString& name = QStringLiteral("系统管理员"));
    // Runs a statement on the main (or scratch) database.
    static void exec(const QString& sql, const QVariantList& params = {}, bool scratch = false);
    static QVariant scalar(const QString& sql, const QVariantList& params = {}, bool scratch = false);
    static qint64 count(const QString& table, const QString& where = {}, const QVariantList& params = {}, bool scratch = false);

private:
    QTemporaryDir dir_;
};

// The text of a PDF file as pdftotext reads it (UTF-8; with keepLayout the columns
// keep their places on the line). The CJK fonts share glyphs between ideographs
// and radicals (入 and ⼊, 页 and ⻚, 角 and ⻆) and the extracted text names the radical:
// the text comes back compatibility-normalised with those folded to the ideograph.
// Empty when the file cannot be read.
QString pdfText(const QString& file, bool keepLayout = false);
// The fonts a PDF file embeds, each once, as pdffonts names them without the
// subset's prefix ("NotoSerifCJKsc-Regular"). Empty when the file cannot be read.
QStringList pdfFonts(const QString& file);
