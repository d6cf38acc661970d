// The rigid support pages docked over two selected supports: the captions
// of the current load variant, the ranges of their rows, the type list and
// the catalogue of sliding supports; the guide page in the host dialog.
#include <gtest/gtest.h>

#include <QLabel>

#include <string>
#include <vector>

#include "FrameDlg.h"
#include "MertvOpor.h"
#include "ModalDialogs.h"
#include "NaprOpor.h"
#include "NepodvOpor.h"
#include "PageTestFixture.h"
#include "Pipe.h"
#include "RigidSupportPages.h"
#include "Section.h"
#include "SlideOpor.h"
#include "SuperElement.h"

namespace {

// Each test starts with at least two load variants, so index 1 is valid next to the plain variant
// 0. Rows are looked up by the start of their captions, which lets one lookup serve both variants.
class RigidSupportPagesTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // Only the missing variants are added, so a document that already holds two is left alone.
        while (document.LoadVariants.GetCount() < 2)
            document.AddLoadVariant("Второй", 0, nullptr);
    }
    // The row of the header or of its child with that name.
    static CItem* Row(TPrpPage* page, const char* header, const char* name = nullptr)
    {
        // Matching is by prefix and the first matching header decides. "Собственные угловые" finds
        // its header with or without a variant suffix, so a prefix passed here must be long enough
        // to single out one header.
        for (int i = 0; i < page->AttributeBox->GetHeaderCount(); ++i) {
            CHeader* h = page->AttributeBox->GetHeader(i);
            // A header may have no name, and building a std::string from null is undefined, so
            // null becomes the empty string.
            const std::string caption = h->GetName() ? h->GetName() : "";
            if (caption.rfind(header, 0) != 0)
                continue;
            if (name == nullptr)
                return h;
            CItem* found = nullptr;
            // The lambda cannot stop ForEach, so the check on found keeps the first matching row
            // and lets the later ones pass.
            h->ForEach([&](CItem* row) {
                if (found == nullptr && std::string(row->GetName()).rfind(name, 0) == 0)
                    found = row;
            });
            // Null here means that the header exists but has no such child; later headers are not
            // tried.
            return found;
        }
        return nullptr;
    }
};

// A recording catalogue: the request kept, the target given its loads.
class TSlideCatalogue : public TModalDialogs {
public:
    int RunDetailSortDlg(TDetailSortRequest& request) override
    {
        // The request is copied before anything is written to it, so Requests holds the InitialRow
        // that the page passed and not the one handed back.
        Requests.push_back(request);
        // A target of another type gets no loads, but the call still ends with OK and the row.
        if (auto* target = dynamic_cast<TSlideOpor*>(request.Target)) {
            target->PdopSta = Static;
            target->PdopSei = Seismic;
        }
        request.InitialRow = Row;
        return ModalResultOk;
    }
    std::vector<TDetailSortRequest> Requests;
    float Static = 12.0f, Seismic = 18.0f;
    int Row = 4;
};

// T appears in no parameter and cannot be deduced, so callers have to spell out both template
// arguments.
template <class Page, class T> void ExpectVariantCaptions(RigidSupportPagesTest* test, Page* page, int variant)
{
    (void)test;
    // Variant 1 gives "По оси Z (1)" with the highlight on; variant 0 gives the plain caption
    // without it.
    const std::string suffix = variant == 0 ? "" : " (" + std::to_string(variant) + ")";
    EXPECT_EQ("Собственные линейные перемещения" + suffix, std::string(page->DisplacementGroup->GetName()));
    EXPECT_EQ(variant != 0, page->DisplacementGroup->GetHighlight());
    EXPECT_EQ("По оси Z" + suffix, std::string(page->Displacement[2]->GetName()));
    EXPECT_EQ(variant != 0, page->Displacement[2]->GetHighlight());
}

