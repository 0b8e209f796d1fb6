#pragma once
// The lines of a document being entered are rows of the document's real line
// table, told apart as unsaved by `<key>_bak` = proposed number + computer name.
// Lines left behind by an interrupted run show again when the same window next
// proposes the same number on the same computer; another computer's lines under
// the same number stay apart. A saved line keeps its `<key>_bak` and carries the
// save's date stamp (`rkrq`, `xsrq`, …): it is never an unsaved line, whatever
// number a window proposes.
//
// A document window uses one UnsavedLines for its line table:
//   FormShow:           lines.open(DM->AQR1, number)  (ReadComputerName() each time)
//   删除所有明细:        lines.deleteAll(number); lines.open(...)
//   FormCloseQuery:     CanClose = ConfirmDraftOnClose(lines, number, DM->AQR1->RecordCount(),
//                                                     [&]{ return completeAndSave(); });
#include "Money.h"
#include <QString>
#include <QVariantList>
#include <functional>

class TADOQuery;

class UnsavedLines {
public:
    // One of the document line tables: rkinfo, thinfo, xsinfo, xsthinfo, dbinfo,
    // pddinfo, ghsjbinfo, ghsflinfo, khjbinfo, khflinfo. Throws DbError otherwise.
    explicit UnsavedLines(const QString& lineTable);

    const QString& table() const { return table_; }
    const QString& keyColumn() const { return key_; }      // rkid
    const QString& bakColumn() const { return bak_; }      // rkid_bak
    const QString& stampColumn() const { return stamp_; }  // rkrq: the date a save stamps on its lines
    const QString& closeQuestion() const { return question_; }

    // number + computer name, the value of `<key>_bak` on this computer.
    static QString Key(const QString& number);
    static QString Key(const QString& number, const QString& computerName);

    // "<key>_bak = ? and <stamp> = ''": the unsaved lines of one key (number +
    // computer name), without the saved lines that carry the same key.
    QString draftCondition() const;
    // "select * from <table> where <draftCondition> order by ID" and its one value.
    QString selectSql() const;
    QVariantList selectParams(const QString& number) const { return {Key(number)}; }
    // Opens q on the unsaved lines of number on this computer.
    void open(TADOQuery* q, const QString& number) const;

    qint64 count(const QString& number) const;
    // Sum of the lines' amounts (`zje`); 0 for a table without amounts (dbinfo, pddinfo).
    Money total(const QString& number) const;
    // Deletes the unsaved lines of number on this computer only; returns how many.
    int deleteAll(const QString& number) const;

private:
    QString table_, key_, bak_, stamp_, question_;
    bool hasAmount_ = true;
};

// The closing question of a document window whose line grid holds rows
// (FormCloseQuery). Returns whether the window may close.
//   gridRows == 0      → true, nothing asked or deleted.
//   Cancel             → false.
//   Yes                → completeAndSave() runs the window's completion checks, its
//                        final confirmation and the save; it returns false when a check
//                        failed or the confirmation was declined (the window stays open),
//                        true once the save ran (committed or rolled back).
//   No                 → the unsaved lines of number on this computer are deleted; true.
bool ConfirmDraftOnClose(const UnsavedLines& lines, const QString& number, int gridRows,
                         const std::function<bool()>& completeAndSave);
