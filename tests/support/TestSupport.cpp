#include "TestSupport.h"
#include "Clock.h"
#include "ComputerName.h"
#include "Sql.h"
#include "WindowServices.h"
#include "share.h"
#include "yldata.h"
#include <QtTest>

TestWorld::TestWorld(const QDateTime& now)
{
    InstallWindowServices();
    qputenv("YLMOBILE_HOME", dir_.path().toUtf8());
    Clock::setFixed(now);
    SetComputerNameForTests(QStringLiteral("TESTPC"));
    CreateDataModule();
    CurrentOperator.clear();
}

TestWorld::~TestWorld()
{
    delete DM;
    Clock::setFixed(QDateTime());
    SetComputerNameForTests(QString());
}

void TestWorld::login(const QString& name) { CurrentOperator = name; }

void TestWorld::exec(const QString& sql, const QVariantList& params, bool scratch)
{
    Sql::exec(sql, params, scratch ? Sql::Scratch : Sql::Main);
}

QVariant TestWorld::scalar(const QString& sql, const QVariantList& params, bool scratch)
{
    return Sql::scalar(sql, params, scratch ? Sql::Scratch : Sql::Main);
}

qint64 TestWorld::count(const QString& table, const QString& where, const QVariantList& params, bool scratch)
{
    return Sql::count(QStringLiteral("select count(*) from ") + table +
                          (where.isEmpty() ? QString() : QStringLiteral(" where ") + where),
                      params, scratch ? Sql::Scratch : Sql::Main);
}
