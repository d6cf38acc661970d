// The multiple selection, the view texts and the named values both spring
// kinds share.
#include "BasePrug.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "CommonOpor.h"
#include "FileBlocks.h"
#include "PrugShared.h"
#include "QuantityInfo.h"
#include "TextError.h"

using namespace rigidopor;

namespace {
// AssignFromOtherKind compares GetKindCode with this code; a spring with a different code is
// treated there as the support kind.
constexpr int HangerKind = 207;

constexpr int ThicknessGroup = 1;
constexpr int ForceGroup = 9;
constexpr int LinearStiffnessGroup = 11;

// Hanger types and the support types nearest to them; the user-defined
// pair keeps its stiffness.
struct TTypePair {
    std::int32_t Hanger;
    std::int32_t Support;
    bool KeepsStiffness;
};
// Each row is read in both directions: a hanger of type 3 becomes support 5165, and support 5165
// becomes hanger type 3. A type that appears in no row has no counterpart.
constexpr TTypePair NearestTypes[] = {{10, 5010, true}, {0, 5275, false}, {3, 5165, false}};
} // namespace

// Gives null for a null element, for an element that is no spring and for a spring of the other
// kind. The value lists of two springs are paired only after this test, because the kind's own
// values differ between hangers and supports.
const TBasePrug* TBasePrug::SameKind(const TElement* other) const
{
    const auto* spring = dynamic_cast<const TBasePrug*>(other);
    return spring != nullptr && spring->GetKindCode() == GetKindCode() ? spring : nullptr;
}

// Returns true only when the other element is a spring of the other kind and its values were
// taken. False changes nothing and tells AssignGiven to go on with the same-kind path.
bool TBasePrug::AssignFromOtherKind(const TElement* other)
{
    const auto* spring = dynamic_cast<const TBasePrug*>(other);
    if (spring == nullptr || spring->GetKindCode() == GetKindCode())
        return false;
    // These fields are copied outright, including ones marked as not given. The chain number and
    // the three selected values stay as they were, and so does the stiffness unless the type pair
    // says otherwise.
    WorkingLoad = spring->WorkingLoad;
    RodCount = spring->RodCount;
    OwnDisplacements = spring->OwnDisplacements;
    LoadSafetyFactor = spring->LoadSafetyFactor;
    LoadChange = spring->LoadChange;
    SelectionFlag = spring->SelectionFlag;
    TestState = spring->TestState;
    const bool toHanger = GetKindCode() == HangerKind;
    // Looks the source type up in the column of its own kind and takes the other column. For a
    // hanger filled from support 5275 the second row gives type 0, and the stiffness stays
    // untouched. Without a matching row SpringType keeps its old value.
    for (const TTypePair& pair : NearestTypes) {
        if (spring->SpringType != (toHanger ? pair.Support : pair.Hanger))
            continue;
        SpringType = toHanger ? pair.Hanger : pair.Support;
        if (pair.KeepsStiffness)
            ChainStiffness = spring->ChainStiffness;
        break;
    }
    return true;
}

// The list refers to the live fields, not to copies, so writing through it changes this spring;
// the const_cast lets const methods build the same list for reading. Values run variant by
// variant, and count must not exceed the number of variants held.
TScalarList TBasePrug::DisplacementValues(int count) const
{
    auto& d = const_cast<TVariantTriples&>(OwnDisplacements);
    TScalarList list;
    for (int i = 0; i < count; ++i)
        for (float& value : d.At(i).Values)
            list.push_back(Real(value, true));
    return list;
}

// The selected stiffness, load and number are left out on purpose: AssignGiven, MarkDifferences
// and ApplyGiven work on this list and so never carry a selection result from one spring to
// another. Matching and the undefined state add SelectionValues.
TScalarList TBasePrug::MergedValues() const
{
    auto& s = const_cast<TBasePrug&>(*this);
    TScalarList list = {Int(s.SpringType, true), Real(s.ChainStiffness, true), Real(s.WorkingLoad, true),
                        Int(s.RodCount, true)};
    for (const TScalarRef& ref : KindValues())
        list.push_back(ref);
    for (const TScalarRef& ref : {Real(s.LoadSafetyFactor, true), Real(s.LoadChange, true),
                                  Int(s.SelectionFlag, true), Int(s.TestState, true), Int(s.ChainNumber, true)})
        list.push_back(ref);
    return list;
}

