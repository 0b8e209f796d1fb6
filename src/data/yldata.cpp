#include "yldata.h"
#include "DatabaseErrorText.h"
#include "DatabaseSetup.h"
#include "MessageService.h"
#include "Sql.h"
#include "TextUtil.h"
#include "DataFolder.h"
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThreadPool>
#include <QTimer>

TDM* DM = nullptr;

// ---- connection --------------------------------------------------------------

QString TADOConnection::FileName() const { return file_; }

bool TADOConnection::Connected() const
{
    return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

void TADOConnection::Connect()
{
    if (Connected())
        return;
    Sql::forgetStatements(name_);
    OpenDatabaseFile(name_, file_, schemaResource_);
}

void TADOConnection::Disconnect()
{
    Sql::forgetStatements(name_);
    if (!QSqlDatabase::contains(name_))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isOpen())
            db.close();
    }
    inTransaction_ = false;
}

bool TADOConnection::BeginTrans()
{
    if (!Connected() || inTransaction_)
        return false;
    inTransaction_ = QSqlDatabase::database(name_, false).transaction();
    return inTransaction_;
}

bool TADOConnection::CommitTrans()
{
    if (!inTransaction_)
        return false;
    // Committed as a statement: the driver's own commit drops SQLite's code from
    // its error, and with it what the shop is told (a full disk above all).
    QSqlQuery q(QSqlDatabase::database(name_, false));
    if (!q.exec(QStringLiteral("COMMIT"))) {
        commitError_ = ConnectionErrorText(q.lastError(), name_);
        return false;
    }
    commitError_.clear();
    inTransaction_ = false;
    return true;
}

bool TADOConnection::RollbackTrans()
{
    if (!inTransaction_)
        return false;
    inTransaction_ = false;
    return QSqlDatabase::database(name_, false).rollback();
}

// ---- dataset -----------------------------------------------------------------

TADOQuery::TADOQuery(TADOConnection* connection, const QString& name, QObject* parent)
    : QAbstractTableModel(parent), conn_(connection)
{
    setObjectName(name);
}

TADOQuery::~TADOQuery() = default;

void TADOQuery::setSQL(const QString& text, const QVariantList& params)
{
    // The rows read before stay until Open() replaces them or ExecSQL() closes
    // the dataset: a grid over it is reset once per reading, not twice.
    SQL = QStringList{text};
    params_.clear();
    positional_ = params;
}

void TADOQuery::ParamByName(const QString& name, const QVariant& value)
{
    for (auto& p : params_)
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) { p.second = value; return; }
    params_.append({name, value});
}

void TADOQuery::clearParams()
{
    params_.clear();
    positional_.clear();
}

QString TADOQuery::statement() const { return SQL.join(u'\n'); }

void TADOQuery::release(QVector<QVector<QVariant>>&& rows)
{
    // Freeing tens of thousands of rows costs as long as reading the next list;
    // nobody waits for it: a worker frees them while the next one is read. The
    // rows are plain values, no longer reachable from here.
    if (rows.size() > 1000 && QCoreApplication::instance()) {
        auto old = std::make_shared<QVector<QVector<QVariant>>>(std::move(rows));
        QThreadPool::globalInstance()->start([old]() mutable { old.reset(); });
    }
    rows.clear();
}

void TADOQuery::Close()
{
    pending_.reset();
    if (!active_ && rows_.isEmpty() && fields_.isEmpty())
        return;
    beginResetModel();
    release(std::move(rows_));
    rows_.clear();
    fields_.clear();
    cur_ = -1;
    eof_ = true;
    active_ = false;
    endResetModel();
}

namespace {
QSqlQuery prepared(TADOConnection* conn, const QString& sql, const QVector<QPair<QString, QVariant>>& named,
                   const QVariantList& positional)
{
    QSqlQuery q(QSqlDatabase::database(conn->Name(), false));
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(ConnectionErrorText(q.lastError(), conn->Name()));
    for (const QVariant& v : positional)
        q.addBindValue(v);
    for (const auto& p : named)
        q.bindValue(u':' + p.first, p.second);
    return q;
}
}

void TADOQuery::Open() { OpenFirst(-1); }

