#pragma once
// Fixed support: fixes the three translations.
#include <cstdint>

#include "Support.h"

class TNepodvOpor : public TRigidOporOf<TNepodvOpor> {
public:
    using TLimits = float[3][2];

    TNepodvOpor();

    int GetKindCode() const override { return 203; }

    void CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing) override;
    void FillCommonOpor(TCommonOpor* target) const override;
    void AssignFromCommonOpor(const TCommonOpor* source) override;

    TVariantTriples Displacements; // own displacements X, Y, Z per variant
    TLimits Pdop = {};             // permissible Fx, Fy, Fz, {static, seismic}; 0 no limit

    // The parts the shared steps walk.
    static constexpr const char* DatKeyword = "ANC_SUPPORT";
    static constexpr int ImageSize = 100;
    TLimits& OwnValues() { return Pdop; }
    const TLimits& OwnValues() const { return Pdop; }
    static void FileValues(const TFileValueWalk& walk, TLimits& limits);
    static rigidopor::TScalarList Scalars(const TNepodvOpor& opor);
};

extern template class TRigidOporOf<TNepodvOpor>;
