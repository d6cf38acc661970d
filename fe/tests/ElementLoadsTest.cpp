/*
 * Exercises the loads of one hexahedron: face pressures, nodal face pressures and temperature
 * pairs, kept in one set per load variant. A get-or-add call creates the set and the record on
 * first use, and the find calls then return that same record or null. The last two tests follow
 * the records outward, into text lines for the whole element and into the tagged binary record of
 * a single set, which is also read back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "Cp1251Assert.h"
#include "IPFE.h"
#include "TestStreams.h"
#include "TextError.h"

namespace {
TEST(ElementLoads, FirstLoadOfVariantFiveLeavesFourEmptySlots)
{
    CIPFE_8_6 element;
    CFacePressure* p = element.GetOrAddFacePressure(5, 2);
    EXPECT_EQ(p->flag, 1);
    EXPECT_EQ(p->value, 0.0f);
    // Sets are placed by variant number from 1, so adding variant 5 first makes the list five
    // long, with null in the four places before it.
    EXPECT_EQ(element.GetLoadSetLength(), 5);
    for (int v = 1; v <= 4; ++v)
        EXPECT_EQ(element.FindLoadSet(v), nullptr) << v;
    EXPECT_EQ(element.FindLoadSet(5)->variant, 5);
    EXPECT_EQ(element.GetOrAddFacePressure(5, 2), p);
    EXPECT_EQ(element.FindFacePressure(5, 2), p);
    // A missing face, a variant past the end and variant 0 all give null here, while the
    // get-or-add calls throw for 0.
    EXPECT_EQ(element.FindFacePressure(5, 3), nullptr);
    EXPECT_EQ(element.FindFacePressure(6, 2), nullptr);
    EXPECT_EQ(element.FindFacePressure(0, 2), nullptr);
    element.RemoveFacePressure(5, 2);
    EXPECT_EQ(element.FindFacePressure(5, 2), nullptr);
    element.RemoveFacePressure(9, 2); // no such variant: nothing happens
}

TEST(ElementLoads, VariantBelowOneIsRefusedAndNothingIsKept)
{
    CIPFE_8_6 element;
    EXPECT_THROW_TEXT(element.GetOrAddFacePressure(0, 1), "Отрицательный индекс");
    EXPECT_THROW_TEXT(element.GetOrAddNodalFacePressure(-1, 1), "Отрицательный индекс");
    EXPECT_THROW_TEXT(element.GetOrAddTemperature(0), "Отрицательный индекс");
    EXPECT_EQ(element.GetLoadSetLength(), 0);
}

TEST(ElementLoads, RemovingAVariantMovesTheLaterSetsDown)
{
    CIPFE_8_6 element;
    for (int v = 1; v <= 3; ++v)
        element.GetOrAddFacePressure(v, 1)->value = static_cast<float>(v * 10);
    element.RemoveLoadVariant(7);
    EXPECT_EQ(element.GetLoadSetLength(), 3);
    element.RemoveLoadVariant(2);
    EXPECT_EQ(element.GetLoadSetLength(), 2);
    EXPECT_EQ(element.FindFacePressure(1, 1)->value, 10.0f);
    // The set that held 30 was variant 3. It slides into the gap and its own variant field becomes
    // 2, so that place and number still agree.
    EXPECT_EQ(element.FindFacePressure(2, 1)->value, 30.0f);
    EXPECT_EQ(element.FindLoadSet(2)->variant, 2);
    EXPECT_THROW_TEXT(element.RemoveLoadVariant(0), "Нарушение дипазона");
}

TEST(ElementLoads, TemperatureAndNodalPressuresHaveTheirOwnRecords)
{
    CIPFE_8_6 element;
    float* pair = element.GetOrAddTemperature(2);
    EXPECT_EQ(pair[0], 0.0f);
    EXPECT_EQ(pair[1], 0.0f);
    EXPECT_EQ(element.GetOrAddTemperature(2), pair);
    CNodalFacePressure* nodal = element.GetOrAddNodalFacePressure(2, 4);
    EXPECT_EQ(nodal->owner, &element);
    EXPECT_EQ(nodal->flag, 1);
    EXPECT_EQ(element.FindNodalFacePressure(2, 4), nodal);
    element.RemoveTemperature(2);
    EXPECT_EQ(element.FindTemperature(2), nullptr);
    element.RemoveTemperature(3);
    element.RemoveNodalFacePressure(2, 4);
    EXPECT_EQ(element.FindNodalFacePressure(2, 4), nullptr);
}

TEST(ElementLoads, LoadLinesByteForByte)
{
    // The expected lines have a decimal point, so the numeric locale is fixed first. The setting
    // holds for the whole process and is not put back.
    std::setlocale(LC_NUMERIC, "C");
    CIPFE_8_6 element;
    element.SetPosition(12);
    element.GetOrAddFacePressure(2, 3)->value = 1.5f;
    element.GetOrAddFacePressure(2, 1)->value = -2.5e5f;
    CNodalFacePressure* nodal = element.GetOrAddNodalFacePressure(1, 6);
    // Eight values are set, 0.25 to 2, but only the first four reach the text line.
    for (int i = 0; i < 8; ++i)
        nodal->values[i] = static_cast<float>(i + 1) * 0.25f;
    float* pair = element.GetOrAddTemperature(6);
    pair[0] = 20.0f;
    pair[1] = 350.3f;
    TestStream stream;
    element.WriteLoadLines(stream);
    // Variant 1 comes out first though it was added after variant 2. Inside variant 2, face 3
    // stays before face 1, which is the order of adding.
    EXPECT_EQ(stream.Contents(), "P,    1,NODE,   12,    6,      0.25,       0.5,      0.75,         1\n"
                                 "P,    2,ELEM,   12,    3,       1.5\n"
                                 "P,    2,ELEM,   12,    1,  -2.5E+05\n"
                                 "TEMP,    6,ELEM,   12,        20,     350.3\n");
    CIPFE_8_6 unloaded;
    TestStream empty;
    unloaded.WriteLoadLines(empty);
    EXPECT_EQ(empty.Contents(), "");
}

TEST(ElementLoads, SetRecordRoundTripSkipsUnknownTags)
{
    CIPFE_8_6 element;
    element.GetOrAddFacePressure(3, 2)->value = 4.0f;
    element.GetOrAddTemperature(3)[1] = 9.0f;
    element.GetOrAddNodalFacePressure(3, 5)->values[7] = 2.0f;
    element.GetOrAddNodalFacePressure(3, 5)->flag = 6;
    TestStream stream;
    element.FindLoadSet(3)->Write(stream);
    // The bytes as other readers of the file take them: variant, then pressures,
    // the temperature pair and the nodal face pressures, each behind its tag.
    TestStream expected;
    expected.PutInt(3);
    // Tag 1 is followed by face 2 and its value. The pressure's flag is not written, so it has to
    // be 1 again after reading without help from the stream.
    expected.PutInt(1);
    expected.PutInt(2);
    expected.PutFloat(4.0f);
    expected.PutInt(2);
    expected.PutFloat(0.0f);
    expected.PutFloat(9.0f);
    // Tag 4 is followed by face 5, flag 6 and eight values; unlike the text line, the record keeps
    // all eight. The 0 after them ends the set.
    expected.PutInt(4);
    expected.PutInt(5);
    expected.PutInt(6);
    for (int k = 0; k < 7; ++k)
        expected.PutFloat(0.0f);
    expected.PutFloat(2.0f);
    expected.PutInt(0);
    EXPECT_EQ(stream.Contents(), expected.Contents());

    // Starts as variant 0, which Read() replaces with the stored 3. The element passed here
    // becomes the owner of the nodal records, since the stream holds no owner.
    CElementLoadSet back(&element, 0);
    back.Read(stream);
    EXPECT_EQ(back.variant, 3);
    ASSERT_EQ(back.facePressures.GetCount(), 1);
    EXPECT_EQ(back.facePressures.GetFirst()->value, 4.0f);
    EXPECT_EQ(back.facePressures.GetFirst()->flag, 1);
    ASSERT_NE(back.temperature, nullptr);
    EXPECT_EQ(back.temperature[1], 9.0f);
    ASSERT_EQ(back.nodalFacePressures.GetCount(), 1);
    EXPECT_EQ(back.nodalFacePressures.GetFirst()->values[7], 2.0f);
    EXPECT_EQ(back.nodalFacePressures.GetFirst()->flag, 6);
    EXPECT_EQ(back.nodalFacePressures.GetFirst()->owner, &element);

    TestStream crafted;
    crafted.PutInt(2);
    crafted.PutInt(7); // unknown: no data
    crafted.PutInt(1);
    crafted.PutInt(4);
    crafted.PutFloat(0.5f);
    crafted.PutInt(0);
    crafted.Rewind();
    CElementLoadSet skipped(&element, 0);
    skipped.Read(crafted);
    ASSERT_EQ(skipped.facePressures.GetCount(), 1);
    EXPECT_EQ(skipped.facePressures.GetFirst()->face, 4);
    EXPECT_TRUE(crafted.AtEnd());
}
} // namespace
