// The spring hanger's answers about its chain, its model check, its named
// quantities and its general-support equivalent.
#include "Prug.h"

#include <cstring>
#include <string>
#include <vector>

#include "CommonOpor.h"
#include "DocumentGlobals.h"
#include "Node.h"
#include "Pipeline.h"
#include "PrugShared.h"
#include "QuantityInfo.h"
#include "Segment.h"
#include "SegmentLoad.h"
#include "SpringTable.h"
#include "TextError.h"
#include "TextTools.h"

using namespace SpringValues;

namespace {
// Unit group of the own-displacement text.
constexpr int GeometryGroup = 0;

// Both constant-force types are grouped here so that CheckModel and CanEdit agree: no chain
// stiffness is demanded of them, the load error speaks of a constant force, and neither stiffness
// nor casting can be edited.
bool IsConstantForce(int type)
{
    return type == HangerTypeConstant || type == HangerTypeLisegaConstant;
}

// Hanger types whose free heights the tables give.
bool HasHeights(int type)
{
    return type == HangerTypeOst80 || type == HangerTypeMvn || type == HangerTypeOst01;
}
} // namespace

// --- the chain ---------------------------------------------------------------

float TPrug::GetChainMaxLoad(bool current) const
{
    return SpringLoad(SpringType, GetChainNumber(current), true);
}

float TPrug::GetSingleSpringHeight(bool current) const
{
    // For a type outside HasHeights the height tables are not consulted, and 0 stands for no table
    // height.
    return HasHeights(SpringType) ? SpringSingleHeight(SpringType, GetChainNumber(current)) : 0.0f;
}

float TPrug::GetDoubleSpringHeight(bool current) const
{
    return HasHeights(SpringType) ? SpringDoubleHeight(SpringType, GetChainNumber(current)) : 0.0f;
}

int TPrug::FormatChainTravel(bool current, std::string* text) const
{
    return SpringTravelText(SpringType, GetChainNumber(current), text);
}

int TPrug::FindChainByStiffness() const
{
    return FindHangerChainByStiffness(SpringType, ChainStiffness);
}

int TPrug::GetSelectionMode() const
{
    return HangerSelectionMode(*this);
}

bool TPrug::MatchesTable(bool checkLoad) const
{
    return HangerMatchesTable(*this, checkLoad);
}

float TPrug::GetTableMaxLoad(bool current) const
{
    return SpringTableLoad(SpringType, GetChainNumber(current));
}

// Adds up Tx of record 0 of each adjoining segment and divides by the number of segments, every
// segment weighing the same: 20 and 40 give 30.
float TPrug::GetAdjacentColdTemperature() const
{
    std::vector<TSegment*> segments;
    // At a node the node supplies the segments; elsewhere the hanger collects its own neighbours.
    if (const TNode* at = GetNode())
        at->CollectSegments(segments);
    else
        CollectAdjacentSegments(segments);
    // This return also keeps the division at the end from having a zero divisor.
    if (segments.empty())
        return 20.0f;
    float sum = 0.0f;
    for (const TSegment* segment : segments) {
        // A segment without operating data makes the whole query throw instead of being left out
        // of the average, so index 0 is valid below.
        if (segment->Loads.IsEmpty())
            ThrowText(VariantRangeText);
        sum += segment->Loads[0].Tx;
    }
    return sum / static_cast<float>(segments.size());
}

// --- support operations ---------------------------------------------------------

// Elastic (or rigid without a stiffness) in Z with the hanger's own vertical
// displacement; no friction, two-sided.
void TPrug::FillCommonOpor(TCommonOpor* target) const
{
    if (target != nullptr)
        FillCommonSpring(target, 0.0f, 0.0f);
}

// --- model check ------------------------------------------------------------------

