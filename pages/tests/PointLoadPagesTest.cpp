// The concentrated load, mass and cold spring pages: rows, variant captions
// and the all-zero refusal of the current variant only.
#include "PointLoadPages.h"

#include <gtest/gtest.h>

#include "AttributeBox.h"
#include "ControlDialogs.h"
#include "DocumentGlobals.h"
#include "Item.h"
#include "LoadVariant.h"
#include "Mass.h"
#include "PipelineDoc.h"
#include "Power.h"
#include "Rastag.h"
#include "UnitTables.h"

namespace {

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

class PointLoadPagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        InitPipelineUnitGroups();
        SetControlDialogs(&boxes);
        SetCurrentDocument(&document);
        for (int i = 0; i < 3; ++i)
            document.LoadVariants.Append(new TLoadVariant(&document));
    }
    void TearDown() override
    {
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
    page.SetEmbedded(true);
    ASSERT_TRUE(page.InitRows());
    TPower power;
    power.SetVariantCount(3);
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
    page.Update();
    EXPECT_TRUE(page.Validate());
    TPower target;
    target.SetVariantCount(3);
    page.ApplyToElement(&target);
    EXPECT_FLOAT_EQ(-3.0f, target.GetRecord(2).Values[4]);
    EXPECT_FLOAT_EQ(5.0f, target.GetRecord(0).Values[1]);
}

TEST_F(PointLoadPagesTest, TheMassAndColdSpringPagesTakeTheirValues)
{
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
        boxes.Texts.clear();
        EXPECT_FALSE(page->Validate()) << c.caption;
        EXPECT_EQ(std::vector<std::string>{"Все значения нулевые!"}, boxes.Texts);
        std::string message;
        EXPECT_EQ(!c.negativeRefused, page->Rows[1]->CheckText("-1", nullptr, &message)) << c.caption;
        *page->Value(c.rows - 1) = 2.5f;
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

} // namespace
