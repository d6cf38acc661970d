// The pipe's and the reducer's solid models solved on the FE chain against
// closed forms, and against CalculiX on the same mesh.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <map>
#include <memory>

#include "CalculixRun.h"
#include "ChainFixture.h"
#include "ShellPeer.h"
#include "SolidPeer.h"
#include "ElementLoads.h"
#include "FEMaterial.h"
#include "GridSection.h"
#include "MeshChecker.h"
#include "NodeLoadSet.h"
#include "OrvPipe.h"
#include "OrvReducer.h"
#include "Show.h"
#include "ShowSE.h"
#include "ShowFE.h"
#include "StrengthFile.h"

namespace {
using namespace chain;

class SolidChain : public ChainTest {
protected:
    // Lamé's closed thick cylinder: the largest error of the radial, hoop and
    // axial stresses at the integration points of the elements between the
    // two axial positions, relative to the inner hoop stress. The axis is z
    // (axis 2) or y (axis 1).
    double LameError(const std::vector<float>& values, double p, double a, double b, int axis, double from,
                     double to)
    {
        const int points = model->GetElementType(1)->pointCount;
        const double a2 = a * a, b2 = b * b, f = p * a2 / (b2 - a2);
        const double hoopInner = f * (1.0 + b2 / a2);
        double worst = 0.0;
        int seen = 0;
        for (int e = 1; e <= model->elements.GetCount(); ++e) {
            const auto& element = static_cast<const CIPFE&>(*model->GetElement(e));
            const CVector3D centre = element.NaturalToGlobal(CVector3D(0, 0, 0));
            const double along = axis == 2 ? centre.z : centre.y;
            if (along < from || along > to)
                continue;
            ++seen;
            for (int k = 0; k < points; ++k) {
                const float* r = &values[static_cast<std::size_t>(((e - 1) * points + k) * 9)];
                const CVector3D x = element.NaturalToGlobal(CVector3D(r[0], r[1], r[2]));
                // Stresses in the order xx, yy, zz, xy, xz, yz.
                const double u = x.x, v = axis == 2 ? x.y : x.z;
                const double rr = std::hypot(u, v), c = u / rr, s = v / rr;
                const double suu = r[3], svv = axis == 2 ? r[4] : r[5], saa = axis == 2 ? r[5] : r[4];
                const double suv = axis == 2 ? r[6] : r[7];
                const double radial = suu * c * c + svv * s * s + 2.0 * suv * s * c;
                const double hoop = suu * s * s + svv * c * c - 2.0 * suv * s * c;
                worst = std::max(worst, std::fabs(radial - f * (1.0 - b2 / (rr * rr))) / hoopInner);
                worst = std::max(worst, std::fabs(hoop - f * (1.0 + b2 / (rr * rr))) / hoopInner);
                worst = std::max(worst, std::fabs(saa - f) / hoopInner);
            }
        }
        EXPECT_GT(seen, 0);
        return worst;
    }


    // The equal-ended reducer of variant v under its unit end load, solved;
    // its stresses in the first block.
    std::vector<float> SolveStraightReducer(int variant)
    {
        TOrvReducer reducer;
        reducer.Document = &doc;
        reducer.AutoMesh = 0;
        reducer.CircumferentialDivisions = 4;
        reducer.ModelForm = 2;
        reducer.OuterDiameter2 = reducer.OuterDiameter1;
        reducer.WallThickness2 = reducer.WallThickness1;
        Adopt(reducer.BuildSolidModel(variant, nullptr));
        if (HasFatalFailure())
            return {};
        WriteTables();
        EXPECT_EQ(1000, RunTableChain("veltor")) << Log();
        return ReadStressFile();
    }
    // The largest error of the stress that check gives at every point of the
    // elements between the two axial positions, relative to the scale.
    template <class F>
    double PointError(const std::vector<float>& values, double from, double to, double scale, F&& check)
    {
        const int points = model->GetElementType(1)->pointCount;
        double worst = 0.0;
        for (int e = 1; e <= model->elements.GetCount(); ++e) {
            const auto& element = static_cast<const CIPFE&>(*model->GetElement(e));
            const double along = element.NaturalToGlobal(CVector3D(0, 0, 0)).y;
            if (along < from || along > to)
                continue;
            for (int k = 0; k < points; ++k) {
                const std::size_t at = static_cast<std::size_t>(((e - 1) * points + k) * 9);
                if (at + 9 > values.size())
                    return 1.0;
                const float* r = &values[at];
                worst = std::max(worst, std::fabs(check(element.NaturalToGlobal(CVector3D(r[0], r[1], r[2])), r + 3)) / scale);
            }
        }
        return worst;
    }

    // CalculiX on the same mesh and loads: the largest difference of the
    // displacements relative to the largest of ours.
    double CalculixDifference(const std::vector<TNodeRecord>& ours, double E, double nu)
    {
        std::string deck = WriteCalculixMesh(*model, E, nu);
        deck += "*STEP\n*STATIC\n*DLOAD\n" + CalculixLoads();
        deck += "*NODE PRINT, NSET=NALL\nU\n*END STEP\n";
        if (!RunCalculix(folder, "peer", deck))
            return 1.0;
        return VectorDifference(ours, ReadCalculixDisplacements(folder / "peer.dat"));
    }

