#include "RigidRing.h"

#include <cstring>
#include <string>

#include "DocumentGlobals.h"
#include "FileBlocks.h"
#include "NumberValidation.h"
#include "QuantityInfo.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "TextError.h"
#include "TextTools.h"
#include "UndoRecord.h"

namespace {
constexpr std::uint32_t NotGivenBits = 0x7FFFFFFF;
// Last release whose ring record carries the weld coefficient.
constexpr int LastWeldCoefficientRelease = 202110;

bool IsGiven(const void* value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, value, sizeof bits);
    return bits != NotGivenBits;
}

bool Differs(const float& a, const float& b)
{
    return !(a == b);
}

bool Differs(const std::int32_t& a, const std::int32_t& b)
{
    return a != b;
}

template <class A, class B, class F>
void ForEachRingValue(A& a, B& b, F&& visit)
{
    visit(a.Exist, b.Exist);
    visit(a.LC, b.LC);
    visit(a.LK, b.LK);
    visit(a.AK, b.AK);
    visit(a.IK, b.IK);
    visit(a.ECC, b.ECC);
}

// The variant-0 weld coefficient of the pipe the ring sits on; throws the
// range text when the pipe has no variant record.
float& WeldCoefficient(const TRigidRing& ring)
{
    TSegment* pipe = ring.GetSegment();
    if (pipe == nullptr || pipe->Loads.IsEmpty())
        ThrowText("Нарушение дипазона");
    return pipe->Loads[0].fil;
}

struct TRingCheck {
    float TRigidRingValues::*value;
    const char* key;
    const char* label;
};

const TRingCheck RingChecks[] = {
    {&TRigidRingValues::LC, "LC", "Расстояние между осями колец жесткости"},
    {&TRigidRingValues::LK, "LK", "Ширина поперечного сечения кольца жесткости"},
    {&TRigidRingValues::AK, "Ak", "Площадь поперечного сечения кольца жесткости"},
    {&TRigidRingValues::IK, "Ik", "Момент инерции поперечного сечения кольца жесткости"},
    {&TRigidRingValues::ECC, "Ecc",
     "Расстояние между центром тяжести поперечного сечения кольца жесткости и срединной поверхностью сечения трубы"},
};
} // namespace

TRigidRing::~TRigidRing() = default;

TElement* TRigidRing::CreateNew() const
{
    return new TRigidRing();
}

TElement* TRigidRing::Clone() const
{
    auto* copy = new TRigidRing();
    copy->Assign(*this);
    return copy;
}

void TRigidRing::Assign(const TRigidRing& other)
{
    if (&other == this)
        return;
    TMaterial::Assign(other);
    static_cast<TRigidRingValues&>(*this) = other;
}

bool TRigidRing::DiffersFrom(const TRigidRing& other) const
{
    bool differs = false;
    ForEachRingValue(*this, other, [&](const auto& mine, const auto& theirs) {
        if (Differs(mine, theirs))
            differs = true;
    });
    return differs || TMaterial::DiffersGiven(other);
}

