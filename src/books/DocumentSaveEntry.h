#pragma once
// The calls a document's window makes, on the shared frame: a document class
// derives from DocumentSaveEntry<itself, what its window hands over, what it
// hands back> and provides
//   static const DocumentSave& Frame();                 its kind and own rules
//   static DocumentDraft Draft(const Document&);        the window's fields as a draft
// Result is laid out as DocumentSaveResult (number, record number, money, lines,
// serials, next number, next record number) under the names its window uses.
#include "DocumentPrint.h"
#include "DocumentSave.h"

template <class Self, class Document, class Result>
class DocumentSaveEntry {
public:
    // The unsaved lines of number on this computer, in table order (or lineOrder).
    static QList<DocumentLine> Lines(const QString& number, const QString& computerName = {},
                                     const QList<qint64>& lineOrder = {})
    {
        return Self::Frame().Lines(number, computerName, lineOrder);
    }
    // Appends an unsaved line under number on this computer (selection and new-goods dialogs).
    static qint64 AddUnsavedLine(const QString& number, const DocumentLine& line, const QString& computerName = {})
    {
        return Self::Frame().AddUnsavedLine(number, line, computerName);
    }

    static std::optional<DocumentProblem> Check(const Document& doc) { return Self::Frame().Check(Self::Draft(doc)); }

    static Result Save(const Document& doc) { return resultOf(Self::Frame().Save(Self::Draft(doc))); }

    // Printing from the window: the checks before the print, and the memo texts of
    // its template for the lines' total.
    static std::optional<DocumentProblem> PrintCheck(const Document& doc)
    {
        return DocumentPrint(Self::Frame()).Check(Self::Draft(doc));
    }
    static QList<QPair<QString, QString>> PrintMemos(const Document& doc, Money total)
    {
        return DocumentPrint(Self::Frame()).Memos(Self::Draft(doc), total);
    }

    static bool SaveWithMessages(const Document& doc, Result* result = nullptr)
    {
        DocumentSaveResult r;
        if (!Self::Frame().SaveWithMessages(Self::Draft(doc), &r))
            return false;
        if (result)
            *result = resultOf(r);
        return true;
    }

private:
    static Result resultOf(const DocumentSaveResult& r)
    {
        return Result{r.number, r.recordNumber, r.money, r.lines, r.serials, r.nextNumber, r.nextRecordNumber};
    }
};
