#pragma once
// The detail selection through the detail program quorran: its data file
// ".pdat", the run, the result file ".sdout" put into the model as one undo
// step, and the report of the result through the report program Myrden.
#include <cstdio>
#include <string>

class TPipelineDoc;
class TSuperElement;
class TTroinik;
class TUndoRecord;

// What the run asks of the windows: the options dialog "Расчёт по выбору
// основных размеров" (it stores the options in the document and answers
// true on "Расчёт") and the HTML viewer.
class TDetailSelectionPorts {
public:
    virtual ~TDetailSelectionPorts() = default;
    virtual bool ExecutePodborDialog(TPipelineDoc& document) = 0;
    virtual void ShowHtmlFile(const std::string& path) = 0;
    // Where quorran and Myrden lie, with its separator.
    virtual std::string GetProgramFolder();
};

// The detail program's code of a failed selection.
inline constexpr int DetailProgramFailed = 2;
// Exit code of the report program that finished with warnings.
inline constexpr int DetailReportWarnings = 1;

// The material catalogue line of a norm; empty for the norms without one.
std::string DetailMaterialCatalogueLine(int normCode, const std::string& databaseFolder);
// The whole ".pdat"; false when the file cannot be made or a model record fails.
bool WriteDetailDataFile(TPipelineDoc& document, const std::string& path, const std::string& resultPath,
                         const std::string& listingPath, const std::string& databaseFolder);

// One line of ".sdout" at a time: trimmed, upper-cased, comments and empty
// lines skipped; a line can be left for the next reader.
class TDetailResultReader {
public:
    explicit TDetailResultReader(std::FILE* file) : File(file) {}
    // False at the end of the file; else keyword and the values as text.
    bool Next();
    void PutBack() { Pending = true; }
    const std::string& Keyword() const { return Key; }
    // Value k (from 0) as a number; NaN when missing or not a number.
    double Value(std::size_t k) const;

private:
    std::FILE* File;
    bool Pending = false;
    std::string Key;
    std::string Line;
    std::string Values[8];
    std::size_t Count = 0;
};

// Reads the result file into the model, each value written after a 4-byte
// snapshot in the undo record (when there is one). A value that is not a
// finite number above 0 is not applied; a warning line goes to the listing
// (when one is given). A file that cannot be opened changes nothing.
void ApplyDetailResults(TPipelineDoc* document, const char* resultPath, TUndoRecord* undo,
                        std::FILE* listing = nullptr);
void ApplyRunDetailResults(TSuperElement* run, TDetailResultReader& reader, TUndoRecord* undo, std::FILE* listing);
void ApplyTeeDetailResults(TTroinik* tee, TDetailResultReader& reader, TUndoRecord* undo, std::FILE* listing);

// The document's command: an unnamed project is saved first and the
// command goes on only when it then has a name.
void RunDetailSelectionCommand(TPipelineDoc& document, TDetailSelectionPorts& ports);
// The whole command on the user-interface thread.
void RunDetailSelection(TPipelineDoc& document, TDetailSelectionPorts& ports);
// The report job of the result file; answers the HTML file made, empty
// when none was.
std::string RunDetailReport(TPipelineDoc& document, const std::string& resultPath, TDetailSelectionPorts& ports);

// "Reports" beside the program's folder (the variable KESTRUNE_REPORTS names
// another), with its separator, created when missing; false when it cannot be.
bool GetReportsFolder(std::string& path);
