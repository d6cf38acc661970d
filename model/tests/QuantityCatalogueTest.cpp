/*
 * Checks that a quantity record finds, tests, copies and formats a value inside an element, and
 * that lookup by id joins the display table with a replaceable segment table. A record pairs an
 * offset and size with a value block, and the block's function turns an element and a variant
 * index into an address or null. Tests build such records over small test elements, one acting as
 * filter template and one as pattern template, and compare addresses or raw bits. The segment
 * table, the template lookups and the current pipeline are global, so the fixture empties them
 * before a test and restores or clears them after it.
 */
#include "QuantityCatalogue.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <vector>

#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "Pipeline.h"
#include "UnitTables.h"

namespace {

// Kept as bits because a float with this pattern is a NaN, which compares unequal even to itself.
// Integer values use the same pattern as their mark.
constexpr std::uint32_t NotGivenBits = 0x7FFFFFFF;

// Values held once and per load variant, as the segment classes hold them:
// standard-layout blocks, the per-variant one inside a larger record.
struct TTestValues {
    std::int32_t Count = 0;
    float Length = 0.0f;
    // Eight bytes is the whole capacity, so an eight-character text fills it with no room for a
    // terminator.
    char Mark[8] = {};
};
struct TTestLoadValues {
    float Temperature = 0.0f;
    std::int32_t Cycles = 0;
};
// The pointer after the values makes a record larger than its value block. Stepping from variant
// to variant therefore takes sizeof(TTestLoad), not sizeof(TTestLoadValues).
struct TTestLoad : TTestLoadValues {
    void* Owner = nullptr;
};

// The values are a second base class, so their block does not start at the element's own address.
// Offsets count from the block, and the block's function has to make the cast.
class TTestPiece : public TElement, public TTestValues {
public:
    explicit TTestPiece(int kind = 101) : Kind(kind) {}
    int GetKindCode() const override { return Kind; }
    bool CanEdit(const TQuantityInfo*) const override { return Editable; }

