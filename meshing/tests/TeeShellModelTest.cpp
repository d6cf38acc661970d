// The shell tee's first stages driven in order on the named tees: the
// dispatch, the frame's objects, the input refusals, the numbering and
// places of the end nodes and base rings, the stamped tee's knuckle rows
// and the padded tee's two layers with their node groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "AlternativeTeeFrame.h"
#include "BaseFE.h"
#include "Colors.h"
#include "ElementLoads.h"
#include "ElementType.h"
#include "FEMaterial.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridSection.h"
#include "MeshChecker.h"
#include "NumberFields.h"
#include "SPFE.h"
#include "TeeParameterSets.h"
#include "TeeShellModel.h"
#include "TextError.h"

namespace {
// Absolute tolerance. Near 0.76, the largest coordinate checked, a float step is about 6e-8, so
// this leaves room for rounding while staying far below the thinnest wall, 0.007.
constexpr float Tol = 2e-5f;

void ExpectPoint(const CVector3D& p, float x, float y, float z)
{
    EXPECT_NEAR(p.x, x, Tol);
    EXPECT_NEAR(p.y, y, Tol);
    EXPECT_NEAR(p.z, z, Tol);
}

// Distance from the z axis, which is the run's axis; z itself plays no part.
float Radius(const CVector3D& p) { return std::sqrt(p.x * p.x + p.y * p.y); }

// Stages up to the junction.
void BuildToJunction(TTeeShellBuilder& b)
{
    // The order fixes the node numbers that the tests compare: end nodes take 1 to 3, the base
    // rings start at 4 and the outline follows them.
    b.BuildEndNodes();
    b.BuildBaseRings();
    b.BuildOutline();
    b.BuildJunction();
}
} // namespace

TEST(TeeShellModel, DispatchBuildsNothingAndLeavesTheTee)
{
    // One value below and one above the model forms in use. GenericResults staying 0 shows that no
    // frame was made, since MakeShellTeeFrame sets it to 1.
    for (const int mode : {-1, 3}) {
        TTeePtr tee = TeeA();
        tee->ModelForm = mode;
        EXPECT_EQ(tee->BuildAlternativeModel(), nullptr) << mode;
        EXPECT_EQ(tee->GenericResults, 0) << mode;
        EXPECT_EQ(tee->ModelForm, mode);
    }
}

TEST(TeeShellModel, QuarterCountRule)
{
    // The 16 case has tb / Rb = 0.005 / 0.125 = 0.04 and a diameter ratio of 1.9. The next two
    // rows each move one of these to its limit, 0.05 or 2, and fall back to 12, so both limits are
    // exclusive and both conditions must hold.
    struct Case {
        float runD, branchD, branchT;
        int autoMesh, divisions, n;
    } cases[] = {
        {0.325f, 0.219f, 0.007f, 1, 0, 12},  // default tee
        {0.475f, 0.25f, 0.005f, 1, 0, 16},   // thin branch, ratio 1.9
        {0.475f, 0.25f, 0.00625f, 1, 0, 12}, // tb / Rb exactly 0.05
        {0.5f, 0.25f, 0.005f, 1, 0, 12},     // Rr / Rb exactly 2
        {0.475f, 0.25f, 0.005f, 0, 10, 10},  // the field, whatever the rule says
    };
    for (const Case& c : cases) {
        TOrvTroinik tee;
        tee.RunOuterDiameter = c.runD;
        tee.BranchOuterDiameter = c.branchD;
        tee.BranchWallThickness = c.branchT;
        tee.AutoMesh = static_cast<std::uint8_t>(c.autoMesh);
        // The automatic rows leave 0 in this field, so a result of 12 or 16 there also shows that
        // the field is ignored while AutoMesh is on.
        tee.CircumferentialDivisions = c.divisions;
        EXPECT_EQ(TeeQuarterCount(tee), c.n) << c.runD << " " << c.branchT;
    }
}

TEST(TeeShellModel, RingsCheckEveryIndex)
{
    // Five slots, so 0 to 4 are valid; the loop tries the nearest index outside at each end.
    TTeeRing ring(5);
    EXPECT_NO_THROW(ring[4]);
    for (const int i : {-1, 5}) {
        // A try block instead of EXPECT_THROW, because the message is compared as well as the
        // type. ADD_FAILURE is reached only when nothing was thrown.
        try {
            ring[i];
            ADD_FAILURE() << i;
        } catch (const CTextError& e) {
            EXPECT_EQ(e.Text(), "Нарушение дипазона");
        }
    }
    TTeeValues values(3);
    EXPECT_THROW(values[3], CTextError);
}

