/*
 * Turns an index into a fixed master record or text: goods, suppliers, customers, staff,
 * warehouses, contact persons, telephone numbers, bank accounts and IMEI serials. Each result
 * depends only on the index and the constant tables in the anonymous namespace, so repeated calls
 * give the same result. Goods interleave three phones with two accessories. kindIndex gives a
 * goods index's place within its own kind, and that place walks the model or accessory table
 * first, then memories or fittings, then colours, then editions or batches. Once a table's
 * combinations run out, a number is appended to the name so it does not repeat.
 */
#include "ShopNames.h"
#include <QStringList>

namespace {

// One phone model row; colours and memories are '|'-separated lists that Goods splits with parts()
// and picks from by index.
struct PhoneModel {
    const char* brand;
    const char* name;
    const char* code;
    int price;            // purchase price of the smallest memory, yuan
    const char* origin;
    const char* colours;  // '|' between them
    // The order matters: memory index 0 gets the base price, and each later entry adds a fixed
    // step in Goods.
    const char* memories;
    const char* category;
};

// Models a phone shop in Shenzhen carried between 2021 and 2026.
const PhoneModel kModels[] = {
    {"华为", "Mate 60 Pro", "ALN-AL80", 6199, "东莞", "雅川青|雅丹黑|南糯紫|白沙银", "12GB+256GB|12GB+512GB|12GB+1TB", "智能手机"},
    {"华为", "Mate 60", "BRA-AL00", 5099, "东莞", "雅川青|雅丹黑|南糯紫|白沙银", "12GB+256GB|12GB+512GB", "智能手机"},
    {"华为", "Pura 70 Pro", "HBN-AL00", 6099, "东莞", "罗兰紫|羽砂黑|雪域白|冰晶蓝", "12GB+256GB|12GB+512GB", "智能手机"},
    {"华为", "P60 Pro", "MNA-AL00", 5699, "东莞", "洛可可白|羽砂黑|翡冷翠", "8GB+256GB|12GB+512GB", "智能手机"},
    {"华为", "nova 12 Pro", "ADA-AL00", 3199, "东莞", "烟云灰|曜金黑|12号色|樱语白", "12GB+256GB|12GB+512GB", "智能手机"},
    {"华为", "畅享 70", "FGD-AL00", 1099, "东莞", "雪域白|幻夜黑|翡冷翠|冰晶蓝", "8GB+128GB|8GB+256GB", "智能手机"},
    {"华为", "Mate X5 折叠屏", "ALT-AL10", 11299, "东莞", "幻影紫|羽砂白|青山黛|羽砂黑", "12GB+256GB|16GB+512GB", "智能手机"},
    {"荣耀", "Magic6 Pro", "BVL-AN20", 5299, "深圳", "绒黑色|祁连雪|海湖青|天穹紫", "12GB+256GB|16GB+512GB|16GB+1TB", "智能手机"},
    {"荣耀", "Magic6", "BVL-AN00", 3999, "深圳", "绒黑色|祁连雪|海湖青|麦浪绿", "12GB+256GB|16GB+512GB", "智能手机"},
    {"荣耀", "100 Pro", "MAA-AN10", 3099, "深圳", "亮黑色|月影白|迷蝶紫|莫奈紫", "12GB+256GB|16GB+512GB", "智能手机"},
    {"荣耀", "X50", "ALI-AN00", 1299, "深圳", "典雅黑|雨后初晴|勃朗蓝|燃橙色", "8GB+128GB|12GB+256GB", "智能手机"},
    {"荣耀", "Play 8T", "LGN-AN00", 899, "深圳", "幻夜黑|星空蓝|晨曦紫", "8GB+256GB|12GB+256GB", "智能手机"},
    {"小米", "14 Pro", "23116PN5BC", 4599, "北京", "黑色|白色|岩石青|钛金属版", "12GB+256GB|16GB+512GB|16GB+1TB", "智能手机"},
    {"小米", "14", "23127PN0CC", 3699, "北京", "黑色|白色|岩石青|雪山粉", "8GB+256GB|12GB+256GB|16GB+512GB", "智能手机"},
    {"小米", "Redmi K70 Pro", "23117RK66C", 3099, "北京", "墨羽|晴雪|竹月蓝|冠军版", "12GB+256GB|16GB+512GB|24GB+1TB", "智能手机"},
    {"小米", "Redmi Note 13 Pro", "2312DRA50C", 1299, "北京", "子夜黑|浅梦空间|时光蓝|镜瓷白", "8GB+128GB|8GB+256GB|12GB+512GB", "智能手机"},
    {"小米", "Redmi 13C 5G", "23124RN87C", 699, "北京", "星岩黑|星际蓝|星光白", "4GB+128GB|6GB+128GB|8GB+256GB", "智能手机"},
    {"OPPO", "Find X7 Ultra", "PHY110", 5599, "东莞", "松影墨韵|大漠银月|海阔天空", "12GB+256GB|16GB+256GB|16GB+512GB", "智能手机"},
    {"OPPO", "Reno11 Pro", "PJJ110", 2899, "东莞", "月光宝石|曜石黑|萤石青", "12GB+256GB|12GB+512GB", "智能手机"},
    {"OPPO", "A2", "PJA110", 1199, "东莞", "静海蓝|星空黑|晨曦紫", "8GB+256GB|12GB+256GB|12GB+512GB", "智能手机"},
    {"OPPO", "K11x", "PJC110", 1099, "东莞", "珠光|玉质|极夜", "8GB+128GB|12GB+256GB", "智能手机"},
    {"vivo", "X100 Pro", "V2324A", 4599, "东莞", "辰夜黑|白月光|落日橙|星迹蓝", "12GB+256GB|16GB+512GB|16GB+1TB", "智能手机"},
    {"vivo", "S18", "V2323A", 2299, "东莞", "玄黑|花似锦|青澈", "8GB+256GB|12GB+256GB|16GB+512GB", "智能手机"},
    {"vivo", "iQOO 12", "V2307A", 3599, "东莞", "赛道版|传奇版|燃途版", "12GB+256GB|16GB+512GB|16GB+1TB", "智能手机"},
    {"vivo", "Y100", "V2310A", 1399, "东莞", "远山青|冰晶白|深空黑", "8GB+256GB|12GB+256GB|12GB+512GB", "智能手机"},
    {"苹果", "iPhone 15 Pro Max", "A3108", 8799, "郑州", "原色钛金属|蓝色钛金属|白色钛金属|黑色钛金属", "256GB|512GB|1TB", "智能手机"},
    {"苹果", "iPhone 15 Pro", "A3104", 7399, "郑州", "原色钛金属|蓝色钛金属|白色钛金属|黑色钛金属", "128GB|256GB|512GB|1TB", "智能手机"},
    {"苹果", "iPhone 15", "A3092", 5199, "郑州", "粉色|黄色|绿色|蓝色|黑色", "128GB|256GB|512GB", "智能手机"},
    {"苹果", "iPhone 14", "A2884", 4499, "郑州", "午夜色|星光色|紫色|蓝色|红色", "128GB|256GB|512GB", "智能手机"},
    {"苹果", "iPhone 13", "A2634", 3799, "郑州", "午夜色|星光色|粉色|蓝色|绿色", "128GB|256GB|512GB", "智能手机"},
    {"三星", "Galaxy S24 Ultra", "SM-S9280", 8199, "天津", "钛灰|钛黑|钛紫|钛黄", "12GB+256GB|12GB+512GB|12GB+1TB", "智能手机"},
    {"三星", "Galaxy Z Flip5", "SM-F7310", 6299, "天津", "冰薄荷|冰萃紫|奶霜白|石墨黑", "8GB+256GB|8GB+512GB", "智能手机"},
    {"三星", "Galaxy A54", "SM-A5460", 2399, "天津", "清爽绿|凝紫|暮光黑|素雅白", "8GB+256GB", "智能手机"},
    {"一加", "12", "PJD110", 4099, "东莞", "岩黑|留白|苍绿", "12GB+256GB|16GB+512GB|24GB+1TB", "智能手机"},
    {"一加", "Ace 3", "PJE110", 2399, "东莞", "星辰黑|月海蓝|鸣沙金", "12GB+256GB|16GB+512GB|16GB+1TB", "智能手机"},
    {"realme真我", "GT5 Pro", "RMX3888", 3099, "东莞", "星夜|红岩|皓月", "12GB+256GB|16GB+512GB|16GB+1TB", "智能手机"},
    {"魅族", "21", "M481Q", 3099, "珠海", "魅族白|冷杉绿|锐意黑|魅族粉", "12GB+256GB|12GB+512GB|16GB+512GB", "智能手机"},
    {"努比亚", "Z60 Ultra", "NX721J", 3999, "深圳", "星曜|星河|银河", "12GB+256GB|16GB+512GB|24GB+1TB", "智能手机"},
    {"中兴", "远航 41 Pro", "8050", 1099, "深圳", "雅黑|瓷白|玉绿", "8GB+256GB|12GB+256GB", "智能手机"},
    {"守护宝", "K999 老人手机", "K999", 129, "深圳", "黑色|红色|金色", "4G全网通", "功能机"},
    {"纽曼", "L8 老人机 大字大声大按键 超长待机", "L8", 99, "深圳", "黑色|红色|蓝色", "移动版|全网通版", "功能机"},
    {"诺基亚", "105 经典直板", "TA-1432", 139, "东莞", "黑色|蓝色|粉色", "双卡双待", "功能机"},
};

// Entry 0 is empty and is never appended, because Goods only adds an edition when the edition
// index is above 0.
const char* const kEditions[] = {"", "全网通5G版", "官方标配", "碎屏险套装", "礼盒版", "以旧换新版", "政企版", "门店体验机"};

// Accessories: a name pattern (%1 the fitting or size), the fittings, unit, origin, category, price.
struct AccessoryKind {
    // The pattern's %1 is replaced by one entry of fits, then a space and a colour are appended.
    const char* pattern;
    const char* fits;     // '|' between them
    const char* colours;
    const char* dw;
    const char* origin;
    const char* category;
    int price;            // yuan, purchase
    // Letters that start the accessory's code. Two kinds share the same letters, and the kind
    // index written into the code keeps their codes apart.
    const char* code;
};

const AccessoryKind kAccessories[] = {
    {"%1 液态硅胶保护壳", "iPhone 15 Pro Max|iPhone 15 Pro|iPhone 15|iPhone 14|iPhone 13|华为Mate 60 Pro|华为Mate 60|荣耀Magic6 Pro|小米14|vivo X100 Pro|OPPO Find X7",
     "午夜黑|远峰蓝|薰衣草紫|亮粉色|暗夜绿", "个", "东莞", "保护壳", 18, "YT"},
    {"%1 全包防摔透明壳 气囊四角 不发黄", "iPhone 15 Pro Max|iPhone 15|华为P60 Pro|华为nova 12 Pro|荣耀100 Pro|Redmi K70 Pro|OPPO Reno11 Pro|vivo S18|一加12",
     "透明|磨砂黑|磨砂白", "个", "深圳", "保护壳", 6, "TM"},
    {"%1 钢化玻璃膜 高清防指纹", "iPhone 15 Pro Max|iPhone 15 Pro|iPhone 15|iPhone 14|华为Mate 60 Pro|华为Pura 70 Pro|荣耀Magic6|小米14 Pro|Redmi Note 13 Pro|OPPO A2|vivo Y100|三星S24 Ultra",
     "高清|防窥|蓝光", "张", "东莞", "贴膜", 3, "GH"},
    {"%1 曲面水凝膜 全屏覆盖 两片装", "华为Mate X5|三星Z Flip5|vivo X100 Pro|努比亚Z60 Ultra|魅族21",
     "高清|哑光", "张", "深圳", "贴膜", 4, "SN"},
    {"倍思 Baseus %1 氮化镓快充充电器 兼容苹果华为小米三星笔记本", "20W 单口|30W 双口|65W 三口 2C+1A|100W 四口",
     "白色|黑色", "个", "深圳", "充电器", 45, "BS"},
    {"绿联 %1 PD快充头", "20W|25W|35W 双口|45W|65W 氮化镓",
     "白色|深空灰", "个", "深圳", "充电器", 38, "LV"},
    {"华为原装 %1 超级快充充电器", "22.5W|40W|66W|88W 全能",
     "白色", "个", "东莞", "充电器", 65, "HW"},
    {"苹果原装 %1 USB-C 电源适配器", "20W|35W 双口",
     "白色", "个", "郑州", "充电器", 99, "AP"},
    {"%1 编织快充数据线", "Type-C 转 Type-C 1米|Type-C 转 Type-C 2米|USB-A 转 Type-C 1米|USB-C 转 Lightning 1米|三合一 1.2米",
     "黑色|白色|灰色|蓝色", "条", "东莞", "数据线", 9, "SJ"},
    {"Anker安克 %1 移动电源 自带线 双向快充", "10000mAh 22.5W|20000mAh 30W|5000mAh 磁吸",
     "黑色|白色|蓝色", "个", "深圳", "移动电源", 89, "AK"},
    {"小米 %1 充电宝", "10000mAh 22.5W 口袋版|20000mAh 50W|25000mAh 212W 超大容量",
     "黑色|白色", "个", "北京", "移动电源", 79, "MI"},
    {"%1 真无线蓝牙耳机 主动降噪 入耳式 超长续航", "华为 FreeBuds Pro 3|荣耀 Earbuds X6|小米 Redmi Buds 5|OPPO Enco Air3|vivo TWS 3|漫步者 Lolli3",
     "白色|黑色|蓝色", "副", "东莞", "耳机", 129, "EJ"},
    {"苹果 %1", "AirPods 第三代|AirPods Pro 第二代 USB-C|EarPods 有线耳机 USB-C",
     "白色", "副", "郑州", "耳机", 129, "AP"},
    {"闪迪 SanDisk %1 TF存储卡 高速 U3 A2", "64GB|128GB|256GB|512GB",
     "红灰", "张", "上海", "存储卡", 39, "SD"},
    {"车载手机支架 %1 出风口 重力感应 360度旋转", "磁吸款|夹持款|无线充电款 15W",
     "黑色|银色", "个", "义乌", "车载用品", 22, "CZ"},
    {"%1 自拍杆三脚架 蓝牙遥控 一体式", "1.1米|1.6米 补光灯款",
     "黑色|白色", "个", "义乌", "车载用品", 25, "ZP"},
};

// Splits a UTF-8 '|'-separated table entry, e.g. "白色|黑色" gives two entries.
QStringList parts(const char* s) { return QString::fromUtf8(s).split(u'|'); }

// Index of a phone (p) or an accessory (a) among their own kind.
int kindIndex(int i) { return (i / 5) * ((i % 5) < 3 ? 3 : 2) + ((i % 5) < 3 ? i % 5 : i % 5 - 3); }

// 100 surnames that Customer and Person index by modulo; Customer's suffix starts once every
// surname and given-name pair has been used.
const char* const kSurnames[] = {
    "王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱", "胡", "郭", "何", "林", "罗", "高",
    "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯", "邓", "曹", "彭", "曾", "肖", "田", "董", "潘", "袁", "蔡", "蒋", "余",
    "于", "杜", "叶", "程", "魏", "苏", "吕", "丁", "任", "卢", "姚", "沈", "钟", "姜", "崔", "谭", "陆", "范", "汪", "廖",
    "石", "金", "韦", "贾", "夏", "付", "方", "邹", "熊", "白", "孟", "秦", "邱", "侯", "江", "尹", "薛", "闫", "段", "雷",
    "龙", "黎", "史", "陶", "贺", "毛", "郝", "顾", "龚", "邵", "万", "覃", "武", "钱", "戴", "严", "莫", "孔", "向", "常",
};
const char* const kGiven[] = {
    "伟", "芳", "娜", "秀英", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳", "杰", "娟", "涛", "明", "超", "秀兰", "霞",
    "平", "刚", "桂英", "文", "华", "建华", "建国", "志强", "晓燕", "海燕", "丹", "鹏", "辉", "玲", "俊杰", "子轩", "浩然", "梓涵", "欣怡", "宇航",
    "国强", "春梅", "晓明", "雪梅", "立新", "红霞", "家豪", "嘉欣", "思远", "雨萱",
};
const char* const kCities[] = {"深圳市", "广州市", "东莞市", "佛山市", "惠州市", "中山市", "珠海市", "长沙市", "郑州市", "杭州市", "上海市", "北京市"};
const char* const kTrades[] = {
    "华强", "鹏程", "龙腾", "金鹏", "恒信", "众诚", "宏达", "天元", "聚源", "万通", "讯达", "顺发", "联创", "新亚", "远望",
    "泰和", "嘉利", "盛世", "通利", "星河", "汇丰源", "佳讯", "海天", "百事通", "广聚", "中联", "东方红", "德信", "华瑞", "飞扬",
};
const char* const kBusiness[] = {"通讯器材有限公司", "数码科技有限公司", "电子商行", "手机批发部", "通信设备有限公司", "贸易有限公司"};

}