TEST_F(RigidSupportPagesTest, TheDisplacementRowsFollowTheCurrentVariant)
{
    auto anchors = Place<TMertvOpor>();
    // The Z displacement differs between the variants, 5 against 7, so the text of the row tells
    // which record it is bound to.
    for (TMertvOpor* a : anchors) {
        a->Displacements.GetData()[0].Values[2] = 5.0f;
        a->Displacements.GetData()[1].Values[2] = 7.0f;
        a->Displacements.GetData()[1].Values[4] = 0.5f;
    }
    for (const int variant : {1, 0}) {
        SCOPED_TRACE(variant);
        // The variant is set before docking, because captions, highlight and bound record are all
        // checked on the page docked for it.
        document.CurrentVariant = variant;
        auto* page = Dock<TMertvOporPage>(anchors);
        ExpectVariantCaptions<TMertvOporPage, TMertvOpor>(this, page, variant);
        EXPECT_STREQ(variant ? "7" : "5", page->Displacement[2]->GetText());
        // The rotation rows carry the variant, their header does not.
        EXPECT_STREQ("Собственные угловые перемещения", page->RotationGroup->GetName());
        CItem* ry = Row(page, "Собственные угловые", "Вокруг оси Y");
        ASSERT_NE(nullptr, ry);
        EXPECT_EQ(variant != 0, ry->GetHighlight());
    }
    // An edit of the second variant reaches both anchors as one step there only.
    document.CurrentVariant = 1;
    // The loop ended on variant 0, so a page for variant 1 is docked before the edit.
    auto* page = Dock<TMertvOporPage>(anchors);
    const int steps = Steps();
    Type(page, page->Displacement[0], "3");
    EXPECT_EQ(steps + 1, Steps());
    for (TMertvOpor* a : anchors) {
        // The typed 3 is in the displayed unit, while the model holds it multiplied by the current
        // factor of that unit group.
        EXPECT_FLOAT_EQ(3.0f * PipelineUnitGroups[1].GetCurrentFactor(), a->Displacements.GetData()[1].Values[0]);
        EXPECT_FLOAT_EQ(0.0f, a->Displacements.GetData()[0].Values[0]);
    }
    // A variant past the copy's records is refused with the range text.
    document.CurrentVariant = 5;
    // Earlier boxes are dropped, so the single one counted below comes from this Refresh.
    dialogs.Boxes.clear();
    EXPECT_FALSE(page->Refresh());
    ASSERT_EQ(1u, dialogs.Boxes.size());
    EXPECT_EQ("Нарушение дипазона", dialogs.Boxes[0]);
    // The index goes back into range before new supports are placed, and only then to 1 for their
    // page.
    document.CurrentVariant = 0;
    auto nepodv = Place<TNepodvOpor>();
    document.CurrentVariant = 1;
    ExpectVariantCaptions<TNepodvOporPage, TNepodvOpor>(this, Dock<TNepodvOporPage>(nepodv), 1);
}

TEST_F(RigidSupportPagesTest, RangesOfFrictionAndAllowableLoads)
{
    auto slides = Place<TSlideOpor>();
    auto* page = Dock<TSlideOporPage>(slides);
    struct TCase {
        const char* Header;
        const char* Name;
        const char* Text;
        bool Accepted;
    };
    // Friction takes both ends of 0 to 1, so 1 and 0 pass while 1.5 and -0.1 are refused. An
    // allowable load starts at 0 inclusive, and an allowable displacement may be negative.
    const TCase cases[] = {
        {"Коэффициенты трения", "Осевой", "1.5", false},   {"Коэффициенты трения", "Осевой", "-0.1", false},
        {"Коэффициенты трения", "Осевой", "1", true},      {"Коэффициенты трения", "Боковой", "0", true},
        {"Допускаемая вертикальная нагрузка (СТАЦ)", nullptr, "-1", false},
        {"Допускаемая вертикальная нагрузка (СТАЦ)", nullptr, "0", true},
        {"Допускаемые перемещения", "Поперёк оси трубы", "-4", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Header) + " " + c.Text);
        CItem* row = Row(page, c.Header, c.Name);
        ASSERT_NE(nullptr, row);
        dialogs.Balloons.clear();
        const int steps = Steps();
        // The cast needs a row bound to a float, which holds for each row in the table.
        const float before = *static_cast<float*>(row->GetData());
        Type(page, row, c.Text);
        EXPECT_EQ(c.Accepted ? 0u : 1u, dialogs.Balloons.size());
        if (!c.Accepted) {
            EXPECT_FLOAT_EQ(before, *static_cast<float*>(row->GetData()));
        }
        // This is an upper bound, since an accepted value equal to the one already held need not
        // add a step. A refused value must add none.
        EXPECT_LE(Steps(), steps + (c.Accepted ? 1 : 0));
    }
    // The last accepted axial entry was 1. The values are read from different supports of the
    // selection to show that edits reach both.
    EXPECT_FLOAT_EQ(1.0f, slides[0]->Ktr1);
    EXPECT_FLOAT_EQ(0.0f, slides[1]->Ktr2);
    EXPECT_FLOAT_EQ(0.0f, slides[1]->PdopSta);
    auto guides = Place<TNaprOpor>();
    auto* guide = Dock<TNaprOporPage>(guides);
    dialogs.Balloons.clear();
    Type(guide, Row(guide, "Допускаемая нагрузка (СЕЙСМ)", "Боковая"), "-2");
    EXPECT_EQ(1u, dialogs.Balloons.size());
    Type(guide, Row(guide, "Допускаемая нагрузка (СЕЙСМ)", "Боковая"), "2");
    EXPECT_FLOAT_EQ(2.0f * PipelineUnitGroups[9].GetCurrentFactor(), guides[1]->PdopLatSei);
}

