/*
 * Runs the text windows: each form wraps a plain-text editor with its menus, file reading and
 * saving, searching and printing, and free functions open, find and close forms by path. Text
 * arrives either from a file or line by line through a pending buffer, which is put into the
 * editor in one insertion; saving and printing flush that buffer first. Inside the editor lines
 * are parted by '\n', and the file's own line ending is remembered for saving. Open forms are
 * listed in a global vector that their destructor keeps in step, and the search position is global
 * too.
 */
#include "TextEditForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "ControlDialogs.h"
#include "Cp1251.h"
#include "EditionSettings.h"
#include "ForwardAction.h"
#include "ModelPage.h"
#include "QtFont.h"
#include "QtText.h"
#include "TextError.h"
#include "TextFiles.h"
#include "TextFindDlg.h"

// Plain pointers that own nothing: OpenTextEditWnd adds a window and the form's destructor takes
// it out, so no entry outlives its window.
std::vector<TTextEditForm*> OpenTextEditWindows;
// Counted from 1 and shared by the text windows, so a search begun in one goes on from the same
// position in another.
int TextSearchPosition = 1;

namespace {

constexpr int YesNoCancel = 0x03;
constexpr std::size_t PageTextLimit = 255;
// Where the last walk of FindOpenTextEditWnd stopped; -1 before any.
int LastWalkIndex = -1;

// A break separates lines and does not end them: "a\n" gives "a" and an empty line, and empty text
// gives no lines. Layout and printing both use this split, so the line count that sets the pages
// matches the lines drawn.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool DefaultSaveDialog(QWidget* owner, std::string& path)
{
    QFileDialog dialog(owner, ToQString("Сохранить как"), ToQString(Cp1251ToUtf8(path)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setNameFilters({ToQString("(*.txt) Текстовые файлы (*.txt)"), ToQString("(*.*) Все файлы (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = Utf8ToCp1251(dialog.selectedFiles().first().toStdString());
    return true;
}

bool DefaultPrintDialog(QWidget* owner, QPrinter& printer, int pageCount)
{
    QPrintDialog dialog(&printer, owner);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, pageCount);
    dialog.setFromTo(1, pageCount);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

TTextEditForm::TTextEditForm(QWidget* parent) : QWidget(parent)
{
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setPixelSize(14);
    fixed.setStyleHint(QFont::TypeWriter);
    setFont(fixed);

    Memo = new QPlainTextEdit(this);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setReadOnly(true);
    QFont stored = FontOfRecord(TextFont.Data);
    stored.setStyleHint(QFont::TypeWriter);
    Memo->setFont(stored);
    QPalette colors = Memo->palette();
    colors.setColor(QPalette::Text, ColorOfRef(TextFont.Color));
    Memo->setPalette(colors);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo);

    // The actions must exist before the memo's signals are connected further down and before
    // UpdateActions runs, since it uses them without a check.
    SaveAction = MakeAction("SaveAction", "Сохранить");
    SaveAsAction = MakeAction("SaveAsAction", "Сохранить как...");
    PrintAction = MakeAction("PrintAction", "Печать");
    PageSetupAction = MakeAction("PageSetupAction", "Параметры страницы...");
    UndoAction = MakeAction("UndoAction", "Отменить");
    FindAction = MakeAction("FindAction", "Найти...");
    CopyAction = MakeAction("CopyAction", "Копировать");
    PasteAction = MakeAction("PasteAction", "Вставить");
    CutAction = MakeAction("CutAction", "Вырезать");
    DelAction = MakeAction("DelAction", "Удалить");
    SelectAllAction = MakeAction("SelectAllAction", "Выделить всё");
    FindNextAction = MakeAction("FindNextAction", "Найти далее");
    FontAction = MakeAction("FontAction", "Шрифт...");
    UndoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The key that carries F gives the Cyrillic letter in the Russian layout.
    FindAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::CTRL | Qt::Key(0x0410))});
    CopyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    PasteAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    CutAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    DelAction->setShortcut(QKeySequence(Qt::Key_Delete));
    SelectAllAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    FindNextAction->setShortcut(QKeySequence(Qt::Key_F3));

    connect(SaveAction, &QAction::triggered, this, &TTextEditForm::SaveActionExecute);
    connect(SaveAsAction, &QAction::triggered, this, &TTextEditForm::SaveAsActionExecute);
    connect(PrintAction, &QAction::triggered, this, &TTextEditForm::PrintActionExecute);
    connect(PageSetupAction, &QAction::triggered, this, &TTextEditForm::PageSetupActionExecute);
    connect(UndoAction, &QAction::triggered, Memo, &QPlainTextEdit::undo);
    connect(FindAction, &QAction::triggered, this, &TTextEditForm::FindActionExecute);
    connect(CopyAction, &QAction::triggered, Memo, &QPlainTextEdit::copy);
    connect(PasteAction, &QAction::triggered, Memo, &QPlainTextEdit::paste);
    connect(CutAction, &QAction::triggered, Memo, &QPlainTextEdit::cut);
    // UpdateActions enables deletion for a selection even in a read-only memo, and a text cursor
    // edits the document whatever the memo's flag says, so the check has to be made here.
    connect(DelAction, &QAction::triggered, this, [this] {
        if (!Memo->isReadOnly())
            Memo->textCursor().removeSelectedText();
    });
    connect(SelectAllAction, &QAction::triggered, Memo, &QPlainTextEdit::selectAll);
    connect(FindNextAction, &QAction::triggered, this, &TTextEditForm::FindNextActionExecute);
    connect(FontAction, &QAction::triggered, this, &TTextEditForm::FontActionExecute);

    EditMenu = new QMenu(ToQString("Редактор"), this);
    PopupMenu = new QMenu(this);
    for (QMenu* menu : {EditMenu, PopupMenu}) {
        menu->addActions({UndoAction, CutAction, CopyAction, PasteAction, DelAction, SelectAllAction});
        menu->addSeparator();
        menu->addActions({FindAction, FindNextAction});
    }
    ViewMenu = new QMenu(ToQString("Вид"), this);
    ViewMenu->addAction(FontAction);
    // Merged into the main menu bar by these groups while the window is active.
    EditMenu->setProperty("GroupIndex", 100);
    ViewMenu->setProperty("GroupIndex", 200);
    Memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(Memo->viewport()->mapToGlobal(at)); });

