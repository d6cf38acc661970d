/*
 * Finds the help page for a widget and shows it in one shared window. F1 reaches the
 * application-wide filter, which climbs from the widget through its parents for a context number,
 * looks the number up in the folder's contexts.txt, falls back to a page for the kind of window,
 * and at last to the contents page. Requests by number enter through ShowHelpContext and join the
 * same path at ShowHelpPage. The viewer pointer, the chosen folder and the context table are
 * function statics that last between calls.
 */
#include "HelpViewer.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <fstream>
#include <sstream>

#include "CalcParamWnd.h"
#include "ChartModule.h"
#include "ChildProcess.h"
#include "CopyFlagDlg.h"
#include "CreateGridDlg.h"
#include "FragmentForm.h"
#include "FrameDlg.h"
#include "GridListDlg.h"
#include "GridWnd.h"
#include "HelpFrm.h"
#include "MSEsDlg.h"
#include "MainForm.h"
#include "NewAreaDlg.h"
#include "NodeDialogs.h"
#include "PanelVvoda.h"
#include "ParamAutoMass.h"
#include "PartDlg.h"
#include "PipelineView.h"
#include "PipelineWnd.h"
#include "Podval.h"
#include "PodborDlg.h"
#include "ProjectView.h"
#include "PrpPage.h"
#include "ProgramSettings.h"
#include "QtText.h"
#include "BaseResultDialog.h"
#include "RazbivkaDlg.h"
#include "ReportWnd.h"
#include "SectionWnd.h"
#include "ShowTypeDlg.h"
#include "TransformDialogs.h"

namespace {

// The application deletes its top-level windows as it goes, the viewer
// with them.
QPointer<THelpWindow>& Viewer()
{
    // QPointer turns null when the window is destroyed, also as the child of a dialog, and
    // GetHelpViewer then makes a new one.
    static QPointer<THelpWindow> viewer;
    return viewer;
}

template <class T>
int MemberContext(const QWidget* widget)
{
    const auto* window = dynamic_cast<const T*>(widget);
    return window != nullptr ? window->HelpContext : 0;
}

// The windows that keep their context in a member rather than in the
// "HelpContext" property.
int OwnContext(const QWidget* widget)
{
    if (const auto* calc = dynamic_cast<const TCalcParamWnd*>(widget))
        return calc->GetHelpContext();
    if (const auto* frame = dynamic_cast<const TFrameDlg*>(widget))
        return frame->GetHelpContext();
    if (const auto* page = dynamic_cast<const TPrpPage*>(widget))
        return page->GetHelpContext();
    if (const auto* masses = dynamic_cast<const TParamAutoMassDlg*>(widget))
        return masses->GetHelpContext();
    if (const auto* result = dynamic_cast<const TResultListForm*>(widget))
        return result->Record.HelpContext;
    // A zero passes on to the next type here, while the casts above return at once, zero or not.
    for (const int context :
         {MemberContext<THelpForm>(widget), MemberContext<TPodborDlg>(widget), MemberContext<TMSEsDlg>(widget),
          MemberContext<TGridListDlg>(widget), MemberContext<TVectorDlg>(widget), MemberContext<TInsDlg>(widget),
          MemberContext<TBreakDlg>(widget), MemberContext<TNumberDlg>(widget), MemberContext<TFindSEDlg>(widget),
          MemberContext<TRazbivkaDlg>(widget), MemberContext<TCopyFlagDlg>(widget), MemberContext<TPartDlg>(widget),
          MemberContext<TFragmentForm>(widget), MemberContext<TNewAreaDlg>(widget), MemberContext<TShowTypeDlg>(widget),
          MemberContext<TCreateGridDlg>(widget)})
        if (context != 0)
            return context;
    return 0;
}

// The page of the kind of window, for the windows that carry no context.
const char* KindPage(const QWidget* widget)
{
    // The project's window shows the pipeline or, when its FE part is
    // active, the FE model of a fitting; a window of a bare FE view is a
    // fitting's.
    if (const auto* window = dynamic_cast<const TOpenGLWnd*>(widget)) {
        if (const auto* project = dynamic_cast<const TProjectView*>(window->GetView()))
            return project->FEPartActive() ? HelpFittingPage : "pipeline-window.html";
        // A TGridWnd over a pipeline view is left to the TPipelineWnd test below, which it passes
        // by inheritance. This test has to come first, or a fitting's window would get the
        // pipeline page too.
        if (dynamic_cast<const TGridWnd*>(widget) != nullptr &&
            dynamic_cast<const TPipelineView*>(window->GetView()) == nullptr)
            return HelpFittingPage;
    }
    if (dynamic_cast<const TSectionWnd*>(widget) != nullptr || IsGraphWindow(widget) ||
        dynamic_cast<const TReportWnd*>(widget) != nullptr)
        return "results.html";
    if (dynamic_cast<const TPipelineWnd*>(widget) != nullptr)
        return "pipeline-window.html";
    if (dynamic_cast<const TPanelVvoda*>(widget) != nullptr)
        return "input-panel.html";
    if (dynamic_cast<const TPodval*>(widget) != nullptr || dynamic_cast<const TMainForm*>(widget) != nullptr)
        return "main-window.html";
    return nullptr;
}

class THelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
            static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
            return false;
        // The filter also sees key presses on their way to objects that are not widgets, such as
        // the QWindow of a top-level window. Those are let through, and the press comes again for
        // the focused widget.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr)
            return false;
        ShowHelpPage(HelpPageForWidget(widget));
        // Taking the key stops it from passing on to the parent widgets, where the filter would
        // open the help again.
        return true;
    }
};

} // namespace

