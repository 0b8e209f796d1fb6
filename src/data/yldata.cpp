#include "yldata.h"
#include "CopyNames.h"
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
#include <QElapsedTimer>
#include <sqlite3.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

TDM* DM = nullptr;

// ---- connection --------------------------------------------------------------

TADOConnection::TADOConnection(QString name) : name_(std::move(name)) {}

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
    for (TADOQuery* q : Datasets(*datasets_))
        q->connectionOpened();
}

void TADOConnection::Disconnect()
{
    // A list still reading steps its statement itself, and Qt's driver
    // finalizes every statement of the connection as it closes.
    for (TADOQuery* q : Datasets(*datasets_))
        q->connectionClosing();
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

// The statement of a reading that has not reached its end. On SQLite the rows
// are taken from the statement itself: the driver's way (a QVariant of a UTF-16
// copy of every text) cost half the time of reading a long list. Qt's exec has
// already stepped onto the first row, which is taken from there.
struct TADOQuery::Reader {
    std::unique_ptr<QSqlQuery> query;
    sqlite3_stmt* stmt = nullptr;   // null on another driver: read through the query
    bool onRow = false;             // stmt stands on a row not taken yet
    int fields = 0;
};

namespace {
// Large pieces (a list's blocks of rows, the tables of a long list's order and
// keys) come straight from the system and go back to it when freed. Left to
// itself the allocator raises that bound to the largest piece freed so far, and
// after one long list the next list's blocks would stay with the process when
// it goes.
void keepLargePiecesMapped()
{
#ifdef __GLIBC__
    // Fixing that bound also keeps the allocator from raising the bound above
    // which the top of the heap goes back to the system (it stays at 128 KB):
    // a transfer's save then gave back and faulted in again its working memory,
    // some 440 page faults, more than half its time. Twice the first bound is
    // what the allocator itself would set; a long list's pieces still go back.
    static const bool once = [] {
        return mallopt(M_MMAP_THRESHOLD, 512 * 1024) == 1 && mallopt(M_TRIM_THRESHOLD, 2 * 512 * 1024) == 1;
    }();
    Q_UNUSED(once);
#endif
}
}

TADOQuery::TADOQuery(TADOConnection* connection, const QString& name, QObject* parent)
    : QAbstractTableModel(parent), conn_(connection)
{
    setObjectName(name);
    keepLargePiecesMapped();
    if (conn_) {
        conn_->datasets_->append(this);
        listedIn_ = conn_->datasets_;
    }
}

TADOQuery::~TADOQuery()
{
    if (const auto listed = listedIn_.lock())
        listed->removeOne(this);
    pending_.reset();
    release(std::move(rows_));
}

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

namespace {
// A list whose rows held more than this is given back by a worker, and the
// heap's free pages with it.
constexpr qint64 kLongList = 4 << 20;

void trimHeap()
{
#ifdef __GLIBC__
    // Freed memory otherwise stays with the process for its next allocations.
    malloc_trim(0);
#endif
}
}

void TADOQuery::release(RowStore&& rows)
{
    // Nobody waits for a long list to go: a worker frees it while the next one
    // is read, and hands the free pages back to the system.
    if (rows.memory() > kLongList && QCoreApplication::instance()) {
        auto old = std::make_shared<RowStore>(std::move(rows));
        QThreadPool::globalInstance()->start([old]() mutable {
            old.reset();
            trimHeap();
        });
    }
    rows.clear();
}

void TADOQuery::WaitForReleasedRows() { QThreadPool::globalInstance()->waitForDone(); }

namespace {
// A long list read through thousands of the database's pages and left the
// last two thousand of them in the connection's page cache, 2 MB the next
// window, reading other tables, has no use for. They go with the list, but
// only once the program is idle with the list still closed: a list closed to
// be read again at once (统计 with filters, over the same tables) finds them
// there. A statement still open keeps the pages it stands on.
void releaseCachedPages(TADOConnection* conn)
{
    if (sqlite3* handle = Sql::connectionHandle(conn->Name()))
        sqlite3_db_release_memory(handle);
}
}

void TADOQuery::releasePagesWhenIdle()
{
    if (!QCoreApplication::instance())
        return;
    QTimer::singleShot(0, this, [this] {
        if (active_)
            return;
        releaseCachedPages(conn_);
        // the pages freed go back to the system like the list's rows
        QThreadPool::globalInstance()->start([] { trimHeap(); });
    });
}

void TADOQuery::Close()
{
    pending_.reset();
    cut_ = false;
    if (idle_)
        idle_->stop();
    if (!active_ && rows_.isEmpty() && fields_.isEmpty())
        return;
    beginResetModel();
    ++version_;
    RowStore old = std::move(rows_);
    rows_ = RowStore();
    shown_ = 0;
    fields_.clear();
    cur_ = -1;
    eof_ = true;
    active_ = false;
    endResetModel();
    if (old.memory() > kLongList)
        releasePagesWhenIdle();
    release(std::move(old));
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

RowStore::Cell cellOf(sqlite3_stmt* stmt, int i)
{
    // The column's value is looked up once; asking the statement for its type,
    // text and length one by one looked the column up for each.
    sqlite3_value* v = sqlite3_column_value(stmt, i);
    RowStore::Cell c;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        c.type = RowStore::Cell::Integer;
        c.integer = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        c.type = RowStore::Cell::Real;
        c.real = sqlite3_value_double(v);
        break;
    case SQLITE_NULL:
        c.type = RowStore::Cell::Null;
        break;
    case SQLITE_BLOB: {
        const void* p = sqlite3_value_blob(v);
        c.type = RowStore::Cell::Blob;
        c.bytes = std::string_view(static_cast<const char*>(p), size_t(sqlite3_value_bytes(v)));
        break;
    }
    default: {
        const unsigned char* p = sqlite3_value_text(v);
        c.type = RowStore::Cell::Text;
        c.bytes = std::string_view(reinterpret_cast<const char*>(p), size_t(sqlite3_value_bytes(v)));
        break;
    }
    }
    return c;
}
}

