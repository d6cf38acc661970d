/*
 * Hands finished files to the desktop's opener. The three document openers go through one helper
 * that shows an error box on refusal, while the browser opener ignores the outcome. Paths arrive
 * in CP1251 and are converted to UTF-8 just before the replaceable opener is called.
 */
#include "OfficeOutput.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "Cp1251.h"
#include "ShellServices.h"
#include "TextTools.h"

std::string MakeFileUrl(const std::string& path)
{
    std::string url = "file://localhost/";
    for (const char c : path) {
        if (c == ' ')
            url += "%20";
        else if (c == '\\')
            url += '/';
        else
            url += c;
    }
    return url;
}

std::function<bool(const std::string&)> OfficeFileOpener = [](const std::string& path) {
    // A local-file URL escapes '%', '#' and the non-ASCII letters itself.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromUtf8(path.c_str())));
};

namespace {
// An unset opener counts as a refusal.
void Open(const std::string& path, const char* failure)
{
    if (OfficeFileOpener && OfficeFileOpener(Cp1251ToUtf8(path)))
        return;
    // An empty failure text selects the general message naming the path, as the Word and
    // OpenOffice openers do.
    std::string text = failure;
    if (text.empty())
        FormatToString(text, "Не удалось открыть файл %s", path.c_str());
    GetShellServices().ShowAppMessage(text.c_str(), nullptr, MB_OK | MB_ICONERROR);
}
} // namespace

void OpenWithWord(const std::string& path, int width, int height, bool swap)
{
    (void)width;
    (void)height;
    (void)swap;
    Open(path, "");
}

void OpenWithExcel(const std::string& path)
{
    Open(path, "Ошибка при открытии сервера Excel");
}

void OpenWithOpenOffice(const std::string& path, int width, int height, bool landscape)
{
    (void)width;
    (void)height;
    (void)landscape;
    Open(path, "");
}

void OpenWithBrowser(const std::string& path)
{
    // The shell's open reports nothing.
    if (OfficeFileOpener)
        OfficeFileOpener(Cp1251ToUtf8(path));
}
