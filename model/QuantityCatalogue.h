#pragma once
// The tables of named quantities and the lookup by id. The segment quantity
// table (the property table, ids 1000 to 1593, the editable values of every
// element kind) is searched first, the display catalogue (the pipeline view's
// display modes and a few more quantities) second.
#include <cstdint>

#include "QuantityInfo.h"

// The first record with the id in the segment quantity table, else in the
// display catalogue; null when neither holds it.
TQuantityInfo* FindQuantityInfo(std::uint32_t id);

// The display catalogue in table order, ended by a record whose name is null.
inline constexpr int DisplayQuantityCount = 49;
TQuantityInfo* GetDisplayQuantities();

// The segment quantity table is the property table (PropertyTable.h) unless
// another is installed (null removes it). A table ends with a record whose
// name is null. Callers keep using FindQuantityInfo.
void SetSegmentQuantityTable(TQuantityInfo* table);
TQuantityInfo* GetSegmentQuantityTable();

// The two template sets reach the catalogue through lookups by kind code,
// installed when the sets are built (null lookups remove them). Installing
// points the records of the display catalogue and of the property table
// that own a class at their templates.
using TTemplateLookup = TElement* (*)(int kindCode);
void SetQuantityTemplateSets(TTemplateLookup filterSet, TTemplateLookup patternSet);
// The lookups installed now, so that they can be put back.
void GetQuantityTemplateSets(TTemplateLookup& filterSet, TTemplateLookup& patternSet);
// Null when no set is installed or the set has no template of the kind.
TElement* GetFilterSetTemplate(int kindCode);
TElement* GetPatternSetTemplate(int kindCode);

// Kind codes of the classes the catalogue tells apart.
inline constexpr int CatalogueGroundKind = 108;
inline constexpr int CatalogueRigidRingKind = 223;
inline constexpr int CatalogueVibrMeterageKind = 224;
