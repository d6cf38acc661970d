// The FE window's command pairs: the enable and check rules over document
// states, the element-library records of the option and fragment dialogs,
// and the stitching of mirrored fitting parts.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ActionBinding.h"
#include "BaseFE.h"
#include "ByteBuffer.h"
#include "Cp1251Assert.h"
#include "TextError.h"
#include "ElementLibrary.h"
#include "ElementType.h"
#include "FEViewOptions.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "GridNode.h"
#include "GridView.h"
#include "IPFE.h"
#include "OffscreenViewHost.h"
#include "OrvElementFake.h"
#include "OrvFittings.h"
#include "SPFE.h"
#include "ShowFE.h"
#include "ShowFixtures.h"
#include "ShowSE.h"
#include "TestApplication.h"
#include "UnitTables.h"
#include "ViewDialogs.h"

namespace {

// A document of n models of one element each (hexahedra, or shells), its
// view, and a fitting the rows may load.
class TCommandFixture {
public:
    // The stem is set before any row runs because the result files the rows write are named from
    // it, and the enable rules look for files by those names.
    TCommandFixture()
    {
        TestApplication();
        InitModelUnitGroups();
        doc.PathStem = TempStem("job");
    }
    // Adds one model holding one element and returns the element. The tests call it for each model
    // they need before Attach, so the view builds its display parts from a complete document.
    CBaseFE* AddModel(bool shell = false, const CVector3D& at = CVector3D(0, 0, 0), int material = 1)
    {
        CGridModel* model = doc.AddModel();
        auto* type = new CElementType(shell ? 4440 : 8440, nullptr);
        type->IN1 = 222;
        type->IN2 = 2;
        model->AddElementType(type);
        CBaseFE* element = shell ? static_cast<CBaseFE*>(new CSPFE_4_4) : new CIPFE_8_6;
        const int n = shell ? 4 : 8;
        for (int i = 0; i < n; ++i) {
            // Shell nodes fill the unit square row by row: i = 0 to 3 give (0,0), (1,0), (0,1),
            // (1,1), so nodes 0 and 2 share x = 0. Hexahedron nodes are the natural coordinates
            // halved, a unit cube centred on the given point.
            const CVector3D p = shell ? CVector3D(float(i % 2), float(i / 2), 0) : static_cast<CIPFE_8_6*>(element)->GetNodeNatural(i) * 0.5f;
            CGridNode* node = model->GetOrCreateNode(0);
            node->SetCoords(p.x + at.x, p.y + at.y, p.z + at.z);
            // The element refers to its nodes by their position in the model, so each node has to
            // exist before its slot is filled.
            element->nodeNumbers[size_t(i)] = node->GetPosition();
        }
        model->AddElement(element);
        element->SetElementType(type);
        element->materialNumber = material;
        // Prepare comes after the nodes, type and material are set, and the model is linked and
        // numbered last, once its only element is complete.
        element->Prepare();
        element->SetFlags(1);
        model->LinkAndNumber();
        return element;
    }
    void Attach() { view.SetGridDocument(&doc); }
    // Results are switched on by writing a displacement file next to the document's stem, not by
    // setting a flag. Without this call a row stands for a document with no results.
    void Results() { ResultBytes().Node(6, {0, 0, 0, 0, 0, 0}).Save(doc.PathStem + "_DISPL.001"); }
    // The document gets the address of the fixture's own fake, so a row can go on changing
    // `fitting` after this call and the rules will see the change.
    void Fit(int kind)
    {
        fitting.Kind = kind;
        doc.Fitting = &fitting;
    }
    // Sets the analysis kind and gives the step numbers and load parameters the same length.
    // outresMode is left alone, so a row that depends on it sets it itself.
    void Steps(int analysis, int count)
    {
        doc.CalcOptions.kind = analysis;
        doc.StepNumbers.assign(std::size_t(count), 1);
        doc.LoadParameters.assign(std::size_t(count), 1.0f);
    }
    // Returns a reference, so the rows write straight into the view's options.
    TGridViewOptions& O() { return view.FOptions; }

