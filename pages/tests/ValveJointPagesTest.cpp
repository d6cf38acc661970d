// The valve, end-cap and expansion-joint pages: rows by mode and type, the
// stem switch, the catalogue steps over several selected details, the
// stiffnesses of the attached pipes, and edit/apply/undo through the box.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>
#include <cmath>
#include <string>
#include <vector>

#include "Armature.h"
#include "ArmaturePage.h"
#include "AttributeBox.h"
#include "BlockRows.h"
#include "Cap.h"
#include "CapPage.h"
#include "Compense.h"
#include "CompensePage.h"
#include "FloatEdit.h"
#include "FrameDlg.h"
#include "Ground.h"
#include "Item.h"
#include "PageTestFixture.h"
#include "Pipe.h"
#include "PipeHardDlg.h"
#include "QtText.h"
#include "SegmentTestSupport.h"
#include "UndoRecord.h"

namespace {

// Answers the pipe stiffness dialog without opening a window. The values offered are recorded
// before the answer is given, so a cancelled dialog is counted in Hard too.
class TDetailDialogs : public TScriptedDialogs {
public:
    int RunPipeHardDlg(TPipeHardValues& values) override
    {
        Hard.push_back(values);
        return HardOk ? ModalResultOk : ModalResultCancel;
    }
    std::vector<TPipeHardValues> Hard;
    bool HardOk = true;
};

// A run of seven legs of 1000 mm: pipe, joint, pipe, valve, joint, valve,
// pipe; the second joint has valves on both sides.
class ValveJointPagesTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The dialogs object is a member of the fixture and is installed by address. TearDown has
        // to take it out again before the member is destroyed.
        SetModalDialogs(&modal);
        Line = AddRun(2, 10, 20, 7);
        // One entry per section: 103 puts in a joint, 104 a valve, and 0 leaves the pipe that
        // AddRun made. The section numbers used for Joints (1 and 4) and Valves (3 and 5) follow
        // from this table and must change with it.
        const int kinds[] = {0, 103, 0, 104, 103, 104, 0};
        for (int i = 0; i < 7; ++i) {
            TSection* section = Line->GetSection(i);
            if (kinds[i] == 103)
                Replace(section, new TCompense());
            else if (kinds[i] == 104)
                Replace(section, new TArmature());
            section->Segment->SetVariantCount(1);
        }
        // Segments have been swapped inside the sections, so the run's list is rebuilt and its
        // geometry recalculated before any page works on it.
        Line->RebuildSegmentList();
        Line->UpdateGeometry();
        // Joints[0] lies between two pipes and Joints[1] between two valves. Tests use the first
        // where an attached pipe is needed and the second where none can be found.
        Joints = {Segment<TCompense>(1), Segment<TCompense>(4)};
        Valves = {Segment<TArmature>(3), Segment<TArmature>(5)};
    }
    void TearDown() override
    {
        SetModalDialogs(nullptr);
        PageTest::TearDown();
    }
    // Deletes the section's segment and puts the new one in its place, so a pointer taken to the
    // previous segment is dead afterwards. The elements are relinked last, once the new segment is
    // in position.
    static void Replace(TSection* section, TSegment* segment)
    {
        delete section->Segment;
        section->Segment = segment;
        section->RelinkElements();
    }
    // The cast is unchecked: the index must match the kind of segment SetUp put there.
    template <class T> T* Segment(int i) { return static_cast<T*>(Line->GetSection(i)->Segment); }
    // Selects the segments, merges them into one element and loads a new page from it. The merged
    // element lives only for this call, so the page can work only on a copy of its own. An empty
    // selection is not allowed, as the first entry is read.
    template <class Page, class T> Page* DockOn(const std::vector<T*>& selected)
    {
        document.ClearSelection();
        for (T* segment : selected)
            document.SelectSegment(segment);
        auto* page = new Page();
        // Owned holds one page at a time, so this frees the page docked before. Items fetched from
        // that page die with it, which is why tests look their rows up again after each docking.
        Owned.reset(page);
        EXPECT_TRUE(page->InitRows());
        T merged;
        merged.SetVariantCount(1);
        // The part of T and the part of TSegment are taken by two separate calls, and the same
        // holds for marking the differences. Leaving one out would leave that half of the merged
        // element without the selection's values.
        merged.AssignGiven(selected[0]);
        merged.TSegment::AssignGiven(selected[0]);
        // Fields that differ between the selected segments become "not given" and show as an empty
        // row. Weights of 1 and 2, for example, give an empty text. The loop also compares the
        // first segment with itself, which changes nothing.
        for (T* other : selected) {
            merged.MarkDifferences(other);
            merged.TSegment::MarkDifferences(other);
        }
        page->LoadFromElement(&merged);
        // Set on the page's soil copy before Refresh, because Refresh is what brings the rows in
        // line with the copies.
        page->GetSoilCopy()->GrnExist = 0;
        EXPECT_TRUE(page->Refresh());
        page->resize(400, 800);
        page->show();
        return page;
    }
    template <class Page> Page* Embedded(TElement* element)
    {
        auto* page = new Page();
        Owned.reset(page);
        // The mode is set before InitRows because the set of rows depends on it: a page in a
        // dialog gets no segment block.
        page->SetEmbedded(true);
        EXPECT_TRUE(page->InitRows());
        page->LoadFromElement(element);
        EXPECT_TRUE(page->Refresh());
        return page;
    }
    // Calls the box's list handlers directly, so that a refusal can be seen in the return value.
    // False means either that the row offers no list or that the choice was refused; count tells
    // them apart, as it is written only when a list was filled.
    bool PickEntry(TPrpPage* page, CItem* item, int entry, int* count = nullptr)
    {
        TPickList list(page->AttributeBox);
        if (!page->AttributeBox->OnCreateList(item, &list))
            return false;
        if (count != nullptr)
            *count = list.count();
        list.setCurrentRow(entry);
        // The handler receives this flag by reference, so it starts as accepted and stays so
        // unless the handler clears it.
        bool accept = true;
        page->AttributeBox->OnPickListClick(item, &list, accept);
        return accept;
    }
    // Loads results and scripts "No" as the answer to the question about them. A test calls it
    // just before the action under test: the questions are cleared at the end, so the count that
    // follows belongs to that action.
    void KeepResults()
    {
        document.SetPathName((Folder + "proj.kep").c_str());
        WriteResultSet("proj", 1);
        document.LoadResults(0);
        ASSERT_TRUE(document.HasAnyResults());
        shell.Answers = {IDNO};
        shell.Questions.clear();
    }

    TDetailDialogs modal;
    TSuperElement* Line = nullptr;
    std::vector<TCompense*> Joints;
    std::vector<TArmature*> Valves;
};

