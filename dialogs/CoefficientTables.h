#pragma once
// The pick dialogs of the design codes' coefficient tables: a double click
// takes a coefficient and closes with OK, Esc closes without one.
#include <QDialog>

class QHeaderView;
class QLabel;
class QTableWidget;
class TMyGrid;

// "Таблица 5.3 РД-10-400-01": the factor Nm by insulation and loading.
class TTable53 : public QDialog {
public:
    explicit TTable53(QWidget* owner = nullptr);

    void KoeffGridDblClick();
    void FormKeyDown(int key);

    QTableWidget* KoeffGrid = nullptr;
    QLabel* Col1Name = nullptr;
    QLabel* Col2Name = nullptr;
    QLabel* StaticText13 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* Row1Name = nullptr;
    QLabel* Row2Name = nullptr;
    QLabel* Row3Name = nullptr;
    float Value = 0.0f;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// One of the trunk-pipeline codes' tables, chosen by norm code and kind.
class TTable9 : public QDialog {
public:
    TTable9(int norm, int kind, QWidget* owner = nullptr);

    void MyGrid1DblClick();
    void FormKeyDown(int key);
    // The height fitted to the rows once the form is laid out.
    void FormCreate();

    QLabel* TextTitle = nullptr;
    QHeaderView* HeaderControl1 = nullptr;
    TMyGrid* MyGrid1 = nullptr;
    int ValueColumn = 1;
    float Value = 0.0f;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool Created = false;
};
