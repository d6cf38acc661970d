// The base record of a fitting: its defaults, its places, its file and
// buffer forms, the tail of every fitting record, and the parameter copy and
// comparison the parameter dialog relies on.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <type_traits>

#include "ByteBuffer.h"
#include "FileBlocks.h"
#include "FittingSettingsBlock.h"
#include "GridModel.h"
#include "OrvElement.h"
#include "TextError.h"

namespace {
// One text covers the failures ReadTail detects or catches, so the message does not tell which
// part of the tail was bad.
const char TailReadText[] = "Ошибка при чтении файла";

// The value goes out as its raw bytes, so the declared type of a field fixes its width in the
// file. Changing that type changes the format on both sides.
template <class T>
void Put(std::FILE* file, const T& value)
{
    WriteFileBlock(file, &value, sizeof value);
}

// Reads exactly the size of the target's type, so it has to be the type Put was given at the same
// spot. The readers below turn a CTextError raised on the way into a failed read.
template <class T>
void Get(std::FILE* file, T& value)
{
    ReadFileBlock(file, &value, sizeof value);
}

// The places of one run of 4-byte fields from first to last.
std::vector<int> Run(int first, int last)
{
    // Both ends are included: Run(220, 264) gives 12 places, Run(300, 328) gives 8.
    std::vector<int> places;
    for (int offset = first; offset <= last; offset += 4)
        places.push_back(offset);
    return places;
}

// The places that the copy copies and the comparison compares.
const std::vector<int>& CopiedPlaces()
{
    // Built on first use and kept. CopyParams and ParamsDiffer both walk this one list, so a place
    // added here is copied and compared alike. Each offset must be known to PlaceOf, because
    // neither caller tests for null.
    static const std::vector<int> places = [] {
        std::vector<int> list;
        // Steps 64 to 332 make 68 places, 67 without 112. That place, like 336, 520, 524, 548,
        // 560, 572 and 608, which are packed too, stays as the target has it.
        for (int offset = 64; offset <= 332; offset += 4)
            if (offset != 112)
                list.push_back(offset);
        for (int offset = 360; offset <= 492; offset += 4)
            list.push_back(offset);
        // These are listed singly because one-byte places such as 604 and 605 sit side by side and
        // do not fit a step of 4.
        for (const int offset : {528, 532, 545, 604, 605, 540, 544, 584, 588})
            list.push_back(offset);
        return list;
    }();
    return places;
}

// The form options every fitting file carries, through one instance (the
// fitting's own copy takes no part).
CFormOptions& SharedFormOptions()
{
    // Being static, it outlives each fitting: what ReadTail last read into it is what later
    // WriteTail calls put out, whichever fitting they are called on.
    static CFormOptions shared;
    return shared;
}

// Tells ParamsDiffer which 4-byte places to compare as integers; the others go through SameFloat.
// A new integer place has to be added here too: the integers 1 and 2 seen as floats are about
// 1.4e-45 and 2.8e-45, far too close for a comparison with any tolerance.
bool IsIntPlace(int offset)
{
    for (const int place : {64, 100, 292, 296, 420, 432, 520, 524, 532, 540, 584, 592, 600, 608})
        if (place == offset)
            return true;
    return false;
}
} // namespace

// ------------------------------------------------------------ history

void TOrvTHistory::Write(std::FILE* file, int version) const
{
    // Later versions store the points row by row, with the count after SROK and Polymer. The older
    // form stores the count first, then SROK, then three columns, and has no room for Polymer.
    // Read mirrors both.
    if (version > 201704) {
        Put(file, SROK);
        Put(file, Polymer);
        Put(file, GetPointCount());
        for (const TOrvTHistoryPoint& point : Points) {
            Put(file, point.Value);
            Put(file, point.Count);
            Put(file, point.Code);
        }
        return;
    }
    // The column form keeps at most ten points.
    const std::int32_t count = GetPointCount() < 10 ? GetPointCount() : 10;
    Put(file, count);
    Put(file, SROK);
    // With 14 points in memory only the first ten reach this form; the stored count is 10, so the
    // file stays consistent.
    for (int i = 0; i < count; ++i)
        Put(file, Points[static_cast<std::size_t>(i)].Value);
    for (int i = 0; i < count; ++i)
        Put(file, Points[static_cast<std::size_t>(i)].Count);
    for (int i = 0; i < count; ++i)
        Put(file, Points[static_cast<std::size_t>(i)].Code);
}

