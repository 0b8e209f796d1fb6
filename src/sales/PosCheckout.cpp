#include "PosCheckout.h"
#include "CashDrawer.h"
#include "Clock.h"
#include "DocumentNumbers.h"
#include "HeldSales.h"
#include "MessageService.h"
#include "PosDevices.h"
#include "PosLines.h"
#include "SalesSave.h"
#include "ScratchCandidates.h"
#include "Sql.h"
#include "StockTables.h"
#include "StopPoint.h"
#include "TextUtil.h"
#include "yldata.h"

namespace {
const QString kRemind = QStringLiteral("提醒");
const QString kTip = QStringLiteral("提示");

DocumentLine documentLine(const PosLine& l)
{
    DocumentLine d;
    d.goods = l.goods;
    d.dw = l.dw;
    d.cd = l.cd;
    d.jhj = l.dj;
    d.sl = l.sl;
    d.zje = l.zje;
    d.ch = l.ch;
    d.supplier = l.ghs;
    return d;
}

DocumentDraft draftOf(const PosSale& s, const QList<PosLine>& lines)
{
    SalesDocument doc;
    doc.number = s.number;
    doc.receiptNumber = s.receiptNumber;
    doc.date = Clock::today();
    doc.customer = s.customer;
    doc.warehouse = s.warehouse;
    doc.handler = s.handler;
    doc.mode = PayInFull;
    doc.type = SalesSave::Retail;
    doc.note = s.note;
    doc.computerName = s.computerName;
    doc.operatorName = s.operatorName;
    DocumentDraft d = SalesSave::Draft(doc);
    QList<DocumentLine> l;
    for (const PosLine& p : lines)
        l << documentLine(p);
    d.lines = l;
    return d;
}

// The sale's number at the checkout: not below the counter's next number, and
// carried neither by a stored sale nor by another sale at the counter.
QString numberAtCheckout(const QString& proposal)
{
    const DocumentKind& sale = SalesSave::Frame().kind();
    QString n = proposal;
    const QString next = sale.proposedNumber(Clock::today());
    if (DocumentNumberDigits(sale.prefix, next) > DocumentNumberDigits(sale.prefix, n))
        n = next;
    while (sale.isStored(n) || (n.compare(proposal, Qt::CaseInsensitive) != 0 && PosLines::InUse(n)))
        n = sale.raisedNumber(n);
    return n;
}

PosReceipt receiptOf(const PosSale& s, const QList<PosLine>& lines, const PosCheckoutResult& r)
{
    const PosSettings settings = PosSettings::Read();
    PosReceipt p;
    p.title = settings.printtitle;
    p.number = r.number;
    p.time = s.clockText;
    for (const PosLine& l : lines)
        p.lines << PosReceiptLine{l.goods.spmc, l.sl, l.dj, l.zje, l.ch, l.goods.ys, l.zk};
    p.customer = TrimBlanks(s.customer);
    p.handler = TrimBlanks(s.handler);
    p.due = r.due.text2();
    p.cash = r.cash.text2();
    p.change = r.change.text2();
    p.cashier = TrimBlanks(s.operatorName);
    p.end1 = settings.printend1;
    p.end2 = settings.printend2;
    return p;
}
}

std::optional<DocumentProblem> PosCheckout::Check(const PosSale& s)
{
    const QList<PosLine> lines = PosLines::Of(s.number);
    const DocumentDraft d = draftOf(s, lines);
    const QString noLines = QStringLiteral("没有要销售的商品记录！");
    if (auto p = SalesSave::Frame().CheckHeader(d, *d.lines, noLines)) {
        if (p->text == noLines) {
            p->title = kRemind;
            p->focus = QStringLiteral("Edtch");
        }
        return p;
    }
    QStringList serials;
    for (const PosLine& l : lines)
        serials << StockTables::SplitSerials(l.ch);
    const QString dup = FirstRepeatedSerial(serials);
    if (!dup.isEmpty())
        return DocumentProblem{QStringLiteral("选择的销售商品中有重复串号：") + dup + QStringLiteral("，请检查！"), kTip,
                               Mb::Ok | Mb::IconInformation, {}, false};
    // The phones may have left the warehouse since they were scanned.
    return SalesSave::Frame().Check(d);
}

Money PosCheckout::Due(const QString& number) { return PosLines::Total(number); }

std::optional<Money> PosCheckout::Cash(const QString& cashText)
{
    bool ok = false;
    const Money cash = Money::parse(TrimBlanks(cashText), &ok, Money::FenPlaces);
    if (!ok)
        return std::nullopt;
    return cash;
}