    // The model's face pressures and axial end tractions as CalculiX loads.
    std::string CalculixLoads() const
    {
        std::string deck;
        for (int e = 1; e <= model->elements.GetCount(); ++e)
            for (int f = 1; f <= 6; ++f)
                if (const CFacePressure* p = model->GetElement(e)->FindFacePressure(1, f))
                    deck += std::to_string(e) + ", P" + std::to_string(CalculixFace(*model, e, f)) + ", " +
                            std::to_string(p->value) + "\n";
        // Axial end tractions: a pressure on each face whose nodes all carry
        // one, of the sign the face's outward side along the axis gives.
        for (int e = 1; e <= model->elements.GetCount(); ++e) {
            const CBaseFE* element = model->GetElement(e);
            const CVector3D centre = element->NaturalToGlobal(CVector3D(0, 0, 0));
            for (int f = 0; f < element->GetFaceCount(); ++f) {
                const int* rows = element->GetFaceNodes(f);
                const int count = element->GetFaceNodeCount(f);
                double traction = 0.0;
                CVector3D middle;
                bool loaded = count > 0;
                for (int k = 0; k < count && loaded; ++k) {
                    const CGridNode* node = model->GetNode(element->nodeNumbers[static_cast<std::size_t>(rows[k])]);
                    const CNodeInitialStress* s = node->FindStressLoad(1);
                    loaded = s != nullptr;
                    if (loaded)
                        traction += s->values[1] / count;
                    middle += node->coords * (1.0f / static_cast<float>(count));
                }
                if (!loaded)
                    continue;
                const double outward = middle.y < centre.y ? -1.0 : 1.0;
                deck += std::to_string(e) + ", P" + std::to_string(CalculixFace(*model, e, f + 1)) + ", " +
                        std::to_string(-traction * outward) + "\n";
            }
        }
        return deck;
    }

