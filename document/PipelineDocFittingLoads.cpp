// The single-fitting model of a chosen fitting: its identity, geometry in
// metres and material blocks, the static load case of every force item and
// the seismic set of every seismic action; then the file and the instance
// that opens it.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "DetachedStart.h"
#include "Elbow.h"
#include "FittingFile.h"
#include "Node.h"
#include "NumberFields.h"
#include "OrvFittings.h"
#include "OrvJoint.h"
#include "PathNames.h"
#include "Pipe.h"
#include "FittingExportPlace.h"
#include "PipelineDoc.h"
#include "Reducer.h"
#include "ResFreq.h"
#include "ResSeism.h"
#include "ResStac.h"
#include "ResultGlobals.h"
#include "ResultSeries.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "Section.h"
#include "Segment.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "TextError.h"
#include "Cp1251.h"
#include "Troinik.h"

namespace {
constexpr float Pi = 3.14159265358979f;
constexpr float SteelDensity = 0.00785f;
constexpr std::int32_t MaterialCode = 52;
constexpr float WeldValue = 750.0f;
const char NeckWarning[] = "Отсутствуют данные о параметрах горловины. Следует проверить их задание в ОРВИЯ-ВЕЛТОР!";
const char NotWrittenWarning[] = "Файл детали не записан: запись моделей деталей ещё не поддерживается";
const char SeismicQuestion[] =
    "Для уточненного расчёта детали МКЭ с учётом сейсмических воздействий требуется повторно провести "
    "сейсмический расчет по МЕРВАН. Это необходимо для того, чтобы в ОРВИЯ-ВЕЛТОР были доступны сейсмические "
    "силовые факторы по каждой учитываемой собственной форме колебаний (спектры ответа) или для каждого момента "
    "времени интегрирования (акселерограмы).\nПровести расчет?";
// Indexed by the numeric value of TFittingExportKind, so the order here must follow that
// enumeration. The tee's format takes the project name and a node number, while the others take
// the name, a run number and a section index. ExportFitting passes its arguments to match.
const char* const FileFormats[] = {"%s_тройник_%d.orv",     "%s_отвод_%d_%d.orv", "%s_переход_%d_%d.orv",
                                   "%s_компенсатор_%d_%d.orv", "%s_стык_%d_%d.orv",  "%s_шов_%d_%d.orv"};

// The pipeline model keeps lengths in millimetres and the fitting models take metres: a wall of 9
// mm becomes 0.009.
float Metres(float millimetres)
{
    return millimetres / 1000.0f;
}

float Degrees(float radians)
{
    return RoundFloat(radians * 180.0f / Pi, 2);
}

// The unsigned angle in radians. Normalizing first makes the lengths of the two vectors
// irrelevant, and bends to either side give the same value.
float AngleBetween(const CVector3D& a, const CVector3D& b)
{
    return SafeAcos(DotProduct(Normalize(a), Normalize(b)));
}

// Only E, Nu and Beta come from the segment. Density and code are the fixed steel constants above,
// whatever material the segment has.
TOrvMaterialBlock MaterialOf(const TSegment& segment)
{
    TOrvMaterialBlock block;
    block.E = segment.GetElasticModulus();
    block.Nu = segment.Puass;
    block.Beta = segment.Beta;
    block.Density = SteelDensity;
    block.Code = MaterialCode;
    return block;
}

// A fitting material takes the pipeline material's elastic words.
void TakeElasticWords(CMaterialIso& material, const TOrvMaterialBlock& block)
{
    material.properties[CMaterialIso::E] = block.E;
    material.properties[CMaterialIso::NU] = block.Nu;
    material.properties[CMaterialIso::ALPHA] = block.Beta;
}

// The same with the density and the heat capacity the fitting models take.
void TakeMaterialWords(CMaterialIso& material, const TOrvMaterialBlock& block)
{
    TakeElasticWords(material, block);
    material.properties[CMaterialIso::RHO] = block.Density;
    material.properties[CMaterialIso::CAPACITY] = 52.0f;
}

// A segment that is not a TPipe, and also a null pointer, gives zero for both sizes, because
// dynamic_cast returns null in either case. Callers may therefore pass a neighbour that does not
// exist.
void PipeSize(const TSegment* segment, float& d, float& s)
{
    const auto* pipe = dynamic_cast<const TPipe*>(segment);
    d = pipe != nullptr ? pipe->Dh : 0.0f;
    s = pipe != nullptr ? pipe->S : 0.0f;
}

// The test on d guards the division when PipeSize has found no pipe. The limit itself is not
// thick: 100 x 25 gives 0.25 and false, 100 x 26 gives 0.26 and true.
bool IsThickWall(float d, float s)
{
    return d > 0.0f && s / d > 0.25f;
}

// The reducer and expansion joint models take each triple (x, y, z) of the
// pipeline's frame as (-x, z, y).
void TurnForTwoEnds(float* values)
{
    // The first pass turns the forces and the second the moments. (1, 2, 3, 4, 5, 6) becomes (-1,
    // 3, 2, -4, 6, 5). The mapping is a proper rotation, so moments may be turned exactly like
    // forces, and applying it twice gives the first values back.
    for (int t = 0; t < 6; t += 3) {
        const float x = values[t];
        const float y = values[t + 1];
        values[t] = -x;
        values[t + 1] = values[t + 2];
        values[t + 2] = y;
    }
}

// Projects the force triple and the moment triple on the three axes of the section, in place. Each
// triple is copied to v first, since the projections overwrite values that the next ones still
// need.
void ToSectionAxes(const TSuperElement& run, std::int32_t section, float* values)
{
    CVector3D e1, e2, e3;
    run.GetSectionAxes(section, e1, e2, e3, 0.0f);
    for (int t = 0; t < 6; t += 3) {
        const CVector3D v(values[t], values[t + 1], values[t + 2]);
        values[t] = DotProduct(v, e1);
        values[t + 1] = DotProduct(v, e2);
        values[t + 2] = DotProduct(v, e3);
    }
}

// Divides by 1000 and then rounds to eight decimals, so 1234.5 becomes 1.2345. It must run once
// per load and after every correction to the components, because the corrections are made in the
// undivided unit.
template <class Loads>
void ToModelUnits(Loads& loads)
{
    for (float& value : loads.Components)
        value /= 1000.0f;
    loads.Round(8);
}

void Copy6(float* to, const float* from)
{
    for (int c = 0; c < 6; ++c)
        to[c] = from[c];
}
} // namespace

