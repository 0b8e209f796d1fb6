#pragma once
// One page of a read-only query window: its toolbar (查找, 刷新, 导出, 打印, the
// page's own buttons, 关闭), on pages that narrow by a partner its name box, the
// two radios of the detail and summary modes where it has both, and its grids:
// either one list at a time (the modes) or an upper list with the lines of its
// current row below. Export and print act on the list the page shows, each
// with the texts its grid declares. A window keeps the controls under its own
// names and wires what is its own (search dialogs, the modes' loading).
//
//   TQueryPage::Declaration d;
//   d.detail = "采购明细"; d.summary = "采购汇总";              // Rdo1 / Rdo2
//   d.tools = {{"TBtnChinfo", "查看串号(&I)"}};
//   auto* page = new TQueryPage(window, d);
//   page->addGrid("DBGridEh1", {"采购明细表格内没有要导出的数据！", {}, "商品采购明细情况一览", …});
#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QRadioButton;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class QSplitter;
class TDBGrid;
class TDBGridToExcel;

class TQueryPage : public QWidget {
    Q_OBJECT
public:
    // A toolbar button of the page's own, placed after 打印.
    struct Tool {
        const char* name;                    // "TBtnChinfo"
        QString caption;                     // "查看串号(&I)"
    };
    struct Declaration {
        QString toolBar = QStringLiteral("ToolBar1");
        QString suffix;                      // "1": TBtnRefresh1 and so on
        bool search = true;                  // the page has 查找
        QString searchCaption = QStringLiteral("查找(&S)");
        bool refresh = true;                 // the page has 刷新
        QString refreshCaption = QStringLiteral("刷新(&R)");
        QString exportCaption = QStringLiteral("导出Excel(&E)");
        QString printCaption = QStringLiteral("打印(&P)");
        QString closeCaption = QStringLiteral("关闭(&X)");
        bool separatorBeforeExport = false;
        bool separatorBeforeClose = false;
        bool printsGrid = true;              // false: 打印 opens a menu of the window's
        QList<Tool> tools;
        // A partner name box in a bar under the toolbar ("供货商名称：", "Cmbghs").
        QString nameLabel;
        const char* nameBox = nullptr;
        // The modes: one radio each, in the name bar or else on the toolbar.
        QString detail, summary;             // empty: the page has one list
        const char* detailRadio = "Rdo1";
        const char* summaryRadio = "Rdo2";
        const char* searchLabel = nullptr;   // the hidden label of the search in force
        bool linesBelow = false;             // the grids are a list and its lines, split
        QString gridHint;                    // every grid's tooltip unless it names its own
    };
    // What a grid's export and print say; an empty print title leaves printing
    // to the window.
    struct GridTexts {
        QString exportEmpty;                 // "表格内没有要导出的数据！"
        QString exportQuestion;              // asked first when not empty
        QString printTitle;                  // the page header
        QString printEmpty;
    };

    TQueryPage(QWidget* parent, const Declaration& d);

    QToolBar* ToolBar;
    QToolButton* Search = nullptr;
    QToolButton* Refresh = nullptr;
    QToolButton* Export;
    QToolButton* Print;
    QToolButton* Close;
    QComboBox* NameBox = nullptr;
    QRadioButton* Detail = nullptr;
    QRadioButton* Summary = nullptr;
    QLabel* SearchLabel = nullptr;

    // A read-only grid of the page; an empty hint takes the page's.
    TDBGrid* addGrid(const char* objectName, const GridTexts& texts, const QString& hint = QString());
    QToolButton* tool(const char* name) const;
    // New texts for a grid's export and print (a window whose opener chooses
    // what it lists).
    void setTexts(TDBGrid* grid, const GridTexts& texts);
    // Shows this grid of the modes and hides the page's others.
    void showGrid(TDBGrid* grid);
    TDBGrid* shownGrid() const;

    // What 导出 and 打印 do: the list shown, with its grid's texts.
    void ExportShown();
    void PrintShown();

    // The exporter the window shares among its pages.
    void setExporter(TDBGridToExcel* exporter) { exporter_ = exporter; }

private:
    // A toolbar button; the page's suffix names the shared ones (TBtnRefresh1).
    QToolButton* button(const QString& name, const QString& caption, bool suffixed = true);
    struct Grid {
        TDBGrid* grid;
        GridTexts texts;
    };
    Declaration decl_;
    QList<Grid> grids_;
    QList<QToolButton*> tools_;
    QVBoxLayout* layout_;
    QSplitter* split_ = nullptr;
    TDBGridToExcel* exporter_ = nullptr;
};
