// The element sheet over mixed selections: the pages with their counts, the
// page shown, tee-detail pipes in their own rows, the current page across
// rebuilds, the kind actions.
#include <gtest/gtest.h>

#include <algorithm>

#include <QComboBox>
#include <QPushButton>
#include <QToolBar>

#include "ActionBinding.h"
#include "AttributeBox.h"
#include "EditEx.h"
#include "Armature.h"
#include "ControlDialogs.h"
#include "DocumentFixture.h"
#include "Elbow.h"
#include "Item.h"
#include "ElementSheet.h"
#include "Ground.h"
#include "ElbowPage.h"
#include "KindPages.h"
#include "Mass.h"
#include "Node.h"
#include "Cap.h"
#include "CapPage.h"
#include "QtText.h"
#include "Reducer.h"
#include "ResultGlobals.h"
#include "Troinik.h"
#include "UndoRecord.h"

namespace {

class ElementSheetTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // Pipe, elbow, pipe, elbow, valve along one run.
        Run = AddRun(1, 1, 2, 5);
        auto replace = [&](int i, TSegment* segment) {
            TSection* section = Run->GetSection(i);
            delete section->Segment;
            section->Segment = segment;
        };
        for (int i : {1, 3}) {
            auto* elbow = new TElbow();
            elbow->Dh = 219.0f;
            elbow->S = 8.0f;
            replace(i, elbow);
        }
        replace(4, new TArmature());
        Run->RebuildSegmentList();
        document.ProcessRuns(nullptr);
        sheet = std::make_unique<TElementSheet>(nullptr);
        sheet->resize(300, 400);
        sheet->show();
    }
    void TearDown() override
    {
        sheet.reset();
        DocumentTest::TearDown();
    }
    TSegment* Segment(int i) { return Run->GetSection(i)->Segment; }
    void Select(std::initializer_list<int> indices)
    {
        document.ClearSelection();
        for (int i : indices)
            document.SelectSegment(Segment(i));
    }
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> items;
        for (int i = 0; i < sheet->PagesList->count(); ++i)
            items.push_back(FromQString(sheet->PagesList->itemText(i)));
        return items;
    }
    std::string Current() const
    {
        return sheet->GetCurrentPage() ? sheet->GetCurrentPage()->GetCaption() : std::string();
    }

    TSuperElement* Run = nullptr;
    std::unique_ptr<TElementSheet> sheet;
};

TEST_F(ElementSheetTest, PagesListTheKindsWithTheirCountsAndShowTheKindOrTheCommonPage)
{
    struct TCase {
        std::initializer_list<int> Selection;
        std::vector<std::string> Pages;
        std::string Shown;
    };
    const TCase cases[] = {
        {{0, 2, 1}, {"Общие (3)", "Труба (2)", "Отвод (1)"}, "Общие (3)"},
        {{1, 3}, {"Общие (2)", "Отвод (2)"}, "Отвод (2)"},
        {{4}, {"Общие (1)", "Арматура (1)"}, "Арматура (1)"},
    };
    for (const TCase& c : cases) {
        sheet = std::make_unique<TElementSheet>(nullptr);
        Select(c.Selection);
        sheet->BuildPages(false);
        EXPECT_EQ(c.Pages, Listed());
        EXPECT_EQ(c.Shown, Current());
        EXPECT_TRUE(sheet->PagesList->isEnabled());
        EXPECT_FALSE(sheet->tbSegment->isHidden());
    }

    // Nothing selected: every page hidden, the list disabled.
    document.ClearSelection();
    sheet->BuildPages(false);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(nullptr, sheet->GetCurrentPage());
    EXPECT_FALSE(sheet->PagesList->isEnabled());
    EXPECT_EQ(2u, sheet->GetHiddenPages().size());
}

TEST_F(ElementSheetTest, TheCurrentPageStaysWhileItsRowKeepsACount)
{
    Select({0, 1});
    sheet->BuildPages(false);
    ASSERT_EQ("Общие (2)", Current());
    // One kind now, but "Общие" still counts: it stays.
    Select({0});
    sheet->BuildPages(false);
    EXPECT_EQ("Общие (1)", Current());

    // The elbow page chosen in the list, then its elbows deselected: it is
    // hidden, and the pipe page (one kind) comes.
    Select({0, 1});
    sheet->BuildPages(false);
    sheet->PagesList->setCurrentIndex(2);
    ASSERT_EQ("Отвод (1)", Current());
    Select({0, 2});
    sheet->BuildPages(false);
    EXPECT_EQ((std::vector<std::string>{"Общие (2)", "Труба (2)"}), Listed());
    EXPECT_EQ("Труба (2)", Current());
    // The hidden page keeps its caption and comes back when elbows return.
    ASSERT_EQ(1u, sheet->GetHiddenPages().size());
    EXPECT_EQ("Отвод (1)", sheet->GetHiddenPages()[0]->GetCaption());
    TPrpPage* elbowPage = sheet->GetHiddenPages()[0];
    EXPECT_EQ(elbowPage, sheet->FindPage("Отвод", true));
    EXPECT_EQ(nullptr, sheet->FindPage("Отвод", false));
    Select({1, 3});
    sheet->BuildPages(false);
    EXPECT_EQ(elbowPage, sheet->FindPage("Отвод", false));
    EXPECT_TRUE(sheet->ShowPageByName("Общие"));
    EXPECT_EQ("Общие (2)", Current());
}

