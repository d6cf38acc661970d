/*
 * Builds the property page of a tee and keeps its rows in step with a working copy of the element.
 * Static tables describe the numeric rows; FillRows creates rows from them and Update reloads the
 * same rows by position, so table order, row order and the visibility lists have to agree. Edits
 * and picks change the copy and are passed to ApplyCopy, after which the visible rows are worked
 * out again from type, form, weight mode and construction. The catalogue fills a separate tee
 * first, and its sizes reach the copy only after the dialog was confirmed.
 */
#include "TroinikPage.h"

#include <cstddef>
#include <string>

#include <QPushButton>

#include "AttributeBox.h"
#include "BlockRows.h"
#include "ControlDialogs.h"
#include "DetailSortDlg.h"
#include "EditEx.h"
#include "Item.h"
#include "ModalDialogs.h"
#include "Pipeline.h"
#include "PipelineDoc.h"
#include "ShellServices.h"
#include "Troinik.h"
#include "TroinikRows.h"

// One-based, with 0 for no row yet, and shared by all tee pages. ChooseFromCatalogue subtracts 1
// before the dialog, giving -1 at first, and adds 1 afterwards, so row 4 is kept as 5.
int LastTeeCatalogueRow = 0;

namespace {

// The Ids select the case in the list and click handlers; a pick row without a case there would
// get no list.
constexpr std::int32_t TypeId = 100;
constexpr std::int32_t ComplianceId = 101;
constexpr std::int32_t WeightId = 102;
constexpr std::int32_t CatalogueId = 103;
constexpr std::int32_t PadId = 104;
constexpr std::int32_t ConstructionId = 105;
constexpr int AllResults = 63;
// Kinds of lower bound for SetRealRange: Strict is used where a size must be greater than the
// minimum, Inclusive where the minimum itself is allowed, such as a zero boss thickness.
constexpr int Strict = 2;
constexpr int Inclusive = 1;

// One numeric row. The member pointer lets a single table serve for creating the rows and for
// reloading them, whichever tee object is bound.
struct TTeeRow {
    const char* Caption;
    float TTroinikValues::* Field;
    int UnitGroup; // -1: FixedUnit
    const char* FixedUnit;
    float Min;
    int LowKind;
    int Precision; // -1: not rounded
};

const TTeeRow MainRows[] = {
    {"Наружный диаметр", &TTroinikValues::Dmag, ugDiameters, nullptr, 0.0f, Strict, 2},
    {"Толщина стенки", &TTroinikValues::Smag, ugDiameters, nullptr, 0.0f, Strict, 2},
    {"Длина", &TTroinikValues::Lmag, ugDiameters, nullptr, 0.0f, Strict, 2},
};
const TTeeRow BranchRows[] = {
    {"Наружный диаметр", &TTroinikValues::Dst, ugDiameters, nullptr, 0.0f, Strict, 2},
    {"Толщина стенки", &TTroinikValues::Sst, ugDiameters, nullptr, 0.0f, Strict, 2},
    {"Длина (от оси)", &TTroinikValues::Lst, ugDiameters, nullptr, 0.0f, Strict, 2},
};
const TTeeRow PadRows[] = {
    {"Ширина", &TTroinikValues::Bn, ugDiameters, nullptr, 0.0f, Strict, 2},
    {"Толщина", &TTroinikValues::Sn, ugDiameters, nullptr, 0.0f, Strict, 2},
};
// The order is tied to the four flags in UpdateRowVisibility: two radii, then height and
// thickness, which share one flag.
const TTeeRow NeckRows[] = {
    {"Радиус (внутренний)", &TTroinikValues::NeckRin, ugDiameters, nullptr, 0.0f, Inclusive, 2},
    {"Радиус (внешний)", &TTroinikValues::NeckRout, ugDiameters, nullptr, 0.0f, Inclusive, 2},
    {"Высота (от корпуса)", &TTroinikValues::Hb, ugDiameters, nullptr, 0.0f, Strict, 2},
    {"Толщина", &TTroinikValues::Sb, ugDiameters, nullptr, 0.0f, Strict, 2},
};
const TTeeRow BossRows[] = {
    {"На магистрали", &TTroinikValues::S1mag, ugDiameters, nullptr, 0.0f, Inclusive, 2},
    {"На штуцере", &TTroinikValues::S1st, ugDiameters, nullptr, 0.0f, Inclusive, 2},
};
// The density row comes first and the mass row second, matching the positions 0 and 1 of the
// weight list and the order of the visibility flags.
const TTeeRow WeightRows[] = {
    {"Плотность", &TTroinikValues::Density, ugDensity, nullptr, 0.0f, Inclusive, -1},
    {"Масса", &TTroinikValues::Mass, -1, "кг", 0.0f, Inclusive, -1},
};
// After the construction row.
const TTeeRow SizeRows[] = {
    {"Диаметр DT1", &TTroinikValues::DT1, ugDiameters, nullptr, 0.0f, Inclusive, -1},
    {"Диаметр DT2", &TTroinikValues::DT2, ugDiameters, nullptr, 0.0f, Inclusive, -1},
    {"Полудлина расчётной зоны усиления", &TTroinikValues::ZoneHalfLength, ugDiameters, nullptr, 0.0f, Inclusive, -1},
    {"Высота расчётной зоны усиления", &TTroinikValues::ZoneHeight, ugDiameters, nullptr, 0.0f, Inclusive, -1},
    {"Коэффициент gamma", &TTroinikValues::Gamma, -1, "", 1.0f, Inclusive, -1},
    {"Коэффициент ksi", &TTroinikValues::Ksi, -1, "", 0.0f, Strict, -1},
    {"Коэффициент k", &TTroinikValues::K, -1, "", 0.0f, Strict, -1},
    {"Высота B1", &TTroinikValues::B1, ugDiameters, nullptr, 0.0f, Inclusive, -1},
    {"Ширина B2", &TTroinikValues::B2, ugDiameters, nullptr, 0.0f, Inclusive, -1},
};
// Takes the array by reference, so the size comes from its type; passing a plain pointer does not
// compile.
template <class T, std::size_t N> constexpr int Count(const T (&)[N]) { return static_cast<int>(N); }

// Each row stores the address of a field inside tee, so tee must outlive the rows. No units are
// set here; LoadRows does that on every refresh.
void AddRows(CHeader* header, const TTeeRow* rows, int count, TTroinik& tee)
{
    for (int i = 0; i < count; ++i) {
        const TTeeRow& row = rows[i];
        CItem* item = header->AddItem(row.Caption, isEdit, itReal, nullptr, 1.0f);
        item->SetRealRange(row.Min, 0.0f, row.LowKind, 0);
        if (row.Precision >= 0)
            item->SetPrecision(row.Precision);
        item->Code = AllResults;
        item->SetData(&(tee.*row.Field));
    }
}

// Walks the rows by position, so the table must be the one given to AddRows for this header. The
// argument first skips rows that were added before the table: 1 for the sizes group, where the
// construction list is row 0. Units are renewed before the value is loaded, to follow a changed
// unit setting.
void LoadRows(CHeader* header, const TTeeRow* rows, int count, int first = 0)
{
    for (int i = 0; i < count; ++i) {
        CItem* item = header->GetItem(first + i);
        SetRowUnits(item, rows[i].UnitGroup, rows[i].FixedUnit);
        item->LoadFromData();
    }
}

// The norm decides the tee type names, their number and the visible rows. Without a pipeline it
// falls back to 1, so the page still works.
int ProjectNorm()
{
    const TPipeline* pipeline = GetRowPipeline();
    return pipeline != nullptr ? pipeline->NormCode : 1;
}

bool Given(std::int32_t value)
{
    return value != IntNotGiven;
}

// A value other than 0 or 1 is shown as its number, so 3 appears as "3" instead of passing for yes
// or no. A value not given becomes -1 with an empty text, and the list then opens without a
// selection.
void ShowYesNo(CItem* item, std::int32_t value)
{
    item->SetIntValue(Given(value) ? value : -1, false);
    item->SetText(!Given(value) ? "" : value == 1 ? "Да" : value == 0 ? "Нет" : std::to_string(value).c_str());
}

// An index beyond the names keeps its number in the row but shows an empty text. With two names, 1
// shows the second one, while 2 shows nothing.
void ShowNamedIndex(CItem* item, std::int32_t value, std::initializer_list<const char*> names)
{
    const int index = Given(value) ? value : -1;
    item->SetIntValue(index, false);
    const char* text = "";
    if (index >= 0 && index < static_cast<int>(names.size()))
        text = names.begin()[index];
    item->SetText(text);
}

} // namespace

