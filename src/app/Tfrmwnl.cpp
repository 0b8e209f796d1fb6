/*
 * Hosts a TLssCalendar in a dialog centred on the primary screen, loads the built-in solar, lunar
 * and week festival lists into it once, and moves it to today's date on every programmatic show.
 */
#include "Tfrmwnl.h"
#include "Clock.h"
#include "LssCalendar.h"
#include <QFrame>
#include <QShowEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

Tfrmwnl* frmwnl = nullptr;

Tfrmwnl::Tfrmwnl(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmwnl"));
    setWindowTitle(QStringLiteral("万年历查询"));
    resize(647, 457);
    // Centred using the 647 by 457 size set above, before any layout; with no primary screen the
    // default position stays.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    LssCalendar1 = new TLssCalendar(Panel1);
    LssCalendar1->setObjectName(QStringLiteral("LssCalendar1"));
    auto* inner = new QVBoxLayout(Panel1);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(LssCalendar1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);

    // The window's own festival lists: the built-in festivals, drawn in black.
    TFestivalList& ftv = LssCalendar1->FtvList();
    // Loaded once in the constructor, not on each show.
    ftv.SolarFestivals.SetTexts(TFestivalList::BuiltInSolar());
    ftv.LunarFestivals.SetTexts(TFestivalList::BuiltInLunar());
    ftv.WeekFestivals.SetTexts(TFestivalList::BuiltInWeek());
    LssCalendar1->ShowHint = true;
}

void Tfrmwnl::FormShow()
{
    LssCalendar1->setDate(Clock::today());
}

void Tfrmwnl::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous shows, such as a restore by the window system, keep the month being browsed
    // instead of jumping back to today.
    if (!e->spontaneous())
        FormShow();
}
