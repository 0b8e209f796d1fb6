#include "RowStore.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {
// Large enough that a long list is a few hundred blocks, small enough that a
// short one does not hold much it does not use.
constexpr size_t kBlockSize = size_t(1) << 20;

// The first byte of a value says what follows it.
enum Tag : unsigned char { TagNull, TagInteger, TagReal, TagText, TagBlob, TagOther };
// The most a value takes besides its bytes: its tag and a number of 64 bits
// in 7-bit pieces (or a real's 8 bytes).
constexpr size_t kMostHeader = 1 + 10;

char* putVarint(char* p, quint64 v)
{
    while (v >= 0x80) {
        *p++ = char((v & 0x7f) | 0x80);
        v >>= 7;
    }
    *p++ = char(v);
    return p;
}

inline const char* getVarint(const char* p, quint64& v)
{
    v = 0;
    int shift = 0;
    for (;;) {
        const auto b = static_cast<unsigned char>(*p++);
        v |= quint64(b & 0x7f) << shift;
        if (!(b & 0x80))
            return p;
        shift += 7;
    }
}

quint64 zigzag(qint64 v) { return (quint64(v) << 1) ^ quint64(v >> 63); }
qint64 unzigzag(quint64 v) { return qint64(v >> 1) ^ -qint64(v & 1); }

char* encode(char* p, const RowStore::Cell& c, size_t otherIndex)
{
    switch (c.type) {
    case RowStore::Cell::Null:
        *p++ = char(TagNull);
        break;
    case RowStore::Cell::Integer:
        *p++ = char(TagInteger);
        p = putVarint(p, zigzag(c.integer));
        break;
    case RowStore::Cell::Real:
        *p++ = char(TagReal);
        std::memcpy(p, &c.real, sizeof(double));
        p += sizeof(double);
        break;
    case RowStore::Cell::Text:
    case RowStore::Cell::Blob:
        *p++ = char(c.type == RowStore::Cell::Text ? TagText : TagBlob);
        p = putVarint(p, c.bytes.size());
        if (!c.bytes.empty())
            std::memcpy(p, c.bytes.data(), c.bytes.size());
        p += c.bytes.size();
        break;
    case RowStore::Cell::Other:
        *p++ = char(TagOther);
        p = putVarint(p, otherIndex);
        break;
    }
    return p;
}

// Reads the value at p into c (when given) and returns the byte after it.
const char* decode(const char* p, RowStore::Cell* c, const std::vector<std::unique_ptr<QVariant>>& others)
{
    const auto tag = static_cast<Tag>(*p++);
    quint64 v = 0;
    switch (tag) {
    case TagNull:
        if (c) c->type = RowStore::Cell::Null;
        return p;
    case TagInteger:
        p = getVarint(p, v);
        if (c) {
            c->type = RowStore::Cell::Integer;
            c->integer = unzigzag(v);
        }
        return p;
    case TagReal:
        if (c) {
            c->type = RowStore::Cell::Real;
            std::memcpy(&c->real, p, sizeof(double));
        }
        return p + sizeof(double);
    case TagText:
    case TagBlob:
        p = getVarint(p, v);
        if (c) {
            c->type = tag == TagText ? RowStore::Cell::Text : RowStore::Cell::Blob;
            c->bytes = std::string_view(p, size_t(v));
        }
        return p + v;
    case TagOther:
        p = getVarint(p, v);
        if (c) {
            c->type = RowStore::Cell::Other;
            c->other = others[size_t(v)].get();
        }
        return p;
    }
    return p;
}

RowStore::Cell cellOf(const QVariant& v, QByteArray& bytes)
{
    RowStore::Cell c;
    // The values the driver gives keep their compact form; anything else is
    // kept as it was given.
    switch (v.typeId()) {
    case QMetaType::QString:
        if (v.isNull()) {
            c.type = RowStore::Cell::Null;
        } else {
            bytes = v.toString().toUtf8();
            c.type = RowStore::Cell::Text;
            c.bytes = std::string_view(bytes.constData(), size_t(bytes.size()));
        }
        return c;
    case QMetaType::LongLong:
        c.type = RowStore::Cell::Integer;
        c.integer = v.toLongLong();
        return c;
    case QMetaType::Double:
        c.type = RowStore::Cell::Real;
        c.real = v.toDouble();
        return c;
    case QMetaType::QByteArray:
        bytes = v.toByteArray();
        c.type = RowStore::Cell::Blob;
        c.bytes = std::string_view(bytes.constData(), size_t(bytes.size()));
        return c;
    default:
        c.type = RowStore::Cell::Other;
        return c;
    }
}
}

void RowStore::BlockFree::operator()(char* p) const
{
#ifdef __linux__
    if (mapped) {
        munmap(p, mapped);
        return;
    }
#endif
    delete[] p;
}

RowStore::Block RowStore::NewBlock(size_t size, bool large)
{
#ifdef __linux__
    if (large) {
        size = LargeBlockSize;
        // Twice the size is mapped and cut down to the aligned block inside it.
        const size_t span = 2 * size;
        void* m = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m != MAP_FAILED) {
            auto* const start = static_cast<char*>(m);
            const auto at = reinterpret_cast<std::uintptr_t>(start);
            char* const block = start + ((size - at % size) % size);
            if (block > start)
                munmap(start, size_t(block - start));
            if (block + size < start + span)
                munmap(block + size, size_t(start + span - (block + size)));
            madvise(block, size, MADV_HUGEPAGE);
            return Block(block, BlockFree{size});
        }
    }