bool TOrvTHistory::Read(std::FILE* file, int version)
{
    // Points are appended to those already there, so a fresh result needs an empty history. A
    // refused count returns false with the earlier points untouched, while a CTextError empties
    // the whole list.
    try {
        std::int32_t count = 0;
        if (version > 201704) {
            Get(file, SROK);
            Get(file, Polymer);
            Get(file, count);
            // A point takes 12 bytes, three fields of 4, so a count of 100 asks for 1200 bytes.
            // Testing this before the loop stops a damaged count from growing the list.
            if (!StreamCanHold(file, count, 12))
                return false;
            for (std::int32_t i = 0; i < count; ++i) {
                TOrvTHistoryPoint point;
                Get(file, point.Value);
                Get(file, point.Count);
                Get(file, point.Code);
                Points.push_back(point);
            }
            return true;
        }
        Get(file, count);
        // The writer puts at most ten points here, so a larger count means damage. A negative one
        // has to be refused before the cast below turns it into a huge size.
        if (count < 0 || count > 10)
            return false;
        Get(file, SROK);
        // The columns are gathered apart, because a point is complete only after the third one;
        // then all of them join Points at once.
        std::vector<TOrvTHistoryPoint> read(static_cast<std::size_t>(count));
        for (auto& point : read)
            Get(file, point.Value);
        for (auto& point : read)
            Get(file, point.Count);
        for (auto& point : read)
            Get(file, point.Code);
        Points.insert(Points.end(), read.begin(), read.end());
    } catch (const CTextError&) {
        Points.clear();
        return false;
    }
    return true;
}

// ------------------------------------------------------------ places

TOrvElement::TOrvElement()
{
    THistory.Init();
}

void TOrvElement::SetTitle(const char* text)
{
    // Clearing the whole array first leaves zeros behind the text. ParamsDiffer compares every
    // byte of the title and PackToBuffer writes every byte, so old remains would count as a
    // difference. It also means text must not point into Title itself. Null gives an empty title.
    std::memset(Title, 0, sizeof Title);
    if (text != nullptr)
        std::strncpy(Title, text, sizeof Title - 1);
}

// Maps a place number to the member that holds it and to that member's size. The number is a key,
// not an offset into this class, so members may be laid out freely. An unknown number gives null
// and size 0, which the callers here do not test for. Two parameters with the same place would not
// compile, as they would make duplicate cases.
const void* TOrvElement::PlaceOf(int offset, int& size) const
{
#define ORV_PLACE_CASE(type, name, place, def)                                                                         \
    case place:                                                                                                        \
        size = static_cast<int>(sizeof(type));                                                                         \
        return &name;
    switch (offset) {
        ORV_BASE_PARAMS(ORV_PLACE_CASE)
    case 16:
        size = 4;
        return &NormCode;
    case 20:
        size = 4;
        return &NormOption;
    default:
        size = 0;
        return nullptr;
    }
#undef ORV_PLACE_CASE
}

void* TOrvElement::PlaceOf(int offset, int& size)
{
    // The cast to const picks the other overload; without it the method would call itself without
    // end. Removing const afterwards is valid because this object is not const here.
    return const_cast<void*>(static_cast<const TOrvElement*>(this)->PlaceOf(offset, size));
}

