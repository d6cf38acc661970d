#include "FEElementFactory.h"

#include "BeamFE.h"
#include "IPFE.h"
#include "SPFE.h"

namespace {
template <class T>
CBaseFE* Make()
{
    return new T;
}

struct ClassByKey {
    std::int32_t key;
    CBaseFE* (*make)();
};

// The last digit of the code belongs to the element type's result points.
constexpr ClassByKey kClasses[] = {
    {154, Make<CSURF8>},      {222, Make<CBeamFE>},     {333, Make<CSPFE_3_3>},   {400, Make<CIPFE_4_4>},
    {444, Make<CSPFE_4_4>},   {544, Make<CIPFE_5_5>},   {554, Make<CSPFE_5_4>},   {633, Make<CIPFE_6_5>},
    {663, Make<CSPFE_6_3>},   {664, Make<CSPFE_6_4>},   {774, Make<CSPFE_7_4>},   {844, Make<CIPFE_8_6>},
    {884, Make<CSPFE_8_4>},   {1000, Make<CIPFE_10_4>}, {1054, Make<CIPFE_10_6>}, {1263, Make<CIPFE_12_5>},
    {1264, Make<CIPFE_12_6>}, {1344, Make<CIPFE_13_5>}, {1464, Make<CIPFE_14_6>}, {1563, Make<CIPFE_15_5>},
    {1684, Make<CIPFE_16_6>}, {2084, Make<CIPFE_20_6>},
};
} // namespace

CBaseFE* CreateElementByCode(std::int32_t code)
{
    const std::int32_t key = code / 10;
    for (const ClassByKey& entry : kClasses)
        if (entry.key == key)
            return entry.make();
    return nullptr;
}