// Picks phone or accessory from i%5 and decodes kindIndex into a table row plus a quotient q. The
// first pass through the table gives every row with its first memory or fitting and first colour.
// Later passes change memory or fitting fastest, then colour, then edition or batch.
ShopGoods ShopNames::Goods(int i)
{
    ShopGoods g;
    const int k = kindIndex(i);
    if (i % 5 < 3) {
        constexpr int nModels = int(sizeof kModels / sizeof kModels[0]);
        // Worked: k=0 takes the first model with q=0, so memory 0, colour 0 and edition 0 give "华为
        // Mate 60 Pro 12GB+256GB 雅川青" at 6199.
        const PhoneModel& m = kModels[k % nModels];
        const QStringList colours = parts(m.colours), memories = parts(m.memories);
        const int q = k / nModels;
        const int memory = q % int(memories.size());
        // Colour advances only after every memory of the model has been used for this q range.
        const int colour = (q / int(memories.size())) % int(colours.size());
        const int edition = q / int(memories.size() * colours.size());
        constexpr int nEditions = int(sizeof kEditions / sizeof kEditions[0]);
        QString name = QStringLiteral("%1 %2 %3 %4").arg(QString::fromUtf8(m.brand), QString::fromUtf8(m.name),
                                                         memories[memory], colours[colour]);
        // Editions 1 to 7 add an edition name; from edition 8 on, the name cycles through the
        // table again and a batch number is also appended.
        if (edition > 0)
            name += u' ' + QString::fromUtf8(kEditions[edition % nEditions]);
        // Worked: edition 9 appends kEditions[1] and " 第2批", because 9/8+1 is 2.
        if (edition >= nEditions)
            name += QStringLiteral(" 第%1批").arg(edition / nEditions + 1);
        // The key is made of the built name, the model code and the chosen colour.
        g.key = {name, QString::fromLatin1(m.code), colours[colour]};
        g.phone = true;
        g.dw = QStringLiteral("台");
        g.cd = QString::fromUtf8(m.origin);
        g.category = QString::fromUtf8(m.category);
        // Each memory step above the first adds 500 to models priced at 2000 or more and 100 below
        // that. Worked: memory 1 of a 6199 model costs 6699, and memory 1 of a 99 model costs 199.
        g.price = Money::fromInt(m.price + memory * (m.price >= 2000 ? 500 : 100));
        g.warrantyMonths = 12;
        return g;
    }
    constexpr int nKinds = int(sizeof kAccessories / sizeof kAccessories[0]);
    const AccessoryKind& a = kAccessories[k % nKinds];
    const QStringList fits = parts(a.fits), colours = parts(a.colours);
    // q counts how many times this accessory kind has already come up; it chooses the fitting
    // first, then the colour, then the batch.
    const int q = k / nKinds;
    const int fit = q % int(fits.size());
    const int colour = (q / int(fits.size())) % int(colours.size());
    // The batch is only above 0 after every fitting and colour pair of the kind has been used, and
    // it then adds "N代" with N = batch + 1.
    const int batch = q / int(fits.size() * colours.size());
    QString name = QString::fromUtf8(a.pattern).arg(fits[fit]) + u' ' + colours[colour];
    if (batch > 0)
        name += QStringLiteral(" %1代").arg(batch + 1);
    // The code is the kind's letters, the kind index padded to two digits and q padded to three.
    // Worked: k=0 gives "YT-00000".
    g.key = {name, QStringLiteral("%1-%2%3").arg(QString::fromLatin1(a.code)).arg(k % nKinds, 2, 10, QLatin1Char('0')).arg(q, 3, 10, QLatin1Char('0')),
             colours[colour]};
    g.phone = false;
    g.dw = QString::fromUtf8(a.dw);
    g.cd = QString::fromUtf8(a.origin);
    g.category = QString::fromUtf8(a.category);
    // The price rises by 3 for each later fitting in the list.
    g.price = Money::fromInt(a.price + fit * 3);
    // The warranty follows the kind's base price, not the raised price. Kinds at 40 or more get 12
    // months, the rest get 3.
    g.warrantyMonths = a.price >= 40 ? 12 : 3;
    return g;
}

