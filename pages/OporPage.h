#pragma once
// What the support pages share beyond the page pattern: the current load
// variant and its captions, the units of the pipeline's unit groups, the
// edit exit of a support row and the pick lists of the integer fields.
#include <cstdint>
#include <typeinfo>

#include "BlockRows.h"
#include "KindPages.h"

class CHeader;
class CItem;
class CUnitGroup;
struct TNameCodeEntry;

// The coordinate systems a support page offers (2 "user" is never offered).
inline constexpr const char* SupportSystemTexts[] = {"Глобальная", "Локальная"};

class TOporPage : public TElementPage {
public:
    // The copy gets a record for every load variant of the current document.
    TOporPage(QWidget* owner, const char* caption, int helpContext, TElement* copy);

    // The pipeline's current load-variant index, 0 without a document.
    static int CurrentVariantIndex();
    // The pipeline unit group of that name; null when there is none.
    static const CUnitGroup* FindUnits(const char* groupName);
    // The current unit and factor of the group; 1 without it.
    static float SetUnitsOf(CItem* item, const char* groupName);
    static float CurrentFactor(const char* groupName);
    // The integer value and its name from the table, an empty text when not given.
    static void ShowNamed(CItem* item, std::int32_t value, const TNameCodeEntry* names);

protected:
    // Every value of an element of exactly the copy's class, records and
    // not-given marks included, through the class's own Assign.
    template <class T> void LoadWhole(TElement* element)
    {
        if (element != nullptr && typeid(*element) == typeid(T))
            static_cast<T*>(GetCopy())->Assign(*static_cast<const T*>(element));
    }
    // Check, apply outside dialog mode, a balloon for an invalid text.
    bool AttributeBoxEditExit(CItem* item, const char* text, bool& accept) override;
    // The row's list texts with its current value selected.
    static bool FillList(CItem* item, TPickList* list, const char* const* texts, int count);
    // The chosen index into the field; applied with the mask outside dialog
    // mode. A refusal puts the old value back and refuses the choice.
    bool StoreChoice(TPickList* list, std::int32_t& field, int mask, bool& accept);
};
