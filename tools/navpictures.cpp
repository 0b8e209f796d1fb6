// Draws the group buttons of the navigation window: picture/e<n>.jpg (not
// chosen) and picture/d<n>.jpg (chosen) for the ten groups, 150 x 35 pixels.
// Run once after changing the artwork and commit the pictures:
//   QT_QPA_PLATFORM=offscreen ./navpictures resources/picture
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {
// The same order and colours as the navigation window's groups.
const char* const kTitles[10] = {"采购管理", "销售管理", "仓库管理", "价保返利", "财务管理",
                                 "手机维修", "统计查询", "数据维护", "基本设置", "系统管理"};
const QColor kColours[10] = {
    QColor(0x2e, 0x7d, 0x32), QColor(0xc6, 0x28, 0x28), QColor(0x6d, 0x4c, 0x41), QColor(0x8e, 0x24, 0xaa),
    QColor(0xef, 0x6c, 0x00), QColor(0x00, 0x83, 0x8f), QColor(0x28, 0x35, 0x93), QColor(0x45, 0x5a, 0x64),
    QColor(0x15, 0x65, 0xc0), QColor(0x55, 0x8b, 0x2f)};

QImage draw(int n, bool chosen)
{
    const QColor c = kColours[n - 1];
    const QString title = QString::fromUtf8(kTitles[n - 1]);
    QImage img(150, 35, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient g(0, 0, 0, 35);
    if (chosen) {
        g.setColorAt(0, c.lighter(125));
        g.setColorAt(1, c.darker(110));
    } else {
        g.setColorAt(0, QColor(0xe6, 0xf1, 0xfb));
        g.setColorAt(1, QColor(198, 223, 247));
    }
    p.fillRect(img.rect(), g);
    p.setPen(chosen ? c.darker(140) : QColor(0xa9, 0xc8, 0xe8));
    p.drawLine(0, 34, 149, 34);

    // A round badge with the group's first character.
    QPainterPath badge;
    badge.addEllipse(QRectF(8, 5, 25, 25));
    p.fillPath(badge, chosen ? QColor(255, 255, 255) : c);
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setBold(true);
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(chosen ? c : Qt::white);
    p.drawText(QRectF(8, 5, 25, 25), Qt::AlignCenter, title.left(1));

    f.setPixelSize(15);
    p.setFont(f);
    p.setPen(chosen ? Qt::white : c.darker(125));
    p.drawText(QRectF(42, 0, 96, 35), Qt::AlignVCenter | Qt::AlignLeft, title);

    if (chosen) {
        // A pointer towards the function panel.
        QPainterPath arrow;
        arrow.moveTo(150, 10);
        arrow.lineTo(141, 17.5);
        arrow.lineTo(150, 25);
        arrow.closeSubpath();
        p.fillPath(arrow, Qt::white);
    }
    return img;
}
}

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("picture");
    QDir().mkpath(out);
    for (int n = 1; n <= 10; ++n) {
        for (bool chosen : {false, true}) {
            const QString file = QStringLiteral("%1/%2%3.jpg").arg(out).arg(QChar(chosen ? u'd' : u'e')).arg(n);
            if (!draw(n, chosen).save(file, "JPG", 92)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
