#pragma once
// "Металлопрокат": the model's rolled-steel profile assortment in list
// order, added by hand or from the profile table of the database, edited and
// deleted. No element refers to an entry, so every entry may be deleted.
// Changes are not recorded for undo.
#include <string>

#include "DataDialogs.h"
#include "ModelListDlg.h"
#include "Pipeline.h"

class QLineEdit;

// The database pick that the shell provides: the chosen profile row's name
// and values in internal units; false when nothing was chosen.
inline bool (*DatabaseRolledSteelSource)(TRolledSteelSection& entry) = nullptr;

// The hand-made entry's form: its name and the seven values.
class TRolledSteelDlg : public TDataDlgBase {
public:
    explicit TRolledSteelDlg(TRolledSteelSection& entry, QWidget* owner = nullptr);
    QLineEdit* EditName = nullptr;
    TFloatEdit* EditQmat = nullptr;
    TFloatEdit* EditArea = nullptr;
    TFloatEdit* EditIx = nullptr;
    TFloatEdit* EditIy = nullptr;
    TFloatEdit* EditIk = nullptr;
    TFloatEdit* EditShearX = nullptr;
    TFloatEdit* EditShearY = nullptr;

protected:
    bool Accept() override;

private:
    TRolledSteelSection& Entry;
};

class QLabel;

class TNkolcSortDlg : public TModelListDlg {
public:
    explicit TNkolcSortDlg(TPipelineDoc& document, QWidget* owner = nullptr);

    QMenu* PopupMenu1 = nullptr;
    QAction* NewItem = nullptr;
    QLabel* NoteLabel = nullptr;
    QAction* NewFromlDBItem = nullptr;

    void NewItemClick();
    void NewFromlDBItemClick();

protected:
    int EntryCount() const override;
    std::string EntryLine(int index) const override;
    std::function<void()> PrepareEdit(int k) override;
    // No element refers to an entry: none is in use.
    void DeleteEntry(int k) override;
};

// "%d. %s".
std::string RolledSteelLine(int number, const TRolledSteelSection& entry);
bool SameRolledSteel(const TRolledSteelSection& a, const TRolledSteelSection& b);
