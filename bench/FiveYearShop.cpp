/*
 * Builds a five-year shop database once per version, scale and schema into a cache folder, and
 * copies it for each run. makePlan first decides every document's date, lines and serials from a
 * fixed seed; Builder then writes the masters, the bulk stock-ins interleaved day by day with
 * purchase returns and sales, the price documents, transfers and stocktakings, and the ledgers
 * derived from them, all in one transaction, keeping stock per goods, warehouse and supplier in
 * memory. After the commit, the last day's documents go through the program's own save functions.
 * Open lets one process build at a time through a lock file, builds into a ".building" folder
 * renamed when done, and reads the figures back from figures.json.
 */
#include "FiveYearShop.h"
#include "DataFolder.h"
#include "DatabaseSetup.h"
#include "DocumentNumbers.h"
#include "MnemonicCode.h"
#include "PurchaseReturnSave.h"
#include "RebateDocumentSave.h"
#include "RebateLines.h"
#include "SalesCommission.h"
#include "SalesReturnSave.h"
#include "SalesReturnSelection.h"
#include "SalesSave.h"
#include "ShopNames.h"
#include "Sql.h"
#include "StockInSave.h"
#include "StockTables.h"
#include "StocktakeCount.h"
#include "StocktakeSave.h"
#include "TransferSave.h"
#include "TextUtil.h"
#include "share.h"
#include "yldata.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

// The cached shop is built on the schema of its day: a schema with other
// tables or indexes makes another cache, and so does another rule for the
// serials' keys (whose indexes a start would build again on every copy).
static QString schemaHash()
{
    // Registers the compiled-in schema resource so the ":/schema" files can be opened. A file that
    // cannot be opened adds nothing to the hash. Only the first 8 hex digits of the SHA-1 are kept
    // for the folder name.
    Q_INIT_RESOURCE(schema);
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const char* name : {":/schema/main.sql", ":/schema/indexes.sql", ":/schema/temp.sql"}) {
        QFile f(QString::fromLatin1(name));
        if (f.open(QIODevice::ReadOnly))
            h.addData(f.readAll());
    }
    h.addData(QByteArray::number(SerialKeyVersion()));
    return QString::fromLatin1(h.result().toHex().left(8));
}

namespace {

// Rounds n * scale to the nearest whole number, never below least: scaled(2000, 0.5, 20) is 1000,
// and scaled(500, 0.001, 2) rounds to 1 and is raised to 2.
int scaled(double n, double scale, int least) { return std::max(least, int(std::lround(n * scale))); }

// The deliveries written in bulk (the last day's go through the program's save).
int bulkDeliveries(int stockIns) { return stockIns - std::clamp(stockIns / 2500, 2, 20); }
// Every how many deliveries one is protected against a price cut, or earns a rebate.
int protectionEvery(double scale, int stockIns) { return std::max(1, bulkDeliveries(stockIns) / scaled(500, scale, 2)); }
// With 50000 stock-ins, clamp(50000 / 2500, 2, 20) is 20 last-day deliveries, so 49980 are written
// in bulk; at scale 1 a rebate then falls every 49980 / 200 = 249 deliveries, and a protection
// every 49980 / 500 = 99.
int rebateEvery(double scale, int stockIns) { return std::max(1, bulkDeliveries(stockIns) / scaled(200, scale, 2)); }
// How many of the bulk deliveries d have d % every == rest.
int picked(int stockIns, int every, int rest)
{
    // Counts d in [0, bulk) with d % every == rest as a ceiling division. For bulk 49980, every 99
    // and rest 49: (49980 - 49 + 98) / 99 = 505, the deliveries 49, 148, ..., 49945. documents()
    // picks deliveries with the same test, so Planned predicts its counts.
    const int bulk = bulkDeliveries(stockIns);
    return bulk > rest ? (bulk - rest + every - 1) / every : 0;
}

// ---- what each document will hold, decided before anything is written ------

struct DocPlan {
    // Bulk documents are spread evenly from the first day up to the day before the last; last-day
    // documents fall on the last day.
    QDate date;
    int lines = 0;
    int serials = 0;       // phones on the document
    int returnedLines = 0; // > 0: a purchase return later takes back 1 phone and returnedLines - 1 accessory lines
    bool lastDay = false;  // saved through the program's own save
};

struct ReturnPlan {
    int source = 0;        // stock-in document index
    QDate date;
    int lines = 0;         // 1 phone line + accessory lines
    bool lastDay = false;
};

// A sale: its lines, phones (sold one serial a phone) or accessories.
struct SaleLinePlan {
    bool phone = false;
    qint64 qty = 1;
};
struct SalePlan {
    QDate date;
    QList<SaleLinePlan> lines;
    bool lastDay = false;  // saved through the program's own save
};

struct Plan {
    // Begins as FiveYearShop::Planned; makePlan adds the serials its sales will sell.
    FiveYearShopFigures f;
    QList<DocPlan> docs;
    QList<ReturnPlan> returns;
    QList<SalePlan> sales;
};

// Every draw comes from rng in a fixed order, so the same seed and scale always give the same
// plan, and adding or moving a draw changes the whole shop.
Plan makePlan(double scale, QRandomGenerator& rng)
{
    Plan p;
    p.f = FiveYearShop::Planned(scale);
    const int n = p.f.stockIns, r = p.f.returns;
    const int bulk = bulkDeliveries(n);
    // d * days / bulk with d below bulk stays below days, so no bulk document lands on the last
    // day. With days 1826, document 25000 of 49980 lands 25000 * 1826 / 49980 = 913 days after the
    // first.
    const int days = int(FiveYearShop::FirstDay().daysTo(FiveYearShop::LastDay()));   // bulk days: first .. last - 1

    p.docs.resize(n);
    for (int d = 0; d < n; ++d) {
        DocPlan& doc = p.docs[d];
        doc.lastDay = d >= bulk;
        doc.date = doc.lastDay ? FiveYearShop::LastDay() : FiveYearShop::FirstDay().addDays(qint64(d) * days / bulk);
    }
    // Returns take back goods of a document bought 3 to 30 days before; the last
    // one is saved through the program on the last day.
    for (int k = 0; k < r; ++k) {
        ReturnPlan ret;
        ret.lastDay = k == r - 1;
        // Bulk returns draw from about the first 95 % of bulk documents, evenly spaced: with r
        // 2000 and bulk 49980, return 0 takes document 0.5 * 47481 / 1999 = 11. The last-day
        // return takes document bulk - 1 - bulk / 200, which is 49730 here.
        ret.source = ret.lastDay ? bulk - 1 - bulk / 200 : int((k + 0.5) * (bulk * 0.95) / (r - 1));
        ret.lines = 1 + int(rng.bounded(5));
        // A bulk return comes 3 to 30 days after its delivery but no later than the day before the
        // last, so it stays among the bulk documents.
        ret.date = ret.lastDay ? FiveYearShop::LastDay()
                               : std::min(p.docs[ret.source].date.addDays(3 + rng.bounded(28)),
                                          FiveYearShop::LastDay().addDays(-1));
        // The source document must later hold the phone and the accessory lines this return takes
        // back.
        p.docs[ret.source].returnedLines = ret.lines;
        p.returns << ret;
    }

    // Sales: one, two or three lines a day's sale, spread evenly over the days;
    // about four lines in ten sell phones, mostly one at a time.
    const int lastDaySales = std::clamp(int(p.f.salesLines / 15000), 2, 20);
    // Lines still to plan; the last sale is cut short so exactly salesLines lines are planned.
    qint64 left = p.f.salesLines;
    while (left > 0) {
        SalePlan sale;
        const int lines = int(std::min<qint64>(left, 1 + rng.bounded(3)));
        for (int k = 0; k < lines; ++k) {
            SaleLinePlan l;
            // About 42 % of lines sell phones, and 15 % of those sell two; an accessory line sells
            // 1 to 3.
            l.phone = rng.generateDouble() < 0.42;
            l.qty = l.phone ? (rng.generateDouble() < 0.15 ? 2 : 1) : 1 + rng.bounded(3);
            // The phones sold feed the serials the stock-ins must bring in below.
            p.f.soldSerials += l.phone ? l.qty : 0;
            sale.lines << l;
        }
        left -= lines;
        p.sales << sale;
    }
    // The last lastDaySales sales are kept for the program's own save on the last day; with 300000
    // lines that is clamp(20, 2, 20) = 20 sales.
    const int bulkSales = int(p.sales.size()) - lastDaySales;
    for (int k = 0; k < p.sales.size(); ++k) {
        SalePlan& sale = p.sales[k];
        sale.lastDay = k >= bulkSales;
        // Bulk sales are spread over the same days as the deliveries.
        sale.date = sale.lastDay ? FiveYearShop::LastDay() : FiveYearShop::FirstDay().addDays(qint64(k) * days / bulkSales);
    }

    // Serials: every return takes one phone back and every phone sold leaves, while
    // every sales return brings one back on the last day, so the documents bring in
    // the serials in stock plus those less these, spread evenly.
    const qint64 serials = p.f.serialsInStock + r + p.f.soldSerials - p.f.salesReturns;
    // The remainder goes to the first documents: 10 serials over 4 documents give 3, 3, 2, 2.
    for (int d = 0; d < n; ++d)
        p.docs[d].serials = int(serials / n + (d < serials % n ? 1 : 0));

    // Lines: random around the average, at least what the phones and a later
    // return need, then nudged until the journal holds exactly its planned rows.
    qint64 returnLines = 0;
    // Each return line, sale line and sales return writes one journal row, so target is what the
    // stock-in lines themselves must write.
    for (const ReturnPlan& ret : p.returns)
        returnLines += ret.lines;
    const qint64 target = p.f.journalRows - p.f.salesLines - returnLines - p.f.salesReturns;
    const int average = int(target / n);
    // A document needs one line at least, one phone line when it brings serials, and returnedLines
    // - 1 accessory lines that its return will take.
    auto least = [](const DocPlan& doc) {
        return std::max(1, (doc.serials > 0 ? 1 : 0) + std::max(0, doc.returnedLines - 1));
    };
    qint64 total = 0;
    for (DocPlan& doc : p.docs) {
        // A draw in 1 .. 2 * average - 1 has average as its mean, so the nudging below has little
        // to do.
        doc.lines = std::max(least(doc), 1 + int(rng.bounded(std::max(1, 2 * average - 1))));
        total += doc.lines;
    }
    // Nudges random documents one line at a time: up only while a document holds fewer than 3 *
    // average + 3 lines, down never below what least() requires.
    while (total != target) {
        DocPlan& doc = p.docs[rng.bounded(n)];
        if (total < target && doc.lines < 3 * average + 3) {
            ++doc.lines;
            ++total;
        } else if (total > target && doc.lines > least(doc)) {
            --doc.lines;
            --total;
        }
    }
    return p;
}

// ---- prepared statements ------------------------------------------------------

class Statement {
public:
    // Works like Prepare and Run in the benchmarks, but a failed prepare reports the SQL along
    // with the error.
    explicit Statement(const QString& sql) : q_(QSqlDatabase::database(Sql::Main, false))
    {
        if (!q_.prepare(sql))
            throw DbError(q_.lastError().text() + QStringLiteral(" / ") + sql);
    }
    void run(std::initializer_list<QVariant> values)
    {
        int i = 0;
        for (const QVariant& v : values)
            q_.bindValue(i++, v);
        if (!q_.exec())
            throw DbError(q_.lastError().text());
    }

private:
    QSqlQuery q_;
};

// Binds Money as the QVariant it converts itself to.
QVariant m(Money v) { return v.toVariant(); }

// A payment, refund or receipt made now or later; finish() numbers them by date. document is the
// number of what it settles.
struct MoneyRecord {
    QDate date;
    int partner = 0;
    Money amount;
    QString handler, note, document;
};

// A document line; for a phone, serials holds one serial per unit of qty.
struct Line {
    int goods = 0;
    qint64 qty = 0;
    Money price;
    QStringList serials;
};

// Holds everything the build keeps in memory: the plan, the running stock per goods and per stock
// row, the serials in stock, the ledgers and the numbers last used. Its methods share one random
// generator, so the order of the calls in run() fixes the shop.
class Builder {
public:
    // A fixed seed makes every build at one scale identical. rng_ is declared before plan_ and f_
    // before protectionEvery_, so each initializer here reads members that are already built.
    Builder(double scale, const std::function<void(const QString&)>& progress)
        : rng_(20260120), plan_(makePlan(scale, rng_)), f_(plan_.f), progress_(progress),
          protectionEvery_(protectionEvery(scale, f_.stockIns)), rebateEvery_(rebateEvery(scale, f_.stockIns))
    {
    }

