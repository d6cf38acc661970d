#pragma once
// "Наличие столбцов": the optional columns of a table.
#include <QDialog>

class QCheckBox;
class QPushButton;

class TColumnDlg : public QDialog {
public:
    explicit TColumnDlg(QWidget* parent = nullptr);

    QCheckBox* cbPrim;
    QCheckBox* cbMarker;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
};
