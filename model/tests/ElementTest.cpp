/*
 * Tests the common element base class: its place on a run section or a node, the numbers and texts
 * derived from that place, its flags, stream record and model check, and access to single values
 * through quantity records. The fixtures share global state, namely the current pipeline, the
 * error counter and one unit group, which they set before each test and reset after it. In the
 * value tests a quantity record holds byte offsets into a small pipe class and points at two more
 * objects of that class, the filter and the pattern. Values are set and compared against the
 * filter, while the pattern decides what gets copied.
 */
#include "Element.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "ModelDocument.h"
#include "Node.h"
#include "OpenGLView.h"
#include "Pipeline.h"
#include "PipelineViewPort.h"
#include "QuantityInfo.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "UndoRecord.h"
#include "UnitTables.h"

namespace {

// Built during static set-up, before any document or pipeline exists.
TElement StaticElement;

// As a float this is a NaN, so the tests write it with memcpy and look for it with memcmp.
constexpr std::uint32_t NotGiven = 0x7FFFFFFF;

// Its size is the stride between variants in the temperature quantity, and temperature comes first
// so that its offset inside a record is 0.
struct TTestLoad {
    float temperature;
    std::int32_t code;
};

// A segment-like element with one value of its own and per-variant records.
class TTestPipe : public TElement {
public:
    // Two records by default, although the test pipeline has one load variant; the difference is
    // what the per-variant assignment test relies on.
    explicit TTestPipe(int variants = 2) : loads(variants) {}
    int GetKindCode() const override { return 101; }
    float dh = 0.0f;
    std::int32_t count = 0;
    char mark[8] = {};
    TTestLoad* records() { return loads.data(); }
    std::vector<TTestLoad> loads;
    TTestLoad* loadArray = nullptr; // what the quantity's array offset points at
    // Must be called again whenever loads is replaced or resized, because loadArray is a bare
    // pointer into the vector's storage.
    void Bind() { loadArray = loads.data(); }
};

// Carries a value of its own under another kind code, for showing that values do not cross between
// kinds.
class TTestTee : public TElement {
public:
    int GetKindCode() const override { return 4; }
    float d = 0.0f;
};

// Reports whatever kind code it is given, so that behaviour depending on the kind can be tested
// without the real classes.
class TKindElement : public TElement {
public:
    explicit TKindElement(int kind) : kind(kind) {}
    int GetKindCode() const override { return kind; }
    int kind;
};

// Measures the distance on a live object, since offsetof is not guaranteed for classes with
// virtual functions. The result holds for other objects of exactly the same type.
template <class T, class M>
std::int32_t OffsetIn(T& object, M& member)
{
    return static_cast<std::int32_t>(reinterpret_cast<char*>(&member) - reinterpret_cast<char*>(&object));
}

std::string ReadAll(std::FILE* file)
{
    // The file was just written, so its position is at the end; without the rewind nothing would
    // be read.
    std::rewind(file);
    std::string text;
    char buffer[512];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) != 0)
        text.append(buffer, n);
    return text;
}

class ElementTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Elements built inside a test body pick this pipeline up in their constructor. Fixture
        // members are built earlier and do not.
        CurrentPipeline = &pipeline;
        // The counter is global and keeps adding up, so each test starts it from zero.
        CheckErrorCount = 0;
    }
    void TearDown() override
    {
        CurrentPipeline = nullptr;
        CheckErrorCount = 0;
    }
    TPipeline pipeline;
};

TEST_F(ElementTest, StaticElementHasNoOwnerButNewOnesTakeThePipeline)
{
    // Built before any pipeline was current, and it must not gain one later.
    EXPECT_EQ(nullptr, StaticElement.GetPipeline());
    TElement element;
    EXPECT_EQ(&pipeline, element.GetPipeline());
    element.SetPipeline(nullptr);
    EXPECT_EQ(nullptr, element.GetPipeline());
}

