// The run record of project files up to release 200408: run header, one set
// of segment values for the whole run, the section points column by column,
// and one column-major table per element kind.
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "AddStress.h"
#include "Amort.h"
#include "Armature.h"
#include "CommonOpor.h"
#include "Compense.h"
#include "DynLib.h"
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
#include "Section.h"
#include "SuperElement.h"

namespace {
// Each release constant is the first release whose files hold the fields it guards; the readers
// compare it with v, so a wrong value here shifts everything read after those fields.
constexpr int NormFieldRelease = 200205;
constexpr int FormCodeRelease = 200204;
constexpr int MaterialKindRelease = 200304;
constexpr int ExtendedRelease = 200305;
constexpr int ByteFlagsRelease = 200405;
constexpr int MarkerNameRelease = 200406;
// Both the largest number of sections in a run and the default row limit of a point table.
// ReadSections throws above it, while ReadPointTable answers false.
constexpr std::int32_t MaxSections = 400;
constexpr std::int32_t MaxWeights = 400;
// The vector form the run keeps after reading. ReadGen1 converts every other accepted form to this
// one and leaves vectors already stored in it alone.
constexpr std::int32_t IncrementForm = 10;
constexpr std::size_t StoredNameSize = 12;
constexpr std::size_t MarkerNameSize = 8;

const char RangeText[] = "Нарушение дипазона";
const char LimitText[] = "Нарушение ограничений модели";
const char ReadText[] = "Ошибка при чтении файла!";

// Table columns are held as raw 32-bit words, and this turns one back into the float whose bits it
// carries, for example 0x3F800000 into 1.0. Copying the bytes avoids reading an integer through a
// float pointer.
float AsFloat(std::uint32_t word)
{
    float value = 0.0f;
    std::memcpy(&value, &word, 4);
    return value;
}

// Two-byte columns are sign-extended when read, so a stored -4 sits in the column as 0xFFFFFFFC
// and comes back here as -4. Negative keys depend on this.
std::int32_t AsInt(std::uint32_t word)
{
    return static_cast<std::int32_t>(word);
}

// The comparison is made on the bits, so the answer does not depend on how the marker pattern
// would compare as a float.
bool IsGiven(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return bits != ModelNotGivenBits;
}

using TColumns = std::vector<std::vector<std::uint32_t>>;

// The spring values of the run and the scratch of one record.
struct TGen1Scratch {
    // One bend radius per section, indexed by section; zero means no bend. ReadSections fills it,
    // and both MakeElbows and ReadPipeOverrides decide from it whether an index is an elbow.
    std::vector<float> Radii;
    // A single value for the whole run, copied to the Ovality of every elbow that MakeElbows
    // creates.
    float ElbowA = 0.0f;
    // Becomes the SpringType of each spring in the run; only the value 2 makes ApplySpring use
    // SpringValues.
    std::int32_t SpringSort = 0;
    // Held until the end of ReadGen1, which passes it to the pipeline only if the run turned out
    // to have a spring.
    std::int32_t SpringWord = 0;
    float SpringValues[6] = {}; // BETAP, BETAX, TP, TI, GP, GX
    // Vector form of the stored sections; it stays 0 for releases before 200204, which do not
    // store it.
    std::int32_t GeometryForm = 0;
};

// These member pointer types let one table reader serve every element kind; the caller passes the
// find, add and next methods of the kind.
template <class T>
using FindAt = T* (TSuperElement::*)(int) const;
// The answer tells who owns the element afterwards: on true the run has taken it, on false it
// still belongs to the caller.
template <class T>
using AddAt = bool (TSuperElement::*)(int, T*);
// The cursor starts at RunValueNotGiven and is moved on by each call; a null answer ends the walk.
template <class T>
using NextOf = T* (TSuperElement::*)(int*) const;

// The key column of a point-element table: the element at each index, a
// new one where there is none; an index that names no elbow middle is
// skipped. Answers the count of entries.
template <class T>
std::int32_t ReadPointKeys(TSuperElement& run, CLegacyReader& in, std::int32_t count, FindAt<T> find, AddAt<T> add)
{
    // The file holds the whole key column before any value column, so all elements are found or
    // created before a single value is known.
    const TColumns keys = ReadGen1Columns(in, count, {2});
    for (std::uint32_t word : keys[0]) {
        const std::int32_t index = AsInt(word);
        // Only the upper end is tested, because a negative key can name the middle of an elbow as
        // ~i: -1 for the elbow at section 0, -4 for the one at section 3.
        if (index >= run.GetSectionCount())
            ThrowText(RangeText);
        // A repeated key, or an element that was there before, creates nothing new.
        if ((run.*find)(index) != nullptr)
            continue;
        auto created = std::make_unique<T>();
        created->SetPipeline(run.GetPipeline());
        if (const TPipeline* pipeline = run.GetPipeline())
            created->SetVariantCount(pipeline->LoadVariants.GetCount());
        // Ownership is given up only when the run accepts the element. A refused one is destroyed
        // at the end of this pass, but its entry still counts in the answer.
        if ((run.*add)(index, created.get()))
            created.release();
    }
    return count;
}

// The run's elements of the kind in iterator order.
template <class T>
std::vector<T*> ElementsOf(const TSuperElement& run, NextOf<T> next)
{
    std::vector<T*> elements;
    int cursor = RunValueNotGiven;
    while (T* element = (run.*next)(&cursor))
        elements.push_back(element);
    return elements;
}

// Values go over the run's elements in iterator order. The columns are
// read for every entry of the file, so that a skipped entry cannot shift
// the rest of the file.
// A count above limit answers false.
template <class T, class Apply>
bool ReadPointTable(TSuperElement& run, CLegacyReader& in, FindAt<T> find, AddAt<T> add, NextOf<T> next,
                    std::initializer_list<int> widths, Apply apply, std::int32_t limit = MaxSections)
{
    // The 2 is the size of one key, the least an entry can take; the wider check for the value
    // columns comes when they are read.
    const std::int32_t count = ReadInt16Count(in, 2);
    if (count > limit)
        return false;
    ReadPointKeys(run, in, count, find, add);
    const TColumns columns = ReadGen1Columns(in, count, widths);
    const std::vector<T*> elements = ElementsOf(run, next);
    // Two bounds are needed: the run may have fewer elements than the file has entries, or more if
    // some existed before. With 3 elements and 2 entries only the first 2 receive values. Inside
    // apply, word(c) is column c of row k.
    for (std::size_t k = 0; k < elements.size() && k < std::size_t(count); ++k)
        apply(*elements[k], [&](std::size_t column) { return columns[column][k]; });
    return true;
}

template <class T>
using SegmentAt = T* (TSuperElement::*)(int, TUndoRecord*);

// A segment table: the segment of the kind at each key, then the values in
// key order.
template <class T, class Apply>
void ReadSegmentTable(TSuperElement& run, CLegacyReader& in, SegmentAt<T> get, std::initializer_list<int> widths,
                      Apply apply)
{
    const std::int32_t count = ReadInt16Count(in, 2);
    const TColumns keys = ReadGen1Columns(in, count, {2});
    std::vector<T*> segments;
    for (std::uint32_t word : keys[0]) {
        const std::int32_t index = AsInt(word);
        // Unlike the point tables, a negative key is refused here, since a segment belongs to a
        // section itself and not to an elbow middle.
        if (index < 0 || index >= run.GetSectionCount())
            ThrowText(RangeText);
        // Segments are collected in key order, so row k of the value columns belongs to
        // segments[k] whatever order the keys have.
        segments.push_back((run.*get)(index, nullptr));
    }
    const TColumns columns = ReadGen1Columns(in, count, widths);
    for (std::size_t k = 0; k < segments.size(); ++k)
        apply(*segments[k], [&](std::size_t column) { return columns[column][k]; });
}

// Fills the run's one set of common segment values, partly in the pipe and partly in its first
// load. The lists of pointers follow the order of the fields in the file, so reordering them would
// put values into the wrong fields.
void ReadTemplate(TPipe& t, CLegacyReader& in, int v, int norm)
{
    TSegmentLoad& load = FirstLoad(t);
    for (float* value : {&load.P, &load.Tx, &load.Tr, &load.PipeQ1, &load.PipeQ2, &load.PipeQ3, &load.PipeM3,
                         &t.DGIDR, &t.PGIDR, &t.TGIDR, &t.GG, &t.Rptg, &t.Rmtg, &t.PD1, &t.TD1, &t.PD2, &t.TD2,
                         &t.PD3, &t.TD3})
        in.Float(*value);
    // Clearing the whole field first leaves zeros after the twelve bytes read, which carry no
    // terminator of their own when the name fills them.
    std::memset(t.MatName, 0, sizeof t.MatName);
    in.Bytes(t.MatName, StoredNameSize);
    for (float* value : {&t.Er, &t.Ex, &t.Beta, &t.Delm, &t.Xi, &load.FIU, &load.FI})
        in.Float(*value);
    // Before 200205 the norm decides which four words follow: Rpt, Rmt, Rmtt, GAP for 0; the same
    // with SigD in place of Rpt for 1; Slim, Rmt, AT, NC for 2; none for other norms. From 200205
    // all eight distinct fields are stored whatever the norm.
    if (v < NormFieldRelease) {
        if (norm == 0 || norm == 1) {
            in.Float(norm == 0 ? t.Rpt : t.SigD);
            in.Float(t.Rmt);
            in.Float(t.Rmtt);
            in.Float(load.GAP);
        } else if (norm == 2) {
            in.Float(t.Slim);
            in.Float(t.Rmt);
            in.Float(t.AT);
            in.Int(load.NC);
        }
        // The blocks below begin at 200304 and 200305, so leaving here skips no stored field of
        // these older files.
        return;
    }
    for (float* value : {&t.Rpt, &t.Rmt, &t.Rmtt, &load.GAP, &t.SigD, &t.Slim, &t.AT})
        in.Float(*value);
    in.Int(load.NC);
    if (v >= MaterialKindRelease) {
        in.Int(t.MatType);
        // Stored as an integer although the model keeps a float, so it cannot go through the float
        // reader.
        load.Resource = static_cast<float>(in.Int());
        in.Int(t.TH);
    }
    if (v >= ExtendedRelease) {
        in.Int(t.TypeIso);
        in.Float(load.E_ppu);
        in.Float(load.SDop_ppu);
        // One word lies unused between these fields and must be passed over to keep the following
        // ones in place.
        in.Skip(1);
        for (float* value : {&load.TDop_ppu, &load.EDop_pe, &load.SDop_pe, &t.R1n, &t.R2n, &t.Mmag, &t.K1mag,
                             &t.K2mag, &load.Knmag, &load.Nmag})
            in.Float(*value);
    }
    // The flag is not in the file but derived from the material type: 5 gives 0, 6 gives 1.
    t.PolymerFlag = t.MatType > 5 ? 1 : 0;
}

// The pipe dimensions go to the template, while the elbow, spring and form values wait in the
// scratch, because the sections and elements they apply to have not been read yet.
void ReadPipePart(TPipe& t, TGen1Scratch& s, CLegacyReader& in, int v)
{
    in.Float(t.Dh);
    in.Float(t.S);
    in.Float(t.C1);
    in.Float(s.ElbowA);
    if (v >= ExtendedRelease)
        in.Skip(1);
    s.SpringSort = ReadInt16(in);
    s.SpringWord = ReadInt16(in);
    for (float& value : s.SpringValues)
        in.Float(value);
    // The fallback 0 is itself a convertible form, so the vectors of releases before 200204 are
    // converted from form 0 in ReadGen1.
    s.GeometryForm = v >= FormCodeRelease ? ReadInt16(in) : 0;
}

// Sections column by column; false for a negative count.
bool ReadSections(TSuperElement& run, TGen1Scratch& s, CLegacyReader& in, int v)
{
    // Read without ReadInt16Count, since a negative count here must answer false rather than
    // throw.
    const std::int32_t count = ReadInt16(in);
    if (count > MaxSections)
        ThrowText(LimitText);
    if (count < 0)
        return false;
    // Columns 0 to 2 are the increment, 3 is the bend radius and 4 the distance, so a section
    // takes 20 bytes in all.
    const TColumns columns = ReadGen1Columns(in, count, {4, 4, 4, 4, 4});
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t k = std::size_t(i);
        TSection* section = new TSection(&run);
        run.AddSection(section);
        section->Index = i;
        section->Increment = CVector3D(AsFloat(columns[0][k]), AsFloat(columns[1][k]), AsFloat(columns[2][k]));
        section->Distance = AsFloat(columns[4][k]);
    }
    // Sized to the section count so that any index that passed the range check against the run can
    // be looked up here.
    s.Radii.resize(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i)
        s.Radii[std::size_t(i)] = AsFloat(columns[3][std::size_t(i)]);
    // The names follow all section columns as one block of eight bytes per section, present even
    // for a section without a marker.
    if (v >= MarkerNameRelease)
        for (std::int32_t i = 0; i < count; ++i) {
            // The ninth byte stays zero and ends a name that uses all eight stored characters.
            char name[MarkerNameSize + 1] = {};
            in.Bytes(name, MarkerNameSize);
            // The bytes are already consumed at this point, so skipping an empty name does not
            // disturb the next one.
            if (name[0] == '\0')
                continue;
            TMarker* marker = run.FindMarkerAtSection(i);
            if (marker == nullptr) {
                auto created = std::make_unique<TMarker>();
                created->SetPipeline(run.GetPipeline());
                // If the run refuses the marker, it is destroyed with its pointer and the name is
                // dropped.
                if (!run.AddMarkerAtSection(i, created.get()))
                    continue;
                marker = created.release();
            }
            marker->SetName(name);
        }
    return true;
}

