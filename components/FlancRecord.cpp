// The flange joint's value records: their project-file and buffer layouts,
// the library record and the merge steps over their values.
#include "Flanc.h"

#include "FileBlocks.h"
#include "PointValues.h"

namespace {
// Larger than the release thresholds tested in ConnectionLayout, so SaveConnection and
// LoadConnection move all eight connection values, in the order 1, 2, 4, 3, 5, 6, 7, 8.
constexpr int AllReleases = 0x7FFFFFFF;

// Both ends are included: 7 and 9 append 7, 8 and 9. A first number above the last appends
// nothing.
void AppendRange(std::vector<int>& list, int first, int last)
{
    for (int n = first; n <= last; ++n)
        list.push_back(n);
}

std::vector<int> Range(int first, int last)
{
    std::vector<int> list;
    AppendRange(list, first, last);
    return list;
}

// A view of a single value, because integers and reals can be mixed in one merge list. The cast
// lets SnapshotValues, whose values arrive as const, use the same view as the other two helpers.
CPointValues One(const void* value, bool asReal)
{
    return CPointValues(const_cast<void*>(value), 1, asReal ? TValueType::Real : TValueType::Integer);
}

// Four bytes go out per listed value, with no count and no value numbers. The list is therefore
// the whole format, and the reader must build exactly the same one.
template <int N>
void WriteList(std::FILE* file, const TFlaValues<N>& values, const std::vector<int>& list)
{
    for (int n : list)
        WriteFileBlock(file, values.Address(n), 4);
}

// Values missing from the list are not touched, so they keep what they held before the read.
template <int N>
void ReadList(std::FILE* file, TFlaValues<N>& values, const std::vector<int>& list)
{
    for (int n : list)
        ReadFileBlock(file, values.Address(n), 4);
}

template <int N>
void SaveList(char*& cursor, const TFlaValues<N>& values, const std::vector<int>& list)
{
    for (int n : list)
        WriteMemoryBlock(cursor, values.Address(n), 4);
}

template <int N>
void LoadList(const char*& cursor, TFlaValues<N>& values, const std::vector<int>& list)
{
    for (int n : list)
        ReadMemoryBlock(cursor, values.Address(n), 4);
}

// Goes over the whole word array in storage order rather than by a layout list, so values that the
// project file leaves out are carried too, and no version is involved.
template <int N>
void PackAll(CByteBuffer& buffer, const TFlaValues<N>& values)
{
    for (std::uint32_t word : values.Words)
        buffer.Write(word);
}

template <int N>
void UnpackAll(CByteBuffer& buffer, TFlaValues<N>& values)
{
    for (std::uint32_t& word : values.Words)
        buffer.Read(word);
}

// The connection values: 1, then 2 and 4 from 201810, then 3, 5 to 8.
std::vector<int> ConnectionLayout(int version)
{
    std::vector<int> list{1};
    // Reading an older file leaves values 2 and 4 as they were. The order must stay as it is,
    // since nothing in the file tells one value from another.
    if (version >= 201810) {
        list.push_back(2);
        list.push_back(4);
    }
    for (int n : {3, 5, 6, 7, 8})
        list.push_back(n);
    return list;
}

// All eight are merged as integers: false makes One build an Integer view.
std::vector<TFlaMergeValue> ConnectionMergeValues()
{
    std::vector<TFlaMergeValue> list;
    for (int n = 1; n <= 8; ++n)
        list.push_back({n, false});
    return list;
}

template <int N>
void AssignGivenValues(TFlaValues<N>& to, const TFlaValues<N>& from, const std::vector<TFlaMergeValue>& list)
{
    for (const TFlaMergeValue& value : list)
        One(to.Address(value.Number), value.AsReal).AssignGiven(from.Address(value.Number));
}

template <int N>
void MarkDifferentValues(TFlaValues<N>& to, const TFlaValues<N>& from, const std::vector<TFlaMergeValue>& list)
{
    for (const TFlaMergeValue& value : list)
        One(to.Address(value.Number), value.AsReal).MarkDifferences(from.Address(value.Number));
}

// Tells whether ApplyGiven returned true for at least one value of the list.
template <int N>
bool SnapshotValues(const TFlaValues<N>& to, const TFlaValues<N>& from, const std::vector<TFlaMergeValue>& list,
                    TUndoRecord* undo)
{
    bool any = false;
    // The call stands left of the || on purpose. With any first, the first true would
    // short-circuit the test and the remaining values would no longer be applied.
    for (const TFlaMergeValue& value : list)
        any = One(to.Address(value.Number), value.AsReal).ApplyGiven(from.Address(value.Number), undo, -1) || any;
    return any;
}
} // namespace

