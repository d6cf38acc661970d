// Project files of releases 200409 to 201002: the header of settings, the
// run records, the node tables keyed by node number, the lists, and the
// upgrade steps after reading. Saving in this layout refuses a model that
// it cannot hold instead of leaving parts of it out.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>

#include "Affects.h"
#include "Cap.h"
#include "Dyn.h"
#include "ElementIterators.h"
#include "GroundProps.h"
#include "LegacyFields.h"
#include "MSE.h"
#include "Mass.h"
#include "Node.h"
#include "OldProjectLayouts.h"
#include "Pipeline.h"
#include "Power.h"
#include "ProjectFile.h"
#include "ProjectFileRecords.h"
#include "Prug.h"
#include "UpOpor.h"
#include "SeismParams.h"
#include "Support.h"
#include "SuperElement.h"
#include "THistory.h"
#include "TextTools.h"
#include "Troinik.h"
#include "Vessel.h"
#include "Vibr.h"

#include "AddStress.h"
#include "Amort.h"
#include "Armature.h"
#include "Compense.h"
#include "DynLib.h"
#include "Elbow.h"
#include "Flanc.h"
#include "Ground.h"
#include "Marker.h"
#include "Nkolc.h"
#include "Podvesk.h"
#include "Rastag.h"
#include "Reducer.h"
#include "Rigid.h"

