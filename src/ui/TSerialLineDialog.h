#pragma once
// The goods-line dialogs that move phones out of a warehouse (a purchase return,
// a transfer, later a sale) choose the serials from those in stock: the list
// `CheckList` of serials on offer, ticked one by one or all at once from its
// menu (全部选中 / 全部取消), a scanner edit `Edtch` whose Enter ticks the
// serial typed, and in the dialogs that change a line the chosen serials
// `ListBox1` beside the offer with `BitBtn1` (the ticked ones over) and `BitBtn2`
// (the selected ones back; also a double click). The quantity edit follows the
// serials: the count ticked in a dialog that adds a line, the count chosen in
// one that changes a line.
#include "TGoodsLineDialog.h"
#include <QStringList>

class QGridLayout;
class QLineEdit;
class QListWidget;
class QPushButton;

class TSerialLineDialog : public TGoodsLineDialog {
    Q_OBJECT
public:
    QListWidget* CheckList;
    QLineEdit* Edtch = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // 全部选中 (true) and 全部取消 (false); an empty offer says so.
    void CheckAll(bool checked);
    // The scanner's Enter: every serial on offer equal to the text is ticked;
    // none is: "没有找到这个串号：<text>！". The edit is emptied.
    void EdtchEnter();
    void BitBtn1Click();
    void BitBtn2Click();

    QStringList TickedSerials() const;
    QStringList ChosenSerials() const;
    int tickedCount() const;

protected:
    TSerialLineDialog(QWidget* parent, const char* objectName, const QString& caption, const QString& checkListHint);

    // The texts of 全部选中 and 全部取消 on an empty offer.
    void setEmptyOfferTexts(const QString& nothingToTick, const QString& nothingToUntick);
    // The quantity edit; it follows the ticks (a dialog that adds a line) or the
    // chosen list (one that changes a line).
    void setQuantityEdit(QLineEdit* edit);
    QLineEdit* addScanner();
    // ListBox1 with BitBtn1 and BitBtn2; returns the two lists side by side, captioned.
    QGridLayout* addChosenList();

    void offerSerial(const QString& serial);
    // The serials on offer, unticked and in the order given; those in leaveOut are not offered.
    void offerSerials(const QStringList& serials, const QStringList& leaveOut = {});
    void chooseSerials(const QStringList& serials);

private:
    void followSerials();
    QString nothingToTick_, nothingToUntick_;
    QLineEdit* quantity_ = nullptr;
};
