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
#include "OrvPipe.h"

namespace {
using namespace chain;

class HeatChain : public ChainTest {
protected:
    void Adopt(CGridModel* built)
    {
        ASSERT_NE(nullptr, built);
        CGridModel* empty = model;
        ASSERT_TRUE(doc.TakeOutModel(empty));
        delete empty;
        doc.AddModel(built);
        model = built;
    }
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
        const std::size_t from = deck.find("*BOUNDARY\n") + 10, to = deck.find("*MATERIAL");
        std::istringstream held(deck.substr(from, to - from));
        std::string boundary;
        for (std::string line; std::getline(held, line);) {
            int n = 0, d1 = 0, d2 = 0;
            double t = 0.0;
            char c;
            std::istringstream in(line);
            if (in >> n >> c >> d1 >> c >> d2 >> c >> t && d1 == 1)
                boundary += std::to_string(n) + ", 11, 11, " + std::to_string(t) + "\n";
        }
        deck = deck.substr(0, from) + boundary + deck.substr(to);
        deck.insert(deck.find("*SOLID SECTION"), "*CONDUCTIVITY\n" + std::to_string(k) + "\n");
        deck += "*STEP\n*HEAT TRANSFER, STEADY STATE\n*FILM\n";
        for (int e = 1; e <= model->elements.GetCount(); ++e) {
            const CBaseFE* element = model->GetElement(e);
            if (element->winklerList == nullptr)
                continue;
            for (const CAttachRecord* record : element->winklerList->records)
                if (const auto* face = dynamic_cast<const CWinklerFace*>(record))
                    deck += std::to_string(e) + ", F" + std::to_string(CalculixFace(*model, e, face->key)) + ", " +
                            std::to_string(face->values[1]) + ", " + std::to_string(face->values[0]) + "\n";
        }
        deck += "*NODE PRINT, NSET=NALL\nNT\n*END STEP\n";
        std::map<int, double> theirs;
        if (!RunCalculix(folder, "heat", deck))
            return theirs;
        std::ifstream dat(folder / "heat.dat");
        for (std::string line; std::getline(dat, line);) {
            std::istringstream in(line);
            int n = 0;
            double t = 0.0;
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
    pipe.RingDivisions = 4;
    pipe.MeshCount = 2;
    pipe.CalcOptions.kind = AnalysisThermal;
    doc.CalcOptions.kind = AnalysisThermal;
    const double Ti = 200.0, ambient = 20.0, h = 750.0, k = 52.0;
    pipe.CurrentLoad.TempT = static_cast<float>(Ti);
    pipe.FaceParam1 = static_cast<float>(h);
    pipe.FaceParam2 = static_cast<float>(ambient);
    // The fitting's one thermal value stands in the capacity slot.
    pipe.Material1.properties[CMaterialIso::CONDUCTION] = 0.0f;
    pipe.Material1.properties[CMaterialIso::CAPACITY] = static_cast<float>(k);
    Adopt(pipe.BuildSolidModel(nullptr));
    ASSERT_EQ(1000, RunZarmont()) << Log();
    const std::vector<TNodeRecord> ours = ReadDisplacements();
    ASSERT_EQ(static_cast<std::size_t>(model->nodes.GetCount()), ours.size());

    const double ro = 0.5 * pipe.OuterDiameter, ri = ro - pipe.WallThickness;
    const auto exact = [&](double r) {
        return Ti + (ambient - Ti) * std::log(r / ri) / (std::log(ro / ri) + k / (h * ro));
    };
    const double drop = Ti - exact(ro);
    ASSERT_GT(drop, 10.0);
    double worst = 0.0;
    for (int n = 1; n <= model->nodes.GetCount(); ++n) {
        const CVector3D& p = model->GetNode(n)->coords;
        EXPECT_EQ(1, ours[static_cast<std::size_t>(n - 1)].code);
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
    pipe.RingDivisions = 2;
    pipe.MeshCount = 1;
    pipe.CalcOptions.kind = AnalysisThermal;
    doc.CalcOptions.kind = AnalysisThermal;
    pipe.Material1.properties[CMaterialIso::CONDUCTION] = 0.0f;
    pipe.Material1.properties[CMaterialIso::CAPACITY] = 0.0f;
    Adopt(pipe.BuildSolidModel(nullptr));
    EXPECT_EQ(2, RunZarmont() % 256);
    EXPECT_NE(std::string::npos, Log().find("теплопроводность материала")) << Log();
    EXPECT_FALSE(fs::exists(stem + "_DISPL.001"));
}