TEST_F(RigidSupportPagesTest, ADockedPageFollowsANewUnitChoice)
{
    auto anchors = Place<TMertvOpor>();
    // 9.81 in the model's unit reads as exactly 1 in "т", so the text below proves the conversion.
    for (TMertvOpor* a : anchors)
        a->Pdop[0][0] = 9.81f;
    auto* page = Dock<TMertvOporPage>(anchors);
    CItem* fx = Row(page, "Допускаемые силы (СТАЦ)", "По оси X");
    ASSERT_NE(nullptr, fx);
    CUnitGroup& force = PipelineUnitGroups[9];
    // The unit groups are shared beyond this page, so the current choice is kept and put back at
    // the end.
    const int unit = force.GetCurrent();
    EXPECT_STREQ(force.GetCurrentName(), fx->GetUnits());
    force.SetCurrent(2); // "т"
    // The page is not docked again: Refresh alone has to bring the new unit name and the converted
    // text into the same row object.
    ASSERT_TRUE(page->Refresh());
    EXPECT_STREQ("т", fx->GetUnits());
    EXPECT_STREQ("1", fx->GetText());
    force.SetCurrent(unit);
}

TEST_F(RigidSupportPagesTest, TheTypeListShowsAMixedSelectionEmptyAndAPickSetsBoth)
{
    auto slides = Place<TSlideOpor>();
    slides[0]->Oneway = 0;
    slides[1]->Oneway = 1;
    auto* page = Dock<TSlideOporPage>(slides);
    CItem* type = Row(page, "Тип");
    ASSERT_NE(nullptr, type);
    EXPECT_STREQ("", type->GetText());
    const int steps = Steps();
    // Each pick is checked on the support whose value it had to change: slides[0] goes from 0 to 1
    // here, and slides[1] from 1 to 0 with the next pick.
    Pick(page, type, 1);
    EXPECT_EQ(steps + 1, Steps());
    EXPECT_EQ(1, slides[0]->Oneway);
    EXPECT_STREQ("Односторонняя", type->GetText());
    Pick(page, type, 0);
    EXPECT_EQ(0, slides[1]->Oneway);
    EXPECT_STREQ("Двусторонняя", type->GetText());
}