// Must run after ReadSections, which supplies the radii, and before the element tables, whose keys
// may name elbow middles.
void MakeElbows(TSuperElement& run, const TGen1Scratch& s)
{
    for (std::int32_t i = 0; i < run.GetSectionCount(); ++i) {
        const float radius = s.Radii[std::size_t(i)];
        // Any radius other than exact zero makes an elbow, the same test as in ReadPipeOverrides,
        // so both agree on which sections are bends.
        if (radius == 0.0f)
            continue;
        TElbow* elbow = run.GetElbow(i, nullptr);
        elbow->R = radius;
        elbow->Ovality = s.ElbowA;
        // Marks the elbow as having no diameter of its own. GiveElbowsPipeData then looks further
        // back for a source, unless an override has given this elbow a diameter in between.
        std::memcpy(&elbow->Dh, &ModelNotGivenBits, 4);
    }
}

void ReadWeightsAndSoil(TSuperElement& run, TPipe& templ, CLegacyReader& in, int v, int norm)
{
    templ.Qmat = 0.0f;
    templ.Qiso = 0.0f;
    FirstLoad(templ).PipeQpro = 0.0f;
    // The weights of this layout are read and not used.
    const std::int32_t weights = in.Count(16, MaxWeights);
    in.Skip(std::size_t(weights));
    for (std::int32_t i = 0; i < weights; ++i) {
        CVector3D vector;
        if (!ReadCheckedVector(vector, in.GetFile()))
            ThrowText(ReadText);
    }
    // The spans are read straight from the same file the reader uses, so the order of these calls
    // is the order of the data.
    if (!run.ReadGroundSpans(in.GetFile(), v))
        ThrowText(ReadText);
    // Only norms 3 and 4 keep the soil. The test stands after the reads because the data is in the
    // file for every norm and has to be passed over either way.
    if (norm == 3 || norm == 4)
        return;
    for (std::int32_t i = 0; i < run.GetSectionCount(); ++i) {
        // Taking the ground element hands it over to this code, which deletes it; a section
        // without one gives null, and deleting null does nothing.
        delete run.TakeGroundAtSection(i);
        // The cast gives null for a section with no segment or with one that is no pipe, and those
        // are left alone.
        if (auto* pipe = dynamic_cast<TPipe*>(run.GetSection(i)->Segment)) {
            pipe->Qmat = 0.0f;
            pipe->Qiso = 0.0f;
            FirstLoad(*pipe).PipeQpro = 0.0f;
        }
    }
}