    std::map<int, std::array<double, 3>> CalculixShell(int v, double E, double nu, float thickness)
    {
        return CalculixShellDisplacements(*model, folder, v, E, nu, thickness,
                                          [](const CVector3D& p) { return CVector3D(p.x, 0.0f, p.z); });
    }
    // The axial strain of the mid-surface between the two axial positions:
    // the least-squares slope of the axial displacement get(n) of the nodes
    // there over their axial position.
    template <class F>
    double AxialStretch(F&& get, double from, double to) const
    {
        double sy = 0.0, su = 0.0, syy = 0.0, syu = 0.0;
        int k = 0;
        for (int n = 1; n <= model->nodes.GetCount(); ++n) {
            const CGridNode* node = model->GetNode(n);
            const double y = node->hasSecondPosition ? 0.5 * (node->coords.y + node->secondPosition.y) : node->coords.y;
            if (y < from || y > to)
                continue;
            const double v = get(n);
            sy += y, su += v, syy += y * y, syu += y * v, ++k;
        }
        return k > 1 ? (k * syu - sy * su) / (k * syy - sy * sy) : 0.0;
    }
    // The largest error of the hoop and the axial stress at the points of
    // the shells between the two axial positions, relative to the hoop.
    double HoopAndAxialError(const std::vector<float>& values, double from, double to, double hoop, double axial)
    {
        return PointError(values, from, to, hoop, [&](const CVector3D& x, const float* s) {
            const double r = std::hypot(x.x, x.z), c = x.x / r, n = x.z / r;
            const double h = s[0] * n * n + s[2] * c * c - 2.0 * s[4] * n * c;
            return std::max(std::fabs(h - hoop), std::fabs(s[1] - axial));
        });
    }
    // The radial displacement, the hoop response of the wall.
    double Radial(int n, const std::array<double, 3>& u) const
    {
        const CVector3D p = model->GetNode(n)->coords;
        return (u[0] * p.x + u[2] * p.z) / std::hypot(p.x, p.z);
    }
};

TEST_F(SolidChain, ThePipeUnderInternalPressureMeetsLame)
{
    TOrvPipe pipe;
    pipe.Document = &doc;
    pipe.AutoMesh = 0;
    pipe.CircumferentialDivisions = 6;
    pipe.WallLayers = 3;
    pipe.ModelLoad.Pressure = 10.0f;
    Adopt(pipe.BuildSolidModel(&pipe.ModelLoad));
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const double Ro = 0.1625, Ri = Ro - 0.013;
    // Mid-length, away from both ends.
    EXPECT_LT(LameError(ReadStressFile(), 10.0, Ri, Ro, 2, 0.3, 0.35), 0.01);
    if (HasCalculix()) {
        EXPECT_LT(CalculixDifference(ReadDisplacements(), 200000.0, 0.3), 0.02);
    }
}

TEST_F(SolidChain, TheReducerWithEqualEndsIsAStraightPipe)
{
    for (const int form : {2, 1}) {
        SCOPED_TRACE(form);
        TOrvReducer reducer;
        reducer.Document = &doc;
        reducer.AutoMesh = 0;
        reducer.CircumferentialDivisions = 4;
        reducer.ModelForm = form;
        reducer.OuterDiameter2 = reducer.OuterDiameter1;
        reducer.WallThickness2 = reducer.WallThickness1;
        CGridModel* built = reducer.BuildSolidModel(0, nullptr);
        ASSERT_NE(nullptr, built);
        // The first block: the pressure with the end cap's tension on the
        // large end.
        Adopt(built);
        EXPECT_EQ(0, CheckMesh(*model).openEdges);
        WriteTables();
        ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
        const double R = 0.1625, Ri = R - 0.007;
        // In the cone's length, four radii from either end.
        EXPECT_LT(LameError(ReadStressFile(), 1.0, Ri, R, 1, 4.0 * R + 0.1, 4.0 * R + 0.4), 0.02);
        if (HasCalculix()) {
            EXPECT_LT(CalculixDifference(ReadDisplacements(), 200000.0, 0.3), 0.02);
        }
    }
}

// The unit end moments and the unit torque on the large end of a straight
// reducer, away from both ends: M c / I and T r / J.
TEST_F(SolidChain, UnitEndMomentsAndTorqueMeetBeamTheory)
{
    const double R = 0.1625, Ri = R - 0.007;
    const double I = 3.141592653589793 / 4.0 * (std::pow(R, 4) - std::pow(Ri, 4)), J = 2.0 * I;
    const double from = 4.0 * R + 0.1, to = 4.0 * R + 0.4;
    struct Case {
        int variant;
        const char* name;
    };
    for (const Case c : {Case{1, "_sa"}, Case{2, "_as"}}) {
        SCOPED_TRACE(c.name);
        const std::vector<float> values = SolveStraightReducer(c.variant);
        ASSERT_FALSE(values.empty());
        // Bending about the axis across the reference row: the axial
        // stress grows along that row's radial line (z for row 2Nc, x for
        // row 0), the others vanish; the sign is the loads' convention.
        double error = 1.0;
        for (const double sign : {1.0, -1.0})
            error = std::min(error, PointError(values, from, to, R / I, [&](const CVector3D& x, const float* s) {
                const double d = c.variant == 1 ? x.z : x.x;
                return std::max({std::fabs(s[1] - sign * d / I), double(std::fabs(s[0])), double(std::fabs(s[2]))});
            }));
        EXPECT_LT(error, 0.03);
    }
    {
        SCOPED_TRACE("_aa");
        const std::vector<float> values = SolveStraightReducer(3);
        ASSERT_FALSE(values.empty());
        double error = 1.0;
        for (const double sign : {1.0, -1.0})
            error = std::min(error, PointError(values, from, to, R / J, [&](const CVector3D& x, const float* s) {
                const double r = std::hypot(x.x, x.z), c = x.x / r, t = x.z / r;
                // The shear of the axis with the hoop direction (-t, 0, c).
                const double shear = -s[3] * t + s[5] * c;
                return std::max(std::fabs(shear - sign * r / J), double(std::fabs(s[1])));
            }));
        EXPECT_LT(error, 0.03);
    }
}

// The quarter shell model of a straight reducer under its pressure variant:
// the pressure acts on the wall's inner surface, so the hoop stress is
// p Ri / t, and the end cap's axial stress p pi Ri^2 / A, which the chain
// takes as tractions on the shells' end edges; mid-length the wall moves out
// by Rm (s_hoop - nu s_axial) / E and stretches by (s_axial - nu s_hoop) / E.
// CalculiX's S8 on the same mesh moves out alike; it expands the shells into
// solids whose wall carries the pressure across it too (a mean radial stress
// of about -p / 2), which through Poisson's ratio stretches the wall by
// nu p / (2 E) more than a shell, which holds no stress across itself.
TEST_F(SolidChain, TheQuarterShellOfAStraightReducerUnderPressure)
{
    TOrvReducer reducer;
    reducer.Document = &doc;
    reducer.AutoMesh = 0;
    reducer.CircumferentialDivisions = 4;
    reducer.ModelForm = 0;
    reducer.OuterDiameter2 = reducer.OuterDiameter1;
    reducer.WallThickness2 = reducer.WallThickness1;
    Adopt(reducer.BuildQuarterShellModel(0));
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<TNodeRecord> u = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), u.size());
    const double R = 0.1625, t = 0.007, Ri = R - t, Rm = R - 0.5 * t;
    const double A = 3.141592653589793 * t * (2.0 * R - t);
    const double hoop = Ri / t, axial = 3.141592653589793 * Ri * Ri / A;
    const double E = reducer.WallMaterial.properties[CMaterialIso::E], nu = reducer.WallMaterial.properties[CMaterialIso::NU];
    const double from = 4.0 * R + 0.1, to = 4.0 * R + 0.4;
    EXPECT_LT(HoopAndAxialError(ReadStressFile(), from, to, hoop, axial), 0.02);
    const double want = Rm / E * (hoop - nu * axial);
    int seen = 0;
    for (int n = 1; n <= model->nodes.GetCount(); ++n) {
        const CGridNode* node = model->GetNode(n);
        const CVector3D p = (node->coords + node->secondPosition) * 0.5f;
        if (p.y < from || p.y > to)
            continue;
        const double r = std::hypot(p.x, p.z);
        const TNodeRecord& d = u[static_cast<std::size_t>(n - 1)];
        EXPECT_NEAR(want, (d.v[0] * p.x + d.v[2] * p.z) / r, 0.01 * want) << n;
        ++seen;
    }
    EXPECT_GT(seen, 0);
    const double stretch = (axial - nu * hoop) / E;
    EXPECT_NEAR(stretch, AxialStretch([&](int n) { return u[static_cast<std::size_t>(n - 1)].v[1]; }, from, to),
                0.01 * stretch);
    if (HasCalculix()) {
        const auto theirs = CalculixShell(1, E, nu, reducer.WallThickness1);
        ASSERT_FALSE(theirs.empty());
        EXPECT_LT(ShellDifference(u, theirs, [&](int n, const std::array<double, 3>& d) { return Radial(n, d); }), 0.02);
        const double solid = stretch + nu * 0.5 / E;
        EXPECT_NEAR(solid, AxialStretch([&](int n) { return theirs.at(n)[1]; }, from, to), 0.01 * solid);
    }
}

