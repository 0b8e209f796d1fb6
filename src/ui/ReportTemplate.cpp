#include "ReportTemplate.h"
#include "PrintFont.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

// The templates live in a resource of this static library, which the linker
// would otherwise drop; it is registered on first use.
static void registerReportResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(reports);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

ReportFont readFont(const QJsonValue& v, const ReportFont& base)
{
    ReportFont f = base;
    if (!v.isObject())
        return f;
    const QJsonObject o = v.toObject();
    if (o.contains("family")) f.family = o.value("family").toString();
    if (o.contains("size")) f.size = o.value("size").toDouble(f.size);
    if (o.contains("bold")) f.bold = o.value("bold").toBool();
    if (o.contains("italic")) f.italic = o.value("italic").toBool();
    if (o.contains("color")) f.color = QColor(o.value("color").toString());
    return f;
}

Qt::Alignment readAlign(const QJsonValue& v, Qt::Alignment fallback, QString* error)
{
    if (v.isUndefined())
        return fallback;
    const QString s = v.toString().toLower();
    if (s == "left") return Qt::AlignLeft;
    if (s == "center" || s == "centre") return Qt::AlignHCenter;
    if (s == "right") return Qt::AlignRight;
    *error = QStringLiteral("对齐方式“%1”无效").arg(v.toString());
    return fallback;
}

} // namespace

QFont ReportFont::font() const
{
    QFont f = PrintFont(QFont(family));
    f.setPointSizeF(size > 0 ? size : 9);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

int ReportLinesBand::columnIndex(const QString& field) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qreal ReportLinesBand::columnX(int index) const
{
    qreal x = this->x;
    for (int i = 0; i < index && i < columns.size(); ++i)
        x += columns[i].width;
    return x;
}

QPageLayout ReportTemplate::pageLayout() const
{
    return QPageLayout(pageSize, orientation, margins, QPageLayout::Millimeter);
}

QStringList ReportTemplate::memoNames() const
{
    QStringList names;
    for (const ReportBand* b : {&titleBand, &pageHeader, &footer, &summary, &pageFooter})
        for (const ReportItem& it : b->items)
            if (it.kind == ReportItem::Memo)
                names << it.name;
    return names;
}

QStringList ReportTemplate::available()
{
    registerReportResources();
    QStringList names;
    const auto files = QDir(QStringLiteral(":/reports")).entryInfoList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QFileInfo& fi : files)
        names << fi.completeBaseName();
    return names;
}

ReportTemplate ReportTemplate::load(const QString& name)
{
    registerReportResources();
    QFile f(QStringLiteral(":/reports/") + name + QStringLiteral(".json"));
    if (!f.open(QIODevice::ReadOnly)) {
        ReportTemplate t;
        t.name = name;
        t.error_ = QStringLiteral("找不到报表模板：") + name;
        return t;
    }
    return fromJson(f.readAll(), name);
}

