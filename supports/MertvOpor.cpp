/*
 * Connects the six-degree support to the steps shared by rigid supports and converts it to and
 * from the general-support image. File reading, scalar listing and load checks all pass the same
 * Pdop table to shared helpers, so its six {static, seismic} pairs must keep their order.
 */
#include "MertvOpor.h"

#include <cstring>

#include "CommonOpor.h"
#include "RigidOporMembers.h"

using namespace rigidopor;

namespace {
constexpr int StaticLimitsRelease = 200511;
} // namespace

template class TRigidOporOf<TMertvOpor>;

TMertvOpor::TMertvOpor()
{
    ResetDisplacements();
}

rigidopor::TScalarList TMertvOpor::Scalars(const TMertvOpor& opor)
{
    return LimitPairScalars(const_cast<TMertvOpor&>(opor).Pdop);
}

void TMertvOpor::FileValues(const TFileValueWalk& walk, TLimits& limits)
{
    WalkLimitPairs(walk, limits, VariantRecordsRelease, StaticLimitsRelease);
}

void TMertvOpor::CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing)
{
    CheckLimitPairs(Pdop, loadCase, result, marking, listing);
}

// --- general-support image ------------------------------------------------------------------------

// The receiving own-displacement array takes the other side's count.
void TMertvOpor::FillCommonOpor(TCommonOpor* target) const
{
    if (target == nullptr)
        return;
    target->Ktr1 = 0.0f;
    target->Ktr2 = 0.0f;
    // Each stiffness value becomes 1 because no direction is free; friction is zeroed for the same
    // reason.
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
    // The raw copy relies on both tables being float[6][2].
    std::memcpy(Pdop, source->Pdop, sizeof Pdop);
}