    // Members are destroyed in reverse order: the view, declared last, goes first, while the host
    // and document it points to still exist.
    TGridDoc doc;
    TOrvElementFake fitting;
    TOffscreenViewHost host;
    TGridView view{&host};
};

// Looks a command up by its action name. Unnamed entries are skipped because strcmp must not get a
// null pointer. A miss is recorded as a test failure and answered with the first entry, so the
// caller still has valid member pointers to call.
const TGridCommand& Command(const char* name)
{
    for (const TGridCommand& c : GridCommandTable)
        if (c.Name != nullptr && std::strcmp(c.Name, name) == 0)
            return c;
    ADD_FAILURE() << "no command " << name;
    return GridCommandTable[0];
}

TEST(GridViewCommands, TheTableNamesEachActionOnceInWindowOrder)
{
    std::set<std::string> names;
    std::vector<int> unnamed;
    for (int i = 0; i < GridCommandCount; ++i) {
        const TGridCommand& c = GridCommandTable[i];
        EXPECT_NE(nullptr, c.Execute) << i;
        EXPECT_NE(nullptr, c.Update) << i;
        // An entry without a name cannot be found through Command and is noted by index instead.
        // For the named ones, insert reports false on a repeated name, which fails the check.
        if (c.Name == nullptr)
            unnamed.push_back(i);
        else
            EXPECT_TRUE(names.insert(c.Name).second) << c.Name;
    }
    // Unnamed commands are reachable by index alone, and the colour settings test below uses index
    // 21. Adding or moving a table row ahead of one of these shifts it and shows up here.
    EXPECT_EQ((std::vector<int>{21, 28, 34, 39}), unnamed);
    // Three names at fixed places pin the order at the start, in the middle and near the end, so a
    // shifted row is noticed even when the set of names is unchanged.
    EXPECT_STREQ("GridQuickDrawFullAction", GridCommandTable[0].Name);
    EXPECT_STREQ("GridSelLoadVariantAction", GridCommandTable[16].Name);
    EXPECT_STREQ("GridAnimateFormAction", GridCommandTable[41].Name);
}

// One row of the rule table: the state Setup makes from a fixture with one attached model, and the
// enabled and checked values the named command's Update must then give.
struct TRuleCase {
    const char* Name;
    // Printed with the command name when a row fails, since many rows share a command.
    const char* What;
    std::function<void(TCommandFixture&)> Setup;
    bool Enabled;
    int Checked;
};

TEST(GridViewCommands, EnableAndCheckRulesOverDocumentStates)
{
    using F = TCommandFixture;
    // Builds a Setup that changes the display kind and nothing else, for rows where the kind alone
    // decides.
    const auto kind = [](int k) { return [k](F& f) { f.O().DisplayKind = k; }; };
    const TRuleCase cases[] = {
        {"GridQuickDrawFullAction", "mode 1", [](F& f) { f.view.FQuickDrawMode = 1; }, true, 1},
        {"GridQuickDrawFrameAction", "mode 1", [](F& f) { f.view.FQuickDrawMode = 1; }, true, 0},
        {"GridQuickDrawNotCoplanarAction", "mode 5", [](F& f) { f.view.FQuickDrawMode = 5; }, true, 1},
        {"GridQuickDrawGabaritAction", "mode 3", [](F& f) { f.view.FQuickDrawMode = 3; }, true, 1},
        {"GridQuickDrawNodesAction", "mode 4", [](F& f) { f.view.FQuickDrawMode = 4; }, true, 1},
        {"GridFragmentFEAction", "elements", [](F& f) { f.doc.SetFragmentMode(2); }, true, 1},
        {"GridFragmentFEAction", "materials", [](F& f) { f.doc.SetFragmentMode(3); }, true, 0},
        {"GridFragmentMatAction", "materials", [](F& f) { f.doc.SetFragmentMode(3); }, true, 1},
        {"GridFragmentMiddleAction", "no fitting", [](F&) {}, false, 0},
        {"GridFragmentMiddleAction", "model type 0", [](F& f) { f.Fit(FittingTee); }, false, 0},
        {"GridFragmentMiddleAction", "model type 2",
         [](F& f) {
             // The row above leaves ModelKind at the fake's own value and expects the command off,
             // so the value 2 set here is what turns it on.
             f.Fit(FittingTee);
             f.fitting.ModelKind = 2;
         },
         true, 0},
        {"GridFragmentCalcFragAction", "whole fitting",
         [](F& f) {
             f.Fit(FittingElbow);
             f.fitting.FullLoading = 1;
         },
         false, 0},
        {"GridFragmentCalcFragAction", "mirrored parts",
         [](F& f) {
             // The counterpart of the row above: the same elbow with FullLoading off is made of
             // mirrored parts, and the command becomes available.
             f.Fit(FittingElbow);
             f.fitting.FullLoading = false;
         },
         true, 0},
        {"GridSelLoadVariantAction", "fitting without results", [](F& f) { f.Fit(FittingElbow); }, false, 0},
        {"GridSelLoadVariantAction", "fitting, results, linear",
         [](F& f) {
             f.Fit(FittingElbow);
             f.Results();
         },
         true, 0},
        {"GridSelLoadVariantAction", "fitting, results, plasticity",
         [](F& f) {
             // Same fitting and results as the linear row; the document's analysis kind 5 alone
             // takes the load variants away.
             f.Fit(FittingElbow);
             f.Results();
             f.doc.CalcOptions.kind = 5;
         },
         false, 0},
        {"GridSelLoadVariantAction", "fitting, results, kind 8",
         [](F& f) {
             // Kind 8 is not linear either but keeps the variants, so the rule cannot be reduced
             // to "linear analysis only".
             f.Fit(FittingElbow);
             f.Results();
             f.doc.CalcOptions.kind = 8;
         },
         true, 0},
        {"GridSelLoadVariantAction", "results without fitting", [](F& f) { f.Results(); }, false, 0},
        {"GridSelLoadValueAction", "fitting of its own linear analysis", [](F& f) { f.Fit(FittingTee); }, true, 0},
        {"GridSelLoadValueAction", "fitting of its own limit analysis",
         [](F& f) {
             // The document's own analysis kind is left untouched, so this row shows that the
             // fitting's CalcOptions decides here.
             f.Fit(FittingTee);
             f.fitting.CalcOptions.kind = 7;
         },
         false, 0},
        {"GridSetLoadStepAction", "plasticity, all steps written",
         [](F& f) {
             // Results on disk, three steps and outresMode 1 together open the step choice. The
             // next rows change one or more of these to close it.
             f.Results();
             f.Steps(5, 3);
             f.doc.CalcOptions.outresMode = 1;
         },
         true, 0},
        {"GridSetLoadStepAction", "plasticity, last step only",
         [](F& f) {
             // outresMode is not set here, which is the one difference from the row above: several
             // steps were computed but there is no choice among written ones.
             f.Results();
             f.Steps(5, 3);
         },
         false, 0},
        {"GridSetLoadStepAction", "autofrettage",
         [](F& f) {
             // Results and three steps are present, yet with analysis kind 6 and outresMode 2 the
             // command stays off.
             f.Results();
             f.Steps(6, 3);
             f.doc.CalcOptions.outresMode = 2;
         },
         false, 0},
        {"GridSetLoadStepAction", "limit load without results",
         [](F& f) {
             // No result file is written, so the steps and the output mode have nothing to choose
             // from.
             f.Steps(7, 3);
             f.doc.CalcOptions.outresMode = 2;
         },
         false, 0},
        {"GridSetMashtabAction", "no results", [](F&) {}, false, 0},
        {"GridSetMashtabAction", "mode envelope without files", kind(124), true, 0},
        {"GridSetMashtabAction", "results", [](F& f) { f.Results(); }, true, 0},
        {"GridSourceModelAction", "displacements", kind(13), true, 0},
        {"GridSourceModelAction", "stress undeformed, source shown",
         [](F& f) {
             // The check mark and the enabled state are separate: the mark follows ShowSourceModel
             // even though an undeformed stress picture disables the command.
             f.O().DisplayKind = 77;
             f.O().ShowDeformed = 0;
             f.O().ShowSourceModel = 1;
         },
         false, 1},
        {"GridSourceModelAction", "stress deformed", kind(77), true, 0},
        {"GridCreateAviAction", "fitting series, stress",
         [](F& f) {
             f.Fit(FittingElbow);
             f.fitting.HasSeries = true;
             f.O().DisplayKind = 77;
         },
         true, 0},
        {"GridCreateAviAction", "fitting series, strength",
         [](F& f) {
             // Same fitting series as the stress row, but display kind 130 is a strength picture,
             // and the series does not enable a film of it.
             f.Fit(FittingElbow);
             f.fitting.HasSeries = true;
             f.O().DisplayKind = 130;
         },
         false, 0},
        {"GridCreateAviAction", "limit load of 3 steps",
         [](F& f) {
             f.Steps(7, 3);
             f.O().DisplayKind = 10;
         },
         true, 0},
        {"GridCreateAviAction", "limit load of one step",
         [](F& f) {
             // One step gives no sequence to animate; the same analysis with three steps, one row
             // up, is enabled.
             f.Steps(7, 1);
             f.O().DisplayKind = 10;
         },
         false, 0},
        {"GridSaveFramesAction", "linear of 3 steps",
         [](F& f) {
             // Three steps alone are not enough: under analysis kind 0 they do not form a series
             // of frames.
             f.Steps(0, 3);
             f.O().DisplayKind = 10;
         },
         false, 0},
        {"GridSaveFramesAction", "plasticity, materials",
         [](F& f) {
             // Here the analysis would do, but display kind 3 shows materials, not a result that
             // changes from step to step.
             f.Steps(5, 3);
             f.O().DisplayKind = 3;
         },
         false, 0},
        {"GridPreprocAction", "materials", kind(3), false, 0},
        {"GridPreprocAction", "source model", kind(2), true, 0},
        {"GridDeformedModelAction", "results, deformed",
         [](F& f) {
             // The mark comes from display kind 10 and the enabled state from the result file. The
             // next row drops the file and keeps the mark.
             f.Results();
             f.O().DisplayKind = 10;
         },
         true, 1},
        {"GridDeformedModelAction", "no results", kind(10), false, 1},
        {"GridIsomapDisplAction", "results, deformed model",
         [](F& f) {
             // Display kind 10 is the deformed model, so the displacement map command is available
             // but unmarked. Kind 15 in the next row is one of its own and marks it.
             f.Results();
             f.O().DisplayKind = 10;
         },
         true, 0},
        {"GridIsomapDisplAction", "results, Uz",
         [](F& f) {
             f.Results();
             f.O().DisplayKind = 15;
         },
         true, 1},
        {"GridIsomapStressAction", "results, Mises",
         [](F& f) {
             f.Results();
             f.O().DisplayKind = 77;
         },
         true, 1},
        {"GridIsomapStressAction", "no results, strain", kind(30), false, 0},
        {"GridStrengthAction", "no fitting", kind(129), false, 1},
        {"GridStrengthAction", "fitting with a checked item and results",
         [](F& f) {
             // The strength command needs a fitting, results and a result item that the norm's
             // tests accept: here norm 3 with an item of kind 8. The two rows after this one each
             // break one condition.
             f.Fit(FittingElbow);
             f.Results();
             f.fitting.NormCode = 3;
             f.fitting.ResultItems.resize(1);
             f.fitting.ResultItems[0].Kind = 8;
         },
         true, 0},
        {"GridStrengthAction", "fitting whose items no norm test names",
         [](F& f) {
             // An item is present, but kind 1 matches no test of norm 3, so there is nothing to
             // assess.
             f.Fit(FittingElbow);
             f.Results();
             f.fitting.NormCode = 3;
             f.fitting.ResultItems.resize(1);
             f.fitting.ResultItems[0].Kind = 1;
         },
         false, 0},
        {"GridStrengthAction", "fitting of its own plasticity analysis",
         [](F& f) {
             // Item and norm are those of the enabled row; analysis kind 6 in the fitting's own
             // options is enough to switch the command off.
             f.Fit(FittingElbow);
             f.Results();
             f.fitting.NormCode = 3;
             f.fitting.ResultItems.resize(1);
             f.fitting.ResultItems[0].Kind = 8;
             f.fitting.CalcOptions.kind = 6;
         },
         false, 0},
        {"GridShowMaxValueAction", "stress", kind(66), true, 0},
        {"GridShowMaxValueAction", "strain", kind(62), true, 0},
        {"GridShowMaxValueAction", "strength", kind(132), true, 0},
        {"GridShowMaxValueAction", "displacement", kind(16), false, 0},
        {"GridAutoMashtabAction", "animation", kind(125), true, 0},
        {"GridAutoMashtabAction", "mode shape, deformed", kind(126), true, 0},
        {"GridAutoMashtabAction", "source model", kind(2), false, 0},
        {"GridAutoMashtabAction", "stress undeformed",
         [](F& f) {
             // Kind 77 has a deformation scale to adjust only while the deformed shape is drawn,
             // and ShowDeformed = 0 removes it.
             f.O().DisplayKind = 77;
             f.O().ShowDeformed = 0;
         },
         false, 0},
        {"GridIsomapTempAction", "thermal file in capitals",
         [](F& f) {
             // The stem is followed by "_therm" and then the displacement suffix in capitals, so
             // this row also fixes the spelling under which the thermal result is found.
             ResultBytes().Node(6, {0, 0, 0, 0, 0, 0}).Save(f.doc.PathStem + "_therm_DISPL.001");
             f.O().DisplayKind = 127;
         },
         true, 1},
        {"GridIsomapTempAction", "no thermal file", [](F&) {}, false, 0},
        {"GridIsomapStrainAction", "plasticity with a plastic-strain file",
         [](F& f) {
             // With analysis kind 5 the plastic-strain file opens the command. A file holding a
             // single zero int is enough for the rule. The linear row below has a "_strain" file
             // and stays disabled.
             f.Steps(5, 1);
             ResultBytes().Int(0).Save(f.doc.PathStem + "_pstrain.001");
             f.O().DisplayKind = 40;
         },
         true, 1},
        {"GridIsomapStrainAction", "linear with a strain file",
         [](F& f) { ResultBytes().Int(0).Save(f.doc.PathStem + "_strain.001"); }, false, 0},
        {"GridShowSourceAction", "materials", kind(3), true, 1},
        {"GridShowSourceAction", "materials with loads",
         [](F& f) {
             // Display kind 3 is the same as in the row above; showing loads over it is enough to
             // take the mark off the source command.
             f.O().DisplayKind = 3;
             f.O().ShowLoads = 1;
         },
         true, 0},
        {"GridShowWinklerAction", "Winkler faces", kind(7), true, 1},
        {"GridShowNagrAction", "superelement matrix", [](F& f) { f.doc.CalcOptions.kind = 1; }, false, 0},
        {"GridShowNagrAction", "modes, temperatures shown",
         [](F& f) {
             // Analysis kind 4 still allows loads, unlike kind 1 in the row above, and display
             // kind 6 counts as a load picture and sets the mark.
             f.doc.CalcOptions.kind = 4;
             f.O().DisplayKind = 6;
         },
         true, 1},
        {"GridShowNagrAction", "loads over a result",
         [](F& f) {
             // ShowLoads does not set the mark by itself: with display kind 77 the window still
             // shows a result.
             f.O().ShowLoads = 1;
             f.O().DisplayKind = 77;
         },
         true, 0},
        {"GridShowFormAction", "mode file", [](F& f) {
             // The mode file enables the command and display kind 126 marks it. The last row has
             // kind 125 and no file, so it is marked but disabled.
             ResultBytes().Int(0).Save(f.doc.PathStem + "_EIGFORM.001");
             f.O().DisplayKind = 126;
         },
         true, 1},
        {"GridAnimateFormAction", "no mode file", kind(125), false, 1},
    };
    for (const TRuleCase& c : cases) {
        // Every row gets a new fixture, so options, fitting and analysis settings of one row
        // cannot leak into the next.
        TCommandFixture f;
        f.AddModel();
        f.Attach();
        // Setup runs after Attach, so whatever attaching puts into the view's options is
        // overwritten by the row, not the other way round.
        c.Setup(f);
        TActionBinding binding;
        (f.view.*Command(c.Name).Update)(binding);
        EXPECT_EQ(c.Enabled, binding.GetEnabled()) << c.Name << ": " << c.What;
        EXPECT_EQ(c.Checked, binding.GetChecked()) << c.Name << ": " << c.What;
    }
}

TEST(GridViewCommands, StrengthCaptionNamesTheNormDocument)
{
    // No fitting is set at first, so the caption is the plain one with dots. The same binding is
    // then updated again to show that the caption is replaced.
    TCommandFixture f;
    f.Attach();
    TActionBinding binding;
    (f.view.*Command("GridStrengthAction").Update)(binding);
    EXPECT_TEXT_EQ("Оценка прочности...", binding.GetCaption().c_str());
    f.Fit(FittingElbow);
    (f.view.*Command("GridStrengthAction").Update)(binding);
    // Position 0 means the caption begins with this text. What stands inside the brackets depends
    // on the norm and is not fixed here.
    EXPECT_EQ(0u, binding.GetCaption().find("Оценка прочности ("));
}

TEST(GridViewCommands, UpdatesWithoutARuleKeepTheBindingAsItWas)
{
    // Both starting states are needed: an Update that wrote a fixed value would agree with one of
    // them by chance and fail with the other.
    for (const bool before : {false, true}) {
        TCommandFixture f;
        f.Attach();
        f.Fit(FittingTee);
        f.fitting.ModelKind = 3; // neither 0 nor 1, 2
        TActionBinding binding;
        binding.SetEnabled(before);
        binding.SetChecked(before ? 1 : 0);
        (f.view.*Command("GridFragmentMiddleAction").Update)(binding);
        EXPECT_EQ(before, binding.GetEnabled());
        for (const char* name : {"GridOptionsSetupAction", "GridFragmentShowAllAction", "GridEltMashtabAction"}) {
            (f.view.*Command(name).Update)(binding);
            EXPECT_EQ(before, binding.GetEnabled()) << name;
            EXPECT_EQ(before ? 1 : 0, binding.GetChecked()) << name;
        }
    }
}

// The element library as the tests answer it: the last code and record, and
// an edit of the record before the answer.
struct TLibraryFake {
    // The library is called through a plain function pointer, which can capture nothing, so what
    // the fake records and answers is kept in static members.
    static inline int32_t Code = 0;
    static inline int32_t Answer = 1;
    static inline std::function<void(uint8_t*)> Edit;
    // Stands in for the library's entry point. Edit changes the record in place before the answer
    // is returned, even when Answer is 0, which lets a test show that the view drops the edits of
    // a cancelled dialog.
    static int32_t Execute(int32_t code, void* data, int32_t, int32_t)
    {
        Code = code;
        if (Edit)
            Edit(static_cast<uint8_t*>(data));
        return Answer;
    }
};

// Puts the fake in place of the primary element library for one test and restores the earlier
// pointer afterwards, also when a test has set the pointer to null.
class GridViewLibraryTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved = ElementLibraryPrimary.Execute;
        ElementLibraryPrimary.Execute = &TLibraryFake::Execute;
        // The fake's statics outlive a test, and Edit may still hold references to a finished
        // test's locals, so all three are reset before each test.
        TLibraryFake::Answer = 1;
        TLibraryFake::Code = 0;
        TLibraryFake::Edit = nullptr;
    }
    void TearDown() override { ElementLibraryPrimary.Execute = saved; }
    TElementExecute saved = nullptr;
};

