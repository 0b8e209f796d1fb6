#include "RowStore.h"
#include <QtTest>

namespace {
// Row i's text: a length that wanders from empty to a few hundred bytes, so
// rows end at every place of a block; two rows are larger than a block.
QByteArray textOf(int i)
{
    if (i == 7000)
        return QByteArray(3 << 20, 'x');
    if (i == 9001)
        return QByteArray((2 << 20) - 12, 'y');
    const QByteArray unit = QByteArrayLiteral("华为") + QByteArray::number(i);
    return unit.repeated((i * 37) % 61);
}

RowStore::Cell integer(qint64 v)
{
    RowStore::Cell c;
    c.type = RowStore::Cell::Integer;
    c.integer = v;
    return c;
}

RowStore::Cell text(const QByteArray& b)
{
    RowStore::Cell c;
    c.type = RowStore::Cell::Text;
    c.bytes = std::string_view(b.constData(), size_t(b.size()));
    return c;
}

RowStore::Cell real(double v)
{
    RowStore::Cell c;
    c.type = RowStore::Cell::Real;
    c.real = v;
    return c;
}
}

// The rows a long list keeps lie in many blocks and their table in many
// pieces: every row reads back as it was written, wherever it lies.
class TestRowStore : public QObject {
    Q_OBJECT
private slots:
    void rowsReadBackAcrossBlocks()
    {
        constexpr int Rows = 20000;   // several pieces of the row table, several blocks of bytes
        RowStore store(3);
        for (int i = 0; i < Rows; ++i) {
            const QByteArray t = textOf(i);
            const RowStore::Cell cells[] = {integer(qint64(i) * 1000003 - 5000000000LL), text(t), real(i * 0.25)};
            store.append(cells);
        }
        QCOMPARE(store.size(), Rows);
        QVERIFY(store.memory() > qint64(8) << 20);
        auto rowIs = [&](int row, int i) {
            const RowStore::Cell a = store.cell(row, 0), b = store.cell(row, 1), c = store.cell(row, 2);
            return a.type == RowStore::Cell::Integer && a.integer == qint64(i) * 1000003 - 5000000000LL
                && b.type == RowStore::Cell::Text && QByteArray(b.bytes.data(), qsizetype(b.bytes.size())) == textOf(i)
                && c.type == RowStore::Cell::Real && c.real == i * 0.25;
        };
        for (int i = 0; i < Rows; ++i)
            QVERIFY2(rowIs(i, i), qPrintable(QString::number(i)));

        // A row removed at the edge of a piece: the rows behind move up across
        // the pieces. A row changed is written again behind the others.
        store.remove(4095);
        QCOMPARE(store.size(), Rows - 1);
        QVERIFY(rowIs(4094, 4094));
        for (int row = 4095; row < Rows - 1; ++row)
            QVERIFY2(rowIs(row, row + 1), qPrintable(QString::number(row)));
        store.setValue(8191, 1, QStringLiteral("改过的名称"));
        QCOMPARE(store.value(8191, 1), QVariant(QStringLiteral("改过的名称")));
        QCOMPARE(store.value(8191, 0), QVariant(qint64(8192) * 1000003 - 5000000000LL));
        QVERIFY(rowIs(8192, 8193));
        QVERIFY(rowIs(Rows - 2, Rows - 1));

        // Cleared, it holds nothing and fills again from its first block.
        store.clear();
        QCOMPARE(store.size(), 0);
        QCOMPARE(store.memory(), qint64(0));
        const QByteArray t = textOf(3);
        const RowStore::Cell cells[] = {integer(3), text(t), real(0.75)};
        store.append(cells);
        QCOMPARE(store.value(0, 1).toString().toUtf8(), t);
    }
};

QTEST_GUILESS_MAIN(TestRowStore)
#include "tst_rowstore.moc"