// "Длина" only in dialog mode; the stem rows only with the stem; units
// follow the unit groups; the allowable loads ask nothing about results.
TEST_F(ValveJointPagesTest, ValveRowsByModeUnitsAndMasks)
{
    TArmaturePage* page = Embedded<TArmaturePage>(Valves[0]);
    CItem* length = page->AttributeBox->FindItemByName("Длина");
    ASSERT_NE(nullptr, length);
    EXPECT_TRUE(length->GetVisible());
    EXPECT_EQ(nullptr, page->AttributeBox->FindItemById(1070)) << "no segment block in dialog mode";

    page = DockOn<TArmaturePage>(Valves);
    length = page->AttributeBox->FindItemByName("Длина");
    // The length row exists when docked too and is merely hidden, so the lookup succeeds and
    // visibility has to be checked separately.
    EXPECT_FALSE(length->GetVisible());
    auto* stem = static_cast<CHeader*>(page->AttributeBox->FindItemByName("Учет штока"));
    EXPECT_STREQ("Нет", stem->GetText());
    EXPECT_TRUE(Shown(stem).empty());
    EXPECT_NE(nullptr, page->AttributeBox->FindItemById(1070)) << "docked, the segment block follows";

    // The units are switched before a new page is docked, and it is that new page whose captions
    // are checked.
    PipelineUnitGroups[ugMoment].SetCurrent(1);
    PipelineUnitGroups[ugDiameters].SetCurrent(1);
    page = DockOn<TArmaturePage>(Valves);
    EXPECT_STREQ("кг*см", page->AttributeBox->FindItemByName("Момент")->GetUnits());
    EXPECT_STREQ("см", page->AttributeBox->FindItemByName("Диаметр кожуха изоляции (для б/к прокладки)")->GetUnits());
    // The first units come back before the next page is docked, so the numbers typed below are
    // expected in the model as typed.
    PipelineUnitGroups[ugMoment].SetCurrent(0);
    PipelineUnitGroups[ugDiameters].SetCurrent(0);

    page = DockOn<TArmaturePage>(Valves);
    KeepResults();
    CHeader* allowed = static_cast<CHeader*>(page->AttributeBox->FindItemByName("Допускаемые нагрузки"));
    Type(page, allowed->FindByName("Сила"), "12");
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_EQ(12.0f, Valves[0]->AllowedLoads[2]);
    EXPECT_EQ(12.0f, Valves[1]->AllowedLoads[2]);
    // The counterpart of the allowable load: this diameter does raise the question. The scripted
    // "No" then keeps 0 in the model although 400 was typed.
    Type(page, page->AttributeBox->FindItemByName("Диаметр кожуха изоляции (для б/к прокладки)"), "400");
    EXPECT_EQ(1u, shell.Questions.size());
    EXPECT_EQ(0.0f, Valves[0]->Diso);
    document.DestroyAllResults();
}

// Docked: the stem on every selected valve as one step, undone as one;
// refused when the user keeps the results. A typed weight applies and undoes.
TEST_F(ValveJointPagesTest, ValveStemAndEditsOnTheSelection)
{
    TArmaturePage* page = DockOn<TArmaturePage>(Valves);
    auto* stem = static_cast<CHeader*>(page->AttributeBox->FindItemByName("Учет штока"));
    const int sections = Line->GetSectionCount();
    // Through the box as the user picks it.
    Pick(page, stem, 1);
    EXPECT_EQ(1, Valves[0]->HasStem);
    EXPECT_EQ(1, Valves[1]->HasStem);
    // One middle point for each of the two valves makes two more sections, and the undo below has
    // to take them out again together with the flag.
    EXPECT_EQ(sections + 2, Line->GetSectionCount()) << "a middle point in each valve";
    EXPECT_EQ(1, Steps());
    EXPECT_STREQ("Да", stem->GetText());
    EXPECT_EQ(4u, Shown(stem).size());
    // "Да" again changes no valve: no empty step, the model stays unmodified
    // and its results current.
    document.SetModified(0);
    // The first pick marked the document, so both flags are cleared by hand. Otherwise the checks
    // after the repeated pick would only see what the first one left.
    document.SetStaleResults(0);
    Pick(page, stem, 1);
    EXPECT_EQ(1, Steps());
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(0, document.GetStaleResults());
    document.Undo();
    EXPECT_EQ(0, Valves[0]->HasStem);
    EXPECT_EQ(0, Valves[1]->HasStem);
    EXPECT_EQ(sections, Line->GetSectionCount());

    page = DockOn<TArmaturePage>(Valves);
    stem = static_cast<CHeader*>(page->AttributeBox->FindItemByName("Учет штока"));
    KeepResults();
    // PickEntry is used here in place of Pick because the refusal itself is checked, along with
    // the flag in the model and the text of the row.
    EXPECT_FALSE(PickEntry(page, stem, 1));
    EXPECT_EQ(0, Valves[0]->HasStem);
    EXPECT_STREQ("Нет", stem->GetText());
    document.DestroyAllResults();

    Valves[0]->Wmat = 1.0f;
    Valves[1]->Wmat = 2.0f;
    page = DockOn<TArmaturePage>(Valves);
    CHeader* weights = static_cast<CHeader*>(page->AttributeBox->FindItemByName("Вес"));
    EXPECT_STREQ("", weights->GetItem(0)->GetText()) << "the two weights differ";
    // Counted from here and not from zero, so the check on the typed weight does not depend on
    // steps made earlier in the test.
    const int steps = Steps();
    Type(page, weights->GetItem(0), "5");
    EXPECT_EQ(5.0f, Valves[0]->Wmat);
    EXPECT_EQ(5.0f, Valves[1]->Wmat);
    EXPECT_EQ(steps + 1, Steps());
    // The undo returns each valve's own weight, 1 and 2, and not one common value, although a
    // single number had been typed for both.
    document.Undo();
    EXPECT_EQ(1.0f, Valves[0]->Wmat);
    EXPECT_EQ(2.0f, Valves[1]->Wmat);
}

