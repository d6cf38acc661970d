// The FE document's commands on its models: material colours, model
// information, the CDB and text model imports and the CDB export.
#include <cstdio>
#include <memory>
#include <string>

#include "ByteBuffer.h"
#include "CaseTables.h"
#include "ElementLibrary.h"
#include "FileUtilities.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "PathNames.h"
#include "ReadCancel.h"
#include "SolverWorkFiles.h"
#include "TextError.h"
#include "TextTools.h"
#include "UnitTables.h"

// These document commands copy material colours between models, show model counts, import CDB and
// text models, export CDB and edit view options. The imports build a model outside the document
// and hand it over after the file has been read, so a refused file leaves the existing models in
// place. A CDB import adds its model to those present, while the text imports replace them.
// Failures and exchange warnings go to the message panel, or to a message box when there is no
// panel.
bool TGridDoc::SyncMaterialColor(const CMaterial& m)
{
    const int number = m.GetPosition();
    // Positions count from 1, so a material with a smaller number belongs to no list position and
    // cannot be matched in the other models.
    if (number < 1)
        throw CTextError("Нарушение дипазона");
    bool changed = false;
    for (CGridModel* model : Models) {
        CMaterial* same = model->GetMaterial(number);
        // A model may lack this number, and the source material itself may be among those found;
        // neither counts as a change.
        if (same != nullptr && same != &m && same->colour != m.colour) {
            same->colour = m.colour;
            changed = true;
        }
    }
    return changed;
}

// Counts list entries, empty ones included: a list of 10 entries with 3 null gives 10 here, while
// the model information shows 7.
int TGridDoc::GetElementSlotTotal() const
{
    int total = 0;
    for (const CGridModel* model : Models)
        total += model->elements.GetCount();
    return total;
}

void TGridDoc::ShowModelInfo()
{
    std::string text;
    int n = 0;
    for (const CGridModel* model : Models) {
        int nodes = 0;
        for (const CGridNode* node : model->nodes)
            nodes += node != nullptr ? 1 : 0;
        int elements = 0;
        for (const CBaseFE* element : model->elements)
            elements += element != nullptr ? 1 : 0;
        std::string one;
        // The superelement number appears only when several models are listed one after another. n
        // grows only in the other branch, so that numbering starts at 1.
        if (Models.size() == 1 || Fitting != nullptr)
            FormatToString(one, "Количество узлов - %d\r\nКоличество КЭ - %d", nodes, elements);
        else
            FormatToString(one, "Суперэлемент №%d:\r\nКоличество узлов - %d\r\nКоличество КЭ - %d", ++n, nodes,
                           elements);
        text += one;
        // For a fitting only the first model is counted, whatever else the list holds.
        if (Fitting != nullptr)
            break;
    }
    if (Shell != nullptr)
        Shell->ShowInfoDialog(text.c_str(), nullptr, 0);
}

bool TGridDoc::ImportCdb(const std::string& path)
{
    if (Ansys == nullptr)
        return false;
    // Owned by this function until it enters Models; the refusal branch has to delete it.
    auto* model = new CGridModel(this);
    if (Shell != nullptr)
        Shell->ShowProgressDialog("Выполняется");
    bool read = false;
    std::string error;
    try {
        read = Ansys->ImportFile(path, *model, error);
    } catch (const CTextError& refused) {
        read = false;
        error = path + ": " + refused.Text();
    }
    // Closed after success and refusal alike, and before any failure text is shown.
    if (Shell != nullptr)
        Shell->CloseProgressDialog();
    if (!read) {
        // Nothing of a refused file reaches the document.
        Ansys->TakeWarnings();
        delete model;
        ReportFileFailure(error.empty() ? "Ошибка при чтении файла \"" + path + "\"" : error);
        return false;
    }
    // The imported model is solved from its text form.
    CalcOptions.outputForm = 1;
    // From here the document holds the model. It is appended, so models already loaded stay.
    Models.push_back(model);
    ActiveModel = model;
    Modified = true;
    TellExchangeWarnings();
    return true;
}

