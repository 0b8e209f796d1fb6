#include "Report.h"
#include "Clock.h"
#include "MessageService.h"
#include "Money.h"
#include <QAbstractItemModel>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextLayout>
#include <cmath>

namespace {

Report::PreviewHandler& previewHandler()
{
    static Report::PreviewHandler h;
    return h;
}

QString normalizeBreaks(QString s)
{
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

} // namespace

// Rounding works on the exact money value, so 0.125 shows as 0.12 and 0.135 as 0.14.

QString FormatNumber(Money m, const QString& format)
{
    static const QString digits = QStringLiteral("#0.,");
    int first = -1, last = -1;
    for (int i = 0; i < format.size(); ++i)
        if (digits.contains(format[i])) {
            if (first < 0) first = i;
            last = i;
        }
    if (first < 0)
        return format;
    const QString prefix = format.left(first);
    const QString suffix = format.mid(last + 1);
    const QString body = format.mid(first, last - first + 1);
    const int point = body.indexOf(QLatin1Char('.'));
    int minDec = 0, maxDec = 0;
    if (point >= 0)
        for (QChar c : body.mid(point + 1)) {
            if (c == QLatin1Char('0')) { ++minDec; ++maxDec; }
            else if (c == QLatin1Char('#')) ++maxDec;
        }
    maxDec = std::min(maxDec, 4);
    minDec = std::min(minDec, maxDec);
    const bool group = body.contains(QLatin1Char(','));

    int64_t units = m.units();
    const bool negative = units < 0;
    if (negative) units = -units;
    int64_t div = 1;
    for (int i = maxDec; i < 4; ++i) div *= 10;
    int64_t q = units / div;
    const int64_t r = units % div;
    if (2 * r > div || (2 * r == div && (q % 2) == 1))
        ++q;
    int64_t scale = 1;
    for (int i = 0; i < maxDec; ++i) scale *= 10;
    QString whole = QString::number(q / scale);
    QString frac = maxDec > 0 ? QString::number(q % scale).rightJustified(maxDec, QLatin1Char('0')) : QString();
    while (frac.size() > minDec && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    if (group)
        for (int i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    QString out = whole;
    if (!frac.isEmpty())
        out += QLatin1Char('.') + frac;
    const bool zero = q == 0;
    return (negative && !zero ? QStringLiteral("-") : QString()) + prefix + out + suffix;
}

namespace {

QString formatValue(const QVariant& v, const QString& format)
{
    if (format.isEmpty()) {
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return Money::fromVariant(v).text();
        return v.isNull() ? QString() : v.toString();
    }
    return FormatNumber(Money::fromVariant(v), format);
}

// Lays one report out on one printer: the same walk counts the pages first and
// then paints them, so "page n of m" is known on the first page.
class Renderer {
public:
    Renderer(const ReportTemplate& t, const QHash<QString, QString>& memos,
             const QAbstractItemModel* model, QPrinter* printer)
        : t_(t), memos_(memos), model_(model), printer_(printer)
    {
        dpi_ = printer->resolution();
        const QRect paint = printer->pageLayout().paintRectPixels(dpi_);
        bottom_ = paint.height() - px(t.pageFooter.present ? t.pageFooter.height : 0);
        now_ = Clock::now();
        if (model_)
            for (int c = 0; c < model_->columnCount(); ++c)
                fieldColumn_.insert(model_->headerData(c, Qt::Horizontal).toString().toLower(), c);
    }

    int run(QPainter* p, int totalPages)
    {
        p_ = p;
        totalPages_ = totalPages;
        page_ = 0;
        startPage();
        drawBand(t_.titleBand);
        if (t_.lines.present)
            runLines();
        placeBand(t_.footer);
        placeBand(t_.summary);
        endPage();
        return page_;
    }

private:
    qreal px(qreal mm) const { return mm * dpi_ / 25.4; }

    qreal lineHeight(const QFont& f) const { return QFontMetricsF(f, printer_).lineSpacing(); }

    QStringList wrap(const QString& text, const QFont& font, qreal width, bool wrapLines) const
    {
        const QStringList paragraphs = normalizeBreaks(text).split(QLatin1Char('\n'));
        if (!wrapLines)
            return {paragraphs.join(QLatin1Char(' '))};
        QStringList out;
        for (const QString& para : paragraphs) {
            if (para.isEmpty()) {
                out << QString();
                continue;
            }
            QTextLayout layout(para, font, printer_);
            QTextOption opt;
            opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(opt);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(std::max<qreal>(width, 1));
                out << para.mid(line.textStart(), line.textLength());
            }
            layout.endLayout();
        }
        return out;
    }

    // ---- data ----------------------------------------------------------------
    int rowCount() const { return model_ ? model_->rowCount() : 0; }

    QVariant value(int row, const QString& field) const
    {
        const auto it = fieldColumn_.constFind(field.toLower());
        if (!model_ || it == fieldColumn_.constEnd())
            return {};
        return model_->data(model_->index(row, it.value()), Qt::EditRole);
    }

    Money sum(const QString& field) const
    {
        Money total;
        for (int r = 0; r < rowCount(); ++r)
            total += Money::fromVariant(value(r, field));
        return total;
    }

    QString expand(const QString& text, const QString& format) const
    {
        static const QRegularExpression var(QStringLiteral("\\[(\\w+)(?:\\((\\w+)\\))?\\]"));
        QString out;
        qsizetype pos = 0;
        auto it = var.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            out += text.mid(pos, m.capturedStart() - pos);
            pos = m.capturedEnd();
            const QString name = m.captured(1).toLower();
            const bool hasArg = m.capturedLength(2) > 0;
            if (name == "page" && !hasArg) out += QString::number(page_);
            else if (name == "pages" && !hasArg) out += QString::number(totalPages_);
            else if (name == "date" && !hasArg) out += now_.toString(QStringLiteral("yyyy-MM-dd"));
            else if (name == "time" && !hasArg) out += now_.toString(QStringLiteral("HH:mm:ss"));
            else if (name == "datetime" && !hasArg) out += now_.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else if (name == "count" && !hasArg) out += QString::number(rowCount());
            else if (name == "sum" && hasArg) {
                const Money s = sum(m.captured(2));
                out += format.isEmpty() ? s.text() : FormatNumber(s, format);
            } else
                out += m.captured(0);
        }
        out += text.mid(pos);
        return out;
    }

    QString itemText(const ReportItem& it) const
    {
        if (it.kind == ReportItem::Memo)
            return memos_.value(it.name.toLower(), it.text);
        return expand(it.text, it.format);
    }

    // ---- bands ---------------------------------------------------------------
    qreal bandHeight(const ReportBand& b) const
    {
        qreal h = px(b.height);
        for (const ReportItem& it : b.items) {
            if (!it.stretch)
                continue;
            const QFont f = it.font.font();
            const int n = wrap(itemText(it), f, px(it.rect.width()) - 2 * padH(), true).size();
            h = std::max(h, px(it.rect.y()) + n * lineHeight(f) + 2 * padV());
        }
        return h;
    }

    qreal padH() const { return px(0.8); }
    qreal padV() const { return px(0.6); }

    void drawBand(const ReportBand& b)
    {
        if (!b.present)
            return;
        const qreal h = bandHeight(b);
        if (p_)
            for (const ReportItem& it : b.items)
                drawItem(it, y_, h);
        y_ += h;
    }

    // A band that does not fit under what the page holds goes to the next page.
    void placeBand(const ReportBand& b)
    {
        if (!b.present)
            return;
        if (y_ + bandHeight(b) > bottom_ && y_ > topOfPage_) {
            endPage();
            startPage();
        }
        drawBand(b);
    }

    void drawItem(const ReportItem& it, qreal top, qreal bandH)
    {
        QRectF r(px(it.rect.x()), top + px(it.rect.y()), px(it.rect.width()), px(it.rect.height()));
        if (it.stretch)
            r.setHeight(std::max(r.height(), bandH - px(it.rect.y())));
        p_->save();
        if (it.kind == ReportItem::Line) {
            p_->setPen(QPen(it.font.color, px(0.25)));
            p_->drawLine(r.topLeft(), QPointF(r.left() + r.width(), r.top() + px(it.rect.height())));
            p_->restore();
            return;
        }
        if (it.border) {
            p_->setPen(QPen(Qt::black, px(0.2)));
            p_->drawRect(r);
        }
        const QFont f = it.font.font();
        p_->setFont(f);
        p_->setPen(it.font.color);
        const QRectF inner = r.adjusted(padH(), 0, -padH(), 0);
        const QString text = itemText(it);
        if (it.wrap) {
            const QStringList lines = wrap(text, f, inner.width(), true);
            const qreal lh = lineHeight(f);
            qreal y = inner.top() + padV();
            if (lines.size() == 1)
                y = inner.top() + (inner.height() - lh) / 2; // one line sits in the middle like a plain field
            for (const QString& line : lines) {
                p_->drawText(QRectF(inner.left(), y, inner.width(), lh), int(it.align | Qt::AlignVCenter), line);
                y += lh;
            }
        } else {
            p_->drawText(inner, int(it.align | Qt::AlignVCenter), wrap(text, f, inner.width(), false).value(0));
        }
        p_->restore();
    }

    // ---- pages ---------------------------------------------------------------
    void startPage()
    {
        if (p_ && page_ > 0)
            printer_->newPage();
        ++page_;
        y_ = 0;
        drawBand(t_.pageHeader);
        topOfPage_ = y_;
    }

    void endPage()
    {
        if (p_ && t_.pageFooter.present)
            for (const ReportItem& it : t_.pageFooter.items)
                drawItem(it, bottom_, px(t_.pageFooter.height));
    }

    // ---- lines ---------------------------------------------------------------
    void drawColumnHeader()
    {
        const ReportLinesBand& l = t_.lines;
        const qreal h = px(l.headerHeight);
        if (p_) {
            p_->save();
            const QFont f = l.headerFont.font();
            p_->setFont(f);
            for (int c = 0; c < l.columns.size(); ++c) {
                const QRectF r(px(l.columnX(c)), y_, px(l.columns[c].width), h);
                if (l.border) {
                    p_->setPen(QPen(Qt::black, px(0.2)));
                    p_->drawRect(r);
                }
                p_->setPen(l.headerFont.color);
                p_->drawText(r.adjusted(padH(), 0, -padH(), 0), int(Qt::AlignCenter), l.columns[c].title);
            }
            p_->restore();
        }
        y_ += h;
    }

    void drawRowPiece(const QList<QStringList>& cells, qreal h, const QFont& f, qreal lh)
    {
        if (!p_)
            return;
        const ReportLinesBand& l = t_.lines;
        p_->save();
        p_->setFont(f);
        for (int c = 0; c < l.columns.size(); ++c) {
            const QRectF r(px(l.columnX(c)), y_, px(l.columns[c].width), h);
            if (l.border) {
                p_->setPen(QPen(Qt::black, px(0.2)));
                p_->drawRect(r);
            }
            p_->setPen(l.font.color);
            const QRectF inner = r.adjusted(padH(), 0, -padH(), 0);
            const QStringList& lines = cells[c];
            qreal y = lines.size() == 1 ? inner.top() + (h - lh) / 2 : inner.top() + padV();
            for (const QString& line : lines) {
                p_->drawText(QRectF(inner.left(), y, inner.width(), lh), int(l.columns[c].align | Qt::AlignVCenter), line);
                y += lh;
            }
        }
        p_->restore();
    }

    void runLines()
    {
        const ReportLinesBand& l = t_.lines;
        const QFont f = l.font.font();
        const qreal lh = lineHeight(f);
        const qreal minRow = px(l.rowHeight);
        if (y_ + px(l.headerHeight) + minRow > bottom_ && y_ > topOfPage_) {
            endPage();
            startPage();
        }
        drawColumnHeader();
        qreal rowsTop = y_;
        for (int r = 0; r < rowCount(); ++r) {
            QList<QStringList> cells;
            int n = 1;
            for (const ReportColumn& col : l.columns) {
                const QString text = formatValue(value(r, col.field), col.format);
                QStringList lines = wrap(text, f, px(col.width) - 2 * padH(), col.wrap);
                // Trailing empty lines (a serial list ending in a line break) add nothing.
                while (lines.size() > 1 && lines.last().trimmed().isEmpty())
                    lines.removeLast();
                n = std::max<int>(n, lines.size());
                cells << lines;
            }
            auto height = [&](int lines) { return std::max(minRow, lines * lh + 2 * padV()); };
            while (true) {
                int most = 0;
                for (const QStringList& c : cells)
                    most = std::max<int>(most, c.size());
                const qreal h = height(std::max(most, 1));
                if (y_ + h <= bottom_) {
                    drawRowPiece(cells, h, f, lh);
                    y_ += h;
                    break;
                }
                if (y_ > rowsTop) {
                    // The row goes whole to the next page, under the column titles again.
                    endPage();
                    startPage();
                    drawColumnHeader();
                    rowsTop = y_;
                    continue;
                }
                // One row longer than a whole page (a long serial list): it runs on
                // over the following pages rather than losing its last lines.
                const int fit = std::max(1, int((bottom_ - y_ - 2 * padV()) / lh));
                QList<QStringList> piece, rest;
                for (const QStringList& c : cells) {
                    piece << c.mid(0, fit);
                    rest << c.mid(fit);
                }
                drawRowPiece(piece, bottom_ - y_, f, lh);
                y_ = bottom_;
                cells = rest;
                bool more = false;
                for (const QStringList& c : cells)
                    more = more || !c.isEmpty();
                if (!more)
                    break;
                endPage();
                startPage();
                drawColumnHeader();
                rowsTop = y_; // the rest starts at the top, so it is split again, never moved on
            }
        }
    }

    const ReportTemplate& t_;
    const QHash<QString, QString>& memos_;
    const QAbstractItemModel* model_;
    QPrinter* printer_;
    QPainter* p_ = nullptr;
    QHash<QString, int> fieldColumn_;
    QDateTime now_;
    int dpi_ = 72;
    qreal bottom_ = 0;
    qreal y_ = 0, topOfPage_ = 0;
    int page_ = 0, totalPages_ = 0;
};

} // namespace

Report::Report(const QString& templateName) : tmpl_(ReportTemplate::load(templateName)) {}

Report::Report(ReportTemplate tmpl) : tmpl_(std::move(tmpl)) {}

bool Report::hasMemo(const QString& memoName) const
{
    for (const QString& n : tmpl_.memoNames())
        if (n.compare(memoName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool Report::SetReportMemo(const QString& memoName, const QString& text)
{
    if (!hasMemo(memoName))
        return false;
    memos_.insert(memoName.toLower(), text);
    return true;
}

QString Report::memoText(const QString& memoName) const
{
    const QString key = memoName.toLower();
    if (memos_.contains(key))
        return memos_.value(key);
    for (const ReportBand* b : {&tmpl_.titleBand, &tmpl_.pageHeader, &tmpl_.footer, &tmpl_.summary, &tmpl_.pageFooter})
        for (const ReportItem& it : b->items)
            if (it.kind == ReportItem::Memo && it.name.compare(memoName, Qt::CaseInsensitive) == 0)
                return it.text;
    return {};
}

void Report::setLines(const QAbstractItemModel* model)
{
    lines_ = model;
}

void Report::setPreviewHandler(PreviewHandler handler)
{
    previewHandler() = std::move(handler);
}

int Report::render(QPrinter* printer)
{
    if (!tmpl_.isValid() || !printer)
        return 0;
    Renderer counter(tmpl_, memos_, lines_.data(), printer);
    const int pages = counter.run(nullptr, 0);
    QPainter painter;
    if (!painter.begin(printer))
        return 0;
    Renderer painterPass(tmpl_, memos_, lines_.data(), printer);
    painterPass.run(&painter, pages);
    painter.end();
    return pages;
}

bool Report::print(QPrinter* printer)
{
    if (!tmpl_.isValid() || !printer)
        return false;
    printer->setPageLayout(tmpl_.pageLayout());
    if (printer->docName().isEmpty())
        printer->setDocName(tmpl_.title);
    return render(printer) > 0;
}

bool Report::toPdf(const QString& file)
{
    if (!tmpl_.isValid())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return print(&printer) && QFileInfo(file).size() > 0;
}

void Report::preview(QWidget* parent)
{
    if (previewHandler()) {
        previewHandler()(*this);
        return;
    }
    if (!tmpl_.isValid()) {
        MessageBox(tmpl_.errorString(), QStringLiteral("错误"), Mb::Ok | Mb::IconError);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(tmpl_.pageLayout());
    printer.setDocName(tmpl_.title);
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setWindowTitle(tmpl_.title.isEmpty() ? QStringLiteral("打印预览") : tmpl_.title + QStringLiteral(" - 打印预览"));
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [this](QPrinter* p) { render(p); });
    dlg.exec();
}