// The fields the option records carry.
void ExpectSameOptions(const TGridViewOptions& a, const TGridViewOptions& b)
{
    // A field added to the option records needs a line here too, otherwise the tests that expect
    // nothing to change will not notice it changing.
    EXPECT_EQ(a.DisplayKind, b.DisplayKind);
    EXPECT_EQ(a.ShadingMode, b.ShadingMode);
    EXPECT_EQ(a.FaceColors, b.FaceColors);
    EXPECT_EQ(a.EdgeMode, b.EdgeMode);
    EXPECT_EQ(a.ShowNodes, b.ShowNodes);
    EXPECT_EQ(a.ImageOptionB, b.ImageOptionB);
    EXPECT_EQ(a.ShowNodeNumbers, b.ShowNodeNumbers);
    EXPECT_EQ(a.ElementLabelMode, b.ElementLabelMode);
    EXPECT_EQ(a.NodeLabelPlace, b.NodeLabelPlace);
    EXPECT_EQ(a.AxesMode, b.AxesMode);
    EXPECT_EQ(a.NodeMapping, b.NodeMapping);
    EXPECT_EQ(a.MidSurfaceStress, b.MidSurfaceStress);
}

// Reads a little-endian int from any address, since several record fields are unaligned. The bytes
// 04 03 02 01 give 0x01020304. Each byte is widened to unsigned before the shift, so the top one
// never shifts into a signed int's sign bit.
int32_t IntAt(const uint8_t* p)
{
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}
// The inverse of IntAt: 2 is written as the bytes 02 00 00 00.
void PutInt(uint8_t* p, int32_t v)
{
    for (int k = 0; k < 4; ++k)
        p[k] = uint8_t(uint32_t(v) >> (8 * k));
}

