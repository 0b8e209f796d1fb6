#include "PrintPreview.h"
#include "MessageService.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kMargin = 12;       // round the pages, screen pixels
constexpr int kGap = 12;          // between two pages
constexpr int kCachedPages = 12;  // pictures of pages kept for scrolling back
constexpr qreal kMinZoom = 0.1, kMaxZoom = 5.0;
const qreal kZooms[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
} // namespace

bool PrintPages(PagedDocument& document, QPrinter* printer, int first, int last,
                const std::function<bool(int page)>& afterPage)
{
    QPainter painter;
    if (first > last || !painter.begin(printer))
        return false;
    for (int page = first; page <= last; ++page) {
        if (page > first)
            printer->newPage();
        document.paintPage(&painter, page);
        if (afterPage && !afterPage(page)) {
            printer->abort();
            painter.end();
            return false;
        }
    }
    return painter.end();
}

QString PrintFileName(const QString& documentName)
{
    QString name = documentName.simplified();
    // Characters no file name may hold, and the dot the print dialog would take
    // for the start of an extension.
    static const QString bad = QStringLiteral("/\\:*?\"<>|.");
    for (QChar& c : name)
        if (bad.contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    return name;
}

// ---- the view ---------------------------------------------------------------

PrintPreviewView::PrintPreviewView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("PreviewView"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(24);
    horizontalScrollBar()->setSingleStep(24);
}

void PrintPreviewView::setDocument(PagedDocument* document, QPrinter* printer, int pages)
{
    doc_ = document;
    printer_ = printer;
    pages_ = document && printer ? std::max(pages, 0) : 0;
    shown_ = 0;
    cache_.clear();
    recent_.clear();
    lastAnnounced_ = -1;
    relayout();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    announcePage();
}

QSizeF PrintPreviewView::paperPixels() const
{
    if (!printer_)
        return QSizeF(210, 297);
    return printer_->pageLayout().fullRectPixels(printer_->resolution()).size();
}

QSize PrintPreviewView::pageSize() const
{
    const QSizeF paper = paperPixels();
    const qreal res = printer_ ? printer_->resolution() : 72;
    const qreal perPixel = zoom_ * logicalDpiX() / res;
    return QSize(std::max(1, qRound(paper.width() * perPixel)), std::max(1, qRound(paper.height() * perPixel)));
}

QRect PrintPreviewView::pageRect(int page) const
{
    const QSize s = pageSize();
    const int vw = viewport()->width();
    const int contentWidth = s.width() + 2 * kMargin;
    const int x = contentWidth > vw ? kMargin - horizontalScrollBar()->value() : (vw - s.width()) / 2;
    const int y = kMargin + page * (s.height() + kGap) - verticalScrollBar()->value();
    return QRect(QPoint(x, y), s);
}

void PrintPreviewView::relayout()
{
    const int before = currentPage();
    const QSizeF paper = paperPixels();
    const qreal res = printer_ ? printer_->resolution() : 72;
    const qreal wholeWidth = paper.width() / res * logicalDpiX();    // at zoom 1
    const qreal wholeHeight = paper.height() / res * logicalDpiY();
    qreal zoom = zoom_;
    const qreal roomW = std::max(50, viewport()->width() - 2 * kMargin);
    const qreal roomH = std::max(50, viewport()->height() - 2 * kMargin);
    if (mode_ == FitWidth)
        zoom = roomW / wholeWidth;
    else if (mode_ == FitPage)
        zoom = std::min(roomW / wholeWidth, roomH / wholeHeight);
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    const bool changed = std::abs(zoom - zoom_) > 1e-6;
    zoom_ = zoom;
    if (changed) {
        cache_.clear();
        recent_.clear();
    }
    const QSize s = pageSize();
    const int contentWidth = s.width() + 2 * kMargin;
    const int contentHeight = pages_ > 0 ? 2 * kMargin + pages_ * (s.height() + kGap) - kGap : 0;
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    if (changed) {
        if (before > 0)
            setCurrentPage(before);
        emit zoomChanged(zoom_);
    }
    viewport()->update();
}

int PrintPreviewView::currentPage() const
{
    if (pages_ <= 0)
        return 0;
    const int step = pageSize().height() + kGap;
    const int middle = verticalScrollBar()->value() + viewport()->height() / 2 - kMargin;
    return std::clamp(middle / std::max(step, 1), 0, pages_ - 1);
}

void PrintPreviewView::setCurrentPage(int page)
{
    if (pages_ <= 0)
        return;
    page = std::clamp(page, 0, pages_ - 1);
    verticalScrollBar()->setValue(page * (pageSize().height() + kGap));
    announcePage();
}

void PrintPreviewView::setZoomMode(ZoomMode mode)
{
    mode_ = mode;
    relayout();
}

void PrintPreviewView::setZoomFactor(qreal factor)
{
    const int page = currentPage();
    mode_ = CustomZoom;
    zoom_ = std::clamp(factor, kMinZoom, kMaxZoom);
    cache_.clear();
    recent_.clear();
    relayout();
    setCurrentPage(page);
    emit zoomChanged(zoom_);
}

void PrintPreviewView::zoomIn()
{
    for (qreal z : kZooms)
        if (z > zoom_ + 0.005) {
            setZoomFactor(z);
            return;
        }
}

void PrintPreviewView::zoomOut()
{
    for (auto it = std::rbegin(kZooms); it != std::rend(kZooms); ++it)
        if (*it < zoom_ - 0.005) {
            setZoomFactor(*it);
            return;
        }
}

QImage PrintPreviewView::pageImage(int page, int width) const
{
    const QSizeF paper = paperPixels();
    const int height = std::max(1, qRound(width * paper.height() / paper.width()));
    const qreal dpr = devicePixelRatioF();
    QImage img(QSize(qRound(width * dpr), qRound(height * dpr)), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::white);
    if (!doc_ || !printer_ || page < 0 || page >= pages_)
        return img;
    // The picture takes the printer's resolution, so the fonts are sized as on
    // paper and then scaled with everything else: text keeps its size and its
    // place in the cells at every zoom.
    const int dotsPerMeter = qRound(printer_->resolution() / 0.0254);
    img.setDotsPerMeterX(dotsPerMeter);
    img.setDotsPerMeterY(dotsPerMeter);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const qreal scale = width / paper.width();
    p.scale(scale, scale);
    const QRectF paint = printer_->pageLayout().paintRectPixels(printer_->resolution());
    p.translate(paint.topLeft());
    doc_->paintPage(&p, page);
    p.end();
    return img;
}

const QImage& PrintPreviewView::cached(int page)
{
    auto it = cache_.find(page);
    if (it != cache_.end()) {
        recent_.removeOne(page);
        recent_.append(page);
        return *it;
    }
    while (recent_.size() >= kCachedPages)
        cache_.remove(recent_.takeFirst());
    recent_.append(page);
    ++shown_;
    return *cache_.insert(page, pageImage(page, pageSize().width()));
}

void PrintPreviewView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    if (pages_ <= 0)
        return;
    const QSize s = pageSize();
    const int step = s.height() + kGap;
    const int first = std::max(0, (verticalScrollBar()->value() - kMargin) / std::max(step, 1));
    for (int page = first; page < pages_; ++page) {
        const QRect r = pageRect(page);
        if (r.top() > viewport()->height())
            break;
        if (r.bottom() < 0)
            continue;
        p.fillRect(r.translated(3, 3), QColor(0x40, 0x40, 0x40));
        p.drawImage(r.topLeft(), cached(page));
    }
}

