/*
 * Shows one report page in a print preview, laid out in a single text document that the preview,
 * the printer, the PDF export and the search all share. Both build methods end in ShowPage, which
 * renders the page into that document and makes the preview paint itself by printing it. A
 * strength report keeps its file open and borrows the caller's settings record, so changed
 * settings can be written back and laid out again without a path; that record has to outlive its
 * use here. A limit-load report drops both, which disables the settings action.
 */
#include "ReportWnd.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <ctime>

#include "Cp1251.h"
#include "ForwardAction.h"
#include "FileBlocks.h"
#include "LimitLoad.h"
#include "NormTable.h"
#include "PathNames.h"
#include "QtText.h"
#include "StrengthReport.h"
#include "TextError.h"

namespace {

// The path is in code page 1251 while fopen is given UTF-8, so it is converted first. Null comes
// back when the file cannot be opened.
std::FILE* OpenFile(const char* path, const char* mode)
{
    return std::fopen(Cp1251ToUtf8(path).c_str(), mode);
}

// localtime_r fills the caller's own record, so the result does not depend on the static buffer of
// localtime.
std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// The object name is the key by which ForwardActionExecute and ForwardActionUpdate find the
// action, and they look among direct children, so the owner is made its parent. That parent also
// deletes it.
QAction* MakeAction(QWidget* owner, const char* name, const char* caption)
{
    auto* action = new QAction(ToQString(caption), owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(ToQString(caption));
    owner->addAction(action);
    return action;
}

} // namespace

TReportWnd::TReportWnd(const std::string& documentPath, QWidget* parent)
    : QWidget(parent), Document(std::make_unique<QTextDocument>()),
      PreviewPrinter(std::make_unique<QPrinter>(QPrinter::ScreenResolution))
{
    std::string name = GetFileNamePart(documentPath.c_str());
    // Just the last extension goes: "line.v2.dat" is titled "line.v2", and a name without a dot
    // stays whole.
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos)
        name.erase(dot);
    setWindowTitle(ToQString(name + ". Отчёт"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FindEdit = new QLineEdit(this);
    FindEdit->hide();
    layout->addWidget(FindEdit);
    Preview = new QPrintPreviewWidget(PreviewPrinter.get(), this);
    layout->addWidget(Preview);
    // The preview has no content of its own: each time it needs its pages it asks here, and gets
    // whatever the document holds at that moment.
    connect(Preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        Render.Print(*printer, *Document);
    });
    connect(FindEdit, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    SaveAsAction = MakeAction(this, "SaveAsAction", "Сохранить как...");
    PrintAction = MakeAction(this, "PrintAction", "Печать");
    PrintPreviewAction = MakeAction(this, "PrintPreviewAction", "Предварительный просмотр");
    SetupAction = MakeAction(this, "SetupAction", "Настройка...");
    connect(SaveAsAction, &QAction::triggered, this, [this] { SaveAsActionExecute(); });
    connect(SetupAction, &QAction::triggered, this, [this] { EditReportSettings(); });
    SetupActionUpdate();
    BuildMenus();
    // A default that can be replaced once the window is made; PrintReport prints nothing when it
    // is empty or returns false.
    ChoosePrinter = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };
    ShowMessage = [this](const std::string& text) {
        QMessageBox::warning(this, windowTitle(), ToQString(text));
    };
    WatchPreview();
}

TReportWnd::~TReportWnd()
{
    CloseFile();
}

void TReportWnd::BuildMenus()
{
    EditMenu = new QMenu(ToQString("Редактор"), this);
    EditMenu->setProperty("GroupIndex", 100);
    struct TItem {
        const char* Caption;
        QKeySequence Keys;
    };
    for (const TItem& item : {TItem{"Вырезать", QKeySequence(Qt::CTRL | Qt::Key_X)},
                              TItem{"Копировать", QKeySequence(Qt::CTRL | Qt::Key_C)},
                              TItem{"Вставить", QKeySequence(Qt::CTRL | Qt::Key_V)},
                              TItem{"Выделить все", QKeySequence(Qt::CTRL | Qt::Key_A)}})
        EditMenu->addAction(ToQString(item.Caption))->setShortcut(item.Keys);
    EditMenu->addSeparator();
    // The keys themselves are the window's (FormKeyDown); the items show them.
    EditMenu->addAction(ToQString("Найти.."), this, [this] { Find(); })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    EditMenu->addAction(ToQString("Найти далее"), this, [this] { FindNext(); })->setShortcut(QKeySequence(Qt::Key_F3));
    // With this context a shortcut answers only while a widget holding the action has the focus.
    // Under the default window context Ctrl+F and F3 could be taken as shortcuts before
    // FormKeyDown sees them.
    for (QAction* action : EditMenu->actions())
        action->setShortcutContext(Qt::WidgetShortcut);
    ViewMenu = new QMenu(ToQString("Вид"), this);
    ViewMenu->setProperty("GroupIndex", 200);
    ViewMenu->addAction(SetupAction);
    AddMainViewItems(*ViewMenu, true);
}

// A filter on the preview does not cover its inner widgets, which get the clicks and keys first,
// so each descendant gets one too. Widgets added to the preview after this call are not watched.
void TReportWnd::WatchPreview()
{
    Preview->installEventFilter(this);
    for (QWidget* child : Preview->findChildren<QWidget*>())
        child->installEventFilter(this);
}

// File is nulled after closing, so a new build, the close event and the destructor can each call
// this without closing one stream twice.
void TReportWnd::CloseFile()
{
    CloseStream(File);
    File = nullptr;
}

// The order matters: the document must be complete before updatePreview, because the repaint
// prints it. The page is also kept, since BuildStrengthReport takes its return value from it.
void TReportWnd::ShowPage(const TReportPage& page)
{
    Page = page;
    Document->clear();
    Render.Render(Page, *Document);
    // A position in the former text means nothing in the new one, so the next search starts at the
    // top.
    FindPosition = 0;
    // What the page reads, for those who cannot see the preview's picture.
    Preview->setAccessibleDescription(Document->toPlainText());
    Preview->updatePreview();
}

bool TReportWnd::BuildStrengthReport(const char* path, TStrengthReportSettings* settings)
{
    // A path replaces the file and forgets the settings until the new one has been read. A null
    // path keeps File and Layout from the last opening, which is how EditReportSettings lays the
    // report out again.
    if (path != nullptr) {
        CloseFile();
        Settings = nullptr;
        // This mode reads and writes an existing file and does not create one; writing is needed
        // because changed settings go back into the same stream.
        File = OpenFile(path, "rb+");
    }
    if (File == nullptr || settings == nullptr) {
        ShowPage(TReportPage{});
        SetupActionUpdate();
        return false;
    }
    try {
        // The layout is read once per opened file; a rebuild goes on with the stored one.
        if (path != nullptr)
            Layout = ReadStrengthFileLayout(File, *settings);
        TStrengthFileData data;
        ReadStrengthFile(File, Layout, data);
        // Settings and the header fields are set once the rows have been read, so a read that
        // throws leaves the header of the previous report in place.
        Settings = settings;
        Release = data.Release;
        NormCode = data.NormCode;
        Title = data.Title;
        RowCount = static_cast<std::int32_t>(data.Rows.size());
        ActionCount = data.ActionCount;
        TReportPage page;
        TQtTextMeasure measure;
        ComposeStrengthReport(data, *settings, {GetNormBranchName, GetNormDocumentName}, measure, LocalNow(), page);
        ShowPage(page);
    } catch (const CTextError& error) {
        // A file that does not read shows nothing and is not kept.
        CloseFile();
        // Composing can also throw after Settings was set above, so it is cleared again here,
        // together with the file.
        Settings = nullptr;
        ShowPage(TReportPage{});
        if (ShowMessage)
            ShowMessage(error.Text());
    }
    SetupActionUpdate();
    // Page is what ShowPage stored last, so one test covers both outcomes: the empty page of a
    // failed read and a page composed from the data.
    return !Page.IsEmpty();
}

// The kept strength file and its settings go before the new file is opened, so they are gone even
// if that opening fails. Unlike the strength report, success here means that the file opened,
// whatever the page holds.
bool TReportWnd::BuildLimitLoadReport(const char* path)
{
    CloseFile();
    Settings = nullptr;
    SetupActionUpdate();
    std::FILE* stream = OpenFile(path, "r");
    if (stream == nullptr) {
        ShowPage(TReportPage{});
        return false;
    }
    TLimitLoadSteps steps;
    ReadLimitLoadFile(stream, steps);
    // The steps are in memory by now, so composing the page needs no open stream.
    std::fclose(stream);
    TReportPage page;
    ComposeLimitLoadReport(steps, ComputeLimitLoad(steps), page);
    ShowPage(page);
    return true;
}

void TReportWnd::PrintReport()
{
    // The preview's printer works at screen resolution; a separate one at the device's own
    // resolution is made for each print.
    QPrinter printer(QPrinter::HighResolution);
    if (ChoosePrinter && ChoosePrinter(printer))
        PrintReport(printer);
}

void TReportWnd::PrintReport(QPrinter& printer)
{
    Render.Print(printer, *Document);
}

bool TReportWnd::SaveAs(const std::string& path)
{
    const QString name = ToQString(path);
    // Letter case is ignored, so "A.PDF" is printed as a PDF too. The document goes through the
    // same PrintReport as paper does.
    if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(name);
        PrintReport(printer);
        return QFile::exists(name);
    }
    if (name.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive) ||
        name.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive)) {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        // The size is compared in bytes of the UTF-8 array, as write counts them; a partial write,
        // or -1 on an error, gives false.
        const QByteArray html = Render.GetStandaloneHtml().toUtf8();
        return file.write(html) == html.size();
    }
    return false;
}

