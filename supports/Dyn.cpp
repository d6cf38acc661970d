/*
 * Resolves a dynamic load's action number against the pipeline's list and moves the load's scale
 * factors to and from the SCALE line of the data file. The kind of the action decides how many
 * scales are written, so the action has to be found first.
 */
#include "Dyn.h"

#include <string>

#include "ActionLoadMembers.h"
#include "DynAffect.h"
#include "Pipeline.h"

template class TActionLoadOf<TDyn, TDynData>;

TDyn::~TDyn() = default;

const TDynAffect* TDyn::FindAffect() const
{
    const TPipeline* pipeline = GetPipeline();
    // Numbers count from 1: with three actions, 3 gives At(2), while 0 and 4 give null.
    if (pipeline == nullptr || ActionNumber <= 0 || ActionNumber > pipeline->DynAffects.GetCount())
        return nullptr;
    return pipeline->DynAffects.At(ActionNumber - 1);
}

// Three scales for force projections, one otherwise; none without the action.
void TDyn::WriteDatValues(std::FILE* stream) const
{
    if (const TDynAffect* action = FindAffect()) {
        if (action->Kind == DynForceProjections)
            FilePrintf(stream, "SCALE,%G,%G,%G\n", static_cast<double>(ScaleX), static_cast<double>(ScaleY),
                       static_cast<double>(ScaleZ));
        else
            FilePrintf(stream, "SCALE,%G\n", static_cast<double>(ScaleX));
    }
}

void TDyn::ReadDatValue(TDatRecordLine& line)
{
    if (line.GetKey() != DK_SCALE)
        return;
    ScaleX = static_cast<float>(line.NextReal());
    std::string token;
    // A line with one scale leaves ScaleY and ScaleZ at their earlier values.
    if (line.NextToken(token))
        ScaleY = static_cast<float>(ParseDatReal(token));
    if (line.NextToken(token))
        ScaleZ = static_cast<float>(ParseDatReal(token));
}