std::string& SetFolder()
{
    static std::string folder;
    return folder;
}

std::string GetHelpFolder()
{
    // Page names are appended directly, so the folder has to end in a separator: "help/" +
    // "index.html".
    return SetFolder().empty() ? GetProgramFileFolder() + "help/" : SetFolder();
}

void SetHelpFolder(const std::string& folder)
{
    // The context table needs no reset here, as HelpPageOfContext compares folders on its next
    // call.
    SetFolder() = folder;
    if (!Viewer().isNull())
        Viewer()->Browser->setSearchPaths({QString::fromStdString(GetHelpFolder())});
}

std::map<int, std::string> ReadHelpContexts(const std::string& folder)
{
    std::map<int, std::string> contexts;
    std::ifstream in(folder + "contexts.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (const std::size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream fields(line);
        int context = 0;
        std::string page;
        // "120 part.html # note" gives 120 and part.html. A line without a leading number or
        // without a page is passed over, and a number listed twice keeps its last page.
        if (fields >> context >> page)
            contexts[context] = page;
    }
    return contexts;
}

std::string HelpPageOfContext(int context)
{
    // Read once for each folder the guide is taken from.
    static std::string folder;
    static std::map<int, std::string> contexts;
    // The remembered folder starts empty and GetHelpFolder never gives an empty string, so the
    // first call reads the file. Changes to the file in the same folder are not noticed
    // afterwards.
    if (folder != GetHelpFolder()) {
        folder = GetHelpFolder();
        contexts = ReadHelpContexts(folder);
    }
    const auto found = contexts.find(context);
    return found != contexts.end() ? found->second : std::string();
}