    int Kind;
    bool Editable = true;
    // Three records make 0 to 2 the valid variant indices; the out-of-range checks below rely on
    // this.
    std::vector<TTestLoad> Loads = std::vector<TTestLoad>(3);
};

// Holds the same values as a member instead of a base, so offsets that suit TTestPiece would fit
// here too. What must keep the two apart is the class check in the value block.
class TOtherElement : public TElement {
public:
    int GetKindCode() const override { return 4; }
    TTestValues Values;
};

// The dynamic cast turns an element of another class, or a null one, into a null address instead
// of reading foreign memory as load records.
void* LocateTestLoad(TElement* element, int variant)
{
    auto* piece = dynamic_cast<TTestPiece*>(element);
    if (piece == nullptr)
        return nullptr;
    // The record count is taken at the time of the call, so clearing Loads takes effect at once
    // and an index past the end can be refused.
    return LocateVariantBlock<TTestLoadValues>(piece->Loads.data(), static_cast<int>(piece->Loads.size()), variant);
}

constexpr TValueBlock TestValuesBlock = BaseValueBlock<TTestPiece, TTestValues>;
constexpr TValueBlock OtherValuesBlock = MemberValueBlock<TOtherElement, TTestValues, &TOtherElement::Values>;
// The size covers the values alone and leaves out Owner, so a quantity cannot be placed over the
// pointer.
constexpr TValueBlock TestLoadBlock{&LocateTestLoad, sizeof(TTestLoadValues)};

// Builds a record with id 1000. The fields are filled by position, so a change in the field order
// of TQuantityInfo must be followed here. The stride stays 0 for values held once and is the
// record size for values held per variant.
TQuantityInfo Quantity(std::uint32_t type, std::size_t offset, std::size_t size, const TValueBlock* block,
                       TElement* filter, TElement* pattern, std::int32_t stride = 0)
{
    TQuantityInfo q{1000, nullptr, "Q", "Величина", nullptr, type, -1, filter, pattern,
                    static_cast<std::int32_t>(offset), static_cast<std::int32_t>(size), 0, stride, -1, 0xFFFF};
    q.valueBlock = block;
    return q;
}

// Copies the bytes instead of casting the pointer, which keeps clear of the aliasing rules and
// lets a NaN pattern be compared exactly.
std::uint32_t BitsAt(const void* value)
{
    std::uint32_t bits;
    std::memcpy(&bits, value, sizeof bits);
    return bits;
}

void SetBits(void* value, std::uint32_t bits)
{
    std::memcpy(value, &bits, sizeof bits);
}

// Runs without the program's template sets and segment table, and puts
// them back afterwards.
class QuantityCatalogueTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The current settings must be read before the two calls below overwrite them, or there
        // would be nothing to put back.
        GetQuantityTemplateSets(savedFilterSet, savedPatternSet);
        savedSegmentTable = GetSegmentQuantityTable();
        SetQuantityTemplateSets(nullptr, nullptr);
        SetSegmentQuantityTable(nullptr);
    }
    void TearDown() override
    {
        // A test may have pointed this at a pipeline in its own stack frame, which is gone by the
        // time TearDown runs.
        CurrentPipeline = nullptr;
        SetSegmentQuantityTable(savedSegmentTable);
        SetQuantityTemplateSets(savedFilterSet, savedPatternSet);
    }

    TTemplateLookup savedFilterSet = nullptr;
    TTemplateLookup savedPatternSet = nullptr;
    TQuantityInfo* savedSegmentTable = nullptr;

    // All three have kind 101 and the same layout, so only a comparison of addresses, or of values
    // set differently, shows which of them an operation touched.
    TTestPiece filter, pattern, piece;
    TQuantityInfo count = Quantity(QuantityInteger, offsetof(TTestValues, Count), 4, &TestValuesBlock, &filter,
                                   &pattern);
    TQuantityInfo length = Quantity(QuantityReal, offsetof(TTestValues, Length), 4, &TestValuesBlock, &filter,
                                    &pattern);
    TQuantityInfo mark = Quantity(QuantityText, offsetof(TTestValues, Mark), sizeof(TTestValues::Mark),
                                  &TestValuesBlock, &filter, &pattern);
    // The offset is that of the value in its block, while the stride is that of the whole record
    // around it.
    TQuantityInfo temperature = Quantity(QuantityReal, offsetof(TTestLoadValues, Temperature), 4, &TestLoadBlock,
                                         &filter, &pattern, sizeof(TTestLoad));
};

} // namespace

