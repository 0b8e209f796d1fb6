/*
 * Adds serial choice to the goods-line dialog: CheckList offers serials with ticks, an optional
 * scanner edit ticks the serial that is typed, and an optional ListBox1 with move buttons holds
 * chosen serials. Whether addChosenList was called sets the mode. Without ListBox1, the quantity
 * edit follows the tick count and is updated on each user tick. With ListBox1, it follows
 * ListBox1's count and is updated after moves. followSerials writes nothing until setQuantityEdit
 * has given an edit. Changes made in code block CheckList's signals and call followSerials
 * themselves where they need the quantity updated.
 */
#include "TSerialLineDialog.h"
#include "MessageService.h"
#include "TextUtil.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kTip = QStringLiteral("提示");

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setToolTip(hint);
    return b;
}
}

TSerialLineDialog::TSerialLineDialog(QWidget* parent, const char* objectName, const QString& caption,
                                     const QString& checkListHint)
    : TGoodsLineDialog(parent, objectName, caption)
{
    CheckList = new QListWidget(this);
    CheckList->setObjectName(QStringLiteral("CheckList"));
    CheckList->setToolTip(checkListHint);
    auto* menu = new QMenu(this);
    connect(menu->addAction(QStringLiteral("全部选中")), &QAction::triggered, this, [this] { CheckAll(true); });
    connect(menu->addAction(QStringLiteral("全部取消")), &QAction::triggered, this, [this] { CheckAll(false); });
    CheckList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CheckList, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(CheckList->viewport()->mapToGlobal(p)); });
    // Only in tick mode; once ListBox1 exists, ticks no longer drive the quantity.
    connect(CheckList, &QListWidget::itemChanged, this, [this] {
        if (!ListBox1)
            followSerials();
    });
}

void TSerialLineDialog::setEmptyOfferTexts(const QString& nothingToTick, const QString& nothingToUntick)
{
    nothingToTick_ = nothingToTick;
    nothingToUntick_ = nothingToUntick;
}

void TSerialLineDialog::setQuantityEdit(QLineEdit* edit) { quantity_ = edit; }

QLineEdit* TSerialLineDialog::addScanner()
{
    Edtch = new QLineEdit(this);
    Edtch->setObjectName(QStringLiteral("Edtch"));
    // Enter in the scanner ticks the matching serial.
    connect(Edtch, &QLineEdit::returnPressed, this, &TSerialLineDialog::EdtchEnter);
    return Edtch;
}

QGridLayout* TSerialLineDialog::addChosenList()
{
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setToolTip(QStringLiteral("双击取消已选串号\n可按Shift或Ctrl键配合鼠标进行连续选取"));
    BitBtn1 = button(this, "BitBtn1", QStringLiteral("<<"), QStringLiteral("将右侧选取的手机串号加入到左侧的已选栏内"));
    BitBtn2 = button(this, "BitBtn2", QStringLiteral(">>"), QStringLiteral("移除左侧选中的手机串号"));
    connect(BitBtn1, &QPushButton::clicked, this, &TSerialLineDialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TSerialLineDialog::BitBtn2Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TSerialLineDialog::BitBtn2Click);
    // With a chosen list, both empty-offer messages become the same text.
    setEmptyOfferTexts(QStringLiteral("没有待选手机串号！"), QStringLiteral("没有待选手机串号！"));

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(BitBtn1);
    moves->addWidget(BitBtn2);
    moves->addStretch();
    // Chosen list on the left, move buttons in the middle, offer on the right; the grid is
    // returned for the caller to place.
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("已选串号："), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("待选手机串号："), this), 0, 2);
    lists->addWidget(ListBox1, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(CheckList, 1, 2);
    return lists;
}

