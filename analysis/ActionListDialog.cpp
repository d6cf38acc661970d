/*
 * Shows the actions of one kind as a list and carries out edit, delete and import on the document
 * behind it. A line's position is the index of its action, so each change of the document must be
 * followed by the same change in the list. Editing is left to the derived class through
 * ExecuteEditor, and the constructor gives NewBtn no handler. A new or imported action reaches the
 * list through AddLine, while deletion rewrites the lines that moved up.
 */
#include "ActionListDialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ControlDialogs.h"
#include "PipelineDoc.h"
#include "ImportChooser.h"
#include "QtText.h"

// The constructor may call Captions because it is not virtual; ExecuteEditor is pure virtual and
// is reached only later, from a click. The widgets have the dialog as parent, so Qt deletes them
// with it.
TActionListDlg::TActionListDlg(QWidget* owner, TPipelineDoc& document, TOpenProjectPort* projects,
                               TActionListKind kind)
    : QDialog(owner), m_Document(document), m_Projects(projects), m_Kind(kind)
{
    auto* layout = new QHBoxLayout(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(ListBox1, 1);
    auto* buttons = new QVBoxLayout();
    layout->addLayout(buttons);
    const auto add = [&](const char* name, const char* caption) {
        auto* button = new QPushButton(ToQString(caption), this);
        button->setObjectName(ToQString(name));
        // Buttons in a QDialog are auto-default otherwise, and Enter would press one of them.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    NewBtn = add("NewBtn", "Новое");
    EditBtn = add("EditBtn", "Редактир.");
    DelBtn = add("DelBtn", "Удалить");
    FileBtn = add("FileBtn", kind == TActionListKind::Vibr ? "Из проекта..." : "Из проекта ...");
    buttons->addStretch(1);
    OkBtn = add("OkBtn", "Закрыть");
    connect(EditBtn, &QPushButton::clicked, this, [this] { EditBtnClick(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelButtonClick(); });
    connect(FileBtn, &QPushButton::clicked, this, [this] { FileBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { done(1); });
    for (const std::string& caption : Captions())
        ListBox1->addItem(ToQString(caption));
}

TActionListDlg::~TActionListDlg() = default;

std::vector<std::string> TActionListDlg::Captions() const
{
    return ActionCaptions(m_Document, m_Kind);
}

std::vector<std::string> TActionListDlg::GetLines() const
{
    std::vector<std::string> lines;
    for (int i = 0; i < ListBox1->count(); ++i)
        lines.push_back(FromQString(ListBox1->item(i)->text()));
    return lines;
}

void TActionListDlg::AddLine(const std::string& caption)
{
    // The added line becomes the current one, so Edit and Delete then act on it; after an import
    // that is the last action brought in.
    ListBox1->addItem(ToQString(caption));
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(ListBox1->count() - 1);
}

void TActionListDlg::EditBtnClick()
{
    // The row is -1 when nothing is current, and the button then does nothing.
    const int index = ListBox1->currentRow();
    if (index >= 0)
        ExecuteEditor(index);
}

void TActionListDlg::DelButtonClick()
{
    const int index = ListBox1->currentRow();
    if (index < 0)
        return;
    const bool deleted =
        m_Kind == TActionListKind::Dyn ? m_Document.DeleteDynAction(index) : m_Document.DeleteVibrAction(index);
    // If the document refuses, the list must stay as it is to keep matching it.
    if (!deleted)
        return;
    const std::vector<std::string> captions = Captions();
    for (int i = index; i < static_cast<int>(captions.size()) && i < ListBox1->count(); ++i)
        ListBox1->item(i)->setText(ToQString(captions[static_cast<std::size_t>(i)]));
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete ListBox1->takeItem(ListBox1->count() - 1);
}

void TActionListDlg::FileBtnClick()
{
    std::string path;
    // Both choosers return false when no project was chosen, and nothing changes then.
    if (m_Projects != nullptr ? !m_Projects->ChooseProject(path) : !ChooseImportProject(this, path))
        return;
    std::string error;
    const std::vector<std::string> lines = ImportActionsFromProject(m_Document, m_Kind, path.c_str(), error);
    if (!error.empty()) {
        ShowAppMessage(error.c_str(), nullptr, mbIconWarning);
        return;
    }
    for (const std::string& line : lines)
        AddLine(line);
    // A project without actions of this kind adds no line and does not mark the document as
    // modified.
    if (!lines.empty())
        m_Document.SetModified(1);
}
