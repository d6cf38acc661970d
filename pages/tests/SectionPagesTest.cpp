// The non-circular section, rigid element and general segment pages docked
// over placed segments: the section program's answer, the catalogue row,
// the weight from a density, the angle's range and the casing diameter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AttributeBox.h"
#include "DataLaunchers.h"
#include "ElementSheet.h"
#include "BlockRows.h"
#include "FloatEdit.h"
#include "Ground.h"
#include "Item.h"
#include "Nkolc.h"
#include "NkolcPage.h"
#include "PageTestFixture.h"
#include "Pipe.h"
#include "PipeHardDlg.h"
#include "QtText.h"
#include "Rigid.h"
#include "ResultGlobals.h"
#include "RigidPages.h"
#include "SegmentTestSupport.h"
#include "TempFolder.h"
#include "UndoRecord.h"

namespace {

// A run of three legs: two non-circular sections and a rigid element.
class SectionPagesTest : public PageTest {
protected:
    // Swaps the segments of the first three sections for two TNkolc and one TRigid, then gives the
    // sections known values. The tests rely on the order: Profiles[0] and Profiles[1] are sections
    // 0 and 1, the rigid element is section 2.
    void SetUp() override
    {
        PageTest::SetUp();
        SetModalDialogs(&modal);
        // The Temp folder is turned to the fixture's own folder, which is where Output() looks for
        // the result file.
        setenv(TempFolderVariable, Folder.c_str(), 1);
        // Environment variables belong to the process and outlive a test, so settings left by an
        // earlier one are removed.
        unsetenv("KESTRUNE_FAKE_TEXT");
        unsetenv("KESTRUNE_FAKE_EXIT");
        unsetenv("KESTRUNE_FAKE_LOG");
        unsetenv("KESTRUNE_FAKE_TOUCH");
        SiblingProgramFolder = KESTRUNE_FAKE_SIBLINGS;
        for (int i = 0; i < 3; ++i) {
            TSection* section = Run->GetSection(i);
            TSegment* segment = i < 2 ? static_cast<TSegment*>(new TNkolc()) : new TRigid();
            // The old segment is deleted before its pointer is overwritten, and the section is
            // relinked only once the new one is in place.
            delete section->Segment;
            section->Segment = segment;
            section->RelinkElements();
            segment->SetVariantCount(1);
        }
        // The run's segment list and geometry still describe the replaced segments until both are
        // rebuilt.
        Run->RebuildSegmentList();
        Run->UpdateGeometry();
        for (int i = 0; i < 2; ++i) {
            auto* profile = static_cast<TNkolc*>(Run->GetSection(i)->Segment);
            // The areas differ on purpose, 0.001 and 0.002, so a page over both sections has no
            // common area, while the other values set here agree.
            profile->Area = 0.001f * static_cast<float>(i + 1);
            profile->Ix = profile->Iy = profile->Ik = 1e-6f;
            profile->ShearX = profile->ShearY = 1.2f;
            Profiles.push_back(profile);
        }
    }
    // The program folder, the Temp variable and the dialogs are global, and modal is a member of
    // the fixture, so they are reset before the base class tears down.
    void TearDown() override
    {
        SiblingProgramFolder.clear();
        unsetenv(TempFolderVariable);
        SetModalDialogs(nullptr);
        PageTest::TearDown();
    }
    // Selects the segments, merges them into one temporary copy and loads a page from it. The
    // selection must not be empty, as its first segment is the base of the merge.
    template <class Page, class T> Page* DockOn(const std::vector<T*>& selected)
    {
        document.ClearSelection();
        for (T* segment : selected)
            document.SelectSegment(segment);
        auto* page = new Page();
        // Owned holds one page at a time, so a page from an earlier call must not be used after
        // the next one.
        Owned.reset(page);
        EXPECT_TRUE(page->InitRows());
        T merged;
        merged.SetVariantCount(document.LoadVariants.GetCount());
        merged.AssignGiven(selected[0]);
        // The qualified calls repeat the copy and the comparison for the TSegment part, so the
        // fields shared by all segments are merged along with those of T.
        merged.TSegment::AssignGiven(selected[0]);
        for (T* other : selected) {
            merged.MarkDifferences(other);
            merged.TSegment::MarkDifferences(other);
        }
        page->LoadFromElement(&merged);
        page->GetSoilCopy()->GrnExist = 0;
        EXPECT_TRUE(page->Refresh());
        page->resize(400, 800);
        page->show();
        return page;
    }
    // Looked up anew on each call; the cast holds because SetUp put a TRigid into section 2.
    TRigid* Rigid() { return static_cast<TRigid*>(Run->GetSection(2)->Segment); }
    // The name is appended without a separator, so Folder has to end with one.
    std::string Output() const { return Folder + "NarvelOut.txt"; }

