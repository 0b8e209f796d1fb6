/*
 * Builds the payroll window by filling one Declaration that declare(d) turns into widgets. The
 * month list (ygz, keyed and ordered by yf) sits above; the staff pay rows of the selected month
 * (ygz_info) sit below. The constructor then looks up the created buttons and popup action by
 * object name. The handlers check an operator right first. They open the build, entry, list and
 * search dialogs through their global pointers. When the build or entry dialog reports a change,
 * they read the lists again: DM->AQRTemp for months and DM->AQRTemp2 for staff.
 */
#include "Tfrmyggz.h"
#include "Guarded.h"
#include "MessageService.h"
#include "Payroll.h"
#include "Rights.h"
#include "ShowHeld.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmyggz_build.h"
#include "Tfrmyggz_jc_add.h"
#include "Tfrmyggz_jc_info.h"
#include "Tfrmyggz_search.h"
#include "yldata.h"
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolButton>

Tfrmyggz* frmyggz = nullptr;

namespace {
using C = TColumnEh;

// Builds the five pay columns shared by both grids, each a money column with a summed footer. Only
// the width differs: 115 for months and 95 for staff.
QList<C> payColumns(int width)
{
    QList<C> out;
    for (const auto& [field, title] : {std::pair{"jbgz", "基本工资"}, {"btgz", "补贴工资"}, {"tcje", "提成金额"},
                                       {"jcje", "奖惩金额"}, {"hjje", "合计金额"}})
        out << C::Of(QLatin1String(field), QString::fromUtf8(title), width).money().footerSum();
    return out;
}
}

Tfrmyggz::Tfrmyggz(QWidget* parent) : TDocumentManager(parent)
{
    Declaration d;
    d.objectName = "frmyggz";
    d.caption = QStringLiteral("员工工资及奖惩信息");
    d.header = QStringLiteral("ygz");
    d.key = QStringLiteral("yf");
    d.order = QStringLiteral("yf");
    d.readWhileIdle = false;
    d.columns = QList<C>{C::Of("yf", "月份", 90)} + payColumns(115);   // the footers sum many months
    // Below: the staff of the month, as the generation wrote them.
    d.lines = QStringLiteral("ygz_info");
    d.lineKey = QStringLiteral("yf");
    d.linesOrder.clear();
    d.lineSerials = false;
    d.linesTotal.clear();
    d.linesHint = QStringLiteral("双击员工所在行，录入奖惩信息；单击鼠标右键，弹出高级菜单！");
    d.lineColumns = QList<C>{C::Of("yf", "月份", 80).footerText("合计："), C::Of("gh", "员工工号", 80).footerCount(),
                             C::Of("xm", "姓名", 110), C::Of("zw", "职务", 130)}
                    + payColumns(95);
    // Each tool's object name is the key the constructor uses below to find the created
    // QToolButton, so a name changed here must change there too.
    d.tools = {{.name = "TBtnBuildGzb", .caption = QStringLiteral("生成工资表"), .hint = QStringLiteral("生成员工工资表"),
                .run = [this] { TBtnBuildGzbClick(); }},
               {.name = "TBtnAddJc", .caption = QStringLiteral("奖惩录入(&A)"), .hint = QStringLiteral("员工奖惩信息录入"),
                .run = [this] { TBtnAddJcClick(); }},
               {.name = "TBtnSearchJcInfo", .caption = QStringLiteral("奖惩信息(&I)"),
                .hint = QStringLiteral("查询所有员工奖惩信息"), .run = [this] { TBtnSearchJcInfoClick(); }}};
    d.linesPopup = {"PopupMenu1",
                    {{.name = "SubMenu_JCSearch", .caption = QStringLiteral("当前员工奖惩信息查询(&I)"),
                      .run = [this] { SubMenu_JCSearchClick(); }}}};
    d.linesDoubleClick = [this] { DBGridEh2DblClick(); };
    // The last field is the operator right checked before a month is deleted; the deletion itself
    // goes through Reverse.
    d.remove = {"TBtnDelete", QStringLiteral("删除(&D)"), QStringLiteral("删除选中月份的全部员工工资"),
                QStringLiteral("cwgl_yggzjc_delgzb")};
    d.nothingToDelete = QStringLiteral("没有要删除的员工月工资数据！");
    d.nothingToDeleteTitle = QStringLiteral("提示");
    d.deleteQuestion = QStringLiteral("确实要删除所有员工【");
    d.deleteQuestionEnd = QStringLiteral("】月的工资数据吗？");
    d.deleted = QStringLiteral("当前选择月工资数据删除成功！");
    // Export and print take the staff list.
    d.exportGrid = Grid::Lines;
    d.nothingToExport = QStringLiteral("表格内没有要导出的员工工资数据！");
    d.exportQuestion = QStringLiteral("确实要导出员工工资数据到EXCEL文件吗？");
    d.printTitle = QStringLiteral("员工月工资信息");
    d.printGrid = Grid::Lines;
    d.nothingToPrint = QStringLiteral("没有要打印的员工工资数据！");
    d.borrowed = {DM->AQRTemp6};
    declare(d);

    // These lookups only work after declare(d), which creates the children with the names given in
    // d.tools and d.linesPopup.
    TBtnBuildGzb = findChild<QToolButton*>(QStringLiteral("TBtnBuildGzb"));
    TBtnAddJc = findChild<QToolButton*>(QStringLiteral("TBtnAddJc"));
    TBtnSearchJcInfo = findChild<QToolButton*>(QStringLiteral("TBtnSearchJcInfo"));
    PopupMenu1 = LinesPopup;
    SubMenu_JCSearch = PopupMenu1->findChild<QAction*>(QStringLiteral("SubMenu_JCSearch"));
    // Of the splitter's spare height, the month list gets 2 parts and the staff list 3.
    Splitter1->setStretchFactor(0, 2);
    Splitter1->setStretchFactor(1, 3);
}