TEST_F(ElementTest, NewElementIsVisibleUnselectedAndFree)
{
    TElement element;
    EXPECT_TRUE(element.IsVisible());
    EXPECT_FALSE(element.IsSelected());
    EXPECT_EQ(nullptr, element.GetSection());
    EXPECT_EQ(nullptr, element.GetNode());
    EXPECT_EQ(nullptr, element.GetRun());
    EXPECT_EQ(nullptr, element.GetSegment());
    EXPECT_EQ(0, element.GetPlaceNumber());
    EXPECT_EQ(0, element.GetNodeNumber());
    char buffer[64] = "unchanged";
    // Without a place the answer is null and the caller's buffer is left as it was.
    EXPECT_EQ(nullptr, element.FormatPlace(buffer, sizeof buffer));
    EXPECT_STREQ("unchanged", buffer);
    EXPECT_EQ(0, element.GetKindCode());
    EXPECT_TRUE(element.IsUndefined());
    EXPECT_TRUE(element.CheckModel(nullptr, 0));
}

TEST_F(ElementTest, AttachingToOneClearsTheOther)
{
    TNode node;
    TSection section;
    TElement element;
    element.AttachToSection(&section);
    element.AttachToNode(&node);
    EXPECT_EQ(&node, element.GetNode());
    EXPECT_EQ(nullptr, element.GetSection());
    element.AttachToSection(&section);
    EXPECT_EQ(&section, element.GetSection());
    EXPECT_EQ(nullptr, element.GetNode());
}

TEST_F(ElementTest, VisibilityIsAskedOfTheSectionOrNode)
{
    TSuperElement run;
    auto* section = new TSection();
    section->Segment = new TSegment();
    run.AddSection(section);
    // The link runs both ways: the section points at its segment, and the segment must also be
    // told its section.
    section->Segment->AttachToSection(section);

    TElement onSection;
    onSection.AttachToSection(section);
    EXPECT_TRUE(onSection.IsVisible());
    section->Segment->SetVisible(false);
    EXPECT_FALSE(onSection.IsVisible());
    // The segment hangs on the same section and answers by its own flag.
    EXPECT_FALSE(section->Segment->IsVisible());
    // The element's own flag is now false, yet it counts as visible, because the segment on its
    // section answers for it.
    onSection.SetVisible(false);
    section->Segment->SetVisible(true);
    EXPECT_TRUE(onSection.IsVisible());

    TNode node;
    TElement onNode;
    onNode.AttachToNode(&node);
    node.SetVisible(false);
    EXPECT_FALSE(onNode.IsVisible());
}

TEST_F(ElementTest, PlaceNumbersAndPlaceTexts)
{
    TSuperElement run;
    run.SetNumber(7);
    run.AddSection(new TSection());
    run.AddSection(new TSection());
    TElement element;
    element.AttachToSection(run.GetSection(1));
    EXPECT_EQ(1, element.GetPlaceNumber());
    EXPECT_EQ(0, element.GetNodeNumber());
    EXPECT_EQ(&run, element.GetRun());
    char buffer[64];
    ASSERT_EQ(buffer, element.FormatPlace(buffer, sizeof buffer));
    EXPECT_TEXT_EQ("Участок №7(1)", buffer);

    // An elbow's middle section stores ~i for the elbow at section i.
    TSection middle(&run);
    // ~3 is -4. The place number returns that raw -4, while the text turns it back into 3 and adds
    // the word for an elbow.
    middle.Index = ~3;
    element.AttachToSection(&middle);
    EXPECT_EQ(-4, element.GetPlaceNumber());
    element.FormatPlace(buffer, sizeof buffer);
    EXPECT_TEXT_EQ("Участок №7(3 отвод)", buffer);

    TNode node;
    node.SetNumber(12);
    element.AttachToNode(&node);
    EXPECT_EQ(12, element.GetPlaceNumber());
    EXPECT_EQ(12, element.GetNodeNumber());
    element.FormatPlace(buffer, sizeof buffer);
    EXPECT_TEXT_EQ("Узел №12", buffer);

    // The text for node 12 does not fit into six bytes, so it must be cut with the terminator in
    // the last one.
    char tiny[6];
    element.FormatPlace(tiny, sizeof tiny);
    EXPECT_EQ('\0', tiny[5]);
}

// One row: the flag before the call, the value and mode passed in, the expected return value and
// the flag afterwards.
struct ModeCase {
    bool before;
    bool value;
    int mode;
    bool changed;
    bool after;
};

