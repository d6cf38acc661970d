/*
 * Edits a nozzle through the page's own TVessel copy: the rows point into the copy's record for
 * the current load variant, and changes are then applied to the document. The copy must hold a
 * record for that variant before the rows are refreshed, because record access throws on a bad
 * index. The calculation takes pipe sizes from the junction at the first suitable selected nozzle,
 * passes them through a temporary text file to the stiffness program and applies the six results.
 * A refused flexibility choice or result set is put back in the copy.
 */
#include "VesselPage.h"

#include <cstdio>
#include <string>
#include <vector>

#include <QPushButton>

#include "AttributeBox.h"
#include "BlockRows.h"
#include "ControlDialogs.h"
#include "DataLaunchers.h"
#include "EditEx.h"
#include "FileUtilities.h"
#include "Item.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "PipelineDoc.h"
#include "ShellServices.h"
#include "TextError.h"
#include "Vessel.h"

namespace {

constexpr std::int32_t ComplianceId = 1202;
constexpr std::int32_t CalculateId = 1203;
constexpr int AllResults = 63;
constexpr const char* LinearCaption = "Линейные жесткости";
constexpr const char* AngularCaption = "Угловые жесткости";
const char* const LinearRows[] = {"По X", "По Y", "По Z"};
const char* const AngularRows[] = {"Вокруг X", "Вокруг Y", "Вокруг Z"};

// Falls back to variant 0 when there is no pipeline, which matches the one record the constructor
// creates in that case.
int CurrentVariant()
{
    const TPipeline* pipeline = GetRowPipeline();
    return pipeline != nullptr ? pipeline->CurrentVariant : 0;
}

// Returns a reference into the vessel's own list, so writing through it changes the vessel. With
// three records, variants 0 to 2 are accepted and 3 throws.
TSixValues& VariantRecord(TVessel& vessel, int variant)
{
    if (variant < 0 || variant >= vessel.Stiffnesses.GetCount())
        ThrowText("Нарушение дипазона");
    return vessel.Stiffnesses.At(variant);
}

// The five inputs from the junction at the nozzle's node; false when the
// node is not one.
enum class TJunction { Found, NotJunction, Nothing };
TJunction JunctionValues(const TPipeline& pipeline, const TVessel& vessel, float values[5])
{
    const TNode* node = vessel.GetNode();
    if (node == nullptr)
        return TJunction::Nothing;
    std::vector<TSegment*> segments;
    if (pipeline.FindTeeRunsAtNode(node->GetNumber(), nullptr, &segments) & 3)
        return TJunction::NotJunction;
    if (segments.empty())
        return TJunction::Nothing;
    const auto* main = dynamic_cast<const TPipe*>(segments.front());
    // The branch is taken only when exactly three segments meet, and it is the last one in the
    // list. With two segments it stays null and the result is Nothing, so the caller stops without
    // a message.
    const auto* branch = segments.size() == 3 ? dynamic_cast<const TPipe*>(segments.back()) : nullptr;
    if (main == nullptr || branch == nullptr)
        return TJunction::Nothing;
    values[0] = main->Er;
    // Sizes are divided by 1000 for the input file, so a diameter of 219 becomes 0.219. The
    // modulus goes in unscaled.
    values[1] = main->Dh / 1000.0f;
    values[2] = main->S / 1000.0f;
    values[3] = branch->Dh / 1000.0f;
    values[4] = branch->S / 1000.0f;
    return TJunction::Found;
}

} // namespace

bool WritePellickInput(const char* path, const float values[5])
{
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr)
        return false;
    bool written = std::fprintf(file, "1\n") > 0;
    for (int i = 0; i < 5; ++i)
        written = written && std::fprintf(file, "%f\n", static_cast<double>(values[i])) > 0;
    // The close comes first in the condition so that the file is closed even after a failed write.
    // A failed close also counts as failure, since buffered text may reach the disk only then.
    return std::fclose(file) == 0 && written;
}

TVesselPage::TVesselPage(QWidget* owner) : TElementPage(owner, "Штуцер оборудования", 101930, new TVessel())
{
    const TPipeline* pipeline = GetRowPipeline();
    const int variants = pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0;
    // At least one record is made even for a pipeline without variants, because FillRows binds the
    // rows to record 0.
    GetVesselCopy()->SetVariantCount(variants > 0 ? variants : 1);
}

TVessel* TVesselPage::GetVesselCopy() const
{
    return static_cast<TVessel*>(GetCopy());
}

void TVesselPage::LoadFromElement(TElement* element)
{
    // The copy gets the element's number of records before the base class loads it. An element of
    // another kind leaves the count alone.
    if (auto* vessel = dynamic_cast<TVessel*>(element))
        GetVesselCopy()->SetVariantCount(vessel->Stiffnesses.GetCount());
    TElementPage::LoadFromElement(element);
}

bool TVesselPage::FillRows()
{
    // Record 0 is only a starting target for the rows; the Update call at the end points them at
    // the current variant's record.
    TSixValues& first = VariantRecord(*GetVesselCopy(), 0);
    ComplianceHeader =
        AttributeBox->AddHeader("Учёт повыш. оболочечной податливости", isPickList, itInteger, nullptr, 1.0f);
    ComplianceHeader->Id = ComplianceId;
    ComplianceHeader->Code = AllResults;
    LinearHeader = AttributeBox->AddHeader(LinearCaption, isNone, itNone, nullptr, 1.0f);
    AngularHeader = AttributeBox->AddHeader(AngularCaption, isNone, itNone, nullptr, 1.0f);
    for (int i = 0; i < 6; ++i) {
        CHeader* header = i < 3 ? LinearHeader : AngularHeader;
        CItem* item = header->AddItem(i < 3 ? LinearRows[i] : AngularRows[i - 3], isEdit, itReal, nullptr, 1.0f);
        item->SetRealRange(0.0f, 0.0f, 1, 0);
        item->Code = AllResults;
        item->SetData(&first.Values[i]);
    }
    CalculateHeader = AttributeBox->AddHeader("Расчёт жёсткостей", isButton, itNone, nullptr, 1.0f);
    CalculateHeader->SetText(">>");
    CalculateHeader->Id = CalculateId;
    AttributeBox->Rebuild();
    const bool created = AttributeBox->CreateEditors(7);
    Update();
    return created;
}

