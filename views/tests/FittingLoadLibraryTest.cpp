// The FE view's load-case command through the stand-in element library:
// scripted, the edited case reaches the fitting and the view shows the sum
// of the unit results its factors give; shown, the dialog edits the case
// on OK and leaves it on Cancel.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "ViewDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <memory>

#include "ElementLibrary.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridView.h"
#include "LibraryBlocks.h"
#include "OffscreenViewHost.h"
#include "OrvFittings.h"
#include "OrvPipe.h"
#include "Show.h"
#include "ShowFixtures.h"
#include "TestApplication.h"

namespace {

class FittingLoadLibraryTest : public testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        Library = dlopen(KESTRUNE_ELEMENT_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, Library) << dlerror();
        saved = ElementLibraryPrimary.Execute;
        ElementLibraryPrimary.Execute = reinterpret_cast<TElementExecute>(dlsym(Library, "Execute"));
        ASSERT_NE(nullptr, ElementLibraryPrimary.Execute);

        ASSERT_TRUE(doc.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
        doc.PathStem = TempStem("elbow");
        ASSERT_TRUE(source.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
        auto* model = new CGridModel(&doc);
        model->TakeContents(*source.GetFirstModel());
        elbow.AddModel(model);
        elbow.FullLoading = 1;
        elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
        elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
        elbow.SetCurrentItem(1);
        doc.Fitting = &elbow;
        view.SetGridDocument(&doc);
        for (float& weight : view.FLoadFactors.Switches)
            weight = 1.0f;
    }
    void TearDown() override
    {
        unsetenv("KESTRUNE_LIBRARY_SCRIPT");
        doc.Fitting = nullptr;
        ElementLibraryPrimary.Execute = saved;
        if (Library != nullptr)
            dlclose(Library);
    }
    void Script(const char* text)
    {
        const std::string path = doc.PathStem + "_script.txt";
        std::ofstream(path) << text;
        setenv("KESTRUNE_LIBRARY_SCRIPT", path.c_str(), 1);
    }
    // Unit case i holds i + 1 at every point and node.
    void WriteUnitFiles()
    {
        CShowSE& part = *view.FShow.GetAt(0);
        const int points = part.GetElement(0)->pointCount + part.GetElement(1)->pointCount;
        ResultBytes stress, displ;
        for (int i = 0; i < 6; ++i) {
            const float u = static_cast<float>(i + 1);
            for (int p = 0; p < points; ++p) {
                const float local[3] = {0.0f, 0.0f, 0.0f};
                const float c[6] = {u, u, u, u, u, u};
                stress.Point(local, c);
            }
            for (int n = 0; n < part.nodeCount; ++n)
                displ.Node(0, {u, 0, 0, 0, 0, 0});
        }
        stress.Save(doc.PathStem + "_STRESS.001");
        displ.Save(doc.PathStem + "_DISPL.001");
    }
    void RunLoadCommand()
    {
        for (const TGridCommand& c : GridCommandTable)
            if (c.Name != nullptr && std::string(c.Name) == "GridSelLoadValueAction")
                (view.*c.Execute)();
    }
    float Stress() const { return view.FShow.GetAt(0)->GetElement(0)->points[0].tensor[0]; }

    void* Library = nullptr;
    TElementExecute saved = nullptr;
    TGridDoc doc;
    TGridDoc source;
    TOrvElbow elbow;
    TOffscreenViewHost host;
    TGridView view{&host};
};

TEST_F(FittingLoadLibraryTest, TheScriptedDialogEditsTheCurrentCaseAndTheViewShowsItsSum)
{
    WriteUnitFiles();
    Script("accept\nPressure=2\nTemperature=10\nFz1=0.003\nMx1=0.004\nMy1=0\nMz1=0.005\nName=Этап 2\n");
    RunLoadCommand();
    // The elbow's own case is edited; the listed cases stay.
    const STAC_LOAD1& edited = elbow.CurrentLoad;
    EXPECT_FLOAT_EQ(2.0f, edited.Pressure);
    EXPECT_FLOAT_EQ(0.005f, edited.Components[5]);
    EXPECT_EQ("Этап 2", edited.Name);
    EXPECT_FLOAT_EQ(1.0f, elbow.StaticLoads[0]->Pressure) << "the listed cases stay";
    EXPECT_FLOAT_EQ(1.0f, elbow.StaticLoads[1]->Pressure) << "the listed cases stay";
    EXPECT_TRUE(doc.IsModified());
    // 2 * 1 + 10 * 2 + 0.003 * 3 + 0.004 * 4 + 0 * 5 + 0.005 * 6
    EXPECT_FLOAT_EQ(22.055f, Stress());
    EXPECT_FLOAT_EQ(22.055f, view.FShow.GetAt(0)->nodalValues[0][0]);

    // Cancelled: nothing changes.
    Script("cancel\nPressure=9\n");
    RunLoadCommand();
    EXPECT_FLOAT_EQ(2.0f, elbow.CurrentLoad.Pressure);
}

// The library reads the lists in place: a mode of a seismic set taken
// through the set's own operation, and a listed case taken into the model's
// case through the fitting's operation of the parameter record.
TEST_F(FittingLoadLibraryTest, TheLibraryTakesListedLoadsIntoTheElbowsCase)
{
    auto set = std::make_unique<SEISM_LOAD1>(2);
    set->ActionNumber = 3;
    set->Items[1].Components[2] = 0.25f;
    set->Items[1].Components[4] = -0.5f;
    elbow.SeismicLoads.push_back(std::move(set));
    Script("accept\nSeismicItem=0,1\n");
    RunLoadCommand();
    EXPECT_EQ(3, elbow.CurrentLoad.StageCode);
    EXPECT_EQ(4, elbow.CurrentLoad.FactorSource);
    EXPECT_EQ(2, elbow.CurrentLoad.GroupIndex);
    EXPECT_FLOAT_EQ(0.25f, elbow.CurrentLoad.Components[2]);
    EXPECT_FLOAT_EQ(-0.5f, elbow.CurrentLoad.Components[4]);
    EXPECT_EQ(0, elbow.SeismicLoads[0]->WorkLoad.StageCode) << "the fitting's own set is not touched";
    // A mode the set does not hold cancels.
    Script("accept\nSeismicItem=0,2\nPressure=9\n");
    RunLoadCommand();
    EXPECT_FLOAT_EQ(1.0f, elbow.CurrentLoad.Pressure);

    elbow.StaticLoads[1]->StageCode = 32;
    elbow.StaticLoads[1]->Pressure = 4.5f;
    elbow.StaticLoads[1]->SetName("2-ой доп. режим");
    std::int32_t mask = 0;
    Script("accept\nCurrentLoad=2\n");
    ASSERT_TRUE(elbow.EditParams(ElementLibraryPrimary.Execute, mask, false, false));
    EXPECT_EQ(32, elbow.CurrentLoad.StageCode);
    EXPECT_FLOAT_EQ(4.5f, elbow.CurrentLoad.Pressure);
    Script("accept\nCurrentLoad=3\n");
    EXPECT_FALSE(elbow.EditParams(ElementLibraryPrimary.Execute, mask, false, false)) << "no third case";
}

TEST_F(FittingLoadLibraryTest, TheShownDialogEditsTheCaseOnOkOnly)
{
    elbow.CurrentLoad.End(0)[3] = 0.002f;
    for (const bool ok : {false, true}) {
        QTimer::singleShot(0, [ok] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, dialog);
            EXPECT_EQ(QStringLiteral("LoadCaseDialog"), dialog->objectName());
            auto* pressure = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("Pressure"));
            auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("Components"));
            ASSERT_NE(nullptr, pressure);
            ASSERT_NE(nullptr, table);
            EXPECT_EQ(1, table->rowCount());
            EXPECT_DOUBLE_EQ(2.0, table->item(0, 3)->text().toDouble()) << "moments are shown in kN m";
            pressure->setValue(6.5);
            table->item(0, 5)->setText(QStringLiteral("7"));
            if (ok)
                dialog->accept();
            else
                dialog->reject();
        });
        RunLoadCommand();
        EXPECT_FLOAT_EQ(ok ? 6.5f : 1.0f, elbow.CurrentLoad.Pressure);
        EXPECT_FLOAT_EQ(ok ? 0.007f : 0.0f, elbow.CurrentLoad.Components[5]);
    }
}

