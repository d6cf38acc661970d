#include "NaprOpor.h"

#include <cmath>
#include <cstring>

#include "CommonOpor.h"
#include "RigidOporMembers.h"
#include "Section.h"

using namespace rigidopor;

namespace {
constexpr int SeismicLimitRelease = 201213;
constexpr int AxialDisplacementRelease = 201110;
} // namespace

template class TRigidOporOf<TNaprOpor>;
template class TFrictionOporOf<TNaprOpor>;

TNaprOpor::TNaprOpor()
{
    ResetDisplacements();
}

// Frictions and the one-sided flag take all undo flags.
rigidopor::TScalarList TNaprOpor::Scalars(const TNaprOpor& c)
{
    auto& d = const_cast<TNaprOpor&>(c);
    return {Real(d.Ktr, true),    Real(d.Ktr2, true),   Int(d.Oneway, true),  Real(d.PdopVertSta),
            Real(d.PdopVertSei), Real(d.PdopLatSta), Real(d.PdopLatSei), Real(d.Ldop)};
}

void TNaprOpor::FileValues(const TFileValueWalk& walk, TNaprOporData& values)
{
    walk.Field(&values.Ktr, 4);
    walk.Field(&values.Ktr2, 4);
    walk.Field(&values.Oneway, 4);
    if (walk.Version >= SeismicLimitRelease) {
        walk.Field(&values.PdopVertSta, 4);
        walk.Field(&values.PdopVertSei, 4);
        walk.Field(&values.PdopLatSta, 4);
        walk.Field(&values.PdopLatSei, 4);
    } else {
        walk.Field(&values.PdopVertSta, 4);
        walk.Field(&values.PdopLatSta, 4);
    }
    if (walk.Version >= AxialDisplacementRelease)
        walk.Field(&values.Ldop, 4);
}

// The data file takes the first friction alone.
void TNaprOpor::WriteDatValues(std::FILE* stream) const
{
    FilePrintf(stream, "ONEWAY,%d\n", Oneway);
    FilePrintf(stream, "CF_FRIC,%G\n", static_cast<double>(Ktr));
}

// --- support operations ------------------------------------------------------------------------

void TNaprOpor::GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const
{
    GetPlaceAxes(x, y, z);
}

// The loads are in the support's own axes. On a run the vertical one is
// along the first place axis (an elbow's bend normal) unless the second is
// the steeper: across a straight pipe the first axis is horizontal and the
// second vertical. At a node (global axes) the second is vertical.
void TNaprOpor::CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing)
{
    TResultCheck check;
    if (!BeginResultCheck(loadCase, result, marking, check))
        return;
    const float* F = check.Record->Loads;
    float vertical = F[1];
    float lateral = F[0];
    if (GetSection() != nullptr) {
        CVector3D e1, e2, e3;
        GetPlaceAxes(e1, e2, e3);
        const bool second = std::fabs(e2.z) > std::fabs(e1.z);
        vertical = second ? F[1] : F[0];
        lateral = second ? F[0] : F[1];
        const float vz = second ? e2.z : e1.z;
        if ((vz < 0.0f && vertical <= 0.0f) || (vz > 0.0f && vertical >= 0.0f))
            ReportUpwardLoad(check, result, listing);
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
    FillCommonTranslations(target, 2);
    FillCommonFriction(target);
    target->LCS = 1;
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
    TakeCommonTranslations(source);
    TakeCommonFriction(source);
    PdopVertSta = source->Pdop[1][0];
    PdopVertSei = source->Pdop[1][1];
    PdopLatSta = source->Pdop[0][0];
    PdopLatSei = source->Pdop[0][1];
    Ldop = source->Ldop[2];
}
