/*
 * Reads lumped masses, natural frequencies and mode shapes from a set of result files that share
 * one base path, and spreads a mode over the result points of the runs. The constructor opens the
 * files; ReadHeader parses the header, checks its DOF count against the model, fills the masses
 * and, on request, loads the frequency list. The records are bare floats without labels, so
 * CountDynamicDofs, Allocate and Distribute have to agree on which directions exist and in what
 * order. ReadMode needs the DofCount and MassNodes left by ReadHeader, and FillModeShape calls
 * ReadMode itself.
 */
#include "ResFreq.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <utility>

#include "DynLib.h"
#include "Mass.h"
#include "MSE.h"
#include "Node.h"
#include "PipelineDoc.h"
#include "Result.h"
#include "ResultFiles.h"
#include "ResultMessages.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {
// The header layout changed with this release.
constexpr std::int32_t CompactHeaderRelease = 202405;
// Marks a translation that FillModeShape has not filled yet. Read as an IEEE 754 float it is a
// NaN, which compares unequal even to itself, so IsNotGiven has to compare bits, not values.
constexpr std::uint32_t NotGivenBits = 0x7FFFFFFF;
constexpr const char* BoundsText = "Нарашение границ массива";
constexpr const char* RangeText = "Нарушение дипазона";

// Folder and name are joined as they are, so the folder has to bring its own trailing separator.
std::string BaseOf(const TPipelineDoc* document)
{
    return document != nullptr ? document->GetFolder() + document->GetName() : std::string();
}

// A file that is not found just leaves the object closed; ReadHeader, ReadMasses, ReadMode and
// ReadFrequencyList test IsOpen later. The path that is opened is the one the lookup found, whose
// letter case may differ from the one built here.
void OpenSetFile(TResultFile& file, const std::string& basePath, const char* extension)
{
    const std::string path = FindFileNoCase(basePath + extension);
    if (!path.empty())
        file.Open(path.c_str());
}

// Leaves value untouched when the four bytes cannot be read.
bool ReadIntAt(const TResultFile& file, std::int64_t offset, std::int32_t& value)
{
    unsigned char bytes[4];
    if (!file.ReadAt(offset, bytes, sizeof bytes))
        return false;
    value = DecodeInt32(bytes);
    return true;
}

// n floats at the offset, n checked against the file before allocating.
bool ReadFloatsAt(const TResultFile& file, std::int64_t offset, std::int64_t n, std::vector<float>& out)
{
    // The offset is held against the length first, so the subtraction cannot go below zero. The
    // callers pass 32-bit counts, so n * 4 stays well inside 64 bits. A count of 0 succeeds with
    // an empty vector.
    if (n < 0 || offset < 0 || offset > file.GetLength() || n * 4 > file.GetLength() - offset)
        return false;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(n) * 4);
    if (n > 0 && !file.ReadAt(offset, bytes.data(), bytes.size()))
        return false;
    out.assign(static_cast<std::size_t>(n), 0.0f);
    DecodeFloats(bytes.data(), out.data(), out.size());
    return true;
}

// Only the first TMass on a node counts, even if the node carries several. CountDynamicDofs and
// Distribute both ask here, so they see the same inertias and agree on the node's rotations.
const TMass* FirstMassAt(const TPipeline* pipeline, std::int32_t number)
{
    const TNode* node = pipeline != nullptr ? pipeline->FindNode(number) : nullptr;
    if (node == nullptr)
        return nullptr;
    for (const TElement* element : node->Elements)
        if (const auto* mass = dynamic_cast<const TMass*>(element))
            return mass;
    return nullptr;
}

bool IsNotGiven(float value)
{
    return std::bit_cast<std::uint32_t>(value) == NotGivenBits;
}

} // namespace