TEST_F(GridViewLibraryTest, ImageOptionsGoOutAndComeBackAtTheirOffsets)
{
    TCommandFixture f;
    f.O().ShadingMode = 2;
    // Four different bytes, so a wrong offset or a swapped byte order cannot yield the same number
    // when the record is read back.
    f.O().EdgeMode = 0x01020304;
    f.O().ShowLegend = 1;
    f.O().ImageOptionB = 0;
    std::vector<uint8_t> seen;
    TLibraryFake::Edit = [&](uint8_t* r) {
        // The outgoing record is copied before it is edited, because the edits go into the same 21
        // bytes. The test thus sees both directions of one exchange.
        seen.assign(r, r + 21);
        PutInt(r + 5, 2); // unaligned int written byte by byte
        r[9] = 1;         // nodes
        r[20] = 1;        // option B
    };
    (f.view.*Command("GridOptionsSetupAction").Execute)();
    EXPECT_EQ(24, TLibraryFake::Code);
    ASSERT_EQ(21u, seen.size());
    EXPECT_EQ(2, IntAt(&seen[0]));
    EXPECT_EQ(0x01020304, IntAt(&seen[5]));
    // Byte 19 carries ShowLegend, set to 1 above.
    EXPECT_EQ(1, seen[19]);
    EXPECT_EQ(2, f.O().EdgeMode);
    EXPECT_EQ(1, f.O().ShowNodes);
    EXPECT_EQ(1, f.O().ImageOptionB);

    // An answer of 0 changes nothing.
    TLibraryFake::Answer = 0;
    // One Edit serves both dialogs. The numbering record is one flag byte and three ints, 1 + 3 *
    // 4 = 13 bytes, so clearing more would run past its end.
    TLibraryFake::Edit = [](uint8_t* r) { std::memset(r, 0, 13); }; // the shorter of the two records
    // Taken after the first exchange, so the comparison is with the values accepted there and not
    // with the defaults.
    const TGridViewOptions before = f.O();
    (f.view.*Command("GridOptionsSetupAction").Execute)();
    (f.view.*Command("GridNumberSetupAction").Execute)();
    ExpectSameOptions(before, f.O());
}

TEST_F(GridViewLibraryTest, NumberingRecordHoldsItsThreeFields)
{
    // No document is attached: the numbering dialog works on the view's options alone.
    TCommandFixture f;
    f.O().ShowNodeNumbers = 1;
    f.O().ElementLabelMode = 3;
    f.O().NodeLabelPlace = 1;
    TLibraryFake::Edit = [](uint8_t* r) {
        // Layout of the record: the node-number flag in byte 0, then unaligned ints at 1, 5 and 9.
        // The element label mode is at 5 and the place of node labels at 9.
        EXPECT_EQ(1, r[0]);
        EXPECT_EQ(0, IntAt(r + 1));
        EXPECT_EQ(3, IntAt(r + 5));
        EXPECT_EQ(1, IntAt(r + 9));
        r[0] = 0;
        PutInt(r + 5, 2);
        PutInt(r + 9, 0);
    };
    (f.view.*Command("GridNumberSetupAction").Execute)();
    EXPECT_EQ(25, TLibraryFake::Code);
    EXPECT_EQ(0, f.O().ShowNodeNumbers);
    EXPECT_EQ(2, f.O().ElementLabelMode);
    EXPECT_EQ(0, f.O().NodeLabelPlace);
}

TEST_F(GridViewLibraryTest, FragmentFlagsHideTheirSuperElementsAndLeaveThoseAfterTheFourth)
{
    TCommandFixture f;
    // Six models against four superelement flags, so the last two have no flag of their own. They
    // stand two units apart along x and do not overlap.
    for (int i = 0; i < 6; ++i)
        f.AddModel(false, CVector3D(2.0f * float(i), 0, 0));
    f.Attach();
    TLibraryFake::Edit = [](uint8_t* r) {
        EXPECT_EQ(1, IntAt(r)); // no tee
        // The superelement flags start at byte 4 behind the leading int, so byte 5 belongs to the
        // second one.
        r[5] = 0;               // superelement 2 off
    };
    (f.view.*Command("GridFragmentDlgAction").Execute)();
    EXPECT_EQ(23, TLibraryFake::Code);
    const std::vector<bool> expected = {true, false, true, true, true, true};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[size_t(i)], f.view.FShow.GetAt(i)->GetElement(0)->IsShown()) << i;
    EXPECT_TRUE(f.doc.IsModified());
}

TEST_F(GridViewLibraryTest, TeePartsHideTheirMaterials)
{
    TCommandFixture f;
    // One material per model, so hiding a material shows up as exactly one hidden element.
    for (int m = 1; m <= 5; ++m)
        f.AddModel(false, CVector3D(2.0f * float(m), 0, 0), m);
    f.Attach();
    f.Fit(FittingTee);
    TTeeParts parts;
    parts.SubKind = 1;
    parts.WeldParts[1] = true;
    // Overrides the part query so that the tee reports the sub-kind and weld chosen above.
    struct TFake : TOrvElementFake {
        const TTeeParts* GetTeeParts() const override { return Parts; }
        const TTeeParts* Parts = nullptr;
    } tee;
    tee.Kind = FittingTee;
    tee.Parts = &parts;
    f.doc.Fitting = &tee;
    TLibraryFake::Edit = [](uint8_t* r) {
        // The word has one bit for each of the five part flags that follow: 7 sets bits 0 to 2 for
        // the sub-kind's three parts, and 16 sets bit 4 for the second weld. Bit 3 stays clear
        // because the first weld is absent.
        EXPECT_EQ(7 + 16, IntAt(r));
        // A fresh selection sends its four superelement and five part flags set.
        for (int i = 4; i < 13; ++i)
            EXPECT_EQ(1, r[i]) << i;
        r[8 + 2] = 0; // the sub-kind's third part, material 3
        r[8 + 4] = 0; // the second weld, material 4
    };
    (f.view.*Command("GridFragmentDlgAction").Execute)();
    // Materials are numbered over the parts that exist. The three parts take 1 to 3 and the only
    // weld takes 4, although its flag is the fifth. Material 5 belongs to no part and stays shown.
    const std::vector<bool> expected = {true, true, false, false, true};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[size_t(i)], f.view.FShow.GetAt(i)->GetElement(0)->IsShown()) << "material " << i + 1;
    // The fifth part flag is kept in the selection's first word.
    EXPECT_EQ(0, f.view.FLoadFactors.SelectionWord1);
    // The stored flags run on from the superelements to the parts: index 4 + 2 = 6 is the third
    // part, cleared above, and index 7 is the fourth part flag, still set.
    EXPECT_EQ(0, f.view.FLoadFactors.SelectionFlags[6]);
    EXPECT_EQ(1, f.view.FLoadFactors.SelectionFlags[7]);
}