TEST(TeeShellModel, FrameObjectsBySubKindAndEnds)
{
    // Materials and sections add up by parts. Run and branch give 2, beams add 2, caps add 2, a
    // pad adds 1 and stiffened end layers add 2, so end mode 0 on a plain tee gives 2 + 2 + 2 = 6.
    // A stamped tee has no branch rows, which leaves run, cap and beam = 3.
    struct Case {
        int subKind, endMode, stiff;
        int materials, sections, elementTypes, keyopt;
        bool equal;
    } cases[] = {
        {0, 2, 0, 4, 4, 1, 0, false},  // run, branch, two beams
        {0, 0, 0, 6, 6, 1, 0, false},  // caps before beams
        {0, 1, 0, 4, 4, 1, 0, false},
        {1, 1, 0, 5, 5, 1, 0, false},  // the pad's material after the branch
        {0, 2, 1, 6, 6, 1, 0, false},  // stiffened end layers
        {2, 0, 0, 3, 3, 1, 1, false},  // no branch rows, no shell sections: an empty slot
        {2, 2, 0, 2, 2, 2, 1, true},   // equal stamped tee: the triangles' type
    };
    for (const Case& c : cases) {
        TTeePtr tee = c.equal ? EqualStampedTee() : TeeA();
        tee->TeeType = c.subKind;
        tee->EndMode = c.endMode;
        tee->StiffenedEnds = c.stiff;
        TAlternativeTeeFrame f = MakeShellTeeFrame(*tee);
        const CGridModel& m = *f.model;
        SCOPED_TRACE(testing::Message() << c.subKind << " " << c.endMode << " " << c.stiff);
        EXPECT_EQ(tee->GenericResults, 1);
        EXPECT_EQ(m.materials.GetCount(), c.materials);
        EXPECT_EQ(m.sections.GetCount(), c.sections);
        EXPECT_EQ(m.elementTypes.GetCount(), c.elementTypes);
        EXPECT_EQ(m.nodeTypes.GetCount(), 2);
        // Fatal, because the next lines dereference load variant 1; positions in the model count
        // from 1.
        ASSERT_EQ(m.loadVariants.GetCount(), 1);
        EXPECT_EQ(m.GetLoadVariant(1)->loadKinds[0], 2);
        EXPECT_EQ(m.GetLoadVariant(1)->weightKind, 0);
        EXPECT_EQ(f.shellQuadType->code, 8845);
        EXPECT_EQ(f.shellQuadType->pointCount, 18);
        EXPECT_EQ(f.shellQuadType->KEYOPT, c.keyopt);
        // The triangle type exists only for the equal stamped tee; elsewhere the pointer is null,
        // so its code is read under the same condition.
        EXPECT_EQ(f.shellTriType != nullptr, c.equal);
        if (c.equal) {
            EXPECT_EQ(f.shellTriType->code, 6635);
        }
        // End mode 0 has both caps and beams, 1 has caps only and 2 has beams only. The conditions
        // further down follow the same split.
        if (c.endMode != 1) {
            ASSERT_NE(f.runBeamMaterial, nullptr);
            // The same modulus is compared with StiffeningFactor times E at the end of the loop,
            // so both checks hold together only while the named tees keep a factor of 10.
            EXPECT_FLOAT_EQ(f.runBeamMaterial->properties[CMaterialIso::E],
                            10.0f * tee->WallMaterial.properties[CMaterialIso::E]);
            EXPECT_EQ(f.runBeamMaterial->properties[CMaterialIso::RHO], 0.0f);
            EXPECT_EQ(f.runBeamSection->kind, CGridSection::kSolid);
            EXPECT_FLOAT_EQ(f.runBeamSection->data[CGridSection::R], 0.0065f);
        }
        if (c.endMode == 0) { // the caps come before the beams
            EXPECT_LT(f.runCapMaterial->GetPosition(), f.runBeamMaterial->GetPosition());
        }
        // The stiffened layers keep the run's density, unlike caps and beams, whose density is
        // zero; only the stiffness and the colour change.
        if (c.stiff != 0) {
            EXPECT_NE(f.runStiffMaterial->colour, f.runMaterial->colour);
            EXPECT_EQ(f.runStiffMaterial->properties[CMaterialIso::RHO], f.runMaterial->properties[CMaterialIso::RHO]);
        }
        // Stiffened copies: the modulus times the tee's factor, the colour a
        // third darker; the end pieces massless too.
        const auto stiffened = [&](const CMaterialIso* made, const CMaterialIso& record) {
            // A fatal assertion leaves only this lambda, which protects the dereferences below;
            // the test itself goes on with the next piece.
            ASSERT_NE(made, nullptr);
            EXPECT_FLOAT_EQ(made->properties[CMaterialIso::E],
                            tee->StiffeningFactor * record.properties[CMaterialIso::E]);
            EXPECT_EQ(static_cast<std::uint32_t>(made->colour),
                      DarkenColor(static_cast<std::uint32_t>(record.colour), 33));
        };
        if (c.stiff != 0)
            stiffened(f.runStiffMaterial, tee->WallMaterial);
        if (c.endMode != 2) {
            stiffened(f.runCapMaterial, tee->WallMaterial);
            EXPECT_EQ(f.runCapMaterial->properties[CMaterialIso::RHO], 0.0f);
        }
        if (c.endMode != 1)
            stiffened(f.runBeamMaterial, tee->WallMaterial);
        // Sub-kind 2 is left out because the stamped tee has no branch pieces of its own.
        if (c.endMode != 1 && c.subKind != 2)
            stiffened(f.branchBeamMaterial, tee->BranchMaterial);
    }
}

