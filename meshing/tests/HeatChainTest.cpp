// The steady heat conduction of the pipe's solid model on the FE chain:
// the inner surface held at its temperature, a film outside, against the
// radial closed form and against CalculiX on the same mesh.
#include <algorithm>
#include <map>
#include <sstream>

#include "CalculixRun.h"
#include "ElementAttachList.h"
#include "ChainFixture.h"
#include "MeshChecker.h"
#include "ElementLoads.h"
#include "NodeLoadSet.h"
#include "OrvPipe.h"
#include "OrvReducer.h"

namespace {
using namespace chain;

// The fixture adds two ways to get temperatures for the model the test has adopted: the project's
// own chain through Zarmont, and CalculiX on a deck rewritten from the same mesh. Both number
// nodes alike, so the tests can compare results node by node.
class HeatChain : public ChainTest {
protected:
    // Writes the adopted model and returns the solver's code: 1000 for a completed run, 2 in the
    // low byte for a refused one. The project name is the stem, so results land in the stem plus
    // "_DISPL.001". A failed write is only recorded as a test failure; the solver is still
    // started.
    int RunZarmont()
    {
        EXPECT_TRUE(model->WriteTextModel(stem + ".vlt"));
        return Run("Zarmont", "-datname \"" + stem + ".vlt\" -prjname \"" + stem + "\" -feature 66 -mtxformat 0");
    }
    // CalculiX's steady heat transfer on the same mesh: the held
    // temperatures, the film of every face record.
    std::map<int, double> CalculixTemperatures(double k)
    {
        std::string deck = WriteCalculixMesh(*model, 200000.0, 0.3);
        // The 10 skips the "*BOUNDARY\n" keyword line itself, so the slice holds only its data
        // lines, up to the material block that follows them in the deck.
        const std::size_t from = deck.find("*BOUNDARY\n") + 10, to = deck.find("*MATERIAL");
        std::istringstream held(deck.substr(from, to - from));
        std::string boundary;
        for (std::string line; std::getline(held, line);) {
            int n = 0, d1 = 0, d2 = 0;
            double t = 0.0;
            char c;
            std::istringstream in(line);
            // The mesh writer puts a held temperature where a fixed x displacement would stand.
            // Only direction 1 is kept and moved to CalculiX's temperature freedom 11: "5, 1, 1,
            // 200" becomes "5, 11, 11, 200.000000". Directions 2 and 3, and lines without four
            // fields, are dropped.
            if (in >> n >> c >> d1 >> c >> d2 >> c >> t && d1 == 1)
                boundary += std::to_string(n) + ", 11, 11, " + std::to_string(t) + "\n";
        }
        deck = deck.substr(0, from) + boundary + deck.substr(to);
        // Conductivity is a material property in CalculiX, so it has to go in before the section
        // card closes the material block.
        deck.insert(deck.find("*SOLID SECTION"), "*CONDUCTIVITY\n" + std::to_string(k) + "\n");
        deck += "*STEP\n*HEAT TRANSFER, STEADY STATE\n*FILM\n";
        for (int e = 1; e <= model->elements.GetCount(); ++e) {
            const CBaseFE* element = model->GetElement(e);
            if (element->winklerList == nullptr)
                continue;
            // CalculiX wants the sink temperature before the film coefficient, while the record
            // keeps the coefficient first, hence values[1] ahead of values[0]. A film of 750
            // against 20 degrees ends the line with "20.000000, 750.000000".
            for (const CAttachRecord* record : element->winklerList->records)
                if (const auto* face = dynamic_cast<const CWinklerFace*>(record))
                    deck += std::to_string(e) + ", F" + std::to_string(CalculixFace(*model, e, face->key)) + ", " +
                            std::to_string(face->values[1]) + ", " + std::to_string(face->values[0]) + "\n";
        }
        deck += "*NODE PRINT, NSET=NALL\nNT\n*END STEP\n";
        std::map<int, double> theirs;
        // A failed run gives an empty map, which the caller must tell apart from a result.
        if (!RunCalculix(folder, "heat", deck))
            return theirs;
        std::ifstream dat(folder / "heat.dat");
        for (std::string line; std::getline(dat, line);) {
            std::istringstream in(line);
            int n = 0;
            double t = 0.0;
            // Headings and blank lines do not parse as a node number and a value, so they fall
            // through.
            if (in >> n >> t)
                theirs[n] = t;
        }
        return theirs;
    }
};
} // namespace

