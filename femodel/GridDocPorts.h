#pragma once
// What the FE document asks of the layers above it: the shell's message
// box, info window, recent files, progress window and scene and view
// refresh, and the ANSYS CDB exchange of the geometry layer. Tests use
// recording fakes; a document without a port skips what it would show.
#include <cstdint>
#include <string>
#include <vector>

class CGridModel;
struct LOGFONTA;

class TGridDocShell {
public:
    virtual ~TGridDocShell() = default;
    // Answers the button pressed (6 for Yes); caption null for the title.
    virtual int ShowAppMessage(const char* text, const char* caption, std::uint32_t flags) = 0;
    virtual void ShowInfoDialog(const char* text, const char* caption, std::uint32_t flags) = 0;
    virtual void AddToRecentFiles(const std::string& path) = 0;
    virtual void UpdateDocumentScenes() = 0;
    // Hands the hint to every FE view of the project windows.
    virtual void UpdateAllViews(std::int32_t hint, void* argument) = 0;
    // Results were deleted: every model window's view drops what it shows.
    virtual void ResultsDeleted() = 0;
    virtual void ShowProgressDialog(const char* text) = 0;
    virtual void CloseProgressDialog() = 0;
    // The application's font and colour of the text of the OpenGL views.
    virtual void GetViewText(LOGFONTA& font, std::int32_t& color) = 0;
    virtual void SetViewText(const LOGFONTA& font, std::int32_t color) = 0;
    // The save-as dialog of the document base; false when cancelled, else
    // the chosen path.
    virtual bool SaveAsDialog(const char* filter, std::string& path) = 0;
};

// The document file of a fitting (ReadFittingFile, WriteFittingFile of the
// fitting models). Until they give their layout the document's own SAVE and
// RESUME layout stands in, so that a general-structures document opens again.
class TFittingFile {
public:
    virtual ~TFittingFile() = default;
    virtual bool ReadFittingFile(const std::string& path) = 0;
    virtual bool WriteFittingFile(const std::string& path) = 0;
};

// The solver listing of the project and the messages panel that shows it.
class TSolverMessages {
public:
    virtual ~TSolverMessages() = default;
    virtual void ResetSolverListing() = 0;
    virtual std::string GetSolverListingName() = 0;
    virtual void SetMessagesVisible(bool visible) = 0;
    virtual void AddMessageLine(const std::string& line) = 0;
    virtual void ShowFileInMessages(const std::string& path) = 0;
};

// The CDB exchange (CAnsysModel of the geometry layer).
class TAnsysExchange {
public:
    virtual ~TAnsysExchange() = default;
    // Clears the model and reads the file into it; false, with the file and
    // the reason in `error`, when it cannot be opened or read (a refused
    // file may also throw its text).
    virtual bool ImportFile(const std::string& path, CGridModel& model, std::string& error) = 0;
    // One "%s_%d.cdb" a load variant of the model; false, with the file and
    // the reason in `error`, at the first that cannot be written.
    virtual bool WriteCdbFiles(const std::string& stem, CGridModel& model, std::string& error) = 0;
    // The same numbered on from *counter (raised before each file), so that
    // the variants of a fitting share one numbering.
    virtual bool WriteNumberedCdbFiles(const std::string& stem, CGridModel& model, int& counter,
                                       std::string& error) = 0;
    // What the reads and writes since the last call left out of the model or
    // the files, one line an item, handed over once.
    virtual std::vector<std::string> TakeWarnings() { return {}; }
};
