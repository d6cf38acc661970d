/*
 * Shows a copy of a rigid hanger as four value rows and a catalogue button. FillRows creates the
 * rows and ends with Update, which binds the displacement row to the current load variant and
 * reloads every value. A catalogue choice does not wait for the page to be applied: it goes
 * straight to the document's selection and then refreshes the rows and views.
 */
#include "PodveskPage.h"

#include <QWidget>

#include "AttributeBox.h"
#include "Item.h"
#include "ModalDialogs.h"
#include "PipelineDoc.h"
#include "Podvesk.h"
#include "RigidSupportPages.h"
#include "ShellServices.h"
#include "TextError.h"

namespace {
constexpr int AllMask = 63;
constexpr const char* DisplacementCaption = "Собственные вертикальные перемещения";
// The rigid hangers' catalogue of allowable loads.
constexpr int HangerCatalogue = 14;

// Serves as the filter for SelectionSearchDiameter; a null element gives false.
bool IsPodvesk(const TElement* element)
{
    return dynamic_cast<const TPodvesk*>(element) != nullptr;
}
} // namespace

int TPodveskPage::LastChosenRow = 0;

TPodveskPage::TPodveskPage(QWidget* owner) : TOporPage(owner, "Жёсткая подвеска", 101550, new TPodvesk()) {}

TPodvesk* TPodveskPage::Podvesk() const
{
    return static_cast<TPodvesk*>(GetCopy());
}

void TPodveskPage::LoadFromElement(TElement* element)
{
    LoadWhole<TPodvesk>(element);
}

bool TPodveskPage::FillRows()
{
    TPodvesk* copy = Podvesk();
    // The displacement row is bound to the first record below, so an empty list must stop here.
    if (copy->Disp.GetCount() < 1)
        ThrowText("Нарушение дипазона");
    Length = AttributeBox->AddHeader("Длина подвески", isEdit, itReal, "", 1.0f);
    Length->SetRealRange(0.0f, 0.0f, 2, 0);
    Length->SetPrecision(1);
    Length->SetData(&copy->L);
    Length->Code = AllMask;
    Displacement = AttributeBox->AddHeader(DisplacementCaption, isEdit, itReal, "", 1.0f);
    Displacement->SetPrecision(2);
    // A provisional binding to variant 0; the Update call at the end of FillRows moves it to the
    // current variant.
    Displacement->SetData(&copy->Disp.GetData()[0].Values[2]);
    Displacement->Code = AllMask;
    StaticLoad = AttributeBox->AddHeader("Допускаемая вертикальная нагрузка (СТАЦ)", isEdit, itReal, "", 1.0f);
    SeismicLoad = AttributeBox->AddHeader("Допускаемая вертикальная нагрузка (СЕЙСМ)", isEdit, itReal, "", 1.0f);
    // Pdop[0] holds the static load and Pdop[1] the seismic one.
    for (int i = 0; i < 2; ++i) {
        CItem* row = i == 0 ? StaticLoad : SeismicLoad;
        row->SetRealRange(0.0f, 0.0f, 1, 0);
        row->SetData(&copy->Pdop[i]);
        // The allowable loads enter only the check of results.
        row->Code = 0;
    }
    Catalogue = AttributeBox->AddHeader("Выбор из БД", isButton, itNone, nullptr, 1.0f);
    Catalogue->SetText(">>");
    Catalogue->Id = 1;
    AttributeBox->Rebuild();
    const bool created = AttributeBox->CreateEditors(3);
    Update();
    return created;
}

void TPodveskPage::Update()
{
    // The row pointers are null until FillRows has run, so an earlier call does nothing.
    if (Length == nullptr)
        return;
    TPodvesk* copy = Podvesk();
    SetUnitsOf(Length, "Диаметры, толщины");
    Length->LoadFromData();
    const int variant = CurrentVariantIndex();
    SetVariantCaption(Displacement, DisplacementCaption, variant);
    SetUnitsOf(Displacement, "Геометрия");
    if (variant < 0 || variant >= copy->Disp.GetCount())
        ThrowText("Нарушение дипазона");
    // Bound anew on each call because the current variant may have changed since the last one; the
    // index check has to come first.
    Displacement->SetData(&copy->Disp.GetData()[variant].Values[2]);
    Displacement->LoadFromData();
    for (CItem* row : {StaticLoad, SeismicLoad}) {
        SetUnitsOf(row, "Сила");
        row->LoadFromData();
    }
    AttributeBox->viewport()->update();
}

bool TPodveskPage::ChooseFromCatalogue()
{
    TPodvesk found;
    TDetailSortRequest request;
    request.Kind = HangerCatalogue;
    request.Mode = 0;
    request.InitialRow = LastChosenRow - 1;
    request.SearchKey[0] = SelectionSearchDiameter(IsPodvesk);
    request.Target = &found;
    if (GetModalDialogs().RunDetailSortDlg(request) != ModalResultOk)
        return false;
    LastChosenRow = request.InitialRow + 1;
    TPipelineDoc* document = GetPageDocument();
    if (document == nullptr)
        return true;
    TPodvesk* copy = Podvesk();
    // Looks for the first selected hanger whose loads differ from the chosen ones and applies once
    // for the whole selection, hence the break. If hangers hold 10/12 and 15/18 and the choice is
    // 15/18, the first one triggers the apply. If all of them already match, nothing is applied
    // and no results become stale.
    for (const TElement* element : document->GetSelectedElements()) {
        const auto* hanger = dynamic_cast<const TPodvesk*>(element);
        if (hanger == nullptr || (hanger->Pdop[0] == found.Pdop[0] && hanger->Pdop[1] == found.Pdop[1]))
            continue;
        copy->Pdop[0] = found.Pdop[0];
        copy->Pdop[1] = found.Pdop[1];
        // At once also in the host dialog, one step for the whole selection;
        // no results question, but every analysis counts as changed.
        if (document->ApplyElementProperties(copy, 0, true)) {
            document->AddStaleResults(63);
            Update();
            GetShellServices().UpdateDocumentScenes();
            document->UpdateAllViews(HintModelReplaced, 0);
        }
        break;
    }
    return true;
}

bool TPodveskPage::AttributeBoxBtnClick(CItem* item)
{
    if (item != Catalogue)
        return false;
    ChooseFromCatalogue();
    // The click counts as handled even if the catalogue was cancelled.
    return true;
}
