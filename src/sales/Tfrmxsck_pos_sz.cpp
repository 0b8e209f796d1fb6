/*
 * Edits the POS device settings: the drawer's port, baud rate and control text, whether the drawer
 * opens after a receipt, and the receipt's first line and two closing lines. The constructor
 * builds the form and FormShow fills it from PosSettings::Read. BtnSaveClick checks the baud rate,
 * writes a new PosSettings and accepts, while BtnTestqxClick opens the drawer with the values on
 * screen and writes nothing. The port is kept as its position in the PosDevices::Ports list,
 * worked out by PortPosition, and every close passes through done, which calls com_rest first.
 */
#include "Tfrmxsck_pos_sz.h"
#include "CashDrawer.h"
#include "ComPort.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "MessageService.h"
#include "PosDevices.h"
#include "PosSettings.h"
#include "Sql.h"
#include "TextUtil.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmxsck_pos_sz* frmxsck_pos_sz = nullptr;

namespace {
// Typed text is never inserted into the list, so findText in PortPosition only ever matches the
// items given here.
QComboBox* box(const char* name, const QStringList& items, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setMinimumWidth(260);
    return c;
}
QLineEdit* edit(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMinimumWidth(260);
    return e;
}
}

Tfrmxsck_pos_sz::Tfrmxsck_pos_sz(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmxsck_pos_sz"));
    setWindowTitle(QStringLiteral("POS相关参数设置"));
    auto* root = new QVBoxLayout(this);

    auto* drawer = new QGroupBox(QStringLiteral("钱箱设置"), this);
    auto* df = new QFormLayout(drawer);
    Cmbdk = box("Cmbdk", PosDevices::Ports(), drawer);
    // The box is editable, so the rate used is whatever text it shows, checked by
    // PosSettings::BaudRate on save and on test.
    Cmbbtl = box("Cmbbtl", {"300", "600", "1200", "1800", "2400", "4800", "9600", "19200"}, drawer);
    // The control texts are offered as written; other text can be typed, and it is saved untrimmed
    // but trimmed when testing.
    Cmbkzf = box("Cmbkzf",
                 {"Chr(27)+'p'+Chr(7)", "Chr(27)+'p'+Chr(0)+Chr(17)+Chr(8)", "Chr(27)+'p'+Chr(0)+Chr(5)+Chr(255)",
                  "Chr(27)+'p'+Chr(0)+Chr(50)+Chr(200)", "Chr(27)+'p'+Chr(0)+Chr(60)+Chr(255)",
                  "Chr(27)+'p'+Chr(0)+Chr(60)+Chr(240)", "Chr(27)+'p'+Chr(0)+Chr(100)+Chr(150)"},
                 drawer);
    BtnTestqx = new QPushButton(QStringLiteral("测试钱箱"), drawer);
    BtnTestqx->setObjectName(QStringLiteral("BtnTestqx"));
    df->addRow(QStringLiteral("端  口："), Cmbdk);
    df->addRow(QStringLiteral("波特率："), Cmbbtl);
    df->addRow(QStringLiteral("控制符："), Cmbkzf);
    df->addRow(QString(), BtnTestqx);
    root->addWidget(drawer);

    auto* receipt = new QGroupBox(QStringLiteral("小票内容设置"), this);
    auto* rf = new QFormLayout(receipt);
    Edtsh = edit("Edtsh", receipt);
    Edtdh_1 = edit("Edtdh_1", receipt);
    Edtdh_2 = edit("Edtdh_2", receipt);
    rf->addRow(QStringLiteral("首行文字："), Edtsh);
    rf->addRow(QStringLiteral("结束行一："), Edtdh_1);
    rf->addRow(QStringLiteral("结束行二："), Edtdh_2);
    root->addWidget(receipt);

    CheckBox1 = new QCheckBox(QStringLiteral("小票打印后自动开户钱箱"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    root->addWidget(CheckBox1);
    BtnSave = new QPushButton(QStringLiteral("保存(&S)"), this);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    BtnExit = new QPushButton(QStringLiteral("退出(&X)"), this);
    BtnExit->setObjectName(QStringLiteral("BtnExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnExit);
    root->addLayout(buttons);
    // With auto-default off, Enter in a box or edit does not press any of these buttons.
    for (QPushButton* b : {BtnTestqx, BtnSave, BtnExit})
        b->setAutoDefault(false);

    connect(BtnSave, &QPushButton::clicked, this, &Tfrmxsck_pos_sz::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnTestqx, &QPushButton::clicked, this, &Tfrmxsck_pos_sz::BtnTestqxClick);
    // FormShow runs once here, so the form opens showing the settings already stored.
    FormShow();
    FixedDialog(this);
}

Tfrmxsck_pos_sz::~Tfrmxsck_pos_sz()
{
    if (frmxsck_pos_sz == this)
        frmxsck_pos_sz = nullptr;
}

void Tfrmxsck_pos_sz::FormShow()
{
    const PosSettings s = PosSettings::Read();
    CheckBox1->setChecked(s.ismoneybox);
    // A stored position outside the list, for example dk = 5 with three ports listed, or −1,
    // selects nothing, and the next step blanks the edit text.
    Cmbdk->setCurrentIndex(s.dk >= 0 && s.dk < Cmbdk->count() ? s.dk : -1);
    if (Cmbdk->currentIndex() < 0)
        Cmbdk->setEditText(QString());
    Cmbbtl->setEditText(QString::number(s.btl));
    Cmbkzf->setEditText(s.kzf);
    Edtsh->setText(s.printtitle);
    Edtdh_1->setText(s.printend1);
    Edtdh_2->setText(s.printend2);
}

int Tfrmxsck_pos_sz::PortPosition() const
{
    // A port typed into the box counts when it is one of the list.
    return Cmbdk->findText(TrimBlanks(Cmbdk->currentText()), Qt::MatchFixedString);
}

void Tfrmxsck_pos_sz::BtnSaveClick()
{
    // The rate is checked before anything is built, so a bad value writes nothing and puts focus
    // back on the rate box.
    const auto baud = PosSettings::BaudRate(Cmbbtl->currentText());
    if (!baud) {
        const DocumentProblem p = PosSettings::BadBaudRate();
        MessageBox(p.text, p.title, p.flags);
        Cmbbtl->setFocus();
        return;
    }
    PosSettings s;
    // The port is stored as its list position, −1 when the typed port is not one of the list.
    s.dk = PortPosition();
    s.btl = *baud;
    s.kzf = Cmbkzf->currentText();
    s.ismoneybox = CheckBox1->isChecked();
    s.printtitle = Edtsh->text();
    s.printend1 = Edtdh_1->text();
    s.printend2 = Edtdh_2->text();
    // A failed write returns before the success message and leaves the dialog open for another
    // attempt.
    if (!Guarded([&] { s.Write(); }))
        return;
    MessageBox(QStringLiteral("相关参数保存成功！"), QStringLiteral("成功"), Mb::Ok | Mb::IconInformation);
    accept();
}

void Tfrmxsck_pos_sz::BtnTestqxClick()
{
    const int dk = PortPosition();
    int baud = 0;
    // Only a serial port needs a rate; for any other port baud stays 0 and the rate box is not
    // checked.
    if (PosDevices::IsSerial(dk)) {
        const auto b = PosSettings::BaudRate(Cmbbtl->currentText());
        if (!b) {
            const DocumentProblem p = PosSettings::BadBaudRate();
            MessageBox(p.text, p.title, p.flags);
            Cmbbtl->setFocus();
            return;
        }
        baud = *b;
    }
    // CashDrawer::Open gets the trimmed port text as well as its list position, which may be −1.
    CashDrawer::Open(dk, baud, TrimBlanks(Cmbkzf->currentText()), CashDrawer::Caller::Test,
                     TrimBlanks(Cmbdk->currentText()));
}

void Tfrmxsck_pos_sz::done(int r)
{
    // com_rest runs on every close, whether by save, 退出 or Esc.
    com_rest();
    QDialog::done(r);
}
