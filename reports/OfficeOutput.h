#pragma once
// Handing a produced document to the desktop's program for its kind. The
// page setup is in the document itself, so the openers set none.
#include <functional>
#include <string>

// "file://localhost/" and the path, blanks as "%20", backslashes as '/',
// every other byte as it is.
std::string MakeFileUrl(const std::string& path);

// The desktop's opener of a local file (UTF-8 path); true when it took it.
// Tests put a recorder here.
extern std::function<bool(const std::string&)> OfficeFileOpener;

void OpenWithWord(const std::string& path, int width, int height, bool swap);
void OpenWithExcel(const std::string& path);
void OpenWithOpenOffice(const std::string& path, int width, int height, bool landscape);
void OpenWithBrowser(const std::string& path);