void TOrvElement::FillImage(TOrvBaseImage& image) const
{
    // Whatever is not set below stays zero, including the load lists and the operation table that
    // RunDialog fills in later. Of the seismic values only the count goes into the image.
    std::memset(&image, 0, sizeof image);
    image.NormCode = NormCode;
    image.NormOption = NormOption;
    std::memcpy(image.Title, Title, sizeof Title);
#define ORV_FILL(type, name, place, def) image.name = name;
    ORV_BASE_PARAMS(ORV_FILL)
#undef ORV_FILL
    image.SeismicValues.Count = GetSeismValueCount();
}

void TOrvElement::TakeImage(const TOrvBaseImage& image)
{
    // Takes back the title, the two norm fields and the listed parameters. Seismic values, load
    // lists and calculation options are left alone, which is why CopyOf assigns the fitting to the
    // copy before calling this.
    NormCode = image.NormCode;
    NormOption = image.NormOption;
    std::memcpy(Title, image.Title, sizeof Title);
    // The bytes may have been changed outside this class, so the end of the string is forced.
    Title[sizeof Title - 1] = '\0';
#define ORV_TAKE(type, name, place, def) name = image.name;
    ORV_BASE_PARAMS(ORV_TAKE)
#undef ORV_TAKE
}

namespace {
// A braced list at the call matches this overload exactly, so no vector is built for it. The order
// of the list is the order in the file.
void PutPlaces(std::FILE* file, const TOrvElement& fitting, std::initializer_list<int> places)
{
    for (const int offset : places) {
        int size = 0;
        const void* place = fitting.PlaceOf(offset, size);
        WriteFileBlock(file, place, static_cast<std::size_t>(size));
    }
}

void PutPlaces(std::FILE* file, const TOrvElement& fitting, const std::vector<int>& places)
{
    for (const int offset : places) {
        int size = 0;
        const void* place = fitting.PlaceOf(offset, size);
        WriteFileBlock(file, place, static_cast<std::size_t>(size));
    }
}

template <class List>
void GetPlaces(std::FILE* file, TOrvElement& fitting, const List& places)
{
    for (const int offset : places) {
        int size = 0;
        void* place = fitting.PlaceOf(offset, size);
        ReadFileBlock(file, place, static_cast<std::size_t>(size));
    }
}

// A template parameter cannot be deduced from a braced list, so this overload accepts it. Naming
// the template argument in the call is needed: a plain call would prefer this function again and
// recurse.
void GetPlaces(std::FILE* file, TOrvElement& fitting, std::initializer_list<int> places)
{
    GetPlaces<std::initializer_list<int>>(file, fitting, places);
}

// The order is that of the file, not of the numbers. Writer and reader share the list, so sorting
// it would make existing files read into the wrong members.
const std::initializer_list<int> kStep6 = {116, 120, 124, 128, 132, 136, 88, 92, 96, 148, 152, 156, 160, 140, 144};
// Covers the 24 places from 400 to 492, each once, again in file order: 448, 452 and 456 alternate
// with 436, 440 and 444.
const std::initializer_list<int> kStep18 = {404, 408, 412, 416, 420, 424, 428, 432, 448, 436, 452, 440, 456, 444,
                                            400, 460, 464, 468, 472, 476, 480, 484, 492, 488};
} // namespace

// ------------------------------------------------------------ stream form