// City, trade and business type cycle at different rates, so consecutive indexes differ in city
// first. Worked: i=13 gives city 13%12=1 (广州市), trade 13/12=1 (鹏程), and business 13%6=1
// (数码科技有限公司).
QString ShopNames::Supplier(int i)
{
    constexpr int nc = int(sizeof kCities / sizeof kCities[0]), nt = int(sizeof kTrades / sizeof kTrades[0]),
                  nb = int(sizeof kBusiness / sizeof kBusiness[0]);
    const QString city = QString::fromUtf8(kCities[i % nc]);
    const QString trade = QString::fromUtf8(kTrades[(i / nc) % nt]);
    // Adding i/(nc*nt) shifts the business type on each full pass through the city and trade
    // pairs.
    const QString business = QString::fromUtf8(kBusiness[(i / (nc * nt) + i) % nb]);
    QString name = city + trade + business;
    // Every seventh supplier (i%7==3) uses the market-stall form. Its stall number runs from 100
    // upward with i%900.
    if (i % 7 == 3)   // a stall in a market, named with its full address
        name = city + QStringLiteral("福田区华强北街道华强电子世界三楼三C%1号").arg(100 + i % 900) + trade +
               QStringLiteral("通讯器材经营部");
    // Past every city and trade pair, a branch number is appended, e.g. i=360 gets "（2分部）".
    if (i >= nc * nt)
        name += QStringLiteral("（%1分部）").arg(i / (nc * nt) + 1);
    return name;
}

