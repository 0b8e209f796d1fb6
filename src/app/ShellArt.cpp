/*
 * Draws the program's artwork with QPainter at run time instead of loading image files. It covers
 * a gradient banner with a title and optional subtitle, rounded one-character tiles, and a colour
 * for each navigation group. Icon wraps Tile in a private icon engine. That engine draws only the
 * sizes the widgets actually ask for. It keeps one pixmap for each mode and asked size.
 */
#include "ShellArt.h"
#include <QApplication>
#include <QFont>
#include <QHash>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

namespace ShellArt {
QColor GroupColour(int group)
{
    static const QColor colours[] = {
        QColor(0x2e, 0x7d, 0x32), QColor(0xc6, 0x28, 0x28), QColor(0x6d, 0x4c, 0x41), QColor(0x8e, 0x24, 0xaa),
        QColor(0xef, 0x6c, 0x00), QColor(0x00, 0x83, 0x8f), QColor(0x28, 0x35, 0x93), QColor(0x45, 0x5a, 0x64),
        QColor(0x15, 0x65, 0xc0), QColor(0x55, 0x8b, 0x2f)};
    // Group 1 gets the first colour and group 10 the last; the +10 makes group 0 wrap to the last
    // colour as well.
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
    // Draws faint rings every 26 px, from 30 px in from the right edge until the middle is
    // reached; a 400 px wide banner gets seven, centred at x = 370 down to 214.
    for (int x = width - 30; x > width / 2; x -= 26)
        p.drawEllipse(QPoint(x, height / 2), height / 3, height / 3);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(qMax(12, height / 3));
    p.setFont(f);
    p.setPen(Qt::white);
    // With a subtitle, the title's box is lifted by an eighth of the height so the subtitle fits
    // in the lower half beneath it.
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
    // The margin and corner radius grow with the tile. At size 32 the margin is 2 px, the tile is
    // 28 px square with 6.4 px corners, and the glyph is 17 px.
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
    // Only the first character is drawn, whatever length the glyph has.
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyph.left(1));
    return pm;
}

namespace {
// The sizes a menu, the toolbar and a title bar ask for.
constexpr int kSizes[] = {16, 24, 32};

// The smallest tile that covers the size asked for (the largest when none does).
int tileFor(const QSize& size)
{
    const int want = qMax(size.width(), size.height());
    for (int s : kSizes)
        if (s >= want)
            return s;
    // Anything above 32, such as 48, gets the 32 tile.
    return kSizes[std::size(kSizes) - 1];
}

// An icon whose tiles are drawn the first time a size of it is shown, not
// when it is made: the main window's hundred menu items would otherwise draw
// three tiles each, Chinese glyphs and all, before the login could show.
// A size asked for between the three is the next larger tile scaled down.
class TileIconEngine : public QIconEngine {
public:
    TileIconEngine(const QString& glyph, const QColor& colour) : glyph_(glyph), colour_(colour) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        Q_UNUSED(state);
        if (size.isEmpty())
            return {};
        const int tile = tileFor(size);
        // Packs the mode, tile, width and height into one number, 16 bits each, so every mode and
        // asked size keeps its own cached pixmap.
        const quint64 key = (quint64(mode) << 48) | (quint64(tile) << 32) | (quint64(size.width()) << 16) |
                            quint64(size.height());
        auto it = cache_.constFind(key);
        if (it != cache_.constEnd())
            return *it;
        QPixmap pm = Tile(glyph_, colour_, tile);
        // Only a tile larger than the asked size is shrunk: 20×20 gets the 24 tile scaled to 20,
        // while 48×48 gets the 32 tile unscaled.
        if (pm.size() != size && (pm.width() > size.width() || pm.height() > size.height()))
            pm = pm.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Disabled, active and selected looks come from the current style applied to the normal
        // tile.
        if (mode != QIcon::Normal && qApp) {
            QStyleOption option;
            option.palette = QApplication::palette();
            const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, pm, &option);
            if (!generated.isNull())
                pm = generated;
        }
        cache_.insert(key, pm);
        return pm;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // Asks in device pixels: a 16×16 rectangle at ratio 2 asks for 32×32 and draws the 32 tile
        // at 16 logical pixels.
        QPixmap pm = pixmap(rect.size() * dpr, mode, state);
        pm.setDevicePixelRatio(dpr);
        // A rectangle larger than the largest tile gets the tile in its middle.
        const QSizeF drawn = QSizeF(pm.size()) / dpr;
        painter->drawPixmap(QPointF(rect.x() + (rect.width() - drawn.width()) / 2,
                                    rect.y() + (rect.height() - drawn.height()) / 2),
                            pm);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int tile = tileFor(size);
        // Reports the size pixmap would return: 20×20 gives 20×20, 48×48 gives 32×32, and 16×24
        // gives 16×16.
        return QSize(tile, tile).scaled(size, Qt::KeepAspectRatio).boundedTo(QSize(tile, tile));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> out;
        for (int s : kSizes)
            out << QSize(s, s);
        return out;
    }

    // The copy starts with an empty cache and redraws its tiles when they are first shown.
    QIconEngine* clone() const override { return new TileIconEngine(glyph_, colour_); }
    QString key() const override { return QStringLiteral("ShellArtTile"); }
    bool isNull() override { return false; }

private:
    QString glyph_;
    QColor colour_;
    QHash<quint64, QPixmap> cache_;
};
}

QIcon Icon(const QString& glyph, const QColor& colour)
{
    // Trimming here means the engine keeps only the character that gets drawn.
    return QIcon(new TileIconEngine(glyph.left(1), colour));
}
}
