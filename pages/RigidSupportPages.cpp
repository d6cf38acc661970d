/*
 * Builds the property pages of four kinds of pipe support on a common base that holds the row
 * helpers, the refresh and the type list. A page's FillRows creates rows bound to its element
 * copy, with the displacement rows first pointing at variant 0, and ends with Update, which moves
 * those rows to the current variant's record, sets units and loads the texts. The pages differ
 * through VariantDisplacements and TypeField, which tell the base where the copy keeps its
 * displacements and its type code. The sliding support's page can also take allowed loads from a
 * catalogue and apply them to the document at once.
 */
#include "RigidSupportPages.h"

#include <QPushButton>
#include <QWidget>
#include <cstring>

#include "AttributeBox.h"
#include "CodeTables.h"
#include "ControlDialogs.h"
#include "Document.h"
#include "EditEx.h"
#include "Item.h"
#include "MertvOpor.h"
#include "ModalDialogs.h"
#include "NaprOpor.h"
#include "NepodvOpor.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "Section.h"
#include "ShellServices.h"
#include "SlideOpor.h"
#include "Segment.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {
const char* const LinearNames[3] = {"По оси X", "По оси Y", "По оси Z"};
const char* const AngularNames[3] = {"Вокруг оси X", "Вокруг оси Y", "Вокруг оси Z"};
const char* const TypeTexts[2] = {"Двусторонняя", "Односторонняя"};
const TNameCodeEntry TypeNames[] = {{"Двусторонняя", 0}, {"Односторонняя", 1}, {nullptr, 0}};
constexpr const char* DisplacementCaption = "Собственные линейные перемещения";
// The Code of displacement, friction and type rows; the rows of allowed loads and allowed
// displacements pass 0 instead.
constexpr int AllMask = 63;
// The sliding supports' catalogue: "БД по опорам скольжения / качения".
constexpr int SlideCatalogue = 13;

// The values of one variant's record. With two records, variants 0 and 1 pass and 2 throws; with
// none even 0 throws, so FillRows needs a copy that has at least one record.
template <class Array> float* RecordOf(Array& records, int variant)
{
    if (variant < 0 || variant >= records.GetCount())
        ThrowText("Нарушение дипазона");
    return records.GetData()[variant].Values;
}
} // namespace

TRigidOporPage::TRigidOporPage(QWidget* owner, const char* caption, int helpContext, TElement* copy,
                               const char* displacementUnits)
    : TOporPage(owner, caption, helpContext, copy), DisplacementUnits(displacementUnits)
{
}

void TRigidOporPage::AddDisplacements()
{
    DisplacementGroup = AttributeBox->AddHeader(DisplacementCaption, isNone, itNone, nullptr, 1.0f);
    // Record 0 is just a starting place for the pointers; Update replaces them before the page's
    // first texts are loaded.
    float* first = VariantDisplacements(0, 3);
    for (int i = 0; i < 3; ++i) {
        Displacement[i] = AddValue(DisplacementGroup, LinearNames[i], first + i, DisplacementUnits, false, 2, AllMask);
        // The offset within the record is kept with the row, so that Update can find the same
        // value in another variant.
        VariantRows.push_back({Displacement[i], LinearNames[i], i});
    }
}

// Adds one real-valued row and registers its unit group for Update. Without a group the row
// becomes a header of its own; a negative precision leaves the row's default, and null units keep
// it out of UnitRows.
CItem* TRigidOporPage::AddValue(CHeader* group, const char* name, float* data, const char* units, bool nonNegative,
                                int precision, int mask)
{
    CItem* row = group != nullptr ? group->AddItem(name, isEdit, itReal, "", 1.0f)
                                  : AttributeBox->AddHeader(name, isEdit, itReal, "", 1.0f);
    if (nonNegative)
        row->SetRealRange(0.0f, 0.0f, 1, 0);
    if (precision >= 0)
        row->SetPrecision(precision);
    row->SetData(data);
    row->Code = mask;
    if (units != nullptr)
        UnitRows.emplace_back(row, units);
    return row;
}