bool TADOQuery::readRows(QSqlQuery& q, int fields, int limit, QVector<QVector<QVariant>>& into)
{
    for (int read = 0; limit < 0 || read < limit; ++read) {
        if (!q.next())
            return true;
        QVector<QVariant> row(fields);
        for (int i = 0; i < fields; ++i)
            row[i] = q.value(i);
        into.append(std::move(row));
    }
    return false;
}

void TADOQuery::OpenFirst(int count)
{
    // The new rows are read first and take the old ones' place in one reset of
    // the grids over the dataset; a statement that fails leaves it closed.
    QStringList fields;
    QVector<QVector<QVariant>> rows;
    auto q = std::make_unique<QSqlQuery>();
    bool finished = false;
    try {
        *q = prepared(conn_, statement(), params_, positional_);
        if (!q->exec())
            throw DbError(ConnectionErrorText(q->lastError(), conn_->Name()));
        const QSqlRecord rec = q->record();
        const int n = rec.count();
        for (int i = 0; i < n; ++i)
            fields << rec.fieldName(i);
        finished = readRows(*q, n, count, rows);
    } catch (...) {
        Close();
        throw;
    }
    beginResetModel();
    fields_.swap(fields);
    rows_.swap(rows);
    pending_ = finished ? nullptr : std::move(q);
    active_ = true;
    cur_ = rows_.isEmpty() ? -1 : 0;
    eof_ = rows_.isEmpty();
    endResetModel();
    release(std::move(rows));
    emit currentChanged(cur_);
}

int TADOQuery::FetchMore(int count)
{
    if (!pending_ || count <= 0)
        return 0;
    QVector<QVector<QVariant>> fetched;
    if (readRows(*pending_, fields_.size(), count, fetched))
        pending_.reset();
    if (fetched.isEmpty())
        return 0;
    // The new rows go in behind the ones read, as an insertion the grids follow.
    beginInsertRows({}, rows_.size(), rows_.size() + fetched.size() - 1);
    rows_.append(fetched);
    endInsertRows();
    return fetched.size();
}

void TADOQuery::FetchAll()
{
    while (pending_)
        FetchMore(8192);
}

int TADOQuery::ExecSQL()
{
    Close();
    QSqlQuery q = prepared(conn_, statement(), params_, positional_);
    if (!q.exec())
        throw DbError(ConnectionErrorText(q.lastError(), conn_->Name()));
    return q.numRowsAffected();
}

void TADOQuery::setRecNo(int row)
{
    if (row < -1 || row >= rows_.size())
        return;
    if (row == cur_)
        return;
    cur_ = row;
    eof_ = row < 0;
    emit currentChanged(cur_);
}

void TADOQuery::Next()
{
    if (cur_ + 1 >= rows_.size())
        FetchMore(8192);
    if (cur_ + 1 < rows_.size()) {
        setRecNo(cur_ + 1);
    } else {
        eof_ = true;
    }
}

int TADOQuery::FieldIndex(const QString& name) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TADOQuery::FieldByName(const QString& name) const { return Value(cur_, name); }

QVariant TADOQuery::Value(int row, const QString& name) const
{
    const int c = FieldIndex(name);
    if (row < 0 || row >= rows_.size() || c < 0)
        return QVariant();
    return rows_[row][c];
}

void TADOQuery::SetValue(int row, const QString& name, const QVariant& v)
{
    const int c = FieldIndex(name);
    if (row < 0 || row >= rows_.size() || c < 0)
        return;
    rows_[row][c] = v;
    emit dataChanged(index(row, c), index(row, c));
}

void TADOQuery::RemoveRow(int row)
{
    if (row < 0 || row >= rows_.size())
        return;
    beginRemoveRows({}, row, row);
    rows_.remove(row);
    endRemoveRows();
    if (cur_ >= rows_.size())
        cur_ = rows_.size() - 1;
    eof_ = rows_.isEmpty();
    emit currentChanged(cur_);
}

int TADOQuery::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.size(); }
int TADOQuery::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : fields_.size(); }

QVariant TADOQuery::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= fields_.size())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return rows_[index.row()][index.column()];
    return QVariant();
}

