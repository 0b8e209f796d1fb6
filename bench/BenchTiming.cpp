/*
 * Counts the rows changed on the main connection and reduces a list of timings to its median,
 * printing each list's median, fastest and slowest run on one line.
 */
#include "BenchTiming.h"
#include "Sql.h"
#include <algorithm>
#include <cstdio>

qint64 TotalChanges() { return Sql::scalar(QStringLiteral("select total_changes()")).toLongLong(); }

double Median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void PrintTimes(const char* what, const QList<double>& v)
{
    std::printf("%-40s median %7.2f ms   min %7.2f   max %7.2f\n", what, Median(v), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
}
