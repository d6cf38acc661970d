/*
 * Supplies the load variant numbers, the value text and the check lines that spring code asks for.
 * The variant helpers read the pipeline they are given, while the text helpers draw on the unit
 * group table and on the section's run.
 */
#include "PrugShared.h"

#include <string>

#include "Element.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextTools.h"
#include "UnitGroup.h"
#include "UnitTables.h"

namespace SpringValues {

int VariantCountOf(const TPipeline* pipeline)
{
    // Without a pipeline the count and the current index are both 0, so callers need no check of
    // their own.
    return pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0;
}

int CurrentVariantOf(const TPipeline* pipeline)
{
    return pipeline != nullptr ? pipeline->CurrentVariant : 0;
}

const char* FormatInUnits(float value, int group)
{
    static char text[64];
    text[0] = '\0';
    if (!IsGiven(value))
        return text;
    const CUnitGroup* units = GetPipelineUnitGroup(group);
    // Groups without units (not set up yet) show the stored value.
    if (units != nullptr && units->GetCount() == 0)
        units = nullptr;
    const double factor = units != nullptr ? units->GetCurrentFactor() : 1.0;
    const std::string format = units != nullptr ? units->MakeListFormat(1) : "%3.2f";
    // A stored 50 with a factor of 10 is shown as 5; a factor of 0 leaves the value undivided.
    std::snprintf(text, sizeof text, format.c_str(), factor != 0.0 ? value / factor : static_cast<double>(value));
    return text;
}

void WriteRunCheckLine(std::FILE* listing, const TElement& element, const char* kind, const char* text)
{
    const TSection* where = element.GetSection();
    if (where == nullptr)
        return;
    const TSuperElement* run = where->GetRun();
    const int runNumber = run != nullptr ? run->GetNumber() : 0;
    const int index = where->GetIndex();
    // At an elbow middle an index of -3 is printed as 2, by -(-3) - 1.
    if (where->IsElbowMiddle())
        FilePrintf(listing, "%s Участок №%d(%d отвод). %s", kind, runNumber, -index - 1, text);
    else
        FilePrintf(listing, "%s Участок №%d(%d). %s", kind, runNumber, index, text);
}

} // namespace SpringValues
