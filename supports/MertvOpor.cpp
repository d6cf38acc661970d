#include "Support.h"

#include <cmath>
#include <cstring>

#include "CommonOpor.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "FileBlocks.h"
#include "Pipeline.h"
#include "QuantityInfo.h"
#include "ResAsStac.h"
#include "RigidOporParts.h"
#include "TextTools.h"

using namespace rigidopor;

namespace {
constexpr int LoadCount = 6;
constexpr int StaticLimitsRelease = 200511;
constexpr int FixedBaseSize = 124;
constexpr int FixedRecordSize = 24;

const TMertvOpor* AsAnchor(const TElement* e)
{
    return dynamic_cast<const TMertvOpor*>(e);
}

TScalarList Scalars(const TMertvOpor& c)
{
    auto& d = const_cast<TMertvOpor&>(c);
    TScalarList list;
    for (auto& pair : d.Pdop)
        for (float& value : pair)
            list.push_back(Real(value));
    return list;
}
} // namespace

TMertvOpor::TMertvOpor()
{
    const TPipeline* pipeline = GetPipeline();
    Displacements.Reset(pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0);
}

TElement* TMertvOpor::Clone() const
{
    auto* copy = new TMertvOpor();
    copy->Displacements = Displacements;
    std::memcpy(copy->Pdop, Pdop, sizeof Pdop);
    return copy;
}

// --- project file -----------------------------------------------------------

// Read into copies first: a failed record leaves the support as it was.
bool TMertvOpor::ReadFromStream(std::FILE* file, int version)
{
    try {
        TSixValueArray displacements = Displacements;
        float limits[LoadCount][2];
        std::memcpy(limits, Pdop, sizeof limits);
        ReadVariantPart(file, version, displacements);
        if (version >= VariantRecordsRelease) {
            ReadFileBlock(file, limits, sizeof limits);
        } else if (version >= StaticLimitsRelease) {
            for (auto& pair : limits)
                ReadFileBlock(file, &pair[0], sizeof(float));
        }
        Displacements.Swap(displacements);
        std::memcpy(Pdop, limits, sizeof limits);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TMertvOpor::WriteToStream(std::FILE* file, int version) const
{
    WriteVariantPart(file, version, Displacements);
    if (version >= VariantRecordsRelease) {
        WriteFileBlock(file, Pdop, sizeof Pdop);
        return;
    }
    if (version < StaticLimitsRelease)
        return;
    for (const auto& pair : Pdop)
        WriteFileBlock(file, &pair[0], sizeof(float));
}

// --- buffer image -------------------------------------------------------------

int TMertvOpor::GetDataSize() const
{
    const int n = Displacements.GetCount();
    return n > 0 ? FixedBaseSize + FixedRecordSize * n : FixedBaseSize;
}

void TMertvOpor::SaveToBuffer(char*& cursor) const
{
    Displacements.SaveToBuffer(cursor);
    WriteMemoryBlock(cursor, Pdop, sizeof Pdop);
}

void TMertvOpor::LoadFromBuffer(const char*& cursor)
{
    LoadFromBuffer(cursor, SIZE_MAX);
}

void TMertvOpor::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    const char* p = cursor;
    TSixValueArray displacements;
    float limits[LoadCount][2];
    LoadVariantImage(p, available, displacements);
    LoadScalarImage(p, available, limits, sizeof limits);
    Displacements.Swap(displacements);
    std::memcpy(Pdop, limits, sizeof limits);
    cursor = p;
}

// --- data file -------------------------------------------------------------------

void TMertvOpor::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "FIXED_SUPPORT,%d\n", GetPlaceNumber());
    for (int i = 0; i < Displacements.GetCount(); ++i) {
        const float* u = Displacements.At(i).Values;
        FilePrintf(stream, "DISP,%G,%G,%G,%G,%G,%G,%d\n", static_cast<double>(u[0]), static_cast<double>(u[1]),
                   static_cast<double>(u[2]), static_cast<double>(u[3]), static_cast<double>(u[4]),
                   static_cast<double>(u[5]), i);
    }
    FilePrintf(stream, "END\n");
}

bool TMertvOpor::ReadDatRecords(std::FILE* stream)
{
    if (stream == nullptr)
        return false;
    TDatRecordLine line;
    while (line.ReadNext(stream)) {
        if (line.GetKey() == DK_END)
            return true;
        if (line.GetKey() != DK_DISP)
            continue;
        float u[6];
        for (float& value : u)
            value = static_cast<float>(line.NextReal());
        TSixValues& record = Displacements.At(line.NextInt(-1));
        std::memcpy(record.Values, u, sizeof u);
    }
    return true;
}

