/*
 * Checks how a point result turns six tensor components into result quantities, changes axes,
 * finds the nearest node and stores itself, and how polyharmonic loads and their node records are
 * read and written. The tensor tests run a shared table of hand-computed cases through small
 * helpers, so one row serves the result codes, the equivalent stresses and the principal values.
 * Geometry tests replace the normal, point count or natural coordinates of real elements with
 * simple ones whose answers can be worked out by hand. Storage tests compare exact text, byte
 * counts or bytes, and also feed in truncated or damaged records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BeamFE.h"
#include "Cp1251Assert.h"
#include "GridModel.h"
#include "IPFE.h"
#include "SPFE.h"
#include "ShowFE.h"
#include "TestStreams.h"
#include "TextError.h"

namespace {
// One input tensor with the answers expected from it. The same six numbers are read both as
// stresses and as strains, which is why the principal values appear twice: as strains the shears
// count half, so a shear of 10 gives 10, 0, -10 in one reading and 5, 0, -5 in the other.
struct TensorCase {
    const char* name;
    // Order is xx, yy, zz, then the shears with xy at index 3 and yz at index 5; the
    // transformation test further down relies on the same order.
    float tensor[6];
    float stress[3]; // principal values, shears as they stand
    float strain[3]; // principal values, engineering shears halved
    float shellP2;   // P2 with the transverse shears left out
    float mises;
    // Sum of the squared differences of the three normal values plus 1.5 times the sum of the
    // squared shears. Uniaxial 100 gives 100² + 100² = 20000, a shear of 10 gives 1.5 * 100 = 150,
    // and the last row gives 2 + 37.5 = 39.5.
    double D;
};

const TensorCase kTensors[] = {
    {"zero", {0, 0, 0, 0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0, 0},
    {"uniaxial", {100, 0, 0, 0, 0, 0}, {100, 0, 0}, {100, 0, 0}, 0, 100, 20000},
    {"pure shear", {0, 0, 0, 10, 0, 0}, {10, 0, -10}, {5, 0, -5}, 0, 17.320508f, 150},
    {"shell with transverse shears", {1, 0, 0, 0, 0, 5}, {5, 1, -5}, {2.5f, 1, -2.5f}, 0, 8.717798f, 39.5},
};

// Takes all three pairs, so the result does not depend on the principal values being sorted.
float MaxDifference(const float* p)
{
    return std::max({std::fabs(p[0] - p[1]), std::fabs(p[1] - p[2]), std::fabs(p[0] - p[2])});
}

// Evaluates one code on a fresh result, so nothing carries over between codes. The sum is zeroed
// first because AddQuantity adds to it instead of replacing it.
float Added(int code, const float* tensor, const CBaseFE* element)
{
    CPointResult result;
    std::copy_n(tensor, 6, result.tensor);
    result.accumulated = 0.0f;
    result.AddQuantity(code, element);
    return result.accumulated;
}

// Three blocks of eleven codes read the tensor as strains. Each block runs through six components,
// three principal values, their largest difference and an equivalent value, for example 26 to 31,
// 32 to 34, 35 and 36. The table test uses this to choose the expected column, so it must change
// together with the code lists there.
bool IsStrain(int code)
{
    return (code >= 26 && code <= 36) || (code >= 39 && code <= 49) || (code >= 52 && code <= 62);
}

TEST(PointResult, EveryResultCodeFamilyOnATableOfTensors)
{
    // Declared before the elements and therefore destroyed after them; the material is handed to
    // it and is not deleted here.
    CGridModel model;
    auto* material = new CMaterialIso;
    material->properties[CMaterialIso::NU] = 0.3f;
    model.AddMaterial(material);
    CIPFE_8_6 solid;
    solid.SetMaterial(material);
    CSPFE_4_4 shell;
    shell.SetMaterial(material);
    // The array index is the tensor component and the list holds the codes that return it. Not
    // every family has all six: 79 to 81 and 87 to 89 cover only xx, yy and xy.
    const std::vector<int> components[6] = {{26, 39, 52, 67, 79, 87, 100}, {27, 40, 53, 68, 80, 88, 101},
                                            {28, 41, 54, 69, 102},         {29, 42, 55, 70, 81, 89, 103},
                                            {30, 43, 56, 71, 104},         {31, 44, 57, 72, 105}};
    const std::vector<int> principal[3] = {{32, 45, 58, 73, 82, 92}, {33, 46, 59, 74, 83, 93}, {34, 47, 60, 75, 84, 94}};
    const std::vector<int> difference = {35, 48, 61, 76, 85, 95};
    for (const TensorCase& t : kTensors) {
        SCOPED_TRACE(t.name);
        // Components come back unchanged, hence the exact comparison. Shears are not halved here
        // even for strain codes; that happens only on the way to principal values and quantities
        // built from them.
        for (int i = 0; i < 6; ++i)
            for (int code : components[i])
                EXPECT_EQ(Added(code, t.tensor, &solid), t.tensor[i]) << code;
        for (int k = 0; k < 3; ++k)
            for (int code : principal[k]) {
                const float expected = IsStrain(code) ? t.strain[k] : t.stress[k];
                EXPECT_NEAR(Added(code, t.tensor, &solid), expected, 1e-3) << code;
                // In the last row the solid gives P2 = 1, while the shell, left with xx = 1 alone,
                // gives 0. P1 and P3 stay at 5 and -5 on both.
                const float onShell = k == 1 ? t.shellP2 : expected; // only P2 drops the transverse shears
                EXPECT_NEAR(Added(code, t.tensor, &shell), onShell, 1e-3) << code;
            }
        for (int code : difference)
            EXPECT_NEAR(Added(code, t.tensor, &solid), MaxDifference(IsStrain(code) ? t.strain : t.stress), 1e-3)
                << code;
        for (int code : {77, 86, 96})
            EXPECT_NEAR(Added(code, t.tensor, &solid), t.mises, 1e-3) << code;
        const double root = std::sqrt(t.D);
        // The constant is sqrt(2) / 3. For uniaxial 100 the root is 141.42, so code 62 yields
        // 66.67 whatever the material.
        EXPECT_NEAR(Added(62, t.tensor, &solid), 0.47140452079103173 * root, 1e-3);
        // These two codes also scale by 1.5 / (1 + NU), with NU = 0.3 from the isotropic material
        // set above: 66.67 becomes 76.92 for the uniaxial row.
        for (int code : {36, 49})
            EXPECT_NEAR(Added(code, t.tensor, &solid), (1.5 / 1.3) * (std::sqrt(2.0) / 3.0) * root, 1e-3);
        // Codes just outside the families add nothing to the sum.
        EXPECT_EQ(Added(37, t.tensor, &solid), 0.0f);
        EXPECT_EQ(Added(106, t.tensor, &solid), 0.0f);
    }
}

// The Poisson factor of code 36 applies only when the element has an isotropic material. With no
// material, an orthotropic one or no element at all, the factor drops out and 36 must equal 62, so
// a null element has to be accepted.
TEST(PointResult, EquivalentStrainWithoutAnIsotropicMaterial)
{
    const float tensor[6] = {3, -1, 2, 4, 0, 1};
    CIPFE_8_6 bare;
    CGridModel model;
    auto* ortho = new CMaterialOrtho;
    model.AddMaterial(ortho);
    CIPFE_8_6 orthotropic;
    orthotropic.SetMaterial(ortho);
    for (const CBaseFE* element : {static_cast<const CBaseFE*>(&bare), static_cast<const CBaseFE*>(&orthotropic)})
        EXPECT_FLOAT_EQ(Added(36, tensor, element), Added(62, tensor, element));
    EXPECT_FLOAT_EQ(Added(36, tensor, nullptr), Added(62, tensor, nullptr));
}

TEST(PointResult, AccumulatesAcrossCalls)
{
    CPointResult result;
    result.tensor[0] = 100.0f;
    // Code 67 adds xx = 100 and code 77 adds the Mises stress, also 100 for a uniaxial tensor,
    // which makes 200. ClearTensor must then reset the sum as well as the components.
    result.AddQuantity(67, nullptr);
    result.AddQuantity(77, nullptr);
    EXPECT_FLOAT_EQ(result.accumulated, 200.0f);
    result.ClearTensor();
    EXPECT_EQ(result.accumulated, 0.0f);
    EXPECT_EQ(result.tensor[0], 0.0f);
}

TEST(PointResult, EquivalentStressBlendAndPrincipalValues)
{
    for (const TensorCase& t : kTensors) {
        SCOPED_TRACE(t.name);
        CPointResult result;
        std::copy_n(t.tensor, 6, result.tensor);
        EXPECT_NEAR(result.GetEquivalentStress(77), t.mises, 1e-3);
        EXPECT_NEAR(result.GetEquivalentStress(76), MaxDifference(t.stress), 2e-3);
        // Only 76 (largest principal difference) and 77 (Mises) are answered; another code, even a
        // valid principal stress code such as 75, gives zero.
        EXPECT_EQ(result.GetEquivalentStress(75), 0.0f);
        for (float w : {0.0f, 0.25f, 1.0f}) {
            // A leftover value shows that the blend overwrites the sum, unlike AddQuantity. Weight
            // 0 is pure Tresca and 1 pure Mises; for the shear row a weight of 0.25 gives 0.75 *
            // 20 + 0.25 * 17.32 = 19.33.
            result.accumulated = 99.0f;
            result.BlendTrescaMises(w);
            EXPECT_NEAR(result.accumulated, (1 - w) * MaxDifference(t.stress) + w * t.mises, 1e-3) << w;
        }
        float p[3] = {7, 7, 7};
        result.GetPrincipalValues(p, false);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(p[k], t.stress[k], 1e-3);
        result.GetPrincipalValues(p, true);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(p[k], t.strain[k], 1e-3);
    }
}

TEST(PointResult, InitialisationAndTheStoredPart)
{
    CPointResult result;
    result.maximum = 3.0f;
    result.signs[2] = '-';
    result.tensor[4] = 1.0f;
    InitPointResult(result);
    result.ResetMaximum();
    // The lowest finite float, so a search for the maximum also works when all values are
    // negative.
    EXPECT_EQ(result.maximum, -3.4028235e38f);
    EXPECT_EQ(std::string(result.signs, 6), "++++++");
    EXPECT_EQ(result.tensor[4], 0.0f);

    for (int i = 0; i < 3; ++i)
        result.position[i] = static_cast<float>(i + 1);
    for (int i = 0; i < 9; ++i)
        result.axes[i] = static_cast<float>(-i);
    result.tensor[0] = 5.0f;
    TestStream stream;
    result.WriteBinary(stream);
    // Three position and nine axis floats of four bytes each. Adding a stored field changes this
    // size and the layout of existing files.
    EXPECT_EQ(stream.Contents().size(), 48u);
    CPointResult back;
    ASSERT_TRUE(back.ReadBinary(stream));
    EXPECT_EQ(back.position[2], 3.0f);
    EXPECT_EQ(back.axes[8], -8.0f);
    EXPECT_EQ(back.tensor[0], 0.0f); // the tensor is not stored
    TestStream cut;
    // One byte short of a full record: the read has to report failure even though eleven of the
    // twelve floats are complete.
    std::fwrite(stream.Contents().data(), 1, 47, cut);
    cut.Rewind();
    EXPECT_FALSE(back.ReadBinary(cut));
}

// A solid whose surface normal is the global X axis everywhere.
class NormalAlongX : public CIPFE_8_6 {
public:
    CVector3D SurfaceNormal(const CVector3D&) const override { return CVector3D(1.0f, 0.0f, 0.0f); }
};

TEST(PointResult, TensorTransformations)
{
    NormalAlongX element;
    CShowFE show;
    show.element = &element;
    CVector3D e1, e2, e3;
    // With the normal along X the local axes are e1 = -Z, e2 = Y and e3 = X, a right-handed set.
    // The signs expected below follow from this choice.
    GetElementPointAxes(show, CVector3D(), e1, e2, e3);
    EXPECT_EQ(e1, CVector3D(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(e2, CVector3D(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(e3, CVector3D(1.0f, 0.0f, 0.0f));

    // Local xx (along e1 = -Z) is global zz; a local in-plane shear turns into yz.
    CPointResult result;
    result.tensor[0] = 100.0f;
    result.tensor[3] = 20.0f;
    result.LocalToGlobal(show, false);
    EXPECT_FLOAT_EQ(result.tensor[2], 100.0f);
    EXPECT_FLOAT_EQ(result.tensor[0], 0.0f);
    // The local xy shear couples e1 = -Z with e2 = Y, so it lands in global yz with its sign
    // reversed. Transforming back must restore 20 and leave nothing in yz.
    EXPECT_FLOAT_EQ(result.tensor[5], -20.0f);
    result.GlobalToLocal(show, false);
    EXPECT_FLOAT_EQ(result.tensor[0], 100.0f);
    EXPECT_FLOAT_EQ(result.tensor[3], 20.0f);
    EXPECT_NEAR(result.tensor[5], 0.0f, 1e-6);

    // 45 degrees about z: a shear becomes two normal values, half of the
    // engineering shear for strains.
    const float c = std::sqrt(0.5f);
    // The point axes are the columns of this array, not the rows. The first is (c, -c, 0), so a
    // shear of 20 gives xx = 2 * c * (-c) * 20 = -20; reading rows instead would flip both signs.
    const float turn[9] = {c, c, 0, -c, c, 0, 0, 0, 1};
    for (bool strain : {false, true}) {
        CPointResult shear;
        std::copy_n(turn, 9, shear.axes);
        shear.tensor[3] = 20.0f;
        shear.ToPointAxes(strain);
        EXPECT_NEAR(shear.tensor[0], strain ? -10.0f : -20.0f, 1e-4);
        EXPECT_NEAR(shear.tensor[1], strain ? 10.0f : 20.0f, 1e-4);
        EXPECT_NEAR(shear.tensor[3], 0.0f, 1e-4);
    }
    CPointResult both;
    std::copy_n(turn, 9, both.axes);
    both.tensor[0] = 100.0f;
    // Goes through the global system: local xx first becomes global zz as above, and only then are
    // the point axes applied.
    both.LocalToPointAxes(show, false);
    EXPECT_NEAR(both.tensor[2], 100.0f, 1e-4); // z is left alone by the turn
    CShowFE empty;
    // With no element set there is no normal to build axes from, and e3, still holding X from the
    // first call, must be overwritten.
    GetElementPointAxes(empty, CVector3D(), e1, e2, e3);
    EXPECT_EQ(e3, CVector3D());
}

// A hexahedron with eight points and natural node positions at the corners.
class CornerHexahedron : public CIPFE_8_6 {
public:
    int GetIntegrationPointCount() const override { return 8; }
    CVector3D GetNodeNatural(int node) const override
    {
        // Bits 0, 1 and 2 of the node index select the sign of x, y and z, so index 5 is the
        // corner (1, -1, 1).
        return CVector3D(node & 1 ? 1.0f : -1.0f, node & 2 ? 1.0f : -1.0f, node & 4 ? 1.0f : -1.0f);
    }
};

// Has twice as many points as nodes, so a nearest point index can exceed the node count and must
// be mapped back to a node.
class LayeredShell : public CSPFE_4_4 {
public:
    int GetIntegrationPointCount() const override { return 8; }
    // Lower then upper point of each node along zeta.
    CVector3D GetNodeNatural(int point) const override
    {
        return CVector3D(static_cast<float>(point / 2), 0.0f, point % 2 == 0 ? -1.0f : 1.0f);
    }
};

TEST(PointResult, NearestNodeOfThePoint)
{
    CornerHexahedron hexa;
    for (int i = 0; i < 8; ++i)
        hexa.nodeNumbers[static_cast<std::size_t>(i)] = 101 + i;
    CPointResult point;
    point.position[0] = 0.7f;
    point.position[1] = -0.6f;
    point.position[2] = 0.9f;
    EXPECT_EQ(point.FindNearestNode(hexa, false), 106); // corner (1, -1, 1)
    CPointResult centre;
    // The centre is equally far from all eight corners, so a later candidate must be strictly
    // closer to replace an earlier one.
    EXPECT_EQ(centre.FindNearestNode(hexa, false), 101); // ties go to the first

    LayeredShell shell;
    shell.nodeNumbers = {11, 12, 13, 14};
    CPointResult upper;
    upper.position[0] = 3.0f;
    upper.position[2] = 0.9f;
    EXPECT_EQ(upper.FindNearestNode(shell, false), 14); // point 7: the upper point of node 4
    CPointResult lower;
    lower.position[0] = 1.0f;
    lower.position[2] = -1.0f;
    // An index below four is used directly as the node index, giving 13 for point 2; halving it
    // would give 12.
    EXPECT_EQ(lower.FindNearestNode(shell, false), 13); // point 2 is below the node count
    shell.ResizePointResults(2);
    // With the flag set, the number of stored point results limits the candidates. Only points 0
    // and 1 remain, and zeta = 0.9 is closer to point 1, hence the second node.
    EXPECT_EQ(upper.FindNearestNode(shell, true), 12); // two candidates only

    CSURF8 surface;
    // A surface element yields node number 0, meaning no node was found.
    EXPECT_EQ(point.FindNearestNode(surface, false), 0);
    CBeamFE beam;
    beam.nodeNumbers = {5, 6};
    // The beam's ends lie at xi = -1 and +1.
    EXPECT_EQ(point.FindNearestNode(beam, false), 6);
    EXPECT_EQ(lower.FindNearestNode(beam, false), 6);
    CPointResult first;
    first.position[0] = -0.2f;
    EXPECT_EQ(first.FindNearestNode(beam, false), 5);
}

TEST(PolyharmonicLoad, TextLinesAndBinaryRecord)
{
    CPolyharmonicLoad load;
    load.AddHarmonic(1.5f, 0.0f, -2.0f);
    load.AddHarmonic(10.0f, 1e-6f, 3.0f);
    TestStream text;
    EXPECT_TRUE(load.WriteTextRecords(text));
    EXPECT_EQ(text.Contents(), "GARMONIC,1,1.5,0,-2\nGARMONIC,2,10,1E-06,3\n");

    const char name[] = "НАСОС";
    load.name = new char[sizeof(name)];
    std::memcpy(load.name, name, sizeof(name));
    TestStream stream;
    load.WriteBinary(stream);
    const std::string bytes = stream.Contents();
    // Two integers (harmonic count and name length), five name bytes without the terminator, then
    // two harmonics of three floats.
    EXPECT_EQ(bytes.size(), 8u + 5u + 24u);
    CPolyharmonicLoad back;
    back.ReadBinary(stream, 200502);
    EXPECT_TEXT_EQ("НАСОС", back.name);
    ASSERT_EQ(back.GetHarmonicCount(), 2);
    EXPECT_EQ(back.harmonics.GetLast()->values[1], 1e-6f);

    // Before 200502 no name is stored.
    TestStream old;
    old.PutInt(1);
    for (float v : {4.0f, 5.0f, 6.0f})
        old.PutFloat(v);
    old.Rewind();
    CPolyharmonicLoad early;
    early.ReadBinary(old, 200501);
    EXPECT_EQ(early.name, nullptr);
    EXPECT_EQ(early.harmonics.GetFirst()->values[2], 6.0f);
    early.ClearHarmonics();
    EXPECT_EQ(early.GetHarmonicCount(), 0);

    // A count or name length the file cannot hold, and a cut record, keep the load.
    for (std::size_t at : {0u, 4u, 36u}) {
        std::string bad = bytes;
        // Sets the high byte of the little-endian count (at 0) or name length (at 4), turning 2 or
        // 5 into more than a billion. Offset 36 instead cuts the last byte of the 37-byte record.
        if (at < 8)
            bad[at + 3] = 0x40;
        else
            bad.resize(at);
        TestStream s;
        std::fwrite(bad.data(), 1, bad.size(), s);
        s.Rewind();
        CPolyharmonicLoad kept;
        kept.AddHarmonic(1, 2, 3);
        EXPECT_THROW(kept.ReadBinary(s, 202411), CTextError) << at;
        // The load must be changed only after the whole record has been read; filling it along the
        // way would lose the existing harmonic or leave a name behind.
        EXPECT_EQ(kept.GetHarmonicCount(), 1);
        EXPECT_EQ(kept.name, nullptr);
    }
}

// The three stored records field by field, against bytes laid out by hand:
// a swap of two fields passes a round trip but not this.
TEST(PolyharmonicLoad, StoredRecordsFieldByField)
{
    CPointResult point;
    // Every stored value within a record is different, so exchanging any two fields changes the
    // bytes.
    for (int i = 0; i < 3; ++i)
        point.position[i] = 1.5f + static_cast<float>(i);
    for (int i = 0; i < 9; ++i)
        point.axes[i] = -0.25f * static_cast<float>(i + 1);
    CPolyharmonicLoad load;
    load.AddHarmonic(50.0f, 0.125f, -1.0f);
    load.AddHarmonic(100.0f, 2.0f, 0.5f);
    const char name[] = "ВЕНТ";
    load.name = new char[sizeof(name)];
    std::memcpy(load.name, name, sizeof(name));
    CGridModel model;
    CNodePolyharmonicLoad* nodeLoad = model.GetOrCreateNode(3)->GetOrAddPolyharmonicLoad();
    nodeLoad->kind = 4;
    nodeLoad->loadNumber = 9;
    nodeLoad->factors[0] = 0.75f;
    nodeLoad->factors[1] = -3.0f;
    nodeLoad->factors[2] = 8.0f;

    struct Case {
        const char* record;
        std::function<void(std::FILE*)> write;
        std::function<void(TestStream&)> expected;
    };
    const Case cases[] = {
        {"point result", [&](std::FILE* f) { point.WriteBinary(f); },
         [](TestStream& e) {
             for (float v : {1.5f, 2.5f, 3.5f})
                 e.PutFloat(v);
             for (int i = 1; i <= 9; ++i)
                 e.PutFloat(-0.25f * static_cast<float>(i));
         }},
        {"polyharmonic load", [&](std::FILE* f) { load.WriteBinary(f); },
         [](TestStream& e) {
             e.PutInt(2);
             // The name length counts the four letters only, and no terminator follows them.
             e.PutInt(4);
             for (const char c : std::string("ВЕНТ"))
                 e.Put(c);
             for (float v : {50.0f, 0.125f, -1.0f, 100.0f, 2.0f, 0.5f})
                 e.PutFloat(v);
         }},
        {"node load", [&](std::FILE* f) { nodeLoad->WriteBinary(f); },
         [](TestStream& e) {
             e.PutInt(4);
             e.PutInt(9);
             for (float v : {0.75f, -3.0f, 8.0f})
                 e.PutFloat(v);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        TestStream written, expected;
        c.write(written);
        c.expected(expected);
        EXPECT_EQ(written.Contents(), expected.Contents());
    }
}

TEST(PolyharmonicLoad, NodeRecordAndItsAffectLine)
{
    CGridModel model;
    CGridNode* node = model.GetOrCreateNode(7);
    CNodePolyharmonicLoad* record = node->GetOrAddPolyharmonicLoad();
    EXPECT_EQ(record->loadNumber, -1);
    EXPECT_EQ(record->factors[2], 1.0f);
    record->loadNumber = 2;
    record->factors[0] = 0.5f;
    TestStream line;
    record->WriteTextRecord(line);
    // After node 7 and load 2 come the three factors: 0.5 as set above, then the untouched
    // defaults 0 and 1.
    EXPECT_EQ(line.Contents(), "AFFECT,POLYGARMONIC,7,2,0.5,0,1\n");
    // This kind produces no text line at all, yet the binary record below still stores it in full:
    // two integers and three floats, 20 bytes.
    record->kind = 1;
    TestStream none;
    record->WriteTextRecord(none);
    EXPECT_TRUE(none.Contents().empty());

    TestStream stream;
    record->WriteBinary(stream);
    EXPECT_EQ(stream.Contents().size(), 20u);
    CNodePolyharmonicLoad back(node);
    ASSERT_TRUE(back.ReadBinary(stream));
    EXPECT_EQ(back.kind, 1);
    EXPECT_EQ(back.loadNumber, 2);
    EXPECT_EQ(back.factors[0], 0.5f);
}
} // namespace
