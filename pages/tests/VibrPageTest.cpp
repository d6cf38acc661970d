// The vibration-load page: its checks in order and the direction rows at
// the middle of an elbow.
#include "VibrPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttributeBox.h"
#include "ControlDialogs.h"
#include "DocumentGlobals.h"
#include "Item.h"
#include "PipelineDoc.h"
#include "UnitTables.h"
#include "Vibr.h"
#include "VibrAffect.h"

namespace {

// Exercises the vibration page against recorded dialogs and a document of its own. The fixture
// installs both as globals before a test body runs; message boxes and balloons then land in
// vectors instead of on the screen. The tests write the page's data directly, call Update so that
// the rows follow it, and check refusals, row texts or calls of the page's AddAction and
// EditAction hooks. Action numbers count from 1 with 0 for none, while the hooks work with indices
// from 0.
class TBalloons : public TControlDialogs {
public:
    // Answers OK at once, so no test waits for a user.
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Boxes.emplace_back(text);
        return idOk;
    }
    void ShowTrayBalloon(const char* text, const char*, int) override { Balloons.emplace_back(text); }
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
    std::vector<std::string> Boxes, Balloons;
};

class VibrPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitPipelineUnitGroups();
        SetControlDialogs(&balloons);
        SetCurrentDocument(&document);
    }
    // Runs after the test body, also when an ASSERT left it early. The globals are cleared here
    // because the members they point to are destroyed next.
    void TearDown() override
    {
        SetCurrentDocument(nullptr);
        SetControlDialogs(nullptr);
    }
    // Each test gets a new fixture, so recorded texts and document start empty.
    TBalloons balloons;
    TPipelineDoc document;
};

TEST_F(VibrPageTest, TheChecksRunInOrderAndTheFirstFailureIsShown)
{
    struct Case {
        const char* name;
        // In order: action number, three vector components, scale, bisector flag.
        TVibrData data;
        bool atElbow;
        const char* refusal; // null: accepted
    };
    // Rows with several faults fix the order: a missing action is reported before a zero scale,
    // and a zero scale before a zero vector. Only a scale of exactly zero is refused, so -2
    // passes. A zero vector passes at an elbow with the bisector set, but not with it clear.
    const Case cases[] = {
        {"new", {0, 0.0f, 0.0f, 0.0f, 1.0f, 0}, false, "Не задано воздействие!"},
        {"no action before zero scale", {0, 0.0f, 0.0f, 0.0f, 0.0f, 0}, false, "Не задано воздействие!"},
        {"zero scale", {1, 0.0f, 0.0f, 0.0f, 0.0f, 0}, false, "Масштабный коэффициент нулевой!"},
        {"zero vector", {1, 0.0f, 0.0f, 0.0f, 1.0f, 0}, false, "Все значения направляющего вектора нулевые!"},
        {"negative scale", {1, 0.0f, 0.0f, 1.0f, -2.0f, 0}, false, nullptr},
        {"bisector hides the vector", {1, 0.0f, 0.0f, 0.0f, 1.0f, 1}, true, nullptr},
        {"vector at an elbow", {1, 0.0f, 0.0f, 0.0f, 1.0f, 0}, true, "Все значения направляющего вектора нулевые!"},
    };
    for (const Case& c : cases) {
        TVibrPage page;
        page.SetEmbedded(true);
        ASSERT_TRUE(page.InitRows());
        // The cast assigns only the TVibrData part and leaves the rest of the object as the page
        // made it.
        static_cast<TVibrData&>(*page.Vibr()) = c.data;
        page.AtElbow = c.atElbow;
        page.Update();
        page.UpdateDirectionRows();
        // Drops anything recorded during setup, so the count below belongs to Validate alone.
        balloons.Balloons.clear();
        EXPECT_EQ(c.refusal == nullptr, page.Validate()) << c.name;
        if (c.refusal != nullptr) {
            // ASSERT, because the next line reads element 0.
            ASSERT_EQ(1u, balloons.Balloons.size()) << c.name;
            EXPECT_EQ(c.refusal, balloons.Balloons[0]) << c.name;
        }
    }
}

TEST_F(VibrPageTest, TheDirectionListIsOnlyAtAnElbowMiddle)
{
    TVibrPage page;
    page.SetEmbedded(true);
    ASSERT_TRUE(page.InitRows());
    page.UpdateDirectionRows();
    EXPECT_EQ(isNone, page.DirectionRow->GetStyle());
    EXPECT_STREQ("Не задано", page.ActionRow->GetText());
    EXPECT_STREQ("Направляющий вектор", page.DirectionRow->GetText());
    // The elbow flag and the bisector are set together: the row then becomes a pick list and the
    // first vector row is hidden.
    page.AtElbow = true;
    page.Vibr()->Bisector = 1;
    page.Update();
    page.UpdateDirectionRows();
    EXPECT_EQ(isPickList, page.DirectionRow->GetStyle());
    EXPECT_STREQ("По биссектрисе гиба", page.DirectionRow->GetText());
    EXPECT_FALSE(page.Direction[0]->GetVisible());
}

