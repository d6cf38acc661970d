#include "SlideOpor.h"

#include <cmath>
#include <cstring>

#include "CommonOpor.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DocumentGlobals.h"
#include "Elbow.h"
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
const TSlideOpor* AsSlide(const TElement* e)
{
    return dynamic_cast<const TSlideOpor*>(e);
}

// Frictions and the one-sided flag take all undo flags.
TScalarList Scalars(const TSlideOporData& c)
{
    auto& d = const_cast<TSlideOporData&>(c);
    return {Int(d.Oneway, true), Real(d.Ktr1, true), Real(d.Ktr2, true), Real(d.PdopSta),
            Real(d.PdopSei),     Real(d.Ldop1),      Real(d.Ldop2)};
}
constexpr int SeismicLimitRelease = 201213;
} // namespace

TSlideOpor::TSlideOpor()
{
    const TPipeline* pipeline = GetPipeline();
    Displacements.Reset(pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0);
}

TElement* TSlideOpor::Clone() const
{
    auto* copy = new TSlideOpor();
    copy->Displacements = Displacements;
    static_cast<TSlideOporData&>(*copy) = *this;
    return copy;
}

// --- project file -----------------------------------------------------------

// Read into copies first: a failed record leaves the support as it was.
bool TSlideOpor::ReadFromStream(std::FILE* file, int version)
{
    try {
        TVariantTriples displacements = Displacements;
        TSlideOporData values = *this;
        ReadVariantPart(file, version, displacements);
        ReadFileBlock(file, &values.Oneway, 4);
        ReadFileBlock(file, &values.Ktr1, 4);
        ReadFileBlock(file, &values.Ktr2, 4);
        ReadFileBlock(file, &values.PdopSta, 4);
        if (version >= SeismicLimitRelease)
            ReadFileBlock(file, &values.PdopSei, 4);
        ReadFileBlock(file, &values.Ldop1, 4);
        ReadFileBlock(file, &values.Ldop2, 4);
        Displacements.Swap(displacements);
        static_cast<TSlideOporData&>(*this) = values;
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

void TSlideOpor::WriteToStream(std::FILE* file, int version) const
{
    WriteVariantPart(file, version, Displacements);
    WriteFileBlock(file, &Oneway, 4);
    WriteFileBlock(file, &Ktr1, 4);
    WriteFileBlock(file, &Ktr2, 4);
    WriteFileBlock(file, &PdopSta, 4);
    if (version >= SeismicLimitRelease)
        WriteFileBlock(file, &PdopSei, 4);
    WriteFileBlock(file, &Ldop1, 4);
    WriteFileBlock(file, &Ldop2, 4);
}

// --- buffer image -------------------------------------------------------------

int TSlideOpor::GetDataSize() const
{
    const int n = Displacements.GetCount();
    return n > 0 ? 108 + 12 * n : 108;
}

void TSlideOpor::SaveToBuffer(char*& cursor) const
{
    Displacements.SaveToBuffer(cursor);
    WriteMemoryBlock(cursor, static_cast<const TSlideOporData*>(this), sizeof(TSlideOporData));
}

void TSlideOpor::LoadFromBuffer(const char*& cursor)
{
    LoadFromBuffer(cursor, SIZE_MAX);
}

void TSlideOpor::LoadFromBuffer(const char*& cursor, std::size_t available)
{
    const char* p = cursor;
    TVariantTriples displacements;
    TSlideOporData values;
    LoadVariantImage(p, available, displacements);
    LoadScalarImage(p, available, &values, sizeof values);
    Displacements.Swap(displacements);
    static_cast<TSlideOporData&>(*this) = values;
    cursor = p;
}

// --- data file -------------------------------------------------------------------

void TSlideOpor::WriteDatRecords(std::FILE* stream, int)
{
    FilePrintf(stream, "SLIDE_SUPPORT,%d\n", GetPlaceNumber());
    for (int i = 0; i < Displacements.GetCount(); ++i) {
        const float* u = Displacements.At(i).Values;
        FilePrintf(stream, "DISP,%G,%G,%G,0,0,0,%d\n", static_cast<double>(u[0]), static_cast<double>(u[1]),
                   static_cast<double>(u[2]), i);
    }
    FilePrintf(stream, "ONEWAY,%d\n", Oneway);
    FilePrintf(stream, "CF_FRIC,%G,%G\n", static_cast<double>(Ktr1), static_cast<double>(Ktr2));
    FilePrintf(stream, "END\n");
}

bool TSlideOpor::ReadDatRecords(std::FILE* stream)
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
            Ktr1 = static_cast<float>(line.NextReal());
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

bool TSlideOpor::CheckModel(std::FILE* stream, int)
{
    bool passed = TOpor::CheckModel(stream);
    const TSection* where = GetSection();
    const TSuperElement* run = where != nullptr ? where->GetRun() : nullptr;
    if (run == nullptr || Oneway != 1)
        return passed;
    const int index = where->GetIndex();
    if (run->FindGroundAtSection(index) == nullptr)
        return passed;
    const char* kind = GetElementKindName(GetKindCode());
    if (kind == nullptr)
        kind = "";
    if (index < 0)
        FilePrintf(stream, "[Ошибка] Участок №%d(%d отвод). %s: учёт односторонней опоры в грунте не реализован.\n",
                   run->GetNumber(), ~index, kind);
    else
        FilePrintf(stream, "[Ошибка] Участок №%d(%d). %s: учёт односторонней опоры в грунте не реализован.\n",
                   run->GetNumber(), index, kind);
    ++CheckErrorCount;
    return false;
}

// --- multiple selection ----------------------------------------------------------------

void TSlideOpor::AssignGiven(const TElement* other)
{
    AssignGivenFrom(*this, AsSlide(other), Scalars);
}

void TSlideOpor::MarkDifferences(const TElement* other)
{
    MarkDifferencesFrom(*this, AsSlide(other), Scalars);
}

bool TSlideOpor::IsSameClass(const TElement* other) const
{
    return AsSlide(other) != nullptr;
}

bool TSlideOpor::MatchesGiven(const TElement* other) const
{
    return MatchesGivenOf(*this, AsSlide(other), Scalars);
}

bool TSlideOpor::ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags)
{
    return ApplyGivenFrom(*this, AsSlide(other), undo, updateFlags, Scalars);
}

bool TSlideOpor::IsUndefined() const
{
    return IsUndefinedOf(*this, Scalars);
}

void TSlideOpor::SetUndefined()
{
    SetUndefinedOf(*this, Scalars);
}

// --- load variants ------------------------------------------------------------------------

void TSlideOpor::ClearVariant(int index)
{
    ClearVariantRecord(Displacements, index);
}

void TSlideOpor::SetVariantCount(int count)
{
    Displacements.Reset(count);
}

int TSlideOpor::AppendVariant(TUndoRecord* undo)
{
    return InsertVariant(Displacements.GetCount(), undo);
}

int TSlideOpor::InsertVariant(int index, TUndoRecord* undo)
{
    return InsertVariantRecord(Displacements, index, undo, this);
}

void TSlideOpor::DeleteVariant(int index, TUndoRecord* undo)
{
    DeleteVariantRecord(Displacements, index, undo, this);
}

void TSlideOpor::CopyVariant(int target, int source)
{
    CopyVariantRecord(Displacements, target, source);
}

void TSlideOpor::LoadVariantFromBuffer(const char*& cursor, int index)
{
    LoadVariantRecord(Displacements, cursor, index);
}

// --- named quantities ------------------------------------------------------------------------

char* TSlideOpor::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (quantity == nullptr || size == 0 || quantity->id != OnewayQuantity)
        return TOpor::FormatValue(quantity, buffer, size);
    std::snprintf(buffer, size, "%s", Oneway != 0 ? "Да" : "Нет");
    return buffer;
}

