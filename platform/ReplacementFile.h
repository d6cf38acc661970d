#pragma once
// A file written anew through a temporary file beside it, which takes the
// file's place only once it is complete: a failed or killed write leaves the
// old file as it was. UTF-8 paths.
//
// A symbolic link is followed, so the link stays and its target gets the new
// contents; the new file keeps the old one's permission bits (and group,
// where allowed); the folder is synced after the rename. Temporaries left by
// a killed write of the same file are removed when the next one begins.
// A target that is no regular file (a device, a pipe) is written in place.
// Every failure answers false with errno set to its cause.
#include <cstdio>
#include <string>

class CReplacementFile {
public:
    explicit CReplacementFile(std::string path);
    // An uncommitted temporary is closed and removed.
    ~CReplacementFile();
    CReplacementFile(const CReplacementFile&) = delete;
    CReplacementFile& operator=(const CReplacementFile&) = delete;

    // Creates the temporary and opens it as a binary stream.
    bool Begin();
    std::FILE* Stream() const { return File; }
    // Flushes and syncs the temporary, gives it the old file's mode, renames
    // it onto the file and syncs the folder.
    bool Commit();
    // The permission bits the file gets whatever it had (a copy takes its
    // source's).
    void SetMode(unsigned mode) { ForcedMode = int(mode & 07777); }
    // Closes and removes the temporary; errno is kept.
    void Abandon();

    // The file that is replaced: the path with its links followed.
    const std::string& Target() const { return RealPath; }
    const std::string& Temporary() const { return TemporaryPath; }

    // The name pattern of the temporaries of a file, for a folder listing.
    static bool IsTemporaryOf(const std::string& entry, const std::string& fileName);

private:
    void RemoveStaleTemporaries() const;

    std::string Path;
    std::string RealPath;
    std::string TemporaryPath;
    std::FILE* File = nullptr;
    int ForcedMode = -1;
    bool Direct = false; // not a regular file: written in place
};
