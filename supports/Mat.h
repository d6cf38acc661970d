#pragma once
// A steel grade of the pipeline's material list. Only what the root needs to
// own it and what segment records read of it; the grade's rows and records
// grow here.
#include <cstdint>

class TMat {
public:
    // Record number of the grade in its branch's grade list (from 1); 0 when
    // the grade was not taken from the material base, -1 kept by content only.
    std::int32_t Code = 0;
};
