/*
 * Reads, checks and writes goods rows in the kcxx table through the Sql helpers. checkSave runs
 * the entry dialog's checks in order and stops at the first refusal, handing back the edit to
 * focus; on success it also hands back the category id the save needs. applyModify updates the row
 * by its old name, then has RenameCascade carry the new name, model, colour, unit and origin into
 * the documents. modify wraps that in a transaction of its own. The alert methods return statement
 * text for callers to build on.
 */
#include "GoodsStore.h"
#include "CategoryStore.h"
#include "MasterName.h"
#include "Sql.h"
#include "yldata.h"
#include <QSqlQuery>

std::optional<GoodsRecord> GoodsStore::byName(const QString& pp)
{
    QSqlQuery q = Sql::exec(QStringLiteral(
        "select pp,xh,ys,dw,cd,pyjm,bz,bxsj,lbid,jj,sj,pfj,kcsx,kcxx,gdtc,sjtc,lrtc,kcsl from kcxx where pp=?"),
        {StoredText(pp)});
    // Only the first row is read; pp is looked up exactly in its StoredText form.
    if (!q.next())
        return std::nullopt;
    GoodsRecord g;
    g.pp = q.value(0).toString();
    g.xh = q.value(1).toString();
    g.ys = q.value(2).toString();
    g.dw = q.value(3).toString();
    g.cd = q.value(4).toString();
    g.pyjm = q.value(5).toString();
    g.bz = q.value(6).toString();
    g.bxsj = q.value(7).toInt();
    g.lbid = q.value(8).toInt();
    g.jj = Money::fromVariant(q.value(9));
    g.sj = Money::fromVariant(q.value(10));
    g.pfj = Money::fromVariant(q.value(11));
    g.kcsx = q.value(12).toInt();
    g.kcxx = q.value(13).toInt();
    g.gdtc = Money::fromVariant(q.value(14));
    g.sjtc = Money::fromVariant(q.value(15));
    g.lrtc = Money::fromVariant(q.value(16));
    g.kcsl = q.value(17).toInt();
    return g;
}

bool GoodsStore::nameTaken(const QString& pp, const QString& except)
{
    const QString n = StoredText(pp);
    if (except.isNull())
        return Sql::count(QStringLiteral("select count(*) from kcxx where pp=?"), {n}) > 0;
    if (n == StoredText(except))
        return false;
    // The goods item being modified is not a duplicate of itself, also when
    // only the case of its letters changes (iphone -> iPhone).
    return Sql::count(QStringLiteral("select count(*) from kcxx where pp=? and pp<>?"), {n, except}) > 0;
}

std::optional<EntryProblem> GoodsStore::checkSave(const QString& name, const QString& category,
                                                  const QString& oldName, int* lbid)
{
    const QString n = StoredText(name);
    const QString c = StoredText(category);
    if (n.isEmpty())
        return EntryProblem{QStringLiteral("商品名称不能为空！"), QStringLiteral("提示"),
                            Mb::Ok | Mb::IconInformation, QStringLiteral("Edtspmc")};
    if (auto refusal = MasterName::refusal(n, QStringLiteral("商品名称"), QStringLiteral("Edtspmc")))
        return refusal;
    if (c.isEmpty()) {
        // A new shop has no category to choose from yet: say where they are made.
        QString text = QStringLiteral("所属类别不能为空！");
        // This extra query runs only when the category is empty.
        if (CategoryStore::goodsCategoryNames().isEmpty())
            text += QStringLiteral("\n还没有任何商品类别，请先在“商品资料”窗口（基本设置→商品资料管理）"
                                   "左边点击“新建类别”建立类别，再添加商品。");
        return EntryProblem{text, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation, QStringLiteral("Edtlb")};
    }
    auto cat = CategoryStore::byName(c);
    if (!cat)
        return EntryProblem{QStringLiteral("所填写的商品类别名称不存在！"), QStringLiteral("提示"),
                            Mb::Ok | Mb::IconWarning, QStringLiteral("Edtlb")};
    // Checked last, so a missing category is reported before a duplicate name.
    if (nameTaken(n, oldName))
        return EntryProblem{QStringLiteral("该商品名称信息已存在！请重新输入。"), QStringLiteral("商品名称重复"),
                            Mb::Ok | Mb::IconInformation, QStringLiteral("Edtspmc")};
    // lbid is written only when every check has passed and the pointer is not null.
    if (lbid)
        *lbid = cat->id;
    return std::nullopt;
}

