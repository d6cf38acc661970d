/*
 * Turns a choice of quantity, time step and stress kind into a byte offset in the main result file
 * and hands it to the base class's record readers. The constructor opens the files and ReadCounts
 * takes the step and maximum counts from the header, which are kept only if they account for the
 * file to its last byte. Offsets and captions both rest on these counts, so they must agree on one
 * rule: an item below the step count is a time step, and the step count itself is the maximum.
 */
#include "ResDyn.h"

#include <algorithm>
#include <utility>

#include "PipelineDoc.h"
#include "ResultFiles.h"
#include "ResultMessages.h"

namespace {
// The newest layout this program reads; from it velocities and
// accelerations have words of their own.
constexpr std::int32_t NewestRelease = 202505;

std::string BaseOf(const TPipelineDoc* document)
{
    return document != nullptr ? document->GetFolder() + document->GetName() : std::string();
}

// An absent kind adds no bytes, so whatever follows it in the step moves up.
std::int64_t Present(std::int32_t steps, std::int64_t size)
{
    return steps != 0 ? size : 0;
}
} // namespace

TResDyn::TResDyn(TPipelineDoc* document) : TResDyn(BaseOf(document), document) {}

TResDyn::TResDyn(std::string basePath, TPipelineDoc* document)
    : TResAsStac(document), BasePath(std::move(basePath))
{
    SetAnalysisKind(5, "ДИН");
    if (OpenMainFile(BasePath, ".rdyn")) {
        // Tested before the words are used, since a newer layout could order them otherwise. The
        // counts keep their initial zeros, so no item is found.
        if (Version > NewestRelease) {
            Refuse(BasePath, ".rdyn", "Результаты более новой версии");
        } else if (!ReadCounts()) {
            // ReadCounts fills the members before its last tests, so a refused file would leave
            // counts behind without the clearing that follows.
            Refuse(BasePath, ".rdyn", "Ошибка при чтении файла!");
            ClearCounts();
        }
    } else if (!FindFileNoCase(BasePath + ".rdyn").empty()) {
        Refuse(BasePath, ".rdyn", "Ошибка при чтении файла!");
    }
    const std::string loads = FindFileNoCase(BasePath + ".ldyn");
    if (!loads.empty() && SecondFile.Open(loads.c_str())) {
        unsigned char bytes[4];
        SupportLoadSetCount = SecondFile.ReadAt(4, bytes, sizeof bytes) ? std::max(DecodeInt32(bytes), 0) : 0;
    }
    const std::string protocol = FindFileNoCase(BasePath + ".prtd");
    if (!protocol.empty())
        ThirdFile.Open(protocol.c_str());
}

void TResDyn::ClearCounts()
{
    DisplacementSteps = VelocitySteps = AccelerationSteps = ForceSteps = 0;
    std::fill(std::begin(StressSteps), std::end(StressSteps), 0);
    MaxDisplacement = MaxVelocity = MaxAcceleration = MaxForce = MaxStress = 0;
    StepCount = LeadingDisplacementSets = LeadingForceSets = 0;
}

