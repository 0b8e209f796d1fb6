#include "TfrmMain.h"
#include "BaseSet.h"
#include "Clock.h"
#include "Sql.h"
#include "TextUtil.h"
#include "share.h"
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

TfrmMain* frmMain = nullptr;

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(AppTitle());
    for (int i = 0; i < 4; ++i) {
        StatusPanels[i] = new QLabel(this);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        statusBar()->addWidget(StatusPanels[i], i == 0 ? 2 : 1);
    }
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
    Timer1->start();
}

TfrmMain::~TfrmMain()
{
    if (frmMain == this)
        frmMain = nullptr;
}

QString TfrmMain::AppTitle() { return QStringLiteral("砚澜手机销售管理系统 V3.1 单机版"); }

void TfrmMain::SetStatusText(int panel, const QString& text)
{
    if (panel >= 0 && panel < 4)
        StatusPanels[panel]->setText(text);
}

QString TfrmMain::StatusText(int panel) const
{
    return panel >= 0 && panel < 4 ? StatusPanels[panel]->text() : QString();
}

void TfrmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    FormShow();
}

void TfrmMain::FormShow()
{
    QString company;
    try {
        company = BaseSet::text(QStringLiteral("gs_name")).trimmed();
    } catch (const DbError&) {
    }
    setWindowTitle(AppTitle() + QStringLiteral("    [") + company + u']');
    SetStatusText(1, DateText(Clock::today()));
}

void TfrmMain::Timer1Timer()
{
    SetStatusText(3, Clock::now().toString(QStringLiteral("HH:mm:ss")));
}
