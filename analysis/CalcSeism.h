#pragma once
// The window of the seismic analysis: the chosen actions with their angles
// and scales, the general settings, the accelerogram method and the response
// spectrum's combination of modes with the damping of single modes. The
// loading, storing, change test and checks are the rules of CalcSeismRules.h;
// the window holds its own copies of the chosen records until Apply.
#include <functional>

#include "CalcParamWnd.h"
#include "CalcSeismRules.h"

class QGroupBox;
class QListWidget;
class TFloatEdit;
class TIntEdit;
class TMyListBox;
class TMyTable;
class TPipelineDoc;

// "Демпфирование для формы": a mode number of at least 1 and its damping.
class TDampDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDampDlg(QWidget* parent = nullptr);
    void OkBtnClick();

    TIntEdit* EditInt = nullptr;
    TFloatEdit* EditFloat = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

class TCalcSeismWnd : public TCalcParamWnd {
    Q_OBJECT
public:
    explicit TCalcSeismWnd(TPipelineDoc& document, QWidget* parent = nullptr);

    bool IsChanged() override;
    TSeismSettings ReadControls();

    void PlusActionExecute();
    void MinusActionExecute();
    void UpActionExecute();
    void DownActionExecute();
    void UpdateActions();
    void ListBox1DblClick();
    void ListBox2DblClick();
    void cbMethodChange();
    void cbIRSMChange();
    void cbTypeSumFormChange();
    void cbITRClick();
    void AddDampActionExecute();
    void DelDampActionExecute();

    // Asks for a mode and its damping; the damping dialog unless replaced.
    std::function<bool(std::int32_t& mode, float& damping)> AskModeDamping;

    // "Воздействия"
    QListWidget* ListBox1 = nullptr;
    TMyListBox* ListBox2 = nullptr;
    QAction *PlusAction = nullptr, *MinusAction = nullptr, *UpAction = nullptr, *DownAction = nullptr;
    QGroupBox* ParamBox = nullptr;
    TFloatEdit *EditA1 = nullptr, *EditA2 = nullptr, *EditA3 = nullptr;
    TFloatEdit *EditS1 = nullptr, *EditS2 = nullptr, *EditS3 = nullptr;
    // "Общие"
    QLabel* LabelNKI = nullptr;
    TIntEdit* EditNKI = nullptr;
    QCheckBox* cbITR = nullptr;
    QComboBox* cbNRS = nullptr;
    QCheckBox* cbISMOUT = nullptr;
    // "Акс."
    TFloatEdit *EditTT = nullptr, *EditDTT = nullptr, *EditLD = nullptr;
    QLabel* LabelLD = nullptr;
    QComboBox* cbMethod = nullptr;
    QGroupBox* gbTypeMm = nullptr;
    QComboBox* cbTypeMm = nullptr;
    QGroupBox* gbNewmark = nullptr;
    TFloatEdit *EditAlpha = nullptr, *EditGamma = nullptr;
    // "Спектр"
    QGroupBox* gbTypeSumForm = nullptr;
    QComboBox* cbTypeSumForm = nullptr;
    QGroupBox* gbIRSM = nullptr;
    QComboBox* cbIRSM = nullptr;
    QCheckBox* cbIMHF = nullptr;
    QWidget* PanelDamp = nullptr;
    TFloatEdit* EditDamp = nullptr;
    QAction *AddDampAction = nullptr, *DelDampAction = nullptr;
    TMyTable* TableDamp = nullptr;
    QLabel* lbTimeDsum = nullptr;
    TFloatEdit* EditTimeDsum = nullptr;

protected:
    bool CheckEdits() override;
    bool CheckOwn() override;
    void StoreSettings() override;

private:
    void BuildActionsPage();
    void BuildGeneralPage();
    void BuildAccelerogramPage();
    void BuildSpectrumPage();
    void FillDampTable(const std::vector<TSeismDampRow>& rows);
    std::vector<TSeismDampRow> ReadDampTable() const;
    void ShowDampRow(int row, const TSeismDampRow& value);
    void RebuildCaptions(int from);
    void ShowActionParams(int line);
    void SaveActionParams(int line);
    bool CheckActionParams();
    void ListBox2Change(bool& change, int index, int newIndex);
    void MoveCurrent(int by);
    void OpenAction(std::int32_t number);
    bool IsByModulus(int line) const;

    TPipelineDoc& m_Pipeline;
    // The chosen records, one per line of ListBox2.
    std::vector<TSeismParams> m_Uses;
    bool Suppress = false;
};
