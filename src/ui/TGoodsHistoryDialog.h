#pragma once
// The history dialog of one goods item that the line dialogs open (商品进货历史记录,
// 商品销售历史记录): its journal rows of one kind with the partner of each, a
// partner box that narrows them, 刷新 that lists them all again, and the serials
// of a row on a double click or 查看串号. The opener (ShowGoodsHistoryIn) names
// the goods item and has loaded DM->AQRTemp4.
//
// A concrete dialog declares its history, its partner and its names:
//
//   Tfrmrksp_select_rkinfo() : TGoodsHistoryDialog({"frmrksp_select_rkinfo", "商品进货历史记录",
//       &GoodsHistory::Purchases(), "查询供货商名称：", Sql::InEntryOrder("select ghsmc from ghsxx"),
//       "ghs", "供货商", 120, "BtnClose", "BtnRefresh"}) {}
#include "GoodsHistory.h"
#include "GoodsKey.h"
#include "MessageService.h"
#include "Sql.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QDialog>

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class TDBGrid;

class TGoodsHistoryDialog : public QDialog {
    Q_OBJECT
public:
    struct Declaration {
        const char* objectName = nullptr;
        QString caption;                     // the design caption; the opener names the goods
        const GoodsHistory* history = nullptr;
        QString partnerCaption;              // "查询供货商名称："
        QString partnerListSql;              // the names the partner box offers, in table order
        QString partnerColumn, partnerTitle; // the grid's partner column: "ghs", "供货商"
        int partnerWidth = 120;
        const char* closeName = nullptr;     // 关闭(&X)
        const char* refreshName = nullptr;   // 刷新(&R)
    };

    QPushButton* CloseButton;
    QPushButton* RefreshButton;
    QComboBox* Edit1;                        // the partner box
    TDBGrid* DBGridEh1;
    QMenu* PopupMenu1;
    QAction* N1;                             // 查看串号
    GoodsKey Goods;                          // the goods item whose history it shows

    void FormShow();
    void Edit1Change();                      // the rows of the partner typed or picked
    void RefreshClick();                     // every row again, the partner box emptied
    void N1Click();
    void done(int r) override;

protected:
    explicit TGoodsHistoryDialog(const Declaration& d, QWidget* parent = nullptr);

private:
    const GoodsHistory* history_;
};

// The history button of a line dialog: "没有该商品的" + word + "记录！" when the goods
// item has none; otherwise the rows in DM->AQRTemp4 and the dialog, through its
// instance variable, captioned "商品“" + name + "”的" + word + "历史记录".
template <class Dialog>
void ShowGoodsHistoryIn(Dialog*& instance, const GoodsHistory& history, const GoodsKey& goods, const QString& word)
{
    try {
        WaitCursor wait;
        if (!history.Exists(goods)) {
            MessageBox(QStringLiteral("没有该商品的") + word + QStringLiteral("记录！"), QStringLiteral("提示"),
                       Mb::Ok | Mb::IconInformation);
            return;
        }
        const BoundSql rows = history.Of(goods);
        DM->AQRTemp4->setSQL(rows.sql, rows.params);
        DM->AQRTemp4->Open();
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    instance = new Dialog;
    instance->Goods = goods;
    instance->setWindowTitle(QStringLiteral("商品“") + goods.spmc + QStringLiteral("”的") + word +
                             QStringLiteral("历史记录"));
    instance->exec();
    delete instance;
    instance = nullptr;
}
