/*
 * Declares the print-information dialog: two tab pages, each with an agreement text box, a print
 * flag and its own OK and exit buttons, plus one private save that both OK handlers share.
 */
#pragma once
// 打印信息设置: the agreement texts printed under sales documents and repair orders.
#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class Tfrmprinttitleset : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmprinttitleset(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QPlainTextEdit* MeoSellInfo;
    QCheckBox* CheckBox1;
    QPushButton* Btnok;
    QPushButton* Btnclose;
    QPlainTextEdit* MeoRepairInfo;
    QCheckBox* CheckBox2;
    QPushButton* Btnwxok;
    QPushButton* Btnwxclose;

    void FormShow();
    void BtnokClick();
    void BtnwxokClick();

private:
    // flagField and textField name the BaseSet keys that are written.
    void save(const char* flagField, QCheckBox* flag, const char* textField, QPlainTextEdit* text,
              const QString& done);
};

extern Tfrmprinttitleset* frmprinttitleset;
