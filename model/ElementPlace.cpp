// What lies around an element's place: the segments there and their size.
#include <vector>

#include "Element.h"
#include "Node.h"
#include "Section.h"
#include "Segment.h"

int TElement::CollectAdjacentSegments(std::vector<TSegment*>& list) const
{
    // The section wins over the node: an element that has both is answered by its section alone.
    if (section != nullptr)
        return section->CollectTouchingSegments(list);
    if (node != nullptr)
        return node->CollectSegments(list);
    // With no place at all the list stays as the caller passed it.
    return 0;
}

float GetElementDiameter(const TElement* element)
{
    // Segments of 159 and 219 around a section give 219; none at all gives 0, the starting value.
    if (const TSection* section = element->GetSection()) {
        std::vector<TSegment*> segments;
        section->CollectTouchingSegments(segments);
        float largest = 0.0f;
        for (const TSegment* segment : segments)
            if (const float d = segment->GetDiameter(); d > largest)
                largest = d;
        return largest;
    }
    if (const TNode* node = element->GetNode())
        return node->GetDiameter();
    return 0.0f;
}
