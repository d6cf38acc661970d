/*
 * Finds a pipeline unit group by name for its current factor and unit name, and formats printf
 * text into a string sized to fit. Both getters go through one lookup, so they agree on the group.
 */
#include "SuitableFittingLines.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "UnitTables.h"

namespace {
const CUnitGroup* FindGroup(const char* name)
{
    for (const CUnitGroup& group : PipelineUnitGroups)
        if (std::strcmp(group.GetName(), name) == 0 && group.GetCount() > 0)
            return &group;
    return nullptr;
}
} // namespace

float GetDisplayFactor(const char* group)
{
    const CUnitGroup* found = FindGroup(group);
    const float factor = found != nullptr ? found->GetCurrentFactor() : 1.0f;
    // InDisplayUnits divides by this value, so a zero factor becomes 1.
    return factor != 0.0f ? factor : 1.0f;
}

const char* GetDisplayUnitName(const char* group)
{
    const CUnitGroup* found = FindGroup(group);
    return found != nullptr ? found->GetCurrentName() : "";
}

std::string FormatLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}
