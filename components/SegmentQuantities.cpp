// The segment's answers to the named quantities that need more than the
// element's default.
#include <string>

#include "Mat.h"
#include "Material.h"
#include "Pipeline.h"
#include "QuantityInfo.h"
#include "Section.h"
#include "SuperElement.h"
#include "Segment.h"
#include "TextError.h"

namespace {
constexpr std::uint32_t MatDBQuantity = 1000;
constexpr std::uint32_t MatTypeQuantity = 1002;
constexpr std::uint32_t TypeIsoQuantity = 1060;
constexpr std::uint32_t STEXQuantity = 1084;
constexpr std::uint32_t TRANSPQuantity = 1085;
constexpr std::uint32_t THQuantity = 1101;
constexpr std::uint32_t NotGivenBits = 0x7FFFFFFF;

// The marker equals the largest 32-bit integer, so that number cannot serve as a real value. Zero
// and -1 both count as given.
bool IsGiven(std::int32_t value)
{
    return static_cast<std::uint32_t>(value) != NotGivenBits;
}

// "n. caption" of the n-th grade of the pipeline's list; an empty caption
// when there is none.
std::string MaterialCaption(const TPipeline* pipeline, int number)
{
    // Numbers count from 1 and the list from 0: number 3 reads At(2). A number outside the list
    // keeps its digits, so 7 in a list of 5 gives "7. ".
    std::string caption;
    if (pipeline != nullptr && number >= 1 && number <= pipeline->Materials.GetCount()) {
        const TMat* grade = pipeline->Materials.At(number - 1);
        if (grade != nullptr)
            caption = grade->FormatCaption(0);
    }
    return std::to_string(number) + ". " + caption;
}

// Groups quantities that share one condition, so CanEdit and IsValueEqual can each attach their
// own rule to a group without repeating the id lists.
enum class TRight { Always, Metal, Polymer, PolymerType7, Mode1, Mode2, Mode3, Ring, Soil };

bool IsIn(std::uint32_t id, std::uint32_t first, std::uint32_t last)
{
    return id >= first && id <= last;
}

// The id sets do not overlap, so the order of the tests does not matter. Between 1046 and 1053 the
// two polymer groups alternate: 1050 is Polymer, 1051 is PolymerType7. An unlisted id falls to
// Always.
TRight RightOf(std::uint32_t id)
{
    if (id == 1003 || id == 1004 || IsIn(id, 1007, 1045) || IsIn(id, 1076, 1078) || id == 1105 || id == 1106 ||
        IsIn(id, 1115, 1121))
        return TRight::Metal;
    if (id == 1047 || id == 1049 || id == 1051 || id == 1053)
        return TRight::PolymerType7;
    if (id == 1005 || id == 1046 || id == 1048 || id == 1050 || id == 1052 || IsIn(id, 1054, 1057) || id == 1082 ||
        id == 1083 || IsIn(id, 1122, 1124))
        return TRight::Polymer;
    switch (id) {
    case 1095: case 1098: return TRight::Mode1;
    case 1096: case 1099: return TRight::Mode2;
    case 1097: case 1100: return TRight::Mode3;
    case 1296: return TRight::Ring;
    case 1308: return TRight::Soil;
    default: return TRight::Always;
    }
}

// Whether some segment of the model answers the test.
template <class Test>
bool AnySegment(const TPipeline& pipeline, Test&& test)
{
    // Segments are reached through the sections that hold them; sections without one are passed
    // over, and the first positive answer ends the search.
    for (const TSuperElement* run : pipeline.GetRuns())
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
            const TSection* section = run->GetSection(i);
            if (section != nullptr && section->Segment != nullptr && test(*section->Segment))
                return true;
        }
    return false;
}
} // namespace

