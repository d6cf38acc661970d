#pragma once
// The tee: a run pipe with a branch, its five materials, four weld seams,
// mesh settings, the case built into its model and its three-end load
// lists. A symmetric tee is solved in four loading variants whose ten unit
// components are summed and mirrored into four images.
#include <cstdint>

#include "FEMaterial.h"
#include "OrvFittings.h"
#include "TrnShov.h"

class TOrvTroinik : public TOrvLoadedFitting<FittingTee, STAC_LOAD3, SEISM_LOAD3> {
public:
    TOrvTroinik();
    explicit TOrvTroinik(void* document) : TOrvTroinik() { Document = document; }

    bool IsLayered() const override
    {
        return (ModelForm != 0 && TeeLayerCount2 > 1) || (TeeType == 1 && TeeLayerCount4 > 1);
    }
    void WriteToStream(std::FILE* file, int version) const override;
    bool ReadFromStream(std::FILE* file, int version) override;
    std::int32_t GetPackedSize() const override;
    void UnpackFromBuffer(CByteBuffer& buffer) override;
    void PackToBuffer(CByteBuffer& buffer) const override;
    void Assign(const TOrvElement& other) override;
    float GetLoadPressure() override { return ModelLoad.Pressure; }
    void SetLoadPressure(float value) override { ModelLoad.Pressure = value; }
    STAC_LOAD* GetCurrentLoad() override { return &ModelLoad; }
    void SetCurrentLoad(const STAC_LOAD& load) override;
    STAC_LOAD3* GetCurrentLoad3() override { return &ModelLoad; }
    std::int32_t GetPartMirror(int part) const override;
    std::int32_t GetPartSource(int part) const override;
    bool SwitchToFullModel() override;
    bool AcceptsAnalysisKind(int kind) const override { return kind != 4; }
    bool AcceptsOption(int value) const override;
    bool AcceptsModelForm(int form) const override;
    bool CanBuildModel() const override;
    // The model of one loading variant (-1 the single heat model) from the
    // builder that serves the tee's analysis kind, construction, element
    // form, loading mode and weld seams; null where none does. Defined with
    // the mesh builders.
    CGridModel* BuildModel(int variant) override;
    // The whole solid model, with the actual loads of the record or, without
    // it, the unit load variants.
    CGridModel* BuildSolidModel(const STAC_LOAD3* load);
    // The whole solid model with the branch welded to the run by the four
    // seams; nothing routes to it yet.
    CGridModel* BuildWeldSeamModel(const STAC_LOAD3* load);
    // By ModelForm: 0 the shell model, 1 and 2 the solid models; other
    // values build nothing.
    CGridModel* BuildAlternativeModel() override;
    // The alternative shell model (the mesh builders define it).
    CGridModel* BuildAlternativeShellModel();
    // The solid model of modes 1 and 2 (the mesh builders define it).
    CGridModel* BuildAlternativeSolidModel();
    std::int32_t ReadStressResults(std::vector<CShowSE*>& shows, const char* fileName) override;
    bool CombineDisplacements(const STAC_LOAD* load, const float* factors, CShow& show) override;
    std::int32_t CombineStresses(const STAC_LOAD* load, const float* factors, CShow& show, bool a, bool b) override;
    bool SyncMaterialColors() override;
    // The first model, and with the symmetric variants three mirrored
    // images: in z, in x and z, in x.
    void ShowResults(CShow& show) override;
    void FillClassImage(std::uint8_t* record) const override;
    void TakeClassImage(const std::uint8_t* record) override;
    // The two values the solid builder reads: half the first (it lays half
    // the run on each side), the second whole.
    void FillTeeValues(float values[2]) const override
    {
        values[0] = TeeExtraValue1 * 0.5f;
        values[1] = TeeExtraValue2;
    }
    const TTeeParts* GetTeeParts() const override { return &Parts; }