// Every tenth customer (i%10==9) is a business; all the others are people. For a business, i/10
// picks the city and trade.
QString ShopNames::Customer(int i)
{
    constexpr int ns = int(sizeof kSurnames / sizeof kSurnames[0]), ng = int(sizeof kGiven / sizeof kGiven[0]);
    // Worked: i=9 gives 深圳市华强手机专卖店, and i=19 gives 广州市华强网络科技有限公司（批发客户，月结）, because the store form
    // is only used when i%20==9.
    if (i % 10 == 9) {   // a shop or a company that buys wholesale
        constexpr int nc = int(sizeof kCities / sizeof kCities[0]), nt = int(sizeof kTrades / sizeof kTrades[0]);
        QString name = QString::fromUtf8(kCities[(i / 10) % nc]) + QString::fromUtf8(kTrades[(i / 10 / nc) % nt]) +
                       (i % 20 == 9 ? QStringLiteral("手机专卖店") : QStringLiteral("网络科技有限公司（批发客户，月结）"));
        if (i / 10 >= nc * nt)
            name += QString::number(i / 10 / (nc * nt) + 1);
        return name;
    }
    // Worked: i=0 gives 王伟, and i=101 gives 李芳 (surname 101%100=1, given name 101/100=1).
    QString name = QString::fromUtf8(kSurnames[i % ns]) + QString::fromUtf8(kGiven[(i / ns) % ng]);
    // Once all 5,000 surname and given-name pairs are used, the pass number is appended, e.g.
    // i=5000 gives 王伟2.
    if (i >= ns * ng)
        name += QString::number(i / (ns * ng) + 1);
    return name;
}

