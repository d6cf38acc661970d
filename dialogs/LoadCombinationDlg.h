#pragma once
// "Комбинации нагрузок": the combination table of the model, one row per
// combination with its name and a coefficient per load variant. The model
// takes the table on OK; the table goes to and comes from a text file.
#include <QDialog>
#include <string>

class QPushButton;
class TMyTable;
class TPipelineDoc;

class TLoadCombinationDlg : public QDialog {
public:
    explicit TLoadCombinationDlg(TPipelineDoc& document, QWidget* owner = nullptr);

    void FillTable();
    void AddBtnClick();
    void DelBtnClick();
    void OkBtnClick();
    void FromFileBtnClick();
    void InFileBtnClick();
    bool ValidateTable();
    bool NamesChanged() const;
    bool CoefficientsChanged() const;
    // A new row after the selected one, named, every coefficient "1".
    void InsertCombination(const std::string& name);
    // The rows of a file, appended or in place of the table's; false with
    // an error box naming the file when it cannot be read.
    bool ReadFile(const std::string& path);
    bool WriteFile(const std::string& path);

    TMyTable* Table;
    QPushButton* AddBtn;
    QPushButton* DelBtn;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* InFileBtn;
    QPushButton* FromFileBtn;

private:
    void Renumber();
    void SetDelBtn();
    int VariantCount() const;
    TPipelineDoc& Document;
};
