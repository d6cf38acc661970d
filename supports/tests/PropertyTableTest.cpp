/*
 * Checks the static table of quantity rows: its ids, keys, norms, groups and owner classes first,
 * then the way a row reaches a field in a real element. Plain TEST cases read the table alone,
 * while TEST_F cases run with a three-variant pipeline in the CurrentPipeline global. A row leads
 * to two shared templates, one holding selection criteria and one holding the pattern of values to
 * copy, and to the matching field of an element of its owner class. Tests that fill the shared
 * templates mark, clear or resize them again before they end, because that state outlives the
 * test.
 */
#include "PropertyTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "ElementTemplates.h"
#include "NormTable.h"
#include "Pipeline.h"
#include "PropertyBlocks.h"
#include "QuantityCatalogue.h"
#include "UndoRecord.h"
#include "Marker.h"
#include "PipelineQuantityFilter.h"

namespace {

// Written into a float field by the last test. As an IEEE 754 single it is a NaN, with all
// exponent bits set and a non-zero mantissa, so it compares unequal even to itself and cannot be
// found with ==.
constexpr std::uint32_t NotGivenBits = 0x7FFFFFFF;

// Lookup for ids a test takes for granted. An unknown id throws with the id in the message, so the
// test fails there instead of dereferencing null.
const TQuantityInfo& RowOf(std::uint32_t id)
{
    const TQuantityInfo* row = FindQuantityInfo(id);
    if (row == nullptr)
        throw std::runtime_error("no row " + std::to_string(id));
    return *row;
}

// Tells a row of the table from one found in the catalogue by its address. The bound is exclusive,
// so the end row at index PropertyRowCount does not count as a table row.
bool IsTableRow(const TQuantityInfo* row)
{
    return row >= PropertyTable.data() && row < PropertyTable.data() + PropertyRowCount;
}

// A row whose owner class holds its value.
bool HasPosition(const TQuantityInfo& row)
{
    return row.valueBlock != nullptr && row.valueBlock->size > 0;
}

// Group text without its bracketed tail: "A<B>" gives "A", while "A<B" stays whole because the cut
// needs both brackets. A null group gives an empty string, which callers treat as standing outside
// any group.
std::string GroupOf(const TQuantityInfo& row)
{
    if (row.group == nullptr)
        return std::string();
    const std::string text = row.group;
    const std::size_t open = text.find('<');
    return open != std::string::npos && text.find('>') != std::string::npos ? text.substr(0, open) : text;
}

// Runs with a pipeline of three load variants as the current one.
class PropertyTableTest : public testing::Test {
protected:
    // Adds two variants to the one the pipeline starts with, so variant indices 0 to 2 are valid.
    // The global is set before the test body creates elements.
    void SetUp() override
    {
        CurrentPipeline = &pipeline;
        pipeline.AddLoadVariant("Второй", 0, nullptr);
        pipeline.AddLoadVariant("Третий", 0, nullptr);
    }
    // The pipeline is a member of the fixture and dies with it, so the global must not keep
    // pointing at it.
    void TearDown() override { CurrentPipeline = nullptr; }

    TPipeline pipeline;
};

} // namespace

TEST(PropertyTable, LookupPrefersTheTableAndEndsAtItsEndRow)
{
    struct TCase {
        std::uint32_t id;
        const char* key;     // null: the row has none
        const char* caption; // null: no row at all
        bool inTable;
    };
    // The three last cases must find nothing: 1197 is a gap inside the id range, 999 lies just
    // below it, and 0 is the id of the end row, which must not be returned as a match.
    const TCase cases[] = {
        {1000, "MatDB", "Материал из БД", true},
        {1593, nullptr, "Компоненты", true},
        {1594, "Source", "Исходный трубопровод", false},
        // The catalogue holds these ids too; the table's rows win.
        {1185, nullptr, "Тип отвода", true},
        {1278, nullptr, "Тип", true},
        {1197, nullptr, nullptr, false},
        {999, nullptr, nullptr, false},
        {0, nullptr, nullptr, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.id);
        const TQuantityInfo* row = FindQuantityInfo(c.id);
        if (c.caption == nullptr) {
            EXPECT_EQ(nullptr, row);
            // Without a row there is nothing more to compare, and the checks below would
            // dereference null.
            continue;
        }
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(c.inTable, IsTableRow(row));
        EXPECT_EQ(c.id, row->id);
        EXPECT_TEXT_EQ(c.caption, row->name);
        if (c.key != nullptr) {
            EXPECT_STREQ(c.key, row->key);
        } else {
            EXPECT_EQ(nullptr, row->key);
        }
    }
    // The type is checked as well as the caption, since 1185 is also an id of the catalogue.
    EXPECT_EQ(QuantityInteger, RowOf(1185).type);
}

