// The local checks on the static results: the flange joint at the selected
// section, the longitudinal stability of the selected fragment and the
// static results of the current run at the selected section.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "ActionBinding.h"
#include "AnalysisDialogs.h"
#include "Cp1251.h"
#include "FileHolder.h"
#include "Flanc.h"
#include "PathNames.h"
#include "PipelineDoc.h"
#include "ResStac.h"
#include "ResultCheckDialogs.h"
#include "ResultGlobals.h"
#include "Section.h"
#include "Segment.h"
#include "SegmentLoad.h"
#include "ShellServices.h"

namespace {

// Both the command and its update handler search by this one kind, so the menu item and the action
// look for the same element.
constexpr int FlangeJointKind = 212;

} // namespace

// Shows its own error box before returning false, so a caller only has to stop. The path argument
// is written on success alone.
bool TPipelineDoc::MakeReportPath(const char* name, std::string& path)
{
    std::string folder;
    TResultCheckDialogs& dialogs = GetResultCheckDialogs();
    const bool known = dialogs.GetReportsFolder(folder);
    // The error_code overload reports a failure here instead of throwing. The bool result is
    // ignored on purpose: it is also false when the folder already exists, which is no failure.
    std::error_code failure;
    if (known)
        std::filesystem::create_directories(Cp1251ToUtf8(folder), failure);
    if (!known || failure) {
        const std::string text = "Не удалось создать каталог " + folder;
        GetShellServices().ShowAppMessage(text.c_str(), nullptr, MB_OK | MB_ICONERROR);
        return false;
    }
    path = MakeUniqueFileName(folder.c_str(), name, "txt");
    return true;
}

void TPipelineDoc::ShowReportFile(const std::string& path, const char* caption)
{
    // Also the place where a report that could not be opened for writing is announced, since
    // CheckLongitudinalStability comes here either way.
    if (!std::filesystem::exists(Cp1251ToUtf8(path))) {
        GetShellServices().ShowTrayBalloon(("Файл " + path + " не найден!").c_str(), nullptr, BalloonError);
        return;
    }
    GetAnalysisDialogs().ShowTextFileWindow(path, caption);
}

void TPipelineDoc::CheckFlangeJoint()
{
    TSection* section = GetCurrentSection();
    // The cast gives null both for no element and for an element of another class, and the command
    // then ends silently.
    auto* joint = section != nullptr ? dynamic_cast<TFlanc*>(section->FindElementOfKind(FlangeJointKind)) : nullptr;
    if (joint == nullptr)
        return;
    // The page edits a copy, so cancelling it leaves the joint in the model untouched.
    TFlanc work;
    work.Assign(*joint);

    TResStac::TFlangeJointLoads loads;
    TResStac* results = StaticResults;
    // Computed loads are preferred; with no static results, or when the force item cannot be read,
    // the operating loads of the section are collected instead.
    if (results != nullptr && results->ReadFlangeForceItem())
        loads = results->CollectFlangeJointLoads(section);
    else
        TResStac::CollectOperatingLoads(section, loads);
    const float mb = loads.Bending, mt = loads.Torsion, p = loads.P, t = loads.T, tx = loads.Tx;

    // Load mode 0 ("Авто"): the joint takes the computed loads.
    if (work.Connection.Int(4) == 0) {
        // Set before the page opens, so these values take part in the comparison with the joint
        // below: confirming the page without typing anything can still modify the project if the
        // stored loads differed.
        work.Connection.SetReal(6, t);
        work.Connection.SetReal(7, tx);
        work.Loads.V.SetReal(1, p);
        work.Loads.V.SetReal(2, mb);
        work.Loads.V.SetReal(3, mt);
    }

    TFlangePageRequest request{&work, mb, mt, p, t, tx, 1};
    TResultCheckDialogs& dialogs = GetResultCheckDialogs();
    if (!dialogs.ExecuteFlangePage(request))
        return;
    // An unchanged joint does not mark the project modified. The report reads the joint, not the
    // copy, so it has to follow the assignment.
    if (work.DiffersFrom(*joint)) {
        joint->Assign(work);
        SetModified(true);
    }
    dialogs.RunFlangeJointReport(*joint);
}

void TPipelineDoc::CheckFlangeJointUpdate(TActionBinding& binding)
{
    const TSection* section = GetCurrentSection();
    binding.SetEnabled(section != nullptr && NormCode == 8 && StaticResults != nullptr &&
                       section->FindElementOfKind(FlangeJointKind) != nullptr);
}

void TPipelineDoc::CheckLongitudinalStability()
{
    TResStac* results = StaticResults;
    if (results == nullptr)
        return;
    if (SelectedSegments.GetCount() == 0) {
        GetShellServices().ShowTrayBalloon("Необходимо выбрать фрагмент трубопровода!", nullptr, BalloonWarning);
        return;
    }
    TCalcStabilityDlg dialog;
    // Of the three codes that enable this command, 3 hides the psi field while 202 and 302 show
    // it; EditPsi is passed to the check in each case.
    dialog.PsiVisible = NormCode != 3;
    if (!GetResultCheckDialogs().ExecuteCalcStabilityDlg(dialog))
        return;
    std::string path;
    if (!MakeReportPath("CheckStability", path))
        return;
    // The holder lives only as long as the if statement, so the text is flushed and the file
    // closed before the viewer opens it.
    if (CFileHolder file{std::fopen(Cp1251ToUtf8(path).c_str(), "wt")})
        results->CheckStability(file.get(), dialog.EditPsi, dialog.EditMu);
    ShowReportFile(path, "Результаты проверки продольной устойчивости");
}

void TPipelineDoc::CheckLongitudinalStabilityUpdate(TActionBinding& binding)
{
    binding.SetEnabled(StaticResults != nullptr && (NormCode == 3 || NormCode == 202 || NormCode == 302));
}

void TPipelineDoc::ShowSectionResults()
{
    const TSuperElement* run = GetCurrentRun();
    TResStac* results = StaticResults;
    if (run == nullptr || results == nullptr)
        return;
    const std::string path = GetListingName();
    // ShowExceedances uses the same listing name, so each of the two commands discards what the
    // other left there.
    std::remove(Cp1251ToUtf8(path).c_str());
    const TSection* section = GetCurrentSection();
    // INT_MAX stands for no particular section when only a run is current.
    results->WriteRunReport(path.c_str(), run, section != nullptr ? section->GetIndex() : INT_MAX);
    GetResultCheckDialogs().RefreshTextFileWindow(path, "Результаты для сечения");
}

// Stricter than ShowSectionResults, which accepts a run without a section: here a section with a
// real index is required too.
bool TPipelineDoc::CanShowSectionResults()
{
    const TSection* section = GetCurrentSection();
    return GetCurrentRun() != nullptr && StaticResults != nullptr && section != nullptr &&
           section->GetIndex() != INT_MAX;
}

void TPipelineDoc::ShowSectionResultsUpdate(TActionBinding& binding)
{
    binding.SetChecked(0);
    binding.SetEnabled(CanShowSectionResults());
}
