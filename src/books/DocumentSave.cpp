#include "DocumentSave.h"
#include "Clock.h"
#include "ComputerName.h"
#include "DocumentNumbers.h"
#include "MessageService.h"
#include "SaveOrder.h"
#include "ScratchCandidates.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "UnsavedLines.h"
#include "yldata.h"
#include <QHash>
#include <QSet>
#include <algorithm>
#include <utility>

namespace {
const QString kTip = QStringLiteral("提示");
const QString kError = QStringLiteral("错误");

DocumentProblem tip(const QString& text, const QString& focus = {})
{
    return DocumentProblem{text, kTip, Mb::Ok | Mb::IconInformation, focus, false};
}
DocumentProblem error(const QString& text, const QString& focus = {})
{
    return DocumentProblem{text, kError, Mb::Ok | Mb::IconWarning, focus, false};
}

// The goods triple as the tables compare it (trimmed, without regard to case).
QString sameGoods(const GoodsKey& g)
{
    return (TrimBlanks(g.spmc) + u'\x1f' + TrimBlanks(g.xhgg) + u'\x1f' + TrimBlanks(g.ys)).toCaseFolded();
}

QString computerOf(const QString& name) { return name.isEmpty() ? ReadComputerName() : name; }
QString trimmed(const QString& s) { return Sql::text(TrimBlanks(s)); }

QString columnList(const QList<DocumentColumn>& columns)
{
    QStringList names;
    for (const DocumentColumn& c : columns)
        names << c.name;
    return names.join(QStringLiteral(", "));
}
QString placeholders(qsizetype n) { return QStringList(n, QStringLiteral("?")).join(QLatin1Char(',')); }

// The values one save writes, already trimmed, and its money.
struct Values : DocumentValues {
    DocumentMoney money;

    QVariant of(DocumentField f) const
    {
        switch (f) {
        case DocumentField::Number: return number;
        case DocumentField::SavedKey: return savedKey;
        case DocumentField::Date: return date;
        case DocumentField::Partner: return partner;
        case DocumentField::Warehouse: return warehouse;
        case DocumentField::Target: return target;
        case DocumentField::Handler: return handler;
        case DocumentField::Operator: return op;
        case DocumentField::Note: return note;
        case DocumentField::Type: return type;
        case DocumentField::Mode: return money.mode;
        case DocumentField::Due: return money.due.toVariant();
        case DocumentField::Paid: return money.paid.toVariant();
        case DocumentField::Outstanding: return money.outstanding.toVariant();
        case DocumentField::Company:
        case DocumentField::TotalInCapitals: break;
        }
        throw DbError(QStringLiteral("单据栏目无法保存！"));
    }
    QVariantList of(const QList<DocumentColumn>& columns) const
    {
        QVariantList out;
        out.reserve(columns.size() + 1);
        for (const DocumentColumn& c : columns)
            out << of(c.field);
        return out;
    }
};

// Drafts that the checks see alike: every field the window hands over. Lines
// handed over whole are never taken as checked.
bool sameDraft(const DocumentDraft& a, const DocumentDraft& b)
{
    return !a.lines && !b.lines && a.number == b.number && a.recordNumber == b.recordNumber && a.date == b.date &&
           a.partner == b.partner && a.warehouse == b.warehouse && a.handler == b.handler && a.mode == b.mode &&
           a.partial == b.partial && a.note == b.note && a.lineOrder == b.lineOrder &&
           a.computerName == b.computerName && a.type == b.type && a.target == b.target &&
           a.operatorName == b.operatorName;
}

// The proposal after a save: the number just stored is the day's latest when it
// carries the document's day, so the next free one follows it without counting
// the day's numbers again; otherwise the numbering proposes it.
QString nextNumber(const QString& prefix, const QString& table, const QString& column, const QString& stored,
                   bool storedInTable, const QDate& date)
{
    if (storedInTable && stored.startsWith(prefix + date.toString(QStringLiteral("yyyyMMdd"))))
        return FollowingDocumentNumber(prefix, stored);
    return NextDocumentNumber(prefix, table, column, date);
}
}

