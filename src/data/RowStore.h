#pragma once
// The rows of a dataset, kept compactly: each row's values lie one after the
// other in large blocks, texts as the database's UTF-8 bytes and numbers in
// binary, instead of a QVariant (and a UTF-16 copy) per value. Five years of
// journal lines then take a fraction of the memory, and a list that goes
// gives it back in a few large pieces. A value becomes a QVariant only when
// it is asked for, the same QVariant Qt's SQLite driver gives.
#include <QByteArray>
#include <QVariant>
#include <memory>
#include <string_view>
#include <vector>

class RowStore {
public:
    // One value as the database hands it.
    struct Cell {
        enum Type : unsigned char { Null, Integer, Real, Text, Blob, Other };
        Type type = Null;
        qint64 integer = 0;
        double real = 0;
        std::string_view bytes;   // Text (UTF-8) and Blob; stays valid until the store is cleared
        const QVariant* other = nullptr;   // a value set by the program that has no compact form
    };

    explicit RowStore(int columns = 0) : columns_(columns) {}
    RowStore(RowStore&&) noexcept = default;
    RowStore& operator=(RowStore&&) noexcept = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    int size() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    int columns() const { return columns_; }

    // Appends a row: one value per column.
    void append(const Cell* cells);
    void append(const QVariantList& values);
    Cell cell(int row, int column) const;
    // Every value of a row, into cells[0..columns()): the row is read once,
    // where cell() passes the values before its column each time.
    void cells(int row, Cell* cells) const;
    QVariant value(int row, int column) const;
    static QVariant toVariant(const Cell& c);
    // Replaces one value; the row is written again behind the others.
    void setValue(int row, int column, const QVariant& v);
    void remove(int row);
    // Forgets every row and gives the blocks back.
    void clear();
    // The bytes the store holds (blocks and row table), for the measurements.
    qint64 memory() const;

private:
    char* reserve(size_t bytes);
    int columns_ = 0;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<size_t> blockSizes_;
    size_t used_ = 0;                   // in the last block
    std::vector<const char*> rows_;     // each row's first byte
    std::vector<std::unique_ptr<QVariant>> others_;
};