// Mode 0 stores the value, 1 keeps the flag only if the value is true, 2 raises it if the value is
// true, and 3 clears it if the value is true. The other modes tried, 4 and -1, change nothing. The
// return value says whether the flag changed, not whether the mode was known.
const ModeCase ModeCases[] = {
    {false, true, 0, true, true},    {true, true, 0, false, true},   {true, false, 0, true, false},
    {true, false, 1, true, false},   {true, true, 1, false, true},   {false, false, 1, false, false},
    {false, true, 2, true, true},    {false, false, 2, false, false}, {true, true, 2, false, true},
    {true, true, 3, true, false},    {true, false, 3, false, true},   {false, true, 3, false, false},
    {true, false, 4, false, true},   {false, true, -1, false, false},
};

TEST_F(ElementTest, SelectionModes)
{
    for (const ModeCase& c : ModeCases) {
        TElement element;
        // Sets the starting state directly, without going through a mode.
        element.SetSelectedFlag(c.before);
        EXPECT_EQ(c.changed, element.SetSelected(c.value, c.mode)) << "mode " << c.mode << " value " << c.value;
        EXPECT_EQ(c.after, element.IsSelected()) << "mode " << c.mode << " value " << c.value;
    }
}

TEST_F(ElementTest, VisibilityModes)
{
    for (const ModeCase& c : ModeCases) {
        TElement element;
        element.SetVisible(c.before);
        EXPECT_EQ(c.changed, element.SetVisibleByMode(c.value, c.mode)) << "mode " << c.mode << " value " << c.value;
        EXPECT_EQ(c.after, element.IsVisible()) << "mode " << c.mode << " value " << c.value;
    }
}

// Hiding or showing by a fragment is a change of the project; a mode that
// leaves the flag alone is not.
TEST_F(ElementTest, VisibilityChangeMarksTheDocumentModified)
{
    // Counts the calls and keeps the last argument, so a missing or repeated notification shows
    // up.
    struct TRecordingDocument : TModelDocument {
        int calls = 0;
        bool last = false;
        void SetModified(bool value) override
        {
            ++calls;
            last = value;
        }
    } document;
    CurrentDocument = &document;
    TElement element;
    // A new element is already visible, so raising the flag changes nothing and the document must
    // not be told.
    EXPECT_FALSE(element.SetVisibleByMode(true, 2));
    EXPECT_EQ(0, document.calls);
    // Mode 3 with true hides the visible element, which is a real change.
    EXPECT_TRUE(element.SetVisibleByMode(true, 3));
    EXPECT_EQ(1, document.calls);
    EXPECT_TRUE(document.last);
    element.SetSelectedFlag(false);
    // Made visible again because a hidden element refuses selection. The count below stays at 1,
    // so neither this setter nor the selection change notifies the document.
    element.SetVisible(true);
    EXPECT_TRUE(element.SetSelected(true, 0));
    EXPECT_EQ(1, document.calls);
    // The document is a local object, so the global must drop it before the function returns.
    CurrentDocument = nullptr;
}

TEST_F(ElementTest, HiddenElementIsNeverSelected)
{
    for (int mode = 0; mode <= 3; ++mode) {
        for (bool value : {false, true}) {
            TElement element;
            element.SetVisible(false);
            // Starting from the opposite of the requested value makes any write visible. Clearing
            // is refused as well: with value false and mode 0 the flag stays true.
            element.SetSelectedFlag(!value);
            EXPECT_FALSE(element.SetSelected(value, mode));
            EXPECT_EQ(!value, element.IsSelected());
        }
    }
}

TEST_F(ElementTest, CloneCopiesPlaceFlagsAndName)
{
    TNode node;
    TElement element;
    element.SetName("Имя");
    element.SetNumber(5);
    element.SetVisible(false);
    element.SetSelectedFlag(true);
    element.AttachToNode(&node);
    // The caller owns the clone and deletes it at the end.
    TElement* copy = element.Clone();
    EXPECT_EQ(&node, copy->GetNode());
    EXPECT_EQ(&pipeline, copy->GetPipeline());
    EXPECT_EQ(5, copy->GetNumber());
    EXPECT_TRUE(copy->IsSelected());
    // While attached to the node, the copy would answer with the node's visibility; detaching it
    // brings out its own copied flag.
    copy->AttachToSection(nullptr);
    EXPECT_FALSE(copy->IsVisible());
    // The name must be a separate copy, so that changing or deleting one element leaves the
    // other's text intact.
    ASSERT_NE(element.GetName(), copy->GetName());
    EXPECT_TEXT_EQ("Имя", copy->GetName());
    delete copy;

    // Unlike Clone, this gives an element in its default state, without name or place.
    TElement* fresh = element.CreateNew();
    EXPECT_EQ(nullptr, fresh->GetName());
    EXPECT_EQ(nullptr, fresh->GetNode());
    EXPECT_TRUE(fresh->IsVisible());
    delete fresh;
}

