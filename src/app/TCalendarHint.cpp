/*
 * Draws a small always-on-top tip window that sizes itself to its text and lets the mouse pass
 * through to the calendar below. setText measures the lines, resizes the window and shows or hides
 * it; paintEvent later draws the same lines with the same font measures. Every "label=" part goes
 * into one column as wide as the widest label plus its colon, so both methods must split the text
 * the same way or the drawing would overflow its size.
 */
#include "TCalendarHint.h"
#include <QFontMetrics>
#include <QPainter>
#include <QToolTip>

// The tool-tip flags and the two attributes keep the window from taking focus or mouse input, so
// the calendar under it keeps both while it is shown.
TCalendarHint::TCalendarHint(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("CalendarHint"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(QToolTip::font());
    hide();
}

void TCalendarHint::setAlpha(int alpha)
{
    // Out-of-range values are clamped rather than refused, and then mapped to window opacity: 128
    // gives about 0.5, and 300 acts as 255.
    alpha = std::clamp(alpha, 0, 255);
    if (alpha == m_alpha)
        return;
    m_alpha = alpha;
    setWindowOpacity(alpha / 255.0);
}

void TCalendarHint::setText(const QString& text)
{
    m_text = text;
    const QFontMetrics fm(font());
    const QStringList lines = text.split(u'\n');
    m_labelWidth = 0;
    int widest = 0;
    // Lines are treated as labelled only when the whole text holds some '='; a line without one is
    // then still measured at its full width.
    const bool labelled = text.contains(u'=');
    for (const QString& line : lines) {
        if (labelled && line.contains(u'=')) {
            const QString label = line.left(line.indexOf(u'=')).trimmed() + u':';
            m_labelWidth = std::max(m_labelWidth, fm.horizontalAdvance(label));
        }
    }
    for (const QString& line : lines) {
        int w = fm.horizontalAdvance(line);
        if (labelled && line.contains(u'='))
            w = m_labelWidth + fm.horizontalAdvance(line.mid(line.indexOf(u'=') + 1));
        widest = std::max(widest, w);
    }
    // Adds five pixels of margin on each side, matching the 5-pixel origin where paintEvent starts
    // drawing.
    resize(widest + 10, fm.height() * int(lines.size()) + 10);
    // Empty text hides the window; any other text shows it.
    setVisible(!text.isEmpty());
    update();
}

void TCalendarHint::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    p.setPen(palette().color(QPalette::Dark));
    // The border rectangle is shrunk by one pixel so that its right and bottom edges stay inside
    // the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QFontMetrics fm(font());
    const bool labelled = m_text.contains(u'=');
    int y = 5;
    for (const QString& line : m_text.split(u'\n')) {
        const QRect r(5, y, width() - 5, fm.height());
        if (labelled && line.contains(u'=')) {
            const qsizetype eq = line.indexOf(u'=');
            p.setPen(Qt::red);
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, line.left(eq).trimmed() + u':');
            p.setPen(palette().color(QPalette::ToolTipText));
            // The text is shifted right by the measured label width, so it lines up with the texts
            // of the other labelled lines.
            p.drawText(r.adjusted(m_labelWidth, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, line.mid(eq + 1));
        } else {
            p.setPen(palette().color(QPalette::ToolTipText));
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, line);
        }
        y += fm.height();
    }
}