template <int N, int Size>
void TFlaValueRecord<N, Size>::UnpackFromBuffer(CByteBuffer& buffer)
{
    // Read into a copy, so an exception in the middle of the block leaves V with its old words.
    TFlaValues<N> read = V;
    UnpackAll(buffer, read);
    V = read;
}

template <int N, int Size>
void TFlaValueRecord<N, Size>::PackToBuffer(CByteBuffer& buffer) const
{
    PackAll(buffer, V);
}

template <int N, int Size>
void TFlaValueRecord<N, Size>::WriteToStream(std::FILE* file, int version) const
{
    WriteList(file, V, FileLayout(version));
}

template <int N, int Size>
void TFlaValueRecord<N, Size>::ReadFromStream(std::FILE* file, int version)
{
    ReadList(file, V, FileLayout(version));
}

template <int N, int Size>
void TFlaValueRecord<N, Size>::SaveToBuffer(char*& cursor) const
{
    SaveList(cursor, V, BufferLayout());
}

template <int N, int Size>
void TFlaValueRecord<N, Size>::LoadFromBuffer(const char*& cursor)
{
    LoadList(cursor, V, BufferLayout());
}

// The default list: values 1 to N, each treated as an integer. AssignGiven, MarkDifferences and
// ApplyGiven take their values from MergeValues, so a value left out of the list is passed over by
// all three.
template <int N, int Size>
std::vector<TFlaMergeValue> TFlaValueRecord<N, Size>::MergeValues() const
{
    std::vector<TFlaMergeValue> list;
    for (int n = 1; n <= N; ++n)
        list.push_back({n, false});
    return list;
}

template <int N, int Size>
void TFlaValueRecord<N, Size>::AssignGiven(const TFlaValueRecord& other)
{
    AssignGivenValues(V, other.V, MergeValues());
}

template <int N, int Size>
void TFlaValueRecord<N, Size>::MarkDifferences(const TFlaValueRecord& other)
{
    MarkDifferentValues(V, other.V, MergeValues());
}

template <int N, int Size>
bool TFlaValueRecord<N, Size>::ApplyGiven(const TFlaValueRecord& other, TUndoRecord* undo)
{
    return SnapshotValues(V, other.V, MergeValues(), undo);
}

// The member templates are defined in this source file, so each size in use has to be instantiated
// here. A new pair of N and Size needs its own line, or its users fail to link.
template class TFlaValueRecord<39, 168>;
template class TFlaValueRecord<6, 32>;
template class TFlaValueRecord<27, 120>;
template class TFlaValueRecord<28, 120>;

// Value 30 lies outside both FileLayout and BufferLayout, so reading a file or loading a buffer
// keeps the index set here. PackToBuffer does carry it, along with all the other words.
TFlanec::TFlanec(int index)
{
    V.SetReal(15, 1.0f);
    V.SetInt(30, index);
}

// Three forms result: up to 201904 the file holds values 1 to 27, from 201905 to 202004 it holds 1
// to 29, and after 202004 value 6 drops out, which leaves 28 values.
std::vector<int> TFlanec::FileLayout(int version) const
{
    std::vector<int> list = Range(1, 5);
    if (version <= 202004)
        list.push_back(6);
    AppendRange(list, 7, 27);
    if (version >= 201905)
        AppendRange(list, 28, 29);
    return list;
}

