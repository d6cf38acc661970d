#pragma once
// The tie between a window command (an action) and the pair of operations of
// a view or document that carry it out and report its state. The update
// operation writes the state into the binding; ApplyTo pushes it into the
// action, which passes it on to its menu items and buttons.
//
// Toolkit-free: the toolkit's action is reached through TAction, and texts
// are 8-bit (code page 1251); the toolkit's side converts them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TActionBinding;

// A window command as the bindings see it. The toolkit layer implements it
// over its own action; the binding pointer is the action's spare slot (or a
// window's map, as that layer decides).
class TAction {
public:
    virtual ~TAction() = default;
    // The component name, by which the same command is found on another window.
    virtual std::string GetName() const = 0;
    virtual bool GetEnabled() const = 0;
    virtual void SetEnabled(bool value) = 0;
    virtual bool GetVisible() const = 0;
    virtual void SetVisible(bool value) = 0;
    virtual bool GetChecked() const = 0;
    virtual void SetChecked(bool value) = 0;
    virtual std::string GetCaption() const = 0;
    virtual void SetCaption(const std::string& text) = 0;
    virtual std::string GetHint() const = 0;
    virtual void SetHint(const std::string& text) = 0;
    virtual TActionBinding* GetBinding() const = 0;
    virtual void SetBinding(TActionBinding* binding) = 0;
};

class TActionBinding {
public:
    using TExecuteOperation = std::function<void()>;
    // Any result of the bound operation is dropped by the wrapper that binds it.
    using TUpdateOperation = std::function<void(TActionBinding&)>;

    // Enabled and visible, unchecked, no texts, no operations.
    TActionBinding() = default;
    // Copies the action's state, keeps the operations and ties itself to the
    // action (replacing any binding the action had).
    TActionBinding(TAction& action, TExecuteOperation execute, TUpdateOperation update);
    TActionBinding(const TActionBinding&) = delete;
    TActionBinding& operator=(const TActionBinding&) = delete;

    // The action's state again; the operations stay.
    void ReadFromAction(const TAction& action);
    // Enabled, Visible, Checked, Caption, Hint, in this order, through the
    // action's own setters.
    void ApplyTo(TAction& action) const;

    // Run the bound operations; an empty one does nothing.
    void Execute();
    void Update();

    void SetEnabled(bool value) { Enabled = value; }
    bool GetEnabled() const { return Enabled; }
    void SetVisible(bool value) { Visible = value; }
    bool GetVisible() const { return Visible; }
    void SetChecked(std::int32_t value) { Checked = value; }
    // Stores 0 or 1 and answers the flag, so an update can end with it.
    bool SetCheckedFlag(bool value)
    {
        Checked = value ? 1 : 0;
        return value;
    }
    std::int32_t GetChecked() const { return Checked; }
    void SetCaption(const std::string& text)
    {
        if (&text != &Caption)
            Caption = text;
    }
    void SetHint(const std::string& text)
    {
        if (&text != &Hint)
            Hint = text;
    }
    const std::string& GetCaption() const { return Caption; }
    const std::string& GetHint() const { return Hint; }

private:
    bool Enabled = true;
    bool Visible = true;
    std::int32_t Checked = 0;
    std::string Caption;
    std::string Hint;
    TExecuteOperation ExecuteOperation;
    TUpdateOperation UpdateOperation;
};

// A new binding owned through the action, in place of the one it had; a
// failed construction releases it and leaves the action unbound.
TActionBinding* NewActionBinding(TAction& action, TActionBinding::TExecuteOperation execute,
                                 TActionBinding::TUpdateOperation update);
// Releases the binding of every action of the window's list and unties it, so
// that a late event finds no binding rather than a released one.
void FreeActionBindings(const std::vector<TAction*>& actions);

// A window whose actions are dispatched by the shared handlers.
class TActionWindow {
public:
    virtual ~TActionWindow() = default;
    // The window's action of that component name, null when it has none.
    virtual TAction* FindAction(const std::string& name) = 0;
};

// The shared handlers of the model windows. owner is the window whose action
// raised the event, active the main form's active child when that is a model
// window (null otherwise). The command runs on the active window's binding of
// the same name, so one menu drives whichever model window is active.
void ExecuteModelWindowAction(TAction& sender, TActionWindow* owner, TActionWindow* active);
// Updates the found binding and applies it to the sender; when nothing is
// found, the sender is only disabled.
void UpdateModelWindowAction(TAction& sender, TActionWindow* owner, TActionWindow* active);
// The section window's handlers use the sender's own binding; without one the
// sender is left as it is.
void ExecuteSectionWindowAction(TAction& sender);
void UpdateSectionWindowAction(TAction& sender);