// Elbows take the pipe data of the nearest pipe before them with a given
// diameter, else the template's.
void GiveElbowsPipeData(TSuperElement& run, const TPipe& templ)
{
    for (std::int32_t i = 0; i < run.GetSectionCount(); ++i) {
        TElbow* elbow = run.FindElbowAt(i);
        if (elbow == nullptr)
            continue;
        const TPipe* source = &templ;
        // The search starts at the elbow itself, so its own override wins. With a given diameter
        // only at section 3, an elbow at 5 takes the data of 3, while one at 2 finds nothing and
        // falls back to the template.
        for (std::int32_t k = i; k >= 0; --k)
            if (const auto* before = dynamic_cast<const TPipe*>(run.GetSection(k)->Segment);
                before != nullptr && IsGiven(before->Dh)) {
                source = before;
                break;
            }
        // The source can be the elbow itself, when k equals i, so the data passes through a
        // separate pipe instead of being copied from an object onto itself.
        TPipe data;
        data.SetPipeline(run.GetPipeline());
        data.SetVariantCount(1);
        CopyPipeData(*source, data);
        CopyPipeData(data, *elbow);
    }
}

} // namespace

bool TSuperElement::ReadGen1Masses(std::FILE* file)
{
    TSuperElement& run = *this;
    CLegacyReader in(file);
    // Eight bytes per entry: a two-byte key, a four-byte weight and a two-byte code, each stored
    // as a whole column.
    const std::int32_t count = ReadInt16Count(in, 8);
    if (count == 0)
        return true;
    const TColumns keys = ReadGen1Columns(in, count, {2});
    const TColumns weights = ReadGen1Columns(in, count, {4});
    const TColumns codes = ReadGen1Columns(in, count, {2});
    for (std::size_t k = 0; k < std::size_t(count); ++k) {
        const std::int32_t code = AsInt(codes[0][k]);
        // Entries with other codes are dropped before their key is checked. The columns are read
        // in full already, so dropping a row does not move the file position.
        if (code != 0 && code != 4)
            continue;
        const std::int32_t index = AsInt(keys[0][k]);
        if (index >= run.GetSectionCount())
            ThrowText(RangeText);
        TMass* mass = run.FindMassAtSection(index);
        if (mass == nullptr) {
            auto created = std::make_unique<TMass>();
            created->SetPipeline(run.GetPipeline());
            if (!run.AddMassAtSection(index, created.get()))
                continue;
            mass = created.release();
        }
        // The file holds a weight and the model a mass: a stored 981 becomes about 100.
        mass->MassM = AsFloat(weights[0][k]) / 9.81f;
    }
    return true;
}

