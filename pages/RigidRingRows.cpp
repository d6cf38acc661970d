/*
 * Builds, loads and edits a group of table-driven rows that work on two copies at once, a ring
 * copy and a segment copy. The table RingRows serves both AddRigidRingRows, which creates the
 * rows, and LoadRigidRingRows, which refreshes them and sets their visibility from the norm and
 * the presence flag. A text edit is checked by the item and then applied through the copy that
 * owns the value, while a pick in the header changes the document through AddRings or DeleteRings.
 */
#include "RigidRingRows.h"

#include <cstddef>
#include <string>

#include <QPushButton>

#include "AttributeBox.h"
#include "BlockRows.h"
#include "ControlDialogs.h"
#include "EditEx.h"
#include "Item.h"
#include "PipelineDoc.h"
#include "PrpPage.h"
#include "RigidRing.h"
#include "Segment.h"
#include "TextError.h"

namespace {

// The upper end in POSITIVE, for rows without an upper limit; the weld factor row gives 1 instead.
constexpr float Inf = 0.0f;
#define RING(field) TRowPlace::Ring, offsetof(TRigidRingValues, field)
#define POSITIVE 0.0f, Inf, 2, 0

bool Norm202(const TRowContext& c) { return c.Norm == 202; }

// Place and offset tell where a value lives: five rows in TRigidRingValues, the last in
// TSegmentLoadValues. RigidRingRowsEditExit tests the last row's Id, 1296, so the two must change
// together.
const TRowDef RingRows[] = {
    {"Расстояние между осями колец жесткости", RING(LC), itReal, isEdit, ugGeometry, nullptr, POSITIVE, 0, 63,
     Norm202},
    {"Ширина поперечного сечения кольца жесткости в месте его приварки к трубе", RING(LK), itReal, isEdit,
     ugGeometry, nullptr, POSITIVE, 0, 63, Norm202},
    {"Площадь поперечного сечения кольца жесткости", RING(AK), itReal, isEdit, ugArea, nullptr, POSITIVE, 0, 63,
     Norm202},
    {"Момент инерции поперечного сечения кольца жесткости относительно оси, проходящей через центр тяжести",
     RING(IK), itReal, isEdit, ugInertia, nullptr, POSITIVE, 0, 63, Norm202},
    {"Расстояние между центром тяжести поперечного сечения кольца жесткости и срединной поверхностью сечения "
     "трубы",
     RING(ECC), itReal, isEdit, ugGeometry, nullptr, POSITIVE, 0, 63, Norm202},
    {"Коэффициент прочности сварных швов колец жесткости", TRowPlace::Variant, offsetof(TSegmentLoadValues, fil),
     itReal, isEdit, -1, nullptr, 0.0f, 1.0f, 2, 1, 1296, 63, Norm202},
};
constexpr std::size_t RingCount = sizeof RingRows / sizeof RingRows[0];

// The not-given mark is tested first, as it would otherwise be shown as a real answer.
const char* PresenceText(std::int32_t flag)
{
    if (flag == IntNotGiven)
        return "";
    return flag == 0 ? "Нет" : "Да";
}

void ShowPresence(TAttributeBox* box, CHeader* header, std::int32_t flag)
{
    header->SetIntValue(flag, false);
    header->SetText(PresenceText(flag));
    for (int i = 0; i < header->GetCount(); ++i)
        box->SetItemVisible(header->GetItem(i), flag == 1);
}

} // namespace

void AddRigidRingRows(TAttributeBox* box, TSegment& segment, TRigidRing& ring)
{
    // Checked before the header is added, so a throw leaves the box as it was.
    if (segment.Loads.IsEmpty())
        ThrowText("Нарушение дипазона");
    CHeader* header = box->AddHeader("Кольца жёсткости", isPickList, itNone, nullptr, 1.0f);
    header->Id = RigidRingHeaderId;
    header->SetData(&ring.Exist);
    AddDefinedRows(header, RingRows, RingCount, segment);
    header->SetExpanded(false);
    header->Group = RigidRingBlockTag;
    // RigidRingRowsEditExit recognises its items by this tag.
    header->SetGroup(RigidRingBlockTag);
}

void LoadRigidRingRows(TAttributeBox* box, TSegment& segment, TRigidRing& ring)
{
    CHeader* header = FindHeaderById(box, RigidRingHeaderId);
    if (header == nullptr)
        return;
    TRowContext context = MakeRowContext(segment);
    header->SetIntValue(ring.Exist, false);
    header->SetText(PresenceText(ring.Exist));
    box->SetItemVisible(header, context.Norm == 202);
    LoadDefinedRows(box, header, RingRows, RingCount, segment, context);
    // Ring rows show only with rings.
    for (int i = 0; i < header->GetCount(); ++i)
        box->SetItemVisible(header->GetItem(i), context.Norm == 202 && ring.Exist == 1);
}

bool RigidRingRowsEditExit(TAttributeBox* box, TSegment& segment, TRigidRing& ring, CItem* item, const char* text,
                           const char* caption, bool& accept)
{
    (void)box;
    if (item->Group != RigidRingBlockTag)
        return false;
    std::string message;
    accept = item->CheckText(text, item->GetData(), &message);
    if (!accept) {
        if (!message.empty())
            ShowTrayBalloon(message.c_str(), caption, 2);
        return true;
    }
    // The copy that was edited must be the one applied: the weld factor sits in the segment copy,
    // the other values in the ring copy.
    TElement* copy = item->Id == 1296 ? static_cast<TElement*>(&segment) : &ring;
    accept = ApplyBlockCopy(copy, item->Code);
    if (!accept)
        ShowTrayBalloon(PageApplyRefused, caption, 2);
    return true;
}

bool RigidRingRowsPickListClick(TAttributeBox* box, TSegment& segment, TRigidRing& ring, CItem* item, TPickList* list,
                                bool& accept)
{
    (void)segment;
    if (item->Id != RigidRingHeaderId)
        return false;
    // The list row becomes the flag itself, so row 0 must stand for no rings and row 1 for rings.
    const int picked = list->currentRow();
    const std::int32_t old = ring.Exist;
    // The copy takes the flag before the document call and gets the old one back on refusal: with
    // Exist 0, a pick of 1 and AddRings answering false, Exist ends at 0 and the rows stay hidden.
    // Without a document both picks are refused.
    ring.Exist = picked;
    TPipelineDoc* document = GetPageDocument();
    if (picked == 1)
        accept = document != nullptr && document->AddRings();
    else if (picked == 0)
        accept = document != nullptr && document->DeleteRings();
    if (!accept) {
        ring.Exist = old;
        return true;
    }
    ring.Exist = picked;
    ShowPresence(box, static_cast<CHeader*>(item), picked);
    return false;
}
