#pragma once
// The frame of the action table editors on Qt: the typed table with its add,
// delete and sort steps, the messages of the checks (balloon or box, the row
// selected, the cell opened), the cell-exit veto, the text files and the
// chart. Each editor builds its own form on it.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ActionTable.h"
#include "GraphPort.h"

class QBoxLayout;
class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class TDocument;
class TMyTable;

// Chooses a text file to read (save false) or to write; false when
// cancelled. Tests install their own.
using TActionFileChooser = std::function<bool(QWidget* owner, bool save, std::string& path)>;
// Null puts the file dialogs back.
void SetActionFileChooser(TActionFileChooser chooser);
// A text file through the chooser, or the file dialog opened in the folder.
bool ChooseActionFile(QWidget* owner, bool save, std::string& path, const std::string& folder);

class TActionTableDlg : public QDialog {
public:
    TActionTableDlg(QWidget* owner, TDocument* document, TTableFrame frame);
    ~TActionTableDlg() override;

    TMyTable* Table = nullptr;
    QPlainTextEdit* Opisanie = nullptr; // none in the frequency list

    // The rows as the table holds them, and the table refilled from rows.
    TActionRows GetRows() const;
    void SetRows(const TActionRows& rows);
    void AppendRows(const TActionRows& rows);
    const TTableFrame& GetFrame() const { return m_Frame; }

    // The frame's steps, bound to the buttons of each editor.
    void AddActionExecute();
    void DelActionExecute();
    void SortActionExecute();
    bool AddActionEnabled() const;
    bool DelActionEnabled() const;
    bool SortActionEnabled() const;
    // The cell-exit veto; false refuses the text.
    bool TableEditExit(int row, int column, const std::string& text);
    virtual bool CheckTable();

protected:
    // The table's columns with the frame's settings, every one an edit box.
    void SetupTable(const std::vector<std::string>& captions);
    // The memo under its caption.
    void AddMemo(const char* caption, QBoxLayout* into);
    std::string MemoText() const;
    // A button named as the form names it.
    QPushButton* AddButton(QBoxLayout* into, const char* name, const char* caption);
    // Shows the fault as the editor shows it; false when there was one.
    bool Passes(const std::optional<TTableFault>& fault);
    void ShowMessage(const std::string& text, bool balloon);
    // The file dialogs through the chooser; the file read or written by the
    // given step, an unreadable one told in a warning box; the hourglass
    // while it reads when busy is set.
    bool ReadTableFile(const std::function<bool(const char* path, TActionRows& rows)>& read, bool replace,
                       bool busy = true);
    bool ChooseSaveFile(std::string& path);
    bool ChooseOpenFile(std::string& path);
    // The rows sorted by the argument column, the table refilled.
    void SortRows();
    // The editor's change test and the write-back of its action; by default
    // every OK counts as a change and the opener takes the rows.
    virtual bool IsModified() const { return true; }
    virtual void ApplyChanges() {}
    // OK of a table editor: the table checked (and sorted by its argument);
    // unchanged closes as cancelled; else the results of the bit are offered
    // for dropping, the document marked changed and the edits applied.
    void FinishTableEdit(int resultBit, bool sort = true);
    // The results of the analysis offered for dropping; false when refused.
    bool DiscardResults(int bit);
    void MarkChanged(int changeBit);
    void ShowChart(const TGraphContent& content);

    TDocument* m_Document;
    TTableFrame m_Frame;
    QVBoxLayout* m_Layout = nullptr;   // the form's column
    QHBoxLayout* m_Buttons = nullptr; // the row of buttons under the table
    QHBoxLayout* m_Closing = nullptr; // OK and cancel
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* DelBtn = nullptr;
    QPushButton* SortBtn = nullptr;
    // Plain buttons, always enabled: the steps themselves do nothing where
    // they cannot act.
    bool m_PlainButtons = false;

private:
    void RefreshButtons();

    // Set while the veto's message is up: the box takes the focus from the
    // cell, and that must not ask again.
    bool m_InCellExit = false;
};