TEST_F(QuantityCatalogueTest, DisplayCatalogueHoldsItsRecordsInOrder)
{
    const TQuantityInfo* table = GetDisplayQuantities();
    std::set<std::uint32_t> ids;
    int n = 0;
    // The table ends at the record without a name, so the loop needs no count and n can be checked
    // against DisplayQuantityCount afterwards.
    for (const TQuantityInfo* q = table; q->name != nullptr; ++q, ++n) {
        EXPECT_EQ(QuantityNone, q->type) << q->key;
        EXPECT_EQ(-1, q->imageIndex) << q->key;
        EXPECT_EQ(nullptr, q->action) << q->key;
        EXPECT_FALSE(q->IsPerVariant()) << q->key;
        // insert() reports false for an id already in the set, so a duplicate fails here. Lookup
        // by id would reach just one of two such records.
        EXPECT_TRUE(ids.insert(q->id).second) << q->id;
        EXPECT_TRUE(q->id == 1278 || (q->id >= 1594 && q->id <= 1641)) << q->id;
    }
    EXPECT_EQ(DisplayQuantityCount, n);
    // The first three records and the last are pinned because the ids do not run in table order:
    // 1595 is followed by 1611, and 1635 comes last.
    EXPECT_EQ(1594u, table[0].id);
    EXPECT_EQ(1595u, table[1].id);
    EXPECT_EQ(1611u, table[2].id);
    EXPECT_EQ(1635u, table[n - 1].id);

    struct Row {
        std::uint32_t id;
        const char* key;
        const char* name;
        const char* group;
        std::int32_t unitGroup;
        std::uint32_t normMask;
    };
    // The order here is free, as each row is looked up by id. The space at the end of the name of
    // 1608 belongs to the expected text, and 1629 has its own id as unit group.
    const Row rows[] = {
        {1594, "Source", "Исходный трубопровод", nullptr, -1, 0x8000FFFF},
        {1614, "Qsum", "Суммарный погонный вес без учёта коэффициентов", "Нагрузка", 5, 0x8000FFFF},
        {1596, "Q1", "Распределенная нагрузка по оси X", "Нагрузка", 5, 0xFFFF},
        {1598, "Q3", "Распределенная нагрузка по оси Z", "Нагрузка", 5, 0x8000FFFF},
        {1623, "M3", "Погонный момент по Z от неравномерного прогрева", "Нагрузка", 9, 0xFFFF},
        {1608, "DynSource", "Динамические воздействия ", "Динамическая модель", -1, 0xFFFF},
        {1621, "PipeSort", "Сортамент труб", "Труба", -1, 0x8000FFFF},
        {1625, "C1", "Допуск на утонение", "Труба", -1, 0xD7},
        {1624, "C1R", "Допуск на утонение (%)", "Труба", 16, 0xD7},
        {1636, "ElbSort", "Сортамент отводов", "Отвод", -1, 0xFFFF},
        {1278, "CompenseType", "Типы компенсаторов", "Компенсаторы", -1, 0xFFFF},
        {1618, "OporStiff", "Жёсткости опор", "Опора", -1, 0xFFFF},
        {1627, "PrugUK", "Жёсткость цепи", "Пружина", 11, 0xFFFF},
        {1628, "PrugPU", "Рабочая нагрузка", "Пружина", 9, 0xFFFF},
        {1629, "PrugUL", "Длина тяги", "Пружина", 1629, 0xFFFF},
        {1638, "AutoFreWant", "Необходимость проведения автофретирования", "Автофретирование", -1, 0x400},
        {1641, "GostCheckOval", "Проверка овальности", "Проверка овальности", -1, 0x300},
        {1609, "Parts", "Компоненты", nullptr, -1, 0xFFFF},
        {1635, "VrezkRigid", "Жёсткости штуцеров оборудования", nullptr, -1, 0xFFFF},
    };
    for (const Row& row : rows) {
        const TQuantityInfo* q = FindQuantityInfo(row.id);
        ASSERT_NE(nullptr, q) << row.id;
        EXPECT_STREQ(row.key, q->key);
        // Names and groups are Cyrillic and go through the macro from Cp1251Assert.h; keys are
        // plain ASCII and compare byte by byte.
        EXPECT_TEXT_EQ(row.name, q->name);
        if (row.group == nullptr)
            EXPECT_EQ(nullptr, q->group) << row.key;
        else
            EXPECT_TEXT_EQ(row.group, q->group);
        EXPECT_EQ(row.unitGroup, q->unitGroup) << row.key;
        EXPECT_EQ(row.normMask, q->normMask) << row.key;
        // Holds because SetUp has removed the template sets; with sets installed a record can be
        // bound, as the last test shows for 1605.
        EXPECT_EQ(nullptr, q->filterTemplate) << row.key;
    }
}

