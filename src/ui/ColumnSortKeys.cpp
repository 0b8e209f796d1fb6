#include "ColumnSortKeys.h"
#include "yldata.h"
#include <QCollator>
#include <QLocale>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <numeric>

namespace {
QCollator& collator()
{
    static QCollator c = [] {
        QCollator k{QLocale(QLocale::Chinese, QLocale::China)};
        k.setNumericMode(true);
        return k;
    }();
    return c;
}

// Eight bytes of a key from `at` (zeros past its end) as a number that orders
// as the bytes do.
std::uint64_t bigEndian(const std::string& s, size_t at)
{
    unsigned char b[8] = {};
    if (at < s.size())
        std::memcpy(b, s.data() + at, std::min<size_t>(8, s.size() - at));
    return qFromBigEndian<std::uint64_t>(b);
}
}

bool ColumnSortKeys::PlainKey(std::string_view text, std::string& key)
{
    // The first level: each letter by its place in the alphabet, each run of
    // digits by its count of significant digits and then those digits (so by
    // its value); a zero byte ends it, shorter texts sorting first. Then one
    // byte per letter, lower case before upper case.
    // Each character takes at most two bytes, a run of digits one more.
    key.resize(2 * text.size() + 2);
    char* p = key.data();
    const char* t = text.data();
    const char* const stop = t + text.size();
    bool letters = false;
    while (t < stop) {
        const auto c = static_cast<unsigned char>(*t);
        if (unsigned(c - '0') < 10u) {
            const char* end = t + 1;
            while (end < stop && unsigned(static_cast<unsigned char>(*end) - '0') < 10u)
                ++end;
            const char* first = t;
            while (first < end && *first == '0')
                ++first;
            if (end - first > 0x5f) {
                key.clear();
                return false;
            }
            *p++ = char(0x10 + (end - first));
            std::memcpy(p, first, size_t(end - first));
            p += end - first;
            t = end;
        } else if (unsigned((c | 0x20) - 'a') < 26u) {
            *p++ = char(0x80 + ((c | 0x20) - 'a'));
            letters = true;
            ++t;
        } else {
            key.clear();
            return false;
        }
    }
    *p++ = char(0);
    if (letters)
        for (const char c : text)
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                *p++ = char(c <= 'Z' ? 2 : 1);
    key.resize(size_t(p - key.data()));
    return true;
}

void ColumnSortKeys::reset()
{
    plain_ = true;
    plainRows_.clear();
    std::vector<char*>().swap(plainBytes_);
    plainMemory_.clear();
    plainEnd_ = 0;
    ids_.clear();
    std::unordered_map<std::string_view, int>().swap(index_);
    std::vector<QCollatorSortKey>().swap(collation_);
    std::deque<QByteArray>().swap(own_);
    std::vector<int>().swap(rank_);
    ranksCount_ = 0;
    numbers_.clear();
    empty_.clear();
}

void ColumnSortKeys::use(int field, bool text)
{
    if (field == field_ && text == text_)
        return;
    reset();
    field_ = field;
    text_ = text;
}

int ColumnSortKeys::keyed() const
{
    if (!text_)
        return int(numbers_.size());
    return int(plain_ ? plainRows_.size() : ids_.size());
}

std::string_view ColumnSortKeys::textOf(const RowStore::Cell& c)
{
    if (c.type == RowStore::Cell::Text)
        return c.bytes;
    // A number, an empty value or anything else sorts as the text it shows.
    own_.push_back(RowStore::toVariant(c).toString().toUtf8());
    return std::string_view(own_.back().constData(), size_t(own_.back().size()));
}

void ColumnSortKeys::keyPlain(int row, std::string_view text)
{
    constexpr size_t block = size_t(1) << ByteShift;
    if (plainBytes_.empty() || (plainEnd_ & (block - 1)) + scratch_.size() > block) {
        plainEnd_ = plainBytes_.size() << ByteShift;
        plainBytes_.push_back(plainMemory_.take(block));
    }
    PlainRow& p = plainRows_[size_t(row)];
    p.at = std::uint32_t(plainEnd_);
    p.size = std::uint32_t(scratch_.size());
    std::memcpy(plainBytes_.back() + (plainEnd_ & (block - 1)), scratch_.data(), scratch_.size());
    plainEnd_ += scratch_.size();
    p.high = bigEndian(scratch_, 0);
    p.low = bigEndian(scratch_, 8);
    Q_UNUSED(text);
}

void ColumnSortKeys::keyCollated(int row, std::string_view text)
{
    auto [it, added] = index_.try_emplace(text, int(collation_.size()));
    if (added)
        collation_.push_back(collator().sortKey(QString::fromUtf8(text.data(), qsizetype(text.size()))));
    ids_[size_t(row)] = it->second;
}

