/*
 * Shows a non-circular section as attribute rows, loads them from the page's own TNkolc copy and
 * carries edits back to the selected sections. Constant row definitions tie a row to a field by
 * its offset, and FillRows and Update share these tables and one header order. Typed values go
 * through AttributeBoxEditExit, while three buttons fetch values from a dialog or a program.
 * Embedded, the catalogue and weight buttons change just the copy; otherwise they write the
 * selection first and the copy follows only if no write was refused.
 */
#include "NkolcPage.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "AttributeBox.h"
#include "BlockRows.h"
#include "ControlDialogs.h"
#include "DataLaunchers.h"
#include "DetailSortDlg.h"
#include "Item.h"
#include "ModalDialogs.h"
#include "Nkolc.h"
#include "PipelineDoc.h"
#include "SegmentRows.h"
#include "SelectionStep.h"
#include "ShellServices.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
constexpr float Inf = 0.0f;
// Result mask for applying computed values; the row tables carry the same 63, except the casing
// row with 0.
constexpr int AllResults = 63;
constexpr int SectionTable = 18;
// kg/m of the catalogue to kN/m, cm2 to m2, cm4 to m4.
constexpr float CatalogueWeightToKN = 0.00981f;
constexpr float SquareCmToM = 1e-4f;
constexpr float QuarticCmToM = 1e-8f;
// kN per tonne.
constexpr float Gravity = 9.81f;

// Each macro fills two members of a row definition: the record that holds the value and the offset
// inside it. Place and type belong together, or the row would address the wrong memory.
#define OWN(field) TRowPlace::Nkolc, offsetof(TNkolcAttrib, field)
#define VAR(field) TRowPlace::Variant, offsetof(TSegmentLoadValues, field)
// Lower limit, upper limit and a flag for each, in the order the angle row spells out as -180,
// 180, 1, 1. The lower flag tells positive (2) from non-negative (1).
#define POSITIVE 0.0f, Inf, 2, 0
#define NONNEG 0.0f, Inf, 1, 0

const TRowDef AreaHeader = {"Площадь сечения", OWN(Area), itReal, isEdit, ugArea, nullptr, POSITIVE, 0, 63,
                            RowAlways};
const TRowDef AngleHeader = {"Угол поворота локальных осей вокруг Z'", OWN(Angle), itReal, isEdit, -1, "град",
                             -180.0f, 180.0f, 1, 1, 0, 63, RowAlways};
const TRowDef InertiaRows[] = {
    {"Вокруг оси X'", OWN(Ix), itReal, isEdit, ugInertia, nullptr, POSITIVE, 0, 63, RowAlways},
    {"Вокруг оси Y'", OWN(Iy), itReal, isEdit, ugInertia, nullptr, POSITIVE, 0, 63, RowAlways},
};
const TRowDef TorsionHeader = {"Момент инерции на кручение", OWN(Ik), itReal, isEdit, ugInertia, nullptr, POSITIVE,
                               0, 63, RowAlways};
const TRowDef ShearRows[] = {
    {"По оси X'", OWN(ShearX), itReal, isEdit, -1, nullptr, NONNEG, 0, 63, RowAlways},
    {"По оси Y'", OWN(ShearY), itReal, isEdit, -1, nullptr, NONNEG, 0, 63, RowAlways},
};
const TRowDef WeightHeader = {"Погонный вес", OWN(Qmat), itReal, isEditButton, ugDistributed, nullptr, NONNEG,
                              11223344, 63, RowAlways};
const TRowDef LoadRows[] = {
    {"По оси X", VAR(PipeQ1), itReal, isEdit, ugDistributed, nullptr, 0.0f, Inf, 0, 0, 0, 63, RowAlways},
    {"По оси Y", VAR(PipeQ2), itReal, isEdit, ugDistributed, nullptr, 0.0f, Inf, 0, 0, 0, 63, RowAlways},
    {"По оси Z", VAR(PipeQ3), itReal, isEdit, ugDistributed, nullptr, 0.0f, Inf, 0, 0, 0, 63, RowAlways},
};
// The casing takes part in no result.
const TRowDef CasingHeader = {"Диаметр кожуха (для б/к прокладки)", OWN(Diso), itReal, isEdit, ugDiameters, nullptr,
                              POSITIVE, 1255, 0, RowAlways};
constexpr const char* InertiaCaption = "Моменты инерции вокруг локальных осей";
constexpr const char* ShearCaption = "Коэффициенты сдвига по локальным осям";
constexpr const char* LoadCaption = "Распределенная нагрузка";

