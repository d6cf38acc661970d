// The blocks the element library hands back, each read from a buffer made
// of outside bytes (the first byte picks the reader): a grade, a table and
// an array of doubles, a flange connection, the model units block and a
// temperature history point, and the double array's file form. Each
// refusal leaves what it read into as it was.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ByteBuffer.h"
#include "DoubleArray.h"
#include "DoubleTable.h"
#include "Flanc.h"
#include "FuzzInput.h"
#include "Mat.h"
#include "THistory.h"
#include "TextError.h"
#include "UnitTables.h"

namespace {
// Runs one read and treats a CTextError as the refusal; only then is same() asked whether the
// target kept its state. A read that succeeds is not checked, and an exception of another type is
// not caught here.
template <class Read, class Same>
void ExpectKeptOnRefusal(Read read, Same same)
{
    try {
        ReadOutsideBytes(read);
    } catch (const CTextError&) {
        FuzzCheck(same());
    }
}

void ReadGrade(CByteBuffer& buffer)
{
    // The second grade is built by the same steps and never sees the buffer, so it stands for the
    // state before the read.
    TMat grade(202);
    grade.SetName("Сталь 20");
    grade.AddRow()->Values[0] = 20.0f;
    TMat copy(202);
    copy.SetName("Сталь 20");
    copy.AddRow()->Values[0] = 20.0f;
    ExpectKeptOnRefusal([&] { grade.ReadFromBuffer(buffer); }, [&] { return !grade.Differs(copy); });
}

void ReadTable(CByteBuffer& buffer)
{
    CDoubleTable table(2);
    table.SetRowCount(1);
    // A value other than zero, so a table cleared before the refusal would not compare equal.
    table[0][1] = 3.5;
    const CDoubleTable before = table;
    ExpectKeptOnRefusal([&] { table.ReadFromBuffer(buffer); }, [&] { return table == before; });
}

// The count comes from one input byte, so it is 0 to 255; with 0 there is no first element to set.
void ReadArray(CByteBuffer& buffer, std::int32_t count)
{
    CDoubleArray array;
    array.SetCount(count);
    if (count > 0)
        array[0] = 1.25;
    const CDoubleArray before = array;
    ExpectKeptOnRefusal([&] { array.ReadFromBuffer(buffer); }, [&] { return array == before; });
}

void ReadConnection(CByteBuffer& buffer)
{
    TFlanc flange;
    const TFlanc fresh;
    ExpectKeptOnRefusal([&] { flange.UnpackFromBuffer(buffer); }, [&] { return flange.ConnectionEquals(fresh); });
}

void ReadUnits(CByteBuffer& buffer)
{
    // The units are shared state, not a local object, so they are set up anew before each read and
    // compared through two snapshots. The second is taken inside the check, after the refusal.
    InitModelUnitGroups();
    std::array<std::int32_t, PipelineUnitGroupCount> before{};
    std::array<std::int32_t, PipelineUnitGroupCount> after{};
    GetPipelineCurrentUnits(before);
    ExpectKeptOnRefusal([&] { ReadModelUnitsBlock(buffer); }, [&] {
        GetPipelineCurrentUnits(after);
        return after == before;
    });
}

void ReadHistoryPoint(CByteBuffer& buffer)
{
    TTHistoryPoint point;
    point.Value = 5.0f;
    point.Count = 6;
    point.Code = 1;
    ExpectKeptOnRefusal([&] { point.LoadFromBuffer(buffer); },
                        [&] { return point.Value == 5.0f && point.Count == 6 && point.Code == 1; });
}

void ReadArrayFile(const std::uint8_t* data, std::size_t size)
{
    CFuzzStream stream(data, size, "doubles");
    CDoubleArray array;
    array.SetCount(2);
    array[1] = -4.0;
    const CDoubleArray before = array;
    bool read = false;
    // This reader can refuse by returning false or by throwing. The check passed here accepts
    // anything because the next line covers both: after a throw, read is still false and the array
    // must equal its copy.
    ExpectKeptOnRefusal([&] { read = array.ReadFromFile(stream.File); }, [] { return true; });
    FuzzCheck(read || array == before);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Two bytes go to the pick and the count, whichever reader runs; the rest is its data. A pick
    // of 9 gives 9 % 7 = 2, the array, and 13 gives 6, the file form.
    if (size < 2)
        return 0;
    const std::uint8_t pick = data[0];
    const std::int32_t count = data[1];
    data += 2;
    size -= 2;
    // Handled before the buffer is made, as the file form takes the raw bytes, even those a buffer
    // would refuse.
    if (pick % 7 == 6) {
        ReadArrayFile(data, size);
        return 0;
    }
    CByteBuffer buffer;
    try {
        buffer = CByteBuffer::FromUntrustedBytes(data, size);
    } catch (const CTextError&) {
        // No reader has run yet, so there is no kept state to check.
        return 0;
    }
    switch (pick % 7) {
    case 0: ReadGrade(buffer); break;
    case 1: ReadTable(buffer); break;
    case 2: ReadArray(buffer, count); break;
    case 3: ReadConnection(buffer); break;
    case 4: ReadUnits(buffer); break;
    // Only 5 arrives here, since 6 has already returned.
    default: ReadHistoryPoint(buffer); break;
    }
    return 0;
}