TTroinikPage::TTroinikPage(QWidget* owner) : TElementPage(owner, "Тройник-деталь", 101920, new TTroinik()) {}

// The cast is unchecked; it holds because the constructor supplies a TTroinik as the copy.
TTroinik* TTroinikPage::GetTeeCopy() const
{
    return static_cast<TTroinik*>(GetCopy());
}

// Stores the sizes of the joined pipes for the catalogue search only; the tee itself is not
// changed. ChooseFromCatalogue hands the four values to the dialog in this order: main diameter,
// main wall, branch diameter, branch wall.
void TTroinikPage::SetPipeSizes(float mainDh, float mainS, float branchDh, float branchS)
{
    SearchKey[0] = mainDh;
    SearchKey[1] = mainS;
    SearchKey[2] = branchDh;
    SearchKey[3] = branchS;
}

// Adds the headers and rows in display order. Other methods reach child rows by index, so a row
// inserted into a group also needs a place in its table and in the flags of UpdateRowVisibility.
bool TTroinikPage::FillRows()
{
    TTroinik& tee = *GetTeeCopy();
    TypeHeader = AttributeBox->AddHeader("Тип тройника", isPickList, itInteger, nullptr, 1.0f);
    TypeHeader->Id = TypeId;
    ComplianceHeader =
        AttributeBox->AddHeader("Учёт повыш. оболочечной податливости", isPickList, itInteger, nullptr, 1.0f);
    ComplianceHeader->Id = ComplianceId;
    MainHeader = AttributeBox->AddHeader("Магистраль", isNone, itNone, nullptr, 1.0f);
    AddRows(MainHeader, MainRows, Count(MainRows), tee);
    BranchHeader = AttributeBox->AddHeader("Штуцер", isNone, itNone, nullptr, 1.0f);
    AddRows(BranchHeader, BranchRows, Count(BranchRows), tee);
    PadHeader = AttributeBox->AddHeader("Накладка", isNone, itNone, nullptr, 1.0f);
    PadHeader->Id = PadId;
    AddRows(PadHeader, PadRows, Count(PadRows), tee);
    NeckHeader = AttributeBox->AddHeader("Горловина", isNone, itNone, nullptr, 1.0f);
    AddRows(NeckHeader, NeckRows, Count(NeckRows), tee);
    BossHeader = AttributeBox->AddHeader("Толщина \"прилива\"", isNone, itNone, nullptr, 1.0f);
    AddRows(BossHeader, BossRows, Count(BossRows), tee);
    WeightHeader = AttributeBox->AddHeader("Способ задания веса", isPickList, itInteger, nullptr, 1.0f);
    WeightHeader->Id = WeightId;
    AddRows(WeightHeader, WeightRows, Count(WeightRows), tee);
    CatalogueHeader = AttributeBox->AddHeader("Выбор из БД", isButton, itNone, nullptr, 1.0f);
    CatalogueHeader->SetText(">>");
    CatalogueHeader->Id = CatalogueId;
    SizesHeader = AttributeBox->AddHeader("Выбор основных размеров", isNone, itNone, nullptr, 1.0f);
    // Must be added before the SizeRows, because Update reads it as item 0 and loads the table
    // from item 1.
    CItem* construction = SizesHeader->AddItem("Конструкция", isPickList, itInteger, nullptr, 1.0f);
    construction->Id = ConstructionId;
    construction->Code = AllResults;
    AddRows(SizesHeader, SizeRows, Count(SizeRows), tee);
    // The derived sizes start collapsed.
    SizesHeader->SetExpanded(false);
    AttributeBox->Rebuild();
    return AttributeBox->CreateEditors(7);
}