    // The bulk steps run inside one transaction in a fixed order: masters and catalogs, then the
    // documents with their returns and sales, then price documents, stock moves, the ledgers and
    // drafts. lastDay() runs after the commit, so the program's saves work on committed books.
    FiveYearShopFigures run()
    {
        QElapsedTimer t;
        t.start();
        QSqlDatabase db = QSqlDatabase::database(Sql::Main, false);
        // One long transaction without a journal on disk: a failed build is thrown away.
        exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
        exec(QStringLiteral("PRAGMA synchronous=OFF"));
        // A negative cache_size is in KiB, so this asks SQLite for a 256 MiB page cache.
        exec(QStringLiteral("PRAGMA cache_size=-262144"));
        if (!db.transaction())
            throw DbError(db.lastError().text());
        masters();
        catalogs();
        say(QStringLiteral("masters written"));
        documents();
        priceDocuments();
        stockMoves();
        finish();
        drafts();
        if (!db.commit())
            throw DbError(db.lastError().text());
        // After the commit, WAL and full sync are back on, so the last day's saves run under those
        // settings.
        exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        exec(QStringLiteral("PRAGMA synchronous=FULL"));
        say(QStringLiteral("bulk written in %1 s").arg(t.elapsed() / 1000.0, 0, 'f', 1));
        lastDay();
        // The counts are read back from the tables and replace the planned figures.
        f_.journalRows = Sql::count(QStringLiteral("select count(*) from spzhd"));
        f_.serialsInStock = Sql::count(QStringLiteral("select count(*) from spch"));
        f_.paymentRecords = Sql::count(QStringLiteral("select count(*) from ghsyfkinfo"));
        f_.refundRecords = Sql::count(QStringLiteral("select count(*) from ghsytkinfo"));
        f_.receiptRecords = Sql::count(QStringLiteral("select count(*) from khyskinfo"));
        // Lines whose date is empty are unsaved lines; drafts() writes the ones that are there.
        f_.unsavedLines = Sql::count(QStringLiteral("select count(*) from rkinfo where rkrq = ''")) +
                          Sql::count(QStringLiteral("select count(*) from thinfo where thrq = ''")) +
                          Sql::count(QStringLiteral("select count(*) from xsinfo where xsrq = ''"));
        f_.priceProtections = int(Sql::count(QStringLiteral("select count(*) from ghsjbd")) +
                                  Sql::count(QStringLiteral("select count(*) from khjbd")));
        f_.rebates = int(Sql::count(QStringLiteral("select count(*) from ghsfld")) +
                         Sql::count(QStringLiteral("select count(*) from khfld")));
        say(QStringLiteral("shop built in %1 s").arg(t.elapsed() / 1000.0, 0, 'f', 1));
        return f_;
    }

private:
    // Errors are not checked here.
    static void exec(const QString& sql) { QSqlQuery(QSqlDatabase::database(Sql::Main, false)).exec(sql); }
    void say(const QString& s) const
    {
        if (progress_)
            progress_(s);
    }
    double uniform() { return rng_.generateDouble(); }

