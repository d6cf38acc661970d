/*
 * Ties window commands to pairs of operations and dispatches their events. A binding copies its
 * action's state when made; the update operation may change that copy, and ApplyTo then pushes it
 * into an action. The model-window handlers look up the binding on the active window, the
 * section-window ones take the sender's own. Bindings from NewActionBinding are owned through the
 * action's slot, which is cleared before a delete.
 */
#include "ActionBinding.h"

#include <memory>
#include <utility>

TActionBinding::TActionBinding(TAction& action, TExecuteOperation execute, TUpdateOperation update)
    : ExecuteOperation(std::move(execute)), UpdateOperation(std::move(update))
{
    ReadFromAction(action);
    action.SetBinding(this);
}

void TActionBinding::ReadFromAction(const TAction& action)
{
    Enabled = action.GetEnabled();
    Visible = action.GetVisible();
    Checked = action.GetChecked() ? 1 : 0;
    Caption = action.GetCaption();
    Hint = action.GetHint();
}

void TActionBinding::ApplyTo(TAction& action) const
{
    action.SetEnabled(Enabled);
    action.SetVisible(Visible);
    // Any nonzero value counts as checked: a 2 stored by SetChecked is applied as true and would
    // be read back as 1.
    action.SetChecked(Checked != 0);
    action.SetCaption(Caption);
    action.SetHint(Hint);
}

void TActionBinding::Execute()
{
    if (ExecuteOperation)
        ExecuteOperation();
}

void TActionBinding::Update()
{
    if (UpdateOperation)
        UpdateOperation(*this);
}

TActionBinding* NewActionBinding(TAction& action, TActionBinding::TExecuteOperation execute,
                                 TActionBinding::TUpdateOperation update)
{
    // Binding again replaces: the record the action had goes with it.
    TActionBinding* earlier = action.GetBinding();
    action.SetBinding(nullptr);
    auto binding = std::make_unique<TActionBinding>(action, std::move(execute), std::move(update));
    // The constructor has already put the new binding in the slot, so the action no longer leads
    // to this one.
    delete earlier;
    return binding.release();
}

void FreeActionBindings(const std::vector<TAction*>& actions)
{
    for (std::size_t i = 0; i < actions.size(); ++i) {
        TAction* action = actions[i];
        if (action == nullptr)
            continue;
        TActionBinding* binding = action->GetBinding();
        if (binding == nullptr)
            continue;
        // Untied before the delete, so an action listed twice is found unbound the second time and
        // its binding is deleted once.
        action->SetBinding(nullptr);
        delete binding;
    }
}

namespace {
// Steps 1 to 3 of both model-window handlers: the binding that the command of
// the sender's name has on the active model window, or null.
TActionBinding* FindDispatchBinding(TAction& sender, TActionWindow* owner, TActionWindow* active)
{
    // An unbound sender gets null even when the active window has a binding under that name.
    if (sender.GetBinding() == nullptr || active == nullptr)
        return nullptr;
    if (active == owner)
        return sender.GetBinding();
    TAction* found = active->FindAction(sender.GetName());
    return found != nullptr ? found->GetBinding() : nullptr;
}
} // namespace

void ExecuteModelWindowAction(TAction& sender, TActionWindow* owner, TActionWindow* active)
{
    if (TActionBinding* binding = FindDispatchBinding(sender, owner, active))
        binding->Execute();
}

void UpdateModelWindowAction(TAction& sender, TActionWindow* owner, TActionWindow* active)
{
    TActionBinding* binding = FindDispatchBinding(sender, owner, active);
    if (binding == nullptr) {
        sender.SetEnabled(false);
        return;
    }
    binding->Update();
    // The sender may sit on another window than the binding; it takes over the whole state,
    // caption and hint included.
    binding->ApplyTo(sender);
}

void ExecuteSectionWindowAction(TAction& sender)
{
    if (TActionBinding* binding = sender.GetBinding())
        binding->Execute();
}

void UpdateSectionWindowAction(TAction& sender)
{
    if (TActionBinding* binding = sender.GetBinding()) {
        binding->Update();
        // With no update operation this puts back the state the binding holds, overriding changes
        // made directly on the action.
        binding->ApplyTo(sender);
    }
}
