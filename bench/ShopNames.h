#pragma once
// Names of the five-year shop's masters, from fixed lists: the same index gives
// the same name at every scale. Phones and accessories alternate in fives (three
// phones, then two accessories) so that the share of phones does not depend on
// how many goods a scale asks for.
#include "GoodsKey.h"
#include "Money.h"
#include <QString>

struct ShopGoods {
    GoodsKey key;
    bool phone = false;
    QString dw, cd;
    QString category;     // splb.lb_name
    Money price;          // usual purchase price
    int warrantyMonths = 12;
};

class ShopNames {
public:
    static ShopGoods Goods(int i);
    static QString Supplier(int i);
    static QString Customer(int i);
    static QString Staff(int i);
    static QString Warehouse(int i);
    // A contact person, a telephone number and a bank account of a partner.
    static QString Person(int i);
    static QString Telephone(int i, const QString& areaCode = QStringLiteral("0755"));
    static QString BankAccount(int i);
    // The categories the goods name, under 所有类别 (phones) or 配件类 (accessories).
    static QStringList PhoneCategories();
    static QStringList AccessoryCategories();
    // A 15-digit IMEI of the goods item: its type code, the running number and the check digit.
    static QString Imei(int goods, int running);
};