TEST_F(GridViewLibraryTest, ClipVolumeHidesOrShowsWhatIsInsideTheBox)
{
    const struct {
        // Mode 4 hides what lies inside the box, mode 1 hides what lies outside it, and mode 2
        // shows both elements.
        int Mode;
        std::vector<bool> Shown; // elements at x = 0 and x = 5
    } cases[] = {{4, {false, true}}, {1, {true, false}}, {2, {true, true}}};
    for (const auto& c : cases) {
        TCommandFixture f;
        f.AddModel(false, CVector3D(0, 0, 0));
        f.AddModel(false, CVector3D(5, 0, 0));
        f.Attach();
        // Set after Attach as a recognisable value, so that it can be found again in the outgoing
        // record.
        f.view.FBounds[1] = 9.0f;
        std::vector<float> sent;
        TLibraryFake::Edit = [&](uint8_t* r) {
            PutInt(r, c.Mode);
            uint32_t u;
            for (int i = 0; i < 12; ++i) {
                // The record is the mode int, six floats of bounds from byte 4 and six floats of
                // the clip box from byte 28, which makes twelve floats. memcpy reads them without
                // relying on the buffer's alignment.
                std::memcpy(&u, r + 4 + 4 * i, 4);
                float v;
                std::memcpy(&v, &u, 4);
                sent.push_back(v);
            }
            // The cube at x = 0 spans -0.5 to 0.5 and lies wholly inside this box; the one at x =
            // 5 lies wholly outside.
            const float box[6] = {-1, 1, -1, 1, -1, 1};
            std::memcpy(r + 28, box, sizeof box);
        };
        (f.view.*Command("GridFragmentClipVolumeAction").Execute)();
        ASSERT_EQ(12u, sent.size());
        EXPECT_EQ(9.0f, sent[1]);
        // Index 7 is the second float of the clip box, 6 + 1, matching index 1 of the bounds.
        EXPECT_EQ(9.0f, sent[7]) << "an unset clip box goes out as the bounds";
        EXPECT_EQ(c.Mode, f.view.FClipMode);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(c.Shown[size_t(i)], f.view.FShow.GetAt(i)->GetElement(0)->IsShown()) << c.Mode << " " << i;
    }
}

TEST_F(GridViewLibraryTest, StressOptionsRecomputeTheMidSurfaceFlagStrainOptionsKeepIt)
{
    // Byte 25 goes out with both codes and comes back only from code 28.
    const struct {
        int Code;
        int Kind;
        // The value the dialog puts into byte 21. Code 28 ignores it and works the flag out from
        // the kind: 77 gives 0 although 1 came back, 90 gives 1 although 0 came back. Code 29
        // takes it as returned.
        uint8_t ReturnedMid;
        uint8_t ExpectedMid;
        uint8_t SentOptionA;
        uint8_t ReturnedOptionA;
        // With code 28 this equals the returned byte, with code 29 the sent one. Sent and returned
        // differ in every row, so the two cases cannot be confused.
        uint8_t ExpectedOptionA;
    } cases[] = {{28, 77, 1, 0, 1, 0, 0}, {28, 90, 0, 1, 0, 1, 1}, {29, 77, 1, 1, 1, 0, 1}, {29, 90, 0, 0, 0, 1, 0}};
    for (const auto& c : cases) {
        TCommandFixture f;
        f.AddModel();
        f.Attach();
        f.O().DisplayKind = 75;
        f.O().ResultOptionA = c.SentOptionA;
        // Neither 0 nor 1, so a dialog that was never opened cannot pass as one that sent a valid
        // flag.
        uint8_t sentOptionA = 0xFF;
        TLibraryFake::Edit = [&](uint8_t* r) {
            EXPECT_EQ(75, IntAt(r)) << "the window opens on the kind shown";
            sentOptionA = r[25];
            PutInt(r, c.Kind);
            PutInt(r + 8, 3); // node mapping
            r[21] = c.ReturnedMid;
            r[24] = 1;
            r[25] = c.ReturnedOptionA;
        };
        if (c.Code == 28)
            f.view.EditResultOptions();
        else
            f.view.EditFittingResultOptions(4);
        EXPECT_EQ(c.Code, TLibraryFake::Code);
        EXPECT_EQ(c.Kind, f.O().DisplayKind);
        EXPECT_EQ(3, f.O().NodeMapping);
        EXPECT_EQ(c.ExpectedMid, f.O().MidSurfaceStress) << c.Code << " " << c.Kind;
        // Byte 24 comes back as 1 in every row but is taken over only from code 29.
        EXPECT_EQ(c.Code == 29 ? 1 : 0, f.O().SurfaceExtrapolation);
        EXPECT_EQ(c.SentOptionA, sentOptionA) << c.Code << " " << c.Kind;
        EXPECT_EQ(c.ExpectedOptionA, f.O().ResultOptionA) << c.Code << " " << c.Kind;
    }
}

