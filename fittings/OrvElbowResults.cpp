// The elbow's unit results: six sets over the files of its three loading
// variants, mirrored into the four images of the part model.
#include "OrvElbow.h"
#include "OrvFamilyResults.h"

float TOrvElbow::GetSetFactor(int set, const STAC_LOAD1* load) const
{
    return OrvFamily::OneEndSetFactor(set, load, ModelForm);
}

std::int32_t TOrvElbow::ReadStressResults(std::vector<CShowSE*>& shows, const char* fileName)
{
    return OrvFamily::ReadStressResults(*this, shows, fileName);
}

bool TOrvElbow::CombineDisplacements(const STAC_LOAD* load, const float* factors, CShow& show)
{
    const auto factor = [this](int set, const STAC_LOAD* l) { return GetSetFactor(set, dynamic_cast<const STAC_LOAD1*>(l)); };
    return OrvFamily::CombineDisplacements(*this, OrvFamily::OneEndSigns(), factor, load, factors, show);
}

std::int32_t TOrvElbow::CombineStresses(const STAC_LOAD* load, const float* factors, CShow& show, bool a, bool b)
{
    const auto factor = [this](int set, const STAC_LOAD* l) { return GetSetFactor(set, dynamic_cast<const STAC_LOAD1*>(l)); };
    return OrvFamily::CombineStresses(*this, OrvFamily::OneEndSigns(), factor, load, factors, show, a, b);
}

void TOrvElbow::ShowResults(CShow& show)
{
    ShowMirroredImages(show, OrvFamily::OneEndMirrors, 3);
}
