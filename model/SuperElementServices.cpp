// Services a run gives the project-file writer, the dynamic model and the
// soil records: pipe data along the run, valve pieces per interval, dynamic
// degrees of freedom and the soil references.
#include <algorithm>
#include <cstring>
#include <memory>

#include "Armature.h"
#include "DynLib.h"
#include "Ground.h"
#include "Mass.h"
#include "Pipe.h"
#include "SuperElement.h"
#include "UndoRecord.h"

namespace {
// Gathers and changes per-section data of a run for code outside it. Pipe data passes through
// TRunPipeData, which joins fields of the pipe with fields of its first load variant, so a pipe
// must have at least one variant to be read or written. The collecting methods append to the
// caller's lists without clearing them. SetDynamicDofs is the one method here that changes the
// run, and it records its changes when given an undo record.
constexpr const char* RangeText = "Нарушение дипазона";

// The reference points into the segment's own Loads, so use it before that list changes.
const TSegmentLoad& FirstVariant(const TSegment& segment)
{
    if (segment.Loads.IsEmpty())
        ThrowText(RangeText);
    return segment.Loads[0];
}

TRunPipeData PipeDataOf(const TPipe& pipe)
{
    const TSegmentLoad& load = FirstVariant(pipe);
    TRunPipeData data;
    data.Dh = pipe.Dh;
    data.S = pipe.S;
    data.C1 = pipe.C1;
    data.Qmat = pipe.Qmat;
    data.Qiso = pipe.Qiso;
    data.Siso = pipe.Siso;
    data.Q1 = load.PipeQ1;
    data.Q2 = load.PipeQ2;
    data.Q3 = load.PipeQ3;
    data.M3 = load.PipeM3;
    data.Qpro = load.PipeQpro;
    return data;
}

void ApplyPipeData(TPipe& pipe, const TRunPipeData& data)
{
    // Checked before the first write, so a pipe without variants is left untouched when the error
    // is raised.
    if (pipe.Loads.IsEmpty())
        ThrowText(RangeText);
    TSegmentLoad& load = pipe.Loads[0];
    pipe.Dh = data.Dh;
    pipe.S = data.S;
    pipe.C1 = data.C1;
    pipe.Qmat = data.Qmat;
    pipe.Qiso = data.Qiso;
    pipe.Siso = data.Siso;
    load.PipeQ1 = data.Q1;
    load.PipeQ2 = data.Q2;
    load.PipeQ3 = data.Q3;
    load.PipeM3 = data.M3;
    load.PipeQpro = data.Qpro;
}

// The not-given mark is a NaN pattern, which compares unequal even to itself, so the bits are
// compared instead of the values.
bool IsGiven(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits != 0x7FFFFFFFu;
}

// A value given in both that differs; not-given values never count.
bool PipeDataDiffers(const TRunPipeData& a, const TRunPipeData& b)
{
    // Reads the structure as a row of floats starting at Dh. Dh must therefore stay the first
    // member, and every member must be a float.
    const float* x = &a.Dh;
    const float* y = &b.Dh;
    for (std::size_t k = 0; k < sizeof(TRunPipeData) / sizeof(float); ++k)
        if (IsGiven(x[k]) && IsGiven(y[k]) && x[k] != y[k])
            return true;
    return false;
}

bool RefersTo(const TGround& soil, std::int32_t n)
{
    return soil.GrnO == n || soil.GrnZ == n || soil.GrnB == n;
}
} // namespace

bool TSuperElement::HasSoilRecord(std::int32_t n) const
{
    // A plain walk: the shared soil iterator may be in use by the caller.
    std::int32_t cursor = RunValueNotGiven;
    for (const TSection* section = NextSection(&cursor); section != nullptr; section = NextSection(&cursor))
        for (const TElement* element : section->Elements)
            if (const auto* soil = dynamic_cast<const TGround*>(element); soil != nullptr && RefersTo(*soil, n))
                return true;
    return false;
}

// An index past the end is brought back to the last section, and sections without a pipe are
// passed over. With pipes at 0 and 4, index 3 takes the data of 0. On false the target pipe is
// unchanged.
bool TSuperElement::CopyPipeDataAtOrBefore(std::int32_t i, TPipe& pipe) const
{
    if (i < 0)
        return false;
    for (std::int32_t k = std::min(i, GetSectionCount() - 1); k >= 0; --k)
        if (const auto* found = dynamic_cast<const TPipe*>(Sections[static_cast<std::size_t>(k)]->Segment)) {
            const TRunPipeData data = PipeDataOf(*found);
            ApplyPipeData(pipe, data);
            return true;
        }
    return false;
}

// The first pipe's data goes to the argument first and not to the lists; after that a pipe is
// listed only when it differs from the last one noted. Diameters 108, 108, 89, 108 at sections 0,
// 2, 5, 7 list 5 and 7 and return 2. A run without pipes returns -1, which keeps it apart from a
// run without changes.
int TSuperElement::CollectPipeChanges(std::vector<std::int32_t>& indices, std::vector<TRunPipeData>& pipes,
                                      TPipe& first) const
{
    bool found = false;
    TRunPipeData reference;
    int appended = 0;
    for (std::int32_t k = 0; k < GetSectionCount(); ++k) {
        const auto* pipe = dynamic_cast<const TPipe*>(Sections[static_cast<std::size_t>(k)]->Segment);
        if (pipe == nullptr)
            continue;
        const TRunPipeData data = PipeDataOf(*pipe);
        if (!found) {
            ApplyPipeData(first, data);
            reference = data;
            found = true;
        } else if (PipeDataDiffers(data, reference)) {
            reference = data;
            indices.push_back(k);
            pipes.push_back(data);
            ++appended;
        }
    }
    return found ? appended : -1;
}