TEST(TeeShellModel, RefusesInputsThatBreakTheMesh)
{
    // Each lambda spoils a fresh valid tee in one respect. The hand-set mesh fields are spoiled
    // with AutoMesh switched off. The NAN case matters because every ordered comparison with NaN
    // is false, so a plain "not positive" test would let it through.
    const std::function<void(TOrvTroinik&)> cases[] = {
        [](TOrvTroinik& t) { t.AutoMesh = 0, t.CircumferentialDivisions = 13; },
        [](TOrvTroinik& t) { t.AutoMesh = 0, t.CircumferentialDivisions = 0; },
        [](TOrvTroinik& t) { t.AutoMesh = 0, t.GrowthRatio = 1.0f; },
        [](TOrvTroinik& t) { t.AutoMesh = 0, t.ElementSizeFactor = 0.0f; },
        [](TOrvTroinik& t) { t.AutoMesh = 0, t.TeeType = 2, t.NeckDivisions = 0; },
        [](TOrvTroinik& t) { t.TeeType = 2, t.NeckRadius = 0.0f; },
        [](TOrvTroinik& t) { t.TeeType = 3; },
        [](TOrvTroinik& t) { t.TeeType = 1, t.PadWidth = 0.0f; },
        [](TOrvTroinik& t) { t.BranchOuterDiameter = 0.33f, t.BranchWallThickness = 0.02f; }, // Rb > Rr
        [](TOrvTroinik& t) { t.RunWallThickness = 0.0f; },
        [](TOrvTroinik& t) { t.BranchWallThickness = 0.2f; },
        [](TOrvTroinik& t) { t.RunOuterDiameter = NAN; },
        [](TOrvTroinik& t) { t.BranchDirection = {{0.0f, 0.0f, -2.0f}}; },
        [](TOrvTroinik& t) { t.BranchDirection = {{0.0f, 0.0f, 0.0f}}; },
        [](TOrvTroinik& t) { t.TeeExtraValue2 = 0.2f; }, // the branch ends inside its refined zone
        [](TOrvTroinik& t) { t.TeeExtraValue1 = 0.4f; }, // the run ends inside the patch
        [](TOrvTroinik& t) { t.ModelForm = 1, t.TeeLayerCount2 = 0; },
        [](TOrvTroinik& t) { t.TeeType = 1, t.PadWidth = 0.3f; }, // the patch wraps the whole run
    };
    // The lambdas carry no names, so this zero-based index is what identifies a failing case in
    // the output.
    int k = 0;
    for (const auto& spoil : cases) {
        TTeePtr tee = TeeA();
        spoil(*tee);
        EXPECT_THROW(CheckAlternativeTeeInputs(*tee), CTextError) << k;
        // The builder is tried only on tees still at form 0, the shell form; the case that sets
        // ModelForm to 1 is checked through CheckAlternativeTeeInputs alone.
        if (tee->ModelForm == 0) {
            EXPECT_THROW(TTeeShellBuilder builder(*tee), CTextError) << k;
        }
        // A refusal has to come before the frame is made, because making it would have set this to
        // 1.
        EXPECT_EQ(tee->GenericResults, 0) << k;
        ++k;
    }
    // The counterpart of the refusals: each named tee, unspoiled, must pass, so a check made too
    // strict shows up here.
    for (TTeePtr (*make)() : {TeeA, DefaultTee, LongTee, PaddedTeeA, StampedTeeA, EqualStampedTee, ObliqueTee,
                              TurnedTee}) {
        const TTeePtr tee = make();
        EXPECT_NO_THROW(CheckAlternativeTeeInputs(*tee));
    }
}

