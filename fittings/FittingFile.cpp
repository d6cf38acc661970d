// The ".orv" file of a fitting or of a plain FE model.
#include "FittingFile.h"

#include <cerrno>
#include <cstdio>

#include "Cp1251.h"
#include "FileBlocks.h"
#include "FileUtilities.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "OrvElement.h"
#include "Show.h"
#include "SolverWorkFiles.h"
#include "TextError.h"

// The closing 0 counts towards the extent of 35 that the header also declares, so a new release
// changes both places. FittingFileVersion has to be among the entries: ReadModelFile looks up
// versions from 201405 on and would otherwise refuse the files written here.
const std::int32_t ReleaseList[35] = {202505, 202405, 202311, 202305, 202211, 202111, 202105, 202011, 202005,
                                      201911, 201905, 201811, 201805, 201711, 201705, 201611, 201605, 201602,
                                      201511, 201505, 201411, 201405, 201311, 201212, 201112, 201110, 201104,
                                      201010, 201009, 201006, 201002, 200912, 200909, 200901, 0};

namespace {
const char ReadFailure[] = "Ошибка при чтении файла!";
// WriteFittingFile compares a caught text with this one to tell a failed write from a record that
// cannot be written, so failures of the file itself have to throw exactly this text.
const char WriteFailure[] = "Ошибка при записи в файл";
const char NewerText[] = "Файл создан более новой версией программы!";
const char IntermediateText[] = "Выбранный файл создан в промежуточной версии программы";
const char NoModelText[] = "Не удалось сгенерировать модель с заданными параметрами!";
// The program's revision: a file of a later revision of this release, or
// of a negative one, is a build between releases.
constexpr std::int32_t ProgramRevision = 0;
constexpr int BalloonWarningFlags = 2;

// Writes through a file beside the target, which replaces the target only
// once everything is written.
template <class F>
void WriteReplacing(const std::string& path, F&& write)
{
    // For "a.orv" the work file is "a.orv~" in the same directory, so the final step is a plain
    // rename and an earlier failure leaves the target untouched.
    const std::string work = path + "~";
    std::FILE* file = OpenSolverFile(work, "wb");
    if (file == nullptr)
        ThrowText(WriteFailure);
    try {
        write(file);
    } catch (...) {
        // The file is closed before it is removed, since removing an open file is not portable.
        // The exception goes on unchanged because callers look at its text.
        std::fclose(file);
        std::remove(Cp1251ToUtf8(work).c_str());
        throw;
    }
    // Closing flushes what is still buffered, so a full disk may show only here. The result is
    // tested first, and a file that did not close properly is never renamed over the target.
    const bool closed = std::fclose(file) == 0;
    if (!closed || std::rename(Cp1251ToUtf8(work).c_str(), Cp1251ToUtf8(path).c_str()) != 0) {
        std::remove(Cp1251ToUtf8(work).c_str());
        ThrowText(WriteFailure);
    }
}

// Without a show the block is the single word 0, so a display block is still written.
void WriteDisplayBlock(std::FILE* file, const CShow* show)
{
    if (show != nullptr)
        show->WriteShownState(file);
    else
        WriteFileValue(file, std::int32_t{0});
}

// Closes the file on every way out of ReadModelFile, the throws included.
struct TFileCloser {
    std::FILE* File;
    ~TFileCloser()
    {
        if (File != nullptr)
            std::fclose(File);
    }
};
} // namespace

bool IsKnownFittingRelease(std::int32_t version)
{
    // Older versions pass without a lookup, so the list decides only from 201405 on: 202311 is
    // found and accepted, 202312 is not.
    if (version < 201405)
        return true;
    for (const std::int32_t release : ReleaseList)
        if (release == version)
            return release != 0;
    return false;
}

bool WriteFittingFile(const std::string& path, const TOrvElement& model)
{
    try {
        WriteReplacing(path, [&](std::FILE* file) {
            WriteFileValue(file, FittingFileVersion);
            WriteFileValue(file, std::int32_t{1});
            WriteFileValue(file, std::int32_t{0});
            WriteFileValue(file, static_cast<std::int32_t>(model.GetKind()));
            // A CTextError thrown here first passes through WriteReplacing, which removes the work
            // file; the catch below then turns any text but WriteFailure into false.
            model.WriteToStream(file, FittingFileVersion);
            WriteDisplayBlock(file, nullptr);
        });
    } catch (const CTextError& error) {
        // A kind whose record is not built yet is no write failure.
        if (std::string(error.what()) != WriteFailure)
            return false;
        throw;
    }
    return true;
}

// ------------------------------------------------------------ the document's file

TFittingModelFile::TFittingModelFile(TGridDoc& document) : Document(document) {}

// The document must outlive this object, as its Fitting is read and reset here. Detaching comes
// before Owned is destroyed, so that the fitting's end does not reach models the document deletes.
TFittingModelFile::~TFittingModelFile()
{
    if (Document.Fitting == Owned.get())
        Document.Fitting = nullptr;
    if (Owned != nullptr)
        Owned->DetachModels();
}

