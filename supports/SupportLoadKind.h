#pragma once
// What the support-load display shows of a support, so that the view's labels
// and the report's table list the same supports with the same values.
class TSupport;

struct TSupportLoadKind {
    bool Shown = false;   // it gets a label
    bool Moments = false; // forces and moments, else forces only
    bool Local = false;   // it works in its own axes
};

TSupportLoadKind SupportLoadKindOf(const TSupport* support);
