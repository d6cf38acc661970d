#pragma once
// The ".orv" fitting file: the fitting the pipeline's export writes, and the
// FE document's open and save of a fitting or of a plain FE model; the work
// and result files of a fitting's name; the conversion of older load lists.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GridDocCommandPorts.h"
#include "GridDocPorts.h"

class CShow;
class TGridDoc;
class TOrvElement;

// The version this program writes.
constexpr std::int32_t FittingFileVersion = 202505;
// The releases the reader accepts from 201405 on, newest first, ending in 0.
extern const std::int32_t ReleaseList[35];
// True below 201405 and for every release of the list (the project file
// has its own IsKnownRelease over a shorter list).
bool IsKnownFittingRelease(std::int32_t version);

// The fitting at the current version with header words 1 and 0 and an
// empty display block. A kind whose record is not built answers false and
// leaves no file; a failed write throws "Ошибка при записи в файл" and
// keeps what was on disk.
bool WriteFittingFile(const std::string& path, const TOrvElement& model);

// For each loading-variant suffix and none, the solver and result files of
// base (the file's path without extension), then its report, names found in
// any letter case; files that do not exist are passed over. Answers how
// many were deleted.
int DeleteFittingResultFiles(const std::string& base);

// The prefixes of the result files and the two suffix tables.
extern const char* const FittingPrefixes[6];
extern const char* const FittingWorkSuffixes[35];
extern const char* const FittingAllSuffixes[40];

// Names every static load case by its stage ("Группа (%d)" for a code
// without one) and appends its result items under the norm and its variant,
// sub-index 1 to 3 in turn; answers the item count.
int ConvertOldStaticLoads(TOrvElement& fitting, std::int32_t norm, std::int32_t option);

// The FE document's own file: its fitting, which it owns, or its first FE
// model. Installed as the document's file and fitting port.
class TFittingModelFile : public TFittingFile, public TGridFittingPort {
public:
    explicit TFittingModelFile(TGridDoc& document);
    ~TFittingModelFile() override;

    // A refused file throws its text; the document then stays as it was.
    void ReadModelFile(const std::string& path);
    // A failed write throws "Ошибка при записи в файл".
    void WriteModelFile(const std::string& path);

    // The port: a refused file goes to Report with its text, the file and
    // the reason (RefusalMessage); the document stays as it was.
    bool ReadFittingFile(const std::string& path) override;
    std::string RefusalMessage(const std::string& text, const std::string& path) const;
    // Why the last read was refused; empty after a read that went through.
    const std::string& GetFailureReason() const { return FailureReason; }
    bool WriteFittingFile(const std::string& path) override;

    int GetKind() const override;
    std::int32_t GetExpansionJointType() const override { return 0; }
    bool GetWeldFlag() const override { return false; }
    bool HasResults() override;
    std::int32_t GetResultFlags() override;
    void DeleteResults() override;
    void DeleteSolverFiles() override;
    // The fitting's models as CDB files through the document's exchange; a
    // refusal or a failed write is said through Report.
    bool ExportFile(const std::string& path) override;
    bool EditFittingParameters(std::uint8_t, bool run) override { return EditFittingParams(false, run); }
    void Release() override;
    bool IsFittingKind(int kind, std::int32_t jointType) const override;
    void ChangeFittingKind(int kind, std::int32_t jointType) override;
    void DeleteFitting() override;
    bool HasAssessedLoads() override;

    // The kind's parameter dialog over the fitting: isNew after a kind
    // change, forAnalysis before a run. On a change the results go, the
    // models are built anew and the views are told; false when the dialog
    // is refused or missing, or when a run would have no model.
    bool EditFittingParams(bool isNew, bool forAnalysis);

    // The tray balloon (text, flags) and the message of a refused file.
    std::function<void(const char*, int)> Balloon;
    std::function<void(const char*)> Report;
    // The show of the active FE view, whose shown flags the file keeps;
    // null (an empty block) without such a view.
    std::function<const CShow*()> DisplayShow;
    // The program's edition mode; in mode 2 a deleted fitting may leave its
    // models behind as a plain FE model.
    std::function<int()> EditionMode;

    // The header words of the file read (1 and 0 for a new document).
    std::int32_t HeaderWordA = 1;
    std::int32_t HeaderWordB = 0;

private:
    TGridDoc& Document;
    std::unique_ptr<TOrvElement> Owned;
    std::string FailureReason;
};