TEST_F(ElementSheetTest, TemplatesMergeTheSelectionAndTeeDetailPipesHaveTheirOwnRow)
{
    static_cast<TPipe*>(Segment(2))->S = 10.0f;
    Select({0, 2});
    sheet->BuildPages(false);
    auto* pipePage = dynamic_cast<TPipePage*>(sheet->FindPage("Труба", false));
    ASSERT_NE(nullptr, pipePage);
    const auto* copy = static_cast<const TPipe*>(pipePage->GetCopy());
    EXPECT_EQ(219.0f, copy->Dh);
    EXPECT_TRUE(IsRealNotGiven(copy->S)) << "the walls differ";
    EXPECT_EQ(0, pipePage->GetSoilCopy()->GrnExist) << "no soil under the pipes";

    // Node 1 takes a tee detail: the first pipe of the run goes to the
    // main-line row, whose page gets the tee flag, and no longer to "Труба".
    document.GetOrCreateNode(1)->GetOrCreateTroinik()->Form = TeeFormDetail;
    ASSERT_TRUE(static_cast<TPipe*>(Segment(0))->IsAtType2Tee());
    sheet->BuildPages(false);
    EXPECT_EQ((std::vector<std::string>{"Общие (2)", "Труба (1)", "Тройник (1/2 магистрали) (1)"}), Listed());
    auto* teePage = dynamic_cast<TBasePipePage*>(sheet->FindPage("Тройник (1/2 магистрали)", false));
    ASSERT_NE(nullptr, teePage);
    EXPECT_EQ(1, teePage->TeeFlag);
    EXPECT_EQ(0, pipePage->TeeFlag);
    EXPECT_EQ(219.0f, static_cast<const TPipe*>(teePage->GetCopy())->Dh);
}

// Soils merge like the segments; a pipe without one makes the presence
// not given. The page's soil copy hangs on its private section, so the
// document takes it to the selected pipes' soils.
TEST_F(ElementSheetTest, SoilsMergeAndThePagesSoilCopyReachesTheSelectedSoils)
{
    std::vector<TGround*> soils;
    for (int i : {0, 2}) {
        TSection* section = Run->GetSection(i);
        auto* soil = new TGround(section);
        soil->GrnExist = 1;
        soil->H1 = 1000.0f + static_cast<float>(i);
        section->Elements.Append(soil);
        soil->AttachToSection(section);
        soils.push_back(soil);
    }
    ASSERT_EQ(soils[0], Segment(0)->FindGround());
    Select({0, 2});
    sheet->BuildPages(false);
    auto* page = dynamic_cast<TPipePage*>(sheet->FindPage("Труба", false));
    ASSERT_NE(nullptr, page);
    TGround* copy = page->GetSoilCopy();
    EXPECT_EQ(1, copy->GrnExist);
    EXPECT_TRUE(IsRealNotGiven(copy->H1));
    EXPECT_EQ(page->GetCopy(), copy->GetSegment());

    copy->H1 = 1500.0f;
    EXPECT_TRUE(document.ApplySegmentProperties(copy, 63));
    EXPECT_EQ(1500.0f, soils[0]->H1);
    EXPECT_EQ(1500.0f, soils[1]->H1);
    document.Undo();
    EXPECT_EQ(1002.0f, soils[1]->H1);

    // A pipe without soil beside one with it: the presence is mixed; the
    // same pipe alone: absent.
    Run->GetSection(2)->Elements.Remove(soils[1]);
    delete soils[1];
    Select({0, 2});
    sheet->BuildPages(false);
    EXPECT_EQ(0x7FFFFFFF, page->GetSoilCopy()->GrnExist);
    Select({2});
    sheet->BuildPages(false);
    EXPECT_EQ(0, page->GetSoilCopy()->GrnExist);
}

// A segment the templates cannot take (it lacks a load-variant record) is
// reported, and nothing is thrown to the caller.
TEST_F(ElementSheetTest, AModelThatCannotBeMergedIsReported)
{
    struct TBoxes : TControlDialogs {
        int MessageBox(QWidget*, const char* text, const char*, int) override
        {
            Texts.emplace_back(text);
            return idOk;
        }
        void ShowTrayBalloon(const char*, const char*, int) override {}
        bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
        void Beep() override {}
        std::vector<std::string> Texts;
    } boxes;
    SetControlDialogs(&boxes);
    Select({0});
    Segment(0)->SetVariantCount(0);
    EXPECT_NO_THROW(sheet->BuildPages(false));
    SetControlDialogs(nullptr);
    ASSERT_EQ(1u, boxes.Texts.size());
    EXPECT_EQ("Нарушение дипазона", boxes.Texts[0]);
}

