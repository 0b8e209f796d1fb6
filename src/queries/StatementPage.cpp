/*
 * Turns a tab's Names into the TQueryPage declaration with the statements' captions. It also holds
 * helpers the statement windows share: reading a name list, refilling a name box without losing
 * its text, running code only on the user's own edits, and adding the summary grid's columns.
 */
#include "StatementPage.h"
#include "Guarded.h"
#include "MessageService.h"
#include "Sql.h"
#include "TDBGrid.h"
#include <QComboBox>
#include <QLineEdit>

namespace {
TQueryPage::Declaration declaration(const StatementPage::Names& names)
{
    TQueryPage::Declaration d;
    d.suffix = QLatin1String(names.suffix);
    // Toolbars count from 1: suffix "" gives ToolBar1, "1" gives ToolBar2, "2" gives ToolBar3.
    d.toolBar = QStringLiteral("ToolBar%1").arg(d.suffix.isEmpty() ? 1 : d.suffix.toInt() + 1);
    d.search = names.search;
    d.searchCaption = QStringLiteral("查找");
    d.refreshCaption = QStringLiteral("刷新");
    d.exportCaption = QStringLiteral("导出到 Excel");
    d.printCaption = QStringLiteral("打印");
    d.closeCaption = QStringLiteral("关闭");
    d.nameLabel = names.nameLabel;
    d.nameBox = names.nameBox;
    // The radio captions and names are set only when detailRadio is given, and summaryRadio is
    // then taken as it stands.
    if (names.detailRadio) {
        d.detail = QStringLiteral("流水显示");
        d.summary = QStringLiteral("汇总显示");
        d.detailRadio = names.detailRadio;
        d.summaryRadio = names.summaryRadio;
    }
    d.searchLabel = names.searchLabel;
    d.gridHint = QStringLiteral("单击列表头进行排序！");
    return d;
}
}

StatementPage::StatementPage(QWidget* parent, const Names& names) : TQueryPage(parent, declaration(names)) {}

QStringList StatementPage::NameList(const QString& select)
{
    QStringList out;
    Guarded([&] {
        QSqlQuery q = Sql::exec(select);
        while (q.next())
            out << q.value(0).toString();
    });
    return out;
}

void StatementPage::FillNames(QComboBox* box, const QStringList& names)
{
    // The text is saved first because clear() empties it. Index -1 then selects no item, so
    // setEditText puts back exactly what was typed or set.
    const QString text = box->currentText();
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

void StatementPage::OnUserEdit(QComboBox* box, QObject* context, const std::function<void()>& run)
{
    // textEdited fires only on typing, not on setEditText, and activated fires only on a pick by
    // the user. Destroying context ends both connections.
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, context, [run] { run(); });
    QObject::connect(box, &QComboBox::activated, context, [run] { run(); });
}

void StatementPage::SummaryColumns(TDBGrid* g, bool sales)
{
    g->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 220).footerText(QStringLiteral("商品合计："));
    g->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 100).footerCount();
    g->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 70);
    g->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 40);
    // Only the sales side labels the quantity as sold and gets the profit column.
    g->addColumn(QStringLiteral("sl"), sales ? QStringLiteral("销售数量") : QStringLiteral("数量"), 80).number().footerSum();
    g->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 130).money().footerSum();
    g->addColumn(QStringLiteral("kcsl"), QStringLiteral("库存数量"), 80).number().footerSum();
    if (sales)
        g->addColumn(QStringLiteral("lr"), QStringLiteral("利润"), 120).money().footerSum();
}