TEST(PropertyTable, IdsKeysAndEndRowFollowTheirRules)
{
    // The array holds one element more than PropertyRowCount. This last row has id 0 and null
    // texts, and its owner kind is -1.
    const TQuantityInfo& end = PropertyTable[PropertyRowCount];
    EXPECT_EQ(0u, end.id);
    EXPECT_EQ(nullptr, end.name);
    EXPECT_EQ(nullptr, end.key);
    EXPECT_EQ(QuantityInteger, end.type);
    EXPECT_EQ(-1, end.unitGroup);
    EXPECT_EQ(0u, end.normMask);
    EXPECT_EQ(-1, GetPropertyOwnerKind(PropertyRowCount));

    // Gaps in the numbering from 1000 to 1593. A row added for one of these ids, or removed from
    // between them, needs a matching change here.
    const std::set<std::uint32_t> withoutRow = {
        1068, 1089, 1090, 1091, 1130, 1168, 1197, 1210, 1216, 1235, 1236, 1238, 1239, 1242, 1255, 1275, 1276,
        1277, 1279, 1397, 1414, 1415, 1420, 1432, 1433, 1434, 1435, 1436, 1437, 1441, 1444, 1445, 1446, 1447,
        1448, 1451, 1454, 1455, 1456, 1457, 1458, 1461, 1464, 1465, 1466, 1467, 1468, 1471, 1474, 1475, 1476,
        1477, 1478, 1481, 1484, 1485, 1486, 1487, 1488, 1491, 1494, 1495, 1496, 1497, 1498, 1538, 1539, 1547,
        1548, 1556, 1557, 1590, 1591};
    std::set<std::uint32_t> ids;
    std::map<std::string, int> keyUses;
    int keyless = 0;
    for (int i = 0; i < PropertyRowCount; ++i) {
        const TQuantityInfo& row = PropertyTable[static_cast<std::size_t>(i)];
        ASSERT_NE(nullptr, row.name) << i;
        // insert reports false in second when the id was already there, so a duplicate id fails
        // here.
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
        // Compares addresses, not contents: looking up a row's id must lead back to that very row,
        // not to one elsewhere with the same id.
        EXPECT_EQ(&row, FindQuantityInfo(row.id));
        EXPECT_EQ(-1, row.imageIndex);
        EXPECT_EQ(nullptr, row.action);
        if (row.key == nullptr)
            ++keyless;
        else
            ++keyUses[row.key];
    }
    // Two booleans that must differ make an exclusive or: each id either has a row or is listed as
    // a gap, never both and never neither. Of the 594 ids in the range 73 are listed, which leaves
    // 521 rows.
    for (std::uint32_t id = 1000; id <= 1593; ++id)
        EXPECT_NE(ids.count(id) != 0, withoutRow.count(id) != 0) << id;
    EXPECT_EQ(101, keyless);

    // A key may serve at most two rows. Those used twice are gathered and compared with a fixed
    // list, so both a new clash and a vanished pair are noticed.
    std::set<std::string> shared;
    for (const auto& [key, uses] : keyUses) {
        EXPECT_LE(uses, 2) << key;
        if (uses == 2)
            shared.insert(key);
    }
    const std::set<std::string> expectedShared = {
        "PipeDelta1",      "PrugUL",          "PrugGUOP",        "MertvOporPdop10", "MertvOporPdop20",
        "MertvOporPdop30", "MertvOporPdop11", "MertvOporPdop21", "MertvOporPdop31", "CommonOporPdop10",
        "CommonOporPdop20", "CommonOporPdop30", "CommonOporPdop11", "CommonOporPdop21", "CommonOporPdop31"};
    EXPECT_EQ(expectedShared, shared);
}

TEST(PropertyTable, OnlyTheFourLoadAndMaterialRowsCarryTheToolbarFlag)
{
    std::set<std::uint32_t> flagged;
    for (int i = 0; i < PropertyRowCount; ++i) {
        const TQuantityInfo& row = PropertyTable[static_cast<std::size_t>(i)];
        if ((row.normMask & QuantityToolbarBit) != 0)
            flagged.insert(row.id);
    }
    // Comparing whole sets catches a flag that is missing as well as one too many.
    EXPECT_EQ((std::set<std::uint32_t>{1000, 1067, 1069, 1070}), flagged);
}

