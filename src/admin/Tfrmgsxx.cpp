/*
 * Edits four company details kept in BaseSet under the keys gs_name, gs_fr, gs_dh and gs_dz. The
 * constructor lays out one line edit per key, then FormShow fills them from BaseSet. SureBtnClick
 * requires a non-blank name, trims all four texts and writes them in one BaseSet::setValues call.
 * Only after that succeeds does it pass the new name to the static CompanyNameChanged hook and
 * accept. Enter moves focus from field to field instead of closing the dialog.
 */
#include "Tfrmgsxx.h"
#include "BaseSet.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "MessageService.h"
#include "Sql.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmgsxx* frmgsxx = nullptr;
// Empty until other code assigns it, which is why SureBtnClick tests it before calling it.
std::function<void(const QString&)> Tfrmgsxx::CompanyNameChanged;

Tfrmgsxx::Tfrmgsxx(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmgsxx"));
    setWindowTitle(QStringLiteral("公司信息修改"));

    auto* group = new QGroupBox(this);
    auto* form = new QFormLayout(group);
    // Captures group and form by reference; it is called only within this constructor, while both
    // still exist.
    auto edit = [&](const char* name, const char* label) {
        auto* e = new QLineEdit(group);
        e->setObjectName(QLatin1String(name));
        form->addRow(QString::fromUtf8(label), e);
        return e;
    };
    GsNameEdt = edit("GsNameEdt", "公司名称：");
    FrEdt = edit("FrEdt", "法人代表：");
    PhoneEdt = edit("PhoneEdt", "联系电话：");
    AddressEdt = edit("AddressEdt", "公司地址：");
    GsNameEdt->setMinimumWidth(280);

    SureBtn = new QPushButton(QStringLiteral("确定(&O)"), this);
    SureBtn->setObjectName(QStringLiteral("SureBtn"));
    // Not auto-default, so Enter on the focused button is not taken as a click; it reaches
    // keyPressEvent, which moves focus on.
    SureBtn->setAutoDefault(false);
    CancelBtn = new QPushButton(QStringLiteral("取消(&C)"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    connect(SureBtn, &QPushButton::clicked, this, &Tfrmgsxx::SureBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SureBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    FormShow();
    FixedDialog(this);
}

void Tfrmgsxx::FormShow()
{
    Guarded([&] {
        GsNameEdt->setText(BaseSet::text(QStringLiteral("gs_name")));
        FrEdt->setText(BaseSet::text(QStringLiteral("gs_fr")));
        PhoneEdt->setText(BaseSet::text(QStringLiteral("gs_dh")));
        AddressEdt->setText(BaseSet::text(QStringLiteral("gs_dz")));
    });
}

void Tfrmgsxx::keyPressEvent(QKeyEvent* e)
{
    // Enter moves on to the next field, as everywhere in the program's forms.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e); // Esc cancels
}

void Tfrmgsxx::SureBtnClick()
{
    const QString name = GsNameEdt->text().trimmed();
    // The text is trimmed first, so a name of only spaces counts as empty.
    if (name.isEmpty()) {
        MessageBox(QStringLiteral("请输入公司名称！"), QStringLiteral("提醒"), Mb::Ok | Mb::IconWarning);
        GsNameEdt->setFocus();
        return;
    }
    // When Guarded returns false, no success message is shown, the hook is not called and the
    // dialog stays open.
    if (!Guarded([&] {
        BaseSet::setValues({{QStringLiteral("gs_name"), name},
                            {QStringLiteral("gs_fr"), FrEdt->text().trimmed()},
                            {QStringLiteral("gs_dh"), PhoneEdt->text().trimmed()},
                            {QStringLiteral("gs_dz"), AddressEdt->text().trimmed()}});
    }))
        return;
    MessageBox(QStringLiteral("公司信息修改成功！"), QStringLiteral("成功"), Mb::Ok | Mb::IconInformation);
    if (CompanyNameChanged)
        CompanyNameChanged(name);
    accept();
}
