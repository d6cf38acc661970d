#pragma once
// Slots of the sibling element libraries (caldrex, caldrev) and their loaders.
// The libraries hold the parameter and option dialogs; every caller tests the
// slot's Execute and skips the call while it is null.
#include <cstdint>
#include <string>
#include <string_view>

// The library's one export. Codes 3, 24, 25, 28, 29 and 31 pass two more
// integers after the data pointer; every other code passes 0 there.
// Non-zero means accepted; code 1 answers the library's release.
using TElementExecute = int32_t (*)(int32_t code, void* data, int32_t arg1, int32_t arg2);

// The release a library must answer to code 1: the program's own.
inline constexpr int32_t ElementLibraryRelease = 202505;

struct TElementLibrarySlot {
    void* Module = nullptr;           // handle of the loaded library, or null
    TElementExecute Execute = nullptr; // null, or the Execute of a library that answered the release
};

extern TElementLibrarySlot ElementLibraryPrimary;   // "caldrex.dll": plain record pointers
extern TElementLibrarySlot ElementLibrarySecondary; // loaded by nothing: the calls through it are skipped
extern TElementLibrarySlot ElementLibraryPacked;    // "caldrev.dll": packed CByteBuffer blocks

// The file name is the Windows name of the library (CP1251); it is loaded from
// the program's own folder only, under its platform name (libcaldrex.so).
bool LoadElementLibraryPrimary(std::string_view fileName);
bool LoadElementLibrarySecondary(std::string_view fileName);
bool LoadElementLibraryPacked(std::string_view fileName);

// Free the slot's library and clear the slot; the answer is the system's
// success flag (false when the slot held nothing).
bool UnloadElementLibraryPrimary();
bool UnloadElementLibrarySecondary();
bool UnloadElementLibraryPacked();

// The program's start: the packed slot with "caldrev.dll", then the primary
// slot with "caldrex.dll". Nothing loads the secondary slot: every call
// through it is skipped.
void LoadElementLibraries();

// The loader behind the three: the library is looked for in the given folder
// (OS path ending with '/'). The program passes its own folder.
bool LoadElementLibrary(TElementLibrarySlot& slot, std::string_view fileName, const std::string& folder);
bool UnloadElementLibrary(TElementLibrarySlot& slot);
