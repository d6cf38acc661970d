// The reducer's unit components over its four loading variants: the
// weights of a case, both combiners, the component reader and its images.
#include "OrvFamilyResults.h"
#include "OrvReducer.h"

namespace {
// Per variant "_ss", "_sa", "_as", "_aa": the sign of each image's
// displacements and the four stress factors of each image.
constexpr float DisplacementSigns[4][4] = {
    {1, 1, 1, 1},
    {1, 1, -1, -1},
    {1, -1, -1, 1},
    {1, -1, 1, -1},
};
constexpr float StressSigns[4][4][4] = {
    {{1, 1, 1, 1}, {1, -1, -1, 1}, {1, -1, 1, -1}, {1, 1, -1, -1}},
    {{1, 1, 1, 1}, {1, -1, -1, 1}, {-1, 1, -1, 1}, {-1, -1, 1, 1}},
    {{1, 1, 1, 1}, {-1, 1, 1, -1}, {-1, 1, -1, 1}, {1, 1, -1, -1}},
    {{1, 1, 1, 1}, {-1, 1, 1, -1}, {1, -1, 1, -1}, {-1, -1, 1, 1}},
};
constexpr TOrvFamilySigns Signs = {4, 4, &DisplacementSigns[0][0], &StressSigns[0][0][0], 6, true};

// Mirrored in x, in x and z, in z.
constexpr float ImageMirrors[3][3] = {{-1, 1, 1}, {-1, 1, -1}, {1, 1, -1}};
} // namespace

float TOrvReducer::GetComponentWeight(int component, const STAC_LOAD2* load) const
{
    if (component < 0 || component >= 6)
        return 1.0f;
    const float ones[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    float weights[10] = {};
    GetUnitFactors(load, ones, weights);
    return weights[component];
}

std::int32_t TOrvReducer::ReadStressResults(std::vector<CShowSE*>& shows, const char* fileName)
{
    return OrvFamily::ReadStressResults(*this, shows, fileName, 6);
}

bool TOrvReducer::CombineDisplacements(const STAC_LOAD* load, const float* factors, CShow& show)
{
    const auto weight = [this](int k, const STAC_LOAD* l) {
        return GetComponentWeight(k, dynamic_cast<const STAC_LOAD2*>(l));
    };
    return OrvFamily::CombineDisplacements(*this, Signs, weight, load, factors, show);
}

std::int32_t TOrvReducer::CombineStresses(const STAC_LOAD* load, const float* factors, CShow& show, bool a, bool b)
{
    const auto weight = [this](int k, const STAC_LOAD* l) {
        return GetComponentWeight(k, dynamic_cast<const STAC_LOAD2*>(l));
    };
    return OrvFamily::CombineStresses(*this, Signs, weight, load, factors, show, a, b);
}

void TOrvReducer::ShowResults(CShow& show)
{
    ShowMirroredImages(show, ImageMirrors, 3);
}