// The action list: the actions numbered, then "Новое..."; a cancelled new
// action keeps the former choice, a created one is chosen and shown by its
// number, as a picked number is.
TEST_F(VibrPageTest, TheActionListPicksNumbersAndMakesNewActions)
{
    for (int i = 0; i < 2; ++i)
        document.VibrAffects.Append(new TVibrAffect());
    TVibrPage page;
    page.SetEmbedded(true);
    ASSERT_TRUE(page.InitRows());
    page.Vibr()->ActionNumber = 2;
    page.Update();
    page.resize(300, 300);
    page.show();
    int added = 0;
    bool create = false;
    // Returns the index of the new action, or -1 for a cancelled dialog. With a third action
    // appended it returns 2, and the page stores number 3.
    page.AddAction = [&] {
        ++added;
        if (!create)
            return -1;
        document.VibrAffects.Append(new TVibrAffect());
        return document.VibrAffects.GetCount() - 1;
    };
    TAttributeBox* box = page.AttributeBox;
    // Opens the list as a user would, picks the entry and returns the texts, which are copied
    // before the click. It expects action 2 to be chosen beforehand, since it checks that row 1 is
    // current.
    const auto pick = [&](int entry) {
        box->SelectLine(box->LineOfItem(page.ActionRow));
        box->OpenEditor();
        box->ButtonClick();
        TPickList* list = box->GetPickList();
        // EXPECT with a return, because ASSERT cannot be used in a lambda that returns a value.
        EXPECT_NE(nullptr, list);
        if (list == nullptr)
            return std::vector<std::string>{};
        std::vector<std::string> entries;
        for (int i = 0; i < list->count(); ++i)
            entries.push_back(list->GetEntry(i));
        EXPECT_EQ(1, list->currentRow()) << "the chosen action";
        list->setCurrentRow(entry);
        box->PickListClick(entry);
        return entries;
    };
    EXPECT_EQ((std::vector<std::string>{" 1", " 2", "Новое..."}), pick(2));
    EXPECT_EQ(1, added);
    EXPECT_EQ(2, page.Vibr()->ActionNumber) << "the cancelled dialog keeps the former action";
    EXPECT_STREQ(" 2", page.ActionRow->GetText());

    create = true;
    page.Vibr()->ActionNumber = 2;
    // The cancelled attempt added nothing, so entry 2 is still the one after the two actions.
    pick(2);
    EXPECT_EQ(2, added);
    EXPECT_EQ(3, page.Vibr()->ActionNumber);
    EXPECT_STREQ(" 3", page.ActionRow->GetText()) << "the row shows the new action's number";
    // Back to 2, as pick expects row 1 to be current.
    page.Vibr()->ActionNumber = 2;
    page.Update();
    pick(0);
    EXPECT_EQ(1, page.Vibr()->ActionNumber);
    EXPECT_STREQ(" 1", page.ActionRow->GetText());
}

// The edit button opens the chosen action's dialog (counted from 0) only
// when an action is chosen; the click is handled either way.
TEST_F(VibrPageTest, TheEditButtonOpensTheChosenActionOnly)
{
    for (int i = 0; i < 3; ++i)
        document.VibrAffects.Append(new TVibrAffect());
    // Number 2 must open index 1; 0 and IntNotGiven must open nothing.
    struct TCase {
        std::int32_t Number;
        std::vector<int> Opened;
    };
    for (const TCase& c : {TCase{2, {1}}, TCase{1, {0}}, TCase{0, {}}, TCase{IntNotGiven, {}}}) {
        TVibrPage page;
        page.SetEmbedded(true);
        ASSERT_TRUE(page.InitRows());
        page.Vibr()->ActionNumber = c.Number;
        page.Update();
        std::vector<int> opened;
        // Collecting the indices shows a repeated call as well as a wrong one.
        page.EditAction = [&](int index) { opened.push_back(index); };
        ASSERT_TRUE(page.AttributeBox->OnBtnClick);
        EXPECT_TRUE(page.AttributeBox->OnBtnClick(page.EditRow)) << c.Number;
        EXPECT_EQ(c.Opened, opened) << c.Number;
    }
}

} // namespace