TEST_F(QuantityCatalogueTest, LookupSearchesTheSegmentTableFirst)
{
    EXPECT_STREQ("Source", FindQuantityInfo(1594)->key);
    EXPECT_EQ(nullptr, FindQuantityInfo(1642));
    EXPECT_EQ(nullptr, FindQuantityInfo(0)); // the end record is no record
    EXPECT_EQ(nullptr, FindQuantityInfo(1000));

    // Id 1278 is also in the display table and shows which table wins. The fourth record becomes
    // the end, and the fifth lies behind it to show that the search stops there.
    TQuantityInfo segmentTable[] = {
        Quantity(QuantityReal, 0, 4, nullptr, nullptr, nullptr),
        Quantity(QuantityInteger, 0, 4, nullptr, nullptr, nullptr),
        Quantity(QuantityInteger, 0, 4, nullptr, nullptr, nullptr),
        Quantity(QuantityNone, 0, 0, nullptr, nullptr, nullptr),
        Quantity(QuantityInteger, 0, 4, nullptr, nullptr, nullptr),
    };
    segmentTable[1].id = 1278;
    segmentTable[2].id = 1297;
    segmentTable[2].key = nullptr; // a record without a key is still found
    segmentTable[3].id = 1290;
    segmentTable[3].name = nullptr; // ends the table
    segmentTable[4].id = 1300;
    SetSegmentQuantityTable(segmentTable);

    // Comparing addresses shows that the caller gets the table's own record and not a copy.
    EXPECT_EQ(&segmentTable[0], FindQuantityInfo(1000));
    EXPECT_EQ(&segmentTable[1], FindQuantityInfo(1278));
    EXPECT_EQ(&segmentTable[2], FindQuantityInfo(1297));
    // The end record is not found even by its own id, so the name is tested before the id.
    EXPECT_EQ(nullptr, FindQuantityInfo(1290));
    EXPECT_EQ(nullptr, FindQuantityInfo(1300));
    EXPECT_STREQ("Source", FindQuantityInfo(1594)->key);

    // The table is a local array and must be withdrawn before it goes out of scope. Id 1278 then
    // falls through to the display record.
    SetSegmentQuantityTable(nullptr);
    EXPECT_STREQ("CompenseType", FindQuantityInfo(1278)->key);
}

TEST_F(QuantityCatalogueTest, NormBits)
{
    // Listed in the order of their mask bits, from bit 0 for code 0 to bit 12 for code 8. The mask
    // 0xD7 of "C1" has bits 0, 1, 2, 4, 6 and 7, which gives the codes 0, 1, 2, 3, 4 and 402.
    const int codes[] = {0, 1, 2, 202, 3, 302, 4, 402, 403, 404, 7, 702, 8};
    struct Row {
        std::uint32_t id;
        std::set<int> norms;
    };
    const Row rows[] = {
        {1625, {0, 1, 2, 3, 4, 402}}, // "C1"
        {1638, {7}},                  // "AutoFreWant"
        {1640, {403, 404}},           // "GostGetOval"
    };
    for (const Row& row : rows) {
        const TQuantityInfo* q = FindQuantityInfo(row.id);
        ASSERT_NE(nullptr, q);
        for (int code : codes)
            EXPECT_EQ(row.norms.count(code) != 0, q->IsForNorm(code)) << q->key << " under norm " << code;
        // A code not in the norm table selects bit 0.
        EXPECT_EQ(row.norms.count(0) != 0, q->IsForNorm(999)) << q->key;
    }
    for (const TQuantityInfo* q = GetDisplayQuantities(); q->name != nullptr; ++q) {
        // Records limited to some norms are skipped; the rest must hold under any code, including
        // 999 and -5, which fall back to bit 0.
        if ((q->normMask & QuantityAllNorms) != QuantityAllNorms)
            continue;
        for (int code : {0, 1, 202, 404, 8, 999, -5})
            EXPECT_TRUE(q->IsForNorm(code)) << q->key << " under norm " << code;
    }
}

