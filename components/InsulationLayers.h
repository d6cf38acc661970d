#pragma once
// The layers of a multi-layer insulation (innermost first) and the two values
// that pipes, elbows and reducers store from them: the total thickness and the
// insulation weight. Also the names of the two laying types of pipelines.
#include "ElementList.h"

// One layer: thickness in mm, density in t/m³.
struct TInsulationLayer {
    float Thickness = 0.0f;
    float Density = 0.0f;
};

class TInsulationLayers {
public:
    TInsulationLayers() = default;
    TInsulationLayers(const TInsulationLayers&) = delete;
    TInsulationLayers& operator=(const TInsulationLayers&) = delete;
    ~TInsulationLayers() { Clear(); }

    void Clear() { Layers.DeleteAll(); }
    void Add(float thickness, float density) { Layers.Append(new TInsulationLayer{thickness, density}); }
    int GetCount() const { return Layers.GetCount(); }
    const TInsulationLayer* GetLayer(int index) const { return Layers.At(index); }

    float GetTotalThickness() const;
    // kN/m around a pipe of outer diameter D (mm).
    float GetWeightPerLength(float D) const;
    // kN on a cone of length L whose ends have the outer diameters D1 and D2 (mm).
    float GetConeWeight(float D1, float D2, float L) const;

private:
    CPointerList<TInsulationLayer> Layers;
};

// The one list the pipe and reducer pages fill and the insulation commands read.
TInsulationLayers& GetSharedInsulationLayers();

// Laying types 0 and 1; their names are the catalogues' PipeTypeName and
// PipeTypeByName, which the catalogue dialogs show and read.
int GetLayingTypeCount();
int LayingTypeIndexToCode(int index);
int LayingTypeCodeToIndex(int code);
