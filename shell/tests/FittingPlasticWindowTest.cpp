// A straight pipe set up for an elastic-plastic run in the started program:
// its parameter dialog (the element library's, scripted) gives the pipe its
// sizes, the pressure and the material's yield stress; the FE window's
// analysis command runs Zarmont through the monitor, and the plastic strains
// are drawn in colour, nil in the elastic outer part of the wall.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <cstring>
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
#include "GridView.h"
#include "Kestrune.h"
#include "MainForm.h"
#include "MonitorDialog.h"
#include "OpenGLWidget.h"
#include "OrvPipe.h"
#include "ProjectDoc.h"
#include "ProjectWnd.h"
#include "ScreenPixels.h"

namespace {
namespace fs = std::filesystem;

// The element library as loaded, and the display a user picks in its
// result dialog: the equivalent plastic strain.
TElementLibrarySlot Library;
// Kept as a 32-bit integer because its bytes are copied straight into the caller's buffer. The
// first test later expects the same number in the view's DisplayKind.
constexpr std::int32_t PlasticMises = 62;
// Takes the place of the primary element library's entry point, so the dialogs need no user. It
// relies on Library being loaded for as long as it is installed.
std::int32_t AsAUserAnswers(std::int32_t code, void* data, std::int32_t a, std::int32_t b)
{
    if (code == 28 || code == 29) {
        // The answer goes back through the untyped pointer, so the caller must supply at least
        // four writable bytes for these two codes.
        std::memcpy(data, &PlasticMises, sizeof PlasticMises);
        return 1;
    }
    // Codes 12 to 17 reach the loaded library with their arguments unchanged. Any other code falls
    // through to a plain 1 and its data is left untouched.
    if (code >= 12 && code <= 17)
        return Library.Execute(code, data, a, b);
    return 1;
}
} // namespace

