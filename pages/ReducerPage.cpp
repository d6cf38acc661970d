/*
 * Builds the property page of a reducer from static row tables and carries its edits to the model.
 * FillRows adds the leading headers in a fixed order and Update finds them again by position, so
 * the tables, the enum of positions and FillRows must change together. Plain edits follow the base
 * page's pattern, while weights, insulation and catalogue choices first run a dialog. Embedded, a
 * result goes into the working copy alone; otherwise it goes to the selected reducers, and the
 * copy is then brought into line with them.
 */
#include "ReducerPage.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "AttributeBox.h"
#include "BlockRows.h"
#include "ControlDialogs.h"
#include "DetailSortDlg.h"
#include "InsulationLayers.h"
#include "Item.h"
#include "ModalDialogs.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "PipelineDoc.h"
#include "Reducer.h"
#include "Section.h"
#include "SegmentRows.h"
#include "SelectionStep.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "TextError.h"
#include "UndoRecord.h"

// Kept one-based and shared by all reducer pages, with zero for no choice yet. The dialog is given
// the value less one: at first -1, and after row 4 was picked, 5 is stored and 4 is passed next
// time.
int LastReducerCatalogueRow = 0;

namespace {

constexpr float Inf = 0.0f;
// The same mask that the row tables carry, with the six low bits set; a change of type uses it
// because it is applied without reading the row's own Code.
constexpr int AllResults = 63;
constexpr int ReducerTable = 20;

using C = TRowContext;
// The exact opposite of Tolerances, so a norm gets either the single C1 row or the separate
// allowance rows, never both.
bool Thinning(const C& c) { return !NormIn(c.Norm, {7, 202, 302, 702}); }
bool Tolerances(const C& c) { return NormIn(c.Norm, {7, 202, 302, 702}); }
bool Additional(const C& c) { return NormIn(c.Norm, {7, 702}); }
bool InnerRate(const C& c) { return NormIn(c.Norm, {202, 302}); }
bool OuterRate(const C& c) { return c.Norm == 302; }

// OWN and VAR each fill two columns: which object holds the field, and its byte offset there. An
// offset carries no type, so the item type given next in the row must match the field's real type.
#define OWN(field) TRowPlace::Reducer, offsetof(TReducerAttrib, field)
// These fields live in the record of a load variant, so what such a row shows depends on the
// current variant.
#define VAR(field) TRowPlace::Variant, offsetof(TSegmentLoadValues, field)
// Fills the unit group and leaves the fixed unit text null; rows measured in a fixed unit give -1
// and the text instead.
#define DIAM ugDiameters, nullptr
#define POSITIVE 0.0f, Inf, 2, 0
#define NONNEG 0.0f, Inf, 1, 0
#define NONE 0.0f, Inf, 0, 0

// This row is visible only in the embedded page; FillRows and Update both set that, whatever the
// table says.
const TRowDef LengthHeader = {"Длина", OWN(Length), itReal, isEdit, DIAM, POSITIVE, 0, 63, RowAlways};
const TRowDef TypeHeader = {"Тип", OWN(Type), itInteger, isPickList, -1, nullptr, NONE, 1215, 63, RowAlways};
const TRowDef DiameterRows[] = {
    {"Начальный", OWN(Dh1), itReal, isEdit, DIAM, POSITIVE, 0, 63, RowAlways, 2},
    {"Конечный", OWN(Dh2), itReal, isEdit, DIAM, POSITIVE, 0, 63, RowAlways, 2},
};
const TRowDef WallRows[] = {
    {"Начальная", OWN(S1), itReal, isEdit, DIAM, POSITIVE, 0, 63, RowAlways, 2},
    {"Конечная", OWN(S2), itReal, isEdit, DIAM, POSITIVE, 0, 63, RowAlways, 2},
};
// The predicates choose the rows by norm. Norm 302 admits C11, C12, C2, V1 and V2, and 202 the
// same without V2. Norms 7 and 702 admit C11, C12, C2 and C3, and any other norm C1 alone.
const TRowDef ThinningRows[] = {
    {"Допуск на утонение", OWN(C1), itReal, isEdit, DIAM, NONNEG, 0, 63, Thinning, 2},
    {"Минусовый допуск на толщину стенки", OWN(C11), itReal, isEdit, DIAM, NONNEG, 0, 63, Tolerances, 2},
    {"Технологическая прибавка", OWN(C12), itReal, isEdit, DIAM, NONNEG, 0, 63, Tolerances, 2},
    {"Прибавка на коррозию", OWN(C2), itReal, isEdit, DIAM, NONNEG, 0, 63, Tolerances, 2},
    {"Прибавка дополнительная", OWN(C3), itReal, isEdit, DIAM, NONNEG, 0, 63, Additional, 2},
    {"Скорость внутренней коррозии", OWN(V1), itReal, isEdit, -1, "мм/год", NONNEG, 0, 63, InnerRate},
    {"Скорость наружной коррозии", OWN(V2), itReal, isEdit, -1, "мм/год", NONNEG, 0, 63, OuterRate},
};
// The insulation thickness alone takes part in no result.
const TRowDef InsulationHeader = {"Толщина изоляции", OWN(Siso), itReal, isEdit, DIAM, NONNEG, 1227, 0, RowAlways, 2};
// Each weight can be typed in or worked out by its button through a dialog. Material and
// insulation weights belong to the reducer, the product weight to a load variant.
const TRowDef WeightRows[] = {
    {"Материала", OWN(Wmat), itReal, isEditButton, ugForce, nullptr, NONNEG, 1225, 63, RowAlways},
    {"Изоляции", OWN(Wiso), itReal, isEditButton, ugForce, nullptr, NONNEG, 1226, 63, RowAlways},
    {"Продукта", VAR(PipeQpro), itReal, isEditButton, ugForce, nullptr, NONNEG, 1229, 63, RowAlways},
};
const TRowDef LoadRows[] = {
    {"По оси X", VAR(PipeQ1), itReal, isEdit, ugDistributed, nullptr, NONE, 0, 63, RowAlways},
    {"По оси Y", VAR(PipeQ2), itReal, isEdit, ugDistributed, nullptr, NONE, 0, 63, RowAlways},
    {"По оси Z", VAR(PipeQ3), itReal, isEdit, ugDistributed, nullptr, NONE, 0, 63, RowAlways},
};
const TRowDef StabilityRows[] = {
    {"Коэффициент запаса местной устойчивости", VAR(PipeNy), itReal, isEdit, -1, nullptr, 1.0f, Inf, 1, 0, 0, 63,
     RowAlways},
};
template <class T, std::size_t N> constexpr std::size_t Count(const T (&)[N]) { return N; }

constexpr const char* LoadCaption = "Дополнительная распределенная нагрузка";
// The order is significant: ReducerIndexFromType gives the position of a name here, and the picked
// list row goes back through ReducerTypeFromIndex.
constexpr const char* const TypeNames[] = {"Концентрический", "Эксцентрический"};

// Header positions, in the order FillRows adds them.
enum : int { HLength, HType, HDiameter, HWall, HThinning, HInsulation, HWeight, HLoad, HCatalogue };

// A missing header throws instead of reading past the end, for instance when Update runs before
// FillRows; Refresh then shows the text.
CHeader* HeaderAt(TAttributeBox* box, int index)
{
    if (index < 0 || index >= box->GetHeaderCount())
        ThrowText("Нулевой список");
    return box->GetHeader(index);
}

// Keeps the order of the selection and skips segments of other kinds. The order matters because
// the first reducer found supplies the values that the page shows.
std::vector<TReducer*> SelectedReducers(const TPipelineDoc& document)
{
    std::vector<TReducer*> found;
    for (TSegment* segment : document.GetSelectedSegments())
        if (auto* reducer = dynamic_cast<TReducer*>(segment))
            found.push_back(reducer);
    return found;
}

// Returns a reference into the segment's own records, so writing through it changes that segment.
// An index outside the records throws.
TSegmentLoad& VariantOf(TSegment& segment, int variant)
{
    if (variant < 0 || variant >= segment.Loads.GetCount())
        ThrowText("Нарушение дипазона");
    return segment.Loads[variant];
}

// Without a pipeline the answer is 0, which is valid for the page's copy because the constructor
// gives it at least one variant record.
int CurrentVariant()
{
    const TPipeline* pipeline = GetRowPipeline();
    return pipeline != nullptr ? pipeline->CurrentVariant : 0;
}

bool Given(float value)
{
    // The comparison of the value with itself is false only for NaN.
    return IsFieldGiven(&value) && value == value;
}

// The outer diameters and walls of the pipes before and after the reducer;
// zeros where there is no pipe.
void AdjacentPipes(const TReducer& reducer, float key[4])
{
    key[0] = key[1] = key[2] = key[3] = 0.0f;
    const TSuperElement* run = reducer.GetRun();
    if (run == nullptr)
        return;
    TPipe before, after;
    // Set to zero first, so a side for which no pipe data is filled in stays zero.
    before.Dh = before.S = after.Dh = after.S = 0.0f;
    run->GetAdjacentPipeData(reducer.GetStartIndex(), before, after);
    // The order is diameter and wall before, then diameter and wall after. SearchKey has the same
    // layout, and OrientReducerRow is given elements 0 and 2 as the two diameters.
    key[0] = before.Dh;
    key[1] = before.S;
    key[2] = after.Dh;
    key[3] = after.S;
}

// The length is passed separately because a reducer in a run takes it from the run, while the
// embedded copy uses its own Length field.
float Weight(bool product, float density, const TReducer& r, float length)
{
    return product ? GetReducerInnerWeight(density, r.Dh1, r.S1, r.Dh2, r.S2, length)
                   : GetReducerWallWeight(density, r.Dh1, r.S1, r.Dh2, r.S2, length);
}

} // namespace