// A stage-1 pressure case of norm 0 on the solved straight reducer: the
// stress intensity the strength check shows in the middle band (and the
// report writes) is Lamé's at the innermost integration radius, and
// CalculiX's largest on the same mesh; its allowable is the norm-0 table's.
TEST_F(SolidChain, TheStrengthCheckOfAStraightReducerMeetsLameAndCalculix)
{
    TOrvReducer reducer;
    reducer.Document = &doc;
    reducer.AutoMesh = 0;
    reducer.CircumferentialDivisions = 4;
    reducer.ModelForm = 2;
    reducer.OuterDiameter2 = reducer.OuterDiameter1;
    reducer.WallThickness2 = reducer.WallThickness1;
    // Two layers through the thin wall keep the four solves short.
    reducer.WallLayers = 2;
    const double R = 0.1625, Ri = R - 0.007, p = 10.0;
    const double from = 4.0 * R + 0.1, to = 4.0 * R + 0.4;
    // The four loading variants solved, variant 0 last so that its model
    // and loads stay in the document for the peer.
    std::vector<float> values;
    for (int v = 3; v >= 0; --v) {
        Adopt(reducer.BuildSolidModel(v, nullptr));
        ASSERT_FALSE(HasFatalFailure());
        WriteTables();
        ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
        if (v == 0)
            values = ReadStressFile();
        fs::rename(stem + "_STRESS.001", stem + reducer.GetVariantSuffix(v) + "_STRESS.001");
        fs::rename(stem + "_DISPL.001", stem + reducer.GetVariantSuffix(v) + "_DISPL.001");
    }
    reducer.AddModel(reducer.BuildSolidModel(0, nullptr));

    reducer.NormCode = 0;
    reducer.Xi = 400.0f;  // tensile strength at the design temperature
    reducer.Rpt = 240.0f; // yield strength
    reducer.ModelLoad.Pressure = static_cast<float>(p);
    STAC_LOAD2& load = *reducer.StaticLoads.emplace_back(std::make_unique<STAC_LOAD2>());
    load.StageCode = 1;
    load.Pressure = static_cast<float>(p);
    TResultItem& item = reducer.ResultItems.emplace_back();
    item.Kind = 2;
    item.SetCaption("Этап 1");
    reducer.P608 = 1;

    CShow view(&doc);
    const int points = model->GetElementType(1)->pointCount;
    double innermost = R;
    std::vector<bool> band(static_cast<std::size_t>(model->elements.GetCount()) + 1, false);
    for (int e = 1; e <= model->elements.GetCount(); ++e) {
        const auto& element = static_cast<const CIPFE&>(*model->GetElement(e));
        const double along = element.NaturalToGlobal(CVector3D(0, 0, 0)).y;
        band[static_cast<std::size_t>(e)] = along >= from && along <= to;
        view.GetAt(0)->GetElement(e - 1)->SetShown(band[static_cast<std::size_t>(e)], false);
        if (!band[static_cast<std::size_t>(e)])
            continue;
        for (int k = 0; k < points; ++k) {
            const float* r = &values[static_cast<std::size_t>(((e - 1) * points + k) * 9)];
            const CVector3D x = element.NaturalToGlobal(CVector3D(r[0], r[1], r[2]));
            innermost = std::min(innermost, std::hypot(double(x.x), double(x.z)));
        }
    }
    ASSERT_LT(innermost, R);
    const double a2 = Ri * Ri, b2 = R * R;
    const double lame = 2.0 * p * a2 * b2 / ((b2 - a2) * innermost * innermost);

    ASSERT_TRUE(reducer.ShowStrengthResult(view, 0, false, false, false));
    float low = FLT_MAX, shown = -FLT_MAX;
    view.GetAt(0)->PointValueRange(low, shown);
    EXPECT_NEAR(lame, shown, 0.01 * lame);

    // The report's value of the item, over the same fragment.
    reducer.ReportSettings.FragmentOnly = 1;
    reducer.ReportSettings.EndZonesExcluded = 0;
    reducer.ReportSettings.MembraneMidSurface = 0;
    reducer.ReportSettings.SeismicAssessed = 0;
    const std::string path = stem + ".report";
    ASSERT_TRUE(reducer.WriteReport(path, &view));
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, stream);
    TStrengthFileData data;
    ReadStrengthFile(stream, ReadStrengthFileLayout(stream, reducer.ReportSettings), data);
    std::fclose(stream);
    ASSERT_EQ(1u, data.Rows.size());
    EXPECT_NEAR(shown, data.Rows[0].Computed, 1e-4 * shown);
    // Norm 0, kind 2: 1.3 min(400 / 2.6, 240 / 1.5).
    const float allowable = 1.3f * std::min(400.0f / 2.6f, 240.0f / 1.5f);
    EXPECT_NEAR(allowable, reducer.GetAllowable(item), 1e-3f);
    EXPECT_NEAR(allowable, data.Rows[0].Allowable, 1e-3f);
    ASSERT_TRUE(reducer.ShowStrengthResult(view, 0, true, false, false));
    low = FLT_MAX;
    float relative = -FLT_MAX;
    view.GetAt(0)->PointValueRange(low, relative);
    EXPECT_NEAR(shown / allowable, relative, 1e-5f);

    // CalculiX's stresses at the same integration points of the same band,
    // under the model's unit pressure: p times the same largest intensity.
    if (HasCalculix()) {
        std::string deck = WriteCalculixMesh(*model, 200000.0, 0.3);
        deck += "*STEP\n*STATIC\n*DLOAD\n" + CalculixLoads() + "*EL PRINT, ELSET=EALL\nS\n*END STEP\n";
        ASSERT_TRUE(RunCalculix(folder, "strength", deck));
        double theirs = 0.0;
        int seen = 0;
        ForEachCalculixStress(folder / "strength.dat", [&](int e, int, const double* s) {
            if (e < 1 || e >= static_cast<int>(band.size()) || !band[static_cast<std::size_t>(e)])
                return;
            // The principal values of the symmetric tensor (xx, yy, zz, xy, xz, yz).
            const double m = (s[0] + s[1] + s[2]) / 3.0;
            const double d[3] = {s[0] - m, s[1] - m, s[2] - m};
            const double j2 = 0.5 * (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) + s[3] * s[3] + s[4] * s[4] + s[5] * s[5];
            const double j3 = d[0] * (d[1] * d[2] - s[5] * s[5]) - s[3] * (s[3] * d[2] - s[5] * s[4]) +
                              s[4] * (s[3] * s[5] - d[1] * s[4]);
            const double rr = std::sqrt(j2 / 3.0);
            const double c = rr > 0.0 ? std::clamp(j3 / (2.0 * rr * rr * rr), -1.0, 1.0) : 0.0;
            const double theta = std::acos(c) / 3.0;
            // The largest difference: first minus third principal value.
            theirs = std::max(theirs, 2.0 * rr * (std::cos(theta) - std::cos(theta + 2.0 * M_PI / 3.0)));
            ++seen;
        });
        EXPECT_EQ(seen, points * static_cast<int>(std::count(band.begin(), band.end(), true)));
        EXPECT_NEAR(p * theirs, shown, 0.01 * p * theirs);
    }
}
} // namespace

