#include "Tfrmtuikuanbufen.h"
#include <QLabel>
#include <QPushButton>

Tfrmtuikuanbufen* frmtuikuanbufen = nullptr;

Tfrmtuikuanbufen::Tfrmtuikuanbufen(const QString& number, Money total, Money current, QWidget* parent)
    : Tfrmzhifubufen(QStringLiteral("采购退货--供货商部分退款"), QStringLiteral("退货单号："), QStringLiteral("退"),
                     number, total, current, parent),
      Lblyingtui(Lblyingfu), Lblweitui(Lblweifu), Btnok(BtnOK), Btnclose(BtnExit)
{
    setObjectName(QStringLiteral("frmtuikuanbufen"));
    Lblyingtui->setObjectName(QStringLiteral("Lblyingtui"));
    Lblweitui->setObjectName(QStringLiteral("Lblweitui"));
    Btnok->setObjectName(QStringLiteral("Btnok"));
    Btnclose->setObjectName(QStringLiteral("Btnclose"));
}
