#include "PipePage.h"

#include <QPushButton>

#include "AttributeBox.h"
#include "BlockRows.h"
#include "Pipeline.h"
#include "EditEx.h"
#include "Item.h"
#include "Pipe.h"
#include "RigidRing.h"
#include "RigidRingRows.h"
#include "SegmentRows.h"

TPipePage::TPipePage(QWidget* owner) : TPipePage(owner, "Труба", 101730, new TPipe()) {}

TPipePage::TPipePage(QWidget* owner, const char* caption, int helpContext, TElement* copy)
    : TBasePipePage(owner, caption, helpContext, copy, true, true)
{
    // The copy has a record per load variant, as the pipeline's segments do.
    const TPipeline* pipeline = GetRowPipeline();
    const int variants = pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0;
    GetPipeCopy()->SetVariantCount(variants > 0 ? variants : 1);
}

TPipe* TPipePage::GetPipeCopy() const
{
    return static_cast<TPipe*>(GetCopy());
}

bool TPipePage::FillRows()
{
    AddPipeRows(*GetPipeCopy(), GetSoilCopy());
    AddRigidRingRows(AttributeBox, *GetPipeCopy(), *GetRingCopy());
    AttributeBox->Rebuild();
    return AttributeBox->CreateEditors(7);
}

void TPipePage::Update()
{
    int cursor = 0;
    LoadPipeRows(*GetPipeCopy(), GetSoilCopy(), cursor);
    if (GetRingCopy() != nullptr)
        LoadRigidRingRows(AttributeBox, *GetPipeCopy(), *GetRingCopy());
    AttributeBox->viewport()->update();
}

void TPipePage::UpdateDerivedRow()
{
    ShowTotalWeight(*GetPipeCopy());
}

bool TPipePage::AttributeBoxEditExit(CItem* item, const char* text, bool& accept)
{
    if (SegmentRowsEditExit(AttributeBox, *GetPipeCopy(), GetSoilCopy(), item, text, GetCaption().c_str(), accept))
        return true;
    if (GetRingCopy() != nullptr &&
        RigidRingRowsEditExit(AttributeBox, *GetPipeCopy(), *GetRingCopy(), item, text, GetCaption().c_str(), accept))
        return true;
    EditExitPattern(item, text, accept, GetCopy(), true);
    if (accept)
        UpdateDerivedRow();
    return true;
}

bool TPipePage::AttributeBoxBtnClick(CItem* item)
{
    TPipe& pipe = *GetPipeCopy();
    if (SegmentRowsBtnClick(AttributeBox, pipe, GetSoilCopy(), item, GetCaption().c_str(), false))
        return true;
    bool done = false;
    switch (item->Id) {
    case 1144: done = EditMaterialWeight(pipe); break;
    case 1145: done = EditInsulation(pipe); break;
    case 1163: done = EditProductWeight(pipe); break;
    // The coefficient tables of the overall-stability rows and the pipe
    // catalogue come with those rows.
    case 1150:
    case 1151:
    case 10203040:
    default: return false;
    }
    if (done)
        Update();
    return done;
}

bool TPipePage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    if (SegmentRowsCreateList(AttributeBox, *GetPipeCopy(), GetSoilCopy(), item, list))
        return true;
    if (item->Id == 1146) {
        list->AddEntry("Нет");
        list->AddEntry("Да");
        list->setCurrentRow(GetPipeCopy()->Afre == 1 ? 1 : GetPipeCopy()->Afre == 0 ? 0 : -1);
        return true;
    }
    if (item->Id == RigidRingHeaderId && GetRingCopy() != nullptr) {
        const std::int32_t exist = GetRingCopy()->Exist;
        list->AddEntry("Нет");
        list->AddEntry("Да");
        list->setCurrentRow(exist == 1 ? 1 : exist == 0 ? 0 : -1);
        return true;
    }
    return false;
}

bool TPipePage::PickAutofrettage(CItem* item, int index)
{
    TPipe& pipe = *GetPipeCopy();
    pipe.Afre = index;
    if (!ApplyCopy(&pipe, 63, true))
        return false;
    item->SetIntValue(index, false);
    item->SetText(index == 1 ? "Да" : "Нет");
    AttributeBox->SetItemVisible(static_cast<CHeader*>(item)->GetItem(0), index == 1);
    return true;
}

bool TPipePage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    if (SegmentRowsPickListClick(AttributeBox, *GetPipeCopy(), GetSoilCopy(), item, list, accept))
        return true;
    if (item->Id == 1146) {
        accept = PickAutofrettage(item, list->currentRow());
        return true;
    }
    if (GetRingCopy() != nullptr)
        return RigidRingRowsPickListClick(AttributeBox, *GetPipeCopy(), *GetRingCopy(), item, list, accept);
    return false;
}
