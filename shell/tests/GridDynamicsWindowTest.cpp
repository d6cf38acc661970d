// A clamped steel block in the started program: the FE window's seismic
// command opens the element library's seismic options (scripted as a user
// answers them), Hollin runs through the monitor on the block's spectrum,
// and the options the user chose stay with the document. The dynamic
// command's options go the same way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ControlDialogs.h"
#include "Cp1251.h"
#include "ElementLibrary.h"
#include "FeRunDriver.h"
#include "GModelWnd.h"
#include "GridModel.h"
#include "Kestrune.h"
#include "MainForm.h"
#include "ProjectDoc.h"
#include "ProjectWnd.h"

namespace {
namespace fs = std::filesystem;

} // namespace

TEST(GridDynamicsWindowTest, TheSeismicCommandAsksItsOptionsAndRunsHollin)
{
    char pattern[] = "/tmp/kestrune-griddyn-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const fs::path folder(pattern);
    setenv("XDG_CONFIG_HOME", pattern, 1);
    const fs::path project = folder / "block.orv";

    // The library the start loads twice: its second entry answers the
    // dynamic and seismic windows.
    TElementLibrarySlot library;
    ASSERT_TRUE(LoadElementLibrary(library, "caldrex.dll", KESTRUNE_ELEMENT_LIBRARY_FOLDER));
    const TElementExecute savedSecondary = ElementLibrarySecondary.Execute;
    TQuietDialogs dialogs;
    SetControlDialogs(&dialogs);
    {
        TProjectDoc document;
        TGridDoc& grid = document.GridPart();
        ASSERT_TRUE(grid.BuildHexahedronBox(1.0f, 0.05f, 0.08f, 10, 1, 1));
        CGridModel* model = grid.GetActiveModel();
        ASSERT_NE(nullptr, model);
        ASSERT_TRUE(document.Save(project.string().c_str()));
        ASSERT_TRUE(std::filesystem::exists(project));
    }
    {
        TProjectDoc document;
        std::unique_ptr<TMainForm> form(StartMainWindow(document, {"kestrune", project.string()}, true));
        ElementLibrarySecondary.Execute = library.Execute;
        form->resize(1000, 700);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        TProjectWnd* window = form->GetMainProjectWindow();
        ASSERT_NE(nullptr, window);
        TGModelWnd* viewWindow = window->GetViewWindow();
        ASSERT_NE(nullptr, viewWindow);
        TGridDoc& grid = document.GridPart();
        ASSERT_NE(nullptr, grid.GetActiveModel());
        // The FE file keeps the model only: the spectrum comes as a command
        // file would set it, a flat 3 m/s^2 on the three lowest modes.
        grid.FormOptions.cProVec = 4;
        grid.DynOptions.steps.SetRowCount(2);
        for (int row = 0; row < 2; ++row) {
            grid.DynOptions.steps[row].SetCount(2);
            grid.DynOptions.steps[row][0] = row == 0 ? 0.0 : 1000.0;
            grid.DynOptions.steps[row][1] = 3.0;
        }
        grid.SeismOptions.SetFormCount(3);

        // The user sets the action along Y and CQC, then runs.
        const fs::path script = folder / "library.txt";
        std::ofstream(script) << "accept\ncDir=1\nTypCor=1\n";
        setenv("KESTRUNE_LIBRARY_SCRIPT", script.string().c_str(), 1);
        std::string log;
        EXPECT_EQ(1, RunFeAnalysisCommand(*viewWindow, log, "GridCalcSeismAction"))
            << (dialogs.Messages.empty() ? "" : dialogs.Messages.front());
        EXPECT_EQ(1, grid.SeismOptions.cDir);
        EXPECT_EQ(1, grid.SeismOptions.TypCor);
        const std::string text = Utf8ToCp1251(log);
        EXPECT_NE(std::string::npos, text.find("РАСЧЕТ ЗАВЕРШЕН")) << log;
        EXPECT_TRUE(grid.HasResults()) << log;

        // A cancelled options window starts nothing and changes nothing.
        std::ofstream(script) << "cancel\n";
        grid.SetModified(false);
        EXPECT_EQ(0, RunFeAnalysisCommand(*viewWindow, log, "GridCalcDynAction"));
        EXPECT_FALSE(grid.IsModified());
        unsetenv("KESTRUNE_LIBRARY_SCRIPT");

        grid.SetModified(false);
        document.SetModified(0);
        EXPECT_TRUE(form->close());
        form.reset();
        SetCurrentDocument(nullptr);
    }
    ElementLibrarySecondary.Execute = savedSecondary;
    UnloadElementLibrary(library);
    SetControlDialogs(nullptr);
    fs::remove_all(folder);
}
