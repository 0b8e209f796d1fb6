#pragma once
// The layout of one printed document, read from a template file compiled into
// the program (":/reports/<name>.json"). The file says the page, the bands and
// what each band prints; the code fills the named memos and hands the lines.
//
// File format (JSON, lengths in millimetres, font sizes in points):
//   { "title": "采购入库单",
//     "page": { "size": "A4" | "A5" | "B5" | "Letter", "orientation": "portrait" | "landscape",
//               "margins": [left, top, right, bottom] },
//     "font": { "family": "宋体", "size": 9, "bold": false, "italic": false, "color": "#000000" },
//     "bands": {
//       "title":      { "height": 30, "items": [ ... ] },   first page only, at the top
//       "pageHeader": { "height": 8,  "items": [ ... ] },   top of every page
//       "lines": { "x": 0, "rowHeight": 6, "headerHeight": 7, "border": true,
//                  "headerFont": { ... }, "font": { ... },
//                  "columns": [ { "field": "spmc", "title": "商品名称", "width": 30,
//                                 "align": "left" | "center" | "right", "format": "0.00",
//                                 "wrap": true } ] },
//                  the column titles repeat on every page the lines run over
//       "footer":     { "height": 8, "items": [ ... ] },    once, under the last line
//       "summary":    { "height": 30, "items": [ ... ] },   once, after the footer
//       "pageFooter": { "height": 8, "items": [ ... ] } }   bottom of every page
//   }
// An item is one of
//   { "text": "入库单号：", ... }         fixed text; may hold [Page], [Pages], [Date],
//                                          [Time], [DateTime], [Count] and [Sum(field)]
//   { "memo": "Meo_Rkdh", "text": "", ... }  a memo the code fills by name (the text is its
//                                          default); its text is printed as it stands
//   { "line": true, ... }                  a rule from (x, y) to (x + w, y + h)
// with "x", "y", "w", "h" (or "column": "<field>" to take x and w from a lines column),
// "font", "align" ("left", "center", "right"), "wrap" (break long text into lines),
// "stretch" (the band grows to show all of the wrapped text), "border" (a box round it)
// and "format" (how [Sum(...)] prints, e.g. "0.00").
#include <QColor>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

struct ReportFont {
    QString family;          // as the template names it; printed in PrintFamily(family) (PrintFont.h)
    qreal size = 9;
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;
    QFont font() const;
};

struct ReportItem {
    enum Kind { Text, Memo, Line };
    Kind kind = Text;
    QString name;            // memo name as the template spells it
    QString text;            // fixed text, or the memo's default
    QRectF rect;             // millimetres, from the band's top-left
    ReportFont font;
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = false;
    bool stretch = false;
    bool border = false;
    QString format;
};

struct ReportBand {
    bool present = false;
    qreal height = 0;        // millimetres
    QList<ReportItem> items;
};

struct ReportColumn {
    QString field;
    QString title;
    qreal width = 20;        // millimetres
    Qt::Alignment align = Qt::AlignLeft;
    QString format;
    bool wrap = true;
};

struct ReportLinesBand {
    bool present = false;
    qreal x = 0;
    qreal rowHeight = 6;
    qreal headerHeight = 7;
    bool border = true;
    ReportFont font;
    ReportFont headerFont;
    QList<ReportColumn> columns;
    int columnIndex(const QString& field) const; // without regard to case; -1 when absent
    qreal columnX(int index) const;              // millimetres from the band's left
};

class ReportTemplate {
public:
    ReportTemplate() = default;
    // The template compiled into the program under that name; an invalid template
    // (with errorString()) when there is none or it cannot be read.
    static ReportTemplate load(const QString& name);
    static ReportTemplate fromJson(const QByteArray& json, const QString& name = {});
    // The names of every template compiled into the program.
    static QStringList available();

    bool isValid() const { return error_.isEmpty(); }
    QString errorString() const { return error_; }

    QString name;
    QString title;
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};
    ReportFont font;

    ReportBand titleBand;
    ReportBand pageHeader;
    ReportLinesBand lines;
    ReportBand footer;
    ReportBand summary;
    ReportBand pageFooter;

    QPageLayout pageLayout() const;
    // Every memo of the template, as spelt in it.
    QStringList memoNames() const;

private:
    QString error_;
};