// Independent of the release: value 6 survives saving to and loading from a buffer even though
// newer files no longer hold it.
std::vector<int> TFlanec::BufferLayout() const
{
    return Range(1, 29);
}

TShaiby::TShaiby()
{
    V.SetInt(1, 1);
}

std::vector<int> TShaiby::FileLayout(int) const
{
    return Range(1, 5);
}

TProkladka::TProkladka()
{
    V.SetReal(13, 0.1f);
    V.SetReal(14, 80.0f);
}

// Values 15 to 18 are not in the file, which holds 20 values or 80 bytes. After a read those four
// still have what they held before.
std::vector<int> TProkladka::FileLayout(int) const
{
    std::vector<int> list = Range(1, 14);
    AppendRange(list, 19, 24);
    return list;
}

// Files before 201905 lack values 21 to 23, so an older file read into a new object leaves the
// defaults 2, 2.5 and 1.5 in place.
TBolty::TBolty()
{
    V.SetReal(10, 0.1f);
    V.SetReal(13, 12.0f);
    V.SetReal(21, 2.0f);
    V.SetReal(22, 2.5f);
    V.SetReal(23, 1.5f);
}

// The order is not numeric: 201905 gives 1, 2, 4 to 20, 3, 22, 21, 23, 24. Sorting it would make
// existing files load values 21 and 22 into each other's place.
std::vector<int> TBolty::FileLayout(int version) const
{
    std::vector<int> list{1, 2};
    AppendRange(list, 4, 20);
    if (version >= 201810)
        list.push_back(3);
    if (version >= 201905)
        for (int n : {22, 21, 23, 24})
            list.push_back(n);
    return list;
}

// Later additions go behind the older values although their numbers are lower: 201810 gives 4, 5,
// 1, 2, 3, while an earlier release gives just 4 and 5.
std::vector<int> TFlaResult::FileLayout(int version) const
{
    std::vector<int> list{4, 5};
    if (version >= 201810)
        AppendRange(list, 1, 3);
    return list;
}

std::vector<TFlaMergeValue> TFlaResult::MergeValues() const
{
    // The results 6 to 39 are the library's; the loads 1 to 4 are reals.
    return {{1, true}, {2, true}, {3, true}, {4, true}, {5, false}};
}

// The parts follow one another without separators, so UnpackFromBuffer must take them in this same
// order. The results 6 to 39 travel too, since PackToBuffer writes all words.
void TFlaSoe::PackToBuffer(CByteBuffer& buffer) const
{
    PackAll(buffer, Connection);
    Whole.PackToBuffer(buffer);
    Free.PackToBuffer(buffer);
    Washers.PackToBuffer(buffer);
    Gasket.PackToBuffer(buffer);
    Bolts.PackToBuffer(buffer);
    Loads.PackToBuffer(buffer);
}

void TFlaSoe::UnpackFromBuffer(CByteBuffer& buffer)
{
    // Read aside: a block cut short leaves the connection as it was.
    TFlaSoe read(*this);
    UnpackAll(buffer, read.Connection);
    read.Whole.UnpackFromBuffer(buffer);
    read.Free.UnpackFromBuffer(buffer);
    read.Washers.UnpackFromBuffer(buffer);
    read.Gasket.UnpackFromBuffer(buffer);
    read.Bolts.UnpackFromBuffer(buffer);
    read.Loads.UnpackFromBuffer(buffer);
    *this = read;
}

void TFlaSoe::WriteConnection(std::FILE* file, int version) const
{
    WriteList(file, Connection, ConnectionLayout(version));
    Whole.WriteToStream(file, version);
    Free.WriteToStream(file, version);
    Washers.WriteToStream(file, version);
    Gasket.WriteToStream(file, version);
    Bolts.WriteToStream(file, version);
    Loads.WriteToStream(file, version);
}