void TFittingModelFile::ReadModelFile(const std::string& path)
{
    FailureReason.clear();
    // Cleared so that the reason given below comes from this open and not from an earlier call.
    errno = 0;
    std::FILE* file = OpenSolverFile(path, "rb");
    if (file == nullptr) {
        FailureReason = SystemErrorText(errno);
        ThrowText(ReadFailure);
    }
    TFileCloser closer{file};
    const auto refuse = [&](const char* text, std::string reason) {
        // Set before the throw, because the catch at the end of the read fills in a general reason
        // only where none was given.
        FailureReason = std::move(reason);
        ThrowText(text);
    };
    // Everything is read into fresh objects that replace the document's
    // only when the whole file was read.
    std::int32_t version = 0, wordA = 1, wordB = 0, norm = 0, option = 0;
    std::unique_ptr<TOrvElement> fitting;
    std::vector<std::unique_ptr<CGridModel>> models;
    try {
        version = ReadFileValue<std::int32_t>(file);
        // Tested ahead of the release list: a version above 202505 is not in the list either and
        // would otherwise be reported as an intermediate one.
        if (version > FittingFileVersion)
            refuse(NewerText, "версия файла " + std::to_string(version) + ", программы " +
                                  std::to_string(FittingFileVersion));
        if (!IsKnownFittingRelease(version))
            refuse(IntermediateText, "версия файла " + std::to_string(version));
        // The words before the kind depend on the version. A 201905 file has norm and option, a
        // 202105 file has wordA, wordB, norm and option, and a 202505 file has wordA and wordB
        // only. Absent words keep the defaults set above.
        if (version >= 201911) {
            wordA = ReadFileValue<std::int32_t>(file);
            wordB = ReadFileValue<std::int32_t>(file);
            if (wordB != 0 && wordB < ProgramRevision)
                refuse(IntermediateText,
                       "версия файла " + std::to_string(version) + ", сборка " + std::to_string(wordB));
        }
        if (version <= 202504) {
            norm = ReadFileValue<std::int32_t>(file);
            option = ReadFileValue<std::int32_t>(file);
        }
        const auto kind = ReadFileValue<std::int32_t>(file);
        if (kind != 0) {
            fitting.reset(TOrvElement::CreateByKind(kind));
            // An unknown kind is no list of models: the file is refused.
            if (fitting == nullptr)
                refuse(ReadFailure, "неизвестный вид модели (" + std::to_string(kind) + ")");
            fitting->Document = &Document;
            if (!fitting->ReadFromStream(file, version))
                ThrowText(ReadFailure);
            // These header values replace whatever the record's read left in the two fields. They
            // must be set after ReadFromStream and before the load conversion, which takes them as
            // arguments.
            if (version <= 202504) {
                fitting->NormCode = norm;
                fitting->NormOption = option;
            }
            // Of the listed releases, 202105 is the newest whose loads are converted and 202111
            // the first whose loads are taken as read.
            if (version <= 202110)
                ConvertOldStaticLoads(*fitting, fitting->NormCode, fitting->NormOption);
        } else {
            const auto count = ReadFileValue<std::int32_t>(file);
            // A model takes at least one byte, so a count above the bytes left cannot be true:
            // 1000 models with 200 bytes remaining are refused before the first is created. A
            // negative remaining size skips this comparison.
            const std::int64_t remaining = GetStreamRemaining(file);
            if (count < 0 || (remaining >= 0 && count > remaining))
                ThrowText(ReadFailure);
            for (std::int32_t i = 0; i < count; ++i) {
                auto model = std::make_unique<CGridModel>(&Document);
                if (!model->ReadBinary(file, version))
                    ThrowText(ReadFailure);
                models.push_back(std::move(model));
            }
        }
    } catch (const CTextError&) {
        // A read cut short, or a count or value the file cannot hold.
        if (FailureReason.empty())
            FailureReason = std::feof(file) != 0 ? "файл кончается раньше своих записей"
                                                 : "в файле число или запись, которых он не может содержать";
        throw;
    }
    // The file has been read in full by now, so the document may be emptied. The assignment that
    // follows destroys the fitting owned so far, and Document.Fitting is pointed at the new one
    // straight after.
    Document.ClearForOpen();
    Owned = std::move(fitting);
    Document.Fitting = Owned.get();
    Document.FileVersion = version;
    HeaderWordA = wordA;
    HeaderWordB = wordB;
    if (Owned != nullptr) {
        Document.CalcOptions = Owned->CalcOptions;
        Document.FormOptions = Owned->FormOptions;
        // The fitting and the document now list the same models, which is why the destructor and
        // Release detach them from the fitting. Plain models are instead handed over outright by
        // release().
        for (CGridModel* model : Owned->GetModels())
            Document.AddModel(model);
    } else {
        for (auto& model : models)
            Document.AddModel(model.release());
    }
    Document.SetPathName(path);
    Document.SetActiveModel(Document.GetFirstModel());
    if (Owned != nullptr) {
        // A record may bring parameters without models; they are then built here, after the
        // options and the path are in place.
        if (Owned->GetModels().empty()) {
            // Parameters a builder refuses leave the file open without a
            // model, the refusal's text shown.
            bool built = false;
            std::string refused;
            try {
                built = Owned->RebuildModels();
            } catch (const CTextError& error) {
                refused = error.Text();
            }
            if (built) {
                // The earlier loop ran over an empty list, so the new models join the document
                // here and the active model is chosen again.
                for (CGridModel* model : Owned->GetModels())
                    Document.AddModel(model);
                Document.SetActiveModel(Document.GetFirstModel());
            } else {
                // What was built stays with the fitting; the document shows none.
                Owned->ClearModels();
                if (Balloon)
                    Balloon(refused.empty() ? NoModelText : refused.c_str(), BalloonWarningFlags);
            }
        }
        Owned->ClearDisplayState();
    }
    Document.PrepareModels();
    Document.ReadResultSteps();
    if (Document.Shell != nullptr) {
        Document.Shell->UpdateDocumentScenes();
        Document.Shell->UpdateAllViews(0x9001, nullptr);
    }
}