void GoodsStore::add(const GoodsRecord& g)
{
    // Stock starts at the literal 0. The seventeen placeholders bind the seventeen values in the
    // column order listed.
    Sql::exec(QStringLiteral("insert into kcxx (pp,lbid,xh,pyjm,ys,dw,cd,jj,sj,pfj,bxsj,kcsx,kcxx,gdtc,sjtc,lrtc,bz,kcsl) "
                             "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0)"),
              {StoredText(g.pp), g.lbid, StoredText(g.xh), StoredText(g.pyjm), StoredText(g.ys), StoredText(g.dw),
               StoredText(g.cd), g.jj.toVariant(), g.sj.toVariant(), g.pfj.toVariant(), g.bxsj, g.kcsx, g.kcxx,
               g.gdtc.toVariant(), g.sjtc.toVariant(), g.lrtc.toVariant(), StoredText(g.bz)});
}

void GoodsStore::applyModify(const GoodsKey& oldKey, const GoodsRecord& g)
{
    // The row is matched by its old name. kcsl is not in the set list, so stock is left unchanged.
    Sql::exec(QStringLiteral("update kcxx set pp=?,lbid=?,xh=?,pyjm=?,ys=?,dw=?,cd=?,jj=?,sj=?,pfj=?,bxsj=?,"
                             "kcsx=?,kcxx=?,gdtc=?,sjtc=?,lrtc=?,bz=? where pp=?"),
              {StoredText(g.pp), g.lbid, StoredText(g.xh), StoredText(g.pyjm), StoredText(g.ys), StoredText(g.dw),
               StoredText(g.cd), g.jj.toVariant(), g.sj.toVariant(), g.pfj.toVariant(), g.bxsj, g.kcsx, g.kcxx,
               g.gdtc.toVariant(), g.sjtc.toVariant(), g.lrtc.toVariant(), StoredText(g.bz), oldKey.spmc});
    // Runs after the row update, with the new key in StoredText form, so the documents and the row
    // carry the same texts.
    RenameCascade::renameGoods(oldKey, GoodsKey{StoredText(g.pp), StoredText(g.xh), StoredText(g.ys)},
                               StoredText(g.dw), StoredText(g.cd));
}

void GoodsStore::modify(const GoodsKey& oldKey, const GoodsRecord& g)
{
    DM->Transaction([&] { applyModify(oldKey, g); });
}

bool GoodsStore::usedInJournal(const GoodsKey& key)
{
    // Matched on all three key texts, so only journal rows of this exact name, model and colour
    // block the delete.
    return Sql::exists(QStringLiteral("select 1 from spzhd where spmc=? and xhgg=? and ys=? limit 1"),
                       {key.spmc, key.xhgg, key.ys});
}

void GoodsStore::remove(const QString& pp)
{
    Sql::exec(QStringLiteral("delete from kcxx where pp=?"), {pp});
}

QString GoodsStore::alertCondition()
{
    // Both limits are inclusive. With kcsl 5, kcsx 10 and kcxx 5 the item is listed. New goods
    // with stock 0 and both limits 0 match 0>=0 and are always listed.
    return QStringLiteral("(kcsl>=kcsx or kcsl<=kcxx)");
}

QString GoodsStore::alertSelect()
{
    return QStringLiteral("select pp,xh,ys,dw,cd,kcsl,kcsx,kcxx from kcxx where ") + alertCondition();
}

void GoodsStore::setLimits(const QString& pp, int upper, int lower)
{
    // upper binds to kcsx and lower to kcxx; the row is found by its exact name.
    Sql::exec(QStringLiteral("update kcxx set kcsx=?, kcxx=? where pp=?"), {upper, lower, pp});
}
