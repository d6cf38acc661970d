#pragma once
// The result items a fitting's design norm assesses for its static load
// cases: which stress category each stage gives, and the default names of
// the load cases by stage. Files of older releases carry no items and have
// them rebuilt from their load cases through these two.
#include <cstdint>

class TResultItem;

// The default name of a load case of the stage into buffer (at least 24
// characters); "Группа (%d)" and false for a code without a name.
bool GetStageName(std::int32_t stage, char* buffer);

// True when a load case of the stage gives an item for the sub-index (1 to
// 3) under the norm and its variant; the work item then holds the kind and
// the caption of the row in the norm's stage table. On false the work item
// may have changed. A kind without a row throws "Не может такого быть".
bool BuildResultItem(std::int32_t norm, std::int32_t variant, std::int32_t stage, int subIndex, TResultItem& work);
