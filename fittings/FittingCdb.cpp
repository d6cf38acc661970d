/*
 * Picks which of a fitting's FE models go out as CDB files and hands them one at a time to a
 * writer callback. ExportFile wraps the document's exchange in that callback, noting whether it
 * was called and what error text it left, and runs ExportCdb between opening and closing the
 * progress dialog. Those two notes then decide which message reaches Report.
 */
#include "FittingCdb.h"


#include "FileUtilities.h"
#include "FittingFile.h"
#include "GridDoc.h"
#include "OrvElement.h"
#include "PathNames.h"
#include "TextError.h"

namespace {

// 1 for "cdb", 2 for "sdo" (any case), 0 for another extension.
int ExtensionCode(const std::string& path)
{
    const std::string ext = LowerDotExtension(path);
    return ext == ".cdb" ? 1 : ext == ".sdo" ? 2 : 0;
}

} // namespace

bool ExportCdb(TOrvElement& fitting, const std::string& path, const TCdbWriter& write)
{
    const std::vector<CGridModel*>& models = fitting.GetModels();
    if (fitting.FullLoading) {
        if (ExtensionCode(path) != 1 || models.empty() || models.front() == nullptr)
            return false;
        // The null counter makes the writer number from 1, and the path goes in whole, extension
        // included.
        return write(path, *models.front(), nullptr);
    }
    const std::string stem = PathWithoutExtension(path);
    // Shared by all variants: with one file each, the first variant gets number 1 and the second
    // 2. A variant without a model takes no number.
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

bool TFittingModelFile::ExportFile(const std::string& path)
{
    TOrvElement* fitting = Document.Fitting;
    TAnsysExchange* ansys = Document.Ansys;
    if (fitting == nullptr || ansys == nullptr)
        return false;
    std::string error;
    bool tried = false;
    const TCdbWriter write = [&](const std::string& stem, CGridModel& model, int* counter) {
        tried = true;
        return counter != nullptr ? ansys->WriteNumberedCdbFiles(stem, model, *counter, error)
                                  : ansys->WriteCdbFiles(stem, model, error);
    };
    if (Document.Shell != nullptr)
        Document.Shell->ShowProgressDialog("Выполняется");
    bool written = false;
    try {
        written = ExportCdb(*fitting, path, write);
    } catch (const CTextError& refused) {
        // Caught here so that the progress dialog is still closed below.
        error = path + ": " + refused.Text();
    }
    if (Document.Shell != nullptr)
        Document.Shell->CloseProgressDialog();
    if (written)
        Document.TellExchangeWarnings();
    else
        ansys->TakeWarnings();
    if (!written && Report) {
        // A text left by the writer or a refusal wins. Otherwise a full-loading fitting sent to
        // "a.sdo" never reaches the writer, so tried is false and the extension is named.
        if (error.empty())
            error = tried ? WriteErrorText(path.c_str(), 0)
                    : fitting->FullLoading && ExtensionCode(path) != 1
                        ? path + ": модель полного нагружения записывается только в файл .cdb"
                        : path + ": нет расчётной модели для записи";
        Report(error.c_str());
    }
    return written;
}
