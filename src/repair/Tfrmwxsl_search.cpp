/*
 * Defines the search over the repair orders table wxd, sorted by order number. Eighteen criteria,
 * each a caption, a column and a kind of match, are handed to the base dialog in the order of the
 * table below.
 */
#include "Tfrmwxsl_search.h"
#include "RepairOrders.h"
#include "RepairWarranty.h"
#include "yldata.h"
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

Tfrmwxsl_search* frmwxsl_search = nullptr;

// Cmblx, SearchBtn and CancelBtn are further names for the base dialog's Cmbfkfs, BtnSearch and
// BtnExit, so setting them changes those same widgets.
Tfrmwxsl_search::Tfrmwxsl_search(QWidget* parent)
    : TSearchDialog(parent, DM->AQRTemp, QStringLiteral("select * from wxd"), Criterion),
      Cmblx(Cmbfkfs), SearchBtn(BtnSearch), CancelBtn(BtnExit)
{
    setObjectName(QStringLiteral("frmwxsl_search"));
    GroupBox1->setTitle(QStringLiteral("售后维修受理与结算查询"));
    Cmblx->setObjectName(QStringLiteral("Cmblx"));
    Cmblx->setEditable(false);
    SearchBtn->setObjectName(QStringLiteral("SearchBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setText(QStringLiteral("取消(&C)"));
    OrderBy = QStringLiteral(" order by wxdh");
    WaitCursorWhileLoading = true;

    const struct { const char* label; const char* column; CriterionKind kind; } criteria[] = {
        {"维修单号", "wxdh", TextCriterion},     {"送修日期", "sxrq", DateCriterion},
        {"送修经手人", "sxjsr", TextCriterion},  {"客户", "kh", TextCriterion},
        {"联系电话", "lxdh", TextCriterion},     {"商品名称", "spmc", TextCriterion},
        {"型号规格", "xhgg", TextCriterion},     {"颜色", "ys", TextCriterion},
        {"串号", "ch", SerialCriterion},         {"购买日期", "gmrq", DateCriterion},
        {"出货仓库", "chck", TextCriterion},     {"购买经手人", "gmjsr", TextCriterion},
        {"是否过保", "sfgb", ExactListCriterion}, {"取机日期", "qjrq", DateCriterion},
        {"取机经手人", "qjjsr", TextCriterion},  {"故障现象", "gzxx", TextCriterion},
        {"维修状态", "wxzt", ExactListCriterion}, {"备注", "bz", TextCriterion},
    };
    // Only the warranty column sfgb and the state column wxzt get a value list, built from the
    // RepairWarranty and RepairOrders constants; every other criterion passes an empty function.
    // The caption is read as UTF-8 and the column as Latin-1.
    for (const auto& c : criteria) {
        std::function<QStringList()> items;
        if (QLatin1String(c.column) == QLatin1String("sfgb"))
            items = [] { return QStringList{RepairWarranty::InWarranty, RepairWarranty::OutOfWarranty}; };
        else if (QLatin1String(c.column) == QLatin1String("wxzt"))
            items = [] { return QStringList{RepairOrders::InRepair, RepairOrders::Collected}; };
        addCriterion(QString::fromUtf8(c.label), QLatin1String(c.column), c.kind, items);
    }
}