std::unique_ptr<TOrvElement> TPipelineDoc::CreateFittingModel(const TFittingExportPlace& place) const
{
    std::unique_ptr<TOrvElement> model;
    switch (place.Kind) {
    case TFittingExportKind::Tee:
        model = std::make_unique<TOrvTroinik>();
        break;
    case TFittingExportKind::Elbow:
        model = std::make_unique<TOrvElbow>();
        break;
    case TFittingExportKind::Reducer:
        model = std::make_unique<TOrvReducer>();
        break;
    case TFittingExportKind::Compense:
        model = std::make_unique<TOrvCompense>();
        break;
    case TFittingExportKind::Joint:
    // Joints and welds share one model type and differ in JointType, which FillFittingGeometry
    // sets again together with the seam.
    case TFittingExportKind::Weld: {
        auto joint = std::make_unique<TOrvJoint>();
        joint->JointType = place.Kind == TFittingExportKind::Weld ? 1 : 0;
        model = std::move(joint);
        break;
    }
    }
    // The model is dereferenced without a test, so a new fitting kind needs its own case in the
    // switch above.
    model->NodeNumber = place.Node;
    // A place without a run gets run number 0.
    model->RunNumber = place.Run != nullptr ? place.Run->GetNumber() : 0;
    model->SectionIndex = place.Index;
    model->NormCode = NormCode;
    model->PipelineType = TypeTemp;
    // The fitting assesses under the same norm variant as the pipeline.
    model->NormOption = TypeTemp;
    return model;
}

// Lists the sections where the seismic analysis has to keep forces for this fitting. The returned
// sections and the runs are parallel lists: entry k of one belongs to entry k of the other. For a
// tee, place.TeeRuns must already be filled, otherwise both lists come back empty.
std::vector<std::int32_t> TPipelineDoc::DetailMarkSections(const TFittingExportPlace& place,
                                                           std::vector<TSuperElement*>& runs) const
{
    std::vector<std::int32_t> sections;
    runs.clear();
    const auto mark = [&](TSuperElement* run, std::int32_t index) {
        runs.push_back(run);
        sections.push_back(index);
    };
    switch (place.Kind) {
    case TFittingExportKind::Tee:
        // Each run meets the tee with one of its ends: section 0 if it starts at the node,
        // otherwise its last section. A run of 12 sections that ends at the node is marked at 11.
        for (TSuperElement* run : place.TeeRuns)
            mark(run, run->GetStartNode() == place.Node ? 0 : run->GetSectionCount() - 1);
        break;
    case TFittingExportKind::Elbow:
        // The complement of the index addresses the elbow's middle section, so index 4 is passed
        // as -5. ReadFittingSeismicSeries uses the same form; both must agree, or the forces would
        // be looked up at a section that was not marked.
        mark(place.Run, ~place.Index);
        break;
    case TFittingExportKind::Reducer:
    case TFittingExportKind::Compense:
        // A two-ended fitting needs a mark at its first section and another at the section where
        // its segment ends.
        mark(place.Run, place.Index);
        mark(place.Run, place.GetSegment()->GetEndIndex());
        break;
    default:
        mark(place.Run, place.Index);
        break;
    }
    return sections;
}