TEST(PropertyTable, RowsSharingAFieldNeverShowUnderOneNorm)
{
    // Rows addressing one field stand under disjoint norms.
    const std::vector<std::vector<std::uint32_t>> sharing = {
        {1011, 1038}, {1023, 1024}, {1026, 1027}, {1029, 1030}, {1079, 1080}, {1108, 1109, 1110},
        {1111, 1112}, {1113, 1114}, {1138, 1139}, {1150, 1160}, {1176, 1177}, {1222, 1223}};
    // The first row of each group is the reference: the others must have the same block and
    // offset. This proves that the rows really address one field before their norms are compared.
    for (const auto& group : sharing) {
        for (std::uint32_t id : group) {
            EXPECT_EQ(RowOf(group[0]).valueBlock, RowOf(id).valueBlock) << id;
            EXPECT_EQ(RowOf(group[0]).valueOffset, RowOf(id).valueOffset) << id;
        }
        // Walks the whole norm table, not just the norms in use by these rows. Two rows shown
        // together would offer the same field twice under different captions.
        for (int n = 0; n < NormCount; ++n) {
            int shown = 0;
            for (std::uint32_t id : group)
                shown += RowOf(id).IsForNorm(GetNormCode(n)) ? 1 : 0;
            // At most one, not exactly one, since a norm may hide the whole group.
            EXPECT_LE(shown, 1) << group[0] << " under norm " << GetNormCode(n);
        }
    }
    // A pair seen from both sides: norm 202 shows 1024 and hides 1023, norm 302 does the reverse.
    EXPECT_TRUE(RowOf(1024).IsForNorm(202));
    EXPECT_FALSE(RowOf(1023).IsForNorm(202));
    EXPECT_TRUE(RowOf(1023).IsForNorm(302));
    EXPECT_FALSE(RowOf(1024).IsForNorm(302));
}

TEST(PropertyTable, ANormOutsideTheNormTableAdmitsWhatNormZeroAdmits)
{
    // Counts what norm 5, which the norm table does not hold, lets through. The row by row
    // comparison alone would also pass if both norms admitted everything or nothing, so the count
    // must lie strictly between the limits.
    int admitted = 0;
    for (int i = 0; i < PropertyRowCount; ++i) {
        const TQuantityInfo& row = PropertyTable[static_cast<std::size_t>(i)];
        EXPECT_EQ(row.IsForNorm(0), row.IsForNorm(5)) << row.id;
        admitted += row.IsForNorm(5) ? 1 : 0;
    }
    // Norm 0 hides the rows of the other norms.
    EXPECT_GT(admitted, 0);
    EXPECT_LT(admitted, PropertyRowCount);
    EXPECT_TRUE(RowOf(1009).IsForNorm(5));
    EXPECT_FALSE(RowOf(1024).IsForNorm(5));
}

TEST(PropertyTable, GroupsOpenOnceExceptTheFactorsAroundTheWorkingConditions)
{
    std::vector<std::string> topNodes;
    // A value no group has, so the first row opens a node whatever its group is.
    std::string previous = "\x01";
    for (int i = 0; i < PropertyRowCount; ++i) {
        const TQuantityInfo& row = PropertyTable[static_cast<std::size_t>(i)];
        const std::string group = GroupOf(row);
        // Consecutive rows of one group share a node, so a new one opens only when the name
        // changes. An empty group opens a node for each row: the groups A, A, empty, empty, B give
        // four nodes.
        if (group.empty() || group != previous)
            topNodes.push_back(group);
        previous = group;
    }
    // Counts the nodes per name. A count above the expected one means that the rows of a group are
    // no longer adjacent and the group would appear twice.
    std::map<std::string, int> opened;
    for (const std::string& group : topNodes)
        ++opened[group];
    for (const auto& [group, count] : opened) {
        // The run and part rows stand outside any group, each a node of its own.
        const int expected = group == "Коэффициенты" || group.empty() ? 2 : 1;
        EXPECT_EQ(expected, count) << Cp1251ToUtf8(group);
    }
    // find stops at the first of the two factor nodes, so the next two entries show the order:
    // factors, working conditions, factors again.
    const auto factors = std::find(topNodes.begin(), topNodes.end(), "Коэффициенты");
    ASSERT_NE(topNodes.end(), factors);
    EXPECT_EQ("Условия работы", *(factors + 1));
    EXPECT_EQ("Коэффициенты", *(factors + 2));
}