THelpWindow::THelpWindow(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(ToQString(HelpTitle(EditionMode)));
    // A reference beside the work: it does not block the window it explains.
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    Browser->setOpenLinks(true);
    Browser->setOpenExternalLinks(false);
    Browser->setSearchPaths({QString::fromStdString(GetHelpFolder())});
    layout->addWidget(Browser);
    auto* contents = new QPushButton(ToQString("Содержание"), this);
    contents->setObjectName(QStringLiteral("HelpContentsButton"));
    connect(contents, &QPushButton::clicked, this, [this] { OpenPage(HelpContentsPage); });
    auto* close = new QPushButton(ToQString("Закрыть"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Links clicked in the page are followed by the browser without OpenPage, so this keeps
    // ShownPage in step.
    connect(Browser, &QTextBrowser::sourceChanged, this,
            [this](const QUrl& url) { ShownPage = url.fileName().toStdString(); });
    resize(720, 600);
}

bool THelpWindow::OpenPage(const std::string& page)
{
    const QString path = QString::fromStdString(GetHelpFolder() + page);
    // An empty name has to be caught apart, since the path would then be the folder, which can
    // exist.
    if (page.empty() || !QFile::exists(path)) {
        ShownPage.clear();
        // One arg call fills both places, so a "%2" inside the page name is not taken for the
        // second one.
        Browser->setHtml(ToQString("<p>Страница справки <b>%1</b> не найдена в папке %2.</p>")
                             .arg(QString::fromStdString(page).toHtmlEscaped(),
                                  QString::fromStdString(GetHelpFolder()).toHtmlEscaped()));
        return false;
    }
    Browser->setSource(QUrl::fromLocalFile(path));
    ShownPage = page;
    return true;
}

std::string HelpTitle(int mode)
{
    // The structures edition has its own help; the combined one the pipe program's.
    return mode == 1 ? "Справка ОРВИЯ-ВЕЛТОР" : "Справка КЕСТРУН";
}

THelpWindow& GetHelpViewer()
{
    if (Viewer().isNull())
        Viewer() = new THelpWindow();
    // Set on each call, so that the title follows EditionMode after the window was made.
    Viewer()->setWindowTitle(ToQString(HelpTitle(EditionMode)));
    return *Viewer();
}

bool ShowHelpPage(const std::string& page)
{
    THelpWindow& viewer = GetHelpViewer();
    // A modal dialog blocks every window but its own: the guide opened from
    // it goes with it, so that it can be read and scrolled there.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == &viewer)
        modal = nullptr;
    if (viewer.parentWidget() != modal) {
        const Qt::WindowFlags flags = viewer.windowFlags();
        // Passing the flags keeps the viewer a window; without them it would be embedded in the
        // dialog. setParent also hides the widget, hence the show below. With no modal dialog
        // open, the parent becomes null again.
        viewer.setParent(modal, flags);
    }
    const bool found = viewer.OpenPage(page);
    viewer.show();
    viewer.raise();
    viewer.activateWindow();
    return found;
}

bool ShowHelpContext(int context)
{
    const std::string page = HelpPageOfContext(context);
    return ShowHelpPage(page.empty() ? HelpContentsPage : page);
}

int FindHelpContext(const QWidget* widget)
{
    // parentWidget also leads from a dialog to its owner, so a dialog without a context takes its
    // owner's. On each level the property is asked before the member, and 0 counts as none: for an
    // edit in a TPartDlg whose HelpContext is 30, the edit gives 0 and the dialog 30.
    for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        bool number = false;
        const int property = at->property("HelpContext").toInt(&number);
        if (number && property != 0)
            return property;
        if (const int own = OwnContext(at); own != 0)
            return own;
    }
    return 0;
}

std::string HelpPageForWidget(const QWidget* widget)
{
    if (const int context = FindHelpContext(widget); context != 0) {
        // A number missing from contexts.txt does not end the search; the kind of window is tried
        // next.
        if (std::string page = HelpPageOfContext(context); !page.empty())
            return page;
    }
    for (const QWidget* at = widget; at != nullptr; at = at->parentWidget())
        if (const char* page = KindPage(at))
            return page;
    // A child window of the main window lies in its MDI area.
    if (auto* main = qobject_cast<QMainWindow*>(QApplication::activeWindow()))
        if (const char* page = KindPage(main))
            return page;
    return HelpContentsPage;
}

void InstallHelpKey(QApplication& application)
{
    static THelpKeyFilter* filter = nullptr;
    // A second call must not add a second filter; the application owns the one made.
    if (filter == nullptr) {
        filter = new THelpKeyFilter(&application);
        application.installEventFilter(filter);
    }
    SetHelpRequest([](int context) { ShowHelpContext(context); });
}