TEST(TeeShellModel, EndNodesAndBaseRingsAreNumberedInOrder)
{
    TTeePtr tee = DefaultTee();
    TTeeShellBuilder b(*tee);
    b.BuildEndNodes();
    b.BuildBaseRings();
    b.BuildOutline();
    CGridModel& m = b.Model();
    // The literal positions below need 12 divisions a quarter. A quarter then has 24 positions,
    // corners and mid-sides in turn, and a ring has 96. The total is 3 ends + 96 branch end + 96
    // intersection + 96 outline = 291.
    ASSERT_EQ(b.N(), 12);
    ASSERT_EQ(m.nodes.GetCount(), 291);
    // Automatic lengths: 4 Rb + Rr for the branch, 2 (4 Rr + Rb) for the run.
    ExpectPoint(m.GetNode(1)->coords, 0.0f, 0.6005f, 0.0f);
    // Half the automatic run length: 4 * 0.1625 + 0.1095 = 0.7595 on each side of the origin.
    ExpectPoint(m.GetNode(2)->coords, 0.0f, 0.0f, 0.7595f);
    ExpectPoint(m.GetNode(3)->coords, 0.0f, 0.0f, -0.7595f);
    EXPECT_EQ(m.externalNodes.GetCount(), 3);
    EXPECT_EQ(m.GetNode(3)->GetNodeType(), b.Frame().endNodeType);
    // The two base rings are numbered in pairs, position by position: position i gets 4 + 2i on
    // the branch end and 5 + 2i on the intersection, so position 95 of the intersection is 5 + 190
    // = 195. The outline then runs on from 196 without interleaving.
    EXPECT_EQ(b.BranchEndRing()[0]->GetPosition(), 4);
    EXPECT_EQ(b.IntersectionRing()[0]->GetPosition(), 5);
    EXPECT_EQ(b.BranchEndRing()[1]->GetPosition(), 6);
    EXPECT_EQ(b.IntersectionRing()[95]->GetPosition(), 195);
    EXPECT_EQ(b.OutlineRing()[0]->GetPosition(), 196);
    EXPECT_EQ(b.OutlineRing()[95]->GetPosition(), 291);
    // A ring holds one slot more than its 96 positions, and the last slot repeats the first node,
    // so code walking the ring can read i + 1 or i + 2 without wrapping.
    EXPECT_EQ(b.IntersectionRing()[96], b.IntersectionRing()[0]);
    // Position 0 lies on the top line at +z. The coords hold the inner surface, 0.1495 and 0.1025,
    // and secondPosition the outer one, 0.1625 and 0.1095; the differences are the walls, 0.013
    // and 0.007.
    const CGridNode* crown = m.GetNode(5);
    ExpectPoint(crown->coords, 0.0f, 0.1495f, 0.1025f);
    ExpectPoint(crown->secondPosition, 0.0f, 0.1625f, 0.1095f);
    // Position 24 is a quarter turn on, at the side of the run, where x reaches the branch radius.
    const CGridNode* saddle = b.IntersectionRing()[24];
    EXPECT_NEAR(saddle->coords.x, 0.1025f, Tol);
    EXPECT_NEAR(saddle->secondPosition.x, 0.1095f, Tol);
    EXPECT_NEAR(Radius(saddle->coords), 0.1495f, Tol);
    ExpectPoint(b.BranchEndRing()[0]->secondPosition, 0.0f, 0.6005f, 0.1095f);

    // The figures match a margin of 2.5 * sqrt(0.1625 * 0.013) = 0.1149 beyond the intersection.
    // Along the run, 0.1095 + 0.1149 = 0.2244. Round it, asin(0.1095 / 0.1625) = 0.7394 plus
    // 0.1149 / 0.1625 = 0.7071 gives 1.4465.
    EXPECT_NEAR(b.Hz(), 0.2244f, 1e-4f);
    EXPECT_NEAR(b.Theta(), 1.4465f, 1e-4f);
    const TTeeRing& o = b.OutlineRing();
    ExpectPoint(o[0]->coords, 0.0f, 0.1495f, b.Hz());
    ExpectPoint(o[48]->secondPosition, 0.0f, 0.1625f, -b.Hz());
    // Corners at +-Theta round the run, +x side first.
    for (const int i : {12, 36})
        EXPECT_NEAR(std::atan2(o[i]->coords.y, o[i]->coords.x), 1.5708f - b.Theta(), 1e-4f) << i;
    // Theta is measured from the top line, while atan2 measures from the x axis; hence pi/2 minus
    // Theta on the +x side and plus Theta on the -x side.
    for (const int i : {60, 84})
        EXPECT_NEAR(std::atan2(o[i]->secondPosition.y, o[i]->secondPosition.x), 1.5708f + b.Theta(), 1e-4f) << i;
    EXPECT_NEAR(o[12]->coords.z, b.Hz(), Tol);
    EXPECT_NEAR(o[36]->coords.z, -b.Hz(), Tol);
    EXPECT_NEAR(o[24]->coords.z, 0.0f, Tol);

    // The stamped tee's sharp intersection points take no numbers.
    TTeePtr stamped = StampedTeeA();
    TTeeShellBuilder s(*stamped);
    s.BuildEndNodes();
    s.BuildBaseRings();
    s.BuildOutline();
    // With no numbers spent on the intersection, the branch end takes 4 to 99 and the outline
    // starts at 100, which gives 3 + 96 + 96 = 195 nodes. A position of 0 marks a node that is not
    // in the model.
    EXPECT_EQ(s.OutlineRing()[0]->GetPosition(), 100);
    EXPECT_EQ(s.Model().nodes.GetCount(), 195);
    EXPECT_EQ(s.IntersectionRing()[0]->GetPosition(), 0);
}

TEST(TeeShellModel, ObliquePatchCentresOnTheBranchAxis)
{
    TTeePtr tee = ObliqueTee();
    TTeeShellBuilder b(*tee);
    b.BuildEndNodes();
    b.BuildBaseRings();
    b.BuildOutline();
    // The angle between the branch direction (0, 0.966, 0.259) and the run axis, about 75 degrees.
    // The branch axis passes through the origin and reaches the height 0.1625 at z = 0.1625 /
    // tan(75°), about 0.0435, which is Zc.
    const float alpha = SafeAcos(0.259f / std::sqrt(0.966f * 0.966f + 0.259f * 0.259f));
    EXPECT_NEAR(b.Zc(), 0.1625f / std::tan(alpha), 1e-5f);
    EXPECT_GT(b.Zc(), 0.0f);
    EXPECT_NEAR(b.OutlineRing()[0]->coords.z, b.Zc() + b.Hz(), Tol);
    EXPECT_NEAR(b.OutlineRing()[48]->coords.z, b.Zc() - b.Hz(), Tol);
    // The run's end is measured from Zc, not from the origin, so both patch and ends move with an
    // inclined branch.
    EXPECT_NEAR(b.Model().GetNode(2)->coords.z - b.Zc(), 0.5f, Tol);
    // Every intersection point lies on both cylinders.
    for (int i = 0; i < 96; i += 7) {
        const CVector3D p = b.IntersectionRing()[i]->secondPosition;
        EXPECT_NEAR(Radius(p), 0.1625f, Tol);
        const CVector3D axis(0.0f, std::sin(alpha), std::cos(alpha));
        // The axis is a unit vector through the origin, so this dot product is the distance along
        // the branch. Taking its square from the squared length of p leaves the squared distance
        // to the branch axis.
        const float along = p.x * axis.x + p.y * axis.y + p.z * axis.z;
        const float r2 = p.x * p.x + p.y * p.y + p.z * p.z - along * along;
        EXPECT_NEAR(std::sqrt(r2), 0.1095f, 1e-4f) << i;
    }
}

