/*
 * Stands in for a toolkit action by keeping its state in plain fields. The setters store the value
 * and do nothing more, so a test can set a state, let a binding act and read the outcome either
 * through the TAction interface or from the public fields.
 */
#pragma once
// An action that records its state as the toolkit's would, for the binding
// tests and the windows' command tables.
#include <string>
#include <utility>

#include "ActionBinding.h"

class TFakeAction : public TAction {
public:
    explicit TFakeAction(std::string name) : Name(std::move(name)) {}
    std::string GetName() const override { return Name; }
    bool GetEnabled() const override { return Enabled; }
    void SetEnabled(bool value) override { Enabled = value; }
    bool GetVisible() const override { return Visible; }
    void SetVisible(bool value) override { Visible = value; }
    bool GetChecked() const override { return Checked; }
    void SetChecked(bool value) override { Checked = value; }
    std::string GetCaption() const override { return Caption; }
    void SetCaption(const std::string& text) override { Caption = text; }
    std::string GetHint() const override { return Hint; }
    void SetHint(const std::string& text) override { Hint = text; }
    TActionBinding* GetBinding() const override { return Binding; }
    // Replaces the pointer without touching the earlier binding. Nothing here deletes it, so the
    // binding's lifetime is the caller's concern.
    void SetBinding(TActionBinding* binding) override { Binding = binding; }

    std::string Name, Caption, Hint;
    // A new action starts enabled, visible and unchecked.
    bool Enabled = true, Visible = true, Checked = false;
    TActionBinding* Binding = nullptr;
};
