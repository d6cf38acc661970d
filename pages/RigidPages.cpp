/*
 * Fills the attribute boxes of two property pages from working copies of an element and routes the
 * box's events back into those copies. Both pages leave the segment part to the shared SegmentRows
 * functions, passing the element copy together with the soil copy; the rigid page adds a casing
 * row of its own and handles that row's edit itself. FillRows creates the rows on the copy, and
 * Update later reloads their texts from it.
 */
#include "RigidPages.h"

#include "AttributeBox.h"
#include "BlockRows.h"
#include "ControlDialogs.h"
#include "Ground.h"
#include "Item.h"
#include "Rigid.h"
#include "SegmentRows.h"

TRigidPage::TRigidPage(QWidget* owner) : TElementPage(owner, "Жёсткий элемент", 101800, new TRigid(), true) {}

// The cast is unchecked; it holds because the constructor hands the base a TRigid as the copy.
TRigid* TRigidPage::GetRigidCopy() const
{
    return static_cast<TRigid*>(GetCopy());
}

bool TRigidPage::FillRows()
{
    TRigid& rigid = *GetRigidCopy();
    AddSegmentRows(AttributeBox, rigid, GetSoilCopy(), true);
    CHeader* casing = AttributeBox->AddHeader("Диаметр кожуха (для б/к прокладки)", isEdit, itReal, nullptr, 1.0f);
    casing->SetRealRange(0.0f, 0.0f, 2, 0);
    // The row works directly on the copy's field, so the copy must stay at this address while the
    // row exists.
    casing->SetData(&rigid.Diso);
    casing->Id = CasingId;
    // The casing takes no part in any result.
    casing->Code = 0;
    AttributeBox->Rebuild();
    return AttributeBox->CreateEditors(7);
}

void TRigidPage::Update()
{
    LoadSegmentRows(AttributeBox, *GetRigidCopy(), GetSoilCopy());
    // The null test covers an Update that comes before FillRows has added the row.
    if (CItem* casing = AttributeBox->FindItemById(CasingId)) {
        SetRowUnits(casing, ugDiameters, nullptr);
        casing->LoadFromData();
    }
    AttributeBox->viewport()->update();
}

bool TRigidPage::AttributeBoxEditExit(CItem* item, const char* text, bool& accept)
{
    // The segment block is asked first; true means the edit was its own and accept is already
    // decided.
    if (SegmentRowsEditExit(AttributeBox, *GetRigidCopy(), GetSoilCopy(), item, text, GetCaption().c_str(), accept))
        return true;
    if (item->Id != CasingId)
        return false;
    EditExitPattern(item, text, accept, GetCopy(), true);
    return true;
}

bool TRigidPage::AttributeBoxBtnClick(CItem* item)
{
    return SegmentRowsBtnClick(AttributeBox, *GetRigidCopy(), GetSoilCopy(), item, GetCaption().c_str(), false);
}

bool TRigidPage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    return SegmentRowsCreateList(AttributeBox, *GetRigidCopy(), GetSoilCopy(), item, list);
}

bool TRigidPage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    return SegmentRowsPickListClick(AttributeBox, *GetRigidCopy(), GetSoilCopy(), item, list, accept);
}

TSEPage::TSEPage(QWidget* owner) : TElementPage(owner, "Общие", 101810, new TSegment(), true) {}

TSegment* TSEPage::GetSegmentCopy() const
{
    return static_cast<TSegment*>(GetCopy());
}

bool TSEPage::FillRows()
{
    AddSegmentRows(AttributeBox, *GetSegmentCopy(), GetSoilCopy(), false);
    AttributeBox->Rebuild();
    return AttributeBox->CreateEditors(7);
}

void TSEPage::Update()
{
    LoadSegmentRows(AttributeBox, *GetSegmentCopy(), GetSoilCopy());
    AttributeBox->viewport()->update();
}

void TSEPage::LoadFromElement(TElement* element)
{
    auto* segment = dynamic_cast<TSegment*>(element);
    // A null element fails the cast too and goes to the base method.
    if (segment == nullptr) {
        TElementPage::LoadFromElement(element);
        return;
    }
    TSegment& copy = *GetSegmentCopy();
    // Reset before the new values arrive, so that nothing of the segment shown before remains
    // where this one has no value.
    copy.SetUndefined();
    // The qualified name switches off virtual dispatch, so the segment level does the copying
    // whatever kind the source is.
    copy.TSegment::AssignGiven(segment);
}

bool TSEPage::AttributeBoxEditExit(CItem* item, const char* text, bool& accept)
{
    return SegmentRowsEditExit(AttributeBox, *GetSegmentCopy(), GetSoilCopy(), item, text, GetCaption().c_str(),
                               accept);
}

bool TSEPage::AttributeBoxBtnClick(CItem* item)
{
    return SegmentRowsBtnClick(AttributeBox, *GetSegmentCopy(), GetSoilCopy(), item, GetCaption().c_str(), false);
}

bool TSEPage::AttributeBoxCreateList(CItem* item, TPickList* list)
{
    return SegmentRowsCreateList(AttributeBox, *GetSegmentCopy(), GetSoilCopy(), item, list);
}

bool TSEPage::AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept)
{
    return SegmentRowsPickListClick(AttributeBox, *GetSegmentCopy(), GetSoilCopy(), item, list, accept);
}
