/*
 * Exercises what the support kinds share: placement checks, local-axis and soil queries, result
 * lookup, variant arrays, the run's list in the project file, view labels and colours. The fixture
 * tests usually build a run with MakeRun or fetch a node from pipeline, attach an element with
 * Put, then compare its answer or the text it wrote to a TScratch file. Messages are compared in
 * full, so a changed wording fails here. The tests lean on global state: pipeline settings,
 * CheckErrorCount, the unit groups and the colour tables. The colour test stands outside the
 * fixture and therefore restores its tables itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "Amort.h"
#include "Colors.h"
#include "CommonOpor.h"
#include "Cp1251Assert.h"
#include "Damper.h"
#include "ElementColors.h"
#include "Ground.h"
#include "LinksOpor.h"
#include "MertvOpor.h"
#include "NaprOpor.h"
#include "NepodvOpor.h"
#include "Podvesk.h"
#include "Prug.h"
#include "QuantityInfo.h"
#include "ResultFake.h"
#include "SlideOpor.h"
#include "SupportFixture.h"
#include "TextError.h"
#include "UnitGroup.h"
#include "UnitTables.h"
#include "UpOpor.h"
#include "VariantArray.h"

namespace {

class SupportTest : public SupportFixture {};

// Gives the four bytes of the value as they lie in memory, to be joined into file images. The
// explicit length 4 keeps zero bytes, which a plain C string would end at.
std::string Word(std::int32_t value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

TEST_F(SupportTest, PlaceRulesOnARun)
{
    // Four sections have the indices 0 to 3, so 0 and 3 are the refused ends and 1 is an inner
    // place where the check must stay silent.
    TSuperElement* run = MakeRun(4);
    struct Case {
        int section;
        const char* line; // null: no line
    };
    const Case cases[] = {
        {0, "[Ошибка] Участок №1(0). Опора общего вида: задана в начале участка.\n"},
        {3, "[Ошибка] Участок №1(3). Опора общего вида: задана в конце участка.\n"},
        {1, nullptr},
    };
    for (const Case& c : cases) {
        // Supports of earlier cases stay on the run. That does no harm, because every case uses
        // another section and the rule against two supports at one place is never met.
        auto* support = Put<TCommonOpor>(run->GetSection(c.section));
        // The counter is global and adds up over checks; without the reset the second case would
        // see 2 instead of 1.
        CheckErrorCount = 0;
        TScratch file;
        // The qualified name calls the base check alone, past any override, so only the placement
        // rules can write a line here.
        EXPECT_EQ(c.line == nullptr, support->TSupport::CheckModel(file.File));
        EXPECT_EQ(c.line != nullptr ? c.line : "", file.Text());
        EXPECT_EQ(c.line != nullptr ? 1 : 0, CheckErrorCount);
    }
}

TEST_F(SupportTest, TwoSupportsAtOnePlaceEachWriteTheLine)
{
    // Section 1 of three is an inner one, so the rules for the run's ends stay silent and only the
    // rule against a second support can speak.
    TSuperElement* run = MakeRun(3);
    auto* a = Put<TCommonOpor>(run->GetSection(1));
    auto* b = Put<TNepodvOpor>(run->GetSection(1));
    TScratch file;
    // Each support looks at its whole place and reports for itself. Checking both therefore writes
    // the same line twice and counts two errors; nothing is merged.
    EXPECT_FALSE(a->TSupport::CheckModel(file.File));
    EXPECT_FALSE(b->TSupport::CheckModel(file.File));
    EXPECT_EQ("[Ошибка] Участок №1(1). Задано более одной опорной конструкции!\n"
              "[Ошибка] Участок №1(1). Задано более одной опорной конструкции!\n",
              file.Text());
    EXPECT_EQ(2, CheckErrorCount);

    // At a node the line names the node's number instead of run and section. Only one of the two
    // supports is checked here, hence a single line.
    TNode* node = pipeline.GetOrCreateNode(7);
    auto* c = Put<TCommonOpor>(node);
    Put<TNepodvOpor>(node);
    TScratch nodeFile;
    EXPECT_FALSE(c->TSupport::CheckModel(nodeFile.File));
    EXPECT_EQ("[Ошибка] Узел №7. Задано более одной опорной конструкции!\n", nodeFile.Text());
}

TEST_F(SupportTest, LocalSystemQueries)
{
    TNaprOpor guide;
    // Starts at a value no answer below has, so the zero after the call proves that the function
    // wrote the angle.
    float angle = 5.0f;
    EXPECT_TRUE(IsSupportInLocalSystem(&guide, &angle));
    EXPECT_EQ(0.0f, angle);
    TCommonOpor general;
    EXPECT_FALSE(IsSupportInLocalSystem(&general, &angle));
    // With LCS at 0 the general support was not local; 1 makes its own Angle count, and the query
    // hands that angle out.
    general.LCS = 1;
    general.Angle = 30.0f;
    EXPECT_TRUE(IsSupportInLocalSystem(&general, &angle));
    EXPECT_EQ(30.0f, angle);
    EXPECT_TRUE(general.UsesLocalAxes());
    // A null support is a legal question: the answer is false, and the 30 left from the call
    // before is cleared to 0.
    EXPECT_FALSE(IsSupportInLocalSystem(nullptr, &angle));
    EXPECT_EQ(0.0f, angle);
    TNepodvOpor fixed;
    // The angle argument may be left out when only the yes or no is wanted.
    EXPECT_FALSE(IsSupportInLocalSystem(&fixed));
    // Given in the run's own frame: the guide alone, not a general support
    // in a turned system nor a spring support.
    TUpOpor spring;
    EXPECT_TRUE(guide.IsInLocalSystem());
    EXPECT_FALSE(general.IsInLocalSystem());
    EXPECT_FALSE(spring.IsInLocalSystem());
    EXPECT_FALSE(fixed.IsInLocalSystem());

    // A user system (code 2) works in its own axes but is not local.
    TLinksOpor links;
    links.Angle = 15.0f;
    for (int code : {0, 1, 2}) {
        links.TypeCS = code;
        // The codes run in this order on purpose: after code 1 the angle holds 15, so code 2 must
        // actively write 0 and cannot pass by leaving the variable alone.
        EXPECT_EQ(code == 1, IsSupportInLocalSystem(&links, &angle)) << code;
        EXPECT_EQ(code == 1 ? 15.0f : 0.0f, angle) << code;
        EXPECT_EQ(code != 0, links.UsesLocalAxes()) << code;
    }
}

// In soil when a segment meeting the place lies in soil: at a vertex the
// segments before and after it, at a point of a leg its leg, at a node the
// end segments of the runs there.
TEST_F(SupportTest, SupportsInSoil)
{
    // Five sections give four legs, each named after the section it starts at. The last two
    // arguments are the end nodes; the run ends at node 2, which the node part below relies on.
    TSuperElement* run = MakeRun(5, 1, 2); // legs 0, 1, 2, 3
    Put<TGround>(run->GetSection(1));      // leg 1 in soil
    TSection* point = run->InsertSection(4); // a point of leg 3
    // A distance together with a zero increment makes the inserted section a point along leg 3
    // instead of a vertex that begins a leg of its own.
    point->Distance = 400.0f;
    point->Increment = CVector3D();
    // Inserting a section changes which segments meet where, so the list is rebuilt before soil is
    // asked for.
    run->RebuildSegmentList();
    struct Case {
        TSection* where;
        bool inSoil;
    };
    const Case cases[] = {
        {run->GetSection(1), true},  // leg 1 starts here
        {run->GetSection(2), true},  // leg 1 ends here
        {run->GetSection(3), false}, // between legs 2 and 3
        {point, false},
    };
    for (const Case& c : cases) {
        // The hanger lives for one case only. It is taken out of the section's list before it is
        // deleted, so the list never holds a dead pointer and the sections are free for the
        // supports placed later.
        auto* hanger = Put<TPrug>(c.where);
        EXPECT_EQ(c.inSoil, IsSupportInSoil(hanger)) << c.where->GetIndex();
        c.where->Elements.Remove(hanger);
        delete hanger;
    }
    // The new point takes index 2 and the sections behind it move up by one. The soil is still
    // attached to section 1, yet it covers the whole leg and so also this point inside it.
    TSection* buried = run->InsertSection(2); // a point of leg 1
    buried->Distance = 300.0f;
    buried->Increment = CVector3D();
    run->RebuildSegmentList();
    auto* inLeg = Put<TUpOpor>(buried);
    EXPECT_TRUE(IsSupportInSoil(inLeg));

    // The hanger and the spring support refuse soil in their checks.
    pipeline.NRSta = 1;
    CheckErrorCount = 0;
    TScratch file;
    // This is the kind's own check with two arguments, not the base one used above. The line it
    // writes names section 2, the index of the inserted point.
    EXPECT_FALSE(inLeg->CheckModel(file.File, 0));
    EXPECT_EQ("[Ошибка] Участок №1(2). Пружинная опора: невозможно задать в грунте\n", file.Text());
    EXPECT_EQ(1, CheckErrorCount);
    // Section 1 is the vertex where the buried leg starts; touching soil on one side is enough for
    // the refusal.
    auto* hanger = Put<TPrug>(run->GetSection(1));
    CheckErrorCount = 0;
    TScratch hangerFile;
    EXPECT_FALSE(hanger->CheckModel(hangerFile.File, 0));
    EXPECT_EQ("[Ошибка] Участок №1(1). Пружинная подвеска: невозможно задать в грунте\n", hangerFile.Text());

    // At a node: the end segments of the runs there.
    TSuperElement* other = MakeRun(3, 2, 9); // starts at node 2, where run ends
    // Two runs meet at node 2: the first with its last segment, the second with its first. Neither
    // lies in soil yet, so the first answer is false; soil on the second run's section 0 alone
    // turns it to true.
    TNode* node = pipeline.GetOrCreateNode(2);
    auto* atNode = Put<TCommonOpor>(node);
    EXPECT_FALSE(IsSupportInSoil(atNode));
    Put<TGround>(other->GetSection(0));
    EXPECT_TRUE(IsSupportInSoil(atNode));
}

TEST_F(SupportTest, ResultRecordsFollowTheRunsSupportOrder)
{
    // Supports sit on sections 1 and 3 with a gap between them. Records are matched by the order
    // of the supports along the run, not by section index: section 3 takes the second record,
    // whose load is 2.
    TSuperElement* run = MakeRun(5);
    auto* first = Put<TCommonOpor>(run->GetSection(1));
    auto* third = Put<TCommonOpor>(run->GetSection(3));
    TResultFake result;
    result.SetRunSupports(1, {TSupportResultRecord{{1}, 0}, TSupportResultRecord{{2}, 0}});
    EXPECT_EQ(1.0f, first->FindResultRecord(&result)->Loads[0]);
    EXPECT_EQ(2.0f, third->FindResultRecord(&result)->Loads[0]);
    // Without a result there is simply no record; the query answers null and does not throw.
    EXPECT_EQ(nullptr, first->FindResultRecord(nullptr));

    TNode* node = pipeline.GetOrCreateNode(9);
    auto* atNode = Put<TCommonOpor>(node);
    // The result holds records for the run only so far, so a support at a node finds none.
    EXPECT_EQ(nullptr, atNode->FindResultRecord(&result));
    // Node numbers and records are two parallel lists. Node 9 is second in the first list and so
    // gets the second record, with load 9.
    result.SetNodeSupports({4, 9}, {TSupportResultRecord{{4}, 0}, TSupportResultRecord{{9}, 0}});
    EXPECT_EQ(9.0f, atNode->FindResultRecord(&result)->Loads[0]);

    // A support that was never put on a section or node has no place to look up. Unlike an absent
    // result, this throws.
    TCommonOpor nowhere;
    EXPECT_THROW_TEXT(nowhere.FindResultRecord(&result), "Что-то пошло не так");
}

TEST_F(SupportTest, TriplesGrowWithZerosAndSpringMaterialsWithTheirDefaults)
{
    // Each record gets a different last component, so a record lost or moved by the resizing would
    // show.
    TVariantTriples triples(3);
    for (int i = 0; i < 3; ++i)
        triples.At(i).Values[2] = float(i + 1);
    // Growing from 3 to 5 must keep records 0 to 2 and fill 3 and 4 with zeros.
    triples.Resize(5);
    ASSERT_EQ(5, triples.GetCount());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(float(i + 1), triples.At(i).Values[2]) << i;
    for (int i = 3; i < 5; ++i)
        for (float v : triples.At(i).Values)
            EXPECT_EQ(0.0f, v) << i;
    // Shrinking cuts from the end: record 1 still holds 2, and record 2 is gone.
    triples.Resize(2);
    ASSERT_EQ(2, triples.GetCount());
    EXPECT_EQ(2.0f, triples.At(1).Values[2]);

    TVariantSpringMaterials materials(1);
    // Two fields of the first record leave their defaults, so the check after growing can tell a
    // kept record from one made anew.
    materials.At(0).ColdTemperature = -40.0f;
    materials.At(0).WorkShearModulus = 70000.0f;
    materials.Resize(3);
    ASSERT_EQ(3, materials.GetCount());
    EXPECT_EQ(-40.0f, materials.At(0).ColdTemperature);
    EXPECT_EQ(70000.0f, materials.At(0).WorkShearModulus);
    // Records added by growing start with the material's own defaults, not with zeros as the
    // triples do. A zero shear modulus here would mean that the plain zero fill had been used.
    for (int i = 1; i < 3; ++i) {
        const TSpringMaterialValues& m = materials.At(i);
        EXPECT_EQ(20.0f, m.ColdTemperature) << i;
        EXPECT_EQ(20.0f, m.WorkTemperature) << i;
        EXPECT_EQ(1.15e-5f, m.ColdExpansion) << i;
        EXPECT_EQ(1.31e-5f, m.WorkExpansion) << i;
        EXPECT_EQ(80000.0f, m.ColdShearModulus) << i;
        EXPECT_EQ(72000.0f, m.WorkShearModulus) << i;
    }
    // The present count changes nothing.
    materials.At(2).WorkTemperature = 150.0f;
    // Had the records been rebuilt, the 150 would fall back to the default 20.
    materials.Resize(3);
    EXPECT_EQ(150.0f, materials.At(2).WorkTemperature);
}

TEST_F(SupportTest, VariantArrayOperations)
{
    TSixValueArray array(2);
    TSixValues record;
    record.Values[0] = 4.0f;
    array.Insert(2, record); // at count: appends
    EXPECT_EQ(3, array.GetCount());
    EXPECT_EQ(4.0f, array.At(2).Values[0]);
    // Valid positions for inserting run from 0 to the count. With three records 3 would still
    // append, while 4 and -1 throw.
    EXPECT_THROW_TEXT(array.Insert(4, record), "Нарушение диапазона");
    EXPECT_THROW_TEXT(array.Insert(-1, record), "Нарушение диапазона");
    // Delete answers a bad index with false where Insert throws. The count itself, 3, is already
    // out of range, since there is no record there to remove.
    EXPECT_FALSE(array.Delete(3));
    EXPECT_FALSE(array.Delete(-1));
    // Removing the first record moves the rest down, so the 4 that was at index 2 is now at index
    // 1.
    EXPECT_TRUE(array.Delete(0));
    EXPECT_EQ(4.0f, array.At(1).Values[0]);
    array.Resize(4);
    EXPECT_EQ(4.0f, array.At(1).Values[0]);
    EXPECT_EQ(0.0f, array.At(3).Values[0]);
    // With four records the last index is 3. At throws for 4, with a message of its own that is
    // not the one Insert uses.
    EXPECT_THROW_TEXT(array.At(4), "Нарушение дипазона");

    // A count the file cannot hold is refused; the array stays.
    for (const std::string& bytes : {Word(5) + std::string(24, '\0'), Word(-2), std::string("\1\0", 2)}) {
        // Three refusals: a count of 5 with bytes for one record only (six floats, 24 bytes), a
        // negative count, and two bytes that do not even make up a count. In each case the four
        // records from before must remain.
        TScratch file;
        file.Set(bytes);
        EXPECT_FALSE(array.ReadFromStream(file.File));
        EXPECT_EQ(4, array.GetCount());
    }
    TScratch file;
    // One count word and exactly one record: the smallest list that fits. Reading replaces the
    // four old records instead of adding to them.
    file.Set(Word(1) + std::string(24, '\0'));
    EXPECT_TRUE(array.ReadFromStream(file.File));
    EXPECT_EQ(1, array.GetCount());
}

TEST_F(SupportTest, RunListOfTheProjectFileRoundTrips)
{
    TSuperElement* run = MakeRun(4);
    auto* general = Put<TCommonOpor>(run->GetSection(1));
    // Two values that differ from a new support's go into the record, so the reading below proves
    // that contents travel and not just types.
    general->Stiffness.At(0).Values[4] = 12.0f;
    general->Ktr2 = 0.4f;
    Put<TNepodvOpor>(run->GetSection(2));
    // 200510 is the first release with type codes and 200509 the last without, so both sides of
    // the change are covered beside a recent release.
    for (int release : {202505, 200510, 200509}) {
        TScratch file;
        WriteCommonOporList(*run, file.File, release);
        // The count, the section indices, then per entry its type code (from
        // 200510) and a general-support record.
        TScratch alone;
        // The record's length depends on the release, so it is measured by writing a fresh general
        // support on its own instead of being fixed as a number.
        TCommonOpor().WriteToStream(alone.File, release);
        const std::size_t record = alone.Text().size();
        const bool codes = release >= 200510;
        const std::string bytes = file.Text();
        // Twelve bytes are the count and two section indices; two type codes add eight more from
        // 200510 on.
        ASSERT_EQ(12 + 2 * record + (codes ? 8 : 0), bytes.size()) << release;
        EXPECT_EQ(Word(2) + Word(1) + Word(2), bytes.substr(0, 12));
        if (codes) {
            EXPECT_EQ(Word(0), bytes.substr(12, 4)) << "general";
            // The second code stands behind the 12 leading bytes, the first code's 4 and one whole
            // record, hence 16 plus the record length.
            EXPECT_EQ(Word(1), bytes.substr(16 + record, 4)) << "fixed";
        }
        file.Rewind();
        // Reading goes into a new run with empty sections, so whatever is found there came from
        // the file.
        TSuperElement* copy = MakeRun(4);
        GetElementIteratorState().Reset();
        ASSERT_TRUE(ReadCommonOporList(*copy, file.File, release)) << release;
        auto* back = dynamic_cast<TCommonOpor*>(copy->GetSection(1)->Elements.First());
        ASSERT_NE(nullptr, back);
        EXPECT_EQ(12.0f, back->Stiffness.At(0).Values[4]);
        EXPECT_EQ(0.4f, back->Ktr2);
        TElement* second = copy->GetSection(2)->Elements.First();
        ASSERT_NE(nullptr, second);
        // Before 200510 every entry is a general support.
        EXPECT_EQ(release >= 200510 ? 203 : 206, second->GetKindCode()) << release;
    }
}

TEST_F(SupportTest, BadRunListsAreRefused)
{
    // A genuine record is appended to several of the bad lists, so that only the words in front of
    // it can cause the refusal.
    TCommonOpor image;
    TScratch record;
    image.WriteToStream(record.File, 202505);
    const std::string body = record.Text();
    // The words stand in file order: count, section index, type code, record. The second entry is
    // a positive count whose 4-byte indices alone would take 2^31 bytes, one more than a signed
    // 32-bit size can hold.
    const std::string lists[] = {
        Word(-1),
        Word(1 << 29),
        Word(1) + Word(1) + Word(9) + body,  // unknown type code
        Word(1) + Word(17) + Word(0) + body, // section beyond the run
        Word(1) + Word(-9) + Word(0) + body, // no elbow there
        Word(1) + Word(1) + Word(0),         // record missing
    };
    for (const std::string& bytes : lists) {
        TScratch file;
        file.Set(bytes);
        // Every list gets its own run, so anything a refused list might leave behind cannot
        // influence the next one.
        TSuperElement* run = MakeRun(3);
        EXPECT_FALSE(ReadCommonOporList(*run, file.File, 202505));
    }
}

TEST_F(SupportTest, OwnDisplacementTextUsesTheUnitLists)
{
    const float linear[3] = {1.0f, 2.0f, 3.5f};
    const float angular[3] = {0.0f, 0.5f, 0.0f};
    // Before the unit groups are set up the stored values are shown.
    EXPECT_EQ("1.00, 2.00, 3.50", std::string(TSupport::FormatValueTriples(linear, 0, nullptr, 4)));
    // Has to come after the first expectation: from here on the formatter converts values to the
    // selected unit.
    InitPipelineUnitGroups();
    CUnitGroup* geometry = GetPipelineUnitGroup(0);
    const int previous = geometry->GetCurrent();
    // The metre is found by its factor and not by a fixed position, so the order of the units in
    // the group may change. If no unit has the factor 1000, the test stops at the assertion.
    int metre = -1;
    for (int i = 0; i < geometry->GetCount(); ++i)
        if (geometry->GetFactor(i) == 1000.0f)
            metre = i;
    ASSERT_GE(metre, 0);
    // Stored lengths are divided by the factor: 3.5 becomes 0.00350, with more decimals than
    // before. The angular triple goes on a second line and keeps its values, as it does not belong
    // to this unit group.
    geometry->SetCurrent(metre);
    EXPECT_EQ("0.00100, 0.00200, 0.00350\r\n0.00, 0.50, 0.00",
              std::string(TSupport::FormatValueTriples(linear, 0, angular, 4)));
    // The group outlives the test, so the old selection is put back for whoever formats next.
    geometry->SetCurrent(previous);
}

// The pipeline view asks every element for its label of a display quantity;
// a support answers with its own text of the current load variant, or none.
TEST_F(SupportTest, ViewLabelsOfEverySupportKind)
{
    InitPipelineUnitGroups();
    // Must precede the supports below: their displacement arrays take their length when they are
    // built, and index 1 has to exist.
    SetVariantCount(2);
    pipeline.CurrentVariant = 1;
    pipeline.NRSta = 1;
    TMertvOpor anchor;
    // Three linear components followed by three angular ones; the label puts each group on its own
    // line.
    const float anchorValues[6] = {1, 2, 3, 0, 0.5f, 0};
    std::memcpy(anchor.Displacements.At(1).Values, anchorValues, sizeof anchorValues);
    TMertvOpor resting;
    resting.Displacements.At(0).Values[0] = 9.0f; // another variant than the current one
    TNepodvOpor fixed;
    fixed.Displacements.At(1).Values[2] = -4.0f;
    TNepodvOpor still;
    TSlideOpor slide;
    TNaprOpor guide;
    guide.Ktr = 0.2f;
    guide.Ktr2 = 0.0f;
    TNaprOpor bare;
    bare.Ktr = 0.0f;
    bare.Ktr2 = 0.0f;
    // Type, rod length, rod count, load change and safety factor are not set here. The labels
    // expected for them are therefore the defaults of a new hanger.
    TPrug hanger;
    hanger.OwnDisplacements.At(1) = {{1.0f, 2.0f, 5.0f}};
    hanger.ChainNumber = 503;
    hanger.ChainStiffness = 24.95f;
    hanger.WorkingLoad = 3.5f;
    TPrug flat;
    // Only z counts for a hanger: x and y are given here, yet z is 0 and no label appears.
    flat.OwnDisplacements.At(1) = {{1.0f, 2.0f, 0.0f}};
    flat.SelectionFlag = 0;
    TUpOpor spring;
    spring.OwnDisplacements.At(1) = {{1.0f, 2.0f, 3.0f}};
    // The opposite rule to the hanger's: a spring support shows its triple only if all three
    // components are non-zero, so z alone gives no label.
    TUpOpor partly;
    partly.OwnDisplacements.At(1) = {{0.0f, 0.0f, 5.0f}};
    TPodvesk rod;
    rod.Disp.At(1) = {{0.0f, 0.0f, 5.0f}};
    rod.Pdop[0] = 100.0f;
    TPodvesk unmoved;
    TAmort absorber;
    absorber.AM[0] = 10.0f;

    struct TCase {
        const char* what;
        TElement* element;
        int quantity;
        const char* expected; // null: no label
    } const cases[] = {
        {"anchor, two lines", &anchor, 1616, "1.00, 2.00, 3.00\r\n0.00, 0.50, 0.00"},
        {"anchor moved only in another variant", &resting, 1616, nullptr},
        {"fixed", &fixed, 1616, "0.00, 0.00, -4.00"},
        {"fixed, all zero", &still, 1616, nullptr},
        {"sliding frictions", &slide, 1619, "(0.3, 0.3)"},
        {"sliding, all zero", &slide, 1616, nullptr},
        {"guide frictions", &guide, 1619, "(0.2, 0)"},
        {"guide without friction", &bare, 1619, nullptr},
        {"hanger shows z alone", &hanger, 1616, "0.00, 0.00, 5.00"},
        {"hanger with z zero", &flat, 1616, nullptr},
        {"hanger type", &hanger, 1626, "ОСТ 108.764.01-80"},
        {"hanger stiffness", &hanger, 1627, "24.95"},
        {"hanger load", &hanger, 1628, "3.50"},
        {"hanger rod length", &hanger, 1629, "15000.00"},
        {"hanger rods", &hanger, 1630, "2"},
        {"hanger load change", &hanger, 1631, "35.00"},
        {"hanger safety", &hanger, 1632, "1.30"},
        {"hanger selected by the solver", &hanger, 1633, "Подбор"},
        {"hanger not to select", &flat, 1633, nullptr}, // the mode is 0 without the flag
        {"hanger chain", &hanger, 1634, "ОСТ 108.764.01-80\r\nZ = 1*05 + 1*17"},
        {"hanger, another quantity", &hanger, 1619, nullptr},
        {"spring support", &spring, 1616, "1.00, 2.00, 3.00"},
        {"spring support with a zero", &partly, 1616, nullptr},
        {"spring support type", &spring, 1626, "ОСТ 108.764.01-80"},
        {"rigid hanger length", &rod, 1422, "15000.00"},
        {"rigid hanger displacement", &rod, 1423, "0.00, 0.00, 5.00"},
        {"rigid hanger in the view", &rod, 1616, "0.00, 0.00, 5.00"},
        {"rigid hanger static load", &rod, 1424, "100.00"},
        {"rigid hanger seismic load", &rod, 1425, "0.00"},
        {"rigid hanger unmoved", &unmoved, 1616, nullptr},
        {"shock absorber", &absorber, 1616, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled beforehand so that the buffer is never empty: whether there is a label is decided
        // by the returned pointer alone.
        char buffer[256] = "untouched";
        const char* text = c.element->GetLabelText(c.quantity, buffer, sizeof buffer);
        // The null cases are sorted out first, so the text comparison is never handed a null
        // pointer.
        if (c.expected == nullptr)
            EXPECT_EQ(nullptr, text);
        else if (text == nullptr)
            ADD_FAILURE() << "no label";
        else
            EXPECT_TEXT_EQ(c.expected, text);
    }
    // A current variant past the arrays: the text throws, the label is none.
    pipeline.CurrentVariant = 5;
    TQuantityInfo disp{};
    disp.id = 1616;
    // Index 5 lies outside the two variants. The edit text lets the range error through, whereas
    // the label call made for the view turns it into null.
    EXPECT_THROW_TEXT(anchor.GetEditFormat(&disp), "Нарушение дипазона");
    char buffer[64];
    EXPECT_EQ(nullptr, anchor.GetLabelText(1616, buffer, sizeof buffer));
    pipeline.CurrentVariant = 0;
}

} // namespace

namespace {

// Each support kind answers its own entry of the two colour tables, the
// bodies' one with the flag set; a table changed by the settings is followed.
TEST(SupportColors, EveryKindAnswersItsEntryOfTheTableAsItStands)
{
    // The tables are global and other code reads them, so both are copied before the first change.
    std::uint32_t saved3D[ElementColorCount], saved2D[ElementColorCount];
    std::memcpy(saved3D, Colors3D, sizeof saved3D);
    std::memcpy(saved2D, Colors2D, sizeof saved2D);
    // The first six kinds share entry 10, while the shock absorber, damper, hanger, spring support
    // and rigid hanger have entries 11 to 15.
    const struct {
        std::unique_ptr<TElement> Support;
        int Entry;
        std::uint32_t Default;
    } rows[] = {
        {std::make_unique<TMertvOpor>(), 10, 0xFF0000},  {std::make_unique<TNepodvOpor>(), 10, 0xFF0000},
        {std::make_unique<TSlideOpor>(), 10, 0xFF0000},  {std::make_unique<TNaprOpor>(), 10, 0xFF0000},
        {std::make_unique<TCommonOpor>(), 10, 0xFF0000}, {std::make_unique<TLinksOpor>(), 10, 0xFF0000},
        {std::make_unique<TAmort>(), 11, 0xFF00FF},      {std::make_unique<TDamper>(), 12, 0x008000},
        {std::make_unique<TPrug>(), 13, 0xFF0000},       {std::make_unique<TUpOpor>(), 14, 0xFF0000},
        {std::make_unique<TPodvesk>(), 15, 0xFF0000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Support->GetKindCode());
        // The start values, in both tables.
        EXPECT_EQ(ColorToVector(row.Default), row.Support->GetDisplayColor(true));
        EXPECT_EQ(ColorToVector(row.Default), row.Support->GetDisplayColor(false));
        // The two tables get different colours, so an answer taken from the wrong one shows. The
        // support already exists at this point, so it has to look the colour up on each call and
        // may not keep it.
        Colors3D[row.Entry] = 0x102030;
        Colors2D[row.Entry] = 0x405060;
        EXPECT_EQ(ColorToVector(0x102030), row.Support->GetDisplayColor(true));
        EXPECT_EQ(ColorToVector(0x405060), row.Support->GetDisplayColor(false));
        // Restored after every row and not just at the end: the next row may use the same entry
        // and expects its start value first.
        std::memcpy(Colors3D, saved3D, sizeof saved3D);
        std::memcpy(Colors2D, saved2D, sizeof saved2D);
    }
}

} // namespace
