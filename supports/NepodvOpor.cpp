/*
 * Connects the three-translation support to the steps shared by rigid supports and converts it to
 * and from the general-support image. The limits in Pdop go through shared helpers for files,
 * scalars and load checks, while own displacements cross through the common translation helpers.
 */
#include "NepodvOpor.h"

#include <cstring>

#include "CommonOpor.h"
#include "RigidOporMembers.h"

using namespace rigidopor;

namespace {
constexpr int ForceCount = 3;
constexpr int SeismicLimitsRelease = 201611;
} // namespace

template class TRigidOporOf<TNepodvOpor>;

TNepodvOpor::TNepodvOpor()
{
    ResetDisplacements();
}

rigidopor::TScalarList TNepodvOpor::Scalars(const TNepodvOpor& opor)
{
    return LimitPairScalars(const_cast<TNepodvOpor&>(opor).Pdop);
}

void TNepodvOpor::FileValues(const TFileValueWalk& walk, TLimits& limits)
{
    WalkLimitPairs(walk, limits, SeismicLimitsRelease, 0);
}

void TNepodvOpor::CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing)
{
    CheckLimitPairs(Pdop, loadCase, result, marking, listing);
}

// --- general-support image ------------------------------------------------------------------------

void TNepodvOpor::FillCommonOpor(TCommonOpor* target) const
{
    if (target == nullptr)
        return;
    target->Ktr1 = 0.0f;
    target->Ktr2 = 0.0f;
    FillCommonTranslations(target, ForceCount);
    // Copied by element because this table has three rows and the general one six; the target's
    // rotation rows are not written here.
    for (int d = 0; d < ForceCount; ++d)
        for (int k = 0; k < 2; ++k)
            target->Pdop[d][k] = Pdop[d][k];
}

void TNepodvOpor::AssignFromCommonOpor(const TCommonOpor* source)
{
    if (source == nullptr)
        return;
    TakeCommonTranslations(source);
    for (int d = 0; d < ForceCount; ++d)
        for (int k = 0; k < 2; ++k)
            Pdop[d][k] = source->Pdop[d][k];
}