// Releases up to 200404: one entry per direction, grouped by place and flag.
bool TSuperElement::ReadGen1DynDofs(std::FILE* file)
{
    TSuperElement& run = *this;
    CLegacyReader in(file);
    const std::int32_t count = ReadInt16Count(in, 6);
    if (count == 0)
        return true;
    const TColumns places = ReadGen1Columns(in, count, {2});
    const TColumns directions = ReadGen1Columns(in, count, {2});
    const TColumns flags = ReadGen1Columns(in, count, {2});
    std::size_t k = 0;
    while (k < std::size_t(count)) {
        const std::int32_t s = AsInt(places[0][k]);
        const std::int32_t f = AsInt(flags[0][k]);
        // A place beyond the run ends the table without an error. All three columns have been read
        // by now, so the next table still starts at the right byte.
        if (s >= run.GetSectionCount())
            return true;
        std::size_t end = k;
        // A group is a stretch of neighbouring entries with equal place and flag. Entry k always
        // matches itself, so end moves past k and the outer loop advances.
        while (end < std::size_t(count) && AsInt(places[0][end]) == s && AsInt(flags[0][end]) == f)
            ++end;
        // With flag 0 an entry just after an elbow belongs to the middle of that elbow: place 4
        // with an elbow at 3 becomes ~3, which is -4. The test s >= 1 keeps s - 1 from going below
        // zero.
        const std::int32_t place = f == 0 && s >= 1 && run.IsElbowAt(s - 1) ? ~(s - 1) : s;
        TDynLib* dof = run.FindDynLibAtSection(place);
        if (dof == nullptr) {
            auto created = std::make_unique<TDynLib>();
            created->SetPipeline(run.GetPipeline());
            if (run.AddDynLibAtSection(place, created.get()))
                dof = created.release();
        }
        if (dof != nullptr) {
            // Each group starts from cleared switches, so directions 1 and 3 give 1, 0, 1. A later
            // separate group for the same place replaces this one instead of adding to it.
            std::memset(dof->Switches, 0, sizeof dof->Switches);
            for (std::size_t e = k; e < end; ++e) {
                const std::int32_t d = AsInt(directions[0][e]);
                // Direction 0 switches on all three axes at once; directions outside 0 to 3 have
                // no effect.
                if (d == 0)
                    dof->Switches[0] = dof->Switches[1] = dof->Switches[2] = 1;
                else if (d >= 1 && d <= 3)
                    dof->Switches[d - 1] = 1;
            }
        }
        k = end;
    }
    return true;
}