// Cuts each valve's leg at its intermediate sections and shares the weights by interval length.
// Intervals of 1 and 3 with weight 200 and Kmat 1.1 give pieces of 55 and 165.
int TSuperElement::SplitValvesPerInterval(std::vector<std::int32_t>& indices, std::vector<TValvePiece>& valves) const
{
    int count = 0;
    for (std::int32_t v = 0; v < GetSectionCount(); ++v) {
        const auto* valve = dynamic_cast<const TArmature*>(Sections[static_cast<std::size_t>(v)]->Segment);
        if (valve == nullptr)
            continue;
        const TSegmentLoad& load = FirstVariant(*valve);
        const std::int32_t end = FindVertexAfter(v);
        if (end < 0)
            ThrowText(RangeText);
        float legLength = 0.0f;
        for (std::int32_t k = v; k < end; ++k)
            legLength += GetIntervalLength(k);
        const float weight = valve->Wmat + (valve->HasStem != 0 ? valve->Wstok : 0.0f);
        for (std::int32_t k = v; k < end; ++k) {
            // A leg of no length gives its whole weight to its one piece.
            const float share = legLength > 0.0f ? GetIntervalLength(k) / legLength : 1.0f / float(end - v);
            TValvePiece piece;
            piece.Wmat = weight * load.Kmat * share;
            piece.Wiso = valve->Wiso * load.Kiso * share;
            piece.Qpro = load.PipeQpro * load.Kpro * share;
            // Allowed loads apply where the valve joins its neighbours, so only the first and last
            // pieces carry them; with a single interval one piece is both.
            if (k == v || k == end - 1)
                std::memcpy(piece.AllowedLoads, valve->AllowedLoads, sizeof piece.AllowedLoads);
            indices.push_back(k);
            valves.push_back(piece);
            ++count;
        }
    }
    return count;
}

void TSuperElement::SetDynamicDofs(int flags, TUndoRecord* undo)
{
    // The stem's drive inertias of the valve whose leg holds section i.
    auto valveInertia = [this](std::int32_t i, float inertia[3]) {
        const std::int32_t v = IsVertex(i) ? i : FindVertexBefore(i);
        if (v < 0)
            return;
        const auto* valve = dynamic_cast<const TArmature*>(Sections[static_cast<std::size_t>(v)]->Segment);
        if (valve == nullptr || valve->HasStem == 0)
            return;
        // Wstok is a weight, so it is divided by gravity to get a mass. Each axis takes the
        // squares of the other two offsets: Wstok 98.1 with Xstok {0, 0, 500} adds 2.5, 2.5 and 0.
        const float mass = valve->Wstok / 9.81f;
        const float e1 = valve->Xstok[0] / 1000.0f;
        const float e2 = valve->Xstok[1] / 1000.0f;
        const float e3 = valve->Xstok[2] / 1000.0f;
        inertia[0] += (e3 * e3 + e2 * e2) * mass;
        inertia[1] += (e3 * e3 + e1 * e1) * mass;
        inertia[2] += (e2 * e2 + e1 * e1) * mass;
    };
    // Sets the switches at one place, where ~i again means an elbow's middle. Only places on
    // straight legs also count the valve stem.
    auto give = [&](std::int32_t place, bool plain) {
        float inertia[3] = {0.0f, 0.0f, 0.0f};
        if (const TMass* mass = FindMassAtSection(place)) {
            inertia[0] = mass->MassI1;
            inertia[1] = mass->MassI2;
            inertia[2] = mass->MassI3;
        }
        if (plain)
            valveInertia(place, inertia);
        TDynLib* dofs = nullptr;
        if (undo != nullptr) {
            // With undo the old record is taken out whole and a new one is made, so that undoing
            // can put the old one back. Without undo the existing record is overwritten.
            if (TDynLib* old = TakeDynLibAtSection(place))
                undo->AddObjectRemoved(old, UndoDefaultFlags);
        } else {
            dofs = FindDynLibAtSection(place);
        }
        if (dofs == nullptr) {
            auto created = std::make_unique<TDynLib>();
            // The new record is still owned here until the section accepts it; if it is refused,
            // it is freed on return.
            if (!AddDynLibAtSection(place, created.get()))
                return;
            dofs = created.release();
            if (undo != nullptr)
                undo->AddObjectAdded(dofs, UndoDefaultFlags);
        }
        for (int k = 0; k < 3; ++k) {
            dofs->Switches[k] = 1;
            // Only whether an inertia is zero matters, not its size: the stem example above gives
            // 1, 1, 0 for the last three switches.
            dofs->Switches[3 + k] = inertia[k] != 0.0f ? 1 : 0;
        }
    };
    // The run's first and last sections get no record. Bit 0x100 adds the elbow's ends and bit 1
    // its middle. Six sections with an elbow at 2 and flags 0x101 give places 1, 2, ~2, 3, 4;
    // flags 0 give only 1 and 4.
    for (std::int32_t i = 0; i + 1 < GetSectionCount(); ++i) {
        if (IsElbowAt(i)) {
            if ((flags & 0x100) != 0 && i != 0)
                give(i, false);
            if ((flags & 1) != 0)
                give(~i, false);
        } else if (i > 0 && IsElbowAt(i - 1)) {
            if ((flags & 0x100) != 0)
                give(i, false);
        } else if (i != 0) {
            give(i, true);
        }
    }
}