// The parameter dialog (code 13) through the library: scripted, the named
// places reach the elbow and a kind the elbow refuses cancels; shown, the
// elbow's own places are edited on OK only, and the plastic kind switches
// to the full model through the elbow's own question.
TEST_F(FittingLoadLibraryTest, TheParameterDialogEditsTheElbowsPlaces)
{
    std::int32_t mask = 0;
    Script("accept\nBendAngle=60\nOuterDiameter=0.219\nZoneOn=1\nEr=190\nTitle=Отвод 1\n");
    ASSERT_TRUE(elbow.EditParams(ElementLibraryPrimary.Execute, mask, false, false));
    EXPECT_FLOAT_EQ(60.0f, elbow.BendAngle);
    EXPECT_FLOAT_EQ(0.219f, elbow.OuterDiameter);
    EXPECT_EQ(1, elbow.ZoneOn);
    EXPECT_FLOAT_EQ(190.0f, elbow.Er);
    EXPECT_STREQ("Отвод 1", elbow.Title);

    // The elbow refuses analysis kind 4 here; an unknown name cancels too.
    for (const char* refused : {"accept\nAnalysisKind=4\nBendAngle=45\n", "accept\nNoSuchField=1\n"}) {
        Script(refused);
        EXPECT_FALSE(elbow.EditParams(ElementLibraryPrimary.Execute, mask, false, false)) << refused;
        EXPECT_FLOAT_EQ(60.0f, elbow.BendAngle);
    }
    unsetenv("KESTRUNE_LIBRARY_SCRIPT");

    for (const bool ok : {false, true}) {
        QTimer::singleShot(0, [ok] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, dialog);
            EXPECT_EQ(QStringLiteral("ParamsDialog"), dialog->objectName());
            auto* angle = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("BendAngle"));
            auto* kind = dialog->findChild<QComboBox*>(QStringLiteral("AnalysisKind"));
            ASSERT_NE(nullptr, angle);
            ASSERT_NE(nullptr, kind);
            EXPECT_DOUBLE_EQ(60.0, angle->value());
            EXPECT_EQ(-1, kind->findData(4)) << "a kind the elbow refuses is not offered";
            angle->setValue(30.0);
            kind->setCurrentIndex(kind->findData(5));
            if (ok)
                dialog->accept();
            else
                dialog->reject();
        });
        EXPECT_EQ(ok, elbow.EditParams(ElementLibraryPrimary.Execute, mask, false, false));
        EXPECT_FLOAT_EQ(ok ? 30.0f : 60.0f, elbow.BendAngle);
        EXPECT_EQ(ok ? 5 : 0, elbow.CalcOptions.kind);
        EXPECT_EQ(ok ? 2 : 0, elbow.ModelForm) << "the plastic kind needs the full model";
    }
}

