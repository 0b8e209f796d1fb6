/*
 * Draws a month calendar widget: a title row, a week-name row, then six rows of seven days
 * starting at m_first. layoutCells splits the widget into 7 columns and 8 rows. It divides each
 * cell into day, lunar and festival rectangles by the two styles and the two scales, and fits the
 * fonts when auto sizing is on. Each setter that changes the layout calls layoutCells and then
 * update; a date change recomputes the first cell and emits OnChange. paintEvent reads those
 * rectangles and shrinks a cell's day area when its festival lines need more room. Mouse and key
 * handlers move the date through selectByUser, and the hint follows the pointer.
 */
#include "LssCalendar.h"
#include "ChineseCalendar.h"
#include "Clock.h"
#include "LineBreaker.h"
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

using namespace ChineseCalendar;

namespace {

QFont makeFont(const QString& family, int points, bool bold = false, bool italic = false)
{
    QFont f(family);
    f.setPointSize(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// The height text of a font really takes: a Chinese sample drawn through a
// fallback font can stand taller than the named font's own line.
int textHeight(const QFontMetrics& fm, const QString& sample)
{
    return std::max(fm.height(), fm.boundingRect(sample).height());
}

// True only when both the sample's advance and its taller measured height fit.
bool fits(const QFont& f, const QString& sample, int w, int h)
{
    const QFontMetrics fm(f);
    return fm.horizontalAdvance(sample) <= w && textHeight(fm, sample) <= h;
}

// One less than the first size from 5 on at which the sample no longer fits.
void fitFont(QFont& f, const QString& sample, int w, int h)
{
    // Worked example: if sizes 5 to 11 fit and 12 does not, the loop breaks with size 12 and the
    // font gets 11. If even 5 fails, the result is 4.
    int size = 5;
    while (size <= 1000) {
        QFont t = f;
        t.setPointSize(size);
        if (!fits(t, sample, w, h))
            break;
        ++size;
    }
    // If every size up to 1000 fits, the loop ends at 1001, and min caps the result at 1000.
    f.setPointSize(std::min(size - 1, 1000));
}

// The index order matches m_arrows, arrowAt and the cases in mousePressEvent: 0 and 3 step a year,
// 1 and 2 step a month; kArrowHints follows the same order.
const QString kArrows[4] = {QStringLiteral("《"), QStringLiteral("〈"), QStringLiteral("〉"), QStringLiteral("》")};
const QString kArrowHints[4] = {QStringLiteral("上一年"), QStringLiteral("上一月"), QStringLiteral("下一月"),
                                QStringLiteral("下一年")};

const QLocale& chinese()
{
    // Built once on first call; it gives the Chinese month and weekday words for the title font
    // sample and the hint.
    static const QLocale l(QLocale::Chinese, QLocale::China);
    return l;
}

} // namespace

// Title background and selection share the palette's active highlight. BackMonthTextFont starts at
// 240 points, which layoutCells shrinks to fit when auto font size is on.
TLssCalColors::TLssCalColors()
{
    const QPalette pal = QApplication::palette();
    const QColor activeCaption = pal.color(QPalette::Active, QPalette::Highlight);
    const QColor window = pal.color(QPalette::Base);
    const QColor windowText = pal.color(QPalette::Text);
    TitleBackColor = activeCaption;
    WeekBackColor = window;
    DayBackColor = window;
    TrailingTextColor = pal.color(QPalette::Disabled, QPalette::WindowText);
    LunarTermColor = QColor(0x00, 0x00, 0x80);
    SundayColor = Qt::red;
    SaturdayColor = QColor(0x80, 0x00, 0x00);
    HightlightBackColor = activeCaption;
    HightlightTextColor = Qt::white;
    BorderColor = QColor(0x80, 0x80, 0x80);
    GridColor = QColor(0xC0, 0xC0, 0xC0);
    ArrowColor = Qt::white;
    TitleTextFont = {makeFont(QStringLiteral("Arial Black"), 14, true), Qt::white};
    WeekTextFont = {makeFont(QStringLiteral("宋体"), 12), activeCaption};
    DayTextFont = {makeFont(QStringLiteral("Arial Black"), 10, true), windowText};
    LunarTextFont = {makeFont(QStringLiteral("宋体"), 8), windowText};
    FtvTextFont = {makeFont(QStringLiteral("宋体"), 8), Qt::red};
    BackMonthTextFont = {makeFont(QStringLiteral("Times New Roman"), 240, true, true), QColor(0xC0, 0xC0, 0xC0)};
}

// ---------------------------------------------------------------------------

TLssCalendar::TLssCalendar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LssCalendar"));
    QFont f(QStringLiteral("宋体"));
    setFont(f);
    resize(300, 210);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_hint = new TCalendarHint(this);
    // Today outside the supported years is replaced by the last day of LastYear, so m_date always
    // passes setDate's range check.
    m_date = Clock::today();
    if (m_date.year() < FirstYear || m_date.year() > LastYear)
        m_date = QDate(LastYear, 12, 31);
    computeFirstDate();
    layoutCells();
}

TLssCalendar::~TLssCalendar() = default;

void TLssCalendar::setDate(const QDate& date)
{
    // Invalid, out-of-range and unchanged dates are dropped without a signal, so OnChange means a
    // real change. Arrow or key steps past FirstYear or LastYear also stop here.
    if (!date.isValid() || date.year() < FirstYear || date.year() > LastYear || date == m_date)
        return;
    m_date = date;
    computeFirstDate();
    emit OnChange();
    update();
}

void TLssCalendar::computeFirstDate()
{
    const QDate f1(m_date.year(), m_date.month(), 1);
    // Column 1 is Sunday, or Monday with ISO weeks.
    const int w = UseISO8601 ? f1.dayOfWeek() : f1.dayOfWeek() % 7 + 1;
    // A month starting in column 1 gets a whole week of the previous month before it. Example,
    // Sunday weeks: a month starting on Wednesday gives w 4, so m_first is three days earlier; one
    // starting on Sunday goes back 7. At most 7+31 days are needed, so the 42 cells always hold
    // the month.
    m_first = (w == 1) ? f1.addDays(-7) : f1.addDays(-(w - 1));
}

void TLssCalendar::setCalColors(const TLssCalColors& colors)
{
    m_colors = colors;
    layoutCells();
    update();
}

void TLssCalendar::setLunarCalStyle(TLssCalStyle s)
{
    if (s == m_lunarStyle)
        return;
    m_lunarStyle = s;
    layoutCells();
    update();
}

void TLssCalendar::setFtvCalStyle(TLssCalStyle s)
{
    if (s == m_ftvStyle)
        return;
    m_ftvStyle = s;
    layoutCells();
    update();
}

void TLssCalendar::setVerticalScale(double v)
{
    // Near-zero values are refused because layoutCells divides the cell size by the scale.
    if (std::abs(v) < 0.001 || v == m_vScale)
        return;
    m_vScale = v;
    layoutCells();
    update();
}

void TLssCalendar::setHorizonScale(double v)
{
    if (std::abs(v) < 0.001 || v == m_hScale)
        return;
    m_hScale = v;
    layoutCells();
    update();
}

void TLssCalendar::setAutoFontSize(bool on)
{
    if (on == m_autoFont)
        return;
    m_autoFont = on;
    layoutCells();
    update();
}

// Takes a pointer to one of the public switches. Only UseISO8601 moves the first cell, and only
// ShowVertical and ChineseEar re-run layoutCells. Assigning a switch directly skips all of this,
// including the repaint.
void TLssCalendar::setDisplay(bool TLssCalendar::*flag, bool on)
{
    if (this->*flag == on)
        return;
    this->*flag = on;
    if (flag == &TLssCalendar::UseISO8601)
        computeFirstDate();
    if (flag == &TLssCalendar::ShowVertical || flag == &TLssCalendar::ChineseEar)
        layoutCells();
    update();
}

void TLssCalendar::resizeEvent(QResizeEvent*)
{
    layoutCells();
}

void TLssCalendar::layoutCells()
{
    // Seven columns and eight rows: the title, the week names and six weeks. Integer division
    // leaves any remainder pixels at the right and bottom. Example: 300×210 gives cw 42 and ch 26.
    const int cw = width() / 7, ch = height() / 8;
    m_cw = cw;
    m_ch = ch;
    // Strip sizes are the cell divided by the scale. With the defaults 2.5 and 4.0 and the example
    // cell, W = lround(16.8) = 17 and H = lround(6.5) = 7.
    const int W = int(std::lround(cw / m_hScale));
    const int H = int(std::lround(ch / m_vScale));
    const QRect none;
    // Takes exclusive right and bottom edges, so r(0, 0, cw, ch) is exactly cw by ch. All three
    // rectangles are in cell coordinates.
    const auto r = [](int l, int t, int rr, int b) { return QRect(QPoint(l, t), QPoint(rr - 1, b - 1)); };
    // When both styles name the same side, m_rL and m_rF are one rectangle, which paintEvent
    // treats as shared. When the sides differ, the bottom strip spans the full width only if it
    // holds the festival; a right-hand strip otherwise stops above it.
    switch (m_lunarStyle) {
    case csBottom:
        if (m_ftvStyle == csBottom) {
            m_rD = r(0, 0, cw, ch - H);
            m_rL = m_rF = r(0, ch - H, cw, ch);
        } else if (m_ftvStyle == csRight) {
            m_rD = r(0, 0, cw - W, ch - H);
            m_rL = r(0, ch - H, cw, ch);
            m_rF = r(cw - W, 0, cw, ch - H);
        } else {
            m_rD = r(0, 0, cw, ch - H);
            m_rL = r(0, ch - H, cw, ch);
            m_rF = none;
        }
        break;
    case csRight:
        if (m_ftvStyle == csBottom) {
            m_rD = r(0, 0, cw - W, ch - H);
            m_rL = r(cw - W, 0, cw, ch - H);
            m_rF = r(0, ch - H, cw, ch);
        } else if (m_ftvStyle == csRight) {
            m_rD = r(0, 0, cw - W, ch);
            m_rL = m_rF = r(cw - W, 0, cw, ch);
        } else {
            m_rD = r(0, 0, cw - W, ch);
            m_rL = r(cw - W, 0, cw, ch);
            m_rF = none;
        }
        break;
    case csNone:
        m_rL = none;
        if (m_ftvStyle == csBottom) {
            m_rD = r(0, 0, cw, ch - H);
            m_rF = r(0, ch - H, cw, ch);
        } else if (m_ftvStyle == csRight) {
            m_rD = r(0, 0, cw - W, ch);
            m_rF = r(cw - W, 0, cw, ch);
        } else {
            m_rD = r(0, 0, cw, ch);
            m_rF = none;
        }
        break;
    }

    const QString nine = QStringLiteral("九");
    // Fitting writes into m_colors, so FittedFonts shows the result, and setCalColors followed by
    // this call re-fits the new fonts.
    if (m_autoFont && cw > 0 && ch > 0) {
        const int dayAreaH = height() - dayAreaTop();
        // The background month number is sampled as one digit, over the whole width and 90% of the
        // day area.
        fitFont(m_colors.BackMonthTextFont.font, QStringLiteral("9"), width(), int(dayAreaH * 0.9));
        // The title sample is the selected date in the Chinese year-and-month form, fitted within
        // 80% of a row's height.
        fitFont(m_colors.TitleTextFont.font, chinese().toString(m_date, QStringLiteral("yyyy年MM月")), width(),
                int(ch * 0.8));
        // The short day name of a Chinese system is the full 星期x, as the week row draws it.
        const int wd = m_date.dayOfWeek() % 7;
        // The week font is sampled with the selected date's weekday name in 90% of a column.
        fitFont(m_colors.WeekTextFont.font, EnWeekName ? EnglishDayName(wd, 0) : ChineseWeekName(wd), int(cw * 0.9), ch);
        // The day font is sampled with the selected day as two digits inside the day rectangle.
        fitFont(m_colors.DayTextFont.font, m_date.toString(QStringLiteral("dd")), m_rD.width(), m_rD.height());
        if (!m_rL.isEmpty()) {
            // A vertical right strip shows one character a line, three lines, so its sample is one
            // character in a third of the height. Otherwise three characters must fit on one line.
            if (m_lunarStyle == csRight && ShowVertical)
                fitFont(m_colors.LunarTextFont.font, nine, m_rL.width(), m_rL.height() / 3);
            else
                fitFont(m_colors.LunarTextFont.font, nine.repeated(3), m_rL.width(), m_rL.height());
        }
        if (!m_rF.isEmpty()) {
            // A bottom festival strip must take six characters across; a right-hand one follows
            // the lunar rule.
            if (m_ftvStyle != csRight)
                fitFont(m_colors.FtvTextFont.font, nine.repeated(6), m_rF.width(), m_rF.height());
            else if (ShowVertical)
                fitFont(m_colors.FtvTextFont.font, nine, m_rF.width(), m_rF.height() / 3);
            else
                fitFont(m_colors.FtvTextFont.font, nine.repeated(3), m_rF.width(), m_rF.height());
        }
    }
    // The four arrows, vertically centred in the title row.
    QFont af = m_colors.TitleTextFont.font;
    // The arrow font is three fifths of the title size, at least 1 (14 gives 8). paintEvent
    // repeats this calculation, so the drawn arrows match these hit rectangles.
    af.setPointSize(std::max(1, af.pointSize() * 3 / 5));
    const QFontMetrics afm(af);
    const int aw = afm.horizontalAdvance(kArrows[0]), ah = afm.height();
    const int top = (ch - ah) / 2;
    // The first two arrows sit 5 pixels from the left edge, 2 apart; the last two sit 5 from the
    // right edge, 1 apart.
    m_arrows[0] = QRect(5, top, aw, ah);
    m_arrows[1] = QRect(m_arrows[0].right() + 2, top, aw, ah);
    m_arrows[3] = QRect(width() - 5 - aw, top, aw, ah);
    m_arrows[2] = QRect(m_arrows[3].left() - 1 - aw, top, aw, ah);
    update();
}

QDate TLssCalendar::CellDate(int index) const
{
    // The index is not checked: any index gives a date counted from the first cell.
    return m_first.addDays(index);
}

int TLssCalendar::CellIndex(const QDate& date) const
{
    const qint64 i = m_first.daysTo(date);
    // Days outside the 42-cell span give -1.
    return (i >= 0 && i < 42) ? int(i) : -1;
}

QRect TLssCalendar::CellRect(int index) const
{
    // Rows start below the title and week rows. Example: index 9 is column 2 of day row 1, at x =
    // 2·cw and y = 3·ch.
    return QRect((index % 7) * m_cw, dayAreaTop() + (index / 7) * m_ch, m_cw, m_ch);
}

QString TLssCalendar::TitleText() const
{
    // The sexagenary title wins over the English one, which in turn replaces the numeric year and
    // month.
    if (ChineseEar) {
        const GanZhi g = GanZhiIndexes(m_date);
        return GanZhiText(g.year) + u'(' + ZodiacName(g.year) + QStringLiteral(")年") + GanZhiText(g.month) +
               QStringLiteral("月");
    }
    if (EnWeekName)
        return EnglishMonthName(m_date.month(), 1) + u' ' + QString::number(m_date.year());
    return m_date.toString(QStringLiteral("yyyy年M月"));
}

QString TLssCalendar::WeekName(int column) const
{
    // Without ISO weeks column 0 is Sunday. With them column 0 is Monday, and column 6 gives
    // (6+1)%7 = 0, Sunday.
    const int w = (column + (UseISO8601 ? 1 : 0)) % 7; // Sunday 0
    return EnWeekName ? EnglishDayName(w, 0) : ChineseWeekName(w);
}

QString TLssCalendar::LunarText(const QDate& date) const
{
    // A solar term outranks everything. Otherwise ChineseEar shows the sexagenary day, or else the
    // lunar day. The first day of a lunar month shows its month name, leap months included.
    const QString term = SolarTermName(date);
    if (!term.isEmpty())
        return term;
    if (ChineseEar) {
        const GanZhi g = GanZhiIndexes(date);
        return g.valid ? GanZhiText(g.day) : QString();
    }
    const LunarDate l = SolarToLunar(date);
    if (!l.isValid())
        return QString();
    return l.day == 1 ? LunarMonthName(l.month, l.leap) : LunarDayName(l.day);
}

int TLssCalendar::FestivalLineHeight() const
{
    // Uses the same taller-of-two rule as font fitting, so the lines laid out here match the
    // fitted size.
    return textHeight(QFontMetrics(m_colors.FtvTextFont.font), QStringLiteral("九"));
}

QStringList TLssCalendar::FestivalCellLines(const QDate& date) const
{
    const QString text = m_ftv.FestivalText(date).text;
    // Nothing to show without festival text or without a festival strip.
    if (text.isEmpty() || m_rF.isEmpty())
        return {};
    // The one entry holds the whole text; drawStripText keeps only its first three characters.
    if (m_ftvStyle == csRight && ShowVertical)
        return {text}; // written downwards, a character a line
    const QFontMetrics fm(m_colors.FtvTextFont.font);
    const auto advance = [&fm](QChar c) { return double(fm.horizontalAdvance(c)); };
    // The width is kept 2 pixels short of the strip as a margin.
    const double width = m_rF.width() - 2;
    // A bottom strip allows two lines. A right strip allows as many whole lines as its height
    // holds, at least one; the inner max guards the division. Example: height 26 and line height
    // 12 give 2.
    const int most = m_ftvStyle == csBottom ? 2 : std::max(1, m_rF.height() / std::max(1, FestivalLineHeight()));
    QStringList lines = LineBreaker::Break(text, width, advance);
    if (lines.size() <= most)
        return lines;
    // More festivals than the cell holds: the first ones whole, then "…".
    QStringList names = text.split(u' ', Qt::SkipEmptyParts);
    while (names.size() > 1) {
        names.removeLast();
        lines = LineBreaker::Break(names.join(u' ') + QStringLiteral("…"), width, advance);
        if (lines.size() <= most)
            return lines;
    }
    // One name longer than the whole cell: as much of it as the lines hold.
    lines = lines.mid(0, most);
    // Qt cuts the final line at the width and ends it with the ellipsis.
    lines.last() = fm.elidedText(lines.last() + QStringLiteral("…"), Qt::ElideRight, int(width));
    return lines;
}

QRect TLssCalendar::CellFtvRect(const QDate& date) const
{
    // Only a bottom strip grows; a right or absent strip is returned as laid out.
    if (m_rF.isEmpty() || m_ftvStyle != csBottom)
        return m_rF;
    const int lines = int(FestivalCellLines(date).size());
    // No festival lines give need 0, and the laid-out strip comes back unchanged.
    const int need = lines * FestivalLineHeight();
    if (need <= m_rF.height())
        return m_rF;
    QRect r = m_rF;
    // The strip grows upward from its fixed bottom edge, but never above the cell's top. Example:
    // strip rows 19 to 25 with two 12-pixel lines give need 24, so the new top is 26 − 24 = 2.
    r.setTop(std::max(0, m_rF.bottom() + 1 - need));
    return r;
}

QRect TLssCalendar::CellDayRect(const QDate& date) const
{
    const QRect f = CellFtvRect(date);
    QRect d = m_rD;
    // In the bottom style the day rectangle normally ends just above m_rF, so this shrink happens
    // only when the strip has grown.
    if (m_ftvStyle == csBottom && !f.isEmpty() && f.top() < d.bottom() + 1)
        d.setBottom(f.top() - 1);
    return d;
}

QRect TLssCalendar::CellLunarRect(const QDate& date) const
{
    const QRect f = CellFtvRect(date);
    QRect l = m_rL;
    // A lunar rectangle shared with the festival is left alone, since only one of the two is drawn
    // in it. A right lunar strip above a bottom festival strip gives way like the day rectangle.
    if (!l.isEmpty() && l != m_rF && m_ftvStyle == csBottom && !f.isEmpty() && f.top() < l.bottom() + 1)
        l.setBottom(f.top() - 1);
    return l;
}

QString TLssCalendar::HintTextFor(const QDate& date) const
{
    QStringList lines;
    // The Gregorian, lunar and sexagenary lines are always present, even with empty values; a
    // festival line is added only when there is festival text.
    lines << QStringLiteral("公元= ") + chinese().toString(date, QStringLiteral("yyyy年M月d日 dddd")) +
                 QStringLiteral("  第") + QString::number(WeekOfYear(date, UseISO8601)) + QStringLiteral("周");
    // Days outside the lunar table (December 1899) get no lunar or sexagenary text.
    const LunarDate l = SolarToLunar(date);
    lines << QStringLiteral("农历= ") +
                 (l.isValid() ? ChineseYearText(l.year) + LunarMonthName(l.month, l.leap) + LunarDayName(l.day)
                              : QString());
    const GanZhi g = GanZhiIndexes(date);
    lines << QStringLiteral("干支= ") +
                 (g.valid ? GanZhiText(g.year) + u'(' + ZodiacName(g.year) + QStringLiteral(")年") +
                                GanZhiText(g.month) + QStringLiteral("月") + GanZhiText(g.day) + QStringLiteral("日")
                          : QString());
    const Festival f = m_ftv.FestivalText(date);
    if (!f.text.isEmpty())
        lines << QStringLiteral("节日= ") + f.text;
    return lines.join(u'\n');
}

void TLssCalendar::drawText(QPainter& p, const QRect& r, int flags, const QString& text) const
{
    // The shadow is a translucent black copy, drawn 1 pixel down and to the right before the text.
    // The caller's pen is restored afterwards.
    if (SmoothText && ShadowFont) {
        const QPen pen = p.pen();
        p.setPen(QColor(0, 0, 0, 80));
        p.drawText(r.translated(1, 1), flags, text);
        p.setPen(pen);
    }
    p.drawText(r, flags, text);
}

void TLssCalendar::drawStripText(QPainter& p, const QRect& strip, bool right, const QString& text) const
{
    // A bottom strip is centred across its top. A right strip is written on one line, from the
    // left and centred vertically.
    if (!right) {
        drawText(p, strip, Qt::AlignHCenter | Qt::AlignTop, text);
        return;
    }
    if (!ShowVertical) {
        drawText(p, strip, Qt::AlignLeft | Qt::AlignVCenter, text);
        return;
    }
    // Written downwards, one character a line, at most three.
    const QFontMetrics fm(p.font());
    const int lh = fm.height();
    // The first character starts one line height above the strip's first third. Example: top 0,
    // height 26 and lh 12 give y = −4, then 8 and 20.
    int y = strip.top() + strip.height() / 3 - lh;
    for (int i = 0; i < std::min<qsizetype>(3, text.size()); ++i) {
        drawText(p, QRect(strip.left() + 2, y, strip.width() - 2, lh), Qt::AlignLeft | Qt::AlignTop, text.mid(i, 1));
        y += lh;
    }
}

void TLssCalendar::paintEvent(QPaintEvent*)
{
    // The three fills below cover the whole widget, which WA_OpaquePaintEvent requires because Qt
    // does not clear it first.
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing, SmoothText);
    const TLssCalColors& c = m_colors;
    const int cw = m_cw, ch = m_ch;