TEST(FittingPlasticWindowTest, APipeWithAYieldStressRunsPlasticAndShowsItsPlasticStrains)
{
    // mkdtemp replaces the six X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/kestrune-pipe-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const fs::path folder(pattern);
    // Set before the main window starts, so that settings looked up through this variable land in
    // the temporary folder.
    setenv("XDG_CONFIG_HOME", pattern, 1);
    const fs::path project = folder / "pipe.orv";
    ASSERT_TRUE(LoadElementLibrary(Library, "caldrex.dll", KESTRUNE_ELEMENT_LIBRARY_FOLDER));

    // A closed thick pipe, a = 100 and b = 200 mm, yield stress 250, at the
    // pressure that takes the closed-form plastic front to 150 mm.
    constexpr double a = 0.1, b = 0.2, yield = 250.0;
    const double k = yield / std::sqrt(3.0);
    // Closed form for a Mises material: p = k(2 ln(c/a) + 1 - c²/b²), with the front at c = 150
    // mm. Here c/a = 1.5, c/b = 0.75 and k is about 144.34, which gives a pressure of about 180.2.
    const double pressure = k * (2.0 * std::log(1.5) + 1.0 - 0.75 * 0.75);
    const fs::path script = folder / "library.txt";
    // Lengths are in metres: the diameter is written as 0.4 and the wall as 0.1. The temporary
    // stream closes at the end of the statement, so the script is complete on disk before the
    // variable below names it.
    std::ofstream(script) << "accept\nAnalysisKind=5\nAutoMesh=0\nOuterDiameter=" << 2 * b
                          << "\nWallThickness=" << b - a << "\nMeshCount=2\nRingDivisions=2\nPressure=" << pressure
                          << "\nDiagramKind=2\nYieldStress=" << yield << "\nTangentModulus=0\n";
    setenv("KESTRUNE_LIBRARY_SCRIPT", script.string().c_str(), 1);

    // The entry point is global to the process, so the old one is kept and put back at the end for
    // later tests.
    const TElementExecute savedPrimary = ElementLibraryPrimary.Execute;
    TQuietDialogs dialogs;
    SetControlDialogs(&dialogs);
    {
        ElementLibraryPrimary.Execute = &AsAUserAnswers;
        // This document lives only in this block. What the second block checks must therefore have
        // come through the saved file.
        TProjectDoc document;
        document.GridPart().FittingKindExecute(FittingPipe, 0);
        auto* pipe = dynamic_cast<TOrvPipe*>(document.GridPart().Fitting);
        ASSERT_NE(nullptr, pipe);
        EXPECT_EQ(kDiagramBiso, pipe->WallMaterial.diagramKind);
        EXPECT_FLOAT_EQ(static_cast<float>(yield), pipe->WallMaterial.diagramValue1);
        ASSERT_FALSE(document.GridPart().GetModels().empty());
        ASSERT_TRUE(document.Save(project.string().c_str()));
    }
    {
        TProjectDoc document;
        // The arguments are laid out as on a command line, program name first, so the project is
        // opened by the normal start path. The form is declared after the document and so is
        // destroyed before it.
        std::unique_ptr<TMainForm> form(StartMainWindow(document, {"kestrune", project.string()}, true));
        // Installed again after the start, so the scripted answers hold even if starting the
        // window has set the entry point itself.
        ElementLibraryPrimary.Execute = &AsAUserAnswers;
        form->resize(1100, 750);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
        auto* pipe = dynamic_cast<TOrvPipe*>(document.GridPart().Fitting);
        ASSERT_NE(nullptr, pipe);
        // The diagram came back from the project file.
        EXPECT_EQ(kDiagramBiso, pipe->WallMaterial.diagramKind);
        EXPECT_EQ(AnalysisPlastic, pipe->CalcOptions.kind);
        TProjectWnd* window = form->GetMainProjectWindow();
        ASSERT_NE(nullptr, window);
        TGModelWnd* viewWindow = window->GetViewWindow();
        ASSERT_NE(nullptr, viewWindow);
        auto* view = dynamic_cast<TGridView*>(viewWindow->GetFEView());
        ASSERT_NE(nullptr, view);

        std::string log;
        const int monitors = RunFeAnalysisCommand(*viewWindow, log);
        // If no monitor or more than one was counted, the first message caught by the quiet
        // dialogs is printed as the likely reason.
        EXPECT_EQ(1, monitors) << (dialogs.Messages.empty() ? "" : dialogs.Messages.front());
        // The Russian literals in this source are CP1251 bytes, so the UTF-8 log is converted
        // before the search, while failures print the original log.
        const std::string text = Utf8ToCp1251(log);
        EXPECT_NE(std::string::npos, text.find("Расчет НДС трубы")) << log;
        EXPECT_NE(std::string::npos, text.find("РАСЧЕТ ЗАВЕРШЕН")) << log;
        ASSERT_TRUE(document.GridPart().HasPlasticStrainResults()) << log;

        QWidget* control = viewWindow->GetViewControl();
        // The picture is grabbed from the whole form, so the view's rectangle is mapped into form
        // coordinates. Colours in toolbars and other panes then stay out of the count.
        const QRect area(control->mapTo(form.get(), QPoint(0, 0)), control->size());
        // The baseline is taken after the analysis but before the strain command, so the later
        // gain measures the colour map alone.
        const int before = ColouredPixels(form->grab().toImage().convertToFormat(QImage::Format_RGB32), area);
        TQtAction* strains = viewWindow->FindWindowAction("GridIsomapStrainAction");
        ASSERT_NE(nullptr, strains);
        // The enabled state is refreshed by the update handler, so it has to run before the state
        // is tested.
        strains->OnUpdate(*strains);
        ASSERT_TRUE(strains->isEnabled());
        strains->trigger();
        QCoreApplication::processEvents();
        // The value arrives through the stub's answer to code 28 or 29, which shows that the
        // command asked for the display and used the reply.
        EXPECT_EQ(PlasticMises, view->FOptions.DisplayKind);
        // The outer part of the wall stays elastic; the bore has flowed by
        // more than the yield strain.
        EXPECT_NEAR(0.0f, view->ValueMin, 1e-6f);
        // The elastic strain at yield sets the scale. With E = 200000, for example, it is 0.00125,
        // and the two checks below accept a maximum between 0.000125 and 0.0125.
        const float yieldStrain = static_cast<float>(yield / pipe->WallMaterial.properties[CMaterialIso::E]);
        EXPECT_GT(view->ValueMax, 0.1f * yieldStrain);
        EXPECT_LT(view->ValueMax, 10.0f * yieldStrain);
        EXPECT_NE(std::string::npos, view->CaptionLines.find("Пластическая деформация Мизеса"))
            << view->CaptionLines;

        const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The picture goes outside the temporary folder, so it outlasts the clean-up and can be
        // looked at afterwards.
        fs::create_directories(KESTRUNE_ARTIFACTS_FOLDER);
        EXPECT_TRUE(shot.save(QString::fromUtf8(KESTRUNE_ARTIFACTS_FOLDER "/pipe-plastic-strains.png")));
        EXPECT_GT(ColouredPixels(shot, area), before + 300);
        // The flags of both the grid part and the document are cleared, so that closing finds no
        // unsaved changes to ask about.
        document.GridPart().SetModified(false);
        document.SetModified(0);
        EXPECT_TRUE(form->close());
        // The form goes while its document still exists, and the current document is cleared
        // before the block destroys it.
        form.reset();
        SetCurrentDocument(nullptr);
    }
    unsetenv("KESTRUNE_LIBRARY_SCRIPT");
    // The stub is taken out before the library is unloaded, because it forwards calls into that
    // library.
    ElementLibraryPrimary.Execute = savedPrimary;
    UnloadElementLibrary(Library);
    // The dialogs object is local to the test, so the global pointer to it must be dropped before
    // the function returns.
    SetControlDialogs(nullptr);
    fs::remove_all(folder);
}