bool TResDyn::ReadCounts()
{
    const std::vector<std::int32_t>& w = HeaderWords;
    const bool wide = Version >= NewestRelease;
    if (w.size() < (wide ? 14u : 10u))
        return false;
    // A negative count could cancel another term in the length test below and so pass it.
    for (std::size_t i = 0; i < (wide ? 14u : 10u); ++i)
        if (w[i] < 0)
            return false;
    LeadingDisplacementSets = w[0];
    LeadingForceSets = w[1];
    DisplacementSteps = w[2];
    // The cursor serves both layouts, so the assignments must stay in file order: force steps come
    // from word 5 of 14 or word 3 of 10, MaxStress from word 13 or word 9.
    std::size_t at = 3;
    VelocitySteps = wide ? w[at++] : 0;
    AccelerationSteps = wide ? w[at++] : 0;
    ForceSteps = w[at++];
    for (std::int32_t& steps : StressSteps)
        steps = w[at++];
    MaxDisplacement = w[at++];
    MaxVelocity = wide ? w[at++] : 0;
    MaxAcceleration = wide ? w[at++] : 0;
    MaxForce = w[at++];
    MaxStress = w[at++];
    // Every kind present runs over the same steps.
    const std::int32_t kinds[7] = {DisplacementSteps, VelocitySteps, AccelerationSteps, ForceSteps,
                                   StressSteps[0], StressSteps[1], StressSteps[2]};
    StepCount = 0;
    // Steps of 100, 0, 0, 100, 100, 0, 0 give 100; a 99 among them refuses the file, as one step
    // size would no longer fit each step.
    for (const std::int32_t steps : kinds) {
        if (steps == 0)
            continue;
        if (StepCount != 0 && steps != StepCount)
            return false;
        StepCount = steps;
    }
    // Steps whose records take no byte (a model without result points) are
    // bounded by nothing in the file.
    if (StepCount > 0 && StepSize() == 0)
        return false;
    // The whole layout inside the file, summed wide so that no count overflows.
    using TWide = __int128;
    const TWide point = PointRecord();
    const TWide element = ElementRecord();
    const TWide stress = StressRecord();
    const TWide kindsPresent = (StressSteps[0] != 0) + (StressSteps[1] != 0) + (StressSteps[2] != 0);
    // Example: 10 points, 9 elements, no tees and 14 words make records of 240, 432 and 144 bytes.
    // With one leading set of each sort, 100 steps of displacements, forces and stress kind 0, and
    // one maximum of each, the end is 64 + 240 + 432 + 100 * 816 + 816 = 83152.
    const TWide end = TWide{8} + 4 * static_cast<TWide>(w.size()) + TWide{w[0]} * point + TWide{w[1]} * element +
                      TWide{StepCount} * StepSize() +
                      (TWide{MaxDisplacement} + MaxVelocity + MaxAcceleration) * point + TWide{MaxForce} * element +
                      kindsPresent * stress;
    // Nothing follows the last block.
    return end == MainFile.GetLength();
}

std::int64_t TResDyn::StressRecord() const
{
    return 16 * std::int64_t{ElementTotal} + 8 * static_cast<std::int64_t>(Tees.size());
}

std::int64_t TResDyn::StepSize() const
{
    std::int64_t size = Present(DisplacementSteps, PointRecord()) + Present(VelocitySteps, PointRecord()) +
                        Present(AccelerationSteps, PointRecord()) + Present(ForceSteps, ElementRecord());
    for (const std::int32_t steps : StressSteps)
        size += Present(steps, StressRecord());
    return size;
}

// Counts the header words the file holds, not the 10 or 14 that are used, so extra words are
// stepped over.
std::int64_t TResDyn::StepsStart() const
{
    return 8 + 4 * static_cast<std::int64_t>(HeaderWords.size()) + std::int64_t{LeadingDisplacementSets} * PointRecord() +
           std::int64_t{LeadingForceSets} * ElementRecord();
}

// Only stresses look at sub. Out of range it gives 0, as an absent kind does, which keeps
// StepRecordOffset from indexing outside StressSteps.
std::int32_t TResDyn::KindSteps(TDynRecordKind kind, std::int32_t sub) const
{
    switch (kind) {
    case DynDisplacements: return DisplacementSteps;
    case DynVelocities: return VelocitySteps;
    case DynAccelerations: return AccelerationSteps;
    case DynForces: return ForceSteps;
    case DynStresses: return sub >= 0 && sub < 3 ? StressSteps[sub] : 0;
    }
    return 0;
}