void PrintPreviewView::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    relayout();
}

void PrintPreviewView::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Home: setCurrentPage(0); return;
    case Qt::Key_End: setCurrentPage(pages_ - 1); return;
    case Qt::Key_PageDown:
        if (e->modifiers() & Qt::ControlModifier) { setCurrentPage(currentPage() + 1); return; }
        break;
    case Qt::Key_PageUp:
        if (e->modifiers() & Qt::ControlModifier) { setCurrentPage(currentPage() - 1); return; }
        break;
    case Qt::Key_Plus: case Qt::Key_Equal: if (e->modifiers() & Qt::ControlModifier) { zoomIn(); return; } break;
    case Qt::Key_Minus: if (e->modifiers() & Qt::ControlModifier) { zoomOut(); return; } break;
    default: break;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void PrintPreviewView::wheelEvent(QWheelEvent* e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        if (e->angleDelta().y() > 0)
            zoomIn();
        else if (e->angleDelta().y() < 0)
            zoomOut();
        e->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(e);
}

void PrintPreviewView::scrollContentsBy(int, int)
{
    viewport()->update();
    announcePage();
}

void PrintPreviewView::announcePage()
{
    const int page = currentPage();
    if (page != lastAnnounced_) {
        lastAnnounced_ = page;
        emit currentPageChanged(page);
    }
}

