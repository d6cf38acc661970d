/*
 * Shows an HTML file from disk in a text browser widget, reading and decoding the bytes itself.
 * Navigate serves a first page and a clicked link alike: it turns the address into a local path,
 * decodes the file, sets the folder that relative names resolve against, and then hands over the
 * text. FileName, set there, stays empty until a page has loaded, and searching and saving wait
 * for it. The save, print and preview dialogs run through replaceable function members.
 */
#include "HTMLViewWnd.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <fstream>
#include <iterator>

#include "ControlDialogs.h"
#include "Cp1251.h"
#include "FileUtilities.h"
#include "ForwardAction.h"
#include "HtmlCharset.h"
#include "QtText.h"
#include "TextFiles.h"
#include "TextFindDlg.h"

namespace {

// Resources come from local files only, relative ones from the page's folder.
class TLocalBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QUrl Base;

    // Base must be set before the page text, as relative names are looked up against it here. A
    // name that does not lead to a local file, or a file that cannot be opened, gives an empty
    // QVariant, and the page shows without it.
    QVariant loadResource(int type, const QUrl& name) override
    {
        (void)type;
        const QUrl url = name.isRelative() ? Base.resolved(name) : name;
        if (!url.isLocalFile())
            return {};
        QFile file(url.toLocalFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }
};

const char* const SizeCaptions[5] = {"Самый мелкий", "Мелкий", "Средний", "Крупный", "Самый крупный"};
constexpr int DefaultTextSize = 3;
constexpr qreal PointsPerStep = 2;

QString LocalPathOf(const std::string& address)
{
    const QString text = ToQString(address);
    if (text.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive))
        return QUrl(text).toLocalFile();
    const QUrl url(text);
    // "c:..." style drive letters aside, any other scheme is a network address.
    if (url.isValid() && url.scheme().size() > 1)
        return {};
    return QString::fromStdString(Cp1251ToUtf8(address));
}

} // namespace

THTMLViewWnd::THTMLViewWnd(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(ToQString("Просмотр HTML-файлов"));
    auto* browser = new TLocalBrowser(this);
    // The browser must not follow links by itself: it would load the file without Navigate's
    // decoding and leave Base and FileName at the old page. anchorClicked is still emitted, and
    // LinkClicked takes over.
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    CppWebBrowser1 = browser;
    BasePointSize = CppWebBrowser1->font().pointSizeF();
    // Qt gives -1 here for a font sized in pixels, and the size steps need a base in points.
    if (BasePointSize <= 0)
        BasePointSize = 10;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CppWebBrowser1);
    connect(CppWebBrowser1, &QTextBrowser::anchorClicked, this, &THTMLViewWnd::LinkClicked);

    Copy1 = MakeAction("Copy1", "Копировать");
    Copy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    SelectAll1 = MakeAction("SelectAll1", "Выделить все");
    SelectAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    Find1 = MakeAction("Find1", "Найти...");
    // U+0410 is the Cyrillic А, the letter on the F key in the Russian layout, so the shortcut
    // works in both layouts.
    Find1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::CTRL | Qt::Key(0x0410))});
    SaveAsAction = MakeAction("SaveAsAction", "Сохранить как...");
    PrintAction = MakeAction("PrintAction", "Печать");
    PrintPreviewAction = MakeAction("PrintPreviewAction", "Предварительный просмотр");
    connect(Copy1, &QAction::triggered, this, &THTMLViewWnd::Copy1Click);
    connect(SelectAll1, &QAction::triggered, this, &THTMLViewWnd::SelectAll1Click);
    connect(Find1, &QAction::triggered, this, &THTMLViewWnd::Find1Click);
    connect(SaveAsAction, &QAction::triggered, this, &THTMLViewWnd::SaveAsActionExecute);
    connect(PrintAction, &QAction::triggered, this, &THTMLViewWnd::PrintActionExecute);
    connect(PrintPreviewAction, &QAction::triggered, this, &THTMLViewWnd::PrintPreviewActionExecute);

    EditMenu = new QMenu(ToQString("Редактор"), this);
    EditMenu->addActions({Copy1, SelectAll1, Find1});
    ViewMenu = new QMenu(ToQString("Вид"), this);
    // Merged into the main menu bar by these groups while the window is active.
    EditMenu->setProperty("GroupIndex", 100);
    ViewMenu->setProperty("GroupIndex", 200);
    Font1 = ViewMenu->addMenu(ToQString("Размер шрифта"));
    auto* sizes = new QActionGroup(this);
    // Counting down puts the largest size at the top of the menu, while FileSizeActions stays
    // indexed by size.
    for (int size = 4; size >= 0; --size) {
        const std::string name = "FileSize" + std::to_string(size) + "Action";
        QAction* action = MakeAction(name.c_str(), SizeCaptions[size]);
        action->setCheckable(true);
        action->setData(size);
        sizes->addAction(action);
        Font1->addAction(action);
        FileSizeActions[size] = action;
        connect(action, &QAction::triggered, this, [this, action] { FileSizeActionExecute(*action); });
    }

    ExecuteSaveDialog = [this](std::string& path) {
        QFileDialog dialog(this, ToQString("Сохранить как"), QString::fromStdString(Cp1251ToUtf8(path)));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("html"));
        dialog.setNameFilters({ToQString("HTML-файлы (*.html *.htm)"), ToQString("Все файлы (*)")});
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        path = Utf8ToCp1251(dialog.selectedFiles().first().toStdString());
        return true;
    };
    ExecutePrintDialog = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    ExecutePrintPreview = [this](const std::function<void(QPrinter*)>& paint) {
        QPrinter printer(QPrinter::HighResolution);
        QPrintPreviewDialog preview(&printer, this);
        connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&paint](QPrinter* target) { paint(target); });
        preview.exec();
    };
    for (QAction* action : FileSizeActions)
        FileSizeActionUpdate(*action);
}