// The same order of parts and the same version as in WriteConnection are needed. The values go
// straight into place with no copy aside, so an exception midway leaves the earlier parts new and
// the later ones old.
void TFlaSoe::ReadConnection(std::FILE* file, int version)
{
    ReadList(file, Connection, ConnectionLayout(version));
    Whole.ReadFromStream(file, version);
    Free.ReadFromStream(file, version);
    Washers.ReadFromStream(file, version);
    Gasket.ReadFromStream(file, version);
    Bolts.ReadFromStream(file, version);
    Loads.ReadFromStream(file, version);
}

// The cursor is passed by reference and moves on with each part, so the next one starts where the
// last ended. The connection values alone take 32 bytes.
void TFlaSoe::SaveConnection(char*& cursor) const
{
    SaveList(cursor, Connection, ConnectionLayout(AllReleases));
    Whole.SaveToBuffer(cursor);
    Free.SaveToBuffer(cursor);
    Washers.SaveToBuffer(cursor);
    Gasket.SaveToBuffer(cursor);
    Bolts.SaveToBuffer(cursor);
    Loads.SaveToBuffer(cursor);
}

void TFlaSoe::LoadConnection(const char*& cursor)
{
    LoadList(cursor, Connection, ConnectionLayout(AllReleases));
    Whole.LoadFromBuffer(cursor);
    Free.LoadFromBuffer(cursor);
    Washers.LoadFromBuffer(cursor);
    Gasket.LoadFromBuffer(cursor);
    Bolts.LoadFromBuffer(cursor);
    Loads.LoadFromBuffer(cursor);
}

void TFlaSoe::AssignConnectionGiven(const TFlaSoe& other)
{
    AssignGivenValues(Connection, other.Connection, ConnectionMergeValues());
    Whole.AssignGiven(other.Whole);
    Free.AssignGiven(other.Free);
    Washers.AssignGiven(other.Washers);
    Gasket.AssignGiven(other.Gasket);
    Bolts.AssignGiven(other.Bolts);
    Loads.AssignGiven(other.Loads);
}

void TFlaSoe::MarkConnectionDifferences(const TFlaSoe& other)
{
    MarkDifferentValues(Connection, other.Connection, ConnectionMergeValues());
    Whole.MarkDifferences(other.Whole);
    Free.MarkDifferences(other.Free);
    Washers.MarkDifferences(other.Washers);
    Gasket.MarkDifferences(other.Gasket);
    Bolts.MarkDifferences(other.Bolts);
    Loads.MarkDifferences(other.Loads);
}

bool TFlaSoe::ApplyConnectionGiven(const TFlaSoe& other, TUndoRecord* undo)
{
    bool any = SnapshotValues(Connection, other.Connection, ConnectionMergeValues(), undo);
    // As in SnapshotValues, each part's call comes before the || so that it runs even when an
    // earlier part has already reported true.
    any = Whole.ApplyGiven(other.Whole, undo) || any;
    any = Free.ApplyGiven(other.Free, undo) || any;
    any = Washers.ApplyGiven(other.Washers, undo) || any;
    any = Gasket.ApplyGiven(other.Gasket, undo) || any;
    any = Bolts.ApplyGiven(other.Bolts, undo) || any;
    any = Loads.ApplyGiven(other.Loads, undo) || any;
    return any;
}

// Compares bit patterns, not numbers: 0.0 and -0.0 count as different. All words take part,
// including the flange index and the library's results, which the files do not hold.
bool TFlaSoe::ConnectionEquals(const TFlaSoe& other) const
{
    auto same = [](const auto& a, const auto& b) { return std::memcmp(a.Words, b.Words, sizeof a.Words) == 0; };
    return same(Connection, other.Connection) && same(Whole.V, other.Whole.V) && same(Free.V, other.Free.V) &&
           same(Washers.V, other.Washers.V) && same(Gasket.V, other.Gasket.V) && same(Bolts.V, other.Bolts.V) &&
           same(Loads.V, other.Loads.V);
}
