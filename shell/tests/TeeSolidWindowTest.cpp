// Tees of the solid form chosen in the FE document: with the full loading
// the whole solid model of unit variants, for the superelement analysis the
// solid model on its three end nodes, with the weld seam modelled its four
// quarters, which the FE window's run solves and whose stresses it shows;
// each without the balloon of a model that could not be made, and the
// reopened project's FE view draws it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "Cp1251.h"
#include "ElementLibrary.h"
#include "FeRunDriver.h"
#include "FittingWindowRun.h"
#include "GModelWnd.h"
#include "GridModel.h"
#include "GridView.h"
#include "Kestrune.h"
#include "MainForm.h"
#include "OpenGLWidget.h"
#include "OrvLayout.h"
#include "OrvTroinik.h"
#include "ProjectDoc.h"
#include "ProjectWnd.h"
#include "ScreenPixels.h"
#include "WeldedSolidTeeModel.h"

namespace {
namespace fs = std::filesystem;

// The tee's parameters as the user sets them: the 20-node solid form and the
// full loading.
std::int32_t SolidTee(std::int32_t code, void* data, std::int32_t, std::int32_t)
{
    if (code != 12)
        return 1;
    auto* bytes = static_cast<std::uint8_t*>(data);
    const std::int32_t form = 2;
    std::memcpy(bytes + offsetof(TOrvBaseImage, ModelForm), &form, sizeof form);
    bytes[offsetof(TOrvBaseImage, FullLoading)] = 1;
    return 1;
}

// The same tee set for the superelement analysis in 20-node solids.
std::int32_t MatrixSolidTee(std::int32_t code, void* data, std::int32_t, std::int32_t)
{
    if (code != 12)
        return 1;
    auto* bytes = static_cast<std::uint8_t*>(data);
    const std::int32_t form = 2, kind = AnalysisMatrix;
    std::memcpy(bytes + offsetof(TOrvBaseImage, ModelForm), &form, sizeof form);
    std::memcpy(bytes + offsetof(TOrvBaseImage, CalcOptions), &kind, sizeof kind);
    return 1;
}

// A welded tee whose weld seam the user models: 20-node solids, the seam
// 4 and 8 mm up the branch wall reaching 7 mm onto the run, a coarse mesh.
std::int32_t WeldSeamTee(std::int32_t code, void* data, std::int32_t, std::int32_t)
{
    // The stress intensity for the result display.
    if (code == 28 || code == 29) {
        const std::int32_t tresca = 76;
        std::memcpy(data, &tresca, sizeof tresca);
    }
    if (code != 12)
        return 1;
    auto* bytes = static_cast<std::uint8_t*>(data);
    const std::int32_t form = 2, divisions = 8, layers[4] = {2, 2, 1, 1};
    const float inner[3] = {0.0f, 0.004f, 0.0f}, outer[3] = {0.007f, 0.008f, 0.0f};
    std::memcpy(bytes + offsetof(TOrvBaseImage, ModelForm), &form, sizeof form);
    bytes[offsetof(TOrvBaseImage, AutoMesh)] = 0;
    bytes[offsetof(TOrvBaseImage, FullLoading)] = 0;
    bytes[2360] = 1; // the weld seams modelled
    std::memcpy(bytes + 1616, inner, sizeof inner);
    std::memcpy(bytes + 1640, outer, sizeof outer);
    std::memcpy(bytes + 2372, &divisions, sizeof divisions);
    std::memcpy(bytes + 2380, layers, sizeof layers);
    return 1;
}
} // namespace

