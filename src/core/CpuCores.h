#pragma once
// The cores the program may keep busy, as work that spreads over several
// threads needs to know them: not the machine's, but those this thread may
// run on (its affinity, as taskset or a cpuset narrows it) and no more of
// them than the CPU time its control group (cgroup) may take allows. A
// container given one CPU on an eight-core machine runs its threads on all
// eight cores, but for no more time than one of them has.
#include <QList>
#include <QString>
#include <functional>

namespace CpuCores {
struct Usable {
    QList<int> cores;   // the numbers of those it may run on, as /proc/stat names them
    int count = 1;      // how many it may keep busy at once: at least 1, at most cores.size()
};

// The cores this thread may use. Its control group's quota is the smallest
// one of the group and of every group above it, each taken whole (a quota of
// 1.5 CPUs counts 2): cpu.max in the unified hierarchy (cgroup v2),
// cpu.cfs_quota_us over cpu.cfs_period_us in the older one (v1). Without a
// quota, or where it cannot be read, every core of the affinity counts.
Usable ToUse();
// The same with the cgroup files read under root (a folder that holds proc/
// and sys/ as the system's do), for a thread that may run on allowed.
Usable ToUseUnder(const QString& root, const QList<int>& allowed);

// How many of usable's cores no program kept busy over a tenth of a second
// (their idle time in /proc/stat), at most usable.count; -1 where the system
// does not tell.
int Idle(const Usable& usable);
// The same with /proc/stat read under root, before and after meanwhile.
int IdleUnder(const QString& root, const Usable& usable, const std::function<void()>& meanwhile);
}
