#pragma once
// A joint of two pipe ends: a skew joint of two pipes meeting at an angle,
// or a weld seam. One loaded end, three loading variants, four images.
#include <cstdint>

#include "OrvFittings.h"

// The joint's mesh builders.
enum class TJointBuilder { Shell, Solid, SolidSeam, Weld };

class TOrvJoint : public TOrvLoadedFitting<FittingJoint, STAC_LOAD1, SEISM_LOAD1> {
public:
    TOrvJoint();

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
    int GetVariantCount() const override { return FullLoading ? 1 : 3; }
    const char* GetVariantCaption(int variant) const override;
    const char* GetVariantSuffix(int variant) const override;
    std::int32_t GetPartMirror(int part) const override;
    std::int32_t GetPartSource(int part) const override;
    bool SwitchToFullModel() override;
    bool AcceptsAnalysisKind(int kind) const override { return kind == 0 || kind == 2; }
    bool AcceptsOption(int value) const override;
    bool AcceptsModelForm(int form) const override { return form == 0 || form == 1; }
    bool SyncMaterialColors() override;
    // Its models are built from its own case, not the list's.
    STAC_LOAD* GetModelLoad() override { return &CurrentLoad; }
    CGridModel* BuildModel(int variant) override;
    // The builder the parameters choose: any variant of a weld seam is the
    // weld model.
    TJointBuilder ChooseBuilder() const;
    std::int32_t ReadStressResults(std::vector<CShowSE*>& shows, const char* fileName) override;
    bool CombineDisplacements(const STAC_LOAD* load, const float* factors, CShow& show) override;
    std::int32_t CombineStresses(const STAC_LOAD* load, const float* factors, CShow& show, bool a, bool b) override;
    // As the elbow: the quarter model with its three mirrored images.
    void ShowResults(CShow& show) override;

    float GetSetFactor(int set, const STAC_LOAD1* load) const;

    // Every stored field, the seven materials, the derived flags and the
    // current case (not the spare values, not the lists).
    bool Equals(const TOrvJoint& other) const;
    bool ClassParamsDiffer(const TOrvElement& other) const override
    {
        return other.GetKind() != GetKind() || !Equals(static_cast<const TOrvJoint&>(other));
    }
    void CopyClassParams(const TOrvElement& other) override
    {
        if (other.GetKind() == GetKind())
            CopyFrom(static_cast<const TOrvJoint&>(other));
    }
    void CopyFrom(const TOrvJoint& other);
    // The seven materials in their stored order.
    CMaterialIso* Materials(int index);

    std::int32_t JointType = 1; // 0 skew joint, otherwise a weld seam
    float Diameter1 = 0.219f;
    float Thickness1 = 0.012f;
    float Diameter2 = 0.219f;
    float Thickness2 = 0.012f;
    float JointAngle = 180.0f; // between the two pipe axes, degrees
    std::int32_t JointParam7 = 0;
    CMaterialIso Material1;
    CMaterialIso Material2;
    CMaterialIso Material3;
    CMaterialIso Material4;
    CMaterialIso Material5;
    CMaterialIso Material6;
    CMaterialIso Material7;
    float MeshSizeFactor = 0.1f;
    float MeshGrowthRatio = 1.4f;
    std::int32_t MeshRingCount = 8;
    std::int32_t MeshExtraCount = 8;
    float FaceParam1 = 750.0f;
    float FaceParam2 = 20.0f;
    std::uint8_t WeldSeamOn = 0;
    TOrvTriple JointVector = {{0.0f, 0.0f, 0.0f}};
    // The builders' own (the first is the axial force's reference); only
    // the buffer image carries them.
    TOrvTriple ComputedPoint = {{0.0f, 0.0f, 0.0f}};
    std::int32_t LayerCount = 3;
    std::int32_t ZoneCount = 1;
    std::uint8_t ZoneOn = 0;
    float ZoneSize = 0.005f;
    float SeamSizeA = 0.006f;
    float SeamSizeB = 0.012f;
    float SeamSizeC = 0.001f;
    float SeamSizeD = 0.003f;
    std::int32_t SeamMode = 2;
    std::int32_t Side1On = 0; // derived from Side1A
    float Side1A = 0.0f;
    float Side1B = 0.0f;
    float Side1Thickness = 0.012f;
    std::int32_t Side2On = 0; // derived from Side2A
    float Side2A = 0.0f;
    float Side2B = 0.0f;
    float Side2Thickness = 0.012f;
    // The case the model is built for; the file keeps it apart from the list.
    STAC_LOAD1 CurrentLoad;
    STAC_LOAD1* LoadCase() override { return &CurrentLoad; }

    // The mesh builders (meshing/); null until each is built.
    CGridModel* BuildJointShell(int variant);
    CGridModel* BuildJointSolid(int variant);
    CGridModel* BuildJointSolidSeam(int variant);
    CGridModel* BuildJointWeld(const STAC_LOAD1* load);
    CGridModel* BuildQuarterSolidModel(int variant);
    CGridModel* BuildQuarterSolidSeamModel(int variant);
    CGridModel* BuildQuarterShellModel(int variant);
    CGridModel* BuildFullWeldedModel(const STAC_LOAD1* load);
};