const char* TSlideOpor::GetEditFormat(const TQuantityInfo* quantity) const
{
    if (quantity == nullptr)
        return nullptr;
    if (quantity->id == TCommonOpor::FrictionViewQuantity) {
        if (Ktr1 == 0.0f && Ktr2 == 0.0f)
            return nullptr;
        static char text[64];
        std::snprintf(text, sizeof text, "(%G, %G)", static_cast<double>(Ktr1), static_cast<double>(Ktr2));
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

bool TSlideOpor::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    if (quantity != nullptr && quantity->id == OnewayQuantity) {
        auto* target = dynamic_cast<TSlideOpor*>(quantity->filterTemplate);
        if (target == nullptr)
            target = this;
        target->Oneway = text != nullptr && std::strcmp(text, "Да") == 0 ? 1 : 0;
        return true;
    }
    return TOpor::SetValue(quantity, text, number);
}

// --- support operations ------------------------------------------------------------------------

void TSlideOpor::GetActiveDirections(bool directions[6]) const
{
    for (int d = 0; d < 6; ++d)
        directions[d] = d < 3;
}

// z is the global vertical, x the horizontal direction of the pipe.
void TSlideOpor::GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const
{
    TSupport::GetAxes(x, y, z);
    std::vector<TSegment*> segments;
    if (CollectPlaceSegments(segments) == 0)
        return;
    const TSegment* first = segments.front();
    CVector3D along;
    if (const auto* elbow = dynamic_cast<const TElbow*>(first)) {
        along = elbow->GetMiddleSection()->Increment;
        const TSection* end = elbow->GetEndSection();
        if (GetSection() == elbow->GetMiddleSection() && end != nullptr)
            along = along + end->Increment;
    } else if (const TSection* end = first->GetEndSection()) {
        along = end->Increment;
    } else {
        return;
    }
    if (along.Length() == 0.0f)
        return;
    along = Normalize(along);
    if (std::fabs(std::fabs(DotProduct(along, z)) - 1.0f) >= 0.001f) {
        y = Normalize(CrossProduct(z, along));
        x = CrossProduct(y, z);
    }
}

bool TSlideOpor::HasTurnedAxes() const
{
    CVector3D x, y, z;
    GetAxes(x, y, z);
    return !AreAxesAligned(x, y, z, 0.001f);
}

void TSlideOpor::CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing)
{
    TResultCheck check;
    if (!BeginResultCheck(loadCase, result, marking, check))
        return;
    const float fz = check.Record->Loads[2];
    if (result->AnalysisKind == 1 && fz > 0.0f) {
        if (Oneway != 0)
            ReportResultFinding(check, result, listing, "Отрыв от опоры.", SupportMarkLiftOff);
        else
            ReportResultFinding(check, result, listing, "Вертикальная нагрузка вверх.", SupportMarkUpwardLoad);
    }
    const float limit = check.PairIndex == 1 ? PdopSei : PdopSta;
    if (limit != 0.0f && std::fabs(fz) >= limit)
        ReportResultFinding(check, result, listing, "Превышение допускаемой нагрузки.", SupportMarkOverload);
}

