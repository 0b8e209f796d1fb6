#pragma once
// 新增仓库信息: quick-add of warehouses from the stock-in window. The dialog stays
// open for more; AddedNames lists what was saved during this showing, nameAdded
// is signalled after each save, and TargetBox (when the opener sets it) is
// filled again with every warehouse when the dialog closes, however it closes.
#include <QDialog>
#include <QPointer>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;

class Tfrmaddckxx : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmaddckxx(QWidget* parent = nullptr);

    QLineEdit* Edtckmc;
    QLineEdit* Edtpyjm;
    QLineEdit* Edtfzr;
    QLineEdit* Edtphone;
    QPushButton* BtnSave;
    QPushButton* BtnExit;

    QStringList AddedNames;
    QPointer<QComboBox> TargetBox;

    void EdtckmcChange();
    void BtnSaveClick();
    void BtnExitClick() { reject(); }
    void done(int r) override;     // FormCloseQuery: the opener's box is filled again

signals:
    void nameAdded(const QString& name);
};

extern Tfrmaddckxx* frmaddckxx;
