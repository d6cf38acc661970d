/*
 * Carries a pipe's own values through copying, multiple selection, undo, byte buffers and text,
 * and derives weights and ovality from them. Nearly all value-by-value work goes through
 * ForEachPipeValue, with one bit pattern marking a value as not given; the buffer has its own
 * list, BufferWords. For a selection, MarkDifferences blanks what differs in a template,
 * MatchesGiven compares against it, and AssignGiven writes its given values. ApplyGiven reports to
 * the undo record what AssignGiven would change, so it has to run before it. Tees and vessels are
 * looked up at the nodes of the pipe's ends, the rigid ring in its start section.
 */
#include "Pipe.h"

#include <cmath>
#include <cstdio>
#include <array>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include "ElementColors.h"
#include "FileBlocks.h"
#include "Ground.h"
#include "GroundProps.h"
#include "Node.h"
#include "Pipeline.h"
#include "QuantityInfo.h"
#include "RigidRing.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "Troinik.h"
#include "UndoRecord.h"
#include "UnitGroup.h"
#include "UnitTables.h"
#include "Vessel.h"

namespace {
// As a float this is a NaN, as an integer 2147483647. One pattern thus serves both kinds of 4-byte
// value, and tests for it must compare bits.
constexpr std::uint32_t NotGivenBits = 0x7FFFFFFF;

// Copying the bytes reads a float or an integer alike without breaking the aliasing rules; the
// argument must point to at least 4 bytes.
std::uint32_t Bits(const void* value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, value, sizeof bits);
    return bits;
}

bool IsGiven(const void* value)
{
    return Bits(value) != NotGivenBits;
}

void MakeNotGiven(void* value)
{
    std::memcpy(value, &NotGivenBits, sizeof NotGivenBits);
}

// Reals: unequal or unordered; integers: unequal.
bool Differs(const float& a, const float& b)
{
    return !(a == b);
}

bool Differs(const std::int32_t& a, const std::int32_t& b)
{
    return a != b;
}

// Visits the 30 own values of two pipes pairwise, in their stored order,
// the tee-detail role last.
template <class A, class B, class F>
void ForEachPipeValue(A& a, B& b, F&& visit)
{
    // The visitors are generic lambdas because the values mix floats and 32-bit integers. A new
    // value has to be added here to take part in assigning, merging, comparing and undo, and
    // separately in BufferWords to reach the buffer.
    visit(a.Dh, b.Dh);
    visit(a.S, b.S);
    visit(a.C1, b.C1);
    visit(a.C11, b.C11);
    visit(a.C12, b.C12);
    visit(a.C2, b.C2);
    visit(a.C3, b.C3);
    visit(a.Delta1, b.Delta1);
    visit(a.Delta2, b.Delta2);
    visit(a.V1, b.V1);
    visit(a.V2, b.V2);
    visit(a.Qmat, b.Qmat);
    visit(a.Qiso, b.Qiso);
    visit(a.Siso, b.Siso);
    visit(a.Afre, b.Afre);
    visit(a.Pa, b.Pa);
    visit(a.Epsb, b.Epsb);
    visit(a.Teta0, b.Teta0);
    visit(a.Kub, b.Kub);
    visit(a.Khs, b.Khs);
    visit(a.Ro, b.Ro);
    visit(a.TetaVtu, b.TetaVtu);
    visit(a.Lef, b.Lef);
    visit(a.Ny1, b.Ny1);
    visit(a.GorVyra, b.GorVyra);
    visit(a.LOd, b.LOd);
    visit(a.Ksi0, b.Ksi0);
    visit(a.Umax, b.Umax);
    visit(a.Lm, b.Lm);
    visit(a.TeeDetailRole, b.TeeDetailRole);
}

// The value words of the buffer record, in its order.
template <class P>
auto BufferWords(P& p)
{
    using Word = std::conditional_t<std::is_const_v<P>, const void*, void*>;
    // Saving and loading both walk this array, so its order is the buffer layout. It differs from
    // the visiting order near the end, where GorVyra comes before LOd, and Lef and Ny1 close the
    // list. TeeDetailRole is not among the 29 words.
    return std::array<Word, 29>{&p.Dh,    &p.S,    &p.C1,      &p.C11,     &p.C12,  &p.C2,   &p.C3,    &p.Delta1,
                                &p.Delta2, &p.V1,   &p.V2,      &p.Qmat,    &p.Qiso, &p.Siso, &p.Afre,  &p.Pa,
                                &p.Epsb,  &p.Teta0, &p.Kub,    &p.Khs,     &p.Ro,   &p.TetaVtu, &p.GorVyra,
                                &p.LOd,   &p.Ksi0, &p.Umax,    &p.Lm,      &p.Lef,  &p.Ny1};
}

