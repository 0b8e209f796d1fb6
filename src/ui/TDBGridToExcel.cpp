#include "TDBGridToExcel.h"
#include "DatabaseErrorText.h"
#include "DesktopOpener.h"
#include "FileSizeLimit.h"
#include "MessageService.h"
#include "OwnFolder.h"
#include "TDBGrid.h"
#include "yldata.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProgressBar>
#include <QTemporaryFile>
#include <QUrl>
#include <QWidget>
#include <cerrno>
#include <unzip.h>
#include <xlsxwriter.h>

namespace {
TDBGridToExcel::Opener& opener()
{
    static TDBGridToExcel::Opener o;
    return o;
}

QByteArray utf8(const QString& s) { return s.toUtf8(); }

// Font sizes are kept the way the windows set them (pixels or points); a
// workbook wants points.
double pointSize(const QFont& f)
{
    if (f.pointSizeF() > 0)
        return f.pointSizeF();
    return f.pixelSize() > 0 ? f.pixelSize() * 72.0 / 96.0 : 9.0;
}

void applyFont(lxw_format* fmt, const QFont& f)
{
    const QByteArray name = f.family().toUtf8();
    format_set_font_name(fmt, name.constData());
    format_set_font_size(fmt, pointSize(f));
    if (f.bold())
        format_set_bold(fmt);
    if (f.italic())
        format_set_italic(fmt);
    if (f.underline())
        format_set_underline(fmt, LXW_UNDERLINE_SINGLE);
    if (f.strikeOut())
        format_set_font_strikeout(fmt);
}

// The most text a cell holds, in UTF-16 code units as the spreadsheet counts
// them (the library counts characters, of which there are never more).
constexpr qsizetype kCellTextMax = 32767;

// text as far as a cell holds it, never cut inside a character beyond the basic plane.
QString cellFitted(const QString& text)
{
    if (text.size() <= kCellTextMax)
        return text;
    qsizetype n = kCellTextMax;
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

// Whether an XML part ends by closing the element it opened first.
bool closesItsRoot(const QByteArray& head, const QByteArray& tail)
{
    qsizetype at = head.indexOf('<');
    if (at >= 0 && head.mid(at, 2) == "<?")
        at = head.indexOf('<', head.indexOf("?>", at));
    if (at < 0)
        return false;
    qsizetype end = at + 1;
    while (end < head.size() && !QByteArray(" \t\r\n/>").contains(head.at(end)))
        ++end;
    return end > at + 1 && tail.trimmed().endsWith("</" + head.mid(at + 1, end - at - 1) + ">");
}

// Whether every part of a written workbook is there to its end. The library
// writes each part into a temporary file before it packs it, and does not
// hear when a write of that file fails: on a disk short of room a part can
// come out cut off while the workbook is reported written.
bool partsWhole(const QString& file)
{
    unzFile zip = unzOpen64(QFile::encodeName(file).constData());
    if (!zip)
        return false;
    bool whole = unzGoToFirstFile(zip) == UNZ_OK;
    for (bool more = whole; more && whole; more = unzGoToNextFile(zip) == UNZ_OK) {
        char name[256] = {};
        if (unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK
            || unzOpenCurrentFile(zip) != UNZ_OK) {
            whole = false;
            break;
        }
        constexpr qsizetype kEnds = 512;
        QByteArray head, tail, block(1 << 16, Qt::Uninitialized);
        int n = 0;
        while ((n = unzReadCurrentFile(zip, block.data(), unsigned(block.size()))) > 0) {
            if (head.size() < kEnds)
                head.append(block.constData(), std::min<qsizetype>(n, kEnds - head.size()));
            tail.append(block.constData(), n);
            if (tail.size() > 2 * kEnds)
                tail = tail.right(kEnds);
        }
        const bool read = n == 0 && unzCloseCurrentFile(zip) == UNZ_OK;
        const QByteArray part(name);
        whole = read && (!(part.endsWith(".xml") || part.endsWith(".rels")) || closesItsRoot(head, tail));
    }
    unzClose(zip);
    return whole;
}

QString cellText(const QVariant& v)
{
    if (v.metaType().id() == QMetaType::QDateTime) {
        const QDateTime t = v.toDateTime();
        return t.time() == QTime(0, 0) ? t.date().toString(QStringLiteral("yyyy-MM-dd"))
                                       : t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    return v.toString();
}
}

// ---- header layout -----------------------------------------------------------

HeaderLayout HeaderLayout::build(const QStringList& captions)
{
    HeaderLayout h;
    QVector<QStringList> parts;
    for (const QString& c : captions) {
        parts.append(c.split(u'|'));
        h.levels = std::max(h.levels, int(parts.last().size()));
    }
    const int n = captions.size();
    h.cells.resize(h.levels);
    for (int k = 0; k < h.levels; ++k)
        for (int c = 0; c < n; ++c)
            h.cells[k] << parts[c][std::min(k, int(parts[c].size()) - 1)];

    // A caption with fewer parts than the header has levels stands in one cell
    // over the remaining rows of its column.
    auto vertical = [&](int c, int k) {
        const int np = parts[c].size();
        return np < h.levels && k >= np - 1;
    };
    for (int c = 0; c < n; ++c) {
        const int np = parts[c].size();
        if (np < h.levels) {
            h.merges.append({np - 1, c, h.levels - 1, c});
            for (int k = np; k < h.levels; ++k)
                h.cells[k][c].clear();
        }
    }
    // Neighbouring columns that share a title part (and every part above it)
    // get that part once, merged over them.
    for (int k = 0; k < h.levels; ++k) {
        int c = 0;
        while (c < n) {
            int e = c;
            if (!vertical(c, k)) {
                while (e + 1 < n && !vertical(e + 1, k)) {
                    bool same = true;
                    for (int u = 0; u <= k && same; ++u)
                        same = parts[e + 1][std::min(u, int(parts[e + 1].size()) - 1)]
                            == parts[c][std::min(u, int(parts[c].size()) - 1)];
                    if (!same)
                        break;
                    ++e;
                }
            }
            if (e > c) {
                h.merges.append({k, c, k, e});
                for (int x = c + 1; x <= e; ++x)
                    h.cells[k][x].clear();
            }
            c = e + 1;
        }
    }
    return h;
}

// ---- properties --------------------------------------------------------------

TDBGridToExcel::TDBGridToExcel(QWidget* owner) : QObject(owner)
{
    TitleFont = QFont(QStringLiteral("MS Sans Serif"));
    TitleFont.setPixelSize(11);
    DataFont = QFont(QStringLiteral("宋体"));
    DataFont.setPixelSize(12);
    HeadFont = DataFont;
    HeadFont.setBold(true);
    if (owner) {
        panel_ = new QWidget(owner);
        panel_->setObjectName(QStringLiteral("ExportPanel"));
        panel_->setGeometry(qRound((owner->width() - 200) / 2.0), qRound((owner->height() - 30) / 2.0), 200, 30);
        bar_ = new QProgressBar(panel_);
        bar_->setGeometry(10, 10, 180, 10);
        bar_->setTextVisible(false);
        panel_->hide();
    }
}

void TDBGridToExcel::setDataBeginCol(int v) { dataBeginCol_ = v <= 0 ? 1 : std::min(v, 255); }

void TDBGridToExcel::setDataBeginRow(int v)
{
    if (v <= 0)
        v = 1;
    if (!title_.isEmpty() && titleRow_ > 0 && v <= titleRow_)
        v = titleRow_ + 2;
    dataBeginRow_ = v;
}

void TDBGridToExcel::setMAX_VAR_ONCE(int v) { maxVarOnce_ = (v < 100 || v > 5000) ? 1000 : v; }

void TDBGridToExcel::setTitle(const QString& t)
{
    title_ = t;
    if (t.isEmpty()) {
        titleRow_ = titleCol_ = 0;
        dataBeginRow_ = 1;
        return;
    }
    if (titleRow_ == 0)
        setTitleRow(1);
    if (titleCol_ == 0)
        titleCol_ = 1;
}

void TDBGridToExcel::setTitleRow(int v)
{
    if (title_.isEmpty()) {
        titleRow_ = 0;
        return;
    }
    titleRow_ = v <= 0 ? 1 : std::min(v, MaxSheetRows - 3);
    if (dataBeginRow_ <= titleRow_ + 1)
        dataBeginRow_ = titleRow_ + 2;
}

void TDBGridToExcel::setTitleCol(int v)
{
    if (title_.isEmpty()) {
        titleCol_ = 0;
        return;
    }
    titleCol_ = (v >= 1 && v <= 255) ? v : 1;
}

void TDBGridToExcel::setOpener(Opener o) { opener() = std::move(o); }

// The user's own folder in the temporary folder, which no other user of the
// computer can write in or look into: a name shared by all users was made by
// whoever exported first, and the others' exports then failed, or went where
// that user could read or replace them. Where another user took the folder's
// name, the workbooks go into the temporary folder itself, each under a name
// of its own made only for it.
QString TDBGridToExcel::ExportFolder()
{
    const QString own = OwnFolder::InTemporary(QStringLiteral("ylmobile-export"));
    return own.isEmpty() ? OwnFolder::Temporary() : own;
}

QString TDBGridToExcel::NotOpenedText(const QString& file)
{
    return QStringLiteral("数据已导出到文件【") + QDir::toNativeSeparators(file) +
           QStringLiteral("】，但没有找到能打开它的电子表格程序（如 LibreOffice Calc）。\n"
                          "请用电子表格程序打开这个文件，并另存到需要的地方：临时文件夹里的文件可能会被清除。");
}

// ---- export ------------------------------------------------------------------

QString TDBGridToExcel::NumberFormat(const TColumnEh& column)
{
    if (column.kind == TColumnEh::Money)
        return QStringLiteral("\"￥\"0.00");
    if (column.kind == TColumnEh::Number && column.Decimals >= 0)
        return column.Decimals ? QStringLiteral("0.") + QString(column.Decimals, u'0') : QStringLiteral("0");
    return {};
}

int TDBGridToExcel::ExportGrid(TDBGrid* grid)
{
    if (!grid || !grid->DataSet() || !grid->DataSet()->Active())
        return 0;
    Source s;
    QList<int> cols;
    for (int c = 0; c < grid->Columns().size(); ++c) {
        const TColumnEh& col = grid->Columns()[c];
        if (!col.Visible || grid->isColumnHidden(c) || col.FieldName.isEmpty())
            continue;
        cols << c;
        s.captions << col.Title;
        s.widths << grid->columnWidth(c) / 7;
        s.isText << (col.kind == TColumnEh::Text);
        s.numberFormats << NumberFormat(col);
    }
    s.rows = grid->RowCount();
    s.value = [grid, cols](int r, int c) { return grid->RawValue(r, cols[c]); };
    const bool updates = grid->updatesEnabled();
    grid->setUpdatesEnabled(false); // no repaint for every exported row
    struct Restore {
        TDBGrid* g; bool on;
        ~Restore() { g->setUpdatesEnabled(on); }
    } restore{grid, updates};
    // The grid paints again before the user is told anything.
    s.rowsWritten = [grid, updates] { grid->setUpdatesEnabled(updates); };
    return exportRows(s);
}

int TDBGridToExcel::ExportDataSet(TADOQuery* q, const QStringList& fields, const QStringList& widths,
                                  const QStringList& captions)
{
    if (!q || !q->Active())
        return 0;
    Source s;
    s.rows = q->RecordCount();
    // Each field is looked up once, not for every row.
    QList<int> at;
    for (const QString& f : fields)
        at << q->FieldIndex(f);
    auto value = [q, at](int r, int c) { return at[c] < 0 ? QVariant() : q->data(q->index(r, at[c])); };
    for (int c = 0; c < fields.size(); ++c) {
        s.captions << captions.value(c, fields[c]);
        bool ok = false;
        const int w = c < widths.size() ? widths[c].toInt(&ok) : 0;
        bool text = true;
        int longest = fields[c].size();
        for (int r = 0; r < s.rows; ++r) {
            const QVariant v = value(r, c);
            if (v.isNull())
                continue;
            const int t = v.metaType().id();
            text = !(t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double);
            longest = std::max(longest, int(v.toString().size()));
            if (r > 200)
                break;
        }
        s.widths << (ok ? w : longest);
        s.isText << text;
        s.numberFormats << QString();
    }
    s.value = value;
    return exportRows(s);
}

int TDBGridToExcel::exportRows(const Source& s)
{
    lastFile_.clear();
    const int n = s.captions.size();
    if (s.rows == 0 || n == 0)
        return 0;
    if (n + dataBeginCol_ - 1 > MaxColumns) {
        MessageBox(QStringLiteral("字段太多或者字段开始行太大"), QStringLiteral("错误"), Mb::Ok | Mb::IconError);
        return 0;
    }

    // The library writes the workbook and its parts through files of its own:
    // a write of this export past the system's limit on a file's size is told
    // by the signal it raised.
    const unsigned pastTheSizeLimit = WritesPastTheFileSizeLimit();
    QString path = FileName;
    const bool reserved = path.isEmpty();    // the file is ours from the start
    if (reserved) {
        QTemporaryFile reserve(QDir(ExportFolder()).filePath(QStringLiteral("ylmobile_XXXXXX.xlsx")));
        reserve.setAutoRemove(false);
        if (!reserve.open()) {
            const int err = errno;
            MessageBox(FileErrorText(err, reserve.fileTemplate()), QStringLiteral("错误"), Mb::Ok | Mb::IconError);
            return 0;
        }
        path = reserve.fileName();
    }
    // What cannot be written is told as the system tells it, naming the
    // workbook, and nothing of the workbook is left behind. A write past the
    // system's limit on a file's size is told as that limit whatever errno the
    // library left after it (none, or EIO from the writes and closes that
    // followed); an EFBIG without it is the disk's own cap.
    auto failed = [&](int err, bool begun) {
        const bool pastTheLimit = WritesPastTheFileSizeLimit() != pastTheSizeLimit;
        if (pastTheLimit)
            err = EFBIG;
        else if ((err == 0 || err == EIO) && DiskNearlyFull(path))
            err = ENOSPC;
        else if (err == 0)
            err = EIO;
        if (reserved || begun)
            QFile::remove(path);
        if (panel_)
            panel_->hide();
        if (err == EFBIG)
            NoteTooBig(pastTheLimit);
        MessageBox(FileErrorText(err, path), QStringLiteral("错误"), Mb::Ok | Mb::IconError);
        return 0;
    };

    if (bar_) {
        panel_->raise();
        panel_->show();
        bar_->setRange(0, s.rows);
        bar_->setValue(0);
    }
    if (OnWorkBegin)
        OnWorkBegin(s.rows);
    struct HidePanel {
        QWidget* p;
        ~HidePanel() { if (p) p->hide(); }
    } hidePanel{panel_};

    const QByteArray file = QFile::encodeName(path);
    // The parts are put together in temporary files beside the workbook, on
    // its disk: a disk short of room shows on the workbook.
    QByteArray tmpdir = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options{};
    options.tmpdir = tmpdir.data();
    errno = 0;
    lxw_workbook* wb = workbook_new_opt(file.constData(), &options);
    if (!wb)
        return failed(errno, false);
    // The first write the library refused, with the system's reason.
    lxw_error refused = LXW_NO_ERROR;
    int refusedErr = 0;
    auto wrote = [&](lxw_error e) {
        if (e != LXW_NO_ERROR && refused == LXW_NO_ERROR) {
            refused = e;
            refusedErr = errno;
        }
    };
    QVector<int> cut(n, 0);                  // cells cut to what a cell holds, per column

    auto newFormat = [&](const QFont& f) {
        lxw_format* fmt = workbook_add_format(wb);
        applyFont(fmt, f);
        if (Grid)
            format_set_border(fmt, LXW_BORDER_THIN);
        return fmt;
    };
    lxw_format* headFmt = newFormat(HeadFont);
    lxw_format* headMergedFmt = newFormat(HeadFont);
    format_set_align(headMergedFmt, LXW_ALIGN_CENTER);
    format_set_align(headMergedFmt, LXW_ALIGN_VERTICAL_CENTER);
    lxw_format* dataFmt = newFormat(DataFont);
    lxw_format* dataTextFmt = newFormat(DataFont);
    format_set_num_format_index(dataTextFmt, 49); // "@", text
    // The data cells' format of each column: its number format where it has one.
    QHash<QString, lxw_format*> numberFmts;
    QVector<lxw_format*> columnFmt(n);
    for (int c = 0; c < n; ++c) {
        const QString f = s.numberFormats.value(c);
        if (s.isText[c] || f.isEmpty()) {
            columnFmt[c] = s.isText[c] ? dataTextFmt : dataFmt;
            continue;
        }
        lxw_format*& fmt = numberFmts[f];
        if (!fmt) {
            fmt = newFormat(DataFont);
            format_set_num_format(fmt, utf8(f).constData());
        }
        columnFmt[c] = fmt;
    }
    lxw_format* textColumnFmt = workbook_add_format(wb);
    format_set_num_format_index(textColumnFmt, 49);
    lxw_format* titleFmt = workbook_add_format(wb);
    applyFont(titleFmt, TitleFont);
    lxw_format* titleMergedFmt = workbook_add_format(wb);
    applyFont(titleMergedFmt, TitleFont);
    format_set_align(titleMergedFmt, LXW_ALIGN_CENTER);
    format_set_align(titleMergedFmt, LXW_ALIGN_VERTICAL_CENTER);

    const HeaderLayout head = HeaderLayout::build(s.captions);
    const int col0 = dataBeginCol_ - 1;                 // 0-based sheet column of the first field
    const int headRow0 = dataBeginRow_ - 1;             // 0-based sheet row of the first header row
    const int firstDataRow = headRow0 + head.levels;    // 0-based

    auto startSheet = [&]() {
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        if (!title_.isEmpty() && titleRow_ > 0 && titleCol_ > 0) {
            const QByteArray t = utf8(title_);
            if (MergeTitle && (titleRow_ > 1 || n > 1))
                wrote(worksheet_merge_range(ws, 0, col0, titleRow_ - 1, col0 + n - 1, t.constData(), titleMergedFmt));
            else
                wrote(worksheet_write_string(ws, titleRow_ - 1, titleCol_ - 1, t.constData(), titleFmt));
        }
        for (int c = 0; c < n; ++c)
            worksheet_set_column(ws, col0 + c, col0 + c, std::min(s.widths[c], 255),
                                 s.isText[c] ? textColumnFmt : nullptr);
        QVector<QVector<bool>> covered(head.levels, QVector<bool>(n, false));
        for (const HeaderLayout::Range& m : head.merges) {
            const QByteArray t = utf8(head.cells[m.firstLevel][m.firstCol]);
            wrote(worksheet_merge_range(ws, headRow0 + m.firstLevel, col0 + m.firstCol, headRow0 + m.lastLevel,
                                        col0 + m.lastCol, t.constData(), headMergedFmt));
            for (int k = m.firstLevel; k <= m.lastLevel; ++k)
                for (int c = m.firstCol; c <= m.lastCol; ++c)
                    covered[k][c] = true;
        }
        for (int k = 0; k < head.levels; ++k)
            for (int c = 0; c < n; ++c)
                if (!covered[k][c]) {
                    const QByteArray t = utf8(head.cells[k][c]);
                    wrote(worksheet_write_string(ws, headRow0 + k, col0 + c, t.constData(), headFmt));
                }
        return ws;
    };

    int exported = 0;
    lxw_worksheet* ws = nullptr;
    int row = MaxSheetRows; // 0-based; starting a sheet is forced on the first row
    for (int r = 0; r < s.rows && refused == LXW_NO_ERROR; ++r) {
        if (row >= MaxSheetRows) {
            ws = startSheet();
            row = firstDataRow;
        }
        for (int c = 0; c < n; ++c) {
            const QVariant v = s.value(r, c);
            lxw_format* fmt = columnFmt[c];
            if (v.isNull() || !v.isValid()) {
                wrote(worksheet_write_blank(ws, row, col0 + c, Grid ? fmt : nullptr));
                continue;
            }
            bool num = false;
            const double d = s.isText[c] ? 0.0 : v.toDouble(&num);
            if (num) {
                wrote(worksheet_write_number(ws, row, col0 + c, d, fmt));
            } else {
                const QString text = cellText(v);
                const QString kept = cellFitted(text);
                if (kept.size() < text.size())
                    ++cut[c];
                wrote(worksheet_write_string(ws, row, col0 + c, utf8(kept).constData(), fmt));
            }
        }
        ++row;
        ++exported;
        if (bar_)
            bar_->setValue(exported);
        if (OnWork)
            OnWork(exported);
        // Let the progress bar move without taking the user's clicks meanwhile.
        if (exported % maxVarOnce_ == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    if (s.rowsWritten)
        s.rowsWritten();
    if (refused != LXW_NO_ERROR) {
        lxw_workbook_free(wb);
        return failed(refusedErr, false);
    }
    errno = 0;
    const lxw_error closed = workbook_close(wb);
    const int closeErr = errno;
    if (closed != LXW_NO_ERROR)
        return failed(closeErr, closed != LXW_ERROR_CREATING_XLSX_FILE);
    if (!partsWhole(path))
        return failed(0, true);
    lastFile_ = path;
    // Written: the progress makes way for what the user is told next.
    if (panel_)
        panel_->hide();
    QStringList cutColumns;
    for (int c = 0; c < n; ++c)
        if (cut[c] > 0)
            cutColumns << QStringLiteral("【%1】%2个单元格").arg(QString(s.captions[c]).replace(u'|', u'-')).arg(cut[c]);
    if (!cutColumns.isEmpty())
        MessageBox(QStringLiteral("电子表格的一个单元格最多能放%1个字符，以下各列中更长的内容只导出了前%1个字符：\n")
                           .arg(kCellTextMax) +
                       cutColumns.join(u'\n'),
                   QStringLiteral("提示"), Mb::Ok | Mb::IconWarning);
    // Where no program opens it (the desktop's opener may tell so a while
    // later), the workbook is written all the same: the user is told where it lies.
    auto notOpened = [path] { MessageBox(NotOpenedText(path), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation); };
    if (!opener())
        DesktopOpener::Open(QUrl::fromLocalFile(path), notOpened);
    else if (!opener()(path))
        notOpened();
    if (OnWorkEnd)
        OnWorkEnd();
    return exported;
}