bool TMertvOpor::CheckModel(std::FILE* stream, int)
{
    return TOpor::CheckModel(stream);
}

// --- multiple selection ----------------------------------------------------------------

void TMertvOpor::AssignGiven(const TElement* other)
{
    AssignGivenFrom(*this, AsAnchor(other), Scalars);
}

void TMertvOpor::MarkDifferences(const TElement* other)
{
    MarkDifferencesFrom(*this, AsAnchor(other), Scalars);
}

bool TMertvOpor::IsSameClass(const TElement* other) const
{
    return AsAnchor(other) != nullptr;
}

bool TMertvOpor::MatchesGiven(const TElement* other) const
{
    return MatchesGivenOf(*this, AsAnchor(other), Scalars);
}

bool TMertvOpor::ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags)
{
    return ApplyGivenFrom(*this, AsAnchor(other), undo, updateFlags, Scalars);
}

bool TMertvOpor::IsUndefined() const
{
    return IsUndefinedOf(*this, Scalars);
}

void TMertvOpor::SetUndefined()
{
    SetUndefinedOf(*this, Scalars);
}

// --- load variants ------------------------------------------------------------------------

void TMertvOpor::ClearVariant(int index)
{
    ClearVariantRecord(Displacements, index);
}

void TMertvOpor::SetVariantCount(int count)
{
    Displacements.Reset(count);
}

int TMertvOpor::AppendVariant(TUndoRecord* undo)
{
    return InsertVariant(Displacements.GetCount(), undo);
}

int TMertvOpor::InsertVariant(int index, TUndoRecord* undo)
{
    return InsertVariantRecord(Displacements, index, undo, this);
}

void TMertvOpor::DeleteVariant(int index, TUndoRecord* undo)
{
    DeleteVariantRecord(Displacements, index, undo, this);
}

void TMertvOpor::CopyVariant(int target, int source)
{
    CopyVariantRecord(Displacements, target, source);
}

void TMertvOpor::LoadVariantFromBuffer(const char*& cursor, int index)
{
    LoadVariantRecord(Displacements, cursor, index);
}

const char* TMertvOpor::GetEditFormat(const TQuantityInfo* quantity) const
{
    if (quantity == nullptr || quantity->id != OporDispQuantity)
        return nullptr;
    const TPipeline* pipeline = GetPipeline();
    const int current = pipeline != nullptr ? pipeline->CurrentVariant : 0;
    if (!Displacements.IsIndex(current))
        return nullptr;
    const float* u = Displacements.At(current).Values;
    return FormatValueTriples(u, 0, u + 3, 4);
}

// --- support operations ------------------------------------------------------------------------

void TMertvOpor::GetActiveDirections(bool directions[6]) const
{
    for (int d = 0; d < 6; ++d)
        directions[d] = true;
}

// At most one line per load case: the first component over its limit.
void TMertvOpor::CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing)
{
    TResultCheck check;
    if (!BeginResultCheck(loadCase, result, marking, check))
        return;
    for (int d = 0; d < LoadCount; ++d) {
        const float limit = Pdop[d][check.PairIndex];
        if (limit != 0.0f && std::fabs(check.Record->Loads[d]) >= limit) {
            ReportResultFinding(check, result, listing, "Превышение допускаемой нагрузки.", SupportMarkOverload);
            return;
        }
    }
}

// --- general-support image ------------------------------------------------------------------------

// The receiving own-displacement array takes the other side's count.
void TMertvOpor::FillCommonOpor(TCommonOpor* target) const
{
    if (target == nullptr)
        return;
    target->Ktr1 = 0.0f;
    target->Ktr2 = 0.0f;
    for (int i = 0; i < target->Stiffness.GetCount(); ++i)
        for (float& value : target->Stiffness.At(i).Values)
            value = 1.0f;
    target->Displacements = Displacements;
    std::memcpy(target->Pdop, Pdop, sizeof Pdop);
}

void TMertvOpor::AssignFromCommonOpor(const TCommonOpor* source)
{
    if (source == nullptr)
        return;
    Displacements = source->Displacements;
    std::memcpy(Pdop, source->Pdop, sizeof Pdop);
}
