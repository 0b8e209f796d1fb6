#pragma once
// The main window: the frame of the program, with its menus, toolbar,
// status bar and clock. Every function of the shop is opened from here (or
// from the navigation window, which calls the same handlers): the handler
// reads the operator's right, then shows the function's window modally.
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class QToolButton;
class QUrl;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    static QString AppTitle();                 // "砚澜手机销售管理系统 V3.1 单机版"
    // The caption: the title, then the company in brackets after gap; only the
    // title while no company name is set.
    static QString Caption(const QString& company, const QString& gap);
    void SetStatusText(int panel, const QString& text);
    QString StatusText(int panel) const;

    QMenuBar* MainMenu1;
    QToolBar* ToolBar1;
    QMdiArea* MdiArea;
    QTimer* Timer1;
    QLabel* StatusPanels[4];                   // operator, date, weekday, clock

    // The menu item or toolbar button with that object name (nullptr when none).
    QAction* MenuItem(const QString& name) const;
    QToolButton* ToolButton(const QString& name) const;

    // True when the window that the menu item opens is part of the program;
    // an item whose window is not yet there stays greyed.
    static bool FunctionAvailable(const QString& menuItem);
    // The right column the menu item tests first; empty when it needs none.
    static QString FunctionRight(const QString& menuItem);

    // Seams for tests: instead of exec(), ModalHook receives each window that a
    // handler created (the window is freed after the hook returns); UrlHook
    // receives what the help and web-site items would hand to the desktop and
    // answers whether a program took it.
    static std::function<void(QDialog*)> ModalHook;
    static std::function<bool(const QUrl&)> UrlHook;
    static QString HelpFile();                 // help.html beside the program

    void FormShow();
    bool FormCloseQuery();                     // the exit question; true = close
    void FormClose();
    void Timer1Timer();

    // 系统管理
    void Menu_system_likaiClick();
    void Menu_system_reloginClick();
    void Menu_system_passeditClick();
    void Menu_system_czy_add_editClick();
    void Menu_system_czy_quanxianClick();
    void Menu_system_editgsClick();
    void Menu_system_printtitlesetClick();
    void Menu_system_exitClick();
    // 采购管理
    void Menu_cg_rkClick();
    void Menu_cg_rkmanageClick();
    void Menu_cg_thClick();
    void Menu_cg_thmanageClick();
    // 销售管理
    void Menu_xs_ckClick();
    void Menu_xs_posClick();
    void Menu_xs_ckmanageClick();
    void Menu_xs_thClick();
    void Menu_xs_thmanageClick();
    // 仓库管理
    void Menu_ck_spzlClick();
    void Menu_ck_kcdbClick();
    void Menu_ck_dbmanageClick();
    void Menu_ck_pdClick();
    void Menu_ck_pdmanageClick();
    void Menu_ck_kctjClick();
    void Menu_ck_kcjjClick();
    void Menu_ck_ch_searchClick();
    // 价保返利
    void Menu_jbfl_ghsjbClick();
    void Menu_jbfl_ghsflClick();
    void Menu_jbfl_ghsjbflinfoClick();
    void Menu_jbfl_khjbClick();
    void Menu_jbfl_khflClick();
    void Menu_jbfl_khjbflinfoClick();
    // 财务管理
    void Menu_cw_gzjcClick();
    void Menu_cw_xsyjClick();
    void Menu_cw_ghsyfkClick();
    void Menu_cw_ghsytkClick();
    void Menu_cw_khyskClick();
    void Menu_cw_khyfkClick();
    // 手机维修
    void Menu_wx_gzlxClick();
    void Menu_wx_sljsClick();
    void Menu_wx_sfinfoClick();
    // 基本设置
    void Menu_BaseSet_ghsClick();
    void Menu_BaseSet_khClick();
    void Menu_BaseSet_ygClick();
    void Menu_BaseSet_ckClick();
    void Menu_BaseSet_ysClick();
    void Menu_BaseSet_dwClick();
    void Menu_BaseSet_spzlClick();
    void Menu_BaseSet_gzlxClick();
    // 统计查询
    void Menu_tj_ghsbillClick();
    void Menu_tj_spcgrkClick();
    void Menu_tj_ygcgthClick();
    void Menu_tj_spjxcClick();
    void Menu_tj_khsellClick();
    void Menu_tj_spsellinfoClick();
    void Menu_tj_yyysellClick();
    void Menu_tj_chClick();
    void Menu_tj_xsindexClick();
    void Menu_tj_khindexClick();
    void Menu_tj_yyyindexClick();
    // 数据维护
    void Menu_data_backupClick();
    void Menu_data_restoreClick();
    void Menu_data_compressClick();
    void Menu_data_clearallClick();
    // 帮助
    void Menu_help_shumingClick();
    void Menu_help_daohangClick();
    void W1Click();
    void Menu_help_vistwebClick();
    void Menu_help_aboutClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildMenus();
    void BuildToolBar();
    QAction* AddItem(QMenu* menu, const char* name, const char* caption, void (TfrmMain::*handler)(),
                     int group);
    void OpenFunction(const char* menuItem);
    void ShowModal(QDialog* dialog);
    // Hands url to the desktop (or UrlHook); notTaken when no program took it,
    // which may be a while later.
    void OpenUrl(const QUrl& url, std::function<void()> notTaken = {});

    // Qt clears it when the window goes, also while this window is being
    // destroyed, when no slot of ours may run any more.
    QPointer<QMdiSubWindow> navigationWindow_;
    bool formShown_ = false;
    bool closing_ = false;
};

extern TfrmMain* frmMain;
