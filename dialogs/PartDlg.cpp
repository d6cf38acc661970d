/*
 * Lists the document's parts and adds, deletes, renames or refills them. Row i of ListBox1 stands
 * for element i of m_Document.Parts, and the handlers rely on that match, so a change to one must
 * be followed by the same change to the other. Selection changes lead to UpdateActions, which
 * enables the buttons that fit the selection. Questions and the name prompt come first in a
 * handler, so declining leaves the document untouched.
 */
#include "PartDlg.h"

#include <QFont>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <string>

#include "ControlDialogs.h"
#include "Part.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "SmallDialogs.h"

namespace {
// Position 0 gives "1. name". A null name prints as empty, and snprintf cuts a long one to fit the
// buffer.
std::string ItemText(int position, const TPart* part)
{
    char text[400];
    std::snprintf(text, sizeof text, "%d. %s", position + 1, part->GetName() != nullptr ? part->GetName() : "");
    return text;
}
// Puts the name in place of the first %s by plain text replacement, so its length is not limited
// and a percent sign inside it has no effect. A pattern without %s comes back unchanged.
std::string Formatted(const char* pattern, const std::string& name)
{
    std::string text(pattern);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}
} // namespace

TPartDlg::TPartDlg(TPipelineDoc& document, QWidget* owner) : QDialog(owner), m_Document(document)
{
    setWindowTitle(ToQString("Компоненты"));
    auto* layout = new QHBoxLayout(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setFont(QFont(QStringLiteral("Courier New")));
    layout->addWidget(ListBox1, 1);
    auto* buttons = new QVBoxLayout;
    auto button = [&](const char* caption, const char* hint) {
        auto* b = new QPushButton(ToQString(caption), this);
        b->setToolTip(ToQString(hint));
        buttons->addWidget(b);
        return b;
    };
    AddBtn = button("Добавить", "Добавить");
    DelBtn = button("Удалить", "Удалить");
    RenameBtn = button("Преимен.", "Переименовать");
    ReplaceBtn = button("Перезаписать", "Перезаписать");
    buttons->addStretch();
    CloseBtn = button("Закрыть", "Закрыть");
    layout->addLayout(buttons);
    connect(AddBtn, &QPushButton::clicked, this, &TPartDlg::AddActionExecute);
    connect(DelBtn, &QPushButton::clicked, this, &TPartDlg::DelActionExecute);
    connect(RenameBtn, &QPushButton::clicked, this, &TPartDlg::RenameActionExecute);
    connect(ReplaceBtn, &QPushButton::clicked, this, &TPartDlg::ReplaceActionExecute);
    // Closing is the OK result.
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TPartDlg::UpdateActions);

    for (std::int32_t i = 0; i < m_Document.Parts.GetCount(); ++i)
        ListBox1->addItem(ToQString(ItemText(i, m_Document.Parts.At(i))));
    if (ListBox1->count() != 0)
        SelectOnly(0);
    UpdateActions();
}

// Rename and replace work on the current row, so they need exactly one selected line; delete takes
// one or more.
void TPartDlg::UpdateActions()
{
    const int selected = static_cast<int>(ListBox1->selectedItems().size());
    DelBtn->setEnabled(selected >= 1);
    RenameBtn->setEnabled(selected == 1);
    ReplaceBtn->setEnabled(selected == 1);
}

void TPartDlg::SetItem(int index)
{
    ListBox1->item(index)->setText(ToQString(ItemText(index, m_Document.Parts.At(index))));
}

void TPartDlg::SelectOnly(int index)
{
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    UpdateActions();
}

// On OK the name is replaced by the entered text; when TNameDlg is cancelled it is left as it was.
// A set AskName takes the place of that dialog.
bool TPartDlg::RunNameDialog(std::string& name)
{
    if (AskName != nullptr)
        return AskName(this, name);
    TNameDlg dialog(this);
    dialog.SetName(name);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.GetName();
    return true;
}