void TOrvElement::WriteToStream(std::FILE* file, int v) const
{
    // The stream carries no field tags, so each version test and each list here has its twin in
    // ReadFromStream in the same order. A change on one side alone shifts everything read after
    // it.
    if (v >= 202505) {
        Put(file, NormCode);
        Put(file, NormOption);
    }
    // strnlen stops at the array's end even if no terminator is found. The text is stored without
    // one.
    const std::int32_t length = static_cast<std::int32_t>(strnlen(Title, sizeof Title));
    Put(file, length);
    WriteFileBlock(file, Title, static_cast<std::size_t>(length));
    PutPlaces(file, *this, {64, 68, 72, 76, 80, 84, 100, 108, 104});
    if (v >= 202305)
        PutPlaces(file, *this, {112});
    PutPlaces(file, *this, kStep6);
    PutPlaces(file, *this, Run(220, 264));
    PutPlaces(file, *this, Run(164, 212));
    if (v >= 202305)
        PutPlaces(file, *this, {216});
    PutPlaces(file, *this, {292, 296});
    PutPlaces(file, *this, Run(300, 328));
    if (v >= 202111)
        PutPlaces(file, *this, {332});
    // Versions before 202011 have room for a single number, so SeismicValue goes out instead and
    // the list is not stored.
    if (v >= 202011) {
        Put(file, GetSeismValueCount());
        for (const float value : SeismicValues)
            Put(file, value);
    } else {
        Put(file, SeismicValue);
    }
    PutPlaces(file, *this, {276, 268, 272, 280, 284, 288, 360});
    THistory.Write(file, v);
    PutPlaces(file, *this, {528, 532, 545});
    // These versions have three integers at this spot. Zeros keep the later fields in position,
    // and the reader drops them.
    if (v <= 201807)
        for (int i = 0; i < 3; ++i)
            Put(file, std::int32_t{0});
    PutPlaces(file, *this, {540, 544, 548, 560, 572});
    if (v >= 201711) {
        PutPlaces(file, *this, {584, 588});
        PutPlaces(file, *this, Run(364, 396));
    }
    if (v >= 202111)
        PutPlaces(file, *this, kStep18);
    // The remaining parts close the record, so an older version can simply stop: 201910 ends after
    // place 604, while 201911 goes on with 605 and the models.
    if (v < 201712)
        return;
    PutPlaces(file, *this, {604});
    if (v < 201911)
        return;
    PutPlaces(file, *this, {605});
    Put(file, static_cast<std::int32_t>(Models.size()));
    for (CGridModel* model : Models)
        model->WriteBinary(file, v);
}

