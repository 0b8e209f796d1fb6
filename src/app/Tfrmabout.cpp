/*
 * Shows a fixed-size about dialog: a banner, the program name in bold, a short description and one
 * close button that accepts the dialog.
 */
#include "Tfrmabout.h"
#include "FixedDialog.h"
#include "ShellArt.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmabout* frmabout = nullptr;

Tfrmabout::Tfrmabout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmabout"));
    setWindowTitle(QStringLiteral("关于本软件"));
    // The banner below is drawn 413 wide to match this fixed width.
    setFixedSize(413, 341);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedHeight(65);
    Image1->setScaledContents(true);
    Image1->setPixmap(ShellArt::Banner(413, 65, QStringLiteral("V3.1 单机版")));

    Label1 = new QLabel(QStringLiteral("砚澜手机销售管理系统 (单机版) V3.1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    f.setBold(true);
    // The title is two points larger than the dialog's default font.
    f.setPointSize(f.pointSize() + 2);
    Label1->setFont(f);
    Label1->setAlignment(Qt::AlignCenter);

    auto* text = new QLabel(QStringLiteral("手机、配件的采购、销售、库存、维修、价保返利、帐务与统计查询。\n\n"
                                           "本软件供一台电脑单机使用。"),
                            this);
    text->setObjectName(QStringLiteral("Label2"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);

    BitBtn2 = new QPushButton(QStringLiteral("关  闭(&X)"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // The close button ends the dialog with acceptance, not rejection.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 12);
    body->addWidget(Label1);
    body->addSpacing(12);
    body->addWidget(text);
    body->addStretch();
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
    layout->addLayout(body, 1);
    // Called last, once every child widget and layout exists.
    FixedDialog(this);
}
