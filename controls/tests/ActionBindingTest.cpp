/*
 * Checks how commands reach a window through action bindings: the state a new binding starts with,
 * what an update writes back to the action, and which window's callbacks run. TFakeWindow supplies
 * named actions whose callbacks count their calls and report settings that a test chooses
 * beforehand. The model window handlers receive the sending action, its window and the active
 * window, and the tests vary the last to tell sender from target. The section window handlers
 * receive just the action; the final test sets the two kinds side by side.
 */
#include "ActionBinding.h"
#include "FakeAction.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A model window with its own actions, each bound to counters of its own.
class TFakeWindow : public TActionWindow {
public:
    ~TFakeWindow() override
    {
        std::vector<TAction*> list;
        for (auto& entry : Actions)
            list.push_back(entry.second.get());
        // The bindings go while the actions are still alive: the Actions map is destroyed after
        // this body has run.
        FreeActionBindings(list);
    }
    TAction* FindAction(const std::string& name) override
    {
        auto it = Actions.find(name);
        return it == Actions.end() ? nullptr : it->second.get();
    }
    // Use a name once per window. A second Add would destroy the first action and leave references
    // to it dangling. The callbacks capture this, so the window must stay where it is while its
    // bindings exist.
    TFakeAction& Add(const std::string& name, bool bind)
    {
        auto& action = Actions[name];
        action = std::make_unique<TFakeAction>(name);
        action->Caption = "Отменить";
        action->Hint = "Отмена последнего действия";
        if (bind)
            NewActionBinding(
                *action, [this] { ++Executed; },
                [this](TActionBinding& binding) {
                    ++Updated;
                    binding.SetEnabled(EnableCommand);
                    if (CheckValue >= 0)
                        binding.SetChecked(CheckValue);
                });
        return *action;
    }
    std::map<std::string, std::unique_ptr<TFakeAction>> Actions;
    int Executed = 0;
    int Updated = 0;
    bool EnableCommand = true;
    // Below zero, the update callback leaves the checked state alone; from zero up, the value goes
    // to SetChecked.
    int CheckValue = -1;
};

TEST(ActionBinding, DefaultAndActionState)
{
    TActionBinding empty;
    EXPECT_TRUE(empty.GetEnabled());
    EXPECT_EQ(0, empty.GetChecked());
    EXPECT_TRUE(empty.GetCaption().empty());
    empty.Execute(); // no operation: nothing happens
    empty.Update();

    TFakeAction action("UndoAction");
    action.Enabled = false;
    action.Visible = false;
    action.Checked = true;
    action.Caption = "Отменить";
    action.Hint = "Подсказка";
    // The action's fields are set before this call because the binding takes its starting state
    // from them. Null callbacks are accepted.
    TActionBinding* binding = NewActionBinding(action, nullptr, nullptr);
    EXPECT_EQ(binding, action.Binding);
    EXPECT_FALSE(binding->GetEnabled());
    EXPECT_FALSE(binding->GetVisible());
    EXPECT_EQ(1, binding->GetChecked());
    EXPECT_EQ("Отменить", binding->GetCaption());
    EXPECT_EQ("Подсказка", binding->GetHint());

    // A second binding replaces the first, which goes with it (the leak
    // check of the sanitizer run sees one left behind).
    TActionBinding* second = NewActionBinding(action, nullptr, nullptr);
    EXPECT_EQ(second, action.Binding);
    FreeActionBindings({&action});
    EXPECT_EQ(nullptr, action.Binding);
}

TEST(ActionBinding, AccessorsAndApplyOrder)
{
    TActionBinding binding;
    // The return value is the flag just set, while GetChecked reports it as 1 or 0.
    EXPECT_TRUE(binding.SetCheckedFlag(true));
    EXPECT_EQ(1, binding.GetChecked());
    EXPECT_FALSE(binding.SetCheckedFlag(false));
    EXPECT_EQ(0, binding.GetChecked());
    binding.SetCaption("Повторить");
    // Giving a binding its own text back must leave that text unchanged.
    binding.SetCaption(binding.GetCaption());
    EXPECT_EQ("Повторить", binding.GetCaption());
    binding.SetHint(binding.GetHint());
    EXPECT_EQ("", binding.GetHint());
}

