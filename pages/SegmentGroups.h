#pragma once
// The groups of the segment block after "Нагрузка": operating conditions
// and coefficients (SegmentConditionRows.cpp), soil laying and insulation
// (SegmentSoilRows.cpp). The block's add, load and handlers call them; each
// handler answers true for its own rows.
#include <cstdint>

class CHeader;
class CItem;
class TAttributeBox;
class TPickList;
class TSegment;
struct TRowContext;

struct TConditionHeaders {
    CHeader* Conditions = nullptr;
    CHeader* Coefficients = nullptr;
};
struct TSoilHeaders {
    CHeader* Soil = nullptr;
    CHeader* Insulation = nullptr;
};

TConditionHeaders AddConditionRows(TAttributeBox* box, TSegment& segment, bool collapsed);
void LoadConditionRows(TAttributeBox* box, const TConditionHeaders& headers, TSegment& segment,
                       const TRowContext& context);
bool ConditionRowsCreateList(TSegment& segment, CItem* item, TPickList* list);
bool ConditionRowsPickListClick(TAttributeBox* box, TSegment& segment, CItem* item, TPickList* list, bool& accept);
bool ConditionRowsBtnClick(TAttributeBox* box, TSegment& segment, CItem* item, const char* caption);

TSoilHeaders AddSoilRows(TAttributeBox* box, TSegment& segment);
void LoadSoilRows(TAttributeBox* box, const TSoilHeaders& headers, TSegment& segment, const TRowContext& context);
bool SoilRowsCreateList(TSegment& segment, CItem* item, TPickList* list);
// Returns true when the row is the group's; reload asks the caller to
// refresh the whole block.
bool SoilRowsPickListClick(TAttributeBox* box, TSegment& segment, CItem* item, TPickList* list, bool& accept,
                           bool& reload);
bool SoilRowsBtnClick(TAttributeBox* box, TSegment& segment, CItem* item);

// The value a table dialog chose goes into the field; outside dialog mode
// the copy is applied with mask 63 and the row shows the value, or the
// field takes its old value back when the document refused.
void TakeTableValue(TAttributeBox* box, TSegment& segment, CItem* item, float& field, float value);

// "Параметры демпфирования": the copy's Alfa and Beta from the dialog, then
// the flagged ones into every selected segment as one undo step (also in
// dialog mode). A step that changes nothing adds no undo record.
void EditDampingFactors(TSegment& segment, bool alfa, bool beta);

// Names of the soil kinds' and the cushion's values as the rows show them.
const char* CushionName(std::int32_t kind);