TEST_F(ElementTest, StreamRecordCarriesVisibilityFromRelease201606)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    TElement hidden;
    hidden.SetVisible(false);
    hidden.WriteToStream(file, 201605);
    // The record is empty before format 201606 and one byte long from then on.
    EXPECT_EQ(0, std::ftell(file));
    hidden.WriteToStream(file, 201606);
    EXPECT_EQ(1, std::ftell(file));

    std::rewind(file);
    TElement reader;
    // Reading with the older format must consume nothing and keep the flag, or whatever follows in
    // the stream would be read from the wrong position.
    EXPECT_TRUE(reader.ReadFromStream(file, 201605));
    EXPECT_EQ(0, std::ftell(file));
    EXPECT_TRUE(reader.IsVisible());
    EXPECT_TRUE(reader.ReadFromStream(file, 201606));
    EXPECT_EQ(1, std::ftell(file));
    EXPECT_FALSE(reader.IsVisible());
    // Nothing left: the read fails and is answered, not thrown.
    EXPECT_FALSE(reader.ReadFromStream(file, 202505));
    std::fclose(file);
}

TEST_F(ElementTest, DefaultCheckRefusesRunEnds)
{
    TSuperElement run;
    run.SetNumber(4);
    for (int i = 0; i < 3; ++i)
        run.AddSection(new TSection());
    // With a single section, index 0 is both the start and the end of the run, so one check
    // reports two errors.
    TSuperElement single;
    single.SetNumber(9);
    single.AddSection(new TSection());

    struct Case {
        TSection* section;
        bool passed;
        int errors;
        const char* text;
    } cases[] = {
        {run.GetSection(0), false, 1,
         "[Ошибка] Участок №4(0). Дополнительные напряжения: элемент задан в начале участка.\n"},
        {run.GetSection(1), true, 0, ""},
        {run.GetSection(2), false, 1,
         "[Ошибка] Участок №4(2). Дополнительные напряжения: элемент задан в конце участка.\n"},
        {single.GetSection(0), false, 2,
         "[Ошибка] Участок №9(0). Дополнительные напряжения: элемент задан в начале участка.\n"
         "[Ошибка] Участок №9(0). Дополнительные напряжения: элемент задан в конце участка.\n"},
    };
    for (const Case& c : cases) {
        std::FILE* file = std::tmpfile();
        ASSERT_NE(nullptr, file);
        // Reset for each row, because the expected counts are per check and not running totals.
        CheckErrorCount = 0;
        TKindElement element(211);
        element.AttachToSection(c.section);
        EXPECT_EQ(c.passed, element.CheckModel(file, 0));
        EXPECT_EQ(c.errors, CheckErrorCount);
        EXPECT_TEXT_EQ(c.text, ReadAll(file));
        std::fclose(file);
    }

    // A null stream prints nothing but still counts; a node is never refused.
    CheckErrorCount = 0;
    TKindElement atStart(215);
    atStart.AttachToSection(run.GetSection(0));
    EXPECT_FALSE(atStart.CheckModel(nullptr, 0));
    EXPECT_EQ(1, CheckErrorCount);
    TNode node;
    atStart.AttachToNode(&node);
    // Moving the same element from the refused section to a node is enough to make it pass, and
    // the counter stays at 1.
    EXPECT_TRUE(atStart.CheckModel(nullptr, 0));
    EXPECT_EQ(1, CheckErrorCount);
}

TEST_F(ElementTest, CheckOfAKindWithoutNameWritesAnEmptyName)
{
    TSuperElement run;
    run.SetNumber(1);
    run.AddSection(new TSection());
    run.AddSection(new TSection());
    std::FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    TKindElement ring(223);
    ring.AttachToSection(run.GetSection(0));
    EXPECT_FALSE(ring.CheckModel(file, 0));
    // The kind's name is left empty but the space and colon around it remain, which gives ". :" in
    // the message.
    EXPECT_TEXT_EQ("[Ошибка] Участок №1(0). : элемент задан в начале участка.\n", ReadAll(file));
    std::fclose(file);
}