namespace {

// This layout has one set of values per element, so whatever is kept per load variant goes into
// record 0.
template <class T>
auto& FirstRecord(T& array)
{
    return array.At(0);
}

// Only the first five values come from the spring's own row; the sort, the load factors and the
// spring material values are shared by the run or the pipeline.
template <class Word>
void ApplySpring(TPrug& spring, const TGen1Scratch& s, const TPipeline* pipeline, const Word& word)
{
    spring.ChainStiffness = AsFloat(word(0));
    spring.WorkingLoad = AsFloat(word(1));
    spring.RodCount = AsInt(word(2));
    spring.RodLength = AsFloat(word(3));
    FirstRecord(spring.OwnDisplacements).Values[2] = AsFloat(word(4));
    spring.SpringType = s.SpringSort;
    if (pipeline != nullptr) {
        spring.LoadSafetyFactor = pipeline->CommonWordB;
        spring.LoadChange = pipeline->CommonWordA;
    }
    // For any other sort the material values in the scratch are ignored and the spring keeps those
    // it already has.
    if (s.SpringSort != 2)
        return;
    // BETAP, BETAX, TP, TI, GP, GX; the cold temperature stays.
    TSpringMaterialValues& m = FirstRecord(spring.SpringMaterials);
    m.WorkExpansion = s.SpringValues[0];
    m.ColdExpansion = s.SpringValues[1];
    m.WorkTemperature = s.SpringValues[2];
    spring.TestTemperature = s.SpringValues[3];
    m.WorkShearModulus = s.SpringValues[4];
    m.ColdShearModulus = s.SpringValues[5];
}

// Segment overrides: the elbow at an index with a bend radius, else a pipe;
// their pipe data in key order.
void ReadPipeOverrides(TSuperElement& run, CLegacyReader& in, const TGen1Scratch& s)
{
    const std::int32_t count = ReadInt16Count(in, 2);
    const TColumns keys = ReadGen1Columns(in, count, {2});
    std::vector<TPipe*> pipes;
    for (std::uint32_t word : keys[0]) {
        const std::int32_t index = AsInt(word);
        if (index < 0 || index >= run.GetSectionCount())
            ThrowText(RangeText);
        // A key on a bend must go to the elbow there, whose diameter then counts as given when
        // GiveElbowsPipeData looks for a source.
        if (s.Radii[std::size_t(index)] != 0.0f)
            pipes.push_back(run.GetElbow(index, nullptr));
        else
            pipes.push_back(run.GetPipe(index, nullptr));
    }
    const TColumns columns = ReadGen1Columns(in, count, {4, 4, 4, 4, 4, 4, 4});
    for (std::size_t k = 0; k < pipes.size(); ++k) {
        TPipe& pipe = *pipes[k];
        TSegmentLoad& load = FirstLoad(pipe);
        pipe.Dh = AsFloat(columns[0][k]);
        pipe.S = AsFloat(columns[1][k]);
        pipe.C1 = AsFloat(columns[2][k]);
        load.PipeQ1 = AsFloat(columns[3][k]);
        load.PipeQ2 = AsFloat(columns[4][k]);
        load.PipeQ3 = AsFloat(columns[5][k]);
        load.PipeM3 = AsFloat(columns[6][k]);
    }
}

bool ReadElementTables(TSuperElement& run, TPipe& templ, const TGen1Scratch& s, CLegacyReader& in, int v)
{
    using R = TSuperElement;
    // From 200305 on, several tables have more columns and one table is added at the end; the
    // column lists and the code that uses them must switch on the same flag.
    const bool extended = v >= ExtendedRelease;
    // Six links, three imposed displacements, the friction (along only before
    // the extended record), local axes, angle, one-sided.
    std::initializer_list<int> oporWidths = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 4, 2};
    std::initializer_list<int> extendedOporWidths = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 4, 2};
    ReadPointTable<TCommonOpor>(
        run, in, &R::FindCommonOporAtSection, &R::AddCommonOporAtSection, &R::NextCommonOpor,
        extended ? extendedOporWidths : oporWidths, [&](TCommonOpor& o, const auto& word) {
            // The counter walks the columns in stored order, because the optional second friction
            // moves everything after it: LCS is column 10 without it and column 11 with it.
            std::size_t c = 0;
            TSixValues& links = FirstRecord(o.Stiffness);
            for (float& value : links.Values)
                value = AsFloat(word(c++));
            TSixValues& moves = FirstRecord(o.Displacements);
            for (int i = 0; i < 3; ++i)
                moves.Values[i] = AsFloat(word(c++));
            o.Ktr1 = AsFloat(word(c++));
            // Older files store one friction value, which then serves for both directions.
            o.Ktr2 = extended ? AsFloat(word(c++)) : o.Ktr1;
            o.LCS = AsInt(word(c++));
            o.Angle = AsFloat(word(c++));
            o.Oneway = AsInt(word(c++));
        });
    ReadPointTable<TPrug>(run, in, &R::FindPrugAtSection, &R::AddPrugAtSection, &R::NextPrug, {4, 4, 2, 4, 4},
                          [&](TPrug& spring, const auto& word) { ApplySpring(spring, s, run.GetPipeline(), word); });
    ReadPointTable<TPower>(run, in, &R::FindPowerAtSection, &R::AddPowerAtSection, &R::NextPower, {4, 4, 4},
                           [](TPower& power, const auto& word) {
                               TPowerValues& values = power.GetRecord(0);
                               for (std::size_t c = 0; c < 3; ++c)
                                   values.Values[c] = AsFloat(word(c));
                           });
    // Pipe data that differ from the template: the elbow there, else a pipe.
    ReadPipeOverrides(run, in, s);
    // Has to follow the overrides, since a pipe or elbow becomes a source only once it has a given
    // diameter.
    GiveElbowsPipeData(run, templ);
    ReadPointTable<TAddStress>(run, in, &R::FindAddStressAtSection, &R::AddAddStressAtSection, &R::NextAddStress,
                               {4, 4, 4}, [](TAddStress& a, const auto& word) {
                                   a.AddStressSig2 = AsFloat(word(0));
                                   a.AddStressSigRk = AsFloat(word(1));
                                   a.AddStressSigAf = AsFloat(word(2));
                               });
    std::initializer_list<int> jointWidths = {4, 4, 4, 4};
    std::initializer_list<int> extendedJointWidths = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
    ReadSegmentTable<TCompense>(run, in, &R::GetCompense, extended ? extendedJointWidths : jointWidths,
                                [&](TCompense& joint, const auto& word) {
                                    // Record 0 is written next, so a joint without any stiffness
                                    // record is refused first.
                                    if (joint.Stiffness.empty())
                                        ThrowText(RangeText);
                                    TCompenseStiffness& k = joint.Stiffness[0];
                                    // The file has one bending and one shear value, each used for
                                    // both axes.
                                    k.BendX = k.BendY = AsFloat(word(0));
                                    k.Torsion = AsFloat(word(1));
                                    k.Tension = AsFloat(word(2));
                                    k.ShearX = k.ShearY = AsFloat(word(3));
                                    // Without the extended record only columns 0 to 3 were read,
                                    // so touching word(4) and beyond would run past the column
                                    // list.
                                    if (!extended)
                                        return;
                                    // Two codes stored as floats: NaN or out of range is a damaged file.
                                    if (!TruncToInt32(AsFloat(word(4)), joint.CalcStress) ||
                                        !TruncToInt32(AsFloat(word(9)), joint.Ncom))
                                        ThrowText(RangeText);
                                    joint.DAcom = AsFloat(word(5));
                                    joint.Dcom = AsFloat(word(6));
                                    joint.Scom = AsFloat(word(7));
                                    joint.Hcom = AsFloat(word(8));
                                });
    ReadPointTable<TFlanc>(run, in, &R::FindFlancAtSection, &R::AddFlancAtSection, &R::NextFlanc, {4, 4, 4},
                           [](TFlanc& f, const auto& word) {
                               f.FlancDHG = AsFloat(word(0));
                               f.FlancDBG = AsFloat(word(1));
                               f.FlancPF = AsFloat(word(2));
                           });
    ReadSegmentTable<TArmature>(run, in, &R::GetArmature, {4},
                                [](TArmature& valve, const auto& word) { valve.Wmat = AsFloat(word(0)); });
    ReadSegmentTable<TNkolc>(run, in, &R::GetNkolc, {4, 4, 4, 4, 4, 4}, [](TNkolc& n, const auto& word) {
        n.Area = AsFloat(word(0));
        n.Ix = AsFloat(word(1));
        n.Iy = AsFloat(word(2));
        n.Ik = AsFloat(word(3));
        n.ShearX = AsFloat(word(4));
        n.ShearY = AsFloat(word(5));
    });
    // A cold-spring table holds at most one entry.
    const bool springsRead = ReadPointTable<TRastag>(
        run, in, &R::FindRastagAtSection, &R::AddRastagAtSection, &R::NextRastag, {4, 4, 4},
        [](TRastag& r, const auto& word) {
            r.RastagRM1 = AsFloat(word(0));
            r.RastagRM2 = AsFloat(word(1));
            r.RastagRM3 = AsFloat(word(2));
        },
        1);
    // More than one entry makes the whole run unreadable; ReadGen1 passes this false on to its
    // caller.
    if (!springsRead)
        return false;
    // The result is thrown away, but the bytes have to be consumed. The count is an argument, so
    // it is read before the columns are.
    ReadGen1Columns(in, ReadInt16Count(in, 2), {2}); // a table of the time that carries nothing
    run.ReadGen1Masses(in.GetFile());
    ReadPointTable<TAmort>(run, in, &R::FindAmortAtSection, &R::AddAmortAtSection, &R::NextAmort, {4, 4, 4, 4, 2, 4},
                           [](TAmort& a, const auto& word) {
                               for (std::size_t c = 0; c < 3; ++c)
                                   a.AM[c] = AsFloat(word(c));
                               a.PAM = AsFloat(word(3));
                               a.LCS = AsInt(word(4));
                               a.Angle = AsFloat(word(5));
                           });
    // From 200405 a row holds all six switches of one place as single bytes; earlier files hold
    // one entry per direction, which needs grouping instead.
    if (v >= ByteFlagsRelease)
        ReadPointTable<TDynLib>(run, in, &R::FindDynLibAtSection, &R::AddDynLibAtSection, &R::NextDynLib,
                                {1, 1, 1, 1, 1, 1}, [](TDynLib& d, const auto& word) {
                                    for (std::size_t c = 0; c < 6; ++c)
                                        d.Switches[c] = AsInt(word(c));
                                });
    else
        run.ReadGen1DynDofs(in.GetFile());
    if (extended)
        ReadPointTable<TPodvesk>(run, in, &R::FindPodveskAtSection, &R::AddPodveskAtSection, &R::NextPodvesk, {4},
                                 [](TPodvesk& h, const auto& word) { h.L = AsFloat(word(0)); });
    return true;
}
// Vertices that no table gave a segment carry a straight pipe of the
// template's pipe data, as every vertex did in this layout.
void FillPlainPipes(TSuperElement& run, const TPipe& templ)
{
    // The last section starts no segment, so 5 sections give at most 4 pipes, at indices 0 to 3.
    for (std::int32_t i = 0; i + 1 < run.GetSectionCount(); ++i) {
        TSection* section = run.GetSection(i);
        if (section->Segment == nullptr && !section->IsIntermediatePoint())
            CopyPipeData(templ, *run.GetPipe(i, nullptr));
    }
}
} // namespace