TEST_F(RigidSupportPagesTest, TheCatalogueGivesTheSelectionItsAllowableLoads)
{
    TSlideCatalogue catalogue;
    SetModalDialogs(&catalogue);
    // The last row is static and outlives a page, so it is reset here; 0 stands for no choice and
    // reaches the catalogue as row -1.
    TSlideOporPage::LastChosenRow = 0;
    auto slides = Place<TSlideOpor>();
    auto* page = Dock<TSlideOporPage>(slides);
    const int steps = Steps();
    EXPECT_TRUE(page->SelectFromCatalogue());
    ASSERT_EQ(1u, catalogue.Requests.size());
    EXPECT_EQ(13, catalogue.Requests[0].Kind);
    EXPECT_EQ(0, catalogue.Requests[0].Mode);
    EXPECT_EQ(-1, catalogue.Requests[0].InitialRow) << "nothing chosen yet";
    EXPECT_FLOAT_EQ(219.0f, catalogue.Requests[0].SearchKey[0]) << "both sides of both supports agree";
    EXPECT_EQ(steps + 1, Steps());
    for (TSlideOpor* s : slides) {
        EXPECT_FLOAT_EQ(12.0f, s->PdopSta);
        EXPECT_FLOAT_EQ(18.0f, s->PdopSei);
    }
    // The same loads again change nothing; the last row is offered.
    EXPECT_FALSE(page->SelectFromCatalogue());
    // The catalogue answered with row 4 the first time, and that row is proposed although the
    // second run changed no support.
    EXPECT_EQ(4, catalogue.Requests[1].InitialRow);
    EXPECT_EQ(steps + 1, Steps());
    // Pipes of another diameter beside one support: no search diameter.
    static_cast<TPipe*>(Run->GetSection(2)->Segment)->Dh = 325.0f;
    page->SelectFromCatalogue();
    EXPECT_FLOAT_EQ(0.0f, catalogue.Requests[2].SearchKey[0]);
    // In the host dialog too the chosen loads reach the selection at once.
    page->SetEmbedded(true);
    // A new load is needed for a true result, because repeating 12 would count as no change.
    catalogue.Static = 30.0f;
    const int before = Steps();
    EXPECT_TRUE(page->SelectFromCatalogue());
    EXPECT_EQ(before + 1, Steps());
    EXPECT_FLOAT_EQ(30.0f, slides[1]->PdopSta);
    // Cancel changes nothing.
    struct TCancelling : TModalDialogs {
    } cancelling;
    // The struct overrides nothing, so the default answer of TModalDialogs plays the part of a
    // cancelled catalogue.
    SetModalDialogs(&cancelling);
    EXPECT_FALSE(page->SelectFromCatalogue());
    EXPECT_EQ(before + 1, Steps());
    // Both catalogues are locals of this test, so the global pointer must not outlast them.
    SetModalDialogs(nullptr);
}

TEST_F(RigidSupportPagesTest, TheGuidePageShowsItsMarkerHeaderOnlyInTheHost)
{
    auto guides = Place<TNaprOpor>();
    auto* docked = Dock<TNaprOporPage>(guides);
    EXPECT_FALSE(docked->MarkerHeader->GetVisible());
    EXPECT_TRUE(docked->Title->isVisible());

    TNaprOpor templ;
    templ.AssignGiven(guides[0]);
    // The copy gets as many variant records as the document has, so the current variant has a
    // record in it.
    templ.SetVariantCount(document.LoadVariants.GetCount());
    auto* page = new TNaprOporPage();
    TFrameDlg host;
    // The embedded flag comes before the rows are built, then the element is loaded, and Refresh
    // shows it.
    page->SetEmbedded(true);
    page->InitRows();
    page->LoadFromElement(&templ);
    ASSERT_TRUE(page->Refresh());
    host.SetPage(page);
    EXPECT_TRUE(page->MarkerHeader->GetVisible());
    EXPECT_EQ(page->MarkerHeader, page->AttributeBox->GetHeader(0));
    // The page is not shown yet, so isVisible would be false in any case; isVisibleTo asks whether
    // the title would appear once the page is.
    EXPECT_FALSE(page->Title->isVisibleTo(page));
    // In the host an edit stays in the copy until OK.
    const int steps = Steps();
    page->resize(400, 600);
    page->show();
    Type(page, Row(page, "Коэффициенты трения", "Осевой"), "0.5");
    EXPECT_EQ(steps, Steps());
    EXPECT_FLOAT_EQ(0.3f, guides[0]->Ktr);
    ASSERT_TRUE(page->Validate());
    // Only this call carries the edit from the page into templ; the placed guide still has 0.3.
    page->ApplyToElement(&templ);
    EXPECT_FLOAT_EQ(0.5f, templ.Ktr);
}

} // namespace
