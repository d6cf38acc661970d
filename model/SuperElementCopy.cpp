// Copying runs, joining one run to the end of another, and the run attribute
// in a multiple selection.
#include "Elbow.h"
#include "Pipe.h"
#include "SuperElement.h"

namespace {
// What the section copy leaves to the run: the detail mark, and the bend and
// pipe values that the segment copy does not carry yet.
void CompleteCopy(TSection& copy, const TSection& source)
{
    copy.DetailMark = source.DetailMark;
    const auto* pipe = dynamic_cast<const TPipe*>(source.Segment);
    auto* ownPipe = dynamic_cast<TPipe*>(copy.Segment);
    if (pipe != nullptr && ownPipe != nullptr)
        ownPipe->AssignPipeAttrib(pipe);
    const auto* elbow = dynamic_cast<const TElbow*>(source.Segment);
    auto* ownElbow = dynamic_cast<TElbow*>(copy.Segment);
    if (elbow != nullptr && ownElbow != nullptr) {
        ownElbow->R = elbow->R;
        ownElbow->QuarterPoint = elbow->QuarterPoint;
        ownElbow->MiddlePoint = elbow->MiddlePoint;
        ownElbow->ThreeQuarterPoint = elbow->ThreeQuarterPoint;
        ownElbow->MiddleSection.Elements.DeleteAll();
        ownElbow->MiddleSection.CopyFrom(elbow->MiddleSection);
        ownElbow->MiddleSection.DetailMark = elbow->MiddleSection.DetailMark;
    }
}
} // namespace

TSection* TSuperElement::CopySection(const TSection& source)
{
    auto* copy = new TSection(this);
    if (GetPipeline() != nullptr)
        copy->SetPipeline(GetPipeline());
    copy->CopyFrom(source);
    CompleteCopy(*copy, source);
    return copy;
}

TSuperElement* CopyOfRun(const TSuperElement& run)
{
    auto* copy = new TSuperElement();
    copy->CopyFrom(run);
    copy->SetNumber(run.GetNumber());
    copy->SetStartNode(run.GetStartNode());
    copy->SetEndNode(run.GetEndNode());
    copy->RebuildSegmentList();
    return copy;
}

void TSuperElement::CopyFrom(const TSuperElement& other)
{
    if (&other == this)
        return;
    SetPipeline(other.GetPipeline());
    Attribute = other.Attribute;
    std::vector<TSection*> copies;
    copies.reserve(other.Sections.size());
    for (const TSection* section : other.Sections)
        copies.push_back(CopySection(*section));
    TakeSectionsFrom(copies);
}

void TSuperElement::AppendRun(const TSuperElement& other)
{
    if (&other == this || other.Sections.empty())
        return;
    std::size_t from = 0;
    if (!Sections.empty()) {
        // The other's first section merges into this run's last, which keeps
        // its own increment (the leg, or the elbow arm, that ends there).
        TSection* junction = Sections.back();
        const TSection& source = *other.Sections.front();
        const CVector3D increment = junction->Increment;
        junction->DeleteSegment();
        junction->CopyFrom(source);
        CompleteCopy(*junction, source);
        junction->Increment = increment;
        from = 1;
    }
    // The other's points count from its own first section, which is now the
    // junction: their distances stand as they are.
    Sections.reserve(Sections.size() + other.Sections.size() - from);
    NoteShapeChange();
    for (std::size_t k = from; k < other.Sections.size(); ++k)
        Sections.push_back(CopySection(*other.Sections[k]));
    RebuildSegmentList();
}

void TSuperElement::TakeGivenAttribute(const TSuperElement& other)
{
    if (other.Attribute != RunValueNotGiven)
        Attribute = other.Attribute;
}

void TSuperElement::MarkAttributeDifference(const TSuperElement& other)
{
    if (Attribute != other.Attribute)
        Attribute = RunValueNotGiven;
}

bool TSuperElement::AttributeDiffers(const TSuperElement& other) const
{
    return Attribute != RunValueNotGiven && other.Attribute != RunValueNotGiven && Attribute != other.Attribute;
}