    connect(Memo, &QPlainTextEdit::textChanged, this, &TTextEditForm::UpdateActions);
    connect(Memo, &QPlainTextEdit::selectionChanged, this, &TTextEditForm::UpdateActions);
    connect(Memo, &QPlainTextEdit::undoAvailable, this, &TTextEditForm::UpdateActions);
    connect(Memo, &QPlainTextEdit::modificationChanged, this, &TTextEditForm::UpdateActions);
    // The clipboard outlives the form; with the form as receiver, Qt drops the connection when the
    // form is destroyed.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TTextEditForm::UpdateActions);

    // The dialogs sit behind function members that can be replaced; the methods that call them
    // treat an empty function like a cancelled dialog.
    ExecuteSaveDialog = [this](std::string& path) { return DefaultSaveDialog(this, path); };
    ExecutePageDialog = [this](TPageSettings& settings) {
        TModelPageDlg dialog(settings, this);
        return dialog.exec() == QDialog::Accepted;
    };
    ExecutePrintDialog = [this](QPrinter& printer, int pages) { return DefaultPrintDialog(this, printer, pages); };
    UpdateActions();
}

TTextEditForm::~TTextEditForm()
{
    const auto found = std::find(OpenTextEditWindows.begin(), OpenTextEditWindows.end(), this);
    if (found != OpenTextEditWindows.end()) {
        // Entries after the erased one move down by one, so the walk's index moves too. With the
        // walk stopped at 2 and window 1 erased, it becomes 1 and the next step looks at 2, the
        // window that was at 3.
        if (LastWalkIndex >= found - OpenTextEditWindows.begin())
            --LastWalkIndex;
        OpenTextEditWindows.erase(found);
    }
}

QAction* TTextEditForm::MakeAction(const char* name, const char* caption)
{
    auto* action = new QAction(ToQString(caption), this);
    action->setObjectName(QString::fromLatin1(name));
    // The shortcut works while the focus is in this form or a child of it, so several open text
    // windows do not compete for the same key.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    return action;
}

