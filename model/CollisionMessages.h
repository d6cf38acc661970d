#pragma once
// What the collision check tells the user: an error box, and its report in
// the messages panel (the solver listing is reset first, the lines added in
// one batch). Every member does nothing by default; the shell overrides them.
#include <string>

class TCollisionMessages {
public:
    virtual ~TCollisionMessages() = default;

    virtual void ShowError(const std::string& text) { (void)text; }
    virtual void ResetSolverListing() {}
    virtual void BeginMessagesUpdate() {}
    virtual void AddMessageLine(const std::string& text) { (void)text; }
    virtual void EndMessagesUpdate() {}
    virtual void SetMessagesVisible(bool visible) { (void)visible; }
};