TEST_F(ElementTest, ShortName)
{
    TElement element;
    EXPECT_STREQ("", element.GetShortName(5));
    element.SetName("Трубопровод");
    // A limit of 0 means no limit.
    EXPECT_TEXT_EQ("Трубопровод", element.GetShortName(0));
    // The name has 11 letters, so a limit of 11 does not cut it. With 5, five letters are kept and
    // the dots come on top, so the result is longer than the limit.
    EXPECT_TEXT_EQ("Трубопровод", element.GetShortName(11));
    EXPECT_TEXT_EQ("Трубо...", element.GetShortName(5));

    const std::string longName(300, 'a');
    element.SetName(longName.c_str());
    // A cut name keeps at most 250 characters: the limit of 260 still yields 250 plus the dots.
    // Names that are not cut, as in the two checks below, may be longer.
    EXPECT_EQ(std::string(250, 'a') + "...", element.GetShortName(260));
    EXPECT_EQ(longName, element.GetShortName(0));
    EXPECT_EQ(longName, element.GetShortName(300));
}

TEST_F(ElementTest, NodeDataKinds)
{
    // This is not the same set as the support and load kinds in the template tests: 212 is in it,
    // while 216, 217, 218 and 224 are not. Running through the codes 0 to 230 catches extra kinds
    // as well as lost ones.
    const std::vector<int> listed = {4, 5, 6, 202, 203, 204, 205, 206, 207, 208, 209, 210, 212, 220, 221, 225};
    for (int kind = 0; kind <= 230; ++kind) {
        TKindElement element(kind);
        const bool expected = std::find(listed.begin(), listed.end(), kind) != listed.end();
        EXPECT_EQ(expected, element.IsNodeDataElement()) << kind;
    }
}

// A segment of a given outer diameter.
class TSizedSegment : public TSegment {
public:
    // Overriding the diameter lets a test tell segments apart without filling in real pipe data.
    explicit TSizedSegment(float d) : d(d) {}
    float GetDiameter() const override { return d; }
    float d;
};

TEST_F(ElementTest, DiameterAndSegmentsAroundThePlace)
{
    // Run 5 -> 6 with sections 0, 1, 2; segments 100 from 0 and 200 from 1.
    auto* run = new TSuperElement(&pipeline);
    run->SetStartNode(5);
    run->SetEndNode(6);
    for (int i = 0; i < 3; ++i)
        run->AddSection(new TSection());
    auto* first = new TSizedSegment(100.0f);
    auto* second = new TSizedSegment(200.0f);
    run->GetSection(0)->Segment = first;
    run->GetSection(1)->Segment = second;
    first->AttachToSection(run->GetSection(0));
    second->AttachToSection(run->GetSection(1));
    pipeline.AppendRun(run);

    TElement element;
    std::vector<TSegment*> list;
    // An element without a place has diameter 0 and no neighbours, and neither call may fail on
    // it.
    EXPECT_EQ(0.0f, GetElementDiameter(&element));
    EXPECT_EQ(0, element.CollectAdjacentSegments(list));

    element.AttachToSection(run->GetSection(1));
    EXPECT_EQ(200.0f, GetElementDiameter(&element));
    // At section 1 the segment of 100 ends and the one of 200 begins, so both count as adjacent,
    // while the diameter is that of the one beginning there.
    EXPECT_EQ(2, element.CollectAdjacentSegments(list));
    EXPECT_NE(std::find(list.begin(), list.end(), first), list.end());
    EXPECT_NE(std::find(list.begin(), list.end(), second), list.end());

    element.AttachToSection(run->GetSection(2));
    // Section 2 has no segment of its own, so the one that began at section 1 still applies.
    EXPECT_EQ(200.0f, GetElementDiameter(&element));

    TNode* start = pipeline.GetOrCreateNode(5);
    element.AttachToNode(start);
    // Node 5 is the start of the run, where the segment of 100 is the only one that touches it.
    EXPECT_EQ(100.0f, GetElementDiameter(&element));
    // The list still holds the two segments found before, and the check on its first entry needs a
    // fresh one.
    list.clear();
    EXPECT_EQ(1, element.CollectAdjacentSegments(list));
    EXPECT_EQ(first, list.at(0));
}