// For the insert form the pad header turns into a yes/no list that stands for the tee type: type 2
// is "Да", another given type "Нет". For other forms it is a plain heading, so style, type and
// text are all reset in case the form has changed.
void TTroinikPage::ShowPad()
{
    const TTroinik& tee = *GetTeeCopy();
    if (tee.Form == TeeFormInsert) {
        PadHeader->SetStyle(isPickList);
        PadHeader->SetType(itInteger);
        PadHeader->SetIntValue(Given(tee.Type) ? (tee.Type == 2 ? 1 : 0) : -1, false);
        PadHeader->SetText(!Given(tee.Type) ? "" : tee.Type == 2 ? "Да" : "Нет");
    } else {
        PadHeader->SetStyle(isNone);
        PadHeader->SetType(itNone);
        PadHeader->SetText("");
    }
}

void TTroinikPage::Update()
{
    // Null until FillRows has run; the other headers are created in the same call, so one check
    // covers them.
    if (TypeHeader == nullptr)
        return;
    const TTroinik& tee = *GetTeeCopy();
    const int norm = ProjectNorm();
    // Types are numbered from 1 and list positions from 0: type 3 is position 2, and a type not
    // given is -1.
    TypeHeader->SetIntValue(Given(tee.Type) ? tee.Type - 1 : -1, false);
    TypeHeader->SetText(Given(tee.Type) ? GetTeeTypeName(norm, tee.Type) : "");
    ShowYesNo(ComplianceHeader, tee.Podatl);
    LoadRows(MainHeader, MainRows, Count(MainRows));
    LoadRows(BranchHeader, BranchRows, Count(BranchRows));
    LoadRows(PadHeader, PadRows, Count(PadRows));
    LoadRows(NeckHeader, NeckRows, Count(NeckRows));
    LoadRows(BossHeader, BossRows, Count(BossRows));
    LoadRows(WeightHeader, WeightRows, Count(WeightRows));
    LoadRows(SizesHeader, SizeRows, Count(SizeRows), 1);
    // The pick rows are written after the numeric ones, and visibility comes last, before the
    // repaint.
    ShowPad();
    ShowNamedIndex(WeightHeader, tee.ByMass, {"По плотности", "По массе"});
    ShowNamedIndex(SizesHeader->GetItem(0), tee.Construction, {"а", "б"});
    UpdateRowVisibility();
    AttributeBox->viewport()->update();
}

