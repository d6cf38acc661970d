// The soil element: defaults, copies, the multiple-selection merge and its
// records in project files and byte buffers.
#include "Ground.h"

#include <array>
#include <bit>
#include <cmath>
#include <tuple>
#include <utility>

#include "FileBlocks.h"
#include "Segment.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
constexpr std::int32_t NotGiven = 0x7FFFFFFF;
constexpr int TrenchKind = 1;
constexpr int BeddingKind = 2;
constexpr int LastLegacyDiameterRelease = 200603;
// With FirstGostRelease and LastNmRelease this bounds where a trench record holds Nm: up to 200601
// and again from 201606 to 202110. The releases between and after have none.
constexpr int LastOldNmRelease = 200601;
constexpr int FirstEndValuesRelease = 200909;
constexpr int FirstGostRelease = 201606;
constexpr int LastNmRelease = 202110;

bool IsGiven(std::int32_t value)
{
    return value != NotGiven;
}

// Compares bits because the mark, read as a float, is a NaN, and == would call it unequal even to
// itself.
bool IsGiven(float value)
{
    return std::bit_cast<std::int32_t>(value) != NotGiven;
}

// The fields of the trench model in the order of the buffer image.
template <class G>
auto TrenchFields(G& g)
{
    // Save and load both walk this tuple, so a change of order or membership changes the image.
    // LegacyDiameter is left out and does not travel through a buffer.
    return std::tuple{&g.H1, &g.H2, &g.B, &g.ReservedStart, &g.ReservedEnd, &g.KPH, &g.KP,
                      &g.GrnO, &g.GrnZ, &g.GrnB, &g.GostAlfaO, &g.GostKbf};
}

template <class G>
auto BeddingFields(G& g)
{
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::tuple{&g.Bedding[I]...};
    }(std::make_index_sequence<9>());
}

// Every field but the legacy diameter: what the merge marks.
template <class G>
auto MarkableFields(G& g)
{
    return std::tuple_cat(std::tuple{&g.GrnExist}, TrenchFields(g), BeddingFields(g));
}

template <class G>
auto AllFields(G& g)
{
    return std::tuple_cat(std::tuple{&g.LegacyDiameter}, MarkableFields(g));
}

template <class Tuple, class F>
void ForEach(const Tuple& fields, F&& visit)
{
    std::apply([&](auto*... field) { (visit(*field), ...); }, fields);
}

// The same field of two soil elements side by side.
template <class A, class B, class F>
void ForEachPair(const A& mine, const B& theirs, F&& visit)
{
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (visit(*std::get<I>(mine), *std::get<I>(theirs)), ...);
    }(std::make_index_sequence<std::tuple_size_v<A>>());
}

bool Same(float a, float b)
{
    return a == b;
}

bool Same(std::int32_t a, std::int32_t b)
{
    return a == b;
}

template <class T>
void Get(std::FILE* file, T& field)
{
    ReadFileBlock(file, &field, sizeof field);
}

template <class T>
void Put(std::FILE* file, const T& field)
{
    WriteFileBlock(file, &field, sizeof field);
}
} // namespace

TGround::TGround(TSection* where)
{
    SetDefaults();
    if (where != nullptr)
        AttachToSection(where);
}

void TGround::SetDefaults()
{
    // These values also stand in for what a project record lacks: a trench read from a release
    // before 201606 keeps 45 and 0.9.
    GrnExist = TrenchKind;
    LegacyDiameter = H1 = H2 = B = ReservedStart = ReservedEnd = KPH = 0.0f;
    KP = GrnO = GrnZ = GrnB = 0;
    GostAlfaO = 45.0f;
    GostKbf = 0.9f;
    for (float& c : Bedding)
        c = 0.0f;
}

TElement* TGround::CreateNew() const
{
    return new TGround();
}

TElement* TGround::Clone() const
{
    // The copy gets the fields alone and is not attached to a section; the caller owns it.
    auto* copy = new TGround();
    copy->Assign(*this);
    return copy;
}

void TGround::Assign(const TGround& other)
{
    ForEachPair(AllFields(*this), AllFields(other), [](auto& mine, const auto& theirs) { mine = theirs; });
}

void TGround::SwapEnds()
{
    std::swap(H1, H2);
    std::swap(ReservedStart, ReservedEnd);
}

float* TGround::FindFirstNm() const
{
    TSegment* segment = GetSegment();
    if (segment == nullptr)
        return nullptr;
    if (segment->Loads.IsEmpty())
        ThrowText("Нарушение дипазона");
    return &segment->Loads[0].Nm;
}

