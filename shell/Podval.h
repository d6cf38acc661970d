#pragma once
// The messages panel: the solvers' listings and the check reports, one line
// each, read-only, in the stored text font; a double click on a line leads
// to the element and the result it names. In the combined edition a second
// tab takes commands of the FE command language.
#include <QWidget>
#include <string>
#include <vector>

#include "SolverListing.h"

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QTabBar;
class QToolButton;
class TFindTextDialog;

class TPodval : public QWidget, public TMessagesPanel {
public:
    explicit TPodval(QWidget* parent = nullptr);

    void ClearMessages() override;
    void AddMessage(const char* text) override;
    void ShowPanel() override;
    void SetMessagesVisible(bool visible) override { SetHostVisible(visible); }
    void BeginMessagesUpdate() override { BeginUpdate(); }
    void EndMessagesUpdate() override { EndUpdate(); }
    std::vector<std::string> GetMessageLines() const override { return Lines; }

    void SetHostVisible(bool visible);
    // Lines added until the matching EndUpdate appear in one repaint.
    void BeginUpdate();
    void EndUpdate();
    void LoadMessagesFromFile(const std::string& path) override;
    // Lines holding "[Ошибка]" and those holding "[Предупреждение]"; true
    // when there is an error.
    bool CountMessages(int& errors, int& warnings) const;
    // The stored text font and colour, on both memos.
    void ApplyTextFont();

    // --- event handlers ---
    void TabSetChange(int index);
    // Navigation from the line at the caret.
    void OutputMemoDblClick();
    // Ctrl+F: the find dialog; true when the key was taken.
    bool OutputMemoKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void OutputWarningActionExecute();
    void OutputFindActionExecute();
    void OutputFindNextActionExecute();
    // Searches with the find text and direction; false when not found.
    bool Find();
    // Enter runs the command line.
    void CmdEditKeyDown(int key);
    void CmdMemoDblClick();
    void RunMacroBtnClick();

    QPlainTextEdit* OutputMemo = nullptr;
    QTabBar* TabSet = nullptr;
    QPlainTextEdit* CmdMemo = nullptr;
    QWidget* CmdPanel = nullptr;
    QLineEdit* CmdEdit = nullptr;
    QToolButton* RunMacroBtn = nullptr;
    TFindTextDialog* FindDialog1 = nullptr;
    QAction* OutputWarningAction = nullptr;
    QAction* OutputCutAction = nullptr;
    QAction* OutputCopyAction = nullptr;
    QAction* OutputPasteAction = nullptr;
    QAction* OutputDelAction = nullptr;
    QAction* OutputSelectAllAction = nullptr;
    QAction* OutputFindAction = nullptr;
    QAction* OutputFindNextAction = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateActions();
    std::vector<std::string> Lines;
    // Lines waiting for the end of the update.
    std::string Pending;
    bool PendingAny = false;
    int UpdateDepth = 0;
};

// The one messages panel; null in the general-structures edition.
extern TPodval* MessagesPanel;
