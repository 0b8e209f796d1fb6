#pragma once
// The print preview of the program's documents and lists. A document is laid
// out once by a pass that only measures (the page count and where each page
// starts); the preview then paints just the pages in sight, through the same
// code that prints them, at the printer's resolution scaled to the screen, so
// text keeps on the screen the size and place it has on paper at every zoom.
// A long layout shows its progress and stops when the window closes. The user
// prints from the preview; a print of very many pages is confirmed first.
#include <QAbstractScrollArea>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPrinter;
class QProgressBar;
class QToolBar;

// What a preview shows and prints.
class PagedDocument {
public:
    virtual ~PagedDocument() = default;
    // Hears how far a layout has come; answering false stops it.
    using Progress = std::function<bool(qint64 done, qint64 total)>;
    // Lays the pages out on the printer as it is set up (paper, orientation,
    // margins) and returns their number; 0 when nothing can be laid out or the
    // progress stopped it.
    virtual int layOut(QPrinter* printer, const Progress& progress) = 0;
    // Paints one page of the last layout (0 is the first) in the printer's
    // device pixels, from the top left of the printable area. The painter's
    // device has the printer's resolution.
    virtual void paintPage(QPainter* painter, int page) = 0;
};

// Prints pages first..last (from 0) of a laid-out document; `afterPage` hears
// each page printed and stops the print when it answers false. False when the
// printer cannot start or the print was stopped.
bool PrintPages(PagedDocument& document, QPrinter* printer, int first, int last,
                const std::function<bool(int page)>& afterPage = {});

// A file name made of a document's name: what the print dialog offers for a PDF.
QString PrintFileName(const QString& documentName);

// The pages one under the other on a grey ground; only those in sight are painted.
class PrintPreviewView : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(int pagesShown READ pagesShown)
public:
    enum ZoomMode { FitWidth, FitPage, CustomZoom };

    explicit PrintPreviewView(QWidget* parent = nullptr);

    // The pages of a layout on that printer; 0 pages shows none.
    void setDocument(PagedDocument* document, QPrinter* printer, int pages);
    int pageCount() const { return pages_; }

    int currentPage() const;                 // from 0: the page in the middle of the view
    void setCurrentPage(int page);           // scrolls its top into view

    ZoomMode zoomMode() const { return mode_; }
    void setZoomMode(ZoomMode mode);
    qreal zoomFactor() const { return zoom_; }  // 1: the paper at its own size on the screen
    void setZoomFactor(qreal factor);
    void zoomIn();
    void zoomOut();

    // One page as the view shows it: the paper `width` screen pixels wide.
    QImage pageImage(int page, int width) const;
    // Pages painted since the document was set (tools measure the preview by it).
    int pagesShown() const { return shown_; }

signals:
    void currentPageChanged(int page);
    void zoomChanged(qreal factor);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSizeF paperPixels() const;              // the whole paper in printer pixels
    QSize pageSize() const;                  // one page on the screen at the zoom
    QRect pageRect(int page) const;          // in viewport coordinates
    void relayout();                         // zoom of the mode, scroll ranges
    void announcePage();
    const QImage& cached(int page);

    PagedDocument* doc_ = nullptr;
    QPrinter* printer_ = nullptr;
    int pages_ = 0;
    ZoomMode mode_ = FitWidth;
    qreal zoom_ = 1;
    int shown_ = 0;
    int lastAnnounced_ = -1;
    QHash<int, QImage> cache_;
    QList<int> recent_;                      // the cached pages, the most recently painted last
};

class PrintPreviewDialog : public QDialog {
    Q_OBJECT
public:
    // A print of this many pages or more is confirmed before it starts.
    static constexpr int ManyPages = 1000;

    // The preview of a document on a printer set up for it (paper, orientation,
    // margins and document name). Opens maximised; lays out when first shown.
    PrintPreviewDialog(PagedDocument* document, QPrinter* printer, QWidget* parent = nullptr);
    ~PrintPreviewDialog() override;

    PrintPreviewView* view() const { return view_; }
    QPrinter* printer() const { return printer_; }
    int pageCount() const;
    bool laidOut() const { return laidOut_; }

    // Prints the pages the printer is set to print (all, or its page range)
    // after the print dialog: lays the document out again when the dialog
    // changed the paper, asks "共N页，是否继续打印？" when there are ManyPages or
    // more, and shows the progress. False when nothing was printed.
    bool printDocument();

public slots:
    void print();          // 打印: the print dialog, then printDocument()
    void pageSetup();      // 页面设置: the paper, then a new layout
    void layOut();         // lays the document out and shows its first page

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void setOrientation(bool landscape);
    void updateControls();
    bool progress(qint64 done, qint64 total);

    PagedDocument* doc_;
    QPrinter* printer_;
    PrintPreviewView* view_;
    QToolBar* bar_;
    QComboBox* zoomBox_;
    QLineEdit* pageEdit_;
    QLabel* pagesLabel_;
    QLabel* busyLabel_;
    QProgressBar* busyBar_;
    QList<QAction*> actions_;                // every action but 关闭, idle during a layout
    QAction* portrait_ = nullptr;
    QAction* landscape_ = nullptr;
    QPageLayout laidOutOn_;                  // the paper of the last layout
    int laidOutResolution_ = 0;
    QElapsedTimer busyClock_;
    qint64 lastEvents_ = 0;
    bool laidOut_ = false;
    bool layingOut_ = false;
    bool stopped_ = false;
    bool started_ = false;
};