namespace {
// The stresses of load variant v (1-based) of all that the chain wrote, a
// block per variant.
std::vector<float> VariantBlock(const std::vector<float>& all, const CGridModel& model, int v)
{
    const std::size_t size = static_cast<std::size_t>(model.elements.GetCount()) *
                             static_cast<std::size_t>(model.GetElementType(1)->pointCount) * 9u;
    if (all.size() < size * static_cast<std::size_t>(v))
        return {};
    return std::vector<float>(all.begin() + static_cast<std::ptrdiff_t>(size * static_cast<std::size_t>(v - 1)),
                              all.begin() + static_cast<std::ptrdiff_t>(size * static_cast<std::size_t>(v)));
}

} // namespace

// The full shell model of a straight reducer under its unit end moments and
// its unit torque, away from both ends. The builder gives each end node the
// unit load's outer-fibre stress M c / I (T c / J) at the mean radius,
// scaled by the node's distance from the bending axis over that radius, so
// the wall's axial stress is M c / I d / Rm and its shear T c / J r / Rm at
// each point (d and r the point's own). CalculiX's S8 on the same deck
// moves within 2% alike.
TEST_F(SolidChain, TheFullShellModelUnderUnitMomentsAndTorque)
{
    TOrvReducer reducer;
    reducer.Document = &doc;
    reducer.AutoMesh = 0;
    reducer.CircumferentialDivisions = 4;
    reducer.OuterDiameter2 = reducer.OuterDiameter1;
    reducer.WallThickness2 = reducer.WallThickness1;
    Adopt(reducer.BuildFullShellModel());
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> all = ReadStressFile();
    const double R = 0.1625, t = 0.007, Rm = R - 0.5 * t, Ri = R - t;
    const double I = 3.141592653589793 / 4.0 * (std::pow(R, 4) - std::pow(Ri, 4)), J = 2.0 * I;
    const double from = 4.0 * R + 0.1, to = 4.0 * R + 0.4;
    const double E = reducer.WallMaterial.properties[CMaterialIso::E], nu = reducer.WallMaterial.properties[CMaterialIso::NU];
    struct Case {
        int variant;
        const char* name;
        double sign; // of the axial stress over z (variant 4), x (5); of the shear (6)
    };
    for (const Case c : {Case{4, "bending, z", 1.0}, Case{5, "bending, x", -1.0}, Case{6, "torque", -1.0}}) {
        SCOPED_TRACE(c.name);
        const std::vector<float> values = VariantBlock(all, *model, c.variant);
        ASSERT_FALSE(values.empty());
        const bool torque = c.variant == 6;
        const double error = PointError(values, from, to, R / I, [&](const CVector3D& x, const float* s) {
            const double r = std::hypot(x.x, x.z), cs = x.x / r, sn = x.z / r;
            const double hoop = s[0] * sn * sn + s[2] * cs * cs - 2.0 * s[4] * sn * cs;
            if (torque) {
                // The shear of the axis with the hoop direction (-sin, 0, cos).
                const double shear = -s[3] * sn + s[5] * cs;
                return std::max({std::fabs(shear - c.sign * R / J * r / Rm), std::fabs(hoop), double(std::fabs(s[1]))});
            }
            const double d = c.variant == 4 ? x.z : x.x;
            return std::max(std::fabs(s[1] - c.sign * R / I * d / Rm), std::fabs(hoop));
        });
        EXPECT_LT(error, 0.02);
        if (HasCalculix()) {
            const std::vector<TNodeRecord> u = ReadDisplacements(c.variant - 1);
            ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), u.size());
            EXPECT_LT(VectorDifference(u, CalculixShell(c.variant, E, nu, reducer.WallThickness1)), 0.02);
        }
    }
}