void TADOQuery::Open() { OpenFirst(-1); }

bool TADOQuery::readRows(Reader& r, int limit, int budgetMs, RowStore& into)
{
    QElapsedTimer clock;
    if (budgetMs > 0)
        clock.start();
    if (!r.stmt) {
        for (int read = 0; limit < 0 || read < limit; ++read) {
            if (budgetMs > 0 && (read & 63) == 63 && clock.elapsed() >= budgetMs)
                return false;
            if (!r.query->next()) {
                if (r.query->lastError().isValid())
                    throw DbError(ConnectionErrorText(r.query->lastError(), conn_->Name()));
                return true;
            }
            QVariantList row;
            row.reserve(r.fields);
            for (int i = 0; i < r.fields; ++i)
                row << r.query->value(i);
            into.append(row);
        }
        return false;
    }
    std::vector<RowStore::Cell> cells(static_cast<size_t>(r.fields));
    for (int read = 0; r.onRow && (limit < 0 || read < limit); ++read) {
        if (budgetMs > 0 && (read & 63) == 63 && clock.elapsed() >= budgetMs)
            return false;
        for (int i = 0; i < r.fields; ++i)
            cells[size_t(i)] = cellOf(r.stmt, i);
        into.append(cells.data());
        const int rc = sqlite3_step(r.stmt);
        if (rc == SQLITE_DONE) {
            r.onRow = false;
        } else if (rc != SQLITE_ROW) {
            r.onRow = false;
            const int code = sqlite3_reset(r.stmt);
            const QSqlError e(QStringLiteral("Unable to fetch row"),
                              QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(r.stmt))), QSqlError::ConnectionError,
                              QString::number(code == SQLITE_OK ? rc : code));
            throw DbError(ConnectionErrorText(e, conn_->Name()));
        }
    }
    return !r.onRow;
}

