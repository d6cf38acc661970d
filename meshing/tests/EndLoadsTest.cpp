// End tractions on a ring of 9 rows (0 to 360 degrees in 45-degree steps)
// and 3 columns through the wall, against the ring's closed forms.
#include <gtest/gtest.h>

#include <cmath>

#include "Cp1251Assert.h"
#include "TextError.h"
#include "FittingEndLoads.h"
#include "GridModel.h"
#include "GridNode.h"
#include "NodeGrid.h"
#include "OrvElbow.h"

namespace {

constexpr float Inner = 0.1f;
constexpr float Outer = 0.12f;
constexpr double Pi = 3.141592653589793;

// The ring lies in the y-z plane: row i at angle 45 i from the y axis
// towards z, column j at radius Inner + j (Outer - Inner) / 2.
class EndLoadsTest : public ::testing::Test {
protected:
    void Build(float inner = Inner)
    {
        grid.SetSize(9, 3);
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 3; ++j) {
                auto* node = new CGridNode(&model);
                const double angle = Pi / 4.0 * (i % 8);
                const double r = inner + j * (Outer - inner) / 2.0;
                node->SetCoords(0.0f, static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)));
                model.AddNode(node);
                grid.At(i, j) = node;
            }
    }
    const CNodeInitialStress* Record(int i, int j, int loadCase = 1) const
    {
        return grid.At(i, j)->FindStressLoad(loadCase);
    }
    CVector3D Traction(int i, int j, int loadCase = 1) const
    {
        const CNodeInitialStress* r = Record(i, j, loadCase);
        if (r == nullptr)
            return CVector3D();
        return CVector3D(static_cast<float>(r->values[0]), static_cast<float>(r->values[1]),
                         static_cast<float>(r->values[2]));
    }
    static double Modulus(double inner)
    {
        return Pi / 32.0 * std::pow(2.0 * Outer, 3) * (1.0 - std::pow(inner / Outer, 4));
    }
    CGridModel model;
    CNodeGrid grid;
    TOrvElbow fitting;
};

TEST_F(EndLoadsTest, AForceLoadsRowsZeroToSevenAndEveryOtherColumnOnOddRowsOfTwentyNodeModels)
{
    Build();
    const double area = Pi * (Outer * Outer - Inner * Inner);
    for (const int form : {0, 2}) {
        fitting.ModelForm = form;
        const int loadCase = form + 1;
        ApplyEndForce(fitting, loadCase, grid, 0.0f, 0.0f, 3.0f, 2, false, false);
        for (int i = 0; i < 9; ++i)
            for (int j = 0; j < 3; ++j) {
                const bool loaded = i < 8 && !(form == 2 && i % 2 == 1 && j == 1);
                const CNodeInitialStress* r = Record(i, j, loadCase);
                ASSERT_EQ(loaded, r != nullptr) << form << " " << i << " " << j;
                if (!loaded)
                    continue;
                EXPECT_NEAR(3.0 / area, r->values[2], 1e-6 * 3.0 / area);
                EXPECT_EQ(0.0, r->values[0]);
                EXPECT_EQ(2, r->codeIndex);
                EXPECT_EQ(0, r->signFlag);
            }
    }
}

TEST_F(EndLoadsTest, NothingIsWrittenForZeroLoadsAndASecondCallDoubles)
{
    Build();
    ApplyEndForce(fitting, 1, grid, 0.0f, 0.0f, 0.0f, 3, true, false);
    ApplyEndBendingMoment(fitting, 1, 0, grid, 0.0f, 3);
    ApplyEndTorque(fitting, 1, grid, 0.0f, 3);
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(nullptr, Record(i, j));
    ApplyEndTorque(fitting, 1, grid, 2.0f, 3);
    const CVector3D once = Traction(3, 2);
    ApplyEndTorque(fitting, 1, grid, 2.0f, 3);
    const CVector3D twice = Traction(3, 2);
    EXPECT_FLOAT_EQ(2.0f * once.y, twice.y);
    EXPECT_FLOAT_EQ(2.0f * once.z, twice.z);
    EXPECT_NE(0.0f, once.y);
}

