// The fitting's FE window as a user meets it: the element library itself
// (no scripted answers) shows its windows, the user keeps the parameters,
// picks the stress intensity in the result window and types the pressure's
// factor into the unit-load window; the stresses shown are those of the
// result file under unit pressure.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CalcParamWnd.h"
#include "ControlDialogs.h"
#include "Cp1251.h"
#include "ElementLibrary.h"
#include "FeRunDriver.h"
#include "FittingWindowRun.h"
#include "GModelWnd.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridView.h"
#include "Kestrune.h"
#include "MainForm.h"
#include "MonitorDialog.h"
#include "OrvFittings.h"
#include "OrvJoint.h"
#include "ProjectDoc.h"
#include "ProjectWnd.h"
#include "SmallDialogs.h"
#include "Elbow.h"
#include "SuperElement.h"
#include "QtText.h"
#include "Show.h"
#include "ShowSE.h"
#include "SolverFolder.h"

namespace {
namespace fs = std::filesystem;

constexpr int TrescaKind = 76;

// The three libraries the program loads, taken from the program folder and
// put back as they were at the end.
class TRealLibraries {
public:
    TRealLibraries()
        : saved{ElementLibraryPrimary, ElementLibrarySecondary, ElementLibraryPacked}
    {
        Loaded = LoadElementLibrary(ElementLibraryPacked, "caldrev.dll", KESTRUNE_ELEMENT_LIBRARY_FOLDER) &&
                 LoadElementLibrary(ElementLibraryPrimary, "caldrex.dll", KESTRUNE_ELEMENT_LIBRARY_FOLDER) &&
                 LoadElementLibrary(ElementLibrarySecondary, "caldrex.dll", KESTRUNE_ELEMENT_LIBRARY_FOLDER);
    }
    ~TRealLibraries()
    {
        UnloadElementLibrary(ElementLibraryPacked);
        UnloadElementLibrary(ElementLibraryPrimary);
        UnloadElementLibrary(ElementLibrarySecondary);
        ElementLibraryPrimary = saved[0];
        ElementLibrarySecondary = saved[1];
        ElementLibraryPacked = saved[2];
    }
    bool Loaded = false;

private:
    TElementLibrarySlot saved[3];
};

// The user at the library's windows: each modal window is answered once as
// it comes up, the monitor when its run has ended.
class TUser {
public:
    TUser()
    {
        Timer.setInterval(20);
        QObject::connect(&Timer, &QTimer::timeout, [this] { Answer(); });
        Timer.start();
    }
    // Typed into a window of that object name before its OK.
    // A new user keeps the kind the result window opens at.
    std::function<void(QDialog&)> ResultDisplay = [](QDialog&) {};
    std::function<void(QDialog&)> Factors = [](QDialog& dialog) { Type(dialog, "Factor0", QStringLiteral("1")); };
    std::vector<std::string> Met;
    std::string Saved; // the name a save window proposed
    std::string Log;
    int Monitors = 0;

    static void Type(QDialog& dialog, const char* field, const QString& text)
    {
        auto* spin = dialog.findChild<QAbstractSpinBox*>(QString::fromLatin1(field));
        if (spin == nullptr) {
            ADD_FAILURE() << "no field " << field << " in " << dialog.objectName().toStdString();
            return;
        }
        spin->setFocus();
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, text);
        spin->interpretText();
    }
private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* monitor = dynamic_cast<TMonitorDlg*>(modal)) {
            if (monitor->IsFinished() && monitor->ThreadDone()) {
                ++Monitors;
                Log = monitor->Memo1->toPlainText().toStdString();
                monitor->Button1->click();
            }
            return;
        }
        if (auto* parameters = dynamic_cast<TCalcParamWnd*>(modal)) {
            if (Answered.insert(parameters).second)
                parameters->CalcBtn->click();
            return;
        }
        if (auto* list = dynamic_cast<TListDlg*>(modal)) {
            list->OkBtnClick();
            return;
        }
        if (auto* save = dynamic_cast<QFileDialog*>(modal)) {
            Saved = save->selectedFiles().value(0).toStdString();
            QMetaObject::invokeMethod(save, "accept", Qt::DirectConnection);
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog == nullptr || !Answered.insert(dialog).second)
            return;
        const std::string name = dialog->objectName().toStdString();
        Met.push_back(name);
        if (name == "ResultDisplayDialog")
            ResultDisplay(*dialog);
        else if (name == "ComponentFactorsDialog")
            Factors(*dialog);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QPushButton* ok = buttons != nullptr ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        if (ok == nullptr) {
            ADD_FAILURE() << name << " has no OK";
            dialog->reject();
            return;
        }
        QTest::mouseClick(ok, Qt::LeftButton);
    }
    QTimer Timer;
    std::set<QWidget*> Answered;
};

