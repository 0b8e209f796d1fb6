/*
 * Runs a restore killed at random moments through RandomKills, once plainly and once with the
 * books kept as a link.
 */
#include "RandomKills.h"

// A restore killed at random moments (RandomKills.h).
class TestRestoreRandomKills : public RandomKills {
    Q_OBJECT
private slots:
    void restoreKilledAtRandomMoments_data() { addRows("restore", {{"", ""}, {"books kept as a link", "link"}}); }
    void restoreKilledAtRandomMoments() { killedAtRandomMoments(); }
};

MAINTENANCE_TEST_MAIN(TestRestoreRandomKills)
#include "tst_restorerandomkills.moc"