// Turns a catalogue row so that it narrows in the same direction as the pipes around it. With
// pipes of 219 before and 159 after, a row of 159 to 219 is swapped to 219 to 159, and the walls
// move with their diameters. If a pipe is missing, or either pair of diameters is equal, there is
// no direction to compare and the row stays as it is.
void OrientReducerRow(float beforeDh, float afterDh, float& Dh1, float& S1, float& Dh2, float& S2)
{
    if (beforeDh <= 0.0f || afterDh <= 0.0f || beforeDh == afterDh || Dh1 == Dh2)
        return;
    if ((beforeDh > afterDh) != (Dh1 > Dh2)) {
        std::swap(Dh1, Dh2);
        std::swap(S1, S2);
    }
}

TReducerPage::TReducerPage(QWidget* owner) : TElementPage(owner, "Переход", 101750, new TReducer(), true)
{
    const TPipeline* pipeline = GetRowPipeline();
    const int variants = pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0;
    // At least one variant record is made even without a pipeline, because FillRows refuses a copy
    // whose Loads is empty.
    GetReducerCopy()->SetVariantCount(variants > 0 ? variants : 1);
}

TReducer* TReducerPage::GetReducerCopy() const
{
    // The cast holds because the constructor hands a TReducer to the base page.
    return static_cast<TReducer*>(GetCopy());
}

