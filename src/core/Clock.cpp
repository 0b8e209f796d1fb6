/*
 * Returns the fixed time while one is set, otherwise the system clock; today() comes from now().
 */
#include "Clock.h"

namespace {
QDateTime& fixedTime()
{
    static QDateTime t;
    return t;
}
}

namespace Clock {
QDate today() { return now().date(); }
QDateTime now() { return fixedTime().isValid() ? fixedTime() : QDateTime::currentDateTime(); }
void setFixed(const QDateTime& t) { fixedTime() = t; }
}