namespace {
// The reader and the writer share these thresholds, so a field appears in the file exactly when
// the reader expects it. Changing one changes both directions at once.
constexpr int SeismListRelease = 200410;
constexpr int VibrationValuesRelease = 200502;
constexpr int FrictionRelease = 200505;
constexpr int VesselTableRelease = 200511;
constexpr int ModeListRelease = 200607;
constexpr int MseListRelease = 200610;
constexpr int ThrustRelease = 200704;
constexpr int ReducerRelease = 200704;
constexpr int CapTableRelease = 200705;
constexpr int RigidRelease = 200705;
constexpr int SpringWordRelease = 200802;
constexpr int SpringSortRelease = 200802;
constexpr int SpringValuesRelease = 200911;
constexpr int ScaleRelease = 200808;
// The highest external node count that is written to the file; a larger count in the model is cut
// down to it by StoredExtNodes.
constexpr std::int32_t StoredExtNodeLimit = 4000;
// The least number of bytes a run record is taken to need, used when the count of runs is read
// from the header.
constexpr std::int64_t MinRunRecordSize = 300;

const char RunReadText[] = "Ошибка при чтении данных участка";

// Only types derived from TElement receive the pipeline. The compile-time test keeps the call out
// for list items that have no such method.
template <class T>
std::unique_ptr<T> MakeItem(TPipeline& pipeline)
{
    auto item = std::make_unique<T>();
    if constexpr (std::is_base_of_v<TElement, T>)
        item->SetPipeline(&pipeline);
    return item;
}

// Count, then that many records of the class at the release, each appended
// before it reads itself; a record that fails empties the whole list.
template <class T>
bool ReadRecordList(TElementList<T>& list, TPipeline& pipeline, CLegacyReader& in, int release)
{
    const std::int32_t count = in.Count(4);
    for (std::int32_t i = 0; i < count; ++i) {
        // The list holds the item from the next line on, so a failed read needs no separate
        // cleanup: DeleteAll covers the item that failed too.
        T* item = MakeItem<T>(pipeline).release();
        list.Append(item);
        if (!ReadProjectRecord(*item, in.GetFile(), release)) {
            list.DeleteAll();
            return false;
        }
    }
    return true;
}

// Counterpart of ReadRecordList: the count, then the records in list order.
template <class T>
void WriteRecordList(const TElementList<T>& list, CLegacyWriter& out, int release)
{
    out.Int(list.GetCount());
    for (const T* item : list)
        WriteProjectRecord(*item, out.GetFile(), release);
}

// Takes the first match in the node's element order, or null. CheckNode compares against it to
// tell the element a table can hold from any further ones of its class.
template <class T>
T* FirstOfClass(const TNode& node)
{
    for (TElement* element : node.Elements)
        if (T* found = dynamic_cast<T*>(element))
            return found;
    return nullptr;
}

// A node whose number is not above the stored count and that carries a
// support, a load, a mass, a vibration or a dynamic load keeps its record.
bool HasNodeRecord(const TNode& node, std::int32_t storedExtNodes)
{
    // Both CheckNode and the writer ask this function, so the check and the saved file agree on
    // which nodes get a record.
    if (node.GetNumber() > storedExtNodes)
        return false;
    for (const TElement* e : node.Elements)
        if (dynamic_cast<const TSupport*>(e) || dynamic_cast<const TPower*>(e) || dynamic_cast<const TMass*>(e) ||
            dynamic_cast<const TVibr*>(e) || dynamic_cast<const TDyn*>(e))
            return true;
    return false;
}

// A count of 120 is stored as 120, one of 4500 as 4000. The header, the check and the choice of
// node records must all use this number and not cExtNode itself.
std::int32_t StoredExtNodes(const TPipeline& p)
{
    return std::min(p.cExtNode, StoredExtNodeLimit);
}

// Node-table entries: number, then the element's record.
template <class T>
void ReadNodeTable(TPipeline& p, CLegacyReader& in, int release, T* (TNode::*getOrCreate)())
{
    // An entry takes at least 8 bytes: the node number and some of the element's record.
    const std::int32_t count = in.Count(8);
    for (std::int32_t i = 0; i < count; ++i) {
        TNode* node = p.GetOrCreateNode(in.Int());
        T* element = (node->*getOrCreate)();
        // A failed entry cannot be skipped, because the start of the next one would then be
        // unknown; the whole read ends here.
        if (element == nullptr || !ReadProjectRecord(*element, in.GetFile(), release))
            ThrowText("Ошибка при чтении файла!");
    }
}

// The nodes that carry an element of the iterator's class, walked over the
// node list: the count, then per node its number and the element's record.
template <class T>
void WriteNodeTable(const TPipeline& p, CLegacyWriter& out, int release, T* (*next)(TNodeCursor&))
{
    // The count stands before the entries in the file, so they are gathered first and written
    // afterwards.
    std::vector<std::pair<std::int32_t, const T*>> entries;
    TNodeCursor cursor(p.GetNodes());
    // The cursor still stands on the node of the element just returned, which is how the node
    // number is found.
    while (const T* element = next(cursor))
        entries.emplace_back(TPipeline::CursorNode(cursor)->GetNumber(), element);
    out.Int(static_cast<std::int32_t>(entries.size()));
    for (const auto& [number, element] : entries) {
        out.Int(number);
        WriteProjectRecord(*element, out.GetFile(), release);
    }
}

// The node records: a number listed twice is read and dropped the second
// time; elements of a kind the node already has from the tables before
// stay as those tables gave them.
void ReadNodeRecords(TPipeline& p, CLegacyReader& in, int release)
{
    const std::int32_t count = in.Count(12);
    std::unordered_set<std::int32_t> seen;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t number = in.Int();
        // Every record is read into a temporary node first, even one that will be dropped, because
        // its bytes have to be consumed to reach the next record.
        TNode scratch(&p);
        if (!scratch.ReadFromStream(in.GetFile(), release))
            ThrowText("Ошибка при чтении файла!");
        if (!seen.insert(number).second)
            continue;
        TNode* node = p.GetOrCreateNode(number);
        while (!scratch.Elements.IsEmpty()) {
            // The element now belongs to this loop, which must either delete it or hand it to the
            // real node.
            TElement* element = scratch.Elements.RemoveFirst();
            // This also drops the second of two elements of one kind inside a record, since the
            // first has joined the node by then.
            if (node->FindElementOfKind(element->GetKindCode()) != nullptr) {
                delete element;
                continue;
            }
            node->Elements.Append(element);
            element->AttachToNode(node);
        }
    }
}

