/*
 * Shows the document's load variants in a list and applies every addition, deletion and renaming
 * to the document at once. List row i stands for variant i, and LineText reads the variant from
 * the document, so the list and the document must be changed together and in the right order. Each
 * edit hands a new undo record to the document before making the change with it. Row 0, the base
 * variant, can be neither deleted nor renamed. However the dialog ends, done() passes through
 * FormClose, which stores the selected row as the current variant.
 */
#include "LoadVariantsDlg.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

#include "ControlDialogs.h"
#include "Document.h"
#include "LoadVariant.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "ShellServices.h"
#include "SmallDialogs.h"
#include "UndoRecord.h"
#include "TextTools.h"

namespace {
constexpr const char* DuplicateText = "Вариант нагрузки с именем \"%s\" уже существует!";
constexpr const char* Caption = "Варианты нагрузок";

void WarnDuplicate(const std::string& name)
{
    char text[400];
    std::snprintf(text, sizeof text, DuplicateText, name.c_str());
    ShowTrayBalloon(text, Caption, BalloonWarning);
}

// The output name is written only when the window is accepted; a confirmed empty name is a valid
// answer and differs from a cancelled one.
bool RunNameDlg(QWidget* owner, const std::string& proposal, std::string& name)
{
    TNameDlg dialog(owner);
    dialog.setWindowTitle(ToQString("Название"));
    dialog.SetAllowEmpty(true);
    dialog.SetMaxLength(255);
    dialog.SetName(proposal);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.GetName();
    return true;
}
} // namespace

// One asker is shared by all dialogs of this class, so replacing it affects every instance.
TLoadVariantsDlg::TNameAsker TLoadVariantsDlg::AskName = RunNameDlg;

