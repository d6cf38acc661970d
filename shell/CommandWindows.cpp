/*
 * Turns the document's requests for input into modal windows and carries the accepted values back.
 * Most methods pass their data structure to a dialog function together with an owner window.
 * Support pages take two steps: ExecuteSupportPage shows the page and, on OK, keeps its host in
 * m_Accepted, then ApplySupportPage writes the page into a template and releases the host.
 * Template pages finish in one call, with pipe sizes from the request set on the page before it
 * runs.
 */
#include "CommandWindows.h"

#include <QApplication>
#include <QLabel>

#include "AmortPage.h"
#include "ArmaturePage.h"
#include "CompensePage.h"
#include "CommonOporPage.h"
#include "CreateGridDlg.h"
#include "DamperPage.h"
#include "DocumentDialogs.h"
#include "ElbowPage.h"
#include "FlangePage.h"
#include "FloatEdit.h"
#include "FrameDlg.h"
#include "KindPages.h"
#include "PodveskPage.h"
#include "SpringPages.h"
#include "LinksOporPage.h"
#include "MainServices.h"
#include "MainWindows.h"
#include "MainForm.h"
#include "NewAreaDlg.h"
#include "NodeDialogs.h"
#include "OffsetDialogs.h"
#include "PanelVvoda.h"
#include "ReducerPage.h"
#include "RigidSupportPages.h"
#include "QtText.h"
#include "SmallDialogs.h"
#include "Support.h"
#include "TransformDialogs.h"
#include "TroinikPage.h"

namespace {
// The switch has no default, so a value outside the listed kinds falls through to the null return,
// which ExecuteSupportPage treats as a refusal. A new support kind needs its case here.
TPrpPage* CreateSupportPage(TSupportPage page, QWidget* owner)
{
    switch (page) {
    case TSupportPage::MertvOpor:
        return new TMertvOporPage(owner);
    case TSupportPage::NepodvOpor:
        return new TNepodvOporPage(owner);
    case TSupportPage::SlideOpor:
        return new TSlideOporPage(owner);
    case TSupportPage::NaprOpor:
        return new TNaprOporPage(owner);
    case TSupportPage::CommonOpor:
        return new TCommonOporPage(owner);
    case TSupportPage::Podvesk:
        return new TPodveskPage(owner);
    case TSupportPage::Prug:
        return new TPrugPage(owner);
    case TSupportPage::UpOpor:
        return new TUpOporPage(owner);
    case TSupportPage::Amort:
        return new TAmortPage(owner);
    case TSupportPage::LinksOpor:
        return new TLinksOporPage(owner);
    case TSupportPage::Damper:
        return new TDamperPage(owner);
    }
    return nullptr;
}
} // namespace

TMainCommandDialogs::TMainCommandDialogs(QWidget* owner) : m_Owner(owner) {}

// Defined here rather than in the header because destroying the unique_ptr needs the complete
// TFrameDlg, which the header only declares.
TMainCommandDialogs::~TMainCommandDialogs() = default;

bool TMainCommandDialogs::ExecuteFindSEDialog(TFindSEDlgData& dialog)
{
    return ExecuteFindSEDlg(dialog, m_Owner);
}

bool TMainCommandDialogs::ExecuteFloatValueDialog(TFloatValueRequest& dialog)
{
    TFloatValueDlg window(m_Owner);
    window.setWindowTitle(ToQString(dialog.Caption));
    window.Edit->MinValue = dialog.LowBound;
    // LowKind 1 gives ltNonStrict, 2 gives ltStrict, and any other value, such as 0, gives ltNone,
    // so LowBound then does not restrict. There is no upper limit in any case.
    window.Edit->RestrictionMin = dialog.LowKind == 1 ? ltNonStrict : dialog.LowKind == 2 ? ltStrict : ltNone;
    window.Edit->RestrictionMax = ltNone;
    window.Edit->SetValue(dialog.Value);
    // Cancelling leaves the caller's Value as it was; only the accepted path writes it.
    if (window.exec() != QDialog::Accepted)
        return false;
    dialog.Value = window.Edit->GetValue();
    return true;
}

bool TMainCommandDialogs::ExecuteSupportPage(TSupportPage page, const TSupport& templ)
{
    // Drops a page accepted earlier but never applied, so that a cancel here cannot leave old
    // values for ApplySupportPage to write.
    m_Accepted.reset();
    auto host = std::make_unique<TFrameDlg>(m_Owner);
    TPrpPage* shown = CreateSupportPage(page, nullptr);
    if (shown == nullptr)
        return false;
    shown->SetEmbedded(true);
    shown->InitRows();
    shown->SetRowsState(0);
    // The page only reads the template here.
    shown->LoadFromElement(const_cast<TSupport*>(&templ));
    shown->Refresh();
    host->SetPage(shown);
    // Any result but 1 destroys the local host on return, and m_Accepted stays empty.
    if (host->ShowModal() != 1)
        return false;
    // The host must outlive this call because ApplySupportPage reads the edited values from the
    // page it holds.
    m_Accepted = std::move(host);
    return true;
}

