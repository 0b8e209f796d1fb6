#include "DatabaseSetup.h"
#include "DataFolder.h"
#include "PasswordCipher.h"
#include "Sql.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

static void initSchemaResources() { Q_INIT_RESOURCE(schema); }

namespace {
QStringList statementsOf(const QString& resource)
{
    initSchemaResources();
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("无法读取数据库结构：") + resource);
    QStringList out;
    for (const QString& s : QString::fromUtf8(f.readAll()).split(u';'))
        if (!s.trimmed().isEmpty())
            out << s.trimmed();
    return out;
}

void run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError(q.lastError().text());
}

// Columns added to a table after files of the older layout were made: such a
// file gets them at start, with their defaults, and is otherwise left as it was.
void addLaterColumns(QSqlDatabase& db, const QString& schemaResource)
{
    struct Later { const char* schema; const char* table; const char* column; };
    static const Later later[] = {
        {"temp.sql", "templssp", "xzlx"}, {"temp.sql", "templssp", "jsjm"},   // the selection dialog's kind and computer
    };
    for (const Later& l : later) {
        if (!schemaResource.endsWith(QLatin1String(l.schema)))
            continue;
        // A file without the table is no file of ours; the version check says so.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("select (select count(*) from sqlite_master where type = 'table' and name = '%1'), "
                                   "(select count(*) from pragma_table_info('%1') where name = '%2')")
                        .arg(QLatin1String(l.table), QLatin1String(l.column))) ||
            !q.next() || q.value(0).toInt() == 0 || q.value(1).toInt() > 0)
            continue;
        q.finish();
        run(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT NOT NULL DEFAULT '' COLLATE NOCASE")
                    .arg(QLatin1String(l.table), QLatin1String(l.column)));
    }
}

void createMainRows(const QString& connection)
{
    Sql::exec(QStringLiteral("insert into baseset default values"), {}, connection);

    // The administrator holds every right; the first password comes from the
    // environment of the installation, "admin" when none is given.
    QString first = qEnvironmentVariable("YLMOBILE_ADMIN_PASSWORD");
    if (!qEnvironmentVariableIsSet("YLMOBILE_ADMIN_PASSWORD"))
        first = QStringLiteral("admin");
    QStringList cols{QStringLiteral("czy"), QStringLiteral("pass")};
    QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
    for (const QString& r : RightColumns()) {
        cols << r;
        marks << QStringLiteral("1");
    }
    Sql::exec(QStringLiteral("insert into operator (%1) values (%2)").arg(cols.join(u','), marks.join(u',')),
              {QStringLiteral("系统管理员"), HashPassword(first)}, connection);

    Sql::exec(QStringLiteral("insert into splb (id, lb_name, pyjm, pid, gdtc, sjtc, lrtc) values "
                             "(1, '所有类别', 'SYLB', -1, 0, 0, 0), (2, '配件类', 'PJL', 1, 0, 0, 0)"),
              {}, connection);
}
}

void RestrictToOwner(const QString& file)
{
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

void OpenDatabaseFile(const QString& name, const QString& file, const QString& schemaResource)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    const bool isNew = !QFileInfo::exists(file);
    if (isNew) {
        // An empty file is a new database to SQLite; creating it first keeps it private from the start.
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            throw DbError(QStringLiteral("无法创建数据库文件：") + file);
        f.close();
        RestrictToOwner(file);
    }

    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        throw DbError(db.lastError().text());

    try {
        // A saved document must survive a power cut.
        {
            QSqlQuery q(db);
            q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        }
        run(db, QStringLiteral("PRAGMA synchronous=FULL"));
        if (isNew) {
            if (!db.transaction())
                throw DbError(db.lastError().text());
            for (const QString& s : statementsOf(schemaResource))
                run(db, s);
            if (schemaResource.endsWith(QLatin1String("main.sql")))
                createMainRows(name);
            if (!db.commit())
                throw DbError(db.lastError().text());
        } else {
            addLaterColumns(db, schemaResource);
        }
    } catch (...) {
        db.rollback();
        db.close();
        if (isNew)
            QFile::remove(file); // never leave a half-made database behind
        throw;
    }
}

