#pragma once
// Anchor: fixes all six degrees of freedom.
#include <cstdint>

#include "Support.h"

class TMertvOpor : public TRigidOporOf<TMertvOpor> {
public:
    using TLimits = float[6][2];

    TMertvOpor();

    int GetKindCode() const override { return 202; }

    void CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing) override;
    void FillCommonOpor(TCommonOpor* target) const override;
    void AssignFromCommonOpor(const TCommonOpor* source) override;

    TSixValueArray Displacements; // own displacements X, Y, Z, RX, RY, RZ per variant
    TLimits Pdop = {};            // permissible Fx .. Mz, {static, seismic}; 0 no limit

    // The parts the shared steps walk.
    static constexpr const char* DatKeyword = "FIXED_SUPPORT";
    static constexpr int ImageSize = 124;
    TLimits& OwnValues() { return Pdop; }
    const TLimits& OwnValues() const { return Pdop; }
    static void FileValues(const TFileValueWalk& walk, TLimits& limits);
    static rigidopor::TScalarList Scalars(const TMertvOpor& opor);
};

extern template class TRigidOporOf<TMertvOpor>;