TEST(TeeSolidWindowTest, AWeldSeamTeeGetsItsFourSolidQuartersAndShowsThem)
{
    TQuietDialogs dialogs;
    const TFittingWindowScope scope("seam-tee", dialogs);
    ASSERT_FALSE(scope.Folder.empty());
    const fs::path project = scope.Folder / "tee.orv";
    int elements = 0;
    {
        TProjectDoc document;
        ElementLibraryPrimary.Execute = &WeldSeamTee;
        document.GridPart().FittingKindExecute(FittingTee, 0);
        auto* tee = dynamic_cast<TOrvTroinik*>(document.GridPart().Fitting);
        ASSERT_NE(nullptr, tee);
        EXPECT_EQ(1, tee->HasWeldSeams);
        EXPECT_FLOAT_EQ(0.008f, tee->Seams[1].SeamSize2);
        for (const std::string& message : dialogs.Messages)
            EXPECT_EQ(std::string::npos, message.find("Не удалось сгенерировать")) << message;
        ASSERT_EQ(4u, document.GridPart().GetModels().size());
        for (const CGridModel* model : document.GridPart().GetModels()) {
            ASSERT_GT(model->elements.GetCount(), 500);
            EXPECT_EQ(20, model->elements.GetAt(0)->GetNodeCount());
        }
        elements = document.GridPart().GetModels().front()->elements.GetCount();
        // The weld-seam builder's model, not the plain solid quarter's.
        TOrvTroinik peer;
        peer.AssignParameters(*tee);
        const std::unique_ptr<CGridModel> direct(BuildWeldedSolidTeeModel(peer, 0, nullptr));
        ASSERT_NE(nullptr, direct);
        EXPECT_EQ(direct->elements.GetCount(), elements);
        EXPECT_EQ(direct->nodes.GetCount(), document.GridPart().GetModels().front()->nodes.GetCount());
        ASSERT_TRUE(document.Save(project.string().c_str()));
    }
    TProjectDoc document;
    std::unique_ptr<TMainForm> form = ShowSavedProject(document, project);
    ASSERT_EQ(4u, document.GridPart().GetModels().size());
    EXPECT_EQ(elements, document.GridPart().GetModels().front()->elements.GetCount());
    const TFeViewShot view = ShootFeView(*form);
    ASSERT_NE(nullptr, view.window);
    EXPECT_GT(DrawnPixels(view.shot, view.area), view.area.width() * view.area.height() / 20);

    // The FE window's static run solves the four quarters on the chain and
    // loads their results.
    EXPECT_FALSE(document.GridPart().HasResults());
    std::string log;
    EXPECT_EQ(1, RunFeAnalysisCommand(*view.window, log)) << (dialogs.Messages.empty() ? "" : dialogs.Messages.front());
    EXPECT_NE(std::string::npos, Utf8ToCp1251(log).find("РАСЧЕТ ЗАВЕРШЕН")) << log;
    EXPECT_TRUE(document.GridPart().HasResults()) << log;
    // The stress intensity under the unit pressure alone: far from the
    // branch the run carries p Ri / T, the junction a few times that.
    ElementLibraryPacked.Execute = &PressureAloneFactors;
    // The mesh, left of the legend.
    const QRect mesh(view.area.topLeft(), QSize(view.area.width() * 3 / 4, view.area.height()));
    const QImage plain = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int before = HuePixels(plain, mesh, 0, 150), coolBefore = HuePixels(plain, mesh, 200, 320);
    TQtAction* stresses = view.window->FindWindowAction("GridIsomapStressAction");
    ASSERT_NE(nullptr, stresses);
    stresses->OnUpdate(*stresses);
    ASSERT_TRUE(stresses->isEnabled());
    stresses->trigger();
    QCoreApplication::processEvents();
    auto* grid = dynamic_cast<TGridView*>(view.window->GetFEView());
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ(76, grid->FOptions.DisplayKind);
    const float hoop = (0.1625f - 0.013f) / 0.013f;
    EXPECT_GT(grid->ValueMax, 2.0f * hoop);
    EXPECT_LT(grid->ValueMax, 8.0f * hoop);
    EXPECT_NE(std::string::npos, grid->CaptionLines.find("Треска")) << grid->CaptionLines;
    const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    fs::create_directories(KESTRUNE_ARTIFACTS_FOLDER);
    EXPECT_TRUE(shot.save(QString::fromUtf8(KESTRUNE_ARTIFACTS_FOLDER "/tee-weld-seam-stresses.png")));
    // The material colours (cyan, green) give way to the low bands' blue and
    // violet over the walls; the warm bands stay at the junction.
    EXPECT_GT(HuePixels(shot, mesh, 200, 320), coolBefore + 10000);
    const int warm = HuePixels(shot, mesh, 0, 150);
    EXPECT_GT(warm, 100);
    EXPECT_LT(warm, before);
    CloseUnsaved(document, form);
}

