#pragma once
// The documents handled by the staff, sales or purchases: every saved document
// of the side with its handler and money (DBGridEh1 on DM->AQRTemp, from the
// list table rebuilt when the window opens) and the saved lines of the current
// one (DBGridEh2 on DM->AQRTemp2); serial numbers of a line, the reprint of one
// document and the printed list of all listed documents. Documents saved while
// the window is open show when it is opened again.
#include "StaffDocuments.h"
#include "TQueryWindow.h"

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class TADOQuery;
class TDBGrid;

class TStaffDocumentsWindow : public TQueryWindow {
    Q_OBJECT
public:
    QToolButton* TBtnChinfo;
    QMenu* PopupMenu2;            // the print button's menu
    QAction* PrintOneAction;      // 打印单个单据
    QAction* PrintAllAction;      // 打印所有单据
    QMenu* PopupMenu1;            // the lines grid's menu
    QAction* SubMenu_ViewCh;      // 查看串号(&C)
    TDBGrid* DBGridEh1;
    TDBGrid* DBGridEh2;

    const StaffDocuments& documents() const { return docs_; }

    void FormShow() override;     // rebuilds the list table and lists it
    void DataSource1DataChange(); // the lines of the current document
    void ViewSerials();
    void TBtnSearchClick();
    void TBtnRefreshClick();      // the list table read again, not rebuilt
    void TBtnExportClick();
    void PrintOneClick();
    void PrintAllClick();

    // The search dialog's loading step; false after a message.
    bool LoadList(const SearchFilter& filter = {});

protected:
    struct Declaration {
        const char* objectName;
        QString caption;
        QString due, paid, outstanding;      // the money titles
        QString partnerTitle;                // "客户名称" / "供货商名称"
        QString priceField;                  // dj / jhj
        const char* printOneName;
        const char* printAllName;
        QString listTemplate;                // the printed list
    };
    TStaffDocumentsWindow(QWidget* parent, StaffDocuments::Side side, const Declaration& d);
    virtual void OpenSearch() = 0;

private:
    bool hasDocuments() const;
    TQueryPage* page_;
    StaffDocuments docs_;
    Declaration decl_;
};
