#include "TestSeeds.h"
#include <QtGlobal>

namespace {
// A whole number from the environment, within [low, 4294967295]; a value
// that is not one stops the run saying so, rather than running other seeds
// than the ones asked for.
quint32 wholeNumber(const char* name, quint32 low)
{
    bool ok = false;
    const quint32 n = qgetenv(name).trimmed().toUInt(&ok, 10);
    if (!ok || n < low)
        qFatal("%s=%s: give a whole number from %u to 4294967295", name, qgetenv(name).constData(), low);
    return n;
}
}

QList<quint32> TestSeeds(const QList<quint32>& fixed)
{
    if (qEnvironmentVariableIsSet("YL_SEED"))
        return {wholeNumber("YL_SEED", 0)};
    if (qEnvironmentVariableIsSet("YL_FRESH_SEEDS")) {
        QList<quint32> fresh;
        for (quint32 k = wholeNumber("YL_FRESH_SEEDS", 1); k > 0; --k)
            fresh << QRandomGenerator::system()->generate();
        return fresh;
    }
    return fixed;
}

QString SeedName(quint32 seed) { return QStringLiteral("seed %1").arg(seed); }

QRandomGenerator SeededRandom(quint32 seed, const char* unreplayed)
{
    if (unreplayed)
        qInfo("%s (it does not replay %s)", qPrintable(SeedName(seed)), unreplayed);
    else
        qInfo("%s", qPrintable(SeedName(seed)));
    return QRandomGenerator(seed);
}
