/*
 * Builds the stocktaking manager window by filling one Declaration, started from
 * StocktakeSave::Frame(), with its caption, list and line columns, and the texts of delete, export
 * and print, then handing it to declare. The search button opens its own dialog. Every field of d
 * is set before declare(d) runs at the end of the constructor.
 */
#include "Tfrmkcpdmanage.h"
#include "ShowHeld.h"
#include "StocktakeSave.h"
#include "Tfrmkcpdmanage_search.h"

Tfrmkcpdmanage* frmkcpdmanage = nullptr;

using C = TColumnEh;

Tfrmkcpdmanage::Tfrmkcpdmanage(QWidget* parent) : TDocumentManager(parent)
{
    Declaration d = Declaration::Of(StocktakeSave::Frame());
    d.objectName = "frmkcpdmanage";
    d.caption = QStringLiteral("库存盘点单管理");
    // Under the list, the number column carries the footer caption and the date column the count
    // of stocktakings.
    d.columns = {C::Of("pddh", "盘点单号", 130).footerText("单据合计："),
                 C::Of("pdrq", "盘点日期", 80).footerCount(),
                 C::Of("pdck", "盘点仓库", 170),
                 C::Of("pdr", "盘点人", 80),
                 C::Of("czy", "操作员", 70),
                 C::Of("bz", "备注", 260)};
    // The supplier row each saved line went to: a loss drawn from two rows is two lines.
    d.lineColumns = {C::Of("pddh", "盘点单号", 130).footerText("商品合计："),
                     C::Of("spmc", "商品名称", 280).footerCount(),
                     C::Of("xhgg", "型号规格", 130),
                     C::Of("ys", "颜色", 60),
                     C::Of("cbj", "平均进价", 90).money(),
                     C::Of("kcsl", "库存数量", 70).number().footerSum(),
                     C::Of("pdsl", "盘点数量", 70).number().footerSum(),
                     C::Of("yksl", "盈亏数量", 70).number().footerSum(),
                     C::Of("ykje", "盈亏金额", 110).money().footerSum(),
                     C::Of("dw", "单位", 40),
                     C::Of("ghs", "供货商", 220)};
    d.lineSerials = false;
    d.remove = {"TBtnDelete", QStringLiteral("删除(&D)"), QStringLiteral("删除当前选中的盘点单"), {}};
    d.nothingToDelete = QStringLiteral("没有要删除盘点单数据！");
    d.nothingToDeleteTitle = QStringLiteral("提示");
    // The delete confirmation is two pieces: deleteQuestion ends with 【 and deleteQuestionEnd
    // begins with 】, so whatever goes between them sits inside the brackets.
    d.deleteQuestion = QStringLiteral("确实要删除本库存盘点单【");
    d.deleteQuestionEnd = QStringLiteral("】的数据吗？");
    d.exportQuestion = QStringLiteral("确实要导出库存盘点数据到EXCEL文件吗？");
    d.nothingToExport = QStringLiteral("表格内没有要导出的盘点数据！");
    d.nothingToPrint = QStringLiteral("没有要打印的盘点数据！");
    declare(d);
}

void Tfrmkcpdmanage::OpenSearch()
{
    // ShowHeld gets the global frmkcpdmanage_search and this window, and the search dialog's
    // constructor takes the TDocumentManager it searches.
    ShowHeld<Tfrmkcpdmanage_search>(frmkcpdmanage_search, this);
}
