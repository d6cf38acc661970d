// The pipeline's list of layout grids and its current grid.
#include "Pipeline.h"
#include "Razbivka.h"

TRazbivka* TPipeline::GetGrid(std::int32_t index) const
{
    return Razbivki.At(index);
}

bool TPipeline::NeedsLevelChoice() const
{
    // Without a current grid the heights are compared with 0.
    const TRazbivka* current = GetGrid(CurrentGrid);
    const float baseHeight = current != nullptr ? current->PlanOrigin.z : 0.0f;
    for (const TRazbivka* grid : Razbivki) {
        if (grid == nullptr || !grid->IsVisible())
            continue;
        // One visible grid with level marks, or at another height than the current grid, is
        // enough.
        if (grid->Levels.GetMarkCount() != 0 || grid->PlanOrigin.z != baseHeight)
            return true;
    }
    return false;
}

// The current grid wins when visible; otherwise the first visible one in list order, or null.
TRazbivka* TPipeline::FindVisibleGrid() const
{
    TRazbivka* current = GetGrid(CurrentGrid);
    if (current != nullptr && current->IsVisible())
        return current;
    for (TRazbivka* grid : Razbivki) {
        if (grid != nullptr && grid->IsVisible())
            return grid;
    }
    return nullptr;
}
