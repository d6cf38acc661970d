#include "Section.h"

#include <cmath>
#include <cstring>

#include "Node.h"
#include "Pipeline.h"
#include "SuperElement.h"
#include "Support.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
constexpr int SoilKind = 108;
constexpr int RigidRingKind = 223;
constexpr int DynLibKind = 216;
constexpr int ElbowKind = 102;
} // namespace

TSection::TSection(TSuperElement* run) : Run(run)
{
}

TSection::~TSection()
{
    Clear();
}

TElement* TSection::CreateNew() const
{
    return new TSection();
}

TElement* TSection::Clone() const
{
    TSection* copy = new TSection();
    copy->CopyFrom(*this);
    return copy;
}

bool TSection::IsVisible() const
{
    if (Run == nullptr)
        return Segment != nullptr ? Segment->IsVisible() : TElement::IsVisible();
    const int start = Index < 0 ? ~Index : Index;
    const TSection* own = Run->GetSection(start);
    if (own != nullptr && own->Segment != nullptr && own->Segment->IsVisible())
        return true;
    if (Index < 0)
        return false;
    for (int i = start - 1; i >= 0; --i)
        if (const TSection* s = Run->GetSection(i); s != nullptr && s->Segment != nullptr)
            return s->Segment->IsVisible();
    return false;
}

bool TSection::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const auto* given = dynamic_cast<const TSection*>(other);
    if (given == nullptr)
        return false;
    bool differs = false;
    auto note = [&](float& mine, float theirs) {
        if (std::memcmp(&mine, &theirs, sizeof mine) == 0)
            return;
        differs = true;
        if (undo != nullptr)
            undo->AddSnapshot(&mine, sizeof mine, UndoAllFlags);
    };
    note(Increment.x, given->Increment.x);
    note(Increment.y, given->Increment.y);
    note(Increment.z, given->Increment.z);
    note(Distance, given->Distance);
    return differs;
}

void TSection::CopyFrom(const TSection& other)
{
    Increment = other.Increment;
    Distance = other.Distance;
    Flags = other.Flags;
    Coordinates = other.Coordinates;
    if (other.Segment != nullptr) {
        auto* copy = static_cast<TSegment*>(other.Segment->CreateNew());
        // The kind copies its own values, the base part the common ones.
        copy->AssignGiven(other.Segment);
        copy->TSegment::AssignGiven(other.Segment);
        NoteShapeChange();
        Segment = copy;
    }
    for (const TElement* element : other.Elements) {
        TElement* copy = element->CreateNew();
        copy->AssignGiven(element);
        Elements.Append(copy);
    }
    SeismicForceOutput = other.SeismicForceOutput;
}

void TSection::Clear()
{
    delete Segment;
    NoteShapeChange();
    Segment = nullptr;
    Elements.DeleteAll();
}

void TSection::RelinkElements()
{
    if (Segment != nullptr)
        Segment->AttachToSection(this);
    for (TElement* element : Elements)
        element->AttachToSection(this);
}

void TSection::AttachElement(TElement* element)
{
    const int kind = element->GetKindCode();
    if (!IsAtNode() || kind == SoilKind || kind == RigidRingKind) {
        // One element of a kind per section: the new one replaces the old.
        for (TElement* old = FindOwnElementOfKind(kind); old != nullptr; old = FindOwnElementOfKind(kind)) {
            Elements.Remove(old);
            delete old;
        }
        Elements.Append(element);
        element->AttachToSection(this);
        return;
    }
    TNode* node = GetOrCreateNode();
    if (node == nullptr)
        return;
    node->DeleteElementsOfKind(kind);
    node->Elements.Append(element);
    element->AttachToNode(node);
}

TElement* TSection::FindOwnElementOfKind(int kind) const
{
    for (TElement* element : Elements)
        if (element->GetKindCode() == kind)
            return element;
    return nullptr;
}

