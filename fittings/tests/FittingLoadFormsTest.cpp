// The file and buffer forms of the load records, their comparison and
// copying, and the unit-case factors a load case gives each fitting kind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "ByteBuffer.h"
#include "Cp1251Assert.h"
#include "OrvFittings.h"
#include "OrvJoint.h"
#include "StacLoad.h"
#include "TextError.h"

namespace {

// Owns a temporary stream for one round trip; closing it in the destructor also deletes the file
// that tmpfile made.
struct TFile {
    TFile() : Stream(std::tmpfile()) {}
    ~TFile() { std::fclose(Stream); }
    // Besides measuring, this readies the stream for reading: it flushes the pending writes and
    // leaves the position at the start. A stream must be flushed or repositioned between a write
    // and a read, so several tests call it for that alone and drop the result.
    long Size()
    {
        std::fflush(Stream);
        std::fseek(Stream, 0, SEEK_END);
        const long size = std::ftell(Stream);
        std::rewind(Stream);
        return size;
    }
    std::FILE* Stream;
};

// Numbers the components 1, 2, 3 and on, so no value is zero or repeated. A dropped component then
// differs from one read back as 0, and a shifted one shows its origin.
template <class Load>
void FillComponents(Load& load)
{
    for (std::size_t k = 0; k < std::size(load.Components); ++k)
        load.Components[k] = static_cast<float>(k + 1);
}

TEST(FittingLoadForms, TheEndComponentsFollowTheirVersionGates)
{
    // version, bytes an end, components 0 and 1 back.
    const struct {
        // Ends picks the record type, and EndBytes is 16 for four floats or 24 for six. Three ends
        // gain components 0 and 1 at 201712, one and two ends only at 202505; the rows sit on both
        // sides of each gate.
        int Ends, Version, EndBytes;
        bool Full;
    } cases[] = {
        {3, 201711, 16, false}, {3, 201712, 24, true}, {3, 202504, 24, true},
        {1, 202504, 16, false}, {1, 202505, 24, true}, {2, 202504, 16, false}, {2, 202505, 24, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Ends << " ends, " << c.Version);
        TFile file;
        std::vector<float> back;
        auto check = [&](auto& source, auto& read) {
            FillComponents(source);
            // The qualified call reaches the base's own form, so the file holds the ends and none
            // of the case's other fields. For three ends that makes 48 bytes at 201711 and 72 at
            // 201712. decltype gives a reference here, which must be stripped before EndCount can
            // be named.
            source.TFittingEndLoads<std::remove_reference_t<decltype(source)>::EndCount>::WriteToStream(file.Stream,
                                                                                                  c.Version);
            EXPECT_EQ(c.Ends * c.EndBytes, file.Size());
            ASSERT_TRUE(read.TFittingEndLoads<std::remove_reference_t<decltype(read)>::EndCount>::ReadFromStream(
                file.Stream, c.Version));
            // Components 2 to 5 must survive at each listed version; 0 and 1 come back as 0 where
            // the version does not carry them.
            for (int end = 0; end < c.Ends; ++end)
                for (int k = 0; k < 6; ++k)
                    EXPECT_FLOAT_EQ(k >= 2 || c.Full ? source.End(end)[k] : 0.0f, read.End(end)[k]);
        };
        if (c.Ends == 1) {
            STAC_LOAD1 a, b;
            check(a, b);
        } else if (c.Ends == 2) {
            STAC_LOAD2 a, b;
            check(a, b);
        } else {
            STAC_LOAD3 a, b;
            check(a, b);
        }
    }
}

TEST(FittingLoadForms, AStaticCaseReadsWhatItsVersionCarries)
{
    STAC_LOAD1 source;
    source.StageCode = 22;
    source.Pressure = 4.5f;
    source.TempT = 280.0f;
    source.TempTX = 20.0f;
    source.TempTE = 300.0f;
    source.Temperature = 150.0f;
    // The value must differ from what a reader is left with when the version lacks the field: 2
    // for FactorSource and 1 for GroupIndex, hence 3 and -1 here.
    source.FactorSource = 3;
    source.GroupIndex = -1;
    source.SetName("Этап 2 (полная т-ра)");
    FillComponents(source);
    const struct {
        // Each flag marks a group of fields and the first version to carry it: Sources at 201808,
        // TX at 201911, TEAndName at 202111. The last row adds a version past all three gates.
        int Version;
        bool Sources, TX, TEAndName;
    } cases[] = {{201807, false, false, false}, {201808, true, false, false}, {201911, true, true, false},
                 {202111, true, true, true},    {202505, true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        TFile file;
        source.WriteToStream(file.Stream, c.Version);
        file.Size();
        STAC_LOAD1 read;
        ASSERT_TRUE(read.ReadFromStream(file.Stream, c.Version));
        EXPECT_EQ(22, read.StageCode);
        EXPECT_FLOAT_EQ(150.0f, read.Temperature);
        EXPECT_EQ(c.Sources ? 3 : 2, read.FactorSource);
        EXPECT_EQ(c.Sources ? -1 : 1, read.GroupIndex);
        EXPECT_FLOAT_EQ(c.TX ? 20.0f : 0.0f, read.TempTX);
        EXPECT_FLOAT_EQ(c.TEAndName ? 300.0f : 0.0f, read.TempTE);
        EXPECT_EQ(c.TEAndName ? source.Name : "", read.Name);
        // Component 5 is carried on both sides of the one-end gate at 202505, so this holds for
        // all five rows.
        EXPECT_FLOAT_EQ(6.0f, read.Components[5]);
    }
    // A name of length 0 is the word 0 alone; a length beyond the file refuses.
    STAC_LOAD unnamed;
    TFile file;
    unnamed.WriteToStream(file.Stream, 202111);
    // Nine four-byte words, the last of them the name length. A plain STAC_LOAD adds no end
    // components after it.
    EXPECT_EQ(9 * 4, file.Size());
    STAC_LOAD read;
    // The old name must be gone after the read, which shows that a zero length clears the target
    // and does not just skip the name.
    read.SetName("прежнее");
    ASSERT_TRUE(read.ReadFromStream(file.Stream, 202111));
    EXPECT_TRUE(read.Name.empty());
    for (const std::int32_t bad : {-1, 64}) {
        TFile cut;
        unnamed.WriteToStream(cut.Stream, 202111);
        // With an empty name the length is the file's last word, so stepping back four bytes
        // overwrites exactly that. -1 covers a negative length, 64 one that runs past the end.
        std::fseek(cut.Stream, -4, SEEK_END);
        std::fwrite(&bad, 4, 1, cut.Stream);
        cut.Size();
        STAC_LOAD refused;
        EXPECT_FALSE(refused.ReadFromStream(cut.Stream, 202111)) << bad;
    }
}

TEST(FittingLoadForms, SeismicSetsRoundTripAndRefuseCountsTheFileCannotHold)
{
    SEISM_LOAD3 empty(0);
    // An empty set is still a valid record: a head of three words, the last being the item count.
    EXPECT_EQ(12, empty.GetPackedSize());
    TFile none;
    empty.WriteToStream(none.Stream, 202505);
    EXPECT_EQ(12, none.Size());

    SEISM_LOAD3 set(2);
    set.ActionNumber = 3;
    set.ActionKind = 21;
    set.Values = {0.01f, 0.02f};
    FillComponents(set.Items[1]);
    // The head plus 84 bytes an item gives 180 for two. The 18 component floats account for 72 of
    // each 84.
    EXPECT_EQ(12 + 2 * 84, set.GetPackedSize());
    TFile file;
    set.WriteToStream(file.Stream, 202505);
    file.Size();
    SEISM_LOAD3 read(0);
    ASSERT_TRUE(read.ReadFromStream(file.Stream, 202505));
    ASSERT_EQ(2, read.GetCount());
    EXPECT_FLOAT_EQ(0.02f, read.Values[1]);
    EXPECT_FLOAT_EQ(18.0f, read.GetItem(1).Components[17]);
    // The item's case: its components, the action as its stage.
    const STAC_LOAD& work = read.GetItemLoad(1);
    EXPECT_EQ(3, work.StageCode);
    EXPECT_FLOAT_EQ(18.0f, read.WorkLoad.Components[17]);
    // Valid indexes run from 0 to GetCount() - 1, so 2 is the first one past the end of a set of
    // two.
    EXPECT_THROW_TEXT(read.GetItemLoad(2), "Нарушение дипазона");
    EXPECT_THROW_TEXT(read.GetItemLoad(-1), "Нарушение дипазона");

    CByteBuffer buffer(static_cast<std::uint32_t>(set.GetPackedSize()));
    set.PackToBuffer(buffer);
    buffer.Rewind();
    // Starting with five items shows that unpacking takes the count from the buffer and replaces
    // the old items, not adding to them.
    SEISM_LOAD3 unpacked(5);
    unpacked.UnpackFromBuffer(buffer);
    ASSERT_EQ(2, unpacked.GetCount());
    EXPECT_FLOAT_EQ(0.01f, unpacked.Values[0]);

    // A count far beyond the file: nothing is made.
    TFile huge;
    // Only the head is written. At 24 bytes of components an item, this count would need 2.4e9
    // bytes, more than a signed 32-bit int can hold, so the count has to be refused before memory
    // is sized by it.
    const std::int32_t head[3] = {1, 11, 100000000};
    std::fwrite(head, 4, 3, huge.Stream);
    huge.Size();
    SEISM_LOAD1 refused(1);
    EXPECT_FALSE(refused.ReadFromStream(huge.Stream, 202505));
    // A refused read leaves the set as it was, with its one item.
    EXPECT_EQ(1, refused.GetCount());
    CByteBuffer lying(12);
    lying.Write(std::int32_t{1}), lying.Write(std::int32_t{11}), lying.Write(std::int32_t{1000000});
    lying.Rewind();
    // The buffer form reports the same kind of bad count by throwing, where the stream form
    // returns false. The set again keeps its item.
    EXPECT_THROW_TEXT(refused.UnpackFromBuffer(lying), "Не достаточная длина буфера");
    EXPECT_EQ(1, refused.GetCount());
}

TEST(FittingLoadForms, BufferFormComparisonCopyAndScale)
{
    STAC_LOAD2 source;
    source.StageCode = 2;
    source.Pressure = 3.0f;
    source.Temperature = 100.0f;
    source.TempTE = 55.0f;
    source.SetName("Вариант");
    FillComponents(source);
    // The 7 is the name's length, one byte a character; 56 is the share of the two ends.
    EXPECT_EQ(60 + 7 + 56, source.GetPackedSize());
    CByteBuffer buffer(static_cast<std::uint32_t>(source.GetPackedSize()));
    source.PackToBuffer(buffer);
    // Of the 123 bytes reserved, 91 are written. That fits nine words (36), the name (7) and
    // twelve floats (48), so the spare 24 belongs to the case and 8 to the ends.
    EXPECT_EQ(24u + 8u, buffer.GetRemaining()) << "the sizes reserve more than the image takes";
    buffer.Rewind();
    STAC_LOAD2 read;
    read.UnpackFromBuffer(buffer);
    EXPECT_TRUE(read.Equals(source));
    EXPECT_FLOAT_EQ(55.0f, read.TempTE);
    EXPECT_EQ("Вариант", read.Name);

    // TempTE and the name take no part; NaN is never equal, -0 equals 0.
    read.TempTE = 1.0f;
    read.SetName(nullptr);
    EXPECT_TRUE(read.Equals(source));
    // The two zeros differ in their bits, so the comparison has to be by float value; comparing
    // raw memory would report a difference.
    read.Components[11] = -0.0f;
    source.Components[11] = 0.0f;
    EXPECT_TRUE(read.Equals(source));
    read.Components[0] = std::numeric_limits<float>::quiet_NaN();
    // Both sides now hold the same NaN, yet the records must differ, since NaN compares unequal
    // even to itself.
    source.Components[0] = read.Components[0];
    EXPECT_TRUE(read.Differs(source));

    // The assignment keeps the target's TempTE; from bare ends only the components.
    STAC_LOAD2 target;
    target.TempTE = 9.0f;
    // The source has 55 in TempTE, so the 9 checked next can only be the target's own value, while
    // the name does come across.
    target = source;
    EXPECT_FLOAT_EQ(9.0f, target.TempTE);
    EXPECT_EQ("Вариант", target.Name);
    LOAD2 ends;
    ends.Components[4] = 42.0f;
    target = ends;
    EXPECT_FLOAT_EQ(42.0f, target.Components[4]);
    EXPECT_EQ(2, target.StageCode);

    // Scaling covers the pressure, the temperature and the components; TempTE stays at 9.
    target.Scale(2.0f);
    EXPECT_FLOAT_EQ(6.0f, target.Pressure);
    EXPECT_FLOAT_EQ(200.0f, target.Temperature);
    EXPECT_FLOAT_EQ(84.0f, target.Components[4]);
    EXPECT_FLOAT_EQ(9.0f, target.TempTE);
    // CreateNew hands over ownership and keeps the dynamic type but not the values: the pressure
    // is the default 1, not the 6 of the scaled target.
    std::unique_ptr<STAC_LOAD> fresh(target.CreateNew());
    ASSERT_NE(nullptr, dynamic_cast<STAC_LOAD2*>(fresh.get()));
    EXPECT_FLOAT_EQ(1.0f, fresh->Pressure);
}

TEST(FittingLoadForms, UnitFactorsByKind)
{
    // Each slot has its own unit value, so a load multiplied into the wrong slot gives a wrong
    // product.
    const float unit[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    float out[10];

    STAC_LOAD3 tee;
    tee.Pressure = 2.0f;
    tee.Temperature = 50.0f;
    FillComponents(tee); // end 1: 1..6, end 2: 7..12, end 3: 13..18
    TOrvTroinik troinik;
    ASSERT_EQ(10, troinik.GetUnitFactors(&tee, unit, out));
    // c1 of end 3, run half-differences, branch c3, c5, c4.
    const float teeLoad[10] = {2.0f, 50.0f, 14.0f, -3.0f, -3.0f, 16.0f, 18.0f, -3.0f, 17.0f, -3.0f};
    for (int i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(unit[i] * teeLoad[i], out[i]) << i;

    STAC_LOAD2 two;
    two.Pressure = 3.0f;
    FillComponents(two);
    TOrvReducer reducer;
    ASSERT_EQ(6, reducer.GetUnitFactors(&two, unit, out));
    // The reducer averages its two ends over components 2 to 5: (3 + 9) / 2 = 6 up to (6 + 12) / 2
    // = 9. Slot 1 is 0 because this case leaves its temperature at the default.
    const float means[6] = {3.0f, 0.0f, 6.0f, 7.0f, 8.0f, 9.0f};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(unit[i] * means[i], out[i]) << i;

    // The expansion joint takes end 1, as the elbow and the joint do.
    TOrvCompense compense;
    ASSERT_EQ(6, compense.GetUnitFactors(&two, unit, out));
    // Component 2 of end 1 is 3, times the unit value 3. The reducer's mean would have given 3 * 6
    // = 18 from the same case.
    EXPECT_FLOAT_EQ(3.0f * 3.0f, out[2]);
    EXPECT_FLOAT_EQ(6.0f * 6.0f, out[5]);

    STAC_LOAD1 one;
    one.Pressure = 5.0f;
    one.Temperature = 80.0f;
    FillComponents(one);
    TOrvElbow elbow;
    ASSERT_EQ(6, elbow.GetUnitFactors(&one, unit, out));
    EXPECT_FLOAT_EQ(5.0f, out[0]);
    EXPECT_FLOAT_EQ(160.0f, out[1]);
    EXPECT_FLOAT_EQ(4.0f * 4.0f, out[3]);
    // A solid model carries the temperature field itself.
    elbow.ModelForm = 1;
    elbow.GetUnitFactors(&one, unit, out);
    EXPECT_FLOAT_EQ(2.0f, out[1]);
    TOrvJoint joint;
    EXPECT_EQ(6, joint.GetUnitFactors(&one, unit, out));

    TOrvPipe pipe;
    // A pipe has the pressure factor alone.
    ASSERT_EQ(1, pipe.GetUnitFactors(&one, unit, out));
    EXPECT_FLOAT_EQ(5.0f, out[0]);

    // Source 1 and no case at all give the unit values themselves.
    one.FactorSource = 1;
    for (TOrvElement* fitting : {static_cast<TOrvElement*>(&elbow), static_cast<TOrvElement*>(&troinik),
                                 static_cast<TOrvElement*>(&pipe)}) {
        // The tee also receives the one-end case here. With source 1 the factors do not depend on
        // the load, so the number of ends does not matter; a null case must behave the same way.
        for (const STAC_LOAD* load : {static_cast<const STAC_LOAD*>(&one), static_cast<const STAC_LOAD*>(nullptr)}) {
            const int n = fitting->GetUnitFactors(load, unit, out);
            for (int i = 0; i < n; ++i)
                EXPECT_FLOAT_EQ(unit[i], out[i]) << fitting->GetKind() << " " << i;
        }
    }
}

TEST(FittingLoadForms, PartCountsFullModelSwitchAndCurrentSeismicSet)
{
    TOrvTroinik tee;
    EXPECT_EQ(10, tee.GetResultPartCount());
    // A limit load analysis has one result in place of the ten unit cases.
    tee.CalcOptions.kind = AnalysisLimitLoad;
    EXPECT_EQ(1, tee.GetResultPartCount());

    const struct {
        // From form 0, kinds 2 and 3 switch, and so does kind 0 with the thermal option. From form
        // 1 only the kind 6 row switches; kind 3 and the thermal row stay. Form 2 is already the
        // target, so nothing changes.
        int Kind, Form, Thermal;
        bool Switches;
    } cases[] = {{7, 2, 0, false}, {6, 1, 0, true}, {3, 1, 0, false}, {3, 0, 0, true},
                 {2, 0, 0, true},  {0, 0, 1, true}, {0, 0, 0, false}, {0, 1, 1, false}};
    for (const auto& c : cases) {
        TOrvElbow elbow;
        elbow.CalcOptions.kind = c.Kind;
        elbow.ModelForm = c.Form;
        elbow.CalcOptions.WithThermal = c.Thermal;
        EXPECT_EQ(c.Switches, elbow.SwitchToFullModel()) << c.Kind << " " << c.Form;
        // A switch ends in form 2; a refusal must leave the form untouched.
        EXPECT_EQ(c.Switches ? 2 : c.Form, elbow.ModelForm);
    }

    TOrvElbow elbow;
    for (int i = 0; i < 2; ++i) {
        elbow.SeismicLoads.push_back(std::make_unique<SEISM_LOAD1>(1));
        // The numbers 5 and 6 are kept apart from the positions 1 and 2, so the lookup below
        // cannot succeed by matching ActionNumber.
        elbow.SeismicLoads.back()->ActionNumber = 5 + i;
    }
    elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
    EXPECT_TRUE(elbow.HasStaticLoads());
    EXPECT_TRUE(elbow.HasSeismicLoads());
    EXPECT_EQ(nullptr, elbow.GetCurrentSeismicSet());
    // The set follows the elbow's own case; a listed one does not count.
    elbow.StaticLoads[0]->FactorSource = 4;
    elbow.StaticLoads[0]->StageCode = 2;
    EXPECT_EQ(nullptr, elbow.GetCurrentSeismicSet());
    elbow.CurrentLoad.FactorSource = 4;
    elbow.CurrentLoad.StageCode = 2;
    // With source 4 the stage code is a position counted from 1, so 2 picks SeismicLoads[1]. Code
    // 3 lies past the two sets and gives null.
    EXPECT_EQ(elbow.SeismicLoads[1].get(), elbow.GetCurrentSeismicSet());
    elbow.CurrentLoad.StageCode = 3;
    EXPECT_EQ(nullptr, elbow.GetCurrentSeismicSet());
}

} // namespace
