// The FE document's models and its document file of SAVE and RESUME.
#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include "Cp1251.h"
#include "FileBlocks.h"
#include "FileUtilities.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "ProgressCallback.h"
#include "ReplacementFile.h"
#include "SolverWorkFiles.h"
#include "TextError.h"

namespace {
// Stamped at the head of each saved file and handed to every block writer. Reading uses the number
// found in the file instead, so a change of layout needs a new number here and readers that still
// take the old one.
constexpr std::int32_t DocumentFileVersion = 202411;
} // namespace

CGridModel* TGridDoc::AddModel()
{
    // The list holds plain pointers that the document owns: DeleteModel and DeleteContents delete
    // them, TakeOutModel gives one back.
    auto* model = new CGridModel(this);
    Models.push_back(model);
    return model;
}

void TGridDoc::AddModel(CGridModel* model)
{
    if (model != nullptr)
        Models.push_back(model);
}

CGridModel* TGridDoc::GetModel(int position) const
{
    // Positions count from 0, while model numbers count from 1; anything out of range gives null
    // rather than failing.
    return position >= 0 && position < GetModelCount() ? Models[static_cast<std::size_t>(position)] : nullptr;
}

bool TGridDoc::DeleteModel(int position)
{
    if (position < 0 || position >= GetModelCount())
        return false;
    delete Models[static_cast<std::size_t>(position)];
    Models.erase(Models.begin() + position);
    // The active model falls back to the first even when another one was deleted: with A, B, C and
    // C active, deleting position 0 makes B active.
    ActiveModel = GetFirstModel();
    return true;
}

bool TGridDoc::TakeOutModel(CGridModel* model)
{
    // The model is unlinked but not deleted, so ownership passes to the caller. Unlike
    // DeleteModel, this keeps the active model unless it is the one taken out.
    const auto at = std::find(Models.begin(), Models.end(), model);
    if (model == nullptr || at == Models.end())
        return false;
    Models.erase(at);
    if (ActiveModel == model)
        ActiveModel = GetFirstModel();
    return true;
}

void TGridDoc::DeleteAssemblies()
{
    Assemblies.DeleteItems();
}

void TGridDoc::DeleteContents()
{
    // The active pointer, the scene and the fitting are let go before the models are deleted, so
    // that none of them is left for last with models already gone.
    ActiveModel = nullptr;
    if (Scene != nullptr)
        Scene->Clear();
    if (Fitting != nullptr) {
        if (FittingPort != nullptr)
            FittingPort->Release();
        Fitting = nullptr;
    }
    for (CGridModel* model : Models)
        delete model;
    Models.clear();
    DeleteAssemblies();
}

bool TGridDoc::PrepareModels()
{
    std::int32_t n = 0;
    for (CGridModel* model : Models) {
        // Numbers follow the list order from 1. A model that fails to link stops the pass, leaving
        // later models unnumbered and the assemblies unresolved.
        model->number = ++n;
        if (!model->LinkAndNumber())
            return false;
        model->document = this;
    }
    for (CSuperElementAssembly* assembly : Assemblies) {
        // Member numbers are 1-based, so number 1 finds position 0; a number of 0 or one past the
        // end gives a null model. Members need their models before AlignMembers runs.
        for (CAssemblyMember* member : assembly->members)
            member->model = GetModel(member->modelNumber - 1);
        if (AlignmentFlag != 0)
            assembly->AlignMembers();
    }
    return true;
}

void TGridDoc::WriteBody(std::FILE* stream, int version) const
{
    CalcOptions.WriteStream(stream, version);
    FormOptions.WriteStream(stream, version);
    DynOptions.WriteStream(stream, version);
    SeismOptions.WriteStream(stream, version);
    // The bytes go out as they lie in memory, and ReadBody takes them back as a 32-bit integer.
    // The order of blocks here must match ReadBody exactly, since nothing in the stream names
    // them.
    WriteFileBlock(stream, &AlignmentFlag, sizeof AlignmentFlag);
    const std::int32_t count = GetModelCount();
    WriteFileBlock(stream, &count, sizeof count);
    for (CGridModel* model : Models)
        model->WriteBinary(stream, version, Message);
}

