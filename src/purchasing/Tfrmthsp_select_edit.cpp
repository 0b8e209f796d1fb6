#include "Tfrmthsp_select_edit.h"
#include "MessageService.h"
#include "NumberEdit.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "share.h"
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmthsp_select_edit* frmthsp_select_edit = nullptr;

Tfrmthsp_select_edit::Tfrmthsp_select_edit(QWidget* parent)
    : ReturnLineDialog(parent, "frmthsp_select_edit", QStringLiteral("修改退货商品信息"),
                       QStringLiteral("鼠标右键，可弹出高级菜单"), QString())
{
    connect(Btnok, &QPushButton::clicked, this, &Tfrmthsp_select_edit::BtnokClick);

    QGridLayout* lists = addChosenList();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btnok);
    buttons->addWidget(Btnclose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(goodsForm());
    layout->addLayout(lists);
    layout->addLayout(buttons);
}

void Tfrmthsp_select_edit::LoadLine(const PurchaseReturnLine& line, qint64 limit, const QStringList& serialsInStock)
{
    line_ = line;
    showGoods(line.goods, line.dw, line.cd);
    Lblkcsl->setText(QString::number(limit));
    Edtthjg->setText(MoneyText(line.jhj));
    Edtthsl->setText(QString::number(line.sl));
    const QStringList chosen = StockTables::SplitSerials(line.ch);
    chooseSerials(chosen);
    offerSerials(serialsInStock, chosen);
}

void Tfrmthsp_select_edit::BtnokClick()
{
    if (!NumberEdit::Exit(Edtthjg))
        return;
    finishLine(Edtthjg, [&] {
        const qint64 sameGoods = ReturnLineFromDocument
                                     ? PurchaseReturnSelection::DocumentQuantity(line_.goods, PurchaseReturnNumber)
                                     : PurchaseReturnSelection::CandidateQuantity(line_.goods);
        if (auto p = PurchaseReturnSelection::CheckEditLine(Edtthsl->text(), Lblkcsl->text().toLongLong(),
                                                            ListBox1->count(), CheckList->count(), sameGoods,
                                                            line_.sl))
            return Refuse(*p);
        const qint64 quantity = TrimBlanks(Edtthsl->text()).toLongLong();
        const Money price = NumberEdit::MoneyValue(Edtthjg);
        if (!amountFits(price, quantity, ReturnLineFromDocument ? line_.id : 0, ReturnLineFromDocument ? 0 : line_.id))
            return false;
        const QString serials = StockTables::JoinSerials(ChosenSerials());
        if (ReturnLineFromDocument)
            PurchaseReturnSelection::DocumentLines().update(PurchaseReturnNumber, line_.id, price, quantity, serials);
        else
            PurchaseReturnSelection::Scratch().update(line_.id, price, quantity, serials);
        return true;
    });
}