// The default reducer under its pressure variant, in its large-end pipe away
// from the loaded end and from the cone: the hoop stress p Ri / t, as the
// pressure loads the inner surface (of a shell's section too), and the end
// cap's axial stress p pi Ri^2 / A, Lame's closed cylinder's, in every
// model. The solid meets Lame's closed
// cylinder, whose axial stress is that of Ri. CalculiX on the same mesh
// moves within 2% there (the shells' radial part, as their walls stretch
// apart; in the cone its quarter model's neighbouring rows of nodes
// alternate by up to some 10%, where its full model and ours run smooth).
TEST_F(SolidChain, TheDefaultReducersLargeEndPipeUnderPressure)
{
    enum Form { Solid, Quarter, Full, FullSections };
    struct Case {
        Form form;
        const char* name;
    };
    const double R = 0.1625, t = 0.007, Ri = R - t;
    const double A = 3.141592653589793 * t * (2.0 * R - t);
    const double from = 0.2, to = 0.45; // the pipe of the large end ends at 2 D1 = 0.65
    for (const Case c : {Case{Solid, "solid"}, Case{Quarter, "quarter shell"}, Case{Full, "full shell"},
                         Case{FullSections, "full shell, section"}}) {
        SCOPED_TRACE(c.name);
        TOrvReducer reducer;
        reducer.Document = &doc;
        reducer.AutoMesh = 0;
        reducer.CircumferentialDivisions = 4;
        reducer.ModelForm = c.form == Solid ? 2 : 0;
        reducer.ShellSection = c.form == FullSections ? 1 : 0;
        const double E = reducer.WallMaterial.properties[CMaterialIso::E];
        const double nu = reducer.WallMaterial.properties[CMaterialIso::NU];
        Adopt(c.form == Solid     ? reducer.BuildSolidModel(0, nullptr)
              : c.form == Quarter ? reducer.BuildQuarterShellModel(0)
                                  : reducer.BuildFullShellModel());
        WriteTables();
        ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
        const std::vector<float> values = ReadStressFile();
        const std::vector<TNodeRecord> u = ReadDisplacements();
        ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), u.size());
        if (c.form == Solid) {
            EXPECT_LT(LameError(values, 1.0, Ri, R, 1, from, to), 0.02);
            if (HasCalculix()) {
                EXPECT_LT(CalculixDifference(u, E, nu), 0.02);
            }
            continue;
        }
        const double hoop = Ri / t, axial = 3.141592653589793 * Ri * Ri / A;
        EXPECT_LT(HoopAndAxialError(values, from, to, hoop, axial), 0.02);
        const double stretch = (axial - nu * hoop) / E;
        EXPECT_NEAR(stretch, AxialStretch([&](int n) { return u[static_cast<std::size_t>(n - 1)].v[1]; }, from, to),
                    0.01 * stretch);
        if (HasCalculix()) {
            const auto theirs = CalculixShell(1, E, nu, reducer.WallThickness1);
            EXPECT_LT(ShellDifference(u, theirs,
                                      [&](int n, const std::array<double, 3>& d) {
                                          const float y = model->GetNode(n)->coords.y;
                                          return y >= from && y <= to ? Radial(n, d) : 0.0;
                                      }),
                      0.02);
        }
    }
}