bool TGridDoc::ReadBody(std::FILE* stream, int version, std::string* error)
{
    // Everything is read aside first, so that a bad file leaves the
    // document as it was.
    CCalcOptions calc = CalcOptions;
    // The copies start from the current options, so a field that a reader leaves alone keeps its
    // present value.
    CFormOptions form = FormOptions;
    CDynOptions dyn = DynOptions;
    CSeismOptions seism = SeismOptions;
    std::int32_t alignment = 0;
    std::int32_t count = 0;
    std::vector<std::unique_ptr<CGridModel>> read;
    try {
        calc.ReadStream(stream, version);
        if (!form.ReadStream(stream, version))
            throw CTextError("Ошибка при чтении файла!");
        dyn.ReadStream(stream, version);
        seism.ReadStream(stream, version);
        ReadFileBlock(stream, &alignment, sizeof alignment);
        ReadFileBlock(stream, &count, sizeof count);
        if (count < 0)
            throw CTextError("Нарушение дипазона");
        for (std::int32_t i = 0; i < count; ++i) {
            // Asked before each model; an answer of 0 cancels, and the models read so far are
            // freed with the vector.
            if (ProgressCallback != nullptr && ProgressCallback(nullptr, "Чтение данных подконструкции", count, i) == 0)
                throw CTextError("Прервано по требованию");
            auto model = std::make_unique<CGridModel>(this);
            std::string why;
            if (!model->ReadBinary(stream, version, &why))
                throw CTextError(why.empty() ? "Ошибка при чтении файла!" : why);
            read.push_back(std::move(model));
        }
    } catch (const CTextError& e) {
        if (error != nullptr)
            *error = e.what();
        return false;
    }
    // Nothing past this point reads the stream, so the document changes only after the whole body
    // was good. The models are added after those already in the list; a caller wanting a
    // replacement must empty the document first.
    CalcOptions = calc;
    FormOptions = form;
    DynOptions = dyn;
    SeismOptions = seism;
    AlignmentFlag = alignment;
    for (auto& model : read)
        Models.push_back(model.release());
    ActiveModel = GetFirstModel();
    return true;
}

void TGridDoc::SwapBody(TGridDoc& other)
{
    // Only the options, the alignment flag, the models and the active model change places;
    // FileVersion and the assemblies stay with their document.
    std::swap(CalcOptions, other.CalcOptions);
    std::swap(FormOptions, other.FormOptions);
    std::swap(DynOptions, other.DynOptions);
    std::swap(SeismOptions, other.SeismOptions);
    std::swap(AlignmentFlag, other.AlignmentFlag);
    Models.swap(other.Models);
    std::swap(ActiveModel, other.ActiveModel);
    // Each model points back to its document, so both lists need their pointers set again after
    // the swap.
    for (CGridModel* model : Models)
        model->document = this;
    for (CGridModel* model : other.Models)
        model->document = &other;
}

bool TGridDoc::SaveModelFile(const std::string& path, std::string* error)
{
    // Written beside the old file, which it replaces only when complete.
    CReplacementFile replacement(Cp1251ToUtf8(path));
    if (!replacement.Begin()) {
        if (error != nullptr)
            *error = "Не удалось создать файл \"" + path + "\": " + SystemErrorText(errno);
        return false;
    }
    std::FILE* file = replacement.Stream();
    FileVersion = DocumentFileVersion;
    // Cleared because errno keeps its value from earlier calls; if it is still 0 after a failed
    // write, EIO is reported.
    errno = 0;
    try {
        WriteFileBlock(file, &FileVersion, sizeof FileVersion);
        WriteBody(file, FileVersion);
    } catch (const CTextError& e) {
        // The write failure is recognised by its exact text, so rewording that message where it is
        // thrown would lose the system's reason here. Other texts pass through unchanged.
        if (error != nullptr)
            *error = e.Text() == "Ошибка при записи в файл" ? WriteErrorText(path.c_str(), errno != 0 ? errno : EIO)
                                                             : e.Text();
        return false;
    }
    if (!replacement.Commit()) {
        if (error != nullptr)
            *error = WriteErrorText(path.c_str(), errno);
        return false;
    }
    return true;
}

bool TGridDoc::LoadModelFile(const std::string& path, std::string* error)
{
    std::FILE* file = OpenSolverFile(path, "rb");
    if (file == nullptr) {
        if (error != nullptr)
            *error = "Не удалось открыть файл \"" + path + "\"";
        return false;
    }
    std::int32_t version = 0;
    bool good = false;
    try {
        // ReadBody reports its own text errors through its result; the catch below serves the
        // version block, which is read before it.
        ReadFileBlock(file, &version, sizeof version);
        good = ReadBody(file, version, error);
    } catch (const CTextError& e) {
        if (error != nullptr)
            *error = e.what();
    }
    std::fclose(file);
    // The version is kept only after a good read, so a refused file does not alter it.
    if (good)
        FileVersion = version;
    return good;
}
