// The soil table of the old run records: soil is stored where it begins or
// changes, and spreads over the vertices up to the next entry.
#include <cmath>
#include <memory>
#include <vector>

#include "Ground.h"
#include "LegacyFields.h"
#include "OldProjectLayouts.h"
#include "Section.h"
#include "SuperElement.h"

namespace {
// Reader and writer both throw above this limit, so the writer produces no table the reader would
// refuse for its count.
constexpr std::int32_t MaxSoilEntries = 400;
// A floor per entry, used to refuse an impossible count before memory is taken: 400 entries need
// at least 3200 bytes left.
constexpr std::int64_t MinSoilEntrySize = 8;

// The record's values at section i: the soil there takes them, or a new
// one is attached.
void PutSoil(TSuperElement& run, std::int32_t i, const TGround& values)
{
    if (TGround* present = run.FindGroundAtSection(i)) {
        present->Assign(values);
        return;
    }
    auto soil = std::make_unique<TGround>(run.GetSection(i));
    soil->SetPipeline(run.GetPipeline());
    soil->Assign(values);
    // A nonzero result means the run now owns the soil; on zero the unique_ptr still holds it and
    // deletes it.
    if (run.AttachSoilAt(i, soil.get()) != 0)
        soil.release();
}

bool IsSpanStart(const TSuperElement& run, std::int32_t i)
{
    return run.IsVertex(i) || run.IsElbowAt(i);
}
} // namespace

bool ReadCheckedVector(CVector3D& vector, std::FILE* file)
{
    float values[3];
    try {
        // Reading into a local array leaves the caller's vector untouched when the read fails.
        ReadFileBlock(file, values, sizeof values);
    } catch (const CTextError&) {
        return false;
    }
    if (std::isnan(values[0]) || std::isnan(values[1]) || std::isnan(values[2]))
        values[0] = values[1] = values[2] = 0.0f;
    vector = CVector3D(values[0], values[1], values[2]);
    return true;
}

// The table is a count, then all section indices, then one soil record per index in the same
// order. Entries are applied as they are read, so a failure midway leaves the earlier ones in the
// run.
bool TSuperElement::ReadGroundSpans(std::FILE* file, int release)
{
    TSuperElement& run = *this;
    CLegacyReader in(file);
    const std::int32_t count = in.Int();
    if (count > MaxSoilEntries)
        ThrowText("Нарушение ограничений модели");
    if (count < 0)
        return false;
    if (count == 0)
        return true;
    // A negative remainder skips this check.
    const std::int64_t remaining = GetStreamRemaining(file);
    if (remaining >= 0 && std::int64_t(count) * MinSoilEntrySize > remaining)
        return false;
    std::vector<std::int32_t> indices(static_cast<std::size_t>(count));
    in.Bytes(indices.data(), indices.size() * sizeof(std::int32_t));
    const std::int32_t sections = run.GetSectionCount();
    for (std::size_t k = 0; k < indices.size(); ++k) {
        const std::int32_t at = indices[k];
        if (at < 0 || at >= sections)
            ThrowText("Нарушение дипазона");
        TGround record(run.GetSection(at));
        record.SetPipeline(run.GetPipeline());
        if (!record.ReadFromStream(file, release))
            return false;
        // The old soil goes even when the record has GrnExist 0; such an entry clears its own
        // section and spreads nothing.
        delete run.TakeGroundAtSection(at);
        if (record.GrnExist == 0)
            continue;
        PutSoil(run, at, record);
        // Up to the next entry, or to the run's last segment.
        const std::int32_t end = k + 1 < indices.size() ? indices[k + 1] : sections - 1;
        // With indices 0 and 5 in 9 sections, the first entry fills up to 4 and the second up to
        // 7. The test against sections is needed because the next index is range-checked only on
        // its own pass.
        for (std::int32_t i = at + 1; i < end && i < sections; ++i)
            if (IsSpanStart(run, i))
                PutSoil(run, i, record);
    }
    return true;
}

void TSuperElement::WriteGroundSpans(std::FILE* file, int release) const
{
    const TSuperElement& run = *this;
    std::vector<std::int32_t> indices;
    std::vector<const TGround*> records;
    // Stands for vertices without soil; records keeps its address, so it must live until the last
    // write.
    TGround none;
    none.GrnExist = 0;
    const std::int32_t last = run.GetSectionCount() - 1;
    const TGround* previous = nullptr;
    for (std::int32_t i = 0; i >= 0 && i < last; i = run.FindVertexAfter(i)) {
        const TGround* soil = run.FindGroundAtSection(i);
        // The first vertex gets an entry even when bare. Soils A, A, none, B produce three
        // further-spaced entries: A, none, B.
        const bool changes = i == 0 || (soil != nullptr ? previous == nullptr || soil->DiffersFrom(*previous)
                                                        : previous != nullptr);
        if (changes) {
            indices.push_back(i);
            records.push_back(soil != nullptr ? soil : &none);
        }
        previous = soil;
    }
    // Checked before the first write, so a refusal leaves the file as it was.
    if (indices.size() > std::size_t(MaxSoilEntries))
        ThrowText("Нарушение ограничений модели");
    CLegacyWriter out(file);
    out.Int(static_cast<std::int32_t>(indices.size()));
    if (!indices.empty())
        out.Bytes(indices.data(), indices.size() * sizeof(std::int32_t));
    for (const TGround* record : records)
        record->WriteToStream(file, release);
}
