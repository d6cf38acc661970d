#pragma once
// The toolkit's side of the action binding: a window command is a QAction
// that carries its binding, and a window's list of them finds a command by
// its component name and runs the updates whenever the application is idle.
#include <QAction>
#include <functional>
#include <vector>

#include "ActionBinding.h"

class TQtAction : public QAction, public TAction {
public:
    // name is the component name (the object name), caption the menu text (CP1251).
    TQtAction(const char* name, const char* caption, QObject* parent);

    std::string GetName() const override;
    bool GetEnabled() const override { return isEnabled(); }
    void SetEnabled(bool value) override { setEnabled(value); }
    bool GetVisible() const override { return isVisible(); }
    void SetVisible(bool value) override { setVisible(value); }
    bool GetChecked() const override { return isChecked(); }
    void SetChecked(bool value) override;
    std::string GetCaption() const override;
    void SetCaption(const std::string& text) override;
    std::string GetHint() const override;
    void SetHint(const std::string& text) override;
    TActionBinding* GetBinding() const override { return m_Binding; }
    void SetBinding(TActionBinding* binding) override { m_Binding = binding; }

    // The handlers the window assigns (its shared OnExecute and OnUpdate);
    // triggering the action runs OnExecute.
    std::function<void(TQtAction&)> OnExecute;
    std::function<void(TQtAction&)> OnUpdate;
    // Whether choosing the action reaches any handler at all.
    bool HasHandler() const;

private:
    TActionBinding* m_Binding = nullptr;
};

class TActionList : public QObject, public TActionWindow {
public:
    explicit TActionList(QObject* parent = nullptr);

    TQtAction* AddAction(const char* name, const char* caption);
    TAction* FindAction(const std::string& name) override;
    std::vector<TAction*> Actions() const;
    // Runs OnUpdate of every action; also done whenever the event loop is about to wait.
    void UpdateAll();
    // Two actions of the list on one key (Esc clears the selection or the
    // values): the first enabled one in list order runs; null when none.
    TQtAction* FirstEnabledForKey(const QKeySequence& key) const;

protected:
    // The toolkit runs neither of two ambiguous shortcuts; the list decides.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<TQtAction*> m_Actions;
};
