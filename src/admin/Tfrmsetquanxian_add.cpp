/*
 * Lists operators and adds or deletes them through OperatorAdmin. The names live in a one-column
 * QStandardItemModel shown read-only in DBGrid1. LoadList refills it from OperatorAdmin::Names
 * after every change and can reselect a given name. AddBtnClick checks both fields and looks for a
 * duplicate name before adding. DeleteBtnClick refuses an empty list, the name held in
 * CurrentOperator and OperatorAdmin::Administrator, and asks before removing. An event filter on
 * the inputs and buttons turns Enter into a step from field to field or a button press.
 */
#include "Tfrmsetquanxian_add.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "OperatorList.h"
#include "MessageService.h"
#include "OperatorAdmin.h"
#include "PasswordCipher.h"
#include "Sql.h"
#include "TextUtil.h"
#include "share.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

Tfrmsetquanxian_add* frmsetquanxian_add = nullptr;

Tfrmsetquanxian_add::Tfrmsetquanxian_add(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmsetquanxian_add"));
    setWindowTitle(QStringLiteral("添加或删除操作员"));

    // Owned by the dialog; it holds one row per operator name and nothing else.
    list_ = new QStandardItemModel(0, 1, this);
    list_->setHorizontalHeaderLabels({QStringLiteral("操作员列表")});
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(list_);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, so at most one operator is chosen.
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumSize(180, 220);

    UserEdt = new QLineEdit(this);
    UserEdt->setObjectName(QStringLiteral("UserEdt"));
    PassEdt = new QLineEdit(this);
    PassEdt->setObjectName(QStringLiteral("PassEdt"));
    // A password typed in clear could be read over the operator's shoulder.
    PassEdt->setEchoMode(QLineEdit::Password);

    AddBtn = new QPushButton(QStringLiteral("添加(&A)"), this);
    AddBtn->setObjectName(QStringLiteral("AddBtn"));
    DeleteBtn = new QPushButton(QStringLiteral("删除(&D)"), this);
    DeleteBtn->setObjectName(QStringLiteral("DeleteBtn"));
    CancelBtn = new QPushButton(QStringLiteral("取消(&C)"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Not auto-default, so Enter is left to eventFilter rather than pressing a default button.
    for (QPushButton* b : {AddBtn, DeleteBtn, CancelBtn})
        b->setAutoDefault(false);
    connect(AddBtn, &QPushButton::clicked, this, &Tfrmsetquanxian_add::AddBtnClick);
    connect(DeleteBtn, &QPushButton::clicked, this, &Tfrmsetquanxian_add::DeleteBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("操作员名："), this), 0, 0);
    fields->addWidget(UserEdt, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("登陆密码："), this), 1, 0);
    fields->addWidget(PassEdt, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddBtn);
    buttons->addWidget(DeleteBtn);
    buttons->addWidget(CancelBtn);
    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addStretch();
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(DBGrid1);
    layout->addLayout(right);

    // Only these five widgets are filtered; Enter in the grid is not handled by eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(UserEdt), static_cast<QWidget*>(PassEdt),
                       static_cast<QWidget*>(AddBtn), static_cast<QWidget*>(DeleteBtn),
                       static_cast<QWidget*>(CancelBtn)})
        w->installEventFilter(this);
    FormShow();
    FixedDialog(this);
}

void Tfrmsetquanxian_add::FormShow() { LoadList(); }

// Clears and refills the model even when reading the names fails, which leaves the list empty. The
// first row is made current, then current, if given, is passed to SelectOperator. For example,
// after adding li, LoadList("li") asks for li's row.
void Tfrmsetquanxian_add::LoadList(const QString& current)
{
    QStringList names;
    Guarded([&] { names = OperatorAdmin::Names(); });
    list_->removeRows(0, list_->rowCount());
    for (const QString& n : names)
        list_->appendRow(new QStandardItem(n));
    if (list_->rowCount() > 0)
        DBGrid1->setCurrentIndex(list_->index(0, 0));
    if (!current.isEmpty())
        SelectOperator(current);
}

bool Tfrmsetquanxian_add::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == UserEdt) {
                PassEdt->setFocus();
                return true;
            }
            if (watched == PassEdt) {
                AddBtn->setFocus();
                return true;
            }
            // Enter on a button presses it: name, Enter, password, Enter, Enter adds.
            if (auto* b = qobject_cast<QPushButton*>(watched)) {
                b->click();
                return true;
            }
        }
    }
    // Other keys, other events, and Enter on any other widget go to QDialog's filter unchanged.
    return QDialog::eventFilter(watched, e);
}

QString Tfrmsetquanxian_add::SelectedOperator() const { return OperatorList::Selected(DBGrid1, list_); }

void Tfrmsetquanxian_add::SelectOperator(const QString& name) { OperatorList::Select(DBGrid1, list_, name); }

int Tfrmsetquanxian_add::OperatorCount() const { return list_->rowCount(); }

void Tfrmsetquanxian_add::AddBtnClick()
{
    const QString name = TrimBlanks(UserEdt->text());
    const QString password = TrimPassword(PassEdt->text());
    // The name is checked before the password, and focus goes to whichever field is empty.
    if (name.isEmpty()) {
        MessageBox(QStringLiteral("请填写操作员名！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        UserEdt->setFocus();
        return;
    }
    if (password.isEmpty()) {
        MessageBox(QStringLiteral("请填写该操作员的登陆密码！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        PassEdt->setFocus();
        return;
    }
    // Exists and Add share one try, so a database error in the duplicate check stops before
    // anything is added; only DbError is caught here.
    try {
        if (OperatorAdmin::Exists(name)) {
            MessageBox(QStringLiteral("操作员名称重复，请检查！"), QStringLiteral("提醒"), Mb::Ok | Mb::IconError);
            UserEdt->setFocus();
            return;
        }
        OperatorAdmin::Add(name, password);
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    MessageBox(QStringLiteral("操作员添加成功！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    // Both fields are cleared and focus returns to the name, ready for the next operator, and the
    // reload asks for the new name's row.
    UserEdt->clear();
    PassEdt->clear();
    UserEdt->setFocus();
    LoadList(name);
}

void Tfrmsetquanxian_add::DeleteBtnClick()
{
    if (list_->rowCount() == 0) {
        MessageBox(QStringLiteral("没有要删除的操作员！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return;
    }
    const QString name = SelectedOperator();
    // With no current row there is nothing to delete, and no message is shown.
    if (name.isEmpty())
        return;
    // Names compare as the table compares them (letters without regard to case).
    if (name.compare(CurrentOperator, Qt::CaseInsensitive) == 0) {
        MessageBox(QStringLiteral("不能删除当前登陆操作员！"), QStringLiteral("提示"), Mb::Ok | Mb::IconWarning);
        return;
    }
    if (name == OperatorAdmin::Administrator) {
        MessageBox(QStringLiteral("不能删除超级用户——系统管理员！"), QStringLiteral("提示"), Mb::Ok | Mb::IconWarning);
        return;
    }
    // Any answer but Yes leaves the operator in place.
    if (MessageBox(QStringLiteral("确实要删除操作员〖") + name + QStringLiteral("〗吗？"), QStringLiteral("提示"),
                   Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    // On failure the list is not reloaded; on success LoadList, given no name, leaves the
    // selection on the first row.
    if (!Guarded([&] { OperatorAdmin::Remove(name); }))
        return;
    LoadList();
}
