#include "ColumnSortKeys.h"
#include "yldata.h"
#include <QCollator>
#include <QLocale>
#include <algorithm>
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
}

bool ColumnSortKeys::PlainKey(std::string_view text, std::string& key)
{
    // The first level: each letter by its place in the alphabet, each run of
    // digits by its count of significant digits and then those digits (so by
    // its value); a zero byte ends it, shorter texts sorting first. Then one
    // byte per letter, lower case before upper case.
    key.clear();
    std::string cases;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            size_t end = i;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9')
                ++end;
            size_t first = i;
            while (first < end && text[first] == '0')
                ++first;
            if (end - first > 0x5f)
                return false;
            key += char(0x10 + (end - first));
            key.append(text.substr(first, end - first));
            i = end;
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            const bool upper = c <= 'Z';
            key += char(0x80 + (upper ? c - 'A' : c - 'a'));
            cases += char(upper ? 2 : 1);
            ++i;
        } else {
            return false;
        }
    }
    key += char(0);
    key += cases;
    return true;
}

void ColumnSortKeys::reset()
{
    std::vector<int>().swap(ids_);
    std::unordered_map<std::string_view, int>().swap(index_);
    std::vector<std::string_view>().swap(values_);
    std::vector<std::string>().swap(plain_);
    allPlain_ = true;
    std::vector<QCollatorSortKey>().swap(collation_);
    std::deque<QByteArray>().swap(own_);
    std::vector<double>().swap(numbers_);
    std::vector<char>().swap(empty_);
}

void ColumnSortKeys::use(int field, bool text)
{
    if (field == field_ && text == text_)
        return;
    reset();
    field_ = field;
    text_ = text;
}

void ColumnSortKeys::keyText(int row, const RowStore::Cell& c)
{
    std::string_view bytes;
    if (c.type == RowStore::Cell::Text) {
        bytes = c.bytes;
    } else {
        // A number, an empty value or anything else sorts as the text it shows.
        own_.push_back(RowStore::toVariant(c).toString().toUtf8());
        bytes = std::string_view(own_.back().constData(), size_t(own_.back().size()));
    }
    auto [it, added] = index_.try_emplace(bytes, int(values_.size()));
    if (added) {
        values_.push_back(bytes);
        std::string key;
        if (allPlain_ && PlainKey(bytes, key)) {
            plain_.push_back(std::move(key));
        } else {
            if (allPlain_) {
                allPlain_ = false;
                std::vector<std::string>().swap(plain_);
            }
            collateAll();
        }
    }
    ids_[size_t(row)] = it->second;
}

void ColumnSortKeys::collateAll()
{
    // A text the plain keys cannot order: every value is collated from now on.
    collation_.reserve(values_.size());
    for (size_t i = collation_.size(); i < values_.size(); ++i)
        collation_.push_back(collator().sortKey(QString::fromUtf8(values_[i].data(), qsizetype(values_[i].size()))));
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
    const size_t from = text_ ? ids_.size() : numbers_.size();
    if (size_t(rows) <= from)
        return;
    if (text_)
        ids_.resize(size_t(rows));
    else {
        numbers_.resize(size_t(rows));
        empty_.resize(size_t(rows));
    }
    for (int r = int(from); r < rows; ++r) {
        // A column without its field in the rows shows nothing.
        const RowStore::Cell c = field_ >= 0 ? q->RawCell(r, field_) : RowStore::Cell{};
        if (text_)
            keyText(r, c);
        else
            keyNumber(r, c);
    }
}

void ColumnSortKeys::removed(int row)
{
    if (text_ && size_t(row) < ids_.size())
        ids_.erase(ids_.begin() + row);
    if (!text_ && size_t(row) < numbers_.size()) {
        numbers_.erase(numbers_.begin() + row);
        empty_.erase(empty_.begin() + row);
    }
}

void ColumnSortKeys::changed(const TADOQuery* q, int row)
{
    const RowStore::Cell c = field_ >= 0 ? q->RawCell(row, field_) : RowStore::Cell{};
    if (text_ && size_t(row) < ids_.size())
        keyText(row, c);
    if (!text_ && size_t(row) < numbers_.size())
        keyNumber(row, c);
}

QVector<int> ColumnSortKeys::order(Qt::SortOrder how) const
{
    const bool up = how == Qt::AscendingOrder;
    if (text_) {
        // The distinct values in collation order; values whose keys are equal
        // share a rank.
        const int distinct = int(values_.size());
        auto compare = [this](int a, int b) {
            if (allPlain_)
                return plain_[size_t(a)].compare(plain_[size_t(b)]);
            return collation_[size_t(a)].compare(collation_[size_t(b)]);
        };
        std::vector<int> byKey(static_cast<size_t>(distinct));
        std::iota(byKey.begin(), byKey.end(), 0);
        std::sort(byKey.begin(), byKey.end(), [&](int a, int b) { return compare(a, b) < 0; });
        std::vector<int> rank(static_cast<size_t>(distinct));
        int ranks = 0;
        for (int i = 0; i < distinct; ++i) {
            if (i > 0 && compare(byKey[size_t(i - 1)], byKey[size_t(i)]) != 0)
                ++ranks;
            rank[size_t(byKey[size_t(i)])] = ranks;
        }
        ++ranks;
        // Counting the rows of each rank places them, equal ones in their order.
        std::vector<int> start(size_t(ranks) + 1, 0);
        for (int id : ids_) {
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
    // Numbers: empty values before every number (after them, descending).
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
