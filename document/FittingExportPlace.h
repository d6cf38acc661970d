#pragma once
// The fitting that a detail export works on.
#include <cstdint>
#include <vector>

#include "Section.h"
#include "SuperElement.h"

enum class TFittingExportKind : int { Tee, Elbow, Reducer, Compense, Joint, Weld };

// What was chosen for the export: the node of a tee, else the run and the
// segment's start (or the joint's) section index.
struct TFittingExportPlace {
    TFittingExportKind Kind = TFittingExportKind::Elbow;
    std::int32_t Node = 0;
    TSuperElement* Run = nullptr;
    std::int32_t Index = 0;
    // Tees: the three runs and the main and branch segments.
    std::vector<TSuperElement*> TeeRuns;
    std::vector<TSegment*> TeeSegments;
    // Joints and welds: the pipes before and after the section.
    TSegment* Before = nullptr;
    TSegment* After = nullptr;
    TSegment* GetSegment() const
    {
        const TSection* section = Run != nullptr ? Run->GetSection(Index) : nullptr;
        return section != nullptr ? section->Segment : nullptr;
    }
};