// Joins the two interfaces, so that the colour port has to be found from a pointer to the view
// base.
class TTestPipelineView : public TOpenGLView, public TPipelineViewPort {
public:
    CVector3D GetElementColor(const TElement* element, int index) const override
    {
        seen = element;
        // Returning the index as the third component lets the test see that it was passed through.
        return CVector3D(0.25f, 0.5f, static_cast<float>(index));
    }
    mutable const TElement* seen = nullptr;
};

// A view without the pipeline port, for the case where no colour can be asked for.
class TOtherView : public TOpenGLView {
};

TEST_F(ElementTest, ViewColourComesFromAPipelineViewOnly)
{
    TElement element;
    TTestPipelineView pipelineView;
    const TOpenGLView* asView = &pipelineView;
    const CVector3D colour = element.GetViewColor(asView, 3);
    EXPECT_EQ(&element, pipelineView.seen);
    EXPECT_EQ(0.25f, colour.x);
    EXPECT_EQ(0.5f, colour.y);
    EXPECT_EQ(3.0f, colour.z);

    TOtherView other;
    // An unrelated view and a null view get the same answer, -1 in each component, which is no
    // real colour.
    for (const TOpenGLView* view : {static_cast<const TOpenGLView*>(&other), static_cast<const TOpenGLView*>(nullptr)}) {
        const CVector3D none = element.GetViewColor(view, 0);
        EXPECT_EQ(-1.0f, none.x);
        EXPECT_EQ(-1.0f, none.y);
        EXPECT_EQ(-1.0f, none.z);
    }
    EXPECT_EQ(0.0f, element.GetDisplayColor(true).x);
}

// Value access through quantity records, on a pipe-like class whose templates
// play the filter and pattern sets.
class ElementValueTest : public ElementTest {
protected:
    void SetUp() override
    {
        ElementTest::SetUp();
        // The unit groups are global, so the original is kept here and put back after the test.
        savedGroup.Assign(PipelineUnitGroups[0]);
        CUnitGroup& group = PipelineUnitGroups[0];
        group.SetCount(2);
        group.SetUnit(0, 1.0f, "мм");
        group.SetUnit(1, 1000.0f, "м");
        // The second unit is current, so a stored 2500 is divided by 1000 and shown as 2.5.
        group.SetCurrent(1);
        for (TTestPipe* p : {&filter, &pattern, &pipe, &source}) {
            // These objects are fixture members, built before the pipeline became current, so they
            // have to be given it by hand.
            p->SetPipeline(&pipeline);
            p->Bind();
        }
        // An array offset of 0 marks a value that sits in the element itself and not in
        // per-variant records.
        dh = Quantity(QuantityReal, OffsetIn(pipe, pipe.dh), 4, 0, 0);
        dh.unitGroup = 0;
        count = Quantity(QuantityInteger, OffsetIn(pipe, pipe.count), 4, 0, 0);
        mark = Quantity(QuantityText, OffsetIn(pipe, pipe.mark), sizeof pipe.mark, 0, 0);
        // Here the array offset locates the pointer to the records, and the value is found at
        // variant times stride plus offset. With a stride of 8, variant 1 lies 8 bytes after
        // variant 0.
        temperature = Quantity(QuantityReal, 0, 4, OffsetIn(pipe, pipe.loadArray), sizeof(TTestLoad));
    }
    void TearDown() override
    {
        PipelineUnitGroups[0].Assign(savedGroup);
        ElementTest::TearDown();
    }
    TQuantityInfo Quantity(std::uint32_t type, std::int32_t offset, std::int32_t size, std::int32_t arrayOffset,
                           std::int32_t stride)
    {
        // The fields are filled by position, so a field added to or moved in TQuantityInfo has to
        // be matched here.
        return TQuantityInfo{1000, nullptr, "Q", "Величина", nullptr, type, -1, &filter, &pattern, offset, size,
                             arrayOffset, stride, -1, 0xFFFF};
    }

    CUnitGroup savedGroup;
    TTestPipe filter, pattern, pipe, source;
    TQuantityInfo dh{}, count{}, mark{}, temperature{};
};

