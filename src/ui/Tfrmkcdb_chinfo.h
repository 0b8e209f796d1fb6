#pragma once
// 手机串号信息: the serial numbers of one goods line, read-only, with the goods'
// name, model, colour, unit and origin. The opener fills it and shows it; the
// ShowSerialList functions below are the openers' three ways of doing so.
#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TADOQuery;

class Tfrmkcdb_chinfo : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmkcdb_chinfo(QWidget* parent = nullptr);

    QLabel* Lblspmc;
    QLabel* Lblxhgg;
    QLabel* Lblys;
    QLabel* Lbldw;
    QLabel* Lblcd;
    QLabel* Lbl_ch;
    QPlainTextEdit* MeoCh;
    QPushButton* Btnclose;

    // The serials, one per line; the text's own line breaks (CR LF or LF) make the lines.
    void addSerialText(const QString& text);
    QStringList serials() const;

    void BtncloseClick();
};

extern Tfrmkcdb_chinfo* frmkcdb_chinfo;

// The goods shown at the top of the dialog.
struct SerialListGoods {
    QString spmc, xhgg, ys, dw, cd;
    // From the current row of a dataset: spmc, xhgg, ys, dw, cd (or a goods row's
    // pp, xh, ys, dw, cd). Fields the dataset lacks stay empty.
    static SerialListGoods fromCurrentRow(const TADOQuery* source);
};

// The saved documents whose lines a manager lists; each names its line table and key.
enum class SerialDocument { StockIn, PurchaseReturn, Sales, SalesReturn };

// Creates the dialog into frmkcdb_chinfo, fills it, shows it modally and frees it.
// A caption given replaces "串号信息：" and shows in red.
void ShowSerialList(const SerialListGoods& goods, const QString& serialText, const QString& caption = {});

// The current line's own serials (its ch, trimmed): the document windows, the
// goods-selection dialogs and the history and detail lists. False, after
// "没有要查看串号的商品资料！", when the source holds no rows.
bool ShowSerialList(const TADOQuery* source);
// The serials that every saved line of the document holds for the current line's
// goods (a document may carry the same goods on two lines): the managers. The
// document number is the current row's rkid, thid, xsid or tsid.
bool ShowSerialList(const TADOQuery* source, SerialDocument document);
// The serials of the current row's goods now in stock in a warehouse, from every
// supplier: the stock statistics. The caption becomes "【warehouse】里的串号信息：".
// An empty stock list still opens the dialog, with empty labels. False on a database error.
bool ShowSerialListInWarehouse(const TADOQuery* source, const QString& warehouse);

// The serial texts the three ways read, for callers and tests that need the text alone.
QString DocumentSerialText(SerialDocument document, const QString& number, const SerialListGoods& goods);
QString WarehouseSerialText(const QString& warehouse, const SerialListGoods& goods);