    // ---- masters ----
    void masters()
    {
        // StartDate becomes the shop's first day; the other fields are the shop's name and contact
        // details.
        Sql::exec(QStringLiteral("update baseset set StartDate = ?, gs_name = ?, gs_fr = ?, gs_dh = ?, gs_dz = ?"),
                  {DateText(FiveYearShop::FirstDay()), QStringLiteral("砚澜通讯器材店"), QStringLiteral("林晓明"),
                   QStringLiteral("0755-83216688"), QStringLiteral("深圳市福田区华强北路1002号赛格广场一楼A108")});
        // New categories take ids after the highest id already there; phone categories sit under
        // parent 1 and accessory categories under parent 2.
        int id = Sql::scalar(QStringLiteral("select max(id) from splb")).toInt();
        Statement cat(QStringLiteral("insert into splb (id, lb_name, pyjm, pid, gdtc, sjtc, lrtc) values (?,?,?,?,?,?,?)"));
        for (const QString& c : ShopNames::PhoneCategories()) {
            categoryId_[c] = ++id;
            cat.run({id, c, MnemonicCode(c), 1, 20.0, 0.5, 5.0});
        }
        for (const QString& c : ShopNames::AccessoryCategories()) {
            categoryId_[c] = ++id;
            cat.run({id, c, MnemonicCode(c), 2, 0.0, 3.0, 10.0});
        }

        Statement goods(QStringLiteral("insert into kcxx (pp, xh, ys, dw, cd, bxsj, pyjm, lbid, jj, sj, pfj, kcsx, kcxx, "
                                       "gdtc, sjtc, lrtc, bz) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        // The retail price is 115 % and the wholesale price 108 % of the catalogue price; every
        // eleventh goods item gets a note.
        for (int g = 0; g < f_.goods; ++g) {
            const ShopGoods s = ShopNames::Goods(g);
            goods_ << s;
            goods.run({s.key.spmc, s.key.xhgg, s.key.ys, s.dw, s.cd, s.warrantyMonths, MnemonicCode(s.key.spmc),
                       categoryId_.value(s.category), m(s.price), m(s.price * 115 / 100), m(s.price * 108 / 100),
                       s.phone ? 50 : 500, s.phone ? 2 : 10, s.phone ? 20.0 : 0.0, s.phone ? 0.5 : 3.0,
                       s.phone ? 5.0 : 10.0, g % 11 == 0 ? QStringLiteral("热销款，注意补货") : QStringLiteral("")});
        }
        Statement sup(QStringLiteral("insert into ghsxx (ghsmc, pyjm, lxr, dh, cz, yhzh, lxdz) values (?,?,?,?,?,?,?)"));
        for (int s = 0; s < f_.suppliers; ++s) {
            const QString name = ShopNames::Supplier(s);
            // A supplier's fax is the next supplier's telephone.
            sup.run({name, MnemonicCode(name), ShopNames::Person(s), ShopNames::Telephone(s), ShopNames::Telephone(s + 1),
                     ShopNames::BankAccount(s), QStringLiteral("%1%2号").arg(name.left(3)).arg(s % 300 + 1)});
        }
        Statement cus(QStringLiteral("insert into khxx (khmc, pyjm, lxr, dh, cz, yhzh, lxdz) values (?,?,?,?,?,?,?)"));
        for (int c = 0; c < f_.customers; ++c) {
            const QString name = ShopNames::Customer(c);
            // Every tenth customer (9, 19, 29, ...) is a company, with a contact person, bank
            // account and address; the others are persons with none.
            const bool company = c % 10 == 9;
            cus.run({name, MnemonicCode(name), company ? ShopNames::Person(c) : name, ShopNames::Telephone(c * 3),
                     QStringLiteral(""), company ? ShopNames::BankAccount(c) : QStringLiteral(""),
                     company ? QStringLiteral("深圳市龙岗区布吉街道%1号").arg(c % 500 + 1) : QStringLiteral("")});
        }
        Statement staff(QStringLiteral("insert into ygxx (gh, xm, pyjm, xb, sfzh, zw, lxdh, zz, rzrq, jbgz, btgz) "
                                       "values (?,?,?,?,?,?,?,?,?,?,?)"));
        static const QStringList posts{QStringLiteral("店长"), QStringLiteral("采购员"), QStringLiteral("店员"),
                                       QStringLiteral("收银员"), QStringLiteral("仓管"), QStringLiteral("维修员")};
        for (int s = 0; s < f_.staff; ++s) {
            const QString name = ShopNames::Staff(s);
            // The last staff member joined 30 days before the last day and is the newcomer
            // pickHandler favours; the others joined 20 days apart from 400 days before the first
            // day.
            const QDate joined = s == f_.staff - 1 ? FiveYearShop::LastDay().addDays(-30)
                                                   : FiveYearShop::FirstDay().addDays(-400 + s * 20);
            // Post index min(s, 1 + s % 5) gives posts[0] to staff 0 only and one of posts[1] to
            // posts[5] to everyone else: s = 1 gives 1, s = 7 gives 3.
            staff.run({QStringLiteral("%1").arg(s + 1, 3, 10, QLatin1Char('0')), name, MnemonicCode(name),
                       s % 3 == 1 ? QStringLiteral("女") : QStringLiteral("男"),
                       QStringLiteral("4403%1%2").arg(19800101 + s * 317).arg(1000 + s * 7),
                       posts[std::min<int>(s, 1 + s % 5)], ShopNames::Telephone(s * 11), QStringLiteral("深圳市福田区"),
                       DateText(joined), 3500.0 + (s % 5) * 500, 300.0});
        }
        Statement wh(QStringLiteral("insert into ckxx (ckmc, pyjm, fzr, lxdh) values (?,?,?,?)"));
        for (int w = 0; w < f_.warehouses; ++w) {
            const QString name = ShopNames::Warehouse(w);
            wh.run({name, MnemonicCode(name), ShopNames::Staff(w), ShopNames::Telephone(w * 5)});
        }
    }

    // Each goods item comes from up to three suppliers; a supplier's documents
    // bring in its own phones and accessories.
    void catalogs()
    {
        phonesOf_.resize(f_.suppliers);
        accessoriesOf_.resize(f_.suppliers);
        for (int g = 0; g < f_.goods; ++g) {
            // Three candidate suppliers per goods item; sorting and unique drop repeats, so one
            // supplier never lists an item twice.
            QList<int> from{g % f_.suppliers, (g * 7 + 3) % f_.suppliers, (g * 13 + 11) % f_.suppliers};
            std::sort(from.begin(), from.end());
            from.erase(std::unique(from.begin(), from.end()), from.end());
            for (int s : from)
                (goods_[g].phone ? phonesOf_ : accessoriesOf_)[s] << g;
        }
        QList<int> phones, accessories;
        for (int g = 0; g < f_.goods; ++g)
            (goods_[g].phone ? phones : accessories) << g;
        // A supplier left without phones or without accessories gets one by its index, so linesOf
        // never draws from an empty list.
        for (int s = 0; s < f_.suppliers; ++s) {
            if (phonesOf_[s].isEmpty())
                phonesOf_[s] << phones[s % phones.size()];
            if (accessoriesOf_[s].isEmpty())
                accessoriesOf_[s] << accessories[s % accessories.size()];
        }
        // Per-goods running figures: stock count, moving average cost, last purchase price and
        // date, and the next serial number to hand out.
        kcsl_.fill(0, f_.goods);
        cbj_.fill(Money(), f_.goods);
        zjjj_.fill(Money(), f_.goods);
        zjjhrq_.fill(QString(), f_.goods);
        running_.fill(0, f_.goods);
        payable_.resize(f_.suppliers);
        refund_.resize(f_.suppliers);
        receivable_.resize(f_.customers);
        phoneRows_.resize(f_.warehouses);
        accessoryRows_.resize(f_.warehouses);
        // Maps each stock-in document to the return that will take from it.
        for (int k = 0; k < plan_.returns.size(); ++k)
            returnOf_.insert(plan_.returns[k].source, k);
    }

    // u^1.6 favours low indices: u = 0.5 gives 0.33 of the way through the suppliers.
    int pickSupplier() { return std::min(f_.suppliers - 1, int(f_.suppliers * std::pow(uniform(), 1.6))); }
    int pickWarehouse(const QDate& day)
    {
        // Walks the weights, subtracting each from u until u falls inside one: u = 0.5 passes 0.45
        // and stops in the second, warehouse 1. The walk stops at index 7, so whatever is left
        // lands there, and the result is capped at the last warehouse.
        static const double weights[] = {0.45, 0.15, 0.12, 0.10, 0.08, 0.05, 0.04, 0.01};
        double u = uniform();
        int w = 0;
        for (; w < 7 && u >= weights[w]; ++w)
            u -= weights[w];
        w = std::min(w, f_.warehouses - 1);
        // the new store opened in the last weeks
        if (w == f_.warehouses - 1 && day < FiveYearShop::LastDay().addDays(-45))
            w = 0;
        return w;
    }
    int pickHandler(const QDate& day)
    {
        // In the last 30 days the newcomer handles 30 % of documents; staff - 2 handles 0.2 %;
        // everyone else is drawn skewed toward index 0 and capped at staff - 3.
        if (day >= FiveYearShop::LastDay().addDays(-30) && uniform() < 0.3)
            return f_.staff - 1;   // the newcomer
        if (uniform() < 0.002)
            return f_.staff - 2;   // seldom buys
        return std::min(f_.staff - 3, int((f_.staff - 2) * std::pow(uniform(), 1.5)));
    }
    Money priceOf(int g, const QDate& day)
    {
        // phones get cheaper over their years on sale; a few percent either way per delivery
        const double age = FiveYearShop::FirstDay().daysTo(day) / 1826.0;
        const double factor = (goods_[g].phone ? 1.0 - 0.15 * age : 1.0) * (0.96 + 0.08 * uniform());
        // Phones are rounded down to whole units of money and accessories to half units, never
        // below one step. A phone at 2000.00, half way through and with u = 0.5, costs 2000 *
        // 0.925 = 1850.00.
        const qint64 step = goods_[g].phone ? Money::Scale : Money::Scale / 2;
        const qint64 units = std::max<qint64>(step, qint64(goods_[g].price.units() * factor / step) * step);
        return Money::fromUnits(units);
    }
    qint64 accessoryQuantity()
    {
        // Quantities are drawn from this list with equal chance each, so 5, 10 and 20 come twice
        // as often.
        static const int q[] = {1, 2, 3, 5, 5, 10, 10, 20, 20, 50, 100};
        return q[rng_.bounded(int(sizeof q / sizeof q[0]))];
    }
    static QString note(int d)
    {
        switch (d % 9) {
        case 0: return QStringLiteral("月结，发票随货");
        case 4: return QStringLiteral("补货");
        case 7: return QStringLiteral("新品首批到货，已验机，包装完好无损，配件齐全，串号已逐台核对");
        default: return QStringLiteral("");
        }
    }
    // Every seventh document carries another computer's name in its _bak key.
    QString computer(int d) const { return d % 7 == 6 ? QStringLiteral("SHOP-PC2") : FiveYearShop::ComputerName(); }
    // Packs a stock row as (goods * 64 + warehouse) * 100000 + supplier; it unpacks as key %
    // 100000, key / 100000 % 64 and key / 100000 / 64, so warehouses stay below 64 and suppliers
    // below 100000. Goods 3, warehouse 2, supplier 17 give 19400017.
    static qint64 stockKey(int g, int w, int s) { return (qint64(g) * 64 + w) * 100000 + s; }

    // The lines of one stock-in document.
    QList<Line> linesOf(int d, int supplier)
    {
        const DocPlan& doc = plan_.docs[d];
        // The accessory lines its return needs are kept out of the phone lines. Phones fill
        // (serials + 1) / 2 lines at most: 5 serials give 3 lines of 2, 2 and 1.
        const int reserved = std::max(0, doc.returnedLines - 1);
        const int phoneLines = doc.serials == 0 ? 0 : std::clamp((doc.serials + 1) / 2, 1, doc.lines - reserved);
        QList<Line> lines;
        const QList<int>& phones = phonesOf_[supplier];
        const QList<int>& accessories = accessoriesOf_[supplier];
        for (int k = 0; k < doc.lines; ++k) {
            Line l;
            if (k < phoneLines) {
                // Goods are picked near d with a small random offset, so one supplier's documents
                // vary.
                l.goods = phones[(d + k * 5 + int(rng_.bounded(3))) % phones.size()];
                l.qty = doc.serials / phoneLines + (k < doc.serials % phoneLines ? 1 : 0);
                for (qint64 n = 0; n < l.qty; ++n)
                    l.serials << ShopNames::Imei(l.goods, running_[l.goods]++);
            } else {
                l.goods = accessories[(d + k * 3 + int(rng_.bounded(4))) % accessories.size()];
                l.qty = accessoryQuantity();
            }
            l.price = priceOf(l.goods, doc.date);
            lines << l;
        }
        return lines;
    }

    // Payment of a document: with the document, then settled later unless it is recent.
    void settle(QList<MoneyRecord>& records, const QDate& day, int partner, Money total, const QString& handler,
                const QString& docNote, const QString& number, Money& paid, int& mode)
    {
        // 60 % pay in full at once, 25 % pay 30 % to 70 % rounded down to hundreds, 15 % pay
        // nothing. Mode 0 means paid in full, 1 on account.
        const double u = uniform();
        paid = Money();
        if (u < 0.6) {
            paid = total;
        } else if (u < 0.85) {
            // A total of 1234.56 and a factor of 0.5 give 617.28, which rounds down to 600.00.
            const qint64 hundreds = qint64(total.units() * (0.3 + 0.4 * uniform())) / (100 * Money::Scale);
            paid = std::min(total, Money::fromUnits(hundreds * 100 * Money::Scale));
        }
        if (paid > Money())
            records << MoneyRecord{day, partner, paid, handler, docNote, number};
        mode = paid == total ? 0 : 1;
        if (paid == total || uniform() < 0.1)
            return;   // settled, or an old debt never paid
        // The rest is paid 7 to 60 days later. Payments that would fall on or after the last day
        // are not made, so that day is left to the program's saves.
        const QDate later = day.addDays(7 + rng_.bounded(54));
        if (later >= FiveYearShop::LastDay())
            return;
        Money rest = total - paid;
        // Above 200 and with 30 % chance the rest is paid in two parts, the first half rounded
        // down to whole units.
        if (rest > Money::fromInt(200) && uniform() < 0.3) {
            const Money half = Money::fromUnits(rest.units() / 2 / Money::Scale * Money::Scale);
            records << MoneyRecord{later, partner, half, handler, QStringLiteral("转账付款（第一笔）"), number};
            paid += half;
            rest -= half;
        }
        const QDate last = later.addDays(rng_.bounded(20));
        if (last >= FiveYearShop::LastDay())
            return;
        records << MoneyRecord{last, partner, rest, handler, QStringLiteral("转账付款"), number};
        paid += rest;
        // A debt paid off later marks its document as paid in full.
        mode = 0;
    }

    // ---- documents ----
    void documents()
    {
        // Walks the bulk documents in plan order, which is date order. When the date changes, the
        // returns and sales of the days before are written first, so a day's returns and sales
        // come after all of that day's deliveries.
        Statement header(QStringLiteral("insert into rkd (rkid, ghs, shck, rkrq, fkfs, jsr, bz, czy, yfje, yf, wfje) "
                                        "values (?,?,?,?,?,?,?,?,?,?,?)"));
        Statement line(QStringLiteral("insert into rkinfo (rkid, rkid_bak, spmc, xhgg, ys, dw, cd, jhj, sl, zje, ch, rkrq, "
                                      "jsr, czy, ck, ghs) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        Statement journal(QStringLiteral("insert into spzhd (bj, djlx, djh, kdrq, spmc, xhgg, ys, dw, cd, dj, sl, zje, "
                                         "jsr, czy, ck, ghs, ch) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        Statement rheader(QStringLiteral("insert into thd (thid, ghs, thck, thrq, tkfs, jsr, bz, czy, ytje, yt, wtje) "
                                         "values (?,?,?,?,?,?,?,?,?,?,?)"));
        Statement rline(QStringLiteral("insert into thinfo (thid, thid_bak, spmc, xhgg, ys, dw, cd, dj, sl, zje, ch, thrq, "
                                       "jsr, czy, ck, ghs) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        Statement refundDoc(QStringLiteral("insert into ghsytk (djlx, djid, kdrq, ghs, tkfs, ytje, yt, wtje, jsr, bz, czy) "
                                           "values ('退货单',?,?,?,?,?,?,?,?,?,?)"));
        SaleStatements sales;
        const QString op = FiveYearShop::Operator();
        static const QString modes[] = {PayInFull, PayOnAccount};

        // returns by date, each after the stock-ins of its day
        QList<int> returnOrder;
        for (int k = 0; k < plan_.returns.size(); ++k)
            if (!plan_.returns[k].lastDay)
                returnOrder << k;
        // A stable sort keeps plan order among returns of one day.
        std::stable_sort(returnOrder.begin(), returnOrder.end(),
                         [&](int a, int b) { return plan_.returns[a].date < plan_.returns[b].date; });
        int nextReturn = 0;
        QDate day;
        int rkSeq = 0, thSeq = 0;

        // Writes the planned bulk returns dated up to upTo. Numbers are the prefix, the date and a
        // four-digit sequence restarting each day, so a day's third return ends in 0003.
        auto doReturns = [&](const QDate& upTo) {
            while (nextReturn < returnOrder.size() && plan_.returns[returnOrder[nextReturn]].date <= upTo) {
                const ReturnPlan& ret = plan_.returns[returnOrder[nextReturn++]];
                // thDay_ is a member, so the day's sequence carries on across calls.
                if (ret.date != thDay_) {
                    thDay_ = ret.date;
                    thSeq = 0;
                }
                const QString number = QStringLiteral("TH") + ret.date.toString(QStringLiteral("yyyyMMdd")) +
                                       QStringLiteral("%1").arg(++thSeq, 4, 10, QLatin1Char('0'));
                lastTh_ = number;
                const Source& src = sources_[ret.source];
                const QList<Line>& lines = src.returned;
                // The reservation is lifted before the goods leave, so nothing stays reserved once
                // they are gone.
                release(src);
                const QString date = DateText(ret.date);
                const QString handler = ShopNames::Staff(pickHandler(ret.date));
                const QString wh = ShopNames::Warehouse(src.warehouse), sup = ShopNames::Supplier(src.supplier);
                Money total;
                for (const Line& l : lines) {
                    const ShopGoods& g = goods_[l.goods];
                    const Money amount = l.price * l.qty;
                    const QString ch = Sql::text(StockTables::JoinSerials(l.serials));
                    rline.run({number, number + computer(ret.source), g.key.spmc, g.key.xhgg, g.key.ys, g.dw, g.cd,
                               m(l.price), l.qty, m(amount), ch, date, handler, op, wh, sup});
                    // The journal row carries the return with negative quantity and amount.
                    journal.run({QStringLiteral("tk"), QStringLiteral("采购退货"), number, date, g.key.spmc, g.key.xhgg,
                                 g.key.ys, g.dw, g.cd, m(l.price), -l.qty, m(-amount), handler, op, wh, sup, ch});
                    kcsl_[l.goods] -= l.qty;
                    stock_[stockKey(l.goods, src.warehouse, src.supplier)] -= l.qty;
                    for (const QString& s : l.serials) {
                        serialIndex_.remove(s);
                        serialsAt_[stockKey(l.goods, src.warehouse, src.supplier)].removeOne(s);
                    }
                    total += amount;
                }
                Money refunded;
                int mode = 0;
                settle(refunds_, ret.date, src.supplier, total, handler, QStringLiteral("质量问题退货"), number, refunded,
                       mode);
                rheader.run({number, sup, wh, date, modes[mode], handler, QStringLiteral("质量问题退货"), op, m(total),
                             m(refunded), m(total - refunded)});
                refundDoc.run({number, date, sup, modes[mode], m(total), m(refunded), m(total - refunded), handler,
                               QStringLiteral("质量问题退货"), op});
                RefundSide& side = refund_[src.supplier];
                side.due += total;
                side.paid += refunded;
                // Returns are counted as written, replacing the planned count reset below.
                ++f_.returns;
            }
        };

        // The planned counts are replaced by what is actually written.
        f_.stockIns = 0;
        f_.returns = 0;
        f_.sales = 0;
        f_.salesLines = 0;
        f_.soldSerials = 0;
        f_.salesReturns = 0;
        for (int d = 0; d < plan_.docs.size(); ++d) {
            const DocPlan& doc = plan_.docs[d];
            // Last-day documents are the last in the plan, so the bulk ends at the first one.
            if (doc.lastDay)
                break;
            if (doc.date != day) {
                doReturns(doc.date.addDays(-1));
                sellUpTo(sales, doc.date.addDays(-1));
                day = doc.date;
                rkSeq = 0;
            }
            const QString number = QStringLiteral("RK") + day.toString(QStringLiteral("yyyyMMdd")) +
                                   QStringLiteral("%1").arg(++rkSeq, 4, 10, QLatin1Char('0'));
            lastRk_ = number;
            const int supplier = pickSupplier(), warehouse = pickWarehouse(day);
            const QString handler = ShopNames::Staff(pickHandler(day)), date = DateText(day);
            const QString wh = ShopNames::Warehouse(warehouse), sup = ShopNames::Supplier(supplier);
            const QList<Line> lines = linesOf(d, supplier);
            Money total;
            for (const Line& l : lines) {
                const ShopGoods& g = goods_[l.goods];
                const Money amount = l.price * l.qty;
                const QString ch = Sql::text(StockTables::JoinSerials(l.serials));
                line.run({number, number + computer(d), g.key.spmc, g.key.xhgg, g.key.ys, g.dw, g.cd, m(l.price), l.qty,
                          m(amount), ch, date, handler, op, wh, sup});
                journal.run({QStringLiteral("rk"), QStringLiteral("采购入库"), number, date, g.key.spmc, g.key.xhgg,
                             g.key.ys, g.dw, g.cd, m(l.price), l.qty, m(amount), handler, op, wh, sup, ch});
                // The moving average uses the stock count from before this line is added.
                cbj_[l.goods] = StockTables::MovingAverageCost(cbj_[l.goods], kcsl_[l.goods], amount, l.qty, l.price);
                kcsl_[l.goods] += l.qty;
                zjjj_[l.goods] = l.price;
                zjjhrq_[l.goods] = date;
                // Stock is kept per stock row: goods, warehouse and supplier.
                const qint64 key = stockKey(l.goods, warehouse, supplier);
                stock_[key] += l.qty;
                for (const QString& s : l.serials) {
                    serialIndex_.insert(s, int(serials_.size()));
                    serials_ << Serial{l.goods, s, date, warehouse, supplier};
                    serialsAt_[key] << s;
                }
                offer(key, warehouse, goods_[l.goods].phone);
                total += amount;
            }
            Money paid;
            int mode = 0;
            settle(payments_, day, supplier, total, handler, note(d), number, paid, mode);
            header.run({number, sup, wh, date, modes[mode], handler, note(d), op, m(total), m(paid), m(total - paid)});
            PayableSide& side = payable_[supplier];
            side.due += total;
            side.paid += paid;
            if (doc.returnedLines > 0) {
                // What its return will take back is put aside now, so no sale takes it first.
                Source src{supplier, warehouse, lines, {}};
                // The return's lines are drawn now and reserved until the return is written.
                src.returned = returnLines(plan_.returns[returnOf_.value(d)], src);
                reserve(src);
                sources_.insert(d, src);
            }
            // Some deliveries are protected against a price cut or earn a rebate later.
            if (d % protectionEvery_ == protectionEvery_ / 2)
                protected_ << Delivery{supplier, day, handler, lines};
            if (d % rebateEvery_ == rebateEvery_ / 3)
                rebated_ << Delivery{supplier, day, handler, lines};
            ++f_.stockIns;
            if (f_.stockIns % 5000 == 0)
                say(QStringLiteral("%1 stock-in documents").arg(f_.stockIns));
        }
        // After the last bulk delivery, the remaining returns and sales up to the day before the
        // last are written.
        doReturns(FiveYearShop::LastDay().addDays(-1));
        sellUpTo(sales, FiveYearShop::LastDay().addDays(-1));
    }

    // A delivery that a return will take from: where it came from, its lines, and the lines the
    // return takes.
    struct Source {
        int supplier = 0, warehouse = 0;
        QList<Line> lines;
        QList<Line> returned;   // what the document's purchase return takes back
    };

    // Reserved quantities are left out of available(), and reserved serials out of freeSerials().
    void reserve(const Source& src)
    {
        for (const Line& l : src.returned) {
            reserved_[stockKey(l.goods, src.warehouse, src.supplier)] += l.qty;
            for (const QString& s : l.serials)
                reservedSerials_.insert(s);
        }
    }
    void release(const Source& src)
    {
        for (const Line& l : src.returned) {
            reserved_[stockKey(l.goods, src.warehouse, src.supplier)] -= l.qty;
            for (const QString& s : l.serials)
                reservedSerials_.remove(s);
        }
    }

    // ---- sales ----
    // A stock row that may have something to sell joins its warehouse's list of rows.
    void offer(qint64 key, int warehouse, bool phone)
    {
        // offered_ keeps a row from being listed twice in its warehouse.
        if (offered_.contains(key))
            return;
        offered_.insert(key);
        (phone ? phoneRows_ : accessoryRows_)[warehouse] << key;
    }
    qint64 available(qint64 key) const { return stock_.value(key) - reserved_.value(key); }
    // The oldest serials of the row that no return has put aside.
    QStringList freeSerials(qint64 key, qint64 n) const
    {
        // Returns fewer than n serials when the row cannot give more.
        QStringList out;
        for (const QString& s : serialsAt_.value(key)) {
            if (out.size() >= n)
                break;
            if (!reservedSerials_.contains(s))
                out << s;
        }
        return out;
    }

    struct SoldLine {
        int goods = 0, supplier = 0;
        qint64 qty = 0;
        Money price;
        QStringList serials;
    };

    // The lines of a sale out of the warehouse's stock as it is, each from another
    // row; false when the warehouse cannot give them all.
    bool chooseLines(const SalePlan& sale, int warehouse, bool wholesale, QList<SoldLine>& out)
    {
        out.clear();
        QSet<qint64> used;
        for (const SaleLinePlan& l : sale.lines) {
            QList<qint64>& rows = (l.phone ? phoneRows_ : accessoryRows_)[warehouse];
            bool found = false;
            // Up to 48 random picks per line. An empty row is swapped with the last and dropped,
            // which costs nothing since picks are random, and it leaves offered_ so a later
            // delivery lists it again.
            for (int attempt = 0; attempt < 48 && !rows.isEmpty() && !found; ++attempt) {
                const int i = int(rng_.bounded(int(rows.size())));
                const qint64 key = rows[i];
                if (available(key) <= 0) {
                    // Nothing left here: the row leaves the list until stock comes in again.
                    offered_.remove(key);
                    rows[i] = rows.last();
                    rows.removeLast();
                    continue;
                }
                // Each line of a sale takes a different row. A phone line needs its whole quantity
                // in one row; an accessory line takes what the row has, up to the planned
                // quantity.
                if (used.contains(key) || (l.phone && available(key) < l.qty))
                    continue;
                SoldLine s;
                // Goods and supplier are unpacked from the key as stockKey packs them.
                s.goods = int(key / 100000 / 64);
                s.supplier = int(key % 100000);
                s.qty = l.phone ? l.qty : std::min(l.qty, available(key));
                if (l.phone) {
                    s.serials = freeSerials(key, s.qty);
                    if (s.serials.size() < s.qty)
                        continue;
                }
                const Money base = goods_[s.goods].price;
                // Wholesale sells at 108 % and retail at 115 % of the catalogue price, the same
                // ratios as kcxx's pfj and sj.
                s.price = wholesale ? base * 108 / 100 : base * 115 / 100;
                used.insert(key);
                out << s;
                found = true;
            }
            if (!found)
                return false;
        }
        return true;
    }

    // The sale's warehouse: the one picked for the day when it holds the goods, else
    // the main store, else any other.
    int warehouseFor(const SalePlan& sale, const QDate& day, bool wholesale, QList<SoldLine>& lines)
    {
        // The order can list a warehouse twice, which only costs a second try; each try draws from
        // rng and may drop empty rows.
        QList<int> order{pickWarehouse(day), 0};
        for (int w = 1; w < f_.warehouses; ++w)
            order << w;
        for (int w : order)
            if (chooseLines(sale, w, wholesale, lines))
                return w;
        return -1;
    }

    void takeFromStock(const SoldLine& l, int warehouse)
    {
        const qint64 key = stockKey(l.goods, warehouse, l.supplier);
        stock_[key] -= l.qty;
        kcsl_[l.goods] -= l.qty;
        for (const QString& s : l.serials) {
            serialIndex_.remove(s);
            serialsAt_[key].removeOne(s);
        }
    }

    // u^2 favours the first customers more strongly than suppliers are favoured.
    int pickCustomer() { return std::min(f_.customers - 1, int(f_.customers * std::pow(uniform(), 2.0))); }

    // Prepared once by documents() and passed to every sellUpTo call; day and seq keep the sales
    // numbering across calls.
    struct SaleStatements {
        Statement header{QStringLiteral("insert into xsd (xsid, kh, chck, xsrq, fkfs, xslx, jsr, bz, czy, ysje, ys, wsje) "
                                        "values (?,?,?,?,?,?,?,?,?,?,?,?)")};
        Statement line{QStringLiteral("insert into xsinfo (xsid, xsid_bak, spmc, xhgg, ys, dw, cd, dj, sl, zje, ch, ghs, "
                                      "xsrq, jsr, czy, chck, kh) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")};
        Statement sold{QStringLiteral("insert into xsspinfo (xsid, spmc, xhgg, ys, ch, xsrq, kh, chck, jsr, dj) "
                                      "values (?,?,?,?,?,?,?,?,?,?)")};
        Statement rest{QStringLiteral("insert into xsjl (xsid, xsrq, spmc, xhgg, ys, dw, cd, dj, sl, zje, jsr, czy, ch, "
                                      "chck, kh, ghs) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")};
        Statement commission{QStringLiteral("insert into ygz_tc_info (yf, rq, chck, jsr, spmc, xhgg, ys, sl, dj, zje, "
                                            "kh, gdtcje, sjtcje, lrtcje, ztcje, lr, dh) "
                                            "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")};
        Statement journal{QStringLiteral("insert into spzhd (bj, djlx, djh, kdrq, spmc, xhgg, ys, dw, cd, dj, sl, zje, lr, "
                                         "jsr, czy, ck, ghs, kh, ch) "
                                         "values ('xs','销售出库',?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")};
        QDate day;
        int seq = 0;
    };

    // The sales of the days up to upTo, each out of the stock there is after the
    // stock-ins of its day, written with the rows the sales save writes. A sale the
    // stock cannot give yet waits for the next day's deliveries, and so do the
    // sales after it.
    void sellUpTo(SaleStatements& st, const QDate& upTo)
    {
        const QString op = FiveYearShop::Operator();
        static const QString modes[] = {PayInFull, PayOnAccount};
        // A sale left waiting by the last call is dated no earlier than this call's upTo: a sale
        // planned for day 100 that could not be served when sales up to day 100 were written is
        // dated day 104 when the next call reaches day 104.
        if (salesWaiting_)
            salesFrom_ = upTo;
        salesWaiting_ = false;
        // The loop stops at the first last-day sale, so nextSale_ points lastDay() at the sales
        // still to save.
        for (; nextSale_ < plan_.sales.size() && !plan_.sales[nextSale_].lastDay &&
               plan_.sales[nextSale_].date <= upTo;
             ++nextSale_) {
            const SalePlan& sale = plan_.sales[nextSale_];
            const QDate day = std::max(sale.date, salesFrom_);
            const int customer = pickCustomer();
            // Only company customers (index % 10 == 9) buy wholesale, 70 % of the time.
            const bool wholesale = customer % 10 == 9 && uniform() < 0.7;
            QList<SoldLine> lines;
            const int warehouse = warehouseFor(sale, day, wholesale, lines);
            if (warehouse < 0) {
                salesWaiting_ = true;
                return;
            }
            if (day != st.day) {
                st.day = day;
                st.seq = 0;
            }
            const QString number = QStringLiteral("XS") + day.toString(QStringLiteral("yyyyMMdd")) +
                                   QStringLiteral("%1").arg(++st.seq, 4, 10, QLatin1Char('0'));
            lastXs_ = number;
            const QString date = DateText(day), month = date.left(7);
            const QString handler = ShopNames::Staff(pickHandler(day)), kh = ShopNames::Customer(customer);
            const QString wh = ShopNames::Warehouse(warehouse);
            const QString pc = computer(nextSale_);
            Money total;
            for (const SoldLine& l : lines) {
                const ShopGoods& g = goods_[l.goods];
                const QString sup = ShopNames::Supplier(l.supplier), ch = Sql::text(StockTables::JoinSerials(l.serials));
                const Money amount = l.price * l.qty;
                // The commission uses the goods' moving average cost as it stands at the sale.
                const SalesCommission c = SalesCommission::Of(amount, l.qty, commissionOf(l.goods));
                takeFromStock(l, warehouse);
                st.line.run({number, number + pc, g.key.spmc, g.key.xhgg, g.key.ys, g.dw, g.cd, m(l.price), l.qty,
                             m(amount), ch, sup, date, handler, op, wh, kh});
                for (const QString& s : l.serials)
                    st.sold.run({number, g.key.spmc, g.key.xhgg, g.key.ys, s, date, kh, wh, handler, m(l.price)});
                st.rest.run({number, date, g.key.spmc, g.key.xhgg, g.key.ys, g.dw, g.cd, m(l.price), l.qty, m(amount),
                             handler, op, ch, wh, kh, sup});
                st.commission.run({month, date, wh, handler, g.key.spmc, g.key.xhgg, g.key.ys, l.qty, m(l.price),
                                   m(amount), kh, m(c.gdtcje), m(c.sjtcje), m(c.lrtcje), m(c.ztcje), m(c.lr), number});
                st.journal.run({number, date, g.key.spmc, g.key.xhgg, g.key.ys, g.dw, g.cd, m(l.price), l.qty,
                                m(amount), m(c.lr), handler, op, wh, sup, kh, ch});
                total += amount;
                f_.soldSerials += l.serials.size();
                ++f_.salesLines;
            }
            Money paid;
            int mode = 0;
            const QString remark = saleNote(nextSale_);
            settle(receipts_, day, customer, total, handler, remark, number, paid, mode);
            st.header.run({number, kh, wh, date, modes[mode], wholesale ? SalesSave::Wholesale : SalesSave::Retail,
                           handler, remark, op, m(total), m(paid), m(total - paid)});
            // Receivables share the due and paid pair used for payables.
            PayableSide& side = receivable_[customer];
            side.due += total;
            side.paid += paid;
            ++f_.sales;
            if (f_.sales % 25000 == 0)
                say(QStringLiteral("%1 sales").arg(f_.sales));
        }
    }

    SalesCommission::Settings commissionOf(int g) const
    {
        // As the catalogue has them: phones 20 yuan, 0.5 % and 5 %; accessories 3 % and 10 %.
        return goods_[g].phone ? SalesCommission::Settings{Money::fromInt(20), Money::fromUnits(5000),
                                                           Money::fromInt(5), cbj_[g]}
                               : SalesCommission::Settings{Money(), Money::fromInt(3), Money::fromInt(10), cbj_[g]};
    }
    static QString saleNote(int k)
    {
        switch (k % 13) {
        case 0: return QStringLiteral("送钢化膜一张");
        case 5: return QStringLiteral("老客户，开具增值税普通发票，抬头见客户资料，七日内可无理由退换");
        default: return QStringLiteral("");
        }
    }

    // A delivery that a supplier's price protection or rebate refers to later.
    struct Delivery {
        int supplier = 0;
        QDate day;
        QString handler;
        QList<Line> lines;
    };

    // Suppliers' price protections on phones of a delivery (3 % of the price per
    // phone, the cost price falling by as much) and rebates on whole deliveries,
    // each 5 to 24 days after it, refunded as the purchase returns are. The cost
    // prices fall after the stock-ins have been replayed, not between them.
    void priceDocuments()
    {
        // Prepares the statements once for both kinds and writes protections first, then rebates.
        const QString op = FiveYearShop::Operator();
        static const QString modes[] = {PayInFull, PayOnAccount};
        Statement jbd(QStringLiteral("insert into ghsjbd (jbid, jbrq, ghsmc, tkfs, jsr, bz, czy) values (?,?,?,?,?,?,?)"));
        Statement jbinfo(QStringLiteral("insert into ghsjbinfo (djid, djid_bak, kdrq, ghsmc, jsr, czy, spmc, xhgg, ys, dw, "
                                        "cd, sl, djc, zje, yjj, xjj) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        Statement fld(QStringLiteral("insert into ghsfld (flid, flrq, ghsmc, tkfs, jsr, bz, czy) values (?,?,?,?,?,?,?)"));
        Statement flinfo(QStringLiteral("insert into ghsflinfo (djid, djid_bak, spmc, xhgg, ys, dw, sl, dj, zje, kdrq, "
                                        "ghsmc, jsr, czy) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        Statement list(QStringLiteral("insert into ghsjbfldtemp (djid, kdrq, ghsmc, tkfs, djlx, jsr, bz, czy, ytje, yt, wtje) "
                                      "values (?,?,?,?,?,?,?,?,?,?,?)"));
        Statement due(QStringLiteral("insert into ghsytk (djlx, djid, kdrq, ghs, tkfs, ytje, yt, wtje, jsr, bz, czy) "
                                     "values (?,?,?,?,?,?,?,?,?,?,?)"));

        // Each delivery's document falls 5 + k % 20 days after it, no later than the day before
        // the last; the stable sort then puts them in date order for numbering.
        auto write = [&](QList<Delivery>& deliveries, bool protection) {
            for (int k = 0; k < deliveries.size(); ++k)
                deliveries[k].day = std::min(deliveries[k].day.addDays(5 + k % 20), FiveYearShop::LastDay().addDays(-1));
            std::stable_sort(deliveries.begin(), deliveries.end(),
                             [](const Delivery& a, const Delivery& b) { return a.day < b.day; });
            const QString prefix = protection ? QStringLiteral("GJB") : QStringLiteral("GFL");
            const QString note = protection ? QStringLiteral("厂商调价价保") : QStringLiteral("季度返利");
            QDate day;
            int seq = 0;
            QString last;
            for (const Delivery& del : deliveries) {
                if (del.day != day) {
                    day = del.day;
                    seq = 0;
                }
                last = prefix + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(++seq, 4, 10, QLatin1Char('0'));
                const QString date = DateText(day), sup = ShopNames::Supplier(del.supplier);
                Money total;
                for (const Line& l : del.lines) {
                    const ShopGoods& g = goods_[l.goods];
                    if (protection && !g.phone)
                        continue;
                    // A protection refunds 3 % of the price per phone, rounded down to whole units
                    // and at least 1: 1999.00 gives 59.00. A rebate pays 10 per phone and half a
                    // unit per accessory.
                    const Money unit = protection ? Money::fromUnits(std::max<qint64>(1, l.price.units() * 3 / 100 / Money::Scale) * Money::Scale)
                                                  : (g.phone ? Money::fromInt(10) : Money::fromUnits(Money::Scale / 2));
                    const Money amount = unit * l.qty;
                    if (protection) {
                        jbinfo.run({last, last + computer(del.supplier), date, sup, del.handler, op, g.key.spmc, g.key.xhgg,
                                    g.key.ys, g.dw, g.cd, l.qty, m(unit), m(amount), m(l.price), m(l.price - unit)});
                        // The goods' cost price falls by the protection per phone.
                        cbj_[l.goods] -= unit;
                    } else {
                        flinfo.run({last, last + computer(del.supplier), g.key.spmc, g.key.xhgg, g.key.ys, g.dw, l.qty,
                                    m(unit), m(amount), date, sup, del.handler, op});
                    }
                    total += amount;
                }
                Money refunded;
                int mode = 0;
                settle(refunds_, day, del.supplier, total, del.handler, note, last, refunded, mode);
                (protection ? jbd : fld).run({last, date, sup, modes[mode], del.handler, note, op});
                list.run({last, date, sup, modes[mode], protection ? QStringLiteral("价保") : QStringLiteral("返利"),
                          del.handler, note, op, m(total), m(refunded), m(total - refunded)});
                due.run({protection ? QStringLiteral("价保单") : QStringLiteral("返利单"), last, date, sup, modes[mode],
                          m(total), m(refunded), m(total - refunded), del.handler, note, op});
                RefundSide& side = refund_[del.supplier];
                side.due += total;
                side.paid += refunded;
            }
            // The counter is set from the last number written; with no deliveries it is left as it
            // was.
            if (!last.isEmpty())
                Sql::exec(QStringLiteral("update baseset set %1_Max = ?").arg(prefix), {DocumentNumberDigits(prefix, last)});
        };
        // every delivery brings phones (each carries serials), so each picked one is protected
        write(protected_, true);
        write(rebated_, false);
        say(QStringLiteral("%1 price protections and %2 rebates of suppliers").arg(protected_.size()).arg(rebated_.size()));
    }

    // One phone of the document's first phone line and some of its accessories.
    QList<Line> returnLines(const ReturnPlan& ret, const Source& src)
    {
        // Takes one phone from the first line with serials, then accessory lines of 1 to 3 units,
        // no more than the line holds, until ret.lines lines are taken. makePlan and linesOf give
        // the source enough accessory lines for the assertion.
        QList<Line> out;
        for (const Line& l : src.lines)
            if (!l.serials.isEmpty()) {
                Line r = l;
                r.qty = 1;
                r.serials = {l.serials.first()};
                out << r;
                break;
            }
        for (const Line& l : src.lines) {
            if (out.size() >= ret.lines)
                break;
            if (l.serials.isEmpty()) {
                Line r = l;
                r.qty = std::min<qint64>(l.qty, 1 + rng_.bounded(3));
                out << r;
            }
        }
        Q_ASSERT(out.size() == ret.lines);
        return out;
    }

    // ---- transfers and stocktakings, in the last three months ----
    // Phones move with their serials, each from its own supplier's row; other goods
    // draw from the source's rows oldest first (supplier order, as the rows are
    // written) and keep their suppliers. A stocktaking's surplus goes to the oldest
    // row, a loss empties the oldest rows first, one saved line per row touched.
    void stockMoves()
    {
        // Suppliers per goods item are sorted, so walking them is oldest first as the rows were
        // written.
        QHash<int, QList<int>> suppliersOf;            // goods -> suppliers holding it anywhere
        for (auto it = stock_.cbegin(); it != stock_.cend(); ++it) {
            QList<int>& list = suppliersOf[int(it.key() / 100000 / 64)];
            const int s = int(it.key() % 100000);
            if (!list.contains(s))
                list << s;
        }
        for (QList<int>& list : suppliersOf)
            std::sort(list.begin(), list.end());
        // Keyed by goods and warehouse only, holding indexes into serials_, and only of serials
        // still in stock.
        QHash<qint64, QList<int>> serialsAt;           // goods * 64 + warehouse -> serials in stock, oldest first
        for (int i = 0; i < serials_.size(); ++i)
            if (serialIndex_.contains(serials_[i].ch))
                serialsAt[qint64(serials_[i].goods) * 64 + serials_[i].warehouse] << i;
        // Sums the goods' rows in a warehouse over all suppliers, counting negative rows as 0.
        auto held = [&](int g, int w) {
            qint64 n = 0;
            for (int s : suppliersOf.value(g))
                n += std::max<qint64>(0, stock_.value(stockKey(g, w, s)));
            return n;
        };
        // Goods a later purchase return has put aside in a warehouse stay where they are
        // and as they are: neither moved nor counted short.
        auto putAside = [&](int g, int w) {
            for (int s : suppliersOf.value(g))
                if (reserved_.value(stockKey(g, w, s)) > 0)
                    return true;
            return false;
        };
        const QString op = FiveYearShop::Operator();
        const QDate first = FiveYearShop::LastDay().addDays(-90);

        Statement header(QStringLiteral("insert into dbd (dbid, dcck, drck, dbrq, jsr, bz, czy) values (?,?,?,?,?,?,?)"));
        Statement line(QStringLiteral("insert into dbinfo (dbid, dbid_bak, spmc, xhgg, ys, dw, cd, sl, ch, dbrq, jsr, czy, "
                                      "dcck, bcxh) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        // A transfer stands after the journal's lines of its day and before those
        // of the next, as if saved at the end of its day: the largest journal ID
        // dated up to its day.
        QMap<QString, qint64> journalUpTo;
        {
            QSqlQuery q(QSqlDatabase::database(Sql::Main, false));
            // The running maximum makes each day map to the largest journal ID of that day or any
            // before it.
            if (!q.exec(QStringLiteral("select kdrq, max(ID) from spzhd group by kdrq order by kdrq")))
                throw DbError(q.lastError().text());
            qint64 upTo = 0;
            while (q.next())
                journalUpTo.insert(q.value(0).toString(), upTo = std::max(upTo, q.value(1).toLongLong()));
        }
        // upperBound finds the first day after dayText, and the entry before it is the latest day
        // up to it; a day before every journal row gives 0.
        auto journalPosition = [&](const QString& dayText) {
            auto it = journalUpTo.upperBound(dayText);
            return it == journalUpTo.begin() ? qint64(0) : std::prev(it).value();
        };
        const int transfers = std::max(1, f_.transfers - 2);   // two more on the last day, through the program
        QDate day;
        int seq = 0;
        f_.transfers = 0;
        for (int k = 0; k < transfers; ++k) {
            // Transfers spread over 89 days from 90 days before the last day.
            const QDate date = first.addDays(qint64(k) * 89 / transfers);
            if (date != day) {
                day = date;
                seq = 0;
            }
            const int source = pickWarehouse(day);
            // The target is never the source: with 8 warehouses and source 7, 7 + 1 + 0..6 runs
            // from 8 to 14 and wraps to 0..6.
            const int target = (source + 1 + int(rng_.bounded(f_.warehouses - 1))) % f_.warehouses;
            const QString number = QStringLiteral("DB") + day.toString(QStringLiteral("yyyyMMdd")) +
                                   QStringLiteral("%1").arg(++seq, 4, 10, QLatin1Char('0'));
            const QString handler = ShopNames::Staff(pickHandler(day)), dayText = DateText(day);
            const QString from = ShopNames::Warehouse(source), to = ShopNames::Warehouse(target);
            QSet<int> used;
            int lines = 0;
            // Aims for 1 to 8 lines but gives up after 40 tries, so a store short of goods gives
            // fewer lines.
            for (int n = 1 + int(rng_.bounded(8)), tries = 0; lines < n && tries < 40; ++tries) {
                const int g = int(rng_.bounded(f_.goods));
                if (used.contains(g) || held(g, source) == 0 || putAside(g, source))
                    continue;
                used.insert(g);
                QStringList serials;
                qint64 qty = 0;
                if (goods_[g].phone) {
                    // Taken out of the source's list before the target's list is
                    // added to: an insert into the hash may move every list in it.
                    QList<int> moving;
                    {
                        QList<int>& at = serialsAt[qint64(g) * 64 + source];
                        const int take = std::min<int>(1 + int(rng_.bounded(3)), int(at.size()));
                        moving = at.first(take);
                        at.remove(0, take);
                    }
                    for (int index : moving) {
                        Serial& serial = serials_[index];
                        serial.warehouse = target;
                        // Each phone moves between the rows of its own supplier.
                        const qint64 from = stockKey(g, source, serial.supplier), to = stockKey(g, target, serial.supplier);
                        --stock_[from];
                        ++stock_[to];
                        serialsAt_[from].removeOne(serial.ch);
                        serialsAt_[to] << serial.ch;
                        offer(to, target, true);
                        serialsAt[qint64(g) * 64 + target] << serialIndex_.value(serial.ch);
                        serials << serial.ch;
                    }
                    qty = moving.size();
                } else {
                    // Accessories leave the source's rows in supplier order and arrive in the same
                    // supplier's rows at the target.
                    qty = std::min(held(g, source), accessoryQuantity());
                    qint64 left = qty;
                    for (int s : suppliersOf.value(g)) {
                        const qint64 part = std::min(left, std::max<qint64>(0, stock_.value(stockKey(g, source, s))));
                        if (part == 0)
                            continue;
                        stock_[stockKey(g, source, s)] -= part;
                        stock_[stockKey(g, target, s)] += part;
                        offer(stockKey(g, target, s), target, false);
                        left -= part;
                    }
                }
                if (qty == 0)
                    continue;
                const ShopGoods& sg = goods_[g];
                line.run({number, number + computer(k), sg.key.spmc, sg.key.xhgg, sg.key.ys, sg.dw, sg.cd, qty,
                          Sql::text(StockTables::JoinSerials(serials)), dayText, handler, op, from,
                          journalPosition(dayText)});
                ++lines;
            }
            // A transfer that found nothing to move is not written and not counted, so fewer may
            // be written than planned.
            if (lines == 0)
                continue;
            header.run({number, from, to, dayText, handler, k % 5 == 0 ? QStringLiteral("补分店货") : QStringLiteral(""), op});
            lastDb_ = number;
            ++f_.transfers;
        }
        say(QStringLiteral("%1 transfers").arg(f_.transfers));

        QList<QList<int>> goodsIn(f_.warehouses);       // goods each warehouse holds a row of
        for (auto it = stock_.cbegin(); it != stock_.cend(); ++it) {
            // Warehouse and goods are unpacked from the stock row key.
            const int g = int(it.key() / 100000 / 64), w = int(it.key() / 100000 % 64);
            if (!goodsIn[w].contains(g))
                goodsIn[w] << g;
        }
        for (QList<int>& list : goodsIn)   // the same shop at every build, whatever the hash order
            std::sort(list.begin(), list.end());
        Statement pheader(QStringLiteral("insert into pdd (pddh, pdrq, pdck, pdr, bz, czy) values (?,?,?,?,?,?)"));
        Statement pline(QStringLiteral("insert into pddinfo (pddh, pddh_bak, spmc, xhgg, ys, dw, cbj, kcsl, pdsl, yksl, ykje, "
                                       "pdrq, pdr, czy, pdck, ghs) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        const int stocktakings = std::max(1, f_.stocktakings - 1);   // one more on the last day
        day = QDate();
        seq = 0;
        f_.stocktakings = 0;
        for (int k = 0; k < stocktakings; ++k) {
            // Stocktakings fall 1 to 88 days after the first day of the last 90, one warehouse
            // after another in turn.
            const QDate date = first.addDays(1 + qint64(k) * 88 / stocktakings);
            if (date != day) {
                day = date;
                seq = 0;
            }
            const int w = k % f_.warehouses;
            if (goodsIn[w].isEmpty())
                continue;
            const QString number = QStringLiteral("PD") + day.toString(QStringLiteral("yyyyMMdd")) +
                                   QStringLiteral("%1").arg(++seq, 4, 10, QLatin1Char('0'));
            const QString counter = ShopNames::Staff(pickHandler(day)), dayText = DateText(day);
            const QString wh = ShopNames::Warehouse(w);
            QSet<int> used;
            // 5 to 25 goods per stocktaking, no more than the warehouse holds rows of.
            const int n = std::min<int>(5 + int(rng_.bounded(21)), int(goodsIn[w].size()));
            while (used.size() < n) {
                const int g = goodsIn[w][rng_.bounded(int(goodsIn[w].size()))];
                if (used.contains(g))
                    continue;
                used.insert(g);
                QList<int> rows;
                qint64 booked = 0;
                for (int s : suppliersOf.value(g))
                    if (stock_.contains(stockKey(g, w, s))) {
                        rows << s;
                        booked += stock_.value(stockKey(g, w, s));
                    }
                qint64 counted = booked;
                // Only accessories are miscounted, one in four, and never goods a return has put
                // aside; the count moves by -3 to +3 and not below zero.
                if (!goods_[g].phone && rng_.bounded(4) == 0 && !putAside(g, w))
                    counted = std::max<qint64>(0, booked + int(rng_.bounded(7)) - 3);
                const qint64 diff = counted - booked;
                const Money cost = cbj_[g].fen();
                const ShopGoods& sg = goods_[g];
                auto write = [&](int s, qint64 kcsl, qint64 pdsl) {
                    pline.run({number, number + computer(k), sg.key.spmc, sg.key.xhgg, sg.key.ys, sg.dw, m(cost), kcsl,
                               pdsl, pdsl - kcsl, m(cost * (pdsl - kcsl)), dayText, counter, op, wh,
                               ShopNames::Supplier(s)});
                };
                kcsl_[g] += diff;
                // A surplus, or no difference, is written as one line on the first row.
                if (diff >= 0) {
                    stock_[stockKey(g, w, rows.first())] += diff;
                    write(rows.first(), booked, counted);
                    continue;
                }
                // A loss empties rows in order. Booked 5 in rows A = 2 and B = 3, counted 1, gives
                // a loss of 4: A writes 2 booked and 0 counted, then B writes the 3 booked left
                // and 1 counted, lines of -2 and -2.
                qint64 left = -diff, bookedLeft = booked;
                for (int s : rows) {
                    const qint64 has = std::max<qint64>(0, stock_.value(stockKey(g, w, s)));
                    const qint64 part = std::min(left, has);
                    if (part == 0)
                        continue;
                    stock_[stockKey(g, w, s)] -= part;
                    left -= part;
                    if (left > 0) {
                        write(s, part, 0);   // a row emptied by the loss
                        bookedLeft -= part;
                    } else {
                        write(s, bookedLeft, counted);
                    }
                    if (left == 0)
                        break;
                }
            }
            pheader.run({number, dayText, wh, counter, QStringLiteral("月末盘点"), op});
            lastPd_ = number;
            ++f_.stocktakings;
        }
        say(QStringLiteral("%1 stocktakings").arg(f_.stocktakings));
    }

    // The records numbered per day in date order, the serials and stock rows
    // still in stock, the ledgers, the goods' stock and the counters.
    void finish()
    {
        const QString op = FiveYearShop::Operator();
        // Sorts the records by date, keeping their order within a day, numbers them per day, and
        // returns the last number for the counters.
        auto number = [](const QString& prefix, QList<MoneyRecord>& records, const auto& write) {
            std::stable_sort(records.begin(), records.end(),
                             [](const MoneyRecord& a, const MoneyRecord& b) { return a.date < b.date; });
            QDate day;
            int seq = 0;
            QString last;
            for (const MoneyRecord& r : records) {
                if (r.date != day) {
                    day = r.date;
                    seq = 0;
                }
                last = prefix + day.toString(QStringLiteral("yyyyMMdd")) +
                       QStringLiteral("%1").arg(++seq, 4, 10, QLatin1Char('0'));
                write(last, r);
            }
            return last;
        };
        Statement pay(QStringLiteral("insert into ghsyfkinfo (fkid, fkrq, ghs, fkje, jsr, czy, bz, rkid) values (?,?,?,?,?,?,?,?)"));
        const QString lastFk = number(QStringLiteral("FK"), payments_, [&](const QString& n, const MoneyRecord& r) {
            pay.run({n, DateText(r.date), ShopNames::Supplier(r.partner), m(r.amount), r.handler, op, r.note, r.document});
        });
        Statement ref(QStringLiteral("insert into ghsytkinfo (tkid, tkrq, ghs, tkje, jsr, czy, bz, djid) values (?,?,?,?,?,?,?,?)"));
        const QString lastTk = number(QStringLiteral("TK"), refunds_, [&](const QString& n, const MoneyRecord& r) {
            ref.run({n, DateText(r.date), ShopNames::Supplier(r.partner), m(r.amount), r.handler, op, r.note, r.document});
        });
        Statement receipt(QStringLiteral("insert into khyskinfo (skid, skrq, kh, skje, jsr, czy, bz, xsid) values (?,?,?,?,?,?,?,?)"));
        const QString lastSk = number(QStringLiteral("SK"), receipts_, [&](const QString& n, const MoneyRecord& r) {
            receipt.run({n, DateText(r.date), ShopNames::Customer(r.partner), m(r.amount), r.handler, op, r.note, r.document});
        });
        say(QStringLiteral("%1 payment, %2 refund and %3 receipt records")
                .arg(payments_.size()).arg(refunds_.size()).arg(receipts_.size()));

        // Only serials still in stock are written; returned and sold ones have left serialIndex_.
        Statement serial(QStringLiteral("insert into spch (spmc, xhgg, ys, cd, sl, rq, ch, ck, ghs) values (?,?,?,?,1,?,?,?,?)"));
        for (const Serial& s : serials_) {
            if (!serialIndex_.contains(s.ch))
                continue;   // returned
            const ShopGoods& g = goods_[s.goods];
            serial.run({g.key.spmc, g.key.xhgg, g.key.ys, g.cd, s.date, s.ch, ShopNames::Warehouse(s.warehouse),
                        ShopNames::Supplier(s.supplier)});
        }
        Statement row(QStringLiteral("insert into sprkinfo (spmc, xhgg, ys, cd, dw, rksl, ck, ghs) values (?,?,?,?,?,?,?,?)"));
        // Sorted keys give the same row order on every build, whatever the hash order.
        QList<qint64> keys = stock_.keys();
        std::sort(keys.begin(), keys.end());
        for (qint64 k : keys) {
            const int s = int(k % 100000), w = int(k / 100000 % 64), g = int(k / 100000 / 64);
            const ShopGoods& goods = goods_[g];
            row.run({goods.key.spmc, goods.key.xhgg, goods.key.ys, goods.cd, goods.dw, stock_.value(k),
                     ShopNames::Warehouse(w), ShopNames::Supplier(s)});
        }
        Statement ledger(QStringLiteral("insert into ghsyfyt (ghs, lxr, dh, yhzh, yfje, yf, wfje, ytje, yt, wtje) "
                                        "values (?,?,?,?,?,?,?,?,?,?)"));
        for (int s = 0; s < f_.suppliers; ++s) {
            const PayableSide& p = payable_[s];
            const RefundSide& r = refund_[s];
            // Suppliers with no purchases and no refunds get no ledger row.
            if (p.due.isZero() && r.due.isZero())
                continue;
            ledger.run({ShopNames::Supplier(s), ShopNames::Person(s), ShopNames::Telephone(s), ShopNames::BankAccount(s),
                        m(p.due), m(p.paid), m(p.due - p.paid), m(r.due), m(r.paid), m(r.due - r.paid)});
        }
        // A customer's ledger row carries the contact details of the customer as registered.
        Statement customers(QStringLiteral("insert into khysyf (kh, lxr, dh, yhzh, ysje, ys, wsje) "
                                           "select khmc, lxr, dh, yhzh, ?, ?, ? from khxx where khmc = ?"));
        for (int c = 0; c < f_.customers; ++c) {
            const PayableSide& r = receivable_[c];
            if (!r.due.isZero())
                customers.run({m(r.due), m(r.paid), m(r.due - r.paid), ShopNames::Customer(c)});
        }
        Statement goods(QStringLiteral("update kcxx set kcsl = ?, cbj = ?, zjjj = ?, zjjhrq = ? where pp = ?"));
        for (int g = 0; g < f_.goods; ++g)
            goods.run({kcsl_[g], m(cbj_[g]), m(zjjj_[g]), Sql::text(zjjhrq_[g]),
                       goods_[g].key.spmc});
        // Each counter holds the digits of the last number used, for the documents numbered after
        // these.
        Sql::exec(QStringLiteral("update baseset set RK_Max = ?, FK_Max = ?, TH_Max = ?, TK_Max = ?, XS_Max = ?, SK_Max = ?, "
                                 "DB_Max = ?, PD_Max = ?"),
                  {DocumentNumberDigits(QStringLiteral("RK"), lastRk_), DocumentNumberDigits(QStringLiteral("FK"), lastFk),
                   DocumentNumberDigits(QStringLiteral("TH"), lastTh_), DocumentNumberDigits(QStringLiteral("TK"), lastTk),
                   DocumentNumberDigits(QStringLiteral("XS"), lastXs_), DocumentNumberDigits(QStringLiteral("SK"), lastSk),
                   DocumentNumberDigits(QStringLiteral("DB"), lastDb_), DocumentNumberDigits(QStringLiteral("PD"), lastPd_)});
    }

    // Lines a window left behind on another computer, under numbers long past.
    void drafts()
    {
        const QDate past = FiveYearShop::LastDay().addDays(-77);
        const QString rk = QStringLiteral("RK") + past.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("0099");
        for (int k = 0; k < 3; ++k) {
            const ShopGoods& g = goods_[(k * 5 + 3) % f_.goods];
            Sql::exec(QStringLiteral("insert into rkinfo (rkid, rkid_bak, spmc, xhgg, ys, dw, cd, jhj, sl, zje) "
                                     "values (?,?,?,?,?,?,?,?,?,?)"),
                      {rk, rk + QStringLiteral("SHOP-PC2"), g.key.spmc, g.key.xhgg, g.key.ys, g.dw, g.cd, m(g.price), 2,
                       m(g.price * 2)});
        }
        const QString xs = QStringLiteral("XS") + past.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("0999");
        const ShopGoods& sold = goods_[(3 * 5 + 3) % f_.goods];
        Sql::exec(QStringLiteral("insert into xsinfo (xsid, xsid_bak, spmc, xhgg, ys, dw, cd, dj, sl, zje, ghs, chck) "
                                 "values (?,?,?,?,?,?,?,?,?,?,?,?)"),
                  {xs, xs + QStringLiteral("SHOP-PC2"), sold.key.spmc, sold.key.xhgg, sold.key.ys, sold.dw, sold.cd,
                   m(sold.price), 1, m(sold.price), ShopNames::Supplier(0), ShopNames::Warehouse(0)});
        const QString th = QStringLiteral("TH") + past.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("0099");
        const ShopGoods& g = goods_[4 % f_.goods];
        Sql::exec(QStringLiteral("insert into thinfo (thid, thid_bak, spmc, xhgg, ys, dw, cd, dj, sl, zje) "
                                 "values (?,?,?,?,?,?,?,?,?,?)"),
                  {th, th + QStringLiteral("SHOP-PC2"), g.key.spmc, g.key.xhgg, g.key.ys, g.dw, g.cd, m(g.price), 1,
                   m(g.price)});
    }

    // A line of goods as the program's saves take it.
    DocumentLine documentLine(int goods, Money price, qint64 qty, const QStringList& serials) const
    {
        // The serials are joined into one text as the saves store them.
        const ShopGoods& g = goods_[goods];
        DocumentLine l;
        l.goods = g.key;
        l.dw = g.dw;
        l.cd = g.cd;
        l.jhj = price;
        l.sl = qty;
        l.zje = price * qty;
        l.ch = StockTables::JoinSerials(serials);
        return l;
    }

    // The last day's documents go through the program's own saves.
    void lastDay()
    {
        // The operator in place before the last day is put back once its documents are saved.
        const QString before = CurrentOperator;
        CurrentOperator = FiveYearShop::Operator();
        const QDate day = FiveYearShop::LastDay();
        for (int d = 0; d < plan_.docs.size(); ++d) {
            if (!plan_.docs[d].lastDay)
                continue;
            const int supplier = pickSupplier(), warehouse = pickWarehouse(day);
            StockInDocument doc;
            doc.operatorName = CurrentOperator;
            // Numbers come from the tables themselves, after the bulk numbers.
            doc.number = NextDocumentNumber(QStringLiteral("RK"), QStringLiteral("rkd"), QStringLiteral("rkid"), day);
            doc.paymentNumber =
                NextDocumentNumber(QStringLiteral("FK"), QStringLiteral("ghsyfkinfo"), QStringLiteral("fkid"), day);
            doc.date = day;
            doc.supplier = ShopNames::Supplier(supplier);
            doc.warehouse = ShopNames::Warehouse(warehouse);
            doc.handler = ShopNames::Staff(pickHandler(day));
            doc.mode = d % 3 == 0 ? PayOnAccount : PayInFull;
            doc.note = note(d);
            doc.computerName = FiveYearShop::ComputerName();
            // Lines are drawn as in the bulk and staged as unsaved lines under the document number
            // before Save takes them.
            for (const Line& l : linesOf(d, supplier)) {
                const DocumentLine s = documentLine(l.goods, l.price, l.qty, l.serials);
                StockInSave::AddUnsavedLine(doc.number, s, doc.computerName);
            }
            StockInSave::Save(doc);
            ++f_.stockIns;
        }
        for (const ReturnPlan& ret : plan_.returns) {
            if (!ret.lastDay)
                continue;
            const Source& src = sources_[ret.source];
            PurchaseReturnDocument doc;
            doc.operatorName = CurrentOperator;
            doc.number = NextDocumentNumber(QStringLiteral("TH"), QStringLiteral("thd"), QStringLiteral("thid"), day);
            doc.refundNumber =
                NextDocumentNumber(QStringLiteral("TK"), QStringLiteral("ghsytkinfo"), QStringLiteral("tkid"), day);
            doc.date = day;
            doc.supplier = ShopNames::Supplier(src.supplier);
            doc.warehouse = ShopNames::Warehouse(src.warehouse);
            doc.handler = ShopNames::Staff(0);
            doc.mode = PayOnAccount;
            doc.note = QStringLiteral("包装破损退回");
            doc.computerName = FiveYearShop::ComputerName();
            // The reservation is lifted first, so the stock this return takes is no longer held
            // out of sales.
            release(src);
            for (const Line& l : src.returned) {
                const DocumentLine s = documentLine(l.goods, l.price, l.qty, l.serials);
                PurchaseReturnSave::AddUnsavedLine(doc.number, s, doc.computerName);
            }
            PurchaseReturnSave::Save(doc);
            ++f_.returns;
            // The in-memory stock follows the save, so the day's sales below do not sell the
            // returned goods.
            for (const Line& l : src.returned)
                takeFromStock({l.goods, src.supplier, l.qty, l.price, l.serials}, src.warehouse);
        }
        // The day's sales at the counter, out of what is in stock now.
        for (int k = nextSale_; k < plan_.sales.size(); ++k) {
            // The day's sales are all retail; a sale no warehouse can serve throws.
            const SalePlan& sale = plan_.sales[k];
            const int customer = pickCustomer();
            QList<SoldLine> lines;
            const int warehouse = warehouseFor(sale, day, false, lines);
            if (warehouse < 0)
                throw DbError(QStringLiteral("no stock left for the last day's sales"));
            SalesDocument doc;
            doc.operatorName = CurrentOperator;
            doc.number = NextDocumentNumber(QStringLiteral("XS"), QStringLiteral("xsd"), QStringLiteral("xsid"), day);
            doc.receiptNumber =
                NextDocumentNumber(QStringLiteral("SK"), QStringLiteral("khyskinfo"), QStringLiteral("skid"), day);
            doc.date = day;
            doc.customer = ShopNames::Customer(customer);
            doc.warehouse = ShopNames::Warehouse(warehouse);
            doc.handler = ShopNames::Staff(pickHandler(day));
            doc.mode = k % 4 == 3 ? PayOnAccount : PayInFull;
            doc.note = saleNote(k);
            doc.computerName = FiveYearShop::ComputerName();
            for (const SoldLine& l : lines) {
                SalesLine s = documentLine(l.goods, l.price, l.qty, l.serials);
                s.supplier = ShopNames::Supplier(l.supplier);
                SalesSave::AddUnsavedLine(doc.number, s, doc.computerName);
                takeFromStock(l, warehouse);
                f_.soldSerials += l.serials.size();
                ++f_.salesLines;
            }
            SalesSave::Save(doc);
            ++f_.sales;
        }
        // Price documents, then stock moves, then sales returns, each through the program's saves.
        priceDocumentsOfTheLastDay();
        lastDayStockMoves(day);
        salesReturnsOfTheLastDay();
        CurrentOperator = before;
    }

    // Two transfers out of the main store, each with phones and accessories, and a
    // stocktaking of the second store with a surplus and a loss.
    void lastDayStockMoves(const QDate& day)
    {
        const QString pc = FiveYearShop::ComputerName();
        for (int k = 0; k < 2; ++k) {
            TransferDocument doc;
            doc.operatorName = CurrentOperator;
            doc.number = NextDocumentNumber(QStringLiteral("DB"), QStringLiteral("dbd"), QStringLiteral("dbid"), day);
            doc.date = day;
            doc.source = ShopNames::Warehouse(0);
            doc.target = ShopNames::Warehouse(1 + k);
            doc.handler = ShopNames::Staff(k);
            doc.note = QStringLiteral("门店补货");
            doc.computerName = pc;
            // two phones of the goods whose serial came in last but k
            const QVariantList latest = Sql::row(QStringLiteral("select spmc, xhgg, ys, cd from spch where ck = ? "
                                                                "order by ID desc limit 1 offset ?"),
                                                 {doc.source, k});
            // With no serial at that offset in the store, the transfer carries accessories only.
            if (!latest.isEmpty()) {
                TransferLine phone;
                phone.goods = {latest[0].toString(), latest[1].toString(), latest[2].toString()};
                phone.cd = latest[3].toString();
                phone.dw = QStringLiteral("台");
                QStringList serials;
                for (const QVariantList& r : Sql::rows(QStringLiteral("select ch from spch where spmc = ? and xhgg = ? "
                                                                      "and ys = ? and ck = ? order by ID limit 2"),
                                                       {latest[0], latest[1], latest[2], doc.source}))
                    serials << r[0].toString();
                phone.sl = serials.size();
                phone.ch = StockTables::JoinSerials(serials);
                TransferSave::AddLine(doc.number, phone, doc.source, pc);
            }
            // Goods never seen with a serial, holding more than 2 in the store, so two can move;
            // the offset of k * 3 makes the two transfers take different goods.
            QSqlQuery accessories = Sql::exec(
                QStringLiteral("select spmc, xhgg, ys, max(cd), max(dw), sum(rksl) from sprkinfo where ck = ? and "
                               "spmc not in (select spmc from spch) group by spmc, xhgg, ys having sum(rksl) > 2 "
                               "order by min(rowid) limit 3 offset ?"),
                {doc.source, k * 3});
            while (accessories.next()) {
                TransferLine l;
                l.goods = {accessories.value(0).toString(), accessories.value(1).toString(),
                           accessories.value(2).toString()};
                l.cd = accessories.value(3).toString();
                l.dw = accessories.value(4).toString();
                l.sl = 2;
                TransferSave::AddLine(doc.number, l, doc.source, pc);
            }
            TransferSave::Save(doc);
            ++f_.transfers;
        }
        StocktakeDocument doc;
        doc.operatorName = CurrentOperator;
        doc.number = NextDocumentNumber(QStringLiteral("PD"), QStringLiteral("pdd"), QStringLiteral("pddh"), day);
        doc.date = day;
        doc.warehouse = ShopNames::Warehouse(1);
        doc.counter = ShopNames::Staff(3);
        doc.note = QStringLiteral("年末盘点");
        doc.computerName = pc;
        // Up to six accessory goods holding more than 3 in the second store; the first counts 2
        // over, the second 3 under, the rest as booked.
        QSqlQuery counted = Sql::exec(
            QStringLiteral("select s.spmc, s.xhgg, s.ys, max(s.dw), k.cbj, sum(s.rksl) from sprkinfo s join kcxx k on "
                           "s.spmc = k.pp and s.xhgg = k.xh and s.ys = k.ys where s.ck = ? and s.spmc not in "
                           "(select spmc from spch) group by s.spmc, s.xhgg, s.ys, k.cbj having sum(s.rksl) > 3 "
                           "order by min(s.rowid) limit 6"),
            {doc.warehouse});
        int n = 0;
        while (counted.next()) {
            StocktakeLine l;
            l.goods = {counted.value(0).toString(), counted.value(1).toString(), counted.value(2).toString()};
            l.dw = counted.value(3).toString();
            l.booked = counted.value(5).toLongLong();
            const StocktakeCount::Figures f = StocktakeCount::Compute(l.booked + (n == 0 ? 2 : n == 1 ? -3 : 0),
                                                                      l.booked, Money::fromVariant(counted.value(4)));
            l.jhj = f.cost;
            l.sl = l.booked + f.difference;
            l.zje = f.amount;
            const qint64 id = StocktakeSave::AddUnsavedLine(doc.number, l, pc);
            // The line's warehouse is set on the saved row by its ID.
            Sql::exec(QStringLiteral("update pddinfo set pdck = ? where ID = ?"), {doc.warehouse, id});
            ++n;
        }
        StocktakeSave::Save(doc);
        ++f_.stocktakings;
    }

    // One document of each kind of price protection and rebate through the
    // program's own save: the suppliers' on the goods they deliver, the customers'
    // on phones and cases.
    void priceDocumentsOfTheLastDay()
    {
        const QDate day = FiveYearShop::LastDay();
        // One document of each kind: protections paid in full, the supplier rebate on account with
        // 20 paid, the customer rebate on account.
        const struct {
            RebateDocumentKind kind;
            int partner;
            QString mode;
            Money partial;
        } docs[] = {{RebateDocumentKind::SupplierProtection, 0, PayInFull, Money()},
                    {RebateDocumentKind::SupplierRebate, 1 % f_.suppliers, PayOnAccount, Money::fromInt(20)},
                    {RebateDocumentKind::CustomerProtection, 0, PayInFull, Money()},
                    {RebateDocumentKind::CustomerRebate, 9 % f_.customers, PayOnAccount, Money()}};
        for (const auto& p : docs) {
            const DocumentKind& k = RebateDocumentSave::Frame(p.kind).kind();
            const bool supplier = RebateDocumentSave::IsSupplierSide(p.kind);
            RebateDocument doc;
            doc.operatorName = CurrentOperator;
            doc.kind = p.kind;
            doc.number = NextDocumentNumber(k.prefix, k.header, k.key, day);
            doc.settlementNumber = NextDocumentNumber(k.records->prefix(), k.records->table(), k.records->key(), day);
            doc.date = day;
            doc.partner = supplier ? ShopNames::Supplier(p.partner) : ShopNames::Customer(p.partner);
            doc.handler = ShopNames::Staff(0);
            doc.mode = p.mode;
            doc.partial = p.partial;
            doc.note = RebateDocumentSave::IsProtection(p.kind) ? QStringLiteral("厂商调价价保") : QStringLiteral("年终返利");
            doc.computerName = FiveYearShop::ComputerName();
            // A supplier's document lists its first two phones and first accessory; a customer's
            // lists supplier 0's first phone and accessory. Protections skip the accessories.
            const QList<int> goods = supplier ? phonesOf_[p.partner].mid(0, 2) << accessoriesOf_[p.partner].mid(0, 1)
                                              : QList<int>{phonesOf_[0].first(), accessoriesOf_[0].first()};
            for (int g : goods) {
                const ShopGoods& s = goods_[g];
                if (RebateDocumentSave::IsProtection(p.kind) && !s.phone)
                    continue;
                RebateLine l;
                l.goods = s.key;
                l.dw = s.dw;
                l.cd = s.cd;
                l.sl = s.phone ? 2 : 10;
                l.unitAmount = s.phone ? Money::fromInt(50) : Money::fromUnits(Money::Scale / 2);
                l.amount = LineAmount(l.unitAmount, l.sl);
                l.before = s.price;
                RebateLines::AddLine(p.kind, doc.number, doc.partner, l, doc.computerName);
            }
            RebateDocumentSave::Save(doc);
        }
    }

    // Customers bring back one phone each from sales of the five years, spread
    // over them, through the program's own save: paid back in full, in part or
    // owed. Each phone goes back into the warehouse it was sold from.
    void salesReturnsOfTheLastDay()
    {
        const QDate day = FiveYearShop::LastDay();
        QList<qint64> records;
        // Sale records with serials before the last day, in ID order.
        for (const QVariantList& r : Sql::rows(QStringLiteral("select ID from xsjl where ch <> '' and xsrq < ? order by ID"),
                                               {DateText(day)}))
            records << r[0].toLongLong();
        const int n = plan_.f.salesReturns;
        if (records.size() < n)
            throw DbError(QStringLiteral("too few phones sold for the sales returns"));
        const QString computer = FiveYearShop::ComputerName();
        for (int k = 0; k < n; ++k) {
            // Picks are spread evenly over the records: with 1000 records and 300 returns, k = 1
            // takes record 3 and k = 2 record 6.
            const auto record = SalesReturnSelection::Record(records[qsizetype(k) * records.size() / n]);
            SalesReturnDocument doc;
            doc.operatorName = CurrentOperator;
            doc.number = NextDocumentNumber(QStringLiteral("TS"), QStringLiteral("xsthd"), QStringLiteral("tsid"), day);
            doc.paymentNumber =
                NextDocumentNumber(QStringLiteral("FK"), QStringLiteral("khyfkinfo"), QStringLiteral("fkid"), day);
            doc.date = day;
            doc.customer = record->kh;
            doc.warehouse = record->chck;
            doc.handler = ShopNames::Staff(k % f_.staff);
            doc.mode = k % 3 == 0 ? PayInFull : PayOnAccount;
            // k % 3 == 0 pays back in full, 1 pays 100 on account, 2 pays nothing now.
            doc.partial = k % 3 == 1 ? Money::fromInt(100) : Money();
            doc.note = k % 2 == 0 ? QStringLiteral("七天无理由退货") : QStringLiteral("质量问题退货，屏幕有坏点");
            doc.computerName = computer;
            DocumentLine l;
            l.goods = record->goods;
            l.dw = record->dw;
            l.cd = record->cd;
            l.jhj = record->dj;
            l.sl = 1;
            l.zje = record->dj;
            l.ch = record->serials.first();
            l.supplier = record->ghs;
            const qint64 id = SalesReturnSave::AddUnsavedLine(doc.number, l, computer);
            SalesReturnSave::KeepOrigin(id, record->id, record->xsid, record->jsr, record->chck, record->kh);
            SalesReturnSave::Save(doc);
            ++f_.salesReturns;
        }
    }

    // A serial brought in: its goods, serial text, stock-in date, and where it is now.
    struct Serial {
        int goods;
        QString ch, date;
        int warehouse, supplier;
    };
    // Money owed and paid on one side of a ledger; the same pair serves refunds and receivables.
    struct PayableSide {
        Money due, paid;
    };
    using RefundSide = PayableSide;

    QRandomGenerator rng_;
    Plan plan_;
    FiveYearShopFigures f_;
    std::function<void(const QString&)> progress_;
    QHash<QString, int> categoryId_;
    QList<ShopGoods> goods_;
    QList<QList<int>> phonesOf_, accessoriesOf_;
    QList<qint64> kcsl_;
    QList<Money> cbj_, zjjj_;
    QList<QString> zjjhrq_;
    QList<int> running_;
    // Stock per stock row, keyed by stockKey.
    QHash<qint64, qint64> stock_;
    QList<Serial> serials_;
    // Serial text to its index in serials_; present only while the serial is in stock.
    QHash<QString, int> serialIndex_;
    // Deliveries a purchase return will take from, by stock-in document index.
    QHash<int, Source> sources_;
    QList<Delivery> protected_, rebated_;
    int protectionEvery_, rebateEvery_;
    QList<MoneyRecord> payments_, refunds_, receipts_;
    QList<PayableSide> payable_;
    QList<RefundSide> refund_;
    QList<PayableSide> receivable_;
    QString lastRk_, lastTh_, lastXs_, lastDb_, lastPd_;
    // What may be sold: the serials in stock per stock row (oldest first), the stock
    // rows with something in them per warehouse, and what the returns put aside.
    QHash<qint64, QStringList> serialsAt_;
    QList<QList<qint64>> phoneRows_, accessoryRows_;
    QSet<qint64> offered_;
    QHash<qint64, qint64> reserved_;
    QSet<QString> reservedSerials_;
    QHash<int, int> returnOf_;   // stock-in document → its return
    int nextSale_ = 0;
    bool salesWaiting_ = false;   // the next sale waits for stock
    QDate salesFrom_;             // no sale before this day (one had to wait)
    QDate thDay_;
};

// YLMOBILE_SHOP_CACHE chooses the cache root, else a folder next to the executable. The folder
// name joins the version, the scale and the schema hash, so a change in any one builds a new
// cache.
QString cacheFolder(double scale)
{
    QString root = qEnvironmentVariable("YLMOBILE_SHOP_CACHE");
    if (root.isEmpty())
        root = QCoreApplication::applicationDirPath() + QStringLiteral("/five-year-shop");
    // Built and opened as the program's data folder, which is a whole path.
    root = QDir(root).absolutePath();
    return root + QStringLiteral("/v%1-scale%2-schema%3").arg(FiveYearShop::Version).arg(scale).arg(schemaHash());
}

// The figures saved beside a built cache, so Open can return them without counting.
QJsonObject toJson(const FiveYearShopFigures& f)
{
    return {{"goods", f.goods},         {"phones", f.phones},       {"suppliers", f.suppliers},
            {"customers", f.customers}, {"staff", f.staff},         {"warehouses", f.warehouses},
            {"stockIns", f.stockIns},   {"returns", f.returns},     {"sales", f.sales},
            {"salesLines", f.salesLines}, {"soldSerials", f.soldSerials}, {"journalRows", f.journalRows},
            {"transfers", f.transfers}, {"stocktakings", f.stocktakings},
            {"serialsInStock", f.serialsInStock}, {"paymentRecords", f.paymentRecords},
            {"refundRecords", f.refundRecords},   {"receiptRecords", f.receiptRecords},
            {"unsavedLines", f.unsavedLines},
            {"priceProtections", f.priceProtections}, {"rebates", f.rebates},
            {"salesReturns", f.salesReturns}};
}

// A missing key reads as 0.
FiveYearShopFigures fromJson(const QJsonObject& o)
{
    FiveYearShopFigures f;
    f.goods = o["goods"].toInt();
    f.phones = o["phones"].toInt();
    f.suppliers = o["suppliers"].toInt();
    f.customers = o["customers"].toInt();
    f.staff = o["staff"].toInt();
    f.warehouses = o["warehouses"].toInt();
    f.stockIns = o["stockIns"].toInt();
    f.returns = o["returns"].toInt();
    f.sales = o["sales"].toInt();
    f.salesLines = o["salesLines"].toInteger();
    f.soldSerials = o["soldSerials"].toInteger();
    f.transfers = o["transfers"].toInt();
    f.stocktakings = o["stocktakings"].toInt();
    f.journalRows = o["journalRows"].toInteger();
    f.serialsInStock = o["serialsInStock"].toInteger();
    f.paymentRecords = o["paymentRecords"].toInteger();
    f.refundRecords = o["refundRecords"].toInteger();
    f.receiptRecords = o["receiptRecords"].toInteger();
    f.unsavedLines = o["unsavedLines"].toInteger();
    f.priceProtections = o["priceProtections"].toInt();
    f.rebates = o["rebates"].toInt();
    f.salesReturns = o["salesReturns"].toInt();
    return f;
}

} // namespace

QString FiveYearShopFigures::text() const
{
    return QStringLiteral("goods %1 (phones %2), suppliers %3, customers %4, staff %5, warehouses %6\n"
                          "stock-in documents %7, purchase returns %8, sales %9 with %10 lines (%11 phones sold)\n"
                          "journal rows %12, serials in stock %13\n"
                          "payment records %14, refund records %15, receipt records %16, unsaved lines %17\n"
                          "price protections %18, rebates %19, transfers %20, stocktakings %21, sales returns %22")
        .arg(goods).arg(phones).arg(suppliers).arg(customers).arg(staff).arg(warehouses)
        .arg(stockIns).arg(returns).arg(sales).arg(salesLines).arg(soldSerials).arg(journalRows).arg(serialsInStock)
        .arg(paymentRecords).arg(refundRecords).arg(receiptRecords).arg(unsavedLines).arg(priceProtections)
        .arg(rebates).arg(transfers).arg(stocktakings).arg(salesReturns);
}

// Predicts the figures from scale alone; the build recounts most of them from the tables. At scale
// 1: 2000 goods, 300 suppliers, 50000 stock-ins, 300000 sales lines, and journal rows max(400000,
// 1000000) + 300000 + 300 = 1300300.
FiveYearShopFigures FiveYearShop::Planned(double scale)
{
    FiveYearShopFigures f;
    f.goods = scaled(2000, scale, 20);
    for (int g = 0; g < f.goods; ++g)
        f.phones += ShopNames::Goods(g).phone ? 1 : 0;
    f.suppliers = scaled(300, scale, 5);
    f.customers = scaled(3000, scale, 10);
    f.staff = 40;
    f.warehouses = 8;
    f.stockIns = scaled(50000, scale, 40);
    f.returns = scaled(2000, scale, 4);
    f.transfers = scaled(1000, scale, 4);
    f.stocktakings = scaled(240, scale, 3);
    f.salesLines = std::max<qint64>(qint64(f.stockIns) * 6, std::llround(300000 * scale));
    // a phone each sales return brings back, with its journal row
    f.salesReturns = scaled(300, scale, 3);
    f.journalRows = std::max<qint64>(qint64(f.stockIns) * 8, std::llround(1000000 * scale)) + f.salesLines +
                    f.salesReturns;
    f.serialsInStock = std::max<qint64>(qint64(f.stockIns) * 2, std::llround(200000 * scale));
    f.unsavedLines = 5;
    // some deliveries protected or rebated later, and one of each of the four documents on the last day
    const int pe = protectionEvery(scale, f.stockIns), re = rebateEvery(scale, f.stockIns);
    f.priceProtections = picked(f.stockIns, pe, pe / 2) + 2;
    f.rebates = picked(f.stockIns, re, re / 3) + 2;
    return f;
}

// Builds into whatever database the data module has open.
FiveYearShopFigures FiveYearShop::Build(double scale, const std::function<void(const QString&)>& progress)
{
    return Builder(scale, progress).run();
}

// Builds the cache when it lacks figures.json, then copies its two databases into folder and opens
// the copy as the program's data folder.
FiveYearShopFigures FiveYearShop::Open(const QString& folder, double scale,
                                       const std::function<void(const QString&)>& progress)
{
    const QString cache = cacheFolder(scale);
    QDir().mkpath(QFileInfo(cache).absolutePath());
    {
        QLockFile lock(cache + QStringLiteral(".lock"));
        // A stale time of 0 means the lock file is never taken for stale, so lock() waits for a
        // build in another process to finish.
        lock.setStaleLockTime(0);
        if (!lock.lock())
            throw DbError(QStringLiteral("cannot lock the shop cache ") + cache);
        // figures.json is written last and the folder renamed only after it, so its presence marks
        // a complete cache.
        if (!QFile::exists(cache + QStringLiteral("/figures.json"))) {
            if (progress)
                progress(QStringLiteral("building the five-year shop (version %1, scale %2) into %3")
                             .arg(Version).arg(scale).arg(cache));
            const QString building = cache + QStringLiteral(".building");
            // Leftovers of an earlier build that failed are removed first.
            QDir(building).removeRecursively();
            QDir(cache).removeRecursively();
            QDir().mkpath(building);
            // The build folder becomes the data folder, so the data module creates and opens its
            // databases there.
            qputenv("YLMOBILE_HOME", building.toUtf8());
            DataFolder::decideAgain();
            CreateDataModule();
            FiveYearShopFigures f;
            try {
                f = Build(scale, progress);
            } catch (...) {
                delete DM;
                DM = nullptr;
                throw;
            }
            // The data module is deleted before the folder is renamed, so its databases are
            // closed.
            delete DM;
            DM = nullptr;
            QFile out(building + QStringLiteral("/figures.json"));
            if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(toJson(f)).toJson()) <= 0)
                throw DbError(QStringLiteral("cannot write ") + out.fileName());
            out.close();
            if (!QDir().rename(building, cache))
                throw DbError(QStringLiteral("cannot move the built shop to ") + cache);
        }
    }
    QDir().mkpath(folder);
    // Each run gets fresh copies; the old files are removed first because QFile::copy does not
    // overwrite.
    for (const char* name : {"ylmobile.db", "temp.db"}) {
        const QString to = folder + u'/' + QLatin1String(name);
        QFile::remove(to);
        if (!QFile::copy(cache + u'/' + QLatin1String(name), to))
            throw DbError(QStringLiteral("cannot copy the shop to ") + to);
        RestrictToOwner(to);
    }
    QFile in(cache + QStringLiteral("/figures.json"));
    in.open(QIODevice::ReadOnly);
    const FiveYearShopFigures f = fromJson(QJsonDocument::fromJson(in.readAll()).object());
    // The data folder then points at the copy, and the data module opens it there.
    qputenv("YLMOBILE_HOME", folder.toUtf8());
    DataFolder::decideAgain();
    CreateDataModule();
    return f;
}

// Thin wrappers that expose the generated names and goods to the benchmarks.
GoodsKey FiveYearShop::Goods(int i) { return ShopNames::Goods(i).key; }
bool FiveYearShop::IsPhone(int i) { return ShopNames::Goods(i).phone; }
QString FiveYearShop::Supplier(int i) { return ShopNames::Supplier(i); }
QString FiveYearShop::Customer(int i) { return ShopNames::Customer(i); }
QString FiveYearShop::Staff(int i) { return ShopNames::Staff(i); }
QString FiveYearShop::Warehouse(int i) { return ShopNames::Warehouse(i); }
