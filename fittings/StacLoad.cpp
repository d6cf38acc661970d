/*
 * Holds the loads of fittings with one, two or three ends, and the seismic sets made of many such
 * loads, and moves them to and from files and memory buffers. A static load is a common part
 * followed by its end components, and the combined type runs the two in that order in both
 * directions. File layouts depend on the version passed in, while the buffer layout is fixed. File
 * readers turn a CTextError into false, whereas the set's buffer reader throws. Each writer and
 * its reader must change together, since the images carry no field marks.
 */
#include "StacLoad.h"

#include "ByteBuffer.h"
#include "FileBlocks.h"
#include "NumberFields.h"
#include "TextError.h"

namespace {
const char RangeText[] = "Нарушение дипазона";

// The value's raw bytes are written, so T must be a plain type without pointers, and its size and
// byte order become part of the file format.
template <class T>
void Put(std::FILE* file, const T& value)
{
    WriteFileBlock(file, &value, sizeof value);
}

template <class T>
void Get(std::FILE* file, T& value)
{
    ReadFileBlock(file, &value, sizeof value);
}
} // namespace

template <int Ends>
void TFittingEndLoads<Ends>::Round(int decimals)
{
    for (float& component : Components)
        component = RoundFloat(component, decimals);
}

// There is no version here: all the components are read, unlike the file image, which may leave
// out the first two of an end.
template <int Ends>
void TFittingEndLoads<Ends>::UnpackFromBuffer(CByteBuffer& buffer)
{
    for (float& component : Components)
        buffer.Read(component);
}

template <int Ends>
void TFittingEndLoads<Ends>::PackToBuffer(CByteBuffer& buffer) const
{
    for (const float component : Components)
        buffer.Write(component);
}

template <int Ends>
void TFittingEndLoads<Ends>::WriteToStream(std::FILE* file, int version) const
{
    for (int end = 0; end < Ends; ++end) {
        const float* c = End(end);
        // Three-ended fittings store all six components from version 201712, the others only from
        // 202505; before that, components 0 and 1 are left out. At version 202001 three ends take
        // 18 floats and two ends take 8.
        const int first = Ends == 3 ? (version >= 201712 ? 0 : 2) : (version >= 202505 ? 0 : 2);
        for (int k = first; k < 6; ++k)
            Put(file, c[k]);
    }
}