// Turns the old codes for a value that was not given into the model's own. WriteHeader does the
// reverse for the same seven fields, so a field added to one side must be added to the other.
void ApplyNotGiven(TPipeline& p)
{
    for (std::int32_t* value : {&p.cForm, &p.cFormSei, &p.cFormVib, &p.cFormDyn})
        LegacyIntToModel(*value);
    for (float* value : {&p.MinFre, &p.MaxFre, &p.Shift})
        LegacyFloatToModel(*value);
}

// Fields are read in exactly the order WriteHeader writes them, with the same release tests. The
// answer is the number of runs, which stands in the middle of the header while the runs themselves
// follow its end.
std::int32_t ReadHeader(TPipeline& p, CLegacyReader& in, std::FILE* file, int v)
{
    in.Int(p.NormCode);
    in.Text(p.IdentCode, IdentTextSize);
    in.Text(p.IdentObject, IdentTextSize);
    in.Text(p.IdentSystem, IdentTextSize);
    in.Text(p.IdentData, IdentTextSize);
    in.Int(p.cForm);
    in.Int(p.EdIzmFreq);
    in.Float(p.MinFre);
    in.Float(p.MaxFre);
    in.Int(p.MetFre);
    in.Int(p.cBlock);
    in.Int(p.cFormIter);
    in.Float(p.TolerFre);
    in.Float(p.Shift);
    // These three words carry nothing for the model; WriteHeader fills them with zeros.
    in.Skip(3);
    if (v >= FrictionRelease)
        in.Int(p.uTrenOtrZaz);
    if (v >= ScaleRelease) {
        in.Float(p.ScaleKx);
        in.Float(p.ScaleKy);
        in.Float(p.ScaleKz);
    }
    in.Int(p.uStaSei);
    in.Int(p.SeiWordA);
    in.Int(p.cFormSei);
    in.Int(p.SeiWordB);
    in.Int(p.SeiWordC);
    in.Int(p.SeiWordD);
    in.Int(p.TypSumSpec);
    in.Int(p.SeiWordE);
    in.Int(p.SeiWordF);
    if (v >= FrictionRelease)
        in.Int(p.uOtbrFre);
    if (v >= SeismListRelease) {
        in.Float(p.LogDSei);
        in.Float(p.TimeSeiTotal);
        in.Float(p.DelTimeSeiStep);
        // Reads directly from the file the reader is using, at the very place where WriteHeader
        // puts the list of seismic parameters.
        ReadSeism201811(p, file);
    }
    in.Int(p.NRVib);
    in.Int(p.VibWordA);
    in.Skip(1);
    // The layout has no field for this value, so it is set to zero instead of keeping what the
    // pipeline had before.
    p.SrokVib = 0.0f;
    in.Int(p.cFormVib);
    in.Int(p.VibWordB);
    if (v >= VibrationValuesRelease) {
        in.Int(p.VibWordC);
        in.Float(p.LogDVib);
        // Six numbers are passed over; the writer puts the same fixed set there each time.
        in.Skip(6);
    }
    if (v >= ModeListRelease) {
        // Without clearing, modes already in the pipeline would stay in front of those from the
        // file.
        p.VibrModes.Clear();
        const std::int32_t modes = in.Count(4);
        for (std::int32_t i = 0; i < modes; ++i)
            p.VibrModes.Append(in.Int());
    }
    in.Int(p.uStaDyn);
    in.Int(p.DynWordA);
    in.Int(p.cFormDyn);
    in.Int(p.DynWordB);
    if (v >= VibrationValuesRelease) {
        in.Float(p.LogDDyn);
        in.Float(p.DelTimeDyn);
        in.Float(p.TimeDyn);
    }
    // Kept in a local until the rest of the header has been read, then returned to drive the loop
    // over runs.
    const std::int32_t runs = in.Count(MinRunRecordSize);
    in.Int(p.NRSta);
    in.Int(p.TypeTemp);
    in.Int(p.cExtNode);
    in.Int(p.cItPoPr);
    in.Float(p.KP);
    in.Float(p.CommonWordA);
    in.Float(p.CommonWordB);
    in.Skip(1);
    if (v >= SpringWordRelease)
        in.Int(p.CommonWordC);
    in.Int(p.uBokJePodv4);
    in.Int(p.TypTre);
    in.Skip(1);
    if (v >= VibrationValuesRelease)
        in.Skip(1);
    in.Int(p.cDopRe);
    in.Int(p.CommonWordD);
    in.Float(p.CommonWordE);
    in.Float(p.CommonWordF);
    if (v >= ThrustRelease) {
        in.Int(p.uRaspor);
        in.Int(p.uRasporComp);
    }
    // Runs after all fields are in, since it converts them in place; a second call would treat
    // model values as old codes.
    ApplyNotGiven(p);
    return runs;
}

