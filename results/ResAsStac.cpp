/*
 * Keeps one result item at a time in the run, node support and tee arrays, and serves the getters,
 * copies and support checks from whatever was read last. OpenMainFile has to succeed first,
 * because the functions that read a record at an offset return false without an open main file.
 * Those functions test the offset, the file length and the shape of the runs before they touch an
 * array, then read run by run in list order. Support loads are by default built from the item's
 * forces, and every support check reads them first. The item operations that do nothing here are
 * virtual, so a derived class replaces those its analysis needs.
 */
#include "ResAsStac.h"

#include <algorithm>

#include "Node.h"
#include "PipelineDoc.h"
#include "ResultFiles.h"
#include "ResultMessages.h"
#include "SuperElement.h"
#include "Support.h"

TResAsStac::TResAsStac(TPipelineDoc* document) : TResAsStac(document, document)
{
}

TResAsStac::TResAsStac(TPipelineDoc* document, TPipeline* pipeline) : CResult(document, pipeline)
{
    // The totals size the whole-model records in the later length checks, so they count exactly
    // the runs that the base constructor set up. Runs of 3 and 4 elements give ElementTotal 7,
    // hence a force record of 48 * 7 = 336 bytes.
    for (const TRunResult& run : RunResults) {
        PointTotal += run.PointCount;
        ElementTotal += static_cast<std::int32_t>(run.Elements.size());
    }
}

// Pure virtual in the class, yet the body is required, since every derived destructor calls it.
TResAsStac::~TResAsStac()
{
    // Called from a destructor, this runs the version of this class even when a derived class
    // overrides CloseFiles.
    CloseFiles();
}

void TResAsStac::CloseFiles()
{
    MainFile.Close();
    SecondFile.Close();
    ThirdFile.Close();
}

char* TResAsStac::GetVelocityItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}

char* TResAsStac::GetAccelerationItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}

char* TResAsStac::GetReservedItemName(const TResultSelector&, char*, bool)
{
    return nullptr;
}

void TResAsStac::CheckSupportCriteria(const TResultSelector& item, const char*, std::FILE* listing)
{
    ReadSupportLoads(item);
    CheckVisibleSupports(item, nullptr, listing);
}

void TResAsStac::CheckSupports(const TResultSelector& item, TResAsStac& container)
{
    ReadSupportLoads(item);
    // The copy precedes the check because the check puts its warning codes into the container's
    // records, which a later copy could overwrite. The checks still take their loads from this
    // object, not from the turned copy.
    CopySupportLoadsTo(container, true);
    CheckVisibleSupports(item, &container, nullptr);
}

void TResAsStac::CheckVisibleSupports(const TResultSelector& item, TResAsStac* marking, std::FILE* listing)
{
    TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return;
    // The supports' check takes the item index; the caption is the item's
    // own, which they ask for through GetLoadItemName. A check finds its
    // record through the run's support walk, so each run's supports are
    // listed before the first check runs.
    std::vector<TSupport*> supports;
    for (const TSuperElement* run : pipeline->GetRuns()) {
        supports.clear();
        int cursor = RunValueNotGiven;
        while (TSupport* support = run->NextSupport(&cursor))
            supports.push_back(support);
        for (TSupport* support : supports)
            if (support->IsVisible())
                support->CheckResultLoads(item.Item, this, marking, listing);
    }
    // Supports at the listed nodes are reached through the node's elements. A number that the
    // pipeline no longer knows is passed over.
    for (const std::int32_t number : SupportNodeNumbers) {
        const TNode* node = pipeline->FindNode(number);
        if (node == nullptr)
            continue;
        for (TElement* element : node->Elements) {
            auto* support = dynamic_cast<TSupport*>(element);
            if (support == nullptr)
                continue;
            if (support->IsVisible())
                support->CheckResultLoads(item.Item, this, marking, listing);
            // Leaves after the first support even when it is hidden, so a visible second support
            // at the same node is not checked in its place.
            break;
        }
    }
}

// Succeeds without touching the arrays, as do the four read functions that follow; a derived class
// that has such items overrides them.
bool TResAsStac::ReadDisplacements(const TResultSelector&)
{
    return true;
}

bool TResAsStac::ReadVelocities(const TResultSelector&)
{
    return true;
}