void TFittingModelFile::WriteModelFile(const std::string& path)
{
    TOrvElement* fitting = Document.Fitting;
    if (fitting != nullptr) {
        // The document's options are the current ones and go into the fitting before its record is
        // written, the reverse of the copy made on opening.
        fitting->CalcOptions = Document.CalcOptions;
        fitting->FormOptions = Document.FormOptions;
    }
    const CShow* show = DisplayShow ? DisplayShow() : nullptr;
    WriteReplacing(path, [&](std::FILE* file) {
        WriteFileValue(file, FittingFileVersion);
        WriteFileValue(file, HeaderWordA);
        WriteFileValue(file, HeaderWordB);
        // Kind 0 tells the reader that a model count follows instead of a fitting's record. Norm
        // and option are not written, since the reader expects them only up to version 202504.
        WriteFileValue(file, static_cast<std::int32_t>(fitting != nullptr ? fitting->GetKind() : 0));
        if (fitting != nullptr) {
            fitting->WriteToStream(file, FittingFileVersion);
        } else if (CGridModel* first = Document.GetFirstModel()) {
            // The count is 1 however many models the document holds, because only the first is
            // written.
            WriteFileValue(file, std::int32_t{1});
            first->WriteBinary(file, FittingFileVersion);
        } else {
            WriteFileValue(file, std::int32_t{0});
        }
        WriteDisplayBlock(file, show);
    });
}

bool TFittingModelFile::ReadFittingFile(const std::string& path)
{
    try {
        ReadModelFile(path);
    } catch (const CTextError& error) {
        // FailureReason is already set when the text arrives here, so the message can include it.
        // Without a Report handler the refusal shows only in the returned false.
        if (Report)
            Report(RefusalMessage(error.Text(), path).c_str());
        return false;
    }
    return true;
}

std::string TFittingModelFile::RefusalMessage(const std::string& text, const std::string& path) const
{
    std::string message = text + "\nФайл: \"" + path + "\"";
    if (!FailureReason.empty())
        message += "\nПричина: " + FailureReason;
    return message;
}

bool TFittingModelFile::WriteFittingFile(const std::string& path)
{
    try {
        WriteModelFile(path);
    } catch (const CTextError& error) {
        if (Report)
            Report(error.what());
        return false;
    }
    return true;
}

int TFittingModelFile::GetKind() const
{
    return Document.Fitting != nullptr ? Document.Fitting->GetKind() : 0;
}

bool TFittingModelFile::HasResults()
{
    // The fitting looks for results by the document's path stem, so the answer depends on the name
    // the document has now.
    return Document.Fitting != nullptr && Document.Fitting->HasStaticResults(Document.PathStem);
}

std::int32_t TFittingModelFile::GetResultFlags()
{
    return Document.Fitting != nullptr ? Document.Fitting->GetResultFlags(Document.PathStem) : 0;
}

void TFittingModelFile::DeleteResults()
{
    if (Document.Fitting != nullptr)
        Document.Fitting->DeleteAllResultFiles(Document.PathStem);
}

void TFittingModelFile::DeleteSolverFiles()
{
    if (Document.Fitting != nullptr)
        Document.Fitting->DeleteWorkFiles(Document.PathStem);
}

void TFittingModelFile::Release()
{
    // The document deletes the models it shares with the fitting.
    if (Owned != nullptr) {
        // The order matters: the models are detached and the document's pointer is cleared while
        // the fitting still exists, and only then is it destroyed. A fitting that the document
        // holds but Owned does not is left alone, and a second call does nothing.
        Owned->DetachModels();
        if (Document.Fitting == Owned.get())
            Document.Fitting = nullptr;
        Owned.reset();
    }
}
