#pragma once
// The ANSYS CDB export of a fitting's FE models: one file per load variant,
// "%s_%d.cdb". The writer is the CDB exchange's, handed in by the caller.
#include <functional>
#include <string>

class CGridModel;
class TOrvElement;

// Writes the model's variants under the stem; with a counter the files are
// numbered by it (incremented before each file), else from 1.
using TCdbWriter = std::function<bool(const std::string& stem, CGridModel& model, int* counter)>;

// A full-loading fitting writes its first model under the whole path when
// it ends in ".cdb"; the symmetric variants write the model of each variant
// under the path without its extension, numbered on across the variants.
// False when nothing was written or a write failed.
bool ExportCdb(TOrvElement& fitting, const std::string& path, const TCdbWriter& write);
