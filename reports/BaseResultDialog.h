#pragma once
// The toolkit's forms of the result dialogs. Each control mirrors its
// record in the dialog (ResultDialogs.h): the user's input is written into
// the record, the record's handler runs, and the form shows the record again.
#include <functional>
#include <memory>
#include <vector>

#include "ResultDialogs.h"
#include "SmallDialogs.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QSlider;
class QSpinBox;
class QWidget;
class TMyTrackBar;

// The list form of the result dialogs, on the list dialog: its list,
// "Применить" and "Авто" beside OK and Cancel, Ctrl+S and the double click.
class TResultListForm : public TListDlg {
public:
    TResultListForm(TResultDlg& record, QWidget* parent);
    ~TResultListForm() override;
    // The record into the controls.
    void Refresh();
    void OkBtnClick() override;

    TResultDlg& Record;
    QPushButton* ApplyBtn;
    QCheckBox* cbAutoApply;
    // Panel1's option boxes, below the list.
    QWidget* Panel1;
    // Shown without waiting, the form owns its record and closes itself.
    std::unique_ptr<TResultDlg> Owned;
    bool ShownNonModal = false;

protected:
    void showEvent(QShowEvent* event) override;
    // The record's own show handler, before the first refresh.
    virtual void RecordShow() {}
    // What "Авто" does when clicked.
    virtual void AutoApplyClicked() {}
    // A row above the list (index 0 the top).
    void InsertAbove(QWidget* widget);
    QCheckBox* AddCheckBox(QLayout* layout, const char* name, const char* text, TDlgCheckBox& box,
                           std::function<void()> handler);
    QComboBox* AddComboBox(QLayout* layout, const char* name, TDlgComboBox& box, std::function<void(int)> handler);
    // A list click, after the record's line is set.
    std::function<void(int)> ListClicked;
    std::vector<std::function<void()>> Refreshers;
    int Above = 0;

private:
    void RefreshList();
    void ListChanged();
    bool Refreshing = false;
};

// The common form of the displacement, force, support-load and stress
// dialogs: the analysis and case above the list, the step box under them.
class TBaseResultForm : public TResultListForm {
public:
    TBaseResultForm(TBaseResultDlg& record, QWidget* parent);

    TBaseResultDlg& Dlg;
    QWidget* CalcTypePanel;
    QComboBox* cbTypeResult;
    QComboBox* cbVozde;
    QGroupBox* StepBox;
    QLabel* StepLabel;
    QSpinBox* StepUpDown;
    TMyTrackBar* StepBar;
    QCheckBox* MaximumBox;

protected:
    void RecordShow() override { Dlg.FormShow(); }
    void AutoApplyClicked() override { Dlg.cbAutoApplyClick(Dlg.cbAutoApply.Checked); }
    // The option row of Panel1 that the kinds fill.
    QLayout* Options();
};