TEST_F(EndLoadsTest, InLocalAxesAnAxialForceFollowsTheSectionNormal)
{
    Build();
    ApplyEndForce(fitting, 1, grid, 0.0f, 0.0f, 5.0f, 2, true, false);
    ApplyEndForce(fitting, 2, grid, 0.0f, 0.0f, 5.0f, 2, false, false);
    ApplyEndForce(fitting, 3, grid, 5.0f, 0.0f, 0.0f, 2, true, true);
    const float f = static_cast<float>(5.0 / (Pi * (Outer * Outer - Inner * Inner)));
    // Rows 0 and 2 span y and z: the normal is x.
    EXPECT_NEAR(f, Traction(2, 1, 1).x, 1e-5f * f);
    EXPECT_NEAR(0.0f, Traction(2, 1, 1).z, 1e-5f * f);
    EXPECT_NEAR(f, Traction(2, 1, 2).z, 1e-5f * f);
    // With the first axis at 90 degrees local x is the global z.
    EXPECT_NEAR(f, Traction(5, 0, 3).z, 1e-5f * f);
}

TEST_F(EndLoadsTest, ABendingMomentIsLinearAcrossTheSectionAlongTheAxisRow)
{
    Build();
    const float m = 4.0f;
    ApplyEndBendingMoment(fitting, 1, 0, grid, m, 4);
    const double w = Modulus(Inner);
    // Outer fibre M / W, opposite on the far side, none on the neutral axis.
    EXPECT_NEAR(m / w, Traction(0, 2).x, 1e-4 * m / w);
    EXPECT_NEAR(-m / w, Traction(4, 2).x, 1e-4 * m / w);
    EXPECT_NEAR(m / w * Inner / Outer, Traction(0, 0).x, 1e-4 * m / w);
    EXPECT_NEAR(0.0, Traction(2, 1).x, 1e-6 * m / w);
    EXPECT_NEAR(0.0, Traction(6, 2).x, 1e-6 * m / w);
    EXPECT_EQ(0.0f, Traction(0, 2).y);
    // Across the row at 90 degrees.
    ApplyEndBendingMoment(fitting, 2, 2, grid, m, 4);
    EXPECT_NEAR(m / w, Traction(2, 2, 2).x, 1e-4 * m / w);
    EXPECT_NEAR(0.0, Traction(0, 2, 2).x, 1e-6 * m / w);
    EXPECT_THROW_TEXT(ApplyEndBendingMoment(fitting, 3, 9, grid, m, 4), "Индекс вне диапазона");
}

TEST_F(EndLoadsTest, ATorqueIsTangentialAndGrowsWithTheRadius)
{
    for (const float inner : {Inner, 0.0f}) {
        SCOPED_TRACE(inner);
        model.Clear();
        Build(inner);
        const float t = 6.0f;
        ApplyEndTorque(fitting, 1, grid, t, 4);
        const double j = Outer * 2.0 * Modulus(inner);
        for (int i = 0; i < 8; ++i)
            for (int c = 0; c < 3; ++c) {
                const CVector3D at = grid.At(i, c)->coords;
                const CVector3D tau = Traction(i, c);
                const double radius = at.Length();
                EXPECT_NEAR(radius * t / j, tau.Length(), 1e-4 * Outer * t / j) << i << " " << c;
                EXPECT_NEAR(0.0f, DotProduct(tau, at), 1e-6f * tau.Length() * at.Length()) << "tangential";
                EXPECT_EQ(0.0f, tau.x);
            }
    }
    // At the centre of the solid disc: nothing.
    EXPECT_EQ(0.0f, Traction(0, 0).Length());

    // Both radial lines turned round keep the normal: the same tractions,
    // of the torque and of a bending moment alike.
    model.Clear();
    Build();
    ApplyEndTorque(fitting, 1, grid, 6.0f, 4);
    ApplyEndTorque(fitting, 2, grid, 6.0f, 4, true);
    ApplyEndBendingMoment(fitting, 3, 2, grid, 6.0f, 4);
    ApplyEndBendingMoment(fitting, 4, 2, grid, 6.0f, 4, true);
    for (int i = 0; i < 8; ++i)
        for (int c = 0; c < 3; ++c) {
            EXPECT_GT(Traction(i, c, 1).Length(), 0.0f);
            EXPECT_EQ(0.0f, (Traction(i, c, 1) - Traction(i, c, 2)).Length()) << i << " " << c;
            EXPECT_EQ(0.0f, (Traction(i, c, 3) - Traction(i, c, 4)).Length()) << i << " " << c;
        }
}

