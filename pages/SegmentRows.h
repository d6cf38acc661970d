#pragma once
// The segment block of the segment pages: the material group, then
// "Циклика" (allowable amplitude, temperature history, cycles),
// "Нагрузка" (temperatures, pressures, test and additional modes, design
// life), the operating conditions and coefficients, the soil laying and the
// insulation (SegmentGroups.h), every group tagged 1. Its handlers answer true for their rows.
class CHeader;
class CItem;
class TAttributeBox;
class TGround;
class TPickList;
class TSegment;

inline constexpr int SegmentBlockTag = 1;
inline constexpr int CyclicHeaderOffset = 1; // after the material header
inline constexpr int LoadHeaderOffset = 2;
// "Условия работы", "Коэффициенты", "Бесканальная прокладка в грунте", then
// "Изоляция" follow.
inline constexpr int InsulationHeaderOffset = 6;

void AddSegmentRows(TAttributeBox* box, TSegment& segment, TGround* soil, bool collapsed);
void LoadSegmentRows(TAttributeBox* box, TSegment& segment, TGround* soil);
bool SegmentRowsCreateList(TAttributeBox* box, TSegment& segment, TGround* soil, CItem* item, TPickList* list);
bool SegmentRowsPickListClick(TAttributeBox* box, TSegment& segment, TGround* soil, CItem* item, TPickList* list,
                              bool& accept);
bool SegmentRowsEditExit(TAttributeBox* box, TSegment& segment, TGround* soil, CItem* item, const char* text,
                         const char* caption, bool& accept);
bool SegmentRowsBtnClick(TAttributeBox* box, TSegment& segment, TGround* soil, CItem* item, const char* caption,
                         bool elbow);
void EditAllowableAmplitude(TAttributeBox* box, TSegment& segment, bool elbow);
// A new temperature history edited in its dialog and appended; its index, or -1.
int AddTemperatureHistory(bool polymer);
