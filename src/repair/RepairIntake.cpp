/*
 * Takes a phone in for repair: it proposes an order number, looks up the sold serial, works out
 * the warranty verdict, checks what the dialog entered and stores the new order. Check returns the
 * first problem together with the control to focus, and the control names differ between the
 * sold-here and other-phone branches. Save runs in one transaction: it takes a free number
 * starting from the proposed one, writes the order in state 在修 and moves the number counter on.
 */
#include "RepairIntake.h"
#include "DocumentNumbers.h"
#include "RepairOrders.h"
#include "RepairWarranty.h"
#include "SaveOrder.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QSqlQuery>

const QString RepairIntake::SoldHereKind = QStringLiteral("售后维修");
const QString RepairIntake::OtherKind = QStringLiteral("客户送修");

namespace {
const QString kPrefix = QStringLiteral("WX");
const QString kTable = QStringLiteral("wxd");
const QString kKey = QStringLiteral("wxdh");
}

QString RepairIntake::ProposedNumber(const QDate& date)
{
    // Only a proposal: nothing is claimed here, and the number is fixed in Save.
    return NextDocumentNumber(kPrefix, kTable, kKey, date);
}

std::optional<SoldPhone> RepairIntake::FindSoldSerial(const QString& serial)
{
    // The newest sale date wins, and on equal dates the higher sales number.
    QSqlQuery q = Sql::exec(QStringLiteral("select xsid, spmc, xhgg, ys, ch, xsrq, kh, chck, jsr, dj from xsspinfo "
                                           "where ") + StockTables::SerialCondition(QStringLiteral("ch")) +
                                QStringLiteral(" order by xsrq desc, xsid desc"),
                            StockTables::SerialValues(serial));
    if (!q.next())
        return std::nullopt;
    SoldPhone p;
    p.xsid = q.value(0).toString();
    p.goods = {q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    p.ch = q.value(4).toString();
    p.xsrq = q.value(5).toString();
    p.kh = q.value(6).toString();
    p.chck = q.value(7).toString();
    p.jsr = q.value(8).toString();
    p.dj = Money::fromVariant(q.value(9));
    return p;
}

QString RepairIntake::WarrantyVerdict(const GoodsKey& goods, const QString& saleDate, const QDate& intakeDate)
{
    // A goods item no longer in the catalogue has no warranty months left to give.
    return RepairWarranty::Verdict(DateFromText(saleDate), RepairWarranty::Months(goods).value_or(0), intakeDate);
}

std::optional<RepairProblem> RepairIntake::Check(const RepairIntakeOrder& o)
{
    const QString noPhone = QStringLiteral("请先输入要维修的手机资料！");
    const QString noStaff = QStringLiteral("请选择送修受理经手人！");
    // Each branch checks in a fixed order and stops at the first problem, naming its own control,
    // e.g. Edtch here and Edtqtch below for a missing serial.
    if (o.soldHere) {
        if (TrimBlanks(o.serial).isEmpty())
            return RepairProblem{noPhone, QStringLiteral("Edtch")};
        if (TrimBlanks(o.intakeStaff).isEmpty())
            return RepairProblem{noStaff, QStringLiteral("Cmbjsr")};
        // Only a negative advance is refused; zero passes.
        if (o.advance < Money())
            return RepairProblem{QStringLiteral("输入的不是货币型数据！请检查。"), QStringLiteral("Edtysfy")};
        return std::nullopt;
    }
    if (TrimBlanks(o.serial).isEmpty())
        return RepairProblem{noPhone, QStringLiteral("Edtqtch")};
    if (TrimBlanks(o.customer).isEmpty())
        return RepairProblem{QStringLiteral("请输入要维修手机的客户姓名！"), QStringLiteral("Edtqtname")};
    if (TrimBlanks(o.goods.spmc).isEmpty())
        return RepairProblem{QStringLiteral("请输入要维修的手机名称！"), QStringLiteral("Edtqtspmc")};
    if (TrimBlanks(o.intakeStaff).isEmpty())
        return RepairProblem{noStaff, QStringLiteral("Cmbqtjsr")};
    if (o.advance < Money())
        return RepairProblem{QStringLiteral("输入的不是货币型数据！请检查。"), QStringLiteral("Edtqtysfy")};
    return std::nullopt;
}

QString RepairIntake::Save(const RepairIntakeOrder& o)
{
    QString number;
    // The number, the row and the counter move together or not at all.
    DM->Transaction([&] {
        // The proposed number is only a starting point, since another intake may have taken it
        // since it was shown.
        number = FreeDocumentNumber(kPrefix, kTable, kKey, o.number);
        // Sold-here phones get a verdict worked out again here. Other phones keep the customer's
        // answer. A sold-here order without a known price stores 0 in sj.
        const QString sfgb = o.soldHere ? WarrantyVerdict(o.goods, o.purchaseDate, o.intakeDate)
                                        : StoredText(o.warranty);
        // A phone of another shop has no sale price here: sj stays NULL.
        const QVariant salePrice = o.soldHere ? o.salePrice.value_or(Money()).toVariant()
                                              : QVariant(QMetaType(QMetaType::Double));
        // wxzfy starts at 0, and pick-up date and staff start empty until settlement. The journal
        // position is spliced into the SQL, not bound.
        Sql::exec(QStringLiteral("insert into wxd (wxdh, sxrq, sxjsr, kh, lxdh, spmc, xhgg, ys, sj, ch, gmrq, chck, "
                                 "gmjsr, sfgb, yswxfy, gzxx, wxzt, sxqk, bz, wxzfy, qjrq, qjjsr, bcxh) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, '', '', ") +
                      SaveOrder::JournalPosition + QStringLiteral(")"),
                  {number, StoredText(DateText(o.intakeDate)), StoredText(o.intakeStaff), StoredText(o.customer),
                   StoredText(o.phone), StoredText(o.goods.spmc), StoredText(o.goods.xhgg), StoredText(o.goods.ys),
                   salePrice, StoredText(o.soldHere ? o.serial : StockTables::EnteredSerial(o.serial)),
                   StoredText(o.purchaseDate),
                   StoredText(o.soldHere ? o.warehouse : QString()), StoredText(o.soldHere ? o.seller : QString()),
                   sfgb, o.advance.fen().toVariant(), StoredText(o.faults), RepairOrders::InRepair,
                   o.soldHere ? SoldHereKind : OtherKind, StoredText(o.note)});
        // The counter moves on only after the insert, inside the same transaction.
        CommitDocumentNumber(kPrefix, number);
    });
    return number;
}