TElement* TSection::DetachElementOfKind(int kind)
{
    if (TElement* element = FindOwnElementOfKind(kind)) {
        Elements.Remove(element);
        return element;
    }
    if (IsAtNode())
        if (TNode* node = FindNode())
            return node->TakeElementOfKind(kind);
    return nullptr;
}

TElement* TSection::DetachRigidRing()
{
    return DetachElementOfKind(RigidRingKind);
}

TSegment* TSection::DetachSegment()
{
    TSegment* segment = Segment;
    NoteShapeChange();
    Segment = nullptr;
    return segment;
}

void TSection::DeleteSegment()
{
    delete Segment;
    NoteShapeChange();
    Segment = nullptr;
}

TPipeline* TSection::GetRunPipeline() const
{
    if (Run != nullptr && Run->GetPipeline() != nullptr)
        return Run->GetPipeline();
    return GetPipeline();
}

bool TSection::IsFirst() const
{
    return Run != nullptr && Index == 0;
}

bool TSection::IsLast() const
{
    return Run != nullptr && Index >= 0 && Index == Run->GetSectionCount() - 1;
}

int TSection::GetNodeNumber() const
{
    if (IsFirst())
        return Run->GetStartNode();
    if (IsLast())
        return Run->GetEndNode();
    return 0;
}

TNode* TSection::FindNode() const
{
    const TPipeline* pipeline = GetRunPipeline();
    const int number = GetNodeNumber();
    return pipeline != nullptr && number != 0 ? pipeline->FindNode(number) : nullptr;
}

// Node numbers start at 1: a run end without a number gets no node 0.
TNode* TSection::GetOrCreateNode() const
{
    TPipeline* pipeline = GetRunPipeline();
    const int number = GetNodeNumber();
    return pipeline != nullptr && number != 0 ? pipeline->GetOrCreateNode(number) : nullptr;
}

bool TSection::IsWithinExtNodeLimit() const
{
    const int number = GetNodeNumber();
    if (number == 0)
        return true;
    const TPipeline* pipeline = GetRunPipeline();
    return pipeline != nullptr && number <= pipeline->cExtNode;
}

float TSection::DistanceTo(const TSection& other) const
{
    return (Coordinates - other.Coordinates).Length();
}

bool TSection::CoordinatesMatch(const TSection& other, float tolerance) const
{
    return std::fabs(Coordinates.x - other.Coordinates.x) < tolerance &&
           std::fabs(Coordinates.y - other.Coordinates.y) < tolerance &&
           std::fabs(Coordinates.z - other.Coordinates.z) < tolerance;
}

bool TSection::HasInvalidIncrement() const
{
    return !std::isfinite(Increment.x) || !std::isfinite(Increment.y) || !std::isfinite(Increment.z);
}

bool TSection::IsBare(bool strict) const
{
    if (Segment != nullptr)
        return false;
    if (Elements.IsEmpty())
        return true;
    return !strict && Elements.GetCount() == 1 && Elements.First()->GetKindCode() == DynLibKind;
}

bool TSection::IsVertex() const
{
    return Distance == 0.0f && !StartsElbow();
}

bool TSection::StartsElbow() const
{
    return Segment != nullptr && Segment->GetKindCode() == ElbowKind;
}

bool TSection::EndsElbow() const
{
    if (Run == nullptr || Index < 0)
        return false;
    const int before = Run->FindVertexBefore(Index);
    const TSection* start = before >= 0 ? Run->GetSection(before) : nullptr;
    return start != nullptr && start->StartsElbow();
}

TSection* TSection::GetPrevSection() const
{
    if (Run == nullptr)
        return nullptr;
    if (Index < 0)
        return Run->GetSection(~Index);
    if (Index > Run->GetSectionCount())
        ThrowText("Нарушение дипазона");
    return Index > 0 ? Run->GetSection(Index - 1) : nullptr;
}

TSection* TSection::Next() const
{
    if (Run == nullptr)
        return nullptr;
    return Run->GetSection(Index < 0 ? ~Index + 1 : Index + 1);
}

