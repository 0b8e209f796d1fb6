/*
 * Runs the random-kill check from RandomKills.h on a backup, once plainly and once each after a
 * tool left the earlier backup with a log or a hot journal.
 */
#include "RandomKills.h"

// A backup killed at random moments (RandomKills.h).
class TestBackupRandomKills : public RandomKills {
    Q_OBJECT
private slots:
    void backupKilledAtRandomMoments_data()
    {
        addRows("backup", {{"", ""}, {"the earlier one left with a log", "log"},
                           {"the earlier one left with a hot journal", "hot journal"}});
    }
    void backupKilledAtRandomMoments() { killedAtRandomMoments(); }
};

MAINTENANCE_TEST_MAIN(TestBackupRandomKills)
#include "tst_backuprandomkills.moc"