// The pipe's dialog carries the pressure its model is built from and the
// stress-strain diagram of its material, so that a plastic run can be set
// up from the program; Cancel leaves both as they were.
TEST_F(FittingLoadLibraryTest, ThePipeDialogGivesItsMaterialAPlasticDiagram)
{
    TOrvPipe pipe;
    pipe.ModelLoad.Pressure = 1.0f;
    std::int32_t mask = 0;
    for (const bool ok : {false, true}) {
        QTimer::singleShot(0, [ok] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, dialog);
            auto* pressure = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("Pressure"));
            auto* diagram = dialog->findChild<QComboBox*>(QStringLiteral("DiagramKind"));
            auto* yield = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("YieldStress"));
            auto* tangent = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("TangentModulus"));
            auto* kind = dialog->findChild<QComboBox*>(QStringLiteral("AnalysisKind"));
            ASSERT_TRUE(pressure != nullptr && diagram != nullptr && yield != nullptr && tangent != nullptr &&
                        kind != nullptr);
            EXPECT_DOUBLE_EQ(1.0, pressure->value());
            EXPECT_EQ(kDiagramLinear, diagram->currentData().toInt());
            pressure->setValue(120.0);
            diagram->setCurrentIndex(diagram->findData(kDiagramBiso));
            yield->setValue(250.0);
            tangent->setValue(2000.0);
            kind->setCurrentIndex(kind->findData(AnalysisPlastic));
            if (ok)
                dialog->accept();
            else
                dialog->reject();
        });
        EXPECT_EQ(ok, pipe.EditParams(ElementLibraryPrimary.Execute, mask, false, false));
        EXPECT_FLOAT_EQ(ok ? 120.0f : 1.0f, pipe.ModelLoad.Pressure);
        EXPECT_FLOAT_EQ(ok ? 120.0f : 1.0f, pipe.GetLoadValue());
        EXPECT_EQ(ok ? kDiagramBiso : kDiagramLinear, pipe.WallMaterial.diagramKind);
        EXPECT_FLOAT_EQ(ok ? 250.0f : 0.0f, pipe.WallMaterial.diagramValue1);
        EXPECT_FLOAT_EQ(ok ? 2000.0f : 0.0f, pipe.WallMaterial.diagramValue2);
        EXPECT_EQ(ok ? AnalysisPlastic : 0, pipe.CalcOptions.kind);
    }
    // The rest of the material came back as it went.
    TOrvPipe fresh;
    EXPECT_FLOAT_EQ(fresh.WallMaterial.properties[CMaterialIso::E], pipe.WallMaterial.properties[CMaterialIso::E]);
    EXPECT_EQ(fresh.WallMaterial.colour, pipe.WallMaterial.colour);
    // The script names the same places.
    Script("accept\nDiagramKind=2\nYieldStress=300\nPressure=80\n");
    ASSERT_TRUE(pipe.EditParams(ElementLibraryPrimary.Execute, mask, false, false));
    EXPECT_FLOAT_EQ(300.0f, pipe.WallMaterial.diagramValue1);
    EXPECT_FLOAT_EQ(80.0f, pipe.ModelLoad.Pressure);
}

} // namespace