TEST_F(QuantityCatalogueTest, ValuesLieInTheirBlocks)
{
    // For a value held once the variant index has no effect: -1, 0 and 2 all lead to the single
    // block.
    EXPECT_EQ(&piece.Count, piece.GetValuePtr(&count, -1));
    EXPECT_EQ(&piece.Length, GetElementValuePtr(&length, &piece, 0));
    EXPECT_EQ(piece.Mark, piece.GetValuePtr(&mark, 2));
    // Without an element the record reads from its own templates, GetValuePtr from the filter and
    // GetPatternValuePtr from the pattern.
    EXPECT_EQ(&filter.Length, length.GetValuePtr(-1));
    EXPECT_EQ(&pattern.Count, count.GetPatternValuePtr(-1));
    EXPECT_EQ(nullptr, GetElementValuePtr(&length, nullptr, 0));
    EXPECT_EQ(nullptr, GetElementValuePtr(nullptr, &piece, 0));

    // Per variant: the record of the index, -1 the current variant of the
    // element's pipeline, else of the open one.
    EXPECT_EQ(&piece.Loads[2].Temperature, piece.GetValuePtr(&temperature, 2));
    // Index 3 is one past the last record. Of the negative indices -1 has a meaning, while -2 is
    // refused.
    EXPECT_EQ(nullptr, piece.GetValuePtr(&temperature, 3));
    EXPECT_EQ(nullptr, piece.GetValuePtr(&temperature, -2));
    // The piece has no pipeline and none is open, so the current variant is taken as 0.
    EXPECT_EQ(&piece.Loads[0].Temperature, piece.GetValuePtr(&temperature, -1));
    TPipeline open;
    open.CurrentVariant = 1;
    CurrentPipeline = &open;
    EXPECT_EQ(&filter.Loads[1].Temperature, temperature.GetValuePtr(-1));
    TPipeline own;
    own.CurrentVariant = 2;
    // From here the piece's own pipeline, at variant 2, takes precedence over the open one, at
    // variant 1.
    piece.SetPipeline(&own);
    EXPECT_EQ(&piece.Loads[2].Temperature, piece.GetValuePtr(&temperature, -1));
    // With no records left even the current variant has no address.
    piece.Loads.clear();
    EXPECT_EQ(nullptr, piece.GetValuePtr(&temperature, -1));

    // An element of another class gives no address, nor a value past its block.
    TTestPiece tee(4);
    TOtherElement other;
    // The piece of kind 4 still gives an address, while the other element of kind 4 gives none:
    // the class decides, not the kind code.
    EXPECT_EQ(&tee.Length, tee.GetValuePtr(&length, 0));
    EXPECT_EQ(nullptr, other.GetValuePtr(&length, 0));
    TQuantityInfo otherLength = length;
    otherLength.valueBlock = &OtherValuesBlock;
    EXPECT_EQ(&other.Values.Length, other.GetValuePtr(&otherLength, 0));
    EXPECT_EQ(nullptr, piece.GetValuePtr(&otherLength, 0));
    TQuantityInfo outside = mark;
    // Mark starts at offset 8 of a 16-byte block, so nine bytes would end at 17, one past the
    // block.
    outside.valueSize = sizeof(TTestValues::Mark) + 1;
    EXPECT_EQ(nullptr, piece.GetValuePtr(&outside, 0));
    outside = count;
    // A negative offset has to be refused as well; a check of the end alone would let -4 + 4 = 0
    // through.
    outside.valueOffset = -4;
    EXPECT_EQ(nullptr, piece.GetValuePtr(&outside, 0));
}

TEST_F(QuantityCatalogueTest, GivenValues)
{
    // The bits of 1.0f, an ordinary given value.
    std::uint32_t real = 0x3F800000;
    char text[4] = "ab";
    EXPECT_TRUE(length.IsGiven(&real));
    SetBits(&real, NotGivenBits);
    EXPECT_FALSE(length.IsGiven(&real));
    EXPECT_FALSE(count.IsGiven(&real));
    EXPECT_FALSE(length.IsGiven(nullptr));
    EXPECT_TRUE(mark.IsGiven(text));
    // A line feed as first character is the "not given" mark of texts, which leaves the empty text
    // free to be a real value.
    text[0] = '\n';
    EXPECT_FALSE(mark.IsGiven(text));
    text[0] = '\0';
    EXPECT_TRUE(mark.IsGiven(text)); // an empty text is given
    EXPECT_FALSE(mark.IsGiven(nullptr));
    TQuantityInfo none = count;
    none.type = QuantityNone;
    // The type is looked at before the address, so a record that names no value counts as given
    // even for null.
    EXPECT_TRUE(none.IsGiven(nullptr));
    TQuantityInfo unknown = count;
    unknown.type = 7;
    EXPECT_FALSE(unknown.IsGiven(&real));

    SetBits(&filter.Loads[1].Temperature, NotGivenBits);
    EXPECT_TRUE(temperature.IsGivenAt(0));
    EXPECT_FALSE(temperature.IsGivenAt(1));
    EXPECT_FALSE(temperature.IsGivenAt(5)); // no such record
    // IsValueGiven looks at the pattern template, whereas IsGivenAt above looks at the filter
    // template. The filter's Count is untouched and does not matter here.
    SetBits(&pattern.Count, NotGivenBits);
    EXPECT_FALSE(count.IsValueGiven());
    pattern.Count = 3;
    EXPECT_TRUE(count.IsValueGiven());

    // Without templates: nothing is given but display modes.
    TQuantityInfo loose = count;
    loose.filterTemplate = loose.patternTemplate = nullptr;
    EXPECT_FALSE(loose.IsGivenAt(0));
    EXPECT_FALSE(loose.IsValueGiven());
    none.filterTemplate = none.patternTemplate = nullptr;
    // The two questions differ without templates: IsValueGiven accepts a display mode by its type,
    // IsGivenAt still says no.
    EXPECT_TRUE(none.IsValueGiven());
    EXPECT_FALSE(none.IsGivenAt(0));
}