// Kind 6 from the parameters dialog: the autofrettage pressure the user
// enters is stored with the pipe, and the analysis command runs both phases.
TEST(FittingPlasticWindowTest, AnAutofrettageEnteredInTheDialogRunsBothPhases)
{
    char pattern[] = "/tmp/kestrune-autofre-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const fs::path folder(pattern);
    setenv("XDG_CONFIG_HOME", pattern, 1);
    const fs::path project = folder / "pipe.orv";
    ASSERT_TRUE(LoadElementLibrary(Library, "caldrex.dll", KESTRUNE_ELEMENT_LIBRARY_FOLDER));
    constexpr double a = 0.1, b = 0.2, yield = 250.0;
    const double raised = yield / std::sqrt(3.0) * (2.0 * std::log(1.5) + 1.0 - 0.75 * 0.75);
    const fs::path script = folder / "library.txt";
    // The working pressure is zero and only Pa carries the load value, again about 180.2, so a
    // mix-up of the two fields would show in the checks on Pa.
    std::ofstream(script) << "accept\nAnalysisKind=6\nAutoMesh=0\nOuterDiameter=" << 2 * b << "\nWallThickness="
                          << b - a << "\nMeshCount=2\nRingDivisions=2\nPressure=0\nPa=" << raised
                          << "\nDiagramKind=2\nYieldStress=" << yield << "\nTangentModulus=0\n";
    setenv("KESTRUNE_LIBRARY_SCRIPT", script.string().c_str(), 1);

    const TElementExecute savedPrimary = ElementLibraryPrimary.Execute;
    TQuietDialogs dialogs;
    SetControlDialogs(&dialogs);
    {
        ElementLibraryPrimary.Execute = &AsAUserAnswers;
        TProjectDoc document;
        document.GridPart().FittingKindExecute(FittingPipe, 0);
        ASSERT_NE(nullptr, document.GridPart().Fitting);
        // The stream writes six significant digits, so 180.19538 reaches the script as 180.195.
        // The tolerance covers that rounding.
        EXPECT_NEAR(raised, document.GridPart().Fitting->Pa, 1e-3);
        ASSERT_TRUE(document.Save(project.string().c_str()));
    }
    {
        TProjectDoc document;
        std::unique_ptr<TMainForm> form(StartMainWindow(document, {"kestrune", project.string()}, true));
        ElementLibraryPrimary.Execute = &AsAUserAnswers;
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The base type is enough here, since both the pressure and the analysis kind are read
        // through it.
        TOrvElement* pipe = document.GridPart().Fitting;
        ASSERT_NE(nullptr, pipe);
        EXPECT_NEAR(raised, pipe->Pa, 1e-3) << "the pressure came back from the file";
        EXPECT_EQ(AnalysisAutofrettage, pipe->CalcOptions.kind);
        TProjectWnd* window = form->GetMainProjectWindow();
        ASSERT_NE(nullptr, window);
        TGModelWnd* viewWindow = window->GetViewWindow();
        ASSERT_NE(nullptr, viewWindow);
        std::string log;
        // Both phases are expected to run under a single monitor, so the count stays at one as in
        // the plain plastic run.
        EXPECT_EQ(1, RunFeAnalysisCommand(*viewWindow, log)) << (dialogs.Messages.empty() ? "" : dialogs.Messages.front());
        const std::string text = Utf8ToCp1251(log);
        EXPECT_NE(std::string::npos, text.find("РАСЧЕТ ЗАВЕРШЕН")) << log;
        EXPECT_EQ(3, document.GridPart().AutofrettageStage) << "both phases ran";
        EXPECT_TRUE(document.GridPart().HasResults()) << log;
        document.GridPart().SetModified(false);
        document.SetModified(0);
        EXPECT_TRUE(form->close());
        form.reset();
        SetCurrentDocument(nullptr);
    }
    unsetenv("KESTRUNE_LIBRARY_SCRIPT");
    ElementLibraryPrimary.Execute = savedPrimary;
    UnloadElementLibrary(Library);
    SetControlDialogs(nullptr);
    fs::remove_all(folder);
}
