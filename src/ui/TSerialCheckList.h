#pragma once
// The serials on offer in a goods-line dialog (`CheckList`): the phones of the
// goods in the stock the line is taken from, each with a tick, and a menu of
// 全部选中 / 全部取消. An add dialog takes the ticked ones; an edit dialog moves
// them over to the chosen serials (`ListBox1`) and back.
#include <QListWidget>
#include <QStringList>

class TSerialCheckList : public QListWidget {
    Q_OBJECT
public:
    TSerialCheckList(QWidget* parent, const QString& hint);

    // The list emptied and filled with serials, but for those in except (the same
    // serial: SerialKey).
    void offerAll(const QStringList& serials, const QStringList& except = {});
    // One more serial, unticked, at the end.
    void offer(const QString& serial);
    int tickedCount() const;
    // The ticked serials in list order.
    QStringList ticked() const;
    void setAllTicked(bool ticked);
    // Ticks every serial that is the one typed (the same serial: SerialKey);
    // whether there was one.
    bool tickMatching(const QString& text);

    // The edit dialogs' chosen serials: `ListBox1`, several selected with Shift or Ctrl.
    static QListWidget* ChosenList(QWidget* parent);
    // The ticked serials on offer move over to the chosen ones (from the bottom of
    // the list up); "没有待选手机串号！" and false when none are on offer.
    bool chooseTickedInto(QListWidget* chosen);
    // The chosen serials selected there go back to the end of the offer;
    // "还没有已选手机串号！" and false when none are chosen.
    bool takeBackSelectedFrom(QListWidget* chosen);

signals:
    void checkAllRequested(bool ticked);   // 全部选中 (true) or 全部取消 (false) in the menu
    void ticksChanged();                   // a serial ticked or unticked
};