// Ties three sources of the owner kind together: the lookup by row index, the row's own answer and
// the kind of its pattern template. The two templates must also be different objects, otherwise a
// selection criterion would overwrite a value to be copied.
TEST(PropertyTable, EveryRowPointsAtTheTemplatesOfItsOwnerClass)
{
    for (int i = 0; i < PropertyRowCount; ++i) {
        const TQuantityInfo& row = PropertyTable[static_cast<std::size_t>(i)];
        SCOPED_TRACE(row.id);
        ASSERT_NE(nullptr, row.filterTemplate);
        ASSERT_NE(nullptr, row.patternTemplate);
        EXPECT_NE(row.filterTemplate, row.patternTemplate);
        EXPECT_EQ(GetPropertyOwnerKind(i), row.GetOwnerKind());
        EXPECT_EQ(row.GetOwnerKind(), row.patternTemplate->GetKindCode());
    }
    // Fixed kinds for a few rows, so that an error shared by the sources compared above does not
    // go unnoticed.
    EXPECT_EQ(0, RowOf(1308).GetOwnerKind());
    EXPECT_EQ(108, RowOf(1297).GetOwnerKind());
    EXPECT_EQ(223, RowOf(1290).GetOwnerKind());
    EXPECT_EQ(101, RowOf(1296).GetOwnerKind());
    EXPECT_TRUE(RowOf(1300).IsGroundQuantity());
    EXPECT_TRUE(RowOf(1295).IsRigidRingQuantity());
}

TEST(PropertyTable, OnlyValuesTheirClassesServeThemselvesHaveNoPosition)
{
    // Collects owner kinds, not rows, so another row without a position passes as long as its
    // class is already among the three expected.
    std::set<int> kinds;
    for (int i = 0; i < PropertyRowCount; ++i) {
        const TQuantityInfo& row = PropertyTable[static_cast<std::size_t>(i)];
        if (!HasPosition(row)) {
            kinds.insert(GetPropertyOwnerKind(i));
            // Such a row gives no address, rather than the element's start.
            EXPECT_EQ(nullptr, row.GetValuePtr(0)) << row.id;
        }
    }
    // The run number, the part's and the marker's names.
    EXPECT_EQ((std::set<int>{1, 16, 201}), kinds);
}

TEST_F(PropertyTableTest, PerVariantRowsAddressEveryVariantOfBothTemplateSets)
{
    // As when a project with three variants is opened.
    for (TElementTemplates* set : {&SelectionTemplates, &CopyTemplates}) {
        // The variant count is set before clearing so that the cleared state covers the records of
        // all three variants.
        set->SetVariantCount(3);
        set->ClearAll();
    }
    for (int i = 0; i < PropertyRowCount; ++i) {
        const TQuantityInfo& row = PropertyTable[static_cast<std::size_t>(i)];
        // Rows without a position give a null address by design and rows with a single value have
        // no variants to walk, so both are left out.
        if (!row.IsPerVariant() || !HasPosition(row))
            continue;
        SCOPED_TRACE(row.id);
        for (int v = 0; v < 3; ++v) {
            // GetValuePtr reads from the selection template and GetPatternValuePtr from the copy
            // template, so each set is checked for each variant.
            EXPECT_NE(nullptr, row.GetValuePtr(v));
            EXPECT_NE(nullptr, row.GetPatternValuePtr(v));
        }
        // Indices start at 0, so 3 is the first one past three variants and must give null instead
        // of memory behind the records.
        EXPECT_EQ(nullptr, row.GetValuePtr(3));
        // A cleared template gives nothing.
        EXPECT_FALSE(row.IsGivenAt(2));
    }
    // The template sets are global and are not renewed by the fixture. Going back to one cleared
    // variant keeps this test from affecting those that run later in the same process.
    for (TElementTemplates* set : {&SelectionTemplates, &CopyTemplates}) {
        set->SetVariantCount(1);
        set->ClearAll();
    }
}

