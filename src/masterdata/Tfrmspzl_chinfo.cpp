/*
 * Shows one goods item's labels, the warehouse list on DM->AQRTemp3, and that item's serial
 * numbers in the warehouse on the current row. On first show, FormShow opens the warehouse list.
 * Each change of current row on AQRTemp3 reruns the serial query on DM->AQRTemp4, using the label
 * texts and that warehouse's name. done unhooks and closes both shared queries.
 */
#include "Tfrmspzl_chinfo.h"
#include "EntryOrder.h"
#include "Guarded.h"
#include "MasterForms.h"
#include "MessageService.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

Tfrmspzl_chinfo* frmspzl_chinfo = nullptr;

Tfrmspzl_chinfo::Tfrmspzl_chinfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmspzl_chinfo"));
    setWindowTitle(QStringLiteral("查看手机串号信息"));
    resize(620, 420);
    auto* info = new QFormLayout;
    Lblspmc = FormValue(info, "Lblspmc", QStringLiteral("商品名称："));
    Lblxhgg = FormValue(info, "Lblxhgg", QStringLiteral("型号规格："));
    Lblys = FormValue(info, "Lblys", QStringLiteral("颜　　色："));
    Lblcd = FormValue(info, "Lblcd", QStringLiteral("产　　地："));
    Lblkcsl = FormValue(info, "Lblkcsl", QStringLiteral("库存数量："));
    auto* stores = new QGroupBox(QStringLiteral("仓库列表"), this);
    auto* sl = new QVBoxLayout(stores);
    DBGridEh1 = new TDBGrid(stores);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setToolTip(QStringLiteral("选择对应的仓库查看！"));
    DBGridEh1->setDataSet(DM->AQRTemp3);
    DBGridEh1->addColumn("ckmc", QStringLiteral("仓库名称"), 100).footerText(QStringLiteral("仓库合计："));
    DBGridEh1->addColumn("fzr", QStringLiteral("负责人"), 70).footerCount();
    DBGridEh1->addColumn("lxdh", QStringLiteral("联系电话"), 100);
    sl->addWidget(DBGridEh1);
    auto* serials = new QGroupBox(QStringLiteral("对应仓库手机串号"), this);
    auto* cl = new QVBoxLayout(serials);
    Lblch_count = new QLabel(serials);
    Lblch_count->setObjectName(QStringLiteral("Lblch_count"));
    MeoCh = new QPlainTextEdit(serials);
    MeoCh->setObjectName(QStringLiteral("MeoCh"));
    MeoCh->setReadOnly(true);
    cl->addWidget(Lblch_count);
    cl->addWidget(MeoCh);
    auto* lower = new QHBoxLayout;
    lower->addWidget(stores, 3);
    lower->addWidget(serials, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(info);
    layout->addLayout(lower);
    // Connected before the query opens. DataSource1DataChange returns at once while the query is
    // inactive or has no current row.
    connect(DM->AQRTemp3, &TADOQuery::currentChanged, this, &Tfrmspzl_chinfo::DataSource1DataChange);
}

void Tfrmspzl_chinfo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // shown_ lets FormShow run on the first show only, not each time the dialog is shown again.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void Tfrmspzl_chinfo::FormShow()
{
    Guarded([&] {
        WaitCursor wait;
        DM->AQRTemp3->setSQL(Sql::InEntryOrder(QStringLiteral("select ckmc,fzr,lxdh from ckxx")));
        DM->AQRTemp3->Open();
    });
}

void Tfrmspzl_chinfo::DataSource1DataChange()
{
    TADOQuery* stores = DM->AQRTemp3;
    // A negative RecNo is taken as no current row. The memo and count then keep their last text.
    if (!stores->Active() || stores->RecNo() < 0)
        return;
    Guarded([&] {
        // The item is matched by the label texts, so the labels must hold its values before a
        // warehouse row becomes current. Only rows with sl above 0 are listed.
        DM->AQRTemp4->setSQL(Sql::InEntryOrder(QStringLiteral("select ch,sl from spch where spmc=? and xhgg=? and ys=? and ck=? and sl>0")),
                             {Lblspmc->text(), Lblxhgg->text(), Lblys->text(), stores->FieldByName("ckmc").toString()});
        DM->AQRTemp4->Open();
        QStringList lines;
        qint64 total = 0;
        // Each row adds one memo line and its sl to the total, so the count is a quantity, not a
        // line count: rows with sl 1 and 2 give two lines and 数量：3.
        for (int r = 0; r < DM->AQRTemp4->RecordCount(); ++r) {
            lines << DM->AQRTemp4->Value(r, "ch").toString();
            total += DM->AQRTemp4->Value(r, "sl").toLongLong();
        }
        MeoCh->setPlainText(lines.join(QLatin1Char('\n')));
        Lblch_count->setText(QStringLiteral("数量：") + QString::number(total));
    });
}

void Tfrmspzl_chinfo::done(int r)
{
    // Unhooked first, so later row changes on the shared AQRTemp3 no longer rerun this dialog's
    // serial query.
    disconnect(DM->AQRTemp3, nullptr, this, nullptr);
    DM->AQRTemp3->Close();
    DM->AQRTemp4->Close();
    QDialog::done(r);
}
