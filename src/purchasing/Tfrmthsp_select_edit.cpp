/*
 * Configures the shared edit-line dialog for purchase returns. documentLine_ decides where a line
 * is counted and stored: either the document PurchaseReturnNumber or the scratch candidates.
 */
#include "Tfrmthsp_select_edit.h"
#include "share.h"

Tfrmthsp_select_edit* frmthsp_select_edit = nullptr;

Tfrmthsp_select_edit::Tfrmthsp_select_edit(bool documentLine, QWidget* parent)
    : TStockLineEditDialog(parent,
                           ReturnLineDialog::Declare("frmthsp_select_edit", QStringLiteral("修改退货商品信息"),
                                                     QStringLiteral("鼠标右键，可弹出高级菜单"), QString()),
                           PurchaseReturnSelection::LineChecks()),
      Lblkcsl(StockLabel), Edtthjg(PriceEdit), Edtthsl(QuantityEdit), documentLine_(documentLine)
{
}

bool Tfrmthsp_select_edit::EditsDocumentLine() const { return documentLine_; }

qint64 Tfrmthsp_select_edit::SameGoodsQuantity() const
{
    // The same goods are counted in the same place the line is stored, the document or the
    // candidates.
    return documentLine_ ? PurchaseReturnSelection::DocumentQuantity(line().goods, PurchaseReturnNumber)
                                  : PurchaseReturnSelection::CandidateQuantity(line().goods);
}

void Tfrmthsp_select_edit::StoreLine(const DocumentLine& l)
{
    // Only the price jhj, the quantity sl and the serials ch are written back, to the row picked
    // by the line's id; document lines are further keyed by PurchaseReturnNumber.
    if (documentLine_)
        PurchaseReturnSelection::DocumentLines().update(PurchaseReturnNumber, l.id, l.jhj, l.sl, l.ch);
    else
        PurchaseReturnSelection::Scratch().update(l.id, l.jhj, l.sl, l.ch);
}
