// The program's side of the network module: opened by path on first use,
// and said to be missing in a message box rather than failing later.
#include <atomic>

#include "ControlDialogs.h"
#include "NetworkModule.h"
#include "SharedLibrary.h"
#include "TextTools.h"

namespace {

std::string& Folder()
{
    static std::string folder;
    return folder;
}

// Written on the user-interface thread, read from the update check's too.
std::atomic<TNetworkModule*> Opened{nullptr};

TNetworkModule* Missing(const std::string& path)
{
    std::string text;
    FormatToString(text, "Не найден сетевой модуль %s: второй запуск программы и проверка обновлений не работают.",
                   path.c_str());
    ShowAppMessage(text.c_str(), nullptr, mbOk | mbIconError);
    return nullptr;
}

} // namespace

void SetNetworkModuleFolder(const std::string& folder)
{
    Folder() = folder;
}

TNetworkModule* OpenNetworkModule(const std::string& folder)
{
    const std::string path = folder + SharedLibraryFileName(NetworkModuleName);
    void* handle = folder.empty() ? nullptr : OpenSharedLibrary(path);
    if (handle == nullptr)
        return Missing(path);
    auto entry = reinterpret_cast<TNetworkModuleEntry>(FindSharedLibrarySymbol(handle, NetworkModuleEntryName));
    TNetworkModule* module = entry != nullptr ? entry() : nullptr;
    if (module == nullptr) {
        CloseSharedLibrary(handle);
        return Missing(path);
    }
    // Left open: its sockets and their code live on to the end.
    return module;
}

TNetworkModule* GetNetworkModule()
{
    if (Opened.load() == nullptr)
        Opened.store(OpenNetworkModule(Folder().empty() ? ProgramFolder() : Folder()));
    return Opened.load();
}

TNetworkModule* OpenedNetworkModule()
{
    return Opened.load();
}
