#pragma once
// One tab of a statement window, a query page with the statements' names: its
// toolbar (查找, 刷新, 导出到 Excel, 打印, 关闭; object names with the tab's suffix,
// TBtnSearch1 and so on), a partner name box, on the journal tabs the two
// radios 流水显示 / 汇总显示 and the hidden label of the search in force, and the
// tab's grids, of which one shows. The window keeps the controls under their
// own names and wires what is its own.
#include "TQueryPage.h"
#include <functional>

class QComboBox;

class StatementPage : public TQueryPage {
public:
    struct Names {
        const char* suffix;          // "", "1", "2": TBtnRefresh, TBtnRefresh1, TBtnRefresh2
        bool search;                 // the tab has 查找
        QString nameLabel;           // "供货商名称："
        const char* nameBox;         // "Cmbghs_1"
        const char* detailRadio;     // "Rdo3"; nullptr: the tab has one list
        const char* summaryRadio;    // "Rdo4"
        const char* searchLabel;     // "LblSearchStr_1"
    };
    StatementPage(QWidget* parent, const Names& names);

    // The names of a master table, in table order, as the name box lists them.
    static QStringList NameList(const QString& select);
    // Fills a name box's list and keeps the text its opener set.
    static void FillNames(QComboBox* box, const QStringList& names);
    // Runs `run` on the user's own changes of a name box (typed, or picked from
    // its list); a text set by the program runs nothing.
    static void OnUserEdit(QComboBox* box, QObject* context, const std::function<void()>& run);
    // The columns of a summary list, one row per goods item (with the profit
    // on the sales side).
    static void SummaryColumns(TDBGrid* grid, bool sales);
};
