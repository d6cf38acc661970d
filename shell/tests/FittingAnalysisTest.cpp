// A reducer's FE project opened in the started program: the FE window's
// analysis command runs the fitting's models on the chain's programs of the
// program folder through the monitor, and the stresses of the internal
// pressure are drawn in colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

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
#include "MonitorDialog.h"
#include "OpenGLWidget.h"
#include "OrvReducer.h"
#include "ProjectDoc.h"
#include "ProjectWnd.h"
#include "ScreenPixels.h"

namespace {
namespace fs = std::filesystem;

// The library's windows as a user answers them: OK to the reducer's
// parameters as they stand, the stress intensity for the result display,
// the internal pressure alone as the load case.
constexpr std::int32_t StressDisplayKind = 76; // Tresca
std::int32_t AcceptAsShown(std::int32_t code, void* data, std::int32_t, std::int32_t)
{
    if (code == 28 || code == 29)
        std::memcpy(data, &StressDisplayKind, sizeof StressDisplayKind);
    return 1;
}
} // namespace

TEST(FittingAnalysisTest, AReducersProjectRunsOnTheChainAndShowsItsStresses)
{
    TQuietDialogs dialogs;
    const TFittingWindowScope scope("reducer", dialogs);
    ASSERT_FALSE(scope.Folder.empty());
    const fs::path project = scope.Folder / "reducer.orv";

    // The file a user saved after choosing the reducer in the FE window.
    {
        ElementLibraryPrimary.Execute = &AcceptAsShown;
        TProjectDoc document;
        document.GridPart().FittingKindExecute(3, 0);
        ASSERT_NE(nullptr, dynamic_cast<TOrvReducer*>(document.GridPart().Fitting));
        ASSERT_FALSE(document.GridPart().GetModels().empty());
        ASSERT_TRUE(document.Save(project.string().c_str()));
        TProjectDoc again;
        ASSERT_TRUE(again.Open(project.string().c_str()));
        ASSERT_NE(nullptr, dynamic_cast<TOrvReducer*>(again.GridPart().Fitting));
    }
    {
        TProjectDoc document;
        std::unique_ptr<TMainForm> form(StartMainWindow(document, {"kestrune", project.string()}, true));
        ElementLibraryPrimary.Execute = &AcceptAsShown;
        ElementLibraryPacked.Execute = &PressureAloneFactors;
        form->resize(1100, 750);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
        auto* reducer = dynamic_cast<TOrvReducer*>(document.GridPart().Fitting);
        ASSERT_NE(nullptr, reducer);
        ASSERT_FALSE(document.GridPart().GetModels().empty());
        TProjectWnd* window = form->GetMainProjectWindow();
        ASSERT_NE(nullptr, window);
        TGModelWnd* viewWindow = window->GetViewWindow();
        ASSERT_NE(nullptr, viewWindow);
        auto* view = dynamic_cast<TGridView*>(viewWindow->GetFEView());
        ASSERT_NE(nullptr, view);
        EXPECT_FALSE(document.GridPart().HasResults());

        // OK to the monitor once its run has ended.
        std::string log;
        const int monitors = RunFeAnalysisCommand(*viewWindow, log);
        EXPECT_EQ(1, monitors) << (dialogs.Messages.empty() ? "" : dialogs.Messages.front());
        EXPECT_NE(std::string::npos, Utf8ToCp1251(log).find("РАСЧЕТ ЗАВЕРШЕН")) << log;
        ASSERT_TRUE(document.GridPart().HasResults()) << log;

        QWidget* control = viewWindow->GetViewControl();
        const QRect area(control->mapTo(form.get(), QPoint(0, 0)), control->size());
        const int sourceColoured = ColouredPixels(form->grab().toImage().convertToFormat(QImage::Format_RGB32), area);
        TQtAction* stresses = viewWindow->FindWindowAction("GridIsomapStressAction");
        ASSERT_NE(nullptr, stresses);
        stresses->OnUpdate(*stresses);
        ASSERT_TRUE(stresses->isEnabled());
        stresses->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(StressDisplayKind, view->FOptions.DisplayKind);
        // Away from the cone the large end is a thin pipe under 1 MPa: the
        // largest Tresca stress is its hoop stress p*Rm/s; the small end,
        // thicker for its radius, stays below it.
        const float hoop = 1.0f * 0.5f * (reducer->OuterDiameter1 - reducer->WallThickness1) / reducer->WallThickness1;
        EXPECT_NEAR(hoop, view->ValueMax, 0.02f * hoop);
        EXPECT_LT(view->ValueMin, 0.5f * hoop);
        EXPECT_NE(std::string::npos, view->CaptionLines.find("Треска")) << view->CaptionLines;

        const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        fs::create_directories(KESTRUNE_ARTIFACTS_FOLDER);
        EXPECT_TRUE(shot.save(QString::fromUtf8(KESTRUNE_ARTIFACTS_FOLDER "/reducer-stresses.png")));
        EXPECT_GT(ColouredPixels(shot, area), sourceColoured + 300);
        CloseUnsaved(document, form);
    }
}

namespace {
// The elbow's parameters as a user who chose the solid model of 20-node
// bricks accepts them.
std::int32_t SolidElbow(std::int32_t code, void* data, std::int32_t, std::int32_t)
{
    if (code == 13) {
        const std::int32_t form = 2;
        std::memcpy(static_cast<std::uint8_t*>(data) + 532, &form, sizeof form);
    }
    return 1;
}
} // namespace

// A solid elbow chosen in the FE window: its three quarter models are built
// at once, without the balloon of a model that could not be made, and the
// reopened project's FE view draws their elements.
TEST(FittingAnalysisTest, ASolidElbowsProjectShowsItsGradedMesh)
{
    TQuietDialogs dialogs;
    const TFittingWindowScope scope("elbow", dialogs);
    ASSERT_FALSE(scope.Folder.empty());
    const fs::path& folder = scope.Folder;
    const fs::path project = folder / "elbow.orv";
    int elements = 0;
    {
        ElementLibraryPrimary.Execute = &SolidElbow;
        TProjectDoc document;
        document.GridPart().FittingKindExecute(2, 0);
        ASSERT_NE(nullptr, document.GridPart().Fitting);
        EXPECT_EQ(FittingElbow, document.GridPart().Fitting->GetKind());
        ASSERT_EQ(3u, document.GridPart().GetModels().size());
        for (const CGridModel* model : document.GridPart().GetModels())
            elements += model->elements.GetCount();
        EXPECT_EQ(3 * 1584, elements);
        for (const std::string& message : dialogs.Messages)
            EXPECT_EQ(std::string::npos, message.find("Не удалось сгенерировать")) << message;
        ASSERT_TRUE(document.Save(project.string().c_str()));
    }
    {
        TProjectDoc document;
        std::unique_ptr<TMainForm> form = ShowSavedProject(document, project);
        ASSERT_EQ(3u, document.GridPart().GetModels().size());
        const TFeViewShot view = ShootFeView(*form);
        ASSERT_NE(nullptr, view.window);
        const QRect& area = view.area;
        const QImage& shot = view.shot;
        // The mesh covers a good part of the view: pixels unlike its corner.
        EXPECT_GT(DrawnPixels(shot, area), area.width() * area.height() / 20);
        fs::create_directories(KESTRUNE_ARTIFACTS_FOLDER);
        EXPECT_TRUE(shot.save(QString::fromUtf8(KESTRUNE_ARTIFACTS_FOLDER "/elbow-mesh.png")));
        CloseUnsaved(document, form);
    }
}