std::int32_t ResultPointOfSignedSection(const TSuperElement& run, std::int32_t section)
{
    // The complement gives index 0 a negative form too: -1 stands for section 0 and -4 for section
    // 3. The elbow's middle lies two result points past the point returned for that section.
    return section >= 0 ? run.ResultPointOfSection(section, 0) : run.ResultPointOfSection(~section, 0) + 2;
}

std::vector<TDynamicPoint> CollectDynamicPoints(const TSuperElement& run)
{
    std::vector<TDynamicPoint> points;
    // NextDynLib moves the cursor along, and after each call it holds the signed section of the
    // element just returned. The order found here is the k index of TDynamicDofValues::Points, so
    // every user has to collect the points through this function.
    int cursor = RunValueNotGiven;
    while (const TDynLib* element = run.NextDynLib(&cursor)) {
        points.push_back({element, ResultPointOfSignedSection(run, cursor)});
    }
    return points;
}

TResFreq::TResFreq(TPipelineDoc* document) : TResFreq(BaseOf(document), document) {}

// Opens whatever exists of the set and parses nothing; the counts and arrays stay empty until
// ReadHeader or ReadFrequencies is called.
TResFreq::TResFreq(std::string basePath, TPipelineDoc* document) : BasePath(std::move(basePath)), Document(document)
{
    OpenSetFile(HeaderFile, BasePath, ".hfr");
    OpenSetFile(FrequencyFile, BasePath, ".frm");
    OpenSetFile(ProtocolFile, BasePath, ".prtf");
}

TResFreq::~TResFreq()
{
    FreeArrays();
}

// List and count change together here, because GetFrequency checks the mode against FrequencyCount
// before it indexes the list.
void TResFreq::SetFrequencies(std::vector<float> frequencies)
{
    Frequencies = std::move(frequencies);
    FrequencyCount = static_cast<std::int32_t>(Frequencies.size());
}

// Works out where the mass vector starts, as nothing in the header states it. The compact layout
// has only the node list in between: 5 mass nodes give 12 + 4 * 5 = 32. The older layout has
// further tables: with 5 nodes, a = 2, b = 1 and 15 DOF it is 116 + 20 + 20 + 44 + 6 + 150 = 356.
bool TResFreq::ReadHeaderFields(std::int64_t& massOffset)
{
    std::int32_t version = 0, massNodes = 0, dofs = 0, a = 0, b = 0;
    if (!ReadIntAt(HeaderFile, 0, version))
        return false;
    const bool compact = version >= CompactHeaderRelease;
    std::int64_t nodesOffset = 12;
    if (compact) {
        if (!ReadIntAt(HeaderFile, 4, massNodes) || !ReadIntAt(HeaderFile, 8, dofs))
            return false;
    } else {
        if (!ReadIntAt(HeaderFile, 8, a) || !ReadIntAt(HeaderFile, 16, massNodes) || !ReadIntAt(HeaderFile, 20, b) ||
            !ReadIntAt(HeaderFile, 24, dofs))
            return false;
        nodesOffset = 116;
    }
    // A negative count would move the computed offset backwards, so it is refused before any
    // offset is built from it.
    if (massNodes < 0 || dofs < 0 || a < 0 || b < 0)
        return false;
    std::vector<std::int32_t> nodes;
    HeaderFile.Seek(nodesOffset);
    if (!HeaderFile.ReadInt32s(nodes, massNodes))
        return false;
    massOffset = nodesOffset + 4 * static_cast<std::int64_t>(massNodes);
    if (!compact)
        massOffset += 4 * static_cast<std::int64_t>(massNodes) + 22 * static_cast<std::int64_t>(a) +
                      6 * static_cast<std::int64_t>(b) + 10 * static_cast<std::int64_t>(dofs);
    // The members are set only once the node list has been read, so a header that fails here
    // leaves the former counts and nodes in place.
    Version = version;
    MassNodeCount = massNodes;
    DofCount = dofs;
    MassNodes = std::move(nodes);
    return true;
}

