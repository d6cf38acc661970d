// The run record of project files of releases 200409 to 201002: run header,
// one set of segment values for the whole run, the section points, the soil
// table, the pipe table and one table per element kind, each element stored
// with its own record of the release.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "AddStress.h"
#include "Amort.h"
#include "Armature.h"
#include "Compense.h"
#include "DynLib.h"
#include "Dyn.h"
#include "Elbow.h"
#include "Flanc.h"
#include "FloatToInt.h"
#include "Ground.h"
#include "LegacyFields.h"
#include "Marker.h"
#include "Mass.h"
#include "Nkolc.h"
#include "OldProjectLayouts.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Podvesk.h"
#include "Power.h"
#include "ProjectFileRecords.h"
#include "Prug.h"
#include "Rastag.h"
#include "Reducer.h"
#include "Rigid.h"
#include "Section.h"
#include "Support.h"
#include "SuperElement.h"
#include "Vibr.h"

namespace {
// The record has no field tags, so reader and writer must branch on the same release constant. If
// one side writes or skips a field the other does not, every later field is read from the wrong
// place.
constexpr int StartPointRelease = 200611;
constexpr int WeightsInTemplateRelease = 200604;
constexpr int MaterialValuesRelease = 200505;
constexpr int MaterialNumberRelease = 200511;
constexpr int MaterialNumberKeptRelease = 200611;
constexpr int ElbowGapRelease = 200502;
constexpr int SoilFactorRelease = 200602;
constexpr int SectionFlagsRelease = 200512;
constexpr int ElbowRecordRelease = 200710;
constexpr int MarkerTableRelease = 200602;
constexpr int ReducerTableRelease = 200704;
constexpr int RigidTableRelease = 200705;
constexpr int DetailTableRelease = 200808;
// Unlike the constants that name a first release, this one is tested with <=, so 200709 itself
// still holds coded resources.
constexpr int ResourceCodeRelease = 200709;
constexpr int WholePipeTableRelease = 200610;
constexpr int AbsoluteTemperatureRelease = 200610;
constexpr int JointWeightRelease = 200703;
constexpr int JointStiffnessRelease = 200805;
constexpr int SpringSortRelease = 200802;
constexpr int SpringValuesRelease = 200911;
// Holds for reading and writing alike, and also caps the entries of the old weight table.
constexpr std::int32_t MaxSections = 400;
// The geometry form that WriteTemplate writes. A record before 200610 with another form is brought
// to this one by ConvertVertexVectors.
constexpr std::int32_t IncrementForm = 10;
constexpr std::size_t MarkerNameSize = 32;
constexpr std::size_t StoredNameSize = 12;

const char RangeText[] = "Нарушение дипазона";
const char TooManySectionsText[] = "Превышение количества сечений";
const char WeightReadText[] = "Ошибка при чтении веса";
const char AttachText[] = "Ошибка при чтении данных участка";

// Turns a failed read into an exception, so the table loops need no result checks and stop at the
// first bad record.
template <class T>
void ReadRecordOf(T& element, std::FILE* file, int release)
{
    if (!ReadProjectRecord(element, file, release))
        ThrowText(AttachText);
}

template <class T>
void WriteRecordOf(const T& element, std::FILE* file, int release)
{
    element.WriteToStream(file, release);
}

// Reads a count and then that many 32-bit section indices. The values are returned unchecked and
// may repeat; range checks are left to the code that uses them.
std::vector<std::int32_t> ReadIndices(CLegacyReader& in)
{
    const std::int32_t count = in.Count(4);
    std::vector<std::int32_t> indices(static_cast<std::size_t>(count));
    if (count != 0)
        in.Bytes(indices.data(), indices.size() * sizeof(std::int32_t));
    return indices;
}

void WriteIndices(CLegacyWriter& out, const std::vector<std::int32_t>& indices)
{
    out.Int(static_cast<std::int32_t>(indices.size()));
    if (!indices.empty())
        out.Bytes(indices.data(), indices.size() * sizeof(std::int32_t));
}

// These aliases name the member functions of TSuperElement that differ per element kind, so one
// template can read or write the table of any kind that offers the matching signature.
template <class T>
using FindAt = T* (TSuperElement::*)(int) const;
template <class T>
using AddAt = bool (TSuperElement::*)(int, T*);
template <class T>
using NextOf = T* (TSuperElement::*)(int*) const;
template <class T>
using SegmentAt = T* (TSuperElement::*)(int, TUndoRecord*);

// Returns the element already at the section, or makes one and attaches it. An index listed twice
// therefore gives one element, with the second record read over the first.
template <class T>
T* FindOrAttach(TSuperElement& run, int index, FindAt<T> find, AddAt<T> add)
{
    if (T* found = (run.*find)(index))
        return found;
    // The unique_ptr frees the element if add refuses it and the throw leaves the function. It is
    // released only after add has succeeded, so the run and this function never both own it.
    auto created = std::make_unique<T>();
    created->SetPipeline(run.GetPipeline());
    // The variant count is set before the caller reads the record, so the element already has its
    // loads for the pipeline's variants by then.
    if (const TPipeline* pipeline = run.GetPipeline())
        created->SetVariantCount(pipeline->LoadVariants.GetCount());
    if (!(run.*add)(index, created.get()))
        ThrowText(AttachText);
    return created.release();
}

// The file holds all indices first and then all records in the same order, so the nth record
// belongs to the nth index.
template <class T>
void ReadPointTable(TSuperElement& run, CLegacyReader& in, int release, FindAt<T> find, AddAt<T> add)
{
    const std::vector<std::int32_t> indices = ReadIndices(in);
    for (std::int32_t index : indices)
        ReadRecordOf(*FindOrAttach(run, index, find, add), in.GetFile(), release);
}

// Collects in one walk and writes in a second step, because the index list with its count has to
// stand in front of the first record.
template <class T>
void WritePointTable(const TSuperElement& run, CLegacyWriter& out, int release, NextOf<T> next)
{
    std::vector<const T*> elements;
    std::vector<std::int32_t> indices;
    // The walk starts from the "not given" value. Each call of next moves the cursor to the
    // section of the element it returns, which is why the cursor can be stored as the index.
    int cursor = RunValueNotGiven;
    while (const T* element = (run.*next)(&cursor)) {
        elements.push_back(element);
        indices.push_back(cursor);
    }
    WriteIndices(out, indices);
    for (const T* element : elements)
        WriteRecordOf(*element, out.GetFile(), release);
}

// Checks the index from the file before it reaches the run, then lets get supply the segment of
// the wanted kind at that section.
template <class T>
T* SegmentOfKind(TSuperElement& run, std::int32_t index, SegmentAt<T> get)
{
    // Segments start at sections of the run, never in an elbow.
    if (index < 0 || index >= run.GetSectionCount())
        ThrowText(RangeText);
    return (run.*get)(index, nullptr);
}

template <class T>
void ReadSegmentTable(TSuperElement& run, CLegacyReader& in, int release, SegmentAt<T> get)
{
    const std::vector<std::int32_t> indices = ReadIndices(in);
    for (std::int32_t index : indices)
        ReadRecordOf(*SegmentOfKind(run, index, get), in.GetFile(), release);
}

// Picks segments by dynamic_cast, so classes derived from T are listed too. A section without a
// segment drops out, since casting a null pointer gives null. Indices come out in ascending order.
template <class T>
void WriteSegmentTable(const TSuperElement& run, CLegacyWriter& out, int release)
{
    std::vector<const T*> segments;
    std::vector<std::int32_t> indices;
    for (std::int32_t i = 0; i < run.GetSectionCount(); ++i)
        if (const T* segment = dynamic_cast<const T*>(run.GetSection(i)->Segment)) {
            segments.push_back(segment);
            indices.push_back(i);
        }
    WriteIndices(out, indices);
    for (const T* segment : segments)
        WriteRecordOf(*segment, out.GetFile(), release);
}


// The vector is only a carrier for three weights: x goes to Qmat, y to PipeQpro of the first load
// and z to Qiso.
void TakeWeights(TPipe& pipe, const CVector3D& weights)
{
    pipe.Qmat = weights.x;
    FirstLoad(pipe).PipeQpro = weights.y;
    pipe.Qiso = weights.z;
}

// Gives null for a missing section, an empty segment and a segment that is not a pipe, so callers
// need one test. Classes derived from TPipe pass; code that must exclude them has to ask
// separately.
TPipe* PipeAt(const TSuperElement& run, std::int32_t i)
{
    const TSection* section = run.GetSection(i);
    return section != nullptr ? dynamic_cast<TPipe*>(section->Segment) : nullptr;
}

// The scratch state of one record.
struct TRunScratch {
    // One radius per section, by section index; zero means that the section has no elbow.
    std::vector<float> Radii;
    float ElbowA = 0.0f;
    float ElbowGap = 0.0f;
    // Stays zero before 200604, where the record has no such field, and the insulation thickness
    // is then not derived from it.
    float OuterIsoDiameter = 0.0f;
    std::int32_t GeometryForm = IncrementForm;
    // Parallel to Weights: entry n holds the section index at which the weight set n begins.
    std::vector<std::int32_t> WeightIndices;
    std::vector<CVector3D> Weights;
    std::int32_t SpringSort = 0;
    float SpringValues[6] = {}; // BETAP, BETAX, TP, TI, GP, GX
};

// Fills a separate pipe rather than the run, since no section exists yet at this point of the
// record. The order of the calls is the order of the fields in the file and must match
// WriteTemplate.
void ReadTemplate(TPipe& t, TRunScratch& s, CLegacyReader& in, int v)
{
    TSegmentLoad& load = FirstLoad(t);
    in.Float(load.P);
    in.Float(t.Tmount);
    in.Float(load.Tx);
    in.Float(load.Tr);
    in.Float(load.PipeQ1);
    in.Float(load.PipeQ2);
    in.Float(load.PipeQ3);
    in.Float(load.PipeM3);
    if (v >= WeightsInTemplateRelease) {
        in.Float(t.Qmat);
        in.Float(load.PipeQpro);
        in.Float(t.Qiso);
        in.Float(s.OuterIsoDiameter);
    }
    if (v >= MaterialValuesRelease) {
        in.Float(t.Siso);
        WalkDensityValues(in, t, load);
    }
    WalkTestValues(in, t);
    t.MatDB = 0;
    // From 200511 up to 200610 the number is read only to move past it and MatDB stays 0; from
    // 200611 on it is kept.
    if (v >= MaterialNumberRelease) {
        const std::int32_t number = in.Int();
        if (v >= MaterialNumberKeptRelease)
            t.MatDB = number;
    }
    // The whole array is zeroed first, so whatever lies beyond the 12 stored bytes is zero.
    std::memset(t.MatName, 0, sizeof t.MatName);
    in.Bytes(t.MatName, StoredNameSize);
    WalkStrengthValues(in, t, load);
    // Releases before 200502 have no gap of their own for elbows, so the general gap, as it stands
    // at this point, is used.
    s.ElbowGap = v >= ElbowGapRelease ? in.Float() : load.GAP;
    WalkLimitValues(in, t, load);
    std::int32_t resource = in.Int();
    // Up to 200709 a value from 1 to 5 is a code for hours: 3 picks hours[2], which is 200000.
    // Other values, and all values of later releases, are taken as hours directly.
    if (v <= ResourceCodeRelease && resource >= 1 && resource <= 5) {
        constexpr std::int32_t hours[] = {10000, 100000, 200000, 300000, 400000};
        resource = hours[resource - 1];
    }
    load.Resource = static_cast<float>(resource);
    WalkInsulationValues(in, t, load);
    // WriteTemplate puts one value here (Nm or 1). Reading steps over it without using it.
    if (v >= SoilFactorRelease)
        in.Skip(1);
    WalkMainLineValues(in, t, load);
    in.Float(t.Dh);
    in.Float(t.S);
    in.Float(t.C1);
    // Becomes the ovality of the run's elbows for releases before 200710, in GiveElbowsPipeData.
    in.Float(s.ElbowA);
    // The spring values of the run go to its spring hangers.
    in.Skip(1);
    in.Int(s.SpringSort);
    in.Skip(1);
    for (float& value : s.SpringValues)
        in.Float(value);
    in.Int(s.GeometryForm);
    // The flag is derived from MatType: type 5 gives 0, type 6 gives 1.
    t.PolymerFlag = t.MatType > 5 ? 1 : 0;
}

// Creates the sections of the run along with the markers and elbows whose data stand inside the
// section entries. The radii are also kept in the scratch state, because the pipes an old elbow
// takes its data from are read later.
void ReadSections(TSuperElement& run, TRunScratch& s, CLegacyReader& in, int v)
{
    const std::int32_t count = in.Int();
    if (count > MaxSections)
        ThrowText(TooManySectionsText);
    // Has to come before the assign below, where a negative count cast to size_t would ask for an
    // enormous vector.
    if (count < 0)
        ThrowText(RangeText);
    s.Radii.assign(static_cast<std::size_t>(count), 0.0f);
    for (std::int32_t i = 0; i < count; ++i) {
        // One byte longer than the stored name, so a name that fills all 32 bytes still ends in a
        // zero.
        char name[MarkerNameSize + 1] = {};
        if (v < MarkerTableRelease)
            in.Bytes(name, MarkerNameSize);
        // Three increments, the distance and the elbow radius, in that order.
        float head[5];
        in.Bytes(head, sizeof head);
        std::int32_t flags = 0;
        if (v >= SectionFlagsRelease)
            in.Int(flags);
        TSection* section = new TSection(&run);
        run.AddSection(section);
        // The loop counter equals the position in the run only because ReadGen2 refuses a run that
        // already has sections.
        section->Index = i;
        section->Increment = CVector3D(head[0], head[1], head[2]);
        section->Distance = head[3];
        section->Flags = flags;
        s.Radii[static_cast<std::size_t>(i)] = head[4];
        // An empty name makes no marker.
        if (name[0] != '\0') {
            TMarker* marker =
                FindOrAttach<TMarker>(run, i, &TSuperElement::FindMarkerAtSection, &TSuperElement::AddMarkerAtSection);
            marker->SetName(name);
        }
        // A radius other than zero is the sign of an elbow. From 200710 on its record follows at
        // once, before the next section, so it must be read here and not after the loop.
        if (head[4] != 0.0f) {
            TElbow* elbow = run.GetElbow(i, nullptr);
            elbow->R = head[4];
            if (v >= ElbowRecordRelease)
                ReadRecordOf(*elbow, in.GetFile(), v);
        }
    }
}

void ReadWeightTable(TRunScratch& s, CLegacyReader& in)
{
    // An entry takes 16 bytes: 4 for the index and 12 for the three weights. All indices stand
    // before all weight vectors, so the two parts are read separately.
    const std::int32_t count = in.Count(16, MaxSections);
    s.WeightIndices.assign(static_cast<std::size_t>(count), 0);
    if (count != 0)
        in.Bytes(s.WeightIndices.data(), s.WeightIndices.size() * sizeof(std::int32_t));
    s.Weights.assign(static_cast<std::size_t>(count), CVector3D());
    for (CVector3D& weights : s.Weights)
        if (!ReadCheckedVector(weights, in.GetFile()))
            ThrowText(WeightReadText);
}

void ReadPipeTable(TSuperElement& run, CLegacyReader& in, int v)
{
    const std::vector<std::int32_t> indices = ReadIndices(in);
    for (std::int32_t index : indices) {
        TPipe* pipe = SegmentOfKind(run, index, &TSuperElement::GetPipe);
        // The qualified call bypasses virtual dispatch, so the plain pipe layout is read whatever
        // class the object has.
        if (!pipe->TPipe::ReadFromStream(in.GetFile(), v))
            ThrowText(AttachText);
    }
}

// Before 200710 an elbow's pipe data came from the pipe before it.
void GiveElbowsPipeData(TSuperElement& run, const TPipe& templ, const TRunScratch& s)
{
    // Runs after the pipe table, since it needs the pipes with their diameters.
    const std::int32_t count = run.GetSectionCount();
    for (std::int32_t i = 0; i < count; ++i) {
        if (s.Radii[static_cast<std::size_t>(i)] == 0.0f)
            continue;
        TPipe data;
        data.SetPipeline(run.GetPipeline());
        // At least one variant is made, because CopyPipeData writes into the first load.
        data.SetVariantCount(std::max(1, templ.Loads.GetCount()));
        CopyPipeData(templ, data);
        // Searches backwards from the elbow's own section for the nearest pipe with a diameter.
        // For an elbow at 5 with pipes at 2 (Dh 219) and 3 (Dh 0), the pipe at 2 is used. If none
        // is found, the template's values copied above remain.
        for (std::int32_t k = i; k >= 0; --k)
            if (const TPipe* before = PipeAt(run, k); before != nullptr && before->Dh != 0.0f) {
                CopyPipeData(*before, data);
                break;
            }
        TElbow* elbow = run.GetElbow(i, nullptr);
        elbow->R = s.Radii[static_cast<std::size_t>(i)];
        elbow->Ovality = s.ElbowA;
        CopyPipeData(data, *elbow);
    }
}

// Spreads the weight sets over the pipes. With indices 0 and 4 and 7 sections, set 0 goes to the
// template and to the pipes at 1 to 3, then set 1 goes to section 4 and to the pipes at 5 and 6.
void ApplyWeightTable(TSuperElement& run, TPipe& templ, const TRunScratch& s)
{
    const std::int32_t count = run.GetSectionCount();
    const std::size_t k = s.Weights.size();
    if (k > 0) {
        TakeWeights(templ, s.Weights[0]);
        for (std::size_t entry = 1; entry <= k; ++entry) {
            // Indices come from the file: any value, in any order.
            const std::int64_t from = s.WeightIndices[entry - 1];
            const std::int32_t to = entry < k ? s.WeightIndices[entry] : count;
            for (std::int32_t i = std::int32_t(std::clamp<std::int64_t>(from + 1, 0, count)); i < std::min(to, count); ++i)
                if (TPipe* pipe = PipeAt(run, i))
                    TakeWeights(*pipe, s.Weights[entry - 1]);
            // The last entry has no following index, and an index outside the run has no section
            // to put a pipe on.
            if (entry == k || to < 0 || to >= count)
                continue;
            TPipe* at = PipeAt(run, to);
            // A weight change must have a pipe to sit on. Where there is none, one is requested
            // from the run and given the dimensions and loads of the nearest pipe before it; its
            // weights are not copied, as they come from the table right after.
            if (at == nullptr) {
                TPipe* before = nullptr;
                for (std::int32_t b = to - 1; b >= 0 && before == nullptr; --b)
                    before = PipeAt(run, b);
                at = run.GetPipe(to, nullptr);
                if (before != nullptr) {
                    at->Dh = before->Dh;
                    at->S = before->S;
                    at->C1 = before->C1;
                    at->Siso = before->Siso;
                    const TSegmentLoad& a = FirstLoad(*before);
                    TSegmentLoad& b = FirstLoad(*at);
                    b.PipeQ1 = a.PipeQ1;
                    b.PipeQ2 = a.PipeQ2;
                    b.PipeQ3 = a.PipeQ3;
                    b.PipeM3 = a.PipeM3;
                }
            }
            TakeWeights(*at, s.Weights[entry]);
        }
    }
    // A pipe that carries weights has no vertical load of its own besides.
    auto clearVertical = [](TPipe& pipe) {
        TSegmentLoad& load = FirstLoad(pipe);
        if (pipe.Qmat != 0.0f || load.PipeQpro != 0.0f || pipe.Qiso != 0.0f)
            load.PipeQ3 = 0.0f;
    };
    // Done even when the weight table is empty, since the weights may also have come with the pipe
    // records.
    clearVertical(templ);
    for (std::int32_t i = 0; i < count; ++i)
        if (TPipe* pipe = PipeAt(run, i))
            clearVertical(*pipe);
}

// What the hanger records of older releases left to the run and the pipeline.
void CompleteSprings(TSuperElement& run, const TRunScratch& s, int v)
{
    // Must run right after the hanger table is read, because it walks the hangers already attached
    // to the run.
    const TPipeline* pipeline = run.GetPipeline();
    int cursor = RunValueNotGiven;
    while (TPrug* spring = run.NextPrug(&cursor)) {
        // Before 200802 one spring sort served the whole run, so each hanger gets the same one.
        if (v < SpringSortRelease)
            spring->SpringType = s.SpringSort;
        // Zero means that no chain is set; it is then looked up by stiffness, whatever the
        // release.
        if (spring->ChainNumber == 0)
            spring->ChainNumber = spring->FindChainByStiffness();
        if (v >= SpringValuesRelease)
            continue;
        TSpringMaterialValues& m = spring->SpringMaterials.At(0);
        m.WorkExpansion = s.SpringValues[0];
        m.ColdExpansion = s.SpringValues[1];
        m.WorkTemperature = s.SpringValues[2];
        spring->TestTemperature = s.SpringValues[3];
        m.WorkShearModulus = s.SpringValues[4];
        m.ColdShearModulus = s.SpringValues[5];
        // Without a pipeline the two factors keep the values the hanger already has.
        if (pipeline != nullptr) {
            spring->LoadSafetyFactor = pipeline->CommonWordB;
            spring->LoadChange = pipeline->CommonWordA;
        }
    }
}

// The tables follow each other without any tag, so their order here is the file format itself.
// WriteElementTables has to list them in the same order and under the same release conditions.
void ReadElementTables(TSuperElement& run, const TRunScratch& s, CLegacyReader& in, int v)
{
    using R = TSuperElement;
    // Older records carry the marker names inside the section entries instead, where ReadSections
    // takes them.
    if (v >= MarkerTableRelease)
        ReadPointTable<TMarker>(run, in, v, &R::FindMarkerAtSection, &R::AddMarkerAtSection);
    if (!ReadCommonOporList(run, in.GetFile(), v))
        ThrowText(AttachText);
    ReadPointTable<TPodvesk>(run, in, v, &R::FindPodveskAtSection, &R::AddPodveskAtSection);
    ReadPointTable<TPrug>(run, in, v, &R::FindPrugAtSection, &R::AddPrugAtSection);
    CompleteSprings(run, s, v);
    ReadPointTable<TAmort>(run, in, v, &R::FindAmortAtSection, &R::AddAmortAtSection);
    ReadPointTable<TPower>(run, in, v, &R::FindPowerAtSection, &R::AddPowerAtSection);
    ReadPointTable<TAddStress>(run, in, v, &R::FindAddStressAtSection, &R::AddAddStressAtSection);
    ReadSegmentTable<TArmature>(run, in, v, &R::GetArmature);
    ReadSegmentTable<TCompense>(run, in, v, &R::GetCompense);
    ReadPointTable<TFlanc>(run, in, v, &R::FindFlancAtSection, &R::AddFlancAtSection);
    ReadSegmentTable<TNkolc>(run, in, v, &R::GetNkolc);
    ReadPointTable<TRastag>(run, in, v, &R::FindRastagAtSection, &R::AddRastagAtSection);
    // The indices still have to be consumed, or the next table would start inside this one.
    ReadIndices(in); // a table of the time whose entries carry nothing
    ReadPointTable<TMass>(run, in, v, &R::FindMassAtSection, &R::AddMassAtSection);
    ReadPointTable<TDynLib>(run, in, v, &R::FindDynLibAtSection, &R::AddDynLibAtSection);
    ReadPointTable<TVibr>(run, in, v, &R::FindVibrAtSection, &R::AddVibrAtSection);
    ReadPointTable<TDyn>(run, in, v, &R::FindDynAtSection, &R::AddDynAtSection);
    if (v >= ReducerTableRelease)
        ReadSegmentTable<TReducer>(run, in, v, &R::GetReducer);
    if (v >= RigidTableRelease)
        ReadSegmentTable<TRigid>(run, in, v, &R::GetRigid);
    // This table is a bare list of section indices with no records behind it. An index that
    // SetDetailMark refuses ends the read.
    if (v >= DetailTableRelease)
        for (std::int32_t index : ReadIndices(in))
            if (!run.SetDetailMark(index))
                ThrowText(RangeText);
}

// Brings expansion joints of older releases to the present meaning of their weight and stiffness.
// It needs the segments and lengths of the run, so it comes after all tables have been read.
void ConvertOldJoints(TSuperElement& run, int v)
{
    for (std::int32_t i = 0; i < run.GetSectionCount(); ++i) {
        auto* joint = dynamic_cast<TCompense*>(run.GetSection(i)->Segment);
        if (joint == nullptr)
            continue;
        const float length = joint->GetLength();
        // The weight is taken from the load of the pipe at the vertex before the joint, unless
        // that is an elbow. With PipeQ3 = -2 and length 500, Wmat becomes 1000. A positive load
        // leaves Wmat as it was read.
        if (v < JointWeightRelease) {
            const std::int32_t vertex = run.FindVertexBefore(i);
            const TPipe* before = vertex >= 0 ? PipeAt(run, vertex) : nullptr;
            if (before != nullptr && dynamic_cast<const TElbow*>(before) == nullptr) {
                const float q3 = FirstLoad(*before).PipeQ3;
                if (q3 <= 0.0f)
                    joint->Wmat = -(q3 * length);
            }
        }
        // Stiffnesses were stored for the whole joint, not per metre.
        const float f = length * 0.001f;
        // Length 500 gives f = 0.5, so a BendX of 100 becomes 200. BendY and ShearY are
        // overwritten by the X values. A joint of zero length is left alone, as the division would
        // not be defined.
        if (v < JointStiffnessRelease && !joint->Stiffness.empty() && f != 0.0f) {
            TCompenseStiffness& k = joint->Stiffness[0];
            k.BendX = k.BendY = k.BendX / f;
            k.ShearX = k.ShearY = k.ShearX / f;
            k.Torsion /= f;
            k.Tension /= f;
        }
    }
}

// Writes the values shared by the whole run, in the field order that ReadTemplate expects. Section
// 0 must have a segment, which WriteGen2 checks before calling.
void WriteTemplate(const TSuperElement& run, CLegacyWriter& out, int v)
{
    const TSegment& first = *run.GetSection(0)->Segment;
    const TSegmentLoad& load = FirstLoad(first);
    const TPipeline* pipeline = run.GetPipeline();

    // The pipe values are those of the run's first pipe.
    TPipe pipe;
    pipe.SetPipeline(run.GetPipeline());
    pipe.SetVariantCount(1);
    std::vector<std::int32_t> indices;
    std::vector<TRunPipeData> changes;
    // Called here only for the pipe it fills; the collected lists are not used, as WritePipeTable
    // writes all pipes itself.
    run.CollectPipeChanges(indices, changes, pipe);
    const TSegmentLoad& pipeLoad = FirstLoad(pipe);

    // Before 200610 temperatures were stored as differences from Tx: with Tx = 20, a Tr of 300 is
    // written as 280. Tx itself is written unchanged, because ReadGen2 needs it to add the
    // difference back.
    const float shift = v < AbsoluteTemperatureRelease ? load.Tx : 0.0f;
    float elbowGap = load.GAP;
    // The gap of the first elbow stands for all elbows of the run; without an elbow the gap of the
    // first segment is written.
    for (std::int32_t i = 0; i < run.GetSectionCount(); ++i)
        if (const TElbow* elbow = run.FindElbowAt(i)) {
            elbowGap = FirstLoad(*elbow).GAP;
            break;
        }

    out.Float(load.P);
    out.Float(first.Tmount);
    out.Float(load.Tx);
    out.Float(load.Tr - shift);
    out.Float(pipeLoad.PipeQ1);
    out.Float(pipeLoad.PipeQ2);
    out.Float(pipeLoad.PipeQ3);
    out.Float(pipeLoad.PipeM3);
    if (v >= WeightsInTemplateRelease) {
        out.Float(pipe.Qmat);
        out.Float(pipeLoad.PipeQpro);
        out.Float(pipe.Qiso);
        // Outer diameter over the insulation: Dh 219 with Siso 50 gives 319. ReadGen2 reverses
        // this for elbows of releases before 200710.
        out.Float(pipe.Dh + 2.0f * pipe.Siso);
    }
    if (v >= MaterialValuesRelease) {
        out.Float(pipe.Siso);
        WalkDensityValues(out, first, load);
    }
    // These twelve values are written one by one because the shift applies to four of them. Their
    // order must stay that of WalkTestValues, which reads them.
    out.Float(first.DGIDR);
    out.Float(first.PGIDR);
    out.Float(first.TGIDR - shift);
    out.Float(first.GG);
    out.Float(first.Rptg);
    out.Float(first.Rmtg);
    out.Float(first.PD1);
    out.Float(first.TD1 - shift);
    out.Float(first.PD2);
    out.Float(first.TD2 - shift);
    out.Float(first.PD3);
    out.Float(first.TD3 - shift);
    if (v >= MaterialNumberRelease)
        out.Int(pipeline != nullptr ? pipeline->GetMaterialCatalogueNumber(first.MatDB) : 0);
    out.Bytes(first.MatName, StoredNameSize);
    WalkStrengthValues(out, first, load);
    if (v >= ElbowGapRelease)
        out.Float(elbowGap);
    WalkLimitValues(out, first, load);
    // Written as plain hours for every release. A value such as 200000 lies outside the codes 1 to
    // 5, so the reader leaves it as it is.
    out.Int(SaturatedInt32(load.Resource));
    WalkInsulationValues(out, first, load);
    if (v >= SoilFactorRelease)
        out.Float(run.HasSoil() ? load.Nm : 1.0f);
    WalkMainLineValues(out, first, load);
    out.Float(pipe.Dh);
    out.Float(pipe.S);
    out.Float(pipe.C1);
    out.Float(0.0f); // run-wide elbow value
    // The run's spring values are those of its first hanger; the save check
    // has made sure that the others agree where the release needs it.
    int cursor = RunValueNotGiven;
    const TPrug* spring = run.NextPrug(&cursor);
    // The zeros before and after the spring sort fill the two places the reader steps over.
    out.Int(0);
    out.Int(spring != nullptr ? spring->SpringType : 0);
    out.Int(0);
    if (spring != nullptr && spring->SpringMaterials.GetCount() > 0) {
        const TSpringMaterialValues& m = spring->SpringMaterials.At(0);
        for (float value : {m.WorkExpansion, m.ColdExpansion, m.WorkTemperature, spring->TestTemperature,
                            m.WorkShearModulus, m.ColdShearModulus})
            out.Float(value);
    } else {
        // The six values are always present in the layout, so a run without a usable hanger writes
        // zeros to keep the following fields in place.
        for (int i = 0; i < 6; ++i)
            out.Float(0.0f);
    }
    out.Int(IncrementForm);
}

// The increment corner to corner and the distance counted from the corner,
// as the section's own record gives them for releases of that time.
void LegacySectionHead(const TSection& section, int v, float (&head)[5])
{
    // open_memstream allocates the buffer itself. The pointer and size can be relied on only after
    // the stream is flushed or closed, and the buffer must then be freed here.
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* memory = open_memstream(&data, &size);
    if (memory == nullptr)
        ThrowText("Ошибка при записи в файл");
    try {
        // A throw from the section's writer would otherwise leave the stream open and its buffer
        // allocated, so both are given up before the exception goes on.
        section.WriteToStream(memory, v);
    } catch (...) {
        std::fclose(memory);
        std::free(data);
        throw;
    }
    std::fclose(memory);
    // The section record has to begin with the four floats of increment and distance; anything
    // after them is ignored. The buffer is freed before the throw, and head[4] is left for the
    // caller.
    const bool complete = size >= 4 * sizeof(float);
    if (complete)
        std::memcpy(head, data, 4 * sizeof(float));
    std::free(data);
    if (!complete)
        ThrowText("Ошибка при записи в файл");
}

void WriteSections(const TSuperElement& run, CLegacyWriter& out, int v)
{
    const std::int32_t count = run.GetSectionCount();
    out.Int(count);
    for (std::int32_t i = 0; i < count; ++i) {
        const TSection* section = run.GetSection(i);
        if (v < MarkerTableRelease) {
            // Padded with zeros to 32 bytes. A longer name is cut, and one of exactly 32 is stored
            // without an ending zero, which the larger buffer in ReadSections allows for.
            char name[MarkerNameSize] = {};
            if (const TMarker* marker = run.FindMarkerAtSection(i); marker != nullptr && marker->GetName() != nullptr)
                std::memcpy(name, marker->GetName(), strnlen(marker->GetName(), MarkerNameSize));
            out.Bytes(name, sizeof name);
        }
        float head[5] = {};
        LegacySectionHead(*section, v, head);
        const TElbow* elbow = run.FindElbowAt(i);
        head[4] = run.GetElbowRadius(i);
        out.Bytes(head, sizeof head);
        if (v >= SectionFlagsRelease)
            out.Int(section->Flags);
        // The reader looks for these two values exactly when the radius in head[4] is not zero, so
        // the presence of an elbow and its radius must agree.
        if (v >= ElbowRecordRelease && elbow != nullptr) {
            out.Int(elbow->ElbowType);
            out.Float(elbow->Ovality);
        }
    }
}

void WritePipeTable(const TSuperElement& run, CLegacyWriter& out, int v)
{
    // Every pipe with its own data: this reader makes no pipes between the
    // listed ones, so a table of the changes alone would lose the others.
    WriteSegmentTable<TPipe>(run, out, v);
}

// From 200610 a valve is one entry. Older releases get one entry per interval, so the valves are
// split first and each piece is written through a temporary valve that carries only its weights
// and allowed loads.
void WriteValveTable(const TSuperElement& run, CLegacyWriter& out, int v)
{
    if (v >= WholePipeTableRelease) {
        WriteSegmentTable<TArmature>(run, out, v);
        return;
    }
    std::vector<std::int32_t> indices;
    std::vector<TValvePiece> pieces;
    run.SplitValvesPerInterval(indices, pieces);
    WriteIndices(out, indices);
    for (const TValvePiece& piece : pieces) {
        TArmature valve;
        valve.SetPipeline(run.GetPipeline());
        valve.Wmat = piece.Wmat;
        valve.Wiso = piece.Wiso;
        FirstLoad(valve).PipeQpro = piece.Qpro;
        std::memcpy(valve.AllowedLoads, piece.AllowedLoads, sizeof valve.AllowedLoads);
        valve.WriteToStream(out.GetFile(), v);
    }
}

// Writes one entry per collected range rather than one per section. The two lists are parallel,
// and the profiles are only borrowed pointers.
void WriteNkolcTable(const TSuperElement& run, CLegacyWriter& out, int v)
{
    std::vector<std::int32_t> indices;
    std::vector<const TNkolc*> profiles;
    run.CollectNkolcRanges(indices, profiles);
    WriteIndices(out, indices);
    for (const TNkolc* profile : profiles)
        profile->WriteToStream(out.GetFile(), v);
}

void WriteElementTables(const TSuperElement& run, CLegacyWriter& out, int v)
{
    using R = TSuperElement;
    if (v >= MarkerTableRelease)
        WritePointTable<TMarker>(run, out, v, &R::NextMarker);
    WriteCommonOporList(run, out.GetFile(), v);
    WritePointTable<TPodvesk>(run, out, v, &R::NextPodvesk);
    WritePointTable<TPrug>(run, out, v, &R::NextPrug);
    WritePointTable<TAmort>(run, out, v, &R::NextAmort);
    WritePointTable<TPower>(run, out, v, &R::NextPower);
    WritePointTable<TAddStress>(run, out, v, &R::NextAddStress);
    WriteValveTable(run, out, v);
    WriteSegmentTable<TCompense>(run, out, v);
    WritePointTable<TFlanc>(run, out, v, &R::NextFlanc);
    WriteNkolcTable(run, out, v);
    WritePointTable<TRastag>(run, out, v, &R::NextRastag);
    // The zero count of the table whose indices ReadElementTables reads and drops.
    out.Int(0);
    WritePointTable<TMass>(run, out, v, &R::NextMass);
    WritePointTable<TDynLib>(run, out, v, &R::NextDynLib);
    WritePointTable<TVibr>(run, out, v, &R::NextVibr);
    WritePointTable<TDyn>(run, out, v, &R::NextDyn);
    if (v >= ReducerTableRelease)
        WriteSegmentTable<TReducer>(run, out, v);
    if (v >= RigidTableRelease)
        WriteSegmentTable<TRigid>(run, out, v);
    if (v >= DetailTableRelease) {
        // Only the indices of marked sections are collected; the mark itself has no further data
        // to store.
        std::vector<std::int32_t> marks;
        std::int32_t cursor = RunValueNotGiven;
        for (const TSection* s = run.NextSection(&cursor); s != nullptr; s = run.NextSection(&cursor))
            if (run.HasDetailMark(s->Index))
                marks.push_back(s->Index);
        WriteIndices(out, marks);
    }
}
} // namespace

