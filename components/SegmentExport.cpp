// Filling a single-fitting model from the segment that carries the fitting.
#include <cstddef>
#include <cstring>
#include <string>

#include "LoadVariant.h"
#include "OrvElement.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "Segment.h"
#include "StacLoad.h"
#include "THistory.h"
#include "TextError.h"

namespace {
const char RangeText[] = "Нарушение дипазона";

void CopyHistory(const TTHistory& source, TOrvTHistory& target)
{
    // The target is reset first and each point is handed over by value, so the model holds no
    // pointer into the pipeline's history.
    target.Init();
    target.SROK = source.SROK;
    target.Polymer = source.Polymer;
    for (int i = 0; i < source.GetPointCount(); ++i) {
        const TTHistoryPoint* point = source.GetPoint(i);
        target.AppendPoint({point->Value, point->Count, point->Code});
    }
}
} // namespace

// Copies the segment into a flat model of one fitting, with the operating data of variant 0 only.
// The pipeline may be missing: then the test mode is off, cDopRe is 0, and no history or seismic
// values are copied. A throw leaves the model partly filled.
void TSegment::FillFittingModel(TOrvElement& model) const
{
    const TPipeline* pipeline = GetPipeline();

    // The name field need not hold its terminator; the fitting's text
    // carries it.
    const std::string name(MatName, strnlen(MatName, sizeof(MatName)));
    model.SetTitle(name.c_str());
    model.MatType = MatType;

    if (Loads.IsEmpty())
        ThrowText(RangeText);
    const TSegmentLoad& load = Loads[0];

    model.Tx = load.Tx;
    model.Tr = load.Tr;
    model.Te = load.Te;
    model.P = load.P;

    model.TestMode = pipeline != nullptr && pipeline->NRSta > 9;
    model.PGIDR = PGIDR;
    model.TGIDR = TGIDR;
    model.cDopRe = pipeline != nullptr ? pipeline->cDopRe : 0;
    model.PD1 = PD1;
    model.TD1 = TD1;
    model.PD2 = PD2;
    model.TD2 = TD2;
    model.PD3 = PD3;
    model.TD3 = TD3;

    model.Er = Er;
    // For a polymer under norm 202 the modulus is the creep modulus scaled by the variant's Ke:
    // 0.5 and 800 give 400. Any other segment passes its own Ex.
    const bool polymer202 = pipeline != nullptr && pipeline->NormCode == 202 && MatType >= 6;
    model.Ex = polymer202 ? load.Ke * Ep : Ex;

    model.Beta = Beta;
    model.Delm = Delm;
    model.Xi = Xi;
    model.Rpt = Rpt;
    model.Rmt = Rmt;
    model.Rmtt = Rmtt;
    model.Rptg = Rptg;
    model.Rmtg = Rmtg;
    model.GG = GG;
    model.SigD = SigD;
    model.Sigx = Sigx;
    model.XIP = XIP;
    model.Slim = Slim;
    model.AT = AT;
    model.Zx = Zx;
    model.Zr = Zr;
    model.Ax = Ax;
    model.Ar = Ar;
    model.R1x = R1x;
    model.R2x = R2x;
    model.R1n = R1n;
    model.R2n = R2n;
    model.R1i = R1i;
    model.R2i = R2i;
    model.R1d = R1d;
    model.R1p = R1p;
    model.R21 = R21;
    model.R202 = R202;
    model.R21x = R21x;
    model.R202x = R202x;
    model.Rp = Rp;
    model.Ebt = Ebt;
    model.Eb20 = Eb20;
    model.R1c = R1c;
    model.R2c = R2c;
    model.Tau1 = Tau1;
    model.Tau2 = Tau2;
    model.A1 = A1;
    model.A2 = A2;
    model.B1 = B1;
    model.B2 = B2;
    model.G1 = G1;
    model.G2 = G2;
    model.J1 = J1;
    model.J2 = J2;
    model.K1 = K1;
    model.K2 = K2;
    model.K3 = K3;
    model.K4 = K4;
    model.Puass = Puass;

    model.Resource = static_cast<std::int32_t>(load.Resource);

    model.FIU = load.FIU;
    model.FI = load.FI;
    model.FIBW = load.FIBW;
    model.GAP = load.GAP;
    model.NC = static_cast<float>(load.NC);
    model.Acy = Acy;
    model.Bcy = load.Bcy;
    model.At2 = load.At2;
    model.Rcy = load.Rcy;

    model.Nsig = Nsig;
    model.Nn = Nn;
    model.Ksig = Ksig;
    model.Mmag = Mmag;
    model.K1mag = K1mag;
    model.K2mag = K2mag;
    model.Knmag = load.Knmag;
    model.Nmag = load.Nmag;
    model.STEX = load.STEX;
    model.TRANSP = load.TRANSP;
    model.Nv = Nv;
    model.Nt = Nt;
    model.Ndp = Ndp;
    model.Np = Np;
    model.Eta1 = Eta1;
    model.Ky = load.Ky;
    model.Kc = Kc;
    model.Kx = load.Kx;
    model.Kp = Kp;
    model.Ke = load.Ke;
    model.KU = KU;
    model.kZa = kZa;

    // An elbow is a pipe too.
    if (const auto* pipe = dynamic_cast<const TPipe*>(this))
        model.Pa = pipe->Pa;

    // The model may have been filled before, so its seismic values are cleared on this early way
    // out as well.
    if (pipeline == nullptr) {
        model.ClearSeismValues();
        return;
    }
    // A negative TH means no history. An index that finds nothing in the list is passed over, and
    // the model's history then stays untouched.
    if (TH >= 0)
        if (const TTHistory* history = pipeline->THistories.At(TH))
            CopyHistory(*history, model.THistory);

    model.ClearSeismValues();
    // One value per entry, in list order. An entry with number 0 or less, or whose number finds no
    // action, stops the fill with an error instead of leaving a gap in the values.
    for (const TSeismParams* params : pipeline->SeismParamsList) {
        const TSeismAffect* action = params->ActionNumber > 0 ? GetSeismAffect(*pipeline, params->ActionNumber) : nullptr;
        if (action == nullptr)
            ThrowText("Не найдено воздействие");
        model.AppendSeismValue(action->CF2);
    }
}