TEST_F(PropertyTableTest, RowsReadAndWriteTheFieldsTheirKeysName)
{
    // Each case makes an element and names the field the row must reach.
    struct TCase {
        std::uint32_t id;
        // -1 marks a quantity with one value for the whole element; otherwise this is the
        // zero-based load variant. The loop also derives from it whether the row must be per
        // variant.
        int variant;
        // Returns a new element that the caller owns; the loop puts it straight into a unique_ptr.
        std::function<TElement*()> make;
        // Gives the expected address as void*, so fields of different types can be compared in one
        // loop. The cast inside is valid only for the class that make creates in the same case.
        std::function<void*(TElement*)> field;
    };
    const TCase cases[] = {
        {1004, -1, [] { return new TPipe(); }, [](TElement* e) -> void* { return &static_cast<TPipe*>(e)->Ex; }},
        {1001, -1, [] { return new TElbow(); },
         [](TElement* e) -> void* { return static_cast<TElbow*>(e)->MatName; }},
        {1067, 2, [] { return new TReducer(); },
         [](TElement* e) -> void* { return &static_cast<TReducer*>(e)->Loads[2].P; }},
        {1296, 1, [] { return new TPipe(); },
         [](TElement* e) -> void* { return &static_cast<TPipe*>(e)->Loads[1].fil; }},
        {1142, -1, [] { return new TPipe(); },
         [](TElement* e) -> void* { return &static_cast<TPipe*>(e)->Delta2; }},
        {1160, -1, [] { return new TPipe(); }, [](TElement* e) -> void* { return &static_cast<TPipe*>(e)->Kub; }},
        {1155, -1, [] { return new TPipe(); }, [](TElement* e) -> void* { return &static_cast<TPipe*>(e)->Ksi0; }},
        {1184, -1, [] { return new TElbow(); }, [](TElement* e) -> void* { return &static_cast<TElbow*>(e)->R; }},
        {1240, -1, [] { return new TArmature(); },
         [](TElement* e) -> void* { return &static_cast<TArmature*>(e)->AllowedLoads[5]; }},
        {1263, 1, [] { return new TCompense(); },
         [](TElement* e) -> void* { return &static_cast<TCompense*>(e)->Stiffness[1].ShearX; }},
        {1289, -1, [] { return new TRigid(); }, [](TElement* e) -> void* { return &static_cast<TRigid*>(e)->Diso; }},
        {1294, -1, [] { return new TRigidRing(); },
         [](TElement* e) -> void* { return &static_cast<TRigidRing*>(e)->IK; }},
        {1299, -1, [] { return new TGround(); }, [](TElement* e) -> void* { return &static_cast<TGround*>(e)->GrnB; }},
        {1201, -1, [] { return new TTroinik(); },
         [](TElement* e) -> void* { return &static_cast<TTroinik*>(e)->Sst; }},
        {1208, 2, [] { return new TVessel(); },
         [](TElement* e) -> void* { return &static_cast<TVessel*>(e)->Stiffnesses.At(2).Values[5]; }},
        {1209, -1, [] { return new TCap(); }, [](TElement* e) -> void* { return &static_cast<TCap*>(e)->CapExist; }},
        {1325, -1, [] { return new TMertvOpor(); },
         [](TElement* e) -> void* { return &static_cast<TMertvOpor*>(e)->Pdop[4][1]; }},
        {1313, 1, [] { return new TMertvOpor(); },
         [](TElement* e) -> void* { return &static_cast<TMertvOpor*>(e)->Displacements.At(1).Values[4]; }},
        {1329, 2, [] { return new TNepodvOpor(); },
         [](TElement* e) -> void* { return &static_cast<TNepodvOpor*>(e)->Displacements.At(2).Values[2]; }},
        {1334, -1, [] { return new TNepodvOpor(); },
         [](TElement* e) -> void* { return &static_cast<TNepodvOpor*>(e)->Pdop[1][1]; }},
        {1345, -1, [] { return new TSlideOpor(); },
         [](TElement* e) -> void* { return &static_cast<TSlideOpor*>(e)->Ldop2; }},
        {1352, -1, [] { return new TNaprOpor(); },
         [](TElement* e) -> void* { return &static_cast<TNaprOpor*>(e)->PdopLatSta; }},
        {1423, 1, [] { return new TPodvesk(); },
         [](TElement* e) -> void* { return &static_cast<TPodvesk*>(e)->Disp.At(1).Values[2]; }},
        {1425, -1, [] { return new TPodvesk(); },
         [](TElement* e) -> void* { return &static_cast<TPodvesk*>(e)->Pdop[1]; }},
        {1360, 2, [] { return new TCommonOpor(); },
         [](TElement* e) -> void* { return &static_cast<TCommonOpor*>(e)->Stiffness.At(2).Values[4]; }},
        {1381, -1, [] { return new TCommonOpor(); },
         [](TElement* e) -> void* { return &static_cast<TCommonOpor*>(e)->Pdop[5][0]; }},
        {1387, -1, [] { return new TCommonOpor(); },
         [](TElement* e) -> void* { return &static_cast<TCommonOpor*>(e)->Ldop[2]; }},
        {1391, -1, [] { return new TPrug(); },
         [](TElement* e) -> void* { return &static_cast<TPrug*>(e)->RodLength; }},
        {1392, 2, [] { return new TPrug(); },
         [](TElement* e) -> void* { return &static_cast<TPrug*>(e)->OwnDisplacements.At(2).Values[2]; }},
        {1404, 1, [] { return new TPrug(); },
         [](TElement* e) -> void* { return &static_cast<TPrug*>(e)->SpringMaterials.At(1).ColdShearModulus; }},
        {1402, -1, [] { return new TPrug(); },
         [](TElement* e) -> void* { return &static_cast<TPrug*>(e)->TestTemperature; }},
        {1421, -1, [] { return new TUpOpor(); },
         [](TElement* e) -> void* { return &static_cast<TUpOpor*>(e)->TestState; }},
        {1410, -1, [] { return new TUpOpor(); },
         [](TElement* e) -> void* { return &static_cast<TUpOpor*>(e)->LateralFriction; }},
        {1406, 1, [] { return new TUpOpor(); },
         [](TElement* e) -> void* { return &static_cast<TUpOpor*>(e)->OwnDisplacements.At(1).Values[0]; }},
        {1428, -1, [] { return new TAmort(); }, [](TElement* e) -> void* { return &static_cast<TAmort*>(e)->AM[2]; }},
        {1505, 1, [] { return new TLinksOpor(); },
         [](TElement* e) -> void* { return &static_cast<TLinksOpor*>(e)->Displacements.At(1).Values[5]; }},
        {1523, -1, [] { return new TLinksOpor(); },
         [](TElement* e) -> void* { return &static_cast<TLinksOpor*>(e)->Links[1].Gap2; }},
        {1546, 2, [] { return new TLinksOpor(); },
         [](TElement* e) -> void* { return &static_cast<TLinksOpor*>(e)->Links[4].Pairs().At(2).Stiff; }},
        {1554, -1, [] { return new TLinksOpor(); },
         [](TElement* e) -> void* { return &static_cast<TLinksOpor*>(e)->Links[5].Oneway; }},
        {1483, 1, [] { return new TDamper(); },
         [](TElement* e) -> void* { return &static_cast<TDamper*>(e)->Link(4).Pairs().At(1).Damp; }},
        {1469, -1, [] { return new TDamper(); },
         [](TElement* e) -> void* { return &static_cast<TDamper*>(e)->Link(2).Dop2; }},
        {1439, -1, [] { return new TDamper(); }, [](TElement* e) -> void* { return &static_cast<TDamper*>(e)->Angle; }},
        {1566, 2, [] { return new TPower(); },
         [](TElement* e) -> void* { return &static_cast<TPower*>(e)->Values.At(2).Values[4]; }},
        {1575, -1, [] { return new TFlanc(); },
         [](TElement* e) -> void* { return &static_cast<TFlanc*>(e)->FlancPF; }},
        {1580, -1, [] { return new TRastag(); },
         [](TElement* e) -> void* { return &static_cast<TRastag*>(e)->RastagB; }},
        {1583, -1, [] { return new TAddStress(); },
         [](TElement* e) -> void* { return &static_cast<TAddStress*>(e)->AddStressSigRk; }},
        {1587, -1, [] { return new TMass(); }, [](TElement* e) -> void* { return &static_cast<TMass*>(e)->MassI2; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<TElement> element(c.make());
        // Must come before field is called: cases such as Loads[2] reach into the third variant's
        // record, which has to exist by then.
        element->SetVariantCount(3);
        const TQuantityInfo& row = RowOf(c.id);
        EXPECT_EQ(c.variant >= 0, row.IsPerVariant());
        void* through = element->GetValuePtr(&row, c.variant);
        // Equal addresses prove that block and offset lead to the named field. Comparing values
        // would not, as two neighbouring fields of a new element may hold the same value.
        EXPECT_EQ(c.field(element.get()), through);
        // Another variant's record holds another field.
        if (c.variant > 0) {
            // Guards against a row that ignores the variant index. Cases for variant 0 are left
            // out, because they would compare an address with itself.
            EXPECT_NE(through, element->GetValuePtr(&row, 0));
        }
    }
}

// Offsets mean something only within the owner class, so a row used on an element of another class
// must give null and not an address inside unrelated fields.
TEST_F(PropertyTableTest, ARowGivesNoAddressInAnElementOfAnotherClass)
{
    TPipe pipe;
    TSlideOpor slide;
    TElbow elbow;
    EXPECT_EQ(nullptr, slide.GetValuePtr(&RowOf(1131), -1));  // pipe diameter
    EXPECT_EQ(nullptr, pipe.GetValuePtr(&RowOf(1339), -1));   // sliding friction
    EXPECT_EQ(nullptr, pipe.GetValuePtr(&RowOf(1184), -1));   // elbow radius
    // The same row that a pipe refuses is served by an elbow, so the null above comes from the
    // class and not from the row.
    EXPECT_NE(nullptr, elbow.GetValuePtr(&RowOf(1184), -1));
    EXPECT_EQ(nullptr, pipe.GetValuePtr(&RowOf(1067), 3));    // no fourth variant
    // The two spring kinds share their base, not their rows.
    TPrug hanger;
    TUpOpor springSupport;
    EXPECT_EQ(nullptr, springSupport.GetValuePtr(&RowOf(1388), -1));
    EXPECT_EQ(nullptr, hanger.GetValuePtr(&RowOf(1411), -1));
    EXPECT_EQ(&hanger.ChainStiffness, hanger.GetValuePtr(&RowOf(1388), -1));
    // Assigning refuses a foreign row too and reports false, even though source and target are the
    // same pipe.
    EXPECT_FALSE(pipe.AssignValue(&RowOf(1339), &pipe, nullptr));
}

TEST_F(PropertyTableTest, SelectionCriteriaGoThroughTheFilterTemplate)
{
    const TQuantityInfo& friction = RowOf(1339);
    TSlideOpor matching;
    TSlideOpor other;
    // 0.25 is exact in binary, so the comparison with the criterion does not depend on rounding.
    matching.Ktr1 = 0.25f;
    other.Ktr1 = 0.4f;
    const float wanted = 0.25f;
    // The criterion comes either as text or as a number, and the unused one of the two arguments
    // is null. Here it is a pointer to a float, for the name below it is a string.
    ASSERT_TRUE(friction.filterTemplate->SetValue(&friction, nullptr, &wanted));
    EXPECT_TRUE(friction.IsGivenAt(-1));
    EXPECT_TRUE(matching.IsValueEqual(&friction));
    EXPECT_FALSE(other.IsValueEqual(&friction));
    // Stands for a selection with differing values. The criterion then counts as not given,
    // although one was stored just before.
    friction.MarkMixed();
    EXPECT_FALSE(friction.IsGivenAt(-1));

    const TQuantityInfo& name = RowOf(1001);
    ASSERT_TRUE(name.filterTemplate->SetValue(&name, "Сталь 20 с очень длинным названием, длиннее поля", nullptr));
    const char* stored = static_cast<const char*>(name.GetValuePtr(-1));
    // 39 characters and the terminating zero fill the 40 bytes.
    EXPECT_EQ(39u, std::strlen(stored)); // cut to the field's 40 bytes
    name.MarkMixed();
    // For a text the mixed state is a line feed in the first byte. stored still points into the
    // template, so it shows the change without a new lookup.
    EXPECT_EQ('\n', stored[0]);
}

TEST_F(PropertyTableTest, CopyingAPerVariantPropertyWritesEveryVariantFromTheSameVariant)
{
    const TQuantityInfo& pressure = RowOf(1067);
    TPipe source;
    TPipe target;
    source.SetVariantCount(3);
    target.SetVariantCount(3);
    // The source gets 1, 2 and 3, the target 9 throughout. Distinct values reveal a copy that
    // spreads one variant over all of them or skips one.
    for (int v = 0; v < 3; ++v) {
        source.Loads[v].P = 1.0f + static_cast<float>(v);
        target.Loads[v].P = 9.0f;
    }
    // The pattern template decides whether a property is copied at all. It is shared, so it is
    // cleared first and does not depend on what ran before.
    pressure.ClearPatternValue();
    EXPECT_FALSE(pressure.IsValueGiven());
    EXPECT_FALSE(target.AssignValue(&pressure, &source, nullptr)); // nothing picked to copy

    // Filling the pattern marks the property as picked. The values that reach the target below are
    // then those of the source, variant by variant.
    pressure.CopyToPattern(&source);
    ASSERT_TRUE(pressure.IsValueGiven());
    TUndoRecord undo;
    EXPECT_TRUE(target.AssignValue(&pressure, &source, &undo));
    for (int v = 0; v < 3; ++v)
        EXPECT_EQ(1.0f + static_cast<float>(v), target.Loads[v].P) << v;
    pressure.ClearPatternValue();

    // A value of the tee's own class is refused by a pipe.
    const TQuantityInfo& teeType = RowOf(1195);
    const std::int32_t type = 2;
    // Puts a value into the pattern directly, since the source is a pipe and has no such field.
    // With the property picked, the refusal below can only come from the class of the target.
    std::memcpy(teeType.GetPatternValuePtr(-1), &type, sizeof type);
    EXPECT_FALSE(target.AssignValue(&teeType, &source, nullptr));
    // Clears the shared pattern again, so that the tee type does not stay picked for later tests.
    teeType.ClearPatternValue();
}

TEST_F(PropertyTableTest, AMarkersNameIsCopiedWholeAsATextOfItsOwn)
{
    const TQuantityInfo& name = RowOf(1592);
    TMarker source;
    TMarker target;
    source.SetName("Опора у насоса 12");
    target.SetName("B");
    name.ClearPatternValue(); // unchecked in the copy dialog
    EXPECT_FALSE(name.IsValueGiven());
    TUndoRecord none;
    // With the name not picked the copy reports false, leaves the target alone and records nothing
    // to undo.
    EXPECT_FALSE(CopyQuantityValues(GetSegmentQuantityTable(), &source, &target, &none));
    EXPECT_TEXT_EQ("B", target.GetName());
    EXPECT_TRUE(none.IsEmpty());

    name.CopyToPattern(&source); // checked
    ASSERT_TRUE(name.IsValueGiven());
    TUndoRecord undo;
    EXPECT_TRUE(CopyQuantityValues(GetSegmentQuantityTable(), &source, &target, &undo));
    EXPECT_TEXT_EQ("Опора у насоса 12", target.GetName());
    // Compares the two pointers, so equal text at one shared address would fail.
    EXPECT_NE(source.GetName(), target.GetName()); // not the source's text itself
    // Renaming the source after the copy shows that the target does not depend on the source's
    // storage.
    source.SetName("C");
    EXPECT_TEXT_EQ("Опора у насоса 12", target.GetName());
    // One entry gives the old name back.
    ASSERT_EQ(1, undo.GetEntryCount());
    const TUndoEntry* entry = undo.GetEntries().First();
    EXPECT_EQ(UndoNameChanged, entry->kind);
    // The cast converts the marker to the base type the entry stores, so that both sides are
    // compared as pointers to the same base object.
    EXPECT_EQ(static_cast<CStdObject*>(&target), entry->object);
    EXPECT_STREQ("B", entry->GetData());
    // Leaves the shared pattern empty, as the test found it after its own first clearing.
    name.ClearPatternValue();
    EXPECT_FALSE(name.IsValueGiven());
}

TEST_F(PropertyTableTest, ValuesAreShownThroughTheirRows)
{
    TSlideOpor slide;
    slide.Ktr1 = 0.3f;
    slide.Oneway = 1;
    char text[64];
    // The number is followed by a space even when no unit comes after it, so the space belongs to
    // the expected text.
    EXPECT_STREQ("0.3 ", slide.FormatValue(&RowOf(1339), text, sizeof text)); // a real without unit
    EXPECT_TEXT_EQ("Да", slide.FormatValue(&RowOf(1341), text, sizeof text)); // the class's own text
    const std::uint32_t notGiven = NotGivenBits;
    // Copies the raw bits, as assigning the integer to the float would convert it to a large
    // ordinary number instead of the marker pattern.
    std::memcpy(&slide.Ktr1, &notGiven, sizeof notGiven);
    EXPECT_STREQ("", slide.FormatValue(&RowOf(1339), text, sizeof text));
}