// The page kind is not checked: the values come from whichever page was accepted last, so the
// template must be of the kind given to ExecuteSupportPage. The host is released afterwards, so a
// second call without a new OK changes nothing.
void TMainCommandDialogs::ApplySupportPage(TSupportPage page, TSupport& templ)
{
    (void)page;
    if (m_Accepted != nullptr && m_Accepted->GetPage() != nullptr)
        m_Accepted->GetPage()->ApplyToElement(&templ);
    m_Accepted.reset();
}

void TMainCommandDialogs::ShowSupportPage(const TSupport& support)
{
    // The panel may not exist, in which case the placed support is simply not shown.
    if (InputPanel != nullptr)
        InputPanel->ShowSupportPage(&support);
}

bool TMainDocumentDialogs::ExecuteNumberDialog(TNumberDlgData& dialog)
{
    return ExecuteNumberDlg(dialog, m_Owner);
}

bool TMainDocumentDialogs::ExecuteFindCrossDialog(TFindCrossDlgData& dialog)
{
    return ExecuteFindCrossDlg(dialog, m_Owner);
}

bool TMainShellServices::ExecuteNewAreaDialog(TNewAreaDlgData& dialog)
{
    return ExecuteNewAreaDlg(dialog, &Form);
}

bool TMainDocumentDialogs::ExecuteMoveDialog(TMoveDlgData& dialog)
{
    return ExecuteMoveDlg(dialog, m_Owner);
}

bool TMainDocumentDialogs::ExecuteRotateDialog(TRotateDlgData& dialog)
{
    return ExecuteRotateDlg(dialog, m_Owner);
}

bool TMainDocumentDialogs::ExecuteReflectDialog(TReflectDlgData& dialog)
{
    return ExecuteReflectDlg(dialog, m_Owner);
}

bool TMainCommandDialogs::ExecuteOffsetDialog(TOffsetDlgData& dialog)
{
    return ExecuteOffsetDlg(dialog, m_Owner);
}

bool TMainCommandDialogs::ExecuteCrashOptionsDialog(TCrashOptionsDlgData& dialog)
{
    return ExecuteCrashOptionsDlg(dialog, m_Owner);
}

bool TMainShellServices::ExecuteCreateGridDialog(TCreateGridDlgData& dialog)
{
    return ExecuteCreateGridDlg(dialog, &Form);
}

bool TMainPipelineWindowDialogs::ExecuteCoordDlg(TCoordDlgData& dialog)
{
    // The leading :: selects the free function, since the member of the same name hides it here.
    // The owner is the window active at the moment of the call, not a stored one.
    return ::ExecuteCoordDlg(dialog, dialog.Pipeline, QApplication::activeWindow());
}

// Builds the page for the requested kind, gives it the request fields that kind needs, and runs it
// on the template. Tees and reducers take two diameter and wall pairs, the valve takes only
// PipeDiameter, and elbow and flange take nothing beyond the template.
bool TMainDocumentDialogs::ExecuteTemplatePage(TTemplatePageRequest& request)
{
    if (request.Template == nullptr)
        return false;
    TPrpPage* page = nullptr;
    switch (request.Page) {
    case TTemplatePage::Troinik: {
        auto* tee = new TTroinikPage();
        tee->SetPipeSizes(request.Dh1, request.S1, request.Dh2, request.S2);
        page = tee;
        break;
    }
    case TTemplatePage::Elbow:
        // The bend angle comes with the template.
        page = new TElbowPage();
        break;
    case TTemplatePage::Armature: {
        auto* valve = new TArmaturePage();
        valve->PipeDiameter = request.PipeDiameter;
        page = valve;
        break;
    }
    case TTemplatePage::Compense: {
        auto* joint = new TCompensePage();
        // The first key is the pipe diameter and the second is S1; swapping them would change what
        // the page searches by.
        joint->SearchKey[0] = request.PipeDiameter;
        joint->SearchKey[1] = request.S1;
        page = joint;
        break;
    }
    case TTemplatePage::Flange: page = new TFlangePage(); break;
    case TTemplatePage::Reducer: {
        auto* reducer = new TReducerPage();
        reducer->SetPipeSizes(request.Dh1, request.S1, request.Dh2, request.S2);
        page = reducer;
        break;
    }
    }
    // A kind outside the switch leaves page null, and the && then answers false without starting a
    // dialog.
    return page != nullptr && RunPageDialog(page, *request.Template, m_Owner);
}