// Friction coefficients run from 0 to 1 and have no units, so the row isn't entered in UnitRows.
CItem* TRigidOporPage::AddFriction(CHeader* group, const char* name, float* data)
{
    CItem* row = group->AddItem(name, isEdit, itReal, "", 1.0f);
    row->SetRealRange(0.0f, 1.0f, 1, 1);
    row->SetData(data);
    row->Code = AllMask;
    return row;
}

CHeader* TRigidOporPage::AddType()
{
    Type = AttributeBox->AddHeader("Тип", isPickList, itInteger, nullptr, 1.0f);
    Type->Id = 1;
    Type->Code = AllMask;
    return Type;
}

void TRigidOporPage::Update()
{
    // Nothing is bound before FillRows has run, so an early call has to stop here.
    if (DisplacementGroup == nullptr)
        return;
    const int variant = CurrentVariantIndex();
    // The pointer is fetched anew on each call, as the current variant may have changed. On the
    // anchor page with variant 2, the row "Вокруг оси Y" has offset 4 and ends up at value 4 of
    // record 2.
    float* record = VariantDisplacements(variant, static_cast<int>(VariantRows.size()));
    SetVariantCaption(DisplacementGroup, DisplacementCaption, variant);
    for (const TVariantRow& row : VariantRows) {
        SetVariantCaption(row.Item, row.Name, variant);
        row.Item->SetData(record + row.Offset);
    }
    // Rows are rebound and given their units before the loop below loads them, so that the texts
    // come from the right record and in the current units.
    for (const auto& [row, units] : UnitRows)
        SetUnitsOf(row, units);
    // Headers are checked as well as their items, because AddValue without a group makes a header
    // that holds a value itself.
    for (int i = 0; i < AttributeBox->GetHeaderCount(); ++i) {
        CHeader* header = AttributeBox->GetHeader(i);
        if (header != Type && header->GetType() == itReal)
            header->LoadFromData();
        header->ForEach([](CItem* row) {
            if (row->GetType() == itReal)
                row->LoadFromData();
        });
    }
    // TypeField gives null on a page without a type row. A code other than 0 and 1 is shown as not
    // given.
    if (std::int32_t* type = TypeField())
        ShowNamed(Type, *type == 0 || *type == 1 ? *type : IntNotGiven, TypeNames);
    AttributeBox->viewport()->update();
}

bool TRigidOporPage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    if (item != Type)
        return false;
    list->clear();
    for (const char* text : TypeTexts)
        list->AddEntry(text);
    // Any value other than 0 preselects the second line.
    list->setCurrentRow(item->GetIntValue() != 0 ? 1 : 0);
    return true;
}

bool TRigidOporPage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    // The row is recognised by its pointer, not by its Id, since other headers on these pages also
    // use Id 1.
    std::int32_t* type = TypeField();
    if (item != Type || type == nullptr)
        return false;
    // The text changes only when StoreChoice reports success; the pick counts as handled either
    // way.
    if (StoreChoice(list, *type, AllMask, accept))
        ShowNamed(Type, *type, TypeNames);
    return true;
}

// The anchor support.

TMertvOporPage::TMertvOporPage(QWidget* owner)
    : TRigidOporPage(owner, "Мёртвая опора", 101510, new TMertvOpor(), "Диаметры, толщины")
{
}

TMertvOpor* TMertvOporPage::Opor() const
{
    return static_cast<TMertvOpor*>(GetCopy());
}

// The anchor's record holds six values: offsets 0 to 2 are the linear displacements, 3 to 5 the
// angular ones.
float* TMertvOporPage::VariantDisplacements(int variant, int rows)
{
    (void)rows;
    return RecordOf(Opor()->Displacements, variant);
}