template <int Ends>
bool TFittingEndLoads<Ends>::ReadFromStream(std::FILE* file, int version)
{
    try {
        for (int end = 0; end < Ends; ++end) {
            float* c = End(end);
            // This choice must match the writer's exactly, or every later value shifts. For older
            // versions components 0 and 1 are not touched and keep what the object held before the
            // call.
            const int first = Ends == 3 ? (version >= 201712 ? 0 : 2) : (version >= 202505 ? 0 : 2);
            for (int k = first; k < 6; ++k)
                Get(file, c[k]);
        }
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

// Floats are compared through SameFloat and not bit by bit, and the first difference settles the
// answer.
template <int Ends>
bool TFittingEndLoads<Ends>::Equals(const TFittingEndLoads& other) const
{
    for (int k = 0; k < 6 * Ends; ++k)
        if (!SameFloat(Components[k], other.Components[k]))
            return false;
    return true;
}

// The template bodies live in this source file, so other sources can link only against the end
// counts instantiated here. A new count needs its own line.
template struct TFittingEndLoads<1>;
template struct TFittingEndLoads<2>;
template struct TFittingEndLoads<3>;

// Each output is the mean of the two ends, for components 2 to 5: 10 and 20 give 15. Components 0
// and 1 take no part.
void LOAD2::GetEndMeans(float& axial, float& inPlane, float& torsionOrOut, float& outOrTorsion) const
{
    const float* a = End(0);
    const float* b = End(1);
    axial = (a[2] + b[2]) * 0.5f;
    inPlane = (a[3] + b[3]) * 0.5f;
    torsionOrOut = (a[4] + b[4]) * 0.5f;
    outOrTorsion = (a[5] + b[5]) * 0.5f;
}

// The first four outputs are half the difference of ends 0 and 1, so a value equal at both cancels
// and 10 against -10 gives 10. The last four come from end 2 unhalved, and its components 0 and 2
// are not passed on.
void LOAD3::SplitRunAndBranch(float out[8]) const
{
    const float* a = End(0);
    const float* b = End(1);
    const float* c = End(2);
    for (int k = 0; k < 4; ++k)
        out[k] = (a[2 + k] - b[2 + k]) * 0.5f;
    out[4] = c[1];
    out[5] = c[3];
    out[6] = c[4];
    out[7] = c[5];
}

STAC_LOAD& STAC_LOAD::operator=(const STAC_LOAD& other)
{
    StageCode = other.StageCode;
    Name = other.Name;
    Pressure = other.Pressure;
    TempTX = other.TempTX;
    TempT = other.TempT;
    Temperature = other.Temperature;
    FactorSource = other.FactorSource;
    GroupIndex = other.GroupIndex;
    return *this;
}

// An unlisted code gives an empty text, so the result is never null.
const char* STAC_LOAD::GetStageCaption() const
{
    switch (StageCode) {
    case 1:
        return "Этап 1";
    case 2:
        return "Этап 2";
    case 3:
        return "Этап 3";
    case 4:
        return "Этап 4";
    case 11:
        return "Испытания";
    case 21:
        return "Этап 2 (фиктивная т-ра)";
    case 22:
        return "Этап 2 (полная т-ра)";
    case 31:
        return "1-ый доп. режим";
    case 32:
        return "2-ой доп. режим";
    case 33:
        return "3-ий доп. режим";
    default:
        return "";
    }
}

// Fields are added in version steps, each behind its own test. Version 201911 ends with TempTX,
// and TempTE and the name follow from 202111. A new field needs a new test here and the same one
// in ReadFromStream.
void STAC_LOAD::WriteToStream(std::FILE* file, int version) const
{
    Put(file, StageCode);
    Put(file, Pressure);
    Put(file, TempT);
    Put(file, Temperature);
    if (version >= 201808) {
        Put(file, FactorSource);
        Put(file, GroupIndex);
    }
    if (version >= 201911)
        Put(file, TempTX);
    if (version >= 202111) {
        Put(file, TempTE);
        const std::int32_t length = static_cast<std::int32_t>(Name.size());
        Put(file, length);
        WriteFileBlock(file, Name.data(), Name.size());
    }
}

// Fields that the version does not store keep their former values, and after false the fields
// already read hold new ones. Start from a fresh object if that matters.
bool STAC_LOAD::ReadFromStream(std::FILE* file, int version)
{
    try {
        Get(file, StageCode);
        Get(file, Pressure);
        Get(file, TempT);
        Get(file, Temperature);
        if (version >= 201808) {
            Get(file, FactorSource);
            Get(file, GroupIndex);
        }
        if (version >= 201911)
            Get(file, TempTX);
        if (version >= 202111) {
            Get(file, TempTE);
            std::int32_t length = 0;
            Get(file, length);
            // The length from the file is tested before it sizes the string, so a damaged one
            // gives false instead of a huge allocation.
            if (!StreamCanHold(file, length, 1))
                return false;
            std::string name(static_cast<std::size_t>(length), '\0');
            ReadFileBlock(file, name.data(), name.size());
            // The name ends at its first zero byte, even when the stored length is greater.
            Name = name.c_str();
        }
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

// The order is that of PackToBuffer. No version is consulted, so both sides of the exchange must
// agree on the full set of fields.
void STAC_LOAD::UnpackFromBuffer(CByteBuffer& buffer)
{
    buffer.Read(StageCode);
    buffer.Read(Pressure);
    buffer.Read(TempT);
    buffer.Read(Temperature);
    buffer.Read(FactorSource);
    buffer.Read(GroupIndex);
    buffer.Read(TempTX);
    buffer.Read(TempTE);
    buffer.ReadString(Name);
}

void STAC_LOAD::PackToBuffer(CByteBuffer& buffer) const
{
    buffer.Write(StageCode);
    buffer.Write(Pressure);
    buffer.Write(TempT);
    buffer.Write(Temperature);
    buffer.Write(FactorSource);
    buffer.Write(GroupIndex);
    buffer.Write(TempTX);
    buffer.Write(TempTE);
    buffer.WriteString(Name);
}

// Only these two values follow the factor; TempT, TempTX and TempTE stay as they are.
void STAC_LOAD::Scale(float factor)
{
    Pressure *= factor;
    Temperature *= factor;
}

bool STAC_LOAD::Equals(const STAC_LOAD& other) const
{
    return StageCode == other.StageCode && FactorSource == other.FactorSource && GroupIndex == other.GroupIndex &&
           SameFloat(Pressure, other.Pressure) && SameFloat(TempTX, other.TempTX) && SameFloat(TempT, other.TempT) &&
           SameFloat(Temperature, other.Temperature);
}

template <class Ends>
void TStacLoadEnds<Ends>::WriteToStream(std::FILE* file, int version) const
{
    STAC_LOAD::WriteToStream(file, version);
    Ends::WriteToStream(file, version);
}

// The end components are read only if the common part succeeded, because after a failure the file
// position no longer points at them.
template <class Ends>
bool TStacLoadEnds<Ends>::ReadFromStream(std::FILE* file, int version)
{
    return STAC_LOAD::ReadFromStream(file, version) && Ends::ReadFromStream(file, version);
}

template <class Ends>
void TStacLoadEnds<Ends>::UnpackFromBuffer(CByteBuffer& buffer)
{
    STAC_LOAD::UnpackFromBuffer(buffer);
    Ends::UnpackFromBuffer(buffer);
}

template <class Ends>
void TStacLoadEnds<Ends>::PackToBuffer(CByteBuffer& buffer) const
{
    STAC_LOAD::PackToBuffer(buffer);
    Ends::PackToBuffer(buffer);
}

template <class Ends>
void TStacLoadEnds<Ends>::Scale(float factor)
{
    STAC_LOAD::Scale(factor);
    // Components belongs to a base that depends on the template parameter, so without this-> the
    // name would not be found.
    for (float& component : this->Components)
        component *= factor;
}

template struct TStacLoadEnds<LOAD1>;
template struct TStacLoadEnds<LOAD2>;
template struct TStacLoadEnds<LOAD3>;

// Negative indexes and those at or past the count throw, so with three items only 0 to 2 pass.
template <class Item, class Work>
const Item& TSeismLoadSet<Item, Work>::GetItem(int index) const
{
    if (index < 0 || index >= GetCount())
        ThrowText(RangeText);
    return Items[static_cast<std::size_t>(index)];
}

// The items come first as one block, then the values as another. The reader takes exactly count of
// each, so Items and Values must have equal lengths.
template <class Item, class Work>
void TSeismLoadSet<Item, Work>::WriteToStream(std::FILE* file, int version) const
{
    Put(file, ActionNumber);
    Put(file, ActionKind);
    const std::int32_t count = GetCount();
    Put(file, count);
    for (const Item& item : Items)
        item.WriteToStream(file, version);
    for (const float value : Values)
        Put(file, value);
}

template <class Item, class Work>
bool TSeismLoadSet<Item, Work>::ReadFromStream(std::FILE* file, int version)
{
    try {
        Get(file, ActionNumber);
        Get(file, ActionKind);
        std::int32_t count = 0;
        // The count is tested against the file before the vectors are sized. An item of three ends
        // needs at least 4 + 16 * 3 = 52 bytes, the 4 being its entry in Values, so 100 items need
        // 5200.
        Get(file, count);
        // The smallest item a version writes: four components an end.
        if (!StreamCanHold(file, count, 4 + 16 * Item::EndCount))
            return false;
        // The old items are replaced by new ones, so components that an older version lacks do not
        // carry over from the previous contents.
        Items.assign(static_cast<std::size_t>(count), Item());
        Values.assign(static_cast<std::size_t>(count), 0.0f);
        for (Item& item : Items)
            if (!item.ReadFromStream(file, version))
                return false;
        for (float& value : Values)
            Get(file, value);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

template <class Item, class Work>
void TSeismLoadSet<Item, Work>::UnpackFromBuffer(CByteBuffer& buffer)
{
    buffer.Read(ActionNumber);
    buffer.Read(ActionKind);
    std::int32_t count = 0;
    buffer.Read(count);
    // A buffer item has six floats an end, so two ends need 4 + 48 = 52 bytes with the value. The
    // product is formed in 64 bits because a large count would overflow 32.
    if (count < 0 || static_cast<std::int64_t>(count) * (4 + 24 * Item::EndCount) > buffer.GetRemaining())
        ThrowText("Не достаточная длина буфера");
    // Reading into local vectors keeps the old Items and Values if a read throws, although
    // ActionNumber and ActionKind have been replaced by then.
    std::vector<Item> items(static_cast<std::size_t>(count));
    std::vector<float> values(static_cast<std::size_t>(count));
    for (Item& item : items)
        item.UnpackFromBuffer(buffer);
    for (float& value : values)
        buffer.Read(value);
    Items = std::move(items);
    Values = std::move(values);
}

template <class Item, class Work>
void TSeismLoadSet<Item, Work>::PackToBuffer(CByteBuffer& buffer) const
{
    buffer.Write(ActionNumber);
    buffer.Write(ActionKind);
    // The count must go out as 32 bits, since UnpackFromBuffer reads it as such.
    buffer.Write(GetCount());
    for (const Item& item : Items)
        item.PackToBuffer(buffer);
    for (const float value : Values)
        buffer.Write(value);
}

// The set has one WorkLoad, and every call overwrites it and returns a reference to it. Use or
// copy the result before asking for the next item; two references from the same set show the same
// load. A bad index throws in GetItem before WorkLoad changes.
template <class Item, class Work>
STAC_LOAD& TSeismLoadSet<Item, Work>::GetItemLoad(int index)
{
    WorkLoad = GetItem(index);
    // The action's number stands in as the stage code, set after the assignment so that the
    // assignment cannot replace it.
    WorkLoad.StageCode = ActionNumber;
    return WorkLoad;
}

// Each pair joins an end type with the static load of the same number of ends, which the
// assignment in GetItemLoad relies on.
template struct TSeismLoadSet<LOAD1, STAC_LOAD1>;
template struct TSeismLoadSet<LOAD2, STAC_LOAD2>;
template struct TSeismLoadSet<LOAD3, STAC_LOAD3>;