// Each skip in ReadHeader has its filler here, so the two functions have to be changed together,
// word for word.
void WriteHeader(const TPipeline& p, CLegacyWriter& out, int v)
{
    out.Int(p.NormCode);
    out.Text(p.IdentCode, IdentTextSize);
    out.Text(p.IdentObject, IdentTextSize);
    out.Text(p.IdentSystem, IdentTextSize);
    out.Text(p.IdentData, IdentTextSize);
    // Values that may be not given pass through the conversion to the old code; writing the
    // model's marker directly would be read back as a real value.
    out.Int(ModelIntToLegacy(p.cForm));
    out.Int(p.EdIzmFreq);
    out.Float(ModelFloatToLegacy(p.MinFre));
    out.Float(ModelFloatToLegacy(p.MaxFre));
    out.Int(p.MetFre);
    out.Int(p.cBlock);
    out.Int(p.cFormIter);
    out.Float(p.TolerFre);
    out.Float(ModelFloatToLegacy(p.Shift));
    out.Zeros(3);
    if (v >= FrictionRelease)
        out.Int(p.uTrenOtrZaz);
    if (v >= ScaleRelease) {
        out.Float(p.ScaleKx);
        out.Float(p.ScaleKy);
        out.Float(p.ScaleKz);
    }
    out.Int(p.uStaSei);
    out.Int(p.SeiWordA);
    out.Int(ModelIntToLegacy(p.cFormSei));
    out.Int(p.SeiWordB);
    out.Int(p.SeiWordC);
    out.Int(p.SeiWordD);
    out.Int(p.TypSumSpec);
    out.Int(p.SeiWordE);
    out.Int(p.SeiWordF);
    if (v >= FrictionRelease)
        out.Int(p.uOtbrFre);
    if (v >= SeismListRelease) {
        out.Float(p.LogDSei);
        out.Float(p.TimeSeiTotal);
        out.Float(p.DelTimeSeiStep);
        WriteRecordList(p.SeismParamsList, out, v);
    }
    out.Int(p.NRVib);
    out.Int(p.VibWordA);
    // ReadHeader skips this word, so the 1 never returns to the model.
    out.Int(1);
    out.Int(ModelIntToLegacy(p.cFormVib));
    out.Int(p.VibWordB);
    if (v >= VibrationValuesRelease) {
        out.Int(p.VibWordC);
        out.Float(p.LogDVib);
        // A constant set with no counterpart in the model; it keeps the six words that the reader
        // skips.
        for (float value : {-1.0f, 0.0f, 0.5f, 0.9f, 0.95f, 0.99f})
            out.Float(value);
    }
    if (v >= ModeListRelease) {
        out.Int(p.VibrModes.GetCount());
        for (std::int32_t mode : p.VibrModes)
            out.Int(mode);
    }
    out.Int(p.uStaDyn);
    out.Int(p.DynWordA);
    out.Int(ModelIntToLegacy(p.cFormDyn));
    out.Int(p.DynWordB);
    if (v >= VibrationValuesRelease) {
        out.Float(p.LogDDyn);
        out.Float(p.DelTimeDyn);
        out.Float(p.TimeDyn);
    }
    out.Int(p.GetRuns().GetCount());
    out.Int(p.NRSta);
    out.Int(p.TypeTemp);
    // Writes the capped count, so on reading, any run end numbered above it receives an anchor.
    // CheckGen2Storable refuses models where the cap would cause that.
    out.Int(StoredExtNodes(p));
    out.Int(p.cItPoPr);
    out.Float(p.KP);
    out.Float(p.CommonWordA);
    out.Float(p.CommonWordB);
    out.Int(0);
    if (v >= SpringWordRelease)
        out.Int(p.CommonWordC);
    out.Int(p.uBokJePodv4);
    out.Int(p.TypTre);
    out.Int(0);
    if (v >= VibrationValuesRelease)
        out.Int(0);
    out.Int(p.cDopRe);
    out.Int(p.CommonWordD);
    out.Float(p.CommonWordE);
    out.Float(p.CommonWordF);
    if (v >= ThrustRelease) {
        out.Int(p.uRaspor);
        out.Int(p.uRasporComp);
    }
}

