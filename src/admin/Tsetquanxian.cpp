/*
 * Shows the operators beside a check tree of their rights and writes a chosen operator's rights.
 * rightTree holds the group and right texts. The constructor walks it in order and tags each leaf
 * with the RightColumns() entry at the same running index, so the tree and the column list must
 * keep one order. LoadOperatorRights reads the current operator's bool vector and checks leaves by
 * column; BitBtn1Click reads the leaves back into a vector in column order and stores it.
 * shownOperator_ records whose rights the tree holds, and any row change in the grid reloads it.
 */
#include "Tsetquanxian.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "OperatorList.h"
#include "DatabaseSetup.h"
#include "MessageService.h"
#include "OperatorAdmin.h"
#include "Sql.h"
#include "TextUtil.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

Tsetquanxian* setquanxian = nullptr;

namespace {
// One top-level group: its caption and its right texts.
struct RightGroup {
    const char* title;
    QList<const char*> nodes;   // in the order of RightColumns()
};

// The tree's texts; the columns they stand for are RightColumns() in the same order.
const QList<RightGroup>& rightTree()
{
    // Built once, on the first call; adding, removing or moving a text shifts every later leaf
    // onto a different column.
    static const QList<RightGroup> tree = {
        {"系统管理", {"修改口令", "添加或删除操作员", "设置操作员权限", "公司信息修改", "打印信息设置"}},
        {"采购管理", {"采购入库", "采购入库--添加新商品", "采购入库单管理", "采购入库单管理--付款",
                      "采购入库单管理--删除单据", "采购退货", "采购退货单管理", "采购退货单管理--退款",
                      "采购退货单管理--删除单据"}},
        {"销售管理", {"销售出库", "销售出库单管理", "销售出库单管理--收款", "销售出库单管理--删除单据",
                      "销售退货", "销售退货单管理", "销售退货单管理--付款", "销售退货单管理--删除单据",
                      "POS 销售", "POS 销售--钱箱、小票设置"}},
        {"仓库管理", {"商品资料管理", "商品资料管理--新增商品", "商品资料管理--修改商品",
                      "商品资料管理--删除商品", "商品资料管理--批量设置提成率", "商品资料管理--新建商品类别",
                      "商品资料管理--修改商品类别", "商品资料管理--删除商品类别", "库存调拨", "库存调拨单管理",
                      "库存盘点", "库存盘点单管理", "商品库存统计", "商品库存统计--修改成本价", "库存警戒商品",
                      "库存警戒商品--修改警戒值", "手机串号分布"}},
        {"价保返利", {"供货商价保", "供货商返利", "供货商价保返利综合查询", "供货商价保返利综合查询--退款",
                      "供货商价保返利综合查询--删除单据", "客户价保", "客户返利", "客户价保返利综合查询",
                      "客户价保返利综合查询--付款", "客户价保返利综合查询--删除单据"}},
        {"财务管理", {"员工工资及奖惩信息", "员工工资及奖惩信息--生成工资表", "员工工资及奖惩信息--奖惩信息录入",
                      "员工工资及奖惩信息--奖惩信息查询", "员工工资及奖惩信息--删除工资数据", "员工销售业绩及提成",
                      "供货商应付款", "供货商应付款--付款", "供货商应退款", "供货商应退款--退款", "客户应收款",
                      "客户应收款--收款", "客户应付款", "客户应付款--付款"}},
        {"手机维修", {"故障类型设置", "维修受理与结算", "维修受理与结算--维修受理", "维修受理与结算--维修收费",
                      "维修受理与结算--取机结算", "维修受理与结算--删除维修单", "维修收费查询"}},
        {"基本设置", {"供货商设置", "客户设置", "员工设置", "仓库设置", "颜色设置", "计量单位设置"}},
        {"统计查询", {"供货商供货情况及帐务查询", "商品采购情况查询", "员工经手采购情况查询", "商品进销存综合查询",
                      "客户销售情况及帐务查询", "商品销售情况查询", "员工经手销售情况查询", "手机串号综合查询",
                      "商品销售排行榜", "客户销售排行榜", "营业员销售排行榜"}},
        {"数据维护", {"数据备份", "数据恢复", "数据初始化", "数据压缩"}},
    };
    return tree;
}

// Item data role holding a leaf's column name; group items never set it.
constexpr int ColumnRole = Qt::UserRole + 1;
}

