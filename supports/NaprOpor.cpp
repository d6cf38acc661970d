#include "NaprOpor.h"

#include <cmath>
#include <cstring>

#include "CommonOpor.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DocumentGlobals.h"
#include "ElementKindTable.h"
#include "FileBlocks.h"
#include "GeometryTests.h"
#include "Pipeline.h"
#include "QuantityInfo.h"
#include "ResAsStac.h"
#include "RigidOporParts.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextTools.h"

using namespace rigidopor;

namespace {
const TNaprOpor* AsNapr(const TElement* e)
{
    return dynamic_cast<const TNaprOpor*>(e);
}

// Frictions and the one-sided flag take all undo flags.
TScalarList Scalars(const TNaprOporData& c)
{
    auto& d = const_cast<TNaprOporData&>(c);
    return {Real(d.Ktr, true),    Real(d.Ktr2, true),   Int(d.Oneway, true),  Real(d.PdopVertSta),
            Real(d.PdopVertSei), Real(d.PdopLatSta), Real(d.PdopLatSei), Real(d.Ldop)};
}
constexpr int SeismicLimitRelease = 201213;
constexpr int AxialDisplacementRelease = 201110;
} // namespace

TNaprOpor::TNaprOpor()
{
    const TPipeline* pipeline = GetPipeline();
    Displacements.Reset(pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0);
}

TElement* TNaprOpor::Clone() const
{
    auto* copy = new TNaprOpor();
    copy->Displacements = Displacements;
    static_cast<TNaprOporData&>(*copy) = *this;
    return copy;
}

// --- project file -----------------------------------------------------------

// Read into copies first: a failed record leaves the support as it was.
bool TNaprOpor::ReadFromStream(std::FILE* file, int version)
{
    try {
        TVariantTriples displacements = Displacements;
        TNaprOporData values = *this;
        ReadVariantPart(file, version, displacements);
        ReadFileBlock(file, &values.Ktr, 4);
        ReadFileBlock(file, &values.Ktr2, 4);
        ReadFileBlock(file, &values.Oneway, 4);
        if (version >= SeismicLimitRelease) {
            ReadFileBlock(file, &values.PdopVertSta, 4);
            ReadFileBlock(file, &values.PdopVertSei, 4);
            ReadFileBlock(file, &values.PdopLatSta, 4);
            ReadFileBlock(file, &values.PdopLatSei, 4);
        } else {
            ReadFileBlock(file, &values.PdopVertSta, 4);
            ReadFileBlock(file, &values.PdopLatSta, 4);
        }
        if (version >= AxialDisplacementRelease)
            ReadFileBlock(file, &values.Ldop, 4);
        Displacements.Swap(displacements);
        static_cast<TNaprOporData&>(*this) = values;
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TNaprOpor::WriteToStream(std::FILE* file, int version) const
{
    WriteVariantPart(file, version, Displacements);
    WriteFileBlock(file, &Ktr, 4);
    WriteFileBlock(file, &Ktr2, 4);
    WriteFileBlock(file, &Oneway, 4);
    if (version >= SeismicLimitRelease) {
        WriteFileBlock(file, &PdopVertSta, 4);
        WriteFileBlock(file, &PdopVertSei, 4);
        WriteFileBlock(file, &PdopLatSta, 4);
        WriteFileBlock(file, &PdopLatSei, 4);
    } else {
        WriteFileBlock(file, &PdopVertSta, 4);
        WriteFileBlock(file, &PdopLatSta, 4);
    }
    if (version >= AxialDisplacementRelease)
        WriteFileBlock(file, &Ldop, 4);
}

// --- buffer image -------------------------------------------------------------

int TNaprOpor::GetDataSize() const
{
    const int n = Displacements.GetCount();
    return n > 0 ? 108 + 12 * n : 108;
}

void TNaprOpor::SaveToBuffer(char*& cursor) const
{
    Displacements.SaveToBuffer(cursor);
    WriteMemoryBlock(cursor, static_cast<const TNaprOporData*>(this), sizeof(TNaprOporData));
}

void TNaprOpor::LoadFromBuffer(const char*& cursor)
{
    LoadFromBuffer(cursor, SIZE_MAX);
}

void TNaprOpor::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    const char* p = cursor;
    TVariantTriples displacements;
    TNaprOporData values;
    LoadVariantImage(p, available, displacements);
    LoadScalarImage(p, available, &values, sizeof values);
    Displacements.Swap(displacements);
    static_cast<TNaprOporData&>(*this) = values;
    cursor = p;
}

// --- data file -------------------------------------------------------------------

void TNaprOpor::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "GUIDE_SUPPORT,%d\n", GetPlaceNumber());
    for (int i = 0; i < Displacements.GetCount(); ++i) {
        const float* u = Displacements.At(i).Values;
        FilePrintf(stream, "DISP,%G,%G,%G,0,0,0,%d\n", static_cast<double>(u[0]), static_cast<double>(u[1]),
                   static_cast<double>(u[2]), i);
    }
    FilePrintf(stream, "ONEWAY,%d\n", Oneway);
    FilePrintf(stream, "CF_FRIC,%G\n", static_cast<double>(Ktr));
    FilePrintf(stream, "END\n");
}

