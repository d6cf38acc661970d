#include "OrvElement.h"

#include <cstdio>

#include "Cp1251.h"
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

std::int32_t TOrvElement::GetResultFlags(const std::string& stem) const
{
    std::int32_t flags = ResultBits;
    const std::string path = Cp1251ToUtf8(stem + "_therm_DISPL.001");
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        std::fclose(file);
        flags |= 0x20;
    }
    return flags;
}

float TOrvElement::GetSeismValue(int index) const
{
    if (index < 0 || index >= GetSeismValueCount())
        ThrowText(RangeText);
    return SeismValues[static_cast<std::size_t>(index)];
}
