/*
 * Keeps the document's list of rolled-steel profiles: a form for one entry, and a list dialog that
 * adds, edits and deletes entries. The list dialog supplies the steps, and its base class is
 * handed them as functions or calls them as overrides. New entries and edits are prepared on
 * objects outside the list, so a cancelled form leaves the list as it was. The list owns its
 * entries through plain pointers.
 */
#include "NkolcSortDlg.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMenu>
#include <cstdio>
#include <memory>

#include "ControlDialogs.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "UnitTables.h"

namespace {
// The pipeline unit groups of the section values.
enum : int { ugAreaGroup = 2, ugInertiaGroup = 3, ugDistributedGroup = 5 };

// The seven values in the form's order.
void Fields(TRolledSteelSection& entry, float* (&fields)[7])
{
    // The edits arrays in TRolledSteelDlg's constructor and in Accept follow this same order, for
    // example Area and EditArea at index 1. Changing the order in one place alone would store
    // values in the wrong fields.
    float* all[7] = {&entry.Qmat, &entry.Area, &entry.Ix, &entry.Iy, &entry.Ik, &entry.ShearX, &entry.ShearY};
    for (int i = 0; i < 7; ++i)
        fields[i] = all[i];
}
} // namespace

std::string RolledSteelLine(int number, const TRolledSteelSection& entry)
{
    char text[512];
    std::snprintf(text, sizeof text, "%d. %s", number, entry.Name.c_str());
    return text;
}

// Compares exactly, without a tolerance, so a difference in the last digit of one value makes two
// profiles. A field left out here would make PrepareEdit drop an edit that changes nothing else.
bool SameRolledSteel(const TRolledSteelSection& a, const TRolledSteelSection& b)
{
    return a.Name == b.Name && a.Qmat == b.Qmat && a.Area == b.Area && a.Ix == b.Ix && a.Iy == b.Iy &&
           a.Ik == b.Ik && a.ShearX == b.ShearX && a.ShearY == b.ShearY;
}

TRolledSteelDlg::TRolledSteelDlg(TRolledSteelSection& entry, QWidget* owner)
    : TDataDlgBase(owner, "Металлопрокат"), Entry(entry)
{
    setProperty("HelpContext", 100490);
    EditName = new QLineEdit(this);
    AddLabel("Название", EditName);
    // The weight and the shear factors may be zero; the area and the three moments of inertia must
    // be greater than zero. None has an upper limit.
    EditQmat = AddReal("Погонный вес", 0.0f, ltNonStrict, 0.0f, ltNone);
    EditArea = AddReal("Площадь сечения", 0.0f, ltStrict, 0.0f, ltNone);
    EditIx = AddReal("Момент инерции вокруг оси X'", 0.0f, ltStrict, 0.0f, ltNone);
    EditIy = AddReal("Момент инерции вокруг оси Y'", 0.0f, ltStrict, 0.0f, ltNone);
    EditIk = AddReal("Момент инерции на кручение", 0.0f, ltStrict, 0.0f, ltNone);
    EditShearX = AddReal("Коэффициент сдвига по оси X'", 0.0f, ltNonStrict, 0.0f, ltNone);
    EditShearY = AddReal("Коэффициент сдвига по оси Y'", 0.0f, ltNonStrict, 0.0f, ltNone);
    EditQmat->SetUnitGroup(*GetPipelineUnitGroup(ugDistributedGroup));
    EditArea->SetUnitGroup(*GetPipelineUnitGroup(ugAreaGroup));
    for (TFloatEdit* edit : {EditIx, EditIy, EditIk})
        edit->SetUnitGroup(*GetPipelineUnitGroup(ugInertiaGroup));
    EditName->setText(ToQString(entry.Name));
    TFloatEdit* edits[] = {EditQmat, EditArea, EditIx, EditIy, EditIk, EditShearX, EditShearY};
    float* fields[7];
    Fields(entry, fields);
    for (int i = 0; i < 7; ++i)
        edits[i]->SetValue(*fields[i]);
}

