#pragma once
// "Металлопрокат": the model's rolled-steel profile assortment in list
// order, added by hand or from the profile table of the database, edited and
// deleted. No element refers to an entry, so every entry may be deleted.
// Changes are not recorded for undo.
#include <QDialog>
#include <string>

#include "DataDialogs.h"
#include "Pipeline.h"

class QAction;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class TPipelineDoc;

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

class TNkolcSortDlg : public QDialog {
public:
    explicit TNkolcSortDlg(TPipelineDoc& document, QWidget* owner = nullptr);

    QListWidget* ListBox1 = nullptr;
    QPushButton* NewBtn = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* DelBtn = nullptr;
    QPushButton* FileBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QAction* EditAction = nullptr;
    QAction* DelAction = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* NewItem = nullptr;
    QAction* NewFromlDBItem = nullptr;

    void NewBtnClick();
    void NewItemClick();
    void NewFromlDBItemClick();
    void EditActionExecute();
    void DelActionExecute();
    void UpdateActions();

protected:
    // Esc closes like "Закрыть".
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Recaption(int selected);
    TPipelineDoc& Document;
};

// "%d. %s".
std::string RolledSteelLine(int number, const TRolledSteelSection& entry);
bool SameRolledSteel(const TRolledSteelSection& a, const TRolledSteelSection& b);
