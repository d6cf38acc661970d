// The pipeline's steel grades and the segments' references to them: a
// segment names a grade by its 1-based position in the list, 0 none.
#include <algorithm>
#include <map>

#include "Mat.h"
#include "NormTable.h"
#include "Pipeline.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {
// Visits only sections that carry a segment, so each segment is seen once, at the section where it
// starts.
template <class F>
void ForEachSegment(const TSuperElement* run, F&& visit)
{
    for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
        if (TSegment* segment = run->GetSection(i)->Segment)
            visit(*segment);
}

template <class F>
void ForEachSegment(const TElementList<TSuperElement>& runs, F&& visit)
{
    for (const TSuperElement* run : runs)
        ForEachSegment(run, visit);
}
} // namespace

bool TPipeline::IsMaterialUsed(std::int32_t number) const
{
    // The walk cannot be stopped early, so the flag keeps the first hit. Segments that are not
    // visible do not count as users.
    bool used = false;
    ForEachSegment(Runs, [&](const TSegment& segment) {
        used = used || (segment.IsVisible() && segment.MatDB == number);
    });
    return used;
}

// A norm code of -1 accepts any norm; the first match in list order is returned.
TMat* TPipeline::FindMaterial(std::int32_t record, std::int32_t normCode) const
{
    for (TMat* material : Materials)
        if (material->Code == record && (normCode == -1 || material->NormCode == normCode))
            return material;
    return nullptr;
}

// Compares contents, not addresses, so an equal copy is found too. The index counts from 0,
// whereas segments store it plus 1.
std::int32_t TPipeline::IndexOfMaterial(const TMat* material) const
{
    if (material == nullptr)
        return -1;
    std::int32_t i = 0;
    for (const TMat* listed : Materials) {
        if (!listed->Differs(*material))
            return i;
        ++i;
    }
    return -1;
}

std::int32_t TPipeline::GetMaterialCatalogueNumber(std::int32_t number) const
{
    const TMat* grade = number >= 1 ? Materials.At(number - 1) : nullptr;
    return grade != nullptr ? grade->Code : 0;
}

void TPipeline::DeleteMaterial(std::int32_t number)
{
    // Nothing removed, nothing renumbered: the references stay valid.
    TMat* material = Materials.RemoveAt(number - 1);
    if (material == nullptr)
        return;
    delete material;
    // References above the removed position move down with the list: after deleting grade 2,
    // segments naming 1, 2 and 3 name 1, 0 and 2.
    ForEachSegment(Runs, [number](TSegment& segment) {
        if (segment.MatDB == number)
            segment.MatDB = 0;
        else if (segment.MatDB > number)
            --segment.MatDB;
    });
}

// Beforehand the segments hold record codes of the material base; afterwards they hold list
// positions.
void TPipeline::BuildMaterialsFromSegments()
{
    // A filled list means the references are positions already, and converting them again would
    // take positions for record codes.
    if (!Materials.IsEmpty())
        return;
    // The map drops duplicates and sorts by code: segments with 40, 12 and 40 give 12 position 1
    // and 40 position 2, and end up with 2, 1 and 2.
    std::map<std::int32_t, std::int32_t> positions; // base record -> list position
    ForEachSegment(Runs, [&](const TSegment& segment) {
        if (segment.MatDB > 0)
            positions.emplace(segment.MatDB, 0);
    });
    std::int32_t position = 0;
    for (auto& [record, listPosition] : positions) {
        TMat* material = TMat::CreateForNorm(NormCode);
        material->NormCode = NormCode;
        material->Code = record;
        material->LoadFromDatabase(record);
        Materials.Append(material);
        listPosition = ++position;
    }
    ForEachSegment(Runs, [&](TSegment& segment) {
        if (segment.MatDB == 0)
            return;
        auto it = positions.find(segment.MatDB);
        // Only positive codes were collected, so a negative one is not found and becomes 0.
        segment.MatDB = it == positions.end() ? 0 : it->second;
    });
}

// Lists each grade once, in order of first use, and skips references outside the list. Unlike
// IsMaterialUsed, it counts hidden segments too.
std::int32_t TPipeline::CollectUsedMaterials(const std::vector<TSuperElement*>& runs,
                                             std::vector<std::int32_t>& numbers) const
{
    numbers.clear();
    const std::int32_t count = Materials.GetCount();
    for (const TSuperElement* run : runs)
        ForEachSegment(run, [&](const TSegment& segment) {
            const std::int32_t n = segment.MatDB;
            if (n > 0 && n <= count && std::find(numbers.begin(), numbers.end(), n) == numbers.end())
                numbers.push_back(n);
        });
    return static_cast<std::int32_t>(numbers.size());
}

bool TPipeline::HasMaterialOfPipelineNorm() const
{
    std::int32_t i = 0;
    for (const TMat* material : Materials) {
        // Raised before the test because IsMaterialUsed expects positions from 1.
        ++i;
        if (!NormsDiffer(material->NormCode, NormCode) && IsMaterialUsed(i))
            return true;
    }
    return false;
}

bool TPipeline::FillSegmentMaterialValues(TSegment* segment, std::int32_t variant) const
{
    // A segment without a grade has nothing to fill in, which counts as success; a reference to a
    // missing grade throws instead.
    if (segment == nullptr || segment->MatDB < 1)
        return true;
    if (Materials.At(segment->MatDB - 1) == nullptr)
        ThrowText("Что-то пошло не так");
    segment->CheckMaterialForVariant(variant, this);
    return true;
}