// Whether the layout has a place for an element of a run.
bool IsStorableOnRun(const TElement* e)
{
    // Supports are decided by their type code alone: a negative code means the layout has no way
    // to express this one.
    if (const auto* support = dynamic_cast<const TOpor*>(e))
        return GetCommonOporTypeCode(support) >= 0;
    // Of all springs derived from TBasePrug only TPrug can be stored, so the others are turned
    // down here before the general list.
    if (dynamic_cast<const TBasePrug*>(e))
        return dynamic_cast<const TPrug*>(e) != nullptr;
    return dynamic_cast<const TMarker*>(e) || dynamic_cast<const TPodvesk*>(e) || dynamic_cast<const TAmort*>(e) ||
           dynamic_cast<const TPower*>(e) || dynamic_cast<const TAddStress*>(e) || dynamic_cast<const TFlanc*>(e) ||
           dynamic_cast<const TRastag*>(e) || dynamic_cast<const TMass*>(e) || dynamic_cast<const TDynLib*>(e) ||
           dynamic_cast<const TVibr*>(e) || dynamic_cast<const TDyn*>(e) || dynamic_cast<const TGround*>(e);
}

// A section without a segment counts as storable. Reducers and rigid pieces depend on the release:
// a rigid piece is accepted for 200705 but refused for 200704.
bool IsStorableSegment(const TSegment* s, std::int32_t v)
{
    if (s == nullptr || dynamic_cast<const TPipe*>(s) || dynamic_cast<const TArmature*>(s) ||
        dynamic_cast<const TCompense*>(s) || dynamic_cast<const TNkolc*>(s))
        return true;
    if (dynamic_cast<const TReducer*>(s))
        return v >= ReducerRelease;
    if (dynamic_cast<const TRigid*>(s))
        return v >= RigidRelease;
    return false;
}

std::string KindNameOf(const TElement* e)
{
    std::string text;
    FormatToString(text, "код %d", e->GetKindCode());
    return text;
}

// Answers the buffer itself, so a check can return the result directly and any non-null answer
// means refusal. A text longer than the buffer is cut off.
const char* Refuse(char* buffer, std::size_t size, const std::string& what, std::int32_t release)
{
    std::snprintf(buffer, size, "Модель не может быть сохранена в формате релиза %d: %s", release, what.c_str());
    return buffer;
}

// The hangers of a run share its spring values and take the pipeline's load
// factors before 200911, and share its spring sort before 200802.
bool SpringsAgree(const TPrug& a, const TPrug& b, std::int32_t v)
{
    // From 200802 on, the sort may differ between the springs of a run, so it is compared for
    // earlier releases only.
    if (v < SpringSortRelease && a.SpringType != b.SpringType)
        return false;
    // Both springs must have at least one material record; CheckSprings makes sure of that before
    // it calls.
    const TSpringMaterialValues& x = a.SpringMaterials.At(0);
    const TSpringMaterialValues& y = b.SpringMaterials.At(0);
    // The comparison is exact because the run keeps only one set of these values, and even a small
    // difference would be lost.
    return x.WorkExpansion == y.WorkExpansion && x.ColdExpansion == y.ColdExpansion &&
           x.WorkTemperature == y.WorkTemperature && x.WorkShearModulus == y.WorkShearModulus &&
           x.ColdShearModulus == y.ColdShearModulus && a.TestTemperature == b.TestTemperature;
}