void TTextEditForm::UpdateActions()
{
    const bool hasText = !Memo->document()->isEmpty();
    const bool selected = Memo->textCursor().hasSelection();
    const bool writable = !Memo->isReadOnly();
    const QClipboard* clipboard = QGuiApplication::clipboard();
    SaveAction->setEnabled(IsModified());
    UndoAction->setEnabled(Memo->document()->isUndoAvailable());
    FindAction->setEnabled(hasText);
    CopyAction->setEnabled(selected);
    PasteAction->setEnabled(writable && clipboard != nullptr && !clipboard->text().isEmpty());
    CutAction->setEnabled(writable && selected);
    DelAction->setEnabled(selected);
    SelectAllAction->setEnabled(hasText);
    FindNextAction->setEnabled(hasText);
}

void TTextEditForm::Reload()
{
    if (!FileName.empty())
        ReportFileError([this] { LoadFile(FileName); });
}

void TTextEditForm::SetCaption(const std::string& caption)
{
    setWindowTitle(ToQString(caption));
}

std::string TTextEditForm::GetCaption() const
{
    return FromQString(windowTitle());
}

void TTextEditForm::Show()
{
    // In the MDI area the form is a child of a subwindow, and it is the subwindow that must be
    // shown and made active.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->show();
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    } else {
        show();
        raise();
    }
    Memo->setFocus();
}

void TTextEditForm::LoadFile(const std::string& path)
{
    // Taken before the file is opened, so the form keeps the name even when reading fails, and
    // Reload can try again.
    FileName = path;
    std::ifstream file(Cp1251ToUtf8(path), std::ios::binary);
    if (!file)
        ThrowText("Не удается открыть файл " + path);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        ThrowText("Ошибка чтения файла " + path);
    const std::size_t firstEnd = bytes.find('\n');
    // The first line break decides for the whole file: one preceded by '\r' means "\r\n";
    // otherwise, or with no break at all, saving uses "\n".
    LineEnd = firstEnd != std::string::npos && firstEnd > 0 && bytes[firstEnd - 1] == '\r' ? "\r\n" : "\n";
    // The memo shows lines: the break after the last one is no line of its own.
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
    if (!bytes.empty() && bytes.back() == '\n')
        bytes.pop_back();
    PendingLines.clear();
    PendingCount = 0;
    // A file with just one line break leaves bytes empty here, yet it holds one empty line;
    // firstEnd was taken before the trimming and still tells it from an empty file.
    HasLines = !bytes.empty() || firstEnd != std::string::npos;
    Memo->setPlainText(ToQString(bytes));
    SetModified(false);
}

std::string TTextEditForm::GetText() const
{
    return FromQString(Memo->toPlainText());
}

void TTextEditForm::SaveToFile(const std::string& path)
{
    FlushPendingLines();
    std::string text = GetText();
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 32 + 2);
    // With LineEnd "\r\n", the text "a\nb" is written as "a\r\nb\r\n": the closing break that
    // LoadFile takes off is put back, and empty text gives an empty file.
    for (char c : text) {
        if (c == '\n')
            bytes += LineEnd;
        else
            bytes += c;
    }
    if (!text.empty())
        bytes += LineEnd;
    std::ofstream file(Cp1251ToUtf8(path), std::ios::binary | std::ios::trunc);
    if (!file)
        ThrowText("Не удается создать файл " + path);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out the buffered bytes, so a full disk may show up only now; the check after
    // it must come before the modified flag is cleared.
    file.close();
    if (!file)
        ThrowText("Ошибка записи файла " + path);
    SetModified(false);
}

void TTextEditForm::AddLine(const std::string& line)
{
    // An empty memo and a memo of one empty line look alike: the count tells them apart.
    if (PendingCount > 0 || HasLines || !Memo->document()->isEmpty())
        PendingLines += '\n';
    PendingLines += line;
    ++PendingCount;
    // Inside a BeginUpdate block the line waits for the outermost EndUpdate; outside it goes to
    // the memo at once.
    if (UpdateDepth == 0)
        FlushPendingLines();
}

void TTextEditForm::AddFormattedLine(const char* format, ...)
{
    if (format == nullptr)
        return;
    std::va_list args;
    va_start(args, format);
    // Each vsnprintf call uses up its argument list, so measuring works on a copy and args stays
    // fresh for the writing pass.
    std::va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        line.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<std::size_t>(length));
    }
    va_end(args);
    AddLine(line);
}