// A quarter model's end grid is cut at the symmetry planes: its last row is
// a face row of its own. A builder meshing 20-node under any model form
// leaves the odd rows without mid-wall nodes, and those rows stay sparse.
TEST_F(EndLoadsTest, ACutRingLoadsItsLastRowAndRowsWithoutMidNodesStaySparse)
{
    CNodeGrid quarter(5, 3);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j) {
            if (i % 2 == 1 && j == 1)
                continue;
            auto* node = new CGridNode(&model);
            const double angle = Pi / 8.0 * i;
            const double r = Inner + j * (Outer - Inner) / 2.0;
            node->SetCoords(0.0f, static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)));
            model.AddNode(node);
            quarter.At(i, j) = node;
        }
    fitting.ModelForm = 0;
    // The torque on every placed node, the last row's included: r T / J,
    // tangential; on the last row (90 degrees) along -y.
    ApplyEndTorque(fitting, 1, quarter, 6.0f, 4);
    const double j = Outer * 2.0 * Modulus(Inner);
    for (int i = 0; i < 5; ++i)
        for (int c = 0; c < 3; ++c) {
            const CGridNode* node = quarter.At(i, c);
            if (node == nullptr)
                continue;
            const CNodeInitialStress* r = node->FindStressLoad(1);
            ASSERT_NE(nullptr, r) << i << " " << c;
            const CVector3D tau(static_cast<float>(r->values[0]), static_cast<float>(r->values[1]),
                                static_cast<float>(r->values[2]));
            EXPECT_NEAR(node->coords.Length() * 6.0 / j, tau.Length(), 1e-4 * Outer * 6.0 / j) << i << " " << c;
            EXPECT_NEAR(0.0f, DotProduct(tau, node->coords), 1e-6f * tau.Length() * node->coords.Length());
        }
    const CNodeInitialStress* top = quarter.At(4, 2)->FindStressLoad(1);
    EXPECT_NEAR(Outer * 6.0 / j, std::fabs(top->values[1]), 1e-4 * Outer * 6.0 / j);
    EXPECT_NEAR(0.0, top->values[2], 1e-6 * Outer * 6.0 / j);
    // A bending moment across row 0: the last row lies on the neutral axis,
    // loaded with nothing but still given its record.
    ApplyEndBendingMoment(fitting, 2, 0, quarter, 4.0f, 4);
    const double w = Modulus(Inner);
    for (int c = 0; c < 3; ++c) {
        const CNodeInitialStress* r = quarter.At(4, c)->FindStressLoad(2);
        ASSERT_NE(nullptr, r) << c;
        EXPECT_NEAR(0.0, r->values[0], 1e-6 * 4.0 / w) << c;
    }
    EXPECT_NEAR(4.0 / w, quarter.At(0, 2)->FindStressLoad(2)->values[0], 1e-4 * 4.0 / w);
}

TEST_F(EndLoadsTest, ABadGridIsRefused)
{
    Build();
    CNodeGrid small(1, 3);
    EXPECT_THROW_TEXT(ApplyEndForce(fitting, 1, small, 1.0f, 0.0f, 0.0f, 2, false, false), "Индекс вне диапазона");
    // One row with its nodes in place is no end face: nothing is loaded
    // (its diameter is 0, the area would come out negative).
    for (int j = 0; j < 3; ++j)
        small.At(0, j) = grid.At(0, j);
    ApplyEndForce(fitting, 1, small, 1.0f, 0.0f, 0.0f, 2, false, false);
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(nullptr, Record(0, j)) << j;
    // The radial line of row 2 does not meet the line of row 0.
    CGridNode* skew = grid.At(2, 0);
    skew->SetCoords(0.05f, skew->coords.y, skew->coords.z);
    EXPECT_THROW_TEXT(ApplyEndTorque(fitting, 1, grid, 1.0f, 4), "Что то пошло не так");
    EXPECT_THROW_TEXT(ApplyEndBendingMoment(fitting, 1, 0, grid, 1.0f, 4), "Что то пошло не так");
}

} // namespace