// ---- the dialog -------------------------------------------------------------

PrintPreviewDialog::PrintPreviewDialog(PagedDocument* document, QPrinter* printer, QWidget* parent)
    : QDialog(parent), doc_(document), printer_(printer)
{
    setObjectName(QStringLiteral("PrintPreviewDialog"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("打印预览"));
    // Lists and documents alike open over the whole screen: a page is read, not glimpsed.
    resize(1000, 700);
    setWindowState(windowState() | Qt::WindowMaximized);

    bar_ = new QToolBar(this);
    bar_->setObjectName(QStringLiteral("PreviewToolBar"));
    bar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    view_ = new PrintPreviewView(this);

    // A tool button shows its action's text without the "&", so the letter
    // a caption underlines is given to its action as a shortcut: 打印(&P) is Alt+P.
    auto action = [&](const char* name, const QString& text) {
        QAction* a = bar_->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(QKeySequence::mnemonic(text));
        return a;
    };
    auto add = [&](const char* name, const QString& text, auto slot) {
        QAction* a = action(name, text);
        connect(a, &QAction::triggered, this, slot);
        actions_ << a;
        return a;
    };
    add("ActFitWidth", QStringLiteral("适合宽度"), [this] { view_->setZoomMode(PrintPreviewView::FitWidth); });
    add("ActFitPage", QStringLiteral("整页"), [this] { view_->setZoomMode(PrintPreviewView::FitPage); });
    zoomBox_ = new QComboBox(bar_);
    zoomBox_->setObjectName(QStringLiteral("CmbZoom"));
    zoomBox_->setEditable(true);
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    for (qreal z : kZooms)
        zoomBox_->addItem(QStringLiteral("%1%").arg(qRound(z * 100)));
    zoomBox_->setMinimumContentsLength(5);
    actions_ << bar_->addWidget(zoomBox_);
    auto applyZoom = [this](const QString& text) {
        QString t = text;
        t.remove(QLatin1Char('%'));
        bool ok = false;
        const double v = t.trimmed().toDouble(&ok);
        if (ok && v > 0)
            view_->setZoomFactor(v / 100);
    };
    connect(zoomBox_, &QComboBox::textActivated, this, applyZoom);
    connect(zoomBox_->lineEdit(), &QLineEdit::editingFinished, this,
            [this, applyZoom] { applyZoom(zoomBox_->lineEdit()->text()); });
    add("ActZoomIn", QStringLiteral("放大"), [this] { view_->zoomIn(); });
    add("ActZoomOut", QStringLiteral("缩小"), [this] { view_->zoomOut(); });
    bar_->addSeparator();
    portrait_ = add("ActPortrait", QStringLiteral("纵向"), [this] { setOrientation(false); });
    landscape_ = add("ActLandscape", QStringLiteral("横向"), [this] { setOrientation(true); });
    portrait_->setCheckable(true);
    landscape_->setCheckable(true);
    bar_->addSeparator();
    add("ActFirst", QStringLiteral("首页"), [this] { view_->setCurrentPage(0); });
    add("ActPrevious", QStringLiteral("上一页"), [this] { view_->setCurrentPage(view_->currentPage() - 1); });
    pageEdit_ = new QLineEdit(bar_);
    pageEdit_->setObjectName(QStringLiteral("EdtPage"));
    pageEdit_->setAlignment(Qt::AlignRight);
    pageEdit_->setValidator(new QIntValidator(1, 1 << 30, pageEdit_));
    pageEdit_->setFixedWidth(pageEdit_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 8);
    actions_ << bar_->addWidget(pageEdit_);
    pagesLabel_ = new QLabel(bar_);
    pagesLabel_->setObjectName(QStringLiteral("LblPages"));
    bar_->addWidget(pagesLabel_);
    connect(pageEdit_, &QLineEdit::editingFinished, this,
            [this] { view_->setCurrentPage(pageEdit_->text().toInt() - 1); });
    add("ActNext", QStringLiteral("下一页"), [this] { view_->setCurrentPage(view_->currentPage() + 1); });
    add("ActLast", QStringLiteral("末页"), [this] { view_->setCurrentPage(view_->pageCount() - 1); });
    bar_->addSeparator();
    add("ActPageSetup", QStringLiteral("页面设置"), [this] { pageSetup(); });
    add("ActPrint", QStringLiteral("打印(&P)"), [this] { print(); });
    bar_->addSeparator();
    QAction* close = action("ActClose", QStringLiteral("关闭(&X)"));
    connect(close, &QAction::triggered, this, &QDialog::reject);

    busyLabel_ = new QLabel(QStringLiteral("正在排版…"), this);
    busyBar_ = new QProgressBar(this);
    busyBar_->setObjectName(QStringLiteral("LayoutProgress"));
    auto* busy = new QHBoxLayout;
    busy->setContentsMargins(6, 2, 6, 2);
    busy->addWidget(busyLabel_);
    busy->addWidget(busyBar_, 1);
    busyLabel_->hide();
    busyBar_->hide();

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(bar_);
    lay->addWidget(view_, 1);
    lay->addLayout(busy);

    connect(view_, &PrintPreviewView::currentPageChanged, this, [this] { updateControls(); });
    connect(view_, &PrintPreviewView::zoomChanged, this, [this] { updateControls(); });
    view_->setDocument(doc_, printer_, 0);
    updateControls();
}

PrintPreviewDialog::~PrintPreviewDialog()
{
    // The children go after this part of the dialog: a focused edit deleted
    // then finishes its editing, and a zoom or page it hands on would reach
    // controls already gone. None of them reaches the dialog from here on.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

int PrintPreviewDialog::pageCount() const { return view_->pageCount(); }

void PrintPreviewDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!started_) {
        started_ = true;
        QTimer::singleShot(0, this, &PrintPreviewDialog::layOut);
    }
}

