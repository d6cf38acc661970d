// Untrusted bytes as a dBase table, read in both modes; a table that loads
// must save and load again to the same records.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "DbfTable.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Takes each field of the current record through read, format and normalize in turn, so the later
// calls work on text that came from the table. No result is compared.
void ReadEveryField(CDbfTable& table)
{
    std::string text;
    std::string out;
    for (int f = 0; f < table.GetFieldCount(); ++f) {
        text = "x";
        table.GetFieldText(f, text);
        table.FormatFieldValue(text, f, out);
        table.NormalizeFieldText(f, text);
        table.GetFieldFormat(f, out);
    }
    // One index below the first field and one past the last: both calls must return without a
    // crash.
    table.GetFieldText(-1, text);
    table.GetFieldText(table.GetFieldCount(), text);
}

// Copies the raw bytes of each record. The length is passed explicitly, so zero bytes inside a
// record are kept and compared too.
std::vector<std::string> Records(CDbfTable& table)
{
    std::vector<std::string> records;
    const std::size_t length = table.GetHeader().recordLength;
    for (int r = 0; r < static_cast<int>(table.GetRecordCount()); ++r) {
        const char* record = table.GoToRecord(r);
        Check(record != nullptr);
        records.emplace_back(record, length);
    }
    return records;
}

void ReadRecordByRecord(const std::string& name, std::uint32_t pick)
{
    CDbfTable table(name, false);
    if (!table.Open(false) || !table.ReadHeader())
        return;
    int steps = 0;
    // The cap of 64 keeps a table with many records from slowing the run.
    for (char* r = table.First(); r && steps < 64; r = table.Next(), ++steps)
        ReadEveryField(table);
    table.Prev();
    table.Last();
    ReadEveryField(table);
    if (table.GetRecordCount() > 0) {
        // The remainder is a valid index and must be found: pick 13 with 5 records gives record 3.
        Check(table.GoToRecord(static_cast<int>(pick % table.GetRecordCount())) != nullptr);
        ReadEveryField(table);
    }
    // The unreduced pick may lie far past the end or turn negative (0xFFFFFFFF becomes -1), so the
    // result is not checked.
    table.GoToRecord(static_cast<int>(pick));
    std::string text;
    table.GetFieldTextAt(static_cast<int>(pick % 8), static_cast<int>(pick % 4), text);
    table.Close();
}

void LoadSaveLoad(const std::string& name)
{
    CDbfTable table(name, true);
    if (!table.LoadAll())
        return;
    for (char* r = table.First(); r; r = table.Next())
        ReadEveryField(table);
    const std::vector<std::string> before = Records(table);
    Check(table.Save());

    // A second table reads the name just saved, so the comparison covers what reached the file
    // rather than what the first table holds in memory.
    CDbfTable again(name, true);
    Check(again.LoadAll());
    Check(again.GetFieldCount() == table.GetFieldCount());
    Check(Records(again) == before);

    if (again.GetRecordCount() > 1) {
        Check(again.SwapRecords(0, 1));
        Check(again.MoveRecordDown(0, 1));
    }
    // Appending is tried only below the limit. The new record is the last one, hence the index
    // count - 1 after the append.
    if (again.GetRecordCount() < CDbfTable::kMaxRecords) {
        Check(again.AppendRecord());
        for (int f = 0; f < again.GetFieldCount(); ++f)
            Check(again.SetFieldText(static_cast<int>(again.GetRecordCount()) - 1, f, "12.5"));
    }
    // A record 0 exists here even if the table loaded empty, since the append above has then added
    // one.
    Check(again.DeleteRecord(0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One memory file serves all inputs, and its /proc/self/fd path lets the table open it by
    // name.
    static const int fd = memfd_create("dbf-fuzz", 0);
    if (fd < 0)
        return 0;
    const std::string name = "/proc/self/fd/" + std::to_string(fd);
    // Cutting to zero first drops the previous input's bytes, which would otherwise remain behind
    // a shorter one.
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        return 0;
    std::uint32_t pick = 0;
    if (size >= 4)
        std::memcpy(&pick, data + size - 4, 4);
    // Must come before LoadSaveLoad, which saves over the same file: this pass is to see the input
    // bytes as they came.
    ReadRecordByRecord(name, pick);
    LoadSaveLoad(name);
    return 0;
}
