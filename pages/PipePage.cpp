/*
 * Edits a private copy of a pipe through the rows of an attribute box. FillRows adds the base pipe
 * rows, the ring block and then the page's own six groups; Update reloads the own groups by
 * position, so the order of building and the order of loading must change together. The box
 * callbacks offer an item to the shared segment helpers first and handle what is left by ring
 * helper or item id. Choices from a list, a table or the catalogue are written to the copy,
 * applied, and put back if the apply is refused.
 */
#include "PipePage.h"

#include <QPushButton>

#include <cstddef>
#include <vector>

#include "AttributeBox.h"
#include "BlockRows.h"
#include "ControlDialogs.h"
#include "DetailSortDlg.h"
#include "Ground.h"
#include "ModalDialogs.h"
#include "Pipeline.h"
#include "PipelineDoc.h"
#include "PipeGroupRows.h"
#include "EditEx.h"
#include "Item.h"
#include "Pipe.h"
#include "RigidRing.h"
#include "RigidRingRows.h"
#include "SegmentRows.h"
#include "TextError.h"

int LastPipeCatalogueRow = 0;

namespace {

// Marks the first of the own groups; LoadOwnGroups finds its starting header by this id and Update
// uses it to see whether the groups exist.
constexpr std::int32_t LocalStabilityId = 1162;
constexpr std::int32_t MineWorkingsId = 1153;
constexpr float Inf = 0.0f;
// Fills the two columns that bind a row to its value: the record and the byte offset of the field
// in it. No object is stored, so the same table works with whichever pipe is passed along with it.
#define PIPE(field) TRowPlace::Pipe, offsetof(TPipeAttrib, field)
#define MINE(field) TRowPlace::GorVyra, offsetof(TGorVyra, field)

const TRowDef LocalRows[] = {
    {"Предельно допустимая изгибная деформация", PIPE(Epsb), itReal, isEdit, -1, "", 0.0f, Inf, 2, 0, 0, 63, nullptr},
    {"Начальная овальность сечений труб", PIPE(Teta0), itReal, isEdit, -1, "%", 0.0f, Inf, 2, 0, 0, 63, nullptr},
};
// AttributeBoxBtnClick switches on the ids 1150 and 1151 to fetch Kub and Khs from a table of the
// norm.
const TRowDef GeneralRows[] = {
    {"Коэффициент запаса общей устойчивости", PIPE(Kub), itReal, isEditButton, -1, "", 0.0f, Inf, 1, 0, 1150, 63,
     nullptr},
    {"Коэффициент учёта высоты засыпки", PIPE(Khs), itReal, isEditButton, -1, "", 0.0f, Inf, 1, 0, 1151, 63,
     nullptr},
};
const TRowDef BendRows[] = {
    {"Заданный радиус кривизны оси трубопровода", PIPE(Ro), itReal, isEdit, ugGeometry, nullptr, 0.0f, Inf, 1, 0, 0,
     63, nullptr},
};
const TRowDef MineHeader = {"Горные выработки", MINE(GorVyra), itInteger, isPickList, -1, nullptr, 0.0f, 0.0f, 0, 0,
                            MineWorkingsId, 63, nullptr};
const TRowDef MineRows[] = {
    {"Длина участка однозначных деформаций земной поверхности в полумульде сдвижения, пересекаемого "
     "трубопроводом",
     MINE(LOd), itReal, isEdit, ugGeometry, nullptr, 0.0f, Inf, 2, 0, 0, 63, nullptr},
    {"Максимальное сдвижение земной поверхности в полумульде, пересекаемой трубопроводом", MINE(Ksi0), itReal,
     isEdit, ugGeometry, nullptr, 0.0f, Inf, 2, 0, 0, 63, nullptr},
    {"Перемещение, соответствующее наступлению предельного значения", MINE(Umax), itReal, isEdit, ugGeometry,
     nullptr, 0.0f, Inf, 2, 0, 0, 63, nullptr},
    {"Длина участка деформации трубопровода с учетом его работы за пределами мульды сдвижения", MINE(Lm), itReal,
     isEdit, ugGeometry, nullptr, 0.0f, Inf, 2, 0, 0, 63, nullptr},
};
const TRowDef OvalityRows[] = {
    {"Овальность, допускаемая из условия прохождения ВТУ", PIPE(TetaVtu), itReal, isEdit, -1, "%", 0.0f, 200.0f, 1,
     1, 0, 63, nullptr},
};
// Kub is also edited in GeneralRows, there with a minimum of 0. The two groups never show
// together, since one needs norm 403 or 404 and the other 202 or 302. LoadOwnGroups hides rows of
// this table by index, so a row inserted here shifts those indexes.
const TRowDef CheckRows[] = {
    {"Эффективная длина трубы", PIPE(Lef), itReal, isEdit, ugGeometry, nullptr, 0.0f, Inf, 2, 0, 0, 63, nullptr},
    {"Коэффициент запаса продольной устойчивости", PIPE(Kub), itReal, isEdit, -1, "", 1.0f, Inf, 1, 0, 0, 63,
     nullptr},
    {"Коэффициент запаса местной устойчивости", TRowPlace::Variant, offsetof(TSegmentLoadValues, PipeNy), itReal,
     isEdit, -1, "", 1.0f, Inf, 1, 0, 0, 63, nullptr},
    {"Коэффициент запаса местной устойчивости в режиме испытаний и сейсмики", PIPE(Ny1), itReal, isEdit, -1, "",
     1.0f, Inf, 1, 0, 0, 63, nullptr},
};
#undef PIPE
#undef MINE
template <class T, std::size_t N> constexpr std::size_t Count(const T (&)[N]) { return N; }

// Sets the switch text and the visibility of the group's rows separately, because the rows may
// have to stay hidden although the switch is 1. A value other than 0 or 1 shows as empty text.
void ShowMineWorkings(TAttributeBox* box, CHeader* header, std::int32_t value, bool rows)
{
    header->SetIntValue(value, false);
    header->SetText(value == 1 ? "Да" : value == 0 ? "Нет" : "");
    for (int i = 0; i < header->GetCount(); ++i)
        box->SetItemVisible(header->GetItem(i), rows);
}

// Returns the header at the cursor and moves the cursor on; running past the last header throws
// instead of reading outside the list.
CHeader* NextHeader(TAttributeBox* box, int& cursor)
{
    if (cursor < 0 || cursor >= box->GetHeaderCount())
        ThrowText("Нулевой список");
    return box->GetHeader(cursor++);
}

} // namespace