TEST_F(HeatChain, ThePipeWallMeetsTheRadialClosedFormAndCalculix)
{
    TOrvPipe pipe;
    pipe.Document = &doc;
    pipe.ModelForm = 2;
    pipe.AutoMesh = 0;
    pipe.CircumferentialDivisions = 4;
    pipe.WallLayers = 2;
    pipe.CalcOptions.kind = AnalysisThermal;
    // The analysis kind is set on the fitting and on the document alike, here and wherever a test
    // switches it.
    doc.CalcOptions.kind = AnalysisThermal;
    const double Ti = 200.0, ambient = 20.0, h = 750.0, k = 52.0;
    pipe.ModelLoad.TempT = static_cast<float>(Ti);
    pipe.WinklerValue1 = static_cast<float>(h);
    pipe.WinklerValue2 = static_cast<float>(ambient);
    // The fitting's one thermal value stands in the capacity slot.
    pipe.WallMaterial.properties[CMaterialIso::CONDUCTION] = 0.0f;
    pipe.WallMaterial.properties[CMaterialIso::CAPACITY] = static_cast<float>(k);
    Adopt(pipe.BuildSolidModel(nullptr));
    ASSERT_EQ(1000, RunZarmont()) << Log();
    const std::vector<TNodeRecord> ours = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), ours.size());

    const double ro = 0.5 * pipe.OuterDiameter, ri = ro - pipe.WallThickness;
    // Conduction through the wall and the outside film act in series, both scaled by k. At the
    // inner radius the logarithm is zero and the result is Ti. For radii 0.10 and 0.11 the outer
    // surface gets 200 - 180 * 0.0953 / (0.0953 + 0.6303), about 176.4.
    const auto exact = [&](double r) {
        return Ti + (ambient - Ti) * std::log(r / ri) / (std::log(ro / ri) + k / (h * ro));
    };
    // Errors are measured against the drop across the wall, not the temperature level, which would
    // hide a wrong gradient. The lower bound keeps that scale meaningful: at a drop of 10 the
    // 0.005 tolerance is 0.05 degrees.
    const double drop = Ti - exact(ro);
    ASSERT_GT(drop, 10.0);
    double worst = 0.0;
    for (int n = 1; n <= model->nodes.GetCount(); ++n) {
        const CVector3D& p = model->GetNode(n)->coords;
        EXPECT_EQ(1, ours[static_cast<std::size_t>(n - 1)].code);
        // Node n has record n - 1, and in a heat run its first value is the temperature. The pipe
        // axis runs along z, so x and y give the radius.
        worst = std::max(worst, std::fabs(ours[static_cast<std::size_t>(n - 1)].v[0] - exact(std::hypot(p.x, p.y))));
    }
    EXPECT_LT(worst / drop, 0.005);

    if (HasCalculix()) {
        const std::map<int, double> theirs = CalculixTemperatures(k);
        ASSERT_FALSE(theirs.empty());
        double apart = 0.0;
        for (int n = 1; n <= model->nodes.GetCount(); ++n) {
            const auto it = theirs.find(n);
            ASSERT_NE(theirs.end(), it) << n;
            apart = std::max(apart, std::fabs(ours[static_cast<std::size_t>(n - 1)].v[0] - it->second));
        }
        EXPECT_LT(apart / drop, 0.01);
    }
}

TEST_F(HeatChain, AModelWithoutConductionOrHoldIsRefused)
{
    TOrvPipe pipe;
    pipe.Document = &doc;
    pipe.AutoMesh = 0;
    pipe.CircumferentialDivisions = 2;
    pipe.WallLayers = 1;
    pipe.CalcOptions.kind = AnalysisThermal;
    doc.CalcOptions.kind = AnalysisThermal;
    pipe.WallMaterial.properties[CMaterialIso::CONDUCTION] = 0.0f;
    pipe.WallMaterial.properties[CMaterialIso::CAPACITY] = 0.0f;
    Adopt(pipe.BuildSolidModel(nullptr));
    // Only the low byte of the returned code is compared, so 2 and 258 count the same.
    EXPECT_EQ(2, RunZarmont() % 256);
    EXPECT_NE(std::string::npos, Log().find("теплопроводность материала")) << Log();
    EXPECT_FALSE(fs::exists(stem + "_DISPL.001"));
}