std::optional<Money> PosCheckout::Change(const QString& cashText, Money due)
{
    const auto cash = Cash(cashText);
    if (!cash)
        return std::nullopt;
    return *cash - due;
}

std::optional<DocumentProblem> PosCheckout::CheckCash(const QString& cashText, Money due)
{
    const QString focus = QStringLiteral("Edtshishou");
    const QString t = TrimBlanks(cashText);
    if (t.isEmpty())
        return DocumentProblem{QStringLiteral("请输入实收金额！"), kRemind, Mb::Ok | Mb::IconInformation, focus, false};
    const auto cash = Cash(t);
    if (!cash)
        return DocumentProblem{QStringLiteral("输入的数据不合法！请检查。"), kTip, Mb::Ok | Mb::IconError, focus, false};
    if (*cash < due)
        return DocumentProblem{QStringLiteral("实收金额不能少于应收款！"), QStringLiteral("请检查"), Mb::Ok | Mb::IconError,
                               focus, false};
    return std::nullopt;
}

PosCheckoutResult PosCheckout::Save(const PosSale& s, Money cash)
{
    const QList<PosLine> lines = PosLines::Of(s.number);
    DocumentDraft d = draftOf(s, lines);
    PosCheckoutResult r;
    r.due = SalesSave::Frame().Total(*d.lines);
    r.cash = cash;
    r.change = cash - r.due;

    // The counter's scratch tables commit right after the books, and roll back with them.
    TADOConnection& scratch = DM->ADOC2;
    if (!scratch.BeginTrans())
        throw DbError(QStringLiteral("无法启动事务！"));
    DocumentSaveResult saved;
    std::optional<HeldSaleStored> held;
    try {
        DM->Transaction([&] {
            d.number = numberAtCheckout(s.number);
            saved = SalesSave::Frame().SaveInTransaction(d);
            held = HeldSales::RecordStored(s.number, saved.number);
            PosLines::RemoveSale(s.number);
            HeldSales::Delete(s.number);
        });
    } catch (...) {
        scratch.RollbackTrans();
        throw;
    }
    // The sale is stored; should the scratch tables not follow, its phones are out
    // of stock, so a second checkout of the same lines is refused, and a held
    // sale is dropped by the row the books keep of it (HeldSales::DropStored).
    StopPoint::reach("checkout: books committed");
    if (scratch.CommitTrans()) {
        if (held)
            HeldSales::ForgetStored(*held);
    } else {
        scratch.RollbackTrans();
    }

    r.number = saved.number;
    r.receiptNumber = saved.recordNumber;
    r.nextNumber = PosLines::FreeNumber(saved.nextNumber);
    r.nextReceiptNumber = saved.nextRecordNumber;
    r.receipt = receiptOf(s, lines, r);
    return r;
}

QString PosCheckout::ReceiptFailedText(int dk)
{
    return PosDevices::FailedText(QStringLiteral("未能打开") + PosDevices::PortName(dk) + QStringLiteral("端口"), dk,
                                  QStringLiteral("小票打印失败！"));
}

bool PosCheckout::Run(const PosSale& s, const QString& cashText, bool printReceipt, const PosSettings& settings,
                      PosCheckoutResult* result)
{
    const Money due = Due(s.number);
    if (auto p = CheckCash(cashText, due)) {
        MessageBox(p->text, p->title, p->flags);
        return false;
    }
    PosCheckoutResult r;
    {
        WaitCursor wait;
        try {
            r = Save(s, Cash(cashText).value_or(Money()));
        } catch (const DbError& e) {
            ShowError(e.message());
            return false;
        } catch (const MoneyOverflow&) {
            ShowError(MoneyOverflow::text());
            return false;
        }
    }
    if (result)
        *result = r;

    // The sale is committed: what the printer or the drawer does no longer touches it.
    if (printReceipt) {
        const QString port = PosDevices::PortName(settings.dk);
        if (port.isEmpty()) {
            MessageBox(CashDrawer::NoPortText(), kRemind, Mb::Ok | Mb::IconWarning);
        } else {
            if (!PosDevices::Write(settings.dk, settings.btl, r.receipt.Bytes()))
                MessageBox(ReceiptFailedText(settings.dk), kRemind, Mb::Ok | Mb::IconWarning);
            if (settings.ismoneybox)
                CashDrawer::Open(settings.dk, settings.btl, settings.kzf, CashDrawer::Caller::Checkout);
        }
    }
    MessageBox(QStringLiteral("保存成功！如要查询请通过销售出库单管理查询。"), kTip, Mb::Ok | Mb::IconInformation);
    return true;
}
