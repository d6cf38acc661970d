#include "NepodvOpor.h"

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
constexpr int ForceCount = 3;
constexpr int SeismicLimitsRelease = 201611;
constexpr int FixedBaseSize = 100;
constexpr int FixedRecordSize = 12;

const TNepodvOpor* AsFixed(const TElement* e)
{
    return dynamic_cast<const TNepodvOpor*>(e);
}

TScalarList Scalars(const TNepodvOpor& c)
{
    auto& d = const_cast<TNepodvOpor&>(c);
    TScalarList list;
    for (auto& pair : d.Pdop)
        for (float& value : pair)
            list.push_back(Real(value));
    return list;
}
} // namespace

TNepodvOpor::TNepodvOpor()
{
    const TPipeline* pipeline = GetPipeline();
    Displacements.Reset(pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0);
}

TElement* TNepodvOpor::Clone() const
{
    auto* copy = new TNepodvOpor();
    copy->Displacements = Displacements;
    std::memcpy(copy->Pdop, Pdop, sizeof Pdop);
    return copy;
}

// --- project file -----------------------------------------------------------

// Read into copies first: a failed record leaves the support as it was.
bool TNepodvOpor::ReadFromStream(std::FILE* file, int version)
{
    try {
        TVariantTriples displacements = Displacements;
        float limits[ForceCount][2];
        std::memcpy(limits, Pdop, sizeof limits);
        ReadVariantPart(file, version, displacements);
        if (version >= SeismicLimitsRelease) {
            ReadFileBlock(file, limits, sizeof limits);
        } else {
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

void TNepodvOpor::WriteToStream(std::FILE* file, int version) const
{
    WriteVariantPart(file, version, Displacements);
    if (version >= SeismicLimitsRelease) {
        WriteFileBlock(file, Pdop, sizeof Pdop);
        return;
    }
    for (const auto& pair : Pdop)
        WriteFileBlock(file, &pair[0], sizeof(float));
}

// --- buffer image -------------------------------------------------------------

int TNepodvOpor::GetDataSize() const
{
    const int n = Displacements.GetCount();
    return n > 0 ? FixedBaseSize + FixedRecordSize * n : FixedBaseSize;
}

void TNepodvOpor::SaveToBuffer(char*& cursor) const
{
    Displacements.SaveToBuffer(cursor);
    WriteMemoryBlock(cursor, Pdop, sizeof Pdop);
}

void TNepodvOpor::LoadFromBuffer(const char*& cursor)
{
    LoadFromBuffer(cursor, SIZE_MAX);
}

void TNepodvOpor::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    const char* p = cursor;
    TVariantTriples displacements;
    float limits[ForceCount][2];
    LoadVariantImage(p, available, displacements);
    LoadScalarImage(p, available, limits, sizeof limits);
    Displacements.Swap(displacements);
    std::memcpy(Pdop, limits, sizeof limits);
    cursor = p;
}

// --- data file -------------------------------------------------------------------

void TNepodvOpor::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "ANC_SUPPORT,%d\n", GetPlaceNumber());
    for (int i = 0; i < Displacements.GetCount(); ++i) {
        const float* u = Displacements.At(i).Values;
        FilePrintf(stream, "DISP,%G,%G,%G,0,0,0,%d\n", static_cast<double>(u[0]), static_cast<double>(u[1]),
                   static_cast<double>(u[2]), i);
    }
    FilePrintf(stream, "END\n");
}

bool TNepodvOpor::ReadDatRecords(std::FILE* stream)
{
    if (stream == nullptr)
        return false;
    TDatRecordLine line;
    while (line.ReadNext(stream)) {
        if (line.GetKey() == DK_END)
            return true;
        if (line.GetKey() != DK_DISP)
            continue;
        float u[3];
        for (float& value : u)
            value = static_cast<float>(line.NextReal());
        line.NextReal();
        line.NextReal();
        line.NextReal();
        TTripleValues& record = Displacements.At(line.NextInt(-1));
        std::memcpy(record.Values, u, sizeof u);
    }
    return true;
}

bool TNepodvOpor::CheckModel(std::FILE* stream, int)
{
    return TOpor::CheckModel(stream);
}

// --- multiple selection ----------------------------------------------------------------

void TNepodvOpor::AssignGiven(const TElement* other)
{
    AssignGivenFrom(*this, AsFixed(other), Scalars);
}

