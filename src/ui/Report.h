#pragma once
// One printed document: a template, the texts of its memos and the dataset of
// its lines. A print handler fills the memos by name, hands the lines and shows
// the preview; the preview's printer button prints it. The pages are laid out
// by one pass that measures each value once (a character at a time, and a text
// layout only for a value wider than its column), keeping the number of lines
// of each row and where each page starts; a page is then painted on its own.
//
//   Report rep(QStringLiteral("cgrk"));
//   rep.SetReportMemo(QStringLiteral("Meo_Name"), BaseSet::text(QStringLiteral("gs_name")));
//   rep.SetReportMemo(QStringLiteral("Meo_Hj"), AmountToChineseCapitals(total));
//   rep.setLines(DM->AQR1);
//   rep.preview(this);
#include "Money.h"
#include "PrintPreview.h"
#include "ReportTemplate.h"
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QAbstractItemModel;
class QPrinter;
class QWidget;

class Report : public PagedDocument {
public:
    explicit Report(const QString& templateName);
    explicit Report(ReportTemplate tmpl);

    const ReportTemplate& reportTemplate() const { return tmpl_; }
    bool isValid() const { return tmpl_.isValid(); }

    // Sets the text of the memo of that name, found without regard to case.
    // False when the template has no such memo (nothing is set).
    bool SetReportMemo(const QString& memoName, const QString& text);
    // The memo's current text (its default until set); empty for an unknown name.
    QString memoText(const QString& memoName) const;
    bool hasMemo(const QString& memoName) const;

    // The lines band runs over every row of the model; its columns are found by
    // their header names (the field names of a dataset) without regard to case.
    // The model must outlive the printing.
    void setLines(const QAbstractItemModel* model);
    const QAbstractItemModel* lines() const { return lines_; }

    // The name the printed document goes by (the print job, and the PDF file the
    // print dialog offers): the template's title unless one is set, such as the
    // title with the document's number.
    void setDocumentName(const QString& name) { docName_ = name; }
    QString documentName() const { return docName_.isEmpty() ? tmpl_.title : docName_; }

    // The preview with zoom, page set-up, print and page navigation. A bad
    // template is reported instead.
    void preview(QWidget* parent = nullptr);
    // Prints on the template's page to the given printer; false on a bad template
    // or when the printer cannot start.
    bool print(QPrinter* printer);
    // Writes the document as a PDF file.
    bool toPdf(const QString& file);
    // Lays the pages out on the printer as it is set up and paints them;
    // returns the number of pages (0 when nothing could be painted).
    int render(QPrinter* printer);

    // The pages for the preview: laid out once per paper, painted one at a time.
    int layOut(QPrinter* printer, const Progress& progress) override;
    void paintPage(QPainter* painter, int page) override;

    // Tests and tools see the document here instead of a modal preview.
    using PreviewHandler = std::function<void(Report&)>;
    static void setPreviewHandler(PreviewHandler handler);

    struct Layout;

private:
    ReportTemplate tmpl_;
    QHash<QString, QString> memos_;      // lower-case name -> text
    QPointer<const QAbstractItemModel> lines_;
    QString docName_;
    std::shared_ptr<Layout> layout_;     // of the last layOut
    QPrinter* laidOutOn_ = nullptr;
};

// A value by a number pattern of the templates and grids: "0.00", "￥###0.00",
// "#,##0.00", "0". '0' after the point is a decimal always shown, '#' one shown
// only when not zero, ',' groups thousands; text around the digits is kept.
// Rounded to the shown decimals, halves away from zero, as Money::text2 rounds to the fen.
QString FormatNumber(Money value, const QString& format);