    bool IsEqual(const TOrvTroinik& other) const;
    bool ClassParamsDiffer(const TOrvElement& other) const override
    {
        return other.GetKind() != GetKind() || Differs(static_cast<const TOrvTroinik&>(other));
    }
    void CopyClassParams(const TOrvElement& other) override
    {
        if (other.GetKind() == GetKind())
            AssignParameters(static_cast<const TOrvTroinik&>(other));
    }
    bool Differs(const TOrvTroinik& other) const { return !IsEqual(other); }
    void AssignParameters(const TOrvTroinik& other);
    // The four seams from the weld values of files before 201911.
    void DeriveSeams();
    // For every constraint equation of every model the pair of its first
    // two nodes as a renumber group, unless one keyed so holds it already.
    void AddPadRenumberGroups();

    void WriteOldRecord(std::FILE* file, int version) const;
    bool ReadOldRecord(std::FILE* file, int version);

    std::int32_t TeeType = 0;
    float RunOuterDiameter = 0.325f;
    float RunWallThickness = 0.013f;
    float BranchOuterDiameter = 0.219f;
    float BranchWallThickness = 0.007f;
    float BranchSkewAngle = 0.0f;
    float NeckRadius = 0.02f;
    float NeckHeight = 0.1f;
    float PadWidth = 0.04f;
    float PadThickness = 0.007f;
    float TeeLength1 = 0.4875f;
    float TeeLength2 = 0.4875f;
    float TeeLength3 = 0.4875f;
    float TeeLength4 = 0.39f;
    float TeeLength5 = 0.39f;
    float TeeLength6 = 0.39f;
    float TeeLength7 = 0.39f;
    float WeldAngle1 = 45.0f;
    float WeldAngle2 = 45.0f;
    float BranchLayerThickness = 0.002f;
    float RunLayerThickness = 0.003f;
    float BranchOptionLength = 0.0f;
    float OldWeldSize1 = 0.0f;
    float OldWeldSize2 = 0.0f;
    float OldWeldValue1 = 0.0f;
    float OldWeldValue2 = 0.0f;
    CTrnShov Seams[4];
    CMaterialIso WallMaterial;
    CMaterialIso BranchMaterial;
    CMaterialIso PadMaterial;
    CMaterialIso WeldMaterial;
    CMaterialIso LayerMaterial;
    float WinklerValue1 = 750.0f;
    float WinklerValue2 = 20.0f;
    float WinklerValue3 = 750.0f;
    float WinklerValue4 = 20.0f;
    std::uint8_t HasWeldSeams = 0;
    std::uint8_t HasExtraLayer = 0;
    std::uint8_t BranchOptionFlag = 0;
    float GrowthRatio = 1.1f;
    float ElementSizeFactor = 0.1f;
    std::int32_t CircumferentialDivisions = 12;
    std::int32_t NeckDivisions = 4;
    std::int32_t TeeLayerCount1 = 3;
    std::int32_t TeeLayerCount2 = 3;
    std::int32_t TeeLayerCount3 = 2;
    std::int32_t TeeLayerCount4 = 2;
    std::int32_t ExtraLayers = 1;
    std::int32_t ReinforcementOption = 0;
    float TeeExtraValue1 = 0.0f;
    float TeeExtraValue2 = 0.0f;
    TOrvTriple BranchDirection = {{0.0f, 1.0f, 0.0f}};
    TOrvTriple RunDirection = {{0.0f, 0.0f, 1.0f}};
    STAC_LOAD3 ModelLoad;
    // Set by the alternative builders: the result reader then takes the
    // model as a plain finite-element model.
    std::int32_t GenericResults = 0;
    // The whole solid model puts the lateral forces of the ends, with their
    // lever arms, on its actual case (not stored).
    std::uint8_t LateralEndForces = 0;
    // What the fragment dialog reads of the tee.
    TTeeParts Parts;

    // The seven lengths in order, for the records that move them together.
    float* const* Lengths() { return LengthPlaces; }

private:
    float* const LengthPlaces[7] = {&TeeLength1, &TeeLength2, &TeeLength3, &TeeLength4,
                                    &TeeLength5, &TeeLength6, &TeeLength7};
};