bool TResAsStac::ReadAccelerations(const TResultSelector&)
{
    return true;
}

bool TResAsStac::ReadForces(const TResultSelector&)
{
    return true;
}

bool TResAsStac::ReadStresses(const TResultSelector&)
{
    return true;
}

bool TResAsStac::ReadSupportLoads(const TResultSelector& item)
{
    // The loads are added up from the forces further down, so what the previous item left must go
    // first, or the two items would be summed.
    for (TRunResult& run : RunResults)
        run.ClearSupports();
    for (TSupportResult& record : NodeSupports)
        std::fill(std::begin(record.Loads), std::end(record.Loads), 0.0f);
    // Virtual call: the derived class brings in the element forces, which the next loop turns into
    // support loads.
    ReadForces(item);
    for (TRunResult& run : RunResults)
        run.AddSupportLoadsFromForces(1.0f);
    return true;
}

void TResAsStac::WriteReservedReport()
{
}

void TResAsStac::WriteSupportLoadReport(const char*, const TResultSelector&)
{
}

void TResAsStac::CollectSpringLoads()
{
}

bool TResAsStac::HasAllowables(const TResultSelector&)
{
    return true;
}

bool TResAsStac::IsMaxOverStagesItem(const TResultSelector&)
{
    return false;
}

bool TResAsStac::AccumulateMaxRelativeStress(std::int32_t, CResult*)
{
    return false;
}

bool TResAsStac::ReadFileHead(TResultFile& file)
{
    file.Seek(0);
    std::int32_t version = 0;
    std::int32_t count = 0;
    std::vector<std::int32_t> words;
    // Everything is read into locals first, so a head that breaks off leaves Version and
    // HeaderWords unchanged. A count of 10 means 4 + 4 + 40 = 48 bytes of head.
    if (!file.ReadInt32(version) || !file.ReadInt32(count) || !file.ReadInt32s(words, count))
        return false;
    Version = version;
    HeaderWords = std::move(words);
    return true;
}

bool TResAsStac::ReadSupportRecords(TResultFile& file, std::int64_t offset)
{
    // Counts all records before reading any: 3 supports on runs and 2 support nodes make 5
    // records, or 120 bytes.
    std::int64_t records = static_cast<std::int64_t>(NodeSupports.size());
    for (const TRunResult& run : RunResults) {
        if (!run.MatchesRun(true))
            return false;
        records += static_cast<std::int64_t>(run.Supports.size());
    }
    // Subtracting from the length avoids an overflow of offset plus size. With 120 bytes needed in
    // a file of 1000, offset 880 is the last one accepted; a file shorter than the records gives a
    // negative limit and is refused too.
    if (offset < 0 || offset > file.GetLength() - 24 * records)
        return false;
    file.Seek(offset);
    for (TRunResult& run : RunResults)
        if (!run.ReadSupportLoads(file))
            return false;
    if (!ReadItemBytes(file, 24 * NodeSupports.size()))
        return false;
    // Points into ItemBytes and holds only until the buffer is resized. Each record is six 4-byte
    // floats, hence the step of 24.
    const unsigned char* at = ItemBytes.data();
    for (TSupportResult& record : NodeSupports) {
        DecodeFloats(at, record.Loads, 6);
        at += 24;
    }
    return true;
}

bool TResAsStac::ReadItemBytes(TResultFile& file, std::size_t size)
{
    // Tested before the resize, so a size beyond the file's end never causes an allocation.
    if (static_cast<std::int64_t>(size) > file.GetRemaining())
        return false;
    ItemBytes.resize(size);
    return file.Read(ItemBytes.data(), size);
}

bool TResAsStac::ReadRunPoints(bool second)
{
    // Stops at the first run that fails; the runs before it already hold the new item.
    for (TRunResult& run : RunResults)
        if (!(second ? run.ReadSecondArray(MainFile) : run.ReadDisplacements(MainFile)))
            return false;
    return true;
}

bool TResAsStac::ReadRunForces()
{
    for (TRunResult& run : RunResults)
        if (!run.ReadForces(MainFile))
            return false;
    return true;
}

