// The quarter shell tee through the shared mesh check, its counts, its
// cut planes and the end conditions and unit loads of its four variants.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "BaseFE.h"
#include "ElementAttachList.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridSection.h"
#include "MeshChecker.h"
#include "NodeDofValues.h"
#include "NodeLoadSet.h"
#include "OrvTroinik.h"
#include "ShellTeeSymmetryModel.h"
#include "TextError.h"

namespace {
constexpr double Pi = 3.141592653589793;

// The tee sets shared by the tee builders' tests.
void T0(TOrvTroinik& tee)
{
    tee.TeeType = 0;
    tee.RunOuterDiameter = 0.325f;
    tee.RunWallThickness = 0.013f;
    tee.BranchOuterDiameter = 0.219f;
    tee.BranchWallThickness = 0.007f;
    tee.AutoMesh = 1;
    tee.TeeExtraValue1 = tee.TeeExtraValue2 = 0.0f;
    tee.ShellSection = 1;
    tee.EndMode = 0;
    tee.TeeLayerCount1 = 3, tee.TeeLayerCount2 = 3, tee.TeeLayerCount3 = 2, tee.TeeLayerCount4 = 2;
    tee.ModelLoad.Pressure = 1.0f;
}
void T0t(TOrvTroinik& tee)
{
    T0(tee);
    tee.BranchWallThickness = 0.005f;
}
void T1(TOrvTroinik& tee, int joined)
{
    T0(tee);
    tee.TeeType = 1;
    tee.PadWidth = 0.04f;
    tee.PadThickness = 0.007f;
    tee.WeldAngle1 = 45.0f;
    tee.ReinforcementOption = joined;
}
void T1a(TOrvTroinik& tee) { T1(tee, 0); }
void T1b(TOrvTroinik& tee) { T1(tee, 1); }

std::unique_ptr<CGridModel> Build(TOrvTroinik& tee, int variant)
{
    return std::unique_ptr<CGridModel>(BuildShellTeeSymmetryModel(tee, variant, nullptr));
}

CVector3D Mid(const CGridNode* node)
{
    return node->hasSecondPosition ? (node->coords + node->secondPosition) * 0.5f : node->coords;
}

bool Held(const CGridNode* node, int dof)
{
    const CNodeDofValues* c = node->constraints;
    return c != nullptr && c->values[dof - 1] == 0.0f;
}

int ElementsOf(const CGridModel& model, int material, float yAbove, float yBelow)
{
    int count = 0;
    for (const CBaseFE* e : model.elements) {
        if (e->GetMaterial()->GetPosition() != material)
            continue;
        double y = 0.0;
        for (int k = 0; k < 4; ++k)
            y += model.GetNode(e->nodeNumbers[static_cast<std::size_t>(k)])->coords.y;
        y /= 4.0;
        if (y > yAbove && y < yBelow)
            ++count;
    }
    return count;
}
} // namespace

TEST(ShellTeeSymmetryModel, EverySetAndVariantPassesTheMeshCheck)
{
    struct Case {
        const char* name;
        void (*make)(TOrvTroinik&);
        int n;
    };
    const Case cases[] = {{"T0", T0, 12}, {"T0t", T0t, 16}, {"T1/0", T1a, 12}, {"T1/1", T1b, 12}};
    char pattern[] = "/tmp/kestrune-shelltee-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const std::filesystem::path dir = pattern;
    for (const Case& c : cases)
        for (const std::uint8_t sections : {std::uint8_t(1), std::uint8_t(0)})
            for (int variant = 0; variant < 4; ++variant) {
                SCOPED_TRACE(std::string(c.name) + " sections " + std::to_string(sections) + " variant " +
                             std::to_string(variant));
                TOrvTroinik tee;
                c.make(tee);
                tee.ShellSection = sections;
                tee.FullLoading = 1;
                const auto model = Build(tee, variant);
                EXPECT_EQ(0, tee.FullLoading);
                const TMeshReport r = CheckMesh(*model);
                EXPECT_GT(r.minJacobian, 0.0);
                EXPECT_EQ(0, r.coincident);
                EXPECT_EQ(0, r.unused);
                EXPECT_EQ(0, r.overSharedEdges);
                const float R1 = 0.1625f, R2 = 0.1095f;
                const float Lb = 4 * R2 + R1, halfRun = 4 * R1 + R2;
                // Open edges only at the cut planes and at the two ends; the
                // pad adds its own rim (its edges and its cut ends).
                for (const auto& [a, b] : r.shellBoundary) {
                    const CVector3D p = Mid(model->GetNode(a)), q = Mid(model->GetNode(b));
                    const auto both = [&](auto f) { return f(p) && f(q); };
                    const bool cut = both([](const CVector3D& v) { return std::fabs(v.x) < 1e-5f; }) ||
                                     both([](const CVector3D& v) { return std::fabs(v.z) < 1e-5f; });
                    const bool end = both([&](const CVector3D& v) { return std::fabs(v.y - Lb) < 1e-4f; }) ||
                                     both([&](const CVector3D& v) { return std::fabs(v.z - halfRun) < 1e-4f; });
                    const bool padRim = tee.TeeType == 1 && both([&](const CVector3D& v) {
                                            return std::hypot(v.x, v.y) > R1 + 1e-4f || v.y > R1 - 0.01f;
                                        });
                    EXPECT_TRUE(cut || end || padRim) << "open edge " << a << " " << b;
                }
                // The graded branch zone: 13 element rows of n elements.
                const int branchMaterial = 2;
                const float dB = 2.5f * std::sqrt(R2 * tee.BranchWallThickness);
                EXPECT_EQ(13 * c.n, ElementsOf(*model, branchMaterial, -1.0f, R1 + dB - 1e-4f));
                // A DOF each plane alone holds in the variant: held exactly
                // on the nodes of that plane.
                static const int planeDofs[4][2] = {{6, 3}, {5, 2}, {2, 5}, {4, 6}};
                int onX = 0, onZ = 0;
                for (const CGridNode* node : model->nodes) {
                    const bool inX = std::fabs(Mid(node).x) < 1e-6f, inZ = std::fabs(Mid(node).z) < 1e-6f;
                    onX += inX, onZ += inZ;
                    if (Held(node, planeDofs[variant][0]) != inX || Held(node, planeDofs[variant][1]) != inZ)
                        ADD_FAILURE() << "node " << node->GetPosition() << " x " << Mid(node).x << " z " << Mid(node).z;
                }
                EXPECT_GT(onX, 0);
                EXPECT_GT(onZ, 0);
                if (variant == 0 && sections == 1) {
                    double jac = 0.0;
                    std::string log;
                    EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(*model), jac, log)) << log;
                    EXPECT_GT(jac, 0.0);
                }
            }
    std::filesystem::remove_all(dir);
}
