// The spring hanger, spring support and rigid hanger pages docked over two
// selected supports: the rows a spring range shows and locks, the catalogue
// of each range through a scripted chooser, and the hanger catalogue.
#include <gtest/gtest.h>

#include <QLabel>

#include <string>
#include <vector>

#include "ModalDialogs.h"
#include "PageTestFixture.h"
#include "Pipe.h"
#include "Podvesk.h"
#include "PodveskPage.h"
#include "Prug.h"
#include "Section.h"
#include "SpringCatalogueChooser.h"
#include "SpringPages.h"
#include "SuperElement.h"
#include "UpOpor.h"

namespace {

// The tests drive docked spring pages over a selection of springs and compare the page's rows, the
// springs' own fields and the count of undo steps. A scripted chooser stands in for the spring
// catalogue: it logs what the page asks in Requests, then refuses or hands back Chosen, as Answer
// says. A test sets up the springs before Dock, since the page shows what they held at that point,
// and clears Requests before each action it counts. The rigid hanger's catalogue goes through the
// modal dialogs instead, so its test installs a dialog runner of its own.
class SpringPagesTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // Tests that set CurrentVariant to 1 or read entry 1 of SpringMaterials need a second
        // variant. The loop adds only what is lacking.
        while (document.LoadVariants.GetCount() < 2)
            document.AddLoadVariant("Второй", 0, nullptr);
        SetSpringCatalogueChooser([this](const TSpringRequest& request, TSpringPick& pick) {
            // The request is logged before the refusal, so a test can tell a chooser that was
            // opened and cancelled from one never opened. On refusal the pick stays untouched.
            Requests.push_back(request);
            if (!Answer)
                return false;
            pick = Chosen;
            return true;
        });
    }
    void TearDown() override
    {
        // The chooser's lambda holds this fixture's pointer, so it is dropped before the fixture
        // goes away.
        SetSpringCatalogueChooser(nullptr);
        PageTest::TearDown();
    }
    // Finds a row by the start of its caption, because captions can carry a tail such as " (1)"
    // for the variant. A header is tested before its own rows and the first match wins, so the
    // name given must be long enough to single out one row. With no match the result is null.
    static CItem* Row(TPrpPage* page, const char* name)
    {
        CItem* found = nullptr;
        for (int i = 0; i < page->AttributeBox->GetHeaderCount() && found == nullptr; ++i) {
            CHeader* h = page->AttributeBox->GetHeader(i);
            if (h->GetName() != nullptr && std::string(h->GetName()).rfind(name, 0) == 0)
                found = h;
            h->ForEach([&](CItem* row) {
                if (found == nullptr && std::string(row->GetName()).rfind(name, 0) == 0)
                    found = row;
            });
        }
        return found;
    }
    std::vector<TSpringRequest> Requests;
    bool Answer = true;
    TSpringPick Chosen;
};

TEST_F(SpringPagesTest, TheHangerRangeShowsHidesAndLocksItsRows)
{
    // Type 7 is a code without a name of its own: the page calls it unknown but lays out its rows
    // as for a catalogue range. IntNotGiven is not stored in a spring; it marks the case where the
    // two springs differ.
    const struct {
        std::int32_t Type;
        const char* Text;
        bool Catalogue, Sizing, Stiffness, StiffnessLocked, Load;
        const char* LoadCaption;
        bool LoadLocked, Special;
    } cases[] = {
        {0, "ОСТ 108.764.01-80", true, true, true, true, true, "Рабочая нагрузка", false, false},
        {2, "\"Спецпружины\"", true, true, true, true, true, "Рабочая нагрузка", false, true},
        {10, "Пользователя", false, false, true, false, true, "Рабочая нагрузка", false, false},
        {11, "Постоянного усилия", false, false, false, true, true, "Постоянное усилие", false, false},
        {12, "Пружины постоянного усилия LISEGA", true, false, false, true, true, "Постоянное усилие", true, false},
        {100, "LISEGA", true, true, true, true, true, "Рабочая нагрузка", false, false},
        {7, "Неизвестный", true, true, true, true, true, "Рабочая нагрузка", false, false},
        {IntNotGiven, "", true, true, false, true, false, "Рабочая нагрузка", false, false},
    };
    auto hangers = Place<TPrug>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        // For the mixed case the springs get 0 and 3, two ranges that each have a catalogue.
        // Without a common range the type shows empty, and both the stiffness and the load are
        // hidden.
        hangers[0]->SpringType = c.Type == IntNotGiven ? 0 : c.Type;
        hangers[1]->SpringType = c.Type == IntNotGiven ? 3 : c.Type;
        auto* page = Dock<TPrugPage>(hangers);
        EXPECT_STREQ(c.Text, page->Type->GetText());
        EXPECT_EQ(c.Catalogue, page->Catalogue->GetVisible());
        EXPECT_EQ(c.Sizing, page->Sizing->GetVisible());
        EXPECT_EQ(c.Stiffness, page->Stiffness->GetVisible());
        EXPECT_EQ(c.StiffnessLocked, page->Stiffness->GetReadOnly());
        EXPECT_EQ(c.Load, page->Load->GetVisible());
        EXPECT_STREQ(c.LoadCaption, page->Load->GetName());
        EXPECT_EQ(c.LoadLocked, page->Load->GetReadOnly());
        EXPECT_EQ(c.Special, page->Special->GetVisible());
    }
}

