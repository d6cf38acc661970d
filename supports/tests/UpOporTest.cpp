/*
 * Follows the values of a spring support through each form they are kept in: project records of
 * several releases, the buffer image, the data-file text, clones, templates and undo. It also
 * covers axes, model checks and view texts. Fill sets recognisable values, and Bits turns the
 * stored fields into one vector, so a round trip is a single comparison. What a form does not
 * carry is checked apart or set by hand before comparing. SetVariantCount comes before a support
 * is built, since the displacement array takes its length then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CommonOpor.h"
#include "Cp1251Assert.h"
#include "Prug.h"
#include "QuantityInfo.h"
#include "SpringTable.h"
#include "SupportFixture.h"
#include "TextError.h"
#include "UpOpor.h"

namespace {

// Compares floats by pattern, so a NaN equals itself and 0 differs from -0. Copying the bytes
// avoids reading a float through a pointer to another type.
std::uint32_t BitsOf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Every value the support keeps in its files, as bit patterns.
std::vector<std::uint32_t> Bits(const TUpOpor& s)
{
    // Fourteen four-byte fields, 56 bytes in all, which is the fixed part of the sizes expected
    // below. RodLength is left out because the records do not carry it; tests that care about it
    // look at it directly.
    std::vector<std::uint32_t> v{BitsOf(s.ChainStiffness),     BitsOf(s.WorkingLoad),
                                 std::uint32_t(s.RodCount),     BitsOf(s.AxialFriction),
                                 BitsOf(s.LateralFriction),     BitsOf(s.SelectedStiffness),
                                 BitsOf(s.SelectedLoad),        std::uint32_t(s.SelectedNumber),
                                 std::uint32_t(s.SpringType),   BitsOf(s.LoadSafetyFactor),
                                 BitsOf(s.LoadChange),          std::uint32_t(s.SelectionFlag),
                                 std::uint32_t(s.TestState),    std::uint32_t(s.ChainNumber)};
    // The count goes in ahead of the values, so supports with different numbers of variants never
    // compare equal.
    v.push_back(std::uint32_t(s.OwnDisplacements.GetCount()));
    for (int i = 0; i < s.OwnDisplacements.GetCount(); ++i)
        for (float value : s.OwnDisplacements.At(i).Values)
            v.push_back(BitsOf(value));
    return v;
}

// All else is zero, but the unit group is -1, because 0 is itself the index of a group.
TQuantityInfo Quantity(std::uint32_t id)
{
    TQuantityInfo q{};
    q.id = id;
    q.unitGroup = -1;
    return q;
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

class UpOporTest : public SupportFixture {
protected:
    // Works on the variants present, so the count has to be right beforehand. Displacements tell
    // variant and component: variant 0 holds 11, 12, 13 and variant 1 holds 21, 22, 23. RodLength
    // is set as well, which lets tests show where it is not carried.
    static void Fill(TUpOpor& s)
    {
        s.ChainStiffness = 83.36f;
        s.WorkingLoad = 7.5f;
        s.RodCount = 2;
        s.RodLength = 321.0f;
        s.AxialFriction = 0.1f;
        s.LateralFriction = 0.2f;
        s.SelectedStiffness = 12.5f;
        s.SelectedLoad = 6.25f;
        s.SelectedNumber = 402;
        s.SpringType = 5165;
        s.LoadSafetyFactor = 1.5f;
        s.LoadChange = 25.0f;
        s.SelectionFlag = 0;
        s.TestState = 0;
        s.ChainNumber = 202;
        for (int i = 0; i < s.OwnDisplacements.GetCount(); ++i)
            for (int d = 0; d < 3; ++d)
                s.OwnDisplacements.At(i).Values[d] = 10.0f * (i + 1) + d + 1;
    }
};

TEST_F(UpOporTest, NewSupportAndItsCopy)
{
    SetVariantCount(2);
    TUpOpor support;
    EXPECT_EQ(220, support.GetKindCode());
    EXPECT_EQ(5275, support.SpringType);
    EXPECT_EQ(1, support.RodCount);
    EXPECT_FLOAT_EQ(0.3f, support.AxialFriction);
    EXPECT_FLOAT_EQ(0.3f, support.LateralFriction);
    ASSERT_EQ(2, support.OwnDisplacements.GetCount());
    EXPECT_TRUE(support.HasFriction());
    EXPECT_FALSE(support.IsOneSided());
    EXPECT_FALSE(support.UsesLocalAxes());
    // One coefficient other than zero is enough for friction; only two zeros switch it off.
    struct Case {
        float axial, lateral;
        bool friction;
    } frictions[] = {{0.0f, 0.0f, false}, {0.0f, 0.2f, true}, {0.1f, 0.0f, true}};
    for (const Case& c : frictions) {
        support.AxialFriction = c.axial;
        support.LateralFriction = c.lateral;
        EXPECT_EQ(c.friction, support.HasFriction()) << c.axial << " " << c.lateral;
    }

    Fill(support);
    TElement* copy = support.Clone();
    auto* clone = dynamic_cast<TUpOpor*>(copy);
    ASSERT_NE(nullptr, clone);
    // The rod length and the last selection are not copied.
    EXPECT_EQ(0.0f, clone->RodLength);
    EXPECT_EQ(0, clone->SelectedNumber);
    // The fields a clone leaves at zero are filled in by hand, so the comparison that follows
    // covers all the others.
    clone->RodLength = support.RodLength;
    clone->SelectedStiffness = support.SelectedStiffness;
    clone->SelectedLoad = support.SelectedLoad;
    clone->SelectedNumber = support.SelectedNumber;
    EXPECT_EQ(Bits(support), Bits(*clone));
    EXPECT_TRUE(support.IsSameClass(clone));
    TPrug hanger;
    // Both kinds derive from TBasePrug, so sharing that base must not count as the same class.
    EXPECT_FALSE(support.IsSameClass(&hanger));
    // Clone hands its object over to the caller, who has to delete it.
    delete copy;
}

TEST_F(UpOporTest, ProjectRecordOfEveryRelease)
{
    SetVariantCount(3);
    pipeline.CommonWordC = 1;
    const struct Case {
        // With three variants the newest form takes 56 bytes of fields, 4 for the count and 3 * 12
        // for the triples, 96 in all. At 202105 there is one triple and no count: 56 + 12 = 68.
        // The older records are another 16 bytes shorter.
        int release;
        long size;
    } cases[] = {{201411, 52}, {202011, 52}, {202105, 68}, {202111, 96}, {202505, 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        TUpOpor source;
        Fill(source);
        TScratch file;
        source.WriteToStream(file.File, c.release);
        EXPECT_EQ(c.size, file.Size());
        file.Rewind();
        TUpOpor back;
        ASSERT_TRUE(back.ReadFromStream(file.File, c.release));
        // The reader must stop exactly where the record ends, or whatever follows in a project
        // file would be read from the wrong place.
        EXPECT_EQ(c.size, std::ftell(file.File));
        if (c.release >= 202111) {
            EXPECT_EQ(Bits(source), Bits(back));
            continue;
        }
        // Records before 202111 hold the first variant only, so the others stay at zero after
        // reading.
        for (int d = 0; d < 3; ++d)
            EXPECT_EQ(source.OwnDisplacements.At(0).Values[d], back.OwnDisplacements.At(0).Values[d]);
        EXPECT_EQ(0.0f, back.OwnDisplacements.At(1).Values[0]);
        EXPECT_EQ(source.LateralFriction, back.LateralFriction);
        EXPECT_EQ(source.ChainNumber, back.ChainNumber);
        // Before 202105 the record has neither test state nor selected number. The reader then
        // sets the state to 1, not the 0 of the source, and leaves the number at 0.
        EXPECT_EQ(c.release >= 202105 ? 0 : 1, back.TestState);
        EXPECT_EQ(c.release >= 202105 ? source.SelectedNumber : 0, back.SelectedNumber);
    }
}

// A file without a chain number gets it from the stiffness.
TEST_F(UpOporTest, ChainNumberFollowsTheStiffnessOnReading)
{
    SetVariantCount(1);
    // 835.3 is found in the table and gives chain 901, while 835.0 is too far off and gives 0. A
    // number already in the file wins over the stiffness, as 305 shows, and the user's springs
    // (type 5010) are not looked up at all.
    const struct Case {
        int type;
        float stiffness;
        int number;
        int expected;
    } cases[] = {{5275, 835.3f, 0, 901}, {5275, 835.0f, 0, 0}, {5275, 835.3f, 305, 305}, {5010, 835.3f, 0, 0}};
    for (const Case& c : cases) {
        TUpOpor source;
        source.SpringType = c.type;
        source.ChainStiffness = c.stiffness;
        source.ChainNumber = c.number;
        TScratch file;
        source.WriteToStream(file.File, 202011);
        file.Rewind();
        TUpOpor back;
        ASSERT_TRUE(back.ReadFromStream(file.File, 202011));
        EXPECT_EQ(c.expected, back.ChainNumber) << c.stiffness;
    }
}

TEST_F(UpOporTest, ProjectRecordFailuresChangeNothing)
{
    SetVariantCount(1);
    TUpOpor source;
    Fill(source);
    TScratch file;
    source.WriteToStream(file.File, 202505);
    const std::string bytes = file.Text();
    TUpOpor target;
    // The state of a new support, to be found unchanged after each failed reading.
    const std::vector<std::uint32_t> before = Bits(target);
    // One cut falls inside the second word, the other drops just the last byte. For the latter to
    // leave the target alone, the reader must take in the whole record before it stores anything.
    for (std::size_t cut : {std::size_t{5}, bytes.size() - 1}) {
        TScratch shorter;
        shorter.Set(bytes.substr(0, cut));
        EXPECT_FALSE(target.ReadFromStream(shorter.File, 202505)) << cut;
        EXPECT_EQ(before, Bits(target)) << cut;
    }
    TUpOpor empty;
    // The older form writes the first variant's triple, so with no variants there is nothing to
    // write and the range error comes out. The empty array is forced here after the support was
    // built.
    empty.SetVariantCount(0);
    TScratch old;
    EXPECT_THROW_TEXT(empty.WriteToStream(old.File, 202011), "Нарушение дипазона");
}

TEST_F(UpOporTest, BufferImageRoundTrip)
{
    SetVariantCount(2);
    TUpOpor source;
    Fill(source);
    source.TestState = 1;
    // GetDataSize gives an upper bound to reserve, not the bytes written: 164 are reserved for two
    // variants and 84 used.
    std::vector<char> memory(static_cast<std::size_t>(source.GetDataSize()));
    EXPECT_EQ(140 + 24, source.GetDataSize());
    char* cursor = memory.data();
    source.SaveToBuffer(cursor);
    const std::size_t used = static_cast<std::size_t>(cursor - memory.data());
    // The count word, two triples of 12 bytes and the fourteen fields. SaveToBuffer moves the
    // cursor forward, which is how the length is known.
    EXPECT_EQ(4 + 24 + 56u, used);

    TUpOpor back;
    // A value that is not the default shows that loading leaves the rod length untouched and does
    // not reset it.
    back.RodLength = 5.0f;
    const char* in = memory.data();
    back.LoadFromBuffer(in);
    EXPECT_EQ(used, static_cast<std::size_t>(in - memory.data()));
    EXPECT_EQ(5.0f, back.RodLength); // not in the image
    EXPECT_EQ(Bits(source), Bits(back));

    TUpOpor other;
    const std::vector<std::uint32_t> before = Bits(other);
    in = memory.data();
    // One byte less than the image needs is enough to throw, and as with the project record no
    // field may have changed by then.
    EXPECT_THROW_TEXT(other.LoadFromBuffer(in, used - 1), "Не достаточная длина буфера");
    EXPECT_EQ(before, Bits(other));
}

TEST_F(UpOporTest, DataFileRecordsRoundTrip)
{
    SetVariantCount(2);
    TSuperElement* run = MakeRun(3);
    auto* support = Put<TUpOpor>(run->GetSection(1));
    Fill(*support);
    TScratch out;
    support->WriteDatRecords(out.File, 1);
    // Every DISP line ends with its variant index, so the order of the lines does not decide where
    // a triple goes. The three zeros before it are written for a support that has linear
    // displacements only.
    EXPECT_EQ("SPRING_SUPPORT,1\nSTIFF,83.36\nLOAD,7.5\nCOUNT_TSEP,2\nSORT,5165\nKLOAD,1.5\nDLOAD,25\nUOG,0\n"
              "CASTING,0\nID,202\nDISP,11,12,13,0,0,0,0\nDISP,21,22,23,0,0,0,1\nCF_FRIC,0.1,0.2\nEND\n",
              out.Text());

    const std::string text = out.Text() + "LENGTH,77\n";
    TScratch in;
    // The reader starts behind the line that names the element, so that line is cut off. The
    // LENGTH added after END must be ignored.
    in.Set(text.substr(text.find('\n') + 1));
    TUpOpor back;
    ASSERT_TRUE(back.ReadDatRecords(in.File));
    EXPECT_EQ(0.0f, back.RodLength); // after END
    // The last selection is not part of the text and is copied by hand, so the comparison can
    // cover everything else.
    back.SelectedStiffness = support->SelectedStiffness;
    back.SelectedLoad = support->SelectedLoad;
    back.SelectedNumber = support->SelectedNumber;
    EXPECT_EQ(Bits(*support), Bits(back));

    // The user's springs are never selected, but name their chain; the rod
    // length is read though never written.
    support->SpringType = 5010;
    TScratch user;
    support->WriteDatRecords(user.File, 1);
    EXPECT_FALSE(Contains(user.Text(), "CASTING"));
    EXPECT_TRUE(Contains(user.Text(), "\nID,202\n"));
    TScratch length;
    length.Set("LENGTH,77\nDISP,1,2,3,0,0,0,1\nEND\n");
    ASSERT_TRUE(back.ReadDatRecords(length.File));
    EXPECT_EQ(77.0f, back.RodLength);
    EXPECT_EQ(2.0f, back.OwnDisplacements.At(1).Values[1]);
    // Variant 2 does not exist among 0 and 1. LENGTH,78 comes earlier in the block, yet the length
    // stays 77, so the values are stored only once the whole block has been read without an error.
    length.Set("LENGTH,78\nDISP,1,2,3,0,0,0,2\nEND\n");
    EXPECT_THROW_TEXT(back.ReadDatRecords(length.File), "Нарушение дипазона");
    EXPECT_EQ(77.0f, back.RodLength);
}

TEST_F(UpOporTest, ValuesTakenFromAHanger)
{
    SetVariantCount(1);
    // Hanger type 3 becomes 5165 and type 10 becomes 5010; the two others tried leave 5275. Only
    // with 10, which leads to the user's springs, does the stiffness come along; otherwise the
    // support keeps its own 7.
    const struct Case {
        int hangerType;
        int supportType;
        float stiffness;
    } cases[] = {{3, 5165, 7.0f}, {10, 5010, 100.0f}, {0, 5275, 7.0f}, {2, 5275, 7.0f}};
    for (const Case& c : cases) {
        TPrug hanger;
        hanger.SpringType = c.hangerType;
        hanger.ChainStiffness = 100.0f;
        hanger.WorkingLoad = 9.0f;
        hanger.TestState = 1;
        TUpOpor support;
        support.ChainStiffness = 7.0f;
        support.AssignGiven(&hanger);
        EXPECT_EQ(c.supportType, support.SpringType) << c.hangerType;
        EXPECT_EQ(c.stiffness, support.ChainStiffness) << c.hangerType;
        EXPECT_EQ(9.0f, support.WorkingLoad);
        // Not set above: 2 is the rod count of a new hanger, while a new support has 1, so the
        // value was carried over.
        EXPECT_EQ(2, support.RodCount);
        EXPECT_EQ(1, support.TestState);
    }
}

TEST_F(UpOporTest, UndoOfATestStateChange)
{
    SetVariantCount(1);
    TUpOpor a, b;
    // The two supports agree on the test state and differ in the load, which makes one field of
    // the template given and the other not.
    a.TestState = b.TestState = 1;
    a.WorkingLoad = 1.0f;
    b.WorkingLoad = 2.0f;
    TUpOpor templ;
    templ.AssignGiven(&a);
    // A field on which the supports differ becomes NaN, and NaN means "not given" when the
    // template is applied.
    templ.MarkDifferences(&b);
    EXPECT_TRUE(std::isnan(templ.WorkingLoad));
    TUpOpor target;
    target.WorkingLoad = 3.0f;
    TUndoRecord undo;
    // The undo entry is taken before AssignGiven overwrites the target. The test state is the only
    // given value that differs from the target's, hence a single entry; the NaN load is passed
    // over and 3 stays.
    EXPECT_TRUE(target.ApplyGiven(&templ, &undo, 0));
    EXPECT_EQ(1, undo.GetEntryCount());
    target.AssignGiven(&templ);
    EXPECT_EQ(1, target.TestState);
    EXPECT_EQ(3.0f, target.WorkingLoad);
    for (const TUndoEntry* entry : undo.GetEntries())
        entry->Restore();
    EXPECT_EQ(0, target.TestState);

    TUpOpor undefined;
    undefined.SetUndefined();
    EXPECT_TRUE(undefined.IsUndefined());
    undefined.RodLength = 1.0f; // not asked
    EXPECT_TRUE(undefined.IsUndefined());
    // One known value among the fields that are asked for ends the undefined state.
    undefined.LateralFriction = 0.1f;
    EXPECT_FALSE(undefined.IsUndefined());
}

TEST_F(UpOporTest, VariantSlots)
{
    SetVariantCount(2);
    TUpOpor support;
    // Marks variant 0, the one deleted below, so that its return can be recognised.
    support.OwnDisplacements.At(0).Values[0] = 8.0f;
    TUndoRecord undo;
    EXPECT_EQ(1, support.InsertVariant(1, &undo));
    ASSERT_EQ(1, undo.GetEntryCount());
    EXPECT_EQ(16u, undo.GetEntries().First()->GetSize());
    support.DeleteVariant(0, &undo);
    // The same undo record already holds the entry of the insertion, so the deletion's entry is
    // picked by kind and not by position.
    const TUndoEntry* deleted = nullptr;
    for (const TUndoEntry* entry : undo.GetEntries())
        if (entry->kind == UndoVariantDeleted)
            deleted = entry;
    ASSERT_NE(nullptr, deleted);
    EXPECT_EQ(16u, deleted->GetSize());
    TUndoRecord redo;
    // Puts the deleted triple back at its old index, value included. The count goes from 2 to 3 by
    // inserting, to 2 by deleting and to 3 again here.
    UndoVariantDelete(&redo, deleted);
    EXPECT_EQ(8.0f, support.OwnDisplacements.At(0).Values[0]);
    EXPECT_EQ(3, support.OwnDisplacements.GetCount());
    // Three variants have indices 0 to 2, so 3 is the first one refused.
    EXPECT_THROW_TEXT(support.ClearVariant(3), "Нарушение дипазона");
}

TEST_F(UpOporTest, AxesFollowThePipe)
{
    SetVariantCount(1);
    const float r = std::sqrt(0.5f);
    // The x axis is the pipe's direction laid into the horizontal plane, and y is square to it. A
    // vertical pipe has no such direction and takes the global axes. In the last case x is (0, -1,
    // 0) and y is (1, 0, 0): swapped, but still parallel to the global axes, so not turned.
    const struct Case {
        CVector3D increment;
        CVector3D x, y;
        bool turned;
    } cases[] = {
        {CVector3D(1000.0f, 0.0f, 0.0f), CVector3D(1.0f, 0.0f, 0.0f), CVector3D(0.0f, 1.0f, 0.0f), false},
        {CVector3D(1000.0f, 1000.0f, 0.0f), CVector3D(r, r, 0.0f), CVector3D(-r, r, 0.0f), true},
        {CVector3D(0.0f, 0.0f, -1000.0f), CVector3D(1.0f, 0.0f, 0.0f), CVector3D(0.0f, 1.0f, 0.0f), false},
        {CVector3D(0.0f, -1000.0f, 1000.0f), CVector3D(0.0f, -1.0f, 0.0f), CVector3D(1.0f, 0.0f, 0.0f), false},
    };
    for (const Case& c : cases) {
        TSuperElement* run = MakeRun(3);
        // All sections get the same increment, so the pipe runs straight through section 1 and its
        // direction there is beyond doubt.
        for (int i = 0; i < 3; ++i)
            run->GetSection(i)->Increment = c.increment;
        auto* support = Put<TUpOpor>(run->GetSection(1));
        CVector3D x, y, z;
        support->GetAxes(x, y, z);
        SCOPED_TRACE(testing::Message() << c.increment.x << "," << c.increment.y << "," << c.increment.z);
        EXPECT_NEAR(c.x.x, x.x, 1e-6f);
        EXPECT_NEAR(c.x.y, x.y, 1e-6f);
        EXPECT_NEAR(c.x.z, x.z, 1e-6f);
        EXPECT_NEAR(c.y.x, y.x, 1e-6f);
        EXPECT_NEAR(c.y.y, y.y, 1e-6f);
        EXPECT_NEAR(c.y.z, y.z, 1e-6f);
        // The z axis stays exactly vertical whatever the slope of the pipe, so no tolerance is
        // needed.
        EXPECT_EQ(1.0f, z.z);
        EXPECT_EQ(c.turned, support->HasTurnedAxes());
    }
}

TEST_F(UpOporTest, ModelCheck)
{
    SetVariantCount(1);
    TSuperElement* run = MakeRun(3);
    pipeline.NRSta = 2;
    auto* support = Put<TUpOpor>(run->GetSection(1));
    TScratch out;
    // A new support has neither stiffness nor load. Both errors must come from one pass, so the
    // check may not stop at the first.
    EXPECT_FALSE(support->CheckModel(out.File, 0));
    EXPECT_TEXT_EQ("[Ошибка] Участок №1(1). Пружинная опора: не задана жёсткость цепи.\n"
                   "[Ошибка] Участок №1(1). Пружинная опора: не задана рабочая нагрузка.\n",
                   out.Text().c_str());
    EXPECT_EQ(2, CheckErrorCount);

    support->ChainStiffness = 835.3f;
    support->ChainNumber = 901;
    support->WorkingLoad = 100.0f; // above the column's 58.45 kN
    TScratch warn;
    // A load beyond the spring's table is a warning only: the model still passes, and a line is
    // written.
    EXPECT_TRUE(support->CheckModel(warn.File, 0));
    EXPECT_TRUE(Contains(warn.Text(), "[Предупреждение] Участок №1(1). Пружинная опора: характеристики")) << warn.Text();
    // Nothing about the support changes; the setting alone silences the load test.
    pipeline.NRSta = 8; // no load test
    TScratch quiet;
    EXPECT_TRUE(support->CheckModel(quiet.File, 0));
    EXPECT_EQ("", quiet.Text());

    CheckErrorCount = 0;
    auto* atNode = Put<TUpOpor>(pipeline.GetOrCreateNode(4));
    TScratch node;
    // This support lacks stiffness and load too, but the wrong place ends the check before they
    // are looked at. The message has two lines and still counts as one error.
    EXPECT_FALSE(atNode->CheckModel(node.File, 0));
    EXPECT_TEXT_EQ("[Ошибка] Узел №4. Пружинная опора: нельзя задать в узле!\n"
                   "         Перенесите пружинную опору в рядом расположенное сечение\n",
                   node.Text().c_str());
    EXPECT_EQ(1, CheckErrorCount);
}

// The view columns both spring kinds show alike; the sort column names each
// kind's own type.
TEST_F(UpOporTest, ViewColumnsOfBothSpringKinds)
{
    SetVariantCount(1);
    TUpOpor support;
    TPrug hanger;
    // The casts give both pointers the common base type that the braced list needs, so one loop
    // can run the shared columns over both kinds.
    for (TBasePrug* spring : {static_cast<TBasePrug*>(&support), static_cast<TBasePrug*>(&hanger)}) {
        spring->RodCount = 3;
        spring->LoadChange = 20.0f;
        spring->LoadSafetyFactor = 1.25f;
        const TQuantityInfo rods = Quantity(TBasePrug::RodCountViewQuantity),
                            change = Quantity(TBasePrug::LoadChangeViewQuantity),
                            safety = Quantity(TBasePrug::SafetyViewQuantity), other = Quantity(1);
        EXPECT_TEXT_EQ("3", spring->GetEditFormat(&rods));
        EXPECT_TEXT_EQ("20.00", spring->GetEditFormat(&change));
        EXPECT_TEXT_EQ("1.25", spring->GetEditFormat(&safety));
        // A quantity the springs do not know gives null, not an empty text.
        EXPECT_EQ(nullptr, spring->GetEditFormat(&other));
    }
    // One quantity, two answers: each kind names its type from its own list of names, because
    // their type codes differ.
    const TQuantityInfo sort = Quantity(TBasePrug::SortViewQuantity);
    EXPECT_TEXT_EQ(SpringStandardName(support.SpringType), support.GetEditFormat(&sort));
    EXPECT_TEXT_EQ(HangerSortName(hanger.SpringType), hanger.GetEditFormat(&sort));
}

TEST_F(UpOporTest, NamedQuantitiesAndGeneralSupport)
{
    SetVariantCount(1);
    TUpOpor support;
    const TQuantityInfo casting = Quantity(1419), sort = Quantity(1416), displacement = Quantity(OporDispQuantity),
                        chain = Quantity(1634);
    // Whether casting can be edited depends on the spring type: yes for the type a new support
    // has, no for the user's springs, which are never selected.
    EXPECT_TRUE(support.CanEdit(&casting));
    support.SpringType = 5010;
    EXPECT_FALSE(support.CanEdit(&casting));
    char buffer[64];
    EXPECT_TEXT_EQ("Пользователя", support.FormatValue(&sort, buffer, sizeof buffer));
    // The way back from a shown name: the text chosen in the list is turned into its type code.
    EXPECT_TRUE(support.SetValue(&sort, "ОСТ 24.125.109-01", nullptr));
    EXPECT_EQ(5165, support.SpringType);
    support.ChainNumber = 101;
    EXPECT_TEXT_EQ("ОСТ 24.125.109-01\r\nZ = 1*25 + 0*05", support.GetEditFormat(&chain));
    // Shown only when all three components are given.
    support.OwnDisplacements.At(0) = TTripleValues{{0.0f, 0.0f, 5.0f}};
    EXPECT_EQ(nullptr, support.GetEditFormat(&displacement));
    // Now x and y are non-zero as well, so the same quantity that gave null a moment ago has a
    // text.
    support.OwnDisplacements.At(0) = TTripleValues{{1.0f, 2.0f, 5.0f}};
    ASSERT_NE(nullptr, support.GetEditFormat(&displacement));
    EXPECT_TRUE(Contains(support.GetEditFormat(&displacement), "5")) << support.GetEditFormat(&displacement);

    TCommonOpor general;
    support.AxialFriction = 0.15f;
    support.LateralFriction = 0.25f;
    // A chain without stiffness must still hold the pipe vertically in the general support, so the
    // z stiffness comes out as 1 and not 0.
    support.ChainStiffness = 0.0f;
    support.FillCommonOpor(&general);
    EXPECT_EQ(0.15f, general.Ktr1);
    EXPECT_EQ(0.25f, general.Ktr2);
    EXPECT_EQ(0, general.Oneway);
    // Index 2 is the vertical component. It is also the only displacement handed over, as the zero
    // for x below confirms although the support has 1 there.
    EXPECT_EQ(1.0f, general.Stiffness.At(0).Values[2]);
    EXPECT_EQ(5.0f, general.Displacements.At(0).Values[2]);
    EXPECT_EQ(0.0f, general.Displacements.At(0).Values[0]); // x and y are not passed on
}

} // namespace