TEST(TeeShellModel, EqualStampedKnuckleRows)
{
    TTeePtr tee = EqualStampedTee();
    TTeeShellBuilder b(*tee);
    BuildToJunction(b);
    CGridModel& m = b.Model();
    ASSERT_EQ(b.N(), 12);
    // 3 ends, 96 branch end, 96 outline, 192 edge and transition, 94 run
    // edge, three upper rows of 94 and four mid rows of 46.
    EXPECT_EQ(m.nodes.GetCount(), 3 + 96 + 96 + 192 + 94 + 3 * 94 + 4 * 46);
    ASSERT_EQ(m.elements.GetCount(), 4 * 48);
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 48; ++k) {
            // Elements are numbered row by row from 1, 48 to a row.
            const CBaseFE* e = m.GetElement(row * 48 + k + 1);
            // Element k spans positions 2k to 2k + 2. Elements 11 and 12 meet at position 24 and
            // elements 35 and 36 at position 72, the two saddles, where the knuckle has no width
            // and a quad would lose a side.
            const bool tri = k == 11 || k == 12 || k == 35 || k == 36; // columns 22, 24, 70, 72
            EXPECT_EQ(e->GetNodeCount(), tri ? 6 : 8) << row << " " << k;
            EXPECT_EQ(e->GetElementType(), tri ? b.Frame().shellTriType : b.Frame().shellQuadType);
            // The flag is the quarter, 1 to 4, with 12 elements in each.
            EXPECT_EQ(e->GetFlags(), k < 12 ? 1 : k < 24 ? 2 : k < 36 ? 3 : 4);
            ASSERT_NE(e->FindFacePressure(1, 1), nullptr);
            EXPECT_EQ(e->FindFacePressure(1, 1)->value, 1.0f);
            EXPECT_EQ(e->GetMaterial(), b.Frame().runMaterial);
        }
    EXPECT_EQ(b.RunZoneStartRing()[24], b.BranchZoneStartRing()[24]);
    EXPECT_EQ(b.RunZoneStartRing()[72], b.BranchZoneStartRing()[72]);
    const int saddle = b.RunZoneStartRing()[24]->GetPosition();
    int holding = 0;
    // Counts node slots, not elements, so a triangle that listed the saddle twice, like a
    // collapsed quad, would push the sum above 8.
    for (const CBaseFE* e : m.elements)
        for (const std::int32_t id : e->nodeNumbers)
            holding += id == saddle;
    EXPECT_EQ(holding, 8); // both triangles of each of the four rows
    // The checks above read the positions given by the stages themselves, so they must stay ahead
    // of this call.
    m.LinkAndNumber();
    const TMeshReport r = CheckMesh(m);
    EXPECT_GT(r.minJacobian, 0.0);
    EXPECT_EQ(r.coincident, 0);
    EXPECT_EQ(r.overSharedEdges, 0);
}

TEST(TeeShellModel, StampedKnuckleEdgesLieOnTheirSurfaces)
{
    struct Case {
        // The first case sets 9 divisions but expects 4 rows, since the field is ignored under
        // AutoMesh; the other two take the field as it is.
        int autoMesh, divisions, rows;
    } cases[] = {{1, 9, 4}, {0, 1, 1}, {0, 3, 3}};
    for (const Case& c : cases) {
        TTeePtr tee = StampedTeeA();
        tee->AutoMesh = static_cast<std::uint8_t>(c.autoMesh);
        // Keeps the ring at 96 positions in the hand-set cases as well, which the fixed loop
        // bounds below rely on.
        tee->CircumferentialDivisions = 12;
        tee->NeckDivisions = c.divisions;
        TTeeShellBuilder b(*tee);
        BuildToJunction(b);
        SCOPED_TRACE(c.divisions);
        EXPECT_EQ(b.Frame().shellTriType, nullptr);
        EXPECT_EQ(b.Model().elements.GetCount(), 48 * c.rows);
        for (const CBaseFE* e : b.Model().elements)
            EXPECT_EQ(e->GetNodeCount(), 8);
        for (int i = 0; i < 96; ++i) {
            const CGridNode* run = b.RunZoneStartRing()[i];
            EXPECT_NEAR(Radius(run->coords), 0.1495f, Tol) << i;
            EXPECT_NEAR(Radius(run->secondPosition), 0.1625f, Tol) << i;
            const CGridNode* branch = b.BranchZoneStartRing()[i];
            // The branch axis is y on this tee, so the distance to it comes from x and z.
            EXPECT_NEAR(std::hypot(branch->secondPosition.x, branch->secondPosition.z), 0.1095f, Tol) << i;
            EXPECT_NEAR(std::hypot(branch->coords.x, branch->coords.z), 0.1025f, Tol) << i;
        }
        // On the square tee the branch-side edge's crown stands Rr + Rf above the axis.
        EXPECT_NEAR(b.BranchZoneStartRing()[0]->secondPosition.y, 0.1825f, Tol);
        // The zone above the knuckle is 2.5 * sqrt(0.1095 * 0.007) = 0.0692 long. With the knuckle
        // radius 0.02 and the run's inner radius 0.1495, the transition ring stands at about
        // 0.2387.
        const float hT = 2.5f * std::sqrt(0.1095f * 0.007f) + 0.02f + 0.1495f;
        EXPECT_NEAR(b.BranchTransitionRing()[0]->coords.y, hT, Tol);
        b.Model().LinkAndNumber();
        const TMeshReport r = CheckMesh(b.Model());
        EXPECT_GT(r.minJacobian, 0.0);
        EXPECT_EQ(r.coincident, 0);
        EXPECT_EQ(r.overSharedEdges, 0);
    }
}

