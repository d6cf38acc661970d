// The commands of the results menu that only look at computed results: the
// summary tables, the solvers' protocols, the convergence protocol and the
// lists of exceeded criteria; and the modes guard of the analysis commands.
#include <cstdio>
#include <memory>
#include <string>

#include "ActionBinding.h"
#include "AnalysisDialogs.h"
#include "ConvergenceProtocol.h"
#include "Cp1251.h"
#include "PipelineDoc.h"
#include "ResDyn.h"
#include "ResFreq.h"
#include "ResSeism.h"
#include "ResStac.h"
#include "ResultFiles.h"
#include "ResultGlobals.h"
#include "ShellServices.h"
#include "SolverListing.h"
#include "TextError.h"
#include "TextLines.h"

namespace {
// Above this the user is asked before the iteration file is converted.
constexpr std::int64_t LargeIterationFile = 1048576;

struct CFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFilePtr = std::unique_ptr<std::FILE, CFileCloser>;

TFilePtr OpenStream(const std::string& path, const char* mode)
{
    return TFilePtr(std::fopen(Cp1251ToUtf8(path).c_str(), mode));
}
} // namespace

bool TPipelineDoc::RequireModalResults(const char* text)
{
    if (ModeResults != nullptr)
        return true;
    // The run does not start: said in a box, since a balloon goes by unseen
    // and without a tray it is only a line in the status bar.
    GetShellServices().ShowAppMessage(
        text != nullptr ? text : "Не найдены результаты расчета \nчастот и форм собственных колебаний", nullptr,
        MB_OK | MB_ICONWARNING);
    return false;
}

void TPipelineDoc::ShowSummaryTables(int kind)
{
    GetAnalysisDialogs().ExecuteReportDlg(kind);
}

void TPipelineDoc::ReportStacUpdate(TActionBinding& binding)
{
    binding.SetEnabled(StaticResults != nullptr);
}

void TPipelineDoc::ReportFormUpdate(TActionBinding& binding)
{
    binding.SetEnabled(ModeResults != nullptr && ModeResults->GetModeCount() > 0);
}

void TPipelineDoc::ReportSeismUpdate(TActionBinding& binding)
{
    binding.SetEnabled(SeismicResults != nullptr);
}

void TPipelineDoc::ReportVibrUpdate(TActionBinding& binding)
{
    binding.SetEnabled(VibrationResults != nullptr);
}

void TPipelineDoc::ReportDynUpdate(TActionBinding& binding)
{
    binding.SetEnabled(DynamicResults != nullptr);
}

void TPipelineDoc::ReportUserUpdate(TActionBinding& binding)
{
    binding.SetEnabled(StaticResults != nullptr || SeismicResults != nullptr);
}

void TPipelineDoc::ProtocolUpdate(TActionBinding& binding, const char* extension) const
{
    binding.SetEnabled(!Name.empty() && !FindFileNoCase(Folder + Name + extension).empty());
}

void TPipelineDoc::ShowProtocol(const char* extension, const char* caption)
{
    if (std::string(extension) == ".iterout" && !BuildConvergenceProtocol())
        return;
    // The solvers' names may differ in case from the project's.
    std::string path = Folder + Name + extension;
    if (const std::string found = FindFileNoCase(path); !found.empty())
        path = found;
    TShellServices& shell = GetShellServices();
    shell.SetBusyCursor(true);
    GetAnalysisDialogs().ShowTextFileWindow(path, caption);
    shell.SetBusyCursor(false);
}

bool TPipelineDoc::BuildConvergenceProtocol()
{
    const std::string path = BasePath + ".ite";
    TFilePtr ite = OpenStream(path, "rb");
    if (!ite)
        return false;
    TShellServices& shell = GetShellServices();
    if (SeekStream(ite.get(), 0, 2) == 0 && ftello(ite.get()) > LargeIterationFile &&
        shell.ShowAppMessage("Файл с итерациями большого размера.\nДля его открытия требуется время!\nПродолжить?",
                             nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // Without the protocol file the conversion still runs, writing nowhere.
    TFilePtr out = OpenStream(BasePath + ".iterout", "w");
    try {
        WriteConvergenceProtocol(*this, ite.get(), out.get());
    } catch (const CTextError& failure) {
        shell.ShowTrayBalloon(FileErrorText(failure.Text(), path.c_str()).c_str(), nullptr, BalloonError);
        return false;
    }
    return true;
}

void TPipelineDoc::ShowExceedances(int resultSet)
{
    const std::string listing = GetListingName();
    // The section alone: the writers append to what is there.
    std::remove(Cp1251ToUtf8(listing).c_str());
    if (resultSet == 1 && StaticResults != nullptr)
        StaticResults->WriteExceedances(listing.c_str());
    else if (resultSet == 3 && SeismicResults != nullptr)
        SeismicResults->WriteExceedanceSection(listing.c_str());
    else if (resultSet == 6 && SeismicResults != nullptr)
        SeismicResults->WriteMarginCheckSection(listing.c_str());
    else if (resultSet == 5 && DynamicResults != nullptr)
        DynamicResults->WriteExceedanceSection(listing.c_str());
    TShellServices& shell = GetShellServices();
    ReadSolverListing(listing, shell);
    shell.SetMessagesVisible(true);
}

void TPipelineDoc::PrevStacUpdate(TActionBinding& binding)
{
    binding.SetEnabled(StaticResults != nullptr);
}

void TPipelineDoc::PrevSeismUpdate(TActionBinding& binding)
{
    binding.SetEnabled(SeismicResults != nullptr);
}

void TPipelineDoc::PrevMGSUpdate(TActionBinding& binding)
{
    binding.SetEnabled(SeismicResults != nullptr && StaticResults != nullptr && uStaSei == 2);
}

void TPipelineDoc::PrevDynUpdate(TActionBinding& binding)
{
    binding.SetEnabled(DynamicResults != nullptr);
}

void TPipelineDoc::ShowVibrationExceedances()
{
    const std::string path = Folder + Name + ".prv";
    TAnalysisDialogs& dialogs = GetAnalysisDialogs();
    const std::string found = FindFileNoCase(path);
    if (Name.empty() || found.empty()) {
        GetShellServices().ShowTrayBalloon(("Файл " + path + " не найден!").c_str(), nullptr, BalloonError);
        dialogs.CloseTextFileWindow(path);
        return;
    }
    dialogs.ShowTextFileWindow(found, (Name + " - превышения критериев (ВИБР)").c_str());
}
