#pragma once
// Our layer over the dynamic loader, in place of LoadLibrary / GetProcAddress /
// FreeLibrary. Paths here are the operating system's (UTF-8).
#include <string>
#include <string_view>

// Opens a shared library by absolute path only: a bare or relative name would
// go through the loader's search path, which the program never wants.
// Returns the handle, or null (the reason is in SharedLibraryLastError).
void* OpenSharedLibrary(const std::string& absolutePath);

// Address of an exported symbol, or null.
void* FindSharedLibrarySymbol(void* handle, const char* name);

// Releases a handle; true on success. A null handle is refused with false,
// as the system call does.
bool CloseSharedLibrary(void* handle);

// True when the library at this absolute path is mapped in the process now.
bool IsSharedLibraryLoaded(const std::string& absolutePath);

// Message of the last failure of the calls above, empty when there was none.
std::string SharedLibraryLastError();

// Folder of the running program, from /proc/self/exe, ending with '/';
// empty when it cannot be read.
std::string ProgramFolder();

// Platform file name of a library known by its Windows name:
// "caldrex.dll" -> "libcaldrex.so". Empty for a name with a folder part or a NUL,
// an empty name or "." / "..", so that only a file of the given folder is meant.
std::string SharedLibraryFileName(std::string_view windowsName);
