#pragma once
// The windows of the flat gasket catalogue: " Прокладки плоские эластичные
// ГОСТ 15180-86" lists the grades of FLANGES\FLLABEL.dbf; a double click on
// a grade opens "Выбор исполнения" on the grade's table, and a double click
// on an execution takes its outer and inner diameter and allowable pressure
// (MPa) and closes both windows with OK.
#include <string>

#include "FlLabelForm.h"
#include "HelpFrm.h"

class QTreeWidget;

class TFlForm : public THelpForm {
public:
    explicit TFlForm(QWidget* owner = nullptr);
    void SetFileName(const std::string& fileName) { Table.SetFileName(fileName); }
    const std::string& GetFileName() const { return Table.GetFileName(); }
    // False when the table cannot be opened.
    bool Load();
    void ListView1DblClick();
    void FormClose();

    float OuterDiameter = 0.0f;
    float InnerDiameter = 0.0f;
    float AllowedPressure = 0.0f;
    QWidget* Panel2;
    QTreeWidget* ListView1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TFlTable Table;
};

class TFlLabelForm : public THelpForm {
public:
    explicit TFlLabelForm(QWidget* owner = nullptr);
    void SetFileName(const std::string& fileName) { Table.SetFileName(fileName); }
    const std::string& GetFileName() const { return Table.GetFileName(); }
    bool Load();
    void ListView1DblClick();
    void FormClose();

    float OuterDiameter = 0.0f;
    float InnerDiameter = 0.0f;
    float AllowedPressure = 0.0f;
    QWidget* Panel2;
    QTreeWidget* ListView1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TFlLabelTable Table;
};

// The flange page's default: the grade window over a loaded list; true with
// the chosen values in the list after an execution was taken.
bool RunFlLabelForm(TFlLabelTable& list, QWidget* owner);
