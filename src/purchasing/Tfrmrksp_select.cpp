/*
 * Builds the stock-in goods selection on the shared selection dialog. The constructor declares
 * names and messages, adds four search fields and the goods columns, then calls FormShow.
 * Searching and the show-all action fill DM->AQRTemp from StockInSelection::GoodsSearch. Picking a
 * row opens Tfrmrksp_select_add in Pick mode with that row's goods, editing a candidate opens it
 * in Selection mode, and confirming copies the candidates into the document StockInNumber. When
 * the category box loses focus, its text is matched to a known category.
 */
#include "Tfrmrksp_select.h"
#include "Guarded.h"
#include "MessageService.h"
#include "MonthsDelegate.h"
#include "Sql.h"
#include "StockInSelection.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmrksp_select_add.h"
#include "share.h"
#include "yldata.h"
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

Tfrmrksp_select* frmrksp_select = nullptr;

Tfrmrksp_select::Tfrmrksp_select(QWidget* parent) : TSelectionDialog(parent)
{
    Declaration d;
    d.objectName = "frmrksp_select";
    d.caption = QStringLiteral("选择入库商品      (双击第一个表格选取入库商品)");
    d.kind = ScratchCandidates::StockIn;
    d.priceCaption = QStringLiteral("进货单价");
    d.searchName = "BtnSearch";
    d.clearName = "BtnClear";
    d.okName = "BtnOK";
    d.cancelName = "BtnCancel";
    d.pickName = "N_Select";
    d.showAllName = "N_ShowAll";
    d.nothingToEdit = QStringLiteral("没有要修改入库明细商品！");
    d.repeatedSerial = QStringLiteral("选择的入库商品中有重复串号：");
    d.closeOnExit = {DM->AQRTemp3};
    declare(d);
    // These widgets exist only after declare(d), so these assignments must follow it.
    BtnSearch = SearchButton;
    BtnClear = ClearButton;
    BtnOK = OkButton;
    BtnCancel = CancelButton;
    N_Select = PickAction;
    N_ShowAll = ShowAllAction;

    Edtspmc = searchEdit("Edtspmc");
    Edtpyjm = searchEdit("Edtpyjm");
    // Editable with NoInsert, so typed text is used for searching but never becomes a new list
    // item; the event filter lets focus loss run CmbsplbExit.
    Cmbsplb = new QComboBox(this);
    Cmbsplb->setObjectName(QStringLiteral("Cmbsplb"));
    Cmbsplb->setEditable(true);
    Cmbsplb->setInsertPolicy(QComboBox::NoInsert);
    Cmbsplb->setToolTip(QStringLiteral("输入商品类别首拼快速定位"));
    Cmbsplb->installEventFilter(this);
    Edtxhgg = searchEdit("Edtxhgg");
    addSearchField(0, 0, QStringLiteral("商品名称："), Edtspmc);
    addSearchField(0, 1, QStringLiteral("拼音简码："), Edtpyjm);
    addSearchField(1, 0, QStringLiteral("商品类别："), Cmbsplb);
    addSearchField(1, 1, QStringLiteral("型号规格："), Edtxhgg);

    DBGridEh1->addColumn(QStringLiteral("pp"), QStringLiteral("商品名称"), 120);
    DBGridEh1->addColumn(QStringLiteral("xh"), QStringLiteral("型号规格"), 100);
    DBGridEh1->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 55);
    DBGridEh1->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 45);
    DBGridEh1->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 60);
    DBGridEh1->addColumn(QStringLiteral("kcsl"), QStringLiteral("库存数量"), 65).number();
    DBGridEh1->addColumn(QStringLiteral("jj"), QStringLiteral("预设进价"), 80).money();
    DBGridEh1->addColumn(QStringLiteral("sj"), QStringLiteral("预设售价"), 80).money();
    DBGridEh1->addColumn(QStringLiteral("pfj"), QStringLiteral("预设批发价"), 80).money();
    DBGridEh1->addColumn(QStringLiteral("bxsj"), QStringLiteral("保修时间"), 65).number();
    DBGridEh1->addColumn(QStringLiteral("kcsx"), QStringLiteral("库存上限"), 65).number();
    DBGridEh1->addColumn(QStringLiteral("kcxx"), QStringLiteral("库存下限"), 65).number();
    DBGridEh1->addColumn(QStringLiteral("gdtc"), QStringLiteral("固定提成金额"), 85).number();
    DBGridEh1->addColumn(QStringLiteral("sjtc"), QStringLiteral("售价提成金额"), 85).number();
    DBGridEh1->addColumn(QStringLiteral("lrtc"), QStringLiteral("利润提成金额"), 85).number();
    DBGridEh1->addColumn(QStringLiteral("bz"), QStringLiteral("备注"), 120);
    // columnOfField finds the guarantee column added above, so this line must follow the addColumn
    // calls; the column is shown through MonthsDelegate.
    DBGridEh1->setItemDelegateForColumn(DBGridEh1->columnOfField(QStringLiteral("bxsj")),
                                        new MonthsDelegate(DBGridEh1));
    // FormShow runs last, once every search field and column exists.
    FormShow();
}