// The catalogue: the search by the pipe before the valve; both valves take
// the catalogue length and weight, also the one that had the weight; in
// dialog mode only the copy changes.
TEST_F(ValveJointPagesTest, ValveCatalogue)
{
    // The second valve already has the catalogue weight, so only its length is going to change. It
    // must still be treated as a valve that needs the change.
    Valves[1]->Wmat = 0.8f;
    TArmaturePage* page = DockOn<TArmaturePage>(Valves);
    TDetailSortRequest seen;
    // Plays the user choosing a row: the request is recorded as it came in, then the row's values
    // go into the target and the row number into InitialRow. Returning true stands for a confirmed
    // choice.
    modal.DetailSort = [&](TDetailSortRequest& request) {
        seen = request;
        auto* valve = static_cast<TArmature*>(request.Target);
        valve->Wmat = 0.8f;
        valve->Length = 600.0f;
        request.InitialRow = 4;
        return true;
    };
    // The variable holds the chosen row plus one, so 0 means no earlier choice. That gives an
    // InitialRow of -1 here, the returned row 4 is kept as 5, and a later search starts at row 4
    // again.
    LastChosenValveRow = 0;
    ASSERT_TRUE(page->AttributeBox->OnBtnClick(page->AttributeBox->FindItemById(10203040)));
    EXPECT_EQ(16, seen.Kind);
    EXPECT_EQ(-1, seen.InitialRow);
    EXPECT_EQ(219.0f, seen.SearchKey[0]);
    EXPECT_EQ(5, LastChosenValveRow);
    for (TArmature* valve : Valves) {
        EXPECT_NEAR(600.0f, valve->GetLength(), 1e-3f);
        EXPECT_EQ(0.8f, valve->Wmat);
    }
    EXPECT_EQ(1, Steps());
    document.Undo();
    EXPECT_NEAR(1000.0f, Valves[0]->GetLength(), 1e-3f);
    EXPECT_NEAR(1000.0f, Valves[1]->GetLength(), 1e-3f);

    // Valves that have the catalogue's length and weight already are left
    // without a question; a declined question changes nothing.
    KeepResults();
    // Written straight into the valve, past the document, so no question arises. Both valves now
    // have 0.8 and 1000, exactly what the next catalogue row offers.
    Valves[0]->Wmat = 0.8f;
    modal.DetailSort = [&](TDetailSortRequest& request) {
        auto* valve = static_cast<TArmature*>(request.Target);
        valve->Wmat = 0.8f;
        valve->Length = 1000.0f;
        return true;
    };
    page = DockOn<TArmaturePage>(Valves);
    // True although nothing changed: a choice that finds the valves as they should be is a
    // success, with no question and no step.
    EXPECT_TRUE(page->SelectFromCatalogue());
    EXPECT_TRUE(shell.Questions.empty());
    EXPECT_EQ(0, Steps());
    modal.DetailSort = [&](TDetailSortRequest& request) {
        auto* valve = static_cast<TArmature*>(request.Target);
        valve->Wmat = 0.9f;
        valve->Length = 600.0f;
        return true;
    };
    // This row does differ, so the question comes up once for both valves. After "No" the call
    // returns false, and neither the lengths nor the weights may have moved.
    EXPECT_FALSE(page->SelectFromCatalogue());
    EXPECT_EQ(1u, shell.Questions.size());
    EXPECT_TRUE(document.HasAnyResults());
    EXPECT_EQ(0, Steps());
    for (TArmature* valve : Valves) {
        EXPECT_NEAR(1000.0f, valve->GetLength(), 1e-3f);
        EXPECT_EQ(0.8f, valve->Wmat);
    }
    // The results go so that the next part meets no question, and the weight goes back to 0 so
    // that a wrongly taken 0.9 would show.
    document.DestroyAllResults();
    Valves[0]->Wmat = 0.0f;

    // A length the runs cannot take: each valve is reported and left.
    modal.DetailSort = [&](TDetailSortRequest& request) {
        auto* valve = static_cast<TArmature*>(request.Target);
        valve->Wmat = 0.9f;
        // The length is refused, and the weight of the same row must then be left out as well: a
        // valve takes the catalogue row whole or not at all.
        valve->Length = -5.0f;
        return true;
    };
    dialogs.Balloons.clear();
    page = DockOn<TArmaturePage>(Valves);
    ASSERT_TRUE(page->AttributeBox->OnBtnClick(page->AttributeBox->FindItemById(10203040)));
    // One report for each of the two valves. This check does not stop the test on failure, hence
    // the test for an empty list before the last balloon is read.
    EXPECT_EQ(2u, dialogs.Balloons.size());
    if (!dialogs.Balloons.empty()) {
        EXPECT_EQ("Не удалось изменить длину арматуры!", dialogs.Balloons.back());
    }
    EXPECT_NEAR(1000.0f, Valves[0]->GetLength(), 1e-3f);
    EXPECT_EQ(0.0f, Valves[0]->Wmat);
    // The click was handled, but no valve changed, so no empty step may appear in the undo list.
    EXPECT_EQ(0, Steps());

    modal.DetailSort = [&](TDetailSortRequest& request) {
        seen = request;
        auto* valve = static_cast<TArmature*>(request.Target);
        valve->Wmat = 0.8f;
        valve->Length = 600.0f;
        return true;
    };
    TArmature lone;
    lone.SetVariantCount(1);
    page = Embedded<TArmaturePage>(&lone);
    // A valve that belongs to no run has no pipe beside it, so the search key has to be given to
    // the page by whoever opens it.
    page->PipeDiameter = 325.0f;
    EXPECT_TRUE(page->SelectFromCatalogue());
    EXPECT_EQ(325.0f, seen.SearchKey[0]);
    EXPECT_EQ(4, seen.InitialRow);
    EXPECT_EQ(600.0f, page->GetValveCopy()->Length);
    EXPECT_EQ(0.8f, page->GetValveCopy()->Wmat);
    EXPECT_EQ(600.0f, page->AttributeBox->FindItemByName("Длина")->GetRealValue());
    // With no scripted choice the catalogue gives no row, and the call reports false.
    modal.DetailSort = nullptr;
    EXPECT_FALSE(page->SelectFromCatalogue());
}