bool TNaprOpor::ReadDatRecords(std::FILE* stream)
{
    if (stream == nullptr)
        return false;
    TDatRecordLine line;
    while (line.ReadNext(stream)) {
        switch (line.GetKey()) {
        case DK_DISP: {
            float u[3];
            for (float& value : u)
                value = static_cast<float>(line.NextReal());
            line.NextReal();
            line.NextReal();
            line.NextReal();
            TTripleValues& record = Displacements.At(line.NextInt(-1));
            std::memcpy(record.Values, u, sizeof u);
            break;
        }
        case DK_ONEWAY:
            Oneway = line.NextInt();
            break;
        case DK_CF_FRIC:
            Ktr = static_cast<float>(line.NextReal());
            Ktr2 = static_cast<float>(line.NextReal());
            break;
        case DK_END:
            return true;
        default:
            break;
        }
    }
    return true;
}

// --- model check -------------------------------------------------------------------

bool TNaprOpor::CheckModel(std::FILE* stream, int)
{
    return TOpor::CheckModel(stream);
}

// --- multiple selection ----------------------------------------------------------------

void TNaprOpor::AssignGiven(const TElement* other)
{
    AssignGivenFrom(*this, AsNapr(other), Scalars);
}

void TNaprOpor::MarkDifferences(const TElement* other)
{
    MarkDifferencesFrom(*this, AsNapr(other), Scalars);
}

bool TNaprOpor::IsSameClass(const TElement* other) const
{
    return AsNapr(other) != nullptr;
}

bool TNaprOpor::MatchesGiven(const TElement* other) const
{
    return MatchesGivenOf(*this, AsNapr(other), Scalars);
}

bool TNaprOpor::ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags)
{
    return ApplyGivenFrom(*this, AsNapr(other), undo, updateFlags, Scalars);
}

bool TNaprOpor::IsUndefined() const
{
    return IsUndefinedOf(*this, Scalars);
}

void TNaprOpor::SetUndefined()
{
    SetUndefinedOf(*this, Scalars);
}

// --- load variants ------------------------------------------------------------------------

void TNaprOpor::ClearVariant(int index)
{
    ClearVariantRecord(Displacements, index);
}

void TNaprOpor::SetVariantCount(int count)
{
    Displacements.Reset(count);
}

int TNaprOpor::AppendVariant(TUndoRecord* undo)
{
    return InsertVariant(Displacements.GetCount(), undo);
}

int TNaprOpor::InsertVariant(int index, TUndoRecord* undo)
{
    return InsertVariantRecord(Displacements, index, undo, this);
}

void TNaprOpor::DeleteVariant(int index, TUndoRecord* undo)
{
    DeleteVariantRecord(Displacements, index, undo, this);
}

void TNaprOpor::CopyVariant(int target, int source)
{
    CopyVariantRecord(Displacements, target, source);
}

void TNaprOpor::LoadVariantFromBuffer(const char*& cursor, int index)
{
    LoadVariantRecord(Displacements, cursor, index);
}

// --- named quantities ------------------------------------------------------------------------

char* TNaprOpor::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (quantity == nullptr || size == 0 || quantity->id != OnewayQuantity)
        return TOpor::FormatValue(quantity, buffer, size);
    std::snprintf(buffer, size, "%s", Oneway != 0 ? "Да" : "Нет");
    return buffer;
}

const char* TNaprOpor::GetEditFormat(const TQuantityInfo* quantity) const
{
    if (quantity == nullptr)
        return nullptr;
    if (quantity->id == TCommonOpor::FrictionViewQuantity) {
        if (Ktr == 0.0f && Ktr2 == 0.0f)
            return nullptr;
        static char text[64];
        std::snprintf(text, sizeof text, "(%G, %G)", static_cast<double>(Ktr), static_cast<double>(Ktr2));
        return text;
    }
    if (quantity->id == OporDispQuantity) {
        const TPipeline* pipeline = GetPipeline();
        const int current = pipeline != nullptr ? pipeline->CurrentVariant : 0;
        if (!Displacements.IsIndex(current))
            return nullptr;
        return FormatValueTriples(Displacements.At(current).Values, 0, nullptr, 0);
    }
    return nullptr;
}

