#pragma once
// The program's guide: HTML pages in the "help" folder beside the program,
// shown in a window of their own. The folder's "contexts.txt" leads each
// help context a window carries to its page; F1 anywhere shows the page of
// the nearest window that names one.
#include <map>
#include <string>

#include <QDialog>

class QApplication;
class QTextBrowser;
class QWidget;

// The program folder's "help/" (with its separator), or the folder set.
std::string GetHelpFolder();
// Another folder of the guide (with its separator); "" the program's again.
void SetHelpFolder(const std::string& folder);
// "contexts.txt" of the folder: context number to page file name. Lines
// "<number> <page>"; '#' starts a comment. Empty when the file is missing.
std::map<int, std::string> ReadHelpContexts(const std::string& folder);
// The page of a context; "" for one the guide does not name.
std::string HelpPageOfContext(int context);

// The contents page, the overview and the page of the FE window.
inline constexpr const char* HelpContentsPage = "index.html";
inline constexpr const char* HelpOverviewPage = "overview.html";
inline constexpr const char* HelpFittingPage = "fitting-fe.html";

class THelpWindow : public QDialog {
public:
    explicit THelpWindow(QWidget* owner = nullptr);
    // False, with the missing file said in the window, when the page is not there.
    bool OpenPage(const std::string& page);
    QTextBrowser* Browser = nullptr;
    // The file name of the page shown.
    std::string ShownPage;
};

// The one viewer window, made on first use.
// The viewer's title in the edition mode.
std::string HelpTitle(int mode);
THelpWindow& GetHelpViewer();
// Shows the page in the viewer, raised; false when it is missing.
bool ShowHelpPage(const std::string& page);
// Shows the context's page, the contents for a context the guide does not
// name (0 included).
bool ShowHelpContext(int context);
// The help context of the widget or the nearest of its parents that names
// one (the "HelpContext" property or the window's own member); 0 for none.
int FindHelpContext(const QWidget* widget);
// The page for F1 on the widget: its context's page, else the page of the
// kind of window it lies in, else the contents.
std::string HelpPageForWidget(const QWidget* widget);
// F1 anywhere in the application opens the page of the focused window;
// the guide's request is the one the forms with help call.
void InstallHelpKey(QApplication& application);
