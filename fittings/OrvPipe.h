#pragma once
// The straight pipe under internal pressure and end loads: one solid model,
// whatever the variant, built for its current load case.
#include <cstdint>

#include "FEMaterial.h"
#include "OrvFittings.h"

class TOrvPipe : public TOrvLoadedFitting<FittingPipe, STAC_LOAD1, SEISM_LOAD1> {
public:
    TOrvPipe();

    bool IsLayered() const override { return ModelForm != 0 && (WallLayers > 1 || ExtraLayers != 0); }
    void WriteToStream(std::FILE* file, int version) const override;
    bool ReadFromStream(std::FILE* file, int version) override;
    std::int32_t GetPackedSize() const override;
    void UnpackFromBuffer(CByteBuffer& buffer) override;
    void PackToBuffer(CByteBuffer& buffer) const override;
    void Assign(const TOrvElement& other) override;
    void FillClassImage(std::uint8_t* record) const override;
    void TakeClassImage(const std::uint8_t* record) override;
    void ShowResults(CShow& show) override { ShowMirroredImages(show, nullptr, 0); }
    std::int32_t GetPartMirror(int part) const override { return (void)part, 0; }
    std::int32_t GetPartSource(int part) const override { return part; }
    bool AcceptsAnalysisKind(int kind) const override { return kind != 1 && kind != 4; }
    bool AcceptsOption(int value) const override { return value != 0; }
    bool AcceptsModelForm(int form) const override { return form == 0 || form == 2; }
    // Both materials' colours to the same-numbered materials of the
    // document's models; true when one changed.
    bool SyncMaterialColors() override;
    // Its models are built from its own case, not the list's; the load
    // pressure is that case's.
    STAC_LOAD* GetModelLoad() override { return &ModelLoad; }
    float GetLoadPressure() override { return ModelLoad.Pressure; }
    void SetLoadPressure(float value) override { ModelLoad.Pressure = value; }
    // It answers its own case untyped; a case is not set into it, nor
    // handed out typed: the pipe has no load dialog of its own.
    STAC_LOAD* GetCurrentLoad() override { return &ModelLoad; }
    void SetCurrentLoad(const STAC_LOAD& load) override { (void)load; }
    STAC_LOAD1* GetCurrentLoad1() override { return nullptr; }
    CGridModel* BuildModel(int variant) override
    {
        (void)variant;
        return BuildSolidModel(&ModelLoad);
    }

    void CopyParams(const TOrvPipe& other);
    bool ParamsDiffer(const TOrvPipe& other) const;
    bool ClassParamsDiffer(const TOrvElement& other) const override
    {
        return other.GetKind() != GetKind() || ParamsDiffer(static_cast<const TOrvPipe&>(other));
    }
    void CopyClassParams(const TOrvElement& other) override
    {
        if (other.GetKind() == GetKind())
            CopyParams(static_cast<const TOrvPipe&>(other));
    }
    bool ParamsEqual(const TOrvPipe& other) const { return !ParamsDiffer(other); }

    float OuterDiameter = 0.325f;  // 1504
    float WallThickness = 0.013f;  // 1508
    float ExtraLayerThickness = 0.0f; // 1512, with the count at 1524 when HasExtraLayer
    std::uint8_t HasExtraLayer = 0;   // 1516
    std::int32_t WallLayers = 5;      // 1520, doubled for the solid form
    std::int32_t ExtraLayers = 3;     // 1524
    // 1528: divisions round the circumference; not in the file.
    std::int32_t CircumferentialDivisions = 16;
    float WinklerValue1 = 750.0f;     // 1532
    float WinklerValue2 = 20.0f;      // 1536
    CMaterialIso WallMaterial;        // the material of the model
    CMaterialIso Material2;           // kept and copied, not meshed
    STAC_LOAD1 ModelLoad;

    // The pipe's solid mesh builder (meshing/); null until it is built.
    CGridModel* BuildSolidModel(const STAC_LOAD1* load);
};
