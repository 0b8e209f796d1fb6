#pragma once
// 万年历查询: browse any month from 1900 to 2100 with its lunar dates, solar
// terms, sexagenary names and festivals.
#include <QDialog>

class QFrame;
class TLssCalendar;

class Tfrmwnl : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmwnl(QWidget* parent = nullptr);

    QFrame* Panel1;
    TLssCalendar* LssCalendar1;

    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;
};

extern Tfrmwnl* frmwnl;
