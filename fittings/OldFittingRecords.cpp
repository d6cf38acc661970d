// The flat records of files up to 201704 for every fitting kind, on one
// base block that carries the base's strength data at the same place in
// each of them.
#include "OldFittingRecords.h"

#include <cmath>

#include "OrvFittings.h"
#include "OrvJoint.h"
#include "OrvReducer.h"
#include "OrvTroinik.h"

namespace {
template <class T>
void Put(std::FILE* file, const T& value)
{
    WriteFileValue(file, value);
}
template <class T>
void Get(std::FILE* file, T& value)
{
    value = ReadFileValue<T>(file);
}

void PutAll(std::FILE* file, std::initializer_list<float> values)
{
    for (const float value : values)
        Put(file, value);
}
void GetAll(std::FILE* file, std::initializer_list<float*> values)
{
    for (float* value : values)
        Get(file, *value);
}

// The number of cycles is a whole count in these records.
std::int32_t CycleCount(float value) { return static_cast<std::int32_t>(std::lround(value)); }

bool HasB4(int v) { return v > 201404; }
} // namespace

void WriteOldFittingBlock(const TOrvElement& f, std::FILE* file, int v, bool joint)
{
    PutAll(file, {f.Rpt, f.Rmt, f.Rmtt, f.GAP});
    if (v > 200711 || joint) {
        PutAll(file, {f.Rptg, f.Rmtg, f.GG});
        f.THistory.Write(file, v);
    }
    PutAll(file, {f.Sigx, f.SigD, f.Slim, f.AT});
    Put(file, CycleCount(f.NC));
    Put(file, f.MatType);
    if (HasB4(v)) {
        PutAll(file, {f.R1x, f.R2x, f.R1n, f.R2n, f.R1i, f.R2i, f.Mmag, f.K1mag, f.K2mag, f.Knmag});
        if (v > 201603)
            PutAll(file, {f.Er, f.Rcy, f.Zx, f.Zr, f.Nsig, f.Nn, f.Ksig});
    }
    if (HasB4(v) || v > 200804 || joint)
        Put(file, f.SeismicValue);
}

bool ReadOldFittingBlock(TOrvElement& f, std::FILE* file, int v, bool joint)
{
    GetAll(file, {&f.Rpt, &f.Rmt, &f.Rmtt, &f.GAP});
    if (v > 200711 || joint) {
        GetAll(file, {&f.Rptg, &f.Rmtg, &f.GG});
        TOrvTHistory history;
        if (!history.Read(file, v))
            return false;
        f.THistory = history;
    }
    GetAll(file, {&f.Sigx, &f.SigD, &f.Slim, &f.AT});
    f.NC = static_cast<float>(ReadFileValue<std::int32_t>(file));
    Get(file, f.MatType);
    if (HasB4(v)) {
        GetAll(file, {&f.R1x, &f.R2x, &f.R1n, &f.R2n, &f.R1i, &f.R2i, &f.Mmag, &f.K1mag, &f.K2mag, &f.Knmag});
        if (v > 201603)
            GetAll(file, {&f.Er, &f.Rcy, &f.Zx, &f.Zr, &f.Nsig, &f.Nn, &f.Ksig});
    }
    if (HasB4(v) || v > 200804 || joint)
        Get(file, f.SeismicValue);
    return true;
}

// ------------------------------------------------------------ reducer

void TOrvReducer::WriteOldRecord(std::FILE* file, int v) const
{
    PutAll(file, {OuterDiameter1, WallThickness1, OuterDiameter2, WallThickness2, ReducerLength});
    Put(file, GeometryWord);
    Put(file, AutoMesh);
    PutAll(file, {ElementSizeFactor, GrowthRatio});
    Put(file, CircumferentialDivisions);
    Put(file, StiffenedEnds);
    WriteOldFittingBlock(*this, file, v, false);
    Put(file, ModelForm);
    WallMaterial.WriteBinary(file, v);
    if (v > 200908) {
        Put(file, ShellSection);
        Put(file, StiffeningFactor);
        Put(file, EndMode);
    }
    if (v > 201206)
        Put(file, FullLoading);
    if (v > 201309)
        Put(file, WallLayers);
    OldFittingLists::Write(*this, file, v, false);
}