namespace {
// The unit-load component dialog (code 19) of the stand-in library, scripted:
// the weights it gives back are the view's, and a reducer with only its
// sixth component switched on still offers a display.
TEST_F(FittingLoadLibraryTest, TheComponentDialogGivesBackTheWeights)
{
    const TElementExecute packed = ElementLibraryPacked.Execute;
    ElementLibraryPacked.Execute = ElementLibraryPrimary.Execute;
    TOrvReducer reducer;
    doc.Fitting = &reducer;
    Script("cancel\n");
    EXPECT_FALSE(view.EditFittingLoadFactors(0));
    EXPECT_FLOAT_EQ(1.0f, view.FLoadFactors.Switches[0]);
    Script("accept\nFactor0=0\nFactor1=0\nFactor2=0\nFactor3=0\nFactor4=0\nFactor5=2.5\n");
    ASSERT_TRUE(view.EditFittingLoadFactors(0));
    EXPECT_FLOAT_EQ(0.0f, view.FLoadFactors.Switches[0]);
    EXPECT_FLOAT_EQ(2.5f, view.FLoadFactors.Switches[5]);
    EXPECT_TRUE(view.HasLoadFactors());
    // No weight left is accepted as it stands, without a word: its result
    // is zero. The weights past the reducer's six do not count.
    std::vector<std::string> told;
    GetViewDialogs().ShowInfo = [&](const char* text) { told.emplace_back(text); };
    Script("accept\nFactor5=0\n");
    EXPECT_TRUE(view.EditFittingLoadFactors(0));
    EXPECT_FLOAT_EQ(0.0f, view.FLoadFactors.Switches[5]);
    EXPECT_FLOAT_EQ(1.0f, view.FLoadFactors.Switches[6]);
    EXPECT_FALSE(view.HasLoadFactors());
    // The load display takes them as they are.
    EXPECT_TRUE(view.EditFittingLoadFactors(1));
    EXPECT_TRUE(told.empty());
    GetViewDialogs().ShowInfo = nullptr;
    ElementLibraryPacked.Execute = packed;
    doc.Fitting = &elbow;
}
} // namespace