TPipePage::TPipePage(QWidget* owner) : TPipePage(owner, "Труба", 101730, new TPipe()) {}

TPipePage::TPipePage(QWidget* owner, const char* caption, int helpContext, TElement* copy)
    : TBasePipePage(owner, caption, helpContext, copy, true, true)
{
    // The copy has a record per load variant, as the pipeline's segments do.
    const TPipeline* pipeline = GetRowPipeline();
    const int variants = pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0;
    // Without a pipeline, or with an empty variant list, one record remains, so index 0 is valid.
    GetPipeCopy()->SetVariantCount(variants > 0 ? variants : 1);
}

TPipe* TPipePage::GetPipeCopy() const
{
    // The cast is unchecked: a derived page that passes its own copy to the protected constructor
    // must pass a TPipe or a class derived from it.
    return static_cast<TPipe*>(GetCopy());
}

bool TPipePage::FillRows()
{
    AddPipeRows(*GetPipeCopy(), GetSoilCopy());
    AddRigidRingRows(AttributeBox, *GetPipeCopy(), *GetRingCopy());
    AddOwnGroups();
    AttributeBox->Rebuild();
    return AttributeBox->CreateEditors(7);
}

// Only the first group and the mine switch carry an id. The others are found by their place after
// the first, so this sequence must match the groups array in LoadOwnGroups.
void TPipePage::AddOwnGroups()
{
    TPipe& pipe = *GetPipeCopy();
    CHeader* local = AttributeBox->AddHeader("Местная устойчивость", isNone, itNone, nullptr, 1.0f);
    local->Id = LocalStabilityId;
    AddDefinedRows(local, LocalRows, Count(LocalRows), pipe);
    AddDefinedRows(AttributeBox->AddHeader("Общая устойчивость", isNone, itNone, nullptr, 1.0f), GeneralRows,
                   Count(GeneralRows), pipe);
    AddDefinedRows(AttributeBox->AddHeader("Упругий изгиб", isNone, itNone, nullptr, 1.0f), BendRows,
                   Count(BendRows), pipe);
    AddDefinedRows(AddDefinedHeader(AttributeBox, MineHeader, pipe), MineRows, Count(MineRows), pipe);
    AddDefinedRows(AttributeBox->AddHeader("Проверка овальности", isNone, itNone, nullptr, 1.0f), OvalityRows,
                   Count(OvalityRows), pipe);
    CHeader* check = AttributeBox->AddHeader("Проверка устойчивости", isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(check, CheckRows, Count(CheckRows), pipe);
    check->SetExpanded(false);
}

void TPipePage::LoadOwnGroups()
{
    TPipe& pipe = *GetPipeCopy();
    // Starting from the id keeps this independent of how many headers the pipe rows and the ring
    // block put in front.
    int cursor = HeaderIndex(AttributeBox, FindHeaderById(AttributeBox, LocalStabilityId));
    if (cursor < 0)
        ThrowText("Нулевой список");
    TRowContext context = MakeRowContext(pipe);
    // One row of CheckRows reads PipeNy from the load record of the current variant, so the index
    // is checked before any row is loaded.
    if (context.Variant < 0 || context.Variant >= pipe.Loads.GetCount())
        ThrowText("Нарушение дипазона");
    const TGround* soil = GetSoilCopy();
    // A missing soil copy counts as a pipe outside soil, as does any GrnExist other than 1.
    // General stability, elastic bend, mine workings and ovality are then hidden under every norm.
    const TPipeGroupVisibility v =
        PipeGroupVisibility(context.Norm, TeeFlag != 0, soil != nullptr && soil->GrnExist == 1, pipe.GorVyra);
    const struct {
        const TRowDef* Rows;
        std::size_t Count;
        bool Shown;
    } groups[] = {{LocalRows, Count(LocalRows), v.LocalStability},
                  {GeneralRows, Count(GeneralRows), v.GeneralStability},
                  {BendRows, Count(BendRows), v.ElasticBend},
                  {MineRows, Count(MineRows), v.MineWorkings},
                  {OvalityRows, Count(OvalityRows), v.Ovality},
                  {CheckRows, Count(CheckRows), v.StabilityCheck}};
    // Hidden groups are loaded too: each pass must take exactly one header, or the cursor would
    // pair later rows with the wrong group.
    for (const auto& group : groups) {
        CHeader* header = NextHeader(AttributeBox, cursor);
        if (group.Rows == MineRows)
            LoadDefinedHeader(AttributeBox, header, MineHeader, pipe, context);
        LoadDefinedRows(AttributeBox, header, group.Rows, group.Count, pipe, context);
        AttributeBox->SetItemVisible(header, group.Shown);
        // Comes after the rows are loaded and the header is shown, and narrows the result: with
        // the switch at 0 the header stays visible and its rows do not.
        if (group.Rows == MineRows)
            ShowMineWorkings(AttributeBox, header, pipe.GorVyra, v.MineRows);
        // Rows 0, 2 and 3 are the effective length and the two local factors. Norm 202 shows all
        // four rows; norm 302 shows the group with only row 1, the longitudinal factor.
        if (group.Rows == CheckRows)
            for (int i : {0, 2, 3})
                AttributeBox->SetItemVisible(header->GetItem(i), v.CheckRows);
    }
}

void TPipePage::Update()
{
    int cursor = 0;
    LoadPipeRows(*GetPipeCopy(), GetSoilCopy(), cursor);
    if (GetRingCopy() != nullptr)
        LoadRigidRingRows(AttributeBox, *GetPipeCopy(), *GetRingCopy());
    // The test lets Update run on a box that has no own groups, where LoadOwnGroups would throw.
    if (FindHeaderById(AttributeBox, LocalStabilityId) != nullptr)
        LoadOwnGroups();
    AttributeBox->viewport()->update();
}

void TPipePage::UpdateDerivedRow()
{
    ShowTotalWeight(*GetPipeCopy());
}

// Tries the segment rows, then the ring rows, then the general pattern, and stops at the first
// that takes the item. The return value says that the edit was handled, which is the case on every
// path; whether the text was taken is reported in accept.
bool TPipePage::AttributeBoxEditExit(CItem* item, const char* text, bool& accept)
{
    if (SegmentRowsEditExit(AttributeBox, *GetPipeCopy(), GetSoilCopy(), item, text, GetCaption().c_str(), accept))
        return true;
    if (GetRingCopy() != nullptr &&
        RigidRingRowsEditExit(AttributeBox, *GetPipeCopy(), *GetRingCopy(), item, text, GetCaption().c_str(), accept))
        return true;
    EditExitPattern(item, text, accept, GetCopy(), true);
    if (accept)
        UpdateDerivedRow();
    return true;
}

// Returns true when a value was taken, and false both for an unknown item and for a cancelled or
// refused dialog. The catalogue button is the exception: it counts as handled whatever the
// outcome, and ChooseFromCatalogue calls Update itself.
bool TPipePage::AttributeBoxBtnClick(CItem* item)
{
    TPipe& pipe = *GetPipeCopy();
    if (SegmentRowsBtnClick(AttributeBox, pipe, GetSoilCopy(), item, GetCaption().c_str(), false))
        return true;
    bool done = false;
    switch (item->Id) {
    case 1144: done = EditMaterialWeight(pipe); break;
    case 1145: done = EditInsulation(pipe); break;
    case 1163: done = EditProductWeight(pipe); break;
    case 1150: done = TakeTableFactor(pipe.Kub, 1351, 1251); break;
    case 1151: done = TakeTableFactor(pipe.Khs, 1356, 1256); break;
    case 10203040: ChooseFromCatalogue(); return true;
    default: return false;
    }
    if (done)
        Update();
    return done;
}

bool TPipePage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    if (SegmentRowsCreateList(AttributeBox, *GetPipeCopy(), GetSoilCopy(), item, list))
        return true;
    if (item->Id == 1146 || item->Id == MineWorkingsId) {
        const std::int32_t value = item->Id == 1146 ? GetPipeCopy()->Afre : GetPipeCopy()->GorVyra;
        // The order of the entries is the stored value, No at 0 and Yes at 1, because the pick
        // handlers store the list row directly. Any other stored value selects nothing, row -1.
        list->AddEntry("Нет");
        list->AddEntry("Да");
        list->setCurrentRow(value == 1 ? 1 : value == 0 ? 0 : -1);
        return true;
    }
    if (item->Id == RigidRingHeaderId && GetRingCopy() != nullptr) {
        const std::int32_t exist = GetRingCopy()->Exist;
        list->AddEntry("Нет");
        list->AddEntry("Да");
        list->setCurrentRow(exist == 1 ? 1 : exist == 0 ? 0 : -1);
        return true;
    }
    return false;
}

