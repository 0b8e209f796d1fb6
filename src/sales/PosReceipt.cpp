/*
 * Lays out a sale's receipt as text lines from its header fields and sale lines, then encodes each
 * line to GBK and ends it with CR LF. Column widths are measured in GBK bytes through Gbk and
 * ByteLength, so padding matches what the printer prints. Goods lines, their charged lines and the
 * totals come from the same PosReceiptLine values, so the printed amounts add up to the total.
 */
#include "PosReceipt.h"
#include <QStringEncoder>
#include <algorithm>
#include <stdexcept>

namespace {
// Width of the rule, and the byte width that goods lines fit into.
constexpr int kRuleBytes = 30;
// Byte width of the name column.
constexpr int kNameBytes = 20;
const QString kRule = QString(kRuleBytes, QLatin1Char('-'));
const QString kTitles = QStringLiteral("商品名称          数量  单价");
}

QByteArray PosReceipt::Gbk(const QString& text)
{
    QStringEncoder gbk("GBK");
    if (!gbk.isValid())
        throw std::runtime_error("the GBK code page is not available");
    QByteArray out;
    // Character by character, so that one GBK cannot hold becomes "?" and the
    // byte lengths of the layout stay right.
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is encoded as one character; a lone surrogate is encoded alone.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        QByteArray b = gbk.encode(QStringView(text).mid(i, n));
        // A "?" out of the encoder for any character other than "?" is a replacement. The state is
        // reset so later characters still encode.
        if (gbk.hasError() || b.isEmpty() || (b == "?" && text[i] != QLatin1Char('?'))) {
            gbk.resetState();
            b = QByteArrayLiteral("?");
        }
        out += b;
        i += n;
    }
    return out;
}

int PosReceipt::TitleIndent(int bytes)
{
    // A 6-byte title such as three Chinese characters gets 10 blanks; a 13-byte title gets none.
    if (bytes <= 6)
        return 10;
    if (bytes <= 8)
        return 8;
    if (bytes <= 10)
        return 6;
    if (bytes <= 12)
        return 4;
    return 0;
}

QString PosReceipt::Price(Money m) { return m.fen().text2(); }

QString PosReceipt::ChargedLine(const PosReceiptLine& l)
{
    const bool discounted = l.zk != Money::fromInt(100);
    // dj 1.245 prints as 1.25, but sl 2 was charged 2.49, not 2.50, so "金额:2.49" is printed.
    if (!discounted && l.dj.fen() * l.sl == l.zje)
        return {};
    const QString amount = QStringLiteral("金额:") + l.zje.text2();
    return discounted ? QStringLiteral("折扣:") + l.zk.text() + QStringLiteral("%  ") + amount : amount;
}

QString PosReceipt::GoodsLine(const QString& name, qint64 quantity, Money price)
{
    const int bytes = ByteLength(name);
    const QString q = QString::number(quantity), p = Price(price);
    if (bytes <= kNameBytes) {
        // Three blanks, fewer where a longer price would reach past the rule.
        const int gap = std::clamp(kRuleBytes - kNameBytes - int(q.size()) - int(p.size()), 1, 3);
        return name + QString(kNameBytes - bytes, QLatin1Char(' ')) + q + QString(gap, QLatin1Char(' ')) + p;
    }
    // This line can run past the 30-byte rule.
    return name + QLatin1Char(' ') + q + QLatin1Char(' ') + p;
}

QStringList PosReceipt::Lines() const
{
    QStringList out;
    out << QString(TitleIndent(ByteLength(title)), QLatin1Char(' ')) + title;
    out << QStringLiteral("销售单号：") + number;
    out << QStringLiteral("交易时间：") + time;
    out << kRule << kTitles;
    qint64 count = 0;
    Money sum;
    for (const PosReceiptLine& l : lines) {
        out << GoodsLine(l.spmc, l.sl, l.dj);
        if (const QString charged = ChargedLine(l); !charged.isEmpty())
            out << charged;
        out << QStringLiteral("串号:") + l.ch + QLatin1Char('(') + l.ys + QLatin1Char(')');
        // The count adds quantities and the sum adds charged amounts, so 金额共 equals the amounts as
        // charged.
        count += l.sl;
        sum += l.zje;
    }
    out << kRule;
    const QString n = QString::number(count);
    // A count of "2" gets 4 blanks, "123" gets 2, and four digits or more get 1.
    const int gap = n.size() >= 4 ? 1 : 5 - int(n.size());
    out << QStringLiteral("数量共：") + n + QString(gap, QLatin1Char(' ')) + QStringLiteral("金额共：") + sum.text2();
    out << QStringLiteral("客户名：") + customer;
    out << QStringLiteral("经手人：") + handler;
    out << QStringLiteral("应收款：") + due;
    out << QStringLiteral("实收款：") + cash;
    out << QStringLiteral("找零款：") + change;
    out << QStringLiteral("经手人：") + cashier;
    out << kRule << end1 << end2;
    return out;
}

QByteArray PosReceipt::Bytes() const
{
    QByteArray out;
    for (const QString& l : Lines())
        out += Gbk(l) + QByteArrayLiteral("\r\n");
    return out;
}
