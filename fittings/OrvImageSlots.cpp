// The file and buffer operations of the load records the element library
// reads in place: each goes through the program's own load class, so the
// forms stay those of the fitting file and of the byte buffer. Nothing
// thrown crosses into the library: a failed read answers 0, a failed buffer
// operation leaves the record as it was.
#include <deque>
#include <string>

#include "ByteBuffer.h"
#include "OrvImages.h"
#include "StacLoad.h"

namespace {

// The primary template has no definition, so an end count other than 1, 2 or 3 stops at compile
// time.
template <int Ends> struct TLoads;
template <> struct TLoads<1> { using Load = LOAD1; using Stac = STAC_LOAD1; using Seism = SEISM_LOAD1; };
template <> struct TLoads<2> { using Load = LOAD2; using Stac = STAC_LOAD2; using Seism = SEISM_LOAD2; };
template <> struct TLoads<3> { using Load = LOAD3; using Stac = STAC_LOAD3; using Seism = SEISM_LOAD3; };

// A name read into a record in place must outlive the call: the names so
// read stay for the run.
const char* KeptName(const std::string& name)
{
    // A deque does not move its elements when it grows at the end, so pointers handed out earlier
    // stay valid. A vector would reallocate and break them, above all for short names stored
    // inside the string object.
    static std::deque<std::string> names;
    return name.empty() ? nullptr : names.emplace_back(name).c_str();
}

template <int Ends>
typename TLoads<Ends>::Stac StacOf(const TStacLoadImage* load)
{
    // The record must really be a TStacLoadEndsImage of this end count, as the cast is unchecked.
    // The result is a separate copy, so work on it does not touch the record until PutStac.
    typename TLoads<Ends>::Stac stac;
    TakeStacImage<Ends>(*reinterpret_cast<const TStacLoadEndsImage<Ends>*>(load), stac);
    stac.TempTE = load->TempTE;
    stac.SetName(load->Name);
    return stac;
}

template <int Ends>
void PutStac(const typename TLoads<Ends>::Stac& stac, TStacLoadImage* load)
{
    auto& image = *reinterpret_cast<TStacLoadEndsImage<Ends>*>(load);
    FillStacImage<Ends>(stac, image);
    // The name is set after the fill because stac is a local of the calling function: a pointer
    // into its string would dangle once that function returns.
    image.Head.Name = KeptName(stac.Name);
}

template <int Ends>
typename TLoads<Ends>::Load LoadOf(const void* load)
{
    typename TLoads<Ends>::Load plain;
    const auto& image = *static_cast<const TLoadEndsImage<Ends>*>(load);
    // Six components per end: 6 for one end, 12 for two, 18 for three.
    for (int k = 0; k < 6 * Ends; ++k)
        plain.Components[k] = image.Components[k];
    return plain;
}

template <int Ends>
typename TLoads<Ends>::Seism SeismOf(const void* data)
{
    const auto& set = *static_cast<const TSeismLoadImage<Ends>*>(data);
    // A negative count or a missing array gives an empty set, so the loop below does not index
    // through null.
    const int count = set.Count > 0 && set.Items != nullptr && set.Values != nullptr ? set.Count : 0;
    typename TLoads<Ends>::Seism seism(count);
    seism.ActionNumber = set.ActionNumber;
    seism.ActionKind = set.ActionKind;
    for (int i = 0; i < count; ++i) {
        seism.Values[std::size_t(i)] = set.Values[i];
        seism.Items[std::size_t(i)] = LoadOf<Ends>(&set.Items[i]);
    }
    return seism;
}

// The set's values back into its place, when the count is the place's.
template <int Ends>
bool PutSeism(const typename TLoads<Ends>::Seism& seism, void* data)
{
    auto& set = *static_cast<TSeismLoadImage<Ends>*>(data);
    // The arrays belong to the record and are filled in place, not resized: a set of 2 does not go
    // into a place for 3. The test stands before the first write, so a refusal leaves the record
    // whole. An empty set passes even with null arrays.
    if (seism.GetCount() != set.Count || (set.Count > 0 && (set.Items == nullptr || set.Values == nullptr)))
        return false;
    set.ActionNumber = seism.ActionNumber;
    set.ActionKind = seism.ActionKind;
    for (int i = 0; i < set.Count; ++i) {
        set.Values[i] = seism.Values[std::size_t(i)];
        for (int k = 0; k < 6 * Ends; ++k)
            set.Items[i].Components[k] = seism.Items[std::size_t(i)].Components[k];
    }
    return true;
}

// The pointer must be a non-null CByteBuffer passed as void; nothing checks it.
CByteBuffer& BufferOf(void* buffer) { return *static_cast<CByteBuffer*>(buffer); }

} // namespace

template <int Ends>
void LoadImageUnpack(void* load, void* buffer)
{
    try {
        // The load is unpacked into a local first, so an exception midway leaves the components in
        // the record unchanged.
        typename TLoads<Ends>::Load plain;
        plain.UnpackFromBuffer(BufferOf(buffer));
        auto& image = *static_cast<TLoadEndsImage<Ends>*>(load);
        for (int k = 0; k < 6 * Ends; ++k)
            image.Components[k] = plain.Components[k];
    } catch (...) {
    }
}

