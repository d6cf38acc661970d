#pragma once
// File names of the program's own texts. Paths are split at '\' and '/'
// alike and built with '/'; a drive letter means nothing here, "C:" is just
// part of a name. An extension is the text after the last '.' of the last
// path component only: a '.' in a folder name never starts an extension.
#include <cstddef>
#include <string>

#include "TextBuffer.h"

bool IsPathSeparator(char c);

// The three cutters leave a name unchanged when its last component has no
// '.' or its only cut point is the component's first character (".profile").
char* CutExtension(char* name);
std::string& CutExtensionString(std::string& name);
char* CopyWithoutExtension(const char* name, char* dest, std::size_t destSize);
std::string PathWithoutExtension(const std::string& path);
template <std::size_t N> char* CopyWithoutExtension(const char* name, char (&dest)[N])
{
    return CopyWithoutExtension(name, dest, N);
}

// The text after the last '.' of the last component (a first-position dot
// counts: ".profile" has the extension "profile"); the last component whole
// when it has no '.'. A null name gives an empty text.
std::string GetFileExtension(const char* name);
std::string GetFileExtension(const std::string& name);
// ".ext" of the last component in lower case (ASCII), with its dot; empty
// when the component has no '.'.
std::string LowerDotExtension(const std::string& path);
char* CopyExtension(const char* name, char* dest, std::size_t destSize);
template <std::size_t N> char* CopyExtension(const char* name, char (&dest)[N])
{
    return CopyExtension(name, dest, N);
}

// Keeps the path up to and including its last separator ("/x" gives "/");
// a path without a separator becomes empty.
char* CutToFolder(char* path);
std::string FolderOfPath(const std::string& path);
char* CopyFolderPart(const char* path, char* dest, std::size_t destSize);
template <std::size_t N> char* CopyFolderPart(const char* path, char (&dest)[N])
{
    return CopyFolderPart(path, dest, N);
}

// Ignores trailing separators, then keeps everything up to and including the
// separator before the last element: "C:\a\b\" and "C:\a\b" give "C:\a\".
char* CopyParentFolder(const char* path, char* dest, std::size_t destSize);
template <std::size_t N> char* CopyParentFolder(const char* path, char (&dest)[N])
{
    return CopyParentFolder(path, dest, N);
}

// The position after the last separator, or the whole path without one.
const char* GetFileNamePart(const char* path);
char* GetFileNamePart(char* path);
std::string FileNameOfPath(const std::string& path);
char* CopyFileNamePart(const char* path, char* dest, std::size_t destSize);
template <std::size_t N> char* CopyFileNamePart(const char* path, char (&dest)[N])
{
    return CopyFileNamePart(path, dest, N);
}

// First of folder + name + "_n.ext" (n = 1, 2, ...; "_n" alone for an empty
// extension) that is not a writable existing file. A folder that does not
// end with a separator gets '/'.
std::string MakeUniqueFileName(const char* folder, const char* name, const char* extension);
char* MakeUniqueFileName(const char* folder, const char* name, const char* extension, char* out,
                         std::size_t outSize);
template <std::size_t N>
char* MakeUniqueFileName(const char* folder, const char* name, const char* extension, char (&out)[N])
{
    return MakeUniqueFileName(folder, name, extension, out, N);
}
