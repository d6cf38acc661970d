/*
 * Maps an element code to the class that implements it and to its integration rule through a
 * single table, so creation, rule lookup and class comparison agree. A new class needs one row
 * there.
 */
#include "FEElementFactory.h"

#include "BeamFE.h"
#include "IPFE.h"
#include "SPFE.h"

namespace {
// Gives every class a plain function of one signature, which the table can hold as a pointer.
template <class T>
CBaseFE* Make()
{
    return new T;
}

struct ClassByKey {
    std::int32_t key;
    CBaseFE* (*make)();
    TIntegrationRule rule;
};

using enum TIntegrationRule;

// The last digit of the code belongs to the element type's result points.
constexpr ClassByKey kClasses[] = {
    {154, Make<CSURF8>, Surface},
    {222, Make<CBeamFE>, Beam},
    {333, Make<CSPFE_3_3>, ShellTriangle},
    {400, Make<CIPFE_4_4>, Tetra},
    {444, Make<CSPFE_4_4>, ShellQuad},
    {544, Make<CIPFE_5_5>, Product},
    {554, Make<CSPFE_5_4>, ShellQuad},
    {633, Make<CIPFE_6_5>, Wedge},
    {663, Make<CSPFE_6_3>, ShellTriangle},
    {664, Make<CSPFE_6_4>, ShellQuad},
    {774, Make<CSPFE_7_4>, ShellQuad},
    {844, Make<CIPFE_8_6>, Product},
    {884, Make<CSPFE_8_4>, ShellQuad},
    {1000, Make<CIPFE_10_4>, Tetra},
    {1054, Make<CIPFE_10_6>, Product},
    {1263, Make<CIPFE_12_5>, Wedge},
    {1264, Make<CIPFE_12_6>, Product},
    {1344, Make<CIPFE_13_5>, Product},
    {1464, Make<CIPFE_14_6>, Product},
    {1563, Make<CIPFE_15_5>, Wedge},
    {1684, Make<CIPFE_16_6>, Product},
    {2084, Make<CIPFE_20_6>, Product},
};

const ClassByKey* FindClass(std::int32_t code)
{
    // Drops the last digit: 4440 to 4449 all give key 444 and so CSPFE_4_4.
    const std::int32_t key = code / 10;
    for (const ClassByKey& entry : kClasses)
        if (entry.key == key)
            return &entry;
    return nullptr;
}
} // namespace

// The caller owns the new element; an unknown code gives null.
CBaseFE* CreateElementByCode(std::int32_t code)
{
    const ClassByKey* entry = FindClass(code);
    return entry != nullptr ? entry->make() : nullptr;
}

TIntegrationRule IntegrationRuleOfCode(std::int32_t code)
{
    const ClassByKey* entry = FindClass(code);
    return entry != nullptr ? entry->rule : None;
}

bool IsSameElementClass(std::int32_t a, std::int32_t b)
{
    const ClassByKey* entry = FindClass(a);
    // Each class has one row, so equal rows mean equal classes. Codes 5540 and 6640 share a rule
    // but differ here, and an unknown code matches nothing, not even itself.
    return entry != nullptr && entry == FindClass(b);
}
