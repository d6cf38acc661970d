#pragma once
// The frame of the lists of dynamic, vibration and seismic actions: one line per
// action numbered by its position, new actions appended, deletion through
// the document with the numbers kept contiguous, and the import of every
// action of the list's kind from another project.
#include <QDialog>
#include <string>
#include <vector>

#include "ActionLists.h"

class QListWidget;
class QPushButton;
class TPipelineDoc;

class TActionListDlg : public QDialog {
public:
    // Without a chooser of its own the import asks the program's one.
    TActionListDlg(QWidget* owner, TPipelineDoc& document, TOpenProjectPort* projects, TActionListKind kind);
    ~TActionListDlg() override;

    void EditBtnClick();
    void ListBox1DblClick() { EditBtnClick(); }
    virtual void DelButtonClick();
    void FileBtnClick();
    std::vector<std::string> GetLines() const;
    // Esc closes the list as "Закрыть" does.
    void reject() override { done(1); }

    QListWidget* ListBox1 = nullptr;
    QPushButton* NewBtn = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* DelBtn = nullptr;
    QPushButton* FileBtn = nullptr;
    QPushButton* OkBtn = nullptr;

protected:
    // The line of a new action appended at the end of the list.
    void AddLine(const std::string& caption);
    std::vector<std::string> Captions() const;
    // Opens the editor of the action at the position; its modal result.
    virtual int ExecuteEditor(int index) = 0;

    TPipelineDoc& m_Document;
    TOpenProjectPort* m_Projects;
    TActionListKind m_Kind;
};