void Tfrmyggz::rereadLists()
{
    TADOQuery* months = DM->AQRTemp;
    TADOQuery* staff = DM->AQRTemp2;
    // The month and staff row are captured before any reopen, because reopening moves both cursors
    // to another row.
    const QString month = months->FieldByName(QStringLiteral("yf")).toString();
    const QVariant staffRow = staff->FieldByName(QStringLiteral("ID"));
    const bool staffOpen = staff->Active();
    // A database error inside Guarded ends the reread early, and the wait cursor is undone along
    // with it.
    Guarded([&] {
        WaitCursor wait;
        {
            // The staff list may show a search over every month: it is read again as it is.
            const LinesHeld held(*this);
            // Only a month list that is already open is reopened; a closed one stays closed.
            if (months->Active()) {
                months->Open();
                LocateRow(months, QStringLiteral("yf"), month);
            }
        }
        // The staff list is reopened after the month scope closes, and only if it was open before
        // the reread began.
        if (staffOpen) {
            staff->Open();
            LocateRow(staff, QStringLiteral("ID"), staffRow.toString());
        }
    });
}

bool Tfrmyggz::staffListHasRows() const
{
    // All three checks are needed: the query must be open, it must hold rows, and it must have a
    // current record.
    return DM->AQRTemp2->Active() && DM->AQRTemp2->RecordCount() > 0 && DM->AQRTemp2->RecNo() >= 0;
}

void Tfrmyggz::TBtnBuildGzbClick()
{
    if (!CheckOperatorRight(QStringLiteral("cwgl_yggzjc_gzb")))
        return;
    // The global pointer is set only while the modal dialog runs, then deleted and cleared, so no
    // other code sees it dangling.
    frmyggz_build = new Tfrmyggz_build(this);
    const bool built = frmyggz_build->exec() == QDialog::Accepted;
    delete frmyggz_build;
    frmyggz_build = nullptr;
    if (built)
        FormShow();   // the months again, the first one's staff below
}

void Tfrmyggz::TBtnAddJcClick()
{
    if (!CheckOperatorRight(QStringLiteral("cwgl_yggzjc_addjc")))
        return;
    // Without a current staff row there is nothing to put in the dialog's labels, so the dialog is
    // not opened.
    if (!staffListHasRows()) {
        MessageBox(QStringLiteral("没有要录入奖惩信息的员工！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return;
    }
    TADOQuery* staff = DM->AQRTemp2;
    frmyggz_jc_add = new Tfrmyggz_jc_add(this);
    frmyggz_jc_add->Lblgh->setText(staff->FieldByName(QStringLiteral("gh")).toString());
    frmyggz_jc_add->Lblname->setText(staff->FieldByName(QStringLiteral("xm")).toString());
    frmyggz_jc_add->Lblzw->setText(staff->FieldByName(QStringLiteral("zw")).toString());
    frmyggz_jc_add->exec();
    // Added counts the records saved while the dialog was open. It is read before delete, since
    // the dialog object is gone afterwards.
    const bool added = frmyggz_jc_add->Added > 0;
    delete frmyggz_jc_add;
    frmyggz_jc_add = nullptr;
    // An entry for a generated month has changed that month's pay.
    if (added)
        rereadLists();
}

// A double-click on a staff row takes the same path as the button, right check included.
void Tfrmyggz::DBGridEh2DblClick() { TBtnAddJcClick(); }

void Tfrmyggz::TBtnSearchJcInfoClick()
{
    if (!CheckOperatorRight(QStringLiteral("cwgl_yggzjc_jcsearch")))
        return;
    // No staff number is passed, so the list shows every staff member's records.
    ShowHeld<Tfrmyggz_jc_info>(frmyggz_jc_info, this);
}

void Tfrmyggz::SubMenu_JCSearchClick()
{
    if (!staffListHasRows()) {
        MessageBox(QStringLiteral("没有要查询的员工！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return;
    }
    // The current staff row's number (gh) is passed, and the list shows only that member's
    // records.
    ShowHeld<Tfrmyggz_jc_info>(frmyggz_jc_info, this, DM->AQRTemp2->FieldByName(QStringLiteral("gh")).toString());
}

void Tfrmyggz::Reverse(const QString& month) { Payroll::DeleteMonth(month); }

void Tfrmyggz::OpenSearch()
{
    ShowHeld<Tfrmyggz_search>(frmyggz_search, this);
}
