#pragma once
// Goods categories (splb): a tree under the fixed root "所有类别" with the fixed
// accessories category "配件类" below it, each category carrying the default
// commission settings a new goods item takes over. Goods point to their
// category by id only, so a category's new name touches no goods.
#include "EntryProblem.h"
#include "Money.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct CategoryRecord {
    int id = 0;
    QString lb_name;
    QString pyjm;
    int pid = 0;
    Money gdtc;     // fixed commission per item, yuan
    Money sjtc;     // percentage of the sale price
    Money lrtc;     // percentage of the profit
};

class CategoryStore {
public:
    static const QString RootName;          // 所有类别, id 1
    static const QString AccessoriesName;   // 配件类, id 2
    static bool isFixed(const QString& name);

    static QList<CategoryRecord> all();                       // in id order
    static std::optional<CategoryRecord> byName(const QString& name);
    static std::optional<CategoryRecord> byId(int id);
    // except: the name of the category being modified (unchanged names are not counted)
    static bool nameTaken(const QString& name, const QString& except = QString());

    // A new category under parentName (the root when empty or unknown). Its id is
    // the largest id + 1, read in the same transaction as the insert, so two
    // saves never share an id and a deleted largest id is given out again.
    // Returns the new id; throws DbError.
    static int add(const QString& parentName, const CategoryRecord& r);
    // Name, code and default rates of the category oldName; the parent stays.
    static void modify(const QString& oldName, const CategoryRecord& r);

    // The fixed rows cannot be modified.
    static std::optional<EntryProblem> modifyRefusal(const QString& name);
    // The refusals of a delete that come before the question: the fixed rows,
    // then a category with sub-categories.
    static std::optional<EntryProblem> deleteRefusal(const QString& name);
    // The refusal after the question: goods still in the category.
    static bool holdsGoods(const QString& name);
    static void remove(const QString& name);

    // Categories a goods item may belong to (all but the two fixed rows), in id order.
    static QStringList goodsCategoryNames();
    // The first such category whose name or code contains text (the category box).
    static std::optional<CategoryRecord> recognise(const QString& text);
    // First matching category of any kind (the tree's search box).
    static QString findForTree(const QString& text);
    static QStringList topLevelNames();                // pid = 1
    static QStringList childNames(int id);

    // The batch commission: every goods item directly in the category takes the
    // three rates; the category's own defaults and its sub-categories' goods
    // stay. Returns the number of goods changed.
    static int setGoodsCommission(int categoryId, const Money& sjtc, const Money& lrtc, const Money& gdtc);
};