namespace {

// Bounds-checked lookup shared by the point getters. The pointer leads into the run's own array,
// so reading another item changes the values behind it or may invalidate it.
const TSixValues* PointIn(const std::vector<TRunResult>& runs, std::int32_t run, std::int32_t point, bool second)
{
    if (run < 0 || static_cast<std::size_t>(run) >= runs.size())
        return nullptr;
    const std::vector<TSixValues>& values =
        second ? runs[static_cast<std::size_t>(run)].SecondValues : runs[static_cast<std::size_t>(run)].Displacements;
    if (point < 0 || static_cast<std::size_t>(point) >= values.size())
        return nullptr;
    return &values[static_cast<std::size_t>(point)];
}

std::int32_t IndexOf(const std::vector<std::int32_t>& codes, std::int32_t code)
{
    const auto it = std::find(codes.begin(), codes.end(), code);
    return it == codes.end() ? -1 : static_cast<std::int32_t>(it - codes.begin());
}

} // namespace

const TSixValues* TResAsStac::GetPointDisplacement(std::int32_t run, std::int32_t point) const
{
    return PointIn(RunResults, run, point, false);
}

CVector3D TResAsStac::GetScaledDisplacement(std::int32_t run, std::int32_t point, float sx, float sy, float sz) const
{
    const TSixValues* values = GetPointDisplacement(run, point);
    if (values == nullptr)
        return CVector3D(0.0f, 0.0f, 0.0f);
    // Only the first three of the six values, the translations, are scaled and returned.
    return CVector3D(values->Values[0] * sx, values->Values[1] * sy, values->Values[2] * sz);
}

// Velocities and accelerations share the runs' second array, so this and GetPointAcceleration give
// the same values: those of whichever was read last.
const TSixValues* TResAsStac::GetPointVelocity(std::int32_t run, std::int32_t point) const
{
    return PointIn(RunResults, run, point, true);
}

const TSixValues* TResAsStac::GetPointAcceleration(std::int32_t run, std::int32_t point) const
{
    return PointIn(RunResults, run, point, true);
}

void TResAsStac::CopyPointArraysTo(CResult& target, bool second) const
{
    // The lists may differ in length; runs are paired by index and the surplus is ignored.
    const std::size_t runs = std::min(RunResults.size(), target.RunResults.size());
    for (std::size_t i = 0; i < runs; ++i) {
        const TRunResult& from = RunResults[i];
        TRunResult& to = target.RunResults[i];
        if (from.PointCount != to.PointCount)
            continue;
        (second ? to.SecondValues : to.Displacements) = second ? from.SecondValues : from.Displacements;
    }
}

void TResAsStac::CopyDisplacementsTo(CResult& target) const
{
    CopyPointArraysTo(target, false);
}

void TResAsStac::CopyVelocitiesTo(CResult& target) const
{
    CopyPointArraysTo(target, true);
}

void TResAsStac::CopyAccelerationsTo(CResult& target) const
{
    CopyPointArraysTo(target, true);
}

const std::vector<TElementResult>* TResAsStac::ElementsAtPoint(std::int32_t run, std::int32_t point) const
{
    if (run < 0 || static_cast<std::size_t>(run) >= RunResults.size())
        return nullptr;
    const std::vector<TElementResult>& elements = RunResults[static_cast<std::size_t>(run)].Elements;
    // A point index equal to the element count is valid, since n elements have n + 1 points: 4
    // elements accept points 0 to 4.
    if (elements.empty() || point < 0 || static_cast<std::size_t>(point) > elements.size())
        return nullptr;
    return &elements;
}

bool TResAsStac::GetPointStressPairs(std::int32_t run, std::int32_t point, float left[2], float right[2]) const
{
    const std::vector<TElementResult>* found = ElementsAtPoint(run, point);
    if (found == nullptr)
        return false;
    const std::vector<TElementResult>& elements = *found;
    const auto p = static_cast<std::size_t>(point);
    // Both indexes are clamped to stay inside the array at the run's ends. With 4 elements, point
    // 2 takes the end of element 1 and the start of element 2; point 0 takes the start of element
    // 0 for both sides, and point 4 the end of element 3.
    const TElementResult& before = elements[p == 0 ? 0 : p - 1];
    const TElementResult& after = elements[p == elements.size() ? p - 1 : p];
    if (p == 0) {
        left[0] = after.StartStress;
        left[1] = after.StartAllowable;
    } else {
        left[0] = before.EndStress;
        left[1] = before.EndAllowable;
    }
    if (p == elements.size()) {
        right[0] = before.EndStress;
        right[1] = before.EndAllowable;
    } else {
        right[0] = after.StartStress;
        right[1] = after.StartAllowable;
    }
    return true;
}