bool TMertvOporPage::FillRows()
{
    TMertvOpor* copy = Opor();
    AddDisplacements();
    RotationGroup = AttributeBox->AddHeader("Собственные угловые перемещения", isNone, itNone, nullptr, 1.0f);
    float* first = VariantDisplacements(0, 6);
    for (int i = 0; i < 3; ++i) {
        CItem* row = AddValue(RotationGroup, AngularNames[i], first + 3 + i, "Угол", false, -1, AllMask);
        // Entered in VariantRows like the linear rows, so that the base Update moves and captions
        // them too.
        VariantRows.push_back({row, AngularNames[i], 3 + i});
    }
    // First is the starting row in Pdop, 0 for forces and 3 for moments; Kind is its column, 0 for
    // "СТАЦ" and 1 for "СЕЙСМ". In the last group the row "Вокруг оси Y" is thus bound to
    // Pdop[4][1].
    const struct {
        const char* Caption;
        const char* const* Names;
        int First;
        int Kind;
        const char* Units;
    } groups[] = {{"Допускаемые силы (СТАЦ)", LinearNames, 0, 0, "Сила"},
                  {"Допускаемые моменты (СТАЦ)", AngularNames, 3, 0, "Момент"},
                  {"Допускаемые силы (СЕЙСМ)", LinearNames, 0, 1, "Сила"},
                  {"Допускаемые моменты (СЕЙСМ)", AngularNames, 3, 1, "Момент"}};
    for (const auto& g : groups) {
        CHeader* group = AttributeBox->AddHeader(g.Caption, isNone, itNone, nullptr, 1.0f);
        for (int i = 0; i < 3; ++i)
            AddValue(group, g.Names[i], &copy->Pdop[g.First + i][g.Kind], g.Units, true, -1, 0);
    }
    AttributeBox->Rebuild();
    const bool created = AttributeBox->CreateEditors(2);
    // Needed after the rows exist: until now the displacement rows point at variant 0 and have no
    // units.
    Update();
    return created;
}

// The fixed support.

TNepodvOporPage::TNepodvOporPage(QWidget* owner)
    : TRigidOporPage(owner, "Неподвижная опора", 101520, new TNepodvOpor(), "Геометрия")
{
}

TNepodvOpor* TNepodvOporPage::Opor() const
{
    return static_cast<TNepodvOpor*>(GetCopy());
}

float* TNepodvOporPage::VariantDisplacements(int variant, int rows)
{
    (void)rows;
    return RecordOf(Opor()->Displacements, variant);
}

bool TNepodvOporPage::FillRows()
{
    TNepodvOpor* copy = Opor();
    AddDisplacements();
    // Pdop has forces alone here, with the axis as first index and the load kind as second: "По
    // оси Z" under "СЕЙСМ" is Pdop[2][1].
    for (int kind = 0; kind < 2; ++kind) {
        CHeader* group = AttributeBox->AddHeader(kind == 0 ? "Допускаемые силы (СТАЦ)" : "Допускаемые силы (СЕЙСМ)",
                                                 isNone, itNone, nullptr, 1.0f);
        for (int i = 0; i < 3; ++i)
            AddValue(group, LinearNames[i], &copy->Pdop[i][kind], "Сила", true, -1, 0);
    }
    AttributeBox->Rebuild();
    const bool created = AttributeBox->CreateEditors(7);
    Update();
    return created;
}

// The sliding or rolling support.

int TSlideOporPage::LastChosenRow = 0;

TSlideOporPage::TSlideOporPage(QWidget* owner)
    : TRigidOporPage(owner, "Опора скольжения / качения", 101530, new TSlideOpor(), "Геометрия")
{
}

TSlideOpor* TSlideOporPage::Opor() const
{
    return static_cast<TSlideOpor*>(GetCopy());
}

float* TSlideOporPage::VariantDisplacements(int variant, int rows)
{
    (void)rows;
    return RecordOf(Opor()->Displacements, variant);
}

// A non-null answer makes the base Update show the type row and lets its pick handler store into
// Oneway.
std::int32_t* TSlideOporPage::TypeField()
{
    return &Opor()->Oneway;
}

