/*
 * Holds the update check's two addresses as globals and moves them to and from one section of the
 * settings store. Loading and saving must use the same names, or a saved address would not be
 * found again.
 */
#include "UpdateSettings.h"

#include "SettingsStore.h"

std::string UpdateServer;
std::string UpdateDownloadPage;

namespace {
constexpr const char* UpdateKey = "Update";
}

void ResetUpdateSettings()
{
    UpdateServer.clear();
    UpdateDownloadPage.clear();
}

void LoadUpdateSettings(const TSettingsStore& store)
{
    UpdateServer = store.ReadString(UpdateKey, "Server", UpdateServer);
    UpdateDownloadPage = store.ReadString(UpdateKey, "DownloadPage", UpdateDownloadPage);
}

void SaveUpdateSettings(TSettingsStore& store)
{
    store.WriteString(UpdateKey, "Server", UpdateServer);
    store.WriteString(UpdateKey, "DownloadPage", UpdateDownloadPage);
}
