// Every kind of undo entry and the commands of the frame, as round trips
// through the project file: after a step and its Undo the model reads back
// as before the step, after Redo as after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "ActionBinding.h"
#include "DocumentFixture.h"
#include "DynLib.h"
#include "LoadVariant.h"
#include "Node.h"
#include "Support.h"
#include "TextError.h"
#include "Troinik.h"
#include "UndoRecord.h"

namespace {

// Runs a table of editing steps against one small two-run model and compares saved images of it
// around the step, Undo and Redo. A case first prepares the model without recording, then performs
// the step, which must leave exactly one undo item holding an entry of the expected kind. The
// images go through a save, a load and a second save, so the comparison sees just what survives in
// the file. The fixture's two runs are handed to both functions of a case, so cases need not look
// them up.
class UndoRedoTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // Two runs meeting at node 2 with a tee there, an anchor at node 1
        // and one at the middle section of the first run.
        First = AddRun(1, 1, 2, 2);
        Second = AddRun(2, 2, 3, 2, CVector3D(0.0f, 1000.0f, 0.0f));
        document.GetOrCreateNode(1)->GetOrCreateMertvOpor();
        document.GetOrCreateNode(2)->GetOrCreateTroinik();
        auto* dof = new TDynLib();
        dof->Switches[0] = dof->Switches[1] = dof->Switches[2] = 1;
        // The element is added to the section's list and then told its section; both halves of the
        // link are needed.
        First->GetSection(1)->Elements.Append(dof);
        dof->AttachToSection(First->GetSection(1));
        // Processed without an undo record, as the fixture must leave the undo list empty for the
        // count of 1 checked later.
        document.ProcessRuns(nullptr);
    }

    // The model as the project file holds it, read back and written again,
    // so that only what the file keeps is compared.
    std::string Image(const std::string& name)
    {
        const std::string path = Folder + name + ".kep";
        // The qualified call saves through the pipeline class itself, whatever the document
        // declares on top. EXPECT is used because ASSERT cannot stand in a function that returns a
        // value.
        EXPECT_TRUE(document.TPipeline::SaveToFile(path.c_str(), CurrentProjectRelease));
        TPipeline copy;
        copy.LoadFromFile(path.c_str());
        // A second name keeps the first file intact while the copy is written.
        const std::string again = Folder + name + "-again.kep";
        EXPECT_TRUE(copy.SaveToFile(again.c_str(), CurrentProjectRelease));
        return Read(again);
    }

    TSuperElement* First = nullptr;
    TSuperElement* Second = nullptr;
};

using TDocStep = std::function<void(TRecordingDoc&, TRecordingShell&, TSuperElement* first, TSuperElement* second)>;

struct StepCase {
    const char* name;
    int kind; // an entry kind the step records
    TDocStep prepare; // before the image of the model before the step
    TDocStep step;
};

// Found by the test framework through the namespace of StepCase; without it a failing case would
// be printed as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