void TADOQuery::OpenFirst(int count)
{
    // The new rows are read first and take the old ones' place in one reset of
    // the grids over the dataset; a statement that fails leaves it closed.
    if (idle_)
        idle_->stop();
    QStringList fields;
    RowStore rows;
    auto r = std::make_unique<Reader>();
    bool finished = false;
    try {
        r->query = std::make_unique<QSqlQuery>(prepared(conn_, statement(), params_, positional_));
        if (!r->query->exec())
            throw DbError(ConnectionErrorText(r->query->lastError(), conn_->Name()));
        const QSqlRecord rec = r->query->record();
        r->fields = rec.count();
        for (int i = 0; i < r->fields; ++i)
            fields << rec.fieldName(i);
        r->stmt = Sql::statementHandle(*r->query);
        // The driver steps onto the first row when it runs the statement,
        // and resets it when there is none.
        r->onRow = r->stmt && sqlite3_stmt_busy(r->stmt);
        rows = RowStore(r->fields);
        finished = readRows(*r, count, 0, rows);
    } catch (...) {
        pending_.reset();
        Close();
        throw;
    }
    beginResetModel();
    ++version_;
    fields_.swap(fields);
    std::swap(rows_, rows);
    shown_ = rows_.size();
    pending_ = finished ? nullptr : std::move(r);
    cut_ = false;
    announced_.start();
    announceRows_ = 0;
    active_ = true;
    cur_ = rows_.isEmpty() ? -1 : 0;
    eof_ = rows_.isEmpty();
    const quint64 moves = moves_;
    endResetModel();
    release(std::move(rows));
    // A grid that found the row chosen before among the new ones made it
    // current as the reading ended, and said so.
    if (moves_ == moves)
        emit currentChanged(cur_);
}

void TADOQuery::OpenForGrid()
{
    OpenFirst(FirstScreen);
    if (!pending_)
        return;
    if (!idle_) {
        idle_ = new QTimer(this);
        idle_->setSingleShot(true);
        idle_->setInterval(0);
        connect(idle_, &QTimer::timeout, this, &TADOQuery::readWhileIdle);
    }
    idle_->start();
}

void TADOQuery::readWhileIdle()
{
    try {
        fetch(-1, ReadingStepMs, false);
    } catch (const DbError& e) {
        Close();
        ShowError(e.message());
        return;
    }
    if (pending_ || shown_ < rows_.size())
        idle_->start();
}

int TADOQuery::fetch(int count, int budgetMs, bool announce)
{
    if (count == 0 || (!pending_ && shown_ == rows_.size()))
        return 0;
    const int before = shown_;
    // Rows read while idle are handed to the grids a few times a second: each
    // insertion lays the grid out and paints it again, which cost as much as
    // the reading when it followed every step.
    // A grid sorted by a title takes each announced row into its place, which
    // costs more than reading it: the rows are then handed over in parts of as
    // many as the grids took in within TakeInMs last time, each part in a step
    // of its own instead of the reading's, so a key the clerk presses waits
    // for one step's reading or one part's taking in, never for both, nor for
    // a part as large as a step read.
    const bool inParts = !announce && announceRows_ > 0;
    auto due = [&] {
        return !announced_.isValid() || announced_.elapsed() >= AnnounceMs
               || (announceRows_ > 0 && rows_.size() - before >= announceRows_);
    };
    const bool reads = pending_ && !(inParts && due());
    if (reads) {
        try {
            if (readRows(*pending_, count, budgetMs, rows_)) {
                pending_.reset();
                if (idle_)
                    idle_->stop();
            }
        } catch (...) {
            // The rows of a reading that failed are not handed over.
            pending_.reset();
            while (rows_.size() > shown_)
                rows_.remove(rows_.size() - 1);
            throw;
        }
    }
    const int read = rows_.size();
    if (read != before)
        ++version_;
    const bool handOver = announce || (inParts ? !reads : !pending_ || due());
    if (read == before || !handOver)
        return 0;
    const int after = inParts ? std::min(read, before + announceRows_) : read;
    // The rows are in the store already; the grids over the dataset follow them
    // as an insertion behind the rows they had.
    QElapsedTimer took;
    took.start();
    beginInsertRows({}, before, after - 1);
    shown_ = after;
    endInsertRows();
    const double ms = double(took.nsecsElapsed()) / 1e6;
    if (ms > 0.5)
        announceRows_ = int(std::clamp((after - before) * TakeInMs / ms, double(MinAnnounceRows), 1e9));
    announced_.start();
    return after - before;
}