// The mesh's kind 3 is no result: the windows open on a kind of their own,
// and a kind they do not show is refused with a word to the user rather
// than drawn as a field of zeros.
TEST_F(GridViewLibraryTest, TheResultWindowsOpenOnTheirOwnKindsAndRefuseOthers)
{
    const struct {
        const char* Command;
        int Code;
        // The kind the window starts with when the current one is not among its own.
        int Opens;
    } cases[] = {{"GridIsomapStressAction", 28, 76}, {"GridIsomapDisplAction", 27, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        TCommandFixture f;
        f.AddModel();
        f.Attach();
        std::vector<std::string> told;
        GetViewDialogs().ShowInfo = [&](const char* text) { told.emplace_back(text); };
        f.O().DisplayKind = 3;
        int opened = 0;
        // This Edit only reads. The fake still answers 1, so the opening kind is accepted
        // unchanged and becomes the displayed one.
        TLibraryFake::Edit = [&](uint8_t* r) { opened = IntAt(r); };
        (f.view.*Command(c.Command).Execute)();
        EXPECT_EQ(c.Code, TLibraryFake::Code);
        EXPECT_EQ(c.Opens, opened);
        EXPECT_EQ(c.Opens, f.O().DisplayKind);
        EXPECT_TRUE(told.empty());

        f.O().DisplayKind = 3;
        // The dialog is accepted but returns the mesh kind 3, which neither window shows.
        TLibraryFake::Edit = [](uint8_t* r) { PutInt(r, 3); };
        (f.view.*Command(c.Command).Execute)();
        EXPECT_EQ(3, f.O().DisplayKind) << "the refused kind leaves the view as it was";
        ASSERT_EQ(1u, told.size());
        EXPECT_NE(std::string::npos, told[0].find("Вид результата 3 здесь не показывается")) << told[0];
        // The dialogs object is shared, and this callback refers to a vector that ends with the
        // loop pass, so it has to be cleared here.
        GetViewDialogs().ShowInfo = nullptr;
    }
}

TEST_F(GridViewLibraryTest, ACancelledLoadFactorDialogTakesNothingOver)
{
    TCommandFixture f;
    f.AddModel();
    f.Attach();
    f.Fit(FittingElbow);
    // The fixture saves the primary library only, so the packed one is saved and put back by hand.
    const TElementExecute packed = ElementLibraryPacked.Execute;
    ElementLibraryPacked.Execute = [](int32_t, void*, int32_t, int32_t) { return int32_t(0); };
    // The result dialog is accepted with kind 77. Only the packed library's answer of 0 cancels,
    // and it must discard that kind as well.
    TLibraryFake::Edit = [](uint8_t* r) { PutInt(r, 77); };
    f.O().DisplayKind = 3;
    f.view.EditResultOptions();
    ElementLibraryPacked.Execute = packed;
    EXPECT_EQ(3, f.O().DisplayKind);
}

TEST_F(GridViewLibraryTest, NoLibraryMeansNoDialogCommand)
{
    // With a null entry point the commands have to return before calling it and leave options and
    // shown elements as they were. TearDown puts the pointer back.
    ElementLibraryPrimary.Execute = nullptr;
    TCommandFixture f;
    f.AddModel();
    f.Attach();
    const TGridViewOptions before = f.O();
    for (const char* name : {"GridOptionsSetupAction", "GridNumberSetupAction", "GridFragmentDlgAction",
                             "GridFragmentClipVolumeAction", "GridIsomapDisplAction", "GridIsomapStressAction"})
        (f.view.*Command(name).Execute)();
    ExpectSameOptions(before, f.O());
    EXPECT_TRUE(f.view.FShow.GetAt(0)->GetElement(0)->IsShown());
}

TEST(GridViewCommands, QuickDrawAndFragmentModesToggle)
{
    TCommandFixture f;
    f.AddModel();
    f.Attach();
    std::vector<std::string> balloons;
    GetViewDialogs().TrayMessage = [&](const char* text) { balloons.emplace_back(text); };
    (f.view.*Command("GridQuickDrawNodesAction").Execute)();
    EXPECT_EQ(4, f.view.FQuickDrawMode);
    // The mode is also kept in the global view options, which outlive this view. That is why the
    // test sets the value back to 2 at its end.
    EXPECT_EQ(4, g_FEViewOptions.QuickDrawType);
    (f.view.*Command("GridFragmentFEAction").Execute)();
    EXPECT_EQ(2, f.doc.GetFragmentMode());
    EXPECT_EQ(6, f.view.MouseMode);
    // The materials are marked with the selection tool too, whatever tool was on.
    f.view.SetMouseMode(0);
    (f.view.*Command("GridFragmentMatAction").Execute)();
    EXPECT_EQ(3, f.doc.GetFragmentMode());
    EXPECT_EQ(6, f.view.MouseMode);
    (f.view.*Command("GridFragmentMatAction").Execute)();
    // Running the command of the active mode again switches fragment selection off.
    EXPECT_EQ(0, f.doc.GetFragmentMode());
    // Three fragment commands ran, taking the mode from 0 to 2, from 2 to 3 and from 3 to 0; the
    // first alone started from 0.
    EXPECT_EQ(1u, balloons.size()) << "only from fragment mode 0";
    GetViewDialogs().TrayMessage = nullptr;
    g_FEViewOptions.QuickDrawType = 2;
}

TEST(GridViewCommands, AutoScaleShowsTheNewScaleInTheCaption)
{
    TCommandFixture f;
    f.AddModel();
    f.Attach();
    f.O().DisplayKind = 10;
    f.view.DeformScale = 100.0f;
    f.view.UpdateResultCaption();
    ASSERT_NE(std::string::npos, f.view.CaptionLines.find("(Масштаб 100)"));
    // Without displacements the automatic scale is 10.
    (f.view.*Command("GridAutoMashtabAction").Execute)();
    EXPECT_FLOAT_EQ(10.0f, f.view.DeformScale);
    // The closing bracket matters: without it, the text for 10 would also be found inside the old
    // caption for 100.
    EXPECT_NE(std::string::npos, f.view.CaptionLines.find("(Масштаб 10)")) << f.view.CaptionLines;
    EXPECT_EQ(std::string::npos, f.view.CaptionLines.find("(Масштаб 100)"));
}

// Mirrored parts: one unit hexahedron each at the origin's corner (its
// node 4 at the origin, on all three planes; node 0 at (1, 1, 0)), or one
// unit shell in z = 0; each part's display nodes valued by its number.
class StitchTest : public testing::Test {
protected:
    // Places the parts on top of each other, so nodes of the same index coincide. Moving the cube
    // by 0.5 puts its corner at the origin. The display values are written after Attach, because
    // the display nodes exist only then.
    void Build(int parts, bool shell)
    {
        for (int i = 0; i < parts; ++i)
            f.AddModel(shell, shell ? CVector3D(0, 0, 0) : CVector3D(0.5f, 0.5f, 0.5f));
        f.Attach();
        for (int i = 0; i < parts; ++i)
            for (CShowNode& n : f.view.FShow.GetAt(i)->GetElement(0)->nodes)
                n.value = float(i + 1);
    }
    // Both indices count from 0, so part 0 starts with the value 1.
    float Value(int part, int node) { return f.view.FShow.GetAt(part)->GetElement(0)->nodes[size_t(node)].value; }
    TCommandFixture f;
};

TEST_F(StitchTest, MeanOrLargerOnTheChosenPlanes)
{
    Build(2, false);
    f.view.FShow.GetAt(0)->GetElement(0)->nodes[4].value = 3.0f;
    f.view.FShow.GetAt(1)->GetElement(0)->nodes[4].value = 5.0f;
    // The 1 asks for the mean and the three flags choose the planes x, y and z = 0, here x alone:
    // (3 + 5) / 2 = 4 goes to both parts.
    StitchSymmetryPlane(*f.view.FShow.GetAt(0), *f.view.FShow.GetAt(1), 1, true, false, false);
    EXPECT_FLOAT_EQ(4.0f, Value(0, 4));
    EXPECT_FLOAT_EQ(4.0f, Value(1, 4));
    // Parts 1 and 2 hold 1 and 2 at this node, so a stitch that ignored the plane would have given
    // 1.5.
    EXPECT_FLOAT_EQ(1.0f, Value(0, 6)) << "a node off the plane keeps its value";
    // The first part still holds the mean 4 and the second is raised to 5 again, so mode 2, the
    // larger value, must give 5.
    f.view.FShow.GetAt(1)->GetElement(0)->nodes[4].value = 5.0f;
    StitchSymmetryPlane(*f.view.FShow.GetAt(0), *f.view.FShow.GetAt(1), 2, true, false, false);
    EXPECT_FLOAT_EQ(5.0f, Value(0, 4));
}

TEST_F(StitchTest, PlaneToleranceIsATenThousandth)
{
    Build(2, false);
    CBaseFE* found = nullptr;
    // The element list can hold null entries, so the model's only element is searched for rather
    // than taken by index.
    for (CBaseFE* e : f.doc.GetModel(0)->elements)
        if (e != nullptr)
            found = e;
    ASSERT_NE(nullptr, found);
    CBaseFE& element = *found;
    // 0.00005 is within 0.0001 of the plane and is merged to (1 + 2) / 2 = 1.5; 0.0002 is outside
    // and keeps 1. Only the first part's nodes are moved, so the partner is found by node index,
    // not by comparing positions.
    element.GetNode(0)->SetCoords(0.00005f, 9, 9);
    element.GetNode(1)->SetCoords(0.0002f, 9, 9);
    StitchSymmetryPlane(*f.view.FShow.GetAt(0), *f.view.FShow.GetAt(1), 1, true, false, false);
    EXPECT_FLOAT_EQ(1.5f, Value(0, 0));
    EXPECT_FLOAT_EQ(1.0f, Value(0, 1));
}

TEST_F(StitchTest, ShellsMergeBothSurfacesOfEveryNode)
{
    Build(2, true);
    // Shell nodes 0 and 2 lie on x = 0: display nodes 0, 1, 4 and 5.
    StitchSymmetryPlane(*f.view.FShow.GetAt(0), *f.view.FShow.GetAt(1), 1, true, false, false);
    // A shell node k has the display nodes 2k and 2k + 1, one for each surface. Both are averaged:
    // (1 + 2) / 2 = 1.5.
    for (int d : {0, 1, 4, 5})
        EXPECT_FLOAT_EQ(1.5f, Value(0, d)) << d;
    for (int d : {2, 3, 6, 7})
        EXPECT_FLOAT_EQ(1.0f, Value(0, d)) << d;
}

TEST_F(StitchTest, PairingsOfTeeFourAndEightParts)
{
    // Node 4 of every part lies on all three planes, so every pair in turn
    // averages it: the order of the pairs decides the result.
    const struct {
        const char* Name;
        void (*Stitch)(CShow&, int);
        // Pairs that name a part beyond this count are skipped. With three parts, (1,2) gives 1.5
        // and 1.5, then (2,3) gives (1.5 + 3) / 2 = 2.25, and part 1 keeps 1.5.
        int Parts;
        // For the full tee, 1, 2, 3, 4 become 1.5, 1.5, 3.5, 3.5 after the first two pairs, and
        // the crossing pairs give 2.5 everywhere. With five of eight parts, the first four reach
        // 2.5, then part 1 meets part 5: (2.5 + 5) / 2 = 3.75.
        std::vector<float> Expected;
    } cases[] = {
        // (1,2) (3,4) (1,4) (2,3)
        {"tee", StitchTeeParts, 4, {2.5f, 2.5f, 2.5f, 2.5f}},
        {"four", StitchFourParts, 4, {2.5f, 2.5f, 2.5f, 2.5f}},
        {"four of three parts", StitchFourParts, 3, {1.5f, 2.25f, 2.25f}},
        {"eight of five parts", StitchEightParts, 5, {3.75f, 2.5f, 2.5f, 2.5f, 3.75f}},
    };
    for (const auto& c : cases) {
        TCommandFixture fixture;
        for (int i = 0; i < c.Parts; ++i)
            fixture.AddModel(false, CVector3D(0.5f, 0.5f, 0.5f));
        fixture.Attach();
        for (int i = 0; i < c.Parts; ++i)
            fixture.view.FShow.GetAt(i)->GetElement(0)->nodes[4].value = float(i + 1);
        c.Stitch(fixture.view.FShow, 1);
        for (int i = 0; i < c.Parts; ++i)
            EXPECT_FLOAT_EQ(c.Expected[size_t(i)], fixture.view.FShow.GetAt(i)->GetElement(0)->nodes[4].value)
                << c.Name << " part " << i + 1;
    }
}

} // namespace