// "Подбор" and "Состояние при испытаниях": a pick sets the flag in every
// selected spring as one step and shows its text; differing flags show empty.
TEST_F(SpringPagesTest, TheSizingAndTestStatePicksReachEverySpring)
{
    auto hangers = Place<TPrug>();
    hangers[0]->SelectionFlag = 0;
    hangers[1]->SelectionFlag = 1;
    hangers[0]->TestState = hangers[1]->TestState = 0;
    auto* page = Dock<TPrugPage>(hangers);
    EXPECT_STREQ("", page->Sizing->GetText()) << "the flags differ";
    EXPECT_STREQ("Заклинена", page->TestState->GetText());
    // The order matters: each pick changes at least one spring, so each must add a step. Sizing
    // starts at 0 and 1, goes to 1 and 1 by the first pick, and to 0 and 0 by the third.
    const struct {
        CItem* Row;
        int Entry;
        const char* Text;
        std::int32_t TPrug::*Field;
    } cases[] = {
        {page->Sizing, 1, "Да", &TPrug::SelectionFlag},
        {page->TestState, 1, "Распущена", &TPrug::TestState},
        {page->Sizing, 0, "Нет", &TPrug::SelectionFlag},
        {page->TestState, 0, "Заклинена", &TPrug::TestState},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const int steps = Steps();
        Pick(page, c.Row, c.Entry);
        EXPECT_EQ(steps + 1, Steps());
        EXPECT_STREQ(c.Text, c.Row->GetText());
        for (TPrug* hanger : hangers)
            EXPECT_EQ(c.Entry, hanger->*c.Field);
    }
    // Four picks made four steps. After four undos the flags are 0 and 1 again, which shows that a
    // step keeps the old value of each spring and not one shared value.
    for (int i = 0; i < 4; ++i)
        document.Undo();
    EXPECT_EQ(0, hangers[0]->SelectionFlag);
    EXPECT_EQ(1, hangers[1]->SelectionFlag);
}

TEST_F(SpringPagesTest, TheSupportRangeLocksTheStiffnessUnlessTheUserGivesIt)
{
    const struct {
        std::int32_t Type;
        const char* Text;
        bool Catalogue, StiffnessLocked;
    } cases[] = {{5275, "ОСТ 108.764.01-80", true, true},
                 {5165, "ОСТ 24.125.109-01", true, true},
                 {5010, "Пользователя", false, false},
                 {42, "", true, true}};
    auto supports = Place<TUpOpor>();
    // Sizing is compared with the Catalogue column because the two rows show and hide together
    // here. The unnamed code 42 shows an empty type, yet keeps the catalogue and the locked
    // stiffness.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        for (TUpOpor* s : supports)
            s->SpringType = c.Type;
        auto* page = Dock<TUpOporPage>(supports);
        EXPECT_STREQ(c.Text, page->Type->GetText());
        EXPECT_EQ(c.Catalogue, page->Catalogue->GetVisible());
        EXPECT_EQ(c.Catalogue, page->Sizing->GetVisible());
        EXPECT_TRUE(page->Stiffness->GetVisible());
        EXPECT_EQ(c.StiffnessLocked, page->Stiffness->GetReadOnly());
        EXPECT_TRUE(page->Load->GetVisible());
    }
    // List entry 2 is the user's range; entry 3 has no code and gives -1.
    EXPECT_EQ(-1, Dock<TUpOporPage>(supports)->CodeAt(3));
    EXPECT_EQ(5010, Dock<TUpOporPage>(supports)->CodeAt(2));
}