bool TResFreq::ReadHeader(bool readFrequencies)
{
    // The old list goes first, so that each failure below leaves GetModeCount at 0.
    SetFrequencies({});
    if (!HeaderFile.IsOpen()) {
        // A file that does not exist is passed over silently with false; one that exists but could
        // not be opened is reported.
        if (!FindFileNoCase(BasePath + ".hfr").empty())
            RefuseResultFile(BasePath, ".hfr", "Ошибка при чтении файла!");
        return false;
    }
    std::int64_t massOffset = 0;
    if (!ReadHeaderFields(massOffset)) {
        RefuseResultFile(BasePath, ".hfr", "Ошибка при чтении файла!");
        return false;
    }
    // The model's count is taken over the header's mass nodes, so it can be made only after
    // ReadHeaderFields has stored them.
    const std::int32_t modelDofs = CountDynamicDofs();
    if (DofCount != modelDofs) {
        char detail[160];
        std::snprintf(detail, sizeof detail, "Ошибка в файле результатов: %d степеней свободы, в модели %d",
                      DofCount, modelDofs);
        RefuseResultFile(BasePath, ".hfr", detail);
        return false;
    }
    // Distribute writes by index and does not grow its target, so the arrays must be sized before
    // ReadMasses. The seek is needed because ReadMasses starts at the file's current position.
    AllocateMassArrays();
    HeaderFile.Seek(massOffset);
    // Nothing follows the mass vector.
    if (!ReadMasses() || HeaderFile.GetLength() != massOffset + 4 * static_cast<std::int64_t>(DofCount)) {
        RefuseResultFile(BasePath, ".hfr", "Ошибка при чтении файла!");
        return false;
    }
    if (!readFrequencies)
        return true;
    // The frequency file holds its two leading records and one per mode.
    std::vector<float> frequencies;
    // Each record is DofCount floats long, so the length follows from the number of modes: 15 DOF
    // and 4 modes make 60 * (2 + 4) = 360 bytes. A file cut short or with extra data is refused.
    if (!ReadFrequencyList(frequencies) ||
        FrequencyFile.GetLength() != 4 * static_cast<std::int64_t>(DofCount) * (2 + static_cast<std::int64_t>(frequencies.size()))) {
        RefuseResultFile(BasePath, ".frm", "Ошибка при чтении файла!");
        return false;
    }
    SetFrequencies(std::move(frequencies));
    AllocateModeArrays();
    return true;
}

// The count sits in the record after the first; with it the record holds at
// most N - 1 frequencies.
bool TResFreq::ReadFrequencyList(std::vector<float>& out) const
{
    if (!FrequencyFile.IsOpen())
        return false;
    const std::int64_t countOffset = 4 * static_cast<std::int64_t>(DofCount);
    std::int32_t count = 0;
    // The count takes one word of a record of DofCount words, hence the limit: with 15 DOF up to
    // 14 frequencies pass. With 0 DOF every count is refused.
    if (!ReadIntAt(FrequencyFile, countOffset, count) || count < 0 || count > DofCount - 1)
        return false;
    return ReadFloatsAt(FrequencyFile, countOffset + 4, count, out);
}

// Each mass node gives three translations, plus one rotation per nonzero inertia of its first
// mass; a node with only MassI2 set gives 4. The dynamic points of the runs and the modes of
// active matrix superelements are added. The sum is kept in 64 bits and capped, so it cannot wrap
// to a small number that happens to match the header.
std::int32_t TResFreq::CountDynamicDofs() const
{
    const TPipeline* pipeline = Document;
    std::int64_t count = 0;
    for (const std::int32_t number : MassNodes) {
        count += 3;
        if (const TMass* mass = FirstMassAt(pipeline, number))
            count += (mass->MassI1 != 0.0f) + (mass->MassI2 != 0.0f) + (mass->MassI3 != 0.0f);
    }
    if (pipeline != nullptr) {
        for (const TSuperElement* run : pipeline->GetRuns())
            for (const TDynamicPoint& point : CollectDynamicPoints(*run))
                count += point.Element->CountDofs();
        for (const TMSE* mse : pipeline->UMSEList)
            if (mse->Active != 0)
                count += mse->ModeCount;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(count, 0x7FFFFFFF));
}