bool TSlideOporPage::FillRows()
{
    TSlideOpor* copy = Opor();
    AddDisplacements();
    CHeader* friction = AttributeBox->AddHeader("Коэффициенты трения", isNone, itNone, nullptr, 1.0f);
    AddFriction(friction, "Осевой", &copy->Ktr1);
    AddFriction(friction, "Боковой", &copy->Ktr2);
    AddType();
    AddValue(nullptr, "Допускаемая вертикальная нагрузка (СТАЦ)", &copy->PdopSta, "Сила", true, -1, 0);
    AddValue(nullptr, "Допускаемая вертикальная нагрузка (СЕЙСМ)", &copy->PdopSei, "Сила", true, -1, 0);
    CHeader* allowed = AttributeBox->AddHeader("Допускаемые перемещения", isNone, itNone, nullptr, 1.0f);
    AddValue(allowed, "Вдоль оси трубы", &copy->Ldop1, "Геометрия", false, 2, 0);
    AddValue(allowed, "Поперёк оси трубы", &copy->Ldop2, "Геометрия", false, 2, 0);
    Catalogue = AttributeBox->AddHeader("Выбор из БД", isButton, itNone, nullptr, 1.0f);
    // The button's Id equals that of the type header, so the click handler compares pointers.
    Catalogue->SetText(">>");
    Catalogue->Id = 1;
    AttributeBox->Rebuild();
    const bool created = AttributeBox->CreateEditors(7);
    Update();
    return created;
}

// The outer diameter shared by the pipes on both sides of the selected supports of one kind, or 0
// when there is none. Supports without a section or run are skipped. With 219 on both sides of the
// first support and 219 and 273 around the second, the answer is 0; diameters are compared
// exactly.
float SelectionSearchDiameter(bool (*isKind)(const TElement* element))
{
    const TPipelineDoc* document = GetPageDocument();
    if (document == nullptr)
        return 0.0f;
    float diameter = 0.0f;
    bool first = true;
    for (const TElement* element : document->GetSelectedElements()) {
        if (!isKind(element))
            continue;
        const TSection* section = element->GetSection();
        const TSuperElement* run = section != nullptr ? section->GetRun() : nullptr;
        if (run == nullptr)
            continue;
        // The pipes that end and start at the support's section.
        float sides[2] = {0.0f, 0.0f};
        // A pipe that ends at the section's index lies before the support, one that starts there
        // lies after it.
        const std::int32_t i = section->GetIndex();
        for (const TSegment* segment : run->GetSegments()) {
            const auto* pipe = dynamic_cast<const TPipe*>(segment);
            if (pipe != nullptr && segment->GetEndIndex() == i)
                sides[0] = pipe->Dh;
            if (pipe != nullptr && segment->GetStartIndex() == i)
                sides[1] = pipe->Dh;
        }
        // A side without a pipe (a run end) gives no common diameter.
        const float before = sides[0];
        const float after = sides[1];
        // The first support found sets the diameter; both sides of the later ones must match it.
        if (first) {
            if (before != after || before == 0.0f)
                return 0.0f;
            diameter = before;
            first = false;
        } else if (before != diameter || after != diameter) {
            return 0.0f;
        }
    }
    return diameter;
}

float TSlideOporPage::SearchDiameter()
{
    return SelectionSearchDiameter([](const TElement* e) { return dynamic_cast<const TSlideOpor*>(e) != nullptr; });
}

