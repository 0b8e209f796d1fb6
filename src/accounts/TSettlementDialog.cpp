#include "TSettlementDialog.h"
#include "EnterKeyNavigator.h"
#include "EntryOrder.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "MessageService.h"
#include "NumberEdit.h"
#include "Sql.h"
#include "TextUtil.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kTip = QStringLiteral("提示");

QLabel* valueLabel(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(150);
    return l;
}
}

TSettlementDialog::TSettlementDialog(QWidget* parent) : QDialog(parent) {}

void TSettlementDialog::declare(const Declaration& d)
{
    decl_ = d;
    opener_ = &decl_.list;
    setObjectName(QLatin1String(d.objectName));
    setWindowTitle(d.caption);

    GroupBox1 = new QGroupBox(d.group, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(GroupBox1);
    auto place = [&](const Field& f, QWidget* w, int row, int side) {
        grid->addWidget(new QLabel(f.caption, GroupBox1), row, side * 2);
        grid->addWidget(w, row, side * 2 + 1);
    };
    const QString strong = QStringLiteral("color: red; font-weight: bold;");
    RecordNumberLabel = valueLabel(GroupBox1, d.recordNumber.name);
    RecordNumberLabel->setStyleSheet(strong);
    place(d.recordNumber, RecordNumberLabel, 0, 0);
    NumberLabel = valueLabel(GroupBox1, d.number.name);
    place(d.number, NumberLabel, 1, 0);
    DateLabel = valueLabel(GroupBox1, d.date.name);
    place(d.date, DateLabel, 1, 1);
    PartnerLabel = valueLabel(GroupBox1, d.partner.name);
    place(d.partner, PartnerLabel, 2, 0);
    FourthLabel = valueLabel(GroupBox1, d.fourth.name);
    place(d.fourth, FourthLabel, 2, 1);
    DueLabel = valueLabel(GroupBox1, d.due.name, QStringLiteral("0.00"));
    SettledLabel = valueLabel(GroupBox1, d.settled.name, QStringLiteral("0.00"));
    OpenLabel = valueLabel(GroupBox1, d.open.name, QStringLiteral("0.00"));
    RemainingLabel = valueLabel(GroupBox1, d.remaining.name, QStringLiteral("0.00"));
    for (QLabel* l : {DueLabel, SettledLabel, OpenLabel, RemainingLabel})
        l->setStyleSheet(strong);
    place(d.due, DueLabel, 3, 0);
    place(d.settled, SettledLabel, 3, 1);
    place(d.open, OpenLabel, 4, 0);
    AmountEdit = new QLineEdit(GroupBox1);
    AmountEdit->setObjectName(QLatin1String(d.amount.name));
    place(d.amount, AmountEdit, 5, 0);
    place(d.remaining, RemainingLabel, 5, 1);
    Cmbjsr = new QComboBox(GroupBox1);
    Cmbjsr->setObjectName(QStringLiteral("Cmbjsr"));
    place({"", QStringLiteral("经 手 人：")}, Cmbjsr, 6, 0);
    Edtbz = new QLineEdit(GroupBox1);
    Edtbz->setObjectName(QStringLiteral("Edtbz"));
    grid->addWidget(new QLabel(QStringLiteral("备    注："), GroupBox1), 7, 0);
    grid->addWidget(Edtbz, 7, 1, 1, 3);

    Btnok = new QPushButton(QStringLiteral("确定(&O)"), this);
    Btnok->setObjectName(QStringLiteral("Btnok"));
    Btnclose = new QPushButton(QStringLiteral("取消(&C)"), this);
    Btnclose->setObjectName(QStringLiteral("Btnclose"));
    for (QPushButton* b : {Btnok, Btnclose})
        b->setAutoDefault(false);
    connect(Btnok, &QPushButton::clicked, this, &TSettlementDialog::BtnokClick);
    connect(Btnclose, &QPushButton::clicked, this, &TSettlementDialog::BtncloseClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btnok);
    buttons->addWidget(Btnclose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);

    // Cmbjsr, the amount, the note, OK, cancel; Enter walks the first three to OK.
    QWidget::setTabOrder(Cmbjsr, AmountEdit);
    QWidget::setTabOrder(AmountEdit, Edtbz);
    QWidget::setTabOrder(Edtbz, Btnok);
    QWidget::setTabOrder(Btnok, Btnclose);
    new EnterKeyNavigator({Cmbjsr, AmountEdit, Edtbz}, Btnok, this);
    AmountEdit->installEventFilter(this);
    connect(AmountEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
        // What remains follows the amount as it is typed; the leave check has the last word.
        if (NumberEdit::IsValid(t, NumberEdit::Money))
            RemainingLabel->setText(open_.leftAfter(NumberEdit::FenValue(AmountEdit)).text2());
    });
    FormShow();
    FixedDialog(this);
}

const SettlementKind& TSettlementDialog::kind() const { return *opener_->kind; }

