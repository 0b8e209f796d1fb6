/*
 * Builds the staff search over DM->AQR1 and the staff table. Each text field and the sex choice is
 * handed to TSearchDialog with its column, and the base class turns them into filter conditions.
 * BuildFilter adds one condition of its own: the joining date, and only when its box is ticked.
 */
#include "Tfrmygxx_search.h"
#include "Clock.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>

Tfrmygxx_search* frmygxx_search = nullptr;

Tfrmygxx_search::Tfrmygxx_search(QWidget* parent)
    : TSearchDialog(parent, DM->AQR1, QStringLiteral("select * from ygxx"), EveryField)
{
    setObjectName(QStringLiteral("frmygxx_search"));
    WaitCursorWhileLoading = true;
    Edtgh = addField(QStringLiteral("Edtgh"), QStringLiteral("工　　号："), QStringLiteral("gh"));
    Edtxm = addField(QStringLiteral("Edtxm"), QStringLiteral("姓　　名："), QStringLiteral("xm"));
    Edtpyjm = addField(QStringLiteral("Edtpyjm"), QStringLiteral("姓名简拼："), QStringLiteral("pyjm"));
    Edtsex = addComboField(QStringLiteral("Edtsex"), QStringLiteral("性　　别："), QStringLiteral("xb"),
                           {QStringLiteral("男"), QStringLiteral("女")});
    Edtsfz = addField(QStringLiteral("Edtsfz"), QStringLiteral("身份证号："), QStringLiteral("sfzh"));
    Edtzw = addField(QStringLiteral("Edtzw"), QStringLiteral("职　　务："), QStringLiteral("zw"));
    Edtphone = addField(QStringLiteral("Edtphone"), QStringLiteral("联系电话："), QStringLiteral("lxdh"));
    Edtzz = addField(QStringLiteral("Edtzz"), QStringLiteral("住　　址："), QStringLiteral("zz"));
    // A QDateEdit always holds some date, so this box decides whether the date counts at all. It
    // starts unticked, so the date is ignored until the user ticks it.
    Chk1 = new QCheckBox(QStringLiteral("入职日期："), GroupBox1);
    Chk1->setObjectName(QStringLiteral("Chk1"));
    DTDate = new QDateEdit(GroupBox1);
    DTDate->setObjectName(QStringLiteral("DTDate"));
    DTDate->setCalendarPopup(true);
    DTDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Preset to today, so ticking the box alone finds staff who joined today.
    DTDate->setDate(Clock::today());
    Fields->addRow(Chk1, DTDate);
}

bool Tfrmygxx_search::BuildFilter(SearchFilter& f)
{
    // The base class adds the conditions for the text and combo fields; the date is not an
    // addField field, so it is added here.
    TSearchDialog::BuildFilter(f);
    if (Chk1->isChecked())
        f.equals(QStringLiteral("rzrq"), DateText(DTDate->date()));
    // Nothing here can refuse the search, so the result is always true.
    return true;
}
