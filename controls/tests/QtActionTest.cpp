/*
 * Checks that an action's binding carries its texts and states onto the action, and that one
 * window's menu can drive the commands of another. Window builds a list with one bound command,
 * whose handlers count the runs and report canSave. A binding changes nothing on the action until
 * ApplyTo is called. The second test replaces the first window's own handlers with ones that
 * forward to the list that the active pointer names.
 */
#include <gtest/gtest.h>

#include "Cp1251Assert.h"
#include "QtAction.h"
#include "QtText.h"

namespace {

// Two model windows, each with its own list of the same commands.
struct Window {
    TActionList list;
    TQtAction* save;
    int executed = 0;
    bool canSave = true;

    Window()
    {
        save = list.AddAction("ActionSave", "Сохранить");
        save->SetHint("Сохранить проект");
        // Both handlers hold this, so a Window has to stay where it was built.
        NewActionBinding(
            *save, [this] { ++executed; }, [this](TActionBinding& b) { b.SetEnabled(canSave); });
    }
    // The body runs before the members are destroyed, so the list still holds its actions while
    // their bindings are freed.
    ~Window() { FreeActionBindings(list.Actions()); }
};

TEST(QtActionTest, BindingCopiesAndAppliesTheQActionState)
{
    Window w;
    TActionBinding* binding = w.save->GetBinding();
    ASSERT_NE(nullptr, binding);
    EXPECT_TEXT_EQ("Сохранить", binding->GetCaption());
    EXPECT_TEXT_EQ("Сохранить проект", binding->GetHint());
    EXPECT_EQ(0, binding->GetChecked());

    // An update that writes only Enabled keeps the design-time texts.
    w.canSave = false;
    binding->Update();
    binding->ApplyTo(*w.save);
    EXPECT_FALSE(w.save->isEnabled());
    EXPECT_TEXT_EQ("Сохранить", FromQString(w.save->text()));
    EXPECT_TEXT_EQ("Сохранить проект", FromQString(w.save->statusTip()));

    // The checked state is a number here: 2 shows as checked, 0 as unchecked.
    binding->SetChecked(2);
    binding->ApplyTo(*w.save);
    EXPECT_TRUE(w.save->isChecked());
    binding->SetChecked(0);
    binding->ApplyTo(*w.save);
    EXPECT_FALSE(w.save->isChecked());
    binding->SetCaption("Записать");
    binding->ApplyTo(*w.save);
    EXPECT_TEXT_EQ("Записать", FromQString(w.save->text()));
}

TEST(QtActionTest, TheMainMenuDrivesTheActiveWindow)
{
    Window first, second;
    // The handlers capture this pointer by reference, so setting it to null below takes effect at
    // their next call.
    TActionWindow* active = &second.list;
    // The menu's actions belong to the first window.
    first.save->OnExecute = [&](TQtAction& a) { ExecuteModelWindowAction(a, &first.list, active); };
    first.save->OnUpdate = [&](TQtAction& a) { UpdateModelWindowAction(a, &first.list, active); };
    first.save->trigger();
    EXPECT_EQ(0, first.executed);
    EXPECT_EQ(1, second.executed);

    second.canSave = false;
    first.list.UpdateAll();
    EXPECT_FALSE(first.save->isEnabled());
    second.canSave = true;
    first.list.UpdateAll();
    EXPECT_TRUE(first.save->isEnabled());

    // No model window active: disabled by the update, nothing runs.
    active = nullptr;
    first.list.UpdateAll();
    EXPECT_FALSE(first.save->isEnabled());
    first.save->trigger();
    EXPECT_EQ(1, second.executed);
    EXPECT_EQ(0, first.executed);
    EXPECT_EQ(first.save, first.list.FindAction("ActionSave"));
    EXPECT_EQ(nullptr, first.list.FindAction("ActionOpen"));
}

} // namespace
