#pragma once
// The data module: the main and scratch connections and the shared datasets
// that the windows borrow (close, set the statement, open or execute).
#include <QAbstractTableModel>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class QSqlQuery;

// One connection of the data module, named like its component.
class TADOConnection {
public:
    explicit TADOConnection(QString name) : name_(std::move(name)) {}
    const QString& Name() const { return name_; }
    QString FileName() const;
    const QString& SchemaResource() const { return schemaResource_; }
    bool Connected() const;
    void Connect();                 // opens the database file (creating it when missing)
    void Disconnect();
    bool BeginTrans();
    bool CommitTrans();
    // Why the last CommitTrans failed, in the shop's words (DatabaseErrorText).
    QString CommitErrorText() const { return commitError_; }
    bool RollbackTrans();
    bool InTransaction() const { return inTransaction_; }
private:
    friend class TDM;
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
    // by FetchMore (a window reads on while it is idle, so a long list shows at
    // once) or FetchAll, which whatever needs every row calls first.
    void OpenFirst(int rows);
    bool CanFetchMore() const { return pending_ != nullptr; }
    int FetchMore(int rows);                   // appends up to rows more; returns how many
    void FetchAll();
    int ExecSQL();                             // runs a statement; returns rows affected
    bool Active() const { return active_; }

    int RecordCount() const { return rows_.size(); }
    bool IsEmpty() const { return rows_.isEmpty(); }
    int RecNo() const { return cur_; }         // 0-based; -1 when empty
    void setRecNo(int row);
    void First() { setRecNo(rows_.isEmpty() ? -1 : 0); eof_ = rows_.isEmpty(); }
    void Next();
    bool Eof() const { return eof_ || rows_.isEmpty(); }

    const QStringList& FieldNames() const { return fields_; }
    int FieldIndex(const QString& name) const;  // without regard to case; -1 when absent
    QVariant FieldByName(const QString& name) const;       // of the current row
    QVariant Value(int row, const QString& name) const;
    void SetValue(int row, const QString& name, const QVariant& v); // the grid's copy only
    void RemoveRow(int row);                                        // the grid's copy only
    TADOConnection* Connection() const { return conn_; }

    // Grid model
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

signals:
    void currentChanged(int row);

protected:
    QString statement() const;
    // Reads up to limit rows (all when negative) of q; true when q has no more.
    static bool readRows(QSqlQuery& q, int fields, int limit, QVector<QVector<QVariant>>& into);
    // Rows a new reading replaced; a long list is freed once the next one shows.
    static void release(QVector<QVector<QVariant>>&& rows);
    TADOConnection* conn_;
    std::unique_ptr<QSqlQuery> pending_;       // the rows of OpenFirst not read yet
    QVector<QPair<QString, QVariant>> params_;
    QVariantList positional_;
    QStringList fields_;
    QVector<QVector<QVariant>> rows_;
    int cur_ = -1;
    bool eof_ = true;
    bool active_ = false;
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
