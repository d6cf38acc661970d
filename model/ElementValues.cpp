// Named-quantity access of the element base: values are found by the byte
// offsets of the quantity record, once or per load variant.
#include <cmath>
#include <cstring>

#include "Element.h"
#include "Pipeline.h"
#include "QuantityInfo.h"
#include "TextError.h"
#include "UndoRecord.h"
#include "UnitGroup.h"
#include "UnitTables.h"

namespace {

// Marks an integer or real as not given. Read as a float the pattern is a NaN, which equals
// nothing, not even itself, so it has to be tested as bits. Read as an integer it is 2147483647,
// which therefore cannot serve as an ordinary value.
constexpr std::uint32_t NotGivenBits = 0x7FFFFFFF;

// Copying the bytes reads the pattern whatever type is stored there; at least four bytes must be
// readable.
std::uint32_t Bits(const void* value)
{
    std::uint32_t bits;
    std::memcpy(&bits, value, sizeof bits);
    return bits;
}

// A text value is not given when it begins with a line feed.
bool IsGiven(const TQuantityInfo* quantity, const void* value)
{
    if (quantity->type == QuantityText)
        return static_cast<const char*>(value)[0] != '\n';
    return Bits(value) != NotGivenBits;
}

void WriteNotGiven(const TQuantityInfo* quantity, void* value)
{
    // Lets callers pass on the result of GetValuePtr without testing it.
    if (value == nullptr)
        return;
    if (quantity->type == QuantityText) {
        static_cast<char*>(value)[0] = '\n';
        // A one-byte value has room for the line feed only.
        if (quantity->valueSize > 1)
            static_cast<char*>(value)[1] = '\0';
    } else if (quantity->type == QuantityInteger || quantity->type == QuantityReal) {
        std::memcpy(value, &NotGivenBits, sizeof NotGivenBits);
    }
}

// Copies a text into a value of the given capacity, always terminated.
void CopyText(char* target, const char* text, std::int32_t capacity)
{
    if (capacity <= 0)
        return;
    // A null text is stored as an empty one. Longer texts are cut to leave room for the
    // terminator: "abcde" in a capacity of 4 becomes "abc".
    std::size_t n = text != nullptr ? std::strlen(text) : 0;
    if (n > static_cast<std::size_t>(capacity) - 1)
        n = static_cast<std::size_t>(capacity) - 1;
    if (n != 0)
        std::memcpy(target, text, n);
    target[n] = '\0';
}

bool IsSegmentKind(int kind)
{
    return kind >= 101 && kind <= 107;
}

} // namespace

void* TElement::GetValuePtr(const TQuantityInfo* quantity, int index)
{
    // Quantities that name a value block are found through it (QuantityInfo.h).
    if (quantity->valueBlock != nullptr)
        return quantity->LocateValue(this, index);
    char* self = reinterpret_cast<char*>(this);
    // A value held once lies inside the object itself, and the index plays no part.
    if (!quantity->IsPerVariant())
        return self + quantity->valueOffset;
    // -1 asks for the owner's current variant, or for variant 0 when there is no owner.
    if (index == -1)
        index = owner != nullptr ? owner->CurrentVariant : 0;
    char* records;
    // The object holds a pointer to its variant records at this offset; the pointer itself is
    // copied out, not the records.
    std::memcpy(&records, self + quantity->variantArrayOffset, sizeof records);
    if (records == nullptr)
        return nullptr;
    // With a stride of 24, index 2 and a value offset of 8, the value starts at byte 56. The index
    // must lie within the records.
    return records + static_cast<std::ptrdiff_t>(quantity->variantStride) * index + quantity->valueOffset;
}

// Returns the buffer it was given. The text stays empty when the value has no address, has no type
// or is not given.
char* TElement::FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size)
{
    if (size == 0)
        return buffer;
    buffer[0] = '\0';
    float factor = 1.0f;
    const char* unit = "";
    // Group -1 means no unit: the factor stays 1 and the unit name empty.
    if (quantity->unitGroup != -1) {
        if (const CUnitGroup* group = GetPipelineUnitGroup(quantity->unitGroup)) {
            factor = group->GetCurrentFactor();
            if (const char* current = group->GetCurrentName())
                unit = current;
        }
    }
    const void* value = GetValuePtr(quantity, -1);
    if (value == nullptr || quantity->type == QuantityNone)
        return buffer;
    // Tested before any scaling, since the marker would otherwise be printed as a number.
    if (quantity->type != QuantityText && Bits(value) == NotGivenBits)
        return buffer;
    switch (quantity->type) {
    case QuantityText: {
        // The stored text ends at its terminator or at the value's capacity.
        const char* text = static_cast<const char*>(value);
        std::size_t n = strnlen(text, static_cast<std::size_t>(quantity->valueSize));
        if (n > size - 1)
            n = size - 1;
        std::memcpy(buffer, text, n);
        buffer[n] = '\0';
        break;
    }
    case QuantityReal: {
        float number;
        std::memcpy(&number, value, sizeof number);
        // Stored values are divided by the factor for display: 2500 with a factor of 1000 shows as
        // 2.5 and the unit name. Integers below are printed unscaled and without a unit.
        std::snprintf(buffer, size, "%g %s", static_cast<double>(number / factor), unit);
        break;
    }
    case QuantityInteger: {
        std::int32_t number;
        std::memcpy(&number, value, sizeof number);
        std::snprintf(buffer, size, "%d", number);
        break;
    }
    default:
        break;
    }
    return buffer;
}