bool TNaprOpor::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    if (quantity != nullptr && quantity->id == OnewayQuantity) {
        auto* target = dynamic_cast<TNaprOpor*>(quantity->filterTemplate);
        if (target == nullptr)
            target = this;
        target->Oneway = text != nullptr && std::strcmp(text, "Да") == 0 ? 1 : 0;
        return true;
    }
    return TOpor::SetValue(quantity, text, number);
}

// --- support operations ------------------------------------------------------------------------

void TNaprOpor::GetActiveDirections(bool directions[6]) const
{
    for (int d = 0; d < 6; ++d)
        directions[d] = d < 3;
}

void TNaprOpor::GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const
{
    GetPlaceAxes(x, y, z);
}

bool TNaprOpor::HasTurnedAxes() const
{
    CVector3D x, y, z;
    GetAxes(x, y, z);
    return !AreAxesAligned(x, y, z, 0.001f);
}

// The loads are in the support's own axes: on a run the first is vertical
// and the second lateral, at a node (global axes) the other way round.
void TNaprOpor::CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing)
{
    TResultCheck check;
    if (!BeginResultCheck(loadCase, result, marking, check))
        return;
    const float* F = check.Record->Loads;
    float vertical = F[1];
    float lateral = F[0];
    if (GetSection() != nullptr) {
        vertical = F[0];
        lateral = F[1];
        CVector3D e1, e2, e3;
        GetPlaceAxes(e1, e2, e3);
        const float vz = e1.z;
        if ((vz < 0.0f && vertical <= 0.0f) || (vz > 0.0f && vertical >= 0.0f)) {
            if (Oneway != 0)
                ReportResultFinding(check, result, listing, "Отрыв от опоры.", SupportMarkLiftOff);
            else
                ReportResultFinding(check, result, listing, "Вертикальная нагрузка вверх.", SupportMarkUpwardLoad);
        }
    }
    const float vertLimit = check.PairIndex == 1 ? PdopVertSei : PdopVertSta;
    const float latLimit = check.PairIndex == 1 ? PdopLatSei : PdopLatSta;
    if (vertLimit != 0.0f && std::fabs(vertical) >= vertLimit)
        ReportResultFinding(check, result, listing, "Превышение вертикальгной допускаемой нагрузки.",
                            SupportMarkOverload);
    if (latLimit != 0.0f && std::fabs(lateral) >= latLimit)
        ReportResultFinding(check, result, listing, "Превышение боковой допускаемой нагрузки.", SupportMarkOverload);
}

// --- general-support image ------------------------------------------------------------------------

// The second friction travels in the across-friction slot, so that a run
// support keeps it through save and copy.
void TNaprOpor::FillCommonOpor(TCommonOpor* target) const
{
    if (target == nullptr)
        return;
    for (int i = 0; i < target->Stiffness.GetCount(); ++i) {
        target->Stiffness.At(i).Values[0] = 1.0f;
        target->Stiffness.At(i).Values[1] = 1.0f;
        const float* u = Displacements.At(i).Values;
        float* to = target->Displacements.At(i).Values;
        to[0] = u[0];
        to[1] = u[1];
        to[2] = u[2];
    }
    target->LCS = 1;
    target->Ktr1 = Ktr;
    target->Ktr2 = Ktr2;
    target->Oneway = Oneway;
    target->Pdop[1][0] = PdopVertSta;
    target->Pdop[1][1] = PdopVertSei;
    target->Pdop[0][0] = PdopLatSta;
    target->Pdop[0][1] = PdopLatSei;
    target->Ldop[2] = Ldop;
}

void TNaprOpor::AssignFromCommonOpor(const TCommonOpor* source)
{
    if (source == nullptr)
        return;
    TVariantTriples displacements = Displacements;
    for (int i = 0; i < displacements.GetCount(); ++i)
        std::memcpy(displacements.At(i).Values, source->Displacements.At(i).Values, 3 * sizeof(float));
    Displacements.Swap(displacements);
    Ktr = source->Ktr1;
    Ktr2 = source->Ktr2;
    Oneway = source->Oneway;
    PdopVertSta = source->Pdop[1][0];
    PdopVertSei = source->Pdop[1][1];
    PdopLatSta = source->Pdop[0][0];
    PdopLatSei = source->Pdop[0][1];
    Ldop = source->Ldop[2];
}
