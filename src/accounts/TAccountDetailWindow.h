#pragma once
// The goods lines of the document an account list stands on (采购入库明细,
// 采购退货明细, 价保明细, 返利明细, 销售出库明细, 销售退货明细), read into
// DM->AQRTemp4 when the window shows: a read-only grid with its footers,
// title-click sort, export, print and close, and for goods with serials the
// current line's serials (button, popup, double click). Only the document's
// saved lines are listed, never lines another computer is still entering under
// the same number.
//
// A concrete window declares its caption, table and columns:
//
//   class Tfrmghsfk_rkinfo : public TAccountDetailWindow {
//       Tfrmghsfk_rkinfo(QWidget* p) : TAccountDetailWindow(p) {
//           Declaration d; d.caption = "供货商应付款单据_采购入库明细详单";
//           d.table = "rkinfo"; d.key = "rkid"; d.stamp = "rkrq"; d.listKey = "rkid";
//           d.columns = {…}; d.serials = true; …
//           declare(d);
//       }
//   };
//
// A window that serves two kinds of document (price protection and rebates) is
// told which by the caption its opener gives it, and overrides Source.
#include "TDBGrid.h"
#include "TQueryWindow.h"
#include <QList>
#include <QSize>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

class TAccountDetailWindow : public TQueryWindow {
    Q_OBJECT
public:
    // Where the lines come from and what export and print say.
    struct Source {
        QString table;                       // rkinfo
        QString key;                         // rkid: the document's number in the lines
        QString stamp;                       // rkrq: the date a save stamps on saved lines
        QString fields = QStringLiteral("*");
        QString exportQuestion;              // "确实要导出采购商品入库明细数据到EXCEL文件吗？"
        QString printTitle;                  // "采购入库明细信息"
    };
    struct Declaration {
        const char* objectName = nullptr;
        QString caption;                     // empty: the opener gives it
        QSize size{696, 443};
        Source source;
        QString listKey;                     // the number's column in the account list (DM->AQRTemp)
        QList<TColumnEh> columns;
        bool serials = false;
        QString nothingToExport;             // "表格内没有要导出的入库明细数据！"
        QString nothingToPrint;              // "没有要打印的采购商品入库明细数据！"
    };

    QToolButton* TBtnViewch = nullptr;       // with serials only
    TDBGrid* DBGridEh1 = nullptr;            // DM->AQRTemp4
    QMenu* PopupMenu1 = nullptr;
    QAction* SubMenu_ViewCh = nullptr;       // with serials only

    void FormShow() override;                // the document's saved lines
    void TBtnExportClick();
    void TBtnPrintClick();
    void TBtnViewchClick();

protected:
    explicit TAccountDetailWindow(QWidget* parent = nullptr);
    void declare(const Declaration& d);
    // The lines' source as the window is shown (the caption may choose it).
    virtual Source CurrentSource() const { return decl_.source; }
    // The caption chooses the source: export and print follow it.
    void changeEvent(QEvent* e) override;

private:
    TQueryPage::GridTexts texts() const;
    TQueryPage* page_ = nullptr;
    Declaration decl_;
};