namespace {

// The packed-buffer library as the tests answer it.
struct TPackedFake {
    static inline int32_t Code = 0;
    static inline std::function<void(CByteBuffer&)> Edit;
    static int32_t Execute(int32_t code, void* data, int32_t, int32_t)
    {
        Code = code;
        // Wraps the caller's own block, so what Edit writes is what the view reads back. The
        // buffer is rewound first so that Edit starts at the beginning of the record.
        CByteBuffer buffer(static_cast<uint8_t*>(data));
        buffer.Rewind();
        if (Edit)
            Edit(buffer);
        return 1;
    }
};

// The counterpart of the fixture above for the packed library: the pointer is exchanged for one
// test and restored afterwards.
class GridViewPackedTest : public testing::Test {
protected:
    void SetUp() override
    {
        saved = ElementLibraryPacked.Execute;
        ElementLibraryPacked.Execute = &TPackedFake::Execute;
        TPackedFake::Edit = nullptr;
    }
    void TearDown() override { ElementLibraryPacked.Execute = saved; }
    TElementExecute saved = nullptr;
};

TEST_F(GridViewPackedTest, TheLoadDisplayShowsTheFirstVariantWithAFactor)
{
    // The first non-zero factor picks the variant, and the variant picks the display kind: 0 gives
    // 5, 1 gives 6, and 2 gives 4. With no factor at all the view goes to variant 4 and kind 4.
    const struct {
        std::vector<float> Factors;
        int Variant;
        int Kind;
    } cases[] = {{{0, 0, 1}, 2, 4}, {{1, 0}, 0, 5}, {{0, 1}, 1, 6}, {{0, 0, 0, 0}, 4, 4}};
    for (const auto& c : cases) {
        TCommandFixture f;
        f.AddModel();
        f.Attach();
        f.Fit(FittingElbow);
        f.fitting.FullLoading = false;
        TPackedFake::Edit = [&](CByteBuffer& b) {
            int32_t kind = 0;
            b.Read(kind);
            EXPECT_EQ(FittingElbow, kind);
            // The record opens with the fitting's kind on the way out, but the answer is ten
            // factors written from the start of the same block, hence the second rewind.
            b.Rewind();
            for (int i = 0; i < 10; ++i)
                b.Write(i < int(c.Factors.size()) ? c.Factors[size_t(i)] : 0.0f);
        };
        (f.view.*Command("GridShowNagrAction").Execute)();
        EXPECT_EQ(19, TPackedFake::Code);
        EXPECT_EQ(c.Variant, f.view.FLoadVariant);
        EXPECT_EQ(c.Kind, f.O().DisplayKind);
        EXPECT_EQ(1, f.O().ShowLoads);
        EXPECT_EQ(0.0f, f.view.DeformScale);
    }
}

TEST_F(GridViewPackedTest, TheStrengthRecordGoesOutInOrderAndShowsTheChosenItem)
{
    TCommandFixture f;
    f.AddModel();
    f.Attach();
    f.Fit(FittingElbow);
    f.fitting.NormCode = 302;
    // Two items, so that the choice of index 1 differs from the index 0 sent out. The second gets
    // a kind the norm accepts.
    f.fitting.ResultItems.resize(2);
    f.fitting.ResultItems[1].Kind = 13;
    f.fitting.ResultItems[1].SetCaption("Местные");
    f.fitting.Seismic.push_back(std::make_unique<SEISM_LOAD1>(1));
    f.fitting.Seismic.back()->ActionKind = 21;
    f.fitting.Statics.push_back(std::make_unique<STAC_LOAD1>());
    f.fitting.Statics.back()->StageCode = 1;
    f.O().DisplayKind = 77;
    TPackedFake::Edit = [](CByteBuffer& b) {
        int32_t norm = 0, code2 = 0, model = 0, count = 0, key = 0, item = 0;
        uint8_t flag = 0, point = 0;
        b.Read(norm);
        b.Read(code2);
        b.Read(model);
        b.Read(flag);
        b.Read(point);
        EXPECT_EQ(302, norm);
        EXPECT_EQ(0, model); // a shell model has no layers
        EXPECT_EQ(0, flag);
        EXPECT_EQ(1, point); // a case of stage 1
        b.Read(count);
        ASSERT_EQ(2, count);
        TResultItem read;
        // Unpacking both items is what moves the buffer on to the action count behind them, so a
        // mismatch in the item layout would also spoil the reads that follow.
        read.UnpackFromBuffer(b);
        read.UnpackFromBuffer(b);
        EXPECT_EQ(13, read.Kind);
        b.Read(count);
        ASSERT_EQ(1, count);
        b.Read(key);
        EXPECT_EQ(21, key); // the action's kind, an accelerogram
        b.Read(item);
        EXPECT_EQ(0, item);
        // The library chooses item 1 and kind 129 in place.
        b.Rewind();
        int32_t skip = 0;
        uint8_t skipByte = 0;
        // Passes the same fields again without checking them: three ints, two bytes and the item
        // count, then both items, then the action count and its one key. The next two ints are the
        // chosen item and the kind.
        b.Read(skip), b.Read(skip), b.Read(skip), b.Read(skipByte), b.Read(skipByte), b.Read(skip);
        read.UnpackFromBuffer(b);
        read.UnpackFromBuffer(b);
        b.Read(skip), b.Read(skip);
        b.Write(int32_t(1));
        b.Write(int32_t(129));
    };
    (f.view.*Command("GridStrengthAction").Execute)();
    EXPECT_EQ(30, TPackedFake::Code);
    EXPECT_EQ(129, f.O().DisplayKind);
    EXPECT_EQ(1, f.view.FLoadFactors.SelectionWord2);
    // The list holds indices into ResultItems: the item of kind 13 is listed and the first, left
    // at its initial kind, is not.
    EXPECT_EQ(std::vector<int>{1}, f.fitting.StrengthItems);
    // Kind 13 passes only the norm's second test: stresses keep their unit.
    EXPECT_EQ(GetModelUnitGroup(4), f.view.FLegendUnit);
    // Relative values are ratios, so after the item is shown again the legend has no unit.
    f.view.FOptions.RelativeValues = 1;
    f.view.ShowStrengthItem();
    EXPECT_EQ(nullptr, f.view.FLegendUnit);
}

// A block the library gives back with more items than it holds is refused
// aloud, and the view keeps its choice.
TEST_F(GridViewPackedTest, AShortStrengthBlockIsToldAndNothingIsTaken)
{
    TCommandFixture f;
    f.AddModel();
    f.Attach();
    f.Fit(FittingElbow);
    f.O().DisplayKind = 77;
    // A value the view would not have by chance, so that a partly accepted answer would be seen.
    f.view.FLoadFactors.SelectionWord2 = 3;
    TPackedFake::Edit = [](CByteBuffer& b) {
        int32_t skip = 0;
        uint8_t skipByte = 0;
        // Three ints and two bytes, 14 bytes in all, stand before the item count.
        b.Read(skip), b.Read(skip), b.Read(skip), b.Read(skipByte), b.Read(skipByte);
        b.Write(int32_t(1000)); // the item count
    };
    // The unpacking runs off the block and throws out of the command. The options and the
    // selection must not have been touched by then.
    try {
        (f.view.*Command("GridStrengthAction").Execute)();
        ADD_FAILURE() << "the short block passed";
    } catch (const CTextError& error) {
        EXPECT_TEXT_EQ("Не достаточная длина буфера", error.what());
    }
    EXPECT_EQ(30, TPackedFake::Code);
    EXPECT_EQ(77, f.O().DisplayKind);
    EXPECT_EQ(3, f.view.FLoadFactors.SelectionWord2);
}

} // namespace