void TADOQuery::AnnounceFewRows()
{
    if (announceRows_ == 0 || announceRows_ > FewRows)
        announceRows_ = FewRows;
}

void TADOQuery::connectionClosing()
{
    if (!pending_)
        return;
    // The rows read stay in the grids; the reading goes on from the start once
    // the connection is open again.
    pending_.reset();
    if (idle_)
        idle_->stop();
    cut_ = true;
}

void TADOQuery::connectionOpened()
{
    if (!cut_)
        return;
    // On the next turn of the loop: whoever opened the connection goes on first.
    QTimer::singleShot(0, this, [this] {
        if (!cut_)
            return;
        try {
            readAgain(false);
        } catch (const DbError& e) {
            ShowError(e.message());
        }
    });
}

void TADOQuery::readAgain(bool whole)
{
    // The rows left to read belonged to a reading of the connection as it was:
    // the statement runs again, the rows read before are replaced in one reset
    // (and the dataset is closed when it fails).
    if (whole)
        OpenFirst(-1);
    else
        OpenForGrid();
}

int TADOQuery::FetchMore(int count)
{
    if (count <= 0)
        return 0;
    if (cut_) {
        const int before = shown_;
        readAgain(true);
        return std::max(0, shown_ - before);
    }
    return fetch(count, 0, true);
}

void TADOQuery::FetchAll()
{
    if (cut_)
        readAgain(true);
    while (pending_ || shown_ < rows_.size())
        fetch(-1, 0, true);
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
    if (row < -1 || row >= shown_)
        return;
    if (row == cur_)
        return;
    cur_ = row;
    eof_ = row < 0;
    ++moves_;
    emit currentChanged(cur_);
}

void TADOQuery::Next()
{
    if (cur_ + 1 >= shown_)
        FetchMore(8192);
    if (cur_ + 1 < shown_) {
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
    if (row < 0 || row >= shown_ || c < 0)
        return QVariant();
    return rows_.value(row, c);
}

void TADOQuery::SetValue(int row, const QString& name, const QVariant& v)
{
    const int c = FieldIndex(name);
    if (row < 0 || row >= shown_ || c < 0)
        return;
    rows_.setValue(row, c, v);
    ++version_;
    emit dataChanged(index(row, c), index(row, c));
}

void TADOQuery::RemoveRow(int row)
{
    if (row < 0 || row >= shown_)
        return;
    beginRemoveRows({}, row, row);
    ++version_;
    rows_.remove(row);
    --shown_;
    endRemoveRows();
    if (cur_ >= shown_)
        cur_ = shown_ - 1;
    eof_ = shown_ == 0;
    emit currentChanged(cur_);
}

int TADOQuery::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }
int TADOQuery::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : fields_.size(); }

QVariant TADOQuery::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shown_ || index.column() >= fields_.size())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return rows_.value(index.row(), index.column());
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
        // What a restore or a compaction cut short left beside the books (the
        // file they are a link to, where they are one) and in the backup folder.
        CopyNames::RemoveUnfinished(dm->ADOC1.FileName(), DataFolder::file(QStringLiteral("backup")));
    } catch (...) {
        delete dm;
        throw;
    }
    return dm;
}
