#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <set>

#include "GridDoc.h"
#include "GridModel.h"
#include "ProgressCallback.h"
#include "TextError.h"

namespace {
using TBuild = bool (TGridDoc::*)(float, float, float, std::int32_t, std::int32_t, std::int32_t);

double TetraVolume(const CVector3D& a, const CVector3D& b, const CVector3D& c, const CVector3D& d)
{
    const double u[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const double v[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
    const double w[3] = {d.x - a.x, d.y - a.y, d.z - a.z};
    return std::fabs(u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
                     u[2] * (v[0] * w[1] - v[1] * w[0])) /
           6.0;
}

// The volume of an element from the positions of its nodes: tetrahedra
// directly, wedges as three tetrahedra, hexahedra as their (axis-aligned)
// box, whose eight corners must all be distinct.
double ElementVolume(const CGridModel& model, const CBaseFE& element)
{
    std::vector<CVector3D> p;
    for (std::int32_t n : element.nodeNumbers)
        p.push_back(model.GetNode(n)->coords);
    if (p.size() == 4)
        return TetraVolume(p[0], p[1], p[2], p[3]);
    if (p.size() == 6) // bottoms 0, 2, 4, tops 1, 3, 5
        return TetraVolume(p[0], p[2], p[4], p[1]) + TetraVolume(p[2], p[4], p[1], p[3]) +
               TetraVolume(p[4], p[1], p[3], p[5]);
    std::set<std::array<float, 3>> corners;
    float lo[3] = {FLT_MAX, FLT_MAX, FLT_MAX}, hi[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (const CVector3D& q : p) {
        corners.insert({q.x, q.y, q.z});
        const float c[3] = {q.x, q.y, q.z};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], c[a]);
            hi[a] = std::max(hi[a], c[a]);
        }
    }
    return corners.size() == 8 ? double(hi[0] - lo[0]) * (hi[1] - lo[1]) * (hi[2] - lo[2]) : -1.0;
}

TEST(ModelFormers, BoxesFillTheirVolumeWithTheCountsOfTheGrid)
{
    struct Case {
        TBuild build;
        int perCell, nodeCount, code;
    };
    const Case cases[] = {
        {&TGridDoc::BuildHexahedronBox, 1, 8, 8446},
        {&TGridDoc::BuildWedgeBox, 2, 6, 6336},
        {&TGridDoc::BuildTetrahedronBox, 6, 4, 4006},
    };
    for (const Case& c : cases) {
        TGridDoc doc;
        doc.AddModel();
        ASSERT_TRUE((doc.*c.build)(2.0f, 3.0f, 1.5f, 4, 3, 2)) << c.code;
        ASSERT_EQ(1, doc.GetModelCount());
        const CGridModel& model = *doc.GetActiveModel();
        EXPECT_EQ(5 * 4 * 3, model.nodes.GetCount());
        ASSERT_EQ(4 * 3 * 2 * c.perCell, model.elements.GetCount()) << c.code;
        EXPECT_EQ(c.code, model.GetElementType(1)->code);
        double volume = 0.0;
        for (int e = 1; e <= model.elements.GetCount(); ++e) {
            const CBaseFE* element = model.GetElement(e);
            ASSERT_NE(nullptr, element);
            ASSERT_EQ(static_cast<std::size_t>(c.nodeCount), element->nodeNumbers.size());
            const double v = ElementVolume(model, *element);
            EXPECT_NEAR(2.0 * 3.0 * 1.5 / 24 / c.perCell, v, 1e-5) << c.code << " element " << e;
            volume += v;
        }
        EXPECT_NEAR(9.0, volume, 1e-4) << c.code;
        // The last node sits at the far corner; the bottom face is held.
        EXPECT_FLOAT_EQ(2.0f, model.GetNode(60)->coords.x);
        EXPECT_FLOAT_EQ(1.5f, model.GetNode(60)->coords.z);
        EXPECT_FLOAT_EQ(0.75f, model.GetNode(2)->coords.z);
        EXPECT_EQ(5 * 4, model.constrainedNodes.GetCount());
        ASSERT_NE(nullptr, model.GetNode(1)->constraints);
        EXPECT_EQ(0.0f, model.GetNode(1)->constraints->values[2]);
        EXPECT_EQ(FLT_MAX, model.GetNode(1)->constraints->values[3]);
        EXPECT_EQ(nullptr, model.GetNode(2)->constraints);
        ASSERT_EQ(1, model.loadVariants.GetCount());
        EXPECT_EQ(2, model.GetLoadVariant(1)->weightKind);
        EXPECT_FLOAT_EQ(-9.81f, model.GetLoadVariant(1)->acceleration.z);
        EXPECT_FLOAT_EQ(200000.0f, static_cast<const CMaterialIso*>(model.GetMaterial(1))->properties[CMaterialIso::E]);
        EXPECT_TRUE(doc.IsModified());
    }
}

std::int32_t RefuseAfter(const char*, const char*, std::int32_t, std::int32_t)
{
    static int calls = 0;
    return ++calls > 5 ? 0 : 1;
}

std::int32_t RefuseNodes(const char*, const char* text, std::int32_t, std::int32_t)
{
    return text != nullptr && std::string(text) == "Формирование элементов" ? 0 : 1;
}

TEST(ModelFormers, ACancelLeavesTheDocumentAsItWas)
{
    TGridDoc doc;
    CGridModel* kept = doc.AddModel();
    ProgressCallback = RefuseAfter;
    EXPECT_FALSE(doc.BuildHexahedronBox(1.0f, 1.0f, 1.0f, 10, 10, 10));
    ProgressCallback = RefuseNodes;
    EXPECT_THROW(doc.BuildTetrahedronBox(1.0f, 1.0f, 1.0f, 2, 2, 2), CTextError);
    ProgressCallback = nullptr;
    EXPECT_FALSE(doc.BuildWedgeBox(1.0f, 1.0f, 1.0f, 0, 2, 2));
    ASSERT_EQ(1, doc.GetModelCount());
    EXPECT_EQ(kept, doc.GetFirstModel());
    EXPECT_FALSE(doc.IsModified());
}
} // namespace