// Groups number the load variants first and the combinations after them: with 3 variants, group 2
// is the third variant and group 3 is combination 0. The group is resolved before the load type is
// looked at, so a bad group throws even for types that use only segment values.
void TSegment::FillStaticLoad(int group, int loadType, STAC_LOAD& loadCase) const
{
    if (Loads.IsEmpty())
        ThrowText(RangeText);
    TSegmentLoad work;
    work.Assign(Loads[0]);

    const TPipeline* pipeline = GetPipeline();
    const int variantCount = pipeline != nullptr ? pipeline->LoadVariants.GetCount() : 0;
    if (group < variantCount) {
        // The count above is the pipeline's, so the index still has to be checked against this
        // segment's own records.
        CheckVariantIndex(group);
        work.Assign(Loads[group]);
    } else {
        // A group past the combinations would name nothing.
        const TLoadCombination* combination =
            pipeline != nullptr ? pipeline->LoadCombinations.At(group - variantCount) : nullptr;
        if (combination == nullptr)
            ThrowText(RangeText);
        SumCombination(work, *combination);
    }

    switch (loadType) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
        // Types 1 to 4 keep their number as the stage; 6 becomes 21 and 7 becomes 22.
        loadCase.StageCode = loadType <= 4 ? loadType : loadType + 15;
        loadCase.Pressure = work.P;
        loadCase.TempTX = work.Tx;
        loadCase.TempT = work.Tr;
        loadCase.TempTE = work.Te;
        break;
    case 5:
        // Types 5 and 8 to 10 do not set every field: TempTX is left alone in all of them and
        // TempTE in 8 to 10, so the caller must have initialised loadCase.
        loadCase.StageCode = 11;
        loadCase.Pressure = PGIDR;
        loadCase.TempT = TGIDR;
        loadCase.TempTE = work.Te;
        break;
    case 8:
        loadCase.StageCode = 31;
        loadCase.Pressure = PD1;
        loadCase.TempT = TD1;
        break;
    case 9:
        loadCase.StageCode = 32;
        loadCase.Pressure = PD2;
        loadCase.TempT = TD2;
        break;
    case 10:
        loadCase.StageCode = 33;
        loadCase.Pressure = PD3;
        loadCase.TempT = TD3;
        break;
    default:
        break;
    }
}

void TSegment::SumCombination(TSegmentLoad& result, const TLoadCombination& combination) const
{
    // Each record needs its own factor, so the counts must match exactly. Pressures 10 and 4 with
    // factors 1 and 0.5 give 12. Only P, Tx, Tr and Te of the result are replaced.
    if (combination.GetFactorCount() != Loads.GetCount())
        ThrowText("Load.GetCount() != pComb->koef.GetCount()");
    float p = 0.0f;
    float tx = 0.0f;
    float tr = 0.0f;
    float te = 0.0f;
    for (int i = 0; i < Loads.GetCount(); ++i) {
        const float k = combination.GetFactor(i);
        p += k * Loads[i].P;
        tx += k * Loads[i].Tx;
        tr += k * Loads[i].Tr;
        te += k * Loads[i].Te;
    }
    result.P = p;
    result.Tx = tx;
    result.Tr = tr;
    result.Te = te;
}