bool TPipePage::PickAutofrettage(CItem* item, int index)
{
    TPipe& pipe = *GetPipeCopy();
    const std::int32_t before = pipe.Afre;
    // The new value has to be in the copy before ApplyCopy, which is given the whole pipe. After a
    // refusal the earlier value returns, so the copy agrees with the row still shown.
    pipe.Afre = index;
    // A refused choice is rejected without a word.
    if (!ApplyCopy(&pipe, 63, true, true)) {
        pipe.Afre = before;
        return false;
    }
    item->SetIntValue(index, false);
    item->SetText(index == 1 ? "Да" : "Нет");
    AttributeBox->SetItemVisible(static_cast<CHeader*>(item)->GetItem(0), index == 1);
    return true;
}

bool TPipePage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    if (SegmentRowsPickListClick(AttributeBox, *GetPipeCopy(), GetSoilCopy(), item, list, accept))
        return true;
    if (item->Id == 1146) {
        accept = PickAutofrettage(item, list->currentRow());
        return true;
    }
    if (item->Id == MineWorkingsId) {
        accept = PickMineWorkings(item, list->currentRow());
        return true;
    }
    if (GetRingCopy() != nullptr)
        return RigidRingRowsPickListClick(AttributeBox, *GetPipeCopy(), *GetRingCopy(), item, list, accept);
    return false;
}

