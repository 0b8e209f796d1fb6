/*
 * Builds the dialog that fills in one new candidate line of the transfer selection.
 * TransferLineDeclaration names the stock-left label and the quantity edit and sets no price
 * field. The constructor passes that declaration, the serial captions and TransferSelection's line
 * checks to the stock-line add dialog. LoadTransferGoods feeds in the picked goods row with an
 * empty price, and a finished line is handed to TransferSelection as a candidate.
 */
#include "Tfrmdbsp_select_add.h"
#include "FixedDialog.h"
#include "TransferSelection.h"
#include <QLabel>
#include <QListWidget>

Tfrmdbsp_select_add* frmdbsp_select_add = nullptr;

TStockLineDialog::Declaration TransferLineDeclaration(const char* objectName, const QString& caption,
                                                      const QString& checkListHint, const QString& quantityEmpty)
{
    TStockLineDialog::Declaration d;
    d.objectName = objectName;
    d.caption = caption;
    d.stockName = "Lbldqkc";
    d.stockCaption = QStringLiteral("当前库存：");
    d.quantityName = "Edtdbsl";
    d.quantityCaption = QStringLiteral("调拨数量：");
    // This is what the quantity edit starts with: the add dialog passes "1", and the edit dialog
    // passes an empty string.
    d.quantityEmpty = quantityEmpty;
    d.serialsHint = checkListHint;
    return d;
}

Tfrmdbsp_select_add::Tfrmdbsp_select_add(QWidget* parent)
    : TStockLineAddDialog(parent,
                          TransferLineDeclaration("frmdbsp_select_add", QStringLiteral("填写调拨商品信息"),
                                                  QStringLiteral("单击鼠标右键，弹出高级菜单！"), QStringLiteral("1")),
                          {QStringLiteral("扫描或输入手机串号后回车："), QStringLiteral("请在下表内选择要调拨的手机串号："),
                           QStringLiteral("欲调拨手机串号"), QString(), QString()},
                          TransferSelection::LineChecks()),
      Lbldqkc(StockLabel), Edtdbsl(QuantityEdit)
{
    FixedDialog(this);
}

void Tfrmdbsp_select_add::LoadTransferGoods(const GoodsKey& goods, const QString& dw, const QString& cd,
                                            qint64 stockLeft, const QStringList& serials)
{
    // Money() is an empty price, because transfer lines carry no price.
    LoadGoods(goods, dw, cd, Money(), stockLeft, serials);
    // When the source holds a single serial of the goods, it is ticked at once, so that phone
    // needs no click.
    if (CheckList->count() == 1)
        CheckList->item(0)->setCheckState(Qt::Checked);
}

void Tfrmdbsp_select_add::AddCandidate(const DocumentLine& line) { TransferSelection::AddCandidate(line); }
