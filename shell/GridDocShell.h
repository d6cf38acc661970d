#pragma once
// What the FE part of the project asks of the shell while the main window
// lives: its questions, progress window, recent files and view refreshes.
#include <cstdint>
#include <string>

#include "GridDocPorts.h"

class TDocument;
class TShellServices;

class TMainGridDocShell : public TGridDocShell {
public:
    TMainGridDocShell(TShellServices& services, TDocument& document) : Services(services), Document(document) {}
    int ShowAppMessage(const char* text, const char* caption, std::uint32_t flags) override;
    void ShowInfoDialog(const char* text, const char* caption, std::uint32_t flags) override;
    void AddToRecentFiles(const std::string& path) override;
    void UpdateDocumentScenes() override;
    void UpdateAllViews(std::int32_t hint, void* argument) override;
    void ResultsDeleted() override;
    void ShowProgressDialog(const char* text) override;
    void CloseProgressDialog() override;
    // The views' text font and colour: the legend font of the settings.
    void GetViewText(LOGFONTA& font, std::int32_t& color) override;
    void SetViewText(const LOGFONTA& font, std::int32_t color) override;
    bool SaveAsDialog(const char* filter, std::string& path) override;

private:
    TShellServices& Services;
    TDocument& Document;
};
