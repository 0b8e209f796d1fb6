#include "TMoneyHistoryWindow.h"
#include "GridActions.h"
#include "TDBGridToExcel.h"
#include "yldata.h"
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton* toolButton(QToolBar* bar, const char* name, const QString& caption)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
}
}

TMoneyHistoryWindow::TMoneyHistoryWindow(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(960, 440);
}

void TMoneyHistoryWindow::declare(const Declaration& d)
{
    decl_ = d;
    setObjectName(QLatin1String(d.objectName));
    setWindowTitle(d.caption);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TBtnExport = toolButton(ToolBar1, "TBtnExport", QStringLiteral("导出Excel(&E)"));
    TBtnPrint = toolButton(ToolBar1, "TBtnPrint", QStringLiteral("打印(&P)"));
    ToolBar1->addSeparator();
    TBtnClose = toolButton(ToolBar1, "TBtnClose", QStringLiteral("关闭(&X)"));
    connect(TBtnExport, &QToolButton::clicked, this, &TMoneyHistoryWindow::TBtnExportClick);
    connect(TBtnPrint, &QToolButton::clicked, this, &TMoneyHistoryWindow::TBtnPrintClick);
    connect(TBtnClose, &QToolButton::clicked, this, &QWidget::close);

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    for (const TColumnEh& c : d.columns)
        DBGridEh1->addColumn(c.FieldName, c.Title, c.Width) = c;
    DBGridEh1->setDataSet(DM->AQRTemp4);
    DBGridToExcel1 = new TDBGridToExcel(this);
    DBGridToExcel1->setObjectName(QStringLiteral("DBGridToExcel1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(DBGridEh1);
}

void TMoneyHistoryWindow::TBtnExportClick()
{
    ExportGridToExcel(DBGridEh1, DBGridToExcel1, QStringLiteral("表格内没有要导出的数据！"), decl_.exportQuestion);
}

void TMoneyHistoryWindow::TBtnPrintClick()
{
    PrintGridWithPreview(DBGridEh1, decl_.printTitle, QStringLiteral("表格内没有要打印的数据！"), this);
}

void TMoneyHistoryWindow::FormClose() { DM->AQRTemp4->Close(); }

void TMoneyHistoryWindow::done(int r)
{
    FormClose();
    QDialog::done(r);
}