TEST(TeeShellModel, PadLayersAndTheirNodeGroups)
{
    for (const int tied : {0, 1}) {
        TTeePtr tee = PaddedTeeA();
        tee->ReinforcementOption = tied;
        TTeeShellBuilder b(*tee);
        BuildToJunction(b);
        CGridModel& m = b.Model();
        SCOPED_TRACE(tied);
        EXPECT_EQ(m.renumberingMode, 1);
        const int elements = m.elements.GetCount();
        // A row holds 48 wall elements and 48 pad elements, so the count must divide by 96.
        ASSERT_EQ(elements % 96, 0);
        const int rows = elements / 96;
        ASSERT_GE(rows, 1);
        // Run wall and pad alternate; only the wall carries the pressure.
        for (int k = 1; k <= elements; ++k) {
            const CBaseFE* e = m.GetElement(k);
            const bool pad = k % 2 == 0;
            EXPECT_EQ(e->GetMaterial(), pad ? b.Frame().padMaterial : b.Frame().runMaterial);
            EXPECT_EQ(e->GetSection(), pad ? b.Frame().padShellSection : b.Frame().runShellSection);
            EXPECT_EQ(e->FindFacePressure(1, 1) != nullptr, !pad) << k;
        }
        // When tied, each node of the pad layer has a group: rows + 1 rings of 96 plus 48
        // mid-sides for each row. With 6 rows that is 7 * 96 + 6 * 48 = 960, the same as 192 + 480
        // + 288. Untied, the count stays at two rings, 192, however many rows there are.
        const int expected = tied == 0 ? 192 : 192 + 96 * (rows - 1) + 48 * rows;
        EXPECT_EQ(m.renumberGroups.GetCount(), expected);
        // Each member lies where its master's outer point is.
        for (const CRenumberGroup* g : m.renumberGroups) {
            // The key is the master's number and the list holds the single member; the assertion
            // also guards the dereference of the first entry below.
            ASSERT_EQ(g->GetCount(), 1);
            const CGridNode* master = m.GetNode(g->key);
            const CGridNode* member = m.GetNode(*g->numbers.GetFirst());
            EXPECT_NEAR((master->secondPosition - member->coords).Length(), 0.0f, 1e-5f);
            // The pad's outer radius: 0.1625 for the run plus 0.007 of pad.
            EXPECT_NEAR(Radius(member->secondPosition), 0.1695f, Tol);
        }
        // The pad's edge lies PadWidth beyond the intersection, developed.
        for (int i = 0; i < 96; i += 12) {
            float z0, s0, z1, s1;
            UnrollCylinderPoint(0.1625f, b.IntersectionRing()[i]->secondPosition.x,
                                b.IntersectionRing()[i]->secondPosition.y, b.IntersectionRing()[i]->secondPosition.z,
                                &z0, &s0);
            const CVector3D e = b.RunZoneStartRing()[i]->secondPosition;
            UnrollCylinderPoint(0.1625f, e.x, e.y, e.z, &z1, &s1);
            // The width is a distance on the unrolled outer surface, with s the arc length round
            // the run; the straight distance in space would come out shorter wherever the edge
            // moves round the pipe.
            EXPECT_NEAR(std::hypot(z1 - z0, s1 - s0), 0.04f, 1e-4f) << i;
            EXPECT_NEAR(Radius(b.RunZoneStartRing()[i]->coords), 0.1495f, Tol);
        }
        m.LinkAndNumber();
    const TMeshReport r = CheckMesh(m);
        EXPECT_GT(r.minJacobian, 0.0);
        EXPECT_EQ(r.overSharedEdges, 0);
    }
    // Without a pad the run zone starts at the intersection.
    TTeePtr plain = TeeA();
    TTeeShellBuilder b(*plain);
    BuildToJunction(b);
    // Runs to 96 inclusive, so the closing slot is compared too. The nodes must be the same
    // objects, not merely at the same place, and with no pad the junction adds no elements.
    for (int i = 0; i <= 96; ++i)
        EXPECT_EQ(b.RunZoneStartRing()[i], b.IntersectionRing()[i]);
    EXPECT_EQ(b.Model().elements.GetCount(), 0);
}