// Steps are equally long, so the step is reached by multiplication and the records before the kind
// are added. With steps starting at 736, a step size of 816 and 240 + 432 bytes before the
// stresses, stress kind 0 of step 2 lies at 736 + 1632 + 672 = 3040.
std::int64_t TResDyn::StepRecordOffset(TDynRecordKind kind, std::int32_t sub, std::int32_t step) const
{
    if (step < 0 || step >= StepCount || KindSteps(kind, sub) == 0)
        return -1;
    const std::int32_t words[4] = {DisplacementSteps, VelocitySteps, AccelerationSteps, ForceSteps};
    const std::int64_t sizes[4] = {PointRecord(), PointRecord(), PointRecord(), ElementRecord()};
    std::int64_t at = StepsStart() + step * StepSize();
    // Stresses have the value 4 and pass all four quantities, so TDynRecordKind must keep the
    // file's order.
    for (int k = 0; k < std::min<int>(kind, 4); ++k)
        at += Present(words[k], sizes[k]);
    for (int k = 0; kind == DynStresses && k < sub; ++k)
        at += Present(StressSteps[k], StressRecord());
    return at;
}

// A quantity without steps takes item 0 as its maximum, because its step count is then 0.
std::int64_t TResDyn::GetRecordOffset(TDynRecordKind kind, const TResultSelector& item) const
{
    const std::int32_t j = item.Item;
    if (j < 0 || HeaderWords.empty())
        return -1;
    if (kind == DynStresses && (item.Sub < 0 || item.Sub > 2))
        return -1;
    // Every stress kind present runs over the same steps; a file with the
    // third kind alone still has its steps.
    const std::int32_t steps = kind == DynStresses ? std::max({StressSteps[0], StressSteps[1], StressSteps[2]})
                                                   : KindSteps(kind, item.Sub);
    if (j < steps)
        return StepRecordOffset(kind, item.Sub, j);
    // Stresses are let through: for them any item from the step count on means the maximum, for
    // the others the step count alone.
    if (kind != DynStresses && j > steps)
        return -1;
    // The maximum part: at most one record of each quantity, none of a
    // quantity whose maximum was not written.
    const std::int32_t maxima[4] = {MaxDisplacement, MaxVelocity, MaxAcceleration, MaxForce};
    std::int64_t at = StepsStart() + std::int64_t{StepCount} * StepSize();
    for (int k = 0; k < std::min<int>(kind, 3); ++k)
        at += maxima[k] * PointRecord();
    if (kind < DynStresses)
        return maxima[kind] != 0 ? at : -1;
    at += MaxForce * ElementRecord();
    // An absent kind has no maximum: the place it would take is the next
    // kind's record.
    if (StressSteps[item.Sub] == 0)
        return -1;
    for (int k = 0; k < item.Sub; ++k)
        at += Present(StressSteps[k], StressRecord());
    return at;
}

bool TResDyn::ReadDisplacements(const TResultSelector& item)
{
    return ReadPointRecordAt(GetRecordOffset(DynDisplacements, item), false);
}

bool TResDyn::ReadVelocities(const TResultSelector& item)
{
    return ReadPointRecordAt(GetRecordOffset(DynVelocities, item), true);
}

bool TResDyn::ReadAccelerations(const TResultSelector& item)
{
    return ReadPointRecordAt(GetRecordOffset(DynAccelerations, item), true);
}

bool TResDyn::ReadForces(const TResultSelector& item)
{
    return ReadForceRecordAt(GetRecordOffset(DynForces, item));
}

bool TResDyn::ReadStresses(const TResultSelector& item)
{
    return ReadStressRecordAt(GetRecordOffset(DynStresses, item));
}

// Without force steps, item 0 already means the maximum. The records are read from byte 8, past
// the release and the set count.
bool TResDyn::ReadSupportLoads(const TResultSelector& item)
{
    if (item.Item != ForceSteps)
        return TResAsStac::ReadSupportLoads(item);
    if (!SecondFile.IsOpen() || SupportLoadSetCount < 1)
        return false;
    return ReadSupportRecords(SecondFile, 8);
}

bool TResDyn::HasAllowables(const TResultSelector&)
{
    if (Pipeline == nullptr || Pipeline->uStaDyn == 5)
        return false;
    const std::int32_t norm = Pipeline->NormCode;
    return norm == 0 || norm == 1 || norm == 2 || norm == 8;
}

TResAsStac* TResDyn::CreateNew() const
{
    return new TResDyn(BasePath, Document);
}

