#pragma once
// The project's listing: the text file that the input check, the solvers'
// readers and other services write their report lines into, and its loading
// into the messages panel. Toolkit-free: the panel is reached through
// TMessagesPanel, which the shell implements.
#include <string>
#include <vector>

// The messages panel of the main window as the listing services use it.
class TMessagesPanel {
public:
    virtual ~TMessagesPanel() = default;
    virtual void ClearMessages() = 0;
    virtual void AddMessage(const char* text) = 0;
    virtual void ShowPanel() = 0;
    virtual void SetMessagesVisible(bool visible) = 0;
    virtual void BeginMessagesUpdate() = 0;
    virtual void EndMessagesUpdate() = 0;
    // The lines shown, in order; a panel that keeps none answers none.
    virtual std::vector<std::string> GetMessageLines() const { return {}; }
    // Replaces the lines by those of a text file (CP1251 path); a panel that
    // keeps no lines loads none.
    virtual void LoadMessagesFromFile(const std::string& path) { (void)path; }
};

// A tag cut off a listing line, by which a double click finds its result:
// "STRESS7" and the 0-based index of the panel line that carried it.
struct TListingTag {
    std::string Text;
    int Line = 0;
};

// The tags of the loaded listing, in line order.
inline std::vector<TListingTag> ListingTags;
// When false, lines holding "[Предупреждение]" are not shown.
inline bool ShowListingWarnings = true;

// folder (with its separator) + name + ".outp"; for a project without a name
// "Kestrune.outp" in the program's temporary folder (which, unlike the
// program's own folder, is writable).
std::string GetSolverListingName(const std::string& folder, const std::string& name, const std::string& tempFolder);
// Deletes the listing (a missing one is no error), forgets the tags and
// clears the panel when there is one.
void ResetSolverListing(const std::string& listingPath, TMessagesPanel* panel);
// Loads the listing into the panel, cutting the trailing tags off into
// ListingTags; does not show the panel. At most 100000 lines are shown.
void ReadSolverListing(const std::string& listingPath, TMessagesPanel& panel);
// Shows any text file in the panel, at most 1000 lines, and shows the panel.
void ShowFileInMessages(const std::string& path, TMessagesPanel& panel);
// Appends one line to the panel.
void AddMessageLine(TMessagesPanel& panel, const char* text);
// Counts the panel's lines holding "[Ошибка]" and those holding
// "[Предупреждение]"; true when there is an error.
bool CountMessageIssues(const TMessagesPanel& panel, int& errors, int& warnings);