const char* CheckSprings(const TSuperElement& run, std::int32_t v, const std::string& where, char* buffer,
                         std::size_t size)
{
    // From 200911 on these limits no longer apply, so nothing has to match.
    if (v >= SpringValuesRelease)
        return nullptr;
    const TPipeline* p = run.GetPipeline();
    const TPrug* first = nullptr;
    int cursor = RunValueNotGiven;
    while (const TPrug* spring = run.NextPrug(&cursor)) {
        if (spring->SpringMaterials.GetCount() == 0)
            return Refuse(buffer, size, where + ": пружинная подвеска без данных варианта нагружения", v);
        // The factors are compared crosswise to their letters: LoadSafetyFactor with CommonWordB
        // and LoadChange with CommonWordA, the same pairing ApplySpring uses.
        if (p != nullptr && (spring->LoadSafetyFactor != p->CommonWordB || spring->LoadChange != p->CommonWordA))
            return Refuse(buffer, size, where + ": коэффициенты пружинной подвески отличаются от общих", v);
        // Comparing each spring with the first is enough, since springs equal to the first are
        // equal to each other.
        if (first == nullptr)
            first = spring;
        else if (!SpringsAgree(*first, *spring, v))
            return Refuse(buffer, size, where + ": пружинные подвески с разными данными пружин", v);
    }
    return nullptr;
}

const char* CheckRun(const TSuperElement& run, std::int32_t v, char* buffer, std::size_t size)
{
    std::string where;
    FormatToString(where, "участок №%d", run.GetNumber());
    if (run.GetSectionCount() > 400)
        return Refuse(buffer, size, where + " содержит более 400 сечений", v);
    // The run must begin with a segment that has at least one load. The tests go from left to
    // right, so each one guards the access made by the next.
    if (run.GetSectionCount() == 0 || run.GetSection(0)->Segment == nullptr ||
        run.GetSection(0)->Segment->Loads.IsEmpty())
        return Refuse(buffer, size, where + " не имеет участка трубы в начале", v);
    std::int32_t cursor = RunValueNotGiven;
    for (const TSection* s = run.NextSection(&cursor); s != nullptr; s = run.NextSection(&cursor)) {
        // Sections with a negative index are exempt from the segment test only; the elements on
        // them are still checked below.
        if (s->Index >= 0 && !IsStorableSegment(s->Segment, v))
            return Refuse(buffer, size, where + ": элемент " + KindNameOf(s->Segment) + " не поддерживается", v);
        for (const TElement* e : s->Elements)
            if (!IsStorableOnRun(e))
                return Refuse(buffer, size, where + ": элемент " + KindNameOf(e) + " не поддерживается", v);
    }
    return CheckSprings(run, v, where, buffer, size);
}

// Every element of a node must find a place: the node record, or one of
// the tables of anchors, tees, vessel nozzles and end caps.
const char* CheckNode(const TNode& node, std::int32_t v, std::int32_t stored, char* buffer, std::size_t size)
{
    const bool recorded = HasNodeRecord(node, stored);
    for (const TElement* e : node.Elements) {
        // The fixed node record of these releases keeps one support and one
        // element of each of its classes.
        bool kept = recorded && node.IsInFixedRecord(e, v);
        // The comparison is by identity, so a second anchor, tee, nozzle or cap on the same node
        // does not count as kept by its table. Nozzles and caps count only from the release that
        // has their table.
        kept = kept || e == FirstOfClass<TMertvOpor>(node) || e == FirstOfClass<TTroinik>(node) ||
               (v >= VesselTableRelease && e == FirstOfClass<TVessel>(node)) ||
               (v >= CapTableRelease && e == FirstOfClass<TCap>(node));
        if (!kept) {
            std::string what;
            FormatToString(what, "элемент %s в узле №%d не может быть записан", KindNameOf(e).c_str(),
                           node.GetNumber());
            return Refuse(buffer, size, what, v);
        }
    }
    return nullptr;
}
} // namespace