// The leading :: is needed to reach the free function, since the plain name would find this
// member; CopyResultFiles does the same.
void TResDyn::DeleteResultFiles(const std::string& basePath)
{
    ::DeleteResultFiles(5, basePath);
}

void TResDyn::CopyResultFiles(const std::string& oldBasePath, const std::string& newBasePath)
{
    ::CopyResultFiles(5, oldBasePath, newBasePath);
}

void TResDyn::DeleteOwnResultFiles()
{
    CloseFiles();
    DeleteResultFiles(BasePath);
}

// --- captions ---

double TResDyn::StepTime(std::int32_t step) const
{
    // The product is formed in float and then widened, so it carries float rounding. Step 0 is
    // time 0, and without a pipeline each step gets 0.
    return static_cast<double>(static_cast<float>(step) * (Pipeline != nullptr ? Pipeline->DelTimeDyn : 0.0f));
}

// The buffer must hold ItemNameSize bytes. Items are numbered from 1 but timed from 0: with
// DelTimeDyn 0.02, item 3 gives "t(4) = 0.060 сек".
char* TResDyn::FormatTimeName(std::int32_t item, std::int32_t steps, char* buffer, bool detailed) const
{
    if (buffer == nullptr)
        return nullptr;
    if (!detailed)
        buffer[0] = '\0';
    else if (item < steps)
        std::snprintf(buffer, ItemNameSize, "t(%d) = %4.3f сек", item + 1, StepTime(item));
    else
        std::snprintf(buffer, ItemNameSize, "Максимум");
    return buffer;
}

char* TResDyn::GetDisplacementItemName(const TResultSelector& item, char* buffer, bool detailed)
{
    return FormatTimeName(item.Item, DisplacementSteps, buffer, detailed);
}

char* TResDyn::GetVelocityItemName(const TResultSelector& item, char* buffer, bool detailed)
{
    return FormatTimeName(item.Item, VelocitySteps, buffer, detailed);
}

char* TResDyn::GetAccelerationItemName(const TResultSelector& item, char* buffer, bool detailed)
{
    return FormatTimeName(item.Item, AccelerationSteps, buffer, detailed);
}

char* TResDyn::GetForceItemName(const TResultSelector& item, char* buffer, bool detailed)
{
    return FormatTimeName(item.Item, ForceSteps, buffer, detailed);
}

char* TResDyn::GetSupportLoadItemName(const TResultSelector& item, char* buffer, bool detailed)
{
    // Only ForceSteps itself is the maximum. For later items the count passed on below is raised
    // to item + 1: with 100 steps, item 130 passes 131 and is captioned t(131).
    if (buffer != nullptr && detailed && item.Item == ForceSteps) {
        std::snprintf(buffer, ItemNameSize, "Максимум");
        return buffer;
    }
    // Any other item is named by its time.
    return FormatTimeName(item.Item, std::max(item.Item + 1, ForceSteps), buffer, detailed);
}

// Unlike the other captions, the brief form is not empty: it names the stress kind, and the
// maximum is named whether detailed or not.
char* TResDyn::GetStressItemName(const TResultSelector& item, char* buffer, bool detailed)
{
    if (buffer == nullptr)
        return nullptr;
    const char* kind = item.Sub == 1 ? "Статика + динамика" : item.Sub == 2 ? "Статика - динамика" : "Динамика";
    // A sub outside 0 to 2 borrows the step count of kind 0, in line with its default caption, and
    // keeps the index in range.
    const std::int32_t steps = item.Sub >= 0 && item.Sub < 3 ? StressSteps[item.Sub] : StressSteps[0];
    if (item.Item >= steps) {
        if (item.Sub == 1 || item.Sub == 2)
            std::snprintf(buffer, ItemNameSize, "%s. Максимум", kind);
        else
            std::snprintf(buffer, ItemNameSize, "Максимум");
    } else if (detailed) {
        std::snprintf(buffer, ItemNameSize, "%s. t(%d) = %4.3f сек", kind, item.Item + 1, StepTime(item.Item));
    } else {
        std::snprintf(buffer, ItemNameSize, "%s", kind);
    }
    return buffer;
}