namespace {
// The volume of a shell model: each element's mid-surface area (Gauss
// points of 3 x 3, the surface's tangents by differences) times the wall
// of its section, or of its material's own.
double ShellVolume(const CGridModel& model)
{
    const double g[3] = {-std::sqrt(0.6), 0.0, std::sqrt(0.6)}, w[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
    double volume = 0.0;
    for (const CBaseFE* e : model.elements) {
        const CGridSection* section = e->GetSection();
        if (section == nullptr)
            section = static_cast<const CMaterialIso*>(e->GetMaterial())->GetOwnSection();
        if (section == nullptr)
            return 0.0;
        const double h = 1e-4;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const auto at = [&](double du, double dv) {
                    return e->NaturalToGlobal(
                        CVector3D(static_cast<float>(g[i] + du), static_cast<float>(g[j] + dv), 0.0f));
                };
                const CVector3D tu = (at(h, 0) - at(-h, 0)) * static_cast<float>(0.5 / h);
                const CVector3D tv = (at(0, h) - at(0, -h)) * static_cast<float>(0.5 / h);
                volume += w[i] * w[j] * CrossProduct(tu, tv).Length() * section->data[CGridSection::THICK];
            }
    }
    return volume;
}

// The volume of the solid between a two-surface model's inner and outer
// points: its profile in the plane z = 0 (x > 0) turned about the axis y,
// by Pappus (the shoelace sum of x dA).
double ProfileVolume(const CGridModel& model)
{
    std::vector<std::pair<double, double>> outer, inner; // (y, x)
    for (const CGridNode* node : model.nodes)
        if (std::fabs(node->coords.z) < 1e-7f && node->coords.x > 0.0f) {
            inner.emplace_back(node->coords.y, node->coords.x);
            outer.emplace_back(node->secondPosition.y, node->secondPosition.x);
        }
    std::sort(outer.begin(), outer.end());
    std::sort(inner.rbegin(), inner.rend());
    std::vector<std::pair<double, double>> ring = outer;
    ring.insert(ring.end(), inner.begin(), inner.end());
    double moment = 0.0;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const auto [y0, x0] = ring[k];
        const auto [y1, x1] = ring[(k + 1) % ring.size()];
        moment += (x0 + x1) * (x0 * y1 - x1 * y0) / 6.0;
    }
    return 2.0 * 3.141592653589793 * std::fabs(moment);
}

// The axial forces of a model's unit pressure and of its end tractions as
// the chain applies them: the pressure on each shell's inner layer (face 1,
// zeta = -1), pushing towards the outer one; the traction sigma along the
// axis over the shell edges that lie in the plane y = 0. Gauss 3 x 3.
struct TAxialLoads {
    double pressure = 0.0, cap = 0.0;
};
TAxialLoads AxialLoads(const CGridModel& model, double sigma)
{
    const double g[3] = {-std::sqrt(0.6), 0.0, std::sqrt(0.6)}, w[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
    const auto point = [](int fixed, float value, double a, double b) {
        CVector3D x;
        x[fixed] = value;
        x[1 - fixed] = static_cast<float>(a);
        x[2] = static_cast<float>(b);
        return x;
    };
    TAxialLoads loads;
    for (const CBaseFE* base : model.elements) {
        const auto& e = static_cast<const CIPFE&>(*base);
        CVector3D t[3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                e.GetTangents(CVector3D(static_cast<float>(g[i]), static_cast<float>(g[j]), -1.0f), t);
                const CVector3D n = CrossProduct(t[0], t[1]);
                loads.pressure += w[i] * w[j] * (DotProduct(n, t[2]) >= 0.0f ? 1.0 : -1.0) * n.y;
            }
        for (int fixed = 0; fixed < 2; ++fixed)
            for (const float value : {-1.0f, 1.0f}) {
                bool inPlane = true;
                for (const double a : {-1.0, 0.0, 1.0})
                    inPlane = inPlane && std::fabs(e.NaturalToGlobal(point(fixed, value, a, 0.0)).y) < 1e-6f;
                if (!inPlane)
                    continue;
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j) {
                        e.GetTangents(point(fixed, value, g[i], g[j]), t);
                        loads.cap += w[i] * w[j] * sigma * CrossProduct(t[1 - fixed], t[2]).Length();
                    }
            }
    }
    return loads;
}

void SetUnequalWalls(TOrvReducer& reducer)
{
    reducer.AutoMesh = 0;
    reducer.CircumferentialDivisions = 4;
    reducer.WallThickness1 = 0.008f;
    reducer.WallThickness2 = 0.006f;
    reducer.ShellSection = 1;
}
} // namespace