bool TGridDoc::ImportFile(const std::string& path)
{
    std::string extension = GetFileExtension(path);
    // The comparisons below are in lower case, so "CDB" and "cdb" take the same branch.
    StrToLower(extension.data());
    if (extension == "vlt")
        return ImportTextModel(path);
    if (extension != "cdb")
        return false;
    if (!ImportCdb(path))
        return false;
    // ImportCdb leaves the scenes and views alone, so they are refreshed here. The text import
    // updates the views itself and returns earlier.
    if (Shell != nullptr) {
        Shell->UpdateDocumentScenes();
        Shell->UpdateAllViews(4097, nullptr);
    }
    Modified = true;
    return true;
}

bool TGridDoc::ImportTextModel(const std::string& path)
{
    if (Messages == nullptr)
        return false;
    Messages->ResetSolverListing();
    Messages->SetMessagesVisible(true);
    const std::string listing = Messages->GetSolverListingName();
    auto model = std::make_unique<CGridModel>(this);
    bool read = false;
    try {
        read = model->ReadTextFile(path, listing);
    } catch (const CTextError&) {
        // The listing is shown before the exception goes on, so the user sees what was written up
        // to the refusal.
        Messages->ShowFileInMessages(listing);
        throw;
    }
    if (!read) {
        // The append open is only a probe: the file is closed at once, and a message is added only
        // if it cannot be opened.
        if (std::FILE* file = OpenSolverFile(listing, "a"))
            std::fclose(file);
        else
            Messages->AddMessageLine("Ошибка доступа к файлу \"" + listing + "\"");
        return false;
    }
    Messages->ShowFileInMessages(listing);
    // Linked before it replaces anything: an element naming a node the file
    // does not hold refuses the file and the document stays as it was.
    try {
        model->LinkAndNumber();
    } catch (const CTextError& error) {
        // The path is put in front of the reason. The model is still held by the smart pointer, so
        // the throw frees it.
        ThrowText(path + ": " + error.Text());
    }
    // Only the FE part's models are replaced, whichever document holds it.
    TGridDoc::DeleteContents();
    CGridModel* added = model.release();
    AddModel(added);
    PrepareModels();
    added->AssignMaterialColours();
    SetActiveModel(added);
    if (Shell != nullptr)
        Shell->UpdateAllViews(4097, nullptr);
    Modified = true;
    return true;
}

bool TGridDoc::ImportTextModels(const std::vector<std::string>& paths)
{
    if (Messages == nullptr)
        return false;
    Messages->ResetSolverListing();
    const std::string listing = Messages->GetSolverListingName();
    // Without the listing no file can be read: said once, not once a file.
    if (std::FILE* file = OpenSolverFile(listing, "a"))
        std::fclose(file);
    else {
        Messages->AddMessageLine("Ошибка доступа к файлу \"" + listing + "\"");
        return false;
    }
    // Holds the accepted models outside the document until every file has been tried.
    std::vector<std::unique_ptr<CGridModel>> read;
    // Showing the listing clears the panel: the files' own failures are
    // added after it.
    std::vector<std::string> failures;
    const auto showListing = [&] {
        Messages->ShowFileInMessages(listing);
        for (const std::string& line : failures)
            Messages->AddMessageLine(line);
    };
    for (const std::string& path : paths) {
        auto model = std::make_unique<CGridModel>(this);
        try {
            // A model whose elements name missing nodes is left out too.
            if (model->ReadTextFile(path, listing) && model->LinkAndNumber()) {
                model->AssignMaterialColours();
                read.push_back(std::move(model));
            }
        } catch (const CReadCancelled&) {
            // A cancel ends the import, the document as it was.
            showListing();
            // Leaving by this throw also frees the models read so far, since none has been handed
            // to the document.
            throw;
        } catch (const CTextError& error) {
            // One refused file does not stop the rest: if the second of three throws here, the
            // first and third can still be imported and one failure line is kept.
            failures.push_back(path + ": " + error.Text());
        }
    }
    // Not one file read: the models there are stay.
    if (read.empty()) {
        showListing();
        return false;
    }
    // Reached only with at least one model ready, so the old contents are never dropped for an
    // empty result.
    TGridDoc::DeleteContents();
    for (auto& model : read)
        AddModel(model.release());
    // Runs once, after all the new models have been added.
    PrepareModels();
    SetActiveModel(GetFirstModel());
    showListing();
    if (Shell != nullptr)
        Shell->UpdateAllViews(4097, nullptr);
    Modified = true;
    return true;
}