TSection* TSection::StepBack(bool enterElbows) const
{
    if (Run == nullptr)
        return nullptr;
    if (!enterElbows)
        return Index > 0 ? Run->GetSection(Index - 1) : nullptr;
    if (Index < 0)
        return Run->GetSection(~Index);
    if (Index == 0)
        return nullptr;
    TSection* before = Run->GetSection(Index - 1);
    if (before != nullptr && before->StartsElbow())
        if (TSection* middle = Run->GetSection(~(Index - 1)))
            return middle;
    return before;
}

TSection* TSection::StepForward(bool enterElbows) const
{
    if (Run == nullptr)
        return nullptr;
    if (enterElbows) {
        if (Index < 0)
            return Run->GetSection(~Index + 1);
        if (StartsElbow())
            if (TSection* middle = Run->GetSection(~Index))
                return middle;
    }
    return Index < 0 ? Run->GetSection(~Index + 1) : Run->GetSection(Index + 1);
}

TSegment* TSection::GetOwningSegment() const
{
    if (Segment != nullptr)
        return Segment;
    for (const TSection* s = StepBack(true); s != nullptr; s = s->StepBack(true))
        if (s->Distance == 0.0f)
            return s->Segment;
    return nullptr;
}

int TSection::CollectTouchingSegments(std::vector<TSegment*>& list) const
{
    list.clear();
    if (Segment != nullptr)
        list.push_back(Segment);
    if (Index != 0)
        for (const TSection* s = StepBack(true); s != nullptr; s = s->StepBack(true))
            if (s->Distance == 0.0f) {
                if (s->Segment != nullptr)
                    list.push_back(s->Segment);
                break;
            }
    return static_cast<int>(list.size());
}

int TSection::CollectOwningSegments(std::vector<TSegment*>& list) const
{
    if (IsAtNode() && GetNodeNumber() != 0) {
        if (const TPipeline* pipeline = GetRunPipeline())
            return pipeline->CollectSegmentsAtNode(GetNodeNumber(), list);
        return static_cast<int>(list.size());
    }
    const TSection* vertex = this;
    while (vertex != nullptr && vertex->Distance != 0.0f)
        vertex = vertex->StepBack(false);
    if (vertex == nullptr || vertex->Segment == nullptr)
        return 0;
    list.push_back(vertex->Segment);
    if (IsVertex())
        list.push_back(Segment->GetPrevSegment());
    return static_cast<int>(list.size());
}

TSegment* TSection::FindVisibleSegment() const
{
    std::vector<TSegment*> owners;
    CollectOwningSegments(owners);
    for (TSegment* segment : owners)
        if (segment != nullptr && segment->IsVisible())
            return segment;
    return nullptr;
}

std::int32_t TSection::GetResultPoint() const
{
    if (Run == nullptr)
        return 0;
    return Index < 0 ? Run->ResultPointOfSection(~Index, 2) : Run->ResultPointOfSection(Index, 0);
}

TSegment* TSection::GetSegmentForKind(int kind) const
{
    if (Segment == nullptr)
        return nullptr;
    if (kind == 0 || kind == Segment->GetKindCode())
        return Segment;
    if (kind == RigidRingKind || kind == SoilKind)
        for (const TElement* element : Elements)
            if (element->GetKindCode() == kind)
                return Segment;
    return nullptr;
}

TElement* TSection::FindElementOfKind(int kind) const
{
    if (Segment != nullptr && Segment->GetKindCode() == kind)
        return Segment;
    for (TElement* element : Elements)
        if (element->GetKindCode() == kind)
            return element;
    return nullptr;
}

TElement* TSection::FindNodeElementOfKind(int kind) const
{
    const TNode* node = IsAtNode() ? FindNode() : nullptr;
    return node != nullptr ? node->FindElementOfKind(kind) : nullptr;
}

TElement* TSection::FindTee() const
{
    return FindNodeElementOfKind(4);
}

TElement* TSection::FindVessel() const
{
    return FindNodeElementOfKind(5);
}

TElement* TSection::FindCap() const
{
    return FindNodeElementOfKind(6);
}