// Asks TeeRowVisibility which groups and rows apply to the current norm, type, form, weight mode
// and construction, then passes the answer on to the attribute box.
void TTroinikPage::UpdateRowVisibility()
{
    if (TypeHeader == nullptr)
        return;
    const TTroinik& tee = *GetTeeCopy();
    const TTeeRowVisibility v = TeeRowVisibility(ProjectNorm(), tee.Type, tee.Form, tee.ByMass, tee.Construction);
    TAttributeBox* box = AttributeBox;
    // Sets a header and then its rows by position. A hidden header leaves the flags of its rows
    // untouched, and an empty list changes only the header, so rows missing from a list keep their
    // former visibility.
    auto group = [box](CHeader* header, bool shown, std::initializer_list<bool> rows) {
        box->SetItemVisible(header, shown);
        if (!shown)
            return;
        int i = 0;
        for (bool row : rows)
            box->SetItemVisible(header->GetItem(i++), row);
    };
    group(TypeHeader, v.Type, {});
    group(ComplianceHeader, v.Compliance, {});
    group(MainHeader, v.Main, {true, true, v.MainLength});
    group(BranchHeader, v.Branch, {true, true, v.BranchLength});
    group(PadHeader, v.Pad, {v.PadRows, v.PadRows});
    group(NeckHeader, v.Neck, {v.NeckRadii, v.NeckRadii, v.NeckHeight, v.NeckHeight});
    group(BossHeader, v.Boss, {});
    group(WeightHeader, v.Weight, {v.Density, v.Mass});
    group(CatalogueHeader, v.Catalogue, {});
    group(SizesHeader, v.MainSizes, {});
    // Ten flags: the construction row, then the nine entries of SizeRows in table order. The last
    // two, B1 and B2, follow the same flag as the diameters DT1 and DT2.
    if (v.MainSizes && v.SetMainSizeRows)
        group(SizesHeader, true,
              {v.Construction, v.Diameters, v.Diameters, v.Zone, v.Zone, v.Gamma, v.Ksi, v.K, v.Diameters,
               v.Diameters});
}

