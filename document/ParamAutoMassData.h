#pragma once
// The fields of the dialog "Параметры расстановки масс" that the document
// fills before showing it and reads after OK.
#include <cstdint>

inline constexpr std::int32_t MassCountNotGiven = 0x7FFFFFFF;

struct TParamAutoMassData {
    // 0 the placement program ("Интеллектуальная" расстановка масс), 1 every
    // section, the item the form starts with.
    int rgMethod = 1;
    std::int32_t EditIKSS = MassCountNotGiven; // expected degrees of freedom
    bool CheckBox1 = true;                     // masses at the middle of elbows
    bool CheckBox2 = true;                     // masses at the start and end of elbows
    bool rbSelect = false;                     // only the selected runs
    bool rbSelectEnabled = false;
};