// Sizes the arrays to the header's mass nodes and the model's present runs, all zero. A run
// without dynamic points still gets an empty entry, which keeps the run index equal to the model
// order. Without a document there are no point arrays.
void TResFreq::Allocate(TDynamicDofValues& target) const
{
    for (int d = 0; d < 6; ++d) {
        target.Nodes[d].assign(MassNodes.size(), 0.0f);
        target.Points[d].clear();
    }
    if (Document == nullptr)
        return;
    for (const TSuperElement* run : Document->GetRuns()) {
        const std::size_t k = CollectDynamicPoints(*run).size();
        for (int d = 0; d < 6; ++d)
            target.Points[d].emplace_back(k, 0.0f);
    }
}

void TResFreq::AllocateMassArrays()
{
    Allocate(Masses);
}

void TResFreq::AllocateModeArrays()
{
    Allocate(ModeValues);
}

void TResFreq::Distribute(const std::vector<float>& values, TDynamicDofValues& target, bool mode,
                          float* largest) const
{
    std::size_t cursor = 0;
    // Checks before each value is taken, so a model needing more values than the record holds ends
    // in a throw and not in a read past the vector.
    const auto next = [&]() {
        if (cursor >= values.size())
            ThrowText(BoundsText);
        return values[cursor++];
    };
    // Is handed translations only, so rotational inertias, which are in other units, do not enter
    // the largest mass.
    const auto keepLargest = [&](float x, float y, float z) {
        if (largest != nullptr)
            *largest = std::max({*largest, x, y, z});
    };
    const TPipeline* pipeline = Document;
    for (std::size_t i = 0; i < MassNodes.size(); ++i) {
        for (int d = 0; d < 3; ++d)
            target.Nodes[d].at(i) = next();
        keepLargest(target.Nodes[0][i], target.Nodes[1][i], target.Nodes[2][i]);
        // An external node of a matrix superelement has all three rotations
        // in a mode, whatever mass it carries.
        if (mode && pipeline != nullptr && pipeline->FindMSEAtNode(MassNodes[i]) != nullptr) {
            for (int d = 3; d < 6; ++d)
                target.Nodes[d][i] = next();
            continue;
        }
        const TMass* mass = FirstMassAt(pipeline, MassNodes[i]);
        const float inertias[3] = {mass ? mass->MassI1 : 0.0f, mass ? mass->MassI2 : 0.0f, mass ? mass->MassI3 : 0.0f};
        // A direction without inertia takes no value from the record. With only MassI2 set the
        // node uses four values, X, Y, Z and RY, while RX and RZ become 0 and the next node starts
        // at the fifth.
        for (int d = 3; d < 6; ++d)
            target.Nodes[d][i] = inertias[d - 3] != 0.0f ? next() : 0.0f;
    }
    if (pipeline == nullptr)
        return;
    std::size_t r = 0;
    for (const TSuperElement* run : pipeline->GetRuns()) {
        const std::vector<TDynamicPoint> points = CollectDynamicPoints(*run);
        for (std::size_t k = 0; k < points.size(); ++k) {
            float v[6];
            for (int d = 0; d < 6; ++d) {
                // A direction switched off is stored as 0 without moving the cursor; moving it
                // would shift every later value by one.
                v[d] = points[k].Element->Switches[d] != 0 ? next() : 0.0f;
                target.Points[d].at(r).at(k) = v[d];
            }
            keepLargest(v[0], v[1], v[2]);
        }
        ++r;
    }
}

