// The concentrated load, mass and cold spring pages: rows, variant captions
// and the all-zero refusal of the current variant only.
#include "PointLoadPages.h"

#include <gtest/gtest.h>

#include "AttributeBox.h"
#include "ControlDialogs.h"
#include "DocumentGlobals.h"
#include "Item.h"
#include "LoadVariant.h"
#include "ElementSheet.h"
#include "Mass.h"
#include "PageTestFixture.h"
#include "PipelineDoc.h"
#include "Power.h"
#include "Rastag.h"
#include "ResultGlobals.h"
#include "UnitTables.h"

namespace {

// Keeps boxes and balloons in separate lists, so a test can tell which way a message went. A box
// is answered with OK at once and nothing waits for a user.
class TBoxes : public TControlDialogs {
public:
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Texts.emplace_back(text);
        return idOk;
    }
    void ShowTrayBalloon(const char* text, const char*, int) override { Balloons.emplace_back(text); }
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
    std::vector<std::string> Texts, Balloons;
};

// Runs the pages alone, without a sheet or a selection: a test loads a page from an element,
// changes it and applies it to another element.
class PointLoadPagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitPipelineUnitGroups();
        // The dialogs and the document are reached through global pointers, so both are set before
        // a page is made.
        SetControlDialogs(&boxes);
        SetCurrentDocument(&document);
        // Makes variant index 2 valid for the tests below.
        for (int i = 0; i < 3; ++i)
            document.LoadVariants.Append(new TLoadVariant(&document));
    }
    void TearDown() override
    {
        // Both pointers refer to members of this fixture and must be cleared before those are
        // destroyed.
        SetCurrentDocument(nullptr);
        SetControlDialogs(nullptr);
    }
    TBoxes boxes;
    TPipelineDoc document;
};

TEST_F(PointLoadPagesTest, AllZeroIsRefusedOnlyInTheCurrentVariant)
{
    document.CurrentVariant = 2;
    TPowerPage page;
    // Embedding is set before InitRows, as in every test here that builds a page by hand.
    page.SetEmbedded(true);
    ASSERT_TRUE(page.InitRows());
    TPower power;
    power.SetVariantCount(3);
    // A value in variant 0 while variant 2 is current. It must not save the page from the refusal,
    // since record 2 is still all zero.
    power.GetRecord(0).Values[1] = 5.0f;
    page.LoadFromElement(&power);
    page.Update();
    EXPECT_STREQ("По оси X (2)", page.Rows[0]->GetName());
    EXPECT_TRUE(page.Rows[0]->GetHighlight());
    EXPECT_STREQ("Сосредоточенные моменты (2)", page.Headers[1]->GetName());
    EXPECT_FALSE(page.Validate());
    ASSERT_EQ(1u, boxes.Texts.size());
    EXPECT_EQ("Все значения нулевые!", boxes.Texts[0]);
    // A value of the current variant: accepted, and it lands in that record only.
    *page.Value(4) = -3.0f;
    // Value() changes the page's data directly, past the rows, so Update follows before the page
    // is checked.
    page.Update();
    EXPECT_TRUE(page.Validate());
    // An empty target shows what is carried over: record 2 gets the new -3, and the 5 of record 0
    // arrives as well, so the page applies the records of the other variants too.
    TPower target;
    target.SetVariantCount(3);
    page.ApplyToElement(&target);
    EXPECT_FLOAT_EQ(-3.0f, target.GetRecord(2).Values[4]);
    EXPECT_FLOAT_EQ(5.0f, target.GetRecord(0).Values[1]);
}

TEST_F(PointLoadPagesTest, TheMassAndColdSpringPagesTakeTheirValues)
{
    // A factory is stored in place of a page, so each pass makes its own page of the right class
    // and frees it at the end.
    struct Case {
        std::function<TPointLoadPage*()> make;
        const char* caption;
        int help, rows;
        bool negativeRefused;
    };
    const Case cases[] = {
        {[] { return new TMassPage(); }, "Сосредоточенная масса", 101660, 4, true},
        {[] { return new TRastagPage(); }, "Монтажный натяг", 101640, 6, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TPointLoadPage> page(c.make());
        page->SetEmbedded(true);
        ASSERT_TRUE(page->InitRows());
        EXPECT_EQ(c.caption, page->GetCaption());
        EXPECT_EQ(c.help, page->GetHelpContext());
        ASSERT_EQ(c.rows, page->GetRowCount());
        // Cleared in each pass, so that the comparison below means exactly one box, with this
        // text.
        boxes.Texts.clear();
        // A new page holds zeros only and is refused.
        EXPECT_FALSE(page->Validate()) << c.caption;
        EXPECT_EQ(std::vector<std::string>{"Все значения нулевые!"}, boxes.Texts);
        std::string message;
        // Row 1 of the mass page refuses a negative value, while a cold spring may point either
        // way and accepts it.
        EXPECT_EQ(!c.negativeRefused, page->Rows[1]->CheckText("-1", nullptr, &message)) << c.caption;
        *page->Value(c.rows - 1) = 2.5f;
        // One value other than zero, here in the last row, is enough to pass the check.
        page->Update();
        EXPECT_TRUE(page->Validate()) << c.caption;
    }
    TMassPage page;
    page.SetEmbedded(true);
    ASSERT_TRUE(page.InitRows());
    TMass mass;
    mass.MassM = 1.5f;
    page.LoadFromElement(&mass);
    page.Update();
    EXPECT_STREQ("Величина массы", page.Rows[0]->GetName());
    TMass target;
    page.ApplyToElement(&target);
    EXPECT_FLOAT_EQ(1.5f, target.MassM);
}

// The pages as the element sheet shows them over selected point elements:
// every accepted edit reaches the whole selection at once.
class PointLoadSheetTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The sheet is made after the base fixture, and TearDown destroys it first, so it does not
        // outlive what the fixture provides.
        sheet = std::make_unique<TElementSheet>(nullptr);
        sheet->resize(320, 600);
        sheet->show();
    }
    void TearDown() override
    {
        sheet.reset();
        PageTest::TearDown();
    }
    // Builds the pages for the present selection and brings one to the front by name. Elements,
    // their values and the current variant must be set before the call. The result is null when
    // the page in front is of another class, so callers assert on it.
    template <class Page> Page* Shown(const char* name)
    {
        sheet->BuildPages(true);
        EXPECT_TRUE(sheet->ShowPageByName(name)) << name;
        return dynamic_cast<Page*>(sheet->GetCurrentPage());
    }
    std::unique_ptr<TElementSheet> sheet;
};