QString ShopNames::Staff(int i)
{
    static const char* const names[] = {
        "李四", "王秀英", "张建国", "刘芳", "陈静", "杨洋", "黄磊", "赵敏", "吴涛", "周杰", "徐丽", "孙强", "马超", "朱娟",
        "胡明", "郭霞", "何平", "林俊杰", "罗刚", "高晓燕", "郑海燕", "梁鹏", "谢辉", "宋玲", "唐子轩", "许浩然", "韩梓涵",
        "冯欣怡", "邓宇航", "曹国强", "彭春梅", "曾晓明", "肖雪梅", "田立新", "董红霞", "潘家豪", "袁嘉欣", "蔡思远",
        "蒋雨萱", "欧阳新员工",
    };
    constexpr int n = int(sizeof names / sizeof names[0]);
    // Past the 40 listed names, they repeat with a pass number, e.g. i=41 gives 王秀英2.
    return i < n ? QString::fromUtf8(names[i]) : QString::fromUtf8(names[i % n]) + QString::number(i / n + 1);
}

QString ShopNames::Warehouse(int i)
{
    static const char* const names[] = {"总店仓库", "华强北分店", "东门分店", "宝安西乡分店", "龙岗布吉分店",
                                        "南山科技园分店", "售后维修备件库", "龙华新开分店（2025年12月开业）"};
    constexpr int n = int(sizeof names / sizeof names[0]);
    // Past the eight named warehouses, a numbered branch name is used, e.g. i=8 gives 第9分店仓库.
    return i < n ? QString::fromUtf8(names[i]) : QStringLiteral("第%1分店仓库").arg(i + 1);
}

