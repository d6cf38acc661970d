#pragma once
// The fragment window, which keeps named selections of the model. It is
// not built yet: the pointer stays null, and every caller checks it.

class TFragmentWnd {
public:
    virtual ~TFragmentWnd() = default;
    // Set: re-read the element count and refill; clear: renumber the sets
    // after model edits and refresh the selected entry.
    virtual void Refresh(bool refill) = 0;
};

// The open fragment window; null while it is closed.
inline TFragmentWnd* FragmentWindow = nullptr;