bool TGround::ReadFromStream(std::FILE* file, int version)
{
    // Values go into a local element first, so an exception midway leaves this one's fields as
    // they were.
    TGround read;
    float nm = 0.0f;
    bool hasNm = false;
    try {
        Get(file, read.GrnExist);
        if (read.GrnExist == BeddingKind) {
            for (float& c : read.Bedding)
                Get(file, c);
        } else if (read.GrnExist == TrenchKind) {
            // Field order and release tests must mirror WriteToStream. Release 200601 stores the
            // diameter, H1, B, ReservedStart, Nm and the five cushion and soil values, 44 bytes
            // with the kind; release 201910 stores both end values, Nm and the two Gost values but
            // no diameter, 56 bytes.
            if (version <= LastLegacyDiameterRelease)
                Get(file, read.LegacyDiameter);
            Get(file, read.H1);
            Get(file, read.B);
            Get(file, read.ReservedStart);
            if (version >= FirstEndValuesRelease) {
                Get(file, read.H2);
                Get(file, read.ReservedEnd);
            } else {
                if (version <= LastOldNmRelease) {
                    Get(file, nm);
                    hasNm = true;
                }
                read.H2 = read.H1;
                read.ReservedEnd = read.ReservedStart;
            }
            Get(file, read.KPH);
            Get(file, read.KP);
            Get(file, read.GrnO);
            Get(file, read.GrnZ);
            Get(file, read.GrnB);
            if (version >= FirstGostRelease && version <= LastNmRelease) {
                Get(file, nm);
                hasNm = true;
            }
            if (version >= FirstGostRelease) {
                Get(file, read.GostAlfaO);
                Get(file, read.GostKbf);
            }
        }
        // A NaN in a stored dimension (older files hold such records) leaves
        // the segment without a soil model rather than the project unread.
        bool damaged = false;
        for (float value : {read.LegacyDiameter, read.H1, read.H2, read.B, read.ReservedStart, read.ReservedEnd,
                            read.KPH})
            damaged = damaged || std::isnan(value);
        for (float c : read.Bedding)
            damaged = damaged || std::isnan(c);
        // Each field becomes zero, GrnExist included, and GostAlfaO and GostKbf lose their
        // defaults too; the read still succeeds.
        if (damaged)
            ForEach(AllFields(read), [](auto& field) { field = {}; });
        // Nm goes to the segment, not to this element. The lookup can throw, so it runs before
        // Assign, while this element is still unchanged.
        if (hasNm)
            if (float* target = FindFirstNm())
                *target = nm;
    } catch (const CTextError&) {
        return false;
    }
    Assign(read);
    return true;
}

void TGround::WriteToStream(std::FILE* file, int version) const
{
    Put(file, GrnExist);
    if (GrnExist == BeddingKind) {
        for (const float& c : Bedding)
            Put(file, c);
        return;
    }
    if (GrnExist != TrenchKind)
        return;
    // The reader expects the diameter up to this release; so it is written.
    if (version <= LastLegacyDiameterRelease)
        Put(file, LegacyDiameter);
    Put(file, H1);
    Put(file, B);
    Put(file, ReservedStart);
    // Releases before 200909 have no place for H2 and ReservedEnd, so unequal ends are lost: H1 =
    // 1.5 and H2 = 2.0 come back as 1.5 twice.
    if (version >= FirstEndValuesRelease) {
        Put(file, H2);
        Put(file, ReservedEnd);
    } else if (version <= LastOldNmRelease) {
        const float* nm = FindFirstNm();
        Put(file, nm != nullptr ? *nm : 0.0f);
    }
    Put(file, KPH);
    Put(file, KP);
    Put(file, GrnO);
    Put(file, GrnZ);
    Put(file, GrnB);
    if (version >= FirstGostRelease && version <= LastNmRelease) {
        // The slot is filled even without a segment, with zero, because the reader expects a float
        // here by release alone.
        const float* nm = FindFirstNm();
        Put(file, nm != nullptr ? *nm : 0.0f);
    }
    if (version >= FirstGostRelease) {
        Put(file, GostAlfaO);
        Put(file, GostKbf);
    }
}

// A bedding image takes 4 + 9 * 4 = 40 bytes, exactly the answer. A trench image takes 4 + 12 * 4
// = 52, so 56 is an upper bound and not the true length.
int TGround::GetDataSize() const
{
    if (GrnExist == TrenchKind)
        return 56;
    if (GrnExist == BeddingKind)
        return 40;
    return 4;
}