void Tfrmrksp_select::FillSearchLists()
{
    Cmbsplb->addItems(StockInSelection::CategoryNames());
    // Index -1 and empty edit text leave the box blank after the names are added, so no category
    // is filled in at the start.
    Cmbsplb->setCurrentIndex(-1);
    Cmbsplb->setEditText(QString());
}

void Tfrmrksp_select::ShowAllGoods()
{
    WaitCursor wait;
    // Empty values for all four criteria, unlike SearchGoods, which passes what was typed; this
    // query runs without Guarded.
    const BoundSql all = StockInSelection::GoodsSearch({}, {}, {}, {});
    DM->AQRTemp->setSQL(all.sql, all.params);
    DM->AQRTemp->Open();
}

void Tfrmrksp_select::SearchGoods()
{
    Guarded([&] {
        // GoodsSearch returns SQL with bound parameters, so the typed texts reach the query only
        // as parameters.
        const BoundSql s = StockInSelection::GoodsSearch(Edtspmc->text(), Edtpyjm->text(), Cmbsplb->currentText(),
                                                         Edtxhgg->text());
        DM->AQRTemp->setSQL(s.sql, s.params);
        DM->AQRTemp->Open();
    });
}

void Tfrmrksp_select::CmbsplbExit()
{
    Guarded([&] {
        // The typed text is replaced only when RecogniseCategory returns a non-empty name;
        // otherwise it stays as typed.
        const QString found = StockInSelection::RecogniseCategory(Cmbsplb->currentText());
        if (!found.isEmpty())
            Cmbsplb->setEditText(found);
    });
}

bool Tfrmrksp_select::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus loss on the category box is acted on, and the event is then still passed to the
    // base filter, so it is never consumed here.
    if (watched == Cmbsplb && event->type() == QEvent::FocusOut)
        CmbsplbExit();
    return TSelectionDialog::eventFilter(watched, event);
}

void Tfrmrksp_select::PickRow()
{
    // The dialog is filled from the current row of DM->AQRTemp: pp, xh and ys form the goods key,
    // dw and cd follow, and the preset purchase price jj becomes the starting price.
    const TADOQuery* q = DM->AQRTemp;
    frmrksp_select_add = new Tfrmrksp_select_add(Tfrmrksp_select_add::Mode::Pick);
    Guarded([&] {
        frmrksp_select_add->LoadGoods({q->FieldByName(QStringLiteral("pp")).toString(),
                                       q->FieldByName(QStringLiteral("xh")).toString(),
                                       q->FieldByName(QStringLiteral("ys")).toString()},
                                      q->FieldByName(QStringLiteral("dw")).toString(),
                                      q->FieldByName(QStringLiteral("cd")).toString(),
                                      Money::fromVariant(q->FieldByName(QStringLiteral("jj"))));
        frmrksp_select_add->exec();
    });
    // The dialog is deleted after exec, and its global is reset so nothing keeps pointing at it.
    delete frmrksp_select_add;
    frmrksp_select_add = nullptr;
}

void Tfrmrksp_select::EditCandidateLine(const GoodsLine& line)
{
    // Selection mode makes the dialog update this candidate line rather than add a new one.
    frmrksp_select_add = new Tfrmrksp_select_add(Tfrmrksp_select_add::Mode::Selection);
    Guarded([&] {
        frmrksp_select_add->LoadLine(StockInSelection::FromGoodsLine(line));
        frmrksp_select_add->exec();
    });
    delete frmrksp_select_add;
    frmrksp_select_add = nullptr;
}

// The candidates are copied into the unsaved lines of the document numbered StockInNumber.
void Tfrmrksp_select::CopyIntoDocument() { StockInSelection::CopySelectedLines(StockInNumber); }