void TSettlementDialog::FillFrom(const TADOQuery* list, bool fromManager)
{
    opener_ = fromManager ? &decl_.manager : &decl_.list;
    const LedgerTriple& t = opener_->kind->document.triple;
    auto field = [list](const QString& name) { return list->FieldByName(name).toString(); };
    auto amount = [list](const char* name) { return Money::fromVariant(list->FieldByName(QLatin1String(name))).text2(); };
    NumberLabel->setText(field(opener_->number));
    DateLabel->setText(field(opener_->date));
    PartnerLabel->setText(field(opener_->partner));
    FourthLabel->setText(opener_->fourthText.isEmpty() ? field(opener_->fourth) : opener_->fourthText);
    DueLabel->setText(amount(t.due));
    SettledLabel->setText(amount(t.settled));
    // The open amount as the row holds it, which older books may keep with a
    // fraction of a fen; the label shows it to the fen, and that is proposed.
    open_ = {Money::fromVariant(list->FieldByName(QLatin1String(t.outstanding)))};
    OpenLabel->setText(open_.shown().text2());
    AmountEdit->setText(OpenLabel->text());
    // The dialog opens on the amount paid now, selected, so what the clerk
    // types replaces the open amount proposed; the staff box keeps its place
    // before it in Tab order.
    AmountEdit->setFocus();
    AmountEdit->selectAll();
}

void TSettlementDialog::FormShow()
{
    Guarded([&] {
        RecordNumberLabel->setText(DocumentSettlement(kind()).ProposeNumber());
        Cmbjsr->clear();
        QSqlQuery q = Sql::exec(Sql::InEntryOrder(QStringLiteral("select xm from ygxx")));
        while (q.next())
            Cmbjsr->addItem(q.value(0).toString());
        Cmbjsr->setCurrentIndex(-1);
    });
}

void TSettlementDialog::focusAmount()
{
    // The focus goes back once the event that took it away has finished.
    AmountEdit->setFocus();
    QTimer::singleShot(0, AmountEdit, [e = AmountEdit] {
        e->setFocus();
        e->selectAll();
    });
}

bool TSettlementDialog::AmountExit()
{
    if (checking_)
        return false;
    const QString text = AmountEdit->text().trimmed();
    if (text.isEmpty()) {
        AmountEdit->setText(QStringLiteral("0.00"));
        RemainingLabel->setText(open_.leftAfter(Money()).text2());
        return true;
    }
    checking_ = true;
    bool good = false;
    Money amount;
    if (!NumberEdit::IsValid(text, NumberEdit::Money)) {
        MessageBox(NumberEdit::NotMoney, kTip, Mb::Ok | Mb::IconError);
    } else {
        amount = NumberEdit::WholeFen(AmountEdit);
        if (open_.exceededBy(amount))
            MessageBox(kind().exceeds, kTip, Mb::Ok | Mb::IconInformation);
        else
            good = true;
    }
    checking_ = false;
    if (!good) {
        focusAmount();
        return false;
    }
    RemainingLabel->setText(open_.leftAfter(amount).text2());
    return true;
}

void TSettlementDialog::BtnokClick()
{
    if (AmountEdit->text().trimmed().isEmpty()) {
        MessageBox(kind().missing, kTip, Mb::Ok | Mb::IconInformation);
        focusAmount();
        return;
    }
    if (!NumberEdit::IsValid(AmountEdit->text(), NumberEdit::Money)) {
        MessageBox(NumberEdit::NotMoney, kTip, Mb::Ok | Mb::IconError);
        focusAmount();
        return;
    }
    // Money changes hands in whole fen: the amount asked about is the one settled.
    const Money amount = NumberEdit::WholeFen(AmountEdit);
    const QString text = AmountEdit->text().trimmed();
    const DocumentSettlement settlement(kind());
    const Settlement s{NumberLabel->text(), RecordNumberLabel->text(), amount, Cmbjsr->currentText(),
                       Edtbz->text(), CurrentOperator};
    try {
        if (const auto problem = settlement.Check(s)) {
            MessageBox(problem->text, problem->title, problem->flags);
            if (problem->focus == QLatin1String("handler"))
                Cmbjsr->setFocus();
            else
                focusAmount();
            return;
        }
        // What remains is worked out from the document as it stands now (another
        // settlement may have moved it since the dialog opened), and shown so.
        const DocumentMoney now = settlement.Read(s.document).money;
        open_ = {now.outstanding};
        DueLabel->setText(now.due.text2());
        SettledLabel->setText(now.paid.text2());
        OpenLabel->setText(open_.shown().text2());
        const Money rest = open_.leftAfter(s.amount);
        RemainingLabel->setText(rest.text2());
        if (MessageBox(kind().confirmPrefix + text + QStringLiteral("】元，剩余【") + rest.text2() +
                           kind().confirmSuffix,
                       kTip, Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
            return;
        WaitCursor wait;
        settlement.Settle(s);
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    } catch (const MoneyOverflow&) {
        ShowError(MoneyOverflow::text());
        return;
    }
    MessageBox(kind().success, kTip, Mb::Ok | Mb::IconInformation);
    if (Settled)
        Settled();
    accept();
}

void TSettlementDialog::FormClose()
{
    DM->AQRTemp4->Close();
    DM->AQRTemp3->Close();
}

void TSettlementDialog::done(int r)
{
    FormClose();
    QDialog::done(r);
}

bool TSettlementDialog::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == AmountEdit) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Enter moves to the note (the navigator does it); of the printable keys
            // only digits and the point pass.
            const QString t = k->text();
            if (!t.isEmpty() && t.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                for (QChar c : t)
                    if (!NumberEdit::AcceptsChar(c, NumberEdit::Money))
                        return true;
        } else if (e->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                AmountExit();
        }
    }
    return QDialog::eventFilter(watched, e);
}
