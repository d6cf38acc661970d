// The dynamic-load page in the OK/Cancel host's dialog mode and the
// additional-stress page docked: actions chosen and created, the refusals at
// OK, and an edit the document refuses.
#include <QMenu>

#include "AddStress.h"
#include "AddStressPage.h"
#include "Dyn.h"
#include "DynAffect.h"
#include "DynPage.h"
#include "PageTestFixture.h"
#include "ResultGlobals.h"
#include "Section.h"

namespace {

class DynPageTest : public PageTest {
protected:
    void AddActionOfKind(int kind)
    {
        auto* action = new TDynAffect();
        action->Init(kind);
        document.DynAffects.Append(action);
    }
    // The section and the embedded mode are set before the rows are built, and the load is read in
    // afterwards. Owned keeps the page alive for the test, and opening another page in the same
    // test replaces it.
    TDynPage* Open(TDyn& load, TSection* section)
    {
        auto* page = new TDynPage();
        Owned.reset(page);
        page->SetSection(section);
        page->SetEmbedded(true);
        page->InitRows();
        page->LoadFromElement(&load);
        EXPECT_TRUE(page->Refresh());
        page->resize(300, 300);
        page->show();
        return page;
    }
};

// Follows the action list from empty to 100 entries. Opening the menu, cancelling in it and
// creating an action are checked separately, since only the last may change the stored number.
TEST_F(DynPageTest, AnEmptyListOffersOnlyANewActionWhichTheMenuCreates)
{
    TDyn load;
    TDynPage* page = Open(load, Run->GetSection(1));
    EXPECT_STREQ("Не задано", page->ActionRow->GetText());
    EXPECT_TRUE(page->ScalesRow->GetVisible()) << "no action: the three factors";
    EXPECT_FALSE(page->ScaleRow->GetVisible());
    Pick(page, page->ActionRow, 0);
    ASSERT_EQ(1, page->AttributeBox->GetPickList()->count());
    EXPECT_EQ(0, page->Dyn()->ActionNumber) << "picking the new entry only opens the menu";
    page->PopupMenu1->hide();

    std::vector<int> kinds;
    page->AddAction = [&](int kind) {
        kinds.push_back(kind);
        // Kind 21 plays a dialog the user cancels, so the number must still be 0 after the first
        // menu click.
        if (kind == 21)
            return -1; // cancelled
        AddActionOfKind(kind);
        // The callback returns the index of the appended action, counted from 0, and the page
        // stores one more: index 0 becomes action 1.
        return document.DynAffects.GetCount() - 1;
    };
    page->DynAffectItemClick(3);
    EXPECT_EQ(0, page->Dyn()->ActionNumber);
    page->DynAffectItemClick(1);
    EXPECT_EQ(1, page->Dyn()->ActionNumber);
    EXPECT_STREQ(" 1", page->ActionRow->GetText());
    EXPECT_TRUE(page->ScaleRow->GetVisible()) << "a pressure has one factor";
    EXPECT_FALSE(page->ScalesRow->GetVisible());
    page->DynAffectItemClick(2);
    EXPECT_EQ(2, page->Dyn()->ActionNumber);
    EXPECT_TRUE(page->ScalesRow->GetVisible());
    // The recorded kinds tie the menu to the actions: arguments 3, 1 and 2 ask for kinds 21, 11
    // and 23, and the cancelled call is recorded too.
    EXPECT_EQ((std::vector<int>{21, 11, 23}), kinds);

    Pick(page, page->ActionRow, 0);
    // Two actions were really created, so the list holds them and the entry for a new one.
    EXPECT_EQ(3, page->AttributeBox->GetPickList()->count());
    EXPECT_EQ(1, page->Dyn()->ActionNumber);
    EXPECT_STREQ(" 1 (давление)", page->ActionRow->GetText());
    ASSERT_TRUE(page->Validate());
    TDyn target;
    page->ApplyToElement(&target);
    EXPECT_EQ(1, target.ActionNumber);
    // A three-digit number is shown whole, not cut to two characters.
    page->AddAction = [&](int kind) {
        // The list is filled up to 100 actions, so the last index is 99 and the number shown must
        // be 100.
        while (document.DynAffects.GetCount() < 100)
            AddActionOfKind(kind);
        return 99;
    };
    page->DynAffectItemClick(1);
    EXPECT_EQ(100, page->Dyn()->ActionNumber);
    EXPECT_STREQ("100", page->ActionRow->GetText());
}

// Each action number in the table refers to the three kinds appended here in order: 1 is kind 11,
// 2 is kind 21 and 3 is kind 23.
TEST_F(DynPageTest, ValidateRefusesNodeActionsAndZeroFactors)
{
    AddActionOfKind(11);
    AddActionOfKind(21);
    AddActionOfKind(23);
    struct Case {
        int section, action;
        float x, y, z;
        const char* refusal; // null: accepted
    };
    // Section 0 stands for the node, where actions 1 and 2 are refused whatever their factors. In
    // section 1 a pressure is judged by its X factor alone, so 0, 5, 5 is refused, while action 3
    // needs just one factor other than zero, so 0, 0, 0.5 passes.
    const Case cases[] = {
        {0, 1, 1, 1, 1, "Невозможно задать давление в узле!"},
        {0, 2, 1, 1, 1, "Невозможно задать модуль силы в узле!"},
        {0, 3, 1, 1, 1, nullptr},
        {1, 1, 1, 1, 1, nullptr},
        {1, 2, 2, 0, 0, nullptr},
        {1, 1, 0, 5, 5, "Масштабный коэффициент равен 0!"},
        {1, 3, 0, 0, 0, "Все масштабные коэффициенты равны 0!"},
        {1, 3, 0, 0, 0.5f, nullptr},
    };
    for (const Case& c : cases) {
        // The trace number joins both indexes: 13 means section 1 with action 3.
        SCOPED_TRACE(c.section * 10 + c.action);
        TDyn load;
        load.ActionNumber = c.action;
        load.ScaleX = c.x, load.ScaleY = c.y, load.ScaleZ = c.z;
        TDynPage* page = Open(load, Run->GetSection(c.section));
        // Earlier refusals are cleared so that each case can expect exactly one balloon of its
        // own.
        dialogs.Balloons.clear();
        EXPECT_EQ(c.refusal == nullptr, page->Validate());
        if (c.refusal != nullptr) {
            ASSERT_EQ(1u, dialogs.Balloons.size());
            EXPECT_EQ(c.refusal, dialogs.Balloons[0]);
            EXPECT_EQ(GetApplicationTitle(), dialogs.Titles[0]);
        }
    }
}

TEST_F(DynPageTest, LoadsOfDifferentActionsShowNeitherScaleRow)
{
    AddActionOfKind(11);
    TDyn load;
    // This value marks an action number that differs between the loads. It is neither 0 nor a real
    // number, so the row must stay blank.
    load.ActionNumber = 0x7FFFFFFF;
    TDynPage* page = Open(load, Run->GetSection(1));
    EXPECT_STREQ("", page->ActionRow->GetText());
    EXPECT_FALSE(page->ScaleRow->GetVisible());
    EXPECT_FALSE(page->ScalesRow->GetVisible());
    int edited = -1;
    page->EditAction = [&](int index) { edited = index; };
    page->AttributeBox->SelectLine(page->AttributeBox->LineOfItem(page->EditRow));
    page->AttributeBox->ButtonClick();
    EXPECT_EQ(-1, edited) << "no action to edit";
}

// ---- additional stresses ----

class AddStressPageTest : public PageTest {
protected:
    // The two stresses are made to differ before the page is docked, so that it loads them with
    // one differing value to show as blank.
    void SetUp() override
    {
        PageTest::SetUp();
        Stresses = Place<TAddStress>();
        Stresses[1]->AddStressSigRk = 5.0f;
        Page = Dock<TAddStressPage>(Stresses);
    }
    std::vector<TAddStress*> Stresses;
    TAddStressPage* Page = nullptr;
};

TEST_F(AddStressPageTest, EditsReachBothElementsAndARefusedOneIsNotShownAsTaken)
{
    EXPECT_STREQ("", Page->Rows[1]->GetText()) << "the values differ";
    EXPECT_STREQ("МПа", Page->Rows[0]->GetUnits());
    Type(Page, Page->Rows[0], "-12.5");
    EXPECT_EQ(-12.5f, Stresses[0]->AddStressSig2);
    EXPECT_EQ(-12.5f, Stresses[1]->AddStressSig2);
    // Editing one row must leave the value that differs between the elements as it was.
    EXPECT_EQ(5.0f, Stresses[1]->AddStressSigRk);
    // One edit makes a single undo step although it reaches two elements.
    ASSERT_EQ(1, Steps());
    Type(Page, Page->Rows[0], "-12.5");
    EXPECT_EQ(1, Steps()) << "the same value again";
    EXPECT_TRUE(dialogs.Balloons.empty());
    Type(Page, Page->Rows[2], "abc");
    EXPECT_EQ(1u, dialogs.Balloons.size());

    // The user keeps the results: nothing applied, the typed text not taken.
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    // Results must be loaded before the next edit, because the refusal under test comes from the
    // question about losing them, answered here with No.
    document.LoadResults(0);
    ASSERT_NE(nullptr, StaticResults);
    shell.Answers = {IDNO};
    Type(Page, Page->Rows[0], "7");
    EXPECT_EQ(1, Steps());
    EXPECT_EQ(-12.5f, Stresses[0]->AddStressSig2);
    EXPECT_STRNE("7", Page->Rows[0]->GetText());
    document.DestroyAllResults();

    // The refused edit added no step, so this undoes the -12.5 entered earlier and the value
    // returns to 0.
    document.Undo();
    EXPECT_EQ(0.0f, Stresses[1]->AddStressSig2);
}

TEST_F(AddStressPageTest, InDialogModeNothingReachesTheDocument)
{
    // The page was docked by SetUp and is switched to dialog mode here, so the same edits that
    // made undo steps above must now stay in the page's copy until ApplyToElement.
    Page->SetEmbedded(true);
    Type(Page, Page->Rows[2], "0");
    Type(Page, Page->Rows[1], "3");
    EXPECT_EQ(0, Steps());
    ASSERT_TRUE(Page->Validate());
    TAddStress target;
    Page->ApplyToElement(&target);
    EXPECT_EQ(3.0f, target.AddStressSigRk);
}

} // namespace