namespace {
// The library's parameter dialogs of codes 14 and 12 edit the reducer's
// and the tee's own places by name.
TEST_F(FittingLoadLibraryTest, TheParameterDialogEditsTheReducersAndTheTeesPlaces)
{
    std::int32_t mask = 0;
    TOrvReducer reducer;
    Script("accept\nReducerLength=0.8\nWallLayers=5\nHasExtraLayer=1\n");
    ASSERT_TRUE(reducer.EditParams(ElementLibraryPrimary.Execute, mask, false, false));
    EXPECT_FLOAT_EQ(0.8f, reducer.ReducerLength);
    EXPECT_EQ(5, reducer.WallLayers);
    EXPECT_EQ(1, reducer.HasExtraLayer);
    EXPECT_FLOAT_EQ(0.325f, reducer.OuterDiameter1);
    // The reducer refuses analysis kind 1.
    Script("accept\nAnalysisKind=1\nReducerLength=0.3\n");
    EXPECT_FALSE(reducer.EditParams(ElementLibraryPrimary.Execute, mask, false, false));
    EXPECT_FLOAT_EQ(0.8f, reducer.ReducerLength);

    TOrvTroinik tee;
    tee.Seams[1] = CTrnShov(0.004f, 0.005f, 0.001f);
    Script("accept\nTeeType=2\nNeckRadius=0.03\nTeeLength7=0.7\nTeeLayerCount4=3\n");
    ASSERT_TRUE(tee.EditParams(ElementLibraryPrimary.Execute, mask, false, false));
    EXPECT_EQ(2, tee.TeeType);
    EXPECT_FLOAT_EQ(0.03f, tee.NeckRadius);
    EXPECT_FLOAT_EQ(0.7f, tee.TeeLength7);
    EXPECT_EQ(3, tee.TeeLayerCount4);
    // What the script left alone comes back as it went.
    EXPECT_EQ(CTrnShov(0.004f, 0.005f, 0.001f), tee.Seams[1]);
    EXPECT_FLOAT_EQ(0.219f, tee.BranchOuterDiameter);
    EXPECT_FLOAT_EQ(200000.0f, tee.LayerMaterial.properties[CMaterialIso::E]);
}
} // namespace

