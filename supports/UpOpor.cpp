// The spring support's answers about its chain, its axes and friction, its
// model check, its named quantities and its general-support equivalent.
#include "UpOpor.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CommonOpor.h"
#include "DocumentGlobals.h"
#include "Elbow.h"
#include "GeometryTests.h"
#include "Node.h"
#include "Pipeline.h"
#include "PrugShared.h"
#include "QuantityInfo.h"
#include "Section.h"
#include "Segment.h"
#include "SpringTable.h"
#include "TextError.h"
#include "TextTools.h"

using namespace SpringValues;

namespace {
// Unit group of the own-displacement text.
constexpr int GeometryGroup = 0;

// Only these two types have spring heights in the tables; the height getters answer 0 for the rest
// without a lookup.
bool IsTableType(int type)
{
    return type == SupportTypeOst80 || type == SupportTypeOst01;
}
} // namespace

// --- the chain ---------------------------------------------------------------

float TUpOpor::GetChainMaxLoad(bool current) const
{
    return SupportSpringLoad(SpringType, GetChainNumber(current));
}

float TUpOpor::GetSingleSpringHeight(bool current) const
{
    return IsTableType(SpringType) ? SpringSingleHeight(SpringType, GetChainNumber(current)) : 0.0f;
}

float TUpOpor::GetDoubleSpringHeight(bool current) const
{
    return IsTableType(SpringType) ? SpringDoubleHeight(SpringType, GetChainNumber(current)) : 0.0f;
}

// The user's springs have no table travel: an empty text.
int TUpOpor::FormatChainTravel(bool current, std::string* text) const
{
    const int number = GetChainNumber(current);
    // For a user's spring numbered above 100 the result is the last two digits, so 305 returns 5
    // with an empty text. Numbers up to 100 still go to the table function. A null text is allowed
    // on this path.
    if (SpringType == SupportTypeUser && number > 100) {
        if (text != nullptr)
            text->clear();
        return number % 100;
    }
    return SpringTravelText(SpringType, number, text);
}

int TUpOpor::FindChainByStiffness() const
{
    return FindSupportChainByStiffness(SpringType, ChainStiffness);
}

int TUpOpor::GetSelectionMode() const
{
    return SupportSelectionMode(*this);
}

bool TUpOpor::MatchesTable(bool checkLoad) const
{
    return SupportMatchesTable(*this, checkLoad);
}

// --- support operations ---------------------------------------------------------

// A template's mixed value counts as friction.
bool TUpOpor::HasFriction() const
{
    return AxialFriction != 0.0f || LateralFriction != 0.0f;
}

void TUpOpor::GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const
{
    GetPipeAxes(x, y, z);
}

bool TUpOpor::HasTurnedAxes() const
{
    CVector3D x, y, z;
    GetAxes(x, y, z);
    // The 0.001 tolerance keeps small rounding in the computed axes from counting as a turn.
    return !AreAxesAligned(x, y, z, 0.001f);
}

// Friction of the support, elastic (or rigid without a stiffness) in Z with
// its own vertical displacement; x and y are not passed on.
void TUpOpor::FillCommonOpor(TCommonOpor* target) const
{
    if (target != nullptr)
        FillCommonSpring(target, AxialFriction, LateralFriction);
}

// --- model check ------------------------------------------------------------------

bool TUpOpor::CheckModel(std::FILE* stream, int)
{
    bool passed = TSupport::CheckModel(stream);
    // A support attached to a node is refused at once, so the spring values below are not examined
    // and one error is counted here.
    if (const TNode* at = GetNode()) {
        FilePrintf(stream, "[Ошибка] Узел №%d. Пружинная опора: нельзя задать в узле!\n", at->GetNumber());
        FilePrintf(stream, "         Перенесите пружинную опору в рядом расположенное сечение\n");
        ++CheckErrorCount;
        return false;
    }
    // The remaining checks are for a support at a section; without one the base class's answer
    // stands.
    if (GetSection() == nullptr)
        return passed;
    // Writes the line, counts the error and fails the check in one step, so several errors can be
    // reported in a single pass.
    auto error = [&](const char* text) {
        WriteRunCheckLine(stream, *this, "[Ошибка]", text);
        ++CheckErrorCount;
        passed = false;
    };
    // The mode decides which values must be given: 0 needs stiffness and working load, 1 needs
    // stiffness only, and 2 or more needs neither and skips the table comparison. With both values
    // zero, mode 0 reports two errors and mode 1 reports one.
    const int mode = GetSelectionMode();
    if (mode < 2 && ChainStiffness == 0.0f)
        error("Пружинная опора: не задана жёсткость цепи.\n");
    if (mode == 0 && WorkingLoad == 0.0f)
        error("Пружинная опора: не задана рабочая нагрузка.\n");
    // The load takes part in the comparison only in mode 0, where it is required. A mismatch is a
    // warning: it raises its own counter and leaves passed alone.
    if (mode < 2 && !MatchesTable(mode == 0)) {
        WriteRunCheckLine(stream, *this, "[Предупреждение]",
                          "Пружинная опора: характеристики не соответствуют выбранным из БД.\n");
        ++CheckWarningCount;
    }
    if (IsSupportInSoil(this))
        error("Пружинная опора: невозможно задать в грунте\n");
    return passed;
}

// --- named quantities ---------------------------------------------------------------

namespace {
// Hands the shared spring functions this class's own quantity codes. FormatValue and SetValue must
// use the same table, or a quantity would be shown by one rule and set by another. The casting
// code comes before the sort code.
const TBasePrug::TSpringNames SupportNames = {TUpOpor::CastingQuantity, TUpOpor::SortQuantity,
                                              &SpringStandardName, &SpringStandardByIndex};
} // namespace

char* TUpOpor::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    // A null quantity or an empty buffer goes straight to the base class, so the spring formatter
    // is not called with either.
    if (quantity == nullptr || size == 0)
        return TBasePrug::FormatValue(quantity, buffer, size);
    if (char* text = FormatSpringValue(quantity, buffer, size, SupportNames))
        return text;
    return TBasePrug::FormatValue(quantity, buffer, size);
}

bool TUpOpor::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    // The base class is asked only when the spring setter returns false, and number reaches only
    // the base class.
    return SetSpringValue(quantity, text, SupportNames) || TBasePrug::SetValue(quantity, text, number);
}

bool TUpOpor::CanEdit(const TQuantityInfo* quantity) const
{
    // A user's spring has no editable casting, in line with WriteDatRecords, which leaves out the
    // CASTING line for that type. Other quantities, and a null one, count as editable.
    if (quantity != nullptr && quantity->id == CastingQuantity)
        return SpringType != SupportTypeUser;
    return true;
}

const char* TUpOpor::GetEditFormat(const TQuantityInfo* quantity) const
{
    if (quantity == nullptr)
        return nullptr;
    if (quantity->id == OporDispQuantity) {
        // The displacements are kept per load variant, so the text follows the pipeline's current
        // variant.
        const TTripleValues& u = OwnDisplacements.At(CurrentVariantOf(GetPipeline()));
        if (u.Values[0] == 0.0f || u.Values[1] == 0.0f || u.Values[2] == 0.0f)
            return nullptr;
        return FormatValueTriples(u.Values, GeometryGroup, nullptr, 0);
    }
    return FormatChainView(quantity, SpringStandardName(SpringType));
}
