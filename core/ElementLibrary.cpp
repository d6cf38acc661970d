#include "ElementLibrary.h"

#include <string>

#include "Cp1251.h"
#include "SharedLibrary.h"

TElementLibrarySlot ElementLibraryPrimary;
TElementLibrarySlot ElementLibrarySecondary;
TElementLibrarySlot ElementLibraryPacked;

bool UnloadElementLibrary(TElementLibrarySlot& slot)
{
    // An empty slot answers false, as freeing a null module does.
    bool freed = slot.Module != nullptr && CloseSharedLibrary(slot.Module);
    slot.Module = nullptr;
    slot.Execute = nullptr;
    return freed;
}

bool LoadElementLibrary(TElementLibrarySlot& slot, std::string_view fileName, const std::string& folder)
{
    UnloadElementLibrary(slot);

    std::string name = SharedLibraryFileName(Cp1251ToUtf8(fileName));
    if (name.empty() || folder.empty() || folder.back() != '/')
        return false;
    slot.Module = OpenSharedLibrary(folder + name);
    if (!slot.Module)
        return false;

    // A library without the export stays loaded, with no entry to call.
    auto execute = reinterpret_cast<TElementExecute>(FindSharedLibrarySymbol(slot.Module, "Execute"));
    if (!execute)
        return false;

    if (execute(1, nullptr, 0, 0) == ElementLibraryRelease) {
        slot.Execute = execute;
        return true;
    }
    UnloadElementLibrary(slot);
    return false;
}

bool LoadElementLibraryPrimary(std::string_view fileName)
{
    return LoadElementLibrary(ElementLibraryPrimary, fileName, ProgramFolder());
}

bool LoadElementLibrarySecondary(std::string_view fileName)
{
    return LoadElementLibrary(ElementLibrarySecondary, fileName, ProgramFolder());
}

bool LoadElementLibraryPacked(std::string_view fileName)
{
    return LoadElementLibrary(ElementLibraryPacked, fileName, ProgramFolder());
}

bool UnloadElementLibraryPrimary() { return UnloadElementLibrary(ElementLibraryPrimary); }
bool UnloadElementLibrarySecondary() { return UnloadElementLibrary(ElementLibrarySecondary); }
bool UnloadElementLibraryPacked() { return UnloadElementLibrary(ElementLibraryPacked); }

void LoadElementLibraries()
{
    LoadElementLibraryPacked("caldrev.dll");
    LoadElementLibraryPrimary("caldrex.dll");
}