// Adds two geometric checks to those of the base page, for the detail form only. The first failure
// shows a balloon and stops.
bool TTroinikPage::Validate()
{
    if (!TPrpPage::Validate())
        return false;
    const TTroinik& tee = *GetTeeCopy();
    if (tee.Form != TeeFormDetail)
        return true;
    // The branch length is measured from the main axis, so it has to reach beyond the main pipe's
    // radius. With a diameter of 219 the radius is 109.5: a length of 109.5 is refused and 110
    // passes.
    if (tee.Dmag * 0.5f >= tee.Lst) {
        ShowTrayBalloon("Длина штуцера меньше или равна половине диаметра магистрали!", GetCaption().c_str(), 2);
        return false;
    }
    // Equality is refused too: a branch as wide as the main part is long leaves no wall beside it.
    if (tee.Dst >= tee.Lmag) {
        ShowTrayBalloon("Диаметр штуцера равен или превышает длину магистрали!", GetCaption().c_str(), 2);
        return false;
    }
    return true;
}

// Checks the typed text against the bound field. A failed check with a message shows the balloon
// and rejects the text; one without a message ends quietly with accept unchanged.
bool TTroinikPage::AttributeBoxEditExit(CItem* item, const char* text, bool& accept)
{
    TTroinik& tee = *GetTeeCopy();
    void* bound = item->GetData();
    std::string message;
    if (!item->CheckText(text, bound, &message)) {
        if (!message.empty()) {
            ShowTrayBalloon(message.c_str(), GetCaption().c_str(), 2);
            accept = false;
        }
        return true;
    }
    // In embedded mode nothing is applied from here.
    if (IsEmbedded())
        return true;
    // Only a warning: the edit still goes on to ApplyCopy, so length and diameter can be changed
    // one after the other through a temporarily impossible pair. Validate is where the same
    // condition blocks.
    if ((bound == &tee.Lmag || bound == &tee.Dst) && tee.Form == TeeFormDetail && tee.Dst >= tee.Lmag)
        ShowTrayBalloon("Диаметр штуцера равен или превышает длину магистрали!", GetCaption().c_str(), 2);
    if (!ApplyCopy(&tee, item->Code, false))
        accept = false;
    return true;
}

// Fills the list in the order that AttributeBoxPickListClick turns back into codes, so both
// methods have to change together.
bool TTroinikPage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    switch (item->Id) {
    case TypeId: {
        const int norm = ProjectNorm();
        for (int type = 1; type <= GetTeeTypeCount(norm); ++type)
            list->AddEntry(GetTeeTypeName(norm, type));
        break;
    }
    case ComplianceId:
    case PadId:
        list->AddEntry("Нет");
        list->AddEntry("Да");
        break;
    case WeightId:
        list->AddEntry("По плотности");
        list->AddEntry("По массе");
        break;
    case ConstructionId:
        list->AddEntry("а");
        list->AddEntry("б");
        break;
    default: return false;
    }
    // A value of -1 or one past the end leaves the list without a preselected entry.
    const int value = item->GetIntValue();
    if (value >= 0 && value < list->count())
        list->setCurrentRow(value);
    return true;
}

