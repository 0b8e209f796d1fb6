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

    // A block of memory for a long list's tables (its rows, its sort keys).
    // A large one is mapped on its own, aligned to the system's large pages
    // and asked to be backed by them: each new 4 KB page a list writes costs
    // a fault, and those faults took as long as reading the rows from the
    // database; a 2 MB page costs one. Freed, it goes back to the system.
    static constexpr size_t LargeBlockSize = size_t(2) << 20;
    struct BlockFree {
        size_t mapped = 0;   // the size of the mapping; 0 for a block from the heap
        void operator()(char* p) const;
    };
    using Block = std::unique_ptr<char[], BlockFree>;
    // large: LargeBlockSize bytes, mapped; otherwise size bytes from the heap.
    static Block NewBlock(size_t size, bool large);

private:
    char* reserve(size_t bytes);
    // Each row's first byte, in pieces of a fixed count of rows that never
    // move: one growing table would copy every entry into fresh memory each
    // time it doubled.
    class RowTable {
    public:
        static constexpr int Shift = 12;
        static constexpr size_t Rows = size_t(1) << Shift;
        size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        const char*& operator[](size_t i) { return pieces_[i >> Shift][i & (Rows - 1)]; }
        const char* operator[](size_t i) const { return pieces_[i >> Shift][i & (Rows - 1)]; }
        const char*& back() { return (*this)[size_ - 1]; }
        void push_back(const char* row)
        {
            if (size_ == pieces_.size() * Rows)
                pieces_.push_back(std::unique_ptr<const char*[]>(new const char*[Rows]));
            (*this)[size_++] = row;
        }
        void pop_back() { --size_; }
        void erase(size_t i)
        {
            for (size_t j = i; j + 1 < size_; ++j)
                (*this)[j] = (*this)[j + 1];
            --size_;
        }
        void clear()
        {
            std::vector<std::unique_ptr<const char*[]>>().swap(pieces_);
            size_ = 0;
        }
        size_t capacity() const { return pieces_.size() * Rows; }

    private:
        std::vector<std::unique_ptr<const char*[]>> pieces_;
        size_t size_ = 0;
    };
    int columns_ = 0;
    std::vector<Block> blocks_;
    std::vector<size_t> blockSizes_;
    size_t used_ = 0;                   // in the last block
    RowTable rows_;
    std::vector<std::unique_ptr<QVariant>> others_;
};