bool TSlideOporPage::SelectFromCatalogue()
{
    // The dialog fills this local object, so a cancelled choice leaves the page's copy untouched.
    TSlideOpor found;
    TDetailSortRequest request;
    request.Kind = SlideCatalogue;
    request.Mode = 0;
    // The remembered row is 1-based with 0 for none, while the request counts from 0: no earlier
    // choice gives -1, and row 5 is passed as 4.
    request.InitialRow = LastChosenRow - 1;
    request.SearchKey[0] = SearchDiameter();
    request.Target = &found;
    if (GetModalDialogs().RunDetailSortDlg(request) != ModalResultOk)
        return false;
    // Remembered once the dialog is confirmed, even if nothing is applied afterwards.
    LastChosenRow = request.InitialRow + 1;
    TPipelineDoc* document = GetPageDocument();
    if (document == nullptr)
        return false;
    TSlideOpor* copy = Opor();
    bool applied = false;
    for (const TElement* element : document->GetSelectedElements()) {
        if (dynamic_cast<const TSlideOpor*>(element) == nullptr)
            continue;
        // Loads equal to the copy's need no apply. The same test keeps a large selection to one
        // apply: with the copy at 10 and 15 and the catalogue at 20 and 15, the first support
        // changes the copy and applies it, and the second finds the loads equal.
        if (found.PdopSta == copy->PdopSta && found.PdopSei == copy->PdopSei)
            continue;
        copy->PdopSta = found.PdopSta;
        copy->PdopSei = found.PdopSei;
        // At once also in the host dialog: the catalogue's loads are the selection's.
        if (document->ApplyElementProperties(copy, 0)) {
            // The page's own rows are refreshed first, then the scenes and the other views, once
            // the document has accepted the loads.
            Update();
            GetShellServices().UpdateDocumentScenes();
            document->UpdateAllViews(HintModelReplaced, 0);
            applied = true;
        }
    }
    return applied;
}

bool TSlideOporPage::AttributeBoxBtnClick(CItem* item)
{
    if (item != Catalogue)
        return false;
    // The result isn't needed here, because applying and refreshing have already happened inside
    // the call.
    SelectFromCatalogue();
    return false;
}

// The guide support.

TNaprOporPage::TNaprOporPage(QWidget* owner)
    : TRigidOporPage(owner, "Направляющая опора", 101540, new TNaprOpor(), "Геометрия")
{
}

TNaprOpor* TNaprOporPage::Opor() const
{
    return static_cast<TNaprOpor*>(GetCopy());
}

float* TNaprOporPage::VariantDisplacements(int variant, int rows)
{
    (void)rows;
    return RecordOf(Opor()->Displacements, variant);
}

std::int32_t* TNaprOporPage::TypeField()
{
    return &Opor()->Oneway;
}

bool TNaprOporPage::FillRows()
{
    TNaprOpor* copy = Opor();
    MarkerHeader = AttributeBox->AddHeader("Маркер сечения", isNone, itNone, nullptr, 1.0f);
    MarkerHeader->Id = 1;
    AddDisplacements();
    CHeader* friction = AttributeBox->AddHeader("Коэффициенты трения", isNone, itNone, nullptr, 1.0f);
    AddFriction(friction, "Осевой", &copy->Ktr);
    AddType();
    AddValue(nullptr, "Допускаемые перемещения вдоль оси трубы", &copy->Ldop, "Геометрия", false, 2, 0);
    for (int kind = 0; kind < 2; ++kind) {
        // The guide support keeps its allowed loads in four separate fields instead of an array,
        // so kind picks the field: for kind 1 the rows get PdopVertSei and PdopLatSei.
        CHeader* group = AttributeBox->AddHeader(kind == 0 ? "Допускаемая нагрузка (СТАЦ)" : "Допускаемая нагрузка (СЕЙСМ)",
                                                 isNone, itNone, nullptr, 1.0f);
        AddValue(group, "Вертикальная", kind == 0 ? &copy->PdopVertSta : &copy->PdopVertSei, "Сила", true, -1, 0);
        AddValue(group, "Боковая", kind == 0 ? &copy->PdopLatSta : &copy->PdopLatSei, "Сила", true, -1, 0);
    }
    AttributeBox->Rebuild();
    const bool created = AttributeBox->CreateEditors(7);
    Update();
    return created;
}

void TNaprOporPage::Update()
{
    // The marker header is shown only while the page is embedded. It is null until FillRows has
    // run, hence the test.
    if (MarkerHeader != nullptr)
        AttributeBox->SetItemVisible(MarkerHeader, IsEmbedded());
    TRigidOporPage::Update();
}

bool TNaprOporPage::AttributeBoxEditExit(CItem* item, const char* text, bool& accept)
{
    // Id 1 belongs to the marker header and to the type header, neither of which holds a typed
    // value; leaving them is accepted without reaching the base handler.
    if (item->Id == 1) {
        accept = true;
        return true;
    }
    return TRigidOporPage::AttributeBoxEditExit(item, text, accept);
}
