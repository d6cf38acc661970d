#include "RunVertices.h"

#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {
bool BeginsStraightPart(const TSection* section)
{
    return section->Distance == 0.0f || section->StartsElbow();
}
} // namespace

int FindRunVertexAfter(const TSuperElement* run, int index)
{
    if (run == nullptr)
        return -1;
    for (int i = index + 1; i < run->GetSectionCount(); ++i)
        if (i >= 0 && BeginsStraightPart(run->GetSection(i)))
            return i;
    return -1;
}

int FindRunVertexBefore(const TSuperElement* run, int index)
{
    if (run == nullptr || index <= 0)
        return -1;
    if (index > run->GetSectionCount())
        ThrowText("Нарушение дипазона");
    for (int i = index - 1; i >= 0; --i)
        if (BeginsStraightPart(run->GetSection(i)))
            return i;
    return -1;
}