bool TResFreq::ReadMasses()
{
    LargestMass = 0.0f;
    if (!HeaderFile.IsOpen() || DofCount == 0)
        return true;
    std::vector<float> values;
    if (!ReadFloatsAt(HeaderFile, HeaderFile.GetPosition(), DofCount, values))
        return false;
    try {
        // Distribute may throw after filling part of the arrays, so they are reset to zero along
        // with the largest mass, and the caller gets false instead of the exception.
        Distribute(values, Masses, false, &LargestMass);
    } catch (const CTextError&) {
        AllocateMassArrays();
        LargestMass = 0.0f;
        return false;
    }
    return true;
}

bool TResFreq::ReadMode(std::int32_t mode)
{
    if (!FrequencyFile.IsOpen() || mode < 0)
        return false;
    // Two records precede the modes: with 15 DOF, mode 0 starts at byte 120 and mode 1 at 180. The
    // record is read before the arrays are reset, so a failed read keeps the mode values shown
    // before.
    const std::int64_t offset = 4 * static_cast<std::int64_t>(DofCount) * (static_cast<std::int64_t>(mode) + 2);
    std::vector<float> values;
    if (!ReadFloatsAt(FrequencyFile, offset, DofCount, values))
        return false;
    // Laid out for the model as it is now: after an edit that added
    // dynamic points the record runs out, which is told as a bounds fault.
    AllocateModeArrays();
    Distribute(values, ModeValues, true, nullptr);
    return true;
}

std::int32_t TResFreq::GetFrequencyCount()
{
    std::vector<float> frequencies;
    if (!ReadFrequencies(frequencies))
        return -1;
    return FrequencyCount;
}

bool TResFreq::ReadFrequencies(std::vector<float>& out)
{
    std::int32_t version = 0, dofs = 0;
    if (!ReadIntAt(HeaderFile, 0, version) || !ReadIntAt(HeaderFile, version > 202404 ? 8 : 24, dofs) || dofs < 0)
        return false;
    // DofCount is stored before the list is read because ReadFrequencyList derives its offset from
    // it. It keeps the new value even if the list then fails.
    DofCount = dofs;
    std::vector<float> frequencies;
    if (!ReadFrequencyList(frequencies))
        return false;
    // Copied, since the next line moves the list into the object.
    out = frequencies;
    SetFrequencies(std::move(frequencies));
    return true;
}

