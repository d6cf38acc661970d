// An elbow replaced by straight sectors: chords of its arc between the
// tangent points, each a pipe with the elbow's pipe data.
#include <cmath>

#include "Elbow.h"
#include "Section.h"
#include "SuperElement.h"
#include "UndoRecord.h"

bool TSuperElement::SplitElbowIntoSectors(TElbow* elbow, int n, TUndoRecord* undo)
{
    if (elbow == nullptr || elbow->GetRun() != this || n < 1)
        return false;
    TSection* t1 = elbow->GetStartSection();
    if (t1 == nullptr || t1->Index < 0 || t1->Index + 1 >= GetSectionCount())
        return false;
    // The bend ends at the section right after its start.
    TSection* t2 = GetSection(t1->Index + 1);
    const CVector3D arm1 = elbow->GetMiddleSection()->Increment;
    const CVector3D arm2 = t2->Increment;
    const CVector3D u1 = Normalize(arm1);
    const CVector3D u2 = Normalize(arm2);
    const float cosine = DotProduct(u1, u2);
    const float theta = std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine)));
    const float tangent = arm1.Length();
    if (!(theta > 0.0f) || !(tangent > 0.0f))
        return false;
    // The arc in its plane: from T1 along u1, turning towards u2 about the
    // centre at radius R from T1.
    const float radius = tangent / std::tan(theta * 0.5f);
    const CVector3D normal = Normalize(u2 - u1 * cosine);
    const auto arcPoint = [&](int k) {
        const float phi = theta * static_cast<float>(k) / static_cast<float>(n);
        return normal * (radius * (1.0f - std::cos(phi))) + u1 * (radius * std::sin(phi));
    };

    const std::int32_t i = t1->Index;
    TPipe* first = nullptr;
    // Recorded first so that Undo gives the arm back after the sectors went.
    if (undo != nullptr)
        undo->AddSnapshot(&t2->Increment, sizeof t2->Increment, UndoAllFlags);
    TSegment* taken = TakeSegment(i);
    if (undo != nullptr)
        undo->AddObjectRemoved(taken, UndoAllFlags);
    for (int k = 0; k < n; ++k) {
        TSection* start = k == 0 ? t1 : InsertSection(i + k);
        if (k > 0) {
            start->Increment = arcPoint(k) - arcPoint(k - 1);
            if (undo != nullptr)
                undo->AddObjectAdded(start, UndoAllFlags);
        }
        auto* pipe = new TPipe();
        pipe->SetPipeline(elbow->GetPipeline());
        pipe->TSegment::Assign(*elbow);
        pipe->AssignPipeAttrib(elbow);
        SetSectionSegment(i + k, pipe);
        if (undo != nullptr)
            undo->AddObjectAdded(pipe, UndoAllFlags);
        if (first == nullptr)
            first = pipe;
    }
    t2->Increment = arcPoint(n) - arcPoint(n - 1);
    if (undo == nullptr)
        delete taken;
    RebuildSegmentList();
    UpdateGeometry();
    return first != nullptr;
}