// Header positions, in the order FillRows adds them.
enum : int { HArea, HAngle, HInertia, HTorsion, HShear, HCatalogue, HProgram, HWeight, HLoad, HSegmentBlock };

template <class T, std::size_t N> constexpr std::size_t Count(const T (&)[N]) { return N; }

// Turns a position of the enum above into a header; an index outside the box throws, so callers
// never get a header from a wrong index.
CHeader* HeaderAt(TAttributeBox* box, int index)
{
    if (index < 0 || index >= box->GetHeaderCount())
        ThrowText("Нулевой список");
    return box->GetHeader(index);
}

// Segments of other types are skipped and the selection's order is kept. The pointers lead to the
// model's own segments, so writing through them changes the model; the result may be empty.
std::vector<TNkolc*> SelectedSections(const TPipelineDoc& document)
{
    std::vector<TNkolc*> found;
    for (TSegment* segment : document.GetSelectedSegments())
        if (auto* profile = dynamic_cast<TNkolc*>(segment))
            found.push_back(profile);
    return found;
}

// The seven values a catalogue row gives.
void CatalogueFields(TNkolcAttrib& a, float* (&fields)[7])
{
    // Values are copied by index between two such arrays, so this order holds for source and
    // target alike. A further field also changes the array sizes and the loops of seven.
    fields[0] = &a.Qmat;
    fields[1] = &a.Area;
    fields[2] = &a.Ix;
    fields[3] = &a.Iy;
    fields[4] = &a.Ik;
    fields[5] = &a.ShearX;
    fields[6] = &a.ShearY;
}

} // namespace

void ConvertNkolcCatalogueValues(TNkolc& profile)
{
    // To be called once per row, since a second call would scale again. Example: 100 kg/m, 50 cm2
    // and 1000 cm4 become 0.981 kN/m, 0.005 m2 and 0.00001 m4. ShearX and ShearY are plain
    // coefficients and stay as read.
    profile.Qmat *= CatalogueWeightToKN;
    profile.Area *= SquareCmToM;
    profile.Ix *= QuarticCmToM;
    profile.Iy *= QuarticCmToM;
    profile.Ik *= QuarticCmToM;
}

TNkolcPage::TNkolcPage(QWidget* owner) : TElementPage(owner, "Некольцевое сечение", 101780, new TNkolc(), true) {}

TNkolc* TNkolcPage::GetNkolcCopy() const
{
    // The unchecked cast holds because the constructor hands the base a TNkolc.
    return static_cast<TNkolc*>(GetCopy());
}

