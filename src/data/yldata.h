#pragma once
// The data module: the main and scratch connections and the shared datasets
// that the windows borrow (close, set the statement, open or execute).
#include "RowStore.h"
#include <QAbstractTableModel>
#include <QObject>
#include <QStringList>
#include <QElapsedTimer>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class QSqlQuery;
class QTimer;
class TADOQuery;

// One connection of the data module, named like its component. It knows every
// dataset reading through it, whoever owns the dataset (the data module or a
// window).
class TADOConnection {
public:
    explicit TADOConnection(QString name);
    TADOConnection(const TADOConnection&) = delete;
    TADOConnection& operator=(const TADOConnection&) = delete;
    const QString& Name() const { return name_; }
    QString FileName() const;
    const QString& SchemaResource() const { return schemaResource_; }
    bool Connected() const;
    // Opens the database file (creating it when missing); a list whose reading
    // the closing cut short reads again (TADOQuery::OpenForGrid).
    void Connect();
    // Closes the connection, once every dataset reading through it has stopped
    // reading: closing finalizes the statements the datasets read from. The
    // rows read so far stay.
    void Disconnect();
    bool BeginTrans();
    bool CommitTrans();
    // Why the last CommitTrans failed, in the shop's words (DatabaseErrorText).
    QString CommitErrorText() const { return commitError_; }
    bool RollbackTrans();
    bool InTransaction() const { return inTransaction_; }
private:
    friend class TDM;
    friend class TADOQuery;
    using Datasets = QList<TADOQuery*>;
    // Shared with the datasets, which leave it as they go, also after the
    // connection went before them.
    std::shared_ptr<Datasets> datasets_ = std::make_shared<Datasets>();
    QString name_;
    QString file_;
    QString schemaResource_;
    QString commitError_;
    bool inTransaction_ = false;
};

// A dataset over one statement: rows are read into memory when it opens
// (like a static cursor), a current row is kept, and the rows serve as the
// model of a grid. Values are bound, never spliced into the text.
class TADOQuery : public QAbstractTableModel {
    Q_OBJECT
public:
    TADOQuery(TADOConnection* connection, const QString& name, QObject* parent = nullptr);
    ~TADOQuery() override;

    QStringList SQL;                           // the statement, one piece per line
    // The statement of the next Open() or ExecSQL(); the rows read before stay
    // until then.
    void setSQL(const QString& text, const QVariantList& params = {});
    void ParamByName(const QString& name, const QVariant& value);
    void clearParams();

    void Close();
    void Open();                               // runs a select and reads its rows (closed when it fails)
    // Runs a select and reads its first `rows` rows only; the others stay to be read
    // by FetchMore or FetchAll, which whatever needs every row calls first.
    void OpenFirst(int rows);
    // Runs a select for a grid: the first screen of rows at once, the others
    // while the program is idle, a few milliseconds at a time, so a long list
    // shows at once and the window answers keys and clicks while it is read.
    // Whatever needs every row (export, print, a walk over the rows, a write)
    // calls FetchAll first. A failure of the later reading closes the dataset
    // and is shown. When the connection closes before the reading's end (a
    // compaction, a restore), the rows read so far stay and CanFetchMore stays
    // true; once the connection opens again the statement is read again from
    // its first row, as it is by FetchMore or FetchAll before then (which
    // throw DbError while the connection is closed).
    void OpenForGrid();
    static constexpr int FirstScreen = 300;
    // How long one idle step reads before the program handles its events
    // again, and how often the rows read while idle are handed to the grids.
    static constexpr int ReadingStepMs = 12;
    static constexpr int AnnounceMs = 250;
    // How long the grids may take to take in the rows of one announcement, and
    // the fewest rows announced at a time while a grid takes them in slowly.
    static constexpr int TakeInMs = 15;
    static constexpr int MinAnnounceRows = 1000;
    static constexpr int FewRows = 5000;
    bool CanFetchMore() const { return pending_ != nullptr || cut_ || shown_ < rows_.size(); }
    // A grid that takes each row read on into its place (sorted by a title)
    // asks for announcements of few rows until their taking-in is timed.
    void AnnounceFewRows();
    int FetchMore(int rows);                   // appends up to rows more; returns how many
    void FetchAll();
    int ExecSQL();                             // runs a statement; returns rows affected
    bool Active() const { return active_; }

    int RecordCount() const { return shown_; }
    bool IsEmpty() const { return shown_ == 0; }
    int RecNo() const { return cur_; }         // 0-based; -1 when empty
    void setRecNo(int row);
    void First() { setRecNo(shown_ == 0 ? -1 : 0); eof_ = shown_ == 0; }
    void Next();
    bool Eof() const { return eof_ || shown_ == 0; }