// These sizes are the catalogue search key of the embedded page only; otherwise
// ChooseFromCatalogue replaces them with those of the pipes next to the first selected reducer.
void TReducerPage::SetPipeSizes(float Dh1, float S1, float Dh2, float S2)
{
    SearchKey[0] = Dh1;
    SearchKey[1] = S1;
    SearchKey[2] = Dh2;
    SearchKey[3] = S2;
}

bool TReducerPage::FillRows()
{
    TReducer& reducer = *GetReducerCopy();
    // Some rows are bound to fields of a variant record, so at least one record must exist before
    // any row is added.
    if (reducer.Loads.IsEmpty())
        ThrowText("Нарушение дипазона");
    CHeader* length = AddDefinedHeader(AttributeBox, LengthHeader, reducer);
    length->SetVisible(IsEmbedded());
    AddDefinedHeader(AttributeBox, TypeHeader, reducer);
    CHeader* diameters = AttributeBox->AddHeader("Наружный диаметр", isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(diameters, DiameterRows, Count(DiameterRows), reducer);
    CHeader* walls = AttributeBox->AddHeader("Толщина стенки", isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(walls, WallRows, Count(WallRows), reducer);
    CHeader* thinning = AttributeBox->AddHeader("Утонение стенки", isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(thinning, ThinningRows, Count(ThinningRows), reducer);
    AddDefinedHeader(AttributeBox, InsulationHeader, reducer);
    CHeader* weights = AttributeBox->AddHeader("Вес", isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(weights, WeightRows, Count(WeightRows), reducer);
    CHeader* loads = AttributeBox->AddHeader(LoadCaption, isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(loads, LoadRows, Count(LoadRows), reducer);
    loads->SetExpanded(false);
    CHeader* catalogue = AttributeBox->AddHeader("Выбор из БД", isButton, itNone, nullptr, 1.0f);
    catalogue->SetText(">>");
    // AttributeBoxBtnClick recognises the button by this Id.
    catalogue->Id = CatalogueId;
    if (!IsEmbedded())
        AddSegmentRows(AttributeBox, reducer, GetSoilCopy(), true);
    CHeader* stability = AttributeBox->AddHeader("Проверка устойчивости", isNone, itNone, nullptr, 1.0f);
    // The segment rows are added before this header only outside dialog mode, so its position
    // varies. Update therefore looks it up by Id and not through the position enum.
    stability->Id = StabilityId;
    AddDefinedRows(stability, StabilityRows, Count(StabilityRows), reducer);
    stability->SetExpanded(false);
    AttributeBox->Rebuild();
    return AttributeBox->CreateEditors(7);
}

void TReducerPage::Update()
{
    TReducer& reducer = *GetReducerCopy();
    const TRowContext context = MakeRowContext(reducer);
    // The result is dropped on purpose: the call is a range check that throws before any row has
    // been changed.
    VariantOf(reducer, context.Variant);
    CHeader* length = HeaderAt(AttributeBox, HLength);
    LoadDefinedHeader(AttributeBox, length, LengthHeader, reducer, context);
    AttributeBox->SetItemVisible(length, IsEmbedded());
    CHeader* type = HeaderAt(AttributeBox, HType);
    // The type does not go through LoadDefinedHeader because the row shows a name in place of the
    // stored number. A type with no index gives an empty text.
    type->SetIntValue(reducer.Type, false);
    const int typeIndex = ReducerIndexFromType(reducer.Type);
    type->SetText(typeIndex >= 0 ? TypeNames[typeIndex] : "");
    LoadDefinedRows(AttributeBox, HeaderAt(AttributeBox, HDiameter), DiameterRows, Count(DiameterRows), reducer,
                    context);
    LoadDefinedRows(AttributeBox, HeaderAt(AttributeBox, HWall), WallRows, Count(WallRows), reducer, context);
    LoadDefinedRows(AttributeBox, HeaderAt(AttributeBox, HThinning), ThinningRows, Count(ThinningRows), reducer,
                    context);
    LoadDefinedHeader(AttributeBox, HeaderAt(AttributeBox, HInsulation), InsulationHeader, reducer, context);
    CHeader* weights = HeaderAt(AttributeBox, HWeight);
    LoadDefinedRows(AttributeBox, weights, WeightRows, Count(WeightRows), reducer, context);
    CHeader* loads = HeaderAt(AttributeBox, HLoad);
    SetVariantCaption(loads, LoadCaption, context.Variant);
    LoadDefinedRows(AttributeBox, loads, LoadRows, Count(LoadRows), reducer, context);
    if (!IsEmbedded())
        LoadSegmentRows(AttributeBox, reducer, GetSoilCopy());
    if (CHeader* stability = FindHeaderById(AttributeBox, StabilityId)) {
        LoadDefinedRows(AttributeBox, stability, StabilityRows, Count(StabilityRows), reducer, context);
        // The stability group is shown for norm 202 only, although FillRows adds it for every
        // norm.
        AttributeBox->SetItemVisible(stability, context.Norm == 202);
    }
    AttributeBox->viewport()->update();
}

void TReducerPage::LoadFromElement(TElement* element)
{
    auto* reducer = dynamic_cast<TReducer*>(element);
    // Anything that is not a reducer is left to the base page.
    if (reducer == nullptr) {
        TElementPage::LoadFromElement(element);
        return;
    }
    TReducer& copy = *GetReducerCopy();
    copy.AssignReducerData(reducer);
    // The qualified call copies the segment part alone and bypasses any override in TReducer; the
    // reducer's own data was taken by the line before.
    copy.TSegment::Assign(*reducer);
}

void TReducerPage::ApplyToElement(TElement* element)
{
    if (auto* reducer = dynamic_cast<TReducer*>(element))
        reducer->AssignGivenReducerData(GetReducerCopy());
}

// Asks for a density and turns it into the product weight of the current variant or the material
// weight. True means that the row was given a new value to show; cancelling, an empty density or a
// full refusal answers false.
bool TReducerPage::EditDensityWeight(bool product)
{
    // Embedded, typed values may still sit in the rows only. They must reach the copy first, since
    // the weight is computed from its diameters, walls and length.
    if (IsEmbedded() && !Validate())
        return false;
    TReducer& copy = *GetReducerCopy();
    TPipelineDoc* document = IsEmbedded() ? nullptr : GetPageDocument();
    const std::vector<TReducer*> selected =
        document != nullptr ? SelectedReducers(*document) : std::vector<TReducer*>();
    if (!IsEmbedded() && selected.empty())
        return false;
    const int v = CurrentVariant();
    TRhoDlgData data;
    data.Caption = product ? "Погонный вес продукта" : "Погонный вес материала перехода";
    data.Label = product ? "Плотность продукта" : "Плотность материала";
    // The dialog starts from the first selected reducer's density, or from zero when embedded.
    data.Value = IsEmbedded() ? 0.0f : product ? selected.front()->RhoPro : selected.front()->RhoMat;
    if (GetModalDialogs().RunRhoDlg(data) != ModalResultOk)
        return false;
    const float density = data.Value;
    // No density, no weight: the rows keep their values.
    if (!Given(density))
        return false;
    CItem* row = AttributeBox->FindItemById(product ? ProductWeightId : MaterialWeightId);
    if (IsEmbedded()) {
        const float weight = Weight(product, density, copy, copy.Length);
        if (!Given(weight))
            return false;
        (product ? VariantOf(copy, v).PipeQpro : copy.Wmat) = weight;
        (product ? copy.RhoPro : copy.RhoMat) = density;
        if (row != nullptr)
            row->LoadFromData();
        return true;
    }
    {
        // The densities and weights of the selection go back as one step.
        TSelectionStep step(*document, nullptr);
        // One density serves the whole selection, but each weight is computed from that reducer's
        // own sizes and its interval length in the run, so the weights may differ. The first
        // refused write ends the loop.
        for (TReducer* reducer : selected) {
            if (!step.Write(product ? reducer->RhoPro : reducer->RhoMat, density))
                break;
            const TSuperElement* run = reducer->GetRun();
            const float length = run != nullptr ? run->GetIntervalLength(reducer->GetStartIndex()) : 0.0f;
            const float weight = Weight(product, density, *reducer, length);
            // A weight that cannot be computed is not written, so the reducer keeps its old weight
            // although the density has been stored.
            if (Given(weight) && !step.Write(product ? VariantOf(*reducer, v).PipeQpro : reducer->Wmat, weight))
                break;
        }
        // Only a refusal that changed nothing counts as failure. If earlier reducers were already
        // written, the copy and the row still have to be refreshed.
        if (step.WasRefused() && !step.Changed())
            return false;
        // The copy takes the weight back from the first reducer, so the row shows what the model
        // really holds.
        TReducer& first = *selected.front();
        (product ? VariantOf(copy, v).PipeQpro : copy.Wmat) = product ? VariantOf(first, v).PipeQpro : first.Wmat;
    }
    if (row != nullptr)
        row->LoadFromData();
    return true;
}

bool TReducerPage::EditMaterialWeight()
{
    return EditDensityWeight(false);
}

bool TReducerPage::EditProductWeight()
{
    return EditDensityWeight(true);
}

bool TReducerPage::EditInsulationLayers()
{
    if (IsEmbedded() && !Validate())
        return false;
    TReducer& copy = *GetReducerCopy();
    TInsulationLayers& layers = GetSharedInsulationLayers();
    // The layer list is shared, so whatever an earlier use left is cleared before this reducer's
    // single layer is put in. A thickness that is not given starts as zero.
    layers.Clear();
    layers.Add(Given(copy.Siso) ? copy.Siso : 0.0f, copy.GetInsulationDensity());
    if (GetModalDialogs().RunMnogoRhoDlg(layers) != ModalResultOk)
        return false;
    if (!IsEmbedded()) {
        TPipelineDoc* document = GetPageDocument();
        if (document == nullptr)
            return false;
        document->ApplyReducerInsulation();
        const std::vector<TReducer*> selected = SelectedReducers(*document);
        // Thickness and weight are read back from the first reducer after the document has applied
        // the layers; with no reducer selected the copy stays as it was.
        if (!selected.empty()) {
            copy.Siso = selected.front()->Siso;
            copy.Wiso = selected.front()->Wiso;
        }
    } else {
        // Several layers are reduced to single fields: the density is that of the first layer, the
        // thickness the sum of all. Layers of 50 and 30 give a thickness of 80, with the density
        // of the 50 layer if it comes first.
        copy.RhoIso = layers.GetCount() > 0 ? layers.GetLayer(0)->Density : 0.0f;
        copy.Siso = layers.GetTotalThickness();
        copy.Wiso = layers.GetConeWeight(copy.Dh1, copy.Dh2, copy.Length);
    }
    // Both rows are reloaded because the one dialog changes the weight and the thickness together.
    for (int id : {InsulationWeightId, InsulationId})
        if (CItem* row = AttributeBox->FindItemById(id))
            row->LoadFromData();
    AttributeBox->viewport()->update();
    return true;
}

bool TReducerPage::ChooseFromCatalogue()
{
    TReducer& copy = *GetReducerCopy();
    TPipelineDoc* document = IsEmbedded() ? nullptr : GetPageDocument();
    const std::vector<TReducer*> selected =
        document != nullptr ? SelectedReducers(*document) : std::vector<TReducer*>();
    float key[4] = {SearchKey[0], SearchKey[1], SearchKey[2], SearchKey[3]};
    if (!IsEmbedded()) {
        if (selected.empty())
            return false;
        AdjacentPipes(*selected.front(), key);
    }
    // The dialog fills this temporary reducer, so cancelling leaves the copy and the model
    // untouched.
    TReducer found;
    TDetailSortRequest request;
    request.Kind = ReducerTable;
    request.Mode = 0;
    request.InitialRow = LastReducerCatalogueRow - 1;
    for (int i = 0; i < 4; ++i)
        request.SearchKey[i] = key[i];
    request.Target = &found;
    if (GetModalDialogs().RunDetailSortDlg(request) != ModalResultOk)
        return false;
    // Remembered only after OK, so a cancelled search does not move the starting row.
    LastReducerCatalogueRow = request.InitialRow + 1;
    if (IsEmbedded() || document == nullptr) {
        // Embedded, the row is taken exactly as the catalogue gives it, without turning it to suit
        // the pipes.
        copy.Dh1 = found.Dh1;
        copy.S1 = found.S1;
        copy.Dh2 = found.Dh2;
        copy.S2 = found.S2;
        copy.Wmat = found.Wmat;
        copy.Length = found.Length;
        Update();
        return true;
    }
    TSelectionStep step(*document, "Выбор перехода из БД");
    for (TReducer* reducer : selected) {
        // Copied afresh for each reducer because OrientReducerRow swaps in place: within one
        // selection some reducers may need the row turned and others not.
        float sizes[4] = {found.Dh1, found.S1, found.Dh2, found.S2};
        float pipes[4];
        AdjacentPipes(*reducer, pipes);
        OrientReducerRow(pipes[0], pipes[2], sizes[0], sizes[1], sizes[2], sizes[3]);
        // A reducer that already matches is passed over before Begin, so it asks for no undo
        // record. The comparison uses the turned sizes.
        if (reducer->Dh1 == sizes[0] && reducer->S1 == sizes[1] && reducer->Dh2 == sizes[2] &&
            reducer->S2 == sizes[3] && reducer->Wmat == found.Wmat && reducer->GetLength() == found.Length)
            continue;
        TUndoRecord* record = step.Begin();
        // Without an undo record nothing more is changed, and reducers later in the selection are
        // not tried.
        if (record == nullptr)
            return false;
        // The length goes first because it is the change that can fail here. On failure this
        // reducer's sizes and weight are still untouched, and the loop goes on with the next one.
        if (reducer->GetLength() != found.Length && !reducer->SetLength(found.Length, record)) {
            ShowTrayBalloon("Не удалось изменить длину перехода!", nullptr, 2);
            continue;
        }
        float* fields[5] = {&reducer->Dh1, &reducer->S1, &reducer->Dh2, &reducer->S2, &reducer->Wmat};
        const float values[5] = {sizes[0], sizes[1], sizes[2], sizes[3], found.Wmat};
        for (int i = 0; i < 5; ++i)
            step.Write(*fields[i], values[i]);
        reducer->Length = found.Length;
        copy.Dh1 = sizes[0];
        copy.S1 = sizes[1];
        copy.Dh2 = sizes[2];
        copy.S2 = sizes[3];
        copy.Wmat = found.Wmat;
        document->ProcessRunsWithListing();
        Update();
    }
    return true;
}

bool TReducerPage::AttributeBoxEditExit(CItem* item, const char* text, bool& accept)
{
    // The shared segment rows get the first chance, outside dialog mode only, since FillRows adds
    // them only there. What they do not claim is treated as a reducer row.
    if (!IsEmbedded() &&
        SegmentRowsEditExit(AttributeBox, *GetReducerCopy(), GetSoilCopy(), item, text, GetCaption().c_str(), accept))
        return true;
    EditExitPattern(item, text, accept, GetCopy(), true);
    // True means handled, even when the value was refused; the refusal travels in accept.
    return true;
}

bool TReducerPage::AttributeBoxBtnClick(CItem* item)
{
    if (!IsEmbedded() &&
        SegmentRowsBtnClick(AttributeBox, *GetReducerCopy(), GetSoilCopy(), item, GetCaption().c_str(), false))
        return true;
    switch (item->Id) {
    case MaterialWeightId: return EditMaterialWeight();
    case InsulationWeightId: return EditInsulationLayers();
    case ProductWeightId: return EditProductWeight();
    // Answers false whatever the outcome: where the choice changed the copy, ChooseFromCatalogue
    // has already called Update itself.
    case CatalogueId: ChooseFromCatalogue(); return false;
    default: return false;
    }
}

bool TReducerPage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    if (!IsEmbedded() && SegmentRowsCreateList(AttributeBox, *GetReducerCopy(), GetSoilCopy(), item, list))
        return true;
    if (item->Id != TypeId)
        return false;
    for (const char* name : TypeNames)
        list->AddEntry(name);
    // A type without an index gives a negative row, and then no entry is preselected.
    if (const int row = ReducerIndexFromType(GetReducerCopy()->Type); row >= 0)
        list->setCurrentRow(row);
    return true;
}

bool TReducerPage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    if (item->Id != TypeId)
        return !IsEmbedded() &&
               SegmentRowsPickListClick(AttributeBox, *GetReducerCopy(), GetSoilCopy(), item, list, accept);
    TReducer& copy = *GetReducerCopy();
    // The copy has to change before the apply, because the document receives the whole copy. The
    // old type is kept so that a refusal can put it back.
    const std::int32_t before = copy.Type;
    const int picked = list->currentRow();
    copy.Type = ReducerTypeFromIndex(picked);
    // Embedded, the choice waits for OK with the rest.
    accept = IsEmbedded() || ApplyCopy(GetCopy(), AllResults, true, true);
    if (!accept)
        copy.Type = before;
    // Runs after a refusal too, so the header text returns to the type that the copy now holds.
    Update();
    return true;
}
