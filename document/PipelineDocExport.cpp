// Export through the suite's CAD converter: the model goes to a temporary
// project, which the converter turns into the target drawing or exchange file.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "CodeTables.h"
#include "Cp1251.h"
#include "FileUtilities.h"
#include "OpenGLView.h"
#include "PipelineDoc.h"
#include "PipelineViewPort.h"
#include "ShellServices.h"
#include "TextError.h"
#include "TextTools.h"

const char* const TPipelineDoc::ConverterName = "Lurkam";

namespace {

// The view's axes as "-dsc" wants them: the x components of the images of
// X, Y and Z, then the y components, then the z components.
std::string ViewOrientation(const TOpenGLView* view)
{
    CVector3D x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    // Through the header-only base: the document links no view library.
    const TViewObject* object = view;
    if (object != nullptr && dynamic_cast<const TPipelineViewPort*>(object) != nullptr)
        object->GetAxesInView(x, y, z);
    std::string text;
    FormatToString(text, "%G,%G,%G,%G,%G,%G,%G,%G,%G", x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    return text;
}

// A private folder for the temporary project, removed with its content.
class TTemporaryFolder {
public:
    explicit TTemporaryFolder(const std::string& parent)
    {
        std::string pattern = Cp1251ToUtf8(parent) + "KEPXXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr)
            Path = pattern + "/";
        else
            Error = errno;
    }
    ~TTemporaryFolder()
    {
        std::error_code ignored;
        if (!Path.empty())
            std::filesystem::remove_all(Path, ignored);
    }
    TTemporaryFolder(const TTemporaryFolder&) = delete;
    TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;
    std::string Path; // UTF-8, empty when it could not be made
    int Error = 0;    // why it could not
};

} // namespace

bool TPipelineDoc::Export(const char* path)
{
    TShellServices& shell = GetShellServices();
    const std::string target = path != nullptr ? path : "";
    std::string temporary;
    if (!shell.GetTempFolder(temporary) || temporary.empty())
        temporary = Utf8ToCp1251(std::filesystem::temp_directory_path().string() + "/");
    if (temporary.back() != '/')
        temporary += '/';
    // The user chose a target: a temporary project that cannot be written
    // is told, not passed over.
    const TTemporaryFolder folder(temporary);
    if (folder.Path.empty()) {
        shell.ShowAppMessage(WriteErrorText((temporary + "KEPXXXXXX").c_str(), folder.Error).c_str(), nullptr,
                             MB_OK | MB_ICONERROR);
        return false;
    }
    const std::string project = folder.Path + "KEP.kep";
    std::string failure;
    try {
        errno = 0;
        if (!SaveToFile(Utf8ToCp1251(project).c_str(), CurrentProjectRelease))
            failure = WriteErrorText(Utf8ToCp1251(project).c_str(), errno);
    } catch (const CTextError& error) {
        failure = error.Text();
    }
    if (!failure.empty()) {
        shell.ShowAppMessage(failure.c_str(), nullptr, MB_OK | MB_ICONERROR);
        return false;
    }

    const int format = MatchTextNoCase(LowerDotExtension(target).c_str(), ".gux", ".dxf", ".cii");
    if (format == 0)
        return false;
    static const char* const formats[] = {"gux", "dxf", "cii"};
    TChildRunRequest request;
    request.Program = (ConverterFolder.empty() ? GetProgramFileFolder() : ConverterFolder) + ConverterName;
    request.Arguments = {"-mode", "export", "-file", formats[format - 1], "-filename", Cp1251ToUtf8(target),
                         "-kepname", project};
    if (format == 2) {
        request.Arguments.push_back("-dsc");
        request.Arguments.push_back(ViewOrientation(shell.GetActiveProjectView()));
    }
    shell.SetBusyCursor(true);
    const TChildRunResult result = RunChildProcess(request);
    shell.SetBusyCursor(false);
    if (result.Outcome == TChildOutcome::NotStarted) {
        shell.ShowAppMessage("Ошибка при запуске модуля Lurkam.exe!", nullptr, MB_OK | MB_ICONWARNING);
        return false;
    }
    // A converter that failed has not written the target.
    if (result.Outcome != TChildOutcome::Exited || result.ExitCode != 0) {
        shell.ShowAppMessage("Модуль Lurkam.exe завершился с ошибкой!", nullptr, MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}
