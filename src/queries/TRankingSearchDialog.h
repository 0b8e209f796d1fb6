#pragma once
// 查询 of a sales ranking: the period (the last seven days at first), one
// warehouse or all, and a part of the name; the ranking becomes the top ten
// of what is chosen.
#include <QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class TRankingSearchDialog : public QDialog {
    Q_OBJECT
public:
    using Search = std::function<bool(const QDate& from, const QDate& to, const QString& warehouse,
                                      const QString& name)>;
    // nameEdit: "Edtspmc"; nameLabel: "商品名称："; note: "↑“商品名称”支持模糊查找".
    TRankingSearchDialog(QWidget* parent, const char* nameEdit, const QString& nameLabel, const QString& note,
                         Search search);

    QDateEdit* DTP1;
    QDateEdit* DTP2;
    QComboBox* Cmbchck;
    QLineEdit* NameEdit;
    QPushButton* BtnSave;   // 查询(&S)
    QPushButton* BtnExit;   // 退出(&X)

    void BtnSaveClick();

private:
    Search search_;
};
