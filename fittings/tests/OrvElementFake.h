#pragma once
// A fitting for the tests of what reads a fitting: its kind and variant count
// as the test sets them, and the shows its results were put into.
#include <vector>

#include "OrvElement.h"

class TOrvElementFake : public TOrvElement {
public:
    int GetKind() const override { return Kind; }
    void ShowResults(CShow& show) override { Shows.push_back(&show); }

    int Kind = FittingElbow;
    std::vector<CShow*> Shows;
};
