#pragma once
// Where the update check asks and where a newer release is fetched by the
// user: section "Update" of the edition's settings, empty by default. With no
// server address the check sends nothing.
#include <string>

class TSettingsStore;

extern std::string UpdateServer;       // "https://host[/folder]" or a bare host
extern std::string UpdateDownloadPage; // opened in the browser after the user's Yes

void ResetUpdateSettings();
void LoadUpdateSettings(const TSettingsStore& store);
void SaveUpdateSettings(TSettingsStore& store);
