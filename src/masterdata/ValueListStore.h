#pragma once
// The three one-column lists of choices: colours (ys.ys), units (jldw.dwmc) and
// repair fault types (wxgzlx.gzmc). The value is its own key; goods, documents
// and repair orders copy the text, so a change or a delete touches this list only.
#include <QString>

class ValueListStore {
public:
    enum Kind { Colours, Units, FaultTypes };

    static QString table(Kind k);
    static QString column(Kind k);
    static QString listSql(Kind k);             // "select * from ys" and the like
    static QString label(Kind k);               // 颜色名称, 单位名称, 故障名称

    // Whether another row holds the value (letters compared without regard to
    // case). except: the row being modified, which does not count against itself.
    static bool taken(Kind k, const QString& value, const QString& except = QString());
    static void add(Kind k, const QString& value);
    static void change(Kind k, const QString& oldValue, const QString& value);
    static void remove(Kind k, const QString& value);
};