// Reads the run in strict file order, then brings it to the model's form. A negative section count
// or a cold-spring table with more than one entry answers false; other damage found on the way
// throws, and the run may be partly filled in either case.
bool TSuperElement::ReadGen1(std::FILE* file, int v)
{
    TSuperElement& run = *this;
    // Table keys count from the first stored section, so reading into a run that already has
    // sections would attach elements to the wrong ones.
    if (run.GetSectionCount() != 0)
        ThrowText(RangeText);
    TPipeline* pipeline = run.GetPipeline();
    // A run without a pipeline is read as norm 1, which before 200205 also decides which template
    // fields are expected.
    const int norm = pipeline != nullptr ? pipeline->NormCode : 1;
    CCurrentPipelineScope scope(pipeline);
    CLegacyReader in(file);
    run.SetStartNode(ReadInt16(in));
    run.SetEndNode(ReadInt16(in));
    // The template never joins the run; it only carries the common values to the segments by
    // copying.
    TPipe templ;
    templ.SetPipeline(pipeline);
    TGen1Scratch scratch;
    ReadTemplate(templ, in, v, norm);
    ReadPipePart(templ, scratch, in, v);
    if (!ReadSections(run, scratch, in, v))
        return false;
    MakeElbows(run, scratch);
    // Form 10 needs no conversion, so the conversion runs for 0, 1, 2, 11 and 12, and any other
    // code is refused.
    if (scratch.GeometryForm != IncrementForm) {
        const int form = scratch.GeometryForm;
        if (!((form >= 0 && form <= 2) || (form >= 10 && form <= 12)))
            ThrowText(RangeText);
        run.ConvertVertexVectors(form, IncrementForm);
    }
    if (v >= ExtendedRelease)
        ReadWeightsAndSoil(run, templ, in, v, norm);
    if (!ReadElementTables(run, templ, scratch, in, v))
        return false;
    // These two template values stand after all element tables in the file, so they cannot be read
    // together with the rest of the template.
    if (v >= ByteFlagsRelease) {
        in.Float(templ.Tmount);
        in.Float(templ.Sigx);
    }
    run.ConvertCornerElbows();
    run.UpgradeAfterRead(templ, false);
    FillPlainPipes(run, templ);
    // Temperatures were stored relative to assembly.
    TSegmentLoad& load = FirstLoad(templ);
    // With an assembly temperature of 20, a stored difference of 130 becomes 150. This has to
    // happen before SpreadCommonData, which hands the template's values on.
    load.Tr += load.Tx;
    for (float* t : {&templ.TGIDR, &templ.TD1, &templ.TD2, &templ.TD3})
        if (*t != 0.0f)
            *t += load.Tx;
    SpreadCommonData(run, templ, load.GAP, norm);
    int cursor = RunValueNotGiven;
    // A run without springs leaves the pipeline's word as it is; among runs that have springs, the
    // one read last decides.
    if (pipeline != nullptr && run.NextPrug(&cursor) != nullptr)
        pipeline->CommonWordC = scratch.SpringWord;
    run.RebuildSegmentList();
    return true;
}