Tsetquanxian::Tsetquanxian(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("setquanxian"));
    setWindowTitle(QStringLiteral("操作员及权限设置"));

    auto* listBox = new QGroupBox(QStringLiteral("操作员列表"), this);
    list_ = new QStandardItemModel(0, 1, this);
    list_->setHorizontalHeaderLabels({QStringLiteral("操作员名称")});
    DBGrid1 = new QTableView(listBox);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(list_);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumWidth(180);
    (new QVBoxLayout(listBox))->addWidget(DBGrid1);

    auto* treeBox = new QGroupBox(QStringLiteral("操作员权限列表"), this);
    RzCheckTree = new QTreeWidget(treeBox);
    RzCheckTree->setObjectName(QStringLiteral("RzCheckTree"));
    RzCheckTree->setHeaderHidden(true);
    RzCheckTree->setMinimumSize(300, 420);
    const QStringList& cols = RightColumns();
    // Counts across all groups: the first group's five leaves get cols[0] to cols[4], and the
    // second group's first leaf gets cols[5].
    int col = 0;
    for (const RightGroup& g : rightTree()) {
        auto* group = new QTreeWidgetItem(RzCheckTree, {QString::fromUtf8(g.title)});
        // A group shows checked, unchecked or partly checked after its rights,
        // and checking it checks them all.
        group->setFlags(group->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        for (const char* text : g.nodes) {
            auto* node = new QTreeWidgetItem(group, {QString::fromUtf8(text)});
            node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
            // Leaves beyond the end of cols get an empty column name.
            node->setData(0, ColumnRole, col < cols.size() ? cols[col] : QString());
            node->setCheckState(0, Qt::Unchecked);
            ++col;
        }
    }
    RzCheckTree->expandAll();
    (new QVBoxLayout(treeBox))->addWidget(RzCheckTree);

    BitBtn1 = new QPushButton(QStringLiteral("授权(&S)"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("退出(&X)"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &Tsetquanxian::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(listBox);
    top->addWidget(treeBox, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    // The tree follows the current row however it moves (mouse or keyboard),
    // so a grant never writes one operator's tree into another operator.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { LoadOperatorRights(); });

    FormShow();
    FixedDialog(this);
}

void Tsetquanxian::FormShow()
{
    QStringList names;
    Guarded([&] { names = OperatorAdmin::Names(); });
    list_->removeRows(0, list_->rowCount());
    for (const QString& n : names)
        list_->appendRow(new QStandardItem(n));
    // With no rows, no row change fires, so the tree is reloaded directly; with no name, every
    // right is unchecked.
    if (list_->rowCount() > 0)
        DBGrid1->setCurrentIndex(list_->index(0, 0)); // loads the rights through the row change
    else
        LoadOperatorRights();
}

QString Tsetquanxian::SelectedOperator() const { return OperatorList::Selected(DBGrid1, list_); }

void Tsetquanxian::SelectOperator(const QString& name) { OperatorList::Select(DBGrid1, list_, name); }

// Counts each group and then its children, depth-first: position 0 is the first group, 1 to 5 are
// its rights and 6 is the second group. A position past the end returns nullptr.
QTreeWidgetItem* Tsetquanxian::Node(int position) const
{
    int p = 0;
    for (int g = 0; g < RzCheckTree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = RzCheckTree->topLevelItem(g);
        if (p++ == position)
            return group;
        for (int c = 0; c < group->childCount(); ++c)
            if (p++ == position)
                return group->child(c);
    }
    return nullptr;
}

// Linear search of the leaves by ColumnRole; returns nullptr when no leaf carries that column.
QTreeWidgetItem* Tsetquanxian::RightNode(const QString& column) const
{
    for (int g = 0; g < RzCheckTree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = RzCheckTree->topLevelItem(g);
        for (int c = 0; c < group->childCount(); ++c)
            if (group->child(c)->data(0, ColumnRole).toString() == column)
                return group->child(c);
    }
    return nullptr;
}

void Tsetquanxian::LoadOperatorRights()
{
    WaitCursor wait;
    const QString name = SelectedOperator();
    // Starts all false, so an empty name or a failed read leaves every leaf unchecked.
    QVector<bool> rights(RightColumns().size(), false);
    Guarded([&] {
        if (!name.isEmpty())
            rights = OperatorAdmin::Rights(name);
    });
    const QStringList& cols = RightColumns();
    // Group boxes are not set here; their auto-tristate state follows from their leaves.
    for (int i = 0; i < cols.size(); ++i)
        if (QTreeWidgetItem* node = RightNode(cols[i]))
            node->setCheckState(0, rights[i] ? Qt::Checked : Qt::Unchecked);
    // Set even when empty, so BitBtn1Click can tell which operator the checks belong to.
    shownOperator_ = name;
}

void Tsetquanxian::BitBtn1Click()
{
    const QString name = SelectedOperator();
    if (name.isEmpty())
        return; // no operator chosen, nothing to grant to
    // The administrator's rights are never written, whatever the tree shows.
    if (name == OperatorAdmin::Administrator) {
        MessageBox(QStringLiteral("不能给超级用户——系统管理员授权！"), QStringLiteral("提示"),
                   Mb::Ok | Mb::IconWarning);
        return;
    }
    if (name != shownOperator_)
        LoadOperatorRights(); // never write a tree that shows someone else
    if (MessageBox(QStringLiteral("确实要给操作员【") + name + QStringLiteral("】授权吗？"), QStringLiteral("提示"),
                   Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    const QStringList& cols = RightColumns();
    // Unchecked leaves and leaves that are not found count as false; leaves are two-state, so only
    // Checked means granted.
    QVector<bool> rights(cols.size(), false);
    for (int i = 0; i < cols.size(); ++i)
        if (QTreeWidgetItem* node = RightNode(cols[i]))
            rights[i] = node->checkState(0) == Qt::Checked;
    // On failure Guarded returns false and no success message appears.
    if (!Guarded([&] {
        WaitCursor wait;
        OperatorAdmin::SetRights(name, rights);
    }))
        return;
    MessageBox(QStringLiteral("该操作员授权成功！"), QStringLiteral("提醒"), Mb::Ok | Mb::IconInformation);
}
