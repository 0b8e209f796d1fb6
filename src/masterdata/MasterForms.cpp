#include "MasterForms.h"
#include "MessageService.h"
#include "Sql.h"
#include "yldata.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

QLineEdit* FormEdit(QFormLayout* form, const char* name, const QString& label, const QString& unit)
{
    auto* e = new QLineEdit(form->parentWidget());
    e->setObjectName(QLatin1String(name));
    if (unit.isEmpty()) {
        form->addRow(label, e);
    } else {
        auto* row = new QHBoxLayout;
        row->addWidget(e);
        row->addWidget(new QLabel(unit, form->parentWidget()));
        form->addRow(label, row);
    }
    return e;
}

QComboBox* FormCombo(QFormLayout* form, const char* name, const QString& label, bool editable)
{
    auto* c = new QComboBox(form->parentWidget());
    c->setObjectName(QLatin1String(name));
    c->setEditable(editable);
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(label, c);
    return c;
}

QLabel* FormValue(QFormLayout* form, const char* name, const QString& label)
{
    auto* l = new QLabel(form->parentWidget());
    l->setObjectName(QLatin1String(name));
    form->addRow(label, l);
    return l;
}

QPushButton* DialogButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

void ReopenAt(TADOQuery* list, const QString& field, const QString& value)
{
    if (!list || !list->Active())
        return;
    list->Open();
    for (int r = 0; r < list->RecordCount(); ++r)
        if (list->Value(r, field).toString().compare(value, Qt::CaseInsensitive) == 0) {
            list->setRecNo(r);
            return;
        }
}

void FillCombo(QComboBox* box, const QString& sql)
{
    const QString text = box->isEditable() ? box->currentText() : QString();
    box->clear();
    QSqlQuery q = Sql::exec(sql);
    while (q.next())
        box->addItem(q.value(0).toString());
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentIndex(-1);
}