TScalarList TBasePrug::SelectionValues() const
{
    auto& s = const_cast<TBasePrug&>(*this);
    return {Real(s.SelectedStiffness), Real(s.SelectedLoad), Int(s.SelectedNumber)};
}

// The order here is the layout of the memory image, since saving and loading both walk this list.
// Moving an entry changes the meaning of images already written. The displacements per variant are
// not part of it.
TScalarList TBasePrug::ImageValues() const
{
    auto& s = const_cast<TBasePrug&>(*this);
    TScalarList list = KindImageHead();
    for (const TScalarRef& ref : {Real(s.ChainStiffness), Real(s.WorkingLoad), Int(s.RodCount)})
        list.push_back(ref);
    for (const TScalarRef& ref : KindImageMiddle())
        list.push_back(ref);
    for (const TScalarRef& ref : {Int(s.SpringType), Real(s.LoadSafetyFactor), Real(s.LoadChange),
                                  Int(s.SelectionFlag), Int(s.TestState), Int(s.ChainNumber),
                                  Real(s.SelectedStiffness), Real(s.SelectedLoad), Int(s.SelectedNumber)})
        list.push_back(ref);
    return list;
}

void TBasePrug::SaveImageValues(char*& cursor) const
{
    for (const TScalarRef& value : ImageValues())
        WriteMemoryBlock(cursor, value.Address, 4);
}

void TBasePrug::LoadImageValues(const char*& cursor, std::size_t left)
{
    const TScalarList values = ImageValues();
    // SIZE_MAX stands for an unknown length and skips the test. Otherwise four bytes are needed
    // per value: the 12 shared values take 48 bytes, plus those of the kind. The test comes before
    // the first read, so a short buffer leaves the spring unchanged.
    if (left != SIZE_MAX && left < 4 * values.size())
        ThrowText("Не достаточная длина буфера");
    for (const TScalarRef& value : values)
        ReadMemoryBlock(cursor, value.Address, 4);
}

// The lists are built with this spring's variant counts, so the source must have at least as many.
// With 3 variants here and 2 in the source it throws; with 2 here and 3 in the source it passes
// and the third is ignored.
void TBasePrug::CheckTemplateVariants(const TBasePrug& source) const
{
    if (source.OwnDisplacements.GetCount() < OwnDisplacements.GetCount() ||
        source.KindVariantCount() < KindVariantCount())
        ThrowText(VariantRangeText);
}

void TBasePrug::AssignGiven(const TElement* other)
{
    // Assigning a spring to itself does nothing. The other kind is tried first because SameKind
    // would give null for it and the call would end without copying.
    if (other == this || AssignFromOtherKind(other))
        return;
    const TBasePrug* source = SameKind(other);
    if (source == nullptr)
        return;
    // Refused before anything changes.
    CheckTemplateVariants(*source);
    const int n = OwnDisplacements.GetCount();
    const int m = KindVariantCount();
    AssignGivenScalars(DisplacementValues(n), source->DisplacementValues(n));
    AssignGivenScalars(KindVariantValues(m), source->KindVariantValues(m));
    AssignGivenScalars(MergedValues(), source->MergedValues());
}

void TBasePrug::MarkDifferences(const TElement* other)
{
    const TBasePrug* source = SameKind(other);
    if (source == nullptr || source == this)
        return;
    CheckTemplateVariants(*source);
    const int n = OwnDisplacements.GetCount();
    const int m = KindVariantCount();
    MarkDifferentScalars(DisplacementValues(n), source->DisplacementValues(n));
    MarkDifferentScalars(KindVariantValues(m), source->KindVariantValues(m));
    MarkDifferentScalars(MergedValues(), source->MergedValues());
}

