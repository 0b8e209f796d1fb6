#pragma once
// The keys a title click sorts a grid column by: Chinese text in pinyin order
// (numbers within the text as numbers), numbers as numbers with empty values
// before every number. Each row's key is worked out once and kept, also while
// the list is read on (a chunk keys its new rows only), until the rows are
// read again. Texts are keyed per distinct value: a column of a million
// journal lines holds a few thousand names, and only those are collated; the
// rows are then put in order by counting, so a sort costs little more than a
// pass over the rows. Equal keys keep the rows' order, ascending or descending.
// Columns of many distinct values (serials, document numbers) hold ASCII
// letters and digits only: their order is the collator's, worked out from the
// characters (PlainKey) instead of asking the collator for every value.
#include "RowStore.h"
#include <QCollatorSortKey>
#include <QList>
#include <QVector>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TADOQuery;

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

private:
    void keyText(int row, const RowStore::Cell& c);
    void keyNumber(int row, const RowStore::Cell& c);
    int field_ = -2;
    bool text_ = true;
    void collateAll();
    // Text: each row's distinct value, and each value's key: the plain key
    // while every value has one, the collator's once one has not.
    std::vector<int> ids_;
    std::unordered_map<std::string_view, int> index_;
    std::vector<std::string_view> values_;
    std::vector<std::string> plain_;
    bool allPlain_ = true;
    std::vector<QCollatorSortKey> collation_;
    std::deque<QByteArray> own_;        // texts made of values that are not texts
    // Numbers: each row's value, or empty.
    std::vector<double> numbers_;
    std::vector<char> empty_;
};
