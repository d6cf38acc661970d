#pragma once
// A record of the named-quantity catalogue: one value of an element class (or
// one display mode of the pipeline view), the class that owns it through its
// templates in the two template sets, where the value lies inside an element,
// how it is shown and under which design norms it applies.
//
// Where the value lies: a quantity names a value block of its owning class
// (TValueBlock): a standard-layout struct that the element holds once, or
// one per load variant, with the value at valueOffset = offsetof(block,
// field). The block's locator is a function of the owning class, so an
// element of another class gives no address, and the block's size bounds the
// value. Records without a block keep the older raw form (offsets into the
// element itself and a pointer to its per-variant records at
// variantArrayOffset), which TElement::GetValuePtr still serves.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Element.h"

class CUnitGroup;

// The value block of a quantity inside an element.
struct TValueBlock {
    // The block's start; variant is a load-variant index (never -1) for
    // per-variant quantities and 0 otherwise. Null when the element has none
    // (another class, or no record for that variant).
    void* (*locate)(TElement* element, int variant);
    std::int32_t size; // sizeof the block
};

// A block the owning class derives from (or is), held once.
template <class Owner, class Block>
void* LocateBaseBlock(TElement* element, int)
{
    static_assert(std::is_standard_layout_v<Block>, "values are addressed by offsetof in a standard-layout block");
    static_assert(std::is_base_of_v<Block, Owner> || std::is_same_v<Block, Owner>);
    Owner* owner = dynamic_cast<Owner*>(element);
    return owner != nullptr ? static_cast<void*>(static_cast<Block*>(owner)) : nullptr;
}

// A block the owning class holds as a data member, once.
template <class Owner, class Block, Block Owner::*Member>
void* LocateMemberBlock(TElement* element, int)
{
    static_assert(std::is_standard_layout_v<Block>, "values are addressed by offsetof in a standard-layout block");
    Owner* owner = dynamic_cast<Owner*>(element);
    return owner != nullptr ? static_cast<void*>(&(owner->*Member)) : nullptr;
}

// For per-variant locators: record variant of count records as its Block part.
template <class Block, class Record>
void* LocateVariantBlock(Record* records, int count, int variant)
{
    static_assert(std::is_standard_layout_v<Block>, "values are addressed by offsetof in a standard-layout block");
    if (records == nullptr || variant < 0 || variant >= count)
        return nullptr;
    return static_cast<void*>(static_cast<Block*>(&records[variant]));
}

template <class Owner, class Block>
inline constexpr TValueBlock BaseValueBlock{&LocateBaseBlock<Owner, Block>, static_cast<std::int32_t>(sizeof(Block))};

template <class Owner, class Block, Block Owner::*Member>
inline constexpr TValueBlock MemberValueBlock{&LocateMemberBlock<Owner, Block, Member>,
                                              static_cast<std::int32_t>(sizeof(Block))};

inline constexpr std::uint32_t QuantityNone = 0;
inline constexpr std::uint32_t QuantityInteger = 1;
inline constexpr std::uint32_t QuantityReal = 2;
inline constexpr std::uint32_t QuantityText = 3;

// Bit 31 of the norm mask: the quantity's action gets a toolbar button.
inline constexpr std::uint32_t QuantityToolbarBit = 0x80000000u;
inline constexpr std::uint32_t QuantityAllNorms = 0xFFFFu;

struct TQuantityInfo {
    std::uint32_t id;
    void* action;                    // the view's action, made by the pipeline window
    const char* key;                 // may be null
    const char* name;                // null ends a table
    const char* group;               // null: no group heading
    std::uint32_t type;              // 0 none, 1 integer, 2 real with a unit, 3 text
    std::int32_t imageIndex;         // -1 none
    TElement* filterTemplate;        // the owning class's template in the filter set
    TElement* patternTemplate;       // ... and in the pattern set
    std::int32_t valueOffset;        // inside the value block (or element), or one per-variant record
    std::int32_t valueSize;          // 4 for numbers, the capacity of a text
    std::int32_t variantArrayOffset; // raw form: of the element's pointer to its per-variant records
    std::int32_t variantStride;      // size of one per-variant record; 0: the value is stored once
    std::int32_t unitGroup;          // index of the pipeline unit groups, -1 none
    std::uint32_t normMask;          // bit k: the k-th design norm; bit 31: toolbar button
    const TValueBlock* valueBlock = nullptr;

    bool IsPerVariant() const { return variantStride != 0; }
    // Whether the norm's bit is set; a code not in the norm table selects bit 0.
    bool IsForNorm(int normCode) const;
    // The kind code of the filter template; 0 when the quantity has none.
    int GetOwnerKind() const { return filterTemplate != nullptr ? filterTemplate->GetKindCode() : 0; }

    // The value in the filter template or the pattern template (index -1:
    // the current load variant); null without template.
    void* GetValuePtr(int index) const
    {
        return filterTemplate != nullptr ? filterTemplate->GetValuePtr(this, index) : nullptr;
    }
    void* GetPatternValuePtr(int index) const
    {
        return patternTemplate != nullptr ? patternTemplate->GetValuePtr(this, index) : nullptr;
    }

    // The given-value rule on a value address: type 0 always; numbers not the
    // 0x7FFFFFFF pattern; texts not starting with a line feed. A null address
    // gives no value.
    bool IsGiven(const void* value) const;
    // The filter template's value at the index is given; false without template.
    bool IsGivenAt(int index) const;
    // The pattern template's value at the current variant is given (type 0:
    // always); false without pattern template.
    bool IsValueGiven() const;

    // TElement::CanEdit of the filter template; true without one.
    bool CanEdit() const;
    // Not given at the current variant, in the filter / the pattern template.
    void MarkMixed() const;
    void ClearPatternValue() const;
    // valueSize bytes from the element's value at the current variant into the
    // pattern template's; nothing when either gives no address.
    void CopyToPattern(TElement* element) const;
    // In the filter template, the value of variant from into variant to.
    void CopyVariant(int to, int from) const;

    // Whether the filter template is the filter set's soil (TGround) or
    // stiffening-ring (TRigidRing) template.
    bool IsGroundQuantity() const;
    bool IsRigidRingQuantity() const;

    // The unit group the value is shown in; null for -1 and for any index
    // that is not one of the pipeline unit groups.
    CUnitGroup* GetUnitGroup() const;

    // The value inside the element through the value block: index -1 is the
    // current load variant (of the element's pipeline, else of the current
    // pipeline). Null without block, for an element the block does not fit,
    // and for a value that does not lie inside its block.
    void* LocateValue(TElement* element, int index) const;
};

// The element's own value of the quantity (TElement::GetValuePtr); null for
// a null quantity or element.
void* GetElementValuePtr(const TQuantityInfo* quantity, TElement* element, int index);