bool TBasePrug::IsSameClass(const TElement* other) const
{
    return SameKind(other) != nullptr;
}

// The displacements of the variants both have; the kind's per-variant
// records throw when the other lacks one.
bool TBasePrug::MatchesGiven(const TElement* other) const
{
    const TBasePrug* source = SameKind(other);
    if (source == nullptr)
        return false;
    // Unlike the assigning methods, matching accepts different displacement counts: with 3
    // variants against 2 it compares the first two. The kind's records are requested with this
    // spring's own count.
    const int n = OwnDisplacements.GetCount() < source->OwnDisplacements.GetCount()
                      ? OwnDisplacements.GetCount()
                      : source->OwnDisplacements.GetCount();
    const int m = KindVariantCount();
    return ScalarsMatch(DisplacementValues(n), source->DisplacementValues(n)) &&
           ScalarsMatch(KindVariantValues(m), source->KindVariantValues(m)) &&
           ScalarsMatch(MergedValues(), source->MergedValues()) &&
           ScalarsMatch(SelectionValues(), source->SelectionValues());
}

bool TBasePrug::ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags)
{
    const TBasePrug* source = SameKind(other);
    if (source == nullptr)
        return false;
    CheckTemplateVariants(*source);
    const int n = OwnDisplacements.GetCount();
    const int m = KindVariantCount();
    bool any = ApplyGivenScalars(DisplacementValues(n), source->DisplacementValues(n), undo, updateFlags);
    // The call stands before "|| any" so that it runs even when an earlier group already reported
    // a change. With the operands swapped, short-circuit evaluation would skip the remaining
    // groups.
    any = ApplyGivenScalars(KindVariantValues(m), source->KindVariantValues(m), undo, updateFlags) || any;
    any = ApplyGivenScalars(MergedValues(), source->MergedValues(), undo, updateFlags) || any;
    return any;
}

// True only if all four value lists are undefined; one given value in any of them is enough for
// false. The lists are the same four that SetUndefined marks.
bool TBasePrug::IsUndefined() const
{
    return ScalarsUndefined(DisplacementValues(OwnDisplacements.GetCount())) &&
           ScalarsUndefined(KindVariantValues(KindVariantCount())) && ScalarsUndefined(MergedValues()) &&
           ScalarsUndefined(SelectionValues());
}

void TBasePrug::SetUndefined()
{
    MarkScalarsNotGiven(DisplacementValues(OwnDisplacements.GetCount()));
    MarkScalarsNotGiven(KindVariantValues(KindVariantCount()));
    MarkScalarsNotGiven(MergedValues());
    MarkScalarsNotGiven(SelectionValues());
}

// --- the pipeline view ----------------------------------------------------------------

const char* TBasePrug::FormatChainView(const TQuantityInfo* quantity, const char* sortName) const
{
    // One buffer serves every spring, so a pointer returned from it holds its text only until the
    // next call that writes the buffer. Copy the text before formatting another value.
    static std::string text;
    switch (quantity->id) {
    case SortViewQuantity:
        return sortName;
    case StiffnessViewQuantity:
        return SpringValues::FormatInUnits(ChainStiffness, LinearStiffnessGroup);
    case LoadViewQuantity:
        return SpringValues::FormatInUnits(WorkingLoad, ForceGroup);
    case LengthViewQuantity:
        return SpringValues::FormatInUnits(RodLength, ThicknessGroup);
    case RodCountViewQuantity:
        text = std::to_string(RodCount);
        return text.c_str();
    case LoadChangeViewQuantity:
    case SafetyViewQuantity: {
        char line[64];
        // Load change and safety factor share the two-decimal format: 0.25 gives "0.25" and 1.5
        // gives "1.50".
        std::snprintf(line, sizeof line, "%3.2f",
                      static_cast<double>(quantity->id == LoadChangeViewQuantity ? LoadChange : LoadSafetyFactor));
        text = line;
        return text.c_str();
    }
    case CastingViewQuantity:
        if (GetSelectionMode() == 0)
            return nullptr;
        return SelectionFlag != 0 ? "Подбор" : "-";
    case ChainViewQuantity: {
        std::string designation;
        // A row of -1 leaves out the "Z = " label, so the designation follows the sort name
        // directly on the second line.
        const int row = FormatChainDesignation(true, &designation);
        text = sortName;
        text += row == -1 ? "\r\n" : "\r\nZ = ";
        text += designation;
        return text.c_str();
    }
    default:
        return nullptr;
    }
}