void TReportWnd::SaveAsActionExecute()
{
    // The pack's own format has no writer here: PDF and HTML only.
    const QString name = QFileDialog::getSaveFileName(
        this, ToQString("Сохранить как..."), QString(),
        ToQString("Документ PDF (*.pdf);;Страница HTML (*.html *.htm)"));
    // An empty name means the dialog was cancelled and shows no message. A name with some other
    // extension makes SaveAs return false and brings up the same message as a failed write.
    if (!name.isEmpty() && !SaveAs(FromQString(name)) && ShowMessage)
        ShowMessage("Ошибка при записи в файл");
}

// The main window's action and this window's action must carry the same object name; without a
// match nothing runs.
void TReportWnd::ForwardActionExecute(QAction* action)
{
    if (action == nullptr)
        return;
    if (auto* own = findChild<QAction*>(action->objectName(), Qt::FindDirectChildrenOnly))
        own->trigger();
}

void TReportWnd::ForwardActionUpdate(QAction* action)
{
    if (action == nullptr)
        return;
    QAction* own = findChild<QAction*>(action->objectName(), Qt::FindDirectChildrenOnly);
    if (own == nullptr)
        return;
    // The enabled state of this action follows Settings, so it is brought up to date before being
    // copied to the main window's action.
    if (own == SetupAction)
        SetupActionUpdate();
    action->setText(own->text());
    action->setVisible(own->isVisible());
    action->setEnabled(own->isEnabled());
    action->setChecked(own->isChecked());
    action->setShortcut(own->shortcut());
}