// The kinds that carry the non-circular section's distributed loads.
constexpr int NkolcKind = 105;
constexpr int ElbowKind = 102;

const char* YesNo(std::int32_t value)
{
    return value != 0 ? "Есть" : "Нет";
}

void CopyText(char* buffer, std::size_t size, const char* text)
{
    if (size == 0)
        return;
    // The text goes in as an argument, so a percent sign in it is harmless, and a text that is too
    // long is cut and still terminated.
    std::snprintf(buffer, size, "%s", text);
}

// The node at a run end; null for a section inside the run.
TNode* NodeAtRunEnd(const TSection* section)
{
    return section != nullptr && section->IsAtNode() ? section->FindNode() : nullptr;
}

template <class T>
T* FirstOfClass(const TNode* node)
{
    if (node == nullptr)
        return nullptr;
    // The order of the node's element list decides which one is found, and objects of derived
    // classes match too.
    for (TElement* element : node->Elements)
        if (auto* found = dynamic_cast<T*>(element))
            return found;
    return nullptr;
}
} // namespace

TPipe::TPipe() = default;

TPipe::~TPipe() = default;

TElement* TPipe::CreateNew() const
{
    return new TPipe();
}

CVector3D TPipe::GetDisplayColor(bool bodies) const
{
    // A pipe of a tee detail is drawn in the tee's colours.
    return ElementTableColor(IsAtType2Tee() ? ColorTrn : ColorPipe, bodies);
}

TElement* TPipe::Clone() const
{
    // CreateNew is virtual, so a derived class gets a copy of its own type. The cast relies on
    // each override returning a TPipe. Only the pipe's own values follow, not the common segment
    // data.
    auto* copy = static_cast<TPipe*>(CreateNew());
    copy->AssignPipeAttrib(this);
    return copy;
}

int TPipe::GetDataSize() const
{
    // SavePipeBuffer writes 29 words of 4 bytes, 116 in all, after the segment's part, and the
    // size announced here has to cover them.
    return TSegment::GetDataSize() + PipeBufferExtra;
}

void TPipe::SaveToBuffer(char*& cursor) const
{
    TSegment::SaveToBuffer(cursor);
    SavePipeBuffer(cursor);
}

void TPipe::LoadFromBuffer(const char*& cursor)
{
    TSegment::LoadFromBuffer(cursor);
    LoadPipeBuffer(cursor);
}

void TPipe::SavePipeBuffer(char*& cursor) const
{
    for (const void* word : BufferWords(*this))
        WriteMemoryBlock(cursor, word, 4);
}

void TPipe::LoadPipeBuffer(const char*& cursor)
{
    for (void* word : BufferWords(*this))
        ReadMemoryBlock(cursor, word, 4);
}

float TPipe::GetInsulatedDiameter() const
{
    // The insulation lies on both sides of the pipe: Dh 219 with Siso 50 gives 319.
    return Dh + 2.0f * Siso;
}

float TPipe::GetDiameter() const
{
    return Dh;
}

void TPipe::AssignPipeAttrib(const TPipe* other)
{
    if (other == nullptr || other == this)
        return;
    // A plain copy of both value blocks, which also takes over values marked as not given.
    // TeeDetailRole belongs to neither block and is copied by itself.
    static_cast<TPipeAttrib&>(*this) = *other;
    static_cast<TGorVyra&>(*this) = *other;
    TeeDetailRole = other->TeeDetailRole;
}

void TPipe::AssignGivenPipeAttrib(const TPipe* other)
{
    if (other == nullptr || other == this)
        return;
    // A value the source lacks leaves this pipe's value alone: a template with Dh 219 and no S,
    // assigned to a pipe of 159 and 6, makes it 219 and 6.
    ForEachPipeValue(*this, *other, [](auto& mine, const auto& theirs) {
        if (IsGiven(&theirs))
            mine = theirs;
    });
}

