#pragma once
// A record of the named-quantity catalogue: one value of an element class (or
// one display mode of the pipeline view) and where it lies inside an element.
// The catalogue tables and their lookup grow here.
#include <cstdint>

#include "Element.h"

struct TQuantityInfo {
    std::uint32_t id;
    void* action;                    // the view's action, made by the pipeline window
    const char* key;
    const char* name;                // null ends a table
    const char* group;
    std::uint32_t type;              // 0 none, 1 integer, 2 real with a unit, 3 text
    std::int32_t imageIndex;
    TElement* filterTemplate;        // the owning class's template in the filter set
    TElement* patternTemplate;       // ... and in the pattern set
    std::int32_t valueOffset;        // inside the element, or inside one per-variant record
    std::int32_t valueSize;          // 4 for numbers, the capacity of a text
    std::int32_t variantArrayOffset; // of the element's pointer to its per-variant records
    std::int32_t variantStride;      // 0: the value is stored once
    std::int32_t unitGroup;          // index of the pipeline unit groups, -1 none
    std::uint32_t normMask;

    bool IsPerVariant() const { return variantStride != 0; }
    // The kind code of the filter template; 0 when the quantity has none.
    int GetOwnerKind() const { return filterTemplate != nullptr ? filterTemplate->GetKindCode() : 0; }
    // The filter template's value (index -1: the current load variant).
    void* GetValuePtr(int index) const
    {
        return filterTemplate != nullptr ? filterTemplate->GetValuePtr(this, index) : nullptr;
    }
};

inline constexpr std::uint32_t QuantityNone = 0;
inline constexpr std::uint32_t QuantityInteger = 1;
inline constexpr std::uint32_t QuantityReal = 2;
inline constexpr std::uint32_t QuantityText = 3;