// Calls nest: only the outermost stops the repainting, and each needs its EndUpdate, or the memo
// stays frozen.
void TTextEditForm::BeginUpdate()
{
    if (UpdateDepth++ == 0)
        Memo->setUpdatesEnabled(false);
}

void TTextEditForm::EndUpdate()
{
    if (UpdateDepth == 0 || --UpdateDepth > 0)
        return;
    FlushPendingLines();
    Memo->setUpdatesEnabled(true);
}

void TTextEditForm::FlushPendingLines()
{
    if (PendingCount == 0)
        return;
    // One insertion at the end: appending line by line repaints and relays out each time.
    QTextCursor end(Memo->document());
    // The insertion goes through a cursor of its own, so it works in a read-only memo too and does
    // not replace the user's selection.
    end.movePosition(QTextCursor::End);
    end.insertText(ToQString(PendingLines));
    PendingLines.clear();
    PendingCount = 0;
    // Set even if the flushed line was empty, so the next AddLine starts with a break.
    HasLines = true;
}

void TTextEditForm::SetModified(bool modified)
{
    Memo->document()->setModified(modified);
    UpdateActions();
}

bool TTextEditForm::IsModified() const
{
    return Memo->document()->isModified();
}

void TTextEditForm::SetReadOnly(bool readOnly)
{
    Memo->setReadOnly(readOnly);
    // No connected signal reports this change, so the actions are refreshed by hand.
    UpdateActions();
}

bool TTextEditForm::IsReadOnly() const
{
    return Memo->isReadOnly();
}

void TTextEditForm::SetFontName(const std::string& name)
{
    QFont font = Memo->font();
    font.setFamily(ToQString(name));
    Memo->setFont(font);
}

void TTextEditForm::FindText(const std::string& text)
{
    Memo->setFocus();
    Memo->ensureCursorVisible();
    const QString all = Memo->toPlainText();
    const QString what = ToQString(text);
    if (what.isEmpty())
        return;
    // The shared position counts from 1 and the search from 0. A match of 3 characters at index 10
    // gives found 11 and the position 14, so the next search starts at index 13, just past the
    // match.
    const qsizetype index = all.indexOf(what, std::max(0, TextSearchPosition - 1), Qt::CaseSensitive);
    const int found = static_cast<int>(index + 1);
    if (found > 0) {
        QTextCursor cursor(Memo->document());
        cursor.setPosition(static_cast<int>(index));
        cursor.setPosition(static_cast<int>(index + what.size()), QTextCursor::KeepAnchor);
        Memo->setTextCursor(cursor);
        Memo->ensureCursorVisible();
    }
    TextSearchPosition = found + static_cast<int>(what.size());
}

void TTextEditForm::FindActionExecute()
{
    // Made on first use and kept as a child of the form, so the last search text stays for the
    // next-match command.
    if (FindDialog1 == nullptr) {
        FindDialog1 = new TTextFindDlg(this);
        // The search always goes on from the shared position.
        FindDialog1->Direction->hide();
        FindDialog1->OnFind = [this](const std::string& text, bool) { FindText(text); };
    }
    const QString selected = Memo->textCursor().selectedText();
    if (!selected.isEmpty())
        FindDialog1->SetFindText(FromQString(selected));
    FindDialog1->show();
    FindDialog1->raise();
}

void TTextEditForm::FindNextActionExecute()
{
    if (FindDialog1 == nullptr || FindDialog1->GetFindText().empty()) {
        FindActionExecute();
        return;
    }
    FindText(FindDialog1->GetFindText());
}

void TTextEditForm::FontActionExecute()
{
    bool accepted = false;
    const QFont chosen =
        QFontDialog::getFont(&accepted, Memo->font(), this, ToQString("Шрифт"), QFontDialog::MonospacedFonts);
    if (accepted)
        Memo->setFont(chosen);
}

// Runs a file operation and turns a CTextError into a message and false; other exceptions pass on
// to the caller.
bool TTextEditForm::ReportFileError(const std::function<void()>& operation)
{
    try {
        operation();
        return true;
    } catch (const CTextError& error) {
        ShowAppMessage(error.what(), nullptr, mbOk | mbIconError);
        return false;
    }
}

