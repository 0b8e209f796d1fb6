/*
 * Sets commission rates for one goods category at a time. Cmbsplb lists top-level categories, and
 * picking one shows its stored rates. The exception is CategoryStore::AccessoriesName, which fills
 * Cmbsplb_xl with its children and asks for one. SelectedCategoryId follows the last category
 * shown, and BtnokClick writes to it after a yes/no question. filling_ is raised while the boxes
 * are refilled, so their index-change handlers ignore those changes.
 */
#include "Tfrmspzl_tj.h"
#include "CategoryStore.h"
#include "EnterKeyNavigator.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "MasterForms.h"
#include "NumberEdit.h"
#include "Sql.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmspzl_tj* frmspzl_tj = nullptr;

Tfrmspzl_tj::Tfrmspzl_tj(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmspzl_tj"));
    setWindowTitle(QStringLiteral("批量设置商品的提成率"));
    auto* form = new QFormLayout;
    Cmbsplb = FormCombo(form, "Cmbsplb", QStringLiteral("商品类别："), false);
    Cmbsplb_xl = FormCombo(form, "Cmbsplb_xl", QStringLiteral("小    类："), false);
    Edtsjtcl = FormEdit(form, "Edtsjtcl", QStringLiteral("调整上述商品类别的售价提成率："), QStringLiteral("%"));
    Edtlrtcl = FormEdit(form, "Edtlrtcl", QStringLiteral("调整上述商品类别的利润提成率："), QStringLiteral("%"));
    Edtgdtcje = FormEdit(form, "Edtgdtcje", QStringLiteral("调整上述商品类别的固定提成金额："), QStringLiteral("元"));
    form->addRow(new QLabel(QStringLiteral("总提成率=售价提成率+利润提成率+固定提成金额"), this));
    NumberEdit::install(Edtsjtcl, NumberEdit::Money, NumberEdit::NotValid);
    NumberEdit::install(Edtlrtcl, NumberEdit::Money, NumberEdit::NotValid);
    NumberEdit::install(Edtgdtcje, NumberEdit::Money, NumberEdit::NotMoney);

    Btnok = DialogButton(this, "Btnok", QStringLiteral("确定(&O)"));
    Btnclose = DialogButton(this, "Btnclose", QStringLiteral("取消(&C)"));
    connect(Btnok, &QPushButton::clicked, this, &Tfrmspzl_tj::BtnokClick);
    connect(Btnclose, &QPushButton::clicked, this, &Tfrmspzl_tj::BtnCloseClick);
    // Both handlers are skipped while filling_ is set, so clear and addItems do not start a lookup
    // or the sub-category prompt.
    connect(Cmbsplb, &QComboBox::currentIndexChanged, this, [this] { if (!filling_) CmbsplbChange(); });
    connect(Cmbsplb_xl, &QComboBox::currentIndexChanged, this, [this] { if (!filling_) Cmbsplb_xlChange(); });
    new EnterKeyNavigator({Edtsjtcl, Edtlrtcl, Edtgdtcje}, Btnok, this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btnok);
    buttons->addWidget(Btnclose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // FormShow runs here and again after each successful save, putting the form back to zeros and
    // no category.
    FormShow();
    FixedDialog(this);
}

void Tfrmspzl_tj::FormShow()
{
    for (QLineEdit* e : {Edtsjtcl, Edtlrtcl, Edtgdtcje})
        e->setText(QStringLiteral("0"));
    filling_ = true;
    Cmbsplb->clear();
    Cmbsplb_xl->clear();
    SelectedCategoryId = 0;
    Guarded([&] { Cmbsplb->addItems(CategoryStore::topLevelNames()); });
    // Index -1 leaves no category chosen, so BtnokClick asks for one.
    Cmbsplb->setCurrentIndex(-1);
    filling_ = false;
}

// An unknown name leaves SelectedCategoryId and the edits as they were. The rates show through
// text() and the fixed amount through text2().
void Tfrmspzl_tj::showCategory(const QString& name)
{
    auto c = CategoryStore::byName(name);
    if (!c)
        return;
    SelectedCategoryId = c->id;
    Edtsjtcl->setText(c->sjtc.text());
    Edtlrtcl->setText(c->lrtc.text());
    Edtgdtcje->setText(c->gdtc.text2());
}

void Tfrmspzl_tj::CmbsplbChange()
{
    const QString name = Cmbsplb->currentText();
    if (name.isEmpty())
        return;
    try {
        filling_ = true;
        Cmbsplb_xl->clear();
        filling_ = false;
        // Any other category is shown directly, with the sub-category box left empty.
        if (name != CategoryStore::AccessoriesName) {
            showCategory(name);
            return;
        }
        auto acc = CategoryStore::byName(name);
        // For the accessories category the id is the parent's, or 0 if not found, until a
        // sub-category is picked. The edits go to zero so no earlier rates stay on screen.
        SelectedCategoryId = acc ? acc->id : 0;
        filling_ = true;
        Cmbsplb_xl->addItems(CategoryStore::childNames(SelectedCategoryId));
        Cmbsplb_xl->setCurrentIndex(-1);
        filling_ = false;
        Edtsjtcl->setText(QStringLiteral("0"));
        Edtlrtcl->setText(QStringLiteral("0"));
        Edtgdtcje->setText(QStringLiteral("0.00"));
        MessageBox(QStringLiteral("请再选择小类！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        Cmbsplb_xl->setFocus();
    } catch (const DbError& e) {
        // Reset here because the throw can come between raising and lowering filling_.
        filling_ = false;
        ShowError(e.message());
    }
}

void Tfrmspzl_tj::Cmbsplb_xlChange()
{
    if (Cmbsplb_xl->currentText().isEmpty())
        return;
    Guarded([&] { showCategory(Cmbsplb_xl->currentText()); });
}

void Tfrmspzl_tj::BtnokClick()
{
    const QString category = Cmbsplb->currentText();
    if (category.isEmpty()) {
        MessageBox(QStringLiteral("请选择要设置提成率的商品类别！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        Cmbsplb->setFocus();
        return;
    }
    const bool accessories = category == CategoryStore::AccessoriesName;
    const QString sub = Cmbsplb_xl->currentText();
    // The accessories category needs a sub-category, whose id Cmbsplb_xlChange put into
    // SelectedCategoryId.
    if (accessories && sub.isEmpty()) {
        MessageBox(QStringLiteral("请再选择配件类的小类！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        Cmbsplb_xl->setFocus();
        return;
    }
    if (!NumberEdit::CheckAll(this))
        return;
    // The trimmed texts serve only the question. For a category with 5, 2 and 10 it reads
    // …售价提成率为〖5%〗，利润提成率为〖2%〗，…固定提成金额为〖10〗元吗？ The values written are read again through MoneyValue.
    const QString sale = TrimBlanks(Edtsjtcl->text());
    const QString profit = TrimBlanks(Edtlrtcl->text());
    const QString fixed = TrimBlanks(Edtgdtcje->text());
    const QString question = accessories
        ? QStringLiteral("确实要调整商品类别【配件类】，小类【") + sub + QStringLiteral("】的售价提成率\n\n为〖") + sale +
              QStringLiteral("%〗，利润提成率为〖") + profit + QStringLiteral("%〗，固定提成金额为〖") + fixed + QStringLiteral("〗元吗？")
        : QStringLiteral("确实要调整商品类别【") + category + QStringLiteral("】的售价提成率为〖") + sale +
              QStringLiteral("%〗，利润提成率为〖") + profit + QStringLiteral("%〗，\n\n固定提成金额为〖") + fixed + QStringLiteral("〗元吗？");
    if (MessageBox(question, QStringLiteral("提示"), Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    // When Guarded returns false, no success is reported and the form keeps its values for another
    // try.
    if (!Guarded([&] {
        CategoryStore::setGoodsCommission(SelectedCategoryId, NumberEdit::MoneyValue(Edtsjtcl),
                                          NumberEdit::MoneyValue(Edtlrtcl), NumberEdit::MoneyValue(Edtgdtcje));
    }))
        return;
    MessageBox(QStringLiteral("商品类别【") + (accessories ? sub : category) + QStringLiteral("】提成率批量调整成功！"),
               QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    FormShow();
}
