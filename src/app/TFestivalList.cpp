/*
 * Holds the calendar's festival texts and day colours and answers, for one date, what the calendar
 * shows. The constructor loads three built-in "key=text" lists into SolarFestivals, LunarFestivals
 * and WeekFestivals through AddFestival, each list with its own colour; the three Marks lists
 * start empty. Keys are built the same way for filling and for lookup: month and day as two digits
 * each, or month, occurrence and weekday for the week list. FestivalText joins what each festival
 * list says of a day; FestivalBackColor takes the first mark found.
 */
#include "TFestivalList.h"
#include "ChineseCalendar.h"

using namespace ChineseCalendar;

// Keys are the Gregorian MMDD. One line may name several festivals separated by blanks, and they
// are kept together as one text.
const QStringList& TFestivalList::BuiltInSolar()
{
    // Built once, on the first call, as a function-local static; the reference returned stays
    // valid for the rest of the program.
    static const QStringList list = {
        QStringLiteral("0101=新年元旦"),
        QStringLiteral("0202=世界湿地日"),
        QStringLiteral("0207=国际声援南非日"),
        QStringLiteral("0210=国际气象节"),
        QStringLiteral("0212=国际足球比赛日"),
        QStringLiteral("0214=西方情人节"),
        QStringLiteral("0301=国际海豹日"),
        QStringLiteral("0303=全国爱耳日"),
        QStringLiteral("0308=国际妇女节"),
        QStringLiteral("0314=国际警察日"),
        QStringLiteral("0315=国际消费者权益日"),
        QStringLiteral("0317=中国国医节 国际航海日"),
        QStringLiteral("0321=世界儿歌日"),
        QStringLiteral("0322=世界水日"),
        QStringLiteral("0323=世界气象日"),
        QStringLiteral("0324=世界防治结核病日"),
        QStringLiteral("0325=全国中小学生安全教育日"),
        QStringLiteral("0330=巴勒斯坦国土日"),
        QStringLiteral("0401=愚人节 全国爱国卫生运动月(四月) 税收宣传月(四月)"),
        QStringLiteral("0407=世界卫生日"),
        QStringLiteral("0422=世界地球日"),
        QStringLiteral("0423=世界图书和版权日"),
        QStringLiteral("0424=亚非新闻工作者日"),
        QStringLiteral("0501=国际劳动节"),
        QStringLiteral("0504=中国五四青年节"),
        QStringLiteral("0505=碘缺乏病防治日"),
        QStringLiteral("0508=世界红十字日"),
        QStringLiteral("0512=国际护士节"),
        QStringLiteral("0515=国际家庭日"),
        QStringLiteral("0517=世界电信日"),
        QStringLiteral("0518=国际博物馆日"),
        QStringLiteral("0520=全国学生营养日"),
        QStringLiteral("0523=国际牛奶日"),
        QStringLiteral("0531=世界无烟日"),
        QStringLiteral("0601=国际儿童节"),
        QStringLiteral("0605=世界环境日"),
        QStringLiteral("0606=全国爱眼日"),
        QStringLiteral("0617=防治荒漠化和干旱日"),
        QStringLiteral("0623=国际奥林匹克日"),
        QStringLiteral("0625=全国土地日"),
        QStringLiteral("0626=国际反毒品日"),
        QStringLiteral("0701=香港回归纪念 中国共产党建党日 世界建筑日"),
        QStringLiteral("0702=国际体育记者日"),
        QStringLiteral("0707=七七事变 中国人民抗日战争纪念日"),
        QStringLiteral("0711=世界人口日"),
        QStringLiteral("0730=非洲妇女日"),
        QStringLiteral("0801=中国建军节"),
        QStringLiteral("0808=中国男子节(爸爸节)"),
        QStringLiteral("0815=日本正式宣布无条件投降日"),
        QStringLiteral("0903=抗日战争胜利纪念日"),
        QStringLiteral("0908=国际扫盲日 国际新闻工作者日"),
        QStringLiteral("0910=教师节"),
        QStringLiteral("0914=世界清洁地球日"),
        QStringLiteral("0916=国际臭氧层保护日"),
        QStringLiteral("0917=甲午海战(1894年)"),
        QStringLiteral("0918=国耻日 九·一八事变纪念日"),
        QStringLiteral("0920=国际爱牙日"),
        QStringLiteral("0927=世界旅游日"),
        QStringLiteral("1001=国际音乐日"),
        QStringLiteral("1002=国际和平与民主自由斗争日"),
        QStringLiteral("1004=世界动物日"),
        QStringLiteral("1008=世界视觉日"),
        QStringLiteral("1009=世界邮政日 万国邮联日"),
        QStringLiteral("1010=辛亥革命纪念日 世界精神卫生日"),
        QStringLiteral("1013=世界保健日 国际教师节"),
        QStringLiteral("1014=世界标准日"),
        QStringLiteral("1015=国际盲人节(白手杖节)"),
        QStringLiteral("1016=世界粮食日"),
        QStringLiteral("1017=世界消除贫困日"),
        QStringLiteral("1022=世界传统医药日"),
        QStringLiteral("1024=联合国日 世界发展信息日"),
        QStringLiteral("1031=世界勤俭日 万圣节"),
        QStringLiteral("1107=十月社会主义革命纪念日"),
        QStringLiteral("1108=中国记者日"),
        QStringLiteral("1109=全国消防安全宣传教育日"),
        QStringLiteral("1110=世界青年节"),
        QStringLiteral("1111=国际科学与和平周(本日所属的一周) 光棍节"),
        QStringLiteral("1114=世界糖尿病日"),
        QStringLiteral("1117=国际大学生节 世界学生节"),
        QStringLiteral("1121=世界问候日 世界电视日"),
        QStringLiteral("1129=国际声援巴勒斯坦人民国际日"),
        QStringLiteral("1201=世界艾滋病日"),
        QStringLiteral("1203=世界残疾人日"),
        QStringLiteral("1205=国际经济和社会发展志愿人员日"),
        QStringLiteral("1208=国际儿童电视日"),
        QStringLiteral("1209=世界足球日"),
        QStringLiteral("1210=世界人权日"),
        QStringLiteral("1212=西安事变纪念日"),
        QStringLiteral("1213=南京大屠杀(1937年)纪念日！紧记血泪史！"),
        QStringLiteral("1220=澳门回归纪念日"),
        QStringLiteral("1221=国际篮球日"),
        QStringLiteral("1224=平安夜"),
        QStringLiteral("1225=圣诞节"),
        QStringLiteral("1229=国际生物多样性日"),
    };
    return list;
}

