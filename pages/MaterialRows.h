#pragma once
// The material group "Материал" of the segment block: the segment's
// material from the pipeline's list, from the material database or by hand,
// its class and the strength values the project's norm asks for.
class CHeader;
class CItem;
class TAttributeBox;
class TPickList;
class TSegment;

inline constexpr int MaterialHeaderId = 1001;
inline constexpr int MaterialClassId = 1002;

CHeader* AddMaterialRows(TAttributeBox* box, TSegment& segment);
void LoadMaterialRows(TAttributeBox* box, CHeader* header, TSegment& segment);
bool MaterialRowsCreateList(TAttributeBox* box, TSegment& segment, CItem* item, TPickList* list);
bool MaterialRowsPickListClick(TAttributeBox* box, TSegment& segment, CItem* item, TPickList* list, bool& accept);