TEST_F(PointLoadSheetTest, AnInertiaEditAsksBeforeTheResultsGo)
{
    std::vector<TMass*> masses = Place<TMass>();
    // The two masses differ on purpose: an edit of the inertia must not level them.
    masses[0]->MassM = 1.0f;
    masses[1]->MassM = 2.0f;
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    ASSERT_NE(nullptr, StaticResults);
    auto* page = Shown<TMassPage>("Сосредоточенная масса");
    ASSERT_NE(nullptr, page);
    ASSERT_STREQ("Вокруг оси X", page->Rows[1]->GetName());

    // The first try is declined: the question is asked once, and model, undo list and results stay
    // as they were.
    shell.Answers = {IDNO};
    Type(page, page->Rows[1], "4");
    EXPECT_EQ(1u, shell.Questions.size());
    EXPECT_EQ(0, Steps());
    EXPECT_NE(nullptr, StaticResults) << "the results are kept";
    for (TMass* mass : masses)
        EXPECT_FLOAT_EQ(0.0f, mass->MassI1);

    // The same edit again, now agreed to: the results go, and both elements change in one step.
    shell.Answers = {IDYES};
    Type(page, page->Rows[1], "4");
    // The questions add up over the test, so 2 means one more than before.
    EXPECT_EQ(2u, shell.Questions.size());
    EXPECT_EQ(1, Steps());
    EXPECT_EQ(nullptr, StaticResults);
    for (TMass* mass : masses)
        EXPECT_FLOAT_EQ(4.0f, mass->MassI1);
    EXPECT_FLOAT_EQ(1.0f, masses[0]->MassM) << "the differing masses stay each one's own";
    EXPECT_FLOAT_EQ(2.0f, masses[1]->MassM);

    // Without results nothing is asked; a negative inertia is refused.
    Type(page, page->Rows[2], "-1");
    EXPECT_EQ(2u, shell.Questions.size());
    EXPECT_EQ(1u, dialogs.Balloons.size());
    EXPECT_EQ(std::string(page->GetCaption()), dialogs.Titles.back()) << "titled with the page's caption";
    EXPECT_EQ(1, Steps());
    // The refused -1 made no step, so a single Undo takes back the inertia edit.
    document.Undo();
    for (TMass* mass : masses)
        EXPECT_FLOAT_EQ(0.0f, mass->MassI1);
}

TEST_F(PointLoadSheetTest, AnEditInTheThirdVariantReachesThatRecordOfEverySelectedLoad)
{
    // The variants are added before the loads are placed, because records 1 and 2 are read and
    // written below.
    while (document.LoadVariants.GetCount() < 3)
        document.AddLoadVariant("Ещё", 0, nullptr);
    std::vector<TPower*> powers = Place<TPower>();
    // Record 0 gets a marker that must survive. In record 2 the loads then hold 0 and 3, and the
    // row stays blank because they differ.
    powers[0]->GetRecord(0).Values[0] = 7.0f;
    powers[1]->GetRecord(2).Values[0] = 3.0f;
    document.CurrentVariant = 2;
    auto* page = Shown<TPowerPage>("Сосредоточенная нагрузка");
    ASSERT_NE(nullptr, page);
    EXPECT_STREQ("По оси X (2)", page->Rows[0]->GetName());
    EXPECT_STREQ("", page->Rows[0]->GetText()) << "the two loads differ in this variant";

    Type(page, page->Rows[0], "-12");
    EXPECT_TRUE(dialogs.Balloons.empty()) << "a negative force is accepted";
    EXPECT_EQ(1, Steps());
    // Only slot 0 of record 2 may change: the neighbouring record and the neighbouring slot are
    // both checked for spill.
    for (TPower* power : powers) {
        EXPECT_FLOAT_EQ(-12.0f, power->GetRecord(2).Values[0]);
        EXPECT_FLOAT_EQ(0.0f, power->GetRecord(1).Values[0]);
        EXPECT_FLOAT_EQ(0.0f, power->GetRecord(2).Values[1]);
    }
    EXPECT_FLOAT_EQ(7.0f, powers[0]->GetRecord(0).Values[0]);
    EXPECT_FLOAT_EQ(0.0f, powers[1]->GetRecord(0).Values[0]);
}

} // namespace