TEST_F(HeatChain, TheReducersPreRunGivesTheTemperatureCaseOfItsFirstVariant)
{
    TOrvReducer reducer;
    reducer.Document = &doc;
    reducer.AutoMesh = 0;
    reducer.CircumferentialDivisions = 4;
    reducer.ModelForm = 2;
    reducer.ModelLoad.TempT = 150.0f;
    reducer.ModelLoad.TempTX = 20.0f;
    reducer.WallMaterial.properties[CMaterialIso::CAPACITY] = 52.0f;
    reducer.CalcOptions.kind = AnalysisThermal;
    doc.CalcOptions.kind = AnalysisThermal;
    Adopt(reducer.BuildSolidModel(-1, nullptr));
    ASSERT_TRUE(model->WriteTextModel(stem + "_therm.vlt"));
    ASSERT_EQ(1000, Run("Zarmont", "-datname \"" + stem + "_therm.vlt\" -prjname \"" + stem +
                                       "_therm\" -feature 63 -mtxformat 0"))
        << Log();
    // The run's file, as the pre-run leaves it, is "_therm_DISPL.001".
    fs::copy_file(stem + "_therm_DISPL.001", stem + "_DISPL.001");
    // ReadDisplacements takes the file named after the plain stem, hence the copy. The "_therm"
    // file must stay in place, because the later thermal reads use it; the values kept here are
    // unaffected when it is cut short.
    const std::vector<TNodeRecord> heat = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), heat.size());
    // The inner surface holds its temperature, the film cools the outside.
    float lowest = 150.0f;
    for (const TNodeRecord& r : heat)
        lowest = std::min(lowest, r.v[0]);
    // At least one node must have cooled by more than a degree, and none may reach the ambient 20.
    EXPECT_LT(lowest, 149.0f);
    EXPECT_GT(lowest, 20.0f);

    reducer.CalcOptions.kind = AnalysisElastic;
    doc.CalcOptions.kind = AnalysisElastic;
    std::unique_ptr<CGridModel> first(reducer.BuildSolidModel(0, nullptr));
    // An untouched twin of the first variant, the reference for everything the thermal read must
    // leave alone.
    std::unique_ptr<CGridModel> plain(reducer.BuildSolidModel(0, nullptr));
    ASSERT_NE(nullptr, first);
    // Temperatures are carried over by node number, so the thermal and elastic models must agree
    // in node count and, below, in exact coordinates.
    ASSERT_EQ(model->nodes.GetCount(), first->nodes.GetCount());
    first->document = &doc;
    ASSERT_TRUE(first->ReadThermalDisplacements(20.0f));
    for (int n = 1; n <= first->nodes.GetCount(); ++n) {
        const CGridNode* node = first->GetNode(n);
        ASSERT_EQ(model->GetNode(n)->coords, node->coords);
        const CNodeTemperature* t = node->FindTemperature(2);
        ASSERT_NE(nullptr, t);
        // Case 2 holds the rise over the installation temperature: a node at 150 gets 130.
        EXPECT_FLOAT_EQ(heat[static_cast<std::size_t>(n - 1)].v[0] - 20.0f, static_cast<float>(t->value)) << n;
        // The pressure case is as the builder made it.
        EXPECT_EQ(nullptr, node->FindTemperature(1));
        const CNodeInitialStress* s = node->FindStressLoad(1);
        const CNodeInitialStress* before = plain->GetNode(n)->FindStressLoad(1);
        // Both models must have the stress load or both lack it; only then are the values
        // compared.
        ASSERT_EQ(before == nullptr, s == nullptr) << n;
        if (s != nullptr) {
            EXPECT_EQ(before->values[1], s->values[1]) << n;
        }
    }
    for (int e = 1; e <= first->elements.GetCount(); ++e) {
        EXPECT_EQ(nullptr, first->GetElement(e)->FindTemperature(1));
        for (int f = 1; f <= 6; ++f) {
            const CFacePressure* p = first->GetElement(e)->FindFacePressure(1, f);
            const CFacePressure* q = plain->GetElement(e)->FindFacePressure(1, f);
            ASSERT_EQ(q == nullptr, p == nullptr);
            if (p != nullptr) {
                EXPECT_EQ(q->value, p->value);
            }
        }
    }
    // Asked for the pre-run's temperatures, the builder reads them itself:
    // the result less the installation temperature on every node.
    reducer.CalcOptions.WithThermal = 1;
    // Unlike the model above, this one gets no document and no read call from the test.
    std::unique_ptr<CGridModel> own(reducer.BuildSolidModel(0, nullptr));
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(6, own->GetLoadVariant(2)->loadKinds[3]);
    for (int n = 1; n <= own->nodes.GetCount(); ++n) {
        const CNodeTemperature* t = own->GetNode(n)->FindTemperature(2);
        ASSERT_NE(nullptr, t) << n;
        EXPECT_FLOAT_EQ(heat[static_cast<std::size_t>(n - 1)].v[0] - 20.0f, static_cast<float>(t->value)) << n;
    }
    // Switched off again so that the next model is built with its own case 2 temperatures, which
    // the failed read must then preserve.
    reducer.CalcOptions.WithThermal = 0;

    // A file short of the nodes changes nothing.
    fs::resize_file(stem + "_therm_DISPL.001", 28);
    std::unique_ptr<CGridModel> again(reducer.BuildSolidModel(0, nullptr));
    again->document = &doc;
    EXPECT_FALSE(again->ReadThermalDisplacements(20.0f));
    EXPECT_EQ(plain->GetNode(1)->FindTemperature(2)->value, again->GetNode(1)->FindTemperature(2)->value);
    // Nor does the builder take anything from it: no temperatures, the case
    // still a temperature case.
    reducer.CalcOptions.WithThermal = 1;
    std::unique_ptr<CGridModel> unread(reducer.BuildSolidModel(0, nullptr));
    ASSERT_NE(nullptr, unread);
    EXPECT_EQ(6, unread->GetLoadVariant(2)->loadKinds[3]);
    // With the pre-run requested, the builder does not fall back on the temperatures it gives case
    // 2 otherwise, so every node stays without one.
    for (int n = 1; n <= unread->nodes.GetCount(); ++n)
        ASSERT_EQ(nullptr, unread->GetNode(n)->FindTemperature(2)) << n;
}