// Copies dimensions, weights and the pipe loads of the first variant. Material data and the loads
// of further variants in the target stay as they are, and both pipes must have a first load.
void CopyPipeData(const TPipe& from, TPipe& to)
{
    to.Dh = from.Dh;
    to.S = from.S;
    to.C1 = from.C1;
    to.Qmat = from.Qmat;
    to.Qiso = from.Qiso;
    to.Siso = from.Siso;
    const TSegmentLoad& a = FirstLoad(from);
    TSegmentLoad& b = FirstLoad(to);
    b.PipeQ1 = a.PipeQ1;
    b.PipeQ2 = a.PipeQ2;
    b.PipeQ3 = a.PipeQ3;
    b.PipeM3 = a.PipeM3;
    b.PipeQpro = a.PipeQpro;
}

// Reads one run into an empty object. Failures leave by exception, so a return is always true, and
// after a throw the run may be partly filled. The steps up to the element tables follow the order
// of the file; the conversions between and after them depend on what has been read by then.
bool TSuperElement::ReadGen2(std::FILE* file, int v)
{
    TSuperElement& run = *this;
    if (run.GetSectionCount() != 0)
        ThrowText(RangeText);
    CCurrentPipelineScope scope(run.GetPipeline());
    CLegacyReader in(file);
    run.SetStartNode(in.Int());
    run.SetEndNode(in.Int());
    // Records before 200611 have no start point, so their run begins at the origin.
    CVector3D start(0.0f, 0.0f, 0.0f);
    if (v >= StartPointRelease) {
        start.x = in.Float();
        start.y = in.Float();
        start.z = in.Float();
    }
    TPipe templ;
    templ.SetPipeline(run.GetPipeline());
    TRunScratch scratch;
    ReadTemplate(templ, scratch, in, v);
    ReadSections(run, scratch, in, v);
    const std::int32_t count = run.GetSectionCount();
    // The start point comes before the sections in the file and can be set only now that section 0
    // exists.
    if (count > 0)
        run.GetSection(0)->Coordinates = start;
    // Only the forms 0 to 2 and 10 to 12 are accepted; anything else is refused rather than
    // converted. Form 10 is already the wanted one and needs no work.
    if (v < WholePipeTableRelease && scratch.GeometryForm != IncrementForm) {
        const int form = scratch.GeometryForm;
        if (!((form >= 0 && form <= 2) || (form >= 10 && form <= 12)))
            ThrowText(RangeText);
        run.ConvertVertexVectors(form, IncrementForm);
    }
    // The table stands here in the file but is only stored for now. It is applied further down,
    // when the pipes it refers to have been read.
    if (v < WeightsInTemplateRelease) {
        templ.Qmat = 0.0f;
        FirstLoad(templ).PipeQpro = 0.0f;
        templ.Qiso = 0.0f;
        ReadWeightTable(scratch, in);
    }
    if (!run.ReadGroundSpans(file, v))
        ThrowText(AttachText);
    ReadPipeTable(run, in, v);
    if (v < ElbowRecordRelease) {
        // Half the difference of the diameters is the insulation thickness: 319 over 219 gives 50.
        // It has to be set before the elbows copy the template's data.
        if (scratch.OuterIsoDiameter > templ.Dh)
            templ.Siso = (scratch.OuterIsoDiameter - templ.Dh) * 0.5f;
        GiveElbowsPipeData(run, templ, scratch);
    }
    if (v < WeightsInTemplateRelease)
        ApplyWeightTable(run, templ, scratch);
    ReadElementTables(run, scratch, in, v);
    run.ConvertCornerElbows();
    // The reverse of the shift in WriteTemplate: with Tx = 20, a TGIDR of 50 becomes 70. Zeros in
    // the four test values stay zero, while Tr is always shifted. UpgradeAfterRead gets the
    // template before this change.
    if (v < AbsoluteTemperatureRelease) {
        run.UpgradeAfterRead(templ, false);
        TSegmentLoad& load = FirstLoad(templ);
        load.Tr += load.Tx;
        for (float* t : {&templ.TGIDR, &templ.TD1, &templ.TD2, &templ.TD3})
            if (*t != 0.0f)
                *t += load.Tx;
    }
    ConvertOldJoints(run, v);
    // Hands the template's values to the run once all segments exist. Without a pipeline the norm
    // code is taken as 1.
    SpreadCommonData(run, templ, scratch.ElbowGap, run.GetPipeline() != nullptr ? run.GetPipeline()->NormCode : 1);
    // Segments at intermediate points are removed only after the steps above have used them. The
    // segment list is rebuilt afterwards to match what is left.
    for (std::int32_t i = 0; i < count; ++i)
        if (run.GetSection(i)->IsIntermediatePoint() && run.GetSection(i)->Segment != nullptr)
            run.GetSection(i)->DeleteSegment();
    run.RebuildSegmentList();
    return true;
}

// Writes the run in the order ReadGen2 reads it. The checks stand before the first output, so a
// run refused by them leaves the file untouched.
void TSuperElement::WriteGen2(std::FILE* file, int v) const
{
    const TSuperElement& run = *this;
    const std::int32_t count = run.GetSectionCount();
    if (count > MaxSections)
        ThrowText("Нарушение ограничений модели");
    // WriteTemplate dereferences the segment of section 0 without a test of its own.
    if (count == 0 || run.GetSection(0)->Segment == nullptr)
        ThrowText(RangeText);
    CLegacyWriter out(file);
    out.Int(run.GetStartNode());
    out.Int(run.GetEndNode());
    if (v >= StartPointRelease) {
        const CVector3D start = run.GetSection(0)->Coordinates;
        out.Float(start.x);
        out.Float(start.y);
        out.Float(start.z);
    }
    WriteTemplate(run, out, v);
    WriteSections(run, out, v);
    // An empty weight table. ApplyWeightTable then spreads nothing on reading.
    if (v < WeightsInTemplateRelease)
        out.Int(0);
    run.WriteGroundSpans(file, v);
    WritePipeTable(run, out, v);
    WriteElementTables(run, out, v);
}
