#pragma once
// A month calendar drawn as a large grid: every day shows its Gregorian day,
// its lunar day or solar term and its festivals; a pop-up hint spells out the
// full Gregorian, lunar and sexagenary date of the day under the mouse.
#include "TCalendarHint.h"
#include "TFestivalList.h"
#include <QColor>
#include <QDate>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QWidget>

enum TLssCalStyle { csBottom, csRight, csNone };

// A font together with the colour it is drawn in.
struct TCalFont {
    QFont font;
    QColor color;
};

// Colours and fonts of the calendar. Assign through TLssCalendar::setCalColors
// so that the control repaints.
struct TLssCalColors {
    TLssCalColors(); // the defaults, from the system colours

    QColor TitleBackColor;
    QColor WeekBackColor;
    QColor DayBackColor;
    QColor TrailingTextColor;
    QColor LunarTermColor;
    QColor SundayColor;
    QColor SaturdayColor;
    QColor HightlightBackColor;
    QColor HightlightTextColor;
    QColor BorderColor;
    QColor GridColor;
    QColor ArrowColor;
    TCalFont TitleTextFont;
    TCalFont WeekTextFont;
    TCalFont DayTextFont;
    TCalFont LunarTextFont;
    TCalFont FtvTextFont;
    TCalFont BackMonthTextFont;
};

class TLssCalendar : public QWidget {
    Q_OBJECT
public:
    explicit TLssCalendar(QWidget* parent = nullptr);
    ~TLssCalendar() override;

    QDate Date() const { return m_date; }
    void setDate(const QDate& date); // 1900..2100 only

    const TLssCalColors& CalColors() const { return m_colors; }
    void setCalColors(const TLssCalColors& colors);
    TFestivalList& FtvList() { return m_ftv; }
    const TFestivalList& FtvList() const { return m_ftv; }

    TLssCalStyle LunarCalStyle() const { return m_lunarStyle; }
    void setLunarCalStyle(TLssCalStyle s);
    TLssCalStyle FtvCalStyle() const { return m_ftvStyle; }
    void setFtvCalStyle(TLssCalStyle s);
    double VerticalScale() const { return m_vScale; }
    void setVerticalScale(double v);
    double HorizonScale() const { return m_hScale; }
    void setHorizonScale(double v);
    bool AutoFontSize() const { return m_autoFont; }
    void setAutoFontSize(bool on);

    // Display switches: each repaints when changed.
    bool ShowVertical = false;
    bool ChineseEar = false;
    bool UseISO8601 = false;
    bool ShowBackMonth = true;
    bool ShowBackImage = false;
    bool ShowArrow = true;
    bool ShowBorder = false;
    bool ShowGrid = false;
    bool EnWeekName = false;
    bool SmoothText = false;
    bool ShadowFont = false;
    bool ShowHint = true;
    QPixmap BackImage;
    void setDisplay(bool TLssCalendar::*flag, bool on);

    // What the grid shows, in the words the painting uses.
    QDate FirstDate() const { return m_first; }       // the date of the first cell
    QDate CellDate(int index) const;                  // cells 0..41
    int CellIndex(const QDate& date) const;           // -1 when not shown
    QString TitleText() const;
    QString WeekName(int column) const;
    QString LunarText(const QDate& date) const;       // term, sexagenary day or lunar date
    // The festival text as the cell shows it: every name whole, on as many
    // lines as it needs (two at most in a bottom strip); names that do not fit
    // give way to "…" after the last whole one, and the hint names them all.
    QStringList FestivalCellLines(const QDate& date) const;
    // The cell's rectangles (in cell coordinates) once its festival lines are
    // placed: a bottom strip grows upwards by whole lines and the day number
    // and lunar text keep what is left above it.
    QRect CellDayRect(const QDate& date) const;
    QRect CellLunarRect(const QDate& date) const;
    QRect CellFtvRect(const QDate& date) const;
    int FestivalLineHeight() const;
    QString HintTextFor(const QDate& date) const;
    TCalendarHint* Hint() const { return m_hint; }

    // Layout, valid after the last resize.
    int CellWidth() const { return m_cw; }
    int CellHeight() const { return m_ch; }
    QRect DayRect() const { return m_rD; }
    QRect LunarRect() const { return m_rL; }  // empty when not shown
    QRect FtvRect() const { return m_rF; }    // empty when not shown
    QRect CellRect(int index) const;          // in widget coordinates
    QRect ArrowRect(int i) const { return m_arrows[i]; } // 0 《, 1 〈, 2 〉, 3 》
    const TLssCalColors& FittedFonts() const { return m_colors; }

    // Handlers, public so that a window and tests can drive them.
    // True when the key was the calendar's; any other key (Esc) goes on to the window.
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);


signals:
    void OnChange();
    void OnClick();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void leaveEvent(QEvent*) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    void layoutCells();
    void computeFirstDate();
    int dayAreaTop() const { return 2 * m_ch; }
    int cellAt(const QPoint& p) const; // -1 outside the day area
    int arrowAt(const QPoint& p) const;
    void selectByUser(const QDate& date);
    void updateHint(const QPoint& pos);
    void drawText(class QPainter& p, const QRect& r, int flags, const QString& text) const;
    void drawStripText(class QPainter& p, const QRect& strip, bool right, const QString& text) const;

    QDate m_date;
    QDate m_first;
    TLssCalColors m_colors;
    TFestivalList m_ftv;
    TLssCalStyle m_lunarStyle = csRight;
    TLssCalStyle m_ftvStyle = csBottom;
    double m_vScale = 4.0;
    double m_hScale = 2.5;
    bool m_autoFont = true;

    int m_cw = 0, m_ch = 0;
    QRect m_rD, m_rL, m_rF;
    QRect m_arrows[4];
    int m_hinted = -2; // the hinted cell, or an arrow as -10 - i
    bool m_byUser = false;
    TCalendarHint* m_hint = nullptr;
};
