#pragma once
// The elbow: its geometry, two materials, mesh settings and its one loaded
// end's cases. Without the full model it is solved as three symmetric
// variants whose six unit sets the readers mirror into the whole elbow.
#include <cstdint>

#include "FEMaterial.h"
#include "OrvFittings.h"

class TOrvElbow : public TOrvLoadedFitting<FittingElbow, STAC_LOAD1, SEISM_LOAD1> {
public:
    TOrvElbow();

    bool IsLayered() const override { return ModelForm != 0 && LayerCount > 1; }
    void WriteToStream(std::FILE* file, int version) const override;
    bool ReadFromStream(std::FILE* file, int version) override;
    // The flat record of files up to 201704.
    void WriteOldRecord(std::FILE* file, int version) const;
    bool ReadOldRecord(std::FILE* file, int version);
    std::int32_t GetPackedSize() const override;
    void UnpackFromBuffer(CByteBuffer& buffer) override;
    void PackToBuffer(CByteBuffer& buffer) const override;
    void Assign(const TOrvElement& other) override;
    void FillClassImage(std::uint8_t* record) const override;
    void TakeClassImage(const std::uint8_t* record) override;
    // With the quarter model, three mirrored images complete the elbow.
    void ShowResults(CShow& show) override;
    int GetVariantCount() const override { return FullLoading ? 1 : 3; }
    const char* GetVariantCaption(int variant) const override;
    const char* GetVariantSuffix(int variant) const override;
    // Sets 0 to 3 are blocks 0 to 3 of "_ss", set 4 block 0 of "_as", set 5
    // block 0 of "_aa".
    std::int32_t GetPartMirror(int part) const override;
    std::int32_t GetPartSource(int part) const override;
    bool SwitchToFullModel() override;
    bool AcceptsAnalysisKind(int kind) const override { return kind != 4; }
    bool AcceptsModelForm(int form) const override { return form >= 0 && form <= 2; }
    // Both materials' colours to the same-numbered materials of the
    // document's models; true when one changed.
    bool SyncMaterialColors() override;
    // Its models are built from its own case, not the list's.
    STAC_LOAD* GetModelLoad() override { return &CurrentLoad; }
    CGridModel* BuildModel(int variant) override;
    CGridModel* BuildAlternativeModel() override { return ModelForm != 0 ? nullptr : BuildElbowAlternative(); }

    // The six unit sets of the three variant files: stresses into six
    // presentations (answers 6, or 0 when a file or block is missing), and
    // the displacements and stresses of a case mirrored into every image of
    // the target (image signs per variant).
    std::int32_t ReadStressResults(std::vector<CShowSE*>& shows, const char* fileName) override;
    bool CombineDisplacements(const STAC_LOAD* load, const float* factors, CShow& show) override;
    std::int32_t CombineStresses(const STAC_LOAD* load, const float* factors, CShow& show, bool a, bool b) override;

    // The factor of result set k (0 to 5) under the case; 1 without one or
    // under unit factors.
    float GetSetFactor(int set, const STAC_LOAD1* load) const;

    // Every field of the elbow, both materials, the current case and the
    // base's parameters; not the lists.
    bool Equals(const TOrvElbow& other) const;
    bool ClassParamsDiffer(const TOrvElement& other) const override
    {
        return other.GetKind() != GetKind() || !Equals(static_cast<const TOrvElbow&>(other));
    }
    void CopyClassParams(const TOrvElement& other) override
    {
        if (other.GetKind() == GetKind())
            CopyFrom(static_cast<const TOrvElbow&>(other));
    }
    void CopyFrom(const TOrvElbow& other);

    std::int32_t ElbowShape = 0;
    float BendRadius = 0.4f;
    float OuterDiameter = 0.273f;
    float WallThickness = 0.007f;
    float WallThickness2 = 0.007f;
    float BendAngle = 90.0f;
    float Ovality = 0.0f;  // percent
    float ElbowParam8 = 0.0f;
    std::int32_t ShapeCount = 5;
    float ShapeParamA = 0.0f;
    float ShapeParamB = 0.0f;
    TOrvTriple ComputedPoint = {{0.0f, 0.0f, 0.0f}}; // the builders' own, never stored
    CMaterialIso Material1;
    CMaterialIso Material2;
    float MeshSizeFactor = 0.2f;
    float MeshGrowthRatio = 1.2f;
    std::int32_t MeshRingCount = 16;
    std::int32_t LayerCount = 3;
    std::int32_t ZoneCount = 3;
    std::uint8_t ZoneOn = 0;
    float ZoneSize = 0.005f;
    float FaceParam1 = 750.0f;
    float FaceParam2 = 20.0f;
    TOrvTriple ElbowVector = {{0.0f, 0.0f, 0.0f}};
    // The case the model is built for; the file keeps it apart from the list.
    STAC_LOAD1 CurrentLoad;
    STAC_LOAD1* LoadCase() override { return &CurrentLoad; }

    // The mesh builders (meshing/); null until each is built.
    CGridModel* BuildElbowAlternative();
    CGridModel* BuildElbowShell(int variant);
    CGridModel* BuildElbowShellFull(int variant);
    CGridModel* BuildQuarterSolidBend(int variant, const STAC_LOAD* load);
    CGridModel* BuildElbowSolidB(int variant, const STAC_LOAD* load);
    CGridModel* BuildFullSolidBend(int variant, const STAC_LOAD* load);
    CGridModel* BuildAlternativeShellModel();
    CGridModel* BuildFullShellModel();
    CGridModel* BuildQuarterSolidMitreBend(int variant, const STAC_LOAD* load);
    CGridModel* BuildQuarterShellModel(int variant);
    // What both solid bends refuse, the value named, before anything is made.
    void CheckSolidBendInput(int n, float f, float q) const;
};

// The isotropic steel both fitting materials start from: number, colour,
// E 200000, NU 0.3, ALPHA 1e-5, RHO 0.00785, CAPACITY 52.
void InitFittingMaterial(CMaterialIso& material, std::int32_t number, std::int32_t colour);
