#pragma once
// 新增员工信息: quick-add of staff members from the stock-in window. The dialog
// stays open for more; AddedNames lists the names saved during this showing,
// nameAdded is signalled after each save, and TargetBox (when the opener sets
// it) is filled again with every staff name when the dialog closes.
#include "StaffEntryFields.h"
#include <QDialog>
#include <QPointer>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class Tfrmaddygxx : public QDialog, public StaffEntryFields {
    Q_OBJECT
public:
    explicit Tfrmaddygxx(QWidget* parent = nullptr);


    QStringList AddedNames;
    QPointer<QComboBox> TargetBox;

    void FormShow();
    void EdtnameChange();
    bool EdtjbgzExit();
    bool EdtbtgzExit();
    void BtnSaveClick();
    void BtnExitClick() { reject(); }
    void done(int r) override;

signals:
    void nameAdded(const QString& name);
};

extern Tfrmaddygxx* frmaddygxx;