bool TTextEditForm::SaveWithDialog()
{
    std::string path = FileName;
    if (!ExecuteSaveDialog || !ExecuteSaveDialog(path))
        return false;
    if (!ReportFileError([&] { SaveToFile(path); }))
        return false;
    // The form takes the new name and caption only after the write succeeded; a failed save leaves
    // it tied to the old file.
    FileName = path;
    SetCaption(path);
    return true;
}

void TTextEditForm::SaveActionExecute()
{
    if (FileName.empty())
        SaveWithDialog();
    else
        ReportFileError([this] { SaveToFile(FileName); });
}

void TTextEditForm::SaveAsActionExecute()
{
    SaveWithDialog();
}

bool TTextEditForm::SavePrompt()
{
    if (!IsModified())
        return true;
    const std::string question = "Сохранить изменения в файле " + GetCaption() + "?";
    switch (ShowAppMessage(question.c_str(), nullptr, YesNoCancel | mbIconQuestion)) {
    case idYes:
        // A save that fails or is cancelled returns false, as the cancel button does, so the
        // window stays open and the text is kept.
        if (!FileName.empty())
            return ReportFileError([this] { SaveToFile(FileName); });
        return SaveWithDialog();
    case idNo:
        return true;
    default:
        return false;
    }
}

void TTextEditForm::closeEvent(QCloseEvent* event)
{
    if (SavePrompt())
        event->accept();
    else
        event->ignore();
}

void TTextEditForm::PageSetupActionExecute()
{
    TPageSettings settings;
    // The settings hold whole numbers, so margins are rounded going in, 24.6 to 25, and the
    // rounded values are stored on acceptance even if the user changed nothing.
    for (std::size_t i = 0; i < Margins.size(); ++i)
        settings.Numbers[i] = static_cast<int32_t>(std::lround(Margins[i]));
    settings.Header = PageHeader;
    settings.Footer = PageFooter;
    if (!ExecutePageDialog || !ExecutePageDialog(settings))
        return;
    for (std::size_t i = 0; i < Margins.size(); ++i)
        Margins[i] = static_cast<float>(settings.Numbers[i]);
    PageHeader = settings.Header.substr(0, std::min(settings.Header.size(), PageTextLimit));
    PageFooter = settings.Footer.substr(0, std::min(settings.Footer.size(), PageTextLimit));
}

QFont TTextEditForm::PrinterFont(QPrinter& printer) const
{
    // A size in screen pixels keeps its size on paper, as a point size does.
    QFont font = Memo->font();
    // pixelSize is -1 for a font set in points, which needs no change. A font of 14 pixels on a
    // screen of 96 dots per inch becomes 14 * 72 / 96 = 10.5 points.
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / std::max(1, Memo->logicalDpiY()));
    return QFont(font, &printer);
}

bool TTextEditForm::LayoutForPrinter(QPrinter& printer, TTextPrintLayout& layout)
{
    const QFontMetrics metrics(PrinterFont(printer), &printer);
    const int lineHeight = metrics.boundingRect(QStringLiteral("Hi there!")).height();
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    const int left = MarginPixels(Margins[0], printer.logicalDpiX());
    const int top = MarginPixels(Margins[2], printer.logicalDpiY());
    const int bottom = MarginPixels(Margins[3], printer.logicalDpiY());
    const int lines = static_cast<int>(SplitLines(GetText()).size());
    // The larger of the sample's height and the font's own height is taken, which keeps
    // neighbouring lines from overlapping.
    return LayTextPages(pageHeight, std::max(lineHeight, metrics.height()), left, top, bottom, !PageHeader.empty(),
                        !PageFooter.empty(), lines, layout);
}

void TTextEditForm::PrintActionExecute()
{
    FlushPendingLines();
    const char* tooSmall = "На странице не помещается ни одной строки текста: уменьшите поля или шрифт.";
    QPrinter printer(QPrinter::HighResolution);
    TTextPrintLayout layout;
    if (!LayoutForPrinter(printer, layout)) {
        ShowAppMessage(tooSmall, nullptr, mbOk | mbIconWarning);
        return;
    }
    if (!ExecutePrintDialog || !ExecutePrintDialog(printer, layout.PageCount))
        return;
    // The dialog may have chosen another printer or paper.
    if (!LayoutForPrinter(printer, layout)) {
        ShowAppMessage(tooSmall, nullptr, mbOk | mbIconWarning);
        return;
    }
    int first = 1;
    int last = layout.PageCount;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage();
        // The end is held between the first page and the page count: of 5 pages, 2 to 99 prints 2
        // to 5, and 3 to 1 prints page 3 alone.
        last = std::min(std::max(printer.toPage(), first), layout.PageCount);
    }
    const int copies = printer.copyCount();
    const bool collate = printer.collateCopies();
    // PrintPages makes the copies itself, so the printer must be set to one; otherwise the copies
    // would be multiplied.
    printer.setCopyCount(1);
    PrintPages(printer, layout, first, last, copies, collate);
}

