#include "MasterForms.h"
#include "MasterName.h"
#include "MessageService.h"
#include "Sql.h"
#include "yldata.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetricsF>
#include <QDialog>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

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

QLineEdit* OwnedFormEdit(QWidget* owner, QFormLayout* form, const char* name, const QString& label,
                         int minimumWidth)
{
    auto* e = new QLineEdit(owner);
    e->setObjectName(QLatin1String(name));
    e->setMinimumWidth(minimumWidth);
    form->addRow(label, e);
    return e;
}

QDateEdit* FormDate(QWidget* owner, QFormLayout* form, const char* name, const QString& label)
{
    auto* d = new QDateEdit(owner);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    form->addRow(label, d);
    return d;
}

namespace {
// The fields of a layout from its top, those in group boxes included.
void collectFields(QLayout* layout, QList<QWidget*>& fields)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* w = item->widget()) {
            if (w->focusPolicy() & Qt::TabFocus)
                fields << w;
            else if (w->layout())
                collectFields(w->layout(), fields);
        } else if (QLayout* inner = item->layout()) {
            collectFields(inner, fields);
        }
    }
}
}

void LayOutFormDialog(QDialog* dialog, QLayout* form, QPushButton* save, QPushButton* exit)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Tab walks the form from its top, then the buttons, and the dialog opens
    // in its first field: fields that joined the dialog with the layout would
    // otherwise come after the buttons, and the dialog open on 保存.
    QList<QWidget*> order;
    collectFields(form, order);
    order << save << exit;
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    order.first()->setFocus();
}

void LimitName(QLineEdit* edit) { edit->setMaxLength(MasterName::MaxLength); }

void WideEnoughFor(QLineEdit* edit, const QString& sample)
{
    // The text's room is the edit less its frame, its text margins and the two
    // pixels the edit keeps at each side of its text.
    const QMargins m = edit->textMargins();
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const int text = int(std::ceil(QFontMetricsF(edit->font()).horizontalAdvance(sample)));
    edit->setMinimumWidth(std::max(edit->minimumWidth(), text + 2 * frame + 4 + m.left() + m.right()));
}

void ShowName(QLineEdit* edit, const QString& name)
{
    if (name.size() > edit->maxLength())
        edit->setMaxLength(int(name.size()));
    edit->setText(name);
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

bool LeavesComboBox(const QComboBox* box, const QObject* watched, const QEvent* e)
{
    return e->type() == QEvent::FocusOut && (watched == box || watched == box->lineEdit()) && !box->hasFocus()
        && !box->view()->isVisible();
}

void FillCombo(QComboBox* box, const QString& sql)
{
    const QString text = box->isEditable() ? box->currentText() : QString();
    box->clear();
    QSqlQuery q = Sql::exec(sql);
    // Added in one piece: one by one, a list of three hundred suppliers went
    // through the box's model and completer three hundred times.
    QStringList items;
    while (q.next())
        items << q.value(0).toString();
    box->addItems(items);
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentIndex(-1);
}
