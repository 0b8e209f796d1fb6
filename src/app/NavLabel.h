#pragma once
// A picture or caption of the navigation window that reacts to a click.
#include <QLabel>

class NavLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};
