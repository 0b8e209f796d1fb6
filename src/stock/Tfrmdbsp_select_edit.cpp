#include "Tfrmdbsp_select_edit.h"
#include "MasterForms.h"
#include "NumberEdit.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "TransferSelection.h"
#include "share.h"
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmdbsp_select_edit* frmdbsp_select_edit = nullptr;

Tfrmdbsp_select_edit::Tfrmdbsp_select_edit(QWidget* parent)
    : TSerialLineDialog(parent, "frmdbsp_select_edit", QStringLiteral("修改调拨商品信息"),
                        QStringLiteral("鼠标右键，可弹出高级菜单"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    Lbldqkc = valueLabel("Lbldqkc");
    Lblchushi = valueLabel("Lblchushi");
    Lblchushi->hide();
    Edtdbsl = new QLineEdit(this);
    Edtdbsl->setObjectName(QStringLiteral("Edtdbsl"));
    NumberEdit::install(Edtdbsl, NumberEdit::Integer, NumberEdit::NotValid, QString());
    setQuantityEdit(Edtdbsl);
    QGridLayout* lists = addChosenList();
    Btnok = DialogButton(this, "Btnok", QStringLiteral("确定(&O)"));
    Btnclose = DialogButton(this, "Btnclose", QStringLiteral("取消(&C)"));
    connect(Btnok, &QPushButton::clicked, this, &Tfrmdbsp_select_edit::BtnokClick);
    connect(Btnclose, &QPushButton::clicked, this, &QDialog::reject);

    auto* group = new QGroupBox(QStringLiteral("商品信息"), this);
    auto* form = new QFormLayout(group);
    for (const auto& [caption, label] : goodsRows())
        form->addRow(caption, label);
    form->addRow(QStringLiteral("当前库存："), Lbldqkc);
    form->addRow(QStringLiteral("调拨数量："), Edtdbsl);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btnok);
    buttons->addWidget(Btnclose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(new QLabel(QStringLiteral("请在下表内选择要调拨的手机串号："), this));
    layout->addLayout(lists);
    layout->addLayout(buttons);
}

void Tfrmdbsp_select_edit::LoadLine(const GoodsLine& line, qint64 limit, const QStringList& serialsInSource)
{
    line_ = line;
    showGoods(line.goods, line.dw, line.cd);
    Lbldqkc->setText(QString::number(limit));
    Edtdbsl->setText(QString::number(line.sl));
    Lblchushi->setText(QString::number(line.sl));
    const QStringList chosen = StockTables::SplitSerials(line.ch);
    chooseSerials(chosen);
    offerSerials(serialsInSource, chosen);
}

void Tfrmdbsp_select_edit::BtnokClick()
{
    if (!NumberEdit::Exit(Edtdbsl))
        return;
    finishLine(Edtdbsl, [&] {
        const qint64 sameGoods = TransferLineFromDocument
                                     ? TransferSelection::LineQuantity(line_.goods, TransferNumber)
                                     : TransferSelection::CandidateQuantity(line_.goods);
        if (auto p = TransferSelection::CheckEditLine(Edtdbsl->text(), Lbldqkc->text().toLongLong(),
                                                      int(ChosenSerials().size()), CheckList->count(), sameGoods,
                                                      Lblchushi->text().toLongLong()))
            return Refuse(*p);
        const qint64 quantity = TrimBlanks(Edtdbsl->text()).toLongLong();
        const QString serials = StockTables::JoinSerials(ChosenSerials());
        if (TransferLineFromDocument)
            TransferSelection::DocumentLines().update(TransferNumber, line_.id, Money(), quantity, serials);
        else
            TransferSelection::Candidates().update(line_.id, Money(), quantity, serials);
        return true;
    });
}
