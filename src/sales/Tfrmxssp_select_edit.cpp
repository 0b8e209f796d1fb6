/*
 * Edits one sales line through the generic line edit dialog, either a candidate or an unsaved
 * document line, as documentLine_ decides. LoadSalesLine puts the supplier into the hidden label
 * before the line is loaded, and that label's text then keys both the count of the same goods and
 * the store. Both paths key on the same supplier, so switching documentLine_ changes only which
 * table is read and written.
 */
#include "Tfrmxssp_select_edit.h"
#include "FixedDialog.h"
#include "share.h"
#include <QLabel>

Tfrmxssp_select_edit* frmxssp_select_edit = nullptr;

Tfrmxssp_select_edit::Tfrmxssp_select_edit(bool documentLine, QWidget* parent)
    : TStockLineEditDialog(parent,
                           SalesLineDialog::Declare("frmxssp_select_edit", QStringLiteral("修改销售商品信息"),
                                                    QStringLiteral("鼠标右键，可弹出高级菜单"), QString()),
                           SalesSelection::LineChecks()),
      Lbldqkc(StockLabel), Edtxsjg(PriceEdit), Edtxssl(QuantityEdit), Lblghs(SalesLineDialog::SupplierLabel(this)),
      documentLine_(documentLine)
{
    SalesLineDialog::WarnBelowCost(this);
    FixedDialog(this);
}

void Tfrmxssp_select_edit::LoadSalesLine(const SalesLine& line, qint64 limit, const QStringList& serialsInStock)
{
    Lblghs->setText(line.supplier);
    LoadLine(line, limit, serialsInStock);
}

bool Tfrmxssp_select_edit::EditsDocumentLine() const { return documentLine_; }

qint64 Tfrmxssp_select_edit::SameGoodsQuantity() const
{
    // The count of the same goods and supplier comes from SalesNumber's lines or from the
    // candidates, the same table that StoreLine writes to.
    return documentLine_ ? SalesSelection::DocumentQuantity(line().goods, Lblghs->text(), SalesNumber)
                                 : SalesSelection::CandidateQuantity(line().goods, Lblghs->text());
}

void Tfrmxssp_select_edit::StoreLine(const DocumentLine& l)
{
    // Only the price jhj, the quantity and the serials are written, keyed by the line id; for a
    // document line SalesNumber is also used.
    if (documentLine_)
        SalesSelection::DocumentLines().update(SalesNumber, l.id, l.jhj, l.sl, l.ch);
    else
        SalesSelection::Scratch().update(l.id, l.jhj, l.sl, l.ch);
}
