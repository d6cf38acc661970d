#pragma once
// A (min, max) range of one coordinate; the box tests of nodes and elements
// take a null pointer for an axis that does not restrict.
struct CFloatRange {
    float min;
    float max;

    // Ends included; a NaN value is outside.
    bool Contains(float value) const { return value >= min && value <= max; }
};
