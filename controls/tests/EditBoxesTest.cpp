/*
 * Types into TFloatEdit, TIntEdit and TEditEx as a user would and checks the text, the value, the
 * beeps and the confirmations that follow. A typed text passes the key filter first; Enter or loss
 * of focus then makes the box check it, and the value changes when the check succeeds. Values and
 * limits are in base units, while the text is in display units, a factor apart. Tables hold the
 * key sequences, and a fresh fixture per case keeps counts and values from leaking into the next.
 */
#include <QTest>
#include <QLabel>
#include <QWidget>
#include <bit>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "Cp1251Assert.h"
#include "EditEx.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "Item.h"
#include "QtText.h"
#include "RecordingDialogs.h"
#include "UnitGroup.h"

namespace {

// ByNothing leaves the typed text unconfirmed, which shows what the key filter alone does.
enum Confirm { ByNothing, ByEnter, ByFocusLoss };

// A shown parent holding the box, the recording dialogs and a count of confirmations.
template <typename Edit> struct EditFixture {
    TRecordingDialogs dialogs;
    // Has to be declared before edit, whose initializer passes it as the parent; it also deletes
    // the box.
    QWidget parent;
    Edit* edit;
    int returns = 0;

    explicit EditFixture(bool withHandler = true) : edit(new Edit(&parent))
    {
        parent.resize(300, 100);
        edit->setGeometry(10, 10, 120, 24);
        parent.show();
        if (withHandler)
            edit->OnReturn = [this](QObject* sender) {
                EXPECT_EQ(edit, sender);
                ++returns;
            };
    }

    void Type(const char* keys, bool clearFirst = true)
    {
        if (clearFirst)
            edit->clear();
        QTest::keyClicks(edit, ToQString(keys));
    }

    void Do(Confirm how)
    {
        if (how == ByEnter) {
            QTest::keyClick(edit, Qt::Key_Return);
        } else if (how == ByFocusLoss) {
            // The event is sent directly, so the test does not depend on the window holding the
            // keyboard focus.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &out);
        }
    }
};

// Compares floats by their bits: stricter than EXPECT_FLOAT_EQ, and usable for a NaN too, which is
// unequal to itself under ==.
uint32_t Bits(float v)
{
    return std::bit_cast<uint32_t>(v);
}

// One key sequence with its expected outcome. The fields initial and value are in base units, keys
// and text in display units, and returns counts the confirmations that reached OnReturn.
struct FloatCase {
    const char* what;
    int precision;
    int measure; // -1 none, 1 metres over millimetres
    bool transcriptor;
    TLimType low, high;
    float initial;
    const char* keys; // null: the text is left as the box wrote it
    Confirm how;
    const char* text;
    float value;
    int returns, beeps;
};

// With metres over millimetres, a typed 0.01234 is 12.34 in base units and is stored as 12.3 at
// precision 1, while the text stays as typed. An untouched text is not read back: 12.34 is shown
// as 0.0123, which would give 12.3, yet the value remains 12.34. The default range runs strictly
// from 0 to 0 and so rejects the 5 without a beep; the other cases switch both limits off.
const FloatCase FloatCases[] = {
    {"comma arrives as a point", -1, -1, false, ltNone, ltNone, 7, "1,5", ByEnter, "1.5", 1.5f, 1, 0},
    {"a letter beeps and is dropped", -1, -1, false, ltNone, ltNone, 7, "1x2", ByEnter, "12", 12, 1, 1},
    {"E passes", -1, -1, false, ltNone, ltNone, 7, "1e3", ByEnter, "1e3", 1000, 1, 0},
    {"brackets need expressions", -1, -1, false, ltNone, ltNone, 7, "(1", ByNothing, "1", 7, 0, 1},
    {"an expression becomes its value", -1, -1, true, ltNone, ltNone, 7, "(2+3)*2", ByEnter, "10", 10, 1, 0},
    {"a bad expression restores", -1, -1, true, ltNone, ltNone, 7, "2+", ByEnter, "7", 7, 0, 0},
    {"default range rejects silently", -1, -1, false, ltStrict, ltStrict, 7, "5", ByEnter, "7", 7, 0, 0},
    {"focus loss confirms", -1, -1, false, ltNone, ltNone, 7, "3", ByFocusLoss, "3", 3, 1, 0},
    {"rounded in base units", 1, 1, false, ltNone, ltNone, 12.34f, "0.01234", ByEnter, "0.01234", 12.3f, 1, 0},
    {"typing alone keeps the value", -1, -1, false, ltNone, ltNone, 7, "9", ByNothing, "9", 7, 0, 0},
    // Passing through a box leaves its value exactly as it was.
    {"six digits pass through", -1, -1, false, ltNone, ltNone, 1.2345678f, nullptr, ByEnter, "1.23457", 1.2345678f, 1, 0},
    {"decimals pass through", 1, 1, false, ltNone, ltNone, 12.34f, nullptr, ByFocusLoss, "0.0123", 12.34f, 1, 0},
    {"metres pass through", -1, 1, false, ltNone, ltNone, 12345.678f, nullptr, ByEnter, "12.3457", 12345.678f, 1, 0},
};

TEST(EditBoxesTest, FloatEditKeySequencesAndConfirmations)
{
    for (const auto& c : FloatCases) {
        EditFixture<TFloatEdit> f;
        TFloatEdit& e = *f.edit;
        // A line holds the factor and then the unit. The measure is chosen before SetValue, so the
        // first text is already written in that unit.
        e.SetMeasures({"1 мм", "1000 м"});
        if (c.measure >= 0)
            e.SetMeasureIndex(c.measure);
        e.Precision = c.precision;
        e.Transcriptor = c.transcriptor;
        e.RestrictionMin = c.low;
        e.RestrictionMax = c.high;
        e.SetValue(c.initial);
        if (c.keys)
            f.Type(c.keys);
        f.Do(c.how);
        EXPECT_TEXT_EQ(c.text, e.GetText()) << c.what;
        EXPECT_EQ(Bits(c.value), Bits(e.GetValue())) << c.what << ": " << e.GetValue();
        EXPECT_EQ(c.returns, f.returns) << c.what;
        EXPECT_EQ(c.beeps, f.dialogs.Beeps) << c.what;
        EXPECT_TRUE(f.dialogs.Messages.empty()) << c.what;
    }
}

// With no OnReturn to call, Enter gives one beep and the value is still 0.
TEST(EditBoxesTest, FloatEditEnterWithoutHandlerBeeps)
{
    EditFixture<TFloatEdit> f(false);
    f.Type("5");
    f.Do(ByEnter);
    EXPECT_EQ(1, f.dialogs.Beeps);
    EXPECT_FLOAT_EQ(0, f.edit->GetValue());
}

TEST(EditBoxesTest, FloatEditRangeMessagesShowDisplayUnits)
{
    struct Case {
        TLimType low, high;
        const char* message;
    } cases[] = {
        {ltStrict, ltStrict, "Нарушение диапазона ввода\n0 < Значение < 10! м"},
        {ltNonStrict, ltStrict, "Нарушение диапазона ввода\n0 <= Значение < 10! м"},
        {ltStrict, ltNonStrict, "Нарушение диапазона ввода\n0 < Значение <= 10! м"},
        {ltNonStrict, ltNonStrict, "Нарушение диапазона ввода\n0 <= Значение <= 10! м"},
        {ltStrict, ltNone, "Нарушение диапазона ввода\nЗначение > 0! м"},
        {ltNonStrict, ltNone, "Нарушение диапазона ввода\nЗначение >= 0! м"},
        {ltNone, ltStrict, "Нарушение диапазона ввода\nЗначение < 10! м"},
        {ltNone, ltNonStrict, "Нарушение диапазона ввода\nЗначение <= 10! м"},
    };
    for (const auto& c : cases) {
        EditFixture<TFloatEdit> f;
        TFloatEdit& e = *f.edit;
        e.SetMeasures({"1 мм", "1000 м"});
        e.SetMeasureIndex(1);
        e.MinValue = 0;
        // The limits are in millimetres, and the message divides them by the factor: 10000 / 1000
        // appears as 10.
        e.MaxValue = 10000;
        e.RestrictionMin = c.low;
        e.RestrictionMax = c.high;
        e.SetValue(5000);
        // Picks a text outside the limit in force: 20 m is 20000 and above the maximum, and where
        // there is no maximum, -1 lies below the minimum.
        e.SetText(c.high == ltNone ? "-1" : "20");
        std::string message;
        EXPECT_FALSE(e.CheckValue(false, &message));
        EXPECT_TEXT_EQ(c.message, message);
        EXPECT_FLOAT_EQ(5000, e.GetValue());
    }
    // Without a unit the message ends in the exclamation mark and a blank.
    EditFixture<TFloatEdit> f;
    f.edit->SetText("1");
    std::string message;
    // With true the message is also shown in a dialog and the text is selected for retyping. With
    // false, as above, it is just handed back.
    EXPECT_FALSE(f.edit->CheckValue(true, &message));
    EXPECT_TEXT_EQ("Нарушение диапазона ввода\n0 < Значение < 0! ", message);
    ASSERT_EQ(1u, f.dialogs.Messages.size());
    EXPECT_TEXT_EQ(message, f.dialogs.Messages[0].text);
    EXPECT_EQ("Kestrune", f.dialogs.Messages[0].caption);
    EXPECT_EQ(mbOk | mbIconWarning, f.dialogs.Messages[0].flags);
    EXPECT_EQ(f.edit->text(), f.edit->selectedText());
}

TEST(EditBoxesTest, FloatEditCheckValueFormatUndefinedAndDisabled)
{
    EditFixture<TFloatEdit> f;
    TFloatEdit& e = *f.edit;
    e.RestrictionMin = e.RestrictionMax = ltNone;
    std::string message;
    e.SetText("");
    EXPECT_FALSE(e.CheckValue(false, &message));
    EXPECT_TEXT_EQ("Необходимо задать значение", message);
    // With Undefine set, an empty text is valid and stands for the value not given. Setting that
    // value again shows an empty text, so it survives the round trip.
    e.Undefine = true;
    EXPECT_TRUE(e.CheckValue(false, &message));
    EXPECT_EQ(RealNotGivenBits, Bits(e.GetValue()));
    e.SetValue(e.GetValue());
    EXPECT_EQ("", e.GetText());
    e.SetText("1..2");
    EXPECT_FALSE(e.CheckValue(false, &message));
    EXPECT_TEXT_EQ("Неверный формат вещественного числа", message);

    e.SetValue(4);
    // The text could not be read as a number, so success below means that it was not checked. A
    // disabled box, a disabled parent and a hidden box pass this way, and the value remains 4.
    e.SetText("junk");
    e.setEnabled(false);
    EXPECT_TRUE(e.CheckValue(true, &message));
    e.setEnabled(true);
    f.parent.setEnabled(false);
    EXPECT_TRUE(e.CheckValue(true, &message));
    f.parent.setEnabled(true);
    e.hide();
    EXPECT_TRUE(e.CheckValue(true, &message));
    EXPECT_FLOAT_EQ(4, e.GetValue());
    EXPECT_TRUE(f.dialogs.Messages.empty());
}

TEST(EditBoxesTest, FloatEditShownTextTypedBackAfterAnotherValue)
{
    EditFixture<TFloatEdit> f;
    TFloatEdit& e = *f.edit;
    e.RestrictionMin = e.RestrictionMax = ltNone;
    e.SetValue(1);
    // An untouched text keeps its value without being read. That must end once another value is
    // confirmed, or the 1 set below would leave 0 in place.
    e.SetText("0");
    ASSERT_TRUE(e.CheckValue(false, nullptr));
    EXPECT_FLOAT_EQ(0, e.GetValue());
    // The text first shown, typed again, is read again rather than standing
    // for the value it once showed.
    e.SetText("1");
    ASSERT_TRUE(e.CheckValue(false, nullptr));
    EXPECT_FLOAT_EQ(1, e.GetValue());
}

TEST(EditBoxesTest, FloatEditUnitLabelFollowsTheMeasure)
{
    EditFixture<TFloatEdit> f;
    TFloatEdit& e = *f.edit;
    e.SetMeasures({"1 мм", "1000 м", "no number"});
    e.SetMeasureIndex(1);
    EXPECT_FLOAT_EQ(1000, e.GetMeasureFactor());
    ASSERT_NE(nullptr, e.GetUnitLabel());
    EXPECT_TEXT_EQ("м", FromQString(e.GetUnitLabel()->text()));
    EXPECT_TRUE(e.GetUnitLabel()->isVisible());
    // The label stands 5 pixels right of the box and 2 below its top: 10 + 120 + 5 = 135 and 10 +
    // 2 = 12. After the move y is 60 + 2 = 62.
    EXPECT_EQ(10 + 120 + 5, e.GetUnitLabel()->x());
    EXPECT_EQ(12, e.GetUnitLabel()->y());
    // Where a layout moves or widens the edit, the unit goes with it.
    e.setGeometry(40, 60, 90, e.height());
    EXPECT_EQ(40 + 90 + 5, e.GetUnitLabel()->x());
    EXPECT_EQ(62, e.GetUnitLabel()->y());
    // A line without a number leaves factor and unit alone.
    e.SetMeasureIndex(2);
    EXPECT_FLOAT_EQ(1000, e.GetMeasureFactor());
    // Index -1 hides the unit but keeps the last factor, so the value is still converted by 1000.
    e.SetMeasureIndex(-1);
    EXPECT_FALSE(e.GetUnitLabel()->isVisible());
    EXPECT_FLOAT_EQ(1000, e.GetMeasureFactor());
    CUnitGroup group;
    group.SetCount(2);
    group.SetUnit(0, 1, "мм");
    group.SetUnit(1, 10, "см");
    group.SetCurrent(1);
    e.SetUnitGroup(group);
    EXPECT_FLOAT_EQ(10, e.GetMeasureFactor());
    EXPECT_TEXT_EQ("см", FromQString(e.GetUnitLabel()->text()));
    EXPECT_TRUE(e.GetUnitLabel()->isVisible());
    e.SetVisibleWithLabel(false);
    EXPECT_FALSE(e.isVisible());
    EXPECT_FALSE(e.GetUnitLabel()->isVisible());
}

struct IntCase {
    const char* what;
    int32_t min, max;
    const char* keys;
    Confirm how;
    const char* text;
    int32_t value;
    int returns, beeps;
};

// Equal limits of 0 mean no range here, unlike in the float box, where they reject the 5. The
// limits are inclusive: 10 passes in 0 to 10, and 11 brings back the initial 5. Without a
// confirmation, the text 15 leaves the value at 5.
const IntCase IntCases[] = {
    {"digits and signs pass", 0, 0, "-12", ByEnter, "-12", -12, 1, 0},
    {"no range accepts any", 0, 0, "99999", ByEnter, "99999", 99999, 1, 0},
    {"a letter and a comma beep", 0, 0, "1a,2", ByEnter, "12", 12, 1, 2},
    {"a point beeps", 0, 0, "1.5", ByNothing, "15", 5, 0, 1},
    {"out of range restores", 0, 10, "11", ByEnter, "5", 5, 0, 0},
    {"in range by focus loss", 0, 10, "10", ByFocusLoss, "10", 10, 1, 0},
};

TEST(EditBoxesTest, IntEditKeySequencesAndConfirmations)
{
    for (const auto& c : IntCases) {
        EditFixture<TIntEdit> f;
        f.edit->MinValue = c.min;
        f.edit->MaxValue = c.max;
        f.edit->SetValue(5);
        f.Type(c.keys);
        f.Do(c.how);
        EXPECT_TEXT_EQ(c.text, f.edit->GetText()) << c.what;
        EXPECT_EQ(c.value, f.edit->GetValue()) << c.what;
        EXPECT_EQ(c.returns, f.returns) << c.what;
        EXPECT_EQ(c.beeps, f.dialogs.Beeps) << c.what;
    }
    // No clipboard keys in the integer box.
    EditFixture<TIntEdit> f;
    QTest::keyClick(f.edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(1, f.dialogs.Beeps);
}

TEST(EditBoxesTest, IntEditMessagesAndUndefined)
{
    EditFixture<TIntEdit> f;
    TIntEdit& e = *f.edit;
    e.MinValue = 0;
    e.MaxValue = 10;
    std::string message;
    e.SetText("11");
    EXPECT_FALSE(e.CheckValue(true, &message));
    EXPECT_TEXT_EQ("Нарушение диапазона ввода [0 ,10]", message);
    ASSERT_EQ(1u, f.dialogs.Messages.size());
    e.SetText("1x");
    EXPECT_FALSE(e.CheckValue(false, &message));
    EXPECT_TEXT_EQ("Неверный формат целого числа", message);
    e.SetText("");
    EXPECT_FALSE(e.CheckValue(false, &message));
    EXPECT_TEXT_EQ("Необходимо задать значение", message);
    e.Undefine = true;
    EXPECT_TRUE(e.CheckValue(false, &message));
    EXPECT_EQ(IntNotGiven, e.GetValue());
    // Gives the box a text first, so that the empty text afterwards shows that IntNotGiven cleared
    // it.
    e.SetValue(3);
    e.SetValue(IntNotGiven);
    EXPECT_EQ("", e.GetText());
}

// SetValue here rounds the stored value itself, 12.34 to 12.3, where TFloatEdit keeps it. The
// shown decimals are the precision plus the digits the factor shifts: precision 1 with factor 1000
// gives four, 0.0123. Precision -1 stores the value unrounded, even where the text shows 1234568
// for 1234567.8.
TEST(EditBoxesTest, EditExSetValueRoundsAndShowsTheDecimalsOfTheOtherBoxes)
{
    struct Case {
        float factor;
        int precision;
        float value;
        const char* text;
        float stored;
    } cases[] = {
        {1, 2, 12.345f, "12.35", 12.35f},
        {1, -1, 12.345f, "12.345", 12.345f},
        {1000, 1, 12.34f, "0.0123", 12.3f},
        // Precision 0 in millimetres still shows the millimetres of a metre value.
        {1000, 0, 1234, "1.234", 1234},
        {1, -1, 1234567.8f, "1234568", 1234567.8f},
    };
    for (const auto& c : cases) {
        EditFixture<TEditEx> f;
        f.edit->SetFactor(c.factor);
        f.edit->Precision = c.precision;
        f.edit->SetValue(c.value);
        EXPECT_EQ(c.text, f.edit->GetText()) << c.value;
        EXPECT_FLOAT_EQ(c.stored, f.edit->GetValue()) << c.value;
    }
    EditFixture<TEditEx> f;
    f.edit->SetValue(RealNotGiven());
    EXPECT_EQ("", f.edit->GetText());
    EXPECT_EQ(RealNotGivenBits, Bits(f.edit->GetValue()));
}

TEST(EditBoxesTest, EditExFilterEnterAndTab)
{
    struct Case {
        bool numLock, transcriptor, handler;
        const char* keys;
        const char* text;
        int beeps;
    } cases[] = {
        {true, false, true, "(1", "1", 1},   {true, true, true, "(1+2)*3", "(1+2)*3", 0},
        {true, false, true, "1,5", "1.5", 0}, {false, false, true, "1,5", "1,5", 0},
        {true, false, true, "a1", "1", 1},
    };
    for (const auto& c : cases) {
        EditFixture<TEditEx> f(c.handler);
        f.edit->NumLock = c.numLock;
        f.edit->Transcriptor = c.transcriptor;
        f.Type(c.keys);
        EXPECT_EQ(c.text, f.edit->GetText()) << c.keys;
        EXPECT_EQ(c.beeps, f.dialogs.Beeps) << c.keys;
    }

    EditFixture<TEditEx> with;
    with.Type("12");
    with.Do(ByEnter);
    EXPECT_EQ(1, with.returns);
    EXPECT_EQ(0, with.dialogs.Beeps);
    with.Do(ByFocusLoss);
    EXPECT_EQ(2, with.returns);
    // Tab confirms first, then raises OnPressTab; it does not move the focus.
    std::vector<int> returnsAtTab;
    // Notes the number of confirmations at the moment of the call. Enter and the focus loss made
    // two, so 3 and 4 show that Tab and Backtab confirmed before the handler ran.
    with.edit->OnPressTab = [&](QObject*) { returnsAtTab.push_back(with.returns); };
    QTest::keyClick(with.edit, Qt::Key_Tab);
    EXPECT_FALSE(with.edit->TabWithShift());
    QTest::keyClick(with.edit, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(with.edit->TabWithShift());
    EXPECT_EQ((std::vector<int>{3, 4}), returnsAtTab);

    EditFixture<TEditEx> without(false);
    without.Do(ByEnter);
    EXPECT_EQ(1, without.dialogs.Beeps);
    with.edit->setEnabled(false);
    with.Do(ByFocusLoss);
    // A disabled box does not confirm when it loses the focus, so the count stays at 4.
    EXPECT_EQ(4, with.returns);
}

TEST(EditBoxesTest, EditExEvaluatesOnlyWithExpressionsInAnEnabledBox)
{
    EditFixture<TEditEx> f;
    f.edit->SetText("(1+2)*3");
    f.edit->EvaluateText();
    EXPECT_EQ("(1+2)*3", f.edit->GetText());
    f.edit->Transcriptor = true;
    f.edit->EvaluateText();
    EXPECT_EQ("9", f.edit->GetText());
    // The evaluator does not take a sign right after an operator, and a text it cannot calculate
    // is left as it was.
    f.edit->SetText("2*-3");
    f.edit->EvaluateText();
    EXPECT_EQ("2*-3", f.edit->GetText());
    f.edit->SetText("1+1");
    f.edit->setEnabled(false);
    f.edit->EvaluateText();
    EXPECT_EQ("1+1", f.edit->GetText());
}

} // namespace
