#pragma once
// The unit-result readers that the elbow, the expansion joint and the joint
// share: six result sets over the files of their loading variants, mirrored
// into the images of the part model by per-variant sign tables.
#include <cstdint>
#include <functional>
#include <vector>

class CShow;
class CShowSE;
class TOrvElement;
struct STAC_LOAD;

// The sign tables of one fitting kind, as data.
struct TOrvFamilySigns {
    int Variants;
    int Images;
    const float* Displacement; // [variant][image]
    const float* Stress;       // [variant][image][4]
    int Sets = 6;
    // A missing variant file fails the displacements instead of being
    // left out.
    bool MissingFails = false;
    float DisplacementSign(int variant, int image) const { return Displacement[variant * Images + image]; }
    const float* StressSigns(int variant, int image) const { return Stress + (variant * Images + image) * 4; }
};

// The factor of result set k under a static case (null: none).
using TOrvSetFactor = std::function<float(int set, const STAC_LOAD* load)>;

namespace OrvFamily {
constexpr int SetCount = 6;

std::int32_t ReadStressResults(const TOrvElement& fitting, std::vector<CShowSE*>& shows, const char* fileName,
                               int sets = SetCount);
bool CombineDisplacements(const TOrvElement& fitting, const TOrvFamilySigns& signs, const TOrvSetFactor& factor,
                          const STAC_LOAD* load, const float* factors, CShow& show);
std::int32_t CombineStresses(const TOrvElement& fitting, const TOrvFamilySigns& signs, const TOrvSetFactor& factor,
                             const STAC_LOAD* load, const float* factors, CShow& show, bool a, bool b);
// The one-end kinds' factor: pressure, temperature (shell only), then end
// components 2 to 5; 1 without a case or under unit factors.
float OneEndSetFactor(int set, const STAC_LOAD* load, std::int32_t modelForm);
// The sign tables of the elbow and the joint: three variants, four images.
const TOrvFamilySigns& OneEndSigns();
// The scale signs of their three mirrored images: X; X and Z; Z.
constexpr float OneEndMirrors[3][3] = {{-1.0f, 1.0f, 1.0f}, {-1.0f, 1.0f, -1.0f}, {1.0f, 1.0f, -1.0f}};
} // namespace OrvFamily

namespace OrvFamily {
// The three variants of the one-end kinds: captions, suffixes, and where
// each of the six sets lies (sets 0 to 3 in "_ss", 4 in "_as", 5 in "_aa").
const char* OneEndVariantCaption(bool full, int variant);
const char* OneEndVariantSuffix(bool full, int variant);
std::int32_t OneEndPartMirror(bool full, int part);
std::int32_t OneEndPartSource(bool full, int part);
} // namespace OrvFamily
