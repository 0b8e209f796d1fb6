#pragma once
// TEMPORARY stand-in of the shared Enter navigation until the list windows are merged.
// Enter moves the focus to the next field in order, from the last one to the
// button; Enter on the button presses it.
#include <QList>
#include <QObject>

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
