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

// The seismic action a load case of factor source 4 names: its kind (11, 12
// spectra; 21, 22 accelerograms) and its abscissas (Hz or s); none when
// Values is null. It is also the fitting's result series, one item a value.
struct TFittingSeries {
    std::int32_t Kind = 0;
    const std::vector<float>* Values = nullptr;
    int GetItemCount() const { return Values != nullptr ? static_cast<int>(Values->size()) : 0; }
};

// The end forces of a static load case as the legends name them (forces in
// MN, moments in MN m). One end: Nz, Mx, My, Mz (components 2 to 5 of the
// end, its z the end's axis). Two ends: Ny, Mx, My, Mz of the first end.
// The tee: run N, run M in plane, run M out of plane, run torque of end 0,
// then branch N, branch M in plane, branch torque, branch M out of plane of
// end 2.
void UnpackEndForces(const STAC_LOAD1& load, float out[4]);
void UnpackEndForces(const STAC_LOAD2& load, float out[4]);
void UnpackEndForces(const STAC_LOAD3& load, float out[8]);

// The two norm-dependent tests of a strength item's kind: whether the norm
// shows the item under its own name.
bool StrengthKindTestA(std::int32_t norm, std::int32_t kind);
bool StrengthKindTestB(std::int32_t norm, std::int32_t kind);

// What the fragment dialog reads of a tee: its sub-kind, its two optional
// weld parts, whether its branch is a fitting of its own kind, and the
// branch flag that adds two more material parts.
struct TTeeParts {
    std::int32_t SubKind = 0;
    bool WeldParts[2] = {false, false};
    bool OwnBranchKind = false;
    std::int32_t BranchFlag = 0;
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
    // The current static load case of the fitting's kind; null for another
    // kind or none.
    virtual STAC_LOAD1* GetStaticLoad1() { return nullptr; }
    virtual STAC_LOAD2* GetStaticLoad2() { return nullptr; }
    virtual STAC_LOAD3* GetStaticLoad3() { return nullptr; }
    // The current result item, which is the current static load case too.
    virtual int GetCurrentItem() const { return CurrentItem; }
    virtual void SetCurrentItem(int item) { CurrentItem = item; }
    // The seismic action the current load case names under factor source 4.
    virtual TFittingSeries GetResultSeries() { return {}; }
    // Ten for the tee, six for the other kinds.
    virtual int GetLoadFactorCount() const { return GetKind() == FittingTee ? 10 : 6; }
    // A shown loading variant to its load-variant index and back; the same
    // index here.
    virtual int GetVariantMap(int variant) const { return variant; }
    virtual int GetVariantMapBack(int index) const { return index; }
    // Fills the show with a result item's values under the load factors
    // (ten); false when there is nothing to show. The kinds that have
    // results do.
    virtual bool ShowResultItem(int item, const float* factors, CShow& show, bool midSurface, bool optionA)
    {
        (void)item, (void)factors, (void)show, (void)midSurface, (void)optionA;
        return false;
    }
    // The tee's parts; null for the other kinds.
    virtual const TTeeParts* GetTeeParts() const { return nullptr; }
    // The static-load-case dialog of the element library (code 20 tee, 21
    // reducer and expansion joint, 22 elbow and joint) on an exchange record
    // of copies; on a non-zero answer the record's case is copied back into
    // the current one. False when refused or without a dialog for the kind.
    virtual bool EditLoadCase(std::int32_t (*execute)(std::int32_t, void*, std::int32_t, std::int32_t))
    {
        (void)execute;
        return false;
    }
    // The strength and seismic strength results into the show; false when
    // they cannot be read. The kinds that have results do.
    virtual bool LoadStrengthResults(CShow& show, int item, bool relative, bool optionA, bool midSurface)
    {
        (void)show, (void)item, (void)relative, (void)optionA, (void)midSurface;
        return false;
    }
    virtual bool LoadSeismicStrengthResults(CShow& show, int action, bool relative, int kind, bool optionA,
                                            bool form, bool strengthFlag, int strengthMode)
    {
        (void)show, (void)action, (void)relative, (void)kind, (void)optionA, (void)form, (void)strengthFlag,
            (void)strengthMode;
        return false;
    }
    // Whether a strength item passes either test under the fitting's norm.
    bool ShowsItemUnderOwnName(int index) const;
    // The predicates that enable the strength command: some item passes
    // test A, or test B, under the fitting's norm.
    virtual bool HasStrengthCheckA() const;
    virtual bool HasStrengthCheckB() const;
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
    // 0 shells, 1 16-node solids, 2 20-node solids.
    std::int32_t ElementForm = 0;
    // The form code of a tee or a joint.
    std::int32_t FormCode = 0;
    std::int32_t CurrentItem = 0;
    // The element attachments the strength record lists by key, and the kinds
    // of the fitting's stress-point entries.
    std::vector<std::int32_t> AttachmentKeys;
    std::vector<std::int32_t> StressPointKinds;
    bool HasStressPointOfKind(std::int32_t kind) const
    {
        for (const std::int32_t each : StressPointKinds)
            if (each == kind)
                return true;
        return false;
    }

private:
    std::vector<float> SeismValues;
    std::vector<CGridModel*> Models;
};