TEST(ActionBinding, UpdateKeepsTheDesignTimeTextsAndChecksAnyNonZero)
{
    TFakeWindow window;
    TFakeAction& action = window.Add("UndoAction", true);
    for (int value : {2, 0, 1, -5}) {
        window.CheckValue = value;
        // The window is both sender and active window here. A value of 2 must arrive in the action
        // as true and 0 as false, while the callback sets no texts, so those of Add remain.
        UpdateModelWindowAction(action, &window, &window);
        EXPECT_EQ(value != 0, action.Checked) << value;
        EXPECT_EQ("Отменить", action.Caption);
        EXPECT_EQ("Отмена последнего действия", action.Hint);
    }
    // From here the callback writes just the enabled state, so Checked still holds what the loop
    // left.
    window.CheckValue = -1;
    window.EnableCommand = false;
    UpdateModelWindowAction(action, &window, &window);
    EXPECT_FALSE(action.Enabled);
    window.EnableCommand = true;
    UpdateModelWindowAction(action, &window, &window);
    EXPECT_TRUE(action.Enabled);
    // Fields the update does not write keep their last value.
    EXPECT_TRUE(action.Checked);
}

TEST(ActionBinding, WithoutActiveModelWindowEveryCommandIsDisabledAndDoesNothing)
{
    TFakeWindow window;
    TFakeAction& action = window.Add("UndoAction", true);
    // The action is bound, yet with a null active window neither callback may run; the zero
    // counters below show it.
    ExecuteModelWindowAction(action, &window, nullptr);
    UpdateModelWindowAction(action, &window, nullptr);
    EXPECT_EQ(0, window.Executed);
    EXPECT_EQ(0, window.Updated);
    EXPECT_FALSE(action.Enabled);
    EXPECT_EQ("Отменить", action.Caption);
}

TEST(ActionBinding, TheMenuOfOneWindowDrivesTheActiveWindow)
{
    TFakeWindow menuWindow;
    TFakeWindow active;
    TFakeAction& menuAction = menuWindow.Add("UndoAction", true);
    active.Add("UndoAction", true);
    // Reaches the active window's binding only when its update callback runs, so the execute call
    // below comes before it takes effect.
    active.EnableCommand = false;

    ExecuteModelWindowAction(menuAction, &menuWindow, &active);
    EXPECT_EQ(0, menuWindow.Executed);
    EXPECT_EQ(1, active.Executed);

    // The state found on the active window goes to the sender.
    UpdateModelWindowAction(menuAction, &menuWindow, &active);
    EXPECT_EQ(1, active.Updated);
    EXPECT_FALSE(menuAction.Enabled);
    // The active window's own action stays enabled, although its callback supplied the false that
    // disabled the sender.
    EXPECT_TRUE(active.Actions["UndoAction"]->Enabled);

    // A command the active window does not have, or has unbound, is disabled.
    TFakeAction& other = menuWindow.Add("RedoAction", true);
    UpdateModelWindowAction(other, &menuWindow, &active);
    EXPECT_FALSE(other.Enabled);
    // The active window has this action but no binding for it, unlike RedoAction, which it lacks
    // altogether.
    active.Add("FindSEAction", false);
    TFakeAction& find = menuWindow.Add("FindSEAction", true);
    UpdateModelWindowAction(find, &menuWindow, &active);
    ExecuteModelWindowAction(find, &menuWindow, &active);
    EXPECT_FALSE(find.Enabled);
    // Still 1 from the first execute call, so the unbound command ran nothing.
    EXPECT_EQ(1, active.Executed);
}

TEST(ActionBinding, UnboundActionUnderTheTwoKindsOfHandler)
{
    TFakeWindow window;
    TFakeAction& action = window.Add("MoveSEAction", false);
    UpdateSectionWindowAction(action);
    ExecuteSectionWindowAction(action);
    // For an unbound action the section handlers change nothing, whereas the model window update
    // disables it.
    EXPECT_TRUE(action.Enabled);
    UpdateModelWindowAction(action, &window, &window);
    EXPECT_FALSE(action.Enabled);

    TFakeAction& bound = window.Add("AddSEAction", true);
    window.EnableCommand = false;
    UpdateSectionWindowAction(bound);
    // The command runs although the update has just disabled the action: this handler does not
    // test the enabled state.
    ExecuteSectionWindowAction(bound);
    EXPECT_FALSE(bound.Enabled);
    EXPECT_EQ(1, window.Updated);
    EXPECT_EQ(1, window.Executed);
}

} // namespace