namespace {
// The strength command's display dialog (code 30) of the stand-in library:
// the user picks a result item or a seismic action and the view takes the
// choice and the switches back.
class StrengthDisplayLibraryTest : public FittingLoadLibraryTest {
protected:
    void SetUp() override
    {
        FittingLoadLibraryTest::SetUp();
        packed = ElementLibraryPacked.Execute;
        ElementLibraryPacked.Execute = ElementLibraryPrimary.Execute;
        elbow.ResultItems.resize(2);
        elbow.ResultItems[0].Kind = 2;
        elbow.ResultItems[0].SetCaption("Группа 2");
        elbow.ResultItems[1].Kind = 3;
        elbow.ResultItems[1].LoadIndex = 1;
        elbow.ResultItems[1].SetCaption("Группа 3");
        for (const std::int32_t kind : {11, 22}) {
            elbow.SeismicLoads.push_back(std::make_unique<SEISM_LOAD1>(1));
            elbow.SeismicLoads.back()->ActionKind = kind;
        }
        view.FOptions.RelativeValues = 0;
        view.FOptions.StrengthMode = 1;
        view.FLoadFactors.SelectionWord2 = 0;
    }
    void TearDown() override
    {
        ElementLibraryPacked.Execute = packed;
        FittingLoadLibraryTest::TearDown();
    }
    TElementExecute packed = nullptr;
};

TEST_F(StrengthDisplayLibraryTest, ScriptedChoiceReachesTheView)
{
    Script("cancel\n");
    view.GridStrengthExecute();
    EXPECT_EQ(0, view.FLoadFactors.SelectionWord2);
    EXPECT_EQ(0, view.FOptions.RelativeValues);

    Script("accept\nEntry=1\nRelative=1\nSignMode=2\nEndZones=0\n");
    view.GridStrengthExecute();
    EXPECT_EQ(1, view.FLoadFactors.SelectionWord2);
    EXPECT_EQ(129, view.FOptions.DisplayKind);
    EXPECT_EQ(1, view.FOptions.RelativeValues);
    EXPECT_EQ(2, view.FOptions.StrengthMode);
    EXPECT_EQ(0, view.FOptions.FlaggedOnly);

    // The fourth entry is the second seismic action.
    Script("accept\nEntry=3\nCombination=132\nOperatingState=1\n");
    view.GridStrengthExecute();
    EXPECT_EQ(1, view.FLoadFactors.SelectionWord2);
    EXPECT_EQ(1, view.FOptions.StrengthFlag);

    // An entry past the lists is no choice.
    Script("accept\nEntry=4\nSignMode=0\n");
    view.GridStrengthExecute();
    EXPECT_EQ(2, view.FOptions.StrengthMode);
}

TEST_F(StrengthDisplayLibraryTest, ShownDialogListsItemsAndActions)
{
    for (const bool ok : {false, true}) {
        QTimer::singleShot(0, [ok] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, dialog);
            EXPECT_EQ(QStringLiteral("StrengthDisplayDialog"), dialog->objectName());
            auto* entry = dialog->findChild<QComboBox*>(QStringLiteral("Entry"));
            auto* relative = dialog->findChild<QCheckBox*>(QStringLiteral("Relative"));
            auto* sign = dialog->findChild<QComboBox*>(QStringLiteral("SignMode"));
            ASSERT_NE(nullptr, entry);
            ASSERT_NE(nullptr, relative);
            ASSERT_NE(nullptr, sign);
            ASSERT_EQ(4, entry->count());
            EXPECT_EQ(QStringLiteral("Группа 3"), entry->itemText(1));
            EXPECT_TRUE(entry->itemText(3).contains(QStringLiteral("22")));
            entry->setCurrentIndex(1);
            relative->setChecked(true);
            sign->setCurrentIndex(sign->findData(0));
            if (ok)
                dialog->accept();
            else
                dialog->reject();
        });
        view.GridStrengthExecute();
        EXPECT_EQ(ok ? 1 : 0, view.FLoadFactors.SelectionWord2);
        EXPECT_EQ(ok ? 1 : 0, view.FOptions.RelativeValues);
        EXPECT_EQ(ok ? 0 : 1, view.FOptions.StrengthMode);
    }
}