bool TResFreq::FillModeShape(std::int32_t mode, CResult& target)
{
    // The mode is read before target is touched, which is what leaves target unchanged when false
    // is returned.
    if (Document == nullptr || !ReadMode(mode))
        return false;
    const auto massNodeValue = [&](std::int32_t node, int d) {
        const auto it = std::find(MassNodes.begin(), MassNodes.end(), node);
        return it == MassNodes.end() ? 0.0f : ModeValues.Nodes[d][static_cast<std::size_t>(it - MassNodes.begin())];
    };
    std::vector<float> arc;
    std::size_t r = 0;
    for (const TSuperElement* run : Document->GetRuns()) {
        TRunResult* record = target.FindRun(static_cast<std::int32_t>(r));
        const std::int32_t n = run->ResultPointCount();
        // The target must hold a record for every run with room for all its result points;
        // otherwise this throws, and runs handled earlier keep their new shape.
        if (record == nullptr || n <= 0 || record->Displacements.size() < static_cast<std::size_t>(n))
            ThrowText(RangeText);
        if (arc.size() < static_cast<std::size_t>(n))
            arc.resize(static_cast<std::size_t>(n));
        std::int32_t p = RunValueNotGiven, j = 0, q = 0;
        CVector3D at, previous;
        bool first = true;
        while (run->NextResultPointPos(0, p, j, q, at)) {
            if (j < 0 || j >= n)
                ThrowText(RangeText);
            // Arc length is summed from the previous index, so the walk has to deliver the points
            // in rising order. The vector is shared by all runs and only grows; the walk writes it
            // afresh for each run.
            arc[static_cast<std::size_t>(j)] = first ? 0.0f : arc[static_cast<std::size_t>(j) - 1] + (at - previous).Length();
            previous = at;
            first = false;
        }
        record->ClearDisplacements();
        std::vector<TSixValues>& shape = record->Displacements;
        const std::vector<TDynamicPoint> points = CollectDynamicPoints(*run);
        for (const TDynamicPoint& point : points)
            if (point.ResultPoint < 0 || point.ResultPoint >= n)
                ThrowText(RangeText);
        for (int d = 0; d < 6; ++d) {
            // Translations start as not given, so that a true 0 at a dynamic point can be told
            // from a gap. Rotations are not marked and keep what ClearDisplacements left, except
            // at dynamic points.
            if (d < 3)
                for (std::int32_t k = 0; k < n; ++k)
                    shape[static_cast<std::size_t>(k)].Values[d] = std::bit_cast<float>(NotGivenBits);
            for (std::size_t k = 0; k < points.size(); ++k)
                if (points[k].Element->Switches[d] != 0)
                    shape[static_cast<std::size_t>(points[k].ResultPoint)].Values[d] = ModeValues.Points[d][r][k];
            if (d >= 3)
                continue;
            // Both ends are written after the dynamic points and so override them. An end that is
            // no mass node gets 0, which fixes the shape there. With both ends given, no gap can
            // be left open.
            shape[0].Values[d] = massNodeValue(run->GetStartNode(), d);
            shape[static_cast<std::size_t>(n) - 1].Values[d] = massNodeValue(run->GetEndNode(), d);
            std::int32_t given = 0;
            for (std::int32_t k = 1; k < n; ++k) {
                if (IsNotGiven(shape[static_cast<std::size_t>(k)].Values[d]))
                    continue;
                const float v0 = shape[static_cast<std::size_t>(given)].Values[d];
                const float v1 = shape[static_cast<std::size_t>(k)].Values[d];
                const float s0 = arc[static_cast<std::size_t>(given)];
                const float span = arc[static_cast<std::size_t>(k)] - s0;
                // Fills the gap between two given points linearly by arc length. With 0 at arc 0
                // and 8 at arc 4, a point at arc 1 gets 0 + 8 * 1 / 4 = 2. Coinciding points have
                // no span and take the earlier value, which avoids a division by zero.
                for (std::int32_t i = given + 1; i < k; ++i)
                    shape[static_cast<std::size_t>(i)].Values[d] =
                        span != 0.0f ? v0 + (v1 - v0) * (arc[static_cast<std::size_t>(i)] - s0) / span : v0;
                given = k;
            }
        }
        ++r;
    }
    return true;
}

// Works on the arrays in memory, so all six sums are 0 before a header has been read and after
// FreeArrays.
void TResFreq::GetTotalMass(float out[6]) const
{
    for (int d = 0; d < 6; ++d) {
        out[d] = 0.0f;
        for (const std::vector<float>& run : Masses.Points[d])
            for (const float value : run)
                out[d] += value;
        for (const float value : Masses.Nodes[d])
            out[d] += value;
    }
}

void TResFreq::DeleteFiles(const std::string& basePath)
{
    DeleteResultFiles(2, basePath);
}

void TResFreq::CopyFiles(const std::string& fromBasePath, const std::string& toBasePath)
{
    CopyResultFiles(2, fromBasePath, toBasePath);
}

// The files are closed first, so that this object holds none of them while they are removed. The
// arrays stay as they are.
void TResFreq::CloseAndDeleteFiles()
{
    HeaderFile.Close();
    FrequencyFile.Close();
    ProtocolFile.Close();
    DeleteFiles(BasePath);
}

// Version, DofCount, MassNodeCount and LargestMass are not reset here.
void TResFreq::FreeArrays()
{
    Masses = {};
    ModeValues = {};
    MassNodes.clear();
    SetFrequencies({});
}