    // Title.
    const QRect title(0, 0, width(), ch);
    p.fillRect(title, c.TitleBackColor);
    p.setFont(c.TitleTextFont.font);
    p.setPen(c.TitleTextFont.color);
    drawText(p, title, Qt::AlignCenter, TitleText());
    if (ShowArrow) {
        QFont af = c.TitleTextFont.font;
        af.setPointSize(std::max(1, af.pointSize() * 3 / 5));
        p.setFont(af);
        p.setPen(c.ArrowColor);
        for (int i = 0; i < 4; ++i)
            drawText(p, m_arrows[i], Qt::AlignCenter, kArrows[i]);
    }

    // Week names.
    const QRect week(0, ch, width(), ch);
    p.fillRect(week, c.WeekBackColor);
    p.setFont(c.WeekTextFont.font);
    for (int col = 0; col < 7; ++col) {
        // Same column-to-weekday mapping as WeekName, so Sunday and Saturday get their colours in
        // either week style.
        const int w = (col + (UseISO8601 ? 1 : 0)) % 7;
        p.setPen(w == 0 ? c.SundayColor : w == 6 ? c.SaturdayColor : c.WeekTextFont.color);
        drawText(p, QRect(col * cw, ch, cw, ch), Qt::AlignCenter, WeekName(col));
    }
    if (!ShowGrid) {
        p.setPen(c.WeekTextFont.color);
        p.drawLine(2, 2 * ch - 2, width() - 3, 2 * ch - 2);
    }

