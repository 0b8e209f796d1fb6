#pragma once
// The keys a title click sorts a grid column by: Chinese text in pinyin order
// (numbers within the text as numbers), numbers as numbers with empty values
// before every number. Each row's key is worked out once and kept, also while
// the list is read on (a step keys its new rows only), until the rows are read
// again. Equal keys keep the rows' order, ascending or descending.
//
// Texts of ASCII letters and digits only (serials, document numbers: the
// columns of many distinct values) are ordered by keys built from their
// characters in the collator's order (PlainKey), compared as bytes. Any other
// text sends the column to the collator, once per distinct value: a column of
// a million journal lines holds a few thousand names, and the rows are then put
// in order by counting.
#include "RowStore.h"
#include <QCollatorSortKey>
#include <QVector>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TADOQuery;

// Pieces of memory of one size that never move: the first from the heap, so
// the keys of a short list stay small, the others cut from the row store's
// large blocks, where a new page costs one fault per 2 MB instead of one per
// 4 KB.
class KeyPieces {
public:
    // bytes at most RowStore::LargeBlockSize; the rest of a large block that
    // cannot hold another piece is left unused
    char* take(size_t bytes)
    {
        if (blocks_.empty()) {
            blocks_.push_back(RowStore::NewBlock(bytes, false));
            left_ = 0;
            return blocks_.back().get();
        }
        if (left_ < bytes) {
            blocks_.push_back(RowStore::NewBlock(RowStore::LargeBlockSize, true));
            left_ = RowStore::LargeBlockSize;
        }
        char* p = blocks_.back().get() + (RowStore::LargeBlockSize - left_);
        left_ -= bytes;
        return p;
    }
    void clear()
    {
        std::vector<RowStore::Block>().swap(blocks_);
        left_ = 0;
    }

private:
    std::vector<RowStore::Block> blocks_;
    size_t left_ = 0;   // in the last large block
};

// Keys kept in blocks of a fixed count of rows: a list read on adds blocks,
// and the keys kept never move (one growing table would copy every key each
// time it doubled, a long wait at a million rows). A key is written before it
// is read, so the blocks are not cleared.
template <class T>
class KeyBlocks {
public:
    static constexpr int Shift = 12;
    static constexpr size_t Rows = size_t(1) << Shift;
    size_t size() const { return size_; }
    T& operator[](size_t i) { return blocks_[i >> Shift][i & (Rows - 1)]; }
    const T& operator[](size_t i) const { return blocks_[i >> Shift][i & (Rows - 1)]; }
    void resize(size_t n)
    {
        while (blocks_.size() * Rows < n)
            blocks_.push_back(reinterpret_cast<T*>(memory_.take(Rows * sizeof(T))));
        size_ = n;
    }
    void erase(size_t i)
    {
        for (size_t j = i; j + 1 < size_; ++j)
            (*this)[j] = (*this)[j + 1];
        --size_;
    }
    void clear()
    {
        std::vector<T*>().swap(blocks_);
        memory_.clear();
        size_ = 0;
    }

private:
    std::vector<T*> blocks_;
    KeyPieces memory_;
    size_t size_ = 0;
};

class ColumnSortKeys {
public:
    // For a text of ASCII letters and digits only: a key whose byte order is
    // the collator's order of such texts (letters without regard to case, then
    // lower case first; digits as numbers, leading zeros aside; digits before
    // letters). False for any other text.
    static bool PlainKey(std::string_view text, std::string& key);

    // Forgets every key.
    void reset();
    // The keys of a dataset field, as text or as numbers; another field or
    // kind than before forgets the keys kept.
    void use(int field, bool text);
    // Keys the rows not keyed yet, up to rows.
    void extend(const TADOQuery* q, int rows);
    // A row removed from the dataset, or changed in it.
    void removed(int row);
    void changed(const TADOQuery* q, int row);
    // The dataset rows in the order of the keys (of the rows keyed).
    QVector<int> order(Qt::SortOrder how) const;
    // The rows from `from` on, which `order` holds behind the rows before them
    // in order, put into their places: a list sorted while it is read takes
    // each step's rows in without being sorted again. Returns the first place
    // the merge changed: the rows before it keep their places.
    int merge(QVector<int>& order, int from, Qt::SortOrder how) const;

private:
    int keyed() const;
    // a before b in the order asked for; equal keys in the order of the rows
    bool before(int a, int b, bool up) const;
    std::string_view textOf(const RowStore::Cell& c);
    void keyPlain(int row, std::string_view text);
    void keyCollated(int row, std::string_view text);
    void toCollated(const TADOQuery* q);
    void keyNumber(int row, const RowStore::Cell& c);
    QVector<int> plainOrder(bool up) const;
    QVector<int> collatedOrder(bool up) const;
    QVector<int> numberOrder(bool up) const;
    // Each distinct value's place in collation order (equal keys share one),
    // worked out again only when values were added since.
    const std::vector<int>& ranks() const;

    int field_ = -2;
    bool text_ = true;
    bool plain_ = true;                 // every text so far has a plain key
    // Plain texts: each row's key, its first sixteen bytes as two numbers
    // (most comparisons end there) and where the whole key lies.
    struct PlainRow {
        std::uint64_t high = 0, low = 0;
        std::uint32_t at = 0, size = 0;
    };
    KeyBlocks<PlainRow> plainRows_;
    // The keys' bytes, in blocks of their own; a key never spans two.
    static constexpr int ByteShift = 16;
    static constexpr size_t MaxPlainKey = 4096;   // longer texts go to the collator
    std::vector<char*> plainBytes_;
    KeyPieces plainMemory_;
    size_t plainEnd_ = 0;                          // where the next key's bytes go
    std::string_view bytesOf(const PlainRow& p) const
    {
        return {plainBytes_[p.at >> ByteShift] + (p.at & ((1u << ByteShift) - 1)), p.size};
    }
    std::string scratch_;
    // Other texts: each row's distinct value and each value's collation key.
    KeyBlocks<int> ids_;
    std::unordered_map<std::string_view, int> index_;
    std::vector<QCollatorSortKey> collation_;
    std::deque<QByteArray> own_;        // texts made of values that are not texts
    mutable std::vector<int> rank_;
    mutable int ranksCount_ = 0;        // the ranks' count of places
    // Numbers: each row's value, or empty.
    KeyBlocks<double> numbers_;
    KeyBlocks<char> empty_;
};
