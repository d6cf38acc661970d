// The tee's stream record (and its flat record of files up to 201704) and
// its buffer image.
#include <array>

#include "ByteBuffer.h"
#include "FittingLists.h"
#include "OldFittingRecords.h"
#include "OrvTroinik.h"

namespace {
// The type comes from the argument and sets what is written, so changing a field's type changes
// the file format. A value that needs another width must be cast at the call.
template <class T>
void Put(std::FILE* file, const T& value)
{
    WriteFileValue(file, value);
}
// Reads as the field's own type, the counterpart of Put. Both readers wrap these calls in a catch
// of CTextError, which they turn into a false return.
template <class T>
void Get(std::FILE* file, T& value)
{
    value = ReadFileValue<T>(file);
}

// Visits the tee's own values in the order of rows 1 to 3 of its record.
template <class Self, class F>
void VisitHead(Self& t, F&& f)
{
    for (auto* value : {&t.RunOuterDiameter, &t.RunWallThickness, &t.BranchOuterDiameter, &t.BranchWallThickness,
                        &t.BranchSkewAngle})
        f(*value);
    // The one integer among floats. It needs its own call because a braced list takes pointers of
    // a single type, and it must stay between the two lists to keep its place in the record.
    f(t.TeeType);
    for (auto* value : {&t.NeckRadius, &t.NeckHeight, &t.PadWidth, &t.PadThickness, &t.TeeLength1, &t.TeeLength2,
                        &t.TeeLength3, &t.TeeLength4, &t.TeeLength5, &t.TeeLength6, &t.TeeLength7, &t.WeldAngle1,
                        &t.WeldAngle2, &t.BranchLayerThickness, &t.RunLayerThickness, &t.BranchOptionLength,
                        &t.OldWeldSize1, &t.OldWeldSize2, &t.OldWeldValue1, &t.OldWeldValue2})
        f(*value);
}

// Rows 6 to 11.
template <class Self, class F>
void VisitMesh(Self& t, F&& f)
{
    for (auto* value : {&t.WinklerValue1, &t.WinklerValue2, &t.WinklerValue3, &t.WinklerValue4})
        f(*value);
    // These four are of one type and go out in that width. Widening one of them would break the
    // list and the record alike.
    for (auto* value : {&t.ShellSection, &t.HasWeldSeams, &t.HasExtraLayer, &t.BranchOptionFlag})
        f(*value);
    f(t.GrowthRatio);
    f(t.ElementSizeFactor);
    for (auto* value : {&t.CircumferentialDivisions, &t.NeckDivisions, &t.TeeLayerCount1, &t.TeeLayerCount2,
                        &t.TeeLayerCount3, &t.TeeLayerCount4, &t.ExtraLayers})
        f(*value);
    f(t.StiffenedEnds);
    f(t.StiffeningFactor);
    f(t.EndMode);
    f(t.ReinforcementOption);
    f(t.TeeExtraValue1);
    f(t.TeeExtraValue2);
    f(t.BranchDirection);
    f(t.RunDirection);
}

// Fixes the order of the materials for the stream, the buffer and the size count. The pointers are
// const when the tee is, so the same list serves writers and readers.
template <class Self>
auto MaterialsOf(Self& t)
{
    return std::array{&t.WallMaterial, &t.BranchMaterial, &t.PadMaterial, &t.WeldMaterial, &t.LayerMaterial};
}
} // namespace

// The order is head, seams, materials, mesh, base element, load lists, tail, and ReadFromStream
// must follow it step by step, since nothing in the record marks where a part begins.
void TOrvTroinik::WriteToStream(std::FILE* file, int v) const
{
    // The older layout differs throughout, not just at its end, so it has a writer of its own.
    if (v <= 201704) {
        WriteOldRecord(file, v);
        return;
    }
    const auto put = [file](const auto& value) { Put(file, value); };
    VisitHead(*this, put);
    // Older versions have no place for seams; their readers rebuild them from the old weld values,
    // which VisitHead has written already.
    if (v > 201910)
        for (const CTrnShov& seam : Seams)
            seam.WriteToStream(file);
    for (const CMaterialIso* material : MaterialsOf(*this))
        material->WriteBinary(file, v);
    VisitMesh(*this, put);
    // The base element follows the tee's values here, whereas in the buffer image it comes first.
    TOrvElement::WriteToStream(file, v);
    FittingLists::Write(*this, ModelLoad, file, v);
    WriteTail(file, v);
}

