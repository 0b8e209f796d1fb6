#include "Tfrmwxsl_sl_select.h"
#include "EntryOrder.h"
#include "FixedDialog.h"
#include "Clock.h"
#include "Guarded.h"
#include "MasterForms.h"
#include "MessageService.h"
#include "SearchFilter.h"
#include "Sql.h"
#include "StockTables.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmwxsl_sl_select* frmwxsl_sl_select = nullptr;

namespace {
const QString kSelect = QStringLiteral("select * from xsspinfo");
const QString kOrder = QStringLiteral(" order by ") + Sql::EntryOrder();
// The search items, in the order the list shows them.
const struct { const char* label; const char* column; } kItems[] = {
    {"客户名称", "kh"}, {"商品名称", "spmc"}, {"型号规格", "xhgg"}, {"颜色", "ys"},      {"经手人", "jsr"},
    {"串号", "ch"},     {"出货仓库", "chck"}, {"销售单号", "xsid"}, {"销售日期", "xsrq"},
};
const int kDateItem = 8;
}

Tfrmwxsl_sl_select::Tfrmwxsl_sl_select(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmwxsl_sl_select"));
    setWindowTitle(QStringLiteral("选择要维修的手机"));

    TiaoJianCmb = new QComboBox(this);
    TiaoJianCmb->setObjectName(QStringLiteral("TiaoJianCmb"));
    for (const auto& item : kItems)
        TiaoJianCmb->addItem(QString::fromUtf8(item.label));
    LblContains = new QLabel(QStringLiteral("包含"), this);
    EdtSearchStr = new QLineEdit(this);
    EdtSearchStr->setObjectName(QStringLiteral("EdtSearchStr"));
    EdtSearchStr->setToolTip(QStringLiteral("输入部分或全部关键词查询"));
    EdtSearchStr->setMinimumWidth(180);
    DTP1 = new QDateEdit(this);
    DTP1->setObjectName(QStringLiteral("DTP1"));
    LblTo = new QLabel(QStringLiteral("至"), this);
    DTP2 = new QDateEdit(this);
    DTP2->setObjectName(QStringLiteral("DTP2"));
    for (QDateEdit* d : {DTP1, DTP2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    SearchBtn = DialogButton(this, "SearchBtn", QStringLiteral("查询(&S)"));

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setToolTip(QStringLiteral("双击选中要维修的手机！"));
    DBGridEh1->addColumn(QStringLiteral("xsid"), QStringLiteral("销售单号"), 125);
    DBGridEh1->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 110);
    DBGridEh1->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 90);
    DBGridEh1->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 50);
    DBGridEh1->addColumn(QStringLiteral("dj"), QStringLiteral("单价"), 80).money();
    DBGridEh1->addColumn(QStringLiteral("ch"), QStringLiteral("串号"), 130);
    DBGridEh1->addColumn(QStringLiteral("xsrq"), QStringLiteral("销售日期"), 85);
    DBGridEh1->addColumn(QStringLiteral("kh"), QStringLiteral("客户名称"), 100);
    DBGridEh1->addColumn(QStringLiteral("chck"), QStringLiteral("出货仓库"), 80);
    DBGridEh1->addColumn(QStringLiteral("jsr"), QStringLiteral("经手人"), 70);
    DBGridEh1->setDataSet(DM->AQRTemp3);
    DBGridEh1->setMinimumSize(940, 380);

    BtnOK = DialogButton(this, "BtnOK", QStringLiteral("选定(&O)"));
    Btnclose = DialogButton(this, "Btnclose", QStringLiteral("取消(&C)"));
    connect(TiaoJianCmb, &QComboBox::currentIndexChanged, this, &Tfrmwxsl_sl_select::TiaoJianCmbChange);
    connect(SearchBtn, &QPushButton::clicked, this, &Tfrmwxsl_sl_select::SearchBtnClick);
    connect(EdtSearchStr, &QLineEdit::returnPressed, this, &Tfrmwxsl_sl_select::SearchBtnClick);
    connect(DBGridEh1, &TDBGrid::DblClick, this, &Tfrmwxsl_sl_select::BtnOKClick);
    connect(BtnOK, &QPushButton::clicked, this, &Tfrmwxsl_sl_select::BtnOKClick);
    connect(Btnclose, &QPushButton::clicked, this, &QDialog::reject);
    TiaoJianCmb->installEventFilter(this);

    auto* search = new QHBoxLayout;
    search->addWidget(TiaoJianCmb);
    search->addWidget(LblContains);
    search->addWidget(EdtSearchStr);
    search->addWidget(DTP1);
    search->addWidget(LblTo);
    search->addWidget(DTP2);
    search->addWidget(SearchBtn);
    search->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(Btnclose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(DBGridEh1);
    layout->addLayout(buttons);
    FixedDialog(this);
    FormShow();
}