namespace {

TEST_F(GridViewLibraryTest, TheLoadValueDialogOfTheFittingsKindEditsItsCurrentCase)
{
    // The dialog makes the same edit for both answers, so the difference in the results comes from
    // the answer alone.
    for (const int32_t answer : {0, 1}) {
        TCommandFixture f;
        f.AddModel();
        f.Attach();
        TOrvElbow elbow;
        // One listed case, left at its initial pressure of 1, is enough to tell the list from the
        // fitting's current case.
        elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
        f.doc.Fitting = &elbow;
        TLibraryFake::Answer = answer;
        TLibraryFake::Edit = [](uint8_t* r) {
            // Reads the raw record through the load list layout for the elbow's case type. The
            // listed cases and the current case are separate there, and only the current one is
            // edited.
            auto* record = reinterpret_cast<TLoadListImage<1>*>(r);
            EXPECT_EQ(1, record->StaticLoads.Count);
            record->Current.Head.Pressure = 4.0f;
        };
        (f.view.*Command("GridSelLoadValueAction").Execute)();
        EXPECT_EQ(22, TLibraryFake::Code);
        // The elbow's own case takes the answer; the listed one stays.
        EXPECT_FLOAT_EQ(answer != 0 ? 4.0f : 1.0f, elbow.CurrentLoad.Pressure) << answer;
        EXPECT_FLOAT_EQ(1.0f, elbow.StaticLoads[0]->Pressure) << answer;
        EXPECT_EQ(answer != 0, f.doc.IsModified()) << answer;
        // The tee's and the reducer's dialogs are not for an elbow.
        TLibraryFake::Code = 0;
        f.view.EditTeeLoadCase();
        f.view.EditTwoEndLoadCase();
        EXPECT_EQ(0, TLibraryFake::Code);
    }
}

} // namespace

namespace {

TEST(GridViewCommands, FragmentCommandsShowHideInvertAndKeepTheFirstSuperElement)
{
    const struct {
        const char* Name;
        // Shown states before and after the command. The starting states are mixed, so a command
        // that did nothing would fail; the last row starts with the first element hidden to show
        // that the fragment command brings it back.
        std::vector<bool> Before, After;
    } cases[] = {
        {"GridFragmentHideAllAction", {true, false, true}, {false, false, false}},
        {"GridFragmentShowAllAction", {true, false, false}, {true, true, true}},
        {"GridFragmentInveAction", {true, false, true}, {false, true, false}},
        {"GridFragmentCalcFragAction", {false, true, true}, {true, false, false}},
    };
    for (const auto& c : cases) {
        TCommandFixture f;
        for (int i = 0; i < 3; ++i)
            f.AddModel(false, CVector3D(2.0f * float(i), 0, 0));
        f.Attach();
        // A non-zero mode is set first, because otherwise a command that resets it would look the
        // same as one that leaves it.
        f.doc.SetFragmentMode(2);
        for (int i = 0; i < 3; ++i)
            f.view.FShow.GetAt(i)->GetElement(0)->SetShown(c.Before[size_t(i)], false);
        (f.view.*Command(c.Name).Execute)();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.After[size_t(i)], f.view.FShow.GetAt(i)->GetElement(0)->IsShown()) << c.Name << " " << i;
        EXPECT_TRUE(f.doc.IsModified()) << c.Name;
        // Hiding or showing everything also ends fragment selection; inverting and keeping the
        // first superelement leave mode 2 in force.
        const bool clearsMode = std::strcmp(c.Name, "GridFragmentHideAllAction") == 0 ||
                                std::strcmp(c.Name, "GridFragmentShowAllAction") == 0;
        EXPECT_EQ(clearsMode ? 0 : 2, f.doc.GetFragmentMode()) << c.Name;
    }
}

TEST_F(GridViewLibraryTest, ColourSettingsGoToTheScaleOrTheBands)
{
    // Display kinds 3, 5 and 6 open the colour scale dialog with code 5; kinds 2 and 77 open the
    // bands dialog with code 4.
    const struct {
        int Kind;
        int Code;
    } cases[] = {{3, 5}, {5, 5}, {6, 5}, {2, 4}, {77, 4}};
    for (const auto& c : cases) {
        TCommandFixture f;
        f.AddModel();
        f.Attach();
        f.O().DisplayKind = c.Kind;
        void* seen = nullptr;
        // Keeps the address rather than the contents: the library must get the view's own scale or
        // bands object and edit it in place, not a copy.
        TLibraryFake::Edit = [&](uint8_t* r) { seen = r; };
        (f.view.*GridCommandTable[21].Execute)();
        EXPECT_EQ(c.Code, TLibraryFake::Code) << c.Kind;
        EXPECT_EQ(c.Code == 5 ? static_cast<void*>(&f.view.ColorScale) : static_cast<void*>(&f.view.ColorBands), seen)
            << c.Kind;
    }
}

} // namespace