    TScriptedDialogs modal;
    std::vector<TNkolc*> Profiles;
};

TEST_F(SectionPagesTest, TheSectionProgramsAnswerIsTakenOnlyAfterASuccessfulEnd)
{
    // An answer counts only when the exit code is 1 and this run wrote the file; 0 is a failure
    // even with a good file. The cases vary one condition at a time.
    struct {
        const char* Name;
        const char* Exit;
        const char* Text; // null: no result file
        bool Stale;       // a file of an earlier run lies in the Temp folder
        bool Taken;
    } cases[] = {
        {"F and Ix only", "1", "F = 2.500000000e-03\nIx = 4.000000000e-06\n", false, true},
        {"exit code 0", "0", "F = 2.500000000e-03\nIx = 4.000000000e-06\n", false, false},
        {"no result file", "1", nullptr, false, false},
        {"an old file is not this run's", "1", nullptr, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // SetUp gives the sections different areas. Making them equal lets one expected value,
        // 1e-3, serve both when the answer is refused.
        Profiles[0]->Area = Profiles[1]->Area = 0.001f;
        Profiles[0]->Ix = Profiles[1]->Ix = 1e-6f;
        TNkolcPage* page = DockOn<TNkolcPage>(Profiles);
        setenv("KESTRUNE_FAKE_EXIT", c.Exit, 1);
        if (c.Text != nullptr)
            setenv("KESTRUNE_FAKE_TEXT", c.Text, 1);
        else
            unsetenv("KESTRUNE_FAKE_TEXT");
        // The old file holds an area of 0.9, which matches neither expected value, so reading it
        // by mistake would show at once.
        if (c.Stale)
            std::ofstream(Output()) << "F = 9.0e-01\n";
        const int steps = Steps();
        EXPECT_EQ(c.Taken, page->RunSectionProgram());
        // The file has to be gone after a failed run as well, and the old one too, or a later run
        // could take it for its own.
        EXPECT_FALSE(std::filesystem::exists(Output())) << "the result file is removed";
        EXPECT_EQ(steps + (c.Taken ? 1 : 0), Steps());
        for (TNkolc* profile : Profiles) {
            // F goes to Area and Ix to Ix without scaling, as the program already answers in the
            // model's units.
            EXPECT_FLOAT_EQ(c.Taken ? 2.5e-3f : 1e-3f, profile->Area);
            EXPECT_FLOAT_EQ(c.Taken ? 4e-6f : 1e-6f, profile->Ix);
            EXPECT_FLOAT_EQ(1e-6f, profile->Iy) << "a value not in the file stays";
            EXPECT_FLOAT_EQ(1.2f, profile->ShearX);
        }
        if (c.Taken) {
            document.Undo();
            EXPECT_FLOAT_EQ(1e-3f, Profiles[0]->Area) << "one undo step";
        }
    }
    // The folder does not exist, so the program cannot start; TearDown clears the path again.
    SiblingProgramFolder = Folder + "nowhere/";
    TNkolcPage* page = DockOn<TNkolcPage>(Profiles);
    EXPECT_FALSE(page->RunSectionProgram()) << "a program that does not start changes nothing";
}

TEST_F(SectionPagesTest, ACatalogueRowComesInTheModelsUnitsAsOneStep)
{
    TNkolc row;
    row.Qmat = 25.1f;
    row.Area = 32.0f;
    row.Ix = 2550.0f;
    // The catalogue's units are scaled in place: weight 25.1 * 9.81 / 1000 = 0.246231, area 32 /
    // 10^4 = 0.0032, moment of inertia 2550 / 10^8 = 2.55e-5.
    ConvertNkolcCatalogueValues(row);
    EXPECT_NEAR(0.246231, row.Qmat, 1e-6);
    EXPECT_NEAR(0.0032, row.Area, 1e-9);
    EXPECT_NEAR(2.55e-5, row.Ix, 1e-11);

    // The stored row counts from 1 and the request from 0: 3 opens the catalogue at row 2, the
    // answer 6 is stored as 7, and the next request opens at 6.
    LastChosenSectionRow = 3;
    std::vector<int> opened;
    modal.DetailSort = [&opened](TDetailSortRequest& request) {
        EXPECT_EQ(18, request.Kind);
        opened.push_back(request.InitialRow);
        auto* target = dynamic_cast<TNkolc*>(request.Target);
        // False acts as a cancelled dialog, so a target of the wrong type would fail the checks
        // below instead of being dereferenced.
        if (target == nullptr)
            return false;
        target->Qmat = 25.1f;
        target->Area = 32.0f;
        target->Ix = target->Iy = target->Ik = 100.0f;
        target->ShearX = target->ShearY = 1.5f;
        request.InitialRow = 6;
        return true;
    };
    TNkolcPage* page = DockOn<TNkolcPage>(Profiles);
    const int steps = Steps();
    EXPECT_TRUE(page->ChooseFromCatalogue());
    EXPECT_EQ(7, LastChosenSectionRow);
    EXPECT_EQ(steps + 1, Steps());
    for (TNkolc* profile : Profiles) {
        EXPECT_NEAR(0.0032, profile->Area, 1e-9);
        EXPECT_NEAR(1e-6, profile->Ik, 1e-12);
        EXPECT_FLOAT_EQ(1.5f, profile->ShearY);
    }
    EXPECT_NEAR(0.0032, page->GetNkolcCopy()->Area, 1e-9) << "the page shows the row";
    // True tells that a row was chosen, not that the model changed; the undo count shows the
    // difference.
    EXPECT_TRUE(page->ChooseFromCatalogue());
    EXPECT_EQ(steps + 1, Steps()) << "the same row again changes nothing";
    EXPECT_EQ((std::vector<int>{2, 6}), opened) << "the catalogue opens at the row chosen last";
    document.Undo();
    // One undo gives the second section its own area back, 0.002, although the row had made both
    // equal.
    EXPECT_FLOAT_EQ(2e-3f, Profiles[1]->Area);
    // The row is global, so it goes back to 0 for the tests that follow.
    LastChosenSectionRow = 0;
}

TEST_F(SectionPagesTest, TheWeightFromADensityIsOneStepWithTheDensity)
{
    TNkolcPage* page = DockOn<TNkolcPage>(Profiles);
    float proposed = 0.0f;
    float answer = 7.85f;
    // The script captures answer by reference, so changing that variable later changes what the
    // dialog returns.
    modal.Rho = [&](TRhoDlgData& data) {
        EXPECT_EQ("Погонный вес материала перехода", data.Caption);
        proposed = data.Value;
        data.Value = answer;
        return true;
    };
    // The density is set after docking and on the first section only, so the proposed 2.7 has to
    // come from that section.
    Profiles[0]->RhoMat = 2.7f;
    const int steps = Steps();
    EXPECT_TRUE(page->EditWeight());
    EXPECT_FLOAT_EQ(2.7f, proposed) << "the first section's density is proposed";
    EXPECT_EQ(steps + 1, Steps());
    for (TNkolc* profile : Profiles) {
        EXPECT_FLOAT_EQ(7.85f, profile->RhoMat);
        // Each section keeps its own area in the product: 9.81 * 7.85 * 0.001 = 0.0770085 for the
        // first and 0.154017 for the second.
        EXPECT_NEAR(9.81 * 7.85 * profile->Area, profile->Qmat, 1e-6);
    }
    document.Undo();
    EXPECT_FLOAT_EQ(2.7f, Profiles[0]->RhoMat) << "the density goes back with the weight";
    EXPECT_FLOAT_EQ(0.0f, Profiles[1]->Qmat);

    // This bit pattern is a NaN, the mark of a value not given. Such an answer is refused, and no
    // step follows the undone one.
    answer = std::bit_cast<float>(0x7FFFFFFF); // an empty density
    EXPECT_FALSE(page->EditWeight());
    EXPECT_EQ(steps, Steps());
}

// Kept results end the catalogue and weight operations with false, and the
// model, the page's copy and the undo list stay as they were.
TEST_F(SectionPagesTest, KeptResultsRefuseTheCatalogueRowAndTheWeight)
{
    // The document's path and the result set share the base name proj, and both must be in place
    // before LoadResults.
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    // Without loaded results there would be no question to refuse, and the rest of the test would
    // prove nothing.
    ASSERT_NE(nullptr, StaticResults);
    modal.DetailSort = [](TDetailSortRequest& request) {
        auto* target = dynamic_cast<TNkolc*>(request.Target);
        if (target == nullptr)
            return false;
        target->Qmat = 25.1f;
        target->Area = 32.0f;
        target->Ix = target->Iy = target->Ik = 100.0f;
        target->ShearX = target->ShearY = 1.5f;
        return true;
    };
    modal.Rho = [](TRhoDlgData& data) {
        data.Value = 2.7f;
        return true;
    };
    TNkolcPage* page = DockOn<TNkolcPage>(Profiles);
    // The areas of the two sections differ, so the copy holds the not-given mark here. It is a NaN
    // and never equals itself, which is why the checks below compare bits.
    const float areaBefore = page->GetNkolcCopy()->Area;
    const float weightBefore = page->GetNkolcCopy()->Qmat;
    const float density = Profiles[0]->RhoMat;
    // The script answers 2.7, so a section that already had this density could not show that the
    // refusal worked.
    ASSERT_NE(2.7f, density);
    const int steps = Steps();
    // The answer is set again before each operation, so each question gets its own No.
    shell.Answers = {IDNO};
    EXPECT_FALSE(page->ChooseFromCatalogue());
    shell.Answers = {IDNO};
    EXPECT_FALSE(page->EditWeight());
    EXPECT_EQ(2u, shell.Questions.size()) << "each operation asked once";
    EXPECT_EQ(steps, Steps());
    // The copy as it was: the differing areas still not given, no weight.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(areaBefore), std::bit_cast<std::uint32_t>(page->GetNkolcCopy()->Area));
    EXPECT_FLOAT_EQ(1e-6f, page->GetNkolcCopy()->Ix);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(weightBefore), std::bit_cast<std::uint32_t>(page->GetNkolcCopy()->Qmat));
    for (TNkolc* profile : Profiles) {
        EXPECT_FLOAT_EQ(1e-6f, profile->Ix);
        EXPECT_FLOAT_EQ(1.2f, profile->ShearX);
        EXPECT_FLOAT_EQ(0.0f, profile->Qmat);
        EXPECT_FLOAT_EQ(density, profile->RhoMat);
    }
    ASSERT_NE(nullptr, StaticResults) << "the results are kept";
    // The results are global and would otherwise still be loaded when the next test starts.
    document.DestroyAllResults();
}

// A load variant other than 0 marks the distributed-load rows with its number
// and binds them to that variant's loads.
TEST_F(SectionPagesTest, TheDistributedLoadFollowsTheCurrentVariant)
{
    while (document.LoadVariants.GetCount() < 2)
        document.AddLoadVariant("Второй", 0, nullptr);
    for (TNkolc* profile : Profiles) {
        // The second record has to exist before Loads[1] is written.
        profile->SetVariantCount(2);
        profile->Loads[0].PipeQ3 = -1.0f;
        profile->Loads[1].PipeQ3 = -2.5f;
    }
    // The variant is chosen before docking, since the captions and the bound load record depend on
    // it.
    document.CurrentVariant = 1;
    TNkolcPage* page = DockOn<TNkolcPage>(Profiles);
    CItem* header = page->AttributeBox->FindItemByName("Распределенная нагрузка (1)");
    ASSERT_NE(nullptr, header);
    // The lookup compares whole names, so the plain caption is not found while the header carries
    // the suffix.
    EXPECT_EQ(nullptr, page->AttributeBox->FindItemByName("Распределенная нагрузка"));
    CItem* z = page->AttributeBox->FindItemByName("По оси Z (1)");
    ASSERT_NE(nullptr, z) << "the rows carry the variant too";
    // The text is parsed, so its number of decimals does not matter; -2.5 is exact in binary and
    // can be compared directly.
    EXPECT_EQ(-2.5, std::stod(z->GetText()));
    Type(page, z, "-4");
    for (TNkolc* profile : Profiles) {
        EXPECT_FLOAT_EQ(-4.0f, profile->Loads[1].PipeQ3);
        EXPECT_FLOAT_EQ(-1.0f, profile->Loads[0].PipeQ3) << "variant 0 untouched";
    }
    document.CurrentVariant = 0;
}

// Embedded, the weight comes from the page's own area and stays in the page.
TEST_F(SectionPagesTest, EmbeddedTheWeightIsTheDensityTimesThePagesArea)
{
    // The page is loaded straight from one element, without DockOn, so no selection or merged copy
    // takes part.
    auto* page = new TNkolcPage();
    Owned.reset(page);
    page->SetEmbedded(true);
    ASSERT_TRUE(page->InitRows());
    // The second section of the run, with its material, as a new element's dialog would show it.
    // A section of the run whose every material value lies inside its row's
    // range, as a new element's dialog would be given one.
    TNkolc& fresh = *Profiles[1];
    fresh.Diso = 530.0f;
    // The loop steps from Er to Puass as through an array, so these fields must stay consecutive
    // floats in the declaration; a member of another type between them would be overwritten.
    for (float* value = &fresh.Er; value <= &fresh.Puass; ++value)
        *value = 0.4f;
    fresh.Loads[0].Resource = 100000.0f;
    page->LoadFromElement(&fresh);
    page->GetSoilCopy()->GrnExist = 0;
    ASSERT_TRUE(page->Refresh());
    // -1 is never a proposal, so reading 0 later also proves that the dialog was opened.
    float proposed = -1.0f;
    modal.Rho = [&proposed](TRhoDlgData& data) {
        proposed = data.Value;
        data.Value = 7.85f;
        return true;
    };
    const int steps = Steps();
    EXPECT_TRUE(page->EditWeight());
    EXPECT_FLOAT_EQ(0.0f, proposed) << "embedded, no density is proposed";
    // 0.002 is the area of the second section, which the page was loaded from: 9.81 * 7.85 * 0.002
    // = 0.154017. The row's text is rounded for display and gets the wider tolerance.
    EXPECT_NEAR(9.81 * 7.85 * 0.002, page->GetNkolcCopy()->Qmat, 1e-6);
    CItem* weight = page->AttributeBox->FindItemById(TNkolcPage::WeightId);
    ASSERT_NE(nullptr, weight);
    EXPECT_NEAR(9.81 * 7.85 * 0.002, std::stod(weight->GetText()), 1e-3);
    EXPECT_EQ(steps, Steps());
    for (TNkolc* profile : Profiles)
        EXPECT_FLOAT_EQ(0.0f, profile->Qmat) << "the model changes only on OK";
}

TEST_F(SectionPagesTest, TheAngleKeepsToHalfATurnAndTheCasingAsksNothing)
{
    TNkolcPage* page = DockOn<TNkolcPage>(Profiles);
    CItem* angle = page->AttributeBox->FindItemByName("Угол поворота локальных осей вокруг Z'");
    ASSERT_NE(nullptr, angle);
    EXPECT_STREQ("град", angle->GetUnits());
    // The limit itself is accepted, and in degrees the typed number is stored as it is. The next
    // entry, 180.5, is refused and leaves 180 in the model.
    Type(page, angle, "180");
    EXPECT_FLOAT_EQ(180.0f, Profiles[1]->Angle);
    dialogs.Balloons.clear();
    Type(page, angle, "180.5");
    EXPECT_FLOAT_EQ(180.0f, Profiles[1]->Angle);
    // An assertion rather than an expectation, because back() on an empty list is undefined.
    ASSERT_FALSE(dialogs.Balloons.empty());
    EXPECT_NE(std::string::npos, dialogs.Balloons.back().find("Нарушение диапазона")) << dialogs.Balloons.back();
    CItem* loads = page->AttributeBox->FindItemByName("Распределенная нагрузка");
    ASSERT_NE(nullptr, loads) << "variant 0 shows the plain caption";

    CItem* casing = page->AttributeBox->FindItemById(TNkolcPage::CasingId);
    ASSERT_NE(nullptr, casing);
    EXPECT_EQ(0, casing->Code) << "the casing takes part in no result";
    Type(page, casing, "530");
    EXPECT_FLOAT_EQ(530.0f, Profiles[0]->Diso);
}

TEST_F(SectionPagesTest, TheRigidPageShowsTheCasingAndTheGeneralPageTheSharedBlock)
{
    Rigid()->Diso = 530.0f;
    // The vector type is written out because T cannot be deduced from a bare braced list.
    TRigidPage* page = DockOn<TRigidPage>(std::vector<TRigid*>{Rigid()});
    CItem* casing = page->AttributeBox->FindItemById(TRigidPage::CasingId);
    ASSERT_NE(nullptr, casing);
    EXPECT_STREQ("Диаметр кожуха (для б/к прокладки)", casing->GetName());
    EXPECT_STREQ("530", casing->GetText());
    EXPECT_EQ(0, casing->Code);
    const int steps = Steps();
    Type(page, casing, "600");
    EXPECT_FLOAT_EQ(600.0f, Rigid()->Diso);
    EXPECT_EQ(steps + 1, Steps());
    dialogs.Balloons.clear();
    // The lower limit is exclusive here, unlike that of the angle: 0 is refused and 600 stays.
    Type(page, casing, "0");
    EXPECT_FLOAT_EQ(600.0f, Rigid()->Diso) << "0 is refused";
    EXPECT_FALSE(dialogs.Balloons.empty());

    // Two rigid elements of different casings show the row empty.
    TSuperElement* other = AddRun(2, 3, 4, 1);
    TSection* place = other->GetSection(0);
    // The same order as in SetUp: delete, replace, relink, then rebuild the run's list and
    // geometry.
    delete place->Segment;
    auto* second = new TRigid();
    place->Segment = second;
    place->RelinkElements();
    second->SetVariantCount(1);
    other->RebuildSegmentList();
    other->UpdateGeometry();
    second->Diso = 720.0f;
    // Docking replaces the page, so the casing row of the earlier one is no longer valid and is
    // looked up again.
    page = DockOn<TRigidPage>(std::vector<TRigid*>{Rigid(), second});
    casing = page->AttributeBox->FindItemById(TRigidPage::CasingId);
    ASSERT_NE(nullptr, casing);
    EXPECT_STREQ("", casing->GetText());
    // Showing an empty row for 600 against 720 must not write anything back to either element.
    EXPECT_FLOAT_EQ(600.0f, Rigid()->Diso);
    EXPECT_FLOAT_EQ(720.0f, second->Diso);

    // Every kind of the selection shares the block: the density of a pipe
    // and of a section come in and go out together.
    TSEPage general;
    EXPECT_TRUE(general.InitRows());
    Profiles[0]->RhoMat = 3.5f;
    general.LoadFromElement(Profiles[0]);
    EXPECT_FLOAT_EQ(3.5f, general.GetSegmentCopy()->RhoMat);
    EXPECT_NE(nullptr, general.AttributeBox->FindItemById(1070)) << "the segment block's rows";
}

// A stiffness not set shows 0; a unit switched shows the values in it.
TEST_F(SectionPagesTest, ThePipeStiffnessDialogShowsZeroForWhatIsNotGiven)
{
    TPipeHardDlg plain;
    for (TFloatEdit* edit : {plain.EditR_angular, plain.EditR_spin, plain.EditR_axial, plain.EditR_lateral})
        EXPECT_EQ("0", edit->GetText());
    // The unit is switched before the dialog is built, because the dialog is expected to come up
    // with the current unit.
    PipelineUnitGroups[ugAngularStiffness].SetCurrent(1);
    TPipeHardDlg converted;
    converted.SetValues({1000.0f, 0.0f, 0.0f, 0.0f});
    const float factor = PipelineUnitGroups[ugAngularStiffness].GetCurrentFactor();
    EXPECT_EQ(PipelineUnitGroups[ugAngularStiffness].GetCurrentName(), converted.EditR_angular->GetUnitName());
    // The tolerance is a thousandth of the expected value, which leaves room for the rounding of
    // the displayed text whatever the factor is.
    EXPECT_NEAR(1000.0 / factor, std::stod(converted.EditR_angular->GetText()), 1e-3 * 1000.0 / factor);
    // The unit group is shared by all tests, so the first unit is chosen again.
    PipelineUnitGroups[ugAngularStiffness].SetCurrent(0);
}

} // namespace

