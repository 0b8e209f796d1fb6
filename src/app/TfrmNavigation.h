#pragma once
// 导航: the picture menu inside the main window. Ten group buttons down the
// left; the functions of the chosen group to their right. Every picture and
// caption calls the main window's handler of its function, so rights are
// tested exactly as from the menu.
#include "NavLabel.h"
#include <QWidget>

class TfrmMain;

class TfrmNavigation : public QWidget {
    Q_OBJECT
public:
    explicit TfrmNavigation(QWidget* parent = nullptr);
    ~TfrmNavigation() override;

    QLabel* lxpanel;
    QWidget* pbtn;
    NavLabel* GroupButtons[10];                // tags 1 to 10
    QWidget* panelFuncA;
    QWidget* FunctionPanels[10];               // pa1 to pa10

    void SelectNavigationGroup(int n);
    int SelectedGroup() const { return selected_; }

    // The pictures of the group buttons: picture/e<n>.jpg and picture/d<n>.jpg beside the program.
    static QString PictureFile(const QString& name);

private:
    void LoadGroupButton(int n, bool selected);
    int selected_ = 0;
};

extern TfrmNavigation* frmNavigation;