TEST_F(SpringPagesTest, TheCatalogueOfEachRangeGivesTheChainToTheSelection)
{
    // The chooser must learn which stiffness unit is in use: index 1 set here has to come back as
    // UnitIndex 1 in each request.
    PipelineUnitGroups[LinearStiffnessGroup].SetCurrent(1);
    // The columns after Asked are what the springs must hold afterwards. Table ranges and type 100
    // take the stiffness 40 and leave the load at 1; type 12 takes the load 7.5 and leaves the
    // stiffness at 2. Types 10 and 11 never ask, so all three values stay.
    const struct {
        std::int32_t Type;
        bool Asked;
        int LisegaKind;
        float Stiffness, Load;
        int Code;
    } cases[] = {
        {0, true, 0, 40.0f, 1.0f, 305},          {3, true, 0, 40.0f, 1.0f, 305},
        {2, true, 0, 40.0f, 1.0f, 305},          {100, true, 2, 40.0f, 1.0f, 21152814},
        {12, true, 1, 2.0f, 7.5f, 21152814},     {10, false, 0, 2.0f, 1.0f, 1010203},
        {11, false, 0, 2.0f, 1.0f, 1010203},
    };
    auto hangers = Place<TPrug>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        // Each pass puts the same start values back, or a pick from the pass before could look
        // like the result of this one.
        for (TPrug* h : hangers) {
            h->SpringType = c.Type;
            h->ChainStiffness = 2.0f;
            h->WorkingLoad = 1.0f;
            h->ChainNumber = 1010203;
        }
        auto* page = Dock<TPrugPage>(hangers);
        Requests.clear();
        // The pick carries both a plain number and four parts, so the stored code tells which of
        // them the page used. Table ranges store 305. The LISEGA types pack the parts two decimal
        // digits each: 21, 15, 28, 14 become 21152814.
        Chosen = {};
        Chosen.Value = 40.0f;
        Chosen.Number = 305;
        Chosen.Load = 7.5f;
        const int parts[4] = {21, 15, 28, 14};
        std::copy(parts, parts + 4, Chosen.Parts);
        const int steps = Steps();
        page->AttributeBox->SelectLine(page->AttributeBox->LineOfItem(page->Catalogue));
        page->ChooseFromCatalogue(true);
        ASSERT_EQ(c.Asked ? 1u : 0u, Requests.size());
        if (c.Asked) {
            EXPECT_EQ(c.Type, Requests[0].Type);
            EXPECT_EQ(1010203, Requests[0].Code);
            EXPECT_EQ(1, Requests[0].UnitIndex);
            EXPECT_EQ(c.LisegaKind, Requests[0].LisegaKind);
            // The old code travels to the chooser split the same way: 1010203 reads as 01 01 02
            // 03, so the first part is 1 and the last is 3.
            if (c.LisegaKind != 0) {
                EXPECT_EQ(1, Requests[0].Parts[0]);
                EXPECT_EQ(3, Requests[0].Parts[3]);
            }
        }
        EXPECT_EQ(steps + (c.Asked ? 1 : 0), Steps());
        for (TPrug* h : hangers) {
            EXPECT_FLOAT_EQ(c.Stiffness, h->ChainStiffness);
            EXPECT_FLOAT_EQ(c.Load, h->WorkingLoad);
            EXPECT_EQ(c.Code, h->ChainNumber);
        }
    }
    // No pick of a table range changes nothing.
    Answer = false;
    // The last pass, type 11, left the stiffness at 2, so that is the value a refused choice must
    // preserve.
    for (TPrug* h : hangers)
        h->SpringType = 0;
    auto* page = Dock<TPrugPage>(hangers);
    Requests.clear();
    const int steps = Steps();
    page->ChooseFromCatalogue(true);
    EXPECT_EQ(1u, Requests.size());
    EXPECT_EQ(steps, Steps());
    EXPECT_FLOAT_EQ(2.0f, hangers[0]->ChainStiffness);
    // The support's catalogue: nothing for the user's range.
    auto supports = Place<TUpOpor>();
    // The hangers leave the selection so that the support page works on supports alone.
    for (TPrug* h : hangers)
        document.DeselectElement(h);
    Answer = true;
    auto* support = Dock<TUpOporPage>(supports);
    Requests.clear();
    support->ChooseFromCatalogue(true);
    // The supports' type was not set here, so 5275 is the range a new support starts with. Chosen
    // still holds the values of the last pass, hence 40 and 305.
    ASSERT_EQ(1u, Requests.size());
    EXPECT_EQ(5275, Requests[0].Type);
    EXPECT_FLOAT_EQ(40.0f, supports[1]->ChainStiffness);
    EXPECT_EQ(305, supports[0]->ChainNumber);
    for (TUpOpor* s : supports)
        s->SpringType = 5010;
    support = Dock<TUpOporPage>(supports);
    Requests.clear();
    support->ChooseFromCatalogue(true);
    EXPECT_TRUE(Requests.empty());
}

