#include "NkolcSortDlg.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>

#include "ControlDialogs.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "UnitTables.h"

namespace {
constexpr int AllResults = 63;
// The pipeline unit groups of the section values.
enum : int { ugAreaGroup = 2, ugInertiaGroup = 3, ugDistributedGroup = 5 };

// The seven values in the form's order.
void Fields(TRolledSteelSection& entry, float* (&fields)[7])
{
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

TNkolcSortDlg::TNkolcSortDlg(TPipelineDoc& document, QWidget* owner) : QDialog(owner), Document(document)
{
    setWindowTitle(ToQString("Металлопрокат"));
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
    OkBtn = new QPushButton(ToQString("Закрыть"), this);
    for (QPushButton* button : {NewBtn, EditBtn, DelBtn, FileBtn})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    layout->addLayout(buttons);
    EditAction = new QAction(ToQString("Редактир."), this);
    EditAction->setToolTip(ToQString("Редактировать"));
    DelAction = new QAction(ToQString("Удалить"), this);
    DelAction->setToolTip(ToQString("Удалить"));
    PopupMenu1 = new QMenu(this);
    NewItem = PopupMenu1->addAction(ToQString("Металлопрокат"));
    NewFromlDBItem = PopupMenu1->addAction(ToQString("Металлопрокат из БД"));
    connect(NewBtn, &QPushButton::clicked, this, [this] { NewBtnClick(); });
    connect(NewItem, &QAction::triggered, this, [this] { NewItemClick(); });
    connect(NewFromlDBItem, &QAction::triggered, this, [this] { NewFromlDBItemClick(); });
    connect(EditAction, &QAction::triggered, this, [this] { EditActionExecute(); });
    connect(DelAction, &QAction::triggered, this, [this] { DelActionExecute(); });
    connect(EditBtn, &QPushButton::clicked, EditAction, &QAction::trigger);
    connect(DelBtn, &QPushButton::clicked, DelAction, &QAction::trigger);
    connect(OkBtn, &QPushButton::clicked, this, [this] { done(ModalResultOk); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { EditActionExecute(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { UpdateActions(); });
    Recaption(-1);
    UpdateActions();
}

void TNkolcSortDlg::Recaption(int selected)
{
    ListBox1->clear();
    int number = 1;
    for (const TRolledSteelSection* entry : Document.RolledSections)
        ListBox1->addItem(ToQString(RolledSteelLine(number++, *entry)));
    if (selected >= 0 && selected < ListBox1->count())
        ListBox1->setCurrentRow(selected);
    UpdateActions();
}

void TNkolcSortDlg::UpdateActions()
{
    const int row = ListBox1->currentRow();
    const bool selected = row >= 0 && row < ListBox1->count();
    EditAction->setEnabled(selected);
    DelAction->setEnabled(selected);
    EditBtn->setEnabled(selected);
    DelBtn->setEnabled(selected);
}

void TNkolcSortDlg::NewBtnClick()
{
    PopupMenu1->popup(NewBtn->mapToGlobal(NewBtn->rect().topRight()));
}

void TNkolcSortDlg::NewItemClick()
{
    auto entry = std::make_unique<TRolledSteelSection>();
    TRolledSteelDlg editor(*entry, this);
    if (editor.exec() != ModalResultOk)
        return;
    // A refusal at the results question drops the new entry again.
    if (!Document.DiscardResults(AllResults, true))
        return;
    Document.SetModified(1);
    Document.SetStaleResults(AllResults);
    Document.RolledSections.Append(entry.release());
    Recaption(Document.RolledSections.GetCount() - 1);
}

void TNkolcSortDlg::NewFromlDBItemClick()
{
    auto entry = std::make_unique<TRolledSteelSection>();
    if (DatabaseRolledSteelSource == nullptr || !DatabaseRolledSteelSource(*entry))
        return;
    Document.SetModified(1);
    Document.SetStaleResults(AllResults);
    int index = 0;
    for (const TRolledSteelSection* listed : Document.RolledSections) {
        if (SameRolledSteel(*listed, *entry))
            break;
        ++index;
    }
    if (index == Document.RolledSections.GetCount())
        Document.RolledSections.Append(entry.release());
    Recaption(index);
}

void TNkolcSortDlg::EditActionExecute()
{
    const int k = ListBox1->currentRow();
    if (k < 0 || k >= Document.RolledSections.GetCount())
        return;
    TRolledSteelSection& listed = *Document.RolledSections.At(k);
    TRolledSteelSection copy = listed;
    TRolledSteelDlg editor(copy, this);
    if (editor.exec() != ModalResultOk || SameRolledSteel(copy, listed))
        return;
    if (!Document.DiscardResults(AllResults, true))
        return;
    Document.SetModified(1);
    Document.SetStaleResults(AllResults);
    listed = copy;
    Recaption(k);
}

void TNkolcSortDlg::DelActionExecute()
{
    const int k = ListBox1->currentRow();
    if (k < 0 || k >= Document.RolledSections.GetCount())
        return;
    // No element refers to an entry: none is in use.
    if (!Document.DiscardResults(AllResults, true))
        return;
    Document.SetModified(1);
    Document.SetStaleResults(AllResults);
    delete Document.RolledSections.RemoveAt(k);
    Recaption(k < Document.RolledSections.GetCount() ? k : k - 1);
}

void TNkolcSortDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        done(ModalResultOk);
        return;
    }
    QDialog::keyPressEvent(event);
}