void TSerialLineDialog::offerSerial(const QString& serial)
{
    const QSignalBlocker block(CheckList);
    auto* item = new QListWidgetItem(serial, CheckList);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

// leaveOut is matched case-insensitively on exact text. Neither clearing nor adding emits
// itemChanged, so the quantity is not updated here.
void TSerialLineDialog::offerSerials(const QStringList& serials, const QStringList& leaveOut)
{
    {
        const QSignalBlocker block(CheckList);
        CheckList->clear();
    }
    for (const QString& s : serials)
        if (!leaveOut.contains(s, Qt::CaseInsensitive))
            offerSerial(s);
}

// ListBox1's changes are not connected to followSerials, so the quantity keeps its value until a
// later update.
void TSerialLineDialog::chooseSerials(const QStringList& serials)
{
    ListBox1->clear();
    ListBox1->addItems(serials);
}

int TSerialLineDialog::tickedCount() const { return int(TickedSerials().size()); }

QStringList TSerialLineDialog::TickedSerials() const
{
    QStringList out;
    for (int i = 0; i < CheckList->count(); ++i)
        if (CheckList->item(i)->checkState() == Qt::Checked)
            out << CheckList->item(i)->text().trimmed();
    return out;
}

// Empty when no chosen list was added.
QStringList TSerialLineDialog::ChosenSerials() const
{
    QStringList out;
    if (ListBox1)
        for (int i = 0; i < ListBox1->count(); ++i)
            out << ListBox1->item(i)->text();
    return out;
}

void TSerialLineDialog::followSerials()
{
    if (quantity_)
        quantity_->setText(QString::number(ListBox1 ? ListBox1->count() : tickedCount()));
}

void TSerialLineDialog::CheckAll(bool checked)
{
    if (CheckList->count() == 0) {
        // The texts are the ones given to setEmptyOfferTexts.
        MessageBox(checked ? nothingToTick_ : nothingToUntick_, kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    {
        const QSignalBlocker block(CheckList);
        for (int i = 0; i < CheckList->count(); ++i)
            CheckList->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    // In chosen-list mode, ticking alone does not change the quantity.
    if (!ListBox1)
        followSerials();
}

void TSerialLineDialog::EdtchEnter()
{
    const QString text = TrimBlanks(Edtch->text());
    bool found = false;
    {
        const QSignalBlocker block(CheckList);
        for (int i = 0; i < CheckList->count(); ++i)
            if (!text.isEmpty() && CheckList->item(i)->text().compare(text, Qt::CaseInsensitive) == 0) {
                CheckList->item(i)->setCheckState(Qt::Checked);
                found = true;
            }
    }
    if (!found)
        MessageBox(QStringLiteral("没有找到这个串号：") + text + QStringLiteral("！"), QStringLiteral("提醒"),
                   Mb::Ok | Mb::IconInformation);
    // The scanner is emptied whether or not a serial was found, ready for the next scan.
    Edtch->clear();
    followSerials();
}

void TSerialLineDialog::BitBtn1Click()
{
    if (CheckList->count() == 0) {
        MessageBox(QStringLiteral("没有待选手机串号！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    {
        const QSignalBlocker block(CheckList);
        // Walking from the bottom keeps takeItem from shifting rows not yet visited, so the ticked
        // serials arrive in ListBox1 in reverse list order.
        for (int i = CheckList->count() - 1; i >= 0; --i)
            if (CheckList->item(i)->checkState() == Qt::Checked) {
                ListBox1->addItem(CheckList->item(i)->text());
                delete CheckList->takeItem(i);
            }
    }
    followSerials();
}

void TSerialLineDialog::BitBtn2Click()
{
    if (ListBox1->count() == 0) {
        MessageBox(QStringLiteral("还没有已选手机串号！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    // The selection is taken before removal, and each item's row is looked up again; with nothing
    // selected, nothing moves, but the quantity is still refreshed.
    for (QListWidgetItem* item : ListBox1->selectedItems()) {
        offerSerial(item->text());
        delete ListBox1->takeItem(ListBox1->row(item));
    }
    followSerials();
}