TEST(TeeShellModel, GmshReadsTheJunctionMeshes)
{
    // The shell's command lookup returns non-zero when gmsh is not on the path; the test is then
    // skipped, not failed.
    if (std::system("command -v gmsh > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "gmsh is not installed";
    // The process id keeps test processes running side by side out of each other's files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kestrune-gmsh-tee-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (TTeePtr (*make)() : {EqualStampedTee, PaddedTeeA}) {
        const TTeePtr tee = make();
        TTeeShellBuilder b(*tee);
        BuildToJunction(b);
        b.Model().LinkAndNumber();
        // Starts at zero, so if no value is written to it the positive check below fails.
        double minJ = 0.0;
        std::string log;
        EXPECT_TRUE(GmshAccepts(dir, WriteGmsh(b.Model()), minJ, log)) << log;
        EXPECT_NE(std::string::npos, log.find(std::to_string(b.Model().elements.GetCount()) + " elements")) << log;
        EXPECT_GT(minJ, 0.0) << log;
    }
    // The loop uses only non-fatal checks, so a mesh that fails one still gets here and the
    // directory is removed.
    std::filesystem::remove_all(dir);
}

namespace {
// The knuckle arc of a position: the rational quadratic through the two
// knuckle edges with the sharp intersection point as its middle control
// point, weight √2/2.
CVector3D KnuckleArc(const CVector3D& p0, const CVector3D& p1, const CVector3D& p2, double t)
{
    // The weight is cos 45°, which makes the curve an exact quarter circle when the two legs are
    // equal and at right angles. At t = 0.5, b0 and b2 are 0.25, b1 is 0.3536 and d is 0.8536.
    // Dividing by d keeps t = 0 on p0 and t = 1 on p2.
    const double w = std::sqrt(0.5), b0 = (1 - t) * (1 - t), b1 = 2 * t * (1 - t) * w, b2 = t * t;
    const double d = b0 + b1 + b2;
    return {static_cast<float>((b0 * p0.x + b1 * p1.x + b2 * p2.x) / d),
            static_cast<float>((b0 * p0.y + b1 * p1.y + b2 * p2.y) / d),
            static_cast<float>((b0 * p0.z + b1 * p1.z + b2 * p2.z) / d)};
}
} // namespace

// Every knuckle node of a position lies on that position's arc, the rows at
// j/K of its length and the mid-side nodes at (2j - 1)/(2K), on the inner
// and on the outer surface alike.
TEST(TeeShellModel, KnuckleRowsDivideEachArcEqually)
{
    for (const int rows : {3, 4}) {
        TTeePtr tee = StampedTeeA();
        // With AutoMesh on, the row count would not follow NeckDivisions, and the case of 3 rows
        // could not be set.
        tee->AutoMesh = 0;
        tee->CircumferentialDivisions = 12;
        tee->NeckDivisions = rows;
        TTeeShellBuilder b(*tee);
        BuildToJunction(b);
        const CGridModel& m = b.Model();
        // Even and odd positions are both needed, because they carry different numbers of nodes;
        // 0, 24 and 72 are the crown and the two saddles.
        for (const int i : {0, 1, 5, 24, 47, 72}) {
            for (const bool outer : {false, true}) {
                SCOPED_TRACE(testing::Message() << rows << " rows, position " << i << (outer ? " outer" : " inner"));
                const auto at = [&](const CGridNode* node) { return outer ? node->secondPosition : node->coords; };
                // The middle control point is the sharp intersection point, which is not a node of
                // the stamped mesh; it only shapes the arc.
                const CVector3D p0 = at(b.BranchZoneStartRing()[i]), p1 = at(b.IntersectionRing()[i]),
                                p2 = at(b.RunZoneStartRing()[i]);
                constexpr int Samples = 20000;
                std::vector<CVector3D> arc(Samples + 1);
                std::vector<double> length(Samples + 1, 0.0);
                // Equal steps of t are not equal steps of length on a rational curve, so the
                // length is summed chord by chord and a node's share is read from that table.
                for (int k = 0; k <= Samples; ++k) {
                    arc[k] = KnuckleArc(p0, p1, p2, static_cast<double>(k) / Samples);
                    if (k > 0)
                        length[k] = length[k - 1] + (arc[k] - arc[k - 1]).Length();
                }
                std::vector<double> along;
                for (const CGridNode* node : m.nodes) {
                    if (node == nullptr || !node->hasSecondPosition)
                        continue;
                    const CVector3D p = at(node);
                    int best = 0;
                    float nearest = 1e9f;
                    // A coarse pass over every 50th sample finds the neighbourhood, and the pass
                    // below refines it sample by sample, which spares comparing every node with
                    // all 20001 points.
                    for (int k = 0; k <= Samples; k += 50)
                        if (const float d = (p - arc[k]).Length(); d < nearest)
                            nearest = d, best = k;
                    // This loses no node of the arc: a point on it is within half a coarse step of
                    // some sample, and a half step of 1e-3 would need an arc about 0.8 long.
                    if (nearest > 1e-3f)
                        continue;
                    for (int k = std::max(0, best - 50); k <= std::min(Samples, best + 50); ++k)
                        if (const float d = (p - arc[k]).Length(); d <= nearest)
                            nearest = d, best = k;
                    if (nearest < 5e-6f)
                        along.push_back(length[best] / length[Samples]);
                }
                std::sort(along.begin(), along.end());
                // Even positions are element corners and have a mid-side node between rows, so 3
                // rows give 6 parts and 7 nodes. Odd positions are mid-sides of the ring edges and
                // have nodes on the rows only, 4 for 3 rows.
                const int parts = i % 2 == 0 ? 2 * rows : rows;
                ASSERT_EQ(static_cast<int>(along.size()), parts + 1);
                for (int k = 0; k <= parts; ++k)
                    EXPECT_NEAR(along[static_cast<std::size_t>(k)], static_cast<double>(k) / parts, 5e-4) << k;
            }
        }
    }
}

// The run wall under the pad: P rows by the pad width's progression, every
// column straight in developed coordinates from the intersection to the
// pad edge, graded from the run's first width with one ratio.
TEST(TeeShellModel, PadRowsGradedFromTheIntersectionToTheEdge)
{
    // The wide pad gives several graded rows; the narrow one is less than the first width and ends
    // up as a single row.
    for (const float width : {0.04f, 0.002f}) {
        TTeePtr tee = PaddedTeeA();
        tee->PadWidth = width;
        TTeeShellBuilder b(*tee);
        BuildToJunction(b);
        const float Rr = 0.1625f, tr = 0.013f, Rri = Rr - tr, q = 1.1f;
        const float first = 0.1f * std::sqrt(Rr * tr);
        // A geometric sum starting at first and growing by q reaches width after n rows; dividing
        // by q takes off one, and the truncation adds it back. For 0.04, first is 0.0046 and n
        // about 6.57, so P = 6. For 0.002 the quotient is about -0.55, which truncates to 0 and
        // gives P = 1.
        int P = static_cast<int>(std::trunc(std::log(((q - 1.0f) * width + first) / q / first) / std::log(q))) + 1;
        P = P < 1 ? 1 : P;
        SCOPED_TRACE(testing::Message() << "width " << width << ", " << P << " rows");
        ASSERT_EQ(b.Model().elements.GetCount(), 2 * 48 * P);
        for (const int i : {0, 3, 24, 50, 91}) {
            float z0, s0, z1, s1;
            const CVector3D a = b.IntersectionRing()[i]->secondPosition, e = b.RunZoneStartRing()[i]->secondPosition;
            UnrollCylinderPoint(Rr, a.x, a.y, a.z, &z0, &s0);
            UnrollCylinderPoint(Rr, e.x, e.y, e.z, &z1, &s1);
            const float length = std::hypot(z1 - z0, s1 - s0), uz = (z1 - z0) / length, us = (s1 - s0) / length;
            std::vector<float> at;
            for (const CGridNode* node : b.Model().nodes) {
                // Keeps the run wall's nodes only: the pad's inner surface lies at 0.1625, so its
                // nodes drop out although they share the same developed line.
                if (node == nullptr || !node->hasSecondPosition || std::fabs(Radius(node->coords) - Rri) > 1e-5f)
                    continue;
                float z, s;
                UnrollCylinderPoint(Rr, node->secondPosition.x, node->secondPosition.y, node->secondPosition.z, &z, &s);
                // Dot and cross product with the unit direction of the column: the distance along
                // it and the offset to its side. Nodes with no offset between the two ends belong
                // to this column.
                const float along = (z - z0) * uz + (s - s0) * us, across = (s - s0) * uz - (z - z0) * us;
                if (std::fabs(across) < 2e-5f && along > -2e-5f && along < length + 2e-5f)
                    at.push_back(along);
            }
            std::sort(at.begin(), at.end());
            const bool even = i % 2 == 0;
            ASSERT_EQ(static_cast<int>(at.size()), even ? 2 * P + 1 : P + 1) << i;
            std::vector<float> corners;
            // On an even position every second entry is a mid-side node, so a step of 2 leaves the
            // P + 1 row ends.
            for (std::size_t k = 0; k < at.size(); k += even ? 2 : 1)
                corners.push_back(at[k]);
            EXPECT_NEAR(corners.back(), width, 1e-4f) << i;
            // A single row spans the whole width, so it has neither the first width nor a ratio to
            // compare.
            if (P < 2)
                continue;
            EXPECT_NEAR(corners[1], first, 2e-5f) << i;
            // The ratio is taken from the mesh, not set to 1.1: six rows at 1.1 would cover only
            // about 0.0355 of the 0.04, so the actual ratio is a little larger. What must hold is
            // that it stays the same from row to row.
            const float ratio = (corners[2] - corners[1]) / corners[1];
            for (int k = 2; k < P; ++k)
                EXPECT_NEAR((corners[k + 1] - corners[k]) / (corners[k] - corners[k - 1]), ratio, 2e-3f) << i << " " << k;
        }
    }
}

// On an oblique branch the pad's edge moves each intersection point along
// the ray from the developed origin (z = 0 on the top line), not from the
// centre of the intersection at Zc.
TEST(TeeShellModel, ObliquePadEdgeMovesAlongTheRayFromTheOrigin)
{
    TTeePtr tee = ObliqueTee();
    tee->TeeType = 1;
    tee->PadWidth = 0.04f;
    tee->PadThickness = 0.007f;
    TTeeShellBuilder b(*tee);
    // If Zc were near zero, the origin and the intersection's centre would coincide and the test
    // could not tell the two rays apart.
    ASSERT_GT(b.Zc(), 0.01f);
    BuildToJunction(b);
    for (int i = 0; i < 96; i += 5) {
        float z0, s0, z1, s1;
        const CVector3D a = b.IntersectionRing()[i]->secondPosition, e = b.RunZoneStartRing()[i]->secondPosition;
        UnrollCylinderPoint(0.1625f, a.x, a.y, a.z, &z0, &s0);
        UnrollCylinderPoint(0.1625f, e.x, e.y, e.z, &z1, &s1);
        const float r = std::hypot(z0, s0);
        // The shift is 0.04 times the unit vector (z0, s0) / r, so it has the pad's full width as
        // its length and points away from the developed origin.
        EXPECT_NEAR(z1, z0 + 0.04f * z0 / r, 2e-5f) << i;
        EXPECT_NEAR(s1, s0 + 0.04f * s0 / r, 2e-5f) << i;
    }
}
