// A beam and a solid solved by the suite's static chain, their results read
// and coloured through the FE view's commands: the tip displacements and the
// legend ranges against the closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "BeamFE.h"
#include "ChainFixture.h"
#include "ElementLibrary.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridSection.h"
#include "GridView.h"
#include "NodeDofValues.h"
#include "NodeType.h"
#include "OffscreenViewHost.h"
#include "TestApplication.h"
#include "UnitTables.h"

namespace {
using namespace chain;

// The result dialogs answer the kind the test asks for.
struct TKindAnswer {
    // Static, because the library slot holds a plain function pointer with no instance behind it.
    // Command sets this before the handler that reads it runs.
    static inline int32_t Kind = 0;
    static int32_t Execute(int32_t, void* data, int32_t, int32_t)
    {
        // The answer goes out low byte first, whatever the host's byte order: kind 69 (0x45)
        // becomes 45 00 00 00. Returning 1 tells the caller that the dialog was accepted.
        auto* r = static_cast<uint8_t*>(data);
        for (int k = 0; k < 4; ++k)
            r[k] = uint8_t(uint32_t(Kind) >> (8 * k));
        return 1;
    }
};

class SolvedModel : public ChainTest {
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        TestApplication();
        InitModelUnitGroups();
        // The slot is global, so its previous function is kept here and put back in TearDown;
        // otherwise later tests would go on getting this answer.
        saved = ElementLibraryPrimary.Execute;
        ElementLibraryPrimary.Execute = &TKindAnswer::Execute;
    }
    void TearDown() override
    {
        ElementLibraryPrimary.Execute = saved;
        ChainTest::TearDown();
    }
    // Solves the model, shows it and runs a result command with the kind.
    void Solve()
    {
        WriteTables();
        // A failed ASSERT leaves Solve but not the test that called it; the calling test runs on
        // and fails at its own expectations.
        ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
        view.SetGridDocument(&doc);
        view.FOptions.FlaggedOnly = 0;
    }
    void Command(const char* name, int kind)
    {
        TKindAnswer::Kind = kind;
        // Entries without a name are passed over before strcmp sees them. A name that matches
        // nothing runs no handler, and the display keeps its former state.
        for (const TGridCommand& c : GridCommandTable)
            if (c.Name != nullptr && std::strcmp(c.Name, name) == 0)
                (view.*c.Execute)();
    }

    TElementExecute saved = nullptr;
    TOffscreenViewHost host;
    TGridView view{&host};
};

TEST_F(SolvedModel, ACantileverBeamsTipDeflectionIsTheLegendsTop)
{
    // G comes to 2e11 / 2.5 = 8e10, which the shear part of the expected deflection needs.
    const double E = 2.0e11, nu = 0.25, G = E / (2.0 * (1.0 + nu)), L = 2.0;
    const double A = 1.0e-2, Iz = 2.0e-5, k = 1.2, FY = 2.0e3;
    const int segments = 10;
    CNodeType* six = AddNodeType(6);
    CMaterialIso* steel = AddMaterial(float(E), float(nu));
    auto* section = new CGridSection(CGridSection::kAsec);
    section->data[CGridSection::F] = float(A);
    section->data[CGridSection::JX] = 1.0e-5f;
    section->data[CGridSection::JY] = float(Iz);
    section->data[CGridSection::JP] = 3.0e-5f;
    section->data[CGridSection::KX] = float(k);
    section->data[CGridSection::KY] = float(k);
    steel->SetOwnSection(section);
    auto* type = new CElementType(2220, model);
    model->AddElementType(type);
    // Eleven nodes stand 0.2 apart along x and are numbered from 1, so beam i joins nodes i and i
    // + 1; node 0 of the loop has no beam behind it.
    for (int i = 0; i <= segments; ++i) {
        CGridNode* node = model->GetOrCreateNode(0);
        node->SetCoords(float(L * i / segments), 0.0f, 0.0f);
        node->SetNodeType(six);
        if (i > 0) {
            auto* beam = new CBeamFE;
            beam->nodeNumbers[0] = i;
            beam->nodeNumbers[1] = i + 1;
            beam->SetElementType(type);
            beam->SetMaterial(steel);
            model->AddElement(beam);
        }
    }
    Fix(model->GetNode(1), {0, 1, 2, 3, 4, 5});
    model->GetNode(segments + 1)->GetOrAddForces()->values[1] = float(FY);
    ASSERT_TRUE(model->LinkAndNumber());
    Solve();
    ASSERT_TRUE(doc.HasResults());

    Command("GridIsomapDisplAction", 14); // Uy
    // Bending gives 2000 * 8 / (3 * 2e11 * 2e-5) = 1.3333e-3 and shear 2000 * 2 * 1.2 / (8e10 *
    // 0.01) = 6e-6. The tolerance below is about 1.3e-7, so a beam without shear flexibility
    // fails.
    const double tip = FY * (L * L * L / (3.0 * E * Iz) + L * k / (G * A));
    EXPECT_EQ(14, view.FOptions.DisplayKind);
    EXPECT_EQ(GetModelUnitGroup(14), view.FLegendUnit);
    EXPECT_NEAR(0.0, view.ValueMin, 1e-6 * tip);
    EXPECT_NEAR(tip, view.ValueMax, 1e-4 * tip);
    const TColorBands& bands = view.ColorBands;
    EXPECT_EQ(1, bands.Shown);
    EXPECT_FLOAT_EQ(view.ValueMin, bands.Bounds[0]);
    // Count bands have Count + 1 bounds, so index Count is the upper end of the last band.
    EXPECT_FLOAT_EQ(view.ValueMax, bands.Bounds[bands.Count]);
    // The deformed model's scale is the show's own automatic one.
    EXPECT_FLOAT_EQ(view.FShow.ComputeAutoScale(), view.DeformScale);
}

