// The run body of releases up to 201605: the run's common data once for all
// its segments, then the section records. Written for saves in those
// releases; read into a template segment whose values every segment takes.
#include <cstring>
#include <memory>

#include "Elbow.h"
#include "LegacyFields.h"
#include "Mat.h"
#include "Node.h"
#include "OldProjectLayouts.h"
#include "Pipeline.h"
#include "ProjectFile.h"
#include "ProjectFileRecords.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"

namespace {
// Releases at which a group of fields enters the record. Writer and reader test the same
// constants, so both sides of a field must change together or every later value shifts. Release
// 201405 has the visibility flag and still goes through the corner elbow conversion, as both
// limits are inclusive.
constexpr int FirstTeRelease = 201506;
constexpr int FirstVisibleFlagRelease = 201405;
constexpr int FirstCycleRelease = 201510;
constexpr int LastArmlessRelease = 201405;
constexpr std::int32_t MaxOldSections = 400;
constexpr std::int32_t GroundKind = 108;
constexpr std::int64_t MinSectionRecordSize = 24;
constexpr std::size_t StoredNameSize = 12;

const char RangeText[] = "Нарушение дипазона";
const char GeometryReadText[] = "Ошибка при чтениии геометрии";

} // namespace

// Makes the segments equal to the template one at a time. The template serves as a work area: its
// load is overwritten for each segment, so afterwards it holds the distributed values of the last
// one.
void SpreadCommonData(TSuperElement& run, TSegment& templ, float elbowGap, int normCode)
{
    TSegmentLoad& common = FirstLoad(templ);
    for (std::int32_t i = 0; i < run.GetSectionCount(); ++i) {
        TSegment* segment = run.GetSection(i)->Segment;
        if (segment == nullptr)
            continue;
        // The distributed loads and the product weight stay the segment's own.
        const TSegmentLoad& own = FirstLoad(*segment);
        // These six must be taken before Assign, which copies the template over the segment they
        // come from.
        common.PipeQpro = own.PipeQpro;
        common.PipeQ1 = own.PipeQ1;
        common.PipeQ2 = own.PipeQ2;
        common.PipeQ3 = own.PipeQ3;
        common.PipeM3 = own.PipeM3;
        common.PipeNy = own.PipeNy;
        segment->Assign(templ);
        // Has to follow Assign so that the template's GAP does not replace it. Under other norm
        // codes the elbow keeps what Assign gave it.
        if (normCode == 1 && dynamic_cast<TElbow*>(segment) != nullptr)
            FirstLoad(*segment).GAP = elbowGap;
    }
}

// The common data come from the first segment alone. Both refusals, too many sections and no first
// segment, are thrown before the first byte is written. The order of the calls is the file format,
// and ReadBodyOld repeats it value for value.
void TSuperElement::WriteBodyOld(std::FILE* file, int release) const
{
    const TSuperElement& run = *this;
    const std::int32_t count = run.GetSectionCount();
    if (count > MaxOldSections)
        ThrowText("Нарушение ограничений модели");
    // An empty run ends up here with a null segment and is refused too, which is why section 0 can
    // be used without a test below.
    const TSegment* first = count > 0 ? run.GetSection(0)->Segment : nullptr;
    if (first == nullptr)
        ThrowText(RangeText);
    const TSegmentLoad& load = FirstLoad(*first);
    const TPipeline* pipeline = run.GetPipeline();

    // The first elbow of the run decides; a run without elbows stores the first segment's gap.
    float elbowGap = load.GAP;
    for (std::int32_t i = 0; i < count; ++i)
        if (const TElbow* elbow = run.FindElbowAt(i)) {
            elbowGap = FirstLoad(*elbow).GAP;
            break;
        }
    // Stays 1 when the run has no such element or that element's section has no segment.
    float soilFactor = 1.0f;
    int cursor = RunValueNotGiven;
    if (const TElement* soil = run.NextAttached(GroundKind, &cursor))
        if (const TSection* at = soil->GetSection(); at != nullptr && at->Segment != nullptr)
            soilFactor = FirstLoad(*at->Segment).Nm;

    CLegacyWriter out(file);
    out.Int(run.GetStartNode());
    out.Int(run.GetEndNode());
    const CVector3D start = run.GetSection(0)->Coordinates;
    out.Float(start.x);
    out.Float(start.y);
    out.Float(start.z);
    out.Float(load.P);
    out.Float(first->Tmount);
    out.Float(load.Tx);
    out.Float(load.Tr);
    if (release >= FirstTeRelease)
        out.Float(load.Te);
    // A place holder that the reader passes over with Skip(1).
    out.Int(0);
    WalkDensityValues(out, *first, load);
    WalkTestValues(out, *first);
    out.Int(pipeline != nullptr ? pipeline->GetMaterialCatalogueNumber(first->MatDB) : 0);
    out.Bytes(first->MatName, StoredNameSize);
    WalkStrengthValues(out, *first, load);
    out.Float(elbowGap);
    WalkLimitValues(out, *first, load);
    out.Float(load.Resource);
    WalkInsulationValues(out, *first, load);
    out.Float(soilFactor);
    WalkMainLineValues(out, *first, load);
    // Repeats the value already written above; the reader keeps only that first one.
    out.Float(load.Resource);
    out.Float(load.Resource);
    out.Zeros(6);
    if (release >= FirstVisibleFlagRelease) {
        // The qualified call takes the flag of the base class instead of the run's own override.
        const unsigned char visible = run.TElement::IsVisible() ? 1 : 0;
        out.Bytes(&visible, 1);
        out.Float(first->Puass);
        out.Float(first->R1x);
        out.Float(first->R2x);
        out.Float(first->R1i);
        out.Float(first->R2i);
    }
    if (release >= FirstCycleRelease) {
        out.Float(load.Rcy);
        out.Float(first->Zx);
        out.Float(first->Zr);
        out.Float(first->Nsig);
        out.Float(first->Nn);
        out.Float(first->Ksig);
    }
    out.Int(10);
    out.Int(count);
    for (std::int32_t i = 0; i < count; ++i)
        run.GetSection(i)->WriteToStream(file, release);
}

