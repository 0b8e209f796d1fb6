#include "StatementPage.h"
#include "MessageService.h"
#include "Sql.h"
#include "TDBGrid.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton* toolButton(QToolBar* bar, const QString& name, const QString& caption)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
}
}

StatementPage::StatementPage(QWidget* parent, const Names& names) : QWidget(parent)
{
    const QString suffix = QLatin1String(names.suffix);
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar%1").arg(suffix.isEmpty() ? 1 : suffix.toInt() + 1));
    if (names.search)
        Search = toolButton(ToolBar, QStringLiteral("TBtnSearch") + suffix, QStringLiteral("查找"));
    Refresh = toolButton(ToolBar, QStringLiteral("TBtnRefresh") + suffix, QStringLiteral("刷新"));
    Export = toolButton(ToolBar, QStringLiteral("TBtnExport") + suffix, QStringLiteral("导出到 Excel"));
    Print = toolButton(ToolBar, QStringLiteral("TBtnPrint") + suffix, QStringLiteral("打印"));
    Close = toolButton(ToolBar, QStringLiteral("TBtnClose") + suffix, QStringLiteral("关闭"));

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 6);
    auto* label = new QLabel(names.nameLabel, this);
    NameBox = new QComboBox(this);
    NameBox->setObjectName(QLatin1String(names.nameBox));
    NameBox->setEditable(true);
    NameBox->setInsertPolicy(QComboBox::NoInsert);
    NameBox->setMinimumWidth(260);
    NameBox->setMaxVisibleItems(20);
    NameBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    label->setBuddy(NameBox);
    bar->addWidget(label);
    bar->addWidget(NameBox);
    if (names.detailRadio) {
        bar->addSpacing(24);
        Detail = new QRadioButton(QStringLiteral("流水显示"), this);
        Detail->setObjectName(QLatin1String(names.detailRadio));
        Summary = new QRadioButton(QStringLiteral("汇总显示"), this);
        Summary->setObjectName(QLatin1String(names.summaryRadio));
        bar->addWidget(Detail);
        bar->addWidget(Summary);
    }
    if (names.searchLabel) {
        SearchLabel = new QLabel(this);
        SearchLabel->setObjectName(QLatin1String(names.searchLabel));
        SearchLabel->hide();
    }
    bar->addStretch();

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(ToolBar);
    layout_->addLayout(bar);
}

TDBGrid* StatementPage::addGrid(const char* objectName, const QString& hint)
{
    auto* g = new TDBGrid(this);
    g->setObjectName(QLatin1String(objectName));
    g->setToolTip(hint.isEmpty() ? QStringLiteral("单击列表头进行排序！") : hint);
    layout_->addWidget(g, 1);
    return g;
}

QStringList StatementPage::NameList(const QString& select)
{
    QStringList out;
    try {
        QSqlQuery q = Sql::exec(select);
        while (q.next())
            out << q.value(0).toString();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
    return out;
}

void StatementPage::FillNames(QComboBox* box, const QStringList& names)
{
    const QString text = box->currentText();
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(-1);
    box->setEditText(text);
}

void StatementPage::OnUserEdit(QComboBox* box, QObject* context, const std::function<void()>& run)
{
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, context, [run] { run(); });
    QObject::connect(box, &QComboBox::activated, context, [run] { run(); });
}

void StatementPage::SummaryColumns(TDBGrid* g, bool sales)
{
    g->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 220).footerText(QStringLiteral("商品合计："));
    g->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 100).footerCount();
    g->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 70);
    g->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 40);
    g->addColumn(QStringLiteral("sl"), sales ? QStringLiteral("销售数量") : QStringLiteral("数量"), 80).number().footerSum();
    g->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 130).money().footerSum();
    g->addColumn(QStringLiteral("kcsl"), QStringLiteral("库存数量"), 80).number().footerSum();
    if (sales)
        g->addColumn(QStringLiteral("lr"), QStringLiteral("利润"), 120).money().footerSum();
}
