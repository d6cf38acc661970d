#include "ExampleProject.h"

#include "DocumentGlobals.h"
#include "Dyn.h"
#include "DynLib.h"
#include "DynAffect.h"
#include "Elbow.h"
#include "LoadVariant.h"
#include "Mat.h"
#include "MertvOpor.h"
#include "Node.h"
#include "NormSpectra.h"
#include "NormTable.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "PipelineDoc.h"
#include "Podvesk.h"
#include "Prug.h"
#include "Section.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "SuperElement.h"
#include "Troinik.h"
#include "Vibr.h"
#include "VibrAffect.h"

namespace {

// Steel 20 at a few temperatures, carried in the project so that no material
// base is needed: T, E (MPa), thermal expansion (1/K), yield and tensile
// strength (MPa).
void AddSteel(TPipeline& pipeline)
{
    TMat* steel = TMat::CreateForNorm(pipeline.NormCode);
    steel->NormCode = pipeline.NormCode;
    steel->SetName("Сталь 20");
    steel->SetStandard("ГОСТ 1050");
    const TMatColumn columns[] = {TMatColumn::T, TMatColumn::E, TMatColumn::Beta, TMatColumn::Rpt, TMatColumn::Rmt};
    const float rows[][5] = {{20.0f, 1.99e5f, 1.16e-5f, 216.0f, 402.0f},
                             {200.0f, 1.86e5f, 1.26e-5f, 196.0f, 373.0f},
                             {300.0f, 1.79e5f, 1.31e-5f, 167.0f, 353.0f}};
    const int poisson = MaterialColumnIndex(pipeline.NormCode, TMatColumn::Poisson);
    for (const auto& row : rows) {
        THarmat* line = steel->AddRow();
        for (std::size_t c = 0; c < std::size(columns); ++c)
            if (const int index = MaterialColumnIndex(pipeline.NormCode, columns[c]); index >= 0)
                line->Values[index] = row[c];
        if (poisson >= 0)
            line->Values[poisson] = 0.3f;
    }
    pipeline.Materials.Append(steel);
}

// The pipe follows the project's grade, so that each load variant takes the
// grade's values at its own temperatures.
void SetPipeValues(TPipe& pipe, int variants, const TPipeline& pipeline)
{
    pipe.Dh = 219.0f;
    pipe.S = 8.0f;
    pipe.Qmat = 0.42f;
    pipe.Loads.Resize(variants);
    for (int v = 0; v < variants; ++v) {
        pipe.Loads[v].Tx = 20.0f;
        pipe.Loads[v].Tr = v == 0 ? 200.0f : 20.0f;
        pipe.Loads[v].P = v == 0 ? 1.6f : 2.0f;
        pipe.Loads[v].GAP = 300.0f;
    }
    pipe.MatDB = 1;
    pipe.UpdateFromGrade(pipe.Loads[0].Tx, pipe.Loads[0].Tr, pipe.TGIDR, pipe.Loads[0].Resource, &pipeline);
    // The fatigue limit under a symmetric cycle (MPa), which the vibration
    // strength check needs and the grade's table does not carry.
    pipe.Sigm1 = 170.0f;
}

// A leg of a run: the segment from one section to the next. A leg with a
// corner is an elbow whose tangents are the corner vector (from its start to
// the corner) and the step (from the corner to its end); its radius is the
// tangent length, so the legs' right angle is the elbow's bend.
struct TLeg {
    CVector3D Step;
    CVector3D Corner;
};

TSuperElement* AddRun(TPipeline& pipeline, int number, int from, int to, std::initializer_list<TLeg> legs)
{
    const int variants = pipeline.LoadVariants.GetCount();
    auto* run = new TSuperElement(&pipeline);
    run->SetNumber(number);
    run->SetStartNode(from);
    run->SetEndNode(to);
    std::vector<TLeg> steps(legs);
    for (std::size_t i = 0; i <= steps.size(); ++i) {
        auto* section = new TSection(run);
        section->SetPipeline(&pipeline);
        run->AddSection(section);
        if (i > 0)
            section->Increment = steps[i - 1].Step;
        if (i == steps.size())
            break;
        const CVector3D& corner = steps[i].Corner;
        TPipe* segment = nullptr;
        if (corner.x != 0.0f || corner.y != 0.0f || corner.z != 0.0f) {
            auto* elbow = new TElbow();
            elbow->MiddleSection.Increment = corner;
            elbow->R = corner.Length();
            segment = elbow;
        } else {
            segment = new TPipe();
        }
        SetPipeValues(*segment, variants, pipeline);
        section->Segment = segment;
    }
    for (int i = 0; i < run->GetSectionCount(); ++i)
        run->GetSection(i)->RelinkElements();
    run->RebuildSegmentList();
    pipeline.AppendRun(run);
    return run;
}

template <class T>
T* PutOnSection(TSection* section)
{
    auto* element = new T();
    section->Elements.Append(element);
    element->AttachToSection(section);
    return element;
}

// What the seismic, vibration and dynamic analyses apply, so that each runs
// on the example once its modes are computed: a code spectrum by
// projections, a harmonic force and a force pulse, both vertical at the tee.
void AddActions(TPipeline& pipeline)
{
    auto* spectrum = new TSeismAffect(SeismSpectrumProjections);
    MakeSnipSpectrum(*spectrum, 1, 7.0f, 2, 1.0f, 0.0f, 1.0f, 1.0f);
    pipeline.SeismAffects.Append(spectrum);
    auto* use = new TSeismParams;
    use->ActionNumber = pipeline.SeismAffects.GetCount();
    pipeline.SeismParamsList.Append(use);

    auto* harmonic = new TVibrAffect;
    harmonic->AppendHarmonic({1.0f, 8.0f, 0.0f});
    pipeline.VibrAffects.Append(harmonic);
    TVibr* vibration = pipeline.GetOrCreateNode(2)->GetOrCreateVibr();
    vibration->ActionNumber = pipeline.VibrAffects.GetCount();
    vibration->DirZ = 1.0f;

    auto* pulse = new TDynAffect;
    pulse->Init(DynForceProjections);
    for (const float t : {0.0f, 0.05f, 0.1f})
        pulse->AppendPoint({t, 0.0f, 0.0f, t == 0.05f ? 2.0f : 0.0f});
    pipeline.DynAffects.Append(pulse);
    pipeline.GetOrCreateNode(2)->GetOrCreateDyn()->ActionNumber = pipeline.DynAffects.GetCount();

    // The modes the modal run looks for; a polyharmonic vibration run over a
    // service life of 30 years; half a second of motion in steps short
    // enough for the highest mode (173 Hz).
    pipeline.cForm = 5;
    pipeline.NRVib = 2;
    pipeline.SrokVib = 30.0f;
    pipeline.TimeDyn = 0.5f;
    pipeline.DelTimeDyn = 0.0005f;
}

} // namespace

