// The operations of a quantity record on its templates and on elements.
#include "QuantityInfo.h"

#include <cstring>

#include "DocumentGlobals.h"
#include "NormTable.h"
#include "Pipeline.h"
#include "QuantityCatalogue.h"
#include "UnitTables.h"

namespace {

// Finds, tests and copies the value that a quantity record describes. A record may have two
// template elements: the filter template serves editing, variants and kind checks, and the pattern
// template receives values copied or cleared. LocateValue computes a value's address inside an
// element from block, offset and variant, while the other methods work on such addresses or pass
// the request to a template. Most of them treat an absent template as nothing to do.
constexpr std::uint32_t NotGivenBits = 0x7FFFFFFF;

int CurrentVariantOf(const TElement* element)
{
    // Templates belong to no pipeline; they follow the open model's variant.
    const TPipeline* pipeline = element->GetPipeline();
    if (pipeline == nullptr)
        pipeline = CurrentPipeline;
    return pipeline != nullptr ? pipeline->CurrentVariant : 0;
}

} // namespace

bool TQuantityInfo::IsForNorm(int normCode) const
{
    // The bit order is the row order of the norm table.
    const int row = FindNormIndex(normCode);
    // An unknown norm is judged by row 0. With the mask 0xD7, row 6 tests 0x40 and passes, while
    // row 3 tests 0x08 and fails.
    const int bit = row < 0 ? 0 : row;
    return (normMask & (1u << bit)) != 0;
}

bool TQuantityInfo::IsGiven(const void* value) const
{
    switch (type) {
    case QuantityNone:
        return true;
    case QuantityInteger:
    case QuantityReal: {
        if (value == nullptr)
            return false;
        // Integers and reals share one marker, 0x7FFFFFFF. Read as a float it is a NaN, which
        // never equals itself, so the bits are compared and not the number.
        std::uint32_t bits;
        std::memcpy(&bits, value, sizeof bits);
        return bits != NotGivenBits;
    }
    case QuantityText:
        // A leading line feed marks a text as not given; an empty text counts as given.
        return value != nullptr && static_cast<const char*>(value)[0] != '\n';
    default:
        return false;
    }
}

bool TQuantityInfo::IsGivenAt(int index) const
{
    if (filterTemplate == nullptr)
        return false;
    return IsGiven(GetValuePtr(index));
}

bool TQuantityInfo::IsValueGiven() const
{
    if (type == QuantityNone)
        return true;
    if (patternTemplate == nullptr)
        return false;
    return IsGiven(GetPatternValuePtr(-1));
}

bool TQuantityInfo::CanEdit() const
{
    return filterTemplate != nullptr ? filterTemplate->CanEdit(this) : true;
}

void TQuantityInfo::MarkMixed() const
{
    if (filterTemplate != nullptr)
        filterTemplate->MarkValueMixed(this, -1);
}

// Afterwards the pattern value should read as not given: the "\n" set for a text of no fixed size
// is the marker IsGiven looks for.
void TQuantityInfo::ClearPatternValue() const
{
    if (patternTemplate == nullptr)
        return;
    // A text of no fixed size is the element's own: set whole, never written into.
    if (type == QuantityText && valueSize <= 0)
        patternTemplate->SetValue(this, "\n", nullptr);
    else
        patternTemplate->MarkValueMixedAlt(this, -1);
}

void TQuantityInfo::CopyToPattern(TElement* element) const
{
    if (element == nullptr)
        return;
    if (type == QuantityText && valueSize <= 0) {
        if (patternTemplate == nullptr || patternTemplate == element)
            return;
        // Index -1 asks for the current variant. A null text is passed on as an empty one, which
        // IsGiven then takes as given.
        const auto* text = static_cast<const char*>(element->GetValuePtr(this, -1));
        patternTemplate->SetValue(this, text != nullptr ? text : "", nullptr);
        return;
    }
    if (valueSize <= 0)
        return;
    const void* source = element->GetValuePtr(this, -1);
    void* target = GetPatternValuePtr(-1);
    if (source == nullptr || target == nullptr || source == target)
        return;
    std::memmove(target, source, static_cast<std::size_t>(valueSize));
}

void TQuantityInfo::CopyVariant(int to, int from) const
{
    if (filterTemplate == nullptr || to == from)
        return;
    if (type != QuantityInteger && type != QuantityReal && type != QuantityText)
        return;
    void* target = GetValuePtr(to);
    const void* source = GetValuePtr(from);
    if (target == nullptr || source == nullptr)
        return;
    if (type != QuantityText) {
        std::memcpy(target, source, sizeof(std::uint32_t));
        return;
    }
    // A text stays inside the value's capacity and is always terminated.
    if (valueSize <= 0)
        return;
    const std::size_t capacity = static_cast<std::size_t>(valueSize);
    // One byte is kept for the terminator: with a capacity of 8, at most 7 bytes are copied.
    const std::size_t n = strnlen(static_cast<const char*>(source), capacity - 1);
    std::memmove(target, source, n);
    static_cast<char*>(target)[n] = '\0';
}

bool TQuantityInfo::IsGroundQuantity() const
{
    // The null test matters: with no set installed the getter also returns null, and a record
    // without a template would otherwise match.
    return filterTemplate != nullptr && filterTemplate == GetFilterSetTemplate(CatalogueGroundKind);
}

bool TQuantityInfo::IsRigidRingQuantity() const
{
    return filterTemplate != nullptr && filterTemplate == GetFilterSetTemplate(CatalogueRigidRingKind);
}

CUnitGroup* TQuantityInfo::GetUnitGroup() const
{
    return unitGroup < 0 ? nullptr : GetPipelineUnitGroup(unitGroup);
}

void* TQuantityInfo::LocateValue(TElement* element, int index) const
{
    if (element == nullptr || valueBlock == nullptr || valueBlock->locate == nullptr)
        return nullptr;
    // Subtracting from the block size avoids overflow in offset plus size. In a block of 16, a
    // 4-byte value fits at offset 12 (12 > 12 is false) but not at 13.
    if (valueOffset < 0 || valueSize < 0 || valueOffset > valueBlock->size - valueSize)
        return nullptr;
    int variant = 0;
    if (IsPerVariant()) {
        // Index -1 means the current variant; other negative ones give null. A quantity not kept
        // per variant ignores the index and uses 0.
        variant = index == -1 ? CurrentVariantOf(element) : index;
        if (variant < 0)
            return nullptr;
    }
    void* block = valueBlock->locate(element, variant);
    return block != nullptr ? static_cast<char*>(block) + valueOffset : nullptr;
}

void* GetElementValuePtr(const TQuantityInfo* quantity, TElement* element, int index)
{
    if (quantity == nullptr || element == nullptr)
        return nullptr;
    return element->GetValuePtr(quantity, index);
}