    const QStringList& FieldNames() const { return fields_; }
    int FieldIndex(const QString& name) const;  // without regard to case; -1 when absent
    QVariant FieldByName(const QString& name) const;       // of the current row
    QVariant Value(int row, const QString& name) const;
    // A value as it is kept (texts as UTF-8), for whatever goes over many rows
    // (sort keys, sums) without making a QVariant of each.
    RowStore::Cell RawCell(int row, int field) const { return rows_.cell(row, field); }
    // Every value of a row the same way, one per field, read in one pass.
    void RawRow(int row, RowStore::Cell* cells) const { rows_.cells(row, cells); }
    void SetValue(int row, const QString& name, const QVariant& v); // the grid's copy only
    void RemoveRow(int row);                                        // the grid's copy only
    TADOConnection* Connection() const { return conn_; }
    // Moves whenever the rows held change (read, closed, read on, edited,
    // removed): the same version, the same rows.
    quint64 Version() const { return version_; }
    // The memory the rows hold, in bytes.
    qint64 RowMemory() const { return rows_.memory(); }

    // Grid model
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // Rows a reading replaced are given back by a worker, which hands the
    // heap's free pages back to the system after a long list; waits for it.
    static void WaitForReleasedRows();

signals:
    void currentChanged(int row);

protected:
    QString statement() const;
    struct Reader;
    // Reads up to limit rows (all when negative; for at most budgetMs when that
    // is positive) of the pending statement; true when it has no more.
    bool readRows(Reader& r, int limit, int budgetMs, RowStore& into);
    int fetch(int rows, int budgetMs, bool announce);
    void readWhileIdle();
    // Rows a new reading replaced; a long list is freed once the next one shows.
    static void release(RowStore&& rows);
    // The database pages a long list's reading left cached, once the program
    // is idle and the list was not opened again.
    void releasePagesWhenIdle();
    // Told by the connection: the reading stops before the connection closes,
    // and a list cut short reads again once it is open.
    friend class TADOConnection;
    void connectionClosing();
    void connectionOpened();
    void readAgain(bool whole);            // whole: every row now; else as for a grid
    TADOConnection* conn_;
    std::weak_ptr<TADOConnection::Datasets> listedIn_;
    std::unique_ptr<Reader> pending_;          // the statement of OpenFirst not read to its end
    QTimer* idle_ = nullptr;                   // the next step of OpenForGrid's reading
    QElapsedTimer announced_;                  // since the grids last heard of rows read
    int announceRows_ = 0;                     // rows that make an announcement due (0: time alone)
    QVector<QPair<QString, QVariant>> params_;
    QVariantList positional_;
    QStringList fields_;
    RowStore rows_;
    int shown_ = 0;                            // rows the grids know of (the store may be ahead while reading)
    int cur_ = -1;
    quint64 moves_ = 0;                        // the current row's changes by setRecNo
    bool eof_ = true;
    bool active_ = false;
    bool cut_ = false;                         // the connection closed before the reading's end
    quint64 version_ = 0;
};

// A whole table on one connection; the name is one of the program's own tables.
class TADOTable : public TADOQuery {
    Q_OBJECT
public:
    using TADOQuery::TADOQuery;
    QString TableName;
    void Open();
};

class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(QObject* parent = nullptr);    // DataModuleCreate
    ~TDM() override;                           // DataModuleDestroy

    TADOConnection ADOC1{QStringLiteral("ADOC1")};
    TADOConnection ADOC2{QStringLiteral("ADOC2")};
    TADOTable* ADOTable1;
    TADOQuery* AQR1;
    TADOQuery* AQRTemp;
    TADOQuery* AQRTemp2;
    TADOQuery* AQRTemp3;
    TADOQuery* AQRTemp4;
    TADOQuery* AQRTemp5;
    TADOQuery* AQRTemp6;
    TADOQuery* AQRlssp;
    TADOQuery* AQRlssp3;
    TADOQuery* AQRlssp4;
    TADOTable* ADOT_Temp;

    // One save: begin, hourglass, the statements, commit. A failing statement
    // shows its message and rolls everything back. "无法启动事务！" when the
    // transaction cannot start (unless startMessage is false). True when committed.
    bool RunTransaction(const std::function<void()>& body, bool startMessage = true);
    // The same without messages: rethrows DbError after the rollback (for headless callers).
    void Transaction(const std::function<void()>& body);
};

extern TDM* DM;

// Opens (and on first start creates) both databases; ends in DbError when a
// file cannot be opened, in OtherDatabaseVersion (nothing written to either
// file or the folder) when one is not of this version. Sets the global DM.
TDM* CreateDataModule();
