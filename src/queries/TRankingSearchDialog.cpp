/*
 * Filter dialog for a sales ranking: a date range, an optional warehouse read from ckxx, and a
 * name text. When 查询 is pressed these are handed to the Search callback the window supplies, and
 * the dialog closes only if the callback returns true.
 */
#include "TRankingSearchDialog.h"
#include "Clock.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "Sql.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TRankingSearchDialog::TRankingSearchDialog(QWidget* parent, const char* nameEdit, const QString& nameLabel,
                                           const QString& note, Search search)
    : QDialog(parent), search_(std::move(search))
{
    setWindowTitle(QStringLiteral("查询"));
    auto* grid = new QGridLayout;
    DTP1 = new QDateEdit(this);
    DTP1->setObjectName(QStringLiteral("DTP1"));
    DTP2 = new QDateEdit(this);
    DTP2->setObjectName(QStringLiteral("DTP2"));
    for (QDateEdit* d : {DTP1, DTP2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    // The range starts seven days before today and ends today.
    DTP2->setDate(Clock::today());
    DTP1->setDate(Clock::today().addDays(-7));
    auto* dates = new QHBoxLayout;
    dates->addWidget(DTP1);
    dates->addWidget(new QLabel(QStringLiteral("至"), this));
    dates->addWidget(DTP2);
    grid->addWidget(new QLabel(QStringLiteral("日    期："), this), 0, 0);
    grid->addLayout(dates, 0, 1);

    Cmbchck = new QComboBox(this);
    Cmbchck->setObjectName(QStringLiteral("Cmbchck"));
    // Warehouse names come from the ckxx table, one item per row read.
    Guarded([&] {
        QSqlQuery q = Sql::exec(QStringLiteral("select ckmc from ckxx"));
        while (q.next())
            Cmbchck->addItem(q.value(0).toString());
    });
    // No warehouse is chosen at first, so BtnSaveClick passes an empty string instead of a
    // warehouse name.
    Cmbchck->setCurrentIndex(-1);
    grid->addWidget(new QLabel(QStringLiteral("出货仓库："), this), 1, 0);
    grid->addWidget(Cmbchck, 1, 1);

    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QLatin1String(nameEdit));
    grid->addWidget(new QLabel(nameLabel, this), 2, 0);
    grid->addWidget(NameEdit, 2, 1);
    auto* noteLabel = new QLabel(note, this);
    noteLabel->setStyleSheet(QStringLiteral("color: #c00000;"));
    grid->addWidget(noteLabel, 3, 1);

    BtnSave = new QPushButton(QStringLiteral("查询(&S)"), this);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    // 查询 is the default button, so Enter in a box runs the search; 退出 is kept from becoming the
    // default when it has focus.
    BtnSave->setDefault(true);
    BtnExit = new QPushButton(QStringLiteral("退出(&X)"), this);
    BtnExit->setObjectName(QStringLiteral("BtnExit"));
    BtnExit->setAutoDefault(false);
    connect(BtnSave, &QPushButton::clicked, this, &TRankingSearchDialog::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnExit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    FixedDialog(this);
}

// The name text reaches the callback as typed, untrimmed. A false result keeps the dialog open
// with its values for another try.
void TRankingSearchDialog::BtnSaveClick()
{
    if (search_(DTP1->date(), DTP2->date(), Cmbchck->currentIndex() >= 0 ? Cmbchck->currentText() : QString(),
                NameEdit->text()))
        accept();
}