void TPartDlg::AddActionExecute()
{
    std::string name;
    if (!RunNameDialog(name))
        return;
    const std::size_t first = name.find_first_not_of(" \t");
    // Trims blanks and tabs: for "  Ab " first is 2, the last kept index is 3 and the length 2.
    // The npos test comes first because substr would throw for such a start.
    name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(" \t") - first + 1);
    if (name.empty())
        return;
    if (TPart* existing = m_Document.FindPart(name.c_str())) {
        const std::string question = Formatted("Компонента с именем \"%s\" уже существует! Заменить?", name);
        if (ShowAppMessage(question.c_str(), nullptr, mbYesNo | mbIconQuestion) == idNo)
            return;
        m_Document.FillPartFromVisible(existing);
        SelectOnly(static_cast<int>(m_Document.Parts.IndexOf(existing)));
        return;
    }
    m_Document.AddPart(name.c_str());
    // Takes the new part to be the last one, so AddPart must append.
    const int index = m_Document.Parts.GetCount() - 1;
    ListBox1->addItem(ToQString(ItemText(index, m_Document.Parts.At(index))));
    SelectOnly(index);
}

void TPartDlg::DelActionExecute()
{
    const int selected = static_cast<int>(ListBox1->selectedItems().size());
    if (selected == 0)
        return;
    const char* question = selected == 1 ? "Вы действительно хотите удалить эту компоненту?"
                                         : "Вы действительно хотите удалить эти компоненты?";
    if (ShowAppMessage(question, nullptr, mbYesNo | mbIconQuestion) == idNo)
        return;
    // Runs downwards so that a removal does not shift the parts still to be tested. The list is
    // left alone until the loop ends, because its selection says which parts go.
    for (int i = ListBox1->count() - 1; i >= 0; --i)
        if (ListBox1->item(i)->isSelected() && i < m_Document.Parts.GetCount())
            delete m_Document.Parts.RemoveAt(i);
    // Rows are dropped from the end, whichever were selected, and the rest are rewritten from the
    // model. Deleting rows 1 and 3 of A, B, C, D leaves parts A and C; the last two rows go and
    // the others become "1. A" and "2. C". The count was read beforehand, since takeItem can
    // change the selection.
    for (int i = 0; i < selected; ++i)
        delete ListBox1->takeItem(ListBox1->count() - 1);
    m_Document.SetModified(true);
    for (int i = 0; i < ListBox1->count(); ++i)
        SetItem(i);
    ListBox1->clearSelection();
    UpdateActions();
}

void TPartDlg::RenameActionExecute()
{
    const int index = ListBox1->currentRow();
    if (index < 0 || index >= m_Document.Parts.GetCount())
        return;
    TPart* part = m_Document.Parts.At(index);
    std::string name = part->GetName() != nullptr ? part->GetName() : "";
    if (!RunNameDialog(name))
        return;
    if (m_Document.FindPart(name.c_str()) != nullptr) {
        const std::string warning = Formatted("Компонента с именем \"%s\" уже существует!", name);
        ShowTrayBalloon(warning.c_str(), "Компоненты", 2);
        return;
    }
    part->SetName(name.c_str());
    // SetItem reads the name from the model, so it must follow SetName.
    SetItem(index);
    SelectOnly(index);
    m_Document.SetModified(true);
}

void TPartDlg::ReplaceActionExecute()
{
    const int index = ListBox1->currentRow();
    if (index < 0 || index >= m_Document.Parts.GetCount())
        return;
    TPart* part = m_Document.Parts.At(index);
    const std::string question =
        Formatted("Перезаписать компоненту с именем \"%s\"?", part->GetName() != nullptr ? part->GetName() : "");
    if (ShowAppMessage(question.c_str(), nullptr, mbYesNo | mbIconQuestion) == idNo)
        return;
    m_Document.FillPartFromVisible(part);
}