ReportTemplate ReportTemplate::fromJson(const QByteArray& json, const QString& name)
{
    ReportTemplate t;
    t.name = name;
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    auto fail = [&](const QString& why) {
        t.error_ = QStringLiteral("报表模板%1有误：%2").arg(name, why);
        return t;
    };
    if (pe.error != QJsonParseError::NoError)
        return fail(QStringLiteral("第%1字节处%2").arg(pe.offset).arg(pe.errorString()));
    if (!doc.isObject())
        return fail(QStringLiteral("不是一个对象"));
    const QJsonObject root = doc.object();
    t.title = root.value("title").toString();
    t.font = readFont(root.value("font"), ReportFont{});

    const QJsonObject page = root.value("page").toObject();
    const QString size = page.value("size").toString(QStringLiteral("A4")).toUpper();
    if (size == "A4") t.pageSize = QPageSize(QPageSize::A4);
    else if (size == "A5") t.pageSize = QPageSize(QPageSize::A5);
    else if (size == "B5") t.pageSize = QPageSize(QPageSize::B5);
    else if (size == "LETTER") t.pageSize = QPageSize(QPageSize::Letter);
    else return fail(QStringLiteral("纸张“%1”无效").arg(size));
    const QString orient = page.value("orientation").toString(QStringLiteral("portrait")).toLower();
    if (orient == "portrait") t.orientation = QPageLayout::Portrait;
    else if (orient == "landscape") t.orientation = QPageLayout::Landscape;
    else return fail(QStringLiteral("方向“%1”无效").arg(orient));
    if (page.contains("margins")) {
        const QJsonArray m = page.value("margins").toArray();
        if (m.size() != 4)
            return fail(QStringLiteral("页边距应为四个数"));
        t.margins = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
    }

    const QJsonObject bands = root.value("bands").toObject();
    QString error;
    QSet<QString> memoKeys;

    // Lines first: items of the other bands may take their place from a column.
    if (bands.contains("lines")) {
        const QJsonObject o = bands.value("lines").toObject();
        ReportLinesBand& l = t.lines;
        l.present = true;
        l.x = o.value("x").toDouble(0);
        l.rowHeight = o.value("rowHeight").toDouble(6);
        l.headerHeight = o.value("headerHeight").toDouble(7);
        l.border = o.value("border").toBool(true);
        l.font = readFont(o.value("font"), t.font);
        ReportFont hf = l.font;
        hf.bold = true;
        l.headerFont = readFont(o.value("headerFont"), hf);
        for (const QJsonValue& cv : o.value("columns").toArray()) {
            const QJsonObject c = cv.toObject();
            ReportColumn col;
            col.field = c.value("field").toString().trimmed();
            if (col.field.isEmpty())
                return fail(QStringLiteral("明细栏缺少字段名"));
            col.title = c.value("title").toString();
            col.width = c.value("width").toDouble(20);
            col.format = c.value("format").toString();
            col.wrap = c.value("wrap").toBool(true);
            col.align = readAlign(c.value("align"), col.format.isEmpty() ? Qt::AlignLeft : Qt::AlignRight, &error);
            if (!error.isEmpty())
                return fail(error);
            l.columns << col;
        }
        if (l.columns.isEmpty())
            return fail(QStringLiteral("明细带没有栏目"));
    }

    auto readBand = [&](const char* key, ReportBand& band) -> bool {
        if (!bands.contains(QLatin1String(key)))
            return true;
        const QJsonObject o = bands.value(QLatin1String(key)).toObject();
        band.present = true;
        band.height = o.value("height").toDouble(0);
        const ReportFont bandFont = readFont(o.value("font"), t.font);
        for (const QJsonValue& iv : o.value("items").toArray()) {
            const QJsonObject io = iv.toObject();
            ReportItem it;
            if (io.contains("memo")) {
                it.kind = ReportItem::Memo;
                it.name = io.value("memo").toString().trimmed();
                if (it.name.isEmpty()) {
                    error = QStringLiteral("备注框缺少名称");
                    return false;
                }
                // Memos are found by name without regard to case, so two names
                // that differ only in case would be one memo filled twice.
                const QString key = it.name.toLower();
                if (memoKeys.contains(key)) {
                    error = QStringLiteral("备注框“%1”重名").arg(it.name);
                    return false;
                }
                memoKeys.insert(key);
            } else if (io.value("line").toBool()) {
                it.kind = ReportItem::Line;
            }
            it.text = io.value("text").toString();
            it.rect = QRectF(io.value("x").toDouble(0), io.value("y").toDouble(0),
                             io.value("w").toDouble(0), io.value("h").toDouble(band.height));
            if (io.contains("column")) {
                const int ci = t.lines.columnIndex(io.value("column").toString());
                if (ci < 0) {
                    error = QStringLiteral("没有“%1”栏").arg(io.value("column").toString());
                    return false;
                }
                it.rect.setX(t.lines.columnX(ci));
                it.rect.setWidth(t.lines.columns[ci].width);
            }
            it.font = readFont(io.value("font"), bandFont);
            it.align = readAlign(io.value("align"), Qt::AlignLeft, &error);
            if (!error.isEmpty())
                return false;
            it.wrap = io.value("wrap").toBool(false);
            it.stretch = io.value("stretch").toBool(false);
            if (it.stretch)
                it.wrap = true;
            it.border = io.value("border").toBool(false);
            it.format = io.value("format").toString();
            band.items << it;
        }
        return true;
    };
    if (!readBand("title", t.titleBand) || !readBand("pageHeader", t.pageHeader)
        || !readBand("footer", t.footer) || !readBand("summary", t.summary)
        || !readBand("pageFooter", t.pageFooter))
        return fail(error);

    const QSizeF page_mm = t.pageLayout().paintRect(QPageLayout::Millimeter).size();
    if (t.pageHeader.height + t.pageFooter.height + t.lines.headerHeight + t.lines.rowHeight >= page_mm.height())
        return fail(QStringLiteral("页眉页脚过高"));
    return t;
}