// Tells whether the export may include seismic loads. Existing results serve if OutIntPtSei is set
// or every section of the fitting is already marked; otherwise the user is asked to repeat the
// analysis. A refusal returns false, and the export then goes on with the static loads alone.
bool TPipelineDoc::DecideSeismicLoads(const TFittingExportPlace& place)
{
    if (SeismicResults == nullptr)
        return false;
    std::vector<TSuperElement*> runs;
    const std::vector<std::int32_t> sections = DetailMarkSections(place, runs);
    bool marked = true;
    // One unmarked section is enough to require a new analysis: a reducer marked only at its first
    // end still leads to the question.
    for (std::size_t k = 0; k < runs.size(); ++k)
        marked = marked && runs[k]->HasDetailMark(sections[k]);
    if (OutIntPtSei != 0 || marked)
        return true;
    if (GetShellServices().ShowAppMessage(SeismicQuestion, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // The marks have to be set before RunSeismicAnalysis, since the new run is made for the sake
    // of these sections.
    for (std::size_t k = 0; k < runs.size(); ++k)
        runs[k]->SetDetailMark(sections[k]);
    SetModified(1);
    AddStaleResults(ResultSeismic);
    RunSeismicAnalysis();
    // The analysis may have left no results, so the pointer is tested again and not assumed from
    // the check at the top.
    return SeismicResults != nullptr;
}

// Writes sizes and materials into the model and returns the segment that stands for the fitting
// when the general data and static loads are filled: the main line for a tee, the segment before
// the section for a joint or weld. It returns null for a tee without segments, which ExportFitting
// reports as an error.
TSegment* TPipelineDoc::FillFittingGeometry(const TFittingExportPlace& place, TOrvElement& model)
{
    TShellServices& shell = GetShellServices();
    float d1 = 0.0f, s1 = 0.0f, d2 = 0.0f, s2 = 0.0f;
    switch (place.Kind) {
    case TFittingExportKind::Tee: {
        auto& tee = static_cast<TOrvTroinik&>(model);
        // The main line is taken from the front of the list and the branch from the back, so the
        // order FindTeeRunsAtNode gives decides which is which. With a single segment both
        // pointers are the same.
        TSegment* main = place.TeeSegments.empty() ? nullptr : place.TeeSegments.front();
        TSegment* branch = place.TeeSegments.empty() ? nullptr : place.TeeSegments.back();
        const TNode* node = FindNode(place.Node);
        const TTroinik* element = nullptr;
        // Looks for the first tee element among those at the node. If there is none, the cast in
        // the last pass leaves element null, and the sizes come from the adjoining pipes instead.
        if (node != nullptr)
            for (const TElement* e : node->Elements)
                if ((element = dynamic_cast<const TTroinik*>(e)) != nullptr)
                    break;
        // The tee element's own sizes take precedence over those of the pipes, which may differ
        // from the fitting.
        if (element != nullptr) {
            d1 = element->Dmag;
            s1 = element->Smag;
            d2 = element->Dst;
            s2 = element->Sst;
        } else {
            PipeSize(main, d1, s1);
            PipeSize(branch, d2, s2);
        }
        tee.RunOuterDiameter = Metres(d1);
        tee.RunWallThickness = Metres(s1);
        tee.BranchOuterDiameter = Metres(d2);
        tee.BranchWallThickness = Metres(s2);
        // Type 0 stands for a missing element. The neck branches below ask for type 2, 3 or 4, so
        // they can use element without testing it for null.
        const int type = element != nullptr ? element->Type : 0;
        const int norm = NormCode;
        // The norm code decides where the neck sizes come from: group A has no neck data and gets
        // assumed sizes, while groups B and C read them from the element. A norm in no group
        // leaves the neck at the model's defaults.
        const bool groupA = norm == 0 || norm == 1 || norm == 2 || norm == 403 || norm == 404;
        const bool groupB = norm == 3 || norm == 4 || norm == 402;
        const bool groupC = norm == 202 || norm == 302;
        if (groupA && type == 2) {
            // Assumed from the main line's wall: 10 mm gives a radius of 0.01 m and a height of
            // 0.02 m. The balloon asks the user to check them.
            tee.NeckRadius = Metres(s1);
            tee.NeckHeight = Metres(2.0f * s1);
            shell.ShowTrayBalloon(NeckWarning, nullptr, BalloonWarning);
        } else if ((groupB || groupC) && type == 2) {
            tee.NeckRadius = Metres(element->Sb);
            tee.NeckHeight = Metres(element->Hb);
        } else if ((groupB && type == 3) || (groupC && (type == 3 || type == 4))) {
            // The model has one neck radius, so the mean of the inner and outer ones is taken: 60
            // and 70 mm give 0.065 m.
            tee.NeckRadius = Metres(0.5f * (element->NeckRin + element->NeckRout));
            tee.NeckHeight = Metres(element->Hb);
        }
        if (element == nullptr) {
            const float angle = GetTeeBranchAngle(place.Node);
            // Cosines within 0.01 of 1, angles up to about 8 degrees, count as no skew and are
            // written as exactly 0.
            const bool skew = std::fabs(std::cos(angle) - 1.0f) > 0.01f;
            tee.BranchSkewAngle = skew ? Degrees(angle) : 0.0f;
        }
        if (main != nullptr)
            TakeMaterialWords(tee.WallMaterial, MaterialOf(*main));
        if (branch != nullptr)
            TakeMaterialWords(tee.BranchMaterial, MaterialOf(*branch));
        // One thick wall, on the main line or on the branch, is enough to switch the whole tee to
        // model kind 2.
        model.ModelKind = IsThickWall(d1, s1) || IsThickWall(d2, s2) ? 2 : 0;
        return main;
    }
    case TFittingExportKind::Elbow: {
        auto& fitting = static_cast<TOrvElbow&>(model);
        auto* elbow = static_cast<TElbow*>(place.GetSegment());
        PipeSize(elbow, d1, s1);
        fitting.OuterDiameter = Metres(d1);
        fitting.WallThickness = fitting.WallThickness2 = Metres(s1);
        fitting.BendRadius = Metres(elbow->R);
        // The bend angle is measured between the increment at the elbow's middle section and the
        // increment of the section after it, so place.Index must have a following section.
        const TSection* next = place.Run->GetSection(place.Index + 1);
        fitting.BendAngle = Degrees(AngleBetween(elbow->GetMiddleSection()->Increment, next->Increment));
        // Both materials take the pipeline material's elastic words; the
        // second is numbered 2.
        const TOrvMaterialBlock material = MaterialOf(*elbow);
        for (CMaterialIso* each : {&fitting.Material1, &fitting.Material2}) {
            each->properties[CMaterialIso::E] = material.E;
            each->properties[CMaterialIso::NU] = material.Nu;
            each->properties[CMaterialIso::ALPHA] = material.Beta;
        }
        fitting.Material2.SetPosition(2);
        fitting.FaceParam1 = 750.0f;
        fitting.Ovality = elbow->Ovality;
        model.ModelKind = IsThickWall(d1, s1) ? 2 : 0;
        // A thick-walled elbow needs both the kind and the form set to 2; a thin one keeps its
        // default form.
        if (IsThickWall(d1, s1))
            fitting.ModelForm = 2;
        return elbow;
    }
    case TFittingExportKind::Reducer: {
        auto& fitting = static_cast<TOrvReducer&>(model);
        auto* reducer = static_cast<TReducer*>(place.GetSegment());
        // Both ends are read from the reducer itself and not from the neighbouring pipes, so
        // PipeSize is not used here.
        fitting.OuterDiameter1 = Metres(reducer->Dh1);
        fitting.WallThickness1 = Metres(reducer->S1);
        fitting.OuterDiameter2 = Metres(reducer->Dh2);
        // The far end's own wall.
        fitting.WallThickness2 = Metres(reducer->S2);
        const TSection* here = place.Run->GetSection(place.Index);
        const TSection* next = place.Run->GetSection(place.Index + 1);
        // The length is the straight distance between the reducer's two sections. Their
        // coordinates are in millimetres, hence the conversion.
        fitting.ReducerLength = Metres(here->DistanceTo(*next));
        TakeMaterialWords(fitting.WallMaterial, MaterialOf(*reducer));
        return reducer;
    }
    case TFittingExportKind::Compense: {
        TSegment* joint = place.GetSegment();
        auto& fitting = static_cast<TOrvCompense&>(model);
        // The geometry stays at its defaults for the dialog.
        TakeElasticWords(fitting.Material1, MaterialOf(*joint));
        fitting.Material1.properties[CMaterialIso::CAPACITY] = 52.0f;
        fitting.ModelForm = 0;
        return joint;
    }
    case TFittingExportKind::Joint:
    case TFittingExportKind::Weld: {
        auto& joint = static_cast<TOrvJoint&>(model);
        // The two sides of the joint may differ in diameter and wall, so each is measured on its
        // own segment. MaterialOf below dereferences Before and After, so both must exist for a
        // joint or weld.
        PipeSize(place.Before, d1, s1);
        PipeSize(place.After, d2, s2);
        joint.Diameter1 = Metres(d1);
        joint.Thickness1 = Metres(s1);
        joint.Diameter2 = Metres(d2);
        joint.Thickness2 = Metres(s2);
        const TSection* section = place.Run->GetSection(place.Index);
        // A straight joint has 180 degrees. This value stays when the section is an intermediate
        // point, is the first of the run or has no vertex after it, because then there are no two
        // directions to compare.
        joint.JointAngle = 180.0f;
        const std::int32_t after = place.Run->FindVertexAfter(place.Index);
        if (!section->IsIntermediatePoint() && place.Index > 0 && after > place.Index) {
            const CVector3D incoming = section->Increment;
            const CVector3D outgoing = place.Run->GetSection(after)->Increment;
            // The incoming direction is reversed so that the angle between the pipes themselves is
            // measured: two collinear pipes give 180, a right-angled turn gives 90.
            joint.JointAngle = Degrees(AngleBetween(-incoming, outgoing));
        }
        const TOrvMaterialBlock first = MaterialOf(*place.Before);
        const TOrvMaterialBlock second = MaterialOf(*place.After);
        // The third material averages the elastic values of both sides, so E of 200000 and 180000
        // gives 190000. Density and code stay those of the first side, but TakeElasticWords does
        // not pass them on.
        TOrvMaterialBlock mean = first;
        mean.E = 0.5f * (first.E + second.E);
        mean.Nu = 0.5f * (first.Nu + second.Nu);
        mean.Beta = 0.5f * (first.Beta + second.Beta);
        TakeElasticWords(joint.Material1, first);
        joint.Material1.SetPosition(1);
        joint.Material1.properties[CMaterialIso::CAPACITY] = 52.0f;
        TakeElasticWords(joint.Material2, second);
        joint.Material2.SetPosition(2);
        joint.Material2.properties[CMaterialIso::CAPACITY] = 52.0f;
        TakeElasticWords(joint.Material5, mean);
        // The position in the model is 3 although the member is Material5; the number is set
        // explicitly and does not follow the name.
        joint.Material5.SetPosition(3);
        joint.FaceParam1 = WeldValue;
        const bool thick = IsThickWall(d1, s1) || IsThickWall(d2, s2);
        model.ModelKind = thick ? 2 : 0;
        joint.JointType = 0;
        if (thick)
            joint.ModelForm = 2;
        // Comes after the thickness test because a weld takes form 2 for thin walls too, and its
        // joint type replaces the 0 set just above.
        if (place.Kind == TFittingExportKind::Weld) {
            joint.JointType = 1;
            joint.ModelForm = 2;
            // The weld's model is whole, with one loading variant: the file
            // says so, so that opening it builds that model unchanged.
            joint.FullLoading = 1;
            joint.WeldSeamOn = 1;
            // The seam's sizes are all derived from the first side's wall, already in metres. For
            // a wall of 10 mm A is 5 mm, B about 12.07 mm, C 1.25 mm and D about 3.02 mm.
            // Thickness1 must therefore be set before this block.
            joint.SeamSizeA = 0.5f * joint.Thickness1;
            joint.SeamSizeB = joint.Thickness1 * (0.5f + 0.5f * std::sqrt(2.0f));
            joint.SeamSizeC = 0.25f * joint.SeamSizeA;
            joint.SeamSizeD = 0.25f * joint.SeamSizeB;
        }
        return place.Before;
    }
    }
    return nullptr;
}

// The static forces of item j at the fitting's ends, as the readers give
// them (three ends at most).
bool TPipelineDoc::ReadFittingForces(const TFittingExportPlace& place, std::int32_t item, float ends[3][6])
{
    const TResultSelector selector{0, item, -1, 0};
    // Room for the largest case, the tee with three ends. Elbows, joints and welds read only the
    // first entry, reducers and expansion joints the first two.
    TSixValues values[3];
    bool read = false;
    switch (place.Kind) {
    case TFittingExportKind::Tee:
        read = StaticResults->GetTeeLoads(selector, place.Node, values, 0);
        break;
    case TFittingExportKind::Elbow: {
        auto* elbow = static_cast<TElbow*>(place.GetSegment());
        read = StaticResults->GetSectionForcesAtElbow(selector, elbow->GetMiddleSection(), values[0]);
        break;
    }
    case TFittingExportKind::Reducer:
    case TFittingExportKind::Compense:
        read = StaticResults->GetSegmentEndForces(values, selector, place.GetSegment());
        // Both ends are turned here, so callers receive forces already in the model's frame and
        // must not turn them again.
        TurnForTwoEnds(values[0].Values);
        TurnForTwoEnds(values[1].Values);
        break;
    default:
        read = StaticResults->GetSectionForcesAtElbow(selector, place.Run->GetSection(place.Index), values[0]);
        break;
    }
    for (int e = 0; e < 3; ++e)
        Copy6(ends[e], values[e].Values);
    return read;
}

// Adds one load for each force item, in item order, then the result items and the current case.
// The geometry must be complete before this, because the tee's pressure forces are computed from
// the diameters and walls stored in the model.
template <class Model>
void TPipelineDoc::AddStaticLoads(const TFittingExportPlace& place, Model& model, const TSegment& segment)
{
    using Load = typename Model::StaticLoad;
    for (std::int32_t j = 0; j < StaticResults->CountForceItems(); ++j) {
        const std::int32_t group = StaticResults->ForceItemGroup(j);
        const std::int32_t stage = StaticResults->ForceItemToStage(j);
        // An item without a valid stage gets code 0 instead of reading outside ForceStages.
        const std::int32_t code = stage >= 0 && static_cast<std::size_t>(stage) < StaticResults->ForceStages.size()
                                      ? StaticResults->ForceStages[static_cast<std::size_t>(stage)]
                                      : 0;
        char caption[ItemNameSize] = "";
        StaticResults->GetForceItemName(TResultSelector{0, j, -1, 0}, caption, false);
        float ends[3][6] = {};
        ReadFittingForces(place, j, ends);
        auto load = std::make_unique<Load>();
        load->SetName(caption);
        load->FactorSource = 3;
        load->GroupIndex = group;
        // Has to come before the tee's pressure correction, which reads load->Pressure.
        segment.FillStaticLoad(group, code, *load);
        if (place.Kind == TFittingExportKind::Tee && uRaspor != 0 && code != 4 && place.TeeSegments.size() >= 2) {
            // The pressure's end force on the main line and on the branch.
            const auto& tee = static_cast<const TOrvTroinik&>(static_cast<const TOrvElement&>(model));
            // The inner radius in metres: a diameter of 0.219 with a wall of 0.009 gives 0.1005.
            const float rMain = 0.5f * tee.RunOuterDiameter - tee.RunWallThickness;
            const float rBranch = 0.5f * tee.BranchOuterDiameter - tee.BranchWallThickness;
            // Pressure times the bore area. The factor 1000 brings it to the unit of the forces
            // read above, and ToModelUnits divides it out again. With a pressure of 10 and a
            // radius of 0.1005 this is about 317.3, which ends up as about 0.3173 in the load.
            const float fMain = load->Pressure * 1000.0f * Pi * rMain * rMain;
            const float fBranch = load->Pressure * 1000.0f * Pi * rBranch * rBranch;
            // The main line's force acts on its two ends with opposite signs and so cancels over
            // the run, whereas the branch has one end and its force stays unbalanced. Ends 0 and 1
            // are the main line, end 2 the branch.
            ends[0][2] -= fMain;
            ends[1][2] += fMain;
            ends[2][1] -= fBranch;
        }
        // EndCount belongs to the load type, and ends has room for three, so a load type with more
        // ends would need a larger array here and in ReadFittingForces.
        for (int e = 0; e < Load::EndCount; ++e)
            Copy6(load->End(e), ends[e]);
        ToModelUnits(*load);
        model.StaticLoads.push_back(std::move(load));
    }
    StaticResults->BuildResultItems(model.ResultItems, false);
    StaticResults->FillFittingResultItems(model);
    // A fitting's current case (its model load) is what the view shows and
    // the load dialog edits: it starts as the first stage.
    if constexpr (requires { model.ModelLoad; }) {
        // The test is made at compile time, so a model type needs only one of the two members, or
        // neither. Without static loads the current case keeps its defaults.
        if (!model.StaticLoads.empty())
            model.ModelLoad = *model.StaticLoads.front();
    } else if constexpr (requires { model.CurrentLoad.Pressure; }) {
        if (!model.StaticLoads.empty())
            model.CurrentLoad = *model.StaticLoads.front();
    }
}

// The force series of the seismic action n (from 1) at the fitting's ends.
std::vector<std::vector<float>> TPipelineDoc::ReadFittingSeismicSeries(const TFittingExportPlace& place,
                                                                       std::int32_t n)
{
    // Each step is a flat row of 18 numbers, six for each of three ends: end e starts at 6 * e,
    // and AddSeismicLoads relies on this layout. Ends the fitting does not have are zero.
    std::vector<std::vector<float>> steps;
    const auto add = [&](const float* a, const float* b, const float* c) {
        std::vector<float> step(18, 0.0f);
        for (int k = 0; k < 6; ++k) {
            step[static_cast<std::size_t>(k)] = a[k];
            step[static_cast<std::size_t>(6 + k)] = b != nullptr ? b[k] : 0.0f;
            step[static_cast<std::size_t>(12 + k)] = c != nullptr ? c[k] : 0.0f;
        }
        steps.push_back(step);
    };
    switch (place.Kind) {
    case TFittingExportKind::Tee: {
        std::vector<TSixValues> ends[3];
        // A failed read leaves the series empty, and the caller then stores a set without steps.
        if (!SeismicResults->ReadTeeForceSeries(place.Node, n, ends))
            break;
        // Stops at the shortest of the three series, so that every step has values for all three
        // ends.
        for (std::size_t i = 0; i < ends[0].size() && i < ends[1].size() && i < ends[2].size(); ++i)
            add(ends[0][i].Values, ends[1][i].Values, ends[2][i].Values);
        break;
    }
    case TFittingExportKind::Reducer:
    case TFittingExportKind::Compense:
        // This reader and ReadElementForceSeries count actions from 0, the tee's reader from 1,
        // hence n - 1 here. The forces are taken by value, so turning them in place does not alter
        // the series.
        for (TSectionForces forces : SeismicResults->ReadSegmentForceSeries(place.GetSegment(), n - 1)) {
            TurnForTwoEnds(forces.Left);
            TurnForTwoEnds(forces.Right);
            add(forces.Left, forces.Right, nullptr);
        }
        break;
    default: {
        // The section must be the one DetailMarkSections marked, including the complement for an
        // elbow's middle.
        const std::int32_t section = place.Kind == TFittingExportKind::Elbow ? ~place.Index : place.Index;
        for (TSectionForces forces : SeismicResults->ReadElementForceSeries(n - 1, place.Run, section, true)) {
            // The values read here are projected on the section's own axes, the same section being
            // used for the reading and for the axes.
            ToSectionAxes(*place.Run, section, forces.Left);
            add(forces.Left, nullptr, nullptr);
        }
        break;
    }
    }
    return steps;
}

// Adds one set for each entry of SeismParamsList, even if its series is empty, so the sets stay
// numbered like the actions.
template <class Model>
void TPipelineDoc::AddSeismicLoads(const TFittingExportPlace& place, Model& model)
{
    using Set = typename Model::SeismicLoad;
    std::int32_t n = 0;
    for (const TSeismParams* params : SeismParamsList) {
        ++n;
        const TSeismAffect* action = GetSeismAffect(*this, params->ActionNumber);
        // An entry whose action is not found gets kind 0 and is treated as a time history.
        const std::int32_t kind = action != nullptr ? action->Kind : 0;
        const std::vector<std::vector<float>> steps = ReadFittingSeismicSeries(place, n);
        auto set = std::make_unique<Set>(static_cast<std::int32_t>(steps.size()));
        set->ActionNumber = n;
        set->ActionKind = kind;
        // For kinds 11 and 12 a step is a vibration mode and its value the mode's frequency; for
        // the others a step is a moment in time. With DelTimeSeiStep of 0.01, step 3 has the value
        // 0.03.
        const bool spectrum = kind == 11 || kind == 12;
        const std::int32_t modes = ModeResults != nullptr ? ModeResults->GetModeCount() : 0;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const auto at = static_cast<std::int32_t>(i);
            // There may be more steps than known modes, or no mode results at all; such steps get
            // frequency 0 instead of an index past the end.
            if (spectrum)
                set->Values[i] = at < modes ? ModeResults->GetFrequency(at) : 0.0f;
            else
                set->Values[i] = static_cast<float>(at) * DelTimeSeiStep;
            auto& item = set->Items[i];
            // Takes the first EndCount ends from the row of 18, so EndCount must not exceed 3.
            for (int e = 0; e < item.EndCount; ++e)
                Copy6(item.End(e), steps[i].data() + 6 * e);
            ToModelUnits(item);
        }
        model.SeismicLoads.push_back(std::move(set));
    }
}

// The only place where the general model becomes its concrete type. Model must be the type
// CreateFittingModel made for place.Kind, since the cast is not checked.
template <class Model>
void TPipelineDoc::AddFittingLoads(const TFittingExportPlace& place, TOrvElement& model, const TSegment& segment,
                                   bool seismic)
{
    auto& typed = static_cast<Model&>(model);
    if (StaticResults != nullptr)
        AddStaticLoads(place, typed, segment);
    if (seismic && SeismicResults != nullptr)
        AddSeismicLoads(place, typed);
}

// The whole export in order: file name, model, tee runs, seismic decision, geometry, loads,
// writing, start of the program. The place is not const because the tee's runs and segments are
// filled in on the way. Cancelling the dialog ends it before anything is changed.
void TPipelineDoc::ExportFitting(TFittingExportPlace& place)
{
    TShellServices& shell = GetShellServices();
    const int kind = static_cast<int>(place.Kind);
    char name[512];
    if (place.Kind == TFittingExportKind::Tee)
        std::snprintf(name, sizeof name, FileFormats[kind], GetName().c_str(), place.Node);
    else
        std::snprintf(name, sizeof name, FileFormats[kind], GetName().c_str(), place.Run->GetNumber(), place.Index);
    FileDialogDescriptor dialog;
    dialog.Filter = "(*.orv) Проекты ОРВИЯ-ВЕЛТОР|*.orv";
    dialog.DefaultExtension = "orv";
    dialog.Title = "Сохранение проекта";
    dialog.FileName = name;
    // Beside the project, not wherever the program was started.
    dialog.InitialDir = GetFolder();
    if (!shell.ExecuteSaveDialog(dialog))
        return;
    const std::string path = dialog.FileName;

    std::unique_ptr<TOrvElement> model = CreateFittingModel(place);
    if (place.Kind == TFittingExportKind::Tee) {
        // Must precede DecideSeismicLoads and FillFittingGeometry, which read the lists filled
        // here. The export goes on for answer 0 or when bit 4 is set: 5 continues, 3 stops.
        const int answer = FindTeeRunsAtNode(place.Node, &place.TeeRuns, &place.TeeSegments);
        if (answer != 0 && (answer & 4) == 0)
            return;
    }
    // Decided before any load is read, because it may run the analysis again and so change the
    // seismic results.
    const bool seismic = DecideSeismicLoads(place);
    shell.AddToRecentFiles(path.c_str());
    shell.SaveMainWindowLayout();
    try {
        // Text errors from geometry and loads end in one handler, which shows the message and
        // leaves before the file is written.
        TSegment* segment = FillFittingGeometry(place, *model);
        if (segment == nullptr)
            ThrowText("Нарушение дипазона");
        segment->FillFittingModel(*model);
        model->PipelineFactor = KP;
        // The seam's sizes are not in the pipeline model: they were taken
        // from the wall above.
        if (place.Kind == TFittingExportKind::Weld)
            shell.ShowTrayBalloon("Параметры сварного шва приняты по умолчанию. Следует проверить их задание в "
                                  "ОРВИЯ-ВЕЛТОР!",
                                  nullptr, BalloonWarning);
        switch (place.Kind) {
        case TFittingExportKind::Tee:
            AddFittingLoads<TOrvTroinik>(place, *model, *segment, seismic);
            break;
        case TFittingExportKind::Elbow:
            AddFittingLoads<TOrvElbow>(place, *model, *segment, seismic);
            break;
        case TFittingExportKind::Reducer:
            AddFittingLoads<TOrvReducer>(place, *model, *segment, seismic);
            break;
        case TFittingExportKind::Compense:
            AddFittingLoads<TOrvCompense>(place, *model, *segment, seismic);
            break;
        default:
            AddFittingLoads<TOrvJoint>(place, *model, *segment, seismic);
            break;
        }
    } catch (const CTextError& error) {
        shell.ShowTrayBalloon(error.what(), nullptr, BalloonError);
        return;
    }
    try {
        // False means the model was not written, so there is nothing to open: the user gets a
        // warning, and earlier result files are left alone.
        if (!FittingWriter(path, *model)) {
            shell.ShowTrayBalloon(NotWrittenWarning, nullptr, BalloonWarning);
            return;
        }
    } catch (const CTextError& error) {
        shell.ShowTrayBalloon(error.what(), nullptr, BalloonError);
        return;
    }
    // Done only after a successful write and before the program starts, so that it does not meet
    // results of an earlier model under the same name.
    DeleteFittingResultFiles(PathWithoutExtension(path));
    // The program's name is appended directly, so the folder must end with a separator. If the
    // start fails, the written file stays and can be opened by hand.
    const std::string program = FittingProgramFolder.empty() ? GetProgramFileFolder() : FittingProgramFolder;
    if (!StartDetachedProcess(Cp1251ToUtf8(program + "kestrune"), {Cp1251ToUtf8(path)}))
        shell.ShowTrayBalloon("Не удалось запустить программу для расчёта детали", nullptr, BalloonError);
}
