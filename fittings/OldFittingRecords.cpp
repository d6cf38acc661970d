// The flat records of files up to 201704 for every fitting kind, on one
// base block that carries the base's strength data at the same place in
// each of them. Each record's layout is listed once and walked by a writer
// or a reader.
#include "OldFittingRecords.h"

#include <cmath>

#include "OrvFittings.h"
#include "OrvJoint.h"
#include "OrvReducer.h"
#include "OrvTroinik.h"

namespace {
// The number of cycles is a whole count in these records.
std::int32_t CycleCount(float value) { return static_cast<std::int32_t>(std::lround(value)); }

// The bound is exclusive: a 201404 file still lacks the group from R1x to Knmag, and a 201405 file
// has it.
bool HasB4(int v) { return v > 201404; }

// The field walkers below take either this class or TGet as Io, so both must offer the same
// members with the same call shape. That is what lets one list of fields serve for writing and
// reading.
class TPut {
public:
    explicit TPut(std::FILE* file) : m_File(file) {}
    // The comma fold runs strictly left to right, so the order of the arguments is the order in
    // the file. The type of each member picks the value type written, so changing a member's type
    // changes the record.
    template <class... T>
    void operator()(const T&... values)
    {
        (WriteFileValue(m_File, values), ...);
    }
    // Rounds to the nearest whole count, halves away from zero: 2.5 is stored as 3 and comes back
    // as 3.0.
    void Cycles(float value) { WriteFileValue(m_File, CycleCount(value)); }
    template <class Material>
    bool Wall(const Material& material, int v)
    {
        material.WriteBinary(m_File, v);
        // Writing has no answer to give, so this is constantly true. It exists so that a walker
        // can test the step the same way in both directions.
        return true;
    }
    bool History(const TOrvTHistory& history, int v)
    {
        history.Write(m_File, v);
        return true;
    }
    template <class Fitting>
    bool Lists(const Fitting& fitting, int v, bool joint)
    {
        OldFittingLists::Write(fitting, m_File, v, joint);
        return true;
    }

private:
    std::FILE* m_File;
};

// Here the fields are taken by reference and overwritten as they are met, so a walk that stops
// halfway leaves the earlier fields changed.
class TGet {
public:
    explicit TGet(std::FILE* file) : m_File(file) {}
    template <class... T>
    void operator()(T&... values)
    {
        ((values = ReadFileValue<T>(m_File)), ...);
    }
    // The integer in the file is widened to the float member. Counts above 16777216 may lose their
    // last digit there.
    void Cycles(float& value) { value = static_cast<float>(ReadFileValue<std::int32_t>(m_File)); }
    template <class Material>
    bool Wall(Material& material, int v)
    {
        return material.ReadBinary(m_File, v);
    }
    // A history that cannot be read leaves the one held.
    bool History(TOrvTHistory& history, int v)
    {
        TOrvTHistory read;
        if (!read.Read(m_File, v))
            return false;
        history = read;
        return true;
    }
    template <class Fitting>
    bool Lists(Fitting& fitting, int v, bool joint)
    {
        // Unlike the writer's version this can answer false, which ends the walk and makes the
        // whole record unreadable.
        return OldFittingLists::Read(fitting, m_File, v, joint);
    }

private:
    std::FILE* m_File;
};

// Walks the strength data shared by the fitting kinds. The joint flag forces in two groups that
// other kinds carry only from a certain version, so a caller that passes the wrong flag shifts
// everything after GAP.
template <class Io, class F>
bool BlockFields(Io& io, F& f, int v, bool joint)
{
    io(f.Rpt, f.Rmt, f.Rmtt, f.GAP);
    // For a 200711 reducer GAP is followed directly by Sigx; for a joint of the same version Rptg,
    // Rmtg, GG and the history stand between them.
    if (v > 200711 || joint) {
        io(f.Rptg, f.Rmtg, f.GG);
        if (!io.History(f.THistory, v))
            return false;
    }
    io(f.Sigx, f.SigD, f.Slim, f.AT);
    io.Cycles(f.NC);
    io(f.MatType);
    if (HasB4(v)) {
        io(f.R1x, f.R2x, f.R1n, f.R2n, f.R1i, f.R2i, f.Mmag, f.K1mag, f.K2mag, f.Knmag);
        // Nested in the group above: these seven values start with versions after 201603, and
        // earlier records go straight on to SeismicValue.
        if (v > 201603)
            io(f.Er, f.Rcy, f.Zx, f.Zr, f.Nsig, f.Nn, f.Ksig);
    }
    if (HasB4(v) || v > 200804 || joint)
        io(f.SeismicValue);
    return true;
}

// Each version test must stay where it is, because the file has no field marks: one value too many
// or too few misplaces all that follows. Fields absent from an old version keep what the object
// held before.
template <class Io, class R>
bool ReducerFields(Io& io, R& r, int v)
{
    io(r.OuterDiameter1, r.WallThickness1, r.OuterDiameter2, r.WallThickness2, r.ReducerLength);
    io(r.GeometryWord, r.AutoMesh, r.ElementSizeFactor, r.GrowthRatio, r.CircumferentialDivisions,
       r.StiffenedEnds);
    if (!BlockFields(io, r, v, false))
        return false;
    io(r.ModelForm);
    if (!io.Wall(r.WallMaterial, v))
        return false;
    if (v > 200908)
        io(r.ShellSection, r.StiffeningFactor, r.EndMode);
    if (v > 201206)
        io(r.FullLoading);
    if (v > 201309)
        io(r.WallLayers);
    return io.Lists(r, v, false);
}

// Stops short of the load lists, unlike the other walkers, because the reader has to save two
// values of CurrentLoad between this part and the lists.
template <class Io, class E>
bool ElbowFields(Io& io, E& e, int v)
{
    io(e.OuterDiameter, e.WallThickness, e.WallThickness2, e.BendRadius, e.BendAngle, e.Ovality);
    if (v > 200709) {
        io(e.ElbowParam8, e.ElbowVector);
        if (v > 200808)
            io(e.ElbowShape, e.ShapeCount, e.ShapeParamA, e.ShapeParamB);
    }
    io(e.AutoMesh, e.MeshSizeFactor, e.MeshGrowthRatio, e.MeshRingCount, e.StiffenedEnds);
    if (v > 200709)
        io(e.StiffeningFactor, e.EndMode);
    if (!BlockFields(io, e, v, false))
        return false;
    io(e.ModelForm);
    if (!io.Wall(e.Material1, v))
        return false;
    // The tests are nested from old to new. A 200912 record gets Material2, the layer and zone
    // values, TempT and FaceParam2, then ends before IntegrationCode.
    if (v > 200908) {
        if (!io.Wall(e.Material2, v))
            return false;
        io(e.ShellSection, e.LayerCount, e.ZoneCount, e.ZoneOn, e.ZoneSize, e.FaceParam1);
        if (v > 200911) {
            io(e.CurrentLoad.TempT, e.FaceParam2);
            if (v > 201008) {
                io(e.IntegrationCode, e.HookFlag);
                if (v > 201010)
                    io(e.CurrentLoad.Pressure);
                if (v > 201206)
                    io(e.FullLoading);
            }
        }
    }
    return true;
}

template <class Io, class C>
bool CompenseFields(Io& io, C& c, int v)
{
    io(c.WaveInnerDiameter, c.WaveOuterDiameter, c.WaveThickness, c.PipeDiameter, c.PipeThickness, c.WaveRadius);
    io(c.WaveCount, c.AutoMesh, c.MeshSizeFactor, c.MeshGrowthRatio, c.MeshRingCount, c.StiffenedEnds);
    if (!BlockFields(io, c, v, false))
        return false;
    io(c.ModelForm);
    // Both materials belong to every version here. On reading, the second is not tried once the
    // first has failed.
    if (!io.Wall(c.Material1, v) || !io.Wall(c.Material2, v))
        return false;
    if (v > 200908) {
        io(c.ShellSection, c.StiffeningFactor, c.EndMode);
        if (v > 201206)
            io(c.FullLoading);
    }
    return io.Lists(c, v, false);
}

// tempT and pressure: where the record's built-in case values go.
template <class Io, class J, class Value>
bool JointFields(Io& io, J& j, int v, Value& tempT, Value& pressure)
{
    // Value is deduced once for both tempT and pressure, so the two must have one type; it is
    // const when writing.
    if (v > 201111)
        io(j.JointType);
    io(j.Diameter1, j.Thickness1, j.JointAngle, j.JointParam7, j.JointVector);
    io(j.AutoMesh, j.MeshSizeFactor, j.MeshGrowthRatio, j.MeshRingCount, j.StiffenedEnds);
    io(j.ShellSection, j.StiffeningFactor, j.EndMode);
    if (!BlockFields(io, j, v, true))
        return false;
    io(j.ModelForm);
    if (!io.Wall(j.Material1, v))
        return false;
    if (v > 201111 && !io.Wall(j.Material2, v))
        return false;
    if (v > 200908) {
        // These three values already stood before the base block and are repeated in later
        // records. Both places must be kept for the layout, and on reading the second copy is the
        // one that stays.
        io(j.ShellSection, j.StiffeningFactor, j.EndMode);
        if (v > 200911) {
            if (!io.Wall(j.Material3, v) || !io.Wall(j.Material5, v))
                return false;
            io(j.WeldSeamOn, j.ZoneOn, tempT, j.FaceParam2, j.LayerCount, j.ZoneCount, j.MeshExtraCount);
            io(j.ZoneSize, j.SeamSizeA, j.SeamSizeB, j.SeamSizeC, j.SeamSizeD);
            if (v > 201010)
                io(pressure);
            if (v > 201107) {
                io(j.Diameter2, j.Thickness2, j.SeamMode);
                io(j.Side1A, j.Side1B, j.Side1Thickness, j.Side2A, j.Side2B, j.Side2Thickness);
            }
        }
    }
    if (v > 201206)
        io(j.FullLoading);
    // With the joint flag the seismic list is present whatever the version.
    return io.Lists(j, v, true);
}
} // namespace

