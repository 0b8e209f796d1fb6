/*
 * Builds a query page from its Declaration and keeps its grids together with their export and
 * print texts. The constructor lays out the toolbar, the optional name bar, the mode radios and,
 * when the grids are a list and its lines, a vertical splitter. addGrid then puts each grid either
 * in that splitter or in the page's layout. showGrid and shownGrid settle which grid the modes
 * show. ExportShown and PrintShown look that grid up in grids_ and use its texts, so export and
 * print act on the list on screen.
 */
#include "TQueryPage.h"
#include "GridActions.h"
#include "TDBGrid.h"
#include "ToolBarButton.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TQueryPage::TQueryPage(QWidget* parent, const Declaration& d) : QWidget(parent), decl_(d)
{
    // The buttons are made in the order they sit on the toolbar: 查找 and 刷新 first, the page's own
    // tools after 打印, and 关闭 last.
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(d.toolBar);
    if (d.search)
        Search = button(QStringLiteral("TBtnSearch"), d.searchCaption);
    if (d.refresh)
        Refresh = button(QStringLiteral("TBtnRefresh"), d.refreshCaption);
    if (d.separatorBeforeExport)
        ToolBar->addSeparator();
    Export = button(QStringLiteral("TBtnExport"), d.exportCaption);
    Print = button(QStringLiteral("TBtnPrint"), d.printCaption);
    // The page's own tools keep their names without the suffix, so tool() finds them by the name
    // they were declared with.
    for (const Tool& t : d.tools)
        tools_ << button(QLatin1String(t.name), t.caption, false);
    if (d.separatorBeforeClose)
        ToolBar->addSeparator();
    Close = button(QStringLiteral("TBtnClose"), d.closeCaption);
    connect(Export, &QToolButton::clicked, this, &TQueryPage::ExportShown);
    // Without printsGrid, 打印 is left unconnected here and the window wires it itself.
    if (d.printsGrid)
        connect(Print, &QToolButton::clicked, this, &TQueryPage::PrintShown);
    connect(Close, &QToolButton::clicked, this, [this] { window()->close(); });

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(ToolBar);

    // The modes sit in the name bar where the page has one, else on the toolbar.
    QHBoxLayout* bar = nullptr;
    QWidget* modesOwner = this;
    if (d.nameBox) {
        bar = new QHBoxLayout;
        bar->setContentsMargins(8, 6, 8, 6);
        auto* label = new QLabel(d.nameLabel, this);
        NameBox = new QComboBox(this);
        NameBox->setObjectName(QLatin1String(d.nameBox));
        NameBox->setEditable(true);
        NameBox->setInsertPolicy(QComboBox::NoInsert);
        NameBox->setMinimumWidth(260);
        NameBox->setMaxVisibleItems(20);
        NameBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        label->setBuddy(NameBox);
        bar->addWidget(label);
        bar->addWidget(NameBox);
        // The spacing keeps the name box apart from the mode radios that follow in the same bar.
        if (!d.detail.isEmpty())
            bar->addSpacing(24);
    } else if (!d.detail.isEmpty()) {
        ToolBar->addSeparator();
        // Without a name bar the radios get a widget of their own. That widget is put on the
        // toolbar after 关闭, further down.
        modesOwner = new QWidget(ToolBar);
        modesOwner->setObjectName(QStringLiteral("Panel1"));
        bar = new QHBoxLayout(modesOwner);
        bar->setContentsMargins(12, 0, 12, 0);
    }
    if (!d.detail.isEmpty()) {
        Detail = new QRadioButton(d.detail, modesOwner);
        Detail->setObjectName(QLatin1String(d.detailRadio));
        Summary = new QRadioButton(d.summary, modesOwner);
        Summary->setObjectName(QLatin1String(d.summaryRadio));
        bar->addWidget(Detail);
        bar->addWidget(Summary);
    }
    if (d.searchLabel) {
        SearchLabel = new QLabel(this);
        SearchLabel->setObjectName(QLatin1String(d.searchLabel));
        SearchLabel->hide();
    }
    // The stretch packs the name box and radios to the left of the bar under the toolbar.
    if (d.nameBox) {
        bar->addStretch();
        layout_->addLayout(bar);
    } else if (bar) {
        ToolBar->addWidget(modesOwner);
    }

    if (d.linesBelow) {
        split_ = new QSplitter(Qt::Vertical, this);
        layout_->addWidget(split_);
    }
}

QToolButton* TQueryPage::button(const QString& name, const QString& caption, bool suffixed)
{
    // With suffix "1", TBtnRefresh becomes TBtnRefresh1. The page's own tools pass suffixed as
    // false and keep their bare names.
    return ToolBarButton(ToolBar, suffixed ? name + decl_.suffix : name, caption);
}

QToolButton* TQueryPage::tool(const char* name) const
{
    // Returns null when no tool of that name was declared.
    for (QToolButton* b : tools_)
        if (b->objectName() == QLatin1String(name))
            return b;
    return nullptr;
}

TDBGrid* TQueryPage::addGrid(const char* objectName, const GridTexts& texts, const QString& hint)
{
    auto* g = new TDBGrid(this);
    g->setObjectName(QLatin1String(objectName));
    // An empty hint falls back to the page's gridHint. When both are empty, no tooltip is set.
    const QString tip = hint.isEmpty() ? decl_.gridHint : hint;
    if (!tip.isEmpty())
        g->setToolTip(tip);
    if (split_) {
        split_->addWidget(g);
        // The list above takes the larger part, its lines the rest.
        split_->setStretchFactor(split_->count() - 1, split_->count() == 1 ? 3 : 2);
    } else {
        layout_->addWidget(g, 1);
        // In the modes layout, every grid after the first starts hidden.
        if (!decl_.detail.isEmpty() && !grids_.isEmpty())
            g->hide();   // the detail list shows first
    }
    grids_.append({g, texts});
    return g;
}

void TQueryPage::setTexts(TDBGrid* grid, const GridTexts& texts)
{
    // A grid that was never added here is left unchanged.
    for (Grid& g : grids_)
        if (g.grid == grid)
            g.texts = texts;
}

void TQueryPage::showGrid(TDBGrid* grid)
{
    // Hidden first, so the page never shows two lists at once.
    for (const Grid& g : grids_)
        if (g.grid != grid)
            g.grid->hide();
    grid->show();
}

TDBGrid* TQueryPage::shownGrid() const
{
    // Split pages and pages without modes count their first grid as the one shown.
    if (split_ || decl_.detail.isEmpty())
        return grids_.isEmpty() ? nullptr : grids_.first().grid;
    // With two or more grids and the Detail radio unchecked, the second (summary) grid counts as
    // shown. A page of one grid returns that grid whatever the radio says.
    if (grids_.isEmpty())
        return nullptr;
    // The detail list while its radio is on, else the summary.
    return Detail->isChecked() || grids_.size() < 2 ? grids_.first().grid : grids_[1].grid;
}

void TQueryPage::ExportShown()
{
    TDBGrid* grid = shownGrid();
    // Nothing is exported when the window set no exporter or when the shown grid is not in grids_.
    for (const Grid& g : grids_)
        if (g.grid == grid && exporter_)
            ExportGridToExcel(grid, exporter_, g.texts.exportEmpty, g.texts.exportQuestion);
}

void TQueryPage::PrintShown()
{
    TDBGrid* grid = shownGrid();
    // A grid with an empty print title prints nothing here, which leaves printing to the window.
    for (const Grid& g : grids_)
        if (g.grid == grid && !g.texts.printTitle.isEmpty())
            PrintGridWithPreview(grid, g.texts.printTitle, g.texts.printEmpty, window());
}