DocumentSave::DocumentSave(const DocumentKind& kind, DocumentTexts texts, DocumentForm form, DocumentRules rules)
    : kind_(kind), texts_(std::move(texts)), form_(std::move(form)), rules_(std::move(rules))
{
    const UnsavedLines unsaved(kind.lines);
    selectLines_ = QStringLiteral("select %1 from %2 where %3 order by ID")
                       .arg(kind.lineSelectList(), unsaved.table(), unsaved.draftCondition());
    QStringList columns{unsaved.keyColumn(), unsaved.bakColumn(), QStringLiteral("spmc"), QStringLiteral("xhgg"),
                        QStringLiteral("ys")};
    for (const LineColumn& c : kind.lineTableColumns()) {
        columns << c.name;
        lineFields_ << c.field;
        if (c.field == LineField::Serials)
            storeSerials_ = QStringLiteral("update %1 set %2 = ? where ID = ?").arg(unsaved.table(), c.name);
    }
    insertLine_ = QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(unsaved.table(), columns.join(QStringLiteral(", ")), placeholders(columns.size()));
    QStringList sets;
    for (const DocumentColumn& c : kind.savedLineColumns)
        sets << c.name + QStringLiteral(" = ?");
    if (!kind.savedLinePosition.isEmpty())
        sets << kind.savedLinePosition + QStringLiteral(" = ") + SaveOrder::JournalPosition;
    stampLine_ = QStringLiteral("update %1 set %2 where ID = ?").arg(unsaved.table(), sets.join(QStringLiteral(", ")));
    // The IDs as one JSON array: one statement text, whatever the number of lines.
    stampLines_ = QStringLiteral("update %1 set %2 where ID in (select value from json_each(?))")
                      .arg(unsaved.table(), sets.join(QStringLiteral(", ")));
    insertHeader_ = QStringLiteral("insert into %1 (%2) values (%3)")
                        .arg(kind.header, columnList(kind.headerColumns), placeholders(kind.headerColumns.size()));
}

QList<DocumentLine> DocumentSave::Lines(const QString& number, const QString& computerName,
                                        const QList<qint64>& lineOrder) const
{
    QList<DocumentLine> lines;
    for (const QVariantList& r : Sql::rows(selectLines_, {UnsavedLines::Key(number, computerOf(computerName))}))
        lines << DocumentLine::FromRow(r);
    if (!lineOrder.isEmpty()) {
        // The grid's order decides which line of the same goods sees the other's cost.
        QHash<qint64, int> pos;
        for (int i = 0; i < lineOrder.size(); ++i)
            pos.insert(lineOrder[i], i);
        std::stable_sort(lines.begin(), lines.end(), [&](const DocumentLine& a, const DocumentLine& b) {
            return pos.value(a.id, INT_MAX) < pos.value(b.id, INT_MAX);
        });
    }
    return lines;
}

qint64 DocumentSave::AddUnsavedLine(const QString& number, const DocumentLine& l, const QString& computerName) const
{
    QVariantList values{Sql::text(number), UnsavedLines::Key(number, computerOf(computerName)),
                        Sql::text(l.goods.spmc), Sql::text(l.goods.xhgg), Sql::text(l.goods.ys)};
    for (LineField f : lineFields_) {
        switch (f) {
        case LineField::Unit: values << Sql::text(l.dw); break;
        case LineField::Origin: values << Sql::text(l.cd); break;
        case LineField::Price: values << l.jhj.toVariant(); break;
        case LineField::Quantity: values << l.sl; break;
        case LineField::Amount: values << l.zje.toVariant(); break;
        case LineField::Serials: values << Sql::text(l.ch); break;
        case LineField::Booked: values << l.booked; break;
        case LineField::Difference: values << l.difference(); break;
        case LineField::Supplier: values << Sql::text(TrimBlanks(l.supplier)); break;
        }
    }
    QSqlQuery q = Sql::exec(insertLine_, values);
    return q.lastInsertId().toLongLong();
}

Money DocumentSave::Total(const QList<DocumentLine>& lines)
{
    Money t;
    for (const DocumentLine& l : lines)
        t += l.zje;
    return t;
}

std::optional<DocumentProblem> DocumentSave::CheckHeader(const DocumentDraft& d, const QList<DocumentLine>& lines,
                                                         const QString& noLinesText) const
{
    if (auto p = checkParties(d, lines, noLinesText))
        return p;
    return checkPartial(d, lines);
}

std::optional<DocumentProblem> DocumentSave::CheckPrint(const DocumentDraft& d, const QList<DocumentLine>& lines) const
{
    if (auto p = checkParties(d, lines, texts_.noLinesToPrint, true))
        return p;
    return checkPartial(d, lines);
}

