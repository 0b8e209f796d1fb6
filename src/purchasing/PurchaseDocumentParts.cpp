/*
 * Factories for the purchase document windows. Each helper creates a widget owned by the given
 * parent, names it, and sets its look. LayOut stacks the title, the heading grid, the line grid
 * and the button row inside the group, and places the group in the dialog. ChainTabOrder then
 * links the focus order. The line grid is bound to DM->AQR1, so that query must supply the columns
 * the grid names.
 */
#include "PurchaseDocumentParts.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "yldata.h"
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace PurchaseDocumentParts {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* b = new QPushButton(caption, parent);
    // The name goes through QLatin1String, so it must be Latin-1 text.
    b->setObjectName(QLatin1String(name));
    // In a QDialog, a button left as autoDefault becomes the default on focus and Enter would
    // click it. This one never does.
    b->setAutoDefault(false);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QComboBox* Combo(QWidget* parent, const char* name, bool editable, const QString& hint)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(editable);
    // Text typed into an editable box stays as edit text and is never added as an item.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(180);
    if (!hint.isEmpty())
        c->setToolTip(hint);
    return c;
}

void FillBox(QComboBox* box, const QString& sql)
{
    // Cleared first, so filling the box again does not duplicate its items.
    box->clear();
    QSqlQuery q = Sql::exec(sql);
    // Only column 0 is read; an empty result leaves the box with no items.
    while (q.next())
        box->addItem(q.value(0).toString());
    // Both the index and the edit text are cleared, so an editable box shows nothing until the
    // user types or picks.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

QLabel* Title(QGroupBox* group, const QString& caption)
{
    auto* l = new QLabel(caption, group);
    // Every title gets the name Label1, so a lookup by name finds only one title per window.
    l->setObjectName(QStringLiteral("Label1"));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("font-family: '楷体_GB2312'; font-size: 20pt; font-weight: bold; color: maroon;"));
    return l;
}

QLabel* NumberLabel(QGroupBox* group, const char* name)
{
    auto* l = new QLabel(group);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QStringLiteral("color: navy;"));
    return l;
}

QDateEdit* DateEdit(QGroupBox* group, const char* name)
{
    auto* d = new QDateEdit(group);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

QLabel* HiddenLabel(QGroupBox* group, const char* name, const QString& text)
{
    auto* l = new QLabel(text, group);
    l->setObjectName(QLatin1String(name));
    // Hidden, its text serves only as a value the window reads and sets.
    l->hide();
    return l;
}

TDBGrid* LineGrid(QGroupBox* group, const QString& hint, const QString& priceField)
{
    auto* g = new TDBGrid(group);
    // Every window's line grid shares the name DBGridEh1.
    g->setObjectName(QStringLiteral("DBGridEh1"));
    g->setToolTip(hint);
    g->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 130);
    g->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 110);
    g->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 60);
    g->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 50);
    g->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 70);
    // The field varies by document, but the caption is always "单价".
    g->addColumn(priceField, QStringLiteral("单价"), 90).money();
    g->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 60).number().footerSum();
    g->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 100).money().footerSum();
    g->setDataSet(DM->AQR1);
    g->setMinimumSize(720, 260);
    return g;
}

void LayOut(QDialog* dialog, QGroupBox* group, QLabel* title, QGridLayout* head, TDBGrid* grid,
            const QList<QPushButton*>& buttons)
{
    auto* row = new QHBoxLayout;
    // Buttons appear left to right in the list's order.
    for (QPushButton* b : buttons)
        row->addWidget(b);
    // This becomes the group's layout; Qt refuses it if the group already has one.
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(title);
    inner->addLayout(head);
    inner->addWidget(grid);
    inner->addLayout(row);
    // The same holds for the dialog, which must have no layout yet.
    auto* outer = new QVBoxLayout(dialog);
    outer->addWidget(group);
}

void ChainTabOrder(const QList<QWidget*>& order)
{
    // Links neighbours in pairs: [a, b, c] gives a→b and b→c. A list of zero or one widgets makes
    // no call.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

}