bool TPipePage::PickMineWorkings(CItem* item, int index)
{
    // A negative row means that nothing is selected in the list; the copy is left alone.
    if (index < 0)
        return false;
    TPipe& pipe = *GetPipeCopy();
    const std::int32_t before = pipe.GorVyra;
    pipe.GorVyra = index;
    // Applied at once, in the host too.
    if (!ApplyBlockCopy(&pipe, 63)) {
        pipe.GorVyra = before;
        return false;
    }
    // The rows follow the switch alone here; the norm and soil conditions are not evaluated again
    // until the next Update.
    ShowMineWorkings(AttributeBox, static_cast<CHeader*>(item), index, index == 1);
    return true;
}

// factor must refer to a field of the page's own copy, since that copy is what gets applied once
// the factor is set. The first table number serves norm 403 and the second any other norm,
// including 0 when there is no pipeline: for Kub, 403 asks for table 1351 and 404 for 1251. The
// caller refreshes the rows after true.
bool TPipePage::TakeTableFactor(float& factor, int table403, int table404)
{
    const TPipeline* pipeline = GetRowPipeline();
    TTable9Data data;
    data.Norm = pipeline != nullptr ? pipeline->NormCode : 0;
    data.Table = data.Norm == 403 ? table403 : table404;
    if (GetModalDialogs().RunTable9(data) != ModalResultOk)
        return false;
    const float before = factor;
    factor = data.Value;
    if (!ApplyBlockCopy(GetPipeCopy(), 63)) {
        factor = before;
        return false;
    }
    return true;
}