// The largest principal difference of a stress tensor XX, YY, ZZ, XY, XZ, YZ.
double Tresca(const float* s)
{
    const double xx = s[0], yy = s[1], zz = s[2], xy = s[3], xz = s[4], yz = s[5];
    const double m = (xx + yy + zz) / 3.0;
    const double a = xx - m, b = yy - m, c = zz - m;
    const double q = (a * a + b * b + c * c) / 2.0 + xy * xy + xz * xz + yz * yz; // J2
    if (q <= 0.0)
        return 0.0;
    const double r = a * b * c + 2.0 * xy * xz * yz - a * yz * yz - b * xz * xz - c * xy * xy; // J3
    const double cos3 = std::clamp(r / 2.0 * std::pow(3.0 / q, 1.5), -1.0, 1.0);
    const double theta = std::acos(cos3) / 3.0;
    // s1 - s3 = 2 sqrt(J2) sin(theta + 60 deg)
    return 2.0 * std::sqrt(q) * std::sin(theta + M_PI / 3.0);
}

// The extremes of the stress intensity over block 0 of a result file: the
// unit pressure's set, point after point of every element of the model.
bool UnitPressureRange(const std::string& path, CGridModel& model, double& low, double& high)
{
    // The point counts as the show takes them from the elements.
    const CShowSE counts(&model);
    std::size_t points = 0;
    for (const CShowFE* element : counts.elements)
        if (element != nullptr)
            points += static_cast<std::size_t>(element->pointCount);
    std::FILE* file = TSolverFolder(path).Open(path, "rb");
    if (file == nullptr)
        return false;
    low = 1e30;
    high = -1e30;
    bool read = points > 0;
    for (std::size_t i = 0; i < points && read; ++i) {
        float record[9];
        read = std::fread(record, sizeof record, 1, file) == 1;
        if (read) {
            low = std::min(low, Tresca(record + 3));
            high = std::max(high, Tresca(record + 3));
        }
    }
    std::fclose(file);
    return read;
}

// The largest displacement of block 0 of a displacement file: node after
// node of the model, each its DOF count and six values.
bool UnitPressureDisplacement(const std::string& path, const CGridModel& model, double& largest)
{
    std::FILE* file = TSolverFolder(path).Open(path, "rb");
    if (file == nullptr)
        return false;
    largest = 0.0;
    bool read = true;
    for (const CGridNode* node : model.nodes) {
        if (node == nullptr)
            continue;
        unsigned char record[28];
        read = std::fread(record, sizeof record, 1, file) == 1;
        if (!read)
            break;
        float u[3];
        std::memcpy(u, record + 4, sizeof u);
        largest = std::max(largest, std::sqrt(double(u[0]) * u[0] + double(u[1]) * u[1] + double(u[2]) * u[2]));
    }
    std::fclose(file);
    return read;
}

// p r/t of a pipe of that outer diameter and wall, r the mean radius.
double Hoop(double pressure, float d, float t) { return pressure * (d - t) / 2.0 / t; }

// The largest stress intensity under the pressure, by closed form: the
// elbow's at the intrados of a torus, p r/t (2R - r) / (2 (R - r)); the
// skew joint's the hoop stress of its pipe.
// None for the bellows of the expansion joint.
struct TKindCase {
    const char* Name;
    int Kind;
    double (*Largest)(const TOrvElement& fitting, double pressure);
    // The legend's values are nodal: where the model's peak sits on a
    // single point (the skew joint's solid mitre) it is not the file's.
    bool LegendIsFilePeak;
};

const TKindCase KindCases[] = {
    {"elbow", FittingElbow,
     [](const TOrvElement& f, double p) {
         const auto& e = dynamic_cast<const TOrvElbow&>(f);
         const double r = (e.OuterDiameter - e.WallThickness) / 2.0, R = e.BendRadius;
         return Hoop(p, e.OuterDiameter, e.WallThickness) * (2.0 * R - r) / (2.0 * (R - r));
     },
     true},
    {"expansion joint", FittingExpansionJoint, [](const TOrvElement&, double) { return 0.0; }, true},
    {"joint", FittingJoint,
     [](const TOrvElement& f, double p) {
         const auto& j = dynamic_cast<const TOrvJoint&>(f);
         return Hoop(p, j.Diameter1, j.Thickness1);
     },
     false},
};