// Answers null when the whole model fits the release, else the text of the first obstacle, held in
// the caller's buffer. It writes nothing to any file.
const char* CheckGen2Storable(const TPipeline& p, std::int32_t v, char* buffer, std::size_t size)
{
    const std::int32_t stored = StoredExtNodes(p);
    for (const TSuperElement* run : p.GetRuns()) {
        if (const char* message = CheckRun(*run, v, buffer, size))
            return message;
        // Ends numbered above the stored count would come back as anchors.
        for (std::int32_t end : {run->GetStartNode(), run->GetEndNode()})
            if (end > stored && end <= p.cExtNode) {
                // With 4500 external nodes the file says 4000, so an end at node 4200 would look
                // like an inner end on reading and get an anchor it never had.
                std::string what;
                FormatToString(what, "число внешних узлов %d больше допустимого %d", p.cExtNode, StoredExtNodeLimit);
                return Refuse(buffer, size, what, v);
            }
    }
    for (const TNode* node : p.GetNodes())
        if (const char* message = CheckNode(*node, v, stored, buffer, size))
            return message;
    // Releases before 200610 have no place for either of these two lists, so both must be empty.
    if (v < MseListRelease && (!p.UMSEList.IsEmpty() || !p.FMSEList.IsEmpty()))
        return Refuse(buffer, size, "суперэлементы не поддерживаются", v);
    return nullptr;
}

// This and the list readers below read from the file's current position. On false the list is
// empty and the position is somewhere inside the failed record, so reading cannot go on from
// there.
bool ReadHistoryList(TPipeline& p, std::FILE* file, int release)
{
    CLegacyReader in(file);
    return ReadRecordList(p.THistories, p, in, release);
}

bool ReadGroundPropsList(TPipeline& p, std::FILE* file, int release)
{
    CLegacyReader in(file);
    return ReadRecordList(p.GroundPropsList, p, in, release);
}

bool ReadSeismAffectList(TPipeline& p, std::FILE* file, int release)
{
    CLegacyReader in(file);
    return ReadRecordList(p.SeismAffects, p, in, release);
}

bool ReadVibrAffectList(TPipeline& p, std::FILE* file, int release)
{
    CLegacyReader in(file);
    return ReadRecordList(p.VibrAffects, p, in, release);
}

bool ReadDynAffectList(TPipeline& p, std::FILE* file, int release)
{
    CLegacyReader in(file);
    return ReadRecordList(p.DynAffects, p, in, release);
}

// Both lists have the same record layout; the flag only picks the target. In the file the UMSEList
// comes first, then the FMSEList.
bool ReadMSEList(TPipeline& p, std::FILE* file, int release, bool formed)
{
    CLegacyReader in(file);
    return ReadRecordList(formed ? p.FMSEList : p.UMSEList, p, in, release);
}

