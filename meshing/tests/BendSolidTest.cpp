// The smooth bend's solid models through the mesh check: the counts and
// reference values of the default elbow, the shapes and settings that vary
// the mesh, the repeated build, the marks through the wall, the heat
// problem, and the inputs that would give no sound mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "BaseFE.h"
#include "ElementAttachList.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "MeshChecker.h"
#include "NodeDofValues.h"
#include "NodeType.h"
#include "OrvElbow.h"
#include "TextError.h"

namespace {
void ExpectSound(const CGridModel& model)
{
    const TMeshReport r = CheckMesh(model);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(0, r.coincident);
    EXPECT_EQ(0, r.unused);
    EXPECT_EQ(0, r.overShared);
    EXPECT_GT(r.boundaryFaces, 0);
    EXPECT_EQ(0, r.openEdges);
}

std::unique_ptr<TOrvElbow> DefaultElbow()
{
    auto elbow = std::make_unique<TOrvElbow>();
    elbow->ModelForm = 2;
    elbow->AutoMesh = 1;
    return elbow;
}

int ElementsWithFlags(const CGridModel& model, std::int32_t flags)
{
    int count = 0;
    for (int e = 1; e <= model.elements.GetCount(); ++e)
        count += model.GetElement(e)->flags == flags ? 1 : 0;
    return count;
}
} // namespace

TEST(QuarterSolidBend, DefaultElbowCountsAndReferenceValues)
{
    auto elbow = DefaultElbow();
    std::unique_ptr<CGridModel> model(elbow->BuildQuarterSolidBend(0, nullptr));
    ASSERT_NE(nullptr, model);
    // 33 rows, 48 elements a layer, 18 arc and 15 tangent layers.
    EXPECT_EQ(8466, model->nodes.GetCount());
    EXPECT_EQ(1584, model->elements.GetCount());
    EXPECT_NEAR(0.4, elbow->ComputedPoint.v[0], 1e-6);
    EXPECT_NEAR(-0.10324, elbow->ComputedPoint.v[1], 1e-5);
    EXPECT_NEAR(0.66892, elbow->ComputedPoint.v[2], 1e-5);
    ExpectSound(*model);
    // Middle of three through the wall marked; arc and the first 7 tangent
    // layers in the result zone, 16 a layer each.
    EXPECT_EQ(16 * (18 + 7), ElementsWithFlags(*model, 3));
    EXPECT_EQ(32 * (18 + 7), ElementsWithFlags(*model, 1));
    EXPECT_EQ(16 * 8, ElementsWithFlags(*model, 2));
    EXPECT_EQ(2, model->materials.GetCount());
    EXPECT_EQ(20846, model->elementTypes.GetAt(0)->code);
    EXPECT_EQ(-333, model->elementTypes.GetAt(0)->IN1);
    EXPECT_EQ(333, model->elementTypes.GetAt(0)->IN2);
    EXPECT_EQ(-1, model->outputMode.KDSP);
    // The far face of the last layer carries the end's torsional restraint.
    int keyed = 0;
    for (int e = 1; e <= model->elements.GetCount(); ++e)
        if (const CWinklerFace* face = model->GetElement(e)->FindWinklerFace(4)) {
            ++keyed;
            EXPECT_FLOAT_EQ(-1e-6f, face->values[2]);
        }
    EXPECT_EQ(48, keyed);
}