// On failure it returns false and leaves the tee partly overwritten, so the caller must not go on
// using its values. Exceptions other than CTextError pass through.
bool TOrvTroinik::ReadFromStream(std::FILE* file, int v)
{
    if (v <= 201704)
        return ReadOldRecord(file, v);
    try {
        const auto get = [file](auto& value) { Get(file, value); };
        VisitHead(*this, get);
        if (v > 201910) {
            for (CTrnShov& seam : Seams)
                if (!seam.ReadFromStream(file))
                    return false;
        } else {
            // Works on the old weld values that VisitHead has just read, so it cannot move above
            // that call.
            DeriveSeams();
        }
        for (CMaterialIso* material : MaterialsOf(*this))
            if (!material->ReadBinary(file, v))
                return false;
        VisitMesh(*this, get);
        // The order of the two calls is the order in the file; if the base element fails, the
        // lists are not tried.
        if (!TOrvElement::ReadFromStream(file, v) || !FittingLists::Read(*this, ModelLoad, file, v))
            return false;
        // Files before 201811 kept other meanings in these two.
        if (v <= 201810) {
            // Cleared only after VisitMesh has read them: the two values still take up room in the
            // file and must be consumed to keep the position right.
            TeeExtraValue1 = 0.0f;
            TeeExtraValue2 = 0.0f;
        }
        ReadTail(file, v);
        // Comes last because it walks the constraint equations of the models, which must be in
        // place by then. Only tees of type 1 from versions up to 202405 get the groups.
        if (v <= 202405 && TeeType == 1)
            AddPadRenumberGroups();
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

// Each newer version only adds values to the older ones, so the conditions nest, each implying
// those around it. Version 201011, for example, goes as far as the pressure and stops before
// BranchOptionFlag. ReadOldRecord repeats the same nesting, and the two must change together.
void TOrvTroinik::WriteOldRecord(std::FILE* file, int v) const
{
    for (const float value : {RunOuterDiameter, RunWallThickness, BranchOuterDiameter, BranchWallThickness,
                              BranchSkewAngle})
        Put(file, value);
    Put(file, TeeType);
    for (const float value : {NeckRadius, NeckHeight, PadWidth, PadThickness})
        Put(file, value);
    if (v > 200709) {
        // The same two values are written again further down for every version. Both places belong
        // to the layout, so neither can be dropped.
        Put(file, TeeExtraValue1);
        Put(file, TeeExtraValue2);
        Put(file, RunDirection);
    }
    WriteOldFittingBlock(*this, file, v, false);
    WallMaterial.WriteBinary(file, v);
    BranchMaterial.WriteBinary(file, v);
    PadMaterial.WriteBinary(file, v);
    Put(file, AutoMesh);
    // A single byte that can say only whether the option is 1. An option of 2 goes out as 0 here,
    // and versions above 200902 also carry the full number later on.
    Put(file, static_cast<std::uint8_t>(ReinforcementOption == 1 ? 1 : 0));
    Put(file, ModelForm);
    Put(file, ShellSection);
    Put(file, GrowthRatio);
    Put(file, ElementSizeFactor);
    // Only the second and fourth layer counts have a place here. The third joins above 200902 and
    // the first above 201504.
    for (const std::int32_t value : {CircumferentialDivisions, NeckDivisions, TeeLayerCount2, TeeLayerCount4})
        Put(file, value);
    Put(file, StiffenedEnds);
    if (v > 200707) {
        Put(file, StiffeningFactor);
        Put(file, EndMode);
    }
    Put(file, TeeExtraValue1);
    Put(file, TeeExtraValue2);
    if (v > 200902) {
        Put(file, HasWeldSeams);
        WeldMaterial.WriteBinary(file, v);
        LayerMaterial.WriteBinary(file, v);
        for (const std::int32_t value : {ReinforcementOption, TeeLayerCount3, ExtraLayers})
            Put(file, value);
        for (const float value : {WeldAngle1, WeldAngle2, RunLayerThickness, BranchLayerThickness, WinklerValue1,
                                  WinklerValue3})
            Put(file, value);
        if (v > 200911) {
            Put(file, HasExtraLayer);
            // The temperature and, further in, the pressure are stored apart from the load lists,
            // which is why the reader has to set them aside.
            for (const float value : {ModelLoad.TempT, WinklerValue2, WinklerValue4})
                Put(file, value);
            if (v > 201008) {
                Put(file, IntegrationCode);
                Put(file, HookFlag);
                Put(file, BranchDirection);
                if (v > 201010)
                    Put(file, ModelLoad.Pressure);
                if (v > 201103) {
                    Put(file, BranchOptionFlag);
                    Put(file, BranchOptionLength);
                    if (v > 201111) {
                        Put(file, AxisX);
                        Put(file, AxisY);
                        Put(file, AxisZ);
                        if (v > 201206) {
                            Put(file, FullLoading);
                            // Versions 201207 to 201211 match neither branch and store no lengths
                            // at this point. The windows reach only to TeeLength5; the last two
                            // lengths are stored from 201301 on.
                            if (v >= 201212 && v <= 201300) {
                                // Three overlapping windows of three lengths.
                                for (const TOrvTriple& window :
                                     {TOrvTriple{{TeeLength1, TeeLength2, TeeLength3}},
                                      TOrvTriple{{TeeLength2, TeeLength3, TeeLength4}},
                                      TOrvTriple{{TeeLength3, TeeLength4, TeeLength5}}})
                                    Put(file, window);
                            } else if (v > 201300) {
                                for (const float value : {TeeLength1, TeeLength2, TeeLength3, TeeLength4, TeeLength5,
                                                          TeeLength6, TeeLength7})
                                    Put(file, value);
                                if (v > 201504) {
                                    for (const float value : {OldWeldSize1, OldWeldSize2, OldWeldValue1, OldWeldValue2})
                                        Put(file, value);
                                    Put(file, TeeLayerCount1);
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    // The lists close the record in every version, whichever of the nested parts were written.
    OldFittingLists::Write(*this, file, v, false);
}

// A value that the version does not hold keeps what the tee had before the call, so the result for
// old files depends on the tee's starting state. A failed read leaves it partly filled.
bool TOrvTroinik::ReadOldRecord(std::FILE* file, int v)
{
    try {
        for (float* value : {&RunOuterDiameter, &RunWallThickness, &BranchOuterDiameter, &BranchWallThickness,
                             &BranchSkewAngle})
            Get(file, *value);
        Get(file, TeeType);
        for (float* value : {&NeckRadius, &NeckHeight, &PadWidth, &PadThickness})
            Get(file, *value);
        if (v > 200709) {
            Get(file, TeeExtraValue1);
            Get(file, TeeExtraValue2);
            Get(file, RunDirection);
        }
        if (!ReadOldFittingBlock(*this, file, v, false))
            return false;
        if (!WallMaterial.ReadBinary(file, v) || !BranchMaterial.ReadBinary(file, v) ||
            !PadMaterial.ReadBinary(file, v))
            return false;
        Get(file, AutoMesh);
        // Reads one byte and widens it. Get would take the field's four bytes and shift everything
        // after it.
        ReinforcementOption = ReadFileValue<std::uint8_t>(file);
        Get(file, ModelForm);
        Get(file, ShellSection);
        Get(file, GrowthRatio);
        Get(file, ElementSizeFactor);
        for (std::int32_t* value : {&CircumferentialDivisions, &NeckDivisions, &TeeLayerCount2, &TeeLayerCount4})
            Get(file, *value);
        Get(file, StiffenedEnds);
        if (v > 200707) {
            Get(file, StiffeningFactor);
            Get(file, EndMode);
        }
        Get(file, TeeExtraValue1);
        Get(file, TeeExtraValue2);
        // Temperature and pressure are read into this copy because ModelLoad itself may be
        // replaced by the first static load once the lists are in.
        STAC_LOAD3 built = ModelLoad;
        if (v > 200902) {
            Get(file, HasWeldSeams);
            if (!WeldMaterial.ReadBinary(file, v) || !LayerMaterial.ReadBinary(file, v))
                return false;
            // Replaces the option taken from the single byte above, so newer files recover values
            // other than 0 and 1.
            for (std::int32_t* value : {&ReinforcementOption, &TeeLayerCount3, &ExtraLayers})
                Get(file, *value);
            for (float* value : {&WeldAngle1, &WeldAngle2, &RunLayerThickness, &BranchLayerThickness, &WinklerValue1,
                                 &WinklerValue3})
                Get(file, *value);
            if (v > 200911) {
                Get(file, HasExtraLayer);
                for (float* value : {&built.TempT, &WinklerValue2, &WinklerValue4})
                    Get(file, *value);
                if (v > 201008) {
                    Get(file, IntegrationCode);
                    Get(file, HookFlag);
                    Get(file, BranchDirection);
                    if (v > 201010)
                        Get(file, built.Pressure);
                    if (v > 201103) {
                        Get(file, BranchOptionFlag);
                        Get(file, BranchOptionLength);
                        if (v > 201111) {
                            Get(file, AxisX);
                            Get(file, AxisY);
                            Get(file, AxisZ);
                            if (v > 201206) {
                                Get(file, FullLoading);
                                if (v >= 201212 && v <= 201300) {
                                    float* const* lengths = Lengths();
                                    for (int w = 0; w < 3; ++w) {
                                        const auto window = ReadFileValue<TOrvTriple>(file);
                                        // Window w covers lengths w to w + 2, so the last one
                                        // fills TeeLength3 to TeeLength5. TeeLength3 lies in all
                                        // three windows and keeps the value from the last.
                                        for (int k = 0; k < 3; ++k)
                                            *lengths[w + k] = window.v[k];
                                    }
                                } else if (v > 201300) {
                                    for (float* value : {&TeeLength1, &TeeLength2, &TeeLength3, &TeeLength4, &TeeLength5,
                                                         &TeeLength6, &TeeLength7})
                                        Get(file, *value);
                                    if (v > 201504) {
                                        for (float* value :
                                             {&OldWeldSize1, &OldWeldSize2, &OldWeldValue1, &OldWeldValue2})
                                            Get(file, *value);
                                        Get(file, TeeLayerCount1);
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        if (!OldFittingLists::Read(*this, file, v, false))
            return false;
        // Without static loads the tee keeps its present ModelLoad, and the separately stored
        // values below are still applied to it.
        if (!StaticLoads.empty())
            ModelLoad = *StaticLoads.front();
        // The limits match those of the reads above, so only values that came from the file
        // override the load. For version 201005 the temperature is taken from the record, while
        // the pressure stays that of the first static load.
        if (v > 200911)
            ModelLoad.TempT = built.TempT;
        if (v > 201010)
            ModelLoad.Pressure = built.Pressure;
    } catch (const CTextError&) {
        return false;
    }
    // Whatever the record held in these two is dropped, as in ReadFromStream for versions up to
    // 201810; they were read only to keep the position.
    TeeExtraValue1 = 0.0f;
    TeeExtraValue2 = 0.0f;
    // The old weld values come from the file only above 201504. For earlier versions the seams
    // follow from what the tee already held, which for a new tee is zero.
    DeriveSeams();
    return true;
}

// ------------------------------------------------------------ buffer image

std::int32_t TOrvTroinik::GetPackedSize() const
{
    // The table entry has to cover what PackToBuffer writes besides the base and the materials,
    // that is both visited groups and the seams. It is not computed from the visitors, so a field
    // added there calls for a look at this entry too.
    std::int32_t size = TOrvElement::GetPackedSize() + static_cast<std::int32_t>(kOrvClassSize[FittingTee]);
    for (const CMaterialIso* material : MaterialsOf(*this))
        size += material->GetPackedSize();
    return size;
}

// The image carries no version, so its layout has no conditions and the seams are written every
// time. The order is base, head, seams, materials, mesh; the load lists and the tail of the stream
// record are not added here.
void TOrvTroinik::PackToBuffer(CByteBuffer& buffer) const
{
    TOrvElement::PackToBuffer(buffer);
    const auto put = [&buffer](const auto& value) { buffer.Write(value); };
    VisitHead(*this, put);
    for (const CTrnShov& seam : Seams)
        seam.PackToBuffer(buffer);
    for (const CMaterialIso* material : MaterialsOf(*this))
        material->PackToBuffer(buffer);
    VisitMesh(*this, put);
}

// Must take the parts in exactly the order of PackToBuffer. The seams are read as stored, so
// DeriveSeams is not needed.
void TOrvTroinik::UnpackFromBuffer(CByteBuffer& buffer)
{
    TOrvElement::UnpackFromBuffer(buffer);
    const auto get = [&buffer](auto& value) { buffer.Read(value); };
    VisitHead(*this, get);
    for (CTrnShov& seam : Seams)
        seam.UnpackFromBuffer(buffer);
    for (CMaterialIso* material : MaterialsOf(*this))
        material->UnpackFromBuffer(buffer);
    VisitMesh(*this, get);
}
