#pragma once
// 新增商品 / 修改商品: the goods entry dialog. Its addMode chooses adding or
// modifying; a modification changes the goods item it was loaded with.
#include "GoodsEntryFields.h"
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TADOQuery;

class Tfrmspzl_add : public QDialog, public GoodsEntryFields {
    Q_OBJECT
public:
    explicit Tfrmspzl_add(bool addMode, QWidget* parent = nullptr);

    QPushButton* BtnSave;
    QPushButton* BtnExit;

    // The list that shows the saved row at once (the goods window's DM->AQR1).
    TADOQuery* List = nullptr;

    // Add opening: the category chosen in the tree and its default commission;
    // a fixed category (or none) leaves the category empty and the rates 0.
    void PrefillCategory(const QString& category);
    // Modify opening: every edit from the goods item (read by its name).
    void LoadGoods(const GoodsKey& goods);

    void FormShow();
    void EdtspmcChange();
    void EdtlbExit();
    void BtnSaveClick();
    void BtnExitClick() { reject(); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fillLists();
    bool listsFilled_ = false;
    bool shown_ = false;
    const bool addMode_;
    GoodsKey old_;   // the goods item as it was
};

extern Tfrmspzl_add* frmspzl_add;