void PrintPreviewDialog::closeEvent(QCloseEvent* e)
{
    stopped_ = true;
    QDialog::closeEvent(e);
}

void PrintPreviewDialog::reject()
{
    stopped_ = true;
    QDialog::reject();
}

bool PrintPreviewDialog::progress(qint64 done, qint64 total)
{
    if (stopped_)
        return false;
    const qint64 now = busyClock_.elapsed();
    if (now - lastEvents_ >= 40) {
        lastEvents_ = now;
        // Only a layout the user would wait for shows how far it has come.
        if (now >= 300 && busyBar_->isHidden()) {
            busyLabel_->show();
            busyBar_->show();
        }
        busyBar_->setRange(0, 1000);
        busyBar_->setValue(total > 0 ? int(done * 1000 / total) : 0);
        QCoreApplication::processEvents();
    }
    return !stopped_;
}

void PrintPreviewDialog::layOut()
{
    if (layingOut_)
        return;
    layingOut_ = true;
    laidOut_ = false;
    stopped_ = false;
    view_->setDocument(doc_, printer_, 0);   // no page is painted while the layout changes
    updateControls();
    busyClock_.start();
    lastEvents_ = 0;
    int pages = 0;
    {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        pages = doc_ ? doc_->layOut(printer_, [this](qint64 d, qint64 t) { return progress(d, t); }) : 0;
        QApplication::restoreOverrideCursor();
    }
    layingOut_ = false;
    busyLabel_->hide();
    busyBar_->hide();
    if (stopped_)
        return;
    laidOut_ = pages > 0;
    laidOutOn_ = printer_->pageLayout();
    laidOutResolution_ = printer_->resolution();
    view_->setDocument(doc_, printer_, pages);
    updateControls();
    view_->setFocus();
}

