#pragma once
// The text editor window: an MDI child that shows a text file (listings,
// protocols, reports) or a new text, with find, save, page setup and
// printing with a page header and footer. Files are the program's CP1251
// bytes. A file is open in one window at most unless a new one is asked for.
#include <QWidget>
#include <array>
#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

#include "TextPrintLayout.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class TTextFindDlg;
struct TPageSettings;

class TTextEditForm : public QWidget {
public:
    explicit TTextEditForm(QWidget* parent = nullptr);
    ~TTextEditForm() override;

    // Reports a file that cannot be read in a message.
    void Reload();
    void SetCaption(const std::string& caption);
    void Show();

    // Throws the file's error; the window then keeps its file name.
    void LoadFile(const std::string& path);
    // Writes the lines; throws when the file cannot be written.
    void SaveToFile(const std::string& path);
    const std::string& GetFileName() const { return FileName; }
    void SetFileName(const std::string& path) { FileName = path; }
    std::string GetCaption() const;
    std::string GetText() const;

    void AddLine(const std::string& line);
    void AddFormattedLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void BeginUpdate();
    void EndUpdate();
    void SetModified(bool modified);
    bool IsModified() const;
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const;
    void SetFontName(const std::string& name);

    // Exact, case-sensitive, from the shared position onwards (or backwards).
    void FindText(const std::string& text);
    // True when the window may close.
    bool SavePrompt();

    void SaveActionExecute();
    void SaveAsActionExecute();
    void PageSetupActionExecute();
    void PrintActionExecute();
    void FindActionExecute();
    void FindNextActionExecute();
    void FontActionExecute();
    // Prints pages first..last (1-based) as the layout lays them out.
    void PrintPages(QPrinter& printer, const TTextPrintLayout& layout, int first, int last, int copies,
                    bool collate);
    // The layout of the memo's lines on the printer; false when not one
    // body line fits on a page.
    bool LayoutForPrinter(QPrinter& printer, TTextPrintLayout& layout);

    // The main window's save, save-as, page-setup, print actions come here.
    void ForwardActionExecute(QAction& action);
    void ForwardActionUpdate(QAction& action);
    void UpdateActions();

    QPlainTextEdit* Memo = nullptr;
    TTextFindDlg* FindDialog1 = nullptr;
    QMenu* EditMenu = nullptr;  // "Редактор", group 100
    QMenu* ViewMenu = nullptr;  // "Вид", group 200
    QMenu* PopupMenu = nullptr;
    QAction* SaveAction = nullptr;
    QAction* SaveAsAction = nullptr;
    QAction* PrintAction = nullptr;
    QAction* PageSetupAction = nullptr;
    QAction* UndoAction = nullptr;
    QAction* FindAction = nullptr;
    QAction* CopyAction = nullptr;
    QAction* PasteAction = nullptr;
    QAction* CutAction = nullptr;
    QAction* DelAction = nullptr;
    QAction* SelectAllAction = nullptr;
    QAction* FindNextAction = nullptr;
    QAction* FontAction = nullptr;

    // Left, right, top, bottom, mm.
    std::array<float, 4> Margins{};
    std::string PageHeader;
    std::string PageFooter;
    TTextPrintLayout LastPrint;
    // The window as the views' port sees it, made on first use; a child.
    QObject* PortWindow = nullptr;

    // The dialogs; tests replace them. The save dialog gives a CP1251 path.
    std::function<bool(std::string& path)> ExecuteSaveDialog;
    std::function<bool(TPageSettings& settings)> ExecutePageDialog;
    // Offers pages 1..pageCount; on OK the printer holds range and copies.
    std::function<bool(QPrinter& printer, int pageCount)> ExecutePrintDialog;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* MakeAction(const char* name, const char* caption);
    void FlushPendingLines();
    // Runs a file operation, showing its error; false when it failed.
    bool ReportFileError(const std::function<void()>& operation);
    bool SaveWithDialog();
    QFont PrinterFont(QPrinter& printer) const;

    std::string FileName;
    std::string LineEnd = "\n";
    std::string PendingLines;
    int PendingCount = 0;
    // The memo holds a line, perhaps an empty one.
    bool HasLines = false;
    int UpdateDepth = 0;
};

// The open windows in the order they were opened.
extern std::vector<TTextEditForm*> OpenTextEditWindows;
// The 1-based position where the next find of any window starts.
extern int TextSearchPosition;

// The open window of the file, or a new one (not yet read) when there is
// none or forceNew is set; inside the main window's MDI area when it exists.
TTextEditForm* OpenTextEditWnd(const std::string& path, bool forceNew);
// The first open window of the file; with continueWalk the walk goes on
// after the window it found last. Null when none; a walk continued before
// any began throws "Нулевой список".
TTextEditForm* FindOpenTextEditWnd(const std::string& path, bool continueWalk);
