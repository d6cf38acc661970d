#pragma once
// The stiffening-ring group of the pipe page (norm 202): the presence
// header adds or removes the rings of the selected pipes, five ring rows
// edit the ring copy and the weld factor the segment copy's current
// variant. Every row carries block tag 223 and applies at once, also in
// dialog mode.
class CItem;
class TAttributeBox;
class TPickList;
class TRigidRing;
class TSegment;

inline constexpr int RigidRingBlockTag = 223;
inline constexpr int RigidRingHeaderId = 1290;

// "Нарушение дипазона" when the segment copy has no load record.
void AddRigidRingRows(TAttributeBox* box, TSegment& segment, TRigidRing& ring);
// Nothing when the box has no ring group (the elbow page).
void LoadRigidRingRows(TAttributeBox* box, TSegment& segment, TRigidRing& ring);
bool RigidRingRowsEditExit(TAttributeBox* box, TSegment& segment, TRigidRing& ring, CItem* item, const char* text,
                           const char* caption, bool& accept);
// The header only: false once the pick is taken, so that the box shows the
// picked text; true for a refused pick.
bool RigidRingRowsPickListClick(TAttributeBox* box, TSegment& segment, TRigidRing& ring, CItem* item, TPickList* list,
                                bool& accept);
