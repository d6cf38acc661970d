#pragma once
// Small steps of building a model by hand in tests and fuzz targets: a run
// numbered after the pipeline's last, a point element put on a node or a
// section, a segment set on the section where it starts.
#include <type_traits>

#include "Node.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"

template <class T, class Place>
T* PutElement(Place* place)
{
    auto* element = new T();
    place->Elements.Append(element);
    if constexpr (std::is_same_v<Place, TNode>)
        element->AttachToNode(place);
    else
        element->AttachToSection(place);
    return element;
}

inline void SetSegment(TSection* section, TSegment* segment)
{
    section->Segment = segment;
    segment->AttachToSection(section);
}

// Not yet in the pipeline's list: the caller adds the sections, then appends it.
inline TSuperElement* NewRun(TPipeline& pipeline, int startNode, int endNode)
{
    auto* run = new TSuperElement(&pipeline);
    run->SetNumber(pipeline.GetRuns().GetCount() + 1);
    run->SetStartNode(startNode);
    run->SetEndNode(endNode);
    return run;
}