TEST_F(QuantityCatalogueTest, TemplateOperations)
{
    EXPECT_EQ(101, count.GetOwnerKind());
    EXPECT_TRUE(count.CanEdit());
    filter.Editable = false;
    EXPECT_FALSE(count.CanEdit());

    // Mixed is written into the filter template as the "not given" mark: the bit pattern for
    // numbers, a leading line feed for texts.
    count.MarkMixed();
    EXPECT_EQ(NotGivenBits, BitsAt(&filter.Count));
    mark.MarkMixed();
    EXPECT_EQ('\n', filter.Mark[0]);
    length.ClearPatternValue();
    EXPECT_EQ(NotGivenBits, BitsAt(&pattern.Length));
    // Clearing the pattern must leave the filter's value of the same quantity alone.
    EXPECT_NE(NotGivenBits, BitsAt(&filter.Length));

    piece.Length = 219.0f;
    length.CopyToPattern(&piece);
    EXPECT_EQ(219.0f, pattern.Length);
    std::memcpy(piece.Mark, "12345678", 8);
    mark.CopyToPattern(&piece);
    // Compared by length because the eight characters fill the capacity and no terminator follows
    // them.
    EXPECT_EQ(0, std::memcmp(pattern.Mark, "12345678", 8));
    length.CopyToPattern(nullptr);
    TOtherElement other;
    pattern.Length = 1.0f;
    length.CopyToPattern(&other); // gives no address: nothing copied
    EXPECT_EQ(1.0f, pattern.Length);

    filter.Loads[0].Temperature = 150.0f;
    // The target comes first, then the source: record 0 is copied to record 2.
    temperature.CopyVariant(2, 0);
    EXPECT_EQ(150.0f, filter.Loads[2].Temperature);
    temperature.CopyVariant(7, 0); // no such record: nothing happens
    TQuantityInfo cycles = Quantity(QuantityInteger, offsetof(TTestLoadValues, Cycles), 4, &TestLoadBlock, &filter,
                                    &pattern, sizeof(TTestLoad));
    filter.Loads[1].Cycles = 7000;
    cycles.CopyVariant(0, 1);
    EXPECT_EQ(7000, filter.Loads[0].Cycles);

    // Texts stay terminated inside their capacity.
    TTestPiece texts;
    // Lays a text of four bytes over the float Temperature to get a small capacity; the bytes are
    // handled as characters throughout.
    TQuantityInfo variantText = Quantity(QuantityText, 0, 4, &TestLoadBlock, &texts, nullptr, sizeof(TTestLoad));
    ASSERT_EQ(static_cast<void*>(&texts.Loads[1].Temperature), variantText.LocateValue(&texts, 1));
    std::memcpy(variantText.LocateValue(&texts, 1), "wxyz", 4);
    variantText.CopyVariant(0, 1);
    // Four bytes are compared, terminator included: the unterminated "wxyz" arrives as "wxy" plus
    // a zero, with its last character given up.
    EXPECT_EQ(0, std::memcmp(variantText.LocateValue(&texts, 0), "wxy", 4));

    // Without templates the requests are ignored.
    TQuantityInfo loose = count;
    loose.filterTemplate = loose.patternTemplate = nullptr;
    EXPECT_EQ(0, loose.GetOwnerKind());
    EXPECT_TRUE(loose.CanEdit());
    EXPECT_EQ(nullptr, loose.GetValuePtr(0));
    // These four calls have no result to compare; the check is that they return without touching a
    // null template.
    loose.MarkMixed();
    loose.ClearPatternValue();
    loose.CopyToPattern(&piece);
    loose.CopyVariant(0, 1);
}

