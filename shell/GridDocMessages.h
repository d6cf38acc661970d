#pragma once
// The FE document's solver listing and messages panel while the main window
// lives: the listing beside the document (or in the program's temporary
// folder for a document without a name) and the panel of the shell.
#include <string>

#include "GridDocPorts.h"

class TGridDoc;
class TShellServices;

class TMainSolverMessages : public TSolverMessages {
public:
    TMainSolverMessages(TShellServices& services, const TGridDoc& document) : Services(services), Document(document) {}
    void ResetSolverListing() override;
    std::string GetSolverListingName() override;
    void SetMessagesVisible(bool visible) override;
    void AddMessageLine(const std::string& line) override;
    void ShowFileInMessages(const std::string& path) override;

private:
    TShellServices& Services;
    const TGridDoc& Document;
};
