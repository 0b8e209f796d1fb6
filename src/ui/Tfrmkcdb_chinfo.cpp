/*
 * Shows the serial numbers of one goods item in a read-only dialog and provides the openers that
 * fill it. Tfrmkcdb_chinfo lays out five goods labels, a caption and a text box. addSerialText
 * normalises line breaks on the way in, and serials() splits the text back into lines.
 * ShowSerialList(goods, text, caption) creates the dialog in the global frmkcdb_chinfo, fills it,
 * runs it modally, deletes it, and sets the global back to null. The other openers take the goods
 * from a query's current row and the serials from that row's ch field, from a document's line
 * table, or from the warehouse table spch.
 */
#include "Tfrmkcdb_chinfo.h"
#include "EntryOrder.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "MessageService.h"
#include "Sql.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Points to the dialog only while ShowSerialList runs it, and is null at any other time.
Tfrmkcdb_chinfo* frmkcdb_chinfo = nullptr;

Tfrmkcdb_chinfo::Tfrmkcdb_chinfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmkcdb_chinfo"));
    setWindowTitle(QStringLiteral("手机串号信息"));

    auto* group = new QGroupBox(QStringLiteral("商品信息"), this);
    auto* grid = new QGridLayout(group);
    // Each call adds a caption in column 0 and a selectable value label in column 1 of the given
    // row, and returns the label.
    auto value = [&](int row, const QString& caption, const char* name) {
        grid->addWidget(new QLabel(caption, group), row, 0);
        auto* l = new QLabel(group);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(200);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(l, row, 1);
        return l;
    };
    Lblspmc = value(0, QStringLiteral("商品名称："), "Lblspmc");
    Lblxhgg = value(1, QStringLiteral("型号规格："), "Lblxhgg");
    Lblys = value(2, QStringLiteral("颜　　色："), "Lblys");
    Lbldw = value(3, QStringLiteral("单　　位："), "Lbldw");
    Lblcd = value(4, QStringLiteral("产　　地："), "Lblcd");

    Lbl_ch = new QLabel(QStringLiteral("串号信息："), this);
    Lbl_ch->setObjectName(QStringLiteral("Lbl_ch"));

    // Read-only, but the numbers can still be selected and copied.
    MeoCh = new QPlainTextEdit(this);
    MeoCh->setObjectName(QStringLiteral("MeoCh"));
    MeoCh->setReadOnly(true);
    // No wrapping, so each serial stays on its own line.
    MeoCh->setLineWrapMode(QPlainTextEdit::NoWrap);
    MeoCh->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MeoCh->setMinimumHeight(220);

    Btnclose = new QPushButton(QStringLiteral("关闭(&C)"), this);
    Btnclose->setObjectName(QStringLiteral("Btnclose"));
    connect(Btnclose, &QPushButton::clicked, this, &Tfrmkcdb_chinfo::BtncloseClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btnclose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(Lbl_ch);
    layout->addWidget(MeoCh);
    layout->addLayout(buttons);
    // The layout fixes the dialog at its size hint, so the dialog cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FixedDialog(this);
}

void Tfrmkcdb_chinfo::addSerialText(const QString& text)
{
    QString t = text;
    // CRLF is replaced first, so "a\r\nb\rc" becomes "a\nb\nc" rather than gaining a blank line
    // between a and b.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    MeoCh->appendPlainText(t);
}