// Maps the row to a field of the copy and the list position to its code, then applies the change.
// Position 2 in the type list gives type 3, while the other lists except the pad store the
// position itself.
bool TTroinikPage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    TTroinik& tee = *GetTeeCopy();
    std::int32_t* field = nullptr;
    std::int32_t value = 0;
    const int picked = list->currentRow();
    switch (item->Id) {
    case TypeId: field = &tee.Type, value = picked + 1; break;
    case ComplianceId: field = &tee.Podatl, value = picked; break;
    case WeightId: field = &tee.ByMass, value = picked; break;
    // The pad has no field of its own: yes is stored as tee type 2 and no as type 1.
    case PadId: field = &tee.Type, value = picked == 1 ? 2 : 1; break;
    case ConstructionId: field = &tee.Construction, value = picked; break;
    default: return false;
    }
    // Nothing is selected, so the method leaves before the computed value, 0 for the type list,
    // could reach the copy.
    if (picked < 0) {
        accept = false;
        return true;
    }
    const std::int32_t before = *field;
    *field = value;
    // If ApplyCopy returns false, the old value is put back, so the copy does not keep a choice
    // that did not take effect.
    if (!ApplyCopy(&tee, AllResults, false)) {
        *field = before;
        accept = false;
        return true;
    }
    item->SetIntValue(picked, false);
    if (item->Id == ConstructionId)
        item->SetText(picked == 0 ? "а" : "б");
    // Type, weight mode and construction all feed the visibility rules, so they are evaluated
    // again after a successful pick.
    UpdateRowVisibility();
    // A changed weight mode also concerns windows outside the page, which are refreshed only when
    // the page is not embedded.
    if (item->Id == WeightId && !IsEmbedded()) {
        GetShellServices().UpdateInputPanel();
        GetShellServices().SyncFragmentWindow(true);
    }
    return true;
}

bool TTroinikPage::AttributeBoxBtnClick(CItem* item)
{
    if (item->Id != CatalogueId)
        return false;
    // The rows are reloaded only after a successful apply; the button counts as handled either
    // way.
    if (ChooseFromCatalogue())
        Update();
    return true;
}

// The dialog writes into a local tee, so cancelling leaves the working copy as it was. After OK
// the row is remembered for the next opening, and the type and sizes are copied over.
bool TTroinikPage::ChooseFromCatalogue()
{
    TTroinik found;
    TDetailSortRequest request;
    request.Kind = 21;
    request.Mode = DetailSortPick;
    request.InitialRow = LastTeeCatalogueRow - 1;
    for (int i = 0; i < 4; ++i)
        request.SearchKey[i] = SearchKey[i];
    request.NormCode = ProjectNorm();
    request.Target = &found;
    if (GetModalDialogs().RunDetailSortDlg(request) != ModalResultOk)
        return false;
    LastTeeCatalogueRow = request.InitialRow + 1;
    TTroinik& tee = *GetTeeCopy();
    tee.Type = found.Type;
    // Fields are copied one by one and not as a whole object, so what is not listed, such as
    // density, construction and the derived sizes, keeps its value in the copy.
    for (float TTroinikValues::* field :
         {&TTroinikValues::Dmag, &TTroinikValues::Smag, &TTroinikValues::Dst, &TTroinikValues::Sst,
          &TTroinikValues::Lst, &TTroinikValues::Lmag, &TTroinikValues::Mass, &TTroinikValues::NeckRin,
          &TTroinikValues::NeckRout, &TTroinikValues::Sn, &TTroinikValues::Bn, &TTroinikValues::Hb,
          &TTroinikValues::Sb})
        tee.*field = found.*field;
    // The mass was just taken from the found tee, so the weight mode is switched to 1, "По массе",
    // to make the page use it.
    tee.ByMass = 1;
    return ApplyCopy(&tee, AllResults, false);
}
