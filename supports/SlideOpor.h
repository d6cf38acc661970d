#pragma once
// Sliding support: carries the pipe vertically, one- or two-sided, with
// friction along and across the pipe.
#include <cstdint>

#include "Support.h"

// The values held once, in the order of the buffer image.
struct TSlideOporData {
    std::int32_t Oneway = 1; // 1 one-sided, 0 two-sided
    float Ktr1 = 0.3f;       // friction along the pipe axis
    float Ktr2 = 0.3f;       // friction across the pipe axis
    float PdopSta = 0.0f;    // permissible vertical load, static; 0 no limit
    float PdopSei = 0.0f;    // the same, seismic
    float Ldop1 = 0.0f;      // permissible displacement along the axis
    float Ldop2 = 0.0f;      // permissible displacement across the axis
};
static_assert(sizeof(TSlideOporData) == 28);

class TSlideOpor : public TFrictionOporOf<TSlideOpor>, public TSlideOporData {
public:
    TSlideOpor();

    int GetKindCode() const override { return 204; }
    // The rigid-support place rules, and no one-sided support in soil.
    bool CheckModel(std::FILE* stream, int type) override;

    void GetAxes(CVector3D& x, CVector3D& y, CVector3D& z) const override;
    void CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing) override;
    void FillCommonOpor(TCommonOpor* target) const override;
    void AssignFromCommonOpor(const TCommonOpor* source) override;

    TVariantTriples Displacements; // own displacements X, Y, Z per variant

    static constexpr std::uint32_t OnewayQuantity = 1341;

    // The parts the shared steps walk.
    static constexpr const char* DatKeyword = "SLIDE_SUPPORT";
    static constexpr int ImageSize = 108;
    static constexpr float TSlideOporData::*AlongFriction = &TSlideOporData::Ktr1;
    static constexpr float TSlideOporData::*AcrossFriction = &TSlideOporData::Ktr2;
    TSlideOporData& OwnValues() { return *this; }
    const TSlideOporData& OwnValues() const { return *this; }
    static void FileValues(const TFileValueWalk& walk, TSlideOporData& values);
    static rigidopor::TScalarList Scalars(const TSlideOpor& opor);
    void WriteDatValues(std::FILE* stream) const;
};

extern template class TRigidOporOf<TSlideOpor>;
extern template class TFrictionOporOf<TSlideOpor>;
