#pragma once
// The five-year shop: the books of a phone shop after five years of business,
// the data every benchmark runs on. At scale 1: 2,000 goods (1,200 phones, 800
// accessories), 300 suppliers, 3,000 customers, 40 staff, 8 warehouses, 50,000
// stock-in documents and 2,000 purchase returns with 1,000,000 journal rows
// between them, sales of 300,000 lines out of the stock there was on their day
// (their sold serials, commission and returnable rests), 200,000 serials still
// in stock, supplier payments and customer receipts taken with the documents and
// settled later, refunds, 500 suppliers' price protections and 200 rebates on
// deliveries, a customer's price protection and rebate, 300 sales returns of a
// phone each on the last day, and a few lines left unsaved.
//
// Business runs from 2021-01-20 to 2026-01-19; the shop's "today" is
// 2026-01-20, the day of every benchmark's own documents. The bulk is written
// by prepared statements with the values the saves would compute (numbers per
// day, moving-average cost, ledgers, counters); the last day's documents are
// saved through the program's own saves on top. The books' invariants hold
// on the result.
//
// Names are realistic Chinese names, some of them long; they depend only on
// the index (GoodsName(7) is the same at every scale), so a benchmark can name
// a master without reading it back.
//
// Building takes about two minutes at scale 1, so Open() keeps the built shop in a
// cache folder keyed by Version, the scale and the database schema (under the
// benchmark programs' folder, or YLMOBILE_SHOP_CACHE) and hands every caller a
// fresh copy.
#include "GoodsKey.h"
#include <QDate>
#include <QString>
#include <functional>

struct FiveYearShopFigures {
    int goods = 0, phones = 0, suppliers = 0, customers = 0, staff = 0, warehouses = 0;
    int stockIns = 0, returns = 0, sales = 0, transfers = 0, stocktakings = 0;
    qint64 salesLines = 0, soldSerials = 0;   // the sales' lines, and the phones sold on them
    qint64 journalRows = 0, serialsInStock = 0, paymentRecords = 0, refundRecords = 0, receiptRecords = 0,
           unsavedLines = 0;
    int priceProtections = 0, rebates = 0;   // supplier and customer documents together
    int salesReturns = 0;                    // one phone each, on the last day
    QString text() const;   // one line per figure, for the benchmarks' output
};

class FiveYearShop {
public:
    // Raise it whenever the generated data changes: cached shops of another
    // version are never used.
    static constexpr int Version = 7;

    static QDate FirstDay() { return QDate(2021, 1, 20); }
    static QDate LastDay() { return QDate(2026, 1, 19); }
    static QDate Today() { return QDate(2026, 1, 20); }
    // The computer the shop's documents were saved on, and the operator.
    static QString ComputerName() { return QStringLiteral("SHOP-PC1"); }
    static QString Operator() { return QStringLiteral("系统管理员"); }

    // Counts at a scale (at least a handful of each master, every document kind).
    static FiveYearShopFigures Planned(double scale);

    // Builds the shop into the open data module, whose main database must be new.
    // `progress` hears a line now and then. Returns what was written.
    static FiveYearShopFigures Build(double scale = 1.0, const std::function<void(const QString&)>& progress = {});

    // Copies the cached shop of this scale into `folder` (building the cache first
    // when it is missing), points YLMOBILE_HOME at the folder and opens the data
    // module there (DM). The caller deletes DM when done. Returns the figures.
    static FiveYearShopFigures Open(const QString& folder, double scale = 1.0,
                                    const std::function<void(const QString&)>& progress = {});

    // Master names by index; indexes run from 0 to the planned count - 1.
    static GoodsKey Goods(int i);
    static bool IsPhone(int i);   // three phones, then two accessories, and so on
    static QString Supplier(int i);
    static QString Customer(int i);
    static QString Staff(int i);
    static QString Warehouse(int i);
};
