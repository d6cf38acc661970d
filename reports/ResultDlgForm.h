#pragma once
// The toolkit's form of every result dialog: the record's caption, its
// result list (or mode list, or action list), its named check boxes and
// combo, and for the animation speed a slider. It reads the record when
// made and writes it back on OK or on its apply button.
#include <QDialog>
#include <QPointer>
#include <memory>
#include <vector>

#include "ResultDialogs.h"
#include "ResultList.h"

class QComboBox;
class QListWidget;
class QSlider;
class QWidget;

class TResultDlgForm : public QDialog {
public:
    // Shown without waiting, the form has an apply button in place of OK.
    TResultDlgForm(TResultDlg& record, bool nonModal, QWidget* parent = nullptr);
    ~TResultDlgForm() override;
    // The controls into the record.
    void WriteBack();

    TResultDlg& Record;
    // Null where the kind has none.
    QListWidget* ResultList = nullptr;
    QListWidget* ModeList = nullptr;
    QComboBox* cbParam = nullptr;
    QSlider* SpeedBar = nullptr;
    // The record of a form shown without waiting is the form's.
    std::unique_ptr<TResultDlg> Owned;

private:
    void AddBoxes(QWidget* holder);
    std::vector<TResultListLine> Lines;
};

// Shows the result dialogs in the forms above.
class TResultDlgForms : public TResultDlgRunner {
public:
    explicit TResultDlgForms(QWidget* parent = nullptr) : Parent(parent) {}
    ~TResultDlgForms() override;
    bool RunModal(TResultDlg& dialog) override;
    void ShowNonModal(std::unique_ptr<TResultDlg> dialog) override;
    void CloseDialogsOf(const void* owner) override;
    // The forms shown without waiting that are still open.
    std::vector<TResultDlgForm*> OpenForms() const;
    QWidget* GetParent() const { return Parent; }

private:
    QWidget* Parent;
    std::vector<QPointer<TResultDlgForm>> Open;
};

// The program's runner, its forms children of the parent; removing it (when
// that parent's is installed) closes the forms still open.
void InstallResultDlgForms(QWidget* parent);
void RemoveResultDlgForms(QWidget* parent);
