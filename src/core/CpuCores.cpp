#include "CpuCores.h"
#include <QDir>
#include <QFile>
#include <QMap>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <sched.h>
#include <thread>
#include <unistd.h>

namespace CpuCores {
namespace {
// The first line of a small file, trimmed; empty where it cannot be read.
QByteArray firstLine(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readLine(256).trimmed();
}

// How many CPUs a quota of CPU time in each period keeps busy, the last one
// counted whole; 0 where it names none.
qint64 wholeCpus(const QByteArray& quota, const QByteArray& period)
{
    bool quotaRead = false, periodRead = false;
    const qint64 q = quota.toLongLong(&quotaRead), p = period.toLongLong(&periodRead);
    if (!quotaRead || !periodRead || q <= 0 || p <= 0)
        return 0;
    return q / p + (q % p != 0 ? 1 : 0);
}

// The smallest quota of the group at path in the hierarchy mounted at mount
// and of the groups above it, up to the hierarchy's root; 0 where none has
// one. A group's folder that is not there is passed over: in a container
// whose groups are not its own (no cgroup namespace) the path names the
// container's group among the host's, but the folder mounted shows the
// container's group as its root.
qint64 quotaUpFrom(const QString& mount, QString path, bool unified)
{
    path = QDir::cleanPath(path);
    if (!path.startsWith(u'/') || path.startsWith(QLatin1String("/..")))
        path = QStringLiteral("/");   // a group outside those this process can see: only the root
    qint64 least = 0;
    for (;;) {
        const QString group = mount + (path == QLatin1String("/") ? QString() : path);
        qint64 cpus = 0;
        if (unified) {
            // "max 100000" without a quota, "<quota> <period>" with one.
            const QList<QByteArray> fields = firstLine(group + QStringLiteral("/cpu.max")).split(' ');
            if (fields.size() == 2)
                cpus = wholeCpus(fields[0], fields[1]);
        } else {
            // A quota of -1 without one.
            cpus = wholeCpus(firstLine(group + QStringLiteral("/cpu.cfs_quota_us")),
                             firstLine(group + QStringLiteral("/cpu.cfs_period_us")));
        }
        if (cpus > 0 && (least == 0 || cpus < least))
            least = cpus;
        if (path == QLatin1String("/"))
            return least;
        path = path.left(std::max<qsizetype>(1, path.lastIndexOf(u'/')));
    }
}

// The quota of CPUs this process's control groups give it, the smallest; 0
// where none does. /proc/self/cgroup names the process's group in each
// hierarchy ("0::/path" in the unified one, "4:cpu,cpuacct:/path" in the
// older one's that has the cpu controller); each is looked for where the
// system mounts it.
qint64 quotaOf(const QString& root)
{
    QFile groups(root + QStringLiteral("/proc/self/cgroup"));
    if (!groups.open(QIODevice::ReadOnly))
        return 0;
    const QString mounts = root + QStringLiteral("/sys/fs/cgroup");
    qint64 least = 0;
    const auto take = [&least](qint64 cpus) {
        if (cpus > 0 && (least == 0 || cpus < least))
            least = cpus;
    };
    for (const QByteArray& line : groups.readAll().split('\n')) {
        const qsizetype first = line.indexOf(':'), second = first < 0 ? -1 : line.indexOf(':', first + 1);
        if (second < 0)
            continue;
        const QByteArray controllers = line.mid(first + 1, second - first - 1);
        const QString path = QString::fromUtf8(line.mid(second + 1));
        if (line.left(first) == "0" && controllers.isEmpty()) {
            // Mounted alone, or beside the older hierarchies.
            take(quotaUpFrom(mounts, path, true));
            take(quotaUpFrom(mounts + QStringLiteral("/unified"), path, true));
        } else if (controllers.split(',').contains("cpu")) {
            take(quotaUpFrom(mounts + u'/' + QString::fromUtf8(controllers), path, false));
            if (controllers != "cpu")
                take(quotaUpFrom(mounts + QStringLiteral("/cpu"), path, false));
        }
    }
    return least;
}

// Each core's idle time and all its time so far (in the system's ticks), by
// its number; empty where /proc/stat cannot be read.
QMap<int, std::pair<qint64, qint64>> timesOfTheCores(const QString& root)
{
    QMap<int, std::pair<qint64, qint64>> times;
    QFile stat(root + QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return times;
    // cpuN user nice system idle iowait irq softirq steal (guest ...: in user already)
    for (const QByteArray& line : stat.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        bool isCore = false;
        const int core = fields[0].startsWith("cpu") ? fields[0].mid(3).toInt(&isCore) : 0;
        if (!isCore || fields.size() < 6)
            continue;
        qint64 all = 0;
        for (qsizetype i = 1; i < std::min<qsizetype>(fields.size(), 9); ++i)
            all += fields[i].toLongLong();
        times[core] = {fields[4].toLongLong() + fields[5].toLongLong(), all};
    }
    return times;
}
}

Usable ToUseUnder(const QString& root, const QList<int>& allowed)
{
    Usable usable{allowed, int(allowed.size())};
    if (const qint64 quota = quotaOf(root); quota > 0 && quota < usable.count)
        usable.count = int(quota);
    usable.count = std::max(1, usable.count);
    return usable;
}

Usable ToUse()
{
    QList<int> allowed;
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int core = 0; core < CPU_SETSIZE; ++core)
            if (CPU_ISSET(core, &set))
                allowed << core;
    } else {
        // More cores than the set holds: every one that is on.
        for (long core = 0, online = sysconf(_SC_NPROCESSORS_ONLN); core < online; ++core)
            allowed << int(core);
    }
    return ToUseUnder(QString(), allowed);
}

int IdleUnder(const QString& root, const Usable& usable, const std::function<void()>& meanwhile)
{
    const auto before = timesOfTheCores(root);
    if (before.isEmpty())
        return -1;
    meanwhile();
    const auto after = timesOfTheCores(root);
    double idle = 0;
    int seen = 0;
    for (const int core : usable.cores) {
        const auto then = before.find(core), now = after.find(core);
        if (then == before.end() || now == after.end() || now->second <= then->second)
            continue;
        idle += double(now->first - then->first) / double(now->second - then->second);
        ++seen;
    }
    return seen > 0 ? std::min(int(std::lround(idle)), usable.count) : -1;
}

int Idle(const Usable& usable)
{
    return IdleUnder(QString(), usable, [] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
}
}
