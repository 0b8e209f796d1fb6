/*
 * Builds the serial search dialog in code. It has seven fields, a fuzzy or exact choice, an
 * optional stock-in date range, and search and cancel buttons. FormShow resets everything: the
 * colour, warehouse and supplier combos are refilled and blanked, fuzzy is chosen, and the range
 * is set to the last thirty days and switched off. search() gathers the widgets into a
 * SerialSearch. BtnSearchClick opens the distribution on DM->AQRTemp with it and closes the dialog
 * only when that succeeds.
 */
#include "Tfrmchsearch_search.h"
#include "Clock.h"
#include "EntryOrder.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "MasterForms.h"
#include "MessageService.h"
#include "Sql.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Tfrmchsearch_search* frmchsearch_search = nullptr;

Tfrmchsearch_search::Tfrmchsearch_search(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmchsearch_search"));
    setWindowTitle(QStringLiteral("查询"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto* fields = new QGridLayout;
    int row = 0;
    // Both helpers put a label and its widget on the next grid row through the shared row counter,
    // so the order of the calls is the order on screen.
    auto edit = [&](const char* name, const QString& caption) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(200);
        fields->addWidget(new QLabel(caption, this), row, 0);
        fields->addWidget(e, row++, 1);
        return e;
    };
    auto combo = [&](const char* name, const QString& caption) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        // The combo is editable with NoInsert, so typed text is used as a filter without being
        // added to the list.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        fields->addWidget(new QLabel(caption, this), row, 0);
        fields->addWidget(c, row++, 1);
        return c;
    };
    Edtspmc = edit("Edtspmc", QStringLiteral("商品名称"));
    Edtxhgg = edit("Edtxhgg", QStringLiteral("型号规格"));
    Edtys = combo("Edtys", QStringLiteral("颜　　色"));
    Edtcd = edit("Edtcd", QStringLiteral("产　　地"));
    Edtck = combo("Edtck", QStringLiteral("所在仓库"));
    Edtghs = combo("Edtghs", QStringLiteral("供 货 商"));
    Edtch = edit("Edtch", QStringLiteral("串    号"));

    auto* mode = new QGroupBox(QStringLiteral("查询方式"), this);
    // The two buttons share the group box as parent, so Qt's auto-exclusive radio buttons let only
    // one be checked.
    Opt1 = new QRadioButton(QStringLiteral("模糊查询"), mode);
    Opt1->setObjectName(QStringLiteral("Opt1"));
    Opt2 = new QRadioButton(QStringLiteral("精确查询"), mode);
    Opt2->setObjectName(QStringLiteral("Opt2"));
    auto* modeRow = new QHBoxLayout(mode);
    modeRow->addWidget(Opt1);
    modeRow->addWidget(Opt2);

    // The dates filter the search only while this box is checked.
    CheckBox1 = new QCheckBox(QStringLiteral("入库日期 从"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto date = [&](const char* name) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QLatin1String(name));
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
        return d;
    };
    DTP1 = date("DTP1");
    DTP2 = date("DTP2");
    auto* dates = new QHBoxLayout;
    dates->addWidget(CheckBox1);
    dates->addWidget(DTP1);
    dates->addWidget(new QLabel(QStringLiteral("到"), this));
    dates->addWidget(DTP2);

    BtnSearch = DialogButton(this, "BtnSearch", QStringLiteral("查询(&S)"));
    BtnCancel = DialogButton(this, "BtnCancel", QStringLiteral("取消(&C)"));
    // Being the default button, it makes Enter run the search.
    BtnSearch->setDefault(true);
    connect(BtnSearch, &QPushButton::clicked, this, &Tfrmchsearch_search::BtnSearchClick);
    // Cancel closes the dialog without touching the dataset, so the list keeps its last query.
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSearch);
    buttons->addWidget(BtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(mode);
    layout->addLayout(dates);
    layout->addLayout(buttons);
    FixedDialog(this);
    // This is called last, after every widget it resets exists.
    FormShow();
}

void Tfrmchsearch_search::FormShow()
{
    Opt1->setChecked(true);
    // If filling fails, Guarded reports it and the rest of the reset still runs.
    Guarded([&] {
        FillCombo(Edtys, Sql::InEntryOrder(QStringLiteral("select ys from ys")));
        FillCombo(Edtck, Sql::InEntryOrder(QStringLiteral("select ckmc from ckxx")));
        FillCombo(Edtghs, Sql::InEntryOrder(QStringLiteral("select ghsmc from ghsxx")));
    });
    for (QComboBox* c : {Edtys, Edtck, Edtghs}) {
        // Index −1 and blank text leave colour, warehouse and supplier unselected, so none of them
        // filters by default.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    const QDate today = Clock::today();
    DTP2->setDate(today);
    // DTP1 starts thirty days before DTP2, which is today.
    DTP1->setDate(today.addDays(-30));
    CheckBox1->setChecked(false);
}

SerialSearch Tfrmchsearch_search::search() const
{
    SerialSearch s;
    s.spmc = Edtspmc->text();
    s.cd = Edtcd->text();
    s.xhgg = Edtxhgg->text();
    // currentText returns typed text even when it is not in the list.
    s.ys = Edtys->currentText();
    s.ck = Edtck->currentText();
    s.ghs = Edtghs->currentText();
    s.ch = Edtch->text();
    // Exact matching comes only from Opt2; otherwise the search is fuzzy.
    s.exact = Opt2->isChecked();
    s.dateRange = CheckBox1->isChecked();
    // Both dates are always passed; dateRange decides whether they are used.
    s.from = DTP1->date();
    s.to = DTP2->date();
    return s;
}

void Tfrmchsearch_search::BtnSearchClick()
{
    // A failed open leaves the dialog open, so the conditions can be changed and tried again.
    if (!Guarded([&] {
        WaitCursor wait;
        SerialDistribution::Open(DM->AQRTemp, search());
    }))
        return;
    accept();
}