// The Add calls run in the order of the H positions that Update uses, so a header inserted here
// needs its place in the enum too.
bool TNkolcPage::FillRows()
{
    TNkolc& profile = *GetNkolcCopy();
    // The load rows refer to a variant's record, so a copy without one cannot be shown.
    if (profile.Loads.IsEmpty())
        ThrowText("Нарушение дипазона");
    AddDefinedHeader(AttributeBox, AreaHeader, profile);
    AddDefinedHeader(AttributeBox, AngleHeader, profile);
    CHeader* inertia = AttributeBox->AddHeader(InertiaCaption, isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(inertia, InertiaRows, Count(InertiaRows), profile);
    AddDefinedHeader(AttributeBox, TorsionHeader, profile);
    CHeader* shear = AttributeBox->AddHeader(ShearCaption, isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(shear, ShearRows, Count(ShearRows), profile);
    CHeader* catalogue = AttributeBox->AddHeader("Выбор из БД", isButton, itNone, nullptr, 1.0f);
    catalogue->SetText(">>");
    catalogue->Id = CatalogueId;
    CHeader* program = AttributeBox->AddHeader("Расчёт характеристик сечения", isButton, itNone, nullptr, 1.0f);
    program->SetText(">>");
    program->Id = ProgramId;
    AddDefinedHeader(AttributeBox, WeightHeader, profile);
    CHeader* loads = AttributeBox->AddHeader(LoadCaption, isNone, itNone, nullptr, 1.0f);
    AddDefinedRows(loads, LoadRows, Count(LoadRows), profile);
    AddSegmentRows(AttributeBox, profile, GetSoilCopy(), true);
    AddDefinedHeader(AttributeBox, CasingHeader, profile);
    AttributeBox->Rebuild();
    return AttributeBox->CreateEditors(7);
}

void TNkolcPage::Update()
{
    TNkolc& profile = *GetNkolcCopy();
    const TRowContext context = MakeRowContext(profile);
    // Checked before a row is loaded: with two load records the valid indexes are 0 and 1.
    if (context.Variant < 0 || context.Variant >= profile.Loads.GetCount())
        ThrowText("Нарушение дипазона");
    LoadSegmentRows(AttributeBox, profile, GetSoilCopy());
    LoadDefinedHeader(AttributeBox, HeaderAt(AttributeBox, HArea), AreaHeader, profile, context);
    LoadDefinedHeader(AttributeBox, HeaderAt(AttributeBox, HAngle), AngleHeader, profile, context);
    LoadDefinedRows(AttributeBox, HeaderAt(AttributeBox, HInertia), InertiaRows, Count(InertiaRows), profile, context);
    LoadDefinedHeader(AttributeBox, HeaderAt(AttributeBox, HTorsion), TorsionHeader, profile, context);
    LoadDefinedRows(AttributeBox, HeaderAt(AttributeBox, HShear), ShearRows, Count(ShearRows), profile, context);
    LoadDefinedHeader(AttributeBox, HeaderAt(AttributeBox, HWeight), WeightHeader, profile, context);
    CHeader* loads = HeaderAt(AttributeBox, HLoad);
    SetVariantCaption(loads, LoadCaption, context.Variant);
    LoadDefinedRows(AttributeBox, loads, LoadRows, Count(LoadRows), profile, context);
    // The casing stands behind the segment block and has no position in the enum, so it is found
    // by Id; the 1255 in its row definition must equal CasingId.
    if (auto* casing = static_cast<CHeader*>(AttributeBox->FindItemById(CasingId)))
        LoadDefinedHeader(AttributeBox, casing, CasingHeader, profile, context);
    AttributeBox->viewport()->update();
}

void TNkolcPage::LoadFromElement(TElement* element)
{
    auto* profile = dynamic_cast<TNkolc*>(element);
    if (profile == nullptr) {
        TElementPage::LoadFromElement(element);
        return;
    }
    TNkolc& copy = *GetNkolcCopy();
    // Clearing first keeps values of the element loaded before from showing through where the new
    // one gives none. The section's own data and the segment part then follow as two separate
    // assignments.
    copy.SetUndefined();
    copy.AssignNkolcData(profile);
    copy.TSegment::AssignGiven(profile);
}

bool TNkolcPage::AttributeBoxEditExit(CItem* item, const char* text, bool& accept)
{
    // The segment block is asked first; a row it does not claim goes through the common edit
    // pattern.
    if (SegmentRowsEditExit(AttributeBox, *GetNkolcCopy(), GetSoilCopy(), item, text, GetCaption().c_str(), accept))
        return true;
    EditExitPattern(item, text, accept, GetCopy(), true);
    return true;
}

bool TNkolcPage::AttributeBoxBtnClick(CItem* item)
{
    // Embedded, the segment block's buttons are not consulted. Below, the catalogue button counts
    // as handled even when its dialog is cancelled, while the other two pass on their own result.
    if (!IsEmbedded() &&
        SegmentRowsBtnClick(AttributeBox, *GetNkolcCopy(), GetSoilCopy(), item, GetCaption().c_str(), false))
        return true;
    switch (item->Id) {
    case CatalogueId: ChooseFromCatalogue(); return true;
    case WeightId: return EditWeight();
    case ProgramId: return RunSectionProgram();
    default: return false;
    }
}

bool TNkolcPage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    return SegmentRowsCreateList(AttributeBox, *GetNkolcCopy(), GetSoilCopy(), item, list);
}

bool TNkolcPage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    return SegmentRowsPickListClick(AttributeBox, *GetNkolcCopy(), GetSoilCopy(), item, list, accept);
}