void PrintPreviewDialog::updateControls()
{
    const bool ready = !layingOut_ && view_->pageCount() > 0;
    for (QAction* a : actions_)
        a->setEnabled(ready);
    zoomBox_->setEnabled(ready);
    pageEdit_->setEnabled(ready);
    if (!printer_)
        return;
    const bool wide = printer_->pageLayout().orientation() == QPageLayout::Landscape;
    portrait_->setChecked(!wide);
    landscape_->setChecked(wide);
    pageEdit_->setText(ready ? QString::number(view_->currentPage() + 1) : QString());
    pagesLabel_->setText(ready ? QStringLiteral(" / %1 ").arg(view_->pageCount()) : QStringLiteral(" / … "));
    const QString zoom = QStringLiteral("%1%").arg(qRound(view_->zoomFactor() * 100));
    if (!zoomBox_->lineEdit()->hasFocus())
        zoomBox_->setEditText(zoom);
}

void PrintPreviewDialog::setOrientation(bool landscape)
{
    const auto o = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (printer_->pageLayout().orientation() != o) {
        printer_->setPageOrientation(o);
        layOut();
    }
    updateControls();
}

void PrintPreviewDialog::pageSetup()
{
    const QPageLayout before = printer_->pageLayout();
    QPageSetupDialog dlg(printer_, this);
    if (dlg.exec() == QDialog::Accepted && !(printer_->pageLayout() == before))
        layOut();
}

void PrintPreviewDialog::print()
{
    if (!laidOut_)
        return;
    QPrintDialog dlg(printer_, this);
    dlg.setMinMax(1, pageCount());
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dlg.exec() != QDialog::Accepted)
        return;
    printDocument();
}

bool PrintPreviewDialog::printDocument()
{
    if (!doc_ || !printer_)
        return false;
    // The print dialog may have chosen another paper or a printer of another
    // resolution: the pages are laid out for what will be printed.
    if (!laidOut_ || !(printer_->pageLayout() == laidOutOn_) || printer_->resolution() != laidOutResolution_)
        layOut();
    const int pages = laidOut_ ? pageCount() : 0;
    if (pages <= 0)
        return false;
    int first = 0, last = pages - 1;
    if (printer_->printRange() == QPrinter::PageRange && printer_->fromPage() > 0) {
        first = std::clamp(printer_->fromPage() - 1, 0, pages - 1);
        last = std::clamp(printer_->toPage() > 0 ? printer_->toPage() - 1 : pages - 1, first, pages - 1);
    }
    const int count = last - first + 1;
    if (count >= ManyPages
        && MessageBox(QStringLiteral("共%1页，是否继续打印？").arg(count), QStringLiteral("提示"),
                      Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return false;
    QProgressDialog progress(QStringLiteral("正在打印…"), QStringLiteral("取消"), 0, count, this);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    const bool done = PrintPages(*doc_, printer_, first, last, [&](int page) {
        progress.setValue(page - first + 1);
        return !progress.wasCanceled();
    });
    return done;
}
