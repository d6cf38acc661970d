/*
 * Tests one item of a header through its whole cycle: a value is set or loaded from a bound
 * variable, shown as text, checked when edited, and stored back. Real values live in stored units
 * and are shown divided by the item's factor, so many cases pair a factor with a precision. The
 * last test covers the header itself, which creates the items, keeps their order and searches
 * them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>

#include "Cp1251Assert.h"
#include "Item.h"

namespace {

// The item comes from the header's AddItem, so the header must stay alive while the reference is
// used.
CItem& RealItem(CHeader& header, float factor, int precision)
{
    CItem& item = *header.AddItem("Длина", isEdit, itReal, "м", factor);
    item.SetPrecision(precision);
    return item;
}

TEST(ItemTest, FormatRealShowsDisplayUnitsWithStoredDecimals)
{
    struct Case {
        float factor;
        int precision;
        float value;
        const char* text;
    } cases[] = {
        {1000, 1, 12.34f, "0.0123"}, {1, 2, 12.345f, "12.35"}, {1, -1, 12.345f, "12.345"},
        {1, 0, 2.5f, "3"},           {10, 0, 1234, "123.4"},   {1, -1, 1.0f / 3, "0.333333"},
        {1000, -1, 12340, "12.34"},  {1, 3, 2.5f, "2.5"},      {1, -1, RealNotGiven(), ""},
    };
    for (const auto& c : cases) {
        CHeader header;
        CItem& item = RealItem(header, c.factor, c.precision);
        EXPECT_EQ(c.text, item.FormatReal(c.value)) << c.value << " / " << c.factor;
    }
}

TEST(ItemTest, SetRealValueRoundsTheValueAndShowsTheUnroundedOne)
{
    CHeader header;
    CItem& item = RealItem(header, 1, 2);
    item.SetRealValue(12.345f);
    EXPECT_FLOAT_EQ(12.35f, item.GetRealValue());
    EXPECT_STREQ("12.35", item.GetText());
    EXPECT_FALSE(item.IsUndefined());
    item.SetRealValue(RealNotGiven());
    EXPECT_TRUE(item.IsUndefined());
    EXPECT_STREQ("", item.GetText());
    EXPECT_TRUE(IsRealNotGiven(item.GetRealValue()));
}

TEST(ItemTest, RealCheckConvertsToStoredUnitsAndTestsTheRange)
{
    CHeader header;
    CItem& item = RealItem(header, 1000, -1);
    // The last two arguments choose how the bounds count: 2 excludes the bound and 1 includes it,
    // as the message below spells out.
    item.SetRealRange(0, 10000, 2, 1);
    std::string message;
    // The typed 5 is multiplied by the factor 1000 before the range test, giving 5000. "20"
    // becomes 20000 and exceeds 10000, so range and message are both in stored units.
    EXPECT_TRUE(item.CheckText("5", nullptr, &message));
    EXPECT_FLOAT_EQ(5000, item.GetRealValue());
    EXPECT_FALSE(item.CheckText("20", nullptr, &message));
    EXPECT_TEXT_EQ("Нарушение диапазона\n0 < Значение <= 10000", message);
    EXPECT_FALSE(item.CheckText("5x", nullptr, &message));
    EXPECT_TEXT_EQ("Неверный формат вещественного числа!", message);
    // Neither rejected text has changed the value accepted before.
    EXPECT_FLOAT_EQ(5000, item.GetRealValue());

    // A value equal to the previous one passes whatever the range says.
    item.SetPrevValue(50000);
    EXPECT_TRUE(item.CheckText("50", nullptr, &message));
    EXPECT_FLOAT_EQ(50000, item.GetRealValue());
}

// With a target, a false result has two meanings: a message reports an error, while an empty
// message says there is nothing to write. The target 1.2345 already shows as 1.23 at two decimals,
// so typing 1.23 must not cost it its hidden digits.
TEST(ItemTest, RealCheckWithTargetWritesOnlyAVisibleChange)
{
    CHeader header;
    CItem& item = RealItem(header, 1, 2);
    float target = 1.2345f;
    std::string message = "old";
    EXPECT_FALSE(item.CheckText("1.23", &target, &message));
    EXPECT_EQ("", message);
    EXPECT_FLOAT_EQ(1.2345f, target);
    EXPECT_TRUE(item.CheckText("1.5", &target, &message));
    EXPECT_FLOAT_EQ(1.5f, target);
}

TEST(ItemTest, TheShownTextOfAValueReadsBackAsThatValueExactly)
{
    // Six digits of "%g" and the decimals of a precision would both change the value.
    struct Case {
        float factor;
        int precision;
        float value;
    } cases[] = {{1, -1, 1.2345678f}, {1000, -1, 12345.678f}, {1000, 1, 12.34f}, {1, -1, 1.0f / 3}};
    for (const auto& c : cases) {
        CHeader header;
        CItem& item = RealItem(header, c.factor, c.precision);
        item.SetRealValue(c.value);
        // Read back after setting, because SetRealValue may already have rounded: 12.34 with
        // precision 1 is kept as 12.3.
        const float stored = item.GetRealValue();
        const std::string shown = item.GetText();
        item.SetValueText(shown.c_str());
        // Bit patterns are compared, since a tolerant float comparison would hide the loss this
        // test looks for.
        EXPECT_EQ(std::bit_cast<uint32_t>(stored), std::bit_cast<uint32_t>(item.GetRealValue())) << shown;
        EXPECT_TRUE(item.CheckText(shown.c_str(), nullptr, nullptr));
        EXPECT_EQ(std::bit_cast<uint32_t>(stored), std::bit_cast<uint32_t>(item.GetRealValue())) << shown;
    }
    // A text typed anew is read as typed.
    CHeader header;
    CItem& item = RealItem(header, 1, -1);
    item.SetRealValue(1.2345678f);
    // 1.2346 differs from the shown text, so it is parsed and replaces the longer value.
    item.SetValueText("1.2346");
    EXPECT_FLOAT_EQ(1.2346f, item.GetRealValue());
}

TEST(ItemTest, IntegerCheckHandlesUndefinedRangeAndTarget)
{
    CHeader header;
    CItem& item = *header.AddItem("Число", isEdit, itInteger, nullptr, 1);
    std::string message;
    item.SetIntValue(IntNotGiven, true);
    EXPECT_TRUE(item.IsUndefined());
    EXPECT_STREQ("", item.GetText());
    // Empty text is accepted while the item is undefined; once that state is cleared, the same
    // text is a format error.
    EXPECT_TRUE(item.CheckText("", nullptr, &message));
    EXPECT_TRUE(item.IsUndefined());
    item.SetUndefined(false);
    EXPECT_FALSE(item.CheckText("", nullptr, &message));
    EXPECT_TEXT_EQ("Неверный формат целого числа!", message);

    // Here the lower bound is included and the upper one excluded, so 10 itself is refused.
    item.SetIntRange(1, 10, 1, 2);
    EXPECT_FALSE(item.CheckText("10", nullptr, &message));
    EXPECT_TEXT_EQ("Нарушение диапазона\n1 <= Значение < 10", message);
    EXPECT_TRUE(item.CheckText("7", nullptr, &message));
    EXPECT_EQ(7, item.GetIntValue());
    EXPECT_STREQ("7", item.GetText());

    int32_t target = 7;
    // The target already holds 7, so the result is false with the message cleared, as for reals.
    EXPECT_FALSE(item.CheckText("7", &target, &message));
    EXPECT_EQ("", message);
    EXPECT_TRUE(item.CheckText("3", &target, &message));
    EXPECT_EQ(3, target);
}

TEST(ItemTest, TextLimitAndBoundedCopies)
{
    CHeader header;
    CItem& item = *header.AddItem("Имя", isEdit, itText, nullptr, 1);
    std::string message;
    item.SetTextLimit(3);
    EXPECT_FALSE(item.CheckText("abcd", nullptr, &message));
    EXPECT_TEXT_EQ("Превышение допускаемого количества символов (3)!", message);
    item.SetTextLimit(0x7FFFFFFF);
    const std::string longText(300, 'x');
    EXPECT_TRUE(item.CheckText(longText.c_str(), nullptr, &message));

    // Without a limit the copy into the bound buffer still stops at its end.
    char buffer[8];
    // Filled with a visible character, so that a copy without its terminating null would show in
    // the comparison.
    std::memset(buffer, '#', sizeof buffer);
    char guard[4] = {'g', 'g', 'g', 0};
    // The size given here bounds later copies: 8 bytes hold seven characters and the null.
    item.SetData(buffer, sizeof buffer);
    item.StoreToData();
    EXPECT_STREQ("xxxxxxx", buffer);
    EXPECT_STREQ("ggg", guard);

    std::memset(buffer, 0, sizeof buffer);
    EXPECT_TRUE(item.CheckText("abc", buffer, &message));
    EXPECT_STREQ("abc", buffer);
    // The buffer already holds "abc", so there is no change to write.
    EXPECT_FALSE(item.CheckText("abc", buffer, &message));
    EXPECT_TRUE(item.CheckText(longText.c_str(), buffer, &message));
    EXPECT_STREQ("xxxxxxx", buffer);

    // A text target of unknown size receives nothing.
    char other[4] = "old";
    item.GetValueInto(other);
    EXPECT_STREQ("old", other);
}

// Each item type writes a variable of its own width: a float for reals, an int32_t for integers
// and colors, a single byte for yes/no. Binding a variable of another size would read or write the
// wrong bytes.
TEST(ItemTest, ValuesGoIntoTheBoundVariablesByType)
{
    CHeader header;
    float real = 2.5f;
    int32_t integer = 4;
    uint8_t flag = 0;
    int32_t color = 0;
    CItem& r = *header.AddItem("r", isEdit, itReal, nullptr, 1);
    CItem& i = *header.AddItem("i", isEdit, itInteger, nullptr, 1);
    CItem& y = *header.AddItem("y", isPickList, itYesNo, nullptr, 1);
    CItem& c = *header.AddItem("c", isButton, itColor, nullptr, 1);
    r.SetData(&real);
    i.SetData(&integer);
    y.SetData(&flag);
    c.SetData(&color);
    r.LoadFromData();
    i.LoadFromData();
    EXPECT_STREQ("2.5", r.GetText());
    EXPECT_STREQ("4", i.GetText());
    r.SetValueText("7.25");
    // SetValueText takes the leading digits and drops the rest, giving 12, unlike the real check
    // above, which refuses "5x".
    i.SetValueText("12abc");
    y.SetYesNo(true);
    EXPECT_STREQ("Да", y.GetText());
    c.SetColor(0x123456);
    // The setters change the items alone; the bound variables get their new values in this loop.
    for (CItem* item : {&r, &i, &y, &c})
        item->StoreToData();
    EXPECT_FLOAT_EQ(7.25f, real);
    EXPECT_EQ(12, integer);
    EXPECT_EQ(1, flag);
    EXPECT_EQ(0x123456, color);
}

TEST(ItemTest, NeedsCheckByTypeAndStyle)
{
    CHeader header;
    // Type and style decide together: an integer needs a check in an edit field but not in a pick
    // list, where the text is not typed freely.
    struct Case {
        int type, style;
        bool needs;
    } cases[] = {{itText, isEdit, true},      {itReal, isEdit, true},   {itInteger, isEdit, true},
                 {itInteger, isPickList, false}, {itNone, isEdit, false}, {itColor, isButton, false},
                 {itYesNo, isPickList, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.needs, header.AddItem("x", c.style, c.type, nullptr, 1)->NeedsCheck()) << c.type;
}

TEST(ItemTest, HeaderKeepsChildrenInOrderAndFindsThem)
{
    CHeader header;
    CItem* a = header.AddItem("a", isEdit, itReal, "мм", 10);
    CItem* b = header.AddItem("b", isEdit, itText, nullptr, 5);
    // The name is a duplicate on purpose: FindByName must return the first item that has it, and
    // it tells case apart.
    CItem* c = header.AddItem("a", isEdit, itInteger, nullptr, 1);
    EXPECT_EQ(3, header.GetCount());
    EXPECT_EQ(a, header.GetItem(0));
    EXPECT_EQ(c, header.GetItem(2));
    EXPECT_TRUE(a->GetExpressions());
    EXPECT_FALSE(c->GetExpressions());
    EXPECT_FLOAT_EQ(10, a->GetFactor());
    EXPECT_FLOAT_EQ(1, b->GetFactor()); // no units: the factor stays
    EXPECT_EQ(&header, b->GetParent());
    b->Id = 7;
    int data = 0;
    c->SetData(&data);
    EXPECT_EQ(a, header.FindByName("a"));
    EXPECT_EQ(nullptr, header.FindByName("A"));
    EXPECT_EQ(b, header.FindById(7));
    EXPECT_EQ(c, header.FindByData(&data));
    b->SetVisible(false);
    EXPECT_EQ(2, header.GetVisibleCount());
    // Setting the group on the header passes it on to its children.
    header.SetGroup(3);
    EXPECT_EQ(3, header.Group);
    EXPECT_EQ(3, c->Group);

    // Without units the new factor 99 is ignored and 10 stays, although the units themselves are
    // removed.
    a->SetUnits(nullptr, 99);
    EXPECT_FLOAT_EQ(10, a->GetFactor());
    EXPECT_EQ(nullptr, a->GetUnits());
}

} // namespace