// Keys are the lunar MMDD. A day-00 key is matched only through FestivalText's check for the last
// day of a lunar month.
const QStringList& TFestivalList::BuiltInLunar()
{
    // Day 00 is the last day of the month before: 0100 is New Year's Eve.
    static const QStringList list = {
        QStringLiteral("0100=除夕"),
        QStringLiteral("0101=春节"),
        QStringLiteral("0115=元宵节 中国情人节"),
        QStringLiteral("0202=龙抬头节"),
        QStringLiteral("0505=端午节"),
        QStringLiteral("0707=七夕中国情人节"),
        QStringLiteral("0715=中元节"),
        QStringLiteral("0815=中秋节"),
        QStringLiteral("0909=重阳节"),
        QStringLiteral("1208=腊八节"),
        QStringLiteral("1223=灶君(祭灶)节"),
        QStringLiteral("1224=小年"),
    };
    return list;
}

// The weekday digit follows weekKeys, from 0 for Sunday to 6 for Saturday, so 0911 is the first
// Monday of September.
const QStringList& TFestivalList::BuiltInWeek()
{
    // MMNW: month, occurrence N of weekday W (Sunday 0); N = 5 is the last one.
    static const QStringList list = {
        QStringLiteral("0110=黑人日"),
        QStringLiteral("0150=世界麻风日"),
        QStringLiteral("0520=国际母亲节"),
        QStringLiteral("0530=全国助残日"),
        QStringLiteral("0630=父亲节"),
        QStringLiteral("0911=劳动节"),
        QStringLiteral("0932=国际和平日"),
        QStringLiteral("0940=国际聋人节 世界儿童日"),
        QStringLiteral("0950=世界海事日"),
        QStringLiteral("1011=国际住房日"),
        QStringLiteral("1013=国际减轻自然灾害日(减灾日)"),
        QStringLiteral("1144=感恩节"),
    };
    return list;
}

TFestivalList::TFestivalList()
{
    const auto add = [this](int kind, const QStringList& list, const QColor& colour) {
        for (const QString& line : list) {
            // Each line is split at its first '=': the left part becomes the key and the rest
            // becomes the text, so a text may itself contain '='.
            const qsizetype eq = line.indexOf(u'=');
            AddFestival(kind, line.left(eq), colour, line.mid(eq + 1));
        }
    };
    // Red, purple and navy are the colours that FestivalText passes on as the day's colour,
    // depending on which list answers first.
    add(Solar, BuiltInSolar(), QColor(Qt::red));
    add(Lunar, BuiltInLunar(), QColor(0x80, 0x00, 0x80)); // purple
    add(Week, BuiltInWeek(), QColor(0x00, 0x00, 0x80));   // navy
}

// Files the festival by indexing the three lists in Kind order, so that order must match the enum
// values. It returns false and changes nothing for a kind outside 0..2 or for an empty key or
// text. A key already present is replaced and moves to the end of its list.
bool TFestivalList::AddFestival(int kind, const QString& key, const QColor& colour, const QString& text)
{
    if (kind < Solar || kind > Week || key.isEmpty() || text.isEmpty())
        return false;
    TFestivalEntries* lists[] = {&SolarFestivals, &LunarFestivals, &WeekFestivals};
    lists[kind]->Put(key, text, colour);
    return true;
}

