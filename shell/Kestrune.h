#pragma once
// The program's entry: the edition mode from the command line, the
// application object, the sibling element libraries, the unit tables and
// settings, the main window and the message loop; or, for the batch switches,
// the solver data file of a project without any window.
#include <QApplication>
#include <string>
#include <vector>

class TMainForm;
class TPipelineDoc;

// What the mode fixes at start.
struct TEditionChoice {
    int Mode = 0;
    std::string Title;    // CP1251, "КЕСТРУН'2025"
    std::string HelpFile; // the program folder joined with the help file's name
    int Icon = 0;         // resource id; 0 keeps the main form's
};
TEditionChoice ChooseEdition(const std::vector<std::string>& arguments, const std::string& programFolder);

// "-stac", "-form", "-seism", "-vibr", "-dyn" or "-cmpstac" as argument 1.
bool IsBatchCommandLine(const std::vector<std::string>& arguments);
// The batch run: 0, or 888 when the project cannot be loaded.
int RunBatch(const std::vector<std::string>& arguments);
// Linux exit codes are 8 bits: 888 reaches a caller as 120.
int ExitCodeOf(int code);

// The element libraries are told the units and the balloon callback (code 8
// and 9), the window handle (code 2); the first one later the mode (34, 35).
void InitElementLibraries(void* windowHandle);
void TellLibraryEditionMode(int mode);
// What code 9 hands the libraries: their notices go to the tray balloon.
extern "C" void ElementLibraryBalloon(const char* text, const char* title, int icon);

// Nothing thrown leaves an event handler: the core's texts and any standard
// exception are shown in a message box with the application title.
class TKestruneApplication : public QApplication {
public:
    TKestruneApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Qt's own windows (file, print and colour dialogs, the buttons of message
// boxes) speak Russian: Qt's translations from its translations folder, and
// Qt's own dialogs in place of any native ones, whose texts would not be.
// Once per application; false when no Russian translation was found.
bool InstallQtTranslations();

// FE views find the FE part of the project document they are given, and a
// new one starts with that of the current document.
void InstallGridViewHooks();

// The window's part of the start: settings, main window, the file on the
// command line. The document must outlive the window.
TMainForm* StartMainWindow(TPipelineDoc& document, const std::vector<std::string>& arguments, bool withGLControl);
// The same in two steps: the frame, to be shown at once, then the rest.
TMainForm* OpenMainWindow(TPipelineDoc& document, const std::vector<std::string>& arguments);
void FinishMainWindow(TMainForm& form, const std::vector<std::string>& arguments, bool withGLControl);
// The whole program; returns the process's exit code.
int KestruneMain(int argc, char** argv);
