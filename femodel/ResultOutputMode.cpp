/*
 * Carries the settings of solver table 5 between memory, the binary model file and the text table.
 * Write and Read follow one field order, and the version decides on both sides whether the two
 * number lists are present, so the two must change together. Read fills a temporary record and
 * assigns it only when complete. WriteTable5 takes its combination count from the vector and lets
 * KDSP and KSTR decide which lists follow the line.
 */
#include "ResultOutputMode.h"

#include "FileBlocks.h"
#include "RecordIO.h"
#include "SolverWorkFiles.h"
#include "SuperElementRef.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
constexpr int kListVersion = 200909;

// A count read from the file must fit in what remains of it.
int ReadCount(std::FILE* stream, int itemSize)
{
    const std::int32_t count = ReadRecordInt(stream);
    if (!CountFitsInFile(stream, count, itemSize))
        ThrowText("Ошибка при чтении файла!");
    return count;
}

void WriteIntList(std::FILE* stream, const std::vector<std::int32_t>& list)
{
    WriteRecordInt(stream, static_cast<std::int32_t>(list.size()));
    WriteFileBlock(stream, list.data(), list.size() * 4);
}

std::vector<std::int32_t> ReadNumberList(std::FILE* stream)
{
    std::vector<std::int32_t> list;
    ReadIntList(stream, list);
    return list;
}

// The count leads, sixteen items to a line.
void WriteListLines(std::FILE* stream, const std::vector<std::int32_t>& list)
{
    // The count takes the first place on the first line, which is why items starts at 1. With 20
    // numbers, the first line holds the count and 15 numbers, the second the other 5.
    FilePrintf(stream, " %4d", static_cast<int>(list.size()));
    int items = 1;
    for (std::int32_t number : list) {
        if (items % 16 == 0)
            FilePrintf(stream, "\n");
        FilePrintf(stream, " %4d", number);
        ++items;
    }
    FilePrintf(stream, "\n");
}
} // namespace

void CResultOutputMode::Write(std::FILE* stream, int version) const
{
    // File order, not declaration order: KSOL, KGR, KINM and reserve come before the combinations.
    // Read unpacks by the same indices.
    const std::int32_t head[10] = {KDSP, MAXD, NCOM, KSTR, MAXS, NPST, KSOL, KGR, KINM, reserve};
    WriteFileBlock(stream, head, sizeof(head));
    WriteRecordInt(stream, static_cast<std::int32_t>(combinations.size()));
    for (const CResultCombination& combination : combinations) {
        WriteRecordInt(stream, combination.GetCount());
        WriteFileBlock(stream, combination.numbers.data(), combination.numbers.size() * 4);
        WriteFileBlock(stream, combination.factors.data(), combination.factors.size() * 4);
    }
    if (version >= kListVersion) {
        WriteIntList(stream, nodeList);
        WriteIntList(stream, valueList);
    }
}

bool CResultOutputMode::Read(std::FILE* stream, int version)
{
    CResultOutputMode read;
    try {
        std::int32_t head[10];
        ReadFileBlock(stream, head, sizeof(head));
        read.KDSP = head[0];
        read.MAXD = head[1];
        read.NCOM = head[2];
        read.KSTR = head[3];
        read.MAXS = head[4];
        read.NPST = head[5];
        read.KSOL = head[6];
        read.KGR = head[7];
        read.KINM = head[8];
        read.reserve = head[9];
        // Even an empty combination takes the 4 bytes of its own count, so 4 is the smallest size
        // an item can have.
        const int count = ReadCount(stream, 4);
        for (int i = 0; i < count; ++i) {
            // An entry takes 8 bytes, a 4-byte number and a 4-byte factor, stored as two separate
            // runs. The constructor sizes both vectors, which gives the reads below their room.
            CResultCombination combination(ReadCount(stream, 8));
            ReadFileBlock(stream, combination.numbers.data(), combination.numbers.size() * 4);
            ReadFileBlock(stream, combination.factors.data(), combination.factors.size() * 4);
            read.combinations.push_back(std::move(combination));
        }
        if (version >= kListVersion) {
            read.nodeList = ReadNumberList(stream);
            read.valueList = ReadNumberList(stream);
        }
    } catch (const CTextError&) {
        return false;
    }
    *this = std::move(read);
    return true;
}

void CResultOutputMode::WriteTable5(std::FILE* stream, bool withCaptions) const
{
    if (withCaptions) {
        FilePrintf(stream, "*------------------- ТАБЛИЦА 5 ----------------------------------------\n");
        FilePrintf(stream, "* РЕЖИМ ВЫВОДА РЕЗУЛЬТАТОВ РАСЧЕТА \n");
        FilePrintf(stream, "*KDSP  MAXD NCOM KSTR MAXS NPST  NCB KSOL  KGR KINM\n");
        FilePrintf(stream, "*--|----|----|----|----|----|----|----|----|----|\n");
    }
    // NCB is no field but the size of the vector, printed between NPST and KSOL. KSOL goes out as
    // 0 when KSTR is -1; the member keeps its value.
    FilePrintf(stream, "%4d %4d %4d %4d %4d %4d %4d %4d %4d %4d\n", KDSP, MAXD, NCOM, KSTR, MAXS, NPST,
               static_cast<int>(combinations.size()), KSTR == -1 ? 0 : KSOL, KGR, KINM);
    if (KDSP == 1)
        WriteListLines(stream, nodeList);
    if (KSTR == 11)
        WriteListLines(stream, valueList);
    for (const CResultCombination& combination : combinations) {
        FilePrintf(stream, "%d\n", combination.GetCount());
        for (std::int32_t number : combination.numbers)
            FilePrintf(stream, " %d", number);
        FilePrintf(stream, "\n");
        for (float factor : combination.factors)
            FilePrintf(stream, " %G", factor);
        FilePrintf(stream, "\n");
    }
}

bool CResultOutputMode::WriteTable5File(const std::string& path, bool withCaptions) const
{
    std::FILE* file = OpenSolverFile(path, "w");
    if (file == nullptr)
        return false;
    WriteTable5(file, withCaptions);
    const bool written = std::ferror(file) == 0;
    // fclose stands first so that the file is closed even after a write error. Its result counts
    // too, since buffered data may fail only when flushed here.
    return std::fclose(file) == 0 && written;
}

// NCOM, NPST, KSOL, KGR, KINM, reserve and the combinations keep their present values.
void CResultOutputMode::AssignModes(const CResultOutputMode& other)
{
    KDSP = other.KDSP;
    MAXD = other.MAXD;
    KSTR = other.KSTR;
    MAXS = other.MAXS;
    nodeList = other.nodeList;
    valueList = other.valueList;
}