TGridView* FeView(TMainForm& form, TGModelWnd*& window)
{
    TProjectWnd* project = form.GetMainProjectWindow();
    window = project != nullptr ? project->GetViewWindow() : nullptr;
    return window != nullptr ? dynamic_cast<TGridView*>(window->GetFEView()) : nullptr;
}

void Trigger(TGModelWnd& window, const char* name)
{
    TQtAction* action = window.FindWindowAction(name);
    ASSERT_NE(nullptr, action) << name;
    action->OnUpdate(*action);
    ASSERT_TRUE(action->isEnabled()) << name;
    action->trigger();
    QCoreApplication::processEvents();
}
// On the open fitting project: the FE window's analysis, then its stress
// isofield through the library's own windows, the user keeping the kind
// the window opens at and typing the pressure's factor 1. The legend's
// largest value is the result file's unit pressure times the case's
// pressure, and that of the closed form.
void RunAndShowUnitPressure(TProjectDoc& document, TMainForm& form, const TKindCase& c)
{
    TGModelWnd* window = nullptr;
    TGridView* view = FeView(form, window);
    ASSERT_NE(nullptr, view);
    TOrvElement* fitting = document.GridPart().Fitting;
    ASSERT_NE(nullptr, fitting);
    {
        TUser user;
        Trigger(*window, "GridCalcAction");
        EXPECT_EQ(1, user.Monitors);
        EXPECT_NE(std::string::npos, Utf8ToCp1251(user.Log).find("РАСЧЕТ ЗАВЕРШЕН")) << user.Log;
    }
    ASSERT_TRUE(document.GridPart().HasResults());
    {
        TUser user;
        Trigger(*window, "GridIsomapStressAction");
        EXPECT_EQ((std::vector<std::string>{"ResultDisplayDialog", "ComponentFactorsDialog"}), user.Met);
    }
    EXPECT_EQ(TrescaKind, view->FOptions.DisplayKind);
    EXPECT_FLOAT_EQ(1.0f, view->FLoadFactors.Switches[0]);

    // The case shown is the fitting's current one: an exported fitting's
    // stage with its own pressure, else the unit case itself.
    const STAC_LOAD* load = fitting->GetCurrentLoad();
    const double pressure = load != nullptr && load->FactorSource != 1 ? load->Pressure : 1.0;
    double low = 0, high = 0;
    CGridModel* model = fitting->GetModel(0);
    ASSERT_NE(nullptr, model);
    const std::string file =
        document.GridPart().PathStem + fitting->GetVariantSuffix(fitting->GetPartMirror(0)) + "_stress.001";
    ASSERT_TRUE(UnitPressureRange(file, *model, low, high)) << file;
    const double largest = c.Largest(*fitting, pressure);
    std::printf("%s: p %g, closed form %g, legend %g..%g, file %g..%g\n", c.Name, pressure, largest, view->ValueMin,
                view->ValueMax, low * pressure, high * pressure);
    EXPECT_GT(view->ValueMax, 0.0f);
    if (c.LegendIsFilePeak) {
        EXPECT_NEAR(high * pressure, view->ValueMax, 0.01 * high * pressure);
    }
    if (largest > 0.0) {
        EXPECT_NEAR(largest, view->ValueMax, 0.03 * largest);
    }

    // The displacement window too opens on a kind of its own, and shows the
    // file's largest displacement under the case.
    {
        TUser user;
        Trigger(*window, "GridIsomapDisplAction");
        EXPECT_EQ((std::vector<std::string>{"ResultDisplayDialog", "ComponentFactorsDialog"}), user.Met);
    }
    EXPECT_EQ(16, view->FOptions.DisplayKind);
    double moved = 0.0;
    const std::string displacements =
        document.GridPart().PathStem + fitting->GetVariantSuffix(fitting->GetPartMirror(0)) + "_displ.001";
    ASSERT_TRUE(UnitPressureDisplacement(displacements, *model, moved)) << displacements;
    std::printf("%s: displacement legend %g..%g, file %g\n", c.Name, view->ValueMin, view->ValueMax, moved * pressure);
    EXPECT_GT(moved, 0.0);
    EXPECT_NEAR(moved * pressure, view->ValueMax, 0.02 * moved * pressure);
}
} // namespace