void ColumnSortKeys::toCollated(const TADOQuery* q)
{
    // A text the plain keys cannot order: the rows keyed so far go to the
    // collator too, and every row from now on.
    const int rows = int(plainRows_.size());
    plain_ = false;
    plainRows_.clear();
    std::vector<char*>().swap(plainBytes_);
    plainMemory_.clear();
    plainEnd_ = 0;
    ids_.resize(size_t(rows));
    for (int r = 0; r < rows; ++r)
        keyCollated(r, textOf(field_ >= 0 ? q->RawCell(r, field_) : RowStore::Cell{}));
}

void ColumnSortKeys::keyNumber(int row, const RowStore::Cell& c)
{
    bool ok = true;
    double v = 0;
    switch (c.type) {
    case RowStore::Cell::Integer: v = double(c.integer); break;
    case RowStore::Cell::Real: v = c.real; break;
    default: v = RowStore::toVariant(c).toDouble(&ok); break;
    }
    numbers_[size_t(row)] = ok ? v : 0;
    empty_[size_t(row)] = !ok;
}

void ColumnSortKeys::extend(const TADOQuery* q, int rows)
{
    if (rows <= keyed())
        return;
    for (int r = keyed(); r < rows; ++r) {
        // A column without its field in the rows shows nothing.
        const RowStore::Cell c = field_ >= 0 ? q->RawCell(r, field_) : RowStore::Cell{};
        if (!text_) {
            numbers_.resize(size_t(r) + 1);
            empty_.resize(size_t(r) + 1);
            keyNumber(r, c);
            continue;
        }
        const std::string_view text = textOf(c);
        if (plain_ && PlainKey(text, scratch_) && scratch_.size() <= MaxPlainKey) {
            plainRows_.resize(size_t(r) + 1);
            keyPlain(r, text);
            continue;
        }
        if (plain_)
            toCollated(q);
        ids_.resize(size_t(r) + 1);
        keyCollated(r, text);
    }
}

void ColumnSortKeys::removed(int row)
{
    if (row >= keyed())
        return;
    if (!text_) {
        numbers_.erase(size_t(row));
        empty_.erase(size_t(row));
    } else if (plain_) {
        plainRows_.erase(size_t(row));
    } else {
        ids_.erase(size_t(row));
    }
}

void ColumnSortKeys::changed(const TADOQuery* q, int row)
{
    if (row >= keyed())
        return;
    const RowStore::Cell c = field_ >= 0 ? q->RawCell(row, field_) : RowStore::Cell{};
    if (!text_) {
        keyNumber(row, c);
        return;
    }
    const std::string_view text = textOf(c);
    if (plain_ && PlainKey(text, scratch_) && scratch_.size() <= MaxPlainKey) {
        keyPlain(row, text);
        return;
    }
    if (plain_)
        toCollated(q);   // the changed row is keyed with the others
    else
        keyCollated(row, text);
}

QVector<int> ColumnSortKeys::order(Qt::SortOrder how) const
{
    const bool up = how == Qt::AscendingOrder;
    if (!text_)
        return numberOrder(up);
    return plain_ ? plainOrder(up) : collatedOrder(up);
}

bool ColumnSortKeys::before(int a, int b, bool up) const
{
    int c = 0;
    if (!text_) {
        const bool ea = empty_[size_t(a)], eb = empty_[size_t(b)];
        if (ea != eb)
            return up ? ea : eb;   // empty values first ascending, last descending
        if (!ea)
            c = numbers_[size_t(a)] < numbers_[size_t(b)] ? -1 : numbers_[size_t(b)] < numbers_[size_t(a)] ? 1 : 0;
    } else if (plain_) {
        const PlainRow& x = plainRows_[size_t(a)];
        const PlainRow& y = plainRows_[size_t(b)];
        if (x.high != y.high)
            c = x.high < y.high ? -1 : 1;
        else if (x.low != y.low)
            c = x.low < y.low ? -1 : 1;
        else if (x.size > 16 || y.size > 16)
            c = bytesOf(x).compare(bytesOf(y));
    } else {
        // ranks() is brought up to date before a sort or merge compares rows
        const int x = rank_[size_t(ids_[size_t(a)])], y = rank_[size_t(ids_[size_t(b)])];
        c = x < y ? -1 : y < x ? 1 : 0;
    }
    if (c != 0)
        return up ? c < 0 : c > 0;
    return a < b;
}

int ColumnSortKeys::merge(QVector<int>& order, int from, Qt::SortOrder how) const
{
    const bool up = how == Qt::AscendingOrder;
    if (text_ && !plain_)
        ranks();   // the rows compare by their values' places, not their collation keys
    const int n = int(order.size());
    if (from >= n)
        return n;
    int* const a = order.data();
    auto less = [&](int x, int y) { return before(x, y, up); };
    std::vector<int> fresh(a + from, a + n);
    // A list is mostly read in the order of one of its columns, often the
    // one clicked: a step's rows then come in order, or in reverse order,
    // and need no sort (before() orders equal keys by their rows, so the
    // order is strict and the reverse of a descending run is ascending).
    if (std::is_sorted(fresh.begin(), fresh.end(), [&](int x, int y) { return less(y, x); }))
        std::reverse(fresh.begin(), fresh.end());
    else if (!std::is_sorted(fresh.begin(), fresh.end(), less))
        std::sort(fresh.begin(), fresh.end(), less);
    // From the last new row back: its place is found by halving among the
    // sorted rows before it, and the sorted rows behind that place move up
    // as they are. A step's rows cost their own count of comparisons and the
    // order is moved at most once, in its own memory, however long the list.
    int sorted = from;
    int to = n;
    for (auto r = fresh.rbegin(); r != fresh.rend(); ++r) {
        const int row = *r;
        const int place = int(std::partition_point(a, a + sorted, [&](int s) { return less(s, row); }) - a);
        const int behind = sorted - place;
        std::memmove(a + to - behind, a + place, size_t(behind) * sizeof(int));
        to -= behind;
        sorted = place;
        a[--to] = row;
    }
    return sorted;
}