QStringList Tfrmkcdb_chinfo::serials() const
{
    const QString t = MeoCh->toPlainText();
    // Empty text gives an empty list rather than one empty serial. "a\nb" gives ["a","b"].
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

void Tfrmkcdb_chinfo::BtncloseClick()
{
    done(QDialog::Rejected); // the openers ignore the answer
}

// ---- openers ------------------------------------------------------------------

SerialListGoods SerialListGoods::fromCurrentRow(const TADOQuery* source)
{
    auto field = [&](const char* name, const char* alt) {
        QVariant v = source->FieldByName(QLatin1String(name));
        // The second name is tried when the first gives an invalid value, so a row with pp instead
        // of spmc still fills the name.
        if (!v.isValid() && alt)
            v = source->FieldByName(QLatin1String(alt));
        return v.toString();
    };
    SerialListGoods g;
    g.spmc = field("spmc", "pp");
    g.xhgg = field("xhgg", "xh");
    g.ys = field("ys", nullptr);
    g.dw = field("dw", nullptr);
    g.cd = field("cd", nullptr);
    return g;
}

void ShowSerialList(const SerialListGoods& goods, const QString& serialText, const QString& caption)
{
    frmkcdb_chinfo = new Tfrmkcdb_chinfo;
    frmkcdb_chinfo->Lblspmc->setText(goods.spmc);
    frmkcdb_chinfo->Lblxhgg->setText(goods.xhgg);
    frmkcdb_chinfo->Lblys->setText(goods.ys);
    frmkcdb_chinfo->Lbldw->setText(goods.dw);
    frmkcdb_chinfo->Lblcd->setText(goods.cd);
    // A given caption replaces 串号信息： and is shown in red. An empty caption keeps the default.
    if (!caption.isEmpty()) {
        frmkcdb_chinfo->Lbl_ch->setText(caption);
        frmkcdb_chinfo->Lbl_ch->setStyleSheet(QStringLiteral("color: red;"));
    }
    if (!serialText.isEmpty())
        frmkcdb_chinfo->addSerialText(serialText);
    frmkcdb_chinfo->exec();
    // exec returns only after the dialog closes, so the dialog is deleted only then.
    delete frmkcdb_chinfo;
    frmkcdb_chinfo = nullptr;
}

static bool sourceHasRows(const TADOQuery* source)
{
    // The source must be open, hold at least one record and sit on a row. Otherwise the user is
    // told and the opener returns false.
    if (source && source->Active() && source->RecordCount() > 0 && source->RecNo() >= 0)
        return true;
    MessageBox(QStringLiteral("没有要查看串号的商品资料！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    return false;
}

bool ShowSerialList(const TADOQuery* source)
{
    if (!sourceHasRows(source))
        return false;
    // The serials come straight from the current row's ch field, trimmed.
    ShowSerialList(SerialListGoods::fromCurrentRow(source), TrimBlanks(source->FieldByName(QStringLiteral("ch")).toString()));
    return true;
}

namespace {
struct LineTable {
    const char* table;
    const char* key;
};
// The line table and document key of each kind; the only names spliced into the statement.
LineTable lineTable(SerialDocument d)
{
    switch (d) {
    case SerialDocument::StockIn: return {"rkinfo", "rkid"};
    case SerialDocument::PurchaseReturn: return {"thinfo", "thid"};
    case SerialDocument::Sales: return {"xsinfo", "xsid"};
    case SerialDocument::SalesReturn: return {"xsthinfo", "tsid"};
    }
    // Reached only for a value outside the four kinds, which then reads the stock-in table.
    return {"rkinfo", "rkid"};
}
} // namespace

QString DocumentSerialText(SerialDocument document, const QString& number, const SerialListGoods& goods)
{
    const LineTable t = lineTable(document);
    // Only the table and key from lineTable are spliced in. The document number and goods are
    // bound as parameters.
    QSqlQuery q = Sql::exec(Sql::InEntryOrder(QStringLiteral("select ch from %1 where %2=? and spmc=? and xhgg=? and ys=?"))
                                .arg(QLatin1String(t.table), QLatin1String(t.key)),
                            {number, goods.spmc, goods.xhgg, goods.ys});
    QStringList parts;
    while (q.next())
        parts << q.value(0).toString();
    // One line per matching row's ch value. No matching rows give empty text and an empty box.
    return parts.join(QLatin1Char('\n'));
}

QString WarehouseSerialText(const QString& warehouse, const SerialListGoods& goods)
{
    QSqlQuery q = Sql::exec(Sql::InEntryOrder(QStringLiteral("select ch from spch where ck=? and spmc=? and xhgg=? and ys=?")),
                            {warehouse, goods.spmc, goods.xhgg, goods.ys});
    QStringList parts;
    while (q.next())
        parts << q.value(0).toString();
    return parts.join(QLatin1Char('\n'));
}

bool ShowSerialList(const TADOQuery* source, SerialDocument document)
{
    if (!sourceHasRows(source))
        return false;
    const SerialListGoods goods = SerialListGoods::fromCurrentRow(source);
    QString text;
    if (!Guarded([&] {
        // The document number is read from the current row's key column, for example rkid for a
        // stock-in.
        text = DocumentSerialText(document, source->FieldByName(QLatin1String(lineTable(document).key)).toString(), goods);
    }))
        return false;
    ShowSerialList(goods, text);
    return true;
}

bool ShowSerialListInWarehouse(const TADOQuery* source, const QString& warehouse)
{
    // The stock list opens the dialog even when it is empty: the labels stay empty.
    const SerialListGoods goods = source ? SerialListGoods::fromCurrentRow(source) : SerialListGoods{};
    QString text;
    // A failed query leaves the dialog unopened and returns false.
    if (!Guarded([&] { text = WarehouseSerialText(warehouse, goods); }))
        return false;
    // The caption names the warehouse in 【】 and, being non-empty, is shown in red.
    ShowSerialList(goods, text, QStringLiteral("【") + warehouse + QStringLiteral("】里的串号信息："));
    return true;
}
