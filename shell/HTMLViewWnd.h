#pragma once
// The HTML viewer window ("Просмотр HTML-файлов"): an MDI child that shows
// the program's HTML reports from local files only, with copy, select all,
// find, five text sizes, save as (a copy of the file), print and preview.
#include <QWidget>
#include <functional>
#include <string>

class QAction;
class QMenu;
class QPrinter;
class QTextBrowser;
class QUrl;
class TTextFindDlg;

class THTMLViewWnd : public QWidget {
public:
    explicit THTMLViewWnd(QWidget* parent = nullptr);

    // Shows the file (a path or a file: address), read and decoded here;
    // with captionFlag the caption becomes the address. Text size 3 after.
    // False, the page unchanged, for an address that is no readable local file.
    bool Navigate(const std::string& address, bool captionFlag);

    void Copy1Click();
    void SelectAll1Click();
    // Nothing while no document is loaded.
    void Find1Click();
    void FindInDocument(const std::string& text, bool down);
    void FileSizeActionExecute(QAction& action);
    void FileSizeActionUpdate(QAction& action);
    void SaveAsActionExecute();
    void PrintActionExecute();
    void PrintPreviewActionExecute();
    // Sizes 0 ("Самый мелкий") to 4 ("Самый крупный").
    void SetTextSize(int size);
    int GetTextSize() const { return TextSize; }
    const std::string& GetFileName() const { return FileName; }

    void ForwardActionExecute(QAction& action);
    void ForwardActionUpdate(QAction& action);

    QTextBrowser* CppWebBrowser1 = nullptr;
    TTextFindDlg* FindDialog1 = nullptr;
    QMenu* EditMenu = nullptr;
    QMenu* ViewMenu = nullptr;
    QMenu* Font1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* SelectAll1 = nullptr;
    QAction* Find1 = nullptr;
    QAction* SaveAsAction = nullptr;
    QAction* PrintAction = nullptr;
    QAction* PrintPreviewAction = nullptr;
    QAction* FileSizeActions[5] = {};

    // The dialogs; tests replace them. The save dialog gives a CP1251 path;
    // the preview gets what paints the document on a printer.
    std::function<bool(std::string& path)> ExecuteSaveDialog;
    std::function<bool(QPrinter& printer)> ExecutePrintDialog;
    std::function<void(const std::function<void(QPrinter*)>& paint)> ExecutePrintPreview;

private:
    QAction* MakeAction(const char* name, const char* caption);
    void LinkClicked(const QUrl& link);

    std::string FileName;
    int TextSize = 3;
    qreal BasePointSize = 0;
};

// A new viewer of the file in the main window's MDI area (on its own
// without one), captioned with the address and shown; null, and no window,
// when the file cannot be shown.
THTMLViewWnd* OpenHTMLViewWnd(const std::string& path);
