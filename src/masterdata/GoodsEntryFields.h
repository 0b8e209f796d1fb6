#pragma once
// The goods fields of the two dialogs that enter a goods item: the goods
// dialog of the goods window and the stock-in line of a goods item never
// stocked before. Both show the same edits under the same names and treat them
// alike, so they are built and read here once.
#include "GoodsStore.h"

class QComboBox;
class QEvent;
class QFormLayout;
class QLineEdit;
class QObject;

class GoodsEntryFields {
public:
    QLineEdit* Edtspmc = nullptr;
    QLineEdit* Edtpyjm = nullptr;
    QLineEdit* Edtxhgg = nullptr;
    QComboBox* Edtlb = nullptr;
    QComboBox* Edtdw = nullptr;
    QComboBox* Edtys = nullptr;
    QLineEdit* Edtcd = nullptr;
    QLineEdit* Edtbxsj = nullptr;
    QLineEdit* Edtjj = nullptr;
    QLineEdit* Edtsj = nullptr;
    QLineEdit* Edtpfj = nullptr;
    QLineEdit* Edtkcsx = nullptr;
    QLineEdit* Edtkcxx = nullptr;
    QLineEdit* Edtgdtcje = nullptr;
    QLineEdit* Edtsjtcl = nullptr;
    QLineEdit* Edtlrtcl = nullptr;
    QLineEdit* Edtbz = nullptr;

protected:
    // Name, code, model, category, unit, colour, origin and warranty go into
    // left; the preset prices, stock limits, commission and remark into right.
    // Every number edit gets its check.
    void buildGoodsFields(QFormLayout* left, QFormLayout* right);
    // The pinyin code follows the name while the name is typed.
    void goodsNameChanged();
    // A category typed by its code or name becomes its full name, and its
    // default commission fills the commission edits.
    void recogniseCategory();
    // Whether the event is the category box being left (its own pop-up list
    // does not count as leaving).
    bool leavesCategory(QObject* watched, QEvent* e) const;
    // The goods item as the edits hold it, texts trimmed; the category id is
    // the caller's.
    GoodsRecord goodsFromFields() const;
};
