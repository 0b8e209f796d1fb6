#include "PosReceipt.h"
#include <QStringEncoder>
#include <stdexcept>

namespace {
const QString kRule = QString(30, QLatin1Char('-'));
const QString kTitles = QStringLiteral("商品名称          数量  单价");
constexpr int kNameBytes = 20;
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
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        QByteArray b = gbk.encode(QStringView(text).mid(i, n));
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

QString PosReceipt::OneDecimal(Money m)
{
    const qint64 u = m.units();
    const qint64 tenths = (u >= 0 ? u + 500 : u - 500) / 1000;
    const qint64 a = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 10) + QLatin1Char('.') +
           QString::number(a % 10);
}

QString PosReceipt::GoodsLine(const QString& name, qint64 quantity, Money price)
{
    const int bytes = ByteLength(name);
    const QString q = QString::number(quantity), p = OneDecimal(price);
    if (bytes <= kNameBytes)
        return name + QString(kNameBytes - bytes, QLatin1Char(' ')) + q + QStringLiteral("   ") + p;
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
        out << QStringLiteral("串号:") + l.ch + QLatin1Char('(') + l.ys + QLatin1Char(')');
        count += l.sl;
        sum += l.zje;
    }
    out << kRule;
    const QString n = QString::number(count);
    const int gap = n.size() >= 4 ? 1 : 5 - int(n.size());
    out << QStringLiteral("数量共：") + n + QString(gap, QLatin1Char(' ')) + QStringLiteral("金额共：") + MoneyText(sum);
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
