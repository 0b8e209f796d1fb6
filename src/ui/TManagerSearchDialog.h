#pragma once
// The search dialog of the document managers ("查询"): a fuzzy ("模糊查询") or
// exact ("精确查询") match on one chosen criterion ("查询依据"), whose value
// ("查询条件") is typed, picked from a list (partners, warehouses, staff,
// operators, payment modes), or a date range (the last seven days by default,
// both ends included). The goods criteria (name, model, colour) find the
// documents with a saved line of those goods; each document is listed once.
// What the user typed is matched literally (%, _ included), always as a bound value.
//
// A concrete dialog declares its criteria in the order of the manager's columns:
//
//   class Tfrmcgrk_manage_search : public TManagerSearchDialog {
//       Tfrmcgrk_manage_search(TDocumentManager* m) : TManagerSearchDialog(m) {
//           Declaration d; d.group = "采购入库查询"; d.listName = "Cmbfkfs";
//           d.criteria = {GoodsCriteria() …, Text("入库单号", "rkid"),
//                         Names("供货商", "ghs", Sql::InEntryOrder("select ghsmc from ghsxx")), …,
//                         Dates("入库日期", "rkrq"), Modes("付款方式", "fkfs"), …};
//           declare(d);
//       }
//   };
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SearchFilter;
class TDocumentManager;

class TManagerSearchDialog : public QDialog {
    Q_OBJECT
public:
    enum Kind {
        Goods,       // a column of the lines (spmc, xhgg, ys), typed; fuzzy with nothing typed lists all
        Text,        // a column of the documents, typed
        Names,       // a column of the documents, picked from a list of names (or typed), fuzzy or exact
        Choice,      // a column of the documents, one of fixed values, always exact
        Dates,       // a date column of the documents, from DTP1 to DTP2
    };
    struct Criterion {
        QString label;          // "供货商"
        QString column;         // "ghs"
        Kind kind = Text;
        QString namesSql;       // Names: Sql::InEntryOrder("select ghsmc from ghsxx")
        QStringList choices;    // Choice: "现付", "挂帐"; Names without namesSql: its fixed list
    };
    struct Declaration {
        QString group;                              // "采购入库查询"
        const char* listName = "Cmbfkfs";           // the list of values (Cmbtkfs, Cmbdownlist, Cmbtj …)
        bool listEditable = true;                   // false: only its items can be chosen
        QList<Criterion> criteria;
    };

    // The three goods criteria every manager starts with: 商品名称, 型号规格, 颜色.
    static QList<Criterion> GoodsCriteria();
    static Criterion TextCriterion(const QString& label, const QString& column);
    static Criterion NamesCriterion(const QString& label, const QString& column, const QString& namesSql);
    static Criterion ChoiceCriterion(const QString& label, const QString& column, const QStringList& choices);
    // Picked from a fixed list (or typed), matched fuzzy or exact as chosen.
    static Criterion NamesCriterion(const QString& label, const QString& column, const QStringList& names);
    static Criterion DatesCriterion(const QString& label, const QString& column);
    // "现付", "挂帐".
    static Criterion ModeCriterion(const QString& label, const QString& column);

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* Opt1 = nullptr;      // 模糊查询
    QRadioButton* Opt2 = nullptr;      // 精确查询
    QComboBox* TiaoJianCmb = nullptr;  // 查询依据
    QLineEdit* SearchStrEdt = nullptr;
    QComboBox* ListBox = nullptr;      // named by the declaration
    QDateEdit* DTP1 = nullptr;
    QLabel* LblTo = nullptr;           // 至
    QDateEdit* DTP2 = nullptr;
    QPushButton* SearchBtn = nullptr;  // 查询(&S)
    QPushButton* CancelBtn = nullptr;  // 取消(&C)

    void FormShow();
    void TiaoJianCmbChange();
    void SearchBtnClick();
    // The condition as the dialog stands; false after "请选择查询依据！".
    bool BuildFilter(SearchFilter& f);

protected:
    explicit TManagerSearchDialog(TDocumentManager* manager);
    void declare(const Declaration& d);
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* listKeys() const;
    TDocumentManager* manager_;
    Declaration decl_;
};
