// A shell elbow chosen in the FE document: with the full loading it gets
// the full shell model, for the superelement analysis the alternative model
// closed onto its two end nodes; neither shows the balloon of a model that
// could not be made, the reopened project's FE view draws the mesh, and the
// superelement analysis writes the elbow's matrix.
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
#include <vector>

#include "ControlDialogs.h"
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
#include "OrvElbow.h"
#include "OrvLayout.h"
#include "ProjectDoc.h"
#include "ProjectWnd.h"
#include "ScreenPixels.h"

namespace {
namespace fs = std::filesystem;

// The elbow's parameters as the user sets them: the shell form, and either
// the full loading or the superelement analysis.
bool SuperElement = false;
std::int32_t ShellElbow(std::int32_t code, void* data, std::int32_t, std::int32_t)
{
    if (code != 13)
        return 1;
    auto* bytes = static_cast<std::uint8_t*>(data);
    const std::int32_t form = 0;
    std::memcpy(bytes + offsetof(TOrvBaseImage, ModelForm), &form, sizeof form);
    if (SuperElement) {
        const std::int32_t kind = AnalysisMatrix;
        std::memcpy(bytes + offsetof(TOrvBaseImage, CalcOptions), &kind, sizeof kind);
    } else {
        bytes[offsetof(TOrvBaseImage, FullLoading)] = 1;
    }
    return 1;
}
} // namespace

TEST(ElbowModelsWindowTest, ShellElbowsGetTheirWholeModelsAndShowTheirMesh)
{
    TQuietDialogs dialogs;
    const TFittingWindowScope scope("shell-elbow", dialogs);
    ASSERT_FALSE(scope.Folder.empty());
    const fs::path& folder = scope.Folder;
    ElementLibraryPrimary.Execute = &ShellElbow;
    struct TCase {
        bool superElement;
        int elements, nodes, variants;
    } cases[] = {{false, 2112, 6400, 6}, {true, 896, 2562, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.superElement);
        SuperElement = c.superElement;
        dialogs.Messages.clear();
        const fs::path project = folder / (c.superElement ? "matrix.orv" : "full.orv");
        {
            TProjectDoc document;
            document.GridPart().FittingKindExecute(2, 0);
            auto* elbow = dynamic_cast<TOrvElbow*>(document.GridPart().Fitting);
            ASSERT_NE(nullptr, elbow);
            EXPECT_EQ(c.superElement ? AnalysisMatrix : AnalysisElastic, elbow->CalcOptions.kind);
            EXPECT_EQ(1, elbow->FullLoading);
            ASSERT_EQ(1u, document.GridPart().GetModels().size());
            const CGridModel* model = document.GridPart().GetModels().front();
            EXPECT_EQ(c.elements, model->elements.GetCount());
            EXPECT_EQ(c.nodes, model->nodes.GetCount());
            EXPECT_EQ(c.variants, model->loadVariants.GetCount());
            EXPECT_EQ(c.superElement ? 2 : 0, model->externalNodes.GetCount());
            for (const std::string& message : dialogs.Messages)
                EXPECT_EQ(std::string::npos, message.find("Не удалось сгенерировать")) << message;
            ASSERT_TRUE(document.Save(project.string().c_str()));
        }
        TProjectDoc document;
        std::unique_ptr<TMainForm> form = ShowSavedProject(document, project);
        ASSERT_EQ(1u, document.GridPart().GetModels().size());
        EXPECT_EQ(c.elements, document.GridPart().GetModels().front()->elements.GetCount());
        const TFeViewShot view = ShootFeView(*form);
        ASSERT_NE(nullptr, view.window);
        TGModelWnd* viewWindow = view.window;
        const QRect& area = view.area;
        const QImage& shot = view.shot;
        // The mesh covers a good part of the view: pixels unlike its corner.
        EXPECT_GT(DrawnPixels(shot, area), area.width() * area.height() / 20);
        fs::create_directories(KESTRUNE_ARTIFACTS_FOLDER);
        EXPECT_TRUE(shot.save(QString::fromUtf8(KESTRUNE_ARTIFACTS_FOLDER) +
                              QString::fromUtf8(c.superElement ? "/elbow-matrix-mesh.png" : "/elbow-full-shell-mesh.png")));
        if (c.superElement) {
            std::string log;
            EXPECT_EQ(1, RunFeAnalysisCommand(*viewWindow, log))
                << (dialogs.Messages.empty() ? "" : dialogs.Messages.front());
            EXPECT_NE(std::string::npos, Utf8ToCp1251(log).find("РАСЧЕТ ЗАВЕРШЕН")) << log;
            EXPECT_TRUE(fs::exists(folder / "matrix_MSE.txt")) << log;
        }
        CloseUnsaved(document, form);
    }
}
