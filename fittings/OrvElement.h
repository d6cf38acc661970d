#pragma once
// Base of the single-fitting models (tee, elbow, reducer, expansion joint,
// joint, straight pipe) that the fitting analysis opens. It holds the common
// data every kind carries: material, operating data, test and additional
// modes, norm coefficients, a temperature history and the seismic actions.
// The kinds add their geometry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CalcOptions.h"
#include "ResultItem.h"
#include "StacLoad.h"

class CGridModel;
class CShow;

// Fitting kinds (GetKind).
enum : int {
    FittingTee = 1,
    FittingElbow = 2,
    FittingReducer = 3,
    FittingExpansionJoint = 4,
    FittingJoint = 5,
    FittingPipe = 6,
};

// One row of the fitting's temperature history, as the pipeline keeps it.
struct TOrvTHistoryPoint {
    float Value = 0.0f;       // range (metal) or temperature (polymer)
    std::int32_t Count = 0;   // cycles per interval (metal) or hours (polymer)
    std::int32_t Code = 0;    // interval (metal) or kind (polymer)
};

// The fitting's own copy of a temperature history: the model lives apart
// from the pipeline that it was exported from.
class TOrvTHistory {
public:
    // No points, service life 25 years, metal.
    void Init();
    std::int32_t GetPointCount() const { return static_cast<std::int32_t>(Points.size()); }
    // "Нарушение дипазона" outside 0..count-1.
    const TOrvTHistoryPoint& GetPoint(int index) const;
    void AppendPoint(const TOrvTHistoryPoint& point) { Points.push_back(point); }

    std::int32_t SROK = 25;    // service life in years (metal)
    std::int32_t Polymer = 0;  // 0 metal, else polymer

private:
    std::vector<TOrvTHistoryPoint> Points;
};

class TOrvElement {
public:
    TOrvElement() = default;
    TOrvElement(const TOrvElement&) = delete;
    TOrvElement& operator=(const TOrvElement&) = delete;
    virtual ~TOrvElement();

    // 0 here; the kinds answer 1 to 6.
    virtual int GetKind() const { return 0; }

    // Loading variants: the full model alone, or four symmetric variants of
    // a part model, each with its caption and file suffix.
    virtual int GetVariantCount() const { return FullLoading ? 1 : 4; }
    virtual const char* GetVariantCaption(int variant) const;
    virtual const char* GetVariantSuffix(int variant) const;

    // The FE models built from the fitting, owned, in model-index order.
    const std::vector<CGridModel*>& GetModels() const { return Models; }
    // Takes ownership; null is ignored.
    void AddModel(CGridModel* model);
    void ClearModels();
    // The model of a variant: the first for the kinds that have one model,
    // else model i, shifted by one when a thermal model leads (-1 then names
    // it); null outside the list.
    CGridModel* GetModel(int variant) const;
    // Builds the FE model of a variant from the fitting's parameters; null
    // when no mesh can be made. The kinds build through their mesh builders.
    virtual CGridModel* BuildModel(int variant);

    // Bit 0x20 when "<stem>_therm_DISPL.001" exists (stem: the project's
    // folder and name), with the fitting's own result bits.
    virtual std::int32_t GetResultFlags(const std::string& stem) const;
    // Shows the results through the show's superelements, with mirrored
    // images for the symmetry variants; the kinds that have results do.
    virtual void ShowResults(CShow& show) { (void)show; }

    // The current static load case; none here.
    virtual STAC_LOAD* GetStaticLoad() { return nullptr; }
    // The pressure of the current static load case (1.0 without one).
    float GetLoadValue();
    void SetLoadValue(float value);

    // One value per design seismic action of the pipeline, in their order.
    void ClearSeismValues() { SeismValues.clear(); }
    void AppendSeismValue(float value) { SeismValues.push_back(value); }
    std::int32_t GetSeismValueCount() const { return static_cast<std::int32_t>(SeismValues.size()); }
    // "Нарушение дипазона" outside 0..count-1.
    float GetSeismValue(int index) const;