bool DatabaseVersionIsCurrent()
{
    try {
        if (Sql::scalar(QStringLiteral("select ver from baseset")).toString() != QLatin1String("3.0"))
            return false;
        for (const char* t : {"templssp", "temp_xsinfo", "gdinfo"})
            if (Sql::count(QStringLiteral("select count(*) from sqlite_master where type='table' and name=?"),
                           {QString::fromLatin1(t)}, Sql::Scratch) != 1)
                return false;
        return true;
    } catch (const DbError&) {
        return false;
    }
}

const QStringList& RightColumns()
{
    static const QStringList cols = {
        "xtgl_modi_pass", "xtgl_add_edit_user", "xtgl_setquanxian", "xtgl_gsxx", "xtgl_printinfo",
        "cgtl_cgrk", "cgtl_cgrk_addnew", "cgtl_cgrkmanage", "cgtl_cgrkmanage_fukuan", "cgtl_cgrkmanage_delete",
        "cgtl_cgth", "cgtl_cgthmanage", "cgtl_cgthmanage_tuikuan", "cgtl_cgthmanage_delete",
        "xsgl_xsck", "xsgl_xsckmanage", "xsgl_xsckmanage_shoukuan", "xsgl_xsckmanage_delete",
        "xsgl_xsth", "xsgl_xsthmanage", "xsgl_xsthmanage_fukuan", "xsgl_xsthmanage_delete",
        "xsgl_xsck_pos", "xsgl_xsck_pos_sz",
        "ckgl_spzl", "ckgl_spzl_addnew", "ckgl_spzl_edit", "ckgl_spzl_delete", "ckgl_spzl_tc",
        "ckgl_spzl_addlb", "ckgl_spzl_editlb", "ckgl_spzl_deletelb", "ckgl_kcdb", "ckgl_kcdbmanage",
        "ckgl_kcpd", "ckgl_kcpdmanage", "ckgl_kctj", "ckgl_kctj_cbj", "ckgl_kcalert", "ckgl_kcalert_edit",
        "ckgl_chsearch",
        "jbfl_ghsjb", "jbfl_ghsfl", "jbfl_ghsjbflman", "jbfl_ghsjbflman_tk", "jbfl_ghsjbflman_delete",
        "jbfl_khjb", "jbfl_khfl", "jbfl_khjbflman", "jbfl_khjbflman_fk", "jbfl_khjbflman_delete",
        "cwgl_yggzjc", "cwgl_yggzjc_gzb", "cwgl_yggzjc_addjc", "cwgl_yggzjc_jcsearch", "cwgl_yggzjc_delgzb",
        "cwgl_xsyjtc", "cwgl_ghsyfk", "cwgl_ghsyfk_fk", "cwgl_ghsytk", "cwgl_ghsytk_tk", "cwgl_khysk",
        "cwgl_khysk_sk", "cwgl_khyfk", "cwgl_khyfk_fk",
        "sjwx_gxlxsz", "sjwx_sljs", "sjwx_sljs_wxsl", "sjwx_sljs_wxsf", "sjwx_sljs_qjjs", "sjwx_sljs_delete",
        "sjwx_sfinfo",
        "jbsz_ghssz", "jbsz_khsz", "jbsz_ygsz", "jbsz_cksz", "jbsz_yssz", "jbsz_jldwsz",
        "tjcx_ghsbill", "tjcx_cgqk", "tjcx_ygcg", "tjcx_jxczhinfo", "tjcx_khbill", "tjcx_xsqk", "tjcx_ygxs",
        "tjcx_viewch", "tjcx_xsindex", "tjcx_khindex", "tjcx_ygindex",
        "sjwh_sjbf", "sjwh_sjhf", "sjwh_sjcsh", "sjwh_sjys",
    };
    return cols;
}
