#pragma once
// The program's two tables of units of measure: the pipeline model's groups and
// the FE and fitting model's groups. Constructed empty, filled once at start-up;
// afterwards only the current units change.
#include <cstdint>
#include <span>

#include "UnitGroup.h"

class CByteBuffer;

inline constexpr int PipelineUnitGroupCount = 28;
inline constexpr int ModelUnitGroupCount = 17;

extern CUnitGroup PipelineUnitGroups[PipelineUnitGroupCount];
extern CUnitGroup ModelUnitGroups[ModelUnitGroupCount];

// Null for an index outside the table.
CUnitGroup* GetPipelineUnitGroup(int index);
CUnitGroup* GetModelUnitGroup(int index);

// Fill the tables with their names, units and factors; every current unit becomes
// unit 0, except "мм" (unit 2) in the model's "Размеры".
void InitPipelineUnitGroups();
void InitModelUnitGroups();

// The current unit of every pipeline group, in table order.
void GetPipelineCurrentUnits(std::span<int32_t, PipelineUnitGroupCount> units);

// The model units block: the 17 current indexes as int32 (68 bytes) at the
// buffer's cursor. A buffer without room throws "Не достаточная длина буфера";
// reading then changes no unit. Indexes read outside a group select its unit 0.
inline constexpr uint32_t ModelUnitsBlockSize = ModelUnitGroupCount * sizeof(int32_t);
void WriteModelUnitsBlock(CByteBuffer& buffer);
void ReadModelUnitsBlock(CByteBuffer& buffer);
