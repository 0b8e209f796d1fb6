/*
 * Edits one sales-return line, either an unsaved document line or a selection candidate, as the
 * constructor flag decides. LoadReturnLine ties the dialog to the line's sales record.
 * SameGoodsQuantity counts what the same side already takes of that record. StoreLine writes the
 * price, quantity and serials back through that side's update.
 */
#include "Tfrmxsth_select_edit.h"
#include "FixedDialog.h"
#include "SalesReturnLineDialog.h"
#include "share.h"
#include <QLabel>

Tfrmxsth_select_edit* frmxsth_select_edit = nullptr;

Tfrmxsth_select_edit::Tfrmxsth_select_edit(bool documentLine, QWidget* parent)
    : TStockLineEditDialog(parent,
                           SalesReturnLineDialog::Declare("frmxsth_select_edit", QStringLiteral("修改销售退货商品信息"),
                                                          "Edttsjg", QStringLiteral("鼠标右键，可弹出高级菜单"), QString()),
                           SalesReturnSelection::LineChecks()),
      Lblxsid(SalesReturnLineDialog::SaleNumberLabel(this)), Lblxssl(StockLabel), Edttsjg(PriceEdit),
      Edttssl(QuantityEdit), documentLine_(documentLine)
{
    FixedDialog(this);
}

void Tfrmxsth_select_edit::LoadReturnLine(const DocumentLine& line,
                                          const std::optional<SalesReturnSelection::SalesRecord>& record)
{
    // Without a record, the id stays 0, no serials are offered and the limit passed to LoadLine
    // stays 0.
    record_ = record ? record->id : 0;
    Lblxsid->setText(record ? record->xsid : QString());
    QStringList offer;
    qint64 limit = 0;
    if (record) {
        // The line's id goes in the third argument for a document line and in the fourth for a
        // candidate, with 0 in the other.
        offer = SalesReturnSelection::SerialsOnOffer(*record, SalesReturnNumber,
                                                     documentLine_ ? line.id : 0,
                                                     documentLine_ ? 0 : line.id);
        // The record less what the other side takes of it: a candidate shares it with
        // the document's lines, a line with the candidates of an open selection.
        limit = record->sl - (documentLine_
                                  ? SalesReturnSelection::CandidateQuantity(record->id)
                                  : SalesReturnSelection::DocumentQuantity(record->id, SalesReturnNumber));
    }
    LoadLine(line, limit, offer);
}

bool Tfrmxsth_select_edit::EditsDocumentLine() const { return documentLine_; }

qint64 Tfrmxsth_select_edit::SameGoodsQuantity() const
{
    // Counts by record_, the stored id, so a line whose record is gone is counted against id 0.
    return documentLine_ ? SalesReturnSelection::DocumentQuantity(record_, SalesReturnNumber)
                                       : SalesReturnSelection::CandidateQuantity(record_);
}

void Tfrmxsth_select_edit::StoreLine(const DocumentLine& l)
{
    if (documentLine_)
        SalesReturnSelection::UpdateDocumentLine(SalesReturnNumber, l.id, l.jhj, l.sl, l.ch);
    else
        SalesReturnSelection::UpdateCandidate(SalesReturnNumber, l.id, l.jhj, l.sl, l.ch);
}
