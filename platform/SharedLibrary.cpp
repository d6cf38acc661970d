/*
 * Wraps dlopen, dlsym and dlclose, and derives the program's folder and library file names.
 * Opening, symbol lookup and closing clear g_LastError first and fill it on failure, so
 * SharedLibraryLastError speaks of the latest of these calls on the same thread. The two functions
 * at the end use neither a handle nor that error.
 */
#include "SharedLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cctype>
#include <vector>

namespace {

thread_local std::string g_LastError;

void TakeLoaderError()
{
    const char* text = dlerror();
    // Copied at once, because the next loader call may overwrite dlerror's text.
    g_LastError = text ? text : "unknown loader failure";
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

bool EndsWithNoCase(std::string_view text, std::string_view tail)
{
    if (text.size() < tail.size())
        return false;
    text.remove_prefix(text.size() - tail.size());
    for (size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(tail[i])))
            return false;
    return true;
}

} // namespace

void* OpenSharedLibrary(const std::string& absolutePath)
{
    g_LastError.clear();
    if (!IsAbsolute(absolutePath)) {
        g_LastError = "not an absolute path: " + absolutePath;
        return nullptr;
    }
    // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL
    // keeps the library's symbols out of the lookups of libraries opened later.
    void* handle = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        TakeLoaderError();
    return handle;
}

void* FindSharedLibrarySymbol(void* handle, const char* name)
{
    g_LastError.clear();
    if (!handle) {
        g_LastError = "no library";
        return nullptr;
    }
    // Drops any older message, so the text taken below belongs to this dlsym.
    dlerror();
    void* address = dlsym(handle, name);
    if (!address)
        TakeLoaderError();
    return address;
}

bool CloseSharedLibrary(void* handle)
{
    g_LastError.clear();
    if (!handle) {
        g_LastError = "no library";
        return false;
    }
    if (dlclose(handle) != 0) {
        TakeLoaderError();
        return false;
    }
    return true;
}

bool IsSharedLibraryLoaded(const std::string& absolutePath)
{
    if (!IsAbsolute(absolutePath))
        return false;
    void* handle = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle); // drops the reference RTLD_NOLOAD just took
    return true;
}

std::string SharedLibraryLastError() { return g_LastError; }

std::string ProgramFolder()
{
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        // readlink cuts a long path silently, so a full buffer may hold a cut one and is doubled,
        // up to 65536 bytes.
        if (static_cast<size_t>(length) < buffer.size()) {
            std::string path(buffer.data(), static_cast<size_t>(length));
            size_t slash = path.rfind('/');
            if (slash == std::string::npos)
                return {};
            return path.substr(0, slash + 1);
        }
        if (buffer.size() >= 65536)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::string SharedLibraryFileName(std::string_view windowsName)
{
    // The explicit length 3 keeps the NUL in the set.
    if (windowsName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return {};
    if (EndsWithNoCase(windowsName, ".dll"))
        windowsName.remove_suffix(4);
    // Tested after the suffix is gone: "..dll" leaves "." here and ".dll" leaves nothing.
    if (windowsName.empty() || windowsName == "." || windowsName == "..")
        return {};
    return "lib" + std::string(windowsName) + ".so";
}
