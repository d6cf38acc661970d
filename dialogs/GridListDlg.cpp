/*
 * Shows one list of a grid document in a modal dialog and lets the user add, edit and choose
 * entries. Mode selects the list: 0 superelements, 1 element types, 2 materials, 3 sections, 4
 * load variants. Fill writes the rows and, in step with them, the Numbers vector, which maps a row
 * to the object's number counted from 1; later additions must extend both. New and edited
 * materials and sections go through the element library, which works on a copy that is taken over
 * only on acceptance. Closing the dialog makes the chosen entry current in modes 0, 2, 3 and 4.
 */
#include "GridListDlg.h"

#include <QAction>
#include <QFont>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "ElementLibrary.h"
#include "FEMaterial.h"
#include "GridDoc.h"
#include "GridEditRecords.h"
#include "GridModel.h"
#include "GridSection.h"
#include "ModalDialogs.h"
#include "QtText.h"

namespace {
constexpr int LibraryEditMaterial = 6;
constexpr int LibraryEditSection = 7;

// The format must hold exactly one integer conversion. Text beyond the buffer is cut off by
// snprintf, not written past its end.
std::string Format(const char* format, int number)
{
    char text[160];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// Null is a valid argument: an empty section slot is listed too, with a caption of its own.
const char* SectionFormat(const CGridSection* section)
{
    if (section == nullptr)
        return "Сечение №%d ( --пусто-- )";
    switch (section->kind) {
    case 0: return "Сечение №%d ( общего вида )";
    case 1: return "Сечение №%d ( прямоугольное )";
    case 2: return "Сечение №%d ( кольцевое )";
    case 3: return "Сечение №%d ( круглое )";
    case CGridSection::kShell: return "Сечение №%d ( толщина оболочечных КЭ )";
    default: return "Сечение №%d ( неизвестный тип )";
    }
}

// The library is a module of its own: it edits a record of the object's
// words, which lands in the object only when accepted.
bool LibraryEdit(int code, void* record)
{
    // False covers both an absent library and a zero result, so a caller that must tell them apart
    // tests Execute first, as the methods for new objects do.
    return ElementLibraryPrimary.Execute != nullptr && ElementLibraryPrimary.Execute(code, record, 0, 0) != 0;
}

// The length comes from the object's array, so the record's array must be at least that long; any
// words beyond it keep their initial values.
template <std::size_t N>
void CopyWords(const float (&from)[N], float* to)
{
    std::copy(std::begin(from), std::end(from), to);
}

// Takes back exactly as many words as the target array holds, the counterpart of CopyWords.
template <std::size_t N>
void TakeWords(const float* from, float (&to)[N])
{
    std::copy(from, from + N, std::begin(to));
}

// The element library's editor of the material; false without the library
// or when the user cancels.
// The number is the slot's, 0 for a material not yet added.
bool LibraryEdit(CMaterial& material, int number)
{
    TFEMaterialEditRecord record;
    record.Number = number;
    // At most one branch below applies, and a material of any other class is refused before the
    // library is called. The isotropic case leaves the record's class at its default.
    auto* iso = dynamic_cast<CMaterialIso*>(&material);
    auto* ortho = dynamic_cast<CMaterialOrtho*>(&material);
    auto* fluid = dynamic_cast<CMaterialFluid*>(&material);
    if (iso != nullptr)
        CopyWords(iso->properties, record.Words);
    else if (ortho != nullptr)
        record.Class = kEditMaterialOrtho, CopyWords(ortho->properties, record.Words);
    else if (fluid != nullptr)
        record.Class = kEditMaterialFluid, CopyWords(fluid->properties, record.Words);
    else
        return false;
    // Returning here leaves the material untouched, since up to this point only the record could
    // have been changed.
    if (!LibraryEdit(LibraryEditMaterial, &record))
        return false;
    if (iso != nullptr)
        TakeWords(record.Words, iso->properties);
    else if (ortho != nullptr)
        TakeWords(record.Words, ortho->properties);
    else
        TakeWords(record.Words, fluid->properties);
    return true;
}

// The kind is sent to the editor but not read back, so editing changes a section's data and never
// its kind; the caption in the list therefore stays right.
bool LibraryEdit(CGridSection& section, int number)
{
    TFESectionEditRecord record;
    record.Kind = section.kind;
    record.Number = number;
    CopyWords(section.data, record.Data);
    if (!LibraryEdit(LibraryEditSection, &record))
        return false;
    TakeWords(record.Data, section.data);
    return true;
}
} // namespace

// The active model is taken once, when the dialog is created, and may be null. The lists of modes
// other than 0 are then empty and the actions on them do nothing.
TGridListDlg::TGridListDlg(TGridDoc& document, int mode, QWidget* owner)
    : QDialog(owner), Document(document), Model(document.GetActiveModel()), Mode(mode)
{
    auto* layout = new QHBoxLayout(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setFont(QFont(QStringLiteral("Courier New")));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(ListBox1, 1);
    auto* buttons = new QVBoxLayout();
    const auto button = [&](const char* text, const char* hint) {
        auto* b = new QPushButton(ToQString(text), this);
        b->setToolTip(ToQString(hint));
        // Qt makes dialog buttons auto-default, so a focused one would take Enter; switching that
        // off leaves Enter to OK.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    DelBtn = button("Удалить", "Удалить");
    EditBtn = button("Редактир.", "Редактировать");
    NewBtn = button("Новый", "Новый");
    buttons->addStretch(1);
    OkBtn = button("OK", "OK");
    OkBtn->setDefault(true);
    layout->addLayout(buttons);
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelActionExecute(); });
    connect(EditBtn, &QPushButton::clicked, this, [this] { EditActionExecute(); });
    connect(NewBtn, &QPushButton::clicked, this, [this] { NewBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { EditActionExecute(); });

    const int number = Model != nullptr ? Model->number : 0;
    switch (Mode) {
    case 0: setWindowTitle(ToQString("Суперэлементы")); break;
    case 1: setWindowTitle(ToQString(Format("Типы элементов для СЭ №%d", number))); break;
    case 2: setWindowTitle(ToQString(Format("Материалы для СЭ №%d", number))); break;
    case 3: setWindowTitle(ToQString(Format("Сечения для СЭ №%d", number))); break;
    default: setWindowTitle(ToQString(Format("Варианты нагрузок для СЭ №%d", number))); break;
    }
    // Only materials and sections can be created here. In the other modes NewMenu stays null,
    // which NewBtnClick tests.
    if (Mode == 2 || Mode == 3) {
        NewMenu = new QMenu(this);
        // The value goes to the handler unchanged: a code for CreateMaterialByCode in mode 2, the
        // kind given to the CGridSection constructor in mode 3.
        const auto item = [this](const char* text, int value) {
            QAction* action = NewMenu->addAction(ToQString(text));
            connect(action, &QAction::triggered, this, [this, value] {
                if (Mode == 2)
                    MateralItemClick(value);
                else
                    SectionItemClick(value);
            });
        };
        if (Mode == 2) {
            item("Изотропный материал", 1);
            item("Ортотропный материал", 2);
            item("Материал жидкой среды", 5);
        } else {
            item("Сечение общего вида", 0);
            item("Прямоугольное сечение", 1);
            item("Кольцевое сечение", 2);
            item("Круглое сечение", 3);
            item("Толщина оболочечных КЭ", CGridSection::kShell);
        }
    }
    EditBtn->setVisible(Mode != 0);
    Fill();
}

// Row and number differ as soon as a slot is empty: with material slots 0 and 2 filled, rows 0 and
// 1 carry the numbers 1 and 3. That is why other methods go through NumberOf and not the row.
void TGridListDlg::Fill()
{
    ListBox1->clear();
    Numbers.clear();
    int selected = -1;
    const auto add = [&](const std::string& text, int number, bool current) {
        // The count before the insertion is the row the new line will get.
        if (current)
            selected = ListBox1->count();
        ListBox1->addItem(ToQString(text));
        Numbers.push_back(number);
    };
    if (Mode == 0) {
        int n = 1;
        for (CGridModel* model : Document.GetModels()) {
            std::string text = Format("Суперэлемент №%d", n);
            if (model->GetTitle() != nullptr && model->GetTitle()[0] != '\0')
                text += std::string(" (") + model->GetTitle() + ")";
            // Superelements are numbered by their place in the document's list, the same number
            // OkBtnClick turns back into an index.
            add(text, n++, model == Model);
        }
    } else if (Model != nullptr) {
        switch (Mode) {
        case 1:
            for (int slot = 0; slot < Model->elementTypes.GetCount(); ++slot)
                if (const CElementType* type = Model->elementTypes.GetAt(slot)) {
                    char text[96];
                    std::snprintf(text, sizeof text, "Тип элементов №%d ( %d )", slot + 1, type->code);
                    add(text, slot + 1, type == Model->GetCurrentElementType());
                }
            break;
        case 2:
            for (int slot = 0; slot < Model->materials.GetCount(); ++slot)
                if (CMaterial* material = Model->materials.GetAt(slot)) {
                    // Whatever is neither isotropic nor orthotropic is captioned as a fluid
                    // medium.
                    const char* format = dynamic_cast<CMaterialIso*>(material) != nullptr ? "Материал №%d изотропный"
                                         : dynamic_cast<CMaterialOrtho*>(material) != nullptr
                                             ? "Материал №%d ортотропный"
                                             : "Материал №%d жидкой среды";
                    add(Format(format, slot + 1), slot + 1, material == Model->GetCurrentMaterial());
                }
            break;
        case 3:
            for (int slot = 0; slot < Model->sections.GetCount(); ++slot) {
                CGridSection* section = Model->sections.GetAt(slot);
                // The null test matters: without a current section, each empty slot would
                // otherwise compare equal to it and be marked as current.
                add(Format(SectionFormat(section), slot + 1), slot + 1,
                    section != nullptr && section == Model->GetCurrentSection());
            }
            break;
        default:
            for (int slot = 0; slot < Model->loadVariants.GetCount(); ++slot)
                if (CGridLoadVariant* variant = Model->loadVariants.GetAt(slot))
                    add(Format("Вариант нагрузки №%d", slot + 1), slot + 1, variant == Model->GetCurrentLoadVariant());
            break;
        }
    }
    // When nothing in the list is current, no row is chosen here.
    if (selected >= 0)
        ListBox1->setCurrentRow(selected);
}

// Gives 0 for a line outside the list, including the -1 that Qt reports when no row is current;
// real numbers start at 1.
int TGridListDlg::NumberOf(int line) const
{
    return line >= 0 && line < static_cast<int>(Numbers.size()) ? Numbers[static_cast<std::size_t>(line)] : 0;
}

void TGridListDlg::NewBtnClick()
{
    // The menu opens at the button's upper right corner, and popup returns at once; the work is
    // done later by the triggered action.
    if (NewMenu != nullptr)
        NewMenu->popup(NewBtn->mapToGlobal(NewBtn->rect().topRight()));
}

// Creates the material, lets the user fill it in and only then adds it to the model, so a
// cancelled edit leaves no trace in the document.
void TGridListDlg::MateralItemClick(int type)
{
    if (Model == nullptr)
        return;
    CMaterial* material = CreateMaterialByCode(type);
    if (material == nullptr)
        return;
    // Number 0 tells the editor that the material has no slot yet. Without the library the
    // material is added with its initial properties; with it, a refusal deletes the object, which
    // nothing else holds yet.
    if (ElementLibraryPrimary.Execute != nullptr && !LibraryEdit(*material, 0)) {
        delete material;
        return;
    }
    Document.SetModified(true);
    // The number comes from the model and need not follow that of the last row. The line is
    // appended at the end all the same, with its number pushed to keep the two in step.
    const int number = Model->AddMaterial(material);
    ListBox1->addItem(ToQString(Format(dynamic_cast<CMaterialIso*>(material) != nullptr ? "Материал №%d изотропный"
                                       : dynamic_cast<CMaterialOrtho*>(material) != nullptr
                                           ? "Материал №%d ортотропный"
                                           : "Материал №%d жидкой среды",
                                       number)));
    Numbers.push_back(number);
    ListBox1->setCurrentRow(ListBox1->count() - 1);
}

// Follows the same path as a new material: edit first if the library is there, delete on refusal,
// otherwise add to the model and append the row.
void TGridListDlg::SectionItemClick(int kind)
{
    if (Model == nullptr)
        return;
    auto* section = new CGridSection(kind);
    if (ElementLibraryPrimary.Execute != nullptr && !LibraryEdit(*section, 0)) {
        delete section;
        return;
    }
    Document.SetModified(true);
    const int number = Model->AddSection(section);
    ListBox1->addItem(ToQString(Format(SectionFormat(section), number)));
    Numbers.push_back(number);
    ListBox1->setCurrentRow(ListBox1->count() - 1);
}

// Serves the button and the double click alike, so modes without an editor are turned away here
// although the button is visible in some of them.
void TGridListDlg::EditActionExecute()
{
    if (Model == nullptr || (Mode != 2 && Mode != 3))
        return;
    const int number = NumberOf(ListBox1->currentRow());
    CMaterial* material = Mode == 2 ? Model->GetMaterial(number) : nullptr;
    CGridSection* section = Mode == 3 ? Model->GetSection(number) : nullptr;
    // The document is marked modified only after an accepted edit. At most one of the two pointers
    // is set, depending on the mode.
    if ((material != nullptr && LibraryEdit(*material, number)) || (section != nullptr && LibraryEdit(*section, number)))
        Document.SetModified(true);
}

// Makes the chosen entry current and closes. Element types have no case, so mode 1 just closes.
void TGridListDlg::OkBtnClick()
{
    const int number = NumberOf(ListBox1->currentRow());
    switch (Mode) {
    case 0:
        // Without a chosen row the number is 0 and the active model stays. Otherwise it is turned
        // into an index from 0, so number 1 takes the first model.
        if (number > 0 && number <= Document.GetModelCount())
            Document.SetActiveModel(Document.GetModels()[static_cast<std::size_t>(number - 1)]);
        break;
    case 2:
        if (Model != nullptr)
            Model->SetCurrentMaterial(number);
        break;
    case 3:
        if (Model != nullptr)
            Model->SetCurrentSection(number);
        break;
    case 4:
        if (Model != nullptr)
            Model->SetCurrentLoadVariant(number);
        break;
    default: break;
    }
    // Closes with the application's own result code; done does not go through reject, so the two
    // cannot call each other endlessly.
    done(ModalResultOk);
}

// QDialog also sends the window's close button here, so no way of closing the dialog discards the
// choice.
void TGridListDlg::reject()
{
    // Esc closes through OK: the chosen item becomes current.
    OkBtnClick();
}

void ExecuteGridListDlg(TGridDoc& document, int mode, QWidget* owner)
{
    // All lists but that of the superelements belong to the active model, so without one the
    // dialog is not opened.
    if (mode != 0 && document.GetActiveModel() == nullptr)
        return;
    TGridListDlg dialog(document, mode, owner);
    // Blocks until the dialog closes, so the document reference it holds stays valid for its whole
    // life.
    dialog.exec();
}
