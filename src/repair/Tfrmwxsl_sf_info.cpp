#include "Tfrmwxsl_sf_info.h"
#include "Guarded.h"
#include "ShowHeld.h"
#include "MessageService.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmwxsl_sf_info_search.h"
#include "yldata.h"
#include <QToolButton>

Tfrmwxsl_sf_info* frmwxsl_sf_info = nullptr;

Tfrmwxsl_sf_info::Tfrmwxsl_sf_info(QWidget* parent, std::optional<QString> oneRepair)
    : TQueryWindow(parent, {"frmwxsl_sf_info", QStringLiteral("维修收费查询"), {800, 500}, {DM->AQRTemp4}, false}),
      OneRepair(std::move(oneRepair))
{
    TQueryPage::Declaration d;
    d.separatorBeforeExport = true;
    page_ = setPage(d);
    connect(TBtnSearch, &QToolButton::clicked, this, &Tfrmwxsl_sf_info::TBtnSearchClick);
    connect(TBtnRefresh, &QToolButton::clicked, this, &Tfrmwxsl_sf_info::FormShow);

    DBGridEh1 = page_->addGrid("DBGridEh1", {QStringLiteral("表格内没有要导出的数据！"), QStringLiteral("确实要导出维修收费数据到EXCEL文件吗？"),
                                             QStringLiteral("维修收费记录"), QStringLiteral("没有要打印的维修收费数据！")});
    DBGridEh1->addColumn(QStringLiteral("wxrq"), QStringLiteral("维修日期"), 90).footerText(QStringLiteral("合计："));
    DBGridEh1->addColumn(QStringLiteral("wxdh"), QStringLiteral("维修单号"), 130).footerCount();
    DBGridEh1->addColumn(QStringLiteral("wxfy"), QStringLiteral("维修费用"), 90).money().footerSum();
    DBGridEh1->addColumn(QStringLiteral("wxr"), QStringLiteral("维修人"), 80);
    DBGridEh1->addColumn(QStringLiteral("wxxm"), QStringLiteral("维修项目"), 240);
    DBGridEh1->addColumn(QStringLiteral("czy"), QStringLiteral("操作员"), 90);
    DBGridEh1->setDataSet(DM->AQRTemp4);
    FormShow();
}

void Tfrmwxsl_sf_info::FormShow()
{
    Guarded([&] {
        WaitCursor wait;
        if (OneRepair)
            DM->AQRTemp4->setSQL(QStringLiteral("select * from wxdinfo where wxdh = ? order by ID"), {*OneRepair});
        else
            DM->AQRTemp4->setSQL(QStringLiteral("select * from wxdinfo order by ID"));
        DM->AQRTemp4->Open();
    });
}

void Tfrmwxsl_sf_info::TBtnSearchClick()
{
    ShowHeld<Tfrmwxsl_sf_info_search>(frmwxsl_sf_info_search, this, OneRepair);
}

void Tfrmwxsl_sf_info::TBtnExportClick() { page_->ExportShown(); }

void Tfrmwxsl_sf_info::TBtnPrintClick() { page_->PrintShown(); }
