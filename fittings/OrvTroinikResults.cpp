// The tee's ten unit components over its four loading variants: the
// weights of a case, both combiners, the component reader and its images.
#include "OrvFamilyResults.h"
#include "OrvTroinik.h"

namespace {
// Any two different rows have a zero dot product; rows 1 and 2 give 1 - 1 + 1 - 1 = 0. A changed
// sign breaks this.
constexpr float DisplacementSigns[4][4] = {
    {1, 1, 1, 1},
    {1, -1, -1, 1},
    {1, 1, -1, -1},
    {1, -1, 1, -1},
};
constexpr float StressSigns[4][4][4] = {
    {{1, 1, 1, 1}, {1, 1, -1, -1}, {1, -1, 1, -1}, {1, -1, -1, 1}},
    {{1, 1, 1, 1}, {-1, -1, 1, 1}, {-1, 1, -1, 1}, {1, -1, -1, 1}},
    {{1, 1, 1, 1}, {1, 1, -1, -1}, {-1, 1, -1, 1}, {-1, 1, 1, -1}},
    {{1, 1, 1, 1}, {-1, -1, 1, 1}, {1, -1, 1, -1}, {-1, 1, 1, -1}},
};
// The tables are handed over as flat pointers, so their row order matters: StressSigns[1][2][3] is
// read at 16 + 8 + 3 = 27. The 10 must agree with the array sizes and the range check in Weight.
constexpr TOrvFamilySigns Signs = {4, 4, &DisplacementSigns[0][0], &StressSigns[0][0][0], 10, true};

// Mirrored in z, in x and z, in x.
constexpr float ImageMirrors[3][3] = {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}};

// All ten weights are worked out on each call and one is returned; a k outside 0 to 9 weighs 1. A
// load that is not a STAC_LOAD3 reaches GetUnitFactors as null.
float Weight(const TOrvElement& tee, int k, const STAC_LOAD* load)
{
    if (k < 0 || k >= 10)
        return 1.0f;
    // Factors of one leave the weights unscaled here, because the caller's factors go to the
    // combiner separately.
    const float ones[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    float weights[10] = {};
    tee.GetUnitFactors(dynamic_cast<const STAC_LOAD3*>(load), ones, weights);
    return weights[k];
}
} // namespace

std::int32_t TOrvTroinik::ReadStressResults(std::vector<CShowSE*>& shows, const char* fileName)
{
    return OrvFamily::ReadStressResults(*this, shows, fileName, 10);
}

bool TOrvTroinik::CombineDisplacements(const STAC_LOAD* load, const float* factors, CShow& show)
{
    const auto weight = [this](int k, const STAC_LOAD* l) { return Weight(*this, k, l); };
    return OrvFamily::CombineDisplacements(*this, Signs, weight, load, factors, show);
}

std::int32_t TOrvTroinik::CombineStresses(const STAC_LOAD* load, const float* factors, CShow& show, bool a, bool b)
{
    const auto weight = [this](int k, const STAC_LOAD* l) { return Weight(*this, k, l); };
    return OrvFamily::CombineStresses(*this, Signs, weight, load, factors, show, a, b);
}

void TOrvTroinik::ShowResults(CShow& show)
{
    ShowMirroredImages(show, ImageMirrors, 3);
}