QAction* THTMLViewWnd::MakeAction(const char* name, const char* caption)
{
    auto* action = new QAction(ToQString(caption), this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    return action;
}

// Everything that can make it return false comes before the first change to the browser, so a
// failure leaves page, caption and FileName as they were.
bool THTMLViewWnd::Navigate(const std::string& address, bool captionFlag)
{
    const QString local = LocalPathOf(address);
    if (local.isEmpty())
        return false;
    std::ifstream file(local.toStdString(), std::ios::binary);
    if (!file)
        return false;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return false;
    QString html;
    if (HtmlDeclaresUtf8(bytes)) {
        if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
            bytes.erase(0, 3);
        html = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    } else {
        html = ToQString(bytes);
    }
    const QFileInfo info(local);
    auto* browser = static_cast<TLocalBrowser*>(CppWebBrowser1);
    // The slash at the end matters: QUrl replaces what follows the last slash, so "pic.png"
    // against /docs/rep/ gives /docs/rep/pic.png, but against /docs/rep it would give
    // /docs/pic.png.
    browser->Base = QUrl::fromLocalFile(info.absolutePath() + QLatin1Char('/'));
    browser->document()->setBaseUrl(browser->Base);
    browser->setSearchPaths({info.absolutePath()});
    browser->setHtml(html);
    FileName = Utf8ToCp1251(info.absoluteFilePath().toStdString());
    if (captionFlag)
        setWindowTitle(ToQString(address));
    // A followed link comes through here too, so a size picked by the user lasts until the next
    // page.
    SetTextSize(DefaultTextSize);
    return true;
}

void THTMLViewWnd::LinkClicked(const QUrl& link)
{
    auto* browser = static_cast<TLocalBrowser*>(CppWebBrowser1);
    if (link.isRelative() && link.path().isEmpty()) {
        if (link.hasFragment())
            browser->scrollToAnchor(link.fragment());
        return;
    }
    const QUrl target = link.isRelative() ? browser->Base.resolved(link) : link;
    if (!target.isLocalFile())
        return;
    const QString path = target.toLocalFile();
    if (!QFileInfo(path).isFile())
        return;
    // toLocalFile has dropped the fragment, so it is applied after the load, when the new page's
    // anchors exist. The caption flag is false, so the window keeps the title it was opened with.
    if (Navigate(Utf8ToCp1251(path.toStdString()), false) && target.hasFragment())
        browser->scrollToAnchor(target.fragment());
}

void THTMLViewWnd::Copy1Click()
{
    CppWebBrowser1->copy();
}

void THTMLViewWnd::SelectAll1Click()
{
    CppWebBrowser1->selectAll();
}

void THTMLViewWnd::Find1Click()
{
    if (FileName.empty())
        return;
    if (FindDialog1 == nullptr) {
        FindDialog1 = new TTextFindDlg(this);
        FindDialog1->OnFind = [this](const std::string& text, bool down) { FindInDocument(text, down); };
    }
    FindDialog1->show();
    FindDialog1->raise();
}

void THTMLViewWnd::FindInDocument(const std::string& text, bool down)
{
    if (text.empty())
        return;
    QTextDocument::FindFlags flags = QTextDocument::FindCaseSensitively;
    if (!down)
        flags |= QTextDocument::FindBackward;
    // The search starts at the text cursor and selects what it finds, so a repeated call moves on
    // to the next match. It does not wrap round at the end of the document.
    CppWebBrowser1->find(ToQString(text), flags);
}

void THTMLViewWnd::SetTextSize(int size)
{
    if (size < 0 || size > 4)
        return;
    TextSize = size;
    QFont font = CppWebBrowser1->font();
    // Size 3 is the base size and a step is two points: with a base of 10, sizes 0 to 4 give 4, 6,
    // 8, 10 and 12. The floor of 1 is for small bases: 5 at size 0 would come to -1, which Qt does
    // not accept.
    font.setPointSizeF(std::max<qreal>(1, BasePointSize + PointsPerStep * (size - DefaultTextSize)));
    CppWebBrowser1->setFont(font);
    for (QAction* action : FileSizeActions)
        if (action != nullptr)
            FileSizeActionUpdate(*action);
}

void THTMLViewWnd::FileSizeActionExecute(QAction& action)
{
    SetTextSize(action.data().toInt());
}

void THTMLViewWnd::FileSizeActionUpdate(QAction& action)
{
    // setChecked does not emit triggered, so refreshing the marks does not call SetTextSize again.
    action.setChecked(action.data().toInt() == TextSize);
}

void THTMLViewWnd::SaveAsActionExecute()
{
    if (FileName.empty() || !ExecuteSaveDialog)
        return;
    std::string target = FileName;
    // The current path is offered as the suggestion; when it comes back unchanged there is nothing
    // to copy.
    if (!ExecuteSaveDialog(target) || target == FileName)
        return;
    if (!CopyFileOverwrite(FileName.c_str(), target.c_str()))
        ShowAppMessage(("Не удается сохранить файл " + target).c_str(), nullptr, mbOk | mbIconError);
}

void THTMLViewWnd::PrintActionExecute()
{
    QPrinter printer(QPrinter::HighResolution);
    if (ExecutePrintDialog && ExecutePrintDialog(printer))
        CppWebBrowser1->document()->print(&printer);
}

void THTMLViewWnd::PrintPreviewActionExecute()
{
    // The preview may ask for the pages more than once, for example when its page setup changes,
    // so it gets a function and not a finished print.
    if (ExecutePrintPreview)
        ExecutePrintPreview([this](QPrinter* printer) { CppWebBrowser1->document()->print(printer); });
}

void THTMLViewWnd::ForwardActionExecute(QAction& action)
{
    ::ForwardActionExecute(*this, action);
}

void THTMLViewWnd::ForwardActionUpdate(QAction& action)
{
    ::ForwardActionUpdate(*this, action);
}

THTMLViewWnd* OpenHTMLViewWnd(const std::string& path)
{
    auto* window = new THTMLViewWnd;
    if (!window->Navigate(path, true)) {
        delete window;
        return nullptr;
    }
    if (QMdiArea* area = GetTextWindowArea()) {
        // The area wraps the viewer in a subwindow that becomes its parent, so the delete-on-close
        // mark goes on the subwindow and the viewer dies with it. The returned pointer is good
        // until the window closes.
        QMdiSubWindow* sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        area->setActiveSubWindow(sub);
    } else {
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    return window;
}