void TPipe::MergePipeAttrib(const TPipe* other)
{
    if (other == nullptr || other == this)
        return;
    // Called once for each selected pipe, this leaves only the values they all share. With S 8
    // here and 6 in the other pipe, S becomes not given, and later pipes cannot bring it back.
    ForEachPipeValue(*this, *other, [](auto& mine, const auto& theirs) {
        if (IsGiven(&mine) && Differs(mine, theirs))
            MakeNotGiven(&mine);
    });
}

bool TPipe::PipeAttribDiffers(const TPipe* other) const
{
    if (other == nullptr)
        return false;
    bool differs = false;
    ForEachPipeValue(*this, *other, [&](const auto& mine, const auto& theirs) {
        // Both sides must be given for a difference to count, so a blank in a template matches
        // anything. The visit cannot stop early, hence the flag.
        if (IsGiven(&mine) && IsGiven(&theirs) && Differs(mine, theirs))
            differs = true;
    });
    return differs;
}

void TPipe::AssignGiven(const TElement* other)
{
    if (const auto* pipe = dynamic_cast<const TPipe*>(other)) {
        // A section copy makes a new pipe and assigns it once: the common
        // part goes with it, so a copied pipe keeps its material and loads.
        TSegment::AssignGiven(other);
        AssignGivenPipeAttrib(pipe);
        return;
    }
    if (other != nullptr && other->GetKindCode() == NkolcKind) {
        const auto* segment = dynamic_cast<const TSegment*>(other);
        // Only the three loads of each variant are taken from a non-circular section. If the cast
        // fails the loop does not start, and if the other section has fewer variants the call
        // throws.
        for (int i = 0; segment != nullptr && i < Loads.GetCount(); ++i) {
            if (i >= segment->Loads.GetCount())
                ThrowText("Нарушение дипазона");
            Loads[i].PipeQ1 = segment->Loads[i].PipeQ1;
            Loads[i].PipeQ2 = segment->Loads[i].PipeQ2;
            Loads[i].PipeQ3 = segment->Loads[i].PipeQ3;
        }
    }
}

void TPipe::MarkDifferences(const TElement* other)
{
    if (const auto* pipe = dynamic_cast<const TPipe*>(other))
        MergePipeAttrib(pipe);
}

bool TPipe::IsSameClass(const TElement* other) const
{
    // A cast to TPipe also accepts derived classes, so elbows have to be ruled out by their kind
    // code.
    if (other == nullptr || other->GetKindCode() == ElbowKind)
        return false;
    const auto* pipe = dynamic_cast<const TPipe*>(other);
    // Pipes with different roles in a tee detail count as different classes, even when all their
    // sizes agree.
    return pipe != nullptr && pipe->TeeDetailRole == TeeDetailRole;
}

bool TPipe::MatchesGiven(const TElement* other) const
{
    const auto* pipe = dynamic_cast<const TPipe*>(other);
    if (pipe == nullptr || other->GetKindCode() == ElbowKind)
        return false;
    return !PipeAttribDiffers(pipe);
}

bool TPipe::ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags)
{
    // Records what AssignGiven changes: with another non-circular section
    // its per-variant weights, with a pipe the segment's values too.
    if (other != nullptr && other->GetKindCode() == NkolcKind) {
        const auto* segment = dynamic_cast<const TSegment*>(other);
        bool changes = false;
        // Unlike AssignGiven, this stops quietly at the shorter of the two lists instead of
        // throwing.
        for (int i = 0; segment != nullptr && i < Loads.GetCount() && i < segment->Loads.GetCount(); ++i) {
            const TSegmentLoad& theirs = segment->Loads[i];
            TSegmentLoad& mine = Loads[i];
            for (auto [to, from] : {std::pair{&mine.PipeQ1, &theirs.PipeQ1}, std::pair{&mine.PipeQ2, &theirs.PipeQ2},
                                    std::pair{&mine.PipeQ3, &theirs.PipeQ3}}) {
                // Comparing bytes lets two loads that are both not given count as equal, which ==
                // would deny for NaN values.
                if (std::memcmp(to, from, sizeof *to) == 0)
                    continue;
                changes = true;
                // Without an undo record the method still answers whether anything would change.
                if (undo != nullptr)
                    undo->AddSnapshot(to, sizeof *to, UndoAllFlags);
            }
        }
        return changes;
    }
    const auto* pipe = dynamic_cast<const TPipe*>(other);
    if (pipe == nullptr)
        return false;
    // Both calls are made before the results are joined; written as one || expression, a change in
    // the segment part would keep the pipe's own values from being recorded.
    const bool segment = TSegment::ApplyGiven(other, undo, updateFlags);
    const bool own = RecordPipeAttribChanges(*pipe, undo);
    return segment || own;
}