void TNepodvOpor::MarkDifferences(const TElement* other)
{
    MarkDifferencesFrom(*this, AsFixed(other), Scalars);
}

bool TNepodvOpor::IsSameClass(const TElement* other) const
{
    return AsFixed(other) != nullptr;
}

bool TNepodvOpor::MatchesGiven(const TElement* other) const
{
    return MatchesGivenOf(*this, AsFixed(other), Scalars);
}

bool TNepodvOpor::ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags)
{
    return ApplyGivenFrom(*this, AsFixed(other), undo, updateFlags, Scalars);
}

bool TNepodvOpor::IsUndefined() const
{
    return IsUndefinedOf(*this, Scalars);
}

void TNepodvOpor::SetUndefined()
{
    SetUndefinedOf(*this, Scalars);
}

// --- load variants ------------------------------------------------------------------------

void TNepodvOpor::ClearVariant(int index)
{
    ClearVariantRecord(Displacements, index);
}

void TNepodvOpor::SetVariantCount(int count)
{
    Displacements.Reset(count);
}

int TNepodvOpor::AppendVariant(TUndoRecord* undo)
{
    return InsertVariant(Displacements.GetCount(), undo);
}

int TNepodvOpor::InsertVariant(int index, TUndoRecord* undo)
{
    return InsertVariantRecord(Displacements, index, undo, this);
}

void TNepodvOpor::DeleteVariant(int index, TUndoRecord* undo)
{
    DeleteVariantRecord(Displacements, index, undo, this);
}

void TNepodvOpor::CopyVariant(int target, int source)
{
    CopyVariantRecord(Displacements, target, source);
}

void TNepodvOpor::LoadVariantFromBuffer(const char*& cursor, int index)
{
    LoadVariantRecord(Displacements, cursor, index);
}

const char* TNepodvOpor::GetEditFormat(const TQuantityInfo* quantity) const
{
    if (quantity == nullptr || quantity->id != OporDispQuantity)
        return nullptr;
    const TPipeline* pipeline = GetPipeline();
    const int current = pipeline != nullptr ? pipeline->CurrentVariant : 0;
    if (!Displacements.IsIndex(current))
        return nullptr;
    return FormatValueTriples(Displacements.At(current).Values, 0, nullptr, 0);
}

// --- support operations ------------------------------------------------------------------------

void TNepodvOpor::GetActiveDirections(bool directions[6]) const
{
    for (int d = 0; d < 6; ++d)
        directions[d] = d < 3;
}

// At most one line per load case: the first force over its limit.
void TNepodvOpor::CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing)
{
    TResultCheck check;
    if (!BeginResultCheck(loadCase, result, marking, check))
        return;
    for (int d = 0; d < ForceCount; ++d) {
        const float limit = Pdop[d][check.PairIndex];
        if (limit != 0.0f && std::fabs(check.Record->Loads[d]) >= limit) {
            ReportResultFinding(check, result, listing, "Превышение допускаемой нагрузки.", SupportMarkOverload);
            return;
        }
    }
}

// --- general-support image ------------------------------------------------------------------------

void TNepodvOpor::FillCommonOpor(TCommonOpor* target) const
{
    if (target == nullptr)
        return;
    target->Ktr1 = 0.0f;
    target->Ktr2 = 0.0f;
    for (int i = 0; i < target->Stiffness.GetCount(); ++i) {
        float* stiffness = target->Stiffness.At(i).Values;
        const float* u = Displacements.At(i).Values;
        float* to = target->Displacements.At(i).Values;
        for (int d = 0; d < ForceCount; ++d) {
            stiffness[d] = 1.0f;
            to[d] = u[d];
        }
    }
    for (int d = 0; d < ForceCount; ++d)
        for (int k = 0; k < 2; ++k)
            target->Pdop[d][k] = Pdop[d][k];
}

void TNepodvOpor::AssignFromCommonOpor(const TCommonOpor* source)
{
    if (source == nullptr)
        return;
    TVariantTriples displacements = Displacements;
    for (int i = 0; i < displacements.GetCount(); ++i)
        std::memcpy(displacements.At(i).Values, source->Displacements.At(i).Values, 3 * sizeof(float));
    Displacements.Swap(displacements);
    for (int d = 0; d < ForceCount; ++d)
        for (int k = 0; k < 2; ++k)
            Pdop[d][k] = source->Pdop[d][k];
}
