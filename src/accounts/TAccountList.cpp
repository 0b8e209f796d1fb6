#include "TAccountList.h"
#include "BaseSet.h"
#include "ChineseCapitals.h"
#include "EntryOrder.h"
#include "MessageService.h"
#include "Report.h"
#include "ToolBarButton.h"
#include "yldata.h"
#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>

TAccountList::TAccountList(QWidget* parent) : TDocumentManager(parent) {}

void TAccountList::declareList(const ListDeclaration& d)
{
    list_ = d;
    Declaration m = d;
    // Newest first whatever the kind of document: numbers of several kinds (TH…,
    // GJB…, GFL…) sorted as text would put one kind before the other.
    m.order = d.date + QStringLiteral(" desc, ") + d.key + QStringLiteral(" desc");
    // Below: the money records of the document, in the order they were written.
    m.lineSerials = false;
    m.savedStamp.clear();
    m.linesOrder = Sql::EntryOrder();
    declare(m);

    // Before 查找, set apart from it.
    QAction* search = nullptr;
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == TBtnSearch)
            search = a;
    TBtnDetails = ToolBarButton(ToolBar1, d.details.name, d.details.caption, d.details.hint, search);
    if (search)
        ToolBar1->insertSeparator(search);
    connect(TBtnDetails, &QToolButton::clicked, this, &TAccountList::TBtnDetailsClick);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    SubMenu_ViewDetails = PopupMenu1->addAction(d.detailsItemCaption);
    SubMenu_ViewDetails->setObjectName(QLatin1String(d.detailsItemName));
    connect(SubMenu_ViewDetails, &QAction::triggered, this, &TAccountList::TBtnDetailsClick);
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGridEh1->viewport()->mapToGlobal(p)); });

    resize(1120, 600);
    Splitter1->setSizes({400, 166});
}

void TAccountList::TBtnDetailsClick()
{
    if (!hasDocuments()) {
        MessageBox(list_.nothingForDetails, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return;
    }
    OpenDetails();
}

void TAccountList::FillDocumentReport(Report& report, Money total)
{
    const TADOQuery* q = DM->AQRTemp;
    report.SetReportMemo(QStringLiteral("Meo_Name"), BaseSet::text(QStringLiteral("gs_name")));
    for (const Memo& m : list_.memos) {
        const QVariant v = q->FieldByName(m.column);
        report.SetReportMemo(m.name, m.money ? Money::fromVariant(v).text2() : v.toString());
    }
    report.SetReportMemo(QStringLiteral("Meo_Hj"), QStringLiteral("人民币大写：") + AmountToChineseCapitals(total));
}