// --- general-support image ------------------------------------------------------------------------

// The seismic vertical limit travels in the Fy seismic slot beside the
// static one, so that a run support keeps it through save and copy.
void TSlideOpor::FillCommonOpor(TCommonOpor* target) const
{
    if (target == nullptr)
        return;
    for (int i = 0; i < target->Stiffness.GetCount(); ++i) {
        target->Stiffness.At(i).Values[0] = 1.0f;
        const float* u = Displacements.At(i).Values;
        float* to = target->Displacements.At(i).Values;
        to[0] = u[0];
        to[1] = u[1];
        to[2] = u[2];
    }
    target->LCS = 0;
    target->Ktr1 = Ktr1;
    target->Ktr2 = Ktr2;
    target->Oneway = Oneway;
    target->Pdop[1][0] = PdopSta;
    target->Pdop[1][1] = PdopSei;
    target->Ldop[2] = Ldop1;
    target->Ldop[0] = Ldop2;
}

void TSlideOpor::AssignFromCommonOpor(const TCommonOpor* source)
{
    if (source == nullptr)
        return;
    TVariantTriples displacements = Displacements;
    for (int i = 0; i < displacements.GetCount(); ++i)
        std::memcpy(displacements.At(i).Values, source->Displacements.At(i).Values, 3 * sizeof(float));
    Displacements.Swap(displacements);
    Ktr1 = source->Ktr1;
    Ktr2 = source->Ktr2;
    Oneway = source->Oneway;
    PdopSta = source->Pdop[1][0];
    PdopSei = source->Pdop[1][1];
    Ldop1 = source->Ldop[2];
    Ldop2 = source->Ldop[0];
}
