#include "ShellArt.h"
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ShellArt {
QColor GroupColour(int group)
{
    static const QColor colours[] = {
        QColor(0x2e, 0x7d, 0x32), QColor(0xc6, 0x28, 0x28), QColor(0x6d, 0x4c, 0x41), QColor(0x8e, 0x24, 0xaa),
        QColor(0xef, 0x6c, 0x00), QColor(0x00, 0x83, 0x8f), QColor(0x28, 0x35, 0x93), QColor(0x45, 0x5a, 0x64),
        QColor(0x15, 0x65, 0xc0), QColor(0x55, 0x8b, 0x2f)};
    return colours[(group - 1 + 10) % 10];
}

QPixmap Banner(int width, int height, const QString& subtitle)
{
    QPixmap pm(width, height);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0, QColor(0x15, 0x65, 0xc0));
    g.setColorAt(1, QColor(0x64, 0xb5, 0xf6));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(255, 255, 255, 60));
    for (int x = width - 30; x > width / 2; x -= 26)
        p.drawEllipse(QPoint(x, height / 2), height / 3, height / 3);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(qMax(12, height / 3));
    p.setFont(f);
    p.setPen(Qt::white);
    const int textTop = subtitle.isEmpty() ? 0 : -height / 8;
    p.drawText(QRect(16, textTop, width - 32, height), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("砚澜手机销售管理系统"));
    if (!subtitle.isEmpty()) {
        f.setBold(false);
        f.setPixelSize(qMax(10, height / 5));
        p.setFont(f);
        p.drawText(QRect(18, height / 2 + 2, width - 36, height / 2 - 4), Qt::AlignTop | Qt::AlignLeft, subtitle);
    }
    return pm;
}

QPixmap Tile(const QString& glyph, const QColor& colour, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const qreal m = size / 16.0;
    path.addRoundedRect(QRectF(m, m, size - 2 * m, size - 2 * m), size / 5.0, size / 5.0);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, colour.lighter(135));
    g.setColorAt(1, colour);
    p.fillPath(path, g);
    p.setPen(QPen(colour.darker(130), qMax(1.0, size / 32.0)));
    p.drawPath(path);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(int(size * 0.55));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyph.left(1));
    return pm;
}

QIcon Icon(const QString& glyph, const QColor& colour)
{
    QIcon icon;
    for (int s : {16, 24, 32})
        icon.addPixmap(Tile(glyph, colour, s));
    return icon;
}
}