bool TNkolcPage::ChooseFromCatalogue()
{
    // The dialog works on this scratch section, so cancelling leaves copy and model as they were.
    TNkolc found;
    TDetailSortRequest request;
    request.Kind = SectionTable;
    request.Mode = 0;
    // The remembered row is one higher than the dialog's: 5 opens it at 4, and a choice of row 7
    // is remembered as 8.
    request.InitialRow = LastChosenSectionRow - 1;
    request.Target = &found;
    if (GetModalDialogs().RunDetailSortDlg(request) != ModalResultOk)
        return false;
    LastChosenSectionRow = request.InitialRow + 1;
    ConvertNkolcCatalogueValues(found);
    TNkolc& copy = *GetNkolcCopy();
    float* from[7];
    float* into[7];
    CatalogueFields(found, from);
    CatalogueFields(copy, into);
    // Embedded, only the copy takes the row: the model changes on OK.
    TPipelineDoc* document = GetPageDocument();
    if (IsEmbedded() || document == nullptr) {
        for (int i = 0; i < 7; ++i)
            *into[i] = *from[i];
        Update();
        return true;
    }
    {
        // One step spans all selected sections, and the enclosing block ends it before Update
        // reloads the page.
        TSelectionStep step(*document, "Выбор сечения из БД");
        for (TNkolc* profile : SelectedSections(*document)) {
            float* target[7];
            CatalogueFields(*profile, target);
            // The inner break leaves just the fields of this section; the check after the loop
            // ends the walk over the selection.
            for (int i = 0; i < 7; ++i)
                if (!step.Write(*target[i], *from[i]))
                    break;
            if (step.WasRefused())
                break;
        }
        // Kept results leave the page on the model's values.
        if (step.WasRefused())
            return false;
        for (int i = 0; i < 7; ++i)
            *into[i] = *from[i];
    }
    Update();
    return true;
}

bool TNkolcPage::RunSectionProgram()
{
    // Six values and a flag for each, in the order of the field list below. The weight is not
    // among them and stays as it was.
    float values[6] = {};
    bool read[6] = {};
    if (!RunNarvel(values, read))
        return false;
    TNkolc& copy = *GetNkolcCopy();
    float* fields[6] = {&copy.Area, &copy.Ix, &copy.Iy, &copy.Ik, &copy.ShearX, &copy.ShearY};
    float before[6];
    for (int i = 0; i < 6; ++i) {
        before[i] = *fields[i];
        // A value that was not read must not replace the present one with the array's initial
        // zero.
        if (read[i])
            *fields[i] = values[i];
    }
    // ApplyCopy is given the copy, so the new values have to be in it before the call and are
    // taken out again on refusal.
    if (!ApplyCopy(GetCopy(), AllResults, true)) {
        // The selection kept its values: so does the page.
        for (int i = 0; i < 6; ++i)
            *fields[i] = before[i];
        return false;
    }
    Update();
    return true;
}

bool TNkolcPage::EditWeight()
{
    TNkolc& copy = *GetNkolcCopy();
    TPipelineDoc* document = IsEmbedded() ? nullptr : GetPageDocument();
    // Without a document the list is empty too, so the return below covers that case and the code
    // after it can use document and selected.front() when not embedded.
    const std::vector<TNkolc*> selected = document != nullptr ? SelectedSections(*document) : std::vector<TNkolc*>();
    if (!IsEmbedded() && selected.empty())
        return false;
    TRhoDlgData data;
    data.Caption = "Погонный вес материала перехода";
    data.Label = "Плотность материала";
    data.Value = IsEmbedded() ? 0.0f : selected.front()->RhoMat;
    if (GetModalDialogs().RunRhoDlg(data) != ModalResultOk)
        return false;
    const float density = data.Value;
    // No density, no weight.
    if (IsRealNotGiven(density))
        return false;
    CItem* row = AttributeBox->FindItemById(WeightId);
    if (IsEmbedded()) {
        if (!Validate() || IsRealNotGiven(copy.Area))
            return false;
        // Gravity times density times area: 7.85 t/m3 and 0.01 m2 give 9.81 * 7.85 * 0.01 = 0.770
        // kN/m.
        copy.Qmat = Gravity * density * copy.Area;
        if (row != nullptr)
            row->LoadFromData();
        return true;
    }
    {
        // The density and the weights of the selection go back as one step.
        TSelectionStep step(*document, nullptr);
        for (TNkolc* profile : selected) {
            if (!step.Write(profile->RhoMat, density))
                break;
            // A section without an area still takes the density but keeps its weight, as there is
            // nothing to multiply.
            if (!IsRealNotGiven(profile->Area) && !step.Write(profile->Qmat, Gravity * density * profile->Area))
                break;
        }
        if (step.WasRefused())
            return false;
        // The page has one weight row for the whole selection and shows the first section's value,
        // although each weight follows its own area.
        if (step.Changed())
            copy.Qmat = selected.front()->Qmat;
    }
    if (row != nullptr)
        row->LoadFromData();
    return true;
}