bool TSection::GetSupportAxes(CVector3D& x, CVector3D& y, CVector3D& z) const
{
    if (const TSupport* support = FindSupport()) {
        support->GetAxes(x, y, z);
        return true;
    }
    x = CVector3D(1.0f, 0.0f, 0.0f);
    y = CVector3D(0.0f, 1.0f, 0.0f);
    z = CVector3D(0.0f, 0.0f, 1.0f);
    return false;
}

TSupport* TSection::FindSupport() const
{
    if (IsAtNode()) {
        if (const TNode* node = FindNode()) {
            for (TElement* element : node->Elements)
                if (auto* support = dynamic_cast<TSupport*>(element))
                    return support;
            return nullptr;
        }
    }
    for (TElement* element : Elements)
        if (auto* support = dynamic_cast<TSupport*>(element))
            return support;
    return nullptr;
}

bool TSection::IsAtType2Tee() const
{
    if (Segment != nullptr) {
        if (Segment->IsAtType2Tee())
            return true;
        const TSegment* previous = Segment->GetPrevSegment();
        return previous != nullptr && previous->IsAtType2Tee();
    }
    if (Run == nullptr || Index < 0)
        return false;
    const int before = Run->FindVertexBefore(Index);
    const TSection* start = before >= 0 ? Run->GetSection(before) : nullptr;
    return start != nullptr && start->Segment != nullptr && start->Segment->IsAtType2Tee();
}

float TSection::GetArmLengthBefore() const
{
    if (Run == nullptr || Distance == 0.0f || Index < 0)
        return 0.0f;
    int v = Index - 1;
    for (; v >= 0; --v) {
        const TSection* s = Run->GetSection(v);
        if (s == nullptr)
            return 0.0f;
        if (s->Distance == 0.0f)
            break;
    }
    if (v < 1)
        return 0.0f;
    const TSection* before = Run->GetSection(v - 1);
    if (before == nullptr || !before->StartsElbow())
        return 0.0f;
    const TSection* middle = Run->GetSection(~(v - 1));
    return middle != nullptr ? middle->Increment.Length() : 0.0f;
}

CVector3D TSection::GetLegacyIncrement() const
{
    if (Index < 0)
        return Increment;
    if (StartsElbow() || IsIntermediatePoint() || Run == nullptr)
        return StartsElbow() || IsIntermediatePoint() ? CVector3D() : Increment;
    CVector3D base = Increment;
    int search = Index;
    if (const TSection* before = Index > 0 ? Run->GetSection(Index - 1) : nullptr; before && before->StartsElbow()) {
        base = before->Increment;
        if (const TSection* middle = Run->GetSection(~(Index - 1)))
            base += middle->Increment;
        search = Index - 1;
    }
    const int c = Run->FindVertexBefore(search);
    const TSection* corner = c >= 0 ? Run->GetSection(c) : nullptr;
    const TSection* beforeCorner = c >= 1 ? Run->GetSection(c - 1) : nullptr;
    if (corner != nullptr && beforeCorner != nullptr && beforeCorner->StartsElbow())
        base += corner->Increment;
    return base;
}

int TSection::CollectAdjacentSegments(std::vector<TSegment*>& list) const
{
    const TSuperElement* run = GetRun();
    if (run == nullptr || Index < 0)
        return 0;
    const std::size_t before = list.size();
    if (IsAtNode()) {
        // Asked of the pipeline: a node without elements has no object.
        if (const TPipeline* pipeline = GetRunPipeline())
            pipeline->CollectSegmentsAtNode(GetNodeNumber(), list);
        return static_cast<int>(list.size() - before);
    }
    // A vertex index of -1 would name an elbow middle: none before the first.
    if (const std::int32_t b = run->FindVertexBefore(Index); b >= 0)
        if (const TSection* vertex = run->GetSection(b); vertex != nullptr && vertex->Segment != nullptr)
            list.push_back(vertex->Segment);
    if (Segment != nullptr)
        list.push_back(Segment);
    return static_cast<int>(list.size() - before);
}
