/*
 * Edits the sales and repair agreement texts kept in BaseSet, each with a flag for whether it is
 * printed. The constructor builds two matching tab pages through makeTab, which hands the created
 * widgets back through reference parameters into the member pointers. FormShow loads the four
 * values. Each tab's OK button goes through save with its own pair of keys, so it writes only that
 * tab and leaves the other tab's unsaved edits alone. Both exit buttons reject.
 */
#include "Tfrmprinttitleset.h"
#include "BaseSet.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "MessageService.h"
#include "Sql.h"
#include "TextUtil.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

Tfrmprinttitleset* frmprinttitleset = nullptr;

namespace {
// Builds a page with a caption, text box, check box and an OK/exit row, storing each new widget in
// the pointer passed by reference. The connects made after both tabs are built rely on these
// pointers being set.
QWidget* makeTab(QWidget* parent, const QString& label, QPlainTextEdit*& memo, const char* memoName,
                 QCheckBox*& check, const char* checkName, const QString& checkText, QPushButton*& ok,
                 const char* okName, QPushButton*& close, const char* closeName)
{
    auto* page = new QWidget(parent);
    auto* v = new QVBoxLayout(page);
    v->addWidget(new QLabel(label, page));
    memo = new QPlainTextEdit(page);
    memo->setObjectName(QLatin1String(memoName));
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->addWidget(memo);
    check = new QCheckBox(checkText, page);
    check->setObjectName(QLatin1String(checkName));
    v->addWidget(check);
    auto* h = new QHBoxLayout;
    h->addStretch();
    ok = new QPushButton(QStringLiteral("确定(&O)"), page);
    ok->setObjectName(QLatin1String(okName));
    close = new QPushButton(QStringLiteral("退出(&X)"), page);
    close->setObjectName(QLatin1String(closeName));
    h->addWidget(ok);
    h->addWidget(close);
    v->addLayout(h);
    return page;
}
}

Tfrmprinttitleset::Tfrmprinttitleset(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmprinttitleset"));
    setWindowTitle(QStringLiteral("打印信息设置"));
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(makeTab(PageControl1, QStringLiteral("销售协议："), MeoSellInfo, "MeoSellInfo", CheckBox1,
                                 "CheckBox1", QStringLiteral("在销售出库单后打印销售协议文字信息"), Btnok, "Btnok",
                                 Btnclose, "Btnclose"),
                         QStringLiteral("销售出库单的销售协议"));
    PageControl1->addTab(makeTab(PageControl1, QStringLiteral("维修协议："), MeoRepairInfo, "MeoRepairInfo",
                                 CheckBox2, "CheckBox2", QStringLiteral("在维修单后打印维修协议文字信息"), Btnwxok,
                                 "Btnwxok", Btnwxclose, "Btnwxclose"),
                         QStringLiteral("维修单的维修协议"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    resize(480, 360);

    connect(Btnok, &QPushButton::clicked, this, &Tfrmprinttitleset::BtnokClick);
    connect(Btnwxok, &QPushButton::clicked, this, &Tfrmprinttitleset::BtnwxokClick);
    connect(Btnclose, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btnwxclose, &QPushButton::clicked, this, &QDialog::reject);
    FormShow();
    FixedDialog(this);
}

void Tfrmprinttitleset::FormShow()
{
    // The dialog always opens on the sales tab.
    PageControl1->setCurrentIndex(0);
    Guarded([&] {
        // The flag is read as an integer and any nonzero value counts as printed; a value that
        // does not convert gives 0, which leaves the box unchecked.
        CheckBox1->setChecked(BaseSet::value(QStringLiteral("IsPrintSell")).toInt() != 0);
        MeoSellInfo->setPlainText(BaseSet::text(QStringLiteral("Sellxyinfo")));
        CheckBox2->setChecked(BaseSet::value(QStringLiteral("IsPrintRepair")).toInt() != 0);
        MeoRepairInfo->setPlainText(BaseSet::text(QStringLiteral("Repairxyinfo")));
    });
}

// Writes the flag as 1 or 0 together with the text in one setValues call, under the keys named by
// flagField and textField.
void Tfrmprinttitleset::save(const char* flagField, QCheckBox* flag, const char* textField, QPlainTextEdit* text,
                             const QString& done)
{
    if (!Guarded([&] {
        // Blank lines around the agreement go; the line breaks inside it stay.
        BaseSet::setValues({{QLatin1String(flagField), flag->isChecked() ? 1 : 0},
                            {QLatin1String(textField), TrimBlanks(text->toPlainText())}});
    }))
        return;
    // The dialog stays open after a save, so the other tab can still be edited; if Guarded returns
    // false, no message appears here.
    MessageBox(done, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
}

void Tfrmprinttitleset::BtnokClick()
{
    save("IsPrintSell", CheckBox1, "Sellxyinfo", MeoSellInfo, QStringLiteral("销售协议相关参数设置成功！"));
}

void Tfrmprinttitleset::BtnwxokClick()
{
    save("IsPrintRepair", CheckBox2, "Repairxyinfo", MeoRepairInfo, QStringLiteral("维修协议相关参数设置成功！"));
}
