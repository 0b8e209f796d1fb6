/*
 * Edits one line of a transfer, and documentLine_ decides where that line lives: the window's
 * unsaved lines of TransferNumber, or the selection's candidates. LoadTransferLine copies a
 * GoodsLine into the DocumentLine the base dialog works on. SameGoodsQuantity and StoreLine read
 * and write whichever of those two stores the line came from. TransferNumber must be handed in by
 * the opener before any of these run.
 */
#include "Tfrmdbsp_select_edit.h"
#include "FixedDialog.h"
#include "Tfrmdbsp_select_add.h"
#include "TransferSelection.h"
#include "share.h"

Tfrmdbsp_select_edit* frmdbsp_select_edit = nullptr;

Tfrmdbsp_select_edit::Tfrmdbsp_select_edit(bool documentLine, QWidget* parent)
    : TStockLineEditDialog(parent,
                           TransferLineDeclaration("frmdbsp_select_edit", QStringLiteral("修改调拨商品信息"),
                                                   QStringLiteral("鼠标右键，可弹出高级菜单"), QString()),
                           TransferSelection::LineChecks()),
      Lbldqkc(StockLabel), Edtdbsl(QuantityEdit), documentLine_(documentLine)
{
    FixedDialog(this);
}

void Tfrmdbsp_select_edit::LoadTransferLine(const GoodsLine& g, qint64 limit, const QStringList& serialsInSource)
{
    // The price stays at its default, because a transfer line has none.
    DocumentLine l;
    l.id = g.id;
    l.goods = g.goods;
    l.dw = g.dw;
    l.cd = g.cd;
    l.sl = g.sl;
    l.ch = g.ch;
    LoadLine(l, limit, serialsInSource);
}

bool Tfrmdbsp_select_edit::EditsDocumentLine() const { return documentLine_; }

qint64 Tfrmdbsp_select_edit::SameGoodsQuantity() const
{
    // Looks in the same store that StoreLine writes to, so document lines and candidates are never
    // added together.
    return documentLine_ ? TransferSelection::LineQuantity(line().goods, TransferNumber)
                                    : TransferSelection::CandidateQuantity(line().goods);
}

void Tfrmdbsp_select_edit::StoreLine(const DocumentLine& l)
{
    // Document lines are found by transfer number and ID. Candidates are found by ID alone.
    if (documentLine_)
        TransferSelection::DocumentLines().update(TransferNumber, l.id, Money(), l.sl, l.ch);
    else
        TransferSelection::Candidates().update(l.id, Money(), l.sl, l.ch);
}