TEST(TeeSolidWindowTest, ASolidTeeWithTheFullLoadingGetsItsWholeModelAndShowsIt)
{
    TQuietDialogs dialogs;
    const TFittingWindowScope scope("solid-tee", dialogs);
    ASSERT_FALSE(scope.Folder.empty());
    const fs::path& folder = scope.Folder;
    ElementLibraryPrimary.Execute = &SolidTee;
    const fs::path project = folder / "tee.orv";
    int elements = 0;
    {
        TProjectDoc document;
        document.GridPart().FittingKindExecute(FittingTee, 0);
        auto* tee = dynamic_cast<TOrvTroinik*>(document.GridPart().Fitting);
        ASSERT_NE(nullptr, tee);
        EXPECT_EQ(2, tee->ModelForm);
        for (const std::string& message : dialogs.Messages)
            EXPECT_EQ(std::string::npos, message.find("Не удалось сгенерировать")) << message;
        ASSERT_EQ(1u, document.GridPart().GetModels().size());
        const CGridModel* model = document.GridPart().GetModels().front();
        EXPECT_EQ(10, model->loadVariants.GetCount()) << "the ten unit variants";
        elements = model->elements.GetCount();
        ASSERT_GT(elements, 1000);
        const CBaseFE* first = model->elements.GetAt(0);
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(20, first->GetNodeCount()) << "20-node bricks";
        ASSERT_TRUE(document.Save(project.string().c_str()));
    }
    TProjectDoc document;
    std::unique_ptr<TMainForm> form = ShowSavedProject(document, project);
    ASSERT_EQ(1u, document.GridPart().GetModels().size());
    EXPECT_EQ(elements, document.GridPart().GetModels().front()->elements.GetCount());
    const TFeViewShot view = ShootFeView(*form);
    ASSERT_NE(nullptr, view.window);
    const QRect& area = view.area;
    const QImage& shot = view.shot;
    // The mesh covers a good part of the view: pixels unlike its corner.
    EXPECT_GT(DrawnPixels(shot, area), area.width() * area.height() / 20);
    fs::create_directories(KESTRUNE_ARTIFACTS_FOLDER);
    EXPECT_TRUE(shot.save(QString::fromUtf8(KESTRUNE_ARTIFACTS_FOLDER "/tee-solid-mesh.png")));
    CloseUnsaved(document, form);
}

TEST(TeeSolidWindowTest, ASuperelementSolidTeeGetsItsSolidModelOnItsThreeEndNodesAndShowsIt)
{
    TQuietDialogs dialogs;
    const TFittingWindowScope scope("matrix-tee", dialogs);
    ASSERT_FALSE(scope.Folder.empty());
    const fs::path& folder = scope.Folder;
    ElementLibraryPrimary.Execute = &MatrixSolidTee;
    const fs::path project = folder / "tee.orv";
    int elements = 0;
    {
        TProjectDoc document;
        document.GridPart().FittingKindExecute(FittingTee, 0);
        auto* tee = dynamic_cast<TOrvTroinik*>(document.GridPart().Fitting);
        ASSERT_NE(nullptr, tee);
        EXPECT_EQ(AnalysisMatrix, tee->CalcOptions.kind);
        for (const std::string& message : dialogs.Messages)
            EXPECT_EQ(std::string::npos, message.find("Не удалось сгенерировать")) << message;
        ASSERT_EQ(1u, document.GridPart().GetModels().size());
        const CGridModel* model = document.GridPart().GetModels().front();
        EXPECT_EQ(3, model->externalNodes.GetCount()) << "the three pipe ends";
        elements = model->elements.GetCount();
        int bricks = 0, beams = 0;
        for (int i = 0; i < elements; ++i) {
            const int count = model->elements.GetAt(i)->GetNodeCount();
            bricks += count == 20 ? 1 : 0;
            beams += count == 2 ? 1 : 0;
        }
        EXPECT_GT(bricks, 1000);
        EXPECT_GT(beams, 0) << "the fans joining the end nodes";
        ASSERT_TRUE(document.Save(project.string().c_str()));
    }
    TProjectDoc document;
    std::unique_ptr<TMainForm> form = ShowSavedProject(document, project);
    ASSERT_EQ(1u, document.GridPart().GetModels().size());
    EXPECT_EQ(elements, document.GridPart().GetModels().front()->elements.GetCount());
    const TFeViewShot view = ShootFeView(*form, false);
    ASSERT_NE(nullptr, view.window);
    const QRect& area = view.area;
    const QImage& shot = view.shot;
    EXPECT_GT(DrawnPixels(shot, area), area.width() * area.height() / 20);
    CloseUnsaved(document, form);
}