TEST_F(SpringPagesTest, WithoutARangeTheCatalogueWarnsAndOpensNothing)
{
    auto hangers = Place<TPrug>();
    // The first hanger keeps its initial type 0, so the selection has no common range to open a
    // catalogue for.
    hangers[1]->SpringType = 3;
    auto* page = Dock<TPrugPage>(hangers);
    page->ChooseFromCatalogue(true);
    EXPECT_TRUE(Requests.empty());
    ASSERT_EQ(1u, dialogs.Balloons.size());
    EXPECT_EQ(SpringRangeNotChosen, dialogs.Balloons[0]);
    EXPECT_EQ("Пружинная подвеска", dialogs.Titles[0]);
    // The check above compares with the constant itself, so this one pins its wording.
    EXPECT_STREQ("Не выбран сортамент пружин!", SpringRangeNotChosen);
}

TEST_F(SpringPagesTest, PickingConstantLisegaRenamesAndLocksTheLoadAndOpensTheCatalogue)
{
    auto hangers = Place<TPrug>();
    auto* page = Dock<TPrugPage>(hangers);
    Chosen.Load = 12.5f;
    const int parts[4] = {31, 2, 0, 9};
    std::copy(parts, parts + 4, Chosen.Parts);
    const int steps = Steps();
    // Entry 7 of the list is type 12. The pick alone must open the catalogue; the test does not
    // call ChooseFromCatalogue.
    Pick(page, page->Type, 7);
    ASSERT_EQ(1u, Requests.size());
    EXPECT_EQ(12, Requests[0].Type);
    EXPECT_EQ(1, Requests[0].LisegaKind);
    EXPECT_EQ(0, Requests[0].Code) << "a new range forgets the old code";
    EXPECT_STREQ("Пружины постоянного усилия LISEGA", page->Type->GetText());
    EXPECT_STREQ("Постоянное усилие", page->Load->GetName());
    EXPECT_TRUE(page->Load->GetReadOnly());
    EXPECT_FALSE(page->Stiffness->GetVisible());
    EXPECT_FALSE(page->Sizing->GetVisible());
    // The new range is one step and the spring chosen from the catalogue another.
    EXPECT_EQ(steps + 2, Steps());
    for (TPrug* h : hangers) {
        EXPECT_EQ(12, h->SpringType);
        // Parts below ten are padded to two digits: 31, 2, 0, 9 become 31 02 00 09.
        EXPECT_EQ(31020009, h->ChainNumber);
        EXPECT_FLOAT_EQ(12.5f, h->WorkingLoad);
    }
    // The user's range opens no catalogue and frees the stiffness.
    Requests.clear();
    Pick(page, page->Type, 5);
    EXPECT_TRUE(Requests.empty());
    EXPECT_FALSE(page->Catalogue->GetVisible());
    EXPECT_FALSE(page->Stiffness->GetReadOnly());
    EXPECT_EQ(10, hangers[1]->SpringType);
}

TEST_F(SpringPagesTest, ATypePickRefusedAtTheResultsQuestionReloadsTheCopy)
{
    auto hangers = Place<TPrug>();
    auto* page = Dock<TPrugPage>(hangers);
    // The document needs its path before LoadResults, as the result set is written under the name
    // "proj". With results loaded, a change to a spring raises the question that IDNO answers.
    document.SetPathName((Folder + "proj.kep").c_str());
    WriteResultSet("proj", 1);
    document.LoadResults(0);
    shell.Answers = {IDNO};
    const int steps = Steps();
    Pick(page, page->Type, 5);
    EXPECT_EQ(steps, Steps());
    EXPECT_TRUE(Requests.empty());
    // Prug() is the page's own copy. It had already taken the picked range, so a refusal must
    // bring it back to the springs' value, along with the rows that depend on it.
    EXPECT_EQ(0, page->Prug()->SpringType);
    EXPECT_STREQ("ОСТ 108.764.01-80", page->Type->GetText());
    EXPECT_TRUE(page->Catalogue->GetVisible());
    for (TPrug* h : hangers)
        EXPECT_EQ(0, h->SpringType);

    // The range the hangers already have, picked again over a catalogue
    // code: the reset code asks the question, and «Нет» ends the pick.
    for (TPrug* h : hangers)
        h->ChainNumber = 407;
    // The springs were changed directly, behind the page, so its copy is reloaded and the rows
    // refreshed before the next pick.
    page->LoadFromElement(hangers[0]);
    ASSERT_TRUE(page->Refresh());
    shell.Answers = {IDNO};
    Pick(page, page->Type, 0);
    EXPECT_EQ(steps, Steps());
    EXPECT_TRUE(Requests.empty()) << "no catalogue after a refusal";
    EXPECT_EQ(407, page->Prug()->ChainNumber);
    for (TPrug* h : hangers)
        EXPECT_EQ(407, h->ChainNumber);
}