    // Day area background.
    const QRect days(0, dayAreaTop(), width(), height() - dayAreaTop());
    p.fillRect(days, c.DayBackColor);
    // Background image, month number, border and grid are drawn before the days, so day text lies
    // on top.
    if (ShowBackImage && !BackImage.isNull())
        p.drawPixmap(days, BackImage);
    if (ShowBackMonth) {
        p.setFont(c.BackMonthTextFont.font);
        p.setPen(c.BackMonthTextFont.color);
        drawText(p, days, Qt::AlignCenter, QString::number(m_date.month()));
    }
    if (ShowBorder) {
        p.setPen(c.BorderColor);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (ShowGrid) {
        p.setPen(c.GridColor);
        // Vertical lines start at the week row; the horizontal ones mark the top of each of the
        // six day rows.
        for (int i = 1; i <= 6; ++i)
            p.drawLine(i * cw, ch, i * cw, height());
        for (int i = 0; i < 6; ++i)
            p.drawLine(0, 2 * ch + i * ch, width(), 2 * ch + i * ch);
    }

    // The 42 days.
    const QDate today = Clock::today();
    // Both strips occupy one rectangle, so each cell shows either its festival or its lunar text.
    const bool shared = !m_rL.isEmpty() && m_rL == m_rF;
    for (int i = 0; i < 42; ++i) {
        const QDate d = CellDate(i);
        const QRect cell = CellRect(i);
        // Comparing months alone is enough, because 42 days never reach the same month a year
        // away.
        const bool inMonth = d.month() == m_date.month();
        const int w = d.dayOfWeek() % 7;
        QColor dayColor = !inMonth ? c.TrailingTextColor
                          : w == 0 ? c.SundayColor
                          : w == 6 ? c.SaturdayColor
                                   : c.DayTextFont.color;
        // The festival background comes first; the selection fill then covers it. Today's red
        // frame is drawn last, so it stays visible on the selected cell.
        const QColor back = m_ftv.FestivalBackColor(d);
        if (back.isValid())
            p.fillRect(cell, back);
        if (d == m_date) {
            p.fillRect(cell, c.HightlightBackColor);
            dayColor = c.HightlightTextColor;
            p.setPen(QPen(c.HightlightTextColor, 1, Qt::DotLine));
            p.drawRect(cell.adjusted(2, 2, -3, -3));
        }
        if (d == today) {
            p.setPen(Qt::red);
            p.drawRect(cell.adjusted(0, 0, -1, -1));
        }
        // A cell whose festival takes a second line draws its number smaller.
        const QRect dayRect = CellDayRect(d);
        QFont dayFont = c.DayTextFont.font;
        // Example: a 10-point font whose 19-pixel rectangle shrank to 9 gives 10·9/19 ≈ 4.7,
        // raised to the 5-point floor.
        if (dayRect.height() < m_rD.height() && m_rD.height() > 0)
            dayFont.setPointSizeF(std::max(5.0, dayFont.pointSizeF() * dayRect.height() / m_rD.height()));
        p.setFont(dayFont);
        p.setPen(dayColor);
        drawText(p, dayRect.translated(cell.topLeft()), Qt::AlignCenter, QString::number(d.day()));

        const QString term = SolarTermName(d);
        const QString lunar = LunarText(d);
        const Festival ftv = m_ftv.FestivalText(d);
        const QColor trailing = c.TrailingTextColor;
        const auto drawLunar = [&] {
            p.setFont(c.LunarTextFont.font);
            // Trailing days are greyed, solar terms get their own colour, and the selected day
            // overrides both.
            p.setPen(!inMonth ? trailing : !term.isEmpty() ? c.LunarTermColor : c.LunarTextFont.color);
            if (d == m_date)
                p.setPen(c.HightlightTextColor);
            drawStripText(p, CellLunarRect(d).translated(cell.topLeft()), m_lunarStyle == csRight, lunar);
        };
        const auto drawFestival = [&] {
            p.setFont(c.FtvTextFont.font);
            p.setPen(!inMonth ? trailing : ftv.colour.isValid() ? ftv.colour : c.FtvTextFont.color);
            if (d == m_date)
                p.setPen(c.HightlightTextColor);
            const QStringList lines = FestivalCellLines(d);
            // Vertical writing uses the one entry that FestivalCellLines returns.
            if (m_ftvStyle == csRight && ShowVertical) {
                drawStripText(p, m_rF.translated(cell.topLeft()), true, lines.value(0));
                return;
            }
            // Line by line from the strip's top, each centred (bottom strip) or
            // from the left (right-hand strip).
            const QRect strip = CellFtvRect(d).translated(cell.topLeft());
            const int lh = FestivalLineHeight();
            // Right-strip lines are centred as a block; bottom-strip lines run down from the top
            // of the grown strip.
            int y = m_ftvStyle == csRight ? strip.top() + (strip.height() - int(lines.size()) * lh) / 2 : strip.top();
            for (const QString& line : lines) {
                drawText(p, QRect(strip.left(), y, strip.width(), lh),
                         (m_ftvStyle == csRight ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter, line);
                y += lh;
            }
        };
        // In a shared strip the festival wins when the day has one.
        if (shared) {
            if (!ftv.text.isEmpty())
                drawFestival();
            else
                drawLunar();
        } else {
            if (!m_rL.isEmpty())
                drawLunar();
            if (!m_rF.isEmpty() && !ftv.text.isEmpty())
                drawFestival();
        }
    }
}

int TLssCalendar::cellAt(const QPoint& pos) const
{
    // Zero sizes would divide by zero. The title and week rows and negative x are not cells.
    if (m_cw <= 0 || m_ch <= 0 || pos.y() < dayAreaTop() || pos.x() < 0)
        return -1;
    const int col = pos.x() / m_cw, row = (pos.y() - dayAreaTop()) / m_ch;
    // This excludes the remainder pixels right of column 6 and anything below row 5. Example:
    // (100, 60) with cw 42 and ch 26 gives column 2, row 0, cell 2.
    if (col > 6 || row > 5)
        return -1;
    return row * 7 + col;
}

int TLssCalendar::arrowAt(const QPoint& pos) const
{
    if (!ShowArrow)
        return -1;
    for (int i = 0; i < 4; ++i)
        if (m_arrows[i].contains(pos))
            return i;
    return -1;
}

void TLssCalendar::selectByUser(const QDate& date)
{
    // m_byUser is already true when setDate emits OnChange; mouseReleaseEvent clears it.
    m_byUser = true;
    setDate(date);
}

void TLssCalendar::mousePressEvent(QMouseEvent* e)
{
    // Focus is taken for any button, so the keys work afterwards; only the left button selects.
    setFocus(Qt::MouseFocusReason);
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    const int cell = cellAt(pos);
    // A cell click wins. Arrows lie in the title row, so they are checked only outside the day
    // area. Clicking a trailing day moves the whole grid to that month.
    if (cell >= 0) {
        selectByUser(CellDate(cell));
        return;
    }
    switch (arrowAt(pos)) {
    // QDate moves a day that does not exist in the target month, such as the 31st or 29 February,
    // back to the last valid day.
    case 0: selectByUser(m_date.addYears(-1)); break;
    case 1: selectByUser(m_date.addMonths(-1)); break;
    case 2: selectByUser(m_date.addMonths(1)); break;
    case 3: selectByUser(m_date.addYears(1)); break;
    default: break;
    }
}

void TLssCalendar::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    // Dragging with the left button selects each cell the pointer crosses.
    if (e->buttons() & Qt::LeftButton) {
        const int cell = cellAt(pos);
        if (cell >= 0)
            selectByUser(CellDate(cell));
    }
    updateHint(pos);
}

void TLssCalendar::mouseReleaseEvent(QMouseEvent*)
{
    m_byUser = false;
}

void TLssCalendar::leaveEvent(QEvent*)
{
    m_hint->hide();
    // Reset so that re-entering the same cell shows the hint again.
    m_hinted = -2;
}

void TLssCalendar::updateHint(const QPoint& pos)
{
    if (!ShowHint)
        return;
    const int cell = cellAt(pos);
    const int arrow = cell < 0 ? arrowAt(pos) : -1;
    // Keys keep their ranges apart: a cell is 0 to 41, arrow i is −10 − i, and −2 means nothing.
    const int key = cell >= 0 ? cell : arrow >= 0 ? -10 - arrow : -2;
    if (key == -2) {
        m_hint->hide();
        m_hinted = -2;
        return;
    }
    // Within the same target the hint keeps its text and place instead of following the pointer.
    if (key == m_hinted && m_hint->isVisible())
        return;
    m_hinted = key;
    m_hint->setText(cell >= 0 ? HintTextFor(CellDate(cell)) : kArrowHints[arrow]);
    // 16 pixels right and below the pointer, inside the screen.
    QPoint at = mapToGlobal(pos) + QPoint(16, 16);
    if (const QScreen* s = screen()) {
        const QRect g = s->availableGeometry();
        // The hint is clamped into the screen's available area; when it is wider or taller than
        // that area, the left or top edge wins.
        at.setX(std::max(g.left(), std::min(at.x(), g.right() - m_hint->width())));
        at.setY(std::max(g.top(), std::min(at.y(), g.bottom() - m_hint->height())));
    }
    m_hint->move(at);
    m_hint->show();
}

bool TLssCalendar::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Any Shift, Ctrl or Alt combination goes to the window. The keypad flag is stripped by the
    // caller, so keypad keys act like the others.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key) {
    case Qt::Key_PageUp: selectByUser(m_date.addMonths(-1)); break;
    case Qt::Key_PageDown: selectByUser(m_date.addMonths(1)); break;
    case Qt::Key_Home: selectByUser(QDate(m_date.year(), m_date.month(), 1)); break;
    case Qt::Key_End: selectByUser(QDate(m_date.year(), m_date.month(), m_date.daysInMonth())); break;
    case Qt::Key_Left: selectByUser(m_date.addDays(-1)); break;
    case Qt::Key_Right: selectByUser(m_date.addDays(1)); break;
    case Qt::Key_Up: selectByUser(m_date.addDays(-7)); break;
    case Qt::Key_Down: selectByUser(m_date.addDays(7)); break;
    // Enter reports a click on the current date without changing it. Moves refused by setDate
    // still count as handled.
    case Qt::Key_Return:
    case Qt::Key_Enter: emit OnClick(); break;
    default: return false;
    }
    return true;
}

void TLssCalendar::keyPressEvent(QKeyEvent* e)
{
    // Keys the calendar does not use (Esc above all) reach the window.
    if (!KeyDown(e->key(), e->modifiers() & ~Qt::KeypadModifier))
        QWidget::keyPressEvent(e);
}