// For the listed groups the answer depends on the pipeline as a whole, not on this segment's
// values, so all segments of one pipeline agree. Without a quantity or a pipeline, and for the
// Always group, the base class decides.
bool TSegment::CanEdit(const TQuantityInfo* quantity) const
{
    const TPipeline* pipeline = GetPipeline();
    if (quantity == nullptr || pipeline == nullptr)
        return TElement::CanEdit(quantity);
    switch (RightOf(quantity->id)) {
    case TRight::Metal:
        return pipeline->HasBaseGradeSegment(0);
    case TRight::Polymer:
        return pipeline->HasUserGradeSegment(0);
    case TRight::PolymerType7:
        return pipeline->HasUserGradeSegment(7);
    case TRight::Mode1:
        // The three modes are thresholds: with cDopRe at 2, ids 1095 and 1096 can be edited and
        // 1097 cannot.
        return pipeline->cDopRe >= 1;
    case TRight::Mode2:
        return pipeline->cDopRe >= 2;
    case TRight::Mode3:
        return pipeline->cDopRe >= 3;
    case TRight::Ring:
        return AnySegment(*pipeline, [](const TSegment& s) { return s.FindRigidRing() != nullptr; });
    case TRight::Soil:
        return pipeline->HasBuriedRuns();
    default:
        return TElement::CanEdit(quantity);
    }
}

// A value that is not given leaves the text empty, and the buffer then receives an empty string
// instead of keeping its old contents. Quantities not handled here go to the base class.
char* TSegment::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (quantity == nullptr || buffer == nullptr || size == 0)
        return TElement::FormatValue(quantity, buffer, size);
    const TPipeline* pipeline = GetPipeline();
    const int norm = pipeline != nullptr ? pipeline->NormCode : 1;
    std::string text;
    switch (quantity->id) {
    case MatDBQuantity:
        // Zero is a given value with its own text; other numbers are looked up in the pipeline's
        // list of grades.
        if (IsGiven(MatDB))
            text = MatDB == 0 ? "Задан характеристиками" : MaterialCaption(pipeline, MatDB);
        break;
    case MatTypeQuantity:
        if (IsGiven(MatType))
            text = MaterialClassName(norm, MatType);
        break;
    case TypeIsoQuantity:
        // The range test keeps a stored type beyond the known ones from being looked up; it shows
        // as empty.
        if (IsGiven(TypeIso) && TypeIso >= 0 && TypeIso < GetInsulationTypeCount())
            text = GetInsulationTypeName(TypeIso);
        break;
    case STEXQuantity:
    case TRANSPQuantity: {
        // Both quantities differ per load variant, so the pipeline's current one is shown, or
        // variant 0 without a pipeline. The index is checked before Loads is read with it.
        const int variant = pipeline != nullptr ? pipeline->CurrentVariant : 0;
        CheckVariantIndex(variant);
        const TSegmentLoad& load = Loads[variant];
        const std::int32_t value = quantity->id == STEXQuantity ? load.STEX : load.TRANSP;
        if (!IsGiven(value))
            break;
        if (quantity->id == STEXQuantity)
            text = value == 0 ? "Эксплуатация" : "Строительство";
        else if (value == 0)
            text = "Не указано";
        else
            text = norm == 404 ? "Сероводородсодержащие продукты" : "Импульсный или топливный газ";
        break;
    }
    case THQuantity:
        // Histories are stored from 0 and shown from 1, so TH 4 reads as number 5. The value -1 is
        // a given "none" with its own text, unlike a value not given, which shows as empty.
        if (IsGiven(TH))
            text = TH == -1 ? std::string("Не задана") : "Температурная история №" + std::to_string(TH + 1);
        break;
    default:
        return TElement::FormatValue(quantity, buffer, size);
    }
    // Text longer than the buffer is cut to size - 1 bytes and still terminated; size 0 was turned
    // away at the top.
    std::snprintf(buffer, size, "%s", text.c_str());
    return buffer;
}

// Under norm 202 this compares no values: it tells whether the quantity's group suits this
// segment's own MatType. Type 5 suits Metal only, 6 suits Polymer only, and 7 suits both polymer
// groups. Other norms and groups are left to the base class.
bool TSegment::IsValueEqual(const TQuantityInfo* quantity)
{
    const TPipeline* pipeline = GetPipeline();
    if (quantity == nullptr || pipeline == nullptr || pipeline->NormCode != 202)
        return TElement::IsValueEqual(quantity);
    switch (RightOf(quantity->id)) {
    case TRight::Metal:
        return MatType <= 5;
    case TRight::Polymer:
        return MatType >= 6;
    case TRight::PolymerType7:
        return MatType == 7;
    default:
        return TElement::IsValueEqual(quantity);
    }
}