TEST(FittingDialogResultsTest, TheUnitPressureTypedInTheLibrarysWindowShowsTheHoopStressOfEveryKind)
{
    TRealLibraries libraries;
    ASSERT_TRUE(libraries.Loaded);
    for (const TKindCase& c : KindCases) {
        SCOPED_TRACE(c.Name);
        TQuietDialogs dialogs;
        const TFittingWindowScope scope(std::string("dialogs-") + c.Name, dialogs);
        ASSERT_FALSE(scope.Folder.empty());
        const fs::path project = scope.Folder / "fitting.orv";
        {
            TUser user;
            TProjectDoc document;
            document.GridPart().FittingKindExecute(c.Kind, 0);
            ASSERT_NE(nullptr, document.GridPart().Fitting);
            ASSERT_TRUE(document.Save(project.string().c_str()));
            EXPECT_EQ(std::vector<std::string>{"ParamsDialog"}, user.Met);
        }
        TProjectDoc document;
        std::unique_ptr<TMainForm> form = ShowSavedProject(document, project);
        ASSERT_NE(nullptr, document.GridPart().Fitting);
        RunAndShowUnitPressure(document, *form, c);
        CloseUnsaved(document, form);
    }
}

// The road of the example: its static analysis, the elbow exported from
// the pipeline window (the second instance they start is a
// stand-in that notes its file), each opened as the second instance opens
// it and shown through the library's own windows.
TEST(FittingDialogResultsTest, TheExportedElbowShowsItsStressesUnderItsPressure)
{
    TRealLibraries libraries;
    ASSERT_TRUE(libraries.Loaded);
    TQuietDialogs dialogs;
    const TFittingWindowScope scope("dialogs-export", dialogs);
    ASSERT_FALSE(scope.Folder.empty());
    const fs::path example = scope.Folder / "example.kep";
    fs::copy_file(KESTRUNE_EXAMPLE_FILE, example);
    fs::create_directories(scope.Folder / "program");
    const fs::path started = scope.Folder / "started.txt";
    {
        const fs::path fake = scope.Folder / "program" / "kestrune";
        FILE* script = std::fopen(fake.c_str(), "w");
        ASSERT_NE(nullptr, script);
        std::fprintf(script, "#!/bin/sh\nprintf '%%s\\n' \"$@\" >> \"%s\"\n", started.c_str());
        std::fclose(script);
        fs::permissions(fake, fs::perms::owner_all);
    }
    std::vector<std::string> exported;
    {
        TProjectDoc document;
        std::unique_ptr<TMainForm> form = ShowSavedProject(document, example);
        document.FittingProgramFolder = (scope.Folder / "program").string() + "/";
        TGModelWnd* window = form->GetMainProjectWindow()->GetViewWindow();
        ASSERT_NE(nullptr, window);
        {
            TUser user;
            Trigger(*window, "PipelineCalcStacAction");
            ASSERT_EQ(1, user.Monitors) << user.Log;
        }
        TElbow* elbow = nullptr;
        for (TSuperElement* run : document.GetRuns())
            for (TSegment* segment : run->GetSegments())
                if (elbow == nullptr)
                    elbow = dynamic_cast<TElbow*>(segment);
        ASSERT_NE(nullptr, elbow);
        document.SelectSegment(elbow);
        // The tee's default model is not held yet (its run ends are free):
        // it joins this road once it solves.
        for (const char* command : {"PipelineCalcElbAction"}) {
            TUser user;
            Trigger(*window, command);
            EXPECT_FALSE(user.Saved.empty()) << command;
            exported.push_back(user.Saved);
        }
        document.SetModified(0);
        EXPECT_TRUE(form->close());
        form.reset();
        SetCurrentDocument(nullptr);
    }
    ASSERT_EQ(1u, exported.size());
    for (const std::string& path : exported) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(fs::exists(path));
        TProjectDoc document;
        std::unique_ptr<TMainForm> form = ShowSavedProject(document, path);
        const TOrvElement* fitting = document.GridPart().Fitting;
        ASSERT_NE(nullptr, fitting);
        RunAndShowUnitPressure(document, *form, KindCases[0]);
        CloseUnsaved(document, form);
    }
}