namespace {
// The element sheet over the selection shows these pages with their rows.
TEST_F(SectionPagesTest, TheSheetShowsTheSectionAndRigidPagesWithTheirRows)
{
    // With the areas of SetUp, 0.001 and 0.002, the merged row would be empty; equal areas give it
    // a text to check.
    Profiles[1]->Area = Profiles[0]->Area;
    TElementSheet sheet(nullptr);
    sheet.resize(300, 600);
    sheet.show();
    document.ClearSelection();
    for (TNkolc* profile : Profiles)
        document.SelectSegment(profile);
    // The pages are built from the current selection, so the sections are selected first.
    sheet.BuildPages(false);
    ASSERT_TRUE(sheet.ShowPageByName("Некольцевое сечение"));
    auto* page = dynamic_cast<TNkolcPage*>(sheet.GetCurrentPage());
    ASSERT_NE(nullptr, page);
    CItem* area = page->AttributeBox->FindItemByName("Площадь сечения");
    ASSERT_NE(nullptr, area);
    EXPECT_NE(std::string(), area->GetText()) << "the common area shows";
    EXPECT_NE(nullptr, page->AttributeBox->FindItemById(TNkolcPage::ProgramId));

    document.ClearSelection();
    document.SelectSegment(Rigid());
    // The same sheet is rebuilt for the new selection, so the page and row pointers obtained above
    // are not used past this call.
    sheet.BuildPages(false);
    ASSERT_TRUE(sheet.ShowPageByName("Жёсткий элемент"));
    EXPECT_NE(nullptr, dynamic_cast<TRigidPage*>(sheet.GetCurrentPage()));
}
} // namespace