// Widens with the sign, so the stored bytes of -1 give -1 and not 65535.
std::int32_t ReadInt16(CLegacyReader& in)
{
    std::int16_t value = 0;
    in.Bytes(&value, sizeof value);
    return value;
}

// Refuses a negative count, and one whose entries could not fit in the rest of the file: 1000
// entries of 8 bytes with 500 bytes left throw at once. A negative remainder means the length is
// not known, and the size test is then left out.
std::int32_t ReadInt16Count(CLegacyReader& in, std::int64_t entrySize)
{
    const std::int32_t count = ReadInt16(in);
    if (count < 0)
        ThrowText(ReadText);
    const std::int64_t remaining = GetStreamRemaining(in.GetFile());
    if (remaining >= 0 && std::int64_t(count) * entrySize > remaining)
        ThrowText(ReadText);
    return count;
}

// Answers the table as result[column][row], each value as a 32-bit word to be decoded by AsInt or
// AsFloat. The size of the full table is checked before memory is taken for it.
TColumns ReadGen1Columns(CLegacyReader& in, std::int32_t count, std::initializer_list<int> widths)
{
    std::int64_t rowSize = 0;
    for (int width : widths)
        rowSize += width;
    const std::int64_t remaining = GetStreamRemaining(in.GetFile());
    if (count < 0 || (remaining >= 0 && std::int64_t(count) * rowSize > remaining))
        ThrowText(ReadText);
    TColumns columns;
    columns.reserve(widths.size());
    for (int width : widths) {
        std::vector<std::uint32_t>& column = columns.emplace_back(std::size_t(count));
        for (std::uint32_t& word : column) {
            if (width == 4) {
                in.Bytes(&word, 4);
            } else if (width == 2) {
                // Two-byte values are sign-extended into the word, while four-byte ones keep their
                // bits and single bytes are zero-extended, so a byte of 0xFF gives 255.
                word = static_cast<std::uint32_t>(ReadInt16(in));
            } else {
                std::uint8_t byte = 0;
                in.Bytes(&byte, 1);
                word = byte;
            }
        }
    }
    return columns;
}