    // --- material ---
    std::string MatName;
    std::int32_t MatType = 0;
    float Er = 0.0f;   // modulus at the operating temperature
    float Ex = 0.0f;   // cold modulus
    float Beta = 0.0f;
    float Delm = 0.0f;
    float Xi = 0.0f;
    float Rpt = 0.0f;
    float Rmt = 0.0f;
    float Rmtt = 0.0f;
    float Rptg = 0.0f;
    float Rmtg = 0.0f;
    float GG = 0.0f;
    float SigD = 0.0f;
    float Sigx = 0.0f;
    float XIP = 0.0f;
    float Slim = 0.0f;
    float AT = 0.0f;
    float Zx = 0.0f;
    float Zr = 0.0f;
    float Ax = 0.0f;
    float Ar = 0.0f;
    float R1x = 0.0f;
    float R2x = 0.0f;
    float R1n = 0.0f;
    float R2n = 0.0f;
    float R1i = 0.0f;
    float R2i = 0.0f;
    float R1d = 0.0f;
    float R1p = 0.0f;
    float R21 = 0.0f;
    float R202 = 0.0f;
    float R21x = 0.0f;
    float R202x = 0.0f;
    float Rp = 0.0f;
    float Ebt = 0.0f;
    float Eb20 = 0.0f;
    float R1c = 0.0f;
    float R2c = 0.0f;
    float Tau1 = 0.0f;
    float Tau2 = 0.0f;
    // polymer coefficients
    float A1 = 0.0f;
    float A2 = 0.0f;
    float B1 = 0.0f;
    float B2 = 0.0f;
    float G1 = 0.0f;
    float G2 = 0.0f;
    float J1 = 0.0f;
    float J2 = 0.0f;
    float K1 = 0.0f;
    float K2 = 0.0f;
    float K3 = 0.0f;
    float K4 = 0.0f;
    float Puass = 0.0f;
    std::int32_t Resource = 0;  // hours

    // --- weld and cyclic values ---
    float FIU = 0.0f;
    float FI = 0.0f;
    float FIBW = 0.0f;
    float GAP = 0.0f;
    float NC = 0.0f;   // cycle count
    float Acy = 0.0f;
    float Bcy = 0.0f;
    float At2 = 0.0f;
    float Rcy = 0.0f;

    // --- coefficients of the norms ---
    float Nsig = 0.0f;
    float Nn = 0.0f;
    float Ksig = 0.0f;
    float Mmag = 0.0f;
    float K1mag = 0.0f;
    float K2mag = 0.0f;
    float Knmag = 0.0f;
    float Nmag = 0.0f;
    std::int32_t STEX = 0;
    std::int32_t TRANSP = 0;
    float Nv = 0.0f;
    float Nt = 0.0f;
    float Ndp = 0.0f;
    float Np = 0.0f;
    float Eta1 = 0.0f;
    float Ky = 0.0f;
    float Kc = 0.0f;
    float Kx = 0.0f;
    float Kp = 0.0f;
    float Ke = 0.0f;
    float KU = 0.0f;
    float kZa = 0.0f;

    // --- operating data ---
    float Tx = 0.0f;
    float Tr = 0.0f;
    float Te = 0.0f;
    float P = 0.0f;

    // --- test and additional modes ---
    bool TestMode = false;
    float PGIDR = 0.0f;
    float TGIDR = 0.0f;
    std::int32_t cDopRe = 0;   // number of additional modes in use
    float PD1 = 0.0f;
    float TD1 = 0.0f;
    float PD2 = 0.0f;
    float TD2 = 0.0f;
    float PD3 = 0.0f;
    float TD3 = 0.0f;

    float Pa = 0.0f;   // autofrettage pressure of a pipe

    TOrvTHistory THistory;

    bool FullLoading = true;
    // The pressure of the first autofrettage phase.
    float AutofrettageValue = 0.0f;
    CCalcOptions CalcOptions;
    // Of the pipeline exported from: design norm, pipeline type and the
    // pipeline's setting kept beside it; the model kind (2 a solid model of
    // a thick wall, else 0).
    std::int32_t NormCode = 0;
    // Read beside the norm code: the pipeline's temperature kind.
    std::int32_t TempKind = 0;
    // The result bits of the fitting's own analyses.
    std::int32_t ResultBits = 0;
    std::int32_t PipelineType = 0;
    float PipelineFactor = 0.0f;
    std::int32_t ModelKind = 0;
    // The place in the pipeline: run and section; a tee its node.
    std::int32_t RunNumber = 0;
    std::int32_t SectionIndex = 0;
    std::int32_t NodeNumber = 0;
    std::vector<TResultItem> ResultItems;

private:
    std::vector<float> SeismValues;
    std::vector<CGridModel*> Models;
};
