/*
 * Holds the factory to a table of element codes: each code must give its exact class with the
 * listed counts and kind, and CreateNew() and Clone() must keep that class. Further tests cover
 * the ignored last digit, codes without a class, the solids that shells derive from, and the
 * curved beam, which is built directly. The caller owns what the factory and the copy calls
 * return, hence the unique_ptr around them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "BeamFE.h"
#include "FEElementFactory.h"
#include "IPFE.h"
#include "SPFE.h"

namespace {
// One row of expected values. In each row of the table exactly one of solid, shell and beam is
// true; the surface element 1540 counts as solid.
struct ClassCase {
    int code;
    const std::type_info& type;
    int nodes;
    int faces;
    int points; // node points: two per node for shells
    bool solid;
    bool shell;
    bool beam;
};

const std::vector<ClassCase>& Cases()
{
    static const std::vector<ClassCase> cases = {
        {1540, typeid(CSURF8), 8, 1, 8, true, false, false},
        {2220, typeid(CBeamFE), 2, 1, 2, false, false, true},
        {3330, typeid(CSPFE_3_3), 3, 5, 6, false, true, false},
        {4000, typeid(CIPFE_4_4), 4, 4, 4, true, false, false},
        {4440, typeid(CSPFE_4_4), 4, 6, 8, false, true, false},
        {5440, typeid(CIPFE_5_5), 5, 5, 5, true, false, false},
        {5540, typeid(CSPFE_5_4), 5, 6, 10, false, true, false},
        {6330, typeid(CIPFE_6_5), 6, 5, 6, true, false, false},
        {6630, typeid(CSPFE_6_3), 6, 5, 12, false, true, false},
        {6640, typeid(CSPFE_6_4), 6, 6, 12, false, true, false},
        {7740, typeid(CSPFE_7_4), 7, 6, 14, false, true, false},
        {8440, typeid(CIPFE_8_6), 8, 6, 8, true, false, false},
        {8840, typeid(CSPFE_8_4), 8, 6, 16, false, true, false},
        {10000, typeid(CIPFE_10_4), 10, 4, 10, true, false, false},
        {10540, typeid(CIPFE_10_6), 10, 6, 10, true, false, false},
        {12630, typeid(CIPFE_12_5), 12, 5, 12, true, false, false},
        {12640, typeid(CIPFE_12_6), 12, 6, 12, true, false, false},
        {13440, typeid(CIPFE_13_5), 13, 5, 13, true, false, false},
        {14640, typeid(CIPFE_14_6), 14, 6, 14, true, false, false},
        {15630, typeid(CIPFE_15_5), 15, 5, 15, true, false, false},
        {16840, typeid(CIPFE_16_6), 16, 6, 16, true, false, false},
        {20840, typeid(CIPFE_20_6), 20, 6, 20, true, false, false},
    };
    return cases;
}

TEST(ElementFactory, EveryKeyMakesItsClassWithItsCounts)
{
    for (const ClassCase& c : Cases()) {
        std::unique_ptr<CBaseFE> element(CreateElementByCode(c.code));
        ASSERT_NE(element, nullptr) << c.code;
        // typeid compares the exact class. A dynamic_cast would not do, since a shell such as 4440
        // is also a CIPFE_8_6.
        EXPECT_EQ(typeid(*element), c.type) << c.code;
        EXPECT_EQ(element->GetNodeCount(), c.nodes) << c.code;
        EXPECT_EQ(element->GetFaceCount(), c.faces) << c.code;
        EXPECT_EQ(static_cast<int>(element->nodePoints.size()), c.points) << c.code;
        EXPECT_EQ(element->IsSolid(), c.solid) << c.code;
        EXPECT_EQ(element->IsShell(), c.shell) << c.code;
        EXPECT_EQ(element->IsBeam(), c.beam) << c.code;
        for (const CVector3D& p : element->nodePoints)
            EXPECT_EQ(p, CVector3D());
        // CreateNew and Clone keep the class.
        std::unique_ptr<CBaseFE> fresh(element->CreateNew());
        EXPECT_EQ(typeid(*fresh), c.type) << c.code;
        // The numbers are distinct, so a copy that dropped or mixed up a node would show; the
        // class alone says nothing about the data.
        for (int i = 0; i < c.nodes; ++i)
            element->nodeNumbers[static_cast<std::size_t>(i)] = 100 + i;
        std::unique_ptr<CBaseFE> copy(element->Clone());
        EXPECT_EQ(typeid(*copy), c.type) << c.code;
        for (int i = 0; i < c.nodes; ++i)
            EXPECT_EQ(copy->nodeNumbers[static_cast<std::size_t>(i)], 100 + i) << c.code;
    }
}

TEST(ElementFactory, LastDigitIsIgnoredAndOtherCodesGiveNull)
{
    for (int code : {2224, 2220, 2229}) {
        std::unique_ptr<CBaseFE> beam(CreateElementByCode(code));
        EXPECT_NE(dynamic_cast<CBeamFE*>(beam.get()), nullptr) << code;
    }
    std::unique_ptr<CBaseFE> surface(CreateElementByCode(1549));
    EXPECT_NE(dynamic_cast<CSURF8*>(surface.get()), nullptr);
    // Without the last digit, 5 leaves 0, 8450 leaves 845 and 2230 leaves 223, and none of these
    // is a key in the table. The minus sign counts: -2220 is not taken as 2220.
    for (int code : {5, -15, 0, 8450, 2230, -2220})
        EXPECT_EQ(CreateElementByCode(code), nullptr) << code;
}

TEST(ElementFactory, ShellsAreBuiltOnTheirSolidImages)
{
    std::unique_ptr<CBaseFE> shell(CreateElementByCode(4440));
    // The four-node shell is a hexahedron underneath, its 4 * 2 = 8 node points matching the eight
    // nodes of the solid. In the same way the six-node 6630 has 12 points on a twelve-node wedge.
    EXPECT_NE(dynamic_cast<CIPFE_8_6*>(shell.get()), nullptr);
    std::unique_ptr<CBaseFE> triangle(CreateElementByCode(6630));
    EXPECT_NE(dynamic_cast<CIPFE_12_5*>(triangle.get()), nullptr);
}

TEST(ElementFactory, CurvedBeamIsABeamThatCarriesItsWordsThroughClone)
{
    CCurveFE curve;
    curve.curveData[2] = 77;
    // Clone() returns the base type, so the words are reached through a cast. If the copy were
    // made as a plain beam, the cast would give null.
    std::unique_ptr<CBaseFE> copy(curve.Clone());
    auto* curved = dynamic_cast<CCurveFE*>(copy.get());
    ASSERT_NE(curved, nullptr);
    EXPECT_EQ(curved->curveData[2], 77);
    EXPECT_TRUE(curved->IsCurved());
    EXPECT_NE(dynamic_cast<CBeamFE*>(copy.get()), nullptr);
    EXPECT_EQ(curve.GetIntegrationPointCount(), 2);
}
} // namespace