// In the frame dialog the product weight and the loads of the variant are
// edited and kept on OK, with the valve's own values.
TEST_F(ValveJointPagesTest, TheFrameDialogKeepsTheVariantRows)
{
    // One pass for each page. Both objects are created each time, but only the one behind
    // "working" is handed to the dialog and checked.
    for (bool joint : {false, true}) {
        TArmature valve;
        TCompense compensator;
        TSegment& working = joint ? static_cast<TSegment&>(compensator) : valve;
        working.SetVariantCount(1);
        valve.Length = compensator.Length = 1000.0f;
        TPrpPage* page = joint ? static_cast<TPrpPage*>(new TCompensePage()) : new TArmaturePage();
        bool typed = false;
        // The timer is started before the dialog and fires inside the dialog's own event loop, as
        // RunPageDialog does not return until the dialog is closed. That is also why the locals
        // can be captured by reference.
        QTimer::singleShot(0, [&] {
            // The page gets its dialog only inside RunPageDialog, so the window is looked up here
            // and not before the call.
            auto* dialog = static_cast<TFrameDlg*>(page->window());
            CHeader* weights = static_cast<CHeader*>(page->AttributeBox->FindItemByName("Вес"));
            Type(page, weights->FindByName("Продукта"), "3");
            Type(page, weights->FindByName("Материала"), "7");
            auto* loads =
                static_cast<CHeader*>(page->AttributeBox->FindItemByName("Дополнительная распределенная нагрузка"));
            Type(page, loads->FindByName("По оси Y"), "-1.5");
            typed = true;
            QTest::mouseClick(dialog->OkBtn, Qt::LeftButton);
            // A refused OK leaves the dialog open, and the modal loop would then wait forever.
            // Cancel ends it, so the test fails and does not hang.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "OK refused";
                QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton);
            }
        });
        // The dialog owns the page and frees it.
        ASSERT_TRUE(RunPageDialog(page, working));
        // Shows that the timer's code ran to the end of its typing; without it the checks below
        // could fail for an unclear reason.
        EXPECT_TRUE(typed);
        EXPECT_EQ(3.0f, working.Loads[0].PipeQpro) << joint;
        EXPECT_EQ(-1.5f, working.Loads[0].PipeQ2) << joint;
        EXPECT_EQ(7.0f, joint ? compensator.Wmat : valve.Wmat);
    }
}

