// The model's materials held against the material base after a project is
// opened, and the merge of the selected segments' material blocks for the
// material page.
#include "Mat.h"
#include "Pipeline.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {

// The segment's block against its grade's base record at the operating data
// of its first load record; a segment that follows no grade agrees.
bool SegmentMatchesDatabase(const TSegment& segment, const TPipeline& pipeline)
{
    return segment.CheckMaterial(&pipeline);
}

// Every segment that starts at a section of a run, in run and section order;
// the walk stops when the visitor answers false.
template <class F>
bool EverySegment(const TElementList<TSuperElement>& runs, F&& visit)
{
    for (const TSuperElement* run : runs)
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            if (TSegment* segment = run->GetSection(i)->Segment)
                if (!visit(*segment))
                    return false;
    return true;
}

// The segment's material values from its grade for the variant's operating
// data; without a pipeline the segment's own one names the grade.
bool RefreshMaterial(TSegment& segment, int variant, const TPipeline* pipeline)
{
    return segment.CheckMaterialForVariant(variant, pipeline);
}

bool MergeMaterials(int kind, int variant, const std::vector<TSegment*>& segments, TMaterial* merged,
                    const TPipeline* pipeline)
{
    bool first = true;
    for (TSegment* segment : segments) {
        if (segment == nullptr || (kind != 0 && segment->GetKindCode() != kind))
            continue;
        RefreshMaterial(*segment, variant, pipeline);
        if (merged == nullptr)
            continue;
        const TMaterial& block = *segment;
        if (first)
            merged->Assign(block);
        else
            merged->MergeCommon(block);
        first = false;
    }
    return true;
}
} // namespace

bool TPipeline::CheckMaterialsAgainstDatabase(int mode)
{
    for (TMat* grade : Materials)
        if (!grade->MatchesDatabase(mode == 1))
            return false;
    return true;
}

bool TPipeline::ReloadMaterialsFromDatabase()
{
    bool all = true;
    for (TMat* grade : Materials)
        if (!grade->LoadFromDatabase(grade->Code))
            all = false;
    return all;
}

bool TPipeline::CheckSegmentMaterials() const
{
    return EverySegment(Runs, [&](const TSegment& segment) { return SegmentMatchesDatabase(segment, *this); });
}

void TPipeline::UnlinkFailingMaterials()
{
    EverySegment(Runs, [&](TSegment& segment) {
        if (!SegmentMatchesDatabase(segment, *this))
            segment.MatDB = 0;
        return true;
    });
}

bool TPipeline::RefreshSegmentMaterial(TSegment& segment, int variant) const
{
    return RefreshMaterial(segment, variant, this);
}

bool TPipeline::MergeSegmentMaterials(int kind, int variant, const std::vector<TSegment*>& segments,
                                      TMaterial* merged) const
{
    return MergeMaterials(kind, variant, segments, merged, this);
}

bool TPipeline::MergeSegmentMaterialsFree(int kind, int variant, const std::vector<TSegment*>& segments,
                                          TMaterial* merged)
{
    return MergeMaterials(kind, variant, segments, merged, nullptr);
}
