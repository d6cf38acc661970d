#pragma once
// "Координационные оси": the partitions of the model (grids of building axes)
// edited on working copies; "Применить" and OK put the copies into the model.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CHeader;
class CItem;
class QPushButton;
class QTabWidget;
class TAttributeBox;
class TComboBox98;
class TMyTable;
class TPickList;
class TPipelineDoc;
class TRazbivka;
class TRazbivkaAxis;

class TRazbivkaDlg : public QDialog {
public:
    explicit TRazbivkaDlg(TPipelineDoc& document, QWidget* owner = nullptr);
    ~TRazbivkaDlg() override;

    void OkActionExecute();
    void AddActionExecute();
    void DelActionExecute();
    void RenameActionExecute();
    // Axis set 1 longitudinal, 2 transverse, 3 levels.
    void AddOtmActionExecute(int axis);
    void DelOtmActionExecute(int axis);
    void ApplyActionExecute();
    // Whether the working list differs from the model's.
    bool ApplyActionUpdate() const;
    bool AttributeBoxCreateList(CItem* item, TPickList* list);
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept);
    bool AttributeBoxEditExit(CItem* item, const char* text, bool& accept);
    bool AttributeBoxBtnClick(CItem* item);
    bool TableEditExit(TMyTable& table, int row, int column, const std::string& text);
    void RazbivkaBoxChange();
    void RazbivkaBoxDropDown();
    // Checks the steps and the rows and writes them into the shown partition.
    bool StoreCurrent();

    int GetWorkingCount() const { return static_cast<int>(Working.size()); }
    TRazbivka* GetWorking(int index) const;
    // The partition shown; null when none.
    TRazbivka* Current() const;
    TMyTable* TableOf(int axis) const;
    // Row with its id (1 shown, 2 system, 3..5 namings, 6..9 marks, 10 plan Z).
    CItem* RowById(int id) const;
    // A hidden partition's item is grey.
    bool IsBoxItemGrey(int index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:

    // Asks a partition name under the caption; true on OK. Replaceable by tests.
    std::function<bool(const char* caption, std::string& name)> AskName;

    TComboBox98* RazbivkaBox = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnRename = nullptr;
    TAttributeBox* AttributeBox = nullptr;
    QTabWidget* PageControl1 = nullptr;
    TMyTable* TableX = nullptr;
    TMyTable* TableY = nullptr;
    TMyTable* TableZ = nullptr;
    QPushButton* btnNewOtm[3] = {};
    QPushButton* btnDeleteOtm[3] = {};
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* ApplyBtn = nullptr;
    int HelpContext = 100760;

private:
    void FillBox();
    void SetBoxItem(int index);
    void MarkBoxItem(int index);
    void BuildRows();
    void ShowPartition();
    void LoadRows();
    void FillAxisTable(int axis);
    void RefreshNameColumn(int axis);
    void StoreAxisTable(int axis);
    bool CheckAxisSteps();
    void UpdatePlanZ();
    void UpdateReadOnly();
    void UpdateActions();
    float StepFactor(int axis) const;
    std::string StepCaption(int axis) const;
    TRazbivkaAxis* AxisOf(int axis) const;
    void CopyIntoModel();

    TPipelineDoc& Document;
    std::vector<std::unique_ptr<TRazbivka>> Working;
    std::vector<CItem*> Rows; // by id
    CItem* DisplayRows[4] = {};
    CItem* RadiusRow = nullptr;
    bool Built = false;
};

// The editor over the document's partitions; true on OK.
bool ExecuteRazbivkaDlg(TPipelineDoc& document, QWidget* owner);