QVector<int> ColumnSortKeys::plainOrder(bool up) const
{
    // The keys' first sixteen bytes lie beside each row's number, where most
    // comparisons end; the rest are compared whole, and equal keys by their rows.
    struct Entry {
        std::uint64_t high, low;
        std::uint32_t at, size;
        int row;
    };
    std::vector<Entry> rows;
    rows.reserve(plainRows_.size());
    for (size_t r = 0; r < plainRows_.size(); ++r) {
        const PlainRow& p = plainRows_[r];
        rows.push_back({p.high, p.low, p.at, p.size, int(r)});
    }
    auto rest = [&](const Entry& x, const Entry& y) {
        return x.size > 16 || y.size > 16
                   ? bytesOf(PlainRow{0, 0, x.at, x.size}).compare(bytesOf(PlainRow{0, 0, y.at, y.size}))
                   : 0;
    };
    if (up)
        std::sort(rows.begin(), rows.end(), [&](const Entry& x, const Entry& y) {
            if (x.high != y.high)
                return x.high < y.high;
            if (x.low != y.low)
                return x.low < y.low;
            const int c = rest(x, y);
            return c != 0 ? c < 0 : x.row < y.row;
        });
    else
        std::sort(rows.begin(), rows.end(), [&](const Entry& x, const Entry& y) {
            if (x.high != y.high)
                return x.high > y.high;
            if (x.low != y.low)
                return x.low > y.low;
            const int c = rest(x, y);
            return c != 0 ? c > 0 : x.row < y.row;
        });
    QVector<int> out;
    out.reserve(qsizetype(rows.size()));
    for (const Entry& e : rows)
        out << e.row;
    return out;
}

const std::vector<int>& ColumnSortKeys::ranks() const
{
    // The distinct values in collation order; values whose keys are equal
    // share a place. A list read on adds a few values at a step: their keys
    // are compared once here, and every row after by its value's place.
    const int distinct = int(collation_.size());
    if (int(rank_.size()) == distinct)
        return rank_;
    std::vector<int> byKey(static_cast<size_t>(distinct));
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(),
              [this](int a, int b) { return collation_[size_t(a)].compare(collation_[size_t(b)]) < 0; });
    rank_.assign(static_cast<size_t>(distinct), 0);
    int places = 0;
    for (int i = 0; i < distinct; ++i) {
        if (i > 0 && collation_[size_t(byKey[size_t(i - 1)])].compare(collation_[size_t(byKey[size_t(i)])]) != 0)
            ++places;
        rank_[size_t(byKey[size_t(i)])] = places;
    }
    ranksCount_ = distinct > 0 ? places + 1 : 0;
    return rank_;
}

QVector<int> ColumnSortKeys::collatedOrder(bool up) const
{
    const std::vector<int>& rank = ranks();
    const int ranks = ranksCount_;
    // Counting the rows of each place puts them in order, equal ones as they were.
    std::vector<int> start(size_t(ranks) + 1, 0);
    for (size_t r = 0; r < ids_.size(); ++r) {
        const int id = ids_[r];
        const int k = up ? rank[size_t(id)] : ranks - 1 - rank[size_t(id)];
        ++start[size_t(k) + 1];
    }
    std::partial_sum(start.begin(), start.end(), start.begin());
    QVector<int> out(qsizetype(ids_.size()));
    for (int r = 0; r < int(ids_.size()); ++r) {
        const int id = ids_[size_t(r)];
        const int k = up ? rank[size_t(id)] : ranks - 1 - rank[size_t(id)];
        out[start[size_t(k)]++] = r;
    }
    return out;
}

QVector<int> ColumnSortKeys::numberOrder(bool up) const
{
    // Empty values before every number (after them, descending).
    const int n = int(numbers_.size());
    std::vector<std::pair<double, int>> keyed;
    keyed.reserve(size_t(n));
    QVector<int> out;
    out.reserve(n);
    QVector<int> empties;
    for (int r = 0; r < n; ++r) {
        if (empty_[size_t(r)])
            empties << r;
        else
            keyed.emplace_back(numbers_[size_t(r)], r);
    }
    // The rows are in their order already: a stable sort keeps equal ones so.
    if (up)
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    else
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (up)
        out << empties;
    for (const auto& k : keyed)
        out << k.second;
    if (!up)
        out << empties;
    return out;
}
