#pragma once
// The library's scripted mode for tests: when KESTRUNE_LIBRARY_SCRIPT names
// a file, a dialog is not shown; the file's "accept" or "cancel" line gives
// the answer and its "field=value" lines set the record's fields by name
// through the layout tables, as the dialog would.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "OrvLayout.h"

struct TLibraryScript {
    bool Accept = false;
    std::vector<std::pair<std::string, std::string>> Values;
};

// False when no script is named; a named file that cannot be read answers
// cancel.
bool ReadLibraryScript(TLibraryScript& script);

// Sets the field of that name at its place in the record; false for a name
// the table does not hold or a value that is not a number.
bool SetPlaceByName(void* record, const TOrvPlace* places, std::size_t count, const std::string& name,
                    const std::string& value);