bool TOrvReducer::ReadOldRecord(std::FILE* file, int v)
{
    try {
        GetAll(file, {&OuterDiameter1, &WallThickness1, &OuterDiameter2, &WallThickness2, &ReducerLength});
        Get(file, GeometryWord);
        Get(file, AutoMesh);
        GetAll(file, {&ElementSizeFactor, &GrowthRatio});
        Get(file, CircumferentialDivisions);
        Get(file, StiffenedEnds);
        if (!ReadOldFittingBlock(*this, file, v, false))
            return false;
        Get(file, ModelForm);
        if (!WallMaterial.ReadBinary(file, v))
            return false;
        if (v > 200908) {
            Get(file, ShellSection);
            Get(file, StiffeningFactor);
            Get(file, EndMode);
        }
        if (v > 201206)
            Get(file, FullLoading);
        if (v > 201309)
            Get(file, WallLayers);
        if (!OldFittingLists::Read(*this, file, v, false))
            return false;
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
    PutAll(file, {OuterDiameter, WallThickness, WallThickness2, BendRadius, BendAngle, Ovality});
    if (v > 200709) {
        Put(file, ElbowParam8);
        Put(file, ElbowVector);
        if (v > 200808) {
            Put(file, ElbowShape);
            Put(file, ShapeCount);
            PutAll(file, {ShapeParamA, ShapeParamB});
        }
    }
    Put(file, AutoMesh);
    PutAll(file, {MeshSizeFactor, MeshGrowthRatio});
    Put(file, MeshRingCount);
    Put(file, StiffenedEnds);
    if (v > 200709) {
        Put(file, StiffeningFactor);
        Put(file, EndMode);
    }
    WriteOldFittingBlock(*this, file, v, false);
    Put(file, ModelForm);
    Material1.WriteBinary(file, v);
    if (v > 200908) {
        Material2.WriteBinary(file, v);
        Put(file, ShellSection);
        Put(file, LayerCount);
        Put(file, ZoneCount);
        Put(file, ZoneOn);
        PutAll(file, {ZoneSize, FaceParam1});
        if (v > 200911) {
            PutAll(file, {CurrentLoad.TempT, FaceParam2});
            if (v > 201008) {
                Put(file, IntegrationCode);
                Put(file, HookFlag);
                if (v > 201010)
                    Put(file, CurrentLoad.Pressure);
                if (v > 201206)
                    Put(file, FullLoading);
            }
        }
    }
    OldFittingLists::Write(*this, file, v, false);
}

bool TOrvElbow::ReadOldRecord(std::FILE* file, int v)
{
    try {
        GetAll(file, {&OuterDiameter, &WallThickness, &WallThickness2, &BendRadius, &BendAngle, &Ovality});
        if (v > 200709) {
            Get(file, ElbowParam8);
            Get(file, ElbowVector);
            if (v > 200808) {
                Get(file, ElbowShape);
                Get(file, ShapeCount);
                GetAll(file, {&ShapeParamA, &ShapeParamB});
            }
        }
        Get(file, AutoMesh);
        GetAll(file, {&MeshSizeFactor, &MeshGrowthRatio});
        Get(file, MeshRingCount);
        Get(file, StiffenedEnds);
        if (v > 200709) {
            Get(file, StiffeningFactor);
            Get(file, EndMode);
        }
        if (!ReadOldFittingBlock(*this, file, v, false))
            return false;
        Get(file, ModelForm);
        if (!Material1.ReadBinary(file, v))
            return false;
        if (v > 200908) {
            if (!Material2.ReadBinary(file, v))
                return false;
            Get(file, ShellSection);
            Get(file, LayerCount);
            Get(file, ZoneCount);
            Get(file, ZoneOn);
            GetAll(file, {&ZoneSize, &FaceParam1});
            if (v > 200911) {
                GetAll(file, {&CurrentLoad.TempT, &FaceParam2});
                if (v > 201008) {
                    Get(file, IntegrationCode);
                    Get(file, HookFlag);
                    if (v > 201010)
                        Get(file, CurrentLoad.Pressure);
                    if (v > 201206)
                        Get(file, FullLoading);
                }
            }
        }
        const STAC_LOAD1 built = CurrentLoad;
        if (!OldFittingLists::Read(*this, file, v, false))
            return false;
        // The list's first case, with the built-in values the record kept.
        if (!StaticLoads.empty()) {
            CurrentLoad = *StaticLoads.front();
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
    PutAll(file, {WaveInnerDiameter, WaveOuterDiameter, WaveThickness, PipeDiameter, PipeThickness, WaveRadius});
    Put(file, WaveCount);
    Put(file, AutoMesh);
    PutAll(file, {MeshSizeFactor, MeshGrowthRatio});
    Put(file, MeshRingCount);
    Put(file, StiffenedEnds);
    WriteOldFittingBlock(*this, file, v, false);
    Put(file, ModelForm);
    Material1.WriteBinary(file, v);
    Material2.WriteBinary(file, v);
    if (v > 200908) {
        Put(file, ShellSection);
        Put(file, StiffeningFactor);
        Put(file, EndMode);
        if (v > 201206)
            Put(file, FullLoading);
    }
    OldFittingLists::Write(*this, file, v, false);
}

bool TOrvCompense::ReadOldRecord(std::FILE* file, int v)
{
    try {
        GetAll(file, {&WaveInnerDiameter, &WaveOuterDiameter, &WaveThickness, &PipeDiameter, &PipeThickness,
                      &WaveRadius});
        Get(file, WaveCount);
        Get(file, AutoMesh);
        GetAll(file, {&MeshSizeFactor, &MeshGrowthRatio});
        Get(file, MeshRingCount);
        Get(file, StiffenedEnds);
        if (!ReadOldFittingBlock(*this, file, v, false))
            return false;
        Get(file, ModelForm);
        if (!Material1.ReadBinary(file, v) || !Material2.ReadBinary(file, v))
            return false;
        if (v > 200908) {
            Get(file, ShellSection);
            Get(file, StiffeningFactor);
            Get(file, EndMode);
            if (v > 201206)
                Get(file, FullLoading);
        }
        if (!OldFittingLists::Read(*this, file, v, false))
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
    if (v > 201111)
        Put(file, JointType);
    PutAll(file, {Diameter1, Thickness1, JointAngle});
    Put(file, JointParam7);
    Put(file, JointVector);
    Put(file, AutoMesh);
    PutAll(file, {MeshSizeFactor, MeshGrowthRatio});
    Put(file, MeshRingCount);
    Put(file, StiffenedEnds);
    Put(file, ShellSection);
    Put(file, StiffeningFactor);
    Put(file, EndMode);
    WriteOldFittingBlock(*this, file, v, true);
    Put(file, ModelForm);
    Material1.WriteBinary(file, v);
    if (v > 201111)
        Material2.WriteBinary(file, v);
    if (v > 200908) {
        Put(file, ShellSection);
        Put(file, StiffeningFactor);
        Put(file, EndMode);
        if (v > 200911) {
            Material3.WriteBinary(file, v);
            Material5.WriteBinary(file, v);
            Put(file, WeldSeamOn);
            Put(file, ZoneOn);
            Put(file, CurrentLoad.TempT);
            Put(file, FaceParam2);
            Put(file, LayerCount);
            Put(file, ZoneCount);
            Put(file, MeshExtraCount);
            PutAll(file, {ZoneSize, SeamSizeA, SeamSizeB, SeamSizeC, SeamSizeD});
            if (v > 201010)
                Put(file, CurrentLoad.Pressure);
            if (v > 201107) {
                PutAll(file, {Diameter2, Thickness2});
                Put(file, SeamMode);
                PutAll(file, {Side1A, Side1B, Side1Thickness, Side2A, Side2B, Side2Thickness});
            }
        }
    }
    if (v > 201206)
        Put(file, FullLoading);
    OldFittingLists::Write(*this, file, v, true);
}

bool TOrvJoint::ReadOldRecord(std::FILE* file, int v)
{
    try {
        if (v > 201111)
            Get(file, JointType);
        GetAll(file, {&Diameter1, &Thickness1, &JointAngle});
        Get(file, JointParam7);
        Get(file, JointVector);
        Get(file, AutoMesh);
        GetAll(file, {&MeshSizeFactor, &MeshGrowthRatio});
        Get(file, MeshRingCount);
        Get(file, StiffenedEnds);
        Get(file, ShellSection);
        Get(file, StiffeningFactor);
        Get(file, EndMode);
        if (!ReadOldFittingBlock(*this, file, v, true))
            return false;
        Get(file, ModelForm);
        if (!Material1.ReadBinary(file, v))
            return false;
        if (v > 201111 && !Material2.ReadBinary(file, v))
            return false;
        STAC_LOAD1 built = CurrentLoad;
        if (v > 200908) {
            Get(file, ShellSection);
            Get(file, StiffeningFactor);
            Get(file, EndMode);
            if (v > 200911) {
                if (!Material3.ReadBinary(file, v) || !Material5.ReadBinary(file, v))
                    return false;
                Get(file, WeldSeamOn);
                Get(file, ZoneOn);
                Get(file, built.TempT);
                Get(file, FaceParam2);
                Get(file, LayerCount);
                Get(file, ZoneCount);
                Get(file, MeshExtraCount);
                GetAll(file, {&ZoneSize, &SeamSizeA, &SeamSizeB, &SeamSizeC, &SeamSizeD});
                if (v > 201010)
                    Get(file, built.Pressure);
                if (v > 201107) {
                    GetAll(file, {&Diameter2, &Thickness2});
                    Get(file, SeamMode);
                    GetAll(file, {&Side1A, &Side1B, &Side1Thickness, &Side2A, &Side2B, &Side2Thickness});
                }
            }
        }
        if (v > 201206)
            Get(file, FullLoading);
        if (!OldFittingLists::Read(*this, file, v, true))
            return false;
        Side1On = Side1A != 0.0f ? 1 : 0;
        Side2On = Side2A != 0.0f ? 1 : 0;
        if (!StaticLoads.empty())
            CurrentLoad = *StaticLoads.front();
        if (v > 200911)
            CurrentLoad.TempT = built.TempT;
        if (v > 201010)
            CurrentLoad.Pressure = built.Pressure;
    } catch (const CTextError&) {
        return false;
    }
    return true;
}
