#pragma once
// The list dialog of the FE document: its superelements, or the element
// types, materials, sections or load variants of the active model. OK (and
// Esc) makes the chosen one current; materials and sections are made and
// edited through the element library.
#include <QDialog>
#include <vector>

class CGridModel;
class QListWidget;
class QMenu;
class QPushButton;
class TGridDoc;

class TGridListDlg : public QDialog {
public:
    // Mode 0 superelements, 1 element types, 2 materials, 3 sections, 4 load variants.
    TGridListDlg(TGridDoc& document, int mode, QWidget* owner = nullptr);

    void NewBtnClick();
    // Type 1 isotropic, 2 orthotropic, 5 fluid.
    void MateralItemClick(int type);
    // Kind 0, 1, 2, 3 or 100.
    void SectionItemClick(int kind);
    void EditActionExecute();
    // Deleting is not offered: the button changes nothing.
    void DelActionExecute() {}
    void OkBtnClick();

    // The slot number of line i (mode 0: the model's position from 1).
    int NumberOf(int line) const;

    QListWidget* ListBox1 = nullptr;
    QPushButton* DelBtn = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* NewBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QMenu* NewMenu = nullptr;
    int HelpContext = 100490;

protected:
    void reject() override;

private:
    void Fill();

    TGridDoc& Document;
    CGridModel* Model;
    int Mode;
    std::vector<int> Numbers; // per line
};

// Shows the dialog modally over the document.
void ExecuteGridListDlg(TGridDoc& document, int mode, QWidget* owner);
