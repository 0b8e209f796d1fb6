/*
 * Builds the goods edits of an entry dialog into two form layouts, gives each number edit its
 * NumberEdit check, and reads the edits back into a GoodsRecord. While the user types,
 * goodsNameChanged keeps the pinyin code in step with the name. recogniseCategory turns a typed
 * code or name into the category's full name and its default commission. The edit pointers are
 * null until buildGoodsFields has run, and every other method dereferences them.
 */
#include "GoodsEntryFields.h"
#include "CategoryStore.h"
#include "Guarded.h"
#include "MasterForms.h"
#include "MessageService.h"
#include "MnemonicCode.h"
#include "NumberEdit.h"
#include "Sql.h"
#include "EntryProblem.h"
#include "TextUtil.h"
#include <QComboBox>
#include <QLineEdit>

void GoodsEntryFields::buildGoodsFields(QFormLayout* left, QFormLayout* right)
{
    Edtspmc = FormEdit(left, "Edtspmc", QStringLiteral("商品名称"));
    // The name edit takes no more characters than MasterName::MaxLength.
    LimitName(Edtspmc);
    Edtpyjm = FormEdit(left, "Edtpyjm", QStringLiteral("拼音简码"));
    // A phone's name is long ("荣耀Magic V2 折叠屏 16GB+512GB 绒黑色") and the
    // user checks it, and its code, as a whole.
    const QString longName = QStringLiteral("荣耀Magic V2 折叠屏 16GB+512GB 绒黑色");
    WideEnoughFor(Edtspmc, longName);
    WideEnoughFor(Edtpyjm, MnemonicCode(longName, MnemonicMode::PinyinInitials));
    Edtxhgg = FormEdit(left, "Edtxhgg", QStringLiteral("型号规格"));
    Edtlb = FormCombo(left, "Edtlb", QStringLiteral("所属类别"));
    Edtlb->setToolTip(QStringLiteral("输入类别的拼音简码，软件自动识别。"));
    Edtdw = FormCombo(left, "Edtdw", QStringLiteral("单　　位"));
    Edtys = FormCombo(left, "Edtys", QStringLiteral("颜　　色"));
    Edtcd = FormEdit(left, "Edtcd", QStringLiteral("产　　地"));
    Edtbxsj = FormEdit(left, "Edtbxsj", QStringLiteral("保修时间"), QStringLiteral("个月"));
    Edtjj = FormEdit(right, "Edtjj", QStringLiteral("预设进价"));
    Edtsj = FormEdit(right, "Edtsj", QStringLiteral("预设售价"));
    Edtpfj = FormEdit(right, "Edtpfj", QStringLiteral("预设批发价"));
    Edtkcsx = FormEdit(right, "Edtkcsx", QStringLiteral("库存上限"));
    Edtkcxx = FormEdit(right, "Edtkcxx", QStringLiteral("库存下限"));
    Edtgdtcje = FormEdit(right, "Edtgdtcje", QStringLiteral("固定提成金额"), QStringLiteral("元"));
    Edtgdtcje->setToolTip(QStringLiteral("每销售出一件此商品，固定给提成XX元。"));
    Edtsjtcl = FormEdit(right, "Edtsjtcl", QStringLiteral("售价提成率"), QStringLiteral("%"));
    Edtsjtcl->setToolTip(QStringLiteral("每销售出一件此商品，按售价的百分比给提成。"));
    Edtlrtcl = FormEdit(right, "Edtlrtcl", QStringLiteral("利润提成率"), QStringLiteral("%"));
    Edtlrtcl->setToolTip(QStringLiteral("每销售出一件此商品，按利润的百分比给提成。"));
    Edtbz = FormEdit(right, "Edtbz", QStringLiteral("备　　注"));

    // The warranty takes whole numbers; the 12 given here is also GoodsRecord's default warranty
    // in months.
    NumberEdit::install(Edtbxsj, NumberEdit::Integer, NumberEdit::NotValid, QStringLiteral("12"));
    NumberEdit::install(Edtkcsx, NumberEdit::Integer);
    NumberEdit::install(Edtkcxx, NumberEdit::Integer);
    // The prices and the fixed commission take the NotMoney check; the two rates below take the
    // NotValid one.
    for (QLineEdit* e : {Edtjj, Edtsj, Edtpfj, Edtgdtcje})
        NumberEdit::install(e, NumberEdit::Money, NumberEdit::NotMoney);
    NumberEdit::install(Edtsjtcl, NumberEdit::Money, NumberEdit::NotValid);
    NumberEdit::install(Edtlrtcl, NumberEdit::Money, NumberEdit::NotValid);
}

void GoodsEntryFields::goodsNameChanged()
{
    // A blank name leaves the code as it is, so clearing the name does not wipe a code typed by
    // hand.
    if (!TrimBlanks(Edtspmc->text()).isEmpty())
        Edtpyjm->setText(MnemonicCode(Edtspmc->text(), MnemonicMode::PinyinInitials));
}

void GoodsEntryFields::recogniseCategory()
{
    const QString t = TrimBlanks(Edtlb->currentText());
    // An empty box makes no query.
    if (t.isEmpty())
        return;
    Guarded([&] {
        // With no match, the typed text stays. With a match, all three commission edits are
        // overwritten by the category's defaults, including any rate typed before.
        if (auto c = CategoryStore::recognise(t)) {
            Edtlb->setEditText(c->lb_name);
            Edtgdtcje->setText(c->gdtc.text());
            Edtsjtcl->setText(c->sjtc.text());
            Edtlrtcl->setText(c->lrtc.text());
        }
    });
}

bool GoodsEntryFields::leavesCategory(QObject* watched, QEvent* e) const
{
    return LeavesComboBox(Edtlb, watched, e);
}

GoodsRecord GoodsEntryFields::goodsFromFields() const
{
    // lbid stays 0 for the caller to fill in, and kcsl stays 0.
    GoodsRecord g;
    g.pp = StoredText(Edtspmc->text());
    g.xh = StoredText(Edtxhgg->text());
    g.pyjm = StoredText(Edtpyjm->text());
    g.ys = StoredText(Edtys->currentText());
    g.dw = StoredText(Edtdw->currentText());
    g.cd = StoredText(Edtcd->text());
    g.bz = StoredText(Edtbz->text());
    g.bxsj = NumberEdit::IntValue(Edtbxsj);
    g.jj = NumberEdit::MoneyValue(Edtjj);
    g.sj = NumberEdit::MoneyValue(Edtsj);
    g.pfj = NumberEdit::MoneyValue(Edtpfj);
    g.kcsx = NumberEdit::IntValue(Edtkcsx);
    g.kcxx = NumberEdit::IntValue(Edtkcxx);
    g.gdtc = NumberEdit::MoneyValue(Edtgdtcje);
    g.sjtc = NumberEdit::MoneyValue(Edtsjtcl);
    g.lrtc = NumberEdit::MoneyValue(Edtlrtcl);
    return g;
}