QVariant TADOQuery::headerData(int section, Qt::Orientation o, int role) const
{
    if (role == Qt::DisplayRole && o == Qt::Horizontal && section >= 0 && section < fields_.size())
        return fields_[section];
    return QAbstractTableModel::headerData(section, o, role);
}

void TADOTable::Open()
{
    // The table names are the program's own constants, never user input.
    setSQL(QStringLiteral("select * from ") + TableName + QStringLiteral(" order by rowid"));
    TADOQuery::Open();
}

// ---- module ------------------------------------------------------------------

TDM::TDM(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DM"));
    ADOC1.file_ = DataFolder::file(QStringLiteral("ylmobile.db"));
    ADOC1.schemaResource_ = QStringLiteral(":/schema/main.sql");
    ADOC2.file_ = DataFolder::file(QStringLiteral("temp.db"));
    ADOC2.schemaResource_ = QStringLiteral(":/schema/temp.sql");

    ADOTable1 = new TADOTable(&ADOC1, QStringLiteral("ADOTable1"), this);
    AQR1 = new TADOQuery(&ADOC1, QStringLiteral("AQR1"), this);
    AQRTemp = new TADOQuery(&ADOC1, QStringLiteral("AQRTemp"), this);
    AQRTemp2 = new TADOQuery(&ADOC1, QStringLiteral("AQRTemp2"), this);
    AQRTemp3 = new TADOQuery(&ADOC1, QStringLiteral("AQRTemp3"), this);
    AQRTemp4 = new TADOQuery(&ADOC1, QStringLiteral("AQRTemp4"), this);
    AQRTemp5 = new TADOQuery(&ADOC1, QStringLiteral("AQRTemp5"), this);
    AQRTemp6 = new TADOQuery(&ADOC1, QStringLiteral("AQRTemp6"), this);
    AQRlssp = new TADOQuery(&ADOC2, QStringLiteral("AQRlssp"), this);
    AQRlssp3 = new TADOQuery(&ADOC2, QStringLiteral("AQRlssp3"), this);
    AQRlssp4 = new TADOQuery(&ADOC2, QStringLiteral("AQRlssp4"), this);
    ADOT_Temp = new TADOTable(&ADOC2, QStringLiteral("ADOT_Temp"), this);
}

TDM::~TDM()
{
    for (TADOQuery* q : findChildren<TADOQuery*>())
        q->Close();
    if (ADOC1.Connected()) ADOC1.Disconnect();
    if (ADOC2.Connected()) ADOC2.Disconnect();
    for (const QString& n : {ADOC1.Name(), ADOC2.Name()})
        if (QSqlDatabase::contains(n))
            QSqlDatabase::removeDatabase(n);
    if (DM == this)
        DM = nullptr;
}

void TDM::Transaction(const std::function<void()>& body)
{
    if (!ADOC1.BeginTrans())
        throw DbError(QStringLiteral("无法启动事务！"));
    try {
        body();
        if (!ADOC1.CommitTrans())
            throw DbError(ADOC1.CommitErrorText());
    } catch (...) {
        ADOC1.RollbackTrans();
        throw;
    }
}

bool TDM::RunTransaction(const std::function<void()>& body, bool startMessage)
{
    if (!ADOC1.BeginTrans()) {
        if (startMessage)
            MessageBox(QStringLiteral("无法启动事务！"), QStringLiteral("错误"), Mb::Ok | Mb::IconError);
        return false;
    }
    QString error;
    {
        WaitCursor wait;
        try {
            body();
            if (ADOC1.CommitTrans())
                return true;
            error = ADOC1.CommitErrorText();
        } catch (const DbError& e) {
            error = e.message();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        ADOC1.RollbackTrans();
    }
    ShowError(error);
    return false;
}

TDM* CreateDataModule()
{
    auto* dm = new TDM;
    DM = dm;
    try {
        // Both files are looked at before either is written: a scratch database
        // of another version leaves the books untouched too.
        CheckDatabaseFile(dm->ADOC2.FileName(), dm->ADOC2.SchemaResource());
        dm->ADOC1.Connect();
        dm->ADOC2.Connect();
    } catch (...) {
        delete dm;
        throw;
    }
    return dm;
}