bool TPipe::RecordPipeAttribChanges(const TPipe& other, TUndoRecord* undo)
{
    bool changes = false;
    ForEachPipeValue(*this, other, [&](auto& mine, const auto& theirs) {
        // The lambda sees floats and integers alike, so the role is recognised by its address,
        // compared as an untyped pointer.
        if (static_cast<const void*>(&mine) == static_cast<const void*>(&TeeDetailRole))
            return;
        // The same rule as in AssignGivenPipeAttrib: only given values are applied. A given value
        // over one that is not given counts as a change.
        if (IsGiven(&theirs) && Differs(mine, theirs)) {
            changes = true;
            if (undo != nullptr)
                undo->AddSnapshot(&mine, sizeof mine, UndoAllFlags);
        }
    });
    return changes;
}

bool TPipe::IsUndefined() const
{
    bool all = true;
    ForEachPipeValue(*this, *this, [&](const auto& mine, const auto&) {
        if (IsGiven(&mine))
            all = false;
    });
    return all;
}

void TPipe::SetUndefined()
{
    TSegment::SetUndefined();
    // The role is put back after the clearing because IsSameClass compares it; a blank template
    // would otherwise match no pipe by class.
    const std::int32_t role = TeeDetailRole;
    ForEachPipeValue(*this, *this, [](auto& mine, const auto&) { MakeNotGiven(&mine); });
    TeeDetailRole = role;
}

char* TPipe::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (quantity == nullptr || buffer == nullptr || size == 0)
        return TSegment::FormatValue(quantity, buffer, size);
    switch (quantity->id) {
    case 1130: {
        buffer[0] = '\0';
        // The size is shown only as a pair, so a mixed diameter or a mixed wall alone leaves the
        // text empty.
        if (!IsGiven(&Dh) || !IsGiven(&S))
            return buffer;
        float factor = 1.0f;
        const char* unit = "";
        if (const CUnitGroup* group = quantity->GetUnitGroup()) {
            factor = group->GetCurrentFactor();
            if (const char* name = group->GetCurrentName())
                unit = name;
        }
        // The factor is a divisor below, so a zero one is replaced by 1.
        if (factor == 0.0f)
            factor = 1.0f;
        // Stored values are divided by the unit's factor: 219 and 8 with factor 10 and unit name
        // cm give "21.9 x 0.8 cm". SetValue multiplies by the same factor on the way back.
        std::snprintf(buffer, size, "%g x %g %s", Dh / factor, S / factor, unit);
        return buffer;
    }
    case 1146:
    case 1153: {
        const std::int32_t value = quantity->id == 1146 ? Afre : GorVyra;
        CopyText(buffer, size, IsGiven(&value) ? YesNo(value) : "");
        return buffer;
    }
    default:
        return TSegment::FormatValue(quantity, buffer, size);
    }
}

bool TPipe::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    if (quantity == nullptr || quantity->id != 1130)
        return TElement::SetValue(quantity, text, number);
    float diameter = 0.0f;
    float wall = 0.0f;
    // Only a text that names both sizes changes them.
    if (text == nullptr || std::sscanf(text, "%g x %g", &diameter, &wall) != 2)
        return true;
    // The scan stops after the second number, so a trailing unit name is ignored and the current
    // factor applies whatever the text says. "21.9 x 0.8 cm" with factor 10 stores 219 and 8.
    float factor = 1.0f;
    if (const CUnitGroup* group = quantity->GetUnitGroup())
        factor = group->GetCurrentFactor();
    Dh = diameter * factor;
    S = wall * factor;
    return true;
}

void TPipe::MarkValueMixed(const TQuantityInfo* quantity, int index)
{
    if (quantity != nullptr && quantity->id == 1130) {
        // Both sizes are blanked together since this quantity shows them as one text, which
        // FormatValue then leaves empty.
        MakeNotGiven(&Dh);
        MakeNotGiven(&S);
        return;
    }
    TElement::MarkValueMixed(quantity, index);
}