bool TSuperElement::ReadBodyOld(std::FILE* file, int release)
{
    TSuperElement& run = *this;
    try {
        // The indices used below count from 0, so sections already in the run would be mistaken
        // for those read.
        if (run.GetSectionCount() != 0)
            ThrowText(RangeText);
        CCurrentPipelineScope scope(run.GetPipeline());
        TSegment templ;
        templ.SetPipeline(run.GetPipeline());
        TSegmentLoad& load = FirstLoad(templ);

        CLegacyReader in(file);
        run.SetStartNode(in.Int());
        run.SetEndNode(in.Int());
        CVector3D start;
        start.x = in.Float();
        start.y = in.Float();
        start.z = in.Float();
        in.Float(load.P);
        in.Float(templ.Tmount);
        in.Float(load.Tx);
        in.Float(load.Tr);
        if (release >= FirstTeRelease)
            in.Float(load.Te);
        in.Skip(1);
        WalkDensityValues(in, templ, load);
        WalkTestValues(in, templ);
        // The catalogue number; the pipeline's reader turns it into a place
        // of its material list.
        in.Int(templ.MatDB);
        // Only 12 bytes are read, so any rest of the field must be zero beforehand.
        std::memset(templ.MatName, 0, sizeof templ.MatName);
        in.Bytes(templ.MatName, StoredNameSize);
        WalkStrengthValues(in, templ, load);
        // Kept apart from the template because only elbows receive it, in SpreadCommonData.
        const float elbowGap = in.Float();
        WalkLimitValues(in, templ, load);
        in.Float(load.Resource);
        WalkInsulationValues(in, templ, load);
        // Passes over the soil factor, which is not used on reading.
        in.Skip(1);
        WalkMainLineValues(in, templ, load);
        // Eight values: the two repeats of Resource and the six zeros.
        in.Skip(2 + 6);
        if (release >= FirstVisibleFlagRelease) {
            unsigned char visible = 1;
            in.Bytes(&visible, 1);
            run.TElement::SetVisible(visible != 0);
            in.Float(templ.Puass);
            in.Float(templ.R1x);
            in.Float(templ.R2x);
            in.Float(templ.R1i);
            in.Float(templ.R2i);
        }
        if (release >= FirstCycleRelease) {
            in.Float(load.Rcy);
            in.Float(templ.Zx);
            in.Float(templ.Zr);
            in.Float(templ.Nsig);
            in.Float(templ.Nn);
            in.Float(templ.Ksig);
        }
        // Derived, not stored: MatType 5 gives 0, 6 gives 1.
        templ.PolymerFlag = templ.MatType > 5 ? 1 : 0;
        in.Skip(1);
        const std::int32_t count = in.Count(MinSectionRecordSize, MaxOldSections);
        for (std::int32_t i = 0; i < count; ++i) {
            TSection* section = new TSection(&run);
            // The run owns the section before its record is read, so a failure there leaves it in
            // the run and does not leak it.
            run.AddSection(section);
            section->ReadFromStream(file, release);
            section->RelinkElements();
            section->Index = i;
        }
        // Without sections, count - 1 would be -1, which GetSection takes for an elbow middle.
        if (count > 0) {
            run.GetSection(0)->Coordinates = start;
            run.GetSection(count - 1)->DeleteAllGround();
        }
        if (release <= LastArmlessRelease)
            run.ConvertCornerElbows();
        // Intermediate points carry no segment of their own.
        for (std::int32_t i = 0; i < count; ++i)
            if (run.GetSection(i)->IsIntermediatePoint() && run.GetSection(i)->Segment != nullptr)
                run.DeleteSegmentAt(i);
        // Comes last, when the sections have their final segments. Without a pipeline norm code 1
        // is assumed, so elbows get the stored gap.
        SpreadCommonData(run, templ, elbowGap, run.GetPipeline() != nullptr ? run.GetPipeline()->NormCode : 1);
    } catch (const CTextError&) {
        // Callers see this one message whatever text error occurred; sections already read are not
        // removed here.
        ThrowText(GeometryReadText);
    }
    return true;
}

// Answers false on a text error instead of passing it on. The list is then emptied completely,
// including entries it held before the call.
bool ReadDampingList(TElementList<TSeismDamping>& list, std::FILE* file)
{
    try {
        CLegacyReader in(file);
        const std::int32_t count = in.Int();
        // Pairs the file cannot hold fail before anything is made for them.
        const std::int64_t remaining = GetStreamRemaining(file);
        // A pair takes at least 8 bytes: a count of 3 needs 24, so 20 remaining bytes are refused.
        // The product is formed in 64 bits because a large count times 8 would overflow 32. A
        // negative remaining size turns the test off.
        if (count > 0 && remaining >= 0 && std::int64_t(count) * 8 > remaining)
            ThrowText("Ошибка при чтении файла!");
        for (std::int32_t i = 0; i < count; ++i) {
            auto* pair = new TSeismDamping();
            // Appended before reading so that DeleteAll also reaches a pair whose read fails.
            list.Append(pair);
            if (!pair->ReadFromStream(file))
                ThrowText("Ошибка при чтении файла!");
        }
    } catch (const CTextError&) {
        list.DeleteAll();
        return false;
    }
    return true;
}
