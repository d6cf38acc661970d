#pragma once
// The table of the editable values of every element kind (ids 1000 to 1593):
// the fragment window, the copy-properties tool and the pipeline view reach
// an element's value through its row. FindQuantityInfo searches it before
// the display catalogue.
#include <array>

#include "QuantityInfo.h"

inline constexpr int PropertyRowCount = 521;

// The rows in display order, then the end row (id 0, null caption). Complete
// before any dynamic initialiser runs; only the template pointers are set
// later (BindPropertyTemplates), and the actions and image indices by the
// first pipeline window.
extern std::array<TQuantityInfo, PropertyRowCount + 1> PropertyTable;

// The kind code of the class that owns row i's value (0 the segment kinds
// alike); -1 outside the rows.
int GetPropertyOwnerKind(int row);

// Points every row at the member of its owner class in the two template
// sets installed in the catalogue; null where a set is missing.
void BindPropertyTemplates();
