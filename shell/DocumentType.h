#pragma once
// The project file type made known to the desktop: a desktop entry whose
// open verb goes through the running program ("--dde") and whose action
// "Open with Kestrune" starts a new one, and a shared-mime-info package for
// the extension, both under the user's data folder. Nothing in the program
// or its scripts calls it yet.
#include <string>

// The type's name for a class name C: "application/x-c-document", lower case.
std::string DocumentMimeType(const std::string& className);
// Arguments of a desktop entry's Exec key: quoted, its escapes applied.
std::string DesktopExecArgument(const std::string& argument);

// Writes <data>/mime/packages/<c>.xml and <data>/applications/<c>.desktop
// for the extension (".kep") and the program file; the captions are the
// menu texts of the two verbs (CP1251), null for their defaults; the
// program path is the system's. `dataFolder` empty
// takes XDG_DATA_HOME (or ~/.local/share). False at the first file that
// cannot be written; the files written before it stay.
bool RegisterDocumentType(const std::string& programPath, const std::string& className, const std::string& extension,
                          const char* openCaption, const char* secondCaption, const std::string& dataFolder = {});