TEST_F(SolvedModel, AColumnInTensionStretchesAndCarriesItsStress)
{
    constexpr float kE = 2.0e11f, kNu = 0.3f, kForce = 2.5e5f;
    constexpr int kStorey = 3;
    CNodeType* three = AddNodeType(3);
    CMaterialIso* steel = AddMaterial(kE, kNu);
    auto* type = new CElementType(8440, model);
    type->SetOptions(222, 2, 0);
    model->AddElementType(type);
    for (int z = 0; z <= kStorey; ++z)
        for (int c = 0; c < 4; ++c) {
            // Corner c runs round the unit square: (0,0), (1,0), (1,1), (0,1). Four nodes a level
            // give the number 4 * z + c + 1.
            CGridNode* node = model->GetOrCreateNode(0);
            node->SetCoords(float(c == 1 || c == 2), float(c >= 2), float(z));
            node->SetNodeType(three);
            if (z == 0)
                Fix(node, {2});
            if (z == kStorey)
                node->GetOrAddForces()->values[2] = kForce / 4.0f;
        }
    // The base is held along z only, so the section may contract sideways. These three supports
    // just stop the column sliding in the plane and turning about z, and add no stress.
    Fix(model->GetNode(1), {0, 1});
    Fix(model->GetNode(2), {1});
    for (int z = 0; z < kStorey; ++z) {
        auto* e = new CIPFE_8_6;
        for (int n = 0; n < 8; ++n) {
            const CVector3D p = e->GetNodeNatural(n);
            // The signs of the natural coordinates pick the corner. For z = 1 and a point with x,
            // y and z positive, c = 2 and the number is 4 * 2 + 2 + 1 = 11.
            const int c = p.y < 0 ? (p.x < 0 ? 0 : 1) : (p.x < 0 ? 3 : 2);
            e->nodeNumbers[std::size_t(n)] = 4 * (z + (p.z > 0 ? 1 : 0)) + c + 1;
        }
        e->SetElementType(type);
        e->SetMaterial(steel);
        model->AddElement(e);
    }
    ASSERT_TRUE(model->LinkAndNumber());
    Solve();

    Command("GridIsomapDisplAction", 15); // Uz
    // 2.5e5 / 2e11 * 3 = 3.75e-6, as the four quarter forces pull on a section of area 1.
    const double top = double(kForce) / kE * kStorey;
    EXPECT_NEAR(0.0, view.ValueMin, 1e-6 * top);
    EXPECT_NEAR(top, view.ValueMax, 1e-5 * top);

    // Sz is the force over the unit area everywhere: the legend's range
    // closes on it, in the stress unit.
    Command("GridIsomapStressAction", 69);
    EXPECT_EQ(69, view.FOptions.DisplayKind);
    EXPECT_EQ(GetModelUnitGroup(4), view.FLegendUnit);
    EXPECT_NEAR(kForce, view.ValueMin, 1e-4 * kForce);
    EXPECT_NEAR(kForce, view.ValueMax, 1e-4 * kForce);
    // The minimum/maximum over the points says the same.
    float min = 0, max = 0;
    view.FindValueRange(min, max);
    EXPECT_NEAR(kForce, min, 1e-4 * kForce);
    EXPECT_NEAR(kForce, max, 1e-4 * kForce);
}

} // namespace