// Gives a Festival with an invalid colour (found() false) when the key is absent. An entry without
// a colour of its own is given black, so every entry that is found reports found() true.
Festival TFestivalList::lookup(const TFestivalEntries& list, const QString& key)
{
    const TFestivalEntries::Entry* e = list.Find(key);
    if (!e)
        return {};
    // An entry without a colour of its own draws in black.
    return {e->text, e->colour.isValid() ? e->colour : QColor(Qt::black)};
}

static QString twoDigits(int n)
{
    // Pads to two digits: 3 gives "03", and 12 stays "12".
    return QString::number(n).rightJustified(2, u'0');
}

// Gives two keys for the date: [0] counts the occurrence of its weekday from the start of the
// month, and [1] is N=5 when the date is the last such weekday. A Monday on the 27th of May (31
// days) gives w = 1, n = 26/7+1 = 4 and r = 4/7+1 = 1, so the keys are "0541" and "0551". A Sunday
// on the 12th gives n = 2 and r = 3, so the keys are "0520" and "0570". The second key matches
// nothing, because only N=5 stands for the last one.
QStringList TFestivalList::weekKeys(const QDate& date)
{
    const QString mm = twoDigits(date.month());
    // QDate numbers the days from Monday 1 to Sunday 7; the modulo turns Sunday into 0 and leaves
    // the other days as they are.
    const int w = date.dayOfWeek() % 7; // Sunday 0
    const int n = (date.day() - 1) / 7 + 1;
    const int r = (date.daysInMonth() - date.day()) / 7 + 1; // 1 for the last such weekday
    return {mm + QString::number(n) + QString::number(w), mm + QString::number(r + 4) + QString::number(w)};
}

Festival TFestivalList::SolarFestival(const QDate& date) const
{
    return lookup(SolarFestivals, twoDigits(date.month()) + twoDigits(date.day()));
}

Festival TFestivalList::LunarFestival(int lunarMonth, int lunarDay) const
{
    return lookup(LunarFestivals, twoDigits(lunarMonth) + twoDigits(lunarDay));
}

// Looks up both keys. A festival under the last-weekday key wins over one under the occurrence key
// when both exist.
Festival TFestivalList::WeekFestival(const QDate& date) const
{
    const QStringList keys = weekKeys(date);
    Festival f = lookup(WeekFestivals, keys[0]);
    const Festival last = lookup(WeekFestivals, keys[1]);
    if (last.found())
        f = last;
    return f;
}

// Collects, in this order, the lunar month-end festival, the lunar festival, the Gregorian one and
// the week one. Each text found is added after a blank, and the leading blank is trimmed at the
// end. The colour is that of the first festival found, so a lunar festival colours a day that also
// has a Gregorian one. An invalid date, or a day without festivals, gives empty text and an
// invalid colour.
Festival TFestivalList::FestivalText(const QDate& date) const
{
    Festival r;
    if (!date.isValid())
        return r;
    const auto append = [&r](const Festival& f) {
        if (!f.found())
            return;
        if (!r.colour.isValid())
            r.colour = f.colour;
        r.text += u' ' + f.text;
    };
    const LunarDate l = SolarToLunar(date);
    const LunarDate next = SolarToLunar(date.addDays(1));
    // When tomorrow falls in another lunar month, today is the last day of its month, which the
    // list keys as day 00 of the next month: the eve of lunar month 1 matches "0100".
    if (next.month != l.month)
        append(LunarFestival(next.month, 0)); // the last day of a lunar month
    append(LunarFestival(l.month, l.day));
    append(SolarFestival(date));
    append(WeekFestival(date));
    r.text = r.text.trimmed();
    return r;
}

// Searches the marks in this order: lunar, then Gregorian, then week, with the last-weekday key
// tried before the occurrence key. The first entry found decides, and one without a colour gives
// black. An invalid date, or no match at all, gives an invalid colour.
QColor TFestivalList::FestivalBackColor(const QDate& date) const
{
    if (!date.isValid())
        return QColor();
    const LunarDate l = SolarToLunar(date);
    if (const auto* e = LunarMarks.Find(twoDigits(l.month) + twoDigits(l.day)))
        return e->colour.isValid() ? e->colour : QColor(Qt::black);
    if (const auto* e = SolarMarks.Find(twoDigits(date.month()) + twoDigits(date.day())))
        return e->colour.isValid() ? e->colour : QColor(Qt::black);
    const QStringList keys = weekKeys(date);
    const auto* e = WeekMarks.Find(keys[1]);
    if (!e)
        e = WeekMarks.Find(keys[0]);
    if (e)
        return e->colour.isValid() ? e->colour : QColor(Qt::black);
    return QColor();
}
