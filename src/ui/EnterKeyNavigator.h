#pragma once
// Enter moves the focus to the next field of an entry form, in the form's own
// order, and from the last field to the button that completes the form; Enter
// on that button presses it.
#include <QObject>
#include <QList>

class QPushButton;
class QWidget;

class EnterKeyNavigator : public QObject {
    Q_OBJECT
public:
    EnterKeyNavigator(const QList<QWidget*>& order, QPushButton* last, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QList<QWidget*> order_;
    QPushButton* last_;
};
