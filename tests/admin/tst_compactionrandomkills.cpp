/*
 * Runs the random-kill check from RandomKills.h on a compaction, with one row for plain books and
 * one for books kept as a link.
 */
#include "RandomKills.h"

// A compaction killed at random moments (RandomKills.h).
class TestCompactionRandomKills : public RandomKills {
    Q_OBJECT
private slots:
    void compactionKilledAtRandomMoments_data() { addRows("compaction", {{"", ""}, {"books kept as a link", "link"}}); }
    void compactionKilledAtRandomMoments() { killedAtRandomMoments(); }
};

MAINTENANCE_TEST_MAIN(TestCompactionRandomKills)
#include "tst_compactionrandomkills.moc"