bool TPrug::CheckModel(std::FILE* stream, int)
{
    // The result of the base check is carried along; the hanger's own checks can turn it to false
    // but never back to true.
    bool passed = TSupport::CheckModel(stream);
    // A hanger in a node is an error that ends the check at once, so none of the later messages
    // appear for it.
    if (const TNode* at = GetNode()) {
        FilePrintf(stream, "[Ошибка] Узел №%d. Пружинная подвеска: нельзя задать в узле!\n", at->GetNumber());
        FilePrintf(stream, "         Перенесите пружинную подвеску в рядом расположенное сечение\n");
        ++CheckErrorCount;
        return false;
    }
    if (GetSection() == nullptr)
        return passed;
    // Reports one error, counts it and fails the check without leaving it, so a single run can
    // list several faults of the same hanger.
    auto error = [&](const char* text) {
        WriteRunCheckLine(stream, *this, "[Ошибка]", text);
        ++CheckErrorCount;
        passed = false;
    };
    // The selection mode decides which inputs are compulsory. Modes 0 and 1 need a stiffness
    // unless the force is constant, and mode 0 also needs a load. With stiffness and load both 0,
    // an ordinary hanger gets two errors in mode 0, one in mode 1 and none from mode 2 on.
    const int mode = GetSelectionMode();
    const bool constant = IsConstantForce(SpringType);
    if (!constant && mode < 2 && ChainStiffness == 0.0f)
        error("Пружинная подвеска: не задана жёсткость цепи.\n");
    if (mode == 0 && WorkingLoad == 0.0f)
        error(constant ? "Пружинная подвеска: не задано постоянное усилие.\n"
                       : "Пружинная подвеска: не задана рабочая нагрузка.\n");
    if (SpringType == HangerTypeSpecial) {
        // Only the material of the first load variant is examined here. A temperature of exactly 0
        // counts as not given.
        if (SpringMaterials.At(0).WorkTemperature <= 0.0f)
            error("Пружинная подвеска: для спецпружины не задана рабочая температура\n");
        if (TestTemperature <= 0.0f)
            error("Пружинная подвеска: для спецпружины не задана температура при испытаниях\n");
    }
    // The working load is compared with the table in mode 0 only. A mismatch raises the warning
    // count but leaves the result of the check unchanged.
    if (mode < 2 && !MatchesTable(mode == 0)) {
        WriteRunCheckLine(stream, *this, "[Предупреждение]",
                          "Пружинная подвеска: характеристики не соответствуют выбранным из БД.\n");
        ++CheckWarningCount;
    }
    if (IsSupportInSoil(this))
        error("Пружинная подвеска: невозможно задать в грунте\n");
    return passed;
}

// --- named quantities ---------------------------------------------------------------

namespace {
// Tells the shared spring code which quantity ids and sort functions belong to a hanger.
// FormatValue and SetValue pass the same record, so both treat the same ids as casting and sort.
const TBasePrug::TSpringNames HangerNames = {TPrug::CastingQuantity, TPrug::SortQuantity, &HangerSortName,
                                             &HangerSortByIndex};
} // namespace

char* TPrug::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    // The code below reads the id and writes buffer[0], so a null quantity or an empty buffer must
    // leave here.
    if (quantity == nullptr || size == 0)
        return TBasePrug::FormatValue(quantity, buffer, size);
    // A null result means that the shared code did not format this quantity, and the search goes
    // on.
    if (char* text = FormatSpringValue(quantity, buffer, size, HangerNames))
        return text;
    if (quantity->id == LoadChangeQuantity) {
        buffer[0] = '\0';
        // A load change that is not given shows as empty text; a value of 25 shows as "25 %".
        if (IsGiven(LoadChange))
            std::snprintf(buffer, size, "%G %%", static_cast<double>(LoadChange));
        return buffer;
    }
    return TBasePrug::FormatValue(quantity, buffer, size);
}

bool TPrug::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    // The base class is asked only when the shared spring code has not accepted the quantity.
    return SetSpringValue(quantity, text, HangerNames) || TBasePrug::SetValue(quantity, text, number);
}

bool TPrug::CanEdit(const TQuantityInfo* quantity) const
{
    if (quantity == nullptr)
        return TBasePrug::CanEdit(quantity);
    const std::uint32_t id = quantity->id;
    // Both ends of the range count: ids 1398 to 1404 are open for the special spring alone.
    if (id >= FirstSpecialQuantity && id <= LastSpecialQuantity)
        return SpringType == HangerTypeSpecial;
    if (id == CastingQuantity)
        return SpringType != HangerTypeUser && !IsConstantForce(SpringType);
    if (id == StiffnessQuantity)
        return !IsConstantForce(SpringType);
    // Every other quantity is editable here without asking the base class.
    return true;
}

const char* TPrug::GetEditFormat(const TQuantityInfo* quantity) const
{
    if (quantity == nullptr)
        return nullptr;
    if (quantity->id == OporDispQuantity) {
        // Only the vertical component of the current variant is shown, with zeros for x and y
        // whatever is stored there; a vertical value of 0 yields null instead of a text.
        const TTripleValues& u = OwnDisplacements.At(CurrentVariantOf(GetPipeline()));
        if (u.Values[2] == 0.0f)
            return nullptr;
        const float shown[3] = {0.0f, 0.0f, u.Values[2]};
        return FormatValueTriples(shown, GeometryGroup, nullptr, 0);
    }
    return FormatChainView(quantity, HangerSortName(SpringType));
}
