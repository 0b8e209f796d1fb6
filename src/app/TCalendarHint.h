#pragma once
// The calendar's pop-up that shows the text of the day under the mouse. Lines
// of the form "label=text" get their label in red in a column of its own. The
// mouse passes through it.
#include <QWidget>

class TCalendarHint : public QWidget {
    Q_OBJECT
public:
    explicit TCalendarHint(QWidget* parent = nullptr);
    QString Text() const { return m_text; }
    void setText(const QString& text); // re-measures; shown when not empty
    int Alpha() const { return m_alpha; }
    void setAlpha(int alpha);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_text;
    int m_alpha = 255;
    int m_labelWidth = 0;
};
