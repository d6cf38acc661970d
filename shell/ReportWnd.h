#pragma once
// The report window of a fitting model: the strength report (kept open on
// its result file, so that changed settings lay it out again) or the
// limit-load report, shown page by page over the document the printer gets.
#include <QWidget>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "ReportRender.h"
#include "StrengthFile.h"

class QAction;
class QLineEdit;
class QMenu;
class QPrintPreviewWidget;
class QPrinter;
class QTextDocument;

class TReportWnd : public QWidget {
public:
    // The caption names the program's document (its name without folder
    // and extension).
    explicit TReportWnd(const std::string& documentPath, QWidget* parent = nullptr);
    ~TReportWnd() override;

    // With a name, opens the file ("rb+") and keeps it with the settings;
    // with null, lays the report out again from the kept file. False, the
    // report empty, when there is no file or it does not read (the read
    // error then shown).
    bool BuildStrengthReport(const char* path, TStrengthReportSettings* settings);
    // False, the report empty, when the file cannot be opened.
    bool BuildLimitLoadReport(const char* path);

    // The main window's print and save-as commands on this window.
    void PrintReport();
    void PrintReport(QPrinter& printer);
    // By the name's extension: ".pdf" or ".html"/".htm"; false for any other
    // or when the file cannot be written.
    bool SaveAs(const std::string& path);
    void SaveAsActionExecute();
    // Runs the window's action of the same name; copies its state back.
    void ForwardActionExecute(QAction* action);
    void ForwardActionUpdate(QAction* action);

    // The element library's settings dialog on the shown strength report;
    // a changed record is kept, written into the file and laid out again.
    void EditReportSettings();
    void SetupActionUpdate();

    // Ctrl+F opens the search, F3 searches on; true when handled.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void Find();
    // The next place of the search text (wrapping round); false when none.
    bool FindNext();
    void frxPreviewDblClick();

    QTextDocument* GetDocument() const { return Document.get(); }
    QPrintPreviewWidget* GetPreview() const { return Preview; }
    QLineEdit* GetFindEdit() const { return FindEdit; }
    const TReportPage& GetPage() const { return Page; }
    TStrengthReportSettings* GetSettings() const { return Settings; }

    // Ports: a message box for read errors, the program's document marked
    // modified. Tests put recorders in them.
    std::function<void(const std::string& text)> ShowMessage;
    std::function<void()> SetModified;
    // The print dialog of PrintReport; true to print on the printer as set.
    std::function<bool(QPrinter& printer)> ChoosePrinter;

    QAction* SaveAsAction = nullptr;
    QAction* PrintAction = nullptr;
    QAction* PrintPreviewAction = nullptr;
    QAction* SetupAction = nullptr;
    // For the main window's menu bar: "Редактор" (group 100) and "Вид"
    // (group 200); the main window's own view items follow the separator.
    QMenu* EditMenu = nullptr;
    QMenu* ViewMenu = nullptr;

    // The header of the strength file last read.
    std::int32_t Release = 0;
    std::int32_t NormCode = 0;
    std::string Title;
    std::int32_t RowCount = 0;
    std::int32_t ActionCount = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPage(const TReportPage& page);
    void CloseFile();
    void WatchPreview();
    void BuildMenus();

    std::unique_ptr<QTextDocument> Document;
    std::unique_ptr<QPrinter> PreviewPrinter;
    QPrintPreviewWidget* Preview = nullptr;
    QLineEdit* FindEdit = nullptr;
    TReportRender Render;
    TReportPage Page;
    std::FILE* File = nullptr;
    TStrengthReportSettings* Settings = nullptr; // not owned
    TStrengthFileLayout Layout;
    int FindPosition = 0;
};
