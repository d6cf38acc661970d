#pragma once
// The reducer: a conical transition between two pipe ends, with its two
// materials, mesh settings, the case built into its model and its two-end
// load lists. A symmetric reducer is solved in four loading variants whose
// six unit components are summed and mirrored into four images.
#include <cstdint>

#include "FEMaterial.h"
#include "OrvFittings.h"

class TOrvReducer : public TOrvLoadedFitting<FittingReducer, STAC_LOAD2, SEISM_LOAD2> {
public:
    TOrvReducer();
    explicit TOrvReducer(void* document) : TOrvReducer() { Document = document; }

    void WriteToStream(std::FILE* file, int version) const override;
    bool ReadFromStream(std::FILE* file, int version) override;
    std::int32_t GetPackedSize() const override;
    void UnpackFromBuffer(CByteBuffer& buffer) override;
    void PackToBuffer(CByteBuffer& buffer) const override;
    void Assign(const TOrvElement& other) override;
    // The model load is the case the model is built for.
    float GetLoadPressure() override { return ModelLoad.Pressure; }
    void SetLoadPressure(float value) override { ModelLoad.Pressure = value; }
    STAC_LOAD* GetCurrentLoad() override { return &ModelLoad; }
    void SetCurrentLoad(const STAC_LOAD& load) override;
    STAC_LOAD2* GetCurrentLoad2() override { return &ModelLoad; }
    std::int32_t GetPartMirror(int part) const override;
    std::int32_t GetPartSource(int part) const override;
    bool AcceptsAnalysisKind(int kind) const override { return kind != 1 && kind != 4; }
    CGridModel* BuildModel(int variant) override;
    std::int32_t ReadStressResults(std::vector<CShowSE*>& shows, const char* fileName) override;
    bool CombineDisplacements(const STAC_LOAD* load, const float* factors, CShow& show) override;
    std::int32_t CombineStresses(const STAC_LOAD* load, const float* factors, CShow& show, bool a, bool b) override;
    bool SyncMaterialColors() override;
    // The first model, and with the symmetric variants three mirrored
    // images: in x, in x and z, in z.
    void ShowResults(CShow& show) override;
    void FillClassImage(std::uint8_t* record) const override;
    void TakeClassImage(const std::uint8_t* record) override;

    // The weight of unit component k (0 to 5) under the case; 1 without one
    // or under unit weights.
    float GetComponentWeight(int component, const STAC_LOAD2* load) const;

    bool IsEqual(const TOrvReducer& other) const;
    bool ClassParamsDiffer(const TOrvElement& other) const override
    {
        return other.GetKind() != GetKind() || Differs(static_cast<const TOrvReducer&>(other));
    }
    void CopyClassParams(const TOrvElement& other) override
    {
        if (other.GetKind() == GetKind())
            AssignParameters(static_cast<const TOrvReducer&>(other));
    }
    bool Differs(const TOrvReducer& other) const { return !IsEqual(other); }
    // Every parameter and the model load; not the lists.
    void AssignParameters(const TOrvReducer& other);

    // The flat record of files up to 201704.
    void WriteOldRecord(std::FILE* file, int version) const;
    bool ReadOldRecord(std::FILE* file, int version);

    float OuterDiameter1 = 0.325f;
    float WallThickness1 = 0.007f;
    float OuterDiameter2 = 0.108f;
    float WallThickness2 = 0.007f;
    float ReducerLength = 0.5f;
    std::int32_t GeometryWord = 0;
    CMaterialIso WallMaterial;
    CMaterialIso LayerMaterial;
    float ElementSizeFactor = 0.2f;
    float GrowthRatio = 1.2f;
    std::int32_t CircumferentialDivisions = 16;
    std::int32_t WallLayers = 3;
    std::int32_t ExtraLayers = 2;
    std::uint8_t HasExtraLayer = 0;
    float ExtraLayerThickness = 0.0f;
    float WinklerValue1 = 750.0f;
    float WinklerValue2 = 20.0f;
    STAC_LOAD2 ModelLoad;

    // The mesh builders (meshing/); no model until each is built.
    CGridModel* BuildSolidModel(int variant, const STAC_LOAD* load);
    CGridModel* BuildFullTwoSurfaceShellModel(int option);
    CGridModel* BuildFullShellModel();
    CGridModel* BuildQuarterShellModel(int variant);
};