TEST_F(ElementValueTest, ValuePointersFollowTheOffsetsAndTheCurrentVariant)
{
    // The variant number is ignored for a value that is not kept per variant.
    EXPECT_EQ(&pipe.dh, pipe.GetValuePtr(&dh, 5));
    EXPECT_EQ(&pipe.loads[1].temperature, pipe.GetValuePtr(&temperature, 1));
    pipeline.CurrentVariant = 1;
    // A variant of -1 means the pipeline's current one.
    EXPECT_EQ(&pipe.loads[1].temperature, pipe.GetValuePtr(&temperature, -1));
    pipeline.CurrentVariant = 0;
    EXPECT_EQ(&pipe.loads[0].temperature, pipe.GetValuePtr(&temperature, -1));
    // Asked directly, the record leads to the value in its filter template, and the owning kind on
    // the next line comes from that template too.
    EXPECT_EQ(&filter.dh, dh.GetValuePtr(-1));
    EXPECT_EQ(101, dh.GetOwnerKind());
}

TEST_F(ElementValueTest, FormatValue)
{
    char buffer[64];
    pipe.dh = 2500.0f;
    EXPECT_TEXT_EQ("2.5 м", pipe.FormatValue(&dh, buffer, sizeof buffer));
    std::memcpy(&pipe.dh, &NotGiven, 4);
    EXPECT_STREQ("", pipe.FormatValue(&dh, buffer, sizeof buffer));

    pipe.count = -42;
    EXPECT_STREQ("-42", pipe.FormatValue(&count, buffer, sizeof buffer));
    // Formatting must stop after the quantity's size of 8 bytes, as there is no terminator to stop
    // it.
    std::memcpy(pipe.mark, "abcdefgh", 8); // fills the whole capacity, no terminator
    EXPECT_STREQ("abcdefgh", pipe.FormatValue(&mark, buffer, sizeof buffer));

    pipeline.CurrentVariant = 1;
    pipe.loads[1].temperature = 120.5f;
    // No unit group is set for temperature, so the unit text is empty and just the separating
    // space remains.
    EXPECT_STREQ("120.5 ", pipe.FormatValue(&temperature, buffer, sizeof buffer));

    char small[4];
    pipe.count = 123456;
    // Four bytes leave room for three digits and the terminator.
    EXPECT_STREQ("123", pipe.FormatValue(&count, small, sizeof small));
}

TEST_F(ElementValueTest, SetValueAndCompareWorkOnTheFilterTemplate)
{
    const float diameter = 159.0f;
    // Called on the pipe, but the value goes into the filter template of the quantity, which is
    // why pipe.dh is still 0 below.
    EXPECT_TRUE(pipe.SetValue(&dh, nullptr, &diameter));
    EXPECT_EQ(159.0f, filter.dh);
    EXPECT_EQ(0.0f, pipe.dh);
    EXPECT_FALSE(pipe.IsValueEqual(&dh));
    pipe.dh = 159.0f;
    EXPECT_TRUE(pipe.IsValueEqual(&dh));

    const std::int32_t n = 3;
    pipe.SetValue(&count, nullptr, &n);
    EXPECT_EQ(3, filter.count);

    // Texts come in through the second argument and numbers through the third. The field holds 8
    // bytes, so seven are kept and the last one is the terminator.
    pipe.SetValue(&mark, "длинный текст", nullptr);
    EXPECT_EQ(std::string("длинный").substr(0, 7), std::string(filter.mark, 7));
    EXPECT_EQ('\0', filter.mark[7]);

    // A NaN is never equal, even to itself.
    filter.dh = std::nanf("");
    pipe.dh = filter.dh;
    EXPECT_FALSE(pipe.IsValueEqual(&dh));

    TQuantityInfo none = dh;
    none.type = QuantityNone;
    // A quantity without a type has nothing to compare and so counts as equal.
    EXPECT_TRUE(pipe.IsValueEqual(&none));
}

TEST_F(ElementValueTest, MarkValueMixedWritesTheNotGivenMark)
{
    pipe.MarkValueMixed(&dh, 0);
    EXPECT_EQ(0, std::memcmp(&filter.dh, &NotGiven, 4));
    pipe.MarkValueMixed(&mark, 0);
    // Text cannot hold the numeric mark, so a leading line feed stands for it.
    EXPECT_EQ('\n', filter.mark[0]);
    // The Alt form marks the pattern instead of the filter, and touches just the variant named, as
    // the next two checks show.
    pipe.MarkValueMixedAlt(&temperature, 1);
    EXPECT_EQ(0, std::memcmp(&pattern.loads[1].temperature, &NotGiven, 4));
    EXPECT_NE(0, std::memcmp(&pattern.loads[0].temperature, &NotGiven, 4));
    pipe.MarkValueMixed(nullptr, 0); // nothing happens
}

