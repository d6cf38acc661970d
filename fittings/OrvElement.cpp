#include "OrvElement.h"

#include "TextError.h"

namespace {
const char RangeText[] = "Нарушение дипазона";
}

void TOrvTHistory::Init()
{
    Points.clear();
    SROK = 25;
    Polymer = 0;
}

const TOrvTHistoryPoint& TOrvTHistory::GetPoint(int index) const
{
    if (index < 0 || index >= GetPointCount())
        ThrowText(RangeText);
    return Points[static_cast<std::size_t>(index)];
}

TOrvElement::~TOrvElement() { ClearModels(); }

float TOrvElement::GetSeismValue(int index) const
{
    if (index < 0 || index >= GetSeismValueCount())
        ThrowText(RangeText);
    return SeismValues[static_cast<std::size_t>(index)];
}