bool TGridDoc::ExportFile(const std::string& path)
{
    // A fitting exports itself through its port; its FE models are not written from here.
    if (Fitting != nullptr)
        return FittingPort != nullptr && FittingPort->ExportFile(path);
    CGridModel* model = GetFirstModel();
    if (Ansys == nullptr || model == nullptr)
        return false;
    const std::string stem = PathWithoutExtension(path);
    if (Shell != nullptr)
        Shell->ShowProgressDialog("Выполняется");
    std::string error;
    bool written = false;
    try {
        written = Ansys->WriteCdbFiles(stem, *model, error);
    } catch (const CTextError& refused) {
        error = path + ": " + refused.Text();
    }
    if (Shell != nullptr)
        Shell->CloseProgressDialog();
    if (!written) {
        // No file stands, so nothing was left out of one.
        Ansys->TakeWarnings();
        // The writer's own reason is preferred; the general write error stands in when it gave
        // none.
        ReportFileFailure(error.empty() ? WriteErrorText(path.c_str(), 0) : error);
        return false;
    }
    TellExchangeWarnings();
    return true;
}

// Called after a successful import or export. The panel gets one line per warning, the message box
// all of them in one text. With neither present the warnings are taken and not shown.
void TGridDoc::TellExchangeWarnings()
{
    if (Ansys == nullptr)
        return;
    const std::vector<std::string> lines = Ansys->TakeWarnings();
    if (lines.empty())
        return;
    if (Messages != nullptr) {
        for (const std::string& line : lines)
            Messages->AddMessageLine(line);
        Messages->SetMessagesVisible(true);
    } else if (Shell != nullptr) {
        std::string text;
        // The break goes between lines only: "a" and "b" become "a\r\nb", with none at either end.
        for (const std::string& line : lines)
            text += (text.empty() ? "" : "\r\n") + line;
        Shell->ShowAppMessage(text.c_str(), nullptr, 0x30);
    }
}

void TGridDoc::ReportFileFailure(const std::string& text)
{
    if (Messages != nullptr) {
        Messages->AddMessageLine(text);
        Messages->SetMessagesVisible(true);
    } else if (Shell != nullptr) {
        Shell->ShowAppMessage(text.c_str(), nullptr, 0x10);
    }
}

bool TGridDoc::EditViewOptions()
{
    // Fetches the legend font and colour from the shell before packing, so the window starts from
    // those values. They stay in ViewOptions even if the window is cancelled.
    if (Shell != nullptr)
        Shell->GetViewText(ViewOptions.LegendFont, ViewOptions.LegendFontColor);
    CByteBuffer buffer(352);
    // The options go first and the units block second; the reply is read back in the same order.
    ViewOptions.Pack(buffer);
    WriteModelUnitsBlock(buffer);
    if (ElementLibraryPacked.Execute == nullptr)
        return false;
    if (ElementLibraryPacked.Execute(10, buffer.GetData(), 0, 0) == 0)
        return false;
    // The reply begins with one byte of its own; all is read before any
    // choice is taken.
    buffer.Rewind();
    std::uint8_t lead = 0;
    // The byte must be consumed although its value is not used, otherwise every later field would
    // be read one byte off.
    buffer.Read(lead);
    // Unpacking goes into a copy, so an exception from either read leaves ViewOptions without half
    // of a reply.
    FEViewOptions read = ViewOptions;
    read.Unpack(buffer);
    ReadModelUnitsBlock(buffer);
    ViewOptions = read;
    if (Shell != nullptr)
        Shell->SetViewText(ViewOptions.LegendFont, ViewOptions.LegendFontColor);
    return true;
}
