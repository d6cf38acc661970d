#pragma once
// The single-fitting models that the pipeline's detail export fills: the
// tee, the elbow, the reducer and the expansion joint, each with its
// geometry in metres, its material blocks and its typed lists of static
// load cases and seismic sets. The joint is in OrvJoint.h.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "FEMaterial.h"
#include "OrvElement.h"
#include "StacLoad.h"

// The values of one material slot of the fitting's FE models.
struct TOrvMaterialBlock {
    float E = 0.0f;       // working modulus
    float Nu = 0.0f;      // Poisson's ratio
    float Beta = 0.0f;    // thermal expansion
    float Density = 0.0f;
    std::int32_t Code = 0;
    float Extra = 0.0f;   // the weld's further value
};

// A fitting with its end count's static cases and seismic sets, owned.
template <int Kind, class Stac, class Seism>
class TOrvLoadedFitting : public TOrvElement {
public:
    using StaticLoad = Stac;
    using SeismicLoad = Seism;
    int GetKind() const override { return Kind; }
    // Every analysis kind the FE chain runs; the kinds narrow it as their
    // dialogs come.
    bool AcceptsAnalysisKind(int kind) const override
    {
        return kind == AnalysisElastic || kind == AnalysisMatrix || kind == AnalysisThermal || kind == AnalysisModal ||
               kind == AnalysisPlastic || kind == AnalysisAutofrettage || kind == AnalysisLimitLoad;
    }
    float GetLoadPressure() override
    {
        const Stac* load = LoadCase();
        return load != nullptr ? load->Pressure : 0.0f;
    }
    void SetLoadPressure(float value) override
    {
        if (Stac* load = LoadCase())
            load->Pressure = value;
    }
    STAC_LOAD* GetCurrentLoad() override { return LoadCase(); }
    void SetCurrentLoad(const STAC_LOAD& load) override
    {
        if (Stac* current = LoadCase())
            AssignCurrentLoad(*current, load);
    }
    STAC_LOAD1* GetCurrentLoad1() override { return Typed<STAC_LOAD1>(LoadCase()); }
    STAC_LOAD2* GetCurrentLoad2() override { return Typed<STAC_LOAD2>(LoadCase()); }
    STAC_LOAD3* GetCurrentLoad3() override { return Typed<STAC_LOAD3>(LoadCase()); }
    TStacLoadList<STAC_LOAD1>* GetStaticLoads1() override { return Typed<TStacLoadList<STAC_LOAD1>>(&StaticLoads); }
    TStacLoadList<STAC_LOAD2>* GetStaticLoads2() override { return Typed<TStacLoadList<STAC_LOAD2>>(&StaticLoads); }
    TStacLoadList<STAC_LOAD3>* GetStaticLoads3() override { return Typed<TStacLoadList<STAC_LOAD3>>(&StaticLoads); }
    TSeismLoadList<SEISM_LOAD1>* GetSeismicLoads1() override { return Typed<TSeismLoadList<SEISM_LOAD1>>(&SeismicLoads); }
    TSeismLoadList<SEISM_LOAD2>* GetSeismicLoads2() override { return Typed<TSeismLoadList<SEISM_LOAD2>>(&SeismicLoads); }
    TSeismLoadList<SEISM_LOAD3>* GetSeismicLoads3() override { return Typed<TSeismLoadList<SEISM_LOAD3>>(&SeismicLoads); }
    // The case the load slots answer: a class that keeps its own current
    // case answers that; otherwise the current item's, null outside the list.
    virtual Stac* LoadCase() { return CurrentLoad(); }
    // The current item's case; null outside the list.
    Stac* CurrentLoad() const
    {
        const int item = GetCurrentItem();
        return item >= 0 && item < static_cast<int>(StaticLoads.size()) ? StaticLoads[static_cast<std::size_t>(item)].get()
                                                                          : nullptr;
    }
    TStacLoadList<Stac> StaticLoads;
    TSeismLoadList<Seism> SeismicLoads;

private:
    template <class Want, class Have>
    static Want* Typed(Have* have)
    {
        if constexpr (std::is_same_v<Want, Have>)
            return have;
        else
            return nullptr;
    }
};

// A lens expansion joint between two pipe ends: four loading variants whose
// six unit sets the readers mirror into eight images.
class TOrvCompense : public TOrvLoadedFitting<FittingExpansionJoint, STAC_LOAD2, SEISM_LOAD2> {
public:
    TOrvCompense();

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
    // Sets 0 to 2 are blocks 0 to 2 of "_ss"; sets 3, 4, 5 block 0 of "_sa",
    // "_as", "_aa".
    std::int32_t GetPartMirror(int part) const override;
    std::int32_t GetPartSource(int part) const override;
    bool AcceptsAnalysisKind(int kind) const override { return kind == 0; }
    bool AcceptsOption(int value) const override { return value != 0; }
    bool SyncMaterialColors() override;
    CGridModel* BuildModel(int variant) override;
    std::int32_t ReadStressResults(std::vector<CShowSE*>& shows, const char* fileName) override;
    bool CombineDisplacements(const STAC_LOAD* load, const float* factors, CShow& show) override;
    std::int32_t CombineStresses(const STAC_LOAD* load, const float* factors, CShow& show, bool a, bool b) override;
    // The first model, and with the symmetric variants seven mirrored images.
    void ShowResults(CShow& show) override;

    // The factor of result set k (0 to 5) under the case; 1 without one or
    // under unit factors.
    float GetSetFactor(int set, const STAC_LOAD2* load) const;

    bool Equals(const TOrvCompense& other) const;
    bool ClassParamsDiffer(const TOrvElement& other) const override
    {
        return other.GetKind() != GetKind() || !Equals(static_cast<const TOrvCompense&>(other));
    }
    void CopyClassParams(const TOrvElement& other) override
    {
        if (other.GetKind() == GetKind())
            CopyFrom(static_cast<const TOrvCompense&>(other));
    }
    void CopyFrom(const TOrvCompense& other);

    float WaveInnerDiameter = 0.273f;
    float WaveOuterDiameter = 0.42f;
    float WaveThickness = 0.007f;
    float PipeDiameter = 0.273f;
    float PipeThickness = 0.007f;
    float WaveRadius = 0.03f;
    std::int32_t WaveCount = 3;
    CMaterialIso Material1;
    CMaterialIso Material2;
    float MeshSizeFactor = 0.1f;
    float MeshGrowthRatio = 1.1f;
    std::int32_t MeshRingCount = 8;
    // Never stored: a fitting read from a file has the default again.
    std::int32_t WaveElementCount = 8;
    // The case the model is built for; the file keeps it apart from the list.
    STAC_LOAD2 CurrentLoad;
    STAC_LOAD2* LoadCase() override { return &CurrentLoad; }

    // The mesh builders (meshing/); null until each is built.
    CGridModel* BuildExpansionJointFull();
    CGridModel* BuildExpansionJointSym(int variant);
};

// The elbow, the straight pipe, the reducer and the tee have headers of
// their own.
#include "OrvElbow.h"
#include "OrvPipe.h"
#include "OrvReducer.h"
#include "OrvTroinik.h"