bool TOrvElement::ReadFromStream(std::FILE* file, int v)
{
    // False means a damaged or short stream. Members read before the failure keep their new
    // values, so a fitting that failed to load is only partly filled.
    try {
        if (v >= 202505) {
            Get(file, NormCode);
            Get(file, NormOption);
        }
        std::int32_t length = 0;
        Get(file, length);
        // The length is tested against the file before memory is taken for the text.
        if (!StreamCanHold(file, length, 1))
            return false;
        std::string text(static_cast<std::size_t>(length), '\0');
        ReadFileBlock(file, text.data(), text.size());
        // SetTitle cuts a text longer than the title's array and stops at the first zero byte.
        SetTitle(text.c_str());
        GetPlaces(file, *this, {64, 68, 72, 76, 80, 84, 100, 108, 104});
        if (v >= 202305)
            GetPlaces(file, *this, {112});
        GetPlaces(file, *this, kStep6);
        GetPlaces(file, *this, Run(220, 264));
        GetPlaces(file, *this, Run(164, 212));
        if (v >= 202305)
            GetPlaces(file, *this, {216});
        GetPlaces(file, *this, {292, 296});
        GetPlaces(file, *this, Run(300, 328));
        if (v >= 202111)
            GetPlaces(file, *this, {332});
        if (v >= 202011) {
            std::int32_t count = 0;
            Get(file, count);
            if (!StreamCanHold(file, count, 4))
                return false;
            try {
                for (std::int32_t i = 0; i < count; ++i)
                    AppendSeismValue(ReadFileValue<float>(file));
            } catch (const CTextError&) {
                // A partly read list is emptied here, then the error goes on to the outer handler,
                // which returns false.
                SeismicValues.clear();
                throw;
            }
        } else {
            Get(file, SeismicValue);
        }
        GetPlaces(file, *this, {276, 268, 272, 280, 284, 288, 360});
        if (!THistory.Read(file, v))
            return false;
        GetPlaces(file, *this, {528, 532, 545});
        if (v <= 201807)
            for (int i = 0; i < 3; ++i)
                (void)ReadFileValue<std::int32_t>(file);
        GetPlaces(file, *this, {540, 544, 548, 560, 572});
        if (v >= 201711) {
            GetPlaces(file, *this, {584, 588});
            GetPlaces(file, *this, Run(364, 396));
        }
        if (v >= 202111)
            GetPlaces(file, *this, kStep18);
        if (v < 201712)
            return true;
        GetPlaces(file, *this, {604});
        if (v < 201911)
            return true;
        GetPlaces(file, *this, {605});
        std::int32_t count = 0;
        Get(file, count);
        // The size of a model is not known here, so the test assumes just one byte for each and
        // only stops grossly wrong counts.
        if (!StreamCanHold(file, count, 1))
            return false;
        for (std::int32_t i = 0; i < count; ++i) {
            // The pointer owns the model until it has been read whole; release then passes it to
            // AddModel. A model that fails is destroyed on return.
            auto model = std::make_unique<CGridModel>(static_cast<TGridDoc*>(Document));
            if (!model->ReadBinary(file, v)) {
                // Models read so far go with the failed one.
                ClearModels();
                return false;
            }
            AddModel(model.release());
        }
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

// ------------------------------------------------------------ tail

void TOrvElement::WriteTail(std::FILE* file, int version) const
{
    SuperElementRef.Write(file, version);
    // The file carries the kind and the thermal flag inside this block, so they are copied in
    // before it is written. ReadTail copies them back out.
    FittingSettingsBlock.kind = CalcOptions.kind;
    FittingSettingsBlock.word12 = CalcOptions.WithThermal;
    FittingSettingsBlock.Write(file, version);
    SharedFormOptions().WriteStream(file, version);
    if (version >= 201602)
        CalcOptions.WriteStream(file, version);
    ReportSettings.WriteStored(file, version);
}

void TOrvElement::ReadTail(std::FILE* file, int version)
{
    if (!SuperElementRef.Read(file, version) || !FittingSettingsBlock.Read(file, version))
        ThrowText(TailReadText);
    CalcOptions.WithThermal = FittingSettingsBlock.word12;
    // KindFixed is tested before the options themselves are read, so it is the fitting's present
    // flag that decides whether the file's kind is taken.
    if (CalcOptions.KindFixed == 0)
        CalcOptions.kind = FittingSettingsBlock.kind;
    if (!SharedFormOptions().ReadStream(file, version))
        ThrowText(TailReadText);
    try {
        if (version >= 201602)
            CalcOptions.ReadStream(file, version);
        ReportSettings.ReadStored(file, version);
    } catch (const CTextError&) {
        ThrowText(TailReadText);
    }
    if (version >= 202105) {
        // Counts are held against what the file has left.
        try {
            std::int32_t sets = 0;
            Get(file, sets);
            // Each set starts with its own 4-byte count, so even empty sets need 4 bytes apiece.
            if (!StreamCanHold(file, sets, 4))
                ThrowText(TailReadText);
            std::vector<std::vector<std::uint8_t>> state;
            for (std::int32_t i = 0; i < sets; ++i) {
                std::int32_t count = 0;
                Get(file, count);
                if (!StreamCanHold(file, count, 1))
                    ThrowText(TailReadText);
                std::vector<std::uint8_t> flags(static_cast<std::size_t>(count));
                ReadFileBlock(file, flags.data(), flags.size());
                // Any nonzero byte becomes 1, so a stored 5 and a stored 1 give the same state.
                for (std::uint8_t& flag : flags)
                    flag = flag != 0 ? 1 : 0;
                state.push_back(std::move(flags));
            }
            // The state is replaced only after every set has been read; a failure before this
            // leaves the old one.
            DisplayState = std::move(state);
        } catch (const CTextError&) {
            ThrowText(TailReadText);
        }
    }
    // Works on the static loads the fitting holds at this moment, so they must be in place before
    // ReadTail is called. Loads added later keep their own source.
    if (version <= 202405)
        ForEachStaticLoad([](STAC_LOAD& load) { load.FactorSource = 3; });
}

// ------------------------------------------------------------ buffer image

std::int32_t TOrvElement::GetPackedSize() const
{
    // The constant is the part that does not depend on the lists, so it has to follow any change
    // of the fixed fields.
    return 1504 + BaseListsPackedSize();
}

std::int32_t TOrvElement::BaseListsPackedSize() const
{
    // With 3 history points and 5 seismic values this is 4 + 36 + 4 + 20 = 64 bytes. Each further
    // list adds a 4-byte count even when empty.
    std::int32_t size = 4 + 12 * THistory.GetPointCount() + 4 + 4 * GetSeismValueCount();
    size += 4;
    // The walk is not a const method, hence the cast; the lambda only asks for sizes and changes
    // nothing.
    const_cast<TOrvElement*>(this)->ForEachStaticLoad([&](STAC_LOAD& load) { size += load.GetPackedSize(); });
    size += 4;
    const_cast<TOrvElement*>(this)->ForEachSeismicSet([&](SEISM_LOAD& set) { size += set.GetPackedSize(); });
    size += 4;
    for (const TResultItem& item : ResultItems)
        size += static_cast<std::int32_t>(item.GetPackedSize());
    return size;
}

void TOrvElement::PackToBuffer(CByteBuffer& buffer) const
{
    // The buffer form has no version, so UnpackFromBuffer must read the same places in the same
    // order. Load lists, result items and models are not written here.
    auto put = [&](int offset) {
        int size = 0;
        const void* place = PlaceOf(offset, size);
        buffer.WriteBytes(place, static_cast<std::uint32_t>(size));
    };
    buffer.Write(NormCode);
    buffer.Write(NormOption);
    buffer.WriteBytes(Title, sizeof Title);
    for (int offset = 64; offset <= 336; offset += 4)
        put(offset);
    buffer.Write(GetSeismValueCount());
    for (const float value : SeismicValues)
        buffer.Write(value);
    for (int offset = 360; offset <= 432; offset += 4)
        put(offset);
    for (int offset = 436; offset <= 492; offset += 4)
        put(offset);
    buffer.Write(THistory.GetPointCount());
    for (int i = 0; i < THistory.GetPointCount(); ++i) {
        const TOrvTHistoryPoint& point = THistory.GetPoint(i);
        buffer.Write(point.Value);
        buffer.Write(point.Count);
        buffer.Write(point.Code);
    }
    for (const int offset : {520, 524, 528, 532, 540, 544, 545, 548, 560, 572, 584, 588, 604, 605, 608})
        put(offset);
    CalcOptions.PackToBuffer(buffer);
}

void TOrvElement::UnpackFromBuffer(CByteBuffer& buffer)
{
    // History points and seismic values are appended, so unpacking into a fitting that already has
    // some would add to them.
    auto get = [&](int offset) {
        int size = 0;
        void* place = PlaceOf(offset, size);
        buffer.ReadBytes(place, static_cast<std::uint32_t>(size));
    };
    buffer.Read(NormCode);
    buffer.Read(NormOption);
    buffer.ReadBytes(Title, sizeof Title);
    Title[sizeof Title - 1] = '\0';
    for (int offset = 64; offset <= 336; offset += 4)
        get(offset);
    std::int32_t count = 0;
    buffer.Read(count);
    // The product is taken in 64 bits: a count of 1073741824 times 4 would wrap to 0 in 32 bits
    // and pass. A negative count skips the test and the loop, giving no values.
    if (count > 0 && static_cast<std::int64_t>(count) * 4 > buffer.GetRemaining())
        ThrowText("Не достаточная длина буфера");
    for (std::int32_t i = 0; i < count; ++i) {
        float value = 0.0f;
        buffer.Read(value);
        AppendSeismValue(value);
    }
    for (int offset = 360; offset <= 432; offset += 4)
        get(offset);
    for (int offset = 436; offset <= 492; offset += 4)
        get(offset);
    buffer.Read(count);
    if (count > 0 && static_cast<std::int64_t>(count) * 12 > buffer.GetRemaining())
        ThrowText("Не достаточная длина буфера");
    for (std::int32_t i = 0; i < count; ++i) {
        TOrvTHistoryPoint point;
        buffer.Read(point.Value);
        buffer.Read(point.Count);
        buffer.Read(point.Code);
        THistory.AppendPoint(point);
    }
    for (const int offset : {520, 524, 528, 532, 540, 544, 545, 548, 560, 572, 584, 588, 604, 605, 608})
        get(offset);
    CalcOptions.UnpackFromBuffer(buffer);
}

// ------------------------------------------------------------ copy and comparison

void TOrvElement::CopyParams(const TOrvElement& other)
{
    // Takes exactly what ParamsDiffer compares. The temperature history, models and load lists are
    // not touched.
    NormCode = other.NormCode;
    NormOption = other.NormOption;
    std::memcpy(Title, other.Title, sizeof Title);
    for (const int offset : CopiedPlaces()) {
        int size = 0;
        void* target = PlaceOf(offset, size);
        // Size was already set by the call above, so the order in which these arguments are
        // evaluated does not matter.
        std::memcpy(target, other.PlaceOf(offset, size), static_cast<std::size_t>(size));
    }
    SuperElementRef.Assign(other.SuperElementRef);
    ReportSettings = other.ReportSettings;
    CalcOptions.Assign(other.CalcOptions);
    FormOptions.Assign(other.FormOptions);
    // Only positions present in both lists are copied, and the length never changes: with 5 values
    // here and 3 there, the last two stay.
    const std::size_t common = std::min(SeismicValues.size(), other.SeismicValues.size());
    for (std::size_t i = 0; i < common; ++i)
        SeismicValues[i] = other.SeismicValues[i];
}

bool TOrvElement::ParamsDiffer(const TOrvElement& other) const
{
    // The title is compared over its whole array, bytes behind the terminator included.
    if (NormCode != other.NormCode || NormOption != other.NormOption ||
        std::memcmp(Title, other.Title, sizeof Title) != 0)
        return true;
    for (const int offset : CopiedPlaces()) {
        int size = 0;
        const void* a = PlaceOf(offset, size);
        const void* b = other.PlaceOf(offset, size);
        // One-byte places come first, since reading 4 bytes from them would take in their
        // neighbours.
        if (size == 1) {
            if (*static_cast<const std::uint8_t*>(a) != *static_cast<const std::uint8_t*>(b))
                return true;
        } else if (IsIntPlace(offset)) {
            if (*static_cast<const std::int32_t*>(a) != *static_cast<const std::int32_t*>(b))
                return true;
        } else {
            const float* fa = static_cast<const float*>(a);
            const float* fb = static_cast<const float*>(b);
            // A place may hold several floats; one of 12 bytes is compared as three.
            for (int k = 0; k < size / 4; ++k)
                if (!SameFloat(fa[k], fb[k]))
                    return true;
        }
    }
    if (SuperElementRef.Differs(other.SuperElementRef) || ReportSettings != other.ReportSettings ||
        CalcOptions.Differs(other.CalcOptions) || FormOptions.Differs(other.FormOptions))
        return true;
    // As in the copy, a mere difference in length does not count, because CopyParams could not
    // remove it.
    const std::size_t common = std::min(SeismicValues.size(), other.SeismicValues.size());
    for (std::size_t i = 0; i < common; ++i)
        if (!SameFloat(SeismicValues[i], other.SeismicValues[i]))
            return true;
    return false;
}
