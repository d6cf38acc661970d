// The geometry edits of the input panel that the document carries out.
#include <algorithm>
#include <cmath>

#include "Elbow.h"
#include "NumberFields.h"
#include "PipelineDoc.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"

void TPipelineDoc::RotateRunTailInPlan(TSegment* segment, float angle, TUndoRecord* undo)
{
    const TSection* start = segment != nullptr ? segment->GetStartSection() : nullptr;
    TSuperElement* run = start != nullptr ? start->GetRun() : nullptr;
    if (run == nullptr)
        return;
    // A copy: setting a vector may not change the list, but stays safe if it does.
    const std::vector<TSegment*> segments = run->GetSegments();
    auto it = std::find(segments.begin(), segments.end(), segment);
    for (; it != segments.end(); ++it) {
        TSegment* turned = *it;
        if (dynamic_cast<TElbow*>(turned) != nullptr)
            continue;
        CVector3D v;
        turned->GetIncrementVector(v);
        const double plan = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
        const double a = static_cast<double>(AngleOfPoint(v.x, v.y)) + angle;
        v.x = RoundFloat(static_cast<float>(plan * std::cos(a)), 2);
        v.y = RoundFloat(static_cast<float>(plan * std::sin(a)), 2);
        turned->SetIncrementVector(v, undo);
    }
}