void TReportWnd::SetupActionUpdate()
{
    SetupAction->setEnabled(Settings != nullptr);
}

void TReportWnd::EditReportSettings()
{
    if (Settings == nullptr)
        return;
    // The dialog works on a copy, so cancelling, or accepting without a change, leaves the record,
    // the file and the report as they were.
    TStrengthReportSettings changed = *Settings;
    if (!EditStrengthReportSettings(changed, true) || changed == *Settings)
        return;
    if (SetModified)
        SetModified();
    *Settings = changed;
    // A failed write is reported but does not undo the change: the report is still laid out with
    // the new settings from memory.
    try {
        RewriteStrengthFileSettings(File, *Settings, Layout);
    } catch (const CTextError& error) {
        if (ShowMessage)
            ShowMessage(error.Text());
    }
    BuildStrengthReport(nullptr, Settings);
}

bool TReportWnd::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Other modifier bits, such as the keypad one, are masked off before the comparison. Ctrl+F
    // must then match exactly, so Ctrl+Shift+F is not taken, while F3 works with any modifiers.
    const Qt::KeyboardModifiers states = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_F && states == Qt::ControlModifier)
        Find();
    else if (key == Qt::Key_F3)
        FindNext();
    else
        return false;
    // This takes the focus away from the search line that Find has just focused, so for Ctrl+F it
    // is given back below. After F3 it stays on the preview.
    Preview->setFocus();
    if (FindEdit->isVisible() && key == Qt::Key_F)
        FindEdit->setFocus();
    return true;
}

void TReportWnd::Find()
{
    FindEdit->show();
    FindEdit->selectAll();
    FindEdit->setFocus();
}

bool TReportWnd::FindNext()
{
    const QString text = FindEdit->text();
    if (text.isEmpty())
        return false;
    // The search starts where the last match ended: a match of three characters at 10 leaves
    // FindPosition at 13, so the same place is not found twice running.
    QTextCursor found = Document->find(text, FindPosition);
    // Wrapping round is tried only if the first search began past the start; otherwise it would
    // repeat the same search.
    if (found.isNull() && FindPosition > 0)
        found = Document->find(text, 0);
    if (found.isNull())
        return false;
    FindPosition = found.position();
    // The page the text stands on, from its place in the laid-out document.
    const QRectF box = Document->documentLayout()->blockBoundingRect(found.block());
    const double pageHeight = Document->pageSize().height();
    // Preview pages count from 1: a block at 2500 with pages 1000 high gives int(2.5) + 1 = 3. An
    // endless page, with a huge or non-positive height, has no page to turn to.
    if (pageHeight > 0 && pageHeight < 1e9)
        Preview->setCurrentPage(int(box.top() / pageHeight) + 1);
    return true;
}

void TReportWnd::frxPreviewDblClick()
{
    // The page is read before the refit and set again after it, so the view stays on the page that
    // was clicked.
    const int page = Preview->currentPage();
    Preview->setZoomMode(QPrintPreviewWidget::FitInView);
    Preview->setCurrentPage(page);
}

void TReportWnd::keyPressEvent(QKeyEvent* event)
{
    if (!FormKeyDown(event->key(), event->modifiers()))
        QWidget::keyPressEvent(event);
}

// Returning true keeps the event from the preview's inner widget. A key that FormKeyDown declines
// still reaches that widget, so scrolling keys keep working.
bool TReportWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        frxPreviewDblClick();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(key->key(), key->modifiers()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TReportWnd::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Preview->setFocus();
}

// The file is closed at once rather than at deletion. Qt looks at the delete attribute after this
// event, so a closed window is then destroyed and must have been made with new.
void TReportWnd::closeEvent(QCloseEvent* event)
{
    CloseFile();
    setAttribute(Qt::WA_DeleteOnClose);
    event->accept();
}
