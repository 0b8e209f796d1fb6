#pragma once
// The seeds of the tests that draw random numbers. A run of the suite never
// depends on chance: such a test runs the fixed seeds it names, each a row of
// its table. Two switches ask for other seeds: YL_SEED=<n> runs seed n alone
// (any seed a test printed, 0 to 4294967295), YL_FRESH_SEEDS=<k> runs k seeds
// drawn anew in place of the fixed ones. A row's name ends in "seed <n>", so
// that a failure names its seed, and the seed is printed as "seed <n>" when
// its row starts. A seed replays what the test draws from it; where a draw is
// put to a measure taken anew in each run (a part of how long a work took
// here), the printed seed says what it does not replay.
//
//     void sales_data() { QTest::addColumn<quint32>("seed");
//                         for (quint32 s : TestSeeds({7, 11})) QTest::newRow(qPrintable(SeedName(s))) << s; }
//     void sales() { QFETCH(quint32, seed); QRandomGenerator random = SeededRandom(seed); ... }
#include <QList>
#include <QRandomGenerator>
#include <QString>

// The seeds to run where the test's own are `fixed`.
QList<quint32> TestSeeds(const QList<quint32>& fixed);
// How a seed is named: "seed <n>".
QString SeedName(quint32 seed);
// A generator on seed, which it prints first, followed by `unreplayed`
// where given: what of the test the seed does not replay.
QRandomGenerator SeededRandom(quint32 seed, const char* unreplayed = nullptr);