void TVesselPage::Update()
{
    // An update that comes before FillRows has no rows to work on.
    if (ComplianceHeader == nullptr)
        return;
    TVessel& vessel = *GetVesselCopy();
    const int variant = CurrentVariant();
    TSixValues& record = VariantRecord(vessel, variant);
    const std::int32_t flag = vessel.Podatl;
    // A flexibility that is not given becomes -1, which matches no list entry, so the pick list
    // opens without a selection.
    ComplianceHeader->SetIntValue(flag == IntNotGiven ? -1 : flag, false);
    ComplianceHeader->SetText(flag == IntNotGiven ? "" : flag != 0 ? "Да" : "Нет");
    SetVariantCaption(LinearHeader, LinearCaption, variant);
    SetVariantCaption(AngularHeader, AngularCaption, variant);
    for (int i = 0; i < 6; ++i) {
        CHeader* header = i < 3 ? LinearHeader : AngularHeader;
        // The six values run through both groups: index 4 is row 1 of the angular group, the one
        // around Y.
        CItem* item = header->GetItem(i % 3);
        SetVariantCaption(item, i < 3 ? LinearRows[i] : AngularRows[i - 3], variant);
        SetRowUnits(item, i < 3 ? ugLinearStiffness : ugAngularStiffness, nullptr);
        // The data pointer is set again each time because the current variant may have changed
        // since the last call. It must precede LoadFromData, which would otherwise read the
        // previous variant's value.
        item->SetData(&record.Values[i]);
        item->LoadFromData();
        // Only an explicit "Нет" locks the stiffnesses; with the flag not given they stay
        // editable.
        item->SetReadOnly(flag == 0);
    }
    AttributeBox->SetItemVisible(CalculateHeader, !IsEmbedded());
    AttributeBox->viewport()->update();
}

bool TVesselPage::AttributeBoxEditExit(CItem* item, const char* text, bool& accept)
{
    EditExitPattern(item, text, accept, GetCopy(), false);
    return true;
}

bool TVesselPage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    if (item->Id != ComplianceId)
        return false;
    list->AddEntry("Нет");
    list->AddEntry("Да");
    const int value = item->GetIntValue();
    if (value >= 0 && value < list->count())
        list->setCurrentRow(value);
    return true;
}

bool TVesselPage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    if (item->Id != ComplianceId)
        return false;
    const int picked = list->currentRow();
    TVessel& vessel = *GetVesselCopy();
    // The old flag is kept because the copy is changed before it is applied. With no entry picked
    // the condition stops before ApplyCopy, and the same branch restores the flag.
    const std::int32_t before = vessel.Podatl;
    vessel.Podatl = picked;
    if (picked < 0 || !ApplyCopy(&vessel, AllResults, false)) {
        vessel.Podatl = before;
        accept = false;
        return true;
    }
    item->SetIntValue(picked, false);
    Update();
    return true;
}

bool TVesselPage::AttributeBoxBtnClick(CItem* item)
{
    if (item->Id != CalculateId)
        return false;
    CalculateStiffness();
    return true;
}

bool TVesselPage::CalculateStiffness()
{
    TPipelineDoc* document = GetPageDocument();
    if (document == nullptr)
        return false;
    const int variant = CurrentVariant();
    const TVessel* nozzle = nullptr;
    // Selected nozzles without a node are passed over, since the junction is looked up by node
    // number.
    for (TElement* element : document->GetSelectedElements())
        if (auto* vessel = dynamic_cast<const TVessel*>(element); vessel != nullptr && vessel->GetNode() != nullptr) {
            nozzle = vessel;
            break;
        }
    if (nozzle == nullptr)
        return false;
    float inputs[5] = {};
    switch (JunctionValues(*document, *nozzle, inputs)) {
    case TJunction::NotJunction:
        ShowAppMessage("В данном узле невозможно расчитать жёсткости", nullptr, mbOk | mbIconWarning);
        return false;
    case TJunction::Nothing: return false;
    case TJunction::Found: break;
    }
    // The exchange file goes to this instance's own Temp folder.
    std::string input;
    if (!GetShellServices().GetTempFolder(input))
        return false;
    input += "Pellick.inp";
    float stiffness[6] = {};
    // The program is started only if the input was written completely. The file is deleted after
    // either outcome, so a failed run leaves no input behind.
    const bool run = WritePellickInput(input.c_str(), inputs) && RunVesselStiffness(stiffness, input.c_str());
    DeleteFileForce(input.c_str());
    if (!run)
        return false;
    // The run has already turned the program's thousands into the units kept.
    TVessel& copy = *GetVesselCopy();
    TSixValues& record = VariantRecord(copy, variant);
    // This is a copy of the values, not a reference, so it can restore the record if the document
    // refuses the new stiffnesses.
    const TSixValues before = record;
    for (int i = 0; i < 6; ++i)
        record.Values[i] = stiffness[i];
    if (!document->ApplyElementProperties(&copy, AllResults)) {
        record = before;
        return false;
    }
    Update();
    return true;
}
