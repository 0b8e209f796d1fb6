#pragma once
// The entry dialog of a one-column list (colours, units, fault types): one edit,
// 保存 and 退出. It adds or modifies the current row of the list's query as the
// list window's add flag says.
#include "ValueListStore.h"
#include <QDialog>

class QLineEdit;
class QPushButton;
class TADOQuery;

class TValueEntryDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton* BtnSave;
    QPushButton* BtnExit;

    void FormShow();
    void BtnSaveClick();

protected:
    struct Texts {
        const char* editName;
        QString label;
        QString addCaption, modifyCaption;
        QString empty;                               // "提示", 64
        QString duplicateOnAdd, duplicateOnModify;
        QString duplicateTitle;
        int duplicateIcon;
        bool closeAfterAdd;
        bool enterMovesToSave;                       // else the save button is the default button
    };
    TValueEntryDialog(QWidget* parent, ValueListStore::Kind kind, bool addMode, const Texts& texts);
    void keyPressEvent(QKeyEvent* e) override;

    QLineEdit* edit_;
    ValueListStore::Kind kind_;
    const bool addMode_;
    Texts texts_;
    TADOQuery* list_;
};
