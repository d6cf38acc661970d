#pragma once
// Guide support: holds the pipe vertically and laterally in the run's local
// axes, with friction along the pipe.
#include <cstdint>

#include "Support.h"

// The values held once, in the order of the buffer image.
struct TNaprOporData {
    float Ktr = 0.3f;        // friction along the pipe axis
    float Ktr2 = 0.3f;       // second friction coefficient
    std::int32_t Oneway = 0; // 1 one-sided, 0 two-sided
    float PdopVertSta = 0.0f; // permissible vertical load, static; 0 no limit
    float PdopVertSei = 0.0f;
    float PdopLatSta = 0.0f;  // permissible lateral load
    float PdopLatSei = 0.0f;
    float Ldop = 0.0f;        // permissible displacement along the axis
};
static_assert(sizeof(TNaprOporData) == 32);

class TNaprOpor : public TFrictionOporOf<TNaprOpor>, public TNaprOporData {
public:
    TNaprOpor();

    int GetKindCode() const override { return 205; }

    void GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const override;
    bool UsesLocalAxes() const override { return true; }
    bool IsInLocalSystem() const override { return true; }
    void CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing) override;
    void FillCommonOpor(TCommonOpor* target) const override;
    void AssignFromCommonOpor(const TCommonOpor* source) override;

    TVariantTriples Displacements; // own displacements X, Y, Z per variant

    static constexpr std::uint32_t OnewayQuantity = 1350;

    // The parts the shared steps walk.
    static constexpr const char* DatKeyword = "GUIDE_SUPPORT";
    static constexpr int ImageSize = 108;
    static constexpr float TNaprOporData::*AlongFriction = &TNaprOporData::Ktr;
    static constexpr float TNaprOporData::*AcrossFriction = &TNaprOporData::Ktr2;
    TNaprOporData& OwnValues() { return *this; }
    const TNaprOporData& OwnValues() const { return *this; }
    static void FileValues(const TFileValueWalk& walk, TNaprOporData& values);
    static rigidopor::TScalarList Scalars(const TNaprOpor& opor);
    void WriteDatValues(std::FILE* stream) const;
};

extern template class TRigidOporOf<TNaprOpor>;
extern template class TFrictionOporOf<TNaprOpor>;
