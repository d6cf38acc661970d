/*
 * Carries the common sequence for lists of model data, with the data itself left to virtual
 * methods and callbacks. Each change runs from a check or an editor, through the results question
 * where one is asked, to marking the document and refilling the list box from the entries. Rows of
 * the list box equal entry indexes, so the lines have to be refilled after every change.
 */
#include "ModelListDlg.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "ModalDialogs.h"
#include "PipelineDoc.h"
#include "QtText.h"

namespace {
// Used both for the question and for the marking, so that what is asked about is also what becomes
// stale.
constexpr int AllResults = 63;
} // namespace

// The list stays empty here: EntryCount and EntryLine are pure virtual at this point, so the
// derived constructor has to call Refill.
TModelListDlg::TModelListDlg(TPipelineDoc& document, const char* title, const char* closeCaption,
                             QWidget* owner)
    : QDialog(owner), Document(document)
{
    setWindowTitle(ToQString(title));
    setProperty("HelpContext", 100490);
    auto* layout = new QHBoxLayout(this);
    ListBox1 = new QListWidget(this);
    layout->addWidget(ListBox1, 1);
    auto* buttons = new QVBoxLayout();
    NewBtn = new QPushButton(ToQString("Новый"), this);
    EditBtn = new QPushButton(ToQString("Редактир."), this);
    EditBtn->setToolTip(ToQString("Редактировать"));
    DelBtn = new QPushButton(ToQString("Удалить"), this);
    DelBtn->setToolTip(ToQString("Удалить"));
    FileBtn = new QPushButton(ToQString("Из проекта ..."), this);
    FileBtn->setVisible(false);
    OkBtn = new QPushButton(ToQString(closeCaption), this);
    for (QPushButton* button : {NewBtn, EditBtn, DelBtn, FileBtn})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    layout->addLayout(buttons);

    EditAction = new QAction(ToQString("Редактир."), this);
    DelAction = new QAction(ToQString("Удалить"), this);
    NewMenu = new QMenu(this);
    connect(NewBtn, &QPushButton::clicked, this, [this] { NewBtnClick(); });
    connect(EditAction, &QAction::triggered, this, [this] { EditActionExecute(); });
    connect(DelAction, &QAction::triggered, this, [this] { DelActionExecute(); });
    // Going through the action means that a disabled one also stops the button. A double click
    // calls the method directly, which is why the method checks the row itself.
    connect(EditBtn, &QPushButton::clicked, EditAction, &QAction::trigger);
    connect(DelBtn, &QPushButton::clicked, DelAction, &QAction::trigger);
    connect(OkBtn, &QPushButton::clicked, this, [this] { Close(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { EditActionExecute(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { UpdateActions(); });
}

void TModelListDlg::Refill(int selected)
{
    ListBox1->clear();
    const int count = EntryCount();
    for (int i = 0; i < count; ++i)
        ListBox1->addItem(ToQString(EntryLine(i)));
    if (selected >= 0 && selected < ListBox1->count())
        ListBox1->setCurrentRow(selected);
    // An empty or unselected list may send no row change, so the buttons are updated here in any
    // case.
    UpdateActions();
}

void TModelListDlg::UpdateActions()
{
    const int row = ListBox1->currentRow();
    const bool selected = row >= 0 && row < ListBox1->count();
    EditAction->setEnabled(selected);
    DelAction->setEnabled(selected);
    EditBtn->setEnabled(selected);
    DelBtn->setEnabled(selected);
}

void TModelListDlg::NewBtnClick()
{
    NewMenu->popup(NewBtn->mapToGlobal(NewBtn->rect().topRight()));
}

void TModelListDlg::MarkChanged()
{
    Document.SetModified(1);
    Document.SetStaleResults(AllResults);
}

void TModelListDlg::AddEntry(const std::function<bool()>& prepare, bool ask, const std::function<int()>& append)
{
    if (!prepare())
        return;
    // A refusal at the results question leaves the list as it was.
    if (ask && !Document.DiscardResults(AllResults, true))
        return;
    // The index of an equal listed entry counts as success too: the document is marked and that
    // line selected.
    const int index = append();
    if (index < 0)
        return;
    MarkChanged();
    Refill(index);
}

void TModelListDlg::AddEditedEntry(const std::function<int()>& append, const std::function<void(int)>& withdraw)
{
    const int index = append();
    if (index < 0)
        return;
    // The entry is already in the model here, so a refusal has to take it out. The list box was
    // not refilled yet and still shows the right lines.
    if (!Document.DiscardResults(AllResults, true)) {
        withdraw(index);
        return;
    }
    MarkChanged();
    Refill(index);
}

void TModelListDlg::EditActionExecute()
{
    const int k = ListBox1->currentRow();
    if (k < 0 || k >= EntryCount())
        return;
    const std::function<void()> store = PrepareEdit(k);
    // PrepareEdit must leave the model alone, since a refusal here simply drops the step it
    // returned.
    if (!store || !Document.DiscardResults(AllResults, true))
        return;
    MarkChanged();
    store();
    Refill(k);
    AfterEdit();
}

void TModelListDlg::DelActionExecute()
{
    const int k = ListBox1->currentRow();
    // MayDelete comes before the results question, so a deletion that is not allowed costs no
    // results.
    if (k < 0 || k >= EntryCount() || !MayDelete(k))
        return;
    if (!Document.DiscardResults(AllResults, true))
        return;
    MarkChanged();
    DeleteEntry(k);
    // The next entry moves into the selection: of four, deleting row 1 selects row 1 again, and
    // deleting row 3 selects row 2. Deleting the only one gives -1, which selects none.
    Refill(k < EntryCount() ? k : k - 1);
    AfterDelete();
}

void TModelListDlg::Close()
{
    done(ModalResultOk);
}

void TModelListDlg::keyPressEvent(QKeyEvent* event)
{
    // QDialog would answer Esc with reject(), passing by the Close override of a derived dialog.
    if (event->key() == Qt::Key_Escape) {
        Close();
        return;
    }
    QDialog::keyPressEvent(event);
}