TLoadVariantsDlg::TLoadVariantsDlg(TPipelineDoc& document, QWidget* owner) : QDialog(owner), Document(document)
{
    setWindowTitle(ToQString(Caption));
    setProperty("HelpContext", 100500);
    ListBox1 = new QListWidget(this);
    AddBtn = new QPushButton(ToQString("Добавить"), this);
    DelBtn = new QPushButton(ToQString("Удалить"), this);
    RenameBtn = new QPushButton(ToQString("Переимен."), this);
    OkBtn = new QPushButton(ToQString("Закрыть"), this);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    // The button exists but is hidden and left out of the layout: edits are already in the
    // document when the dialog closes.
    CancelBtn->hide();
    auto* buttons = new QVBoxLayout();
    for (QPushButton* button : {AddBtn, DelBtn, RenameBtn})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ListBox1);
    layout->addLayout(buttons);
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
    connect(RenameBtn, &QPushButton::clicked, this, [this] { RenameBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { accept(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int) { ListBox1Click(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { ListBox1DblClick(); });
    FillList();
}

std::string TLoadVariantsDlg::LineText(int index) const
{
    // The index must be that of an existing variant; only a null name is handled here.
    const TLoadVariant* variant = Document.LoadVariants.At(index);
    const char* name = variant->GetName() != nullptr ? variant->GetName() : "";
    if (index == 0)
        return name;
    char text[300];
    if (*name != '\0')
        std::snprintf(text, sizeof text, "%d. %s", index, name);
    else
        std::snprintf(text, sizeof text, "%d.", index);
    return text;
}

void TLoadVariantsDlg::FillList()
{
    ListBox1->clear();
    for (int i = 0; i < Document.LoadVariants.GetCount(); ++i)
        ListBox1->addItem(ToQString(LineText(i)));
    const int current = Document.CurrentVariant;
    // A CurrentVariant outside the list falls back to the base variant in row 0.
    ListBox1->setCurrentRow(current >= 0 && current < ListBox1->count() ? current : 0);
    SetButtons();
}

// Rewrites the numbers after a deletion, once the list and the document agree again: with row 2
// gone, "3. Wind" becomes "2. Wind". Row 0 carries no number and is skipped.
void TLoadVariantsDlg::Renumber()
{
    for (int i = 1; i < ListBox1->count() && i < Document.LoadVariants.GetCount(); ++i)
        ListBox1->item(i)->setText(ToQString(LineText(i)));
}

void TLoadVariantsDlg::SetButtons()
{
    // Without a selection currentRow() is -1, which disables both buttons just as row 0 does.
    const bool later = ListBox1->currentRow() > 0;
    RenameBtn->setEnabled(later);
    DelBtn->setEnabled(later);
}

bool TLoadVariantsDlg::NameExists(const std::string& name) const
{
    // Several variants may go without a name, so an empty one never counts as taken.
    if (name.empty())
        return false;
    for (const TLoadVariant* variant : Document.LoadVariants)
        if (variant->GetName() != nullptr && name == variant->GetName())
            return true;
    return false;
}

void TLoadVariantsDlg::AddBtnClick()
{
    // Nothing selected: the base variant's data are copied.
    const int source = ListBox1->currentRow() >= 0 ? ListBox1->currentRow() : 0;
    std::string typed;
    if (!AskName(this, std::string(), typed))
        return;
    const std::string name = TrimmedText(typed);
    if (NameExists(name))
        WarnDuplicate(name);
    // This comes before any change, so a refusal leaves the variants and the undo list as they
    // were.
    if (!Document.DiscardResults(ResultStatic, true))
        return;
    Document.SetModified(1);
    Document.AddStaleResults(ResultStatic);
    auto* record = new TUndoRecord("Добавление варианта нагрузки");
    Document.AddUndoRecord(record);
    Document.AddLoadVariant(name.c_str(), source, record);
    // The row count before insertion is the index of the new variant; LineText needs the variant
    // to be in the document already.
    const int line = ListBox1->count();
    ListBox1->addItem(ToQString(LineText(line)));
    ListBox1->setCurrentRow(line);
    SetButtons();
}

void TLoadVariantsDlg::DelBtnClick()
{
    const int k = ListBox1->currentRow();
    if (k <= 0 || k >= Document.LoadVariants.GetCount())
        return;
    if (ShowAppMessage("Данный вариант нагрузки будет удалён! Продолжить?", Caption, MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    if (!Document.DiscardResults(ResultStatic, true))
        return;
    Document.SetModified(1);
    Document.AddStaleResults(ResultStatic);
    // takeItem() gives the item up to the caller, so it has to be deleted here. The selection
    // change it may signal only updates the buttons and reads no variant.
    delete ListBox1->takeItem(k);
    TLoadVariant* variant = Document.LoadVariants.At(k);
    auto* record = new TUndoRecord("Удаление варианта нагрузки");
    Document.AddUndoRecord(record);
    Document.DeleteLoadVariant(variant, record);
    Renumber();
    // The selection stays on the same row, or moves to the last one: deleting row 3 of rows 0 to 3
    // selects row 2.
    ListBox1->setCurrentRow(k < ListBox1->count() ? k : ListBox1->count() - 1);
    SetButtons();
}

void TLoadVariantsDlg::RenameBtnClick()
{
    const int k = ListBox1->currentRow();
    if (k <= 0 || k >= Document.LoadVariants.GetCount())
        return;
    TLoadVariant* variant = Document.LoadVariants.At(k);
    const std::string old = variant->GetName() != nullptr ? variant->GetName() : "";
    std::string typed;
    if (!AskName(this, old, typed))
        return;
    const std::string name = TrimmedText(typed);
    // An unchanged name ends here, since NameExists would otherwise find this very variant and
    // report a duplicate.
    if (name == old)
        return;
    if (NameExists(name)) {
        WarnDuplicate(name);
        return;
    }
    char text[300];
    if (!name.empty())
        std::snprintf(text, sizeof text, "%d. %s", k, name.c_str());
    else
        std::snprintf(text, sizeof text, "%d.", k);
    if (FromQString(ListBox1->item(k)->text()) == text)
        return;
    auto* record = new TUndoRecord("Переименование варианта нагрузки");
    Document.AddUndoRecord(record);
    ListBox1->item(k)->setText(ToQString(text));
    // Renaming leaves calculation results alone: unlike adding and deleting, it neither discards
    // them nor marks them stale.
    variant->SetName(name.c_str(), record);
    Document.SetModified(1);
}

void TLoadVariantsDlg::ListBox1Click()
{
    SetButtons();
}

void TLoadVariantsDlg::ListBox1DblClick()
{
    if (ListBox1->currentRow() > 0)
        RenameBtnClick();
}

void TLoadVariantsDlg::FormClose()
{
    // Without a valid selection the current variant of the document is left as it is.
    const int line = ListBox1->currentRow();
    if (line >= 0 && line < Document.LoadVariants.GetCount())
        Document.CurrentVariant = line;
}

void TLoadVariantsDlg::done(int result)
{
    // QDialog sends accept, reject and the window's close button through done(), so the selection
    // is stored in each case, and before the finished signal goes out.
    FormClose();
    QDialog::done(result);
}