// Walks the name tables with strides 7 and 13 from offsets 3 and 5. Worked: i=0 gives 刘静 and i=1
// gives 徐秀兰.
QString ShopNames::Person(int i)
{
    constexpr int ns = int(sizeof kSurnames / sizeof kSurnames[0]), ng = int(sizeof kGiven / sizeof kGiven[0]);
    return QString::fromUtf8(kSurnames[(i * 7 + 3) % ns]) + QString::fromUtf8(kGiven[(i * 13 + 5) % ng]);
}

QString ShopNames::Telephone(int i, const QString& areaCode)
{
    // Every third index gets an 11-digit mobile number: "1", then 38 to 49, then eight zero-padded
    // digits. Worked: i=3 gives 14100023757.
    if (i % 3 == 0)
        return QStringLiteral("1%1%2").arg(38 + i % 12).arg(qint64(i) * 7919 % 100000000, 8, 10, QLatin1Char('0'));
    // The other indexes get areaCode, a dash and an eight-digit number from 80000000 to 99999999.
    // Worked: i=1 gives areaCode-80104729.
    return areaCode + u'-' + QStringLiteral("%1").arg(80000000 + qint64(i) * 104729 % 20000000);
}

// Builds a grouped 4-4-6 digit number after "6222". Worked: i=1 gives "6222 1001 1031 107919".
QString ShopNames::BankAccount(int i)
{
    return QStringLiteral("6222 %1 %2 %3")
        .arg(1000 + i % 9000)
        .arg(1000 + (i * 31) % 9000)
        .arg(100000 + (qint64(i) * 7919) % 900000);
}