// --- the named values both kinds show alike ----------------------------------------------

char* TBasePrug::FormatSpringValue(const TQuantityInfo* quantity, char* buffer, std::size_t size,
                                   const TSpringNames& names) const
{
    // Both shared quantities are recognised by the ids in names, as each kind has its own. A null
    // return means the quantity is neither of them and the buffer was not touched; a value that is
    // not given yields an empty string instead.
    if (quantity->id == names.CastingQuantity) {
        buffer[0] = '\0';
        if (SpringValues::IsGiven(SelectionFlag))
            std::snprintf(buffer, size, "%s", SelectionFlag != 0 ? "Да" : "Нет");
        return buffer;
    }
    if (quantity->id == names.SortQuantity) {
        std::snprintf(buffer, size, "%s", SpringValues::IsGiven(SpringType) ? names.SortName(SpringType) : "");
        return buffer;
    }
    return nullptr;
}

bool TBasePrug::SetSpringValue(const TQuantityInfo* quantity, const char* text, const TSpringNames& names)
{
    if (quantity == nullptr || (quantity->id != names.CastingQuantity && quantity->id != names.SortQuantity))
        return false;
    // When the quantity carries a filter template of this kind, the value goes into the template
    // and this spring stays unchanged. SameKind has already proved the class, which makes the
    // static_cast valid.
    auto* target = SameKind(quantity->filterTemplate) != nullptr ? static_cast<TBasePrug*>(quantity->filterTemplate)
                                                                 : this;
    if (quantity->id == names.CastingQuantity) {
        // Only the exact text "Да" switches the flag on; null and every other text store 0.
        target->SelectionFlag = text != nullptr && std::strcmp(text, "Да") == 0 ? 1 : 0;
        return true;
    }
    // The search ends at the first negative code from SortByIndex. Null text or an unknown name
    // leaves the code at 0, and that is stored like a found one.
    std::int32_t code = 0;
    for (int i = 0; text != nullptr && names.SortByIndex(i) >= 0; ++i)
        if (std::strcmp(names.SortName(names.SortByIndex(i)), text) == 0) {
            code = names.SortByIndex(i);
            break;
        }
    target->SpringType = code;
    return true;
}

// --- the support operations both kinds share ----------------------------------------------

void TBasePrug::GetActiveDirections(bool directions[6]) const
{
    // A spring acts along the first three axes and never about them, whatever its stiffness is.
    for (int d = 0; d < 6; ++d)
        directions[d] = d < 3;
}

// Turns the spring into a general support that acts both ways. Only the Z stiffness and Z
// displacement of each variant are written, so the other five components keep what the target
// already held.
void TBasePrug::FillCommonSpring(TCommonOpor* target, float along, float across) const
{
    target->Ktr1 = along;
    target->Ktr2 = across;
    target->Oneway = 0;
    // A zero stiffness is replaced by 1.0 because TCommonOpor::WriteDatRecords takes 0 as a free
    // direction and exactly 1.0 as a rigid one. A spring without a chosen stiffness thus still
    // holds the pipe in Z.
    const float stiffness = ChainStiffness == 0.0f ? 1.0f : ChainStiffness;
    // The loop follows the target's variants, so OwnDisplacements must have a record for each of
    // them.
    for (int i = 0; i < target->Stiffness.GetCount(); ++i) {
        const float z = OwnDisplacements.At(i).Values[2];
        TSixValues& displacement = target->Displacements.At(i);
        target->Stiffness.At(i).Values[2] = stiffness;
        displacement.Values[2] = z;
    }
}
