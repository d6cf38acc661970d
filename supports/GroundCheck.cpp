// The model check of a soil element and the display texts of its values.
#include <bit>
#include <cstring>

#include "DocumentGlobals.h"
#include "Ground.h"
#include "GroundProps.h"
#include "Pipeline.h"
#include "QuantityInfo.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "TextTools.h"

namespace {
// Must stay the same word that Ground.cpp marks fields with, or FormatValue would print the mark
// as a number.
constexpr std::int32_t NotGiven = 0x7FFFFFFF;
constexpr int ValveKind = 104;
constexpr int ExpansionJointKind = 103;

// One of the three soil references: unassigned, or not in the list.
bool CheckSoilNumber(std::FILE* stream, int run, int sec, std::int32_t number, std::int32_t count,
                     const char* unassigned, const char* missing)
{
    // Zero means that no soil is chosen and gets its own message. Numbers are 1-based, so with 3
    // soils in the list 1 to 3 pass, while 4 or -1 is reported as missing.
    if (number == 0) {
        FilePrintf(stream, "[Ошибка] Участок №%d(%d). Грунт: %s.\n", run, sec, unassigned);
        ++CheckErrorCount;
        return false;
    }
    if (number < 1 || number > count) {
        FilePrintf(stream, "[Ошибка] Участок №%d(%d). Грунт: %s не обнаружен в списке грунтов.\n", run, sec, missing);
        ++CheckErrorCount;
        return false;
    }
    return true;
}

void CopyText(char* buffer, std::size_t size, const char* text)
{
    // Zero must leave first, since size - 1 would wrap to a huge number. A size of 5 and a text of
    // 8 bytes give 4 bytes and the terminator.
    if (size == 0)
        return;
    std::size_t n = std::strlen(text);
    if (n > size - 1)
        n = size - 1;
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}
} // namespace

// Goes on after a failed test instead of stopping, so one pass reports the element's errors
// together. An error raises CheckErrorCount and makes the answer false; a warning raises
// CheckWarningCount and leaves the answer alone.
bool TGround::CheckModel(std::FILE* stream, int)
{
    if (section == nullptr)
        return false;
    const TSegment* segment = section->GetSegment();
    // Without a segment there is no diameter or insulation to test against, so the element passes.
    if (segment == nullptr)
        return true;
    const TSuperElement* runObject = section->GetRun();
    const int run = runObject != nullptr ? runObject->GetNumber() : 0;
    const int sec = section->GetIndex();
    const TPipeline* pipeline = owner;
    bool passed = true;

    if (pipeline != nullptr && pipeline->NormCode == 3 && segment->TypeIso == 0) {
        FilePrintf(stream, "[Предупреждение] Участок №%d. При наличии грунта не задан тип изоляции.\n", run);
        ++CheckWarningCount;
    }

    auto error = [&](const char* what) {
        FilePrintf(stream, "[Ошибка] Участок №%d(%d). %s\n", run, sec, what);
        ++CheckErrorCount;
        passed = false;
    };

    if (GrnExist == 1) {
        if (H1 == 0.0f)
            error("Грунт: не задана высота засыпки в начале.");
        if (H2 == 0.0f)
            error("Грунт: не задана высота засыпки в конце.");
        // Equality fails too: B and the diameter both 0 give this error.
        if (B <= segment->GetInsulatedDiameter())
            error("Грунт: ширина траншеи меньше или равна диаметру кожуха изоляции.");
        if (KP != 0 && KPH == 0.0f)
            error("Грунт: для компенсирующей подушки не задана толщина.");
        // Without a pipeline the list counts as empty, so a nonzero soil number is reported as
        // missing.
        const std::int32_t count = pipeline != nullptr ? pipeline->GroundPropsList.GetCount() : 0;
        // The call stands left of &&; with passed first, an earlier error would skip the call and
        // lose its message.
        passed = CheckSoilNumber(stream, run, sec, GrnO, count, "не назначен грунт основания", "грунт основания") &&
                 passed;
        passed = CheckSoilNumber(stream, run, sec, GrnZ, count, "не назначен грунт засыпки", "грунт засыпки") &&
                 passed;
        passed = CheckSoilNumber(stream, run, sec, GrnB, count, "не назначен грунт сбоку", "боковой грунт") && passed;
        // A valve and an expansion joint answer their own casing diameter.
        if (segment->GetKindCode() == ValveKind && segment->GetInsulatedDiameter() == 0.0f)
            error("Арматура: не задан диаметр кожуха изоляции для арматуры в грунте.");
        if (segment->GetKindCode() == ExpansionJointKind && segment->GetInsulatedDiameter() == 0.0f)
            error("Компенсатор: не задан диаметр кожуха изоляции для компенсатора в грунте.");
    } else {
        bool zero = false;
        for (float c : Bedding)
            zero = zero || c == 0.0f;
        if (zero) {
            FilePrintf(stream, "[Предупреждение] Участок №%d(%d). Грунт: присутствуют нулевые коэффициенты постели.\n",
                       run, sec);
            ++CheckWarningCount;
        }
    }
    return passed;
}

char* TGround::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (quantity == nullptr || size == 0)
        return buffer;
    const std::int32_t* value = nullptr;
    switch (quantity->id) {
    case 1297: value = &GrnExist; break;
    case 1298: value = &GrnO; break;
    case 1299: value = &GrnB; break;
    case 1300: value = &GrnZ; break;
    case 1301: value = &KP; break;
    default:
        return TElement::FormatValue(quantity, buffer, size);
    }
    // Emptied first, so that a not-given value and a KP outside 0 to 3 show as empty text.
    buffer[0] = '\0';
    if (*value == NotGiven)
        return buffer;
    switch (quantity->id) {
    case 1297:
        // Both models, 1 and 2, show as present.
        CopyText(buffer, size, *value != 0 ? "Есть" : "Нет");
        break;
    case 1301: {
        static const char* const Names[] = {"Нет", "Мягкая", "Средняя", "Жёсткая"};
        if (*value >= 0 && *value <= 3)
            CopyText(buffer, size, Names[*value]);
        break;
    }
    default:
        // Only the three soil numbers get here, since the first switch has sent unknown ids to the
        // base class. 0 shows as not assigned, 3 as "Грунт №3".
        if (*value == 0)
            CopyText(buffer, size, "Не задан");
        else
            std::snprintf(buffer, size, "Грунт №%d", *value);
        break;
    }
    return buffer;
}