void TGround::SaveToBuffer(char*& cursor) const
{
    WriteMemoryBlock(cursor, &GrnExist, sizeof GrnExist);
    if (GrnExist == TrenchKind)
        std::apply([&](auto*... field) { (WriteMemoryBlock(cursor, field, sizeof *field), ...); },
                   TrenchFields(*this));
    else if (GrnExist == BeddingKind)
        WriteMemoryBlock(cursor, Bedding, sizeof Bedding);
}

void TGround::LoadFromBuffer(const char*& cursor)
{
    // The kind comes first because it decides how much follows. Loading goes straight into this
    // element, so the fields of a model not in the image keep their present values.
    ReadMemoryBlock(cursor, &GrnExist, sizeof GrnExist);
    if (GrnExist == TrenchKind)
        std::apply([&](auto*... field) { (ReadMemoryBlock(cursor, field, sizeof *field), ...); },
                   TrenchFields(*this));
    else if (GrnExist == BeddingKind)
        ReadMemoryBlock(cursor, Bedding, sizeof Bedding);
}

void TGround::AssignGiven(const TElement* other)
{
    const auto* soil = dynamic_cast<const TGround*>(other);
    if (soil == nullptr)
        return;
    ForEachPair(AllFields(*this), AllFields(*soil), [](auto& mine, const auto& theirs) {
        if (IsGiven(theirs))
            mine = theirs;
    });
}

void TGround::MarkDifferences(const TElement* other)
{
    const auto* soil = dynamic_cast<const TGround*>(other);
    if (soil == nullptr)
        return;
    const float legacy = LegacyDiameter;
    // Called for one element after another, this keeps only common values: H1 of 1.2 meeting 1.5
    // becomes not given, and a later 1.2 does not bring it back, because a marked field is
    // skipped.
    ForEachPair(AllFields(*this), AllFields(*soil), [](auto& mine, const auto& theirs) {
        if (IsGiven(mine) && !Same(mine, theirs))
            mine = std::bit_cast<std::remove_reference_t<decltype(mine)>>(NotGiven);
    });
    // LegacyDiameter is outside MarkableFields, so IsUndefined would not see a mark on it; its
    // value is put back.
    LegacyDiameter = legacy;
}

bool TGround::IsSameClass(const TElement* other) const
{
    return dynamic_cast<const TGround*>(other) != nullptr;
}

// Compares only the fields of the active model, so leftovers of the other model do not count, nor
// does LegacyDiameter. A not-given float is a NaN and equals nothing, so a trench with H1 not
// given does not match even its own copy.
bool TGround::MatchesGiven(const TElement* other) const
{
    const auto* soil = dynamic_cast<const TGround*>(other);
    if (soil == nullptr || soil->GrnExist != GrnExist)
        return false;
    switch (GrnExist) {
    case 0:
        return true;
    case TrenchKind: {
        bool equal = true;
        ForEachPair(TrenchFields(*this), TrenchFields(*soil),
                    [&](const auto& mine, const auto& theirs) { equal = equal && Same(mine, theirs); });
        return equal;
    }
    case BeddingKind:
        for (int i = 0; i < 9; ++i)
            if (!Same(Bedding[i], soil->Bedding[i]))
                return false;
        return true;
    default:
        return false;
    }
}

// Records old values and changes no field itself; the copying is left to AssignGiven. This must
// run first, or the snapshots would hold the new values. The answer tells only that the other
// element is a soil element, not that something differs.
bool TGround::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const auto* soil = dynamic_cast<const TGround*>(other);
    if (soil == nullptr)
        return false;
    // The bedding coefficients are snapshot too: AssignGiven copies them, and
    // undo must bring them back.
    ForEachPair(AllFields(*this), AllFields(*soil), [&](auto& mine, const auto& theirs) {
        if (IsGiven(theirs) && !Same(mine, theirs) && undo != nullptr)
            undo->AddSnapshot(&mine, sizeof mine, -1);
    });
    return true;
}

// One given field is enough to answer false; LegacyDiameter has no say.
bool TGround::IsUndefined() const
{
    bool undefined = true;
    ForEach(MarkableFields(*this), [&](const auto& field) { undefined = undefined && !IsGiven(field); });
    return undefined;
}

void TGround::SetUndefined()
{
    ForEach(MarkableFields(*this), [](auto& field) {
        field = std::bit_cast<std::remove_reference_t<decltype(field)>>(NotGiven);
    });
}
