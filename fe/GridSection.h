#pragma once
// Cross-section record: a kind (0 ASEC, 1 RECT, 2 CTUBE, 3 CSOLID, 100 SHELL)
// and fourteen data words. Its number in the model is the base's position word.
#include <cstdint>

#include "StdObject.h"

class CGridSection : public CStdObject {
public:
    static constexpr std::int32_t kShell = 100;
    // Data word of the thickness (keyword THICK).
    static constexpr int kThickWord = 0;

    explicit CGridSection(std::int32_t kind = kShell) : kind(kind) {}

    CGridSection* CreateNew() const override { return new CGridSection(kShell); }
    CGridSection* Clone() const override
    {
        auto* copy = new CGridSection(kind);
        copy->SetNumber(GetNumber());
        copy->SetPosition(GetPosition());
        for (int i = 0; i < 14; ++i)
            copy->data[i] = data[i];
        return copy;
    }

    float GetThickness() const { return data[kThickWord]; }

    std::int32_t kind;
    float data[14] = {};
};