bool TRigidRing::ReadFromStream(std::FILE* file, int version)
{
    if (!TMaterial::ReadFromStream(file, version))
        return false;
    try {
        float* values[] = {&LC, &LK, &AK, &IK, &ECC};
        for (float* value : values)
            ReadFileBlock(file, value, sizeof *value);
        if (version <= LastWeldCoefficientRelease) {
            float weld = 0.0f;
            ReadFileBlock(file, &weld, sizeof weld);
            WeldCoefficient(*this) = weld;
        }
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TRigidRing::WriteToStream(std::FILE* file, int version) const
{
    TMaterial::WriteToStream(file, version, GetPipeline());
    const float values[] = {LC, LK, AK, IK, ECC};
    WriteFileBlock(file, values, sizeof values);
    if (version <= LastWeldCoefficientRelease) {
        const float weld = WeldCoefficient(*this);
        WriteFileBlock(file, &weld, sizeof weld);
    }
}

int TRigidRing::GetDataSize() const
{
    return RigidRingBufferSize;
}

void TRigidRing::SaveToBuffer(char*& cursor) const
{
    TMaterial::WriteToBuffer(cursor);
    WriteMemoryBlock(cursor, static_cast<const TRigidRingValues*>(this), sizeof(TRigidRingValues));
}

void TRigidRing::LoadFromBuffer(const char*& cursor)
{
    TMaterial material;
    material.ReadFromBuffer(cursor);
    material.PolymerFlag = material.MatType > 5 ? 1 : 0;
    TMaterial::Assign(material);
    ReadMemoryBlock(cursor, static_cast<TRigidRingValues*>(this), sizeof(TRigidRingValues));
}

void TRigidRing::AssignGiven(const TElement* other)
{
    const auto* ring = dynamic_cast<const TRigidRing*>(other);
    if (ring == nullptr || ring == this)
        return;
    TMaterial::AssignGivenValues(*ring);
    ForEachRingValue(*this, *ring, [](auto& mine, const auto& theirs) {
        if (IsGiven(&theirs))
            mine = theirs;
    });
}

void TRigidRing::MarkDifferences(const TElement* other)
{
    const auto* ring = dynamic_cast<const TRigidRing*>(other);
    if (ring == nullptr || ring == this)
        return;
    ForEachRingValue(*this, *ring, [](auto& mine, const auto& theirs) {
        if (IsGiven(&mine) && (!IsGiven(&theirs) || Differs(mine, theirs)))
            std::memcpy(&mine, &NotGivenBits, sizeof NotGivenBits);
    });
    TMaterial::MergeCommon(*ring);
}

bool TRigidRing::IsSameClass(const TElement* other) const
{
    return dynamic_cast<const TRigidRing*>(other) != nullptr;
}

bool TRigidRing::ApplyGiven(const TElement* other, TUndoRecord* undo, int)
{
    const auto* ring = dynamic_cast<const TRigidRing*>(other);
    if (ring == nullptr)
        return false;
    bool changes = TMaterial::RecordChanges(*ring, undo);
    ForEachRingValue(*this, *ring, [&](auto& mine, const auto& theirs) {
        if (IsGiven(&theirs) && Differs(mine, theirs)) {
            changes = true;
            if (undo != nullptr)
                undo->AddSnapshot(&mine, sizeof mine, UndoAllFlags);
        }
    });
    return changes;
}

void TRigidRing::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "LC,%G,\n", static_cast<double>(LC));
    FilePrintf(stream, "LK,%G,\n", static_cast<double>(LK));
    FilePrintf(stream, "AK,%G,\n", static_cast<double>(AK));
    FilePrintf(stream, "IK,%G,\n", static_cast<double>(IK));
    FilePrintf(stream, "ECC,%G,\n", static_cast<double>(ECC));
}

bool TRigidRing::CheckModel(std::FILE* stream, int)
{
    const TSuperElement* run = GetRun();
    const int runNumber = run != nullptr ? run->GetNumber() : 0;
    const int sectionIndex = section != nullptr ? section->GetIndex() : 0;
    bool passed = true;
    for (const TRingCheck& check : RingChecks) {
        std::string message;
        if (ValidateParameter(message, check.key, this->*check.value, 0.0f, 0.0f, 0, 2))
            continue;
        FilePrintf(stream, "[Ошибка] Участок №%d(%d). Труба: %s: %s\n", runNumber, sectionIndex, check.label,
                   message.c_str());
        ++CheckErrorCount;
        passed = false;
    }
    return passed;
}

bool TRigidRing::IsUndefined() const
{
    bool all = true;
    ForEachRingValue(*this, *this, [&](const auto& mine, const auto&) {
        if (IsGiven(&mine))
            all = false;
    });
    return all;
}

void TRigidRing::SetUndefined()
{
    TMaterial::SetUndefined();
    ForEachRingValue(*this, *this,
                     [](auto& mine, const auto&) { std::memcpy(&mine, &NotGivenBits, sizeof NotGivenBits); });
}

char* TRigidRing::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (quantity == nullptr || quantity->id != 1290 || buffer == nullptr || size == 0)
        return TElement::FormatValue(quantity, buffer, size);
    const char* text = !IsGiven(&Exist) ? "" : Exist != 0 ? "Есть" : "Нет";
    std::snprintf(buffer, size, "%s", text);
    return buffer;
}