namespace {
// When the node's junction is regular, whether the pipe is its branch.
void TellBranch(const TPipe& pipe, const TNode* node, bool* isBranch)
{
    if (isBranch == nullptr || node == nullptr || pipe.GetPipeline() == nullptr)
        return;
    // The branch is the last segment in the list. When the junction is not regular or the pipe has
    // no pipeline, isBranch is not written, so callers must set it beforehand.
    std::vector<TSegment*> segments;
    if (pipe.GetPipeline()->FindTeeRunsAtNode(node->GetNumber(), nullptr, &segments) == 0)
        *isBranch = !segments.empty() && segments.back() == &pipe;
}

// The first element of the class at the pipe's start node, else at its end
// node, that passes the test; only the first one of a node is looked at.
template <class T, class Test>
T* FindAtPipeEnds(const TPipe& pipe, bool* isBranch, Test passes)
{
    // The start node wins over the end node. Ends inside a run give a null node, which
    // FirstOfClass answers with null.
    for (const TNode* node : {NodeAtRunEnd(pipe.GetStartSection()), NodeAtRunEnd(pipe.GetEndSection())}) {
        T* found = FirstOfClass<T>(node);
        if (found != nullptr && passes(*found)) {
            TellBranch(pipe, node, isBranch);
            return found;
        }
    }
    return nullptr;
}

bool IsTeeDetail(const TTroinik& tee)
{
    return tee.Form == TeeFormDetail;
}
} // namespace

bool TPipe::IsAtType2Tee(bool* isBranch) const
{
    return FindAtPipeEnds<TTroinik>(*this, isBranch, IsTeeDetail) != nullptr;
}

TTroinik* TPipe::FindTee(bool* isBranch, bool detailOnly) const
{
    // With detailOnly false the first tee of a node is accepted whatever its form; with it true
    // the search is that of IsAtType2Tee.
    return FindAtPipeEnds<TTroinik>(*this, isBranch,
                                    [detailOnly](const TTroinik& tee) { return !detailOnly || IsTeeDetail(tee); });
}

TVessel* TPipe::FindVessel(bool* isBranch) const
{
    return FindAtPipeEnds<TVessel>(*this, isBranch, [](const TVessel&) { return true; });
}

TRigidRing* TPipe::FindRigidRing() const
{
    const TSection* start = GetStartSection();
    if (start == nullptr)
        return nullptr;
    for (TElement* element : start->Elements)
        if (auto* ring = dynamic_cast<TRigidRing*>(element))
            return ring;
    return nullptr;
}

// Returns null only when the pipe has no start section; an existing ring is returned as it is and
// no second one is made.
TRigidRing* TPipe::GetOrCreateRigidRing()
{
    if (TRigidRing* ring = FindRigidRing())
        return ring;
    TSection* start = GetStartSection();
    if (start == nullptr)
        return nullptr;
    auto* ring = new TRigidRing();
    ring->SetPipeline(nullptr);
    start->AttachElement(ring);
    return ring;
}

TRigidRing* TPipe::DetachRigidRing()
{
    TSection* start = GetStartSection();
    return start != nullptr ? dynamic_cast<TRigidRing*>(start->DetachRigidRing()) : nullptr;
}

namespace {
// Pi times 9.81e-6, as a single-precision float.
constexpr double WeightFactor = static_cast<double>(static_cast<float>(3.081902373604326e-05));
} // namespace

float TPipe::GetMaterialWeightPerLength() const
{
    // The wall's ring area times density and gravity, with Dh and S in mm. For 219 x 8 the radii
    // are 109.5 and 101.5, the squares differ by 1688, and a RhoMat of 7.85 gives about 0.408.
    const double r = 0.5 * static_cast<double>(Dh);
    const double inner = r - static_cast<double>(S);
    return static_cast<float>((r * r - inner * inner) * static_cast<double>(RhoMat) * WeightFactor);
}

float TPipe::GetProductWeightPerLength() const
{
    const double inner = 0.5 * static_cast<double>(Dh) - static_cast<double>(S);
    return static_cast<float>(inner * inner * static_cast<double>(RhoPro) * WeightFactor);
}

float TPipe::GetInsulationWeightPerLength() const
{
    // The same ring formula, now between the pipe's outer surface and the insulation's. Dh 219,
    // Siso 50 and RhoIso 0.1 give about 0.0415.
    const double r = 0.5 * static_cast<double>(Dh);
    const double outer = r + static_cast<double>(Siso);
    return static_cast<float>((outer * outer - r * r) * static_cast<double>(RhoIso) * WeightFactor);
}

