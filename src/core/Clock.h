#pragma once
// Today and now, as the program sees them. Tests set a fixed time.
#include <QDate>
#include <QDateTime>

namespace Clock {
QDate today();
QDateTime now();
void setFixed(const QDateTime& t); // an invalid value returns to the computer's clock
}