TEST_F(QuantityCatalogueTest, FormattingSurvivesAUnitGroupThatDoesNotExist)
{
    EXPECT_EQ(nullptr, FindQuantityInfo(1629)->GetUnitGroup()); // "PrugUL" holds its own id
    EXPECT_EQ(nullptr, length.GetUnitGroup());
    // The count is one past the last valid index, the nearest value that must be refused.
    length.unitGroup = PipelineUnitGroupCount;
    EXPECT_EQ(nullptr, length.GetUnitGroup());
    length.unitGroup = 5;
    EXPECT_EQ(&PipelineUnitGroups[5], length.GetUnitGroup());

    char buffer[32];
    piece.Length = 2.5f;
    for (std::int32_t group : {1629, PipelineUnitGroupCount, -7}) {
        length.unitGroup = group;
        // The number keeps its trailing space, but no unit text follows it.
        EXPECT_STREQ("2.5 ", piece.FormatValue(&length, buffer, sizeof buffer)) << group;
    }
    // The display record itself names no value.
    EXPECT_STREQ("", piece.FormatValue(FindQuantityInfo(1629), buffer, sizeof buffer));
}

TEST_F(QuantityCatalogueTest, TemplateSetsBindTheCatalogue)
{
    // Points into the program's own display table, so the binding made below changes a shared
    // record and has to be undone.
    TQuantityInfo* meterage = FindQuantityInfo(1605);
    ASSERT_NE(nullptr, meterage);
    EXPECT_EQ(0, meterage->GetOwnerKind());
    EXPECT_EQ(nullptr, GetFilterSetTemplate(108));

    // Static because the lookups are plain function pointers: a lambda converts to one only
    // without captures, and it can still name static objects.
    static TTestPiece filterGround(108), filterRing(223), filterMeterage(224), patternMeterage(224);
    SetQuantityTemplateSets(
        [](int kind) -> TElement* {
            switch (kind) {
            case 108: return &filterGround;
            case 223: return &filterRing;
            case 224: return &filterMeterage;
            default: return nullptr;
            }
        },
        [](int kind) -> TElement* { return kind == 224 ? &patternMeterage : nullptr; });

    // Installing the sets has filled in the record found earlier; no second lookup is needed.
    EXPECT_EQ(224, meterage->GetOwnerKind());
    EXPECT_EQ(&patternMeterage, meterage->patternTemplate);
    EXPECT_TRUE(meterage->IsValueGiven()); // it names no value

    TQuantityInfo soil = count;
    soil.filterTemplate = &filterGround;
    EXPECT_TRUE(soil.IsGroundQuantity());
    EXPECT_FALSE(soil.IsRigidRingQuantity());
    TQuantityInfo ring = count;
    ring.filterTemplate = &filterRing;
    EXPECT_TRUE(ring.IsRigidRingQuantity());
    // Another soil element is not the set's template.
    TTestPiece looseGround(108);
    soil.filterTemplate = &looseGround;
    // The kind is 108 in both cases, so the test is for the identity of the template and not for
    // its kind.
    EXPECT_FALSE(soil.IsGroundQuantity());
    EXPECT_FALSE(count.IsGroundQuantity());

    // Clears the binding in the shared record.
    SetQuantityTemplateSets(nullptr, nullptr);
    EXPECT_EQ(nullptr, meterage->filterTemplate);
    // The record still points to its template, but no set is left that could name it as its ring
    // template.
    EXPECT_FALSE(ring.IsRigidRingQuantity());
}