void BuildExampleProject(TPipeline& pipeline)
{
    CurrentPipeline = &pipeline;
    pipeline.NormCode = GetNormCode(0);
    if (pipeline.LoadVariants.GetCount() == 0)
        pipeline.AddLoadVariant("Рабочее состояние", -1, nullptr);
    pipeline.AddLoadVariant("Гидроиспытание", 0, nullptr);
    AddSteel(pipeline);

    const CVector3D none;
    TSuperElement* main = AddRun(pipeline, 1, 1, 2,
                                 {{CVector3D(2000, 0, 0), none},
                                  {CVector3D(0, 500, 0), CVector3D(500, 0, 0)},
                                  {CVector3D(0, 2500, 0), none}});
    TSuperElement* onward = AddRun(pipeline, 2, 2, 3,
                                   {{CVector3D(0, 2500, 0), none},
                                    {CVector3D(500, 0, 0), CVector3D(0, 500, 0)},
                                    {CVector3D(1500, 0, 0), none}});
    AddRun(pipeline, 3, 2, 4, {{CVector3D(-1500, 0, 0), none}, {CVector3D(-1500, 0, 0), none}});

    for (const int node : {1, 3, 4})
        pipeline.GetOrCreateNode(node)->GetOrCreateMertvOpor();
    // An equal tee of the runs' pipe.
    TTroinik* tee = pipeline.GetOrCreateNode(2)->GetOrCreateTroinik();
    tee->Dmag = tee->Dst = 219.0f;
    tee->Smag = tee->Sst = 8.0f;
    PutOnSection<TPodvesk>(main->GetSection(1));
    // A hanger of given stiffness (kN/m) and working load (kN), kept out of
    // the static run's spring selection.
    auto* hanger = PutOnSection<TPrug>(onward->GetSection(1));
    hanger->ChainStiffness = 250.0f;
    hanger->WorkingLoad = 4.0f;
    hanger->SelectionFlag = 0;
    // With no spring to choose, the static run takes the springs as given.
    pipeline.NRSta = 2;
    // Dynamic points in X, Y and Z at every inner section: three of the four
    // nodes are anchored, so without them the modal run would find only the
    // tee's three modes.
    for (TSuperElement* run : pipeline.GetRuns())
        for (int i = 1; i + 1 < run->GetSectionCount(); ++i) {
            TDynLib* point = run->GetSection(i)->GetOrCreateDynLib();
            for (int d = 0; d < 3; ++d)
                point->Switches[d] = 1;
        }
    AddActions(pipeline);
    pipeline.ProcessRuns(nullptr);
    for (TSuperElement* run : pipeline.GetRuns())
        run->UpdateGeometry();
}

bool WriteExampleProject(const char* path)
{
    TPipeline pipeline;
    BuildExampleProject(pipeline);
    const bool ok = pipeline.SaveToFile(path, CurrentProjectRelease);
    CurrentPipeline = nullptr;
    return ok;
}
