#pragma once
// The values by which the legends and the segment colours of the source
// quantities agree: one rule per quantity, read by both.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Compense.h"
#include "Elbow.h"
#include "Part.h"
#include "Pipeline.h"
#include "Ground.h"
#include "Pipe.h"
#include "Reducer.h"
#include "Segment.h"
#include "SegmentLoad.h"
#include "TextError.h"
#include "Troinik.h"

namespace segment_values {

// Quantities without values: the segments take the model's own colours.
inline bool IsModelColourQuantity(int id)
{
    return id == 1594 || id == 1595 || id == 1600 || id == 1601 || (id >= 1605 && id <= 1608) ||
           (id >= 1616 && id <= 1620) || (id >= 1626 && id <= 1635);
}

// Thinning allowance of a pipe whose wall is 0, and the like.
inline constexpr float InputErrorValue = -1.0f;

inline std::string Printf(const char* format, double a, double b = 0, double c = 0, double d = 0)
{
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

inline std::string TrimmedName(const TSegment& segment)
{
    std::string name(segment.MatName, strnlen(segment.MatName, sizeof segment.MatName));
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

inline const TPipe* AnyPipe(const TSegment* segment)
{
    return dynamic_cast<const TPipe*>(segment);
}

inline const TElbow* Elbow(const TSegment* segment)
{
    return dynamic_cast<const TElbow*>(segment);
}

inline const TPipe* StraightPipe(const TSegment* segment)
{
    return segment != nullptr && segment->GetKindCode() == 101 ? static_cast<const TPipe*>(segment) : nullptr;
}

// The thinning allowance in percent of the wall (a reducer's thinner one);
// a wall of 0 is an input fault, not an infinite percentage.
inline bool ThinningPercent(const TSegment* segment, float& percent)
{
    float allowance = 0.0f;
    float wall = 0.0f;
    if (const TPipe* pipe = AnyPipe(segment)) {
        allowance = pipe->C1;
        wall = pipe->S;
    } else if (const auto* reducer = dynamic_cast<const TReducer*>(segment)) {
        allowance = reducer->C1;
        wall = std::min(reducer->S1, reducer->S2);
    } else {
        return false;
    }
    percent = wall > 0.0f ? allowance * 100.0f / wall : InputErrorValue;
    return true;
}

inline bool ThinningAllowance(const TSegment* segment, float& allowance)
{
    if (const TPipe* pipe = AnyPipe(segment))
        allowance = pipe->C1;
    else if (const auto* reducer = dynamic_cast<const TReducer*>(segment))
        allowance = reducer->C1;
    else
        return false;
    return true;
}

inline std::string PipeSizeLabel(const TPipe& pipe, float divisor)
{
    return Printf("%g x %g", pipe.Dh / divisor, pipe.S / divisor);
}

inline std::string ElbowSizeLabel(const TElbow& elbow, float divisor)
{
    return Printf("%g x %g x %g", elbow.Dh / divisor, elbow.S / divisor, elbow.R / divisor);
}

inline std::string TeeSizeLabel(const TTroinik& tee, float divisor)
{
    return Printf("%g x %g, %g x %g", tee.Dmag / divisor, tee.Smag / divisor, tee.Dst / divisor, tee.Sst / divisor);
}

// The tee's type name under the norm; a type the norm does not list shows
// as unknown, in the legend and in the tee's colour alike.
inline std::string TeeTypeLabel(int norm, const TTroinik& tee)
{
    const char* name = GetTeeTypeName(norm, tee.Type);
    return name != nullptr && *name != 0 ? std::string(name) : std::string("Неизвестный");
}

inline std::string CompensatorName(const TCompense& joint)
{
    char text[128] = {};
    GetCompensatorTypeName(joint.Type, text, sizeof text);
    return text;
}

// Soil number of the base (1298), side (1299) or backfill (1300) soil, or
// the cushion kind (1301).
inline int SoilValue(const TGround& soil, int quantity)
{
    switch (quantity) {
    case 1298: return soil.GrnO;
    case 1299: return soil.GrnB;
    case 1300: return soil.GrnZ;
    default: return soil.KP;
    }
}

// The insulation types as the legend names them.
inline std::string InsulationName(int type)
{
    static const char* const names[] = {"Не определен", "ППУ+ПЭ", "Полимербетон", "Армопенобетон", "Битумперлит",
                                        "Битумкерамзит"};
    return type >= 0 && type <= 5 ? std::string(names[type]) : std::to_string(type);
}

// The parts legend of a segment: one part at position p gives p + 1 and
// "p + 1. name", several "Разные" (part count + 2), none "Нет" (count + 3).
inline std::pair<float, std::string> PartsEntry(const TPipeline& pipeline, const TSegment& segment)
{
    std::vector<TPart*> parts;
    segment.CollectParts(parts);
    const int count = pipeline.Parts.GetCount();
    if (parts.size() > 1)
        return {static_cast<float>(count + 2), "Разные"};
    if (parts.empty())
        return {static_cast<float>(count + 3), "Нет"};
    int position = 0;
    for (const TPart* part : pipeline.Parts) {
        if (part == parts.front())
            break;
        ++position;
    }
    const char* name = parts.front()->GetName();
    return {static_cast<float>(position + 1), std::to_string(position + 1) + ". " + (name != nullptr ? name : "")};
}

// The segment's record of the load case; one it does not have is refused.
inline const TSegmentLoad& LoadOf(const TSegment& segment, int loadCase)
{
    if (loadCase < 0 || loadCase >= segment.Loads.GetCount())
        ThrowText("Нарушение дипазона");
    return segment.Loads[loadCase];
}

// The working-conditions (1084) or substance (1085) label of the load case.
inline std::string ConditionLabel(const TSegment& segment, int loadCase, int quantity, int norm)
{
    const TSegmentLoad& load = LoadOf(segment, loadCase);
    if (quantity == 1084)
        return load.STEX != 0 ? "Строительство" : "Эксплуатация";
    if (load.TRANSP == 0)
        return "Не указано";
    return norm == 404 ? "Сероводородсодержащие продукты" : "Импульсный или топливный газ";
}

// Distributed load along X, Y, Z (1596 to 1598) or moment about Z (1623).
inline float DistributedValue(const TSegment& segment, int loadCase, int quantity)
{
    const TSegmentLoad& load = LoadOf(segment, loadCase);
    switch (quantity) {
    case 1596: return load.PipeQ1;
    case 1597: return load.PipeQ2;
    case 1598: return load.PipeQ3;
    default: return load.PipeM3;
    }
}

// The label of a cushion kind; a kind no list names shows as its number.
inline std::string CushionName(int kind)
{
    static const char* const names[] = {"Нет", "Мягкая", "Средняя", "Жесткая"};
    return kind >= 0 && kind <= 3 ? std::string(names[kind]) : std::to_string(kind);
}

// Insulation-jacket diameter: a pipe's D + 2 t, a valve's or joint's own; 0 none.
inline float JacketDiameter(const TSegment* segment)
{
    if (const TPipe* pipe = AnyPipe(segment))
        return pipe->Siso > 0.0f ? pipe->Dh + 2.0f * pipe->Siso : 0.0f;
    if (const auto* joint = dynamic_cast<const TCompense*>(segment))
        return std::max(joint->Diso, 0.0f);
    if (segment != nullptr && segment->GetKindCode() == 104)
        return std::max(segment->GetInsulatedDiameter(), 0.0f);
    return 0.0f;
}

// Weight per length of the material (1611), the product (1612), the
// insulation (1613), the three together (1614) or the three each times its
// load case's factor (1615); pipes only.
inline bool WeightPerLength(const TSegment* segment, int quantity, float& q, int loadCase = 0)
{
    const TPipe* pipe = AnyPipe(segment);
    if (pipe == nullptr)
        return false;
    const float material = pipe->GetMaterialWeightPerLength();
    const float product = pipe->GetProductWeightPerLength();
    const float insulation = pipe->GetInsulationWeightPerLength();
    if (quantity == 1615) {
        const TSegmentLoad& load = LoadOf(*segment, loadCase);
        q = material * load.Kmat + product * load.Kpro + insulation * load.Kiso;
        return true;
    }
    q = quantity == 1611 ? material : quantity == 1612 ? product : quantity == 1613 ? insulation
                                                                                     : material + product + insulation;
    return true;
}

// The autofrettage answer of a pipe (1638: 1 needed, 0 not, -1 a data
// error, -2 plastic through the wall) or its optimum pressure (1639).
inline bool AutofrettageValue(const TSegment* segment, int quantity, float& value)
{
    const TPipe* pipe = AnyPipe(segment);
    if (pipe == nullptr)
        return false;
    if (quantity == 1638) {
        const int r = pipe->NeedsAutofrettage();
        value = r == -1 || r == 0 || r == 1 ? static_cast<float>(r) : -2.0f;
    } else {
        value = pipe->GetAutofrettagePressure();
    }
    return true;
}

// The ovality of a straight pipe in soil (1640), or whether it passes (1641,
// 1 or 0); -3 when it cannot be computed, -2 without soil, -1 off a pipe.
inline float OvalityValue(const TSegment* segment, bool check)
{
    const TPipe* pipe = StraightPipe(segment);
    if (pipe == nullptr)
        return -1.0f;
    if (segment->FindGround() == nullptr)
        return -2.0f;
    const float ovality = pipe->GetOvality();
    if (ovality < 0.0f)
        return -3.0f;
    return check ? (pipe->CheckOvality(ovality) ? 1.0f : 0.0f) : ovality;
}

}  // namespace segment_values
