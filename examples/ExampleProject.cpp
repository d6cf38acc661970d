#include "ExampleProject.h"

#include "DocumentGlobals.h"
#include "Elbow.h"
#include "LoadVariant.h"
#include "Mat.h"
#include "MertvOpor.h"
#include "Node.h"
#include "NormTable.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "PipelineDoc.h"
#include "Podvesk.h"
#include "Prug.h"
#include "Section.h"
#include "SuperElement.h"
#include "Troinik.h"

namespace {

// Steel 20 at a few temperatures: T, E (MPa), thermal expansion (1/K).
void AddSteel(TPipeline& pipeline)
{
    TMat* steel = TMat::CreateForNorm(pipeline.NormCode);
    steel->NormCode = pipeline.NormCode;
    steel->SetName("Сталь 20");
    steel->SetStandard("ГОСТ 1050");
    const int t = MaterialColumnIndex(pipeline.NormCode, TMatColumn::T);
    const int e = MaterialColumnIndex(pipeline.NormCode, TMatColumn::E);
    const int beta = MaterialColumnIndex(pipeline.NormCode, TMatColumn::Beta);
    const int poisson = MaterialColumnIndex(pipeline.NormCode, TMatColumn::Poisson);
    const float rows[][3] = {{20.0f, 1.99e5f, 1.16e-5f}, {200.0f, 1.86e5f, 1.26e-5f}, {300.0f, 1.79e5f, 1.31e-5f}};
    for (const auto& row : rows) {
        THarmat* line = steel->AddRow();
        if (t >= 0)
            line->Values[t] = row[0];
        if (e >= 0)
            line->Values[e] = row[1];
        if (beta >= 0)
            line->Values[beta] = row[2];
        if (poisson >= 0)
            line->Values[poisson] = 0.3f;
    }
    pipeline.Materials.Append(steel);
}

void SetPipeValues(TPipe& pipe, int variants)
{
    pipe.Dh = 219.0f;
    pipe.S = 8.0f;
    pipe.MatDB = 1;
    pipe.Ex = pipe.Er = 1.99e5f;
    pipe.Puass = 0.3f;
    pipe.Beta = 1.2e-5f;
    pipe.Qmat = 0.42f;
    pipe.Loads.Resize(variants);
    for (int v = 0; v < variants; ++v) {
        pipe.Loads[v].Tx = 20.0f;
        pipe.Loads[v].Tr = v == 0 ? 200.0f : 20.0f;
        pipe.Loads[v].P = v == 0 ? 1.6f : 2.0f;
    }
}

// A run through the given legs (mm); an elbow of radius 300 at every corner.
TSuperElement* AddRun(TPipeline& pipeline, int number, int from, int to, std::initializer_list<CVector3D> legs)
{
    const int variants = pipeline.LoadVariants.GetCount();
    auto* run = new TSuperElement(&pipeline);
    run->SetNumber(number);
    run->SetStartNode(from);
    run->SetEndNode(to);
    std::vector<CVector3D> steps(legs);
    for (std::size_t i = 0; i <= steps.size(); ++i) {
        auto* section = new TSection(run);
        section->SetPipeline(&pipeline);
        run->AddSection(section);
        if (i > 0)
            section->Increment = steps[i - 1];
        if (i == steps.size())
            break;
        const bool corner = i > 0 && (steps[i - 1].x != steps[i].x || steps[i - 1].y != steps[i].y ||
                                      steps[i - 1].z != steps[i].z);
        TPipe* segment = corner ? new TElbow() : new TPipe();
        if (auto* elbow = dynamic_cast<TElbow*>(segment))
            elbow->R = 300.0f;
        SetPipeValues(*segment, variants);
        section->Segment = segment;
    }
    for (int i = 0; i < run->GetSectionCount(); ++i)
        run->GetSection(i)->RelinkElements();
    run->RebuildSegmentList();
    run->UpdateGeometry();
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

} // namespace

void BuildExampleProject(TPipeline& pipeline)
{
    CurrentPipeline = &pipeline;
    pipeline.NormCode = GetNormCode(0);
    if (pipeline.LoadVariants.GetCount() == 0)
        pipeline.AddLoadVariant("Рабочее состояние", -1, nullptr);
    pipeline.AddLoadVariant("Гидроиспытание", 0, nullptr);
    AddSteel(pipeline);

    TSuperElement* main = AddRun(pipeline, 1, 1, 2,
                                 {CVector3D(2000, 0, 0), CVector3D(2000, 0, 0), CVector3D(0, 2500, 0),
                                  CVector3D(0, 2500, 0)});
    TSuperElement* onward = AddRun(pipeline, 2, 2, 3,
                                   {CVector3D(0, 3000, 0), CVector3D(0, 3000, 0), CVector3D(2000, 0, 0)});
    AddRun(pipeline, 3, 2, 4, {CVector3D(-1500, 0, 0), CVector3D(-1500, 0, 0)});

    for (const int node : {1, 3, 4})
        pipeline.GetOrCreateNode(node)->GetOrCreateMertvOpor();
    pipeline.GetOrCreateNode(2)->GetOrCreateTroinik();
    PutOnSection<TPodvesk>(main->GetSection(1));
    PutOnSection<TPrug>(onward->GetSection(1));
    pipeline.ProcessRuns(nullptr);
}

bool WriteExampleProject(const char* path)
{
    TPipeline pipeline;
    BuildExampleProject(pipeline);
    const bool ok = pipeline.SaveToFile(path, CurrentProjectRelease);
    CurrentPipeline = nullptr;
    return ok;
}