QStringList ShopNames::PhoneCategories() { return {QStringLiteral("智能手机"), QStringLiteral("功能机")}; }

QStringList ShopNames::AccessoryCategories()
{
    return {QStringLiteral("保护壳"), QStringLiteral("贴膜"),     QStringLiteral("充电器"),   QStringLiteral("数据线"),
            QStringLiteral("移动电源"), QStringLiteral("耳机"), QStringLiteral("存储卡"), QStringLiteral("车载用品")};
}

// Builds a 15-digit serial: "86", six digits derived from the goods index, running modulo
// 1,000,000 padded to six digits, and a Luhn check digit. Running numbers 1,000,000 apart
// therefore give the same serial for the same goods.
QString ShopNames::Imei(int goods, int running)
{
    const QString body = QStringLiteral("86%1%2")
                             .arg(100000 + (qint64(goods) * 37) % 900000)
                             .arg(running % 1000000, 6, 10, QLatin1Char('0'));
    int sum = 0;
    // Luhn sum over the 14 body digits: digits at odd positions from the left (0-based) are
    // doubled, and 9 is subtracted when the result passes 9.
    for (int k = 0; k < 14; ++k) {
        int d = body[k].digitValue();
        if (k % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    // Worked: goods 0 and running 1 give the body 86100000000001 and a sum of 14, so the check
    // digit is 6.
    return body + QString::number((10 - sum % 10) % 10);
}
