#pragma once
// The main window: the frame of the program, with its menus, toolbar,
// status bar and clock.
#include <QMainWindow>

class QLabel;
class QTimer;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    static QString AppTitle();                 // "砚澜手机销售管理系统 V3.1 单机版"
    void SetStatusText(int panel, const QString& text);
    QString StatusText(int panel) const;

    QTimer* Timer1;
    QLabel* StatusPanels[4];

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Timer1Timer();
    void FormShow();
};

extern TfrmMain* frmMain;