// Where two images first differ: -1 when they are the same.
long FirstDifference(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return static_cast<long>(i);
    // One image may be the beginning of the other. The difference then lies where the shorter one
    // ends: "abc" against "abcd" gives 3.
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

// Wraps a change in one undo step. A failed ASSERT in here leaves only this helper; the calling
// step carries on.
void Edit(TRecordingDoc& doc, const char* caption, const std::function<void(TUndoRecord&)>& change)
{
    ASSERT_TRUE(doc.RunEditStep(caption, ResultAll, change));
}

void Nothing(TRecordingDoc&, TRecordingShell&, TSuperElement*, TSuperElement*) {}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
const StepCase StepCases[] = {
    {"RunAdded", 0, Nothing,
     [](TRecordingDoc& doc, TRecordingShell&, TSuperElement*, TSuperElement*) {
         ASSERT_NE(nullptr, doc.AddRun(3, 4, 2, false, 0.0f, 0.0f, 0.0f));
     }},
    {"RunDeletedWithItsNodeAndTee", 1, Nothing,
     [](TRecordingDoc& doc, TRecordingShell& shell, TSuperElement*, TSuperElement* second) {
         doc.SelectRun(second);
         shell.Answers.push_back(IDYES);
         doc.DeleteSelectedRuns();
     }},
    {"RunDeletedFromTheMiddle", 1,
     [](TRecordingDoc& doc, TRecordingShell&, TSuperElement*, TSuperElement*) {
         // Adds a run behind the second one, so that Undo has to put the deleted run back between
         // two others and not just at the end.
         AddPipeRun(doc, 3, 5, 6, 1, CVector3D(0.0f, 0.0f, 1000.0f));
         doc.ProcessRuns(nullptr);
     },
     [](TRecordingDoc& doc, TRecordingShell& shell, TSuperElement*, TSuperElement* second) {
         doc.SelectRun(second);
         shell.Answers.push_back(IDYES);
         doc.DeleteSelectedRuns();
     }},
    {"NameChanged", 2, Nothing,
     [](TRecordingDoc& doc, TRecordingShell&, TSuperElement*, TSuperElement*) {
         TLoadVariant* variant = doc.LoadVariants.At(0);
         Edit(doc, "Имя", [variant](TUndoRecord& r) { variant->SetName("Монтаж", &r); });
     }},
    {"Snapshot", 3, Nothing,
     [](TRecordingDoc& doc, TRecordingShell&, TSuperElement* first, TSuperElement*) {
         auto* pipe = static_cast<TPipe*>(first->GetSection(0)->Segment);
         Edit(doc, "Диаметр", [pipe](TUndoRecord& r) {
             // The snapshot must be taken before the assignment; taken after it, Undo would
             // restore 325.
             r.AddSnapshot(&pipe->Dh, sizeof pipe->Dh, UndoAllFlags);
             pipe->Dh = 325.0f;
         });
     }},
    {"CurrentRunReversed", 4, Nothing,
     [](TRecordingDoc& doc, TRecordingShell&, TSuperElement* first, TSuperElement*) {
         doc.SelectAt(first->GetSection(0)->Segment, 0, 4);
         doc.ReverseCurrentRun();
     }},
    {"NodeInserted", 5, Nothing,
     [](TRecordingDoc& doc, TRecordingShell&, TSuperElement* first, TSuperElement*) {
         // Section 1 carries the degree-of-freedom element from SetUp, so the split happens at a
         // section that is not bare.
         Edit(doc, "Узел", [&doc, first](TUndoRecord& r) { doc.SplitRunAtSection(7, first->GetSection(1), &r); });
     }},
    {"NodeDeletedBetweenReversedRuns", 6,
     [](TRecordingDoc& doc, TRecordingShell&, TSuperElement*, TSuperElement* second) {
         // Taking the tee hands it to the caller, who deletes it here.
         delete doc.FindNode(2)->TakeTroinik();
         // After the reversal both runs end at node 2, so the joint is the last section of the
         // second run, not its first.
         second->Reverse(nullptr);
         // The joint keeps a degree-of-freedom element; joining makes one.
         TSection* joint = second->GetSection(second->GetSectionCount() - 1);
         auto* dof = new TDynLib();
         dof->Switches[0] = dof->Switches[1] = dof->Switches[2] = 1;
         joint->Elements.Append(dof);
         dof->AttachToSection(joint);
         doc.ProcessRuns(nullptr);
     },
     [](TRecordingDoc& doc, TRecordingShell&, TSuperElement* first, TSuperElement* second) {
         Edit(doc, "Узел", [&doc, first, second](TUndoRecord& r) {
             ASSERT_TRUE(doc.JoinRunsAtNode(2, first, second, &r));
         });
     }},
    {"VariantAdded", 7, Nothing,
     [](TRecordingDoc& doc, TRecordingShell&, TSuperElement*, TSuperElement*) {
         // The new variant becomes the current one, as putting it back does.
         Edit(doc, "Вариант", [&doc](TUndoRecord& r) {
             doc.AddLoadVariant("Второй", 0, &r);
             doc.CurrentVariant = 1;
         });
     }},
    {"VariantDeleted", 8,
     [](TRecordingDoc& doc, TRecordingShell&, TSuperElement*, TSuperElement*) {
         // Added without a record, so it does not count as a step, and a variant remains once the
         // first one is deleted.
         doc.AddLoadVariant("Второй", 0, nullptr);
     },
     [](TRecordingDoc& doc, TRecordingShell&, TSuperElement*, TSuperElement*) {
         Edit(doc, "Вариант", [&doc](TUndoRecord& r) { doc.DeleteLoadVariant(doc.LoadVariants.At(0), &r); });
     }},
};

class UndoRoundTripTest : public UndoRedoTest, public testing::WithParamInterface<StepCase> {};

TEST_P(UndoRoundTripTest, UndoGivesTheModelBeforeTheStepAndRedoTheModelAfterIt)
{
    const StepCase& c = GetParam();
    c.prepare(document, shell, First, Second);
    const std::string before = Image("before");
    c.step(document, shell, First, Second);
    ASSERT_EQ(1, document.GetUndoList().GetCount());
    // A step may record several entries of different kinds, so it is enough that one of them has
    // the expected kind.
    bool recorded = false;
    for (const TUndoEntry* entry : document.GetUndoList().Last()->GetEntries())
        recorded = recorded || entry->kind == c.kind;
    EXPECT_TRUE(recorded) << "kind " << c.kind;
    const std::string after = Image("after");
    // A step that left the file unchanged would pass every comparison below without testing
    // anything.
    ASSERT_NE(-1, FirstDifference(before, after));

    document.Undo();
    EXPECT_EQ(-1, FirstDifference(before, Image("undone")));
    EXPECT_EQ(0, document.GetUndoList().GetCount());
    // Undo moves the item from one list to the other, and Redo moves it back.
    ASSERT_EQ(1, document.GetRedoList().GetCount());
    document.Redo();
    EXPECT_EQ(-1, FirstDifference(after, Image("redone")));
    EXPECT_EQ(1, document.GetUndoList().GetCount());
    EXPECT_EQ(0, document.GetRedoList().GetCount());
    // And once more, through the records the first round made.
    document.Undo();
    EXPECT_EQ(-1, FirstDifference(before, Image("undone-again")));
}

INSTANTIATE_TEST_SUITE_P(Steps, UndoRoundTripTest, testing::ValuesIn(StepCases),
                         [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

} // namespace