bool TPipePage::ChooseFromCatalogue()
{
    TPipe& copy = *GetPipeCopy();
    // The row goes into a pipe of its own: only sound sizes reach the copy.
    TPipe found;
    // As many load records as the copy has, so that the product weight can be carried over variant
    // by variant.
    found.SetVariantCount(copy.Loads.GetCount());
    TDetailSortRequest request;
    request.Kind = 15;
    request.Mode = DetailSortPick;
    // The remembered row is 1-based and the request 0-based: 0, nothing chosen yet, becomes -1,
    // and a pick of row 4 is stored as 5.
    request.InitialRow = LastPipeCatalogueRow - 1;
    request.SearchKey[0] = copy.Dh;
    request.SearchKey[1] = copy.S;
    request.Target = &found;
    if (GetModalDialogs().RunDetailSortDlg(request) != ModalResultOk)
        return false;
    // Remembered before the sizes are checked, so the next opening starts at this row even if its
    // pipe is rejected below.
    LastPipeCatalogueRow = request.InitialRow + 1;
    const float d = found.Dh, s = found.S;
    // The comparisons are negated so that a NaN fails them too. The wall must be thinner than half
    // the diameter: with a diameter of 100 a wall of 49 passes and one of 50 does not.
    if (!(d > 0.0f) || !(s > 0.0f) || !(s < 0.5f * d) || IsRealNotGiven(d) || IsRealNotGiven(s)) {
        ShowTrayBalloon("Некорректные данные трубы", nullptr, 3);
        return false;
    }
    // What a catalogue row gives a pipe.
    const TPipeAttrib before = copy;
    std::vector<float> products;
    for (int i = 0; i < copy.Loads.GetCount(); ++i)
        products.push_back(copy.Loads[i].PipeQpro);
    // Only these six fields are taken over; the rest of the copy, such as Kub or the mine data,
    // keeps what the user entered.
    for (float TPipeAttrib::* field : {&TPipeAttrib::Dh, &TPipeAttrib::S, &TPipeAttrib::C1, &TPipeAttrib::Qmat,
                                        &TPipeAttrib::Qiso, &TPipeAttrib::Siso})
        copy.*field = found.*field;
    for (int i = 0; i < copy.Loads.GetCount() && i < found.Loads.GetCount(); ++i)
        copy.Loads[i].PipeQpro = found.Loads[i].PipeQpro;
    if (!ApplyBlockCopy(&copy, 63)) {
        // Assigning through the base reference restores the attributes without touching the load
        // records, whose product weights follow in the loop.
        static_cast<TPipeAttrib&>(copy) = before;
        for (int i = 0; i < copy.Loads.GetCount(); ++i)
            copy.Loads[i].PipeQpro = products[static_cast<std::size_t>(i)];
        return false;
    }
    Update();
    return true;
}