TEST_F(SpringPagesTest, RangesOfTheSpringRows)
{
    auto hangers = Place<TPrug>();
    auto* page = Dock<TPrugPage>(hangers);
    // Each limit is tried from both sides where it matters: a safety factor of 0.9 is refused and
    // 1 is accepted. A refusal must show one balloon and record no step; an accepted value must do
    // the reverse.
    const struct {
        const char* Name;
        const char* Text;
        bool Accepted;
    } cases[] = {
        {"Коэффициент запаса по нагрузке", "0.9", false}, {"Коэффициент запаса по нагрузке", "1", true},
        {"Изменение нагрузки", "0", false},               {"Изменение нагрузки", "20", true},
        {"Количество тяг", "0", false},                   {"Количество тяг", "1", true},
        {"Длина тяги", "0", false},                       {"Собственные вертикальные", "-3", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " " + c.Text);
        CItem* row = Row(page, c.Name);
        ASSERT_NE(nullptr, row);
        dialogs.Balloons.clear();
        const int steps = Steps();
        Type(page, row, c.Text);
        EXPECT_EQ(c.Accepted ? 0u : 1u, dialogs.Balloons.size());
        EXPECT_EQ(steps + (c.Accepted ? 1 : 0), Steps());
    }
    EXPECT_EQ(1, hangers[0]->RodCount);
    EXPECT_FLOAT_EQ(1.0f, hangers[1]->LoadSafetyFactor);
    EXPECT_FLOAT_EQ(20.0f, hangers[1]->LoadChange);
}

TEST_F(SpringPagesTest, TheSpecialSpringRowsCarryTheSecondVariant)
{
    auto hangers = Place<TPrug>();
    for (TPrug* h : hangers) {
        h->SpringType = 2;
        h->SpringMaterials.GetData()[1].ColdTemperature = 55.0f;
    }
    // The variant is switched before docking, so the page opens on entry 1 of each spring's
    // materials. Rows that depend on the variant get its number in their captions; the test
    // temperature does not.
    document.CurrentVariant = 1;
    auto* page = Dock<TPrugPage>(hangers);
    EXPECT_STREQ("Характеристики спецпружины (1)", page->Special->GetName());
    EXPECT_TRUE(page->Special->GetHighlight());
    CItem* cold = Row(page, "Холодная температура");
    ASSERT_NE(nullptr, cold);
    EXPECT_STREQ("Холодная температура (1)", cold->GetName());
    EXPECT_STREQ("Температура при испытаниях", Row(page, "Температура при испытаниях")->GetName());
    EXPECT_STREQ("1/град", Row(page, "Коэфф-т линейного расширения при холодной")->GetUnits());
    Type(page, cold, "60");
    EXPECT_FLOAT_EQ(60.0f, hangers[1]->SpringMaterials.GetData()[1].ColdTemperature);
    // Typing 60 must change only the current variant's entry. Entry 0 keeps its initial 20.
    EXPECT_FLOAT_EQ(20.0f, hangers[1]->SpringMaterials.GetData()[0].ColdTemperature);
}

// The rigid hanger's catalogue: a recording table of allowable loads.
class THangerCatalogue : public TModalDialogs {
public:
    int RunDetailSortDlg(TDetailSortRequest& request) override
    {
        // The copy is taken before the request is changed, so Requests shows what the page sent
        // and not the row written back below.
        Requests.push_back(request);
        // The loads go straight into the request's target, and only if it is a rigid hanger; the
        // page then has to carry them to the whole selection.
        if (auto* target = dynamic_cast<TPodvesk*>(request.Target)) {
            target->Pdop[0] = Static;
            target->Pdop[1] = Seismic;
        }
        // The chosen row goes back in the same field that offered the initial one. The page must
        // remember it, as the next request is expected to start at 2.
        request.InitialRow = 2;
        return ModalResultOk;
    }
    std::vector<TDetailSortRequest> Requests;
    float Static = 20.0f, Seismic = 30.0f;
};

