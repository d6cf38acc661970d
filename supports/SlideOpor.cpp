/*
 * Holds what is particular to this support; the shared steps come from the two templates
 * instantiated here and reach the fields through Scalars and FileValues. A result check picks the
 * static or the seismic limit and compares it with the vertical load. FillCommonOpor and
 * AssignFromCommonOpor mirror each other, so a slot changed in one has to change in the other.
 */
#include "SlideOpor.h"

#include <cmath>
#include <cstring>

#include "CommonOpor.h"
#include "DocumentGlobals.h"
#include "Elbow.h"
#include "ElementKindTable.h"
#include "RigidOporMembers.h"
#include "Section.h"
#include "SuperElement.h"

using namespace rigidopor;

namespace {
constexpr int SeismicLimitRelease = 201213;
} // namespace

template class TRigidOporOf<TSlideOpor>;
template class TFrictionOporOf<TSlideOpor>;

TSlideOpor::TSlideOpor()
{
    ResetDisplacements();
}

// Frictions and the one-sided flag take all undo flags.
rigidopor::TScalarList TSlideOpor::Scalars(const TSlideOpor& c)
{
    auto& d = const_cast<TSlideOpor&>(c);
    return {Int(d.Oneway, true), Real(d.Ktr1, true), Real(d.Ktr2, true), Real(d.PdopSta),
            Real(d.PdopSei),     Real(d.Ldop1),      Real(d.Ldop2)};
}

void TSlideOpor::FileValues(const TFileValueWalk& walk, TSlideOporData& values)
{
    walk.Field(&values.Oneway, 4);
    walk.Field(&values.Ktr1, 4);
    walk.Field(&values.Ktr2, 4);
    walk.Field(&values.PdopSta, 4);
    // In an older file Ldop1 follows PdopSta directly; PdopSei is then not visited and keeps its
    // value, 0 by default.
    if (walk.Version >= SeismicLimitRelease)
        walk.Field(&values.PdopSei, 4);
    walk.Field(&values.Ldop1, 4);
    walk.Field(&values.Ldop2, 4);
}

void TSlideOpor::WriteDatValues(std::FILE* stream) const
{
    FilePrintf(stream, "ONEWAY,%d\n", Oneway);
    FilePrintf(stream, "CF_FRIC,%G,%G\n", static_cast<double>(Ktr1), static_cast<double>(Ktr2));
}

bool TSlideOpor::CheckModel(std::FILE* stream, int)
{
    // The base result is returned as it is for a two-sided support or one outside a run; the soil
    // finding below gives false whatever the base said.
    bool passed = TOpor::CheckModel(stream);
    const TSection* where = GetSection();
    const TSuperElement* run = where != nullptr ? where->GetRun() : nullptr;
    if (run == nullptr || Oneway != 1)
        return passed;
    const int index = where->GetIndex();
    // The soil of the leg counts at its intermediate points too.
    if (!run->HasGroundAt(index))
        return passed;
    const char* kind = GetElementKindName(GetKindCode());
    if (kind == nullptr)
        kind = "";
    // A negative index is the bitwise complement of the number printed for a bend: -4 is shown as
    // 3.
    if (index < 0)
        FilePrintf(stream, "[Ошибка] Участок №%d(%d отвод). %s: учёт односторонней опоры в грунте не реализован.\n",
                   run->GetNumber(), ~index, kind);
    else
        FilePrintf(stream, "[Ошибка] Участок №%d(%d). %s: учёт односторонней опоры в грунте не реализован.\n",
                   run->GetNumber(), index, kind);
    ++CheckErrorCount;
    return false;
}

// --- support operations ------------------------------------------------------------------------

// z is the global vertical, x the horizontal direction of the pipe.
void TSlideOpor::GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const
{
    GetPipeAxes(x, y, z);
}

void TSlideOpor::CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing)
{
    TResultCheck check;
    if (!BeginResultCheck(loadCase, result, marking, check))
        return;
    const float fz = check.Record->Loads[2];
    if (result->AnalysisKind == 1 && fz > 0.0f)
        ReportUpwardLoad(check, result, listing);
    // A limit of 0 switches the check off. The sign of the load is ignored and reaching the limit
    // already counts: with limit 5, a load of -5 is reported.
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
    FillCommonTranslations(target, 1);
    FillCommonFriction(target);
    target->LCS = 0;
    target->Pdop[1][0] = PdopSta;
    target->Pdop[1][1] = PdopSei;
    // The slots are crossed: the limit along the axis goes to index 2, the one across it to index
    // 0.
    target->Ldop[2] = Ldop1;
    target->Ldop[0] = Ldop2;
}

void TSlideOpor::AssignFromCommonOpor(const TCommonOpor* source)
{
    if (source == nullptr)
        return;
    TakeCommonTranslations(source);
    TakeCommonFriction(source);
    PdopSta = source->Pdop[1][0];
    PdopSei = source->Pdop[1][1];
    Ldop1 = source->Ldop[2];
    Ldop2 = source->Ldop[0];
}