TEST_F(ElementValueTest, AssignValueCopiesWhereThePatternIsGivenAndRecordsIt)
{
    // The number of variants in the model decides how many records an assignment covers, so the
    // tests pin it at one.
    ASSERT_EQ(1, pipeline.LoadVariants.GetCount());
    source.dh = 219.0f;
    pipe.dh = 159.0f;
    pattern.dh = 1.0f; // given: copy it
    TUndoRecord undo(nullptr);
    EXPECT_TRUE(pipe.AssignValue(&dh, &source, &undo));
    EXPECT_EQ(219.0f, pipe.dh);
    ASSERT_EQ(1, undo.GetEntryCount());
    const TUndoEntry* entry = undo.GetEntries().First();
    EXPECT_EQ(UndoSnapshot, entry->kind);
    // The entry keeps the address of the value itself, so the element must outlive the undo record
    // if it is to be restored.
    EXPECT_EQ(&pipe.dh, entry->object);
    EXPECT_EQ(-1, entry->updateFlags);
    // Writes back the 159 saved before the copy.
    entry->Restore();
    EXPECT_EQ(159.0f, pipe.dh);

    // Already equal: processed, nothing recorded.
    pipe.dh = 219.0f;
    TUndoRecord same(nullptr);
    // True means that the value was processed, not that it changed.
    EXPECT_TRUE(pipe.AssignValue(&dh, &source, &same));
    EXPECT_TRUE(same.IsEmpty());

    // Not given in the pattern: nothing processed.
    std::memcpy(&pattern.dh, &NotGiven, 4);
    pipe.dh = 1.0f;
    // A pattern value that is not given switches this quantity off, so the differing source value
    // must not get through.
    EXPECT_FALSE(pipe.AssignValue(&dh, &source, nullptr));
    EXPECT_EQ(1.0f, pipe.dh);
}

TEST_F(ElementValueTest, AssignValuePerVariantCoversTheModelsVariants)
{
    // One load variant in the model: only record 0 is assigned.
    source.loads = {{150.0f, 0}, {250.0f, 0}};
    // Bound again because assigning to the vector may move its storage and leave loadArray stale.
    source.Bind();
    pipe.loads = {{20.0f, 0}, {30.0f, 0}};
    pipe.Bind();
    pattern.loads[0].temperature = 1.0f;
    EXPECT_TRUE(pipe.AssignValue(&temperature, &source, nullptr));
    EXPECT_EQ(150.0f, pipe.loads[0].temperature);
    // Both pipes hold two records, but the model has one variant, so the second keeps its 30.
    EXPECT_EQ(30.0f, pipe.loads[1].temperature);
}

TEST_F(ElementValueTest, AssignValueRefusesAnotherKind)
{
    TTestTee teeFilter, teePattern, tee;
    TQuantityInfo teeD{1001, nullptr, "D", "D", nullptr, QuantityReal, -1, &teeFilter, &teePattern,
                       OffsetIn(tee, tee.d), 4, 0, 0, -1, 0xFFFF};
    teePattern.d = 1.0f;
    pipe.dh = 5.0f;
    source.dh = 7.0f;
    // The quantity belongs to kind 4 through its filter template and the pipe is kind 101, so
    // nothing may be written, even though the pattern value is given.
    EXPECT_FALSE(pipe.AssignValue(&teeD, &source, nullptr));
    EXPECT_EQ(5.0f, pipe.dh);

    // Without an owning kind only segments take values.
    TQuantityInfo loose = dh;
    // Without a filter template the record has no owning kind to compare with, and the element's
    // own kind decides: 201 is refused and the pipe is accepted.
    loose.filterTemplate = nullptr;
    pattern.dh = 1.0f;
    TKindElement marker(201);
    EXPECT_FALSE(marker.AssignValue(&loose, &source, nullptr));
    EXPECT_TRUE(pipe.AssignValue(&loose, &source, nullptr));
    EXPECT_EQ(7.0f, pipe.dh);
}

} // namespace