template <int Ends>
void LoadImagePack(const void* load, void* buffer)
{
    try {
        LoadOf<Ends>(load).PackToBuffer(BufferOf(buffer));
    } catch (...) {
    }
}

template <int Ends>
void StacImageWrite(const TStacLoadImage* load, std::FILE* file, std::int32_t version)
{
    try {
        StacOf<Ends>(load).WriteToStream(file, version);
    } catch (...) {
    }
}

template <int Ends>
std::int32_t StacImageRead(TStacLoadImage* load, std::FILE* file, std::int32_t version)
{
    // The read starts from a copy of the record, so fields it does not set go back as they were.
    // The copy is written back on a failed read too, and the record may then have changed although
    // the answer is 0.
    auto stac = StacOf<Ends>(load);
    const bool read = stac.ReadFromStream(file, version);
    PutStac<Ends>(stac, load);
    return read ? 1 : 0;
}

template <int Ends>
void StacImageUnpack(TStacLoadImage* load, void* buffer)
{
    try {
        auto stac = StacOf<Ends>(load);
        stac.UnpackFromBuffer(BufferOf(buffer));
        // This is reached only if the unpacking did not throw; otherwise the record keeps its old
        // values and name.
        PutStac<Ends>(stac, load);
    } catch (...) {
    }
}

template <int Ends>
void StacImagePack(const TStacLoadImage* load, void* buffer)
{
    try {
        StacOf<Ends>(load).PackToBuffer(BufferOf(buffer));
    } catch (...) {
    }
}

template <int Ends>
TStacLoadImage* StacImageCreateNew(const TStacLoadImage* load)
{
    (void)load;
    // The caller gets ownership. The address returned is that of the Head member, but the
    // allocation is the larger record with the ends, which matters for how it is freed. The values
    // come from a default case, not from the argument.
    auto* image = new TStacLoadEndsImage<Ends>;
    FillStacImage<Ends>(typename TLoads<Ends>::Stac(), *image);
    return &image->Head;
}

template <int Ends>
void SeismImageWrite(const void* set, std::FILE* file, std::int32_t version)
{
    try {
        SeismOf<Ends>(set).WriteToStream(file, version);
    } catch (...) {
    }
}

template <int Ends>
std::int32_t SeismImageRead(void* set, std::FILE* file, std::int32_t version)
{
    typename TLoads<Ends>::Seism seism(0);
    // A failed read skips PutSeism and leaves the set alone. The place must already have the count
    // stored in the file, or the answer is 0 even after a good read.
    return seism.ReadFromStream(file, version) && PutSeism<Ends>(seism, set) ? 1 : 0;
}

template <int Ends>
std::int32_t SeismImagePackedSize(const void* set)
{
    // The size is taken from the same converted copy that SeismImagePack writes, so a set with
    // missing arrays is measured as empty and packed as empty.
    return SeismOf<Ends>(set).GetPackedSize();
}

template <int Ends>
void SeismImageUnpack(void* set, void* buffer)
{
    try {
        typename TLoads<Ends>::Seism seism(0);
        seism.UnpackFromBuffer(BufferOf(buffer));
        // A set whose count differs from the place's has been taken from the buffer but is not
        // stored, and the caller gets no sign of it.
        PutSeism<Ends>(seism, set);
    } catch (...) {
    }
}

template <int Ends>
void SeismImagePack(const void* set, void* buffer)
{
    try {
        SeismOf<Ends>(set).PackToBuffer(BufferOf(buffer));
    } catch (...) {
    }
}

// The template bodies are in this source file, so other units can link only to the instances named
// here. A new slot function needs a line in this macro.
#define ORV_IMAGE_SLOTS(E)                                                                          \
    template void LoadImageUnpack<E>(void*, void*);                                                \
    template void LoadImagePack<E>(const void*, void*);                                            \
    template void StacImageWrite<E>(const TStacLoadImage*, std::FILE*, std::int32_t);              \
    template std::int32_t StacImageRead<E>(TStacLoadImage*, std::FILE*, std::int32_t);             \
    template void StacImageUnpack<E>(TStacLoadImage*, void*);                                      \
    template void StacImagePack<E>(const TStacLoadImage*, void*);                                  \
    template TStacLoadImage* StacImageCreateNew<E>(const TStacLoadImage*);                         \
    template void SeismImageWrite<E>(const void*, std::FILE*, std::int32_t);                       \
    template std::int32_t SeismImageRead<E>(void*, std::FILE*, std::int32_t);                      \
    template std::int32_t SeismImagePackedSize<E>(const void*);                                    \
    template void SeismImageUnpack<E>(void*, void*);                                               \
    template void SeismImagePack<E>(const void*, void*);
// One line per end count; each needs its TLoads specialisation above.
ORV_IMAGE_SLOTS(1)
ORV_IMAGE_SLOTS(2)
ORV_IMAGE_SLOTS(3)