#endif
    // Elsewhere, or when the system gives no mapping, from the heap.
    if (large)
        size = LargeBlockSize;
    return Block(new char[size]);
}

char* RowStore::reserve(size_t bytes)
{
    if (blocks_.empty() || used_ + bytes > blockSizes_.back()) {
        // A short list keeps to its first block, taken from the heap; the
        // blocks after it are large, but for a row larger than one.
        const bool large = !blocks_.empty() && bytes <= LargeBlockSize;
        const size_t size = large ? LargeBlockSize : std::max(kBlockSize, bytes);
        blocks_.push_back(NewBlock(size, large));
        blockSizes_.push_back(size);
        used_ = 0;
    }
    char* p = blocks_.back().get() + used_;
    used_ += bytes;
    return p;
}

void RowStore::append(const Cell* cells)
{
    // Room for the most the row can take is reserved and what the encoding
    // left over given back: the values are gone over once, where working out
    // each one's exact size first went over them twice.
    size_t most = 0;
    for (int i = 0; i < columns_; ++i)
        most += kMostHeader + (cells[i].type == Cell::Text || cells[i].type == Cell::Blob ? cells[i].bytes.size() : 0);
    char* const start = reserve(most);
    char* p = start;
    for (int i = 0; i < columns_; ++i) {
        if (cells[i].type == Cell::Other) {
            p = encode(p, cells[i], others_.size());
            others_.push_back(std::make_unique<QVariant>(cells[i].other ? *cells[i].other : QVariant()));
        } else {
            p = encode(p, cells[i], 0);
        }
    }
    used_ -= most - size_t(p - start);
    rows_.push_back(start);
}

void RowStore::append(const QVariantList& values)
{
    std::vector<Cell> cells(static_cast<size_t>(columns_));
    std::vector<QByteArray> bytes(static_cast<size_t>(columns_));
    for (int i = 0; i < columns_ && i < values.size(); ++i) {
        cells[size_t(i)] = cellOf(values[i], bytes[size_t(i)]);
        if (cells[size_t(i)].type == Cell::Other)
            cells[size_t(i)].other = &values[i];
    }
    append(cells.data());
}

namespace {
// The byte after the value at p, without reading it: a sort or a sum over one
// column passes every value before it in each row.
inline const char* skip(const char* p)
{
    const auto tag = static_cast<Tag>(*p++);
    switch (tag) {
    case TagNull:
        return p;
    case TagReal:
        return p + sizeof(double);
    case TagInteger:
    case TagOther:
        while (static_cast<unsigned char>(*p++) & 0x80) {
        }
        return p;
    case TagText:
    case TagBlob: {
        quint64 v = 0;
        p = getVarint(p, v);
        return p + v;
    }
    }
    return p;
}
}

RowStore::Cell RowStore::cell(int row, int column) const
{
    const char* p = rows_[size_t(row)];
    for (int i = 0; i < column; ++i)
        p = skip(p);
    Cell c;
    decode(p, &c, others_);
    return c;
}

void RowStore::cells(int row, Cell* cells) const
{
    const char* p = rows_[size_t(row)];
    for (int i = 0; i < columns_; ++i)
        p = decode(p, &cells[i], others_);
}

QVariant RowStore::toVariant(const Cell& c)
{
    switch (c.type) {
    case Cell::Null: return QVariant(QMetaType::fromType<QString>());
    case Cell::Integer: return QVariant(c.integer);
    case Cell::Real: return QVariant(c.real);
    case Cell::Text: return QString::fromUtf8(c.bytes.data(), qsizetype(c.bytes.size()));
    case Cell::Blob: return QByteArray(c.bytes.data(), qsizetype(c.bytes.size()));
    case Cell::Other: return c.other ? *c.other : QVariant();
    }
    return QVariant();
}

QVariant RowStore::value(int row, int column) const { return toVariant(cell(row, column)); }

void RowStore::setValue(int row, int column, const QVariant& v)
{
    // The row is written again behind the others with the one value changed;
    // its old bytes stay until the store is cleared, so views handed out
    // before keep pointing at valid bytes.
    std::vector<Cell> cells(static_cast<size_t>(columns_));
    const char* p = rows_[size_t(row)];
    for (int i = 0; i < columns_; ++i)
        p = decode(p, &cells[size_t(i)], others_);
    QByteArray bytes;
    Cell changed = cellOf(v, bytes);
    if (changed.type == Cell::Other)
        changed.other = &v;
    cells[size_t(column)] = changed;
    append(cells.data());
    rows_[size_t(row)] = rows_.back();
    rows_.pop_back();
}

void RowStore::remove(int row) { rows_.erase(size_t(row)); }

void RowStore::clear()
{
    // Swapped with empty ones: clear() alone would keep the capacity.
    rows_.clear();
    std::vector<Block>().swap(blocks_);
    std::vector<size_t>().swap(blockSizes_);
    std::vector<std::unique_ptr<QVariant>>().swap(others_);
    used_ = 0;
}

qint64 RowStore::memory() const
{
    qint64 bytes = qint64(rows_.capacity() * sizeof(const char*));
    for (size_t s : blockSizes_)
        bytes += qint64(s);
    return bytes;
}