// Codes 27 to 29 edit their records' fields; code 11 the analysis kind and
// the heat-conduction pre-run of the FE document.
TEST_F(FittingLoadLibraryTest, ResultAndAnalysisDialogsEditTheirRecords)
{
    TResultDisplayRecord record;
    Script("accept\nKind=41\nNodeMapping=3\nSurfaceExtrapolation=0\n");
    ASSERT_EQ(1, ElementLibraryPrimary.Execute(29, &record, 0, 0));
    EXPECT_EQ(41, record.Kind);
    EXPECT_EQ(3, record.NodeMapping);
    EXPECT_EQ(0, record.SurfaceExtrapolation);
    // Displacements have no node mapping.
    TResultDisplayRecord displacements;
    ASSERT_EQ(1, ElementLibraryPrimary.Execute(27, &displacements, 0, 0));
    EXPECT_EQ(41, displacements.Kind);
    EXPECT_EQ(0, displacements.NodeMapping);
    // The option of byte 25 is edited with code 28 and only read with 29.
    for (const int code : {28, 29}) {
        TResultDisplayRecord options;
        options.ResultOptionA = 1;
        Script("accept\nResultOptionA=0\n");
        ASSERT_EQ(1, ElementLibraryPrimary.Execute(code, &options, 0, 0));
        EXPECT_EQ(code == 28 ? 0 : 1, options.ResultOptionA) << code;
    }
    Script("cancel\n");
    EXPECT_EQ(0, ElementLibraryPrimary.Execute(28, &record, 0, 0));

    TGridDoc plain;
    ASSERT_TRUE(plain.BuildHexahedronBox(1.0f, 1.0f, 1.0f, 1, 1, 1));
    plain.SetModified(false);
    Script("accept\nKind=2\nThermalPreRun=1\n");
    ASSERT_TRUE(plain.EditCalcOptions(0, false));
    EXPECT_EQ(2, plain.CalcOptions.kind);
    EXPECT_EQ(1, plain.CalcOptions.WithThermal);
    EXPECT_TRUE(plain.IsModified());
    // A kind outside the list is not taken.
    Script("accept\nKind=99\nThermalPreRun=0\n");
    ASSERT_TRUE(plain.EditCalcOptions(0, false));
    EXPECT_EQ(2, plain.CalcOptions.kind);
    EXPECT_EQ(0, plain.CalcOptions.WithThermal);
}

// Codes 41 and 42 edit the dynamic and seismic options of the FE document;
// a value outside a field's range is not taken, and a cancel keeps the
// options as they were.
TEST_F(FittingLoadLibraryTest, DynamicAndSeismicDialogsEditTheirOptions)
{
    const TElementExecute savedSecondary = ElementLibrarySecondary.Execute;
    ElementLibrarySecondary.Execute = ElementLibraryPrimary.Execute;
    TGridDoc plain;
    ASSERT_TRUE(plain.BuildHexahedronBox(1.0f, 1.0f, 1.0f, 1, 1, 1));
    plain.SetModified(false);
    Script("accept\nTime=2.5\ndt=0.005\nNStep=4\nDamp1=0.05\nParam1=3\n");
    ASSERT_TRUE(plain.EditDynOptions(0, false));
    EXPECT_FLOAT_EQ(2.5f, plain.DynOptions.Time);
    EXPECT_FLOAT_EQ(0.005f, plain.DynOptions.dt);
    EXPECT_EQ(4, plain.DynOptions.NStep);
    EXPECT_FLOAT_EQ(0.05f, plain.DynOptions.Damp[0]);
    EXPECT_FLOAT_EQ(0.25f, plain.DynOptions.Param[0]);
    EXPECT_TRUE(plain.IsModified());

    plain.SeismOptions.SetFormCount(3);
    Script("accept\nTypCor=1\ncDir=2\nRangeFre1=0.5\nRangeFre2=40\nKCorr2=1.5\nKCorr4=9\n");
    ASSERT_TRUE(plain.EditSeismOptions(0, false));
    EXPECT_EQ(AnalysisSeismic, plain.CalcOptions.kind);
    ASSERT_EQ(3, plain.SeismOptions.GetFormCount());
    EXPECT_FLOAT_EQ(0.0f, plain.SeismOptions.KCorr[0]);
    EXPECT_FLOAT_EQ(1.5f, plain.SeismOptions.KCorr[1]);
    EXPECT_EQ(1, plain.SeismOptions.TypCor);
    EXPECT_EQ(2, plain.SeismOptions.cDir);
    EXPECT_FLOAT_EQ(40.0f, plain.SeismOptions.RangeFre[1]);
    // An upside-down frequency range is refused whole.
    Script("accept\nRangeFre1=50\nTypCor=0\n");
    EXPECT_FALSE(plain.EditSeismOptions(0, false));
    EXPECT_EQ(1, plain.SeismOptions.TypCor);
    Script("cancel\n");
    EXPECT_FALSE(plain.EditDynOptions(0, false));
    EXPECT_FLOAT_EQ(2.5f, plain.DynOptions.Time);
    ElementLibrarySecondary.Execute = savedSecondary;
}
} // namespace