void Tfrmwxsl_sl_select::FormShow()
{
    DTP2->setDate(Clock::today());
    DTP1->setDate(Clock::today().addDays(-7));
    TiaoJianCmb->setCurrentIndex(0);
    TiaoJianCmbChange();
    Guarded([&] {
        WaitCursor wait;
        DM->AQRTemp3->setSQL(kSelect + kOrder);
        DM->AQRTemp3->Open();
    });
}

void Tfrmwxsl_sl_select::TiaoJianCmbChange()
{
    const bool date = TiaoJianCmb->currentIndex() == kDateItem;
    DTP1->setVisible(date);
    LblTo->setVisible(date);
    DTP2->setVisible(date);
    LblContains->setVisible(!date);
    EdtSearchStr->setVisible(!date);
}

void Tfrmwxsl_sl_select::SearchBtnClick()
{
    const int i = TiaoJianCmb->currentIndex();
    if (i < 0)
        return;
    SearchFilter f;
    if (i == kDateItem)
        f.between(QStringLiteral("xsrq"), DateText(DTP1->date()), DateText(DTP2->date()));
    else if (QLatin1String(kItems[i].column) == QLatin1String("ch"))   // by the rule of the same serial
        f.raw(StockTables::SerialPartCondition(QStringLiteral("ch")),
              StockTables::SerialPartValues(EdtSearchStr->text()));
    else
        f.contains(QLatin1String(kItems[i].column), TrimBlanks(EdtSearchStr->text()));
    Guarded([&] {
        WaitCursor wait;
        DM->AQRTemp3->setSQL(f.appendTo(kSelect) + kOrder, f.params());
        DM->AQRTemp3->Open();
    });
}

void Tfrmwxsl_sl_select::BtnOKClick()
{
    TADOQuery* q = DM->AQRTemp3;
    if (!q->Active() || q->RecordCount() == 0 || q->RecNo() < 0) {
        reject();
        return;
    }
    SoldPhone p;
    p.xsid = q->FieldByName(QStringLiteral("xsid")).toString();
    p.goods = {q->FieldByName(QStringLiteral("spmc")).toString(), q->FieldByName(QStringLiteral("xhgg")).toString(),
               q->FieldByName(QStringLiteral("ys")).toString()};
    p.ch = q->FieldByName(QStringLiteral("ch")).toString();
    p.xsrq = q->FieldByName(QStringLiteral("xsrq")).toString();
    p.kh = q->FieldByName(QStringLiteral("kh")).toString();
    p.chck = q->FieldByName(QStringLiteral("chck")).toString();
    p.jsr = q->FieldByName(QStringLiteral("jsr")).toString();
    p.dj = Money::fromVariant(q->FieldByName(QStringLiteral("dj")));
    Selected = p;
    accept();
}

void Tfrmwxsl_sl_select::done(int r)
{
    DM->AQRTemp3->Close();
    QDialog::done(r);
}

bool Tfrmwxsl_sl_select::eventFilter(QObject* watched, QEvent* e)
{
    // Enter in the item list moves on to the keyword.
    if (watched == TiaoJianCmb && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (EdtSearchStr->isVisible())
                EdtSearchStr->setFocus();
            else
                DTP1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}
