#pragma once
// "Компоненты": the model's named sets of segments, each made from the
// segments visible when it is added or overwritten. Every action changes the
// model at once.
#include <QDialog>

class QListWidget;
class QPushButton;
class TPipelineDoc;

class TPartDlg : public QDialog {
public:
    TPartDlg(TPipelineDoc& document, QWidget* owner = nullptr);
    void AddActionExecute();
    void DelActionExecute();
    void RenameActionExecute();
    void ReplaceActionExecute();
    // The enabled states of the buttons by the selection.
    void UpdateActions();

    QListWidget* ListBox1 = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* DelBtn = nullptr;
    QPushButton* RenameBtn = nullptr;
    QPushButton* ReplaceBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    int HelpContext = 100750;

    // The name dialog, replaceable by tests: answers false for Cancel.
    bool (*AskName)(QWidget* owner, std::string& name) = nullptr;

private:
    void SetItem(int index);
    void SelectOnly(int index);
    bool RunNameDialog(std::string& name);
    TPipelineDoc& m_Document;
};
