#pragma once
// A fitting for the tests of what reads a fitting: its kind and variant count
// as the test sets them, and the shows its results were put into.
#include <optional>
#include <vector>

#include "OrvElement.h"

class TOrvElementFake : public TOrvElement {
public:
    int GetKind() const override { return Kind; }
    // Unset answers as the base does.
    int GetVariantCount() const override { return VariantCount ? *VariantCount : TOrvElement::GetVariantCount(); }
    void ShowResults(CShow& show) override { Shows.push_back(&show); }

    int Kind = FittingElbow;
    std::optional<int> VariantCount;
    std::vector<CShow*> Shows;
};
