#include "FittingCdb.h"

#include <cctype>

#include "OrvElement.h"

namespace {

// 1 for "cdb", 2 for "sdo" (any case), 0 for another extension.
int ExtensionCode(const std::string& path)
{
    const std::size_t dot = path.find_last_of('.');
    std::string ext = dot == std::string::npos ? path : path.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "cdb" ? 1 : ext == "sdo" ? 2 : 0;
}

} // namespace

bool ExportCdb(TOrvElement& fitting, const std::string& path, const TCdbWriter& write)
{
    const std::vector<CGridModel*>& models = fitting.GetModels();
    if (fitting.FullLoading) {
        if (ExtensionCode(path) != 1 || models.empty() || models.front() == nullptr)
            return false;
        return write(path, *models.front(), nullptr);
    }
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    const std::string stem =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
    int counter = 0;
    bool written = false;
    for (int i = 0; i < fitting.GetVariantCount(); ++i) {
        // The one-model kinds write their first model for every variant.
        CGridModel* model = fitting.GetModel(i);
        if (model == nullptr)
            continue;
        if (!write(stem, *model, &counter))
            return false;
        written = true;
    }
    return written;
}