bool TRolledSteelDlg::Accept()
{
    const std::string name = FromQString(EditName->text());
    // Checked before anything is written, so a refusal leaves Entry untouched. Spaces are not
    // trimmed: a name of one space passes.
    if (name.empty()) {
        ShowAppMessage("Не задано название металлопроката!", nullptr, mbOk | mbIconWarning);
        EditName->setFocus();
        return false;
    }
    Entry.Name = name;
    TFloatEdit* edits[] = {EditQmat, EditArea, EditIx, EditIy, EditIk, EditShearX, EditShearY};
    float* fields[7];
    Fields(Entry, fields);
    for (int i = 0; i < 7; ++i)
        *fields[i] = edits[i]->GetValue();
    return true;
}

TNkolcSortDlg::TNkolcSortDlg(TPipelineDoc& document, QWidget* owner)
    : TModelListDlg(document, "Металлопрокат", "Закрыть", owner)
{
    EditAction->setToolTip(ToQString("Редактировать"));
    DelAction->setToolTip(ToQString("Удалить"));
    PopupMenu1 = NewMenu;
    NewItem = PopupMenu1->addAction(ToQString("Металлопрокат"));
    NewFromlDBItem = PopupMenu1->addAction(ToQString("Металлопрокат из БД"));
    connect(NewItem, &QAction::triggered, this, [this] { NewItemClick(); });
    connect(NewFromlDBItem, &QAction::triggered, this, [this] { NewFromlDBItemClick(); });
    // The project file keeps no profile list: the user is told so rather than
    // finding it empty after a reopening.
    NoteLabel = new QLabel(ToQString("Список металлопроката не сохраняется в файле проекта"), this);
    NoteLabel->setWordWrap(true);
    // Puts the list and the note into a column that takes the list's old place at the left of the
    // row, so that the note stands below the list.
    if (auto* row = qobject_cast<QBoxLayout*>(layout())) {
        row->removeWidget(ListBox1);
        auto* column = new QVBoxLayout();
        column->addWidget(ListBox1, 1);
        column->addWidget(NoteLabel);
        row->insertLayout(0, column, 1);
    }
    Refill(-1);
}

int TNkolcSortDlg::EntryCount() const
{
    return Document.RolledSections.GetCount();
}

std::string TNkolcSortDlg::EntryLine(int index) const
{
    return RolledSteelLine(index + 1, *Document.RolledSections.At(index));
}

void TNkolcSortDlg::NewItemClick()
{
    // The unique_ptr frees the entry if the form is cancelled; release() hands it to the list only
    // at the append. The lambdas refer to this local, so they are valid only during the AddEntry
    // call.
    auto entry = std::make_unique<TRolledSteelSection>();
    // A refusal at the results question drops the new entry again.
    AddEntry([&] { return TRolledSteelDlg(*entry, this).exec() == ModalResultOk; }, true, [&] {
        Document.RolledSections.Append(entry.release());
        return Document.RolledSections.GetCount() - 1;
    });
}

void TNkolcSortDlg::NewFromlDBItemClick()
{
    auto entry = std::make_unique<TRolledSteelSection>();
    // Without a database source this counts as nothing chosen, and no entry is added.
    AddEntry([&] { return DatabaseRolledSteelSource != nullptr && DatabaseRolledSteelSource(*entry); }, false, [&] {
        // The same row twice gives one entry.
        int index = 0;
        for (const TRolledSteelSection* listed : Document.RolledSections) {
            if (SameRolledSteel(*listed, *entry))
                return index;
            ++index;
        }
        // No match was found, so index has counted the whole list and equals the new entry's
        // position: 3 after three entries. On a match the pointer is not released, and the
        // duplicate is freed on return.
        Document.RolledSections.Append(entry.release());
        return index;
    });
}

std::function<void()> TNkolcSortDlg::PrepareEdit(int k)
{
    TRolledSteelSection* listed = Document.RolledSections.At(k);
    TRolledSteelSection copy = *listed;
    TRolledSteelDlg editor(copy, this);
    if (editor.exec() != ModalResultOk || SameRolledSteel(copy, *listed))
        return {};
    // The form worked on a copy, and the list changes only when this function is run. It holds the
    // copy by value, because the local one is gone by then; the listed entry must still exist. An
    // empty function means there is nothing to change.
    return [listed, copy] { *listed = copy; };
}

void TNkolcSortDlg::DeleteEntry(int k)
{
    // RemoveAt only takes the entry out of the list; the delete frees it.
    delete Document.RolledSections.RemoveAt(k);
}