const char* TElement::GetEditFormat(const TQuantityInfo*) const
{
    return nullptr;
}

bool TElement::SetValue(const TQuantityInfo* quantity, const char* text, const void* number)
{
    if (quantity->type == QuantityNone)
        return true;
    // The target is the place the quantity record points to, not this element's own value. True is
    // returned even when nothing could be written.
    void* target = quantity->GetValuePtr(-1);
    if (target == nullptr)
        return true;
    if (quantity->type == QuantityText)
        CopyText(static_cast<char*>(target), text, quantity->valueSize);
    else if (number != nullptr)
        std::memcpy(target, number, static_cast<std::size_t>(quantity->valueSize));
    return true;
}

bool TElement::CanEdit(const TQuantityInfo*) const
{
    return true;
}

// Compares this element's value with the one the quantity record points to, both for the current
// variant. A value without an address on either side counts as unequal.
bool TElement::IsValueEqual(const TQuantityInfo* quantity)
{
    if (quantity->type == QuantityNone)
        return true;
    const void* mine = GetValuePtr(quantity, -1);
    const void* wanted = quantity->GetValuePtr(-1);
    if (mine == nullptr || wanted == nullptr)
        return false;
    switch (quantity->type) {
    case QuantityText:
        // The capacity bounds the comparison, so a text that fills its field needs no terminator.
        return std::strncmp(static_cast<const char*>(mine), static_cast<const char*>(wanted),
                            static_cast<std::size_t>(quantity->valueSize)) == 0;
    case QuantityReal: {
        float a, b;
        std::memcpy(&a, mine, sizeof a);
        std::memcpy(&b, wanted, sizeof b);
        // Exact comparison without tolerance; a real that is not given, being a NaN, equals
        // nothing.
        return a == b;
    }
    case QuantityInteger: {
        std::int32_t a, b;
        std::memcpy(&a, mine, sizeof a);
        std::memcpy(&b, wanted, sizeof b);
        return a == b;
    }
    default:
        return true;
    }
}

void TElement::MarkValueMixed(const TQuantityInfo* quantity, int index)
{
    if (quantity == nullptr || quantity->filterTemplate == nullptr)
        return;
    // The mark goes into the filter template's value; this element is not changed.
    WriteNotGiven(quantity, quantity->filterTemplate->GetValuePtr(quantity, index));
}

void TElement::MarkValueMixedAlt(const TQuantityInfo* quantity, int index)
{
    if (quantity == nullptr || quantity->patternTemplate == nullptr)
        return;
    WriteNotGiven(quantity, quantity->patternTemplate->GetValuePtr(quantity, index));
}

bool TElement::AssignValue(const TQuantityInfo* quantity, TElement* source, TUndoRecord* undo)
{
    const int ownerKind = quantity->GetOwnerKind();
    // Owner kind 0 stands for the segment kinds 101 to 107 together; any other must match this
    // element's kind exactly.
    if (ownerKind != 0 ? ownerKind != GetKindCode() : !IsSegmentKind(GetKindCode()))
        return false;
    if (quantity->patternTemplate == nullptr || source == nullptr)
        return false;
    // A per-variant quantity is copied for every load variant of the owner, so three variants give
    // indexes 0, 1 and 2. Otherwise there is one pass with index -1.
    int records = 1;
    if (quantity->IsPerVariant() && owner != nullptr)
        records = owner->LoadVariants.GetCount();
    const std::size_t size = static_cast<std::size_t>(quantity->valueSize);
    bool processed = false;
    for (int i = 0; i < records; ++i) {
        const int index = quantity->IsPerVariant() ? i : -1;
        // The pattern only decides whether to copy; the value comes from the source. It is read at
        // -1 in every pass, so one pattern value governs all variants.
        const void* pattern = quantity->patternTemplate->GetValuePtr(quantity, -1);
        if (pattern == nullptr || !IsGiven(quantity, pattern))
            continue;
        void* mine = GetValuePtr(quantity, index);
        const void* theirs = source->GetValuePtr(quantity, index);
        if (mine == nullptr || theirs == nullptr)
            continue;
        // Equal bytes are left alone, which keeps needless entries out of the undo record.
        if (std::memcmp(mine, theirs, size) != 0) {
            // The snapshot has to be taken before the overwrite, while the old bytes are still
            // there.
            if (undo != nullptr)
                undo->AddSnapshot(mine, size, UndoAllFlags);
            std::memmove(mine, theirs, size);
        }
        // Set for equal values too, so the result tells that the quantity applied, not that
        // something changed.
        processed = true;
    }
    return processed;
}