// Expects p.Release to be set and the file to stand just after the release word, which the writer
// puts first but which is not read here. On false the pipeline may be partly filled.
bool ReadProjectGen2(TPipeline& p, std::FILE* file)
{
    const int v = p.Release;
    try {
        CCurrentPipelineScope scope(&p);
        CLegacyReader in(file);
        const std::int32_t runs = ReadHeader(p, in, file, v);
        for (std::int32_t i = 1; i <= runs; ++i) {
            // The run is owned here until AppendRun takes it, so a failed read destroys it and
            // leaves the earlier runs in place.
            auto run = std::make_unique<TSuperElement>(&p);
            run->SetNumber(i);
            if (!run->ReadGen2(file, v))
                ThrowText(RunReadText);
            // The ends are copied first because the pointer is empty once the run has been
            // released to the pipeline.
            const std::int32_t ends[] = {run->GetStartNode(), run->GetEndNode()};
            p.AppendRun(run.release());
            for (std::int32_t end : ends)
                if (end > p.cExtNode)
                    p.GetOrCreateNode(end)->GetOrCreateMertvOpor();
        }
        // The anchor, tee and nozzle tables have to precede the node records, since
        // ReadNodeRecords drops an element whose kind the node already has.
        ReadNodeTable(p, in, v, &TNode::GetOrCreateMertvOpor);
        ReadNodeTable(p, in, v, &TNode::GetOrCreateTroinik);
        if (v >= VesselTableRelease)
            ReadNodeTable(p, in, v, &TNode::GetOrCreateVessel);
        ReadNodeRecords(p, in, v);
        // A list that fails leaves the file misplaced: the file is refused.
        if (!ReadHistoryList(p, file, v) || !ReadGroundPropsList(p, file, v) || !ReadSeismAffectList(p, file, v) ||
            !ReadVibrAffectList(p, file, v) || !ReadDynAffectList(p, file, v))
            return false;
        if (v >= MseListRelease && (!ReadMSEList(p, file, v, false) || !ReadMSEList(p, file, v, true)))
            return false;
        // Caps come after all the lists, not with the other node tables, and the writer keeps the
        // same order.
        if (v >= CapTableRelease)
            ReadNodeTable(p, in, v, &TNode::GetOrCreateCap);
        UpgradeFromRelease(p, v);
        // Cleanup comes last, when every table that can bring a node into use has been read.
        p.RemoveUnusedNodes();
        p.DeleteBareNodes();
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

// The order of the sections must match ReadProjectGen2 exactly, because nothing in the file marks
// where one table ends and the next begins.
void WriteProjectGen2(const TPipeline& p, std::FILE* file, std::int32_t v)
{
    char message[512];
    // The check runs before the first byte is written, so a refused model leaves the file as it
    // was.
    if (CheckGen2Storable(p, v, message, sizeof message) != nullptr)
        ThrowText(message);
    // The scope takes a non-const pointer, hence the cast.
    CCurrentPipelineScope scope(const_cast<TPipeline*>(&p));
    CLegacyWriter out(file);
    out.Int(v);
    WriteHeader(p, out, v);
    for (const TSuperElement* run : p.GetRuns())
        run->WriteGen2(file, v);
    WriteNodeTable(p, out, v, &TPipeline::NextNodeAnchor);
    WriteNodeTable(p, out, v, &TPipeline::NextNodeTee);
    if (v >= VesselTableRelease)
        WriteNodeTable(p, out, v, &TPipeline::NextNodeVessel);
    const std::int32_t stored = StoredExtNodes(p);
    std::vector<const TNode*> recorded;
    // Gathered beforehand because the count goes first, and chosen by the same test that CheckNode
    // relied on.
    for (const TNode* node : p.GetNodes())
        if (HasNodeRecord(*node, stored))
            recorded.push_back(node);
    out.Int(static_cast<std::int32_t>(recorded.size()));
    for (const TNode* node : recorded) {
        // The number is written separately since the node's own record does not supply it:
        // ReadNodeRecords takes the number first and then lets the node read itself.
        out.Int(node->GetNumber());
        node->WriteToStream(file, v);
    }
    WriteRecordList(p.THistories, out, v);
    WriteRecordList(p.GroundPropsList, out, v);
    WriteRecordList(p.SeismAffects, out, v);
    WriteRecordList(p.VibrAffects, out, v);
    WriteRecordList(p.DynAffects, out, v);
    if (v >= MseListRelease) {
        WriteRecordList(p.UMSEList, out, v);
        WriteRecordList(p.FMSEList, out, v);
    }
    if (v >= CapTableRelease)
        WriteNodeTable(p, out, v, &TPipeline::NextNodeCap);
}

bool ReadIntermediateProjectLayout(TPipeline& pipeline, std::FILE* file)
{
    return ReadProjectGen2(pipeline, file);
}

// The answer is true whenever the call returns at all; a model that the release cannot hold is
// reported by a throw from WriteProjectGen2.
bool WriteIntermediateProjectLayout(const TPipeline& pipeline, std::FILE* file, int release)
{
    WriteProjectGen2(pipeline, file, release);
    return true;
}

bool CanWriteOldLayouts()
{
    return true;
}
