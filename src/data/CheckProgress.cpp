#include "CheckProgress.h"
#include <algorithm>

namespace IntegrityCheck {
namespace {
// How long walking a page takes against a step of a table's check is what the
// connections measure as they check: the time they spent walking pages and the
// pages, and the time they spent stepping and the steps (the time as it went
// by, waits for a core included: what the bar is to follow). The constant
// kStepsPerPage misjudges it beside other work and on files of other sizes: on
// one or two cores, quiet or beside busy programs, the walk of the five-year
// shop at a quarter of its size took 10 to 15 % of the check's time where it
// counted for 4 %, and the bar stood at 3 to 23 % at a quarter of the time.
// The first steps of a table's check are no measure of the rest (over the
// first 20,000 the steps went two to seven times as fast as over all of them);
// a hundredth of those expected is. Until the steps have been measured that
// far (the check of the whole file walks every page before it takes a step), a
// page counts as many steps as that constant says.
constexpr qint64 kPagesToMeasure = 256;
constexpr qint64 kFewestStepsToMeasure = 20 * kStepsPerCall;
}

CheckProgress::CheckProgress(qint64 pages, qint64 steps)
    : pages_(std::max<qint64>(0, pages)),
      steps_(std::max<qint64>(0, steps)),
      expected_(std::max<qint64>(1, pages_ * kStepsPerPage + steps_)),
      perReport_(std::max<qint64>(kStepsPerCall, expected_ / 100)),
      stepsToMeasure_(std::max(kFewestStepsToMeasure, steps_ / 100))
{
}

double CheckProgress::stepsPerPage() const
{
    const qint64 walk = walkNs_, pages = pagesTimed_, step = stepNs_, steps = stepsTimed_;
    if (pages < kPagesToMeasure || steps < stepsToMeasure_ || walk <= 0 || step <= 0)
        return double(kStepsPerPage);
    return (double(walk) / double(pages)) / (double(step) / double(steps));
}

bool CheckProgress::advance(qint64 pages, qint64 steps, qint64 ns, bool walking)
{
    pagesDone_ += pages;
    stepsDone_ += steps;
    if (walking) {
        walkNs_ += ns;
        pagesTimed_ += pages;
    } else {
        stepNs_ += ns;
        stepsTimed_ += steps;
    }
    // The pages walked and the steps taken, each weighed by the time it takes,
    // as a share of all, in expected's units; short of the end, which the
    // check tells once it has ended (its rows are estimated).
    const double perPage = stepsPerPage();
    const double all = double(pages_) * perPage + double(steps_);
    const double done = double(pagesDone_) * perPage + double(stepsDone_);
    const qint64 now = all > 0 ? qint64(double(expected_) * std::min(1.0, done / all)) : 0;
    const qint64 reports = std::min(now, expected_ - 1) / perReport_;
    for (qint64 before = passed_; reports > before;)
        if (passed_.compare_exchange_weak(before, reports))
            return true;
    return false;
}
}
