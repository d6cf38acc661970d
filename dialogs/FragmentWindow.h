#pragma once
// The fragment window, which hides, shows or selects the model's elements
// by the values of their parameters. Created by the pipeline view's command;
// the pointer is null until then and after it is closed.

class TFragmentWnd {
public:
    virtual ~TFragmentWnd() = default;
    // Set: the model's structure changed, fill anew and clear the criteria;
    // clear: values or the load variant changed, keep the criteria.
    virtual void Refresh(bool refill) = 0;
};

// The open fragment window; null while it is closed.
inline TFragmentWnd* FragmentWindow = nullptr;