void WriteOldFittingBlock(const TOrvElement& f, std::FILE* file, int v, bool joint)
{
    TPut io(file);
    // The result can be dropped because no step of TPut answers false.
    BlockFields(io, f, v, joint);
}

bool ReadOldFittingBlock(TOrvElement& f, std::FILE* file, int v, bool joint)
{
    TGet io(file);
    return BlockFields(io, f, v, joint);
}

// ------------------------------------------------------------ reducer

void TOrvReducer::WriteOldRecord(std::FILE* file, int v) const
{
    TPut io(file);
    ReducerFields(io, *this, v);
}

bool TOrvReducer::ReadOldRecord(std::FILE* file, int v)
{
    try {
        TGet io(file);
        if (!ReducerFields(io, *this, v))
            return false;
        // The record has no separate current case, so the first static case becomes it. With an
        // empty list ModelLoad stays as it was.
        if (!StaticLoads.empty())
            ModelLoad = *StaticLoads.front();
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

// ------------------------------------------------------------ elbow

void TOrvElbow::WriteOldRecord(std::FILE* file, int v) const
{
    TPut io(file);
    ElbowFields(io, *this, v);
    io.Lists(*this, v, false);
}

bool TOrvElbow::ReadOldRecord(std::FILE* file, int v)
{
    try {
        TGet io(file);
        if (!ElbowFields(io, *this, v))
            return false;
        // Must be taken after ElbowFields has filled TempT and Pressure and before the first case
        // of the list replaces CurrentLoad.
        const STAC_LOAD1 built = CurrentLoad;
        if (!io.Lists(*this, v, false))
            return false;
        // The list's first case, with the built-in values the record kept.
        if (!StaticLoads.empty()) {
            CurrentLoad = *StaticLoads.front();
            // The bounds repeat those in ElbowFields, so only values really read are put back. For
            // version 201009 TempT comes from the record and Pressure from the list's first case.
            if (v > 200911)
                CurrentLoad.TempT = built.TempT;
            if (v > 201010)
                CurrentLoad.Pressure = built.Pressure;
        }
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

// ------------------------------------------------------------ expansion joint

void TOrvCompense::WriteOldRecord(std::FILE* file, int v) const
{
    TPut io(file);
    CompenseFields(io, *this, v);
}

bool TOrvCompense::ReadOldRecord(std::FILE* file, int v)
{
    try {
        TGet io(file);
        if (!CompenseFields(io, *this, v))
            return false;
        if (!StaticLoads.empty())
            CurrentLoad = *StaticLoads.front();
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

// ------------------------------------------------------------ joint

void TOrvJoint::WriteOldRecord(std::FILE* file, int v) const
{
    TPut io(file);
    JointFields(io, *this, v, CurrentLoad.TempT, CurrentLoad.Pressure);
}

bool TOrvJoint::ReadOldRecord(std::FILE* file, int v)
{
    try {
        // The built-in case values wait until the lists are read.
        STAC_LOAD1 built = CurrentLoad;
        TGet io(file);
        // The values go into the local copy, so replacing CurrentLoad by the first case below
        // cannot lose them.
        if (!JointFields(io, *this, v, built.TempT, built.Pressure))
            return false;
        // The record has no on/off flags for the sides, so they follow from the first size: 12
        // gives 1, and exactly 0 gives 0. Before 201108 the sizes are not in the record, and the
        // flags follow what the object already held.
        Side1On = Side1A != 0.0f ? 1 : 0;
        Side2On = Side2A != 0.0f ? 1 : 0;
        if (!StaticLoads.empty())
            CurrentLoad = *StaticLoads.front();
        // Unlike the elbow this also runs with an empty list, since the walk has not touched
        // CurrentLoad itself.
        if (v > 200911)
            CurrentLoad.TempT = built.TempT;
        if (v > 201010)
            CurrentLoad.Pressure = built.Pressure;
    } catch (const CTextError&) {
        return false;
    }
    return true;
}