float TPipe::GetInsulationDensity() const
{
    if (!IsGiven(&Dh) || !IsGiven(&S))
        return 0.0f;
    // The reverse of GetInsulationWeightPerLength: a Qiso of 0.0415 on Dh 219 with Siso 50 gives
    // back a density of about 0.1. Without insulation thickness the area is zero, and 0 is
    // returned instead of dividing by it.
    const double r = static_cast<double>(Dh) / 2.0;
    const double outer = r + static_cast<double>(Siso);
    const double area = M_PI * (outer * outer - r * r);
    if (area == 0.0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(Qiso) / 9.81e-6 / area);
}

float TPipe::GetOvality() const
{
    const TGround* ground = FindGround();
    const TPipeline* pipeline = GetPipeline();
    if (ground == nullptr || pipeline == nullptr)
        return -1.0f;
    // GrnZ counts the soils from 1, while the list counts from 0. In this method -1 stands for an
    // ovality that cannot be worked out.
    const int soilNumber = ground->GrnZ;
    if (soilNumber < 1 || soilNumber > pipeline->GroundPropsList.GetCount())
        return -1.0f;
    const TGroundProps* soil = pipeline->GroundPropsList.At(soilNumber - 1);
    if (soil == nullptr)
        return -1.0f;
    // fmax passes over a NaN, so one depth that is not given leaves the other in use. If both are
    // missing, the negated test below catches the NaN.
    const double h = static_cast<double>(std::fmax(ground->H1, ground->H2));
    if (!(h > 0.0))
        return -1.0f;
    // A trench angle of 0 (or one whose tangent is 0) leaves no slope to
    // spread the load on: no ovality, rather than an infinite width.
    const double tangent = std::tan(static_cast<double>(ground->GostAlfaO) * 0.017453292519943295);
    if (!(tangent != 0.0) || !std::isfinite(tangent))
        return -1.0f;
    // The soil load spreads along the trench slope: h 1000, an angle of 45 degrees and Dh 219 give
    // a width of 1219.
    const float width = static_cast<float>(h / tangent + static_cast<double>(Dh));
    if (!(width > 0.0f) || !std::isfinite(width))
        return -1.0f;
    const double L = width;
    const bool loose = soil->GRNTYPE < 4;
    const double c1 = loose ? -0.4 : -0.29;
    const double c2 = loose ? 2.5 : 3.45;
    // In both pairs c1 times c2 is close to -1, so the shape factor below tends to 1 for a shallow
    // cover and falls as h grows against the width. With h 1000, L 1219 and the first pair it is
    // about 0.85.
    const double v = std::exp(c1 * h / L);
    const double nu = static_cast<double>(Puass);
    const double wall = static_cast<double>(S) * 0.001;
    // The bending stiffness of the wall as a plate, E t^3 / (12 (1 - nu^2)), with the wall in
    // metres. It divides the load at the end, so a zero, negative or NaN stiffness ends the
    // calculation here.
    const float stiffness = static_cast<float>(wall * wall * wall * static_cast<double>(Er) / ((1.0 - nu * nu) * 12.0));
    if (!(stiffness > 0.0f) || !std::isfinite(stiffness))
        return -1.0f;
    const float radius = static_cast<float>((static_cast<double>(Dh) - static_cast<double>(S)) * 0.001 * 0.5);
    const float depth = static_cast<float>(h * 0.001);
    const float density = static_cast<float>(static_cast<double>(soil->RHO) * 1000.0);
    const double pressure = static_cast<double>(ground->GostKbf) * static_cast<double>(depth) *
                            (static_cast<double>(density) * 9.8100004196167e-06);
    const float shape = static_cast<float>((1.0 - v) * (L * c2 / h));
    const float loaded = static_cast<float>(static_cast<double>(shape) * pressure);
    const double r = radius;
    const float ovality = static_cast<float>(static_cast<double>(loaded) * 22.7 * r * r * r / static_cast<double>(stiffness));
    return std::isfinite(ovality) ? ovality : -1.0f;
}

bool TPipe::CheckOvality(float ovality) const
{
    // The value 100 asks for the pipe's ovality to be worked out here; other values are tested as
    // passed.
    if (ovality == 100.0f)
        ovality = GetOvality();
    // The limit never exceeds 5: TetaVtu 3 gives 3, TetaVtu 8 gives 5. If TetaVtu is not given,
    // fmin ignores the NaN and the limit is 5.
    return ovality <= std::fmin(TetaVtu, 5.0f);
}