std::optional<DocumentProblem> DocumentSave::checkParties(const DocumentDraft& d, const QList<DocumentLine>& lines,
                                                          const QString& noLinesText, bool printing) const
{
    const DocumentTexts& t = texts_;
    if (kind_.partner) {
        const QString partner = trimmed(d.partner);
        if (partner.isEmpty())
            return tip(printing && !t.noPartnerToPrint.isEmpty() ? t.noPartnerToPrint : t.noPartner, t.partnerBox);
        if (!t.unknownPartner.isEmpty() && !kind_.partner->Known(partner))
            return DocumentProblem{t.unknownPartner, t.unknownPartnerTitle, t.unknownPartnerFlags, t.partnerBox,
                                   false};
    }
    const QString warehouse = trimmed(d.warehouse);
    if (!t.noWarehouse.isEmpty()) {
        if (warehouse.isEmpty())
            return tip(t.noWarehouse, t.warehouseBox);
        if (!t.unknownWarehouse.isEmpty() &&
            !Sql::exists(QStringLiteral("select 1 from ckxx where ckmc = ?"), {warehouse}))
            return error(t.unknownWarehouse, t.warehouseBox);
    }
    if (!t.noTarget.isEmpty()) {
        const QString target = trimmed(d.target);
        if (target.isEmpty())
            return tip(t.noTarget, t.targetBox);
        if (target.compare(warehouse, Qt::CaseInsensitive) == 0)
            return tip(t.sameWarehouses, t.targetBox);
    }
    if (trimmed(d.handler).isEmpty())
        return tip(t.noHandler, t.handlerBox);
    if (!printing && !t.noMode.isEmpty() && trimmed(d.mode).isEmpty())
        return tip(t.noMode, t.modeBox);
    if (lines.isEmpty())
        return tip(noLinesText, t.addButton);
    if (!kind_.linesKeepWarehouse.isEmpty()) {
        // Lines picked or counted in one warehouse are never saved for another.
        const UnsavedLines unsaved(kind_.lines);
        const QVariant kept = Sql::scalar(
            QStringLiteral("select %1 from %2 where %3 and %1 <> '' and %1 <> ? limit 1")
                .arg(kind_.linesKeepWarehouse, unsaved.table(), unsaved.draftCondition()),
            {UnsavedLines::Key(d.number, computerOf(d.computerName)), warehouse});
        if (kept.isValid())
            return tip(t.otherWarehouse.arg(kept.toString(), warehouse), t.warehouseBox);
    }
    return std::nullopt;
}

std::optional<DocumentProblem> DocumentSave::checkPartial(const DocumentDraft& d, const QList<DocumentLine>& lines) const
{
    // A document without money settles nothing (a stocktaking's amounts may be below 0).
    if (kind_.records && OpenAmount{Total(lines)}.exceededBy(d.partial)) {
        DocumentProblem p = error(texts_.partialAboveTotal);
        p.reopenPartialPayment = true;
        return p;
    }
    return std::nullopt;
}

// Everything the save refuses before it writes, in the order of the completion checks.
std::optional<DocumentProblem> DocumentSave::checkDocument(const DocumentDraft& d, const QList<DocumentLine>& lines) const
{
    if (auto p = checkParties(d, lines, texts_.noLines))
        return p;
    // The lines come before the partial amount: mending one changes the total.
    if (auto p = checkLines(d, lines))
        return p;
    return checkPartial(d, lines);
}

std::optional<DocumentProblem> DocumentSave::checkLines(const DocumentDraft& d, const QList<DocumentLine>& lines) const
{
    // Goods with serials on a line of this document carry serials from its save on.
    QSet<QString> withSerials;
    for (const DocumentLine& l : lines)
        if (!StockTables::SplitSerials(l.ch).isEmpty())
            withSerials.insert(sameGoods(l.goods));
    // Whether the stock of a line's goods is counted with serials or without,
    // asked once for the lines it decides: those without serials, and those
    // with serials that bring goods in.
    const bool phoneByPhone = kind_.stock != StockDirection::None || kind_.serialsRequired;
    QList<GoodsKey> asked;
    QList<qsizetype> answer(lines.size(), -1);
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (phoneByPhone &&
            (kind_.stock == StockDirection::In || StockTables::SplitSerials(lines[i].ch).isEmpty())) {
            answer[i] = asked.size();
            asked << lines[i].goods;
        }
    const QList<StockTables::SerialStock> answers = StockTables::SerialStocks(asked);
    const auto stock = [&](qsizetype i) {
        return answer[i] < 0 ? StockTables::SerialStock::Either : answers[answer[i]];
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const DocumentLine& l = lines[i];
        if (!texts_.quantity.isEmpty() && l.sl < 1)
            return tip(QStringLiteral("商品“") + l.goods.spmc + QStringLiteral("”的") + texts_.quantity +
                       QStringLiteral("必须大于0！"));
        const qsizetype serials = StockTables::SplitSerials(l.ch).size();
        if (serials > 0 && serials != l.sl)
            return tip(texts_.serialCount);
        // Goods that carry serials are counted phone by phone, whatever warehouse
        // or supplier their stock row belongs to: they come and go with their
        // serials, or stock would count phones it cannot name. A kind that moves
        // stock its own way asks the books only, not its other lines.
        const bool carries = serials == 0 && stock(i) == StockTables::SerialStock::WithSerials;
        if (carries && kind_.serialsRequired)
            return tip(texts_.serialCount);
        if (serials == 0 && kind_.stock != StockDirection::None &&
            (withSerials.contains(sameGoods(l.goods)) || carries))
            return tip(texts_.serialCount);
        if (rules_.line)
            if (auto p = rules_.line(d, l))
                return p;
    }
    // Nor do goods whose stock has no serials take phones with serials, in
    // whatever warehouse: the stock without serials could then neither be told
    // from them nor leave without a serial. (Phones that leave or move are
    // refused by stock itself where their serials are not there.)
    if (kind_.stock == StockDirection::In)
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (!StockTables::SplitSerials(lines[i].ch).isEmpty())
                if (const QString why = StockTables::MixedStockRefusal(lines[i].goods, stock(i), true); !why.isEmpty())
                    return tip(why);
    return std::nullopt;
}