// A reducer of 325 x 8 to 108 x 6 with shell sections: the cone and the
// small pipe carry their own walls, so the sectioned model, quarter (times
// four) or whole, holds the volume of the two-surface one (one section of
// the large wall held 6.6 % more; a quarter whose shells were set about the
// inner points, 3.2 % less), and under pressure each pipe meets its own hoop
// stress ri p / s (the small pipe's mean; on the large wall it stood a
// quarter low), the large one also the cap's axial stress p pi ri^2 / A at
// every point. The small pipe's axial force is the cap's less the thrust of
// the pressure on the model's own inner layers, not the closed form's
// p pi ri^2 (3.40 against 3.76): each cone row's inner layer lies half its
// own wall off the mid-surface, and as the wall thins from row to row the
// layers of two rows step apart at their common ring (and at the kinks);
// the pressure finds no face on those steps, so the cone's thrust grows by
// 1 % of pi (ri1^2 - ri2^2), ten times the small pipe's share. The
// two-surface model's rows share their inner points, and it meets the
// closed form.
TEST_F(SolidChain, AReducerOfUnequalWallsGivesEachPartItsOwnWall)
{
    TOrvReducer twoSurface;
    SetUnequalWalls(twoSurface);
    std::unique_ptr<CGridModel> reference(twoSurface.BuildFullTwoSurfaceShellModel(0));
    ASSERT_NE(nullptr, reference);
    const double exact = ProfileVolume(*reference);
    ASSERT_GT(exact, 0.0);
    const double Pi = 3.141592653589793;
    struct TPipePart {
        double R, s, from, to;
        bool axial;
    };
    const TPipePart parts[2] = {{0.1625, 0.008, 0.2, 0.45, true}, {0.054, 0.006, 1.23, 1.29, false}};
    // Its inner layer is one surface, shared by the rows at every ring: it
    // takes the closed form's thrust.
    const double ri1 = parts[0].R - parts[0].s, ri2 = parts[1].R - parts[1].s;
    const double cone = Pi * (ri1 * ri1 - ri2 * ri2);
    EXPECT_NEAR(cone, AxialLoads(*reference, 0.0).pressure, 1e-3 * cone);
    for (const bool quarter : {true, false}) {
        SCOPED_TRACE(quarter ? "quarter" : "full");
        TOrvReducer reducer;
        SetUnequalWalls(reducer);
        reducer.Document = &doc;
        Adopt(quarter ? reducer.BuildQuarterShellModel(0) : reducer.BuildFullShellModel());
        if (HasFatalFailure())
            return;
        const double share = quarter ? 0.25 : 1.0;
        EXPECT_NEAR(exact, ShellVolume(*model) / share, 0.005 * exact);
        // The cap's traction as the first ring carries it, over the edges
        // at y = 0: the whole bore's thrust.
        const CNodeInitialStress* cap = model->GetNode(1)->FindStressLoad(1);
        ASSERT_NE(nullptr, cap);
        ASSERT_LT(std::fabs(model->GetNode(1)->coords.y), 1e-6f);
        const TAxialLoads loads = AxialLoads(*model, cap->values[1]);
        EXPECT_NEAR(-Pi * ri1 * ri1 * share, loads.cap, 1e-3 * Pi * ri1 * ri1 * share);
        WriteTables();
        ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
        const std::vector<float> values = ReadStressFile();
        for (const TPipePart& part : parts) {
            SCOPED_TRACE(part.R);
            const double ri = part.R - part.s, A = Pi * part.s * (2.0 * part.R - part.s);
            if (part.axial) {
                EXPECT_LT(HoopAndAxialError(values, part.from, part.to, ri / part.s, Pi * ri * ri / A), 0.02);
                continue;
            }
            // The mean hoop and axial stresses over the pipe's points.
            double hoop = 0.0, axial = 0.0;
            int points = 0;
            PointError(values, part.from, part.to, 1.0, [&](const CVector3D& x, const float* st) {
                const double r = std::hypot(x.x, x.z), c = x.x / r, n = x.z / r;
                hoop += st[0] * n * n + st[2] * c * c - 2.0 * st[4] * n * c;
                axial += st[1];
                ++points;
                return 0.0;
            });
            ASSERT_GT(points, 0);
            EXPECT_NEAR(ri / part.s, hoop / points, 0.01 * ri / part.s);
            // The free body from the cap to a section of the small pipe.
            const double force = -(loads.cap + loads.pressure) / share;
            EXPECT_NEAR(force / A, axial / points, 0.02 * force / A);
        }
    }
    // The two-surface model, whose loaded layer is closed, gives the small
    // pipe the closed form's axial stress.
    TOrvReducer closed;
    SetUnequalWalls(closed);
    closed.Document = &doc;
    Adopt(closed.BuildFullTwoSurfaceShellModel(0));
    if (HasFatalFailure())
        return;
    WriteTables();
    ASSERT_EQ(1000, RunTableChain("veltor")) << Log();
    const std::vector<float> values = ReadStressFile();
    double axial = 0.0;
    int points = 0;
    PointError(values, parts[1].from, parts[1].to, 1.0, [&](const CVector3D&, const float* st) {
        axial += st[1];
        ++points;
        return 0.0;
    });
    ASSERT_GT(points, 0);
    const double A2 = Pi * parts[1].s * (2.0 * parts[1].R - parts[1].s), axial2 = Pi * ri2 * ri2 / A2;
    EXPECT_NEAR(axial2, axial / points, 0.01 * axial2);
}