// Gives the position in the stage list, the first one if a code is repeated, or -1 when it is
// absent.
std::int32_t TResAsStac::FindDisplacementStage(std::int32_t code) const
{
    return IndexOf(DisplacementStages, code);
}

std::int32_t TResAsStac::FindForceStage(std::int32_t code) const
{
    return IndexOf(ForceStages, code);
}

bool TResAsStac::OpenMainFile(const std::string& basePath, const char* extension)
{
    const std::string path = FindFileNoCase(basePath + extension);
    if (path.empty() || !MainFile.Open(path.c_str()))
        return false;
    if (ReadFileHead(MainFile))
        return true;
    // Closing makes IsOpen false, which the record readers rely on to reject any later request.
    MainFile.Close();
    return false;
}

void TResAsStac::Refuse(const std::string& basePath, const char* extension, const char* reason)
{
    // The user is told once per object, while the lists are emptied on every call.
    if (!Refused)
        RefuseResultFile(basePath, extension, reason);
    Refused = true;
    HeaderWords.clear();
    DisplacementStages.clear();
    ForceStages.clear();
    StressStages.clear();
    SupportLoadStages.clear();
    GroupCount = 0;
}

void TResAsStac::SetAnalysisKind(std::int32_t kind, const char* label)
{
    AnalysisKind = kind;
    // A label longer than 39 characters is cut, and the text stays NUL-terminated.
    std::snprintf(AnalysisKindLabel, sizeof AnalysisKindLabel, "%s", label);
}

bool TResAsStac::ReadRunAndTeeStresses()
{
    for (TRunResult& run : RunResults)
        if (!run.ReadStresses(MainFile))
            return false;
    // The tees' pairs all arrive, or none is taken.
    if (static_cast<std::int64_t>(8 * Tees.size()) > MainFile.GetRemaining())
        return false;
    for (TTeeResult& tee : Tees)
        if (!tee.Read(MainFile))
            return false;
    // A model without tees still succeeds, with the flag false.
    HasTeeValues = !Tees.empty();
    return true;
}

namespace {
// The record sizes rest on counts taken at construction, so a run that has changed since would
// make the reads go out of step with the file.
bool RunsKeepTheirShape(const std::vector<TRunResult>& runs)
{
    for (const TRunResult& run : runs)
        if (!run.MatchesRun(false))
            return false;
    return true;
}
} // namespace

bool TResAsStac::ReadPointRecordAt(std::int64_t offset, bool second)
{
    // Each point takes 24 bytes; the total is widened to 64 bits before the multiplication so that
    // a large model cannot overflow it.
    if (offset < 0 || !MainFile.IsOpen() || offset > MainFile.GetLength() - 24 * std::int64_t{PointTotal} ||
        !RunsKeepTheirShape(RunResults))
        return false;
    MainFile.Seek(offset);
    return ReadRunPoints(second);
}

bool TResAsStac::ReadForceRecordAt(std::int64_t offset)
{
    // Each element takes 48 bytes, six floats for each of its two ends.
    if (offset < 0 || !MainFile.IsOpen() || offset > MainFile.GetLength() - 48 * std::int64_t{ElementTotal} ||
        !RunsKeepTheirShape(RunResults))
        return false;
    MainFile.Seek(offset);
    return ReadRunForces();
}

bool TResAsStac::ReadStressRecordAt(std::int64_t offset)
{
    // Per element a stress and an allowable at both ends, 16 bytes, then 8 per tee: 100 elements
    // and 3 tees need 1624 bytes.
    const std::int64_t size = 16 * std::int64_t{ElementTotal} + 8 * static_cast<std::int64_t>(Tees.size());
    if (offset < 0 || !MainFile.IsOpen() || offset > MainFile.GetLength() - size || !RunsKeepTheirShape(RunResults))
        return false;
    MainFile.Seek(offset);
    return ReadRunAndTeeStresses();
}