TEST_F(SpringPagesTest, TheRigidHangerPageAndItsCatalogue)
{
    auto hangers = Place<TPodvesk>();
    auto* page = Dock<TPodveskPage>(hangers);
    EXPECT_STREQ("Жёсткая подвеска", page->GetCaption().c_str());
    EXPECT_FLOAT_EQ(15000.0f, page->Podvesk()->L);
    EXPECT_EQ(1, page->Length->GetPrecision());
    dialogs.Balloons.clear();
    Type(page, page->Length, "0");
    EXPECT_EQ(1u, dialogs.Balloons.size());
    // The count stays at one because a negative displacement is accepted; the single balloon is
    // from the zero length. The value is typed in the current unit and stored multiplied by that
    // unit's factor.
    Type(page, page->Displacement, "-5");
    EXPECT_EQ(1u, dialogs.Balloons.size());
    EXPECT_FLOAT_EQ(-5.0f * PipelineUnitGroups[1].GetCurrentFactor(), hangers[0]->Disp.GetData()[0].Values[2]);

    THangerCatalogue catalogue;
    SetModalDialogs(&catalogue);
    // The last row is a static member and outlives a page, so it is reset for a known start. Here
    // 0 means no row yet and is sent as -1.
    TPodveskPage::LastChosenRow = 0;
    // Pipes of another diameter beside one hanger: no search diameter.
    static_cast<TPipe*>(Run->GetSection(2)->Segment)->Dh = 325.0f;
    const int steps = Steps();
    // Cleared first, so that the mask read after the choice comes from the choice alone.
    document.SetStaleResults(0);
    EXPECT_TRUE(page->ChooseFromCatalogue());
    EXPECT_EQ(63, document.GetStaleResults()) << "no question, every analysis changed";
    ASSERT_EQ(1u, catalogue.Requests.size());
    EXPECT_EQ(14, catalogue.Requests[0].Kind);
    EXPECT_FLOAT_EQ(0.0f, catalogue.Requests[0].SearchKey[0]);
    EXPECT_EQ(-1, catalogue.Requests[0].InitialRow);
    EXPECT_EQ(steps + 1, Steps());
    EXPECT_EQ(nullptr, document.GetUndoList().Last()->GetName()) << "the catalogue's step has no name";
    for (TPodvesk* h : hangers) {
        EXPECT_FLOAT_EQ(20.0f, h->Pdop[0]);
        EXPECT_FLOAT_EQ(30.0f, h->Pdop[1]);
    }
    // The same loads again record nothing; the last row is offered.
    EXPECT_TRUE(page->ChooseFromCatalogue());
    EXPECT_EQ(2, catalogue.Requests[1].InitialRow);
    EXPECT_EQ(steps + 1, Steps());
    // One undo gives both hangers their loads back.
    document.Undo();
    for (TPodvesk* h : hangers)
        EXPECT_FLOAT_EQ(0.0f, h->Pdop[0]);
    // A hanger at the run's first section has a pipe on one side only: no
    // search diameter, though the inner hanger beside the same pipe has one.
    static_cast<TPipe*>(Run->GetSection(2)->Segment)->Dh = static_cast<TPipe*>(Run->GetSection(0)->Segment)->Dh;
    // The page is not docked again: between these calls only the document's selection and the
    // pipes change, so the search diameter must be worked out afresh from them at each call.
    document.ClearSelection();
    document.SelectElement(hangers[0]);
    page->ChooseFromCatalogue();
    ASSERT_EQ(3u, catalogue.Requests.size());
    EXPECT_NE(0.0f, catalogue.Requests[2].SearchKey[0]) << "the pipes on both sides agree";
    auto* atStart = new TPodvesk();
    Run->GetSection(0)->Elements.Append(atStart);
    atStart->AttachToSection(Run->GetSection(0));
    document.ClearSelection();
    document.SelectElement(atStart);
    page->ChooseFromCatalogue();
    ASSERT_EQ(4u, catalogue.Requests.size());
    EXPECT_FLOAT_EQ(0.0f, catalogue.Requests[3].SearchKey[0]);
    // The catalogue is a local object, so the dialogs must stop pointing to it before the test
    // returns.
    SetModalDialogs(nullptr);
}

} // namespace
