#pragma once
// 查看手机串号信息: the warehouses, and the serial numbers in stock of one
// phone model in the warehouse chosen.
#include <QDialog>

class QLabel;
class QPlainTextEdit;

class Tfrmspzl_chinfo : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmspzl_chinfo(QWidget* parent = nullptr);
    QLabel* Lblspmc;
    QLabel* Lblxhgg;
    QLabel* Lblys;
    QLabel* Lblcd;
    QLabel* Lblkcsl;
    class TDBGrid* DBGridEh1;       // 仓库列表
    QLabel* Lblch_count;
    QPlainTextEdit* MeoCh;
    void FormShow();
    void DataSource1DataChange();
protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
private:
    bool shown_ = false;
};

extern Tfrmspzl_chinfo* frmspzl_chinfo;