TEST_F(ElementSheetTest, PointElementsHavePagesOnlyOnThePanel)
{
    auto* first = new TMass();
    auto* second = new TMass();
    for (auto* mass : {first, second}) {
        TSection* section = Run->GetSection(mass == first ? 1 : 2);
        section->Elements.Append(mass);
        mass->AttachToSection(section);
        document.SelectElement(mass);
    }
    second->MassM = 3.0f;
    document.SelectSegment(Segment(0));
    sheet->BuildPages(false);
    EXPECT_EQ((std::vector<std::string>{"Общие (1)", "Труба (1)"}), Listed());
    EXPECT_TRUE(sheet->tbSegment->isVisibleTo(sheet.get()));
    sheet->BuildPages(true);
    EXPECT_EQ((std::vector<std::string>{"Общие (1)", "Труба (1)", "Сосредоточенная масса (2)"}), Listed());
    EXPECT_FALSE(sheet->tbSegment->isVisibleTo(sheet.get()));
    auto* massPage = dynamic_cast<TElementPage*>(sheet->FindPage("Сосредоточенная масса", false));
    ASSERT_NE(nullptr, massPage);
    EXPECT_TRUE(IsRealNotGiven(static_cast<const TMass*>(massPage->GetCopy())->MassM));
    // The cut is made at the last blank only.
    EXPECT_EQ(nullptr, sheet->FindPage("Сосредоточенная", true));
}

TEST_F(ElementSheetTest, TheKindActionsFollowTheCurrentSegmentAndChangeItAsOneStep)
{
    auto state = [&](int action) {
        TActionBinding binding;
        sheet->KindActionUpdate(action, binding);
        return std::make_pair(binding.GetEnabled(), binding.GetChecked() != 0);
    };
    Select({0});
    EXPECT_EQ(std::make_pair(true, true), state(0));
    EXPECT_EQ(std::make_pair(true, false), state(1));
    Select({1});
    EXPECT_EQ(std::make_pair(false, false), state(0)) << "an elbow";
    Select({0, 2});
    EXPECT_EQ(std::make_pair(false, false), state(0)) << "two segments";
    static_cast<TPipe*>(Segment(0))->TeeDetailRole = 1;
    Select({0});
    EXPECT_TRUE(state(0).first) << "a tee-detail pipe stays a pipe";
    EXPECT_FALSE(state(1).first);
    static_cast<TPipe*>(Segment(0))->TeeDetailRole = 0;

    // The pipe becomes a reducer as one step; undo gives the pipe back.
    TSegment* pipe = Segment(0);
    sheet->ReducerActionExecute();
    EXPECT_NE(nullptr, dynamic_cast<TReducer*>(Segment(0)));
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_STREQ("Добавление детали", document.GetUndoList().Last()->GetName());
    sheet->ReducerActionExecute();
    EXPECT_EQ(1, document.GetUndoList().GetCount()) << "already a reducer";
    document.Undo();
    EXPECT_EQ(pipe, Segment(0));
}

// A kind change that would discard results asks first; a No leaves the
// segment, the results and the undo list as they were.
TEST_F(ElementSheetTest, AKindChangeThatKeepsTheResultsChangesNothing)
{
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_NE(nullptr, StaticResults);
    Select({0});
    TSegment* pipe = Segment(0);
    shell.Answers = {IDNO};
    sheet->ReducerActionExecute();
    EXPECT_EQ(1u, shell.Questions.size());
    EXPECT_EQ(pipe, Segment(0));
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    EXPECT_NE(nullptr, StaticResults);
    shell.Answers = {IDYES};
    sheet->ReducerActionExecute();
    EXPECT_NE(nullptr, dynamic_cast<TReducer*>(Segment(0)));
    EXPECT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_EQ(nullptr, StaticResults);
}

} // namespace

namespace {

// Two end caps on the panel's sheet: listed with their count, found by the
// row name although the page's own caption spells "Крышка" capitalised.
TEST_F(ElementSheetTest, EndCapsAreListedAndCounted)
{
    for (TSection* section : {Run->GetSection(0), Run->GetSection(5)}) {
        auto* cap = new TCap();
        section->Elements.Append(cap);
        cap->AttachToSection(section);
        document.SelectElement(cap);
    }
    sheet->BuildPages(true);
    const std::vector<std::string> listed = Listed();
    EXPECT_NE(std::find(listed.begin(), listed.end(), "Днище / крышка (2)"), listed.end());
    TPrpPage* page = sheet->FindPage("Днище / крышка", false);
    ASSERT_NE(nullptr, dynamic_cast<TCapPage*>(page));
    EXPECT_EQ(0, page->AttributeBox->GetHeaderCount());
}

} // namespace
