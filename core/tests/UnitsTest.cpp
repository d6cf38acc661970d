/*
 * Checks groups of measuring units, first in the two program-wide tables and then in groups built
 * on the spot. Tests on the tables go through a fixture that refills them before and after, so a
 * test may switch current units freely. The current unit, chosen by index or by name, drives the
 * rest: a value is divided by its factor, and the decimals grow by the whole decimal orders of
 * that factor. The current indexes also travel through a byte buffer, where a block that is too
 * short must change nothing. Later tests cover bounds, ownership of names, copying and odd
 * factors.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>

#include "ByteBuffer.h"
#include "Cp1251Assert.h"
#include "TextError.h"
#include "UnitGroup.h"
#include "UnitTables.h"

namespace {

// The tables are program-wide: every test starts from freshly filled ones.
class UnitTables : public testing::Test {
protected:
    void SetUp() override
    {
        InitPipelineUnitGroups();
        InitModelUnitGroups();
    }
    // Refilling after the test as well keeps its current units and listed flags from reaching
    // tests that do not use this fixture.
    void TearDown() override { SetUp(); }
};

// Builds a group in which unit i takes the i-th pair of factor and name. No HTML name is passed,
// and the current index is left as the new group has it.
CUnitGroup MakeGroup(std::initializer_list<std::pair<float, const char*>> units)
{
    CUnitGroup group;
    group.SetName("Группа");
    // The count comes first: SetUnit throws for an index outside the count, and a later SetCount
    // would clear the units already filled in.
    group.SetCount(static_cast<int>(units.size()));
    int i = 0;
    for (const auto& [factor, name] : units)
        group.SetUnit(i++, factor, name);
    return group;
}

TEST_F(UnitTables, PipelineGroupsAreInTheOrderLaterCodeIndexes)
{
    // The position in this list is the group index, so inserting or moving a group shifts the
    // meaning of the indexes after it.
    const char* const names[PipelineUnitGroupCount] = {
        "Геометрия", "Диаметры, толщины", "Площадь сечения", "Момент инерции", "Угол",
        "Распределенная нагрузка", "Давление, напряжение", "Плотность", "Удельный вес, коэффициент постели",
        "Сила", "Момент", "Линейные жесткости", "Угловые жесткости", "Частота", "Температура",
        "Ускорение (исх. данные)", "Доли", "Ударная вязкость", "Линейное демпфирование",
        "Угловое демпфирование", "Коэффициент Alfa", "Коэффициент Beta", "Сосредоточенная масса",
        "Сосредоточенный массовый момент инерции", "Скорость", "Угловая скорость", "Ускорение",
        "Угловое ускорение"};
    for (int i = 0; i < PipelineUnitGroupCount; ++i) {
        SCOPED_TRACE(i);
        const CUnitGroup* group = GetPipelineUnitGroup(i);
        ASSERT_NE(nullptr, group);
        // The getter hands out the table element itself, so a change made through the pointer is a
        // change for the whole program.
        EXPECT_EQ(&PipelineUnitGroups[i], group);
        EXPECT_TEXT_EQ(names[i], group->GetName());
        EXPECT_EQ(0, group->GetCurrent());
        EXPECT_EQ(1.0f, group->GetFactor(0)) << "unit 0 is the internal unit";
        // Only groups 16 ("Доли") and 17 ("Ударная вязкость") start unlisted.
        EXPECT_EQ(i != 16 && i != 17, group->GetListed());
    }
    // A group index outside the table gives a null pointer, whereas a unit index outside a group
    // throws.
    EXPECT_EQ(nullptr, GetPipelineUnitGroup(28));
    EXPECT_EQ(nullptr, GetPipelineUnitGroup(-1));
}

// Group 0 is the one model group that does not start on unit 0. With the factor 0.001, a stored 1
// shows as 1 / 0.001 = 1000 mm.
TEST_F(UnitTables, ModelGroupsStartInMillimetresForSizes)
{
    EXPECT_TEXT_EQ("Размеры", GetModelUnitGroup(0)->GetName());
    EXPECT_EQ(2, GetModelUnitGroup(0)->GetCurrent());
    EXPECT_TEXT_EQ("мм", GetModelUnitGroup(0)->GetCurrentName());
    EXPECT_EQ(0.001f, GetModelUnitGroup(0)->GetCurrentFactor());
    ASSERT_NE(nullptr, GetModelUnitGroup(16));
    EXPECT_TEXT_EQ("Напряжения (результаты)", GetModelUnitGroup(16)->GetName());
    EXPECT_TEXT_EQ("Жёсткость основания Винклера", GetModelUnitGroup(13)->GetName());
    for (int i = 1; i < ModelUnitGroupCount; ++i) {
        EXPECT_EQ(0, GetModelUnitGroup(i)->GetCurrent()) << i;
        EXPECT_TRUE(GetModelUnitGroup(i)->GetListed()) << i;
    }
    EXPECT_EQ(nullptr, GetModelUnitGroup(17));
    EXPECT_EQ(nullptr, GetModelUnitGroup(-1));
}

// Factors are the floats of the conversions, unit counts as later code expects.
// The degree factor of the model side is 180 over the float nearest to pi.
const float DegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

TEST_F(UnitTables, FactorsAreTheStoredFloatsOfTheConversions)
{
    // Factors are compared exactly, so the expected values must round the same way as the stored
    // ones; pi / 180, for example, is worked out in double and narrowed once. A factor is the size
    // of the unit in internal units: in group 15 the internal unit is "g", so 1 shows as 1 / (1 /
    // 981) = 981 cm/s^2.
    const struct {
        const CUnitGroup* group;
        int unit;
        float factor;
        const char* name;
    } cases[] = {
        {GetPipelineUnitGroup(0), 2, 1000, "м"},
        {GetPipelineUnitGroup(1), 1, 10, "см"},
        {GetPipelineUnitGroup(4), 1, static_cast<float>(std::numbers::pi / 180), "град"},
        {GetPipelineUnitGroup(6), 1, 0.0981f, "кг/см^2"},
        {GetPipelineUnitGroup(8), 1, 9810, "кг/см^3"},
        {GetPipelineUnitGroup(9), 2, 9.81f, "т"},
        {GetPipelineUnitGroup(10), 1, 9.81e-5f, "кг*см"},
        {GetPipelineUnitGroup(12), 2, 0.05729578f, "Н*м/град"},
        {GetPipelineUnitGroup(13), 1, static_cast<float>(0.5 / std::numbers::pi), "рад/с"},
        {GetPipelineUnitGroup(15), 1, static_cast<float>(1 / 9.81), "м/с^2"},
        {GetPipelineUnitGroup(15), 2, static_cast<float>(1 / 981.0), "см/с^2"},
        {GetPipelineUnitGroup(26), 3, 9.81f, "\"g\""},
        {GetPipelineUnitGroup(27), 1, static_cast<float>(std::numbers::pi / 180), "град/с^2"},
        {GetModelUnitGroup(1), 1, DegreesPerRadian, "рад"},
        {GetModelUnitGroup(5), 2, 1e-6f, "кг/м^3"},
        {GetModelUnitGroup(12), 1, static_cast<float>(0.5 / std::numbers::pi), "рад/с"},
        {GetModelUnitGroup(15), 1, DegreesPerRadian, "рад"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Cp1251ToUtf8(c.group->GetName()));
        EXPECT_EQ(c.factor, c.group->GetFactor(c.unit));
        EXPECT_TEXT_EQ(c.name, c.group->GetUnitName(c.unit));
    }
    // Unit counts by group index. The count is also the limit for a current index: group 0 with
    // three units accepts 0 to 2.
    const int pipelineCounts[PipelineUnitGroupCount] = {3, 3, 2, 2, 2, 3, 2, 2, 2, 3, 3, 2, 3, 2,
                                                        1, 3, 1, 1, 2, 3, 1, 1, 1, 1, 3, 2, 4, 2};
    for (int i = 0; i < PipelineUnitGroupCount; ++i)
        EXPECT_EQ(pipelineCounts[i], GetPipelineUnitGroup(i)->GetCount()) << i;
    const int modelCounts[ModelUnitGroupCount] = {3, 2, 2, 2, 2, 3, 2, 2, 1, 1, 1, 1, 2, 1, 3, 2, 2};
    for (int i = 0; i < ModelUnitGroupCount; ++i)
        EXPECT_EQ(modelCounts[i], GetModelUnitGroup(i)->GetCount()) << i;
}

// Which letters are Latin matters to whoever compares unit names byte by byte.
TEST_F(UnitTables, UnitNamesCarryTheirExactBytes)
{
    // The literal is split because C is a hexadecimal digit and would otherwise be read as part of
    // the \xB0 escape. Wrapping the expected text in std::string makes the comparison one of
    // characters, not of pointers.
    EXPECT_EQ(std::string("\xB0" "C"), GetPipelineUnitGroup(14)->GetUnitName(0));
    EXPECT_EQ(std::string("\xC2\xF2/\xEC^2/\xB0" "C"), GetModelUnitGroup(11)->GetUnitName(0));
    EXPECT_EQ(std::string("c^-1"), GetPipelineUnitGroup(20)->GetUnitName(0));
    EXPECT_EQ(std::string("c"), GetPipelineUnitGroup(21)->GetUnitName(0));
    EXPECT_EQ(std::string("\xF0\xE0\xE4/c^2"), GetPipelineUnitGroup(27)->GetUnitName(0));
    // ... while "рад/с" of the frequencies ends in the Cyrillic letter.
    EXPECT_EQ(std::string("\xF0\xE0\xE4/\xF1"), GetPipelineUnitGroup(13)->GetUnitName(1));
    EXPECT_EQ(std::string("\"g\""), GetPipelineUnitGroup(15)->GetUnitName(0));
    EXPECT_EQ(std::string("%"), GetPipelineUnitGroup(16)->GetUnitName(0));
}

TEST_F(UnitTables, HtmlNamesDefaultToTheUnitName)
{
    // The pipeline table writes the square as a character reference and the model table as a sup
    // tag, so HTML names of the two sides are not interchangeable.
    EXPECT_TEXT_EQ("кг/см&#178", GetPipelineUnitGroup(6)->GetAltName(1));
    EXPECT_TEXT_EQ("кг/см<sup>2</sup>", GetModelUnitGroup(4)->GetAltName(1));
    EXPECT_TEXT_EQ("кг/см<sup>2</sup>", GetModelUnitGroup(16)->GetAltName(1));
    EXPECT_TEXT_EQ("МПа", GetModelUnitGroup(16)->GetAltName(0));
    // This unit has no HTML name of its own and gives its plain name, caret included.
    EXPECT_TEXT_EQ("см^2", GetPipelineUnitGroup(2)->GetAltName(1));
    GetPipelineUnitGroup(6)->SetCurrent(1);
    EXPECT_TEXT_EQ("кг/см&#178", GetPipelineUnitGroup(6)->GetCurrentAltName());
}

// Changes a current index on both sides and a listed flag, then refills. Model group 0 must return
// to 2, not 0, and a count still at 3 shows that units are replaced and not appended.
TEST_F(UnitTables, InitialisingAgainRestoresTheStartUnits)
{
    GetPipelineUnitGroup(0)->SetCurrent(2);
    GetPipelineUnitGroup(16)->SetListed(true);
    GetModelUnitGroup(0)->SetCurrent(0);
    InitPipelineUnitGroups();
    InitModelUnitGroups();
    EXPECT_EQ(0, GetPipelineUnitGroup(0)->GetCurrent());
    EXPECT_FALSE(GetPipelineUnitGroup(16)->GetListed());
    EXPECT_EQ(2, GetModelUnitGroup(0)->GetCurrent());
    EXPECT_EQ(3, GetPipelineUnitGroup(0)->GetCount());
}

TEST_F(UnitTables, ValuesShowInTheCurrentUnit)
{
    CUnitGroup& geometry = *GetPipelineUnitGroup(0);
    geometry.SetCurrent(2);
    // The factor 1000 has three whole decimal orders, so 2 decimals become 5 and 1 becomes 4. The
    // same length keeps its resolution: 2500 mm with one decimal is 2.5000 m with four.
    EXPECT_EQ(5, geometry.GetPrecision(2));
    EXPECT_EQ(4, geometry.GetPrecision(1));
    EXPECT_EQ("2.5000", geometry.FormatValue(1, 2500));
    EXPECT_EQ("-0.00100", geometry.FormatValue(2, -1));
    // Back on the internal unit the factor is 1, which adds no decimals.
    geometry.SetCurrent(0);
    EXPECT_EQ("2500.0", geometry.FormatValue(1, 2500));
    EXPECT_EQ("1.0", geometry.FormatValue(1, 1)); // width 3 is reached
    EXPECT_EQ("  7", geometry.FormatValue(0, 7)); // and padded when not

    CUnitGroup& pressure = *GetPipelineUnitGroup(6);
    pressure.SetCurrent(1);
    EXPECT_EQ(2, pressure.GetPrecision(2)) << "factors below 10 add no decimals";
    std::string text;
    pressure.FormatValue(text, 2, 1);
    // 1 / 0.0981 is 10.1937, cut to the two decimals asked for.
    EXPECT_EQ("10.19", text);
    EXPECT_NEAR(10.19, 1 / pressure.GetCurrentFactor(), 0.005);

    CUnitGroup& weight = *GetPipelineUnitGroup(8);
    weight.SetCurrent(1); // factor 9810: three whole orders
    EXPECT_EQ(5, weight.GetPrecision(2));
}

// The field writers get the value in the current unit and the widened precision.
TEST_F(UnitTables, NumberFieldsInTheCurrentUnit)
{
    CUnitGroup& geometry = *GetPipelineUnitGroup(0);
    geometry.SetCurrent(2); // metres: three more decimals
    std::string text;
    // The value becomes 123456 / 1000 = 123.456 and the 2 decimals become 5. The mantissa starts
    // at the point, giving .12346E+03, ten characters set to the right in a field of 12.
    geometry.FormatExpE(text, 12, 2, 123456);
    EXPECT_EQ("  .12346E+03", text);
    geometry.FormatExpETrim(text, 12, 2, 123456);
    EXPECT_EQ(".12346E+03", text);
    geometry.FormatExpD(text, 12, 2, 123456);
    EXPECT_EQ("  .12346D+03", text);
    geometry.FormatExpDTrim(text, 12, 2, 123456);
    EXPECT_EQ(".12346D+03", text);
    // One decimal becomes four, and the eight characters of 123.4560 get two leading blanks in a
    // field of 10.
    geometry.FormatFixed(text, 10, 1, 123456);
    EXPECT_EQ("  123.4560", text);
    geometry.FormatFixedTrim(text, 10, 1, 123456);
    EXPECT_EQ("123.4560", text);
    // Here the precision counts significant digits: 0 + 3 = 3 turns 12.3456 into 12.3. The last
    // four places of the field stay blank where an exponent would stand, and the trimmed form
    // drops the blanks on both sides.
    geometry.FormatGeneral(text, 12, 0, 12345.6f);
    EXPECT_EQ("    12.3    ", text);
    geometry.FormatGeneralTrim(text, 12, 0, 12345.6f);
    EXPECT_EQ("12.3", text);

    geometry.SetCurrent(0);
    geometry.FormatFixedTrim(text, 8, 2, -2.57f);
    EXPECT_EQ("-2.57", text);
}

// MakeListFormat builds a printf format for several numbers, with 2 decimals plus the orders of
// the current factor. A count below 1 still gives one item.
TEST_F(UnitTables, ListFormatsFollowTheCurrentFactor)
{
    CUnitGroup& geometry = *GetPipelineUnitGroup(0);
    EXPECT_EQ("%3.2f, %3.2f, %3.2f", geometry.MakeListFormat(3));
    EXPECT_EQ("%3.2f", geometry.MakeListFormat(1));
    EXPECT_EQ("%3.2f", geometry.MakeListFormat(0));
    EXPECT_EQ("%3.2f", geometry.MakeListFormat(-5));
    geometry.SetCurrent(2);
    // The old text is there to show that the result replaces it and is not added to it.
    std::string text = "old";
    geometry.MakeListFormat(text, 2);
    EXPECT_EQ("%3.5f, %3.5f", text);
    GetPipelineUnitGroup(10)->SetCurrent(1); // 9.81e-5: a negative order counts as none
    EXPECT_EQ("%3.2f", GetPipelineUnitGroup(10)->MakeListFormat(1));
}

TEST_F(UnitTables, CurrentUnitByNameIgnoresCase)
{
    CUnitGroup& geometry = *GetPipelineUnitGroup(0);
    // Starting on unit 1 makes the 0 expected next a real change.
    geometry.SetCurrent(1);
    EXPECT_EQ(0, geometry.SetCurrentByName("ММ"));
    EXPECT_EQ(2, geometry.SetCurrentByName("М"));
    EXPECT_EQ(1, geometry.SetCurrentByName("см"));
    // An unknown name selects unit 0 and returns 0, the same result as finding "мм", so the return
    // value does not tell the two apart.
    EXPECT_EQ(0, geometry.SetCurrentByName("км"));
    geometry.SetCurrent(2);
    // A null name is handled like an unknown one; the current unit was 2 just before, so the reset
    // is visible.
    EXPECT_EQ(0, geometry.SetCurrentByName(nullptr));
    EXPECT_EQ(0, geometry.GetCurrent());
}

TEST_F(UnitTables, PipelineCurrentUnitsInTableOrder)
{
    GetPipelineUnitGroup(0)->SetCurrent(2);
    GetPipelineUnitGroup(26)->SetCurrent(3);
    std::array<int32_t, PipelineUnitGroupCount> units;
    // Filled with a value that is no valid index, so an element the call left out would show.
    units.fill(-7);
    GetPipelineCurrentUnits(units);
    for (int i = 0; i < PipelineUnitGroupCount; ++i)
        EXPECT_EQ(i == 0 ? 2 : i == 26 ? 3 : 0, units[i]) << i;
}

TEST_F(UnitTables, ModelUnitsBlockOnTheWire)
{
    CByteBuffer buffer(ModelUnitsBlockSize);
    WriteModelUnitsBlock(buffer);
    // A 4-byte capacity word and 17 indexes of 4 bytes each: 4 + 17 * 4 = 72 bytes, low byte
    // first.
    std::array<uint8_t, 72> expected{};
    expected[0] = 68; // capacity word
    expected[4] = 2;  // "мм" of "Размеры", then sixteen zeros
    EXPECT_EQ(0, std::memcmp(expected.data(), buffer.GetData(), expected.size()));

    // Round trip: what was written is what comes back, out-of-range indexes select unit 0.
    GetModelUnitGroup(4)->SetCurrent(1);
    GetModelUnitGroup(5)->SetCurrent(2);
    // The buffer has room for one block only, so the cursor must go back before the second write.
    buffer.Rewind();
    WriteModelUnitsBlock(buffer);
    // Refilling the tables between writing and reading proves that the indexes come from the
    // buffer and were not simply still set.
    InitModelUnitGroups();
    buffer.Rewind();
    ReadModelUnitsBlock(buffer);
    EXPECT_EQ(2, GetModelUnitGroup(0)->GetCurrent());
    EXPECT_EQ(1, GetModelUnitGroup(4)->GetCurrent());
    EXPECT_EQ(2, GetModelUnitGroup(5)->GetCurrent());

    // Indexes 1 for groups 0 and 12 are valid and must be taken. The values -3, 3 in a group of
    // three units, and the largest int must each select unit 0 without spoiling their neighbours.
    std::array<int32_t, ModelUnitGroupCount> wild{};
    wild[0] = 1;
    wild[1] = -3;
    wild[5] = 3;
    wild[12] = 1;
    wild[16] = std::numeric_limits<int32_t>::max();
    CByteBuffer source(ModelUnitsBlockSize);
    source.Write(wild);
    source.Rewind();
    ReadModelUnitsBlock(source);
    EXPECT_EQ(1, GetModelUnitGroup(0)->GetCurrent());
    EXPECT_EQ(0, GetModelUnitGroup(1)->GetCurrent());
    EXPECT_EQ(0, GetModelUnitGroup(5)->GetCurrent());
    EXPECT_EQ(1, GetModelUnitGroup(12)->GetCurrent());
    EXPECT_EQ(0, GetModelUnitGroup(16)->GetCurrent());
}

TEST_F(UnitTables, ShortUnitsBlockIsRefusedAndUnitsKept)
{
    // Room for 16 of the 17 indexes. The size must be checked before the first write, as the
    // cursor still standing behind the header shows.
    CByteBuffer small(ModelUnitsBlockSize - 4);
    EXPECT_THROW_TEXT(WriteModelUnitsBlock(small), "Не достаточная длина буфера");
    EXPECT_EQ(CByteBuffer::kHeaderSize, small.GetCursor()) << "nothing written";

    // A block cut short: the first values are fine, yet no group takes them.
    CByteBuffer cut(ModelUnitsBlockSize - 4);
    for (int i = 0; i < ModelUnitGroupCount - 1; ++i)
        cut.Write(int32_t{1});
    cut.Rewind();
    GetModelUnitGroup(4)->SetCurrent(1);
    EXPECT_THROW_TEXT(ReadModelUnitsBlock(cut), "Не достаточная длина буфера");
    // The block held 1 for groups 0 and 1, so finding 2 and 0 here shows that no index was applied
    // before the whole block was known to fit.
    EXPECT_EQ(2, GetModelUnitGroup(0)->GetCurrent());
    EXPECT_EQ(1, GetModelUnitGroup(4)->GetCurrent());
    EXPECT_EQ(0, GetModelUnitGroup(1)->GetCurrent());

    CByteBuffer none;
    EXPECT_THROW_TEXT(ReadModelUnitsBlock(none), "Не достаточная длина буфера");
    EXPECT_EQ(2, GetModelUnitGroup(0)->GetCurrent());
}

// The element library reads the model groups in place as 56-byte records.
TEST_F(UnitTables, ModelGroupsHaveTheInPlaceRecordLayout)
{
    // A current index other than zero lets the read at offset 32 be told from padding or an empty
    // field.
    GetModelUnitGroup(1)->SetCurrent(1);
    const auto* base = reinterpret_cast<const uint8_t*>(&ModelUnitGroups[0]);
    // Stepping to the second record checks the record size along with the field offsets. Adding,
    // reordering or resizing a field of the group class breaks readers that rely on these offsets.
    const uint8_t* record = base + 56 * 1;
    int32_t count = 0, current = 0;
    const char* name = nullptr;
    const char* const* unitNames = nullptr;
    const char* const* altNames = nullptr;
    const float* factors = nullptr;
    bool listed = false;
    std::memcpy(&count, record + 0, 4);
    std::memcpy(&name, record + 8, 8);
    std::memcpy(&unitNames, record + 16, 8);
    std::memcpy(&altNames, record + 24, 8);
    std::memcpy(&current, record + 32, 4);
    std::memcpy(&factors, record + 40, 8);
    std::memcpy(&listed, record + 48, 1);
    EXPECT_EQ(2, count);
    EXPECT_TEXT_EQ("Угол", name);
    EXPECT_TEXT_EQ("рад", unitNames[1]);
    // A unit without its own HTML name still has an entry in the second pointer array, so a reader
    // need not test for null there.
    EXPECT_TEXT_EQ("рад", altNames[1]);
    EXPECT_EQ(1, current);
    EXPECT_EQ(GetModelUnitGroup(1)->GetFactor(1), factors[1]);
    EXPECT_TRUE(listed);
}

TEST(UnitGroup, IndexOutsideTheUnitsThrows)
{
    CUnitGroup group = MakeGroup({{1, "a"}, {2, "b"}, {3, "c"}});
    EXPECT_THROW_TEXT(group.GetUnitName(3), "Нарушение границ массива");
    EXPECT_THROW_TEXT(group.GetAltName(-1), "Нарушение границ массива");
    EXPECT_THROW_TEXT(group.GetFactor(3), "Нарушение границ массива");
    EXPECT_THROW_TEXT(group.SetFactor(-1, 5), "Нарушение границ массива");
    EXPECT_THROW_TEXT(group.SetUnit(3, 1, "d"), "Нарушение границ массива");
    EXPECT_THROW_TEXT(group.SetUnitName(3, "d"), "Нарушение границ массива");
    EXPECT_THROW_TEXT(group.SetAltName(3, "d"), "Нарушение границ массива");
    // The refused calls before this must have left the units as they were.
    EXPECT_TEXT_EQ("c", group.GetUnitName(2));

    // A group without units has no current unit to read.
    CUnitGroup empty;
    EXPECT_EQ(0, empty.GetCount());
    EXPECT_TEXT_EQ("", empty.GetName());
    // The current index of an empty group is 0, which already lies outside its zero units, so the
    // current-unit getters throw as the indexed ones do.
    EXPECT_THROW_TEXT(empty.GetCurrentFactor(), "Нарушение границ массива");
    EXPECT_THROW_TEXT(empty.GetCurrentName(), "Нарушение границ массива");
    std::string text;
    EXPECT_THROW_TEXT(empty.FormatValue(text, 2, 1), "Нарушение границ массива");
}

TEST(UnitGroup, CurrentOutsideTheUnitsSelectsUnitZero)
{
    CUnitGroup group = MakeGroup({{1, "a"}, {2, "b"}, {3, "c"}});
    EXPECT_EQ(2, group.SetCurrent(2));
    EXPECT_EQ(0, group.SetCurrent(5));
    EXPECT_EQ(0, group.GetCurrent());
    // Moves off unit 0 first, otherwise the reset by -1 could not be seen.
    group.SetCurrent(1);
    EXPECT_EQ(0, group.SetCurrent(-1));
    EXPECT_EQ(0, group.SetCurrent(3));
}

TEST(UnitGroup, SetCountDropsUnitsButKeepsTheCurrentIndex)
{
    CUnitGroup group = MakeGroup({{1, "a"}, {2, "b"}, {3, "c"}});
    group.SetCurrent(2);
    // SetCount clears the names and factors of the remaining units too and leaves the current
    // index at 2, now outside the group. Until SetCurrent is called again, reading the current
    // unit throws.
    group.SetCount(2);
    EXPECT_EQ(2, group.GetCount());
    EXPECT_EQ(2, group.GetCurrent());
    EXPECT_TEXT_EQ("", group.GetUnitName(0));
    EXPECT_EQ(0.0f, group.GetFactor(1));
    EXPECT_THROW_TEXT(group.GetCurrentFactor(), "Нарушение границ массива");
    group.SetCount(-4);
    EXPECT_EQ(0, group.GetCount());
}

TEST(UnitGroup, NamesAreOwnedCopies)
{
    char name[] = "Длина";
    char unit[] = "мм";
    CUnitGroup group;
    group.SetName(name);
    group.SetCount(1);
    // A null HTML name means that the unit name is used for it.
    group.SetUnit(0, 1, unit, nullptr);
    name[0] = 'X';
    unit[0] = 'X';
    EXPECT_TEXT_EQ("Длина", group.GetName());
    EXPECT_TEXT_EQ("мм", group.GetUnitName(0));
    EXPECT_TEXT_EQ("мм", group.GetAltName(0));
    // Once given, the HTML name stands apart from the unit name: renaming the unit does not touch
    // it.
    group.SetAltName(0, "mm<i>");
    group.SetUnitName(0, "миллиметр");
    EXPECT_TEXT_EQ("mm<i>", group.GetAltName(0));
    EXPECT_TEXT_EQ("миллиметр", group.GetUnitName(0));
    group.SetName(nullptr);
    EXPECT_TEXT_EQ("", group.GetName());
}

TEST(UnitGroup, AssignMakesAnIndependentCopy)
{
    CUnitGroup source = MakeGroup({{1, "мм"}, {10, "см"}});
    source.SetAltName(1, "cm");
    source.SetListed(false);
    source.SetCurrent(1);

    // The target starts with three units to show that Assign replaces them and does not merge: two
    // remain afterwards.
    CUnitGroup copy = MakeGroup({{1, "x"}, {2, "y"}, {3, "z"}});
    copy.Assign(source);
    source.SetUnitName(1, "дм");
    source.SetFactor(1, 100);
    source.SetName("Другая");
    source.SetCurrent(0);

    EXPECT_EQ(2, copy.GetCount());
    EXPECT_TEXT_EQ("Группа", copy.GetName());
    EXPECT_FALSE(copy.GetListed());
    EXPECT_EQ(1, copy.GetCurrent());
    EXPECT_TEXT_EQ("см", copy.GetCurrentName());
    EXPECT_TEXT_EQ("cm", copy.GetCurrentAltName());
    EXPECT_EQ(10.0f, copy.GetCurrentFactor());

    CUnitGroup constructed(copy);
    // Assigning a group to itself must keep its units, which would be lost if the old contents
    // were released before being copied.
    constructed.Assign(constructed);
    EXPECT_TEXT_EQ("см", constructed.GetCurrentName());
    copy = source;
    EXPECT_TEXT_EQ("дм", copy.GetUnitName(1));
    EXPECT_TEXT_EQ("см", constructed.GetUnitName(1));
}

// Precision is the decimals asked for plus the whole orders of the factor, held between 0 and 99.
// Factors below 10, zero, negative and NaN add nothing; 10 adds one; infinity counts as 38 orders,
// so 3 + 38 = 41.
TEST(UnitGroup, OddFactorsGiveNoUndefinedPrecision)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float factor;
        int decimals;
        int precision;
    } cases[] = {
        {0.0f, 3, 3},
        {-1000.0f, 3, 3},
        {std::numeric_limits<float>::quiet_NaN(), 3, 3},
        {9.99f, 3, 3},
        {10.0f, 3, 4},
        {1e-30f, 3, 3},
        {inf, 3, 41},
        {1.0f, -2, 0},
        {1.0f, std::numeric_limits<int>::max(), 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.precision, MakeGroup({{c.factor, "u"}}).GetPrecision(c.decimals)) << c.factor;
    // Dividing by a zero factor is allowed to happen and prints as infinity.
    EXPECT_EQ("inf", MakeGroup({{0.0f, "u"}}).FormatValue(2, 1));
}

} // namespace