std::optional<DocumentProblem> DocumentSave::Check(const DocumentDraft& d) const
{
    passed_.reset();
    // Taken before anything is read: a write after it, even while the checks
    // run, makes the save check again.
    const Sql::WriteStamp stamp = d.lines ? Sql::WriteStamp() : Sql::writeStamp();
    const QList<DocumentLine> lines = d.lines ? *d.lines : Lines(d.number, d.computerName, d.lineOrder);
    if (auto p = checkDocument(d, lines))
        return p;
    QStringList all;
    for (const DocumentLine& l : lines)
        all << StockTables::SplitSerials(l.ch);
    const QString dup = FirstRepeatedSerial(all);
    if (!dup.isEmpty())
        return tip(texts_.duplicateSerial + dup + QStringLiteral("，请检查！"));
    if (rules_.completion)
        if (auto p = rules_.completion(d, lines))
            return p;
    if (!d.lines)
        passed_ = Passed{d, lines, stamp};
    return std::nullopt;
}

DocumentSaveResult DocumentSave::saveInTransaction(const DocumentDraft& d) const
{
    const QString computer = computerOf(d.computerName);
    QList<DocumentLine> lines;
    if (const std::optional<Passed> passed = std::exchange(passed_, std::nullopt);
        passed && sameDraft(passed->draft, d) && passed->stamp == Sql::writeStamp()) {
        lines = passed->lines;
    } else {
        lines = d.lines ? *d.lines : Lines(d.number, computer, d.lineOrder);
        if (auto p = checkDocument(d, lines))
            throw DbError(p->text);
    }

    Values v;
    v.date = Sql::text(DateText(d.date));
    v.partner = trimmed(d.partner);
    v.warehouse = trimmed(d.warehouse);
    v.target = trimmed(d.target);
    v.handler = trimmed(d.handler);
    v.note = trimmed(d.note);
    v.type = trimmed(d.type);
    v.op = Sql::text(d.operatorName);

    DocumentSaveResult r;
    // A number stored meanwhile by another window: the document takes the next free one.
    r.number = FreeDocumentNumber(kind_.prefix, kind_.header, kind_.key, d.number);
    v.number = r.number;
    v.savedKey = UnsavedLines::Key(r.number, computer);
    // Lines handed over become lines of the stored number here, to be stamped as saved below.
    if (d.lines)
        for (DocumentLine& l : lines)
            l.id = AddUnsavedLine(r.number, l, computer);

    // The partner is the supplier of the stock that moves and the journal's `ghs`;
    // a customer's document names it in `kh`, and a sale takes the stock's supplier
    // from each line.
    const bool suppliers = kind_.partner == &PartnerLedger::Suppliers();
    const QString today = DateText(Clock::today());
    Money total;
    QStringList stampIds;
    for (DocumentLine& l : lines) {
        // Lines go one after the other: a second line of the same goods sees what the first one wrote.
        QStringList serials = StockTables::SplitSerials(l.ch);
        const QString supplier = kind_.lineSupplier.isEmpty() ? v.partner : trimmed(l.supplier);
        if (kind_.stock == StockDirection::In) {
            if (rules_.serialsKnown && !serials.isEmpty()) {
                serials = rules_.serialsKnown(l, serials);
                KeepSerials(l, serials);
            }
            for (const QString& s : serials)
                StockTables::AddSerial(l.goods, l.cd, s, kind_.serialsDatedToday ? today : v.date, v.warehouse,
                                       supplier);
            if (rules_.goodsIn)
                rules_.goodsIn(l, v.date);
            else
                StockTables::AddGoodsQuantity(l.goods, l.sl);
            StockTables::AddStock(l.goods, l.cd, l.dw, l.sl, v.warehouse, supplier);
        } else if (kind_.stock == StockDirection::Out) {
            QStringList stocked;
            for (const QString& s : serials)
                stocked << StockTables::RemoveSerial(l.goods, s, v.warehouse, supplier);
            KeepSerials(l, stocked);
            StockTables::TakeStock(l.goods, l.sl, v.warehouse, supplier);
        }
        r.serials += int(serials.size());
        const Money profit = rules_.lineBooked ? rules_.lineBooked(l, v) : Money();

        if (!kind_.journalMark.isEmpty()) {
            JournalRow j;
            j.bj = kind_.journalMark;
            j.djlx = kind_.journalType;
            j.djh = v.number;
            j.kdrq = v.date;
            j.goods = l.goods;
            j.dw = l.dw;
            j.cd = l.cd;
            j.dj = l.jhj;
            j.sl = kind_.journalSign * l.sl;
            j.zje = kind_.journalSign < 0 ? -l.zje : l.zje;
            j.jsr = v.handler;
            j.czy = v.op;
            j.lr = profit;
            j.ck = v.warehouse;
            if (suppliers)
                j.ghs = v.partner;
            else
                j.kh = v.partner;
            if (!kind_.lineSupplier.isEmpty())
                j.ghs = supplier;
            j.ch = l.ch.trimmed();
            StockTables::AddJournalRow(j);
        }

        if (kind_.linesStampedTogether) {
            stampIds << QString::number(l.id);
        } else {
            QVariantList stamp = v.of(kind_.savedLineColumns);
            stamp << l.id;
            Sql::run(stampLine_, stamp);
        }
        if (rules_.lineSaved)
            rules_.lineSaved(v, l);
        total += l.zje;
        ++r.lines;
    }

    if (!stampIds.isEmpty())
        Sql::run(stampLines_, v.of(kind_.savedLineColumns)
                                  << u'[' + stampIds.join(QLatin1Char(',')) + u']');
    if (rules_.linesSaved)
        rules_.linesSaved(v, lines);

    // The money settles against the final total, whatever the partial-amount dialog saw.
    v.money = DocumentMoney::Derive(trimmed(d.mode), d.partial, total);
    Sql::run(insertHeader_, v.of(kind_.headerColumns));
    if (const SummaryList* summary = kind_.summary)
        summary->Add({kind_.summaryType, v.number, v.date, v.partner, v.money, v.handler, v.note, v.op});

    if (const MoneyRecords* records = kind_.records) {
        r.recordNumber = FreeDocumentNumber(records->prefix(), records->table(), records->key(), d.recordNumber);
        if (v.money.hasRecord())
            records->Add({r.recordNumber, v.date, v.partner, v.money.paid, v.handler, v.op, v.note, v.number});
        if (const DueDocuments* due = kind_.dueDocuments)
            due->Add({kind_.dueType, v.number, v.date, v.partner, v.money, v.handler, v.note, v.op});
        kind_.partner->Add(kind_.ledger, v.partner, v.money);
        CommitDocumentNumbers(kind_.prefix, r.number, records->prefix(), r.recordNumber);
        r.nextRecordNumber = nextNumber(records->prefix(), records->table(), records->key(), r.recordNumber,
                                        v.money.hasRecord(), d.date);
    } else {
        CommitDocumentNumber(kind_.prefix, r.number);
    }
    r.nextNumber = nextNumber(kind_.prefix, kind_.header, kind_.key, r.number, true, d.date);
    r.money = v.money;
    return r;
}

void DocumentSave::KeepSerials(DocumentLine& l, const QStringList& kept) const
{
    // Spelled alike nearly always: nothing is written then.
    if (kept == StockTables::SplitSerials(l.ch))
        return;
    l.ch = StockTables::JoinSerials(kept);
    Sql::run(storeSerials_, {l.ch, l.id});
}

DocumentSaveResult DocumentSave::Save(const DocumentDraft& d) const
{
    DocumentSaveResult r;
    DM->Transaction([&] { r = saveInTransaction(d); });
    return r;
}

bool DocumentSave::SaveWithMessages(const DocumentDraft& d, DocumentSaveResult* result) const
{
    DocumentSaveResult r;
    if (!DM->RunTransaction([&] { r = saveInTransaction(d); }))
        return false;
    if (result)
        *result = r;
    MessageBox(texts_.saved, kTip, Mb::Ok | Mb::IconInformation);
    return true;
}