// The end cap's page shows nothing and accepts at once.
TEST_F(ValveJointPagesTest, TheEndCapPageIsEmpty)
{
    auto* page = new TCapPage();
    EXPECT_EQ("Днище / Крышка", page->GetCaption());
    EXPECT_EQ(101940, page->GetHelpContext());
    TCap cap;
    QTimer::singleShot(0, [&] {
        auto* dialog = static_cast<TFrameDlg*>(page->window());
        EXPECT_FALSE(page->AttributeBox->isVisible());
        EXPECT_EQ(0, page->AttributeBox->GetHeaderCount());
        QTest::mouseClick(dialog->OkBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(RunPageDialog(page, cap));
    // OK on a page without rows still writes to the element: the cap ends with CapExist set to 1.
    EXPECT_EQ(1, cap.CapExist);
}

// A type change: every variant's stiffnesses and the stress kind follow;
// the read-only rows and the shown groups by type.
TEST_F(ValveJointPagesTest, JointTypeDrivesStiffnessesAndRows)
{
    TCompense working;
    working.SetVariantCount(3);
    // Six different numbers in the order BendX, BendY, Torsion, Tension, ShearX, ShearY. After the
    // change to axial only the 4 of Tension may remain, in all three variants.
    for (TCompenseStiffness& record : working.Stiffness)
        record = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
    working.CalcStress = 12;
    TCompensePage* page = Embedded<TCompensePage>(&working);
    TCompense& copy = *page->GetJointCopy();
    copy.SetVariantCount(3);
    // The copy is given three variants and refilled from the element, so that the type change has
    // three filled records to work on.
    copy.AssignGiven(&working);
    ASSERT_TRUE(page->Refresh());
    CItem* type = page->AttributeBox->FindItemById(1278);
    EXPECT_STREQ("Общего вида", type->GetText());
    EXPECT_TRUE(PickEntry(page, type, 1));
    EXPECT_EQ(CompensatorAxial, copy.Type);
    EXPECT_EQ(11, copy.CalcStress);
    for (const TCompenseStiffness& record : copy.Stiffness) {
        EXPECT_EQ(0.0f, record.BendX);
        EXPECT_EQ(0.0f, record.BendY);
        EXPECT_EQ(0.0f, record.Torsion);
        EXPECT_EQ(4.0f, record.Tension);
        EXPECT_EQ(0.0f, record.ShearX);
        EXPECT_EQ(0.0f, record.ShearY);
    }
    EXPECT_STREQ("Осевой", type->GetText());

    struct TCase {
        std::int32_t Type;
        bool ReadOnly[6];
        bool Stress, Stroke, Shift, Angle;
    };
    // The six flags follow the order of the stiffness rows. An axial joint leaves only tension
    // open, an angular one the two bendings, a lateral one the two shears, and the general type
    // all six. With the type not given, as when selected joints differ, all six are read-only.
    const std::vector<TCase> cases = {
        {CompensatorAxial, {true, true, true, false, true, true}, true, true, false, false},
        {CompensatorAngular, {false, false, true, true, true, true}, true, false, false, true},
        {CompensatorLateral, {true, true, true, true, false, false}, true, false, true, false},
        {CompensatorGeneral, {false, false, false, false, false, false}, false, true, true, true},
        {IntNotGiven, {true, true, true, true, true, true}, false, false, false, false},
    };
    CHeader* stiffness = static_cast<CHeader*>(page->AttributeBox->FindItemById(1262));
    CHeader* stress = static_cast<CHeader*>(page->AttributeBox->FindItemById(1266));
    for (const TCase& c : cases) {
        // The type is written directly and not picked from the list, so only the rows react. A
        // pick would also clear stiffnesses.
        copy.Type = c.Type;
        ASSERT_TRUE(page->Refresh());
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(c.ReadOnly[i], stiffness->GetItem(i)->GetReadOnly()) << c.Type << " row " << i;
        EXPECT_EQ(c.Stress, stress->GetVisible()) << c.Type;
        EXPECT_EQ(c.Stroke, page->AttributeBox->FindItemByName("Осевой ход")->GetVisible()) << c.Type;
        EXPECT_EQ(c.Shift, page->AttributeBox->FindItemByName("Сдвиг")->GetVisible()) << c.Type;
        EXPECT_EQ(c.Angle, page->AttributeBox->FindItemByName("Угол")->GetVisible()) << c.Type;
        int entries = 0;
        const bool listed = PickEntry(page, stress, 0, &entries);
        // A list may be filled and its first entry still be refused, so a positive count also
        // counts as a list. Only a type not given offers none.
        EXPECT_EQ(c.Type != IntNotGiven, listed || entries > 0) << c.Type;
        if (c.Type != IntNotGiven) {
            EXPECT_EQ(c.Type == CompensatorLateral ? 5 : 3, entries) << c.Type;
        }
    }

    // The kind by the list: a lateral lens joint with an insert.
    copy.Type = CompensatorLateral;
    ASSERT_TRUE(page->Refresh());
    // Entry 4 is the last of the five that a lateral joint offers. It sets kind 14 and opens five
    // more rows, which entry 0 closes again.
    EXPECT_TRUE(PickEntry(page, stress, 4));
    EXPECT_EQ(14, copy.CalcStress);
    EXPECT_STREQ("Линзовый с промежуточной вставкой", stress->GetText());
    EXPECT_EQ(5u, Shown(stress).size());
    EXPECT_TRUE(PickEntry(page, stress, 0));
    EXPECT_TRUE(Shown(stress).empty());

    // The third variant: captions, highlight and the bound record.
    document.CurrentVariant = 2;
    ASSERT_TRUE(page->Refresh());
    EXPECT_STREQ("На растяжение (2)", stiffness->GetItem(3)->GetName());
    EXPECT_TRUE(stiffness->GetItem(3)->GetHighlight());
    // The row is bound to the address of the field inside the copy's vector of records. Changing
    // the variant or resizing that vector therefore calls for a Refresh before the row is used
    // again.
    EXPECT_EQ(&copy.Stiffness[2].Tension, stiffness->GetItem(3)->GetData());
    // The angle stands in the same group but is not a value of a variant, so its caption has no
    // index.
    EXPECT_STREQ("Угол поворота локальных осей вокруг Z'", stiffness->GetItem(6)->GetName());
    // Index 3 lies past the three records, and Refresh must report that by returning false.
    document.CurrentVariant = 3;
    EXPECT_FALSE(page->Refresh()) << "no record for the variant";
    document.CurrentVariant = 0;
}

// The stiffnesses of the attached pipe: the closed forms of a tube as long
// as the joint, masked by the joint's type, as one step.
TEST_F(ValveJointPagesTest, JointStiffnessFromTheAttachedPipe)
{
    // Section 0 is the pipe that meets Joints[0]. Its elastic constants are set here so that the
    // expected stiffnesses can be worked out independently below.
    TPipe* pipe = Segment<TPipe>(0);
    pipe->Er = 2.0e5f;
    pipe->Puass = 0.3f;
    Joints[0]->Type = CompensatorAngular;
    // The second template argument is spelled out because a braced list does not let the compiler
    // deduce T; calls that pass a vector leave it out.
    TCompensePage* page = DockOn<TCompensePage, TCompense>({Joints[0]});
    modal.HardOk = true;
    ASSERT_TRUE(page->AttributeBox->OnBtnClick(page->AttributeBox->FindItemById(1262)));
    const double e = pipe->Er, nu = pipe->Puass, length = 1.0;
    ASSERT_GT(e, 0.0);
    // Worked in metres: a 219 mm pipe with an 8 mm wall has radii of 0.1095 and 0.1015, hence an
    // area of about 0.0053 and an inertia of about 2.96e-5. The joint's 1000 mm become a length of
    // 1.0.
    const double ro = 0.5 * 0.219, ri = ro - 0.008;
    const double area = M_PI * (ro * ro - ri * ri);
    const double inertia = M_PI / 4.0 * (std::pow(ro, 4) - std::pow(ri, 4));
    // EI/L, where the 1000 turns MPa into kN per square metre. With E = 2e5 this comes to about
    // 5911 kN*m/rad.
    const double bending = 1000.0 * e * inertia / length;
    ASSERT_EQ(1u, modal.Hard.size());
    EXPECT_NEAR(bending, modal.Hard[0].Angular, bending * 1e-5);
    // Torsion is GJ/L. For a tube J is twice the bending inertia and G is E/(2(1+nu)), so the twos
    // cancel and EI/((1+nu)L) remains, about 4547 here.
    EXPECT_NEAR(1000.0 * e * inertia / ((1.0 + nu) * length), modal.Hard[0].Spin, bending * 1e-5);
    EXPECT_NEAR(1000.0 * e * area / length, modal.Hard[0].Axial, 1000.0 * e * area * 1e-5);
    // Shear is GA/L, so here the 2 stays in the divisor: the tension stiffness divided by 2.6 for
    // nu = 0.3.
    EXPECT_NEAR(1000.0 * e * area / (2.0 * (1.0 + nu) * length), modal.Hard[0].Lateral, 1000.0 * e * area * 1e-5);
    const TCompenseStiffness& taken = Joints[0]->Stiffness[0];
    EXPECT_NEAR(bending, taken.BendX, bending * 1e-5);
    EXPECT_NEAR(bending, taken.BendY, bending * 1e-5);
    // The dialog was offered all four values, but only those an angular joint can have reach the
    // model: both bendings take the same EI/L.
    EXPECT_EQ(0.0f, taken.Tension) << "an angular joint takes no tension";
    EXPECT_EQ(0.0f, taken.ShearX);
    EXPECT_EQ(1, Steps());
    EXPECT_NEAR(bending, page->GetJointCopy()->Stiffness[0].BendX, bending * 1e-5);
    document.Undo();
    EXPECT_EQ(0.0f, Joints[0]->Stiffness[0].BendX);

    modal.HardOk = false;
    page = DockOn<TCompensePage, TCompense>({Joints[0]});
    // True from the button handler means only that the click was dealt with. Whether anything was
    // taken has to be read from the joint and the step count.
    ASSERT_TRUE(page->AttributeBox->OnBtnClick(page->AttributeBox->FindItemById(1262)));
    // The second entry proves that the dialog did run and was cancelled, and not that the click
    // ended earlier.
    EXPECT_EQ(2u, modal.Hard.size());
    EXPECT_EQ(0.0f, Joints[0]->Stiffness[0].BendX) << "cancelled";

    // Results kept («Нет»): the take-over ends before the first change.
    modal.HardOk = true;
    page = DockOn<TCompensePage, TCompense>({Joints[0]});
    KeepResults();
    ASSERT_TRUE(page->AttributeBox->OnBtnClick(page->AttributeBox->FindItemById(1262)));
    EXPECT_EQ(1u, shell.Questions.size());
    EXPECT_TRUE(document.HasAnyResults());
    EXPECT_EQ(0.0f, Joints[0]->Stiffness[0].BendX);
    EXPECT_EQ(0.0f, page->GetJointCopy()->Stiffness[0].BendX);
    EXPECT_EQ(0, Steps());
    document.DestroyAllResults();

    page = DockOn<TCompensePage, TCompense>({Joints[1]});
    dialogs.Boxes.clear();
    ASSERT_TRUE(page->AttributeBox->OnBtnClick(page->AttributeBox->FindItemById(1262)));
    ASSERT_EQ(1u, dialogs.Boxes.size());
    EXPECT_EQ("Пристыкованные трубы не найдены!", dialogs.Boxes[0]);
    EXPECT_EQ(0, Steps());
}

// The catalogue over two joints: the one with pipes beside it takes the
// catalogue's values (torsion 0), the one between valves is left.
TEST_F(ValveJointPagesTest, JointCatalogueOnSeveralJoints)
{
    TCompensePage* page = DockOn<TCompensePage>(Joints);
    TDetailSortRequest seen;
    // Captured by reference in the lambda below, so a later part can change the catalogue length
    // without writing another hook.
    float length = 500.0f;
    const auto row = [&](TDetailSortRequest& request) {
        seen = request;
        auto* joint = static_cast<TCompense*>(request.Target);
        // The row holds a torsion of 5 on purpose: if it were copied along with the rest, the
        // expected 0 would fail.
        joint->Stiffness.assign(1, TCompenseStiffness{10.0f, 10.0f, 5.0f, 20.0f, 30.0f, 30.0f});
        joint->Length = length;
        joint->Wmat = 2.0f;
        joint->Type = CompensatorAxial;
        joint->Acom = 0.05f;
        joint->AllowStroke = 40.0f;
        return true;
    };
    modal.DetailSort = row;
    ASSERT_TRUE(page->AttributeBox->OnBtnClick(page->AttributeBox->FindItemById(10203040)));
    EXPECT_EQ(17, seen.Kind);
    // The key is the outer diameter and the wall thickness in millimetres, both taken from a pipe
    // beside the joint.
    EXPECT_EQ(219.0f, seen.SearchKey[0]);
    EXPECT_EQ(8.0f, seen.SearchKey[1]);
    TCompense* taken = Joints[0];
    EXPECT_NEAR(500.0f, taken->GetLength(), 1e-3f);
    EXPECT_EQ(2.0f, taken->Wmat);
    EXPECT_EQ(CompensatorAxial, taken->Type);
    EXPECT_EQ(0.05f, taken->Acom);
    EXPECT_EQ(40.0f, taken->AllowStroke);
    EXPECT_EQ(20.0f, taken->Stiffness[0].Tension);
    EXPECT_EQ(0.0f, taken->Stiffness[0].Torsion) << "the catalogue never sets the torsion";
    // The joint between the valves must keep its length, weight and type, although it was selected
    // and the user confirmed the row.
    TCompense* left = Joints[1];
    EXPECT_NEAR(1000.0f, left->GetLength(), 1e-3f);
    EXPECT_EQ(0.0f, left->Wmat);
    EXPECT_EQ(CompensatorGeneral, left->Type);
    EXPECT_EQ(1, Steps());
    document.Undo();
    EXPECT_NEAR(1000.0f, taken->GetLength(), 1e-3f);
    EXPECT_EQ(0.0f, taken->Wmat);

    // A row without a stiffness record is refused.
    modal.DetailSort = [](TDetailSortRequest&) { return true; };
    dialogs.Boxes.clear();
    page->AttributeBox->OnBtnClick(page->AttributeBox->FindItemById(10203040));
    ASSERT_EQ(1u, dialogs.Boxes.size());
    EXPECT_EQ("Нарушение дипазона", dialogs.Boxes[0]);
    EXPECT_EQ(0, Steps());
    EXPECT_EQ(0.0f, taken->Wmat);

    // Results kept («Нет») end the step before the first change; a length
    // the runs cannot take is reported and the joint left.
    modal.DetailSort = row;
    // The first pass keeps the results with "No", the second has no results and an impossible
    // length. Both must leave the joint as it was, but only the second reports it.
    for (const bool keep : {true, false}) {
        if (keep)
            KeepResults();
        length = keep ? 500.0f : -5.0f;
        dialogs.Balloons.clear();
        page = DockOn<TCompensePage>(Joints);
        ASSERT_TRUE(page->AttributeBox->OnBtnClick(page->AttributeBox->FindItemById(10203040)));
        if (keep) {
            EXPECT_EQ(1u, shell.Questions.size());
            EXPECT_TRUE(document.HasAnyResults());
            EXPECT_TRUE(dialogs.Balloons.empty());
        } else {
            // One balloon for two selected joints: the one without pipes is passed over before its
            // length is tried. The valves, which are both tried, give two.
            ASSERT_EQ(1u, dialogs.Balloons.size());
            EXPECT_EQ("Не удалось изменить длину компенсатора!", dialogs.Balloons[0]);
        }
        EXPECT_NEAR(1000.0f, taken->GetLength(), 1e-3f) << keep;
        EXPECT_EQ(0.0f, taken->Wmat) << keep;
        EXPECT_EQ(0.0f, taken->Stiffness[0].Tension) << keep;
        EXPECT_EQ(CompensatorGeneral, taken->Type) << keep;
        EXPECT_EQ(0, Steps()) << keep;
        // The results are dropped at the end of each pass, so the second pass meets no question
        // and gets as far as the length.
        document.DestroyAllResults();
    }
}

// In the host the catalogue searches by the page's key and fills only the
// working copy: every variant's stiffnesses from the row, torsion 0.
TEST_F(ValveJointPagesTest, JointCatalogueInTheHostFillsTheCopy)
{
    TCompense working;
    working.SetVariantCount(2);
    TCompensePage* page = Embedded<TCompensePage>(&working);
    // No run surrounds this joint, so diameter and wall come from the page's own key and must
    // reach the request unchanged.
    page->SearchKey[0] = 325.0f;
    page->SearchKey[1] = 10.0f;
    TCompense& copy = *page->GetJointCopy();
    copy.SetVariantCount(2);
    ASSERT_TRUE(page->Refresh());
    TDetailSortRequest seen;
    modal.DetailSort = [&](TDetailSortRequest& request) {
        seen = request;
        auto* joint = static_cast<TCompense*>(request.Target);
        // X and Y get different numbers, 10 and 11, 30 and 31, so that a swapped pair shows. The
        // row has one record, which has to be copied to both variants.
        joint->Stiffness.assign(1, TCompenseStiffness{10.0f, 11.0f, 5.0f, 20.0f, 30.0f, 31.0f});
        joint->Length = 400.0f;
        joint->Wmat = 3.0f;
        joint->Type = CompensatorLateral;
        joint->Acom = 0.02f;
        joint->AllowShift = 12.0f;
        return true;
    };
    ASSERT_TRUE(page->AttributeBox->OnBtnClick(page->AttributeBox->FindItemById(10203040)));
    EXPECT_EQ(17, seen.Kind);
    EXPECT_EQ(325.0f, seen.SearchKey[0]);
    EXPECT_EQ(10.0f, seen.SearchKey[1]);
    EXPECT_EQ(400.0f, copy.Length);
    EXPECT_EQ(3.0f, copy.Wmat);
    EXPECT_EQ(CompensatorLateral, copy.Type);
    EXPECT_EQ(0.02f, copy.Acom);
    EXPECT_EQ(12.0f, copy.AllowShift);
    ASSERT_EQ(2u, copy.Stiffness.size());
    for (const TCompenseStiffness& record : copy.Stiffness) {
        // The joint is lateral now, yet its bending is still 11: values from the catalogue are
        // taken as given, apart from torsion, and not masked by type as they are when the type is
        // picked.
        EXPECT_EQ(11.0f, record.BendY);
        EXPECT_EQ(31.0f, record.ShearY);
        EXPECT_EQ(0.0f, record.Torsion);
    }
    EXPECT_EQ(0, Steps()) << "nothing reaches the model before OK";
}

// Docked: a stiffness typed applies to the joint and undoes.
TEST_F(ValveJointPagesTest, JointEditApplyUndo)
{
    TCompensePage* page = DockOn<TCompensePage, TCompense>({Joints[0]});
    CHeader* stiffness = static_cast<CHeader*>(page->AttributeBox->FindItemById(1262));
    Type(page, stiffness->GetItem(3), "250");
    EXPECT_EQ(250.0f, Joints[0]->Stiffness[0].Tension);
    EXPECT_EQ(1, Steps());
    // The refused zero records no step, so the undo that follows takes back the 250 and returns
    // the joint to 0.
    Type(page, stiffness->GetItem(3), "0");
    EXPECT_EQ(250.0f, Joints[0]->Stiffness[0].Tension) << "docked, zero is refused";
    document.Undo();
    EXPECT_EQ(0.0f, Joints[0]->Stiffness[0].Tension);

    // A type the document refuses leaves the copy as it was.
    page = DockOn<TCompensePage, TCompense>({Joints[0]});
    // Written into the model directly, so the page is docked again to bring the 7 into its copy.
    Joints[0]->Stiffness[0].BendX = 7.0f;
    page = DockOn<TCompensePage, TCompense>({Joints[0]});
    KeepResults();
    dialogs.Balloons.clear();
    // Going axial would clear the bending stiffness. A refusal must therefore bring back two
    // things in the copy, the type and the 7, and not the type alone.
    EXPECT_FALSE(PickEntry(page, page->AttributeBox->FindItemById(1278), 1));
    EXPECT_TRUE(dialogs.Balloons.empty()) << "a refused pick shows no balloon";
    EXPECT_EQ(CompensatorGeneral, page->GetJointCopy()->Type);
    EXPECT_EQ(7.0f, page->GetJointCopy()->Stiffness[0].BendX);
    EXPECT_EQ(CompensatorGeneral, Joints[0]->Type);
    // With the results gone the same pick passes without a question, which shows that they were
    // the only obstacle. Now the bending is cleared in the model too.
    document.DestroyAllResults();
    EXPECT_TRUE(PickEntry(page, page->AttributeBox->FindItemById(1278), 1));
    EXPECT_EQ(CompensatorAxial, Joints[0]->Type);
    EXPECT_EQ(0.0f, Joints[0]->Stiffness[0].BendX);
}

} // namespace

namespace {

// "Жесткость трубы": four read-only values in their units; OK and Cancel.
TEST_F(ValveJointPagesTest, ThePipeStiffnessDialog)
{
    for (int answer : {ModalResultOk, ModalResultCancel}) {
        TPipeHardDlg dialog;
        // The order is bending, torsion, tension, shear. The shear value is left as not given, to
        // see that the field then shows 0 and not the marker value.
        dialog.SetValues({1500.0f, 1200.0f, 80000.0f, RealNotGiven()});
        EXPECT_EQ("Жесткость трубы", FromQString(dialog.windowTitle()));
        for (TFloatEdit* edit : {dialog.EditR_angular, dialog.EditR_spin, dialog.EditR_axial, dialog.EditR_lateral})
            EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(1500.0f, dialog.EditR_angular->GetValue());
        EXPECT_EQ(80000.0f, dialog.EditR_axial->GetValue());
        EXPECT_EQ("кН*м/рад", dialog.EditR_spin->GetUnitName());
        EXPECT_EQ("кН/м", dialog.EditR_lateral->GetUnitName());
        EXPECT_EQ(QStringLiteral("0"), dialog.EditR_lateral->text()) << "a value not given stays at 0";
        EXPECT_EQ(0.0f, dialog.EditR_lateral->GetValue());
        EXPECT_EQ("EI", FromQString(dialog.EditR_angular->toolTip()));
        const char* const labels[] = {"На изгиб", "На кручение", "На растяжение", "На сдвиг"};
        for (int i = 0; i < 4; ++i) {
            auto* label = dialog.findChild<QLabel*>(QStringLiteral("Label%1").arg(i + 1));
            ASSERT_NE(nullptr, label) << i;
            EXPECT_EQ(labels[i], FromQString(label->text()));
        }
        // Fires once ShowModal has entered its loop. The fixed size is checked here because it is
        // required of the dialog when shown, and the click then ends the loop with the answer
        // under test.
        QTimer::singleShot(0, [&] {
            // Shown, the form cannot be resized.
            EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
            QTest::mouseClick(answer == ModalResultOk ? dialog.OkBtn : dialog.CancelBtn, Qt::LeftButton);
        });
        EXPECT_EQ(answer, dialog.ShowModal());
    }
}

} // namespace