void TTextEditForm::PrintPages(QPrinter& printer, const TTextPrintLayout& layout, int first, int last, int copies,
                               bool collate)
{
    const std::vector<std::string> lines = SplitLines(GetText());
    printer.setDocName(ToQString(GetCaption()));
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowAppMessage("Не удается начать печать.", nullptr, mbOk | mbIconError);
        return;
    }
    painter.setFont(PrinterFont(printer));
    painter.setPen(Qt::black);
    const int ascent = painter.fontMetrics().ascent();
    bool firstSheet = true;
    for (int page : PrintedPageOrder(first, last, copies, collate)) {
        // The painter begins on a fresh page, so a new one is asked for only between sheets;
        // asking after each sheet would leave a blank one at the end.
        if (!firstSheet)
            printer.newPage();
        firstSheet = false;
        // Y is the top of the line while drawText wants the baseline, hence the added ascent.
        for (const TPrintedText& item : ComposeTextPage(layout, page, lines, PageHeader, PageFooter))
            painter.drawText(item.X, item.Y + ascent, ToQString(item.Text));
    }
    painter.end();
    // Recorded only after the pages are drawn; a failed start leaves the previous layout.
    LastPrint = layout;
}

void TTextEditForm::ForwardActionExecute(QAction& action)
{
    ::ForwardActionExecute(*this, action);
}

void TTextEditForm::ForwardActionUpdate(QAction& action)
{
    UpdateActions();
    ::ForwardActionUpdate(*this, action);
}

TTextEditForm* FindOpenTextEditWnd(const std::string& path, bool continueWalk)
{
    int start = 0;
    if (continueWalk) {
        if (LastWalkIndex < 0)
            ThrowText("Нулевой список");
        start = LastWalkIndex + 1;
    }
    const int count = static_cast<int>(OpenTextEditWindows.size());
    for (int i = start; i < count; ++i) {
        if (OpenTextEditWindows[static_cast<std::size_t>(i)]->GetFileName() == path) {
            LastWalkIndex = i;
            return OpenTextEditWindows[static_cast<std::size_t>(i)];
        }
    }
    // Marks the end of the list, so continuing straight away finds nothing more.
    LastWalkIndex = count;
    return nullptr;
}

TTextEditForm* OpenTextEditWnd(const std::string& path, bool forceNew)
{
    if (!forceNew)
        if (TTextEditForm* open = FindOpenTextEditWnd(path, false))
            return open;
    // A new window carries the name but no text yet; reading is up to the caller, as OpenTextFile
    // does through Reload.
    auto* window = new TTextEditForm;
    window->SetFileName(path);
    window->SetModified(false);
    // Whichever widget is closed must also delete itself: the subwindow in an MDI area, the form
    // when it stands alone. The form's destructor then removes it from the list.
    if (QMdiArea* area = GetTextWindowArea())
        area->addSubWindow(window)->setAttribute(Qt::WA_DeleteOnClose);
    else
        window->setAttribute(Qt::WA_DeleteOnClose);
    OpenTextEditWindows.push_back(window);
    return window;
}

void OpenTextFile(const std::string& path, const char* caption)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor gives the cursor back also when something below throws.
    struct TRestoreCursor {
        ~TRestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    TTextEditForm* window = OpenTextEditWnd(path, false);
    window->Reload();
    window->SetCaption(caption != nullptr ? caption : "");
    window->Show();
}

void CloseTextFile(const std::string& path)
{
    TTextEditForm* window = FindOpenTextEditWnd(path, false);
    if (window == nullptr)
        return;
    // Closing the subwindow closes the form inside it, so either way closeEvent asks about unsaved
    // text and the user can keep the window open.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        sub->close();
    else
        window->close();
}
