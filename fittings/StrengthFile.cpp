/*
 * Reads and writes the strength result file: a header with release, norm and settings, then title,
 * optional fragments, rows and optional seismic blocks and actions. A layout decides which
 * optional parts are present, so it must be known before the body is read, and reader and writer
 * must use the same one. The release decides the width of the rows and the form of the settings.
 * ReadBody and WriteStrengthFile follow one field order, so a change to either needs its match in
 * the other.
 */
#include "StrengthFile.h"

#include "Cp1251.h"
#include "FileBlocks.h"
#include "TextError.h"

namespace {

const char* const ReadErrorText = "Ошибка при чтении файла!";

// The file's bytes that are left must hold count items of at least size bytes.
std::size_t CheckCount(std::FILE* stream, std::int32_t count, std::int64_t size, std::int64_t limit = -1)
{
    if (count < 0 || (limit >= 0 && count > limit))
        ThrowText(ReadErrorText);
    const std::int64_t remaining = GetStreamRemaining(stream);
    // The product is taken in 64 bits, so a count of 2000000000 with size 16 cannot wrap. Callers
    // resize only after this test, which keeps a damaged count from causing a huge allocation. A
    // negative remaining skips it.
    if (remaining >= 0 && static_cast<std::int64_t>(count) * size > remaining)
        ThrowText(ReadErrorText);
    return static_cast<std::size_t>(count);
}

// A 32-bit length followed by the bytes without a terminator. The limit is inclusive: a title of
// 259 bytes passes, 260 throws; -1 leaves only the check against the remaining bytes.
std::string ReadText(std::FILE* stream, std::int64_t limit)
{
    const std::size_t n = CheckCount(stream, ReadFileValue<std::int32_t>(stream), 1, limit);
    std::string text(n, '\0');
    ReadFileBlock(stream, text.data(), n);
    return text;
}

void WriteText(std::FILE* stream, const std::string& text)
{
    WriteFileValue(stream, static_cast<std::int32_t>(text.size()));
    WriteFileBlock(stream, text.data(), text.size());
}

void ReadHeader(std::FILE* stream, TStrengthFileData& data)
{
    SeekStream(stream, 0, 0);
    data.Release = ReadFileValue<std::int32_t>(stream);
    data.NormCode = ReadFileValue<std::int32_t>(stream);
    // The release has to be read first, as it selects the form of the settings. They begin at byte
    // 8, after two 4-byte values, where RewriteStrengthFileSettings writes them.
    data.Stored.ReadStored(stream, data.Release);
}

std::size_t RowSize(std::int32_t release)
{
    // Smallest size of a row, with an empty name: 4 bytes of length plus two floats, or four from
    // release 202111. 100 rows of the later form need at least 2000 bytes.
    return 4 + (release >= 202111 ? 16 : 8);
}

void ReadBody(std::FILE* stream, const TStrengthFileLayout& layout, TStrengthFileData& data)
{
    data.Title = ReadText(stream, StrengthTitleLimit);
    if (layout.Fragment) {
        const std::size_t g = CheckCount(stream, ReadFileValue<std::int32_t>(stream), 4);
        for (std::size_t i = 0; i < g; ++i)
            data.Fragments.push_back(ReadText(stream, -1));
    }
    const std::size_t n = CheckCount(stream, ReadFileValue<std::int32_t>(stream), RowSize(data.Release));
    data.Rows.resize(n);
    for (TStrengthRow& row : data.Rows) {
        row.Name = ReadText(stream, StrengthNameLimit);
        row.Computed = ReadFileValue<float>(stream);
        row.Allowable = ReadFileValue<float>(stream);
        if (data.Release >= 202111) {
            row.Computed2 = ReadFileValue<float>(stream);
            row.Allowable2 = ReadFileValue<float>(stream);
        }
    }
    data.ActionCount = ReadFileValue<std::int32_t>(stream);
    data.ValuesPerBlock = ReadFileValue<std::int32_t>(stream);
    // Without actions the values per block are not checked, as nothing is sized by them.
    if (data.ActionCount < 0 || (data.ActionCount > 0 && (data.ValuesPerBlock < 1 || data.ValuesPerBlock > 3)))
        ThrowText(ReadErrorText);
    if (!layout.HasBlocks())
        return;
    const std::size_t a = CheckCount(stream, data.ActionCount, 8 + 4 * std::int64_t(data.ValuesPerBlock));
    data.Blocks.resize(a);
    for (TSeismicBlock& block : data.Blocks) {
        block.Name = ReadText(stream, StrengthNameLimit);
        block.Values.resize(static_cast<std::size_t>(data.ValuesPerBlock));
        ReadFileBlock(stream, block.Values.data(), block.Values.size() * sizeof(float));
        block.Allowable = ReadFileValue<float>(stream);
    }
    if (!layout.HasActions() || a == 0)
        return;
    CheckCount(stream, data.ActionCount, 5);
    data.Actions.resize(a);
    for (TSeismicAction& action : data.Actions) {
        action.Kind = ReadFileValue<std::uint8_t>(stream);
        action.Points.resize(CheckCount(stream, ReadFileValue<std::int32_t>(stream), 8));
        for (auto& [x, stress] : action.Points) {
            x = ReadFileValue<float>(stream);
            stress = ReadFileValue<float>(stream);
        }
    }
}

} // namespace

TStrengthFileLayout TStrengthFileLayout::Of(const TStrengthReportSettings& s)
{
    return {s.FragmentOnly != 0, s.SeismicAssessed != 0, s.SeismicRows != 0, s.SeismicTables != 0};
}

TStrengthReportSettings TStrengthFileLayout::Apply(TStrengthReportSettings s) const
{
    s.FragmentOnly = Fragment;
    s.SeismicAssessed = Seismic;
    s.SeismicRows = SeismicRows;
    s.SeismicTables = SeismicTables;
    return s;
}

TStrengthFileLayout ReadStrengthFileLayout(std::FILE* stream, const TStrengthReportSettings& inForce)
{
    TStrengthFileData data;
    ReadHeader(stream, data);
    SeekStream(stream, 0, 0);
    TStrengthFileLayout layout = TStrengthFileLayout::Of(inForce);
    const TStrengthFileLayout stored = TStrengthFileLayout::Of(data.Stored);
    // Each flag comes from the file only where its release is late enough. For release 202110 the
    // fragment and seismic flags are the stored ones, while those for seismic tables and rows stay
    // as in inForce.
    if (data.Release > 202104) {
        layout.Fragment = stored.Fragment;
        layout.Seismic = stored.Seismic;
    }
    if (data.Release > 202110)
        layout.SeismicTables = stored.SeismicTables;
    if (data.Release > 202504)
        layout.SeismicRows = stored.SeismicRows;
    return layout;
}

void ReadStrengthFile(std::FILE* stream, const TStrengthFileLayout& layout, TStrengthFileData& data)
{
    // Reading goes into a local object that is moved out only after the last field, so an
    // exception leaves the caller's data as it was.
    TStrengthFileData read;
    ReadOutsideBytes([&] {
        ReadHeader(stream, read);
        ReadBody(stream, layout, read);
    });
    data = std::move(read);
}

void WriteStrengthFile(std::FILE* stream, const TStrengthFileData& data, const TStrengthFileLayout& layout)
{
    WriteFileValue(stream, data.Release);
    WriteFileValue(stream, data.NormCode);
    // The header gets the layout's flags rather than those in data.Stored, so it agrees with the
    // blocks that follow.
    layout.Apply(data.Stored).WriteStored(stream, data.Release);
    WriteText(stream, data.Title);
    if (layout.Fragment) {
        WriteFileValue(stream, static_cast<std::int32_t>(data.Fragments.size()));
        for (const std::string& fragment : data.Fragments)
            WriteText(stream, fragment);
    }
    WriteFileValue(stream, static_cast<std::int32_t>(data.Rows.size()));
    for (const TStrengthRow& row : data.Rows) {
        WriteText(stream, row.Name);
        WriteFileValue(stream, row.Computed);
        WriteFileValue(stream, row.Allowable);
        if (data.Release >= 202111) {
            WriteFileValue(stream, row.Computed2);
            WriteFileValue(stream, row.Allowable2);
        }
    }
    // The reader sizes the blocks and actions by these two numbers, so Blocks, and Actions when
    // written, must hold ActionCount entries, and each block ValuesPerBlock values.
    WriteFileValue(stream, data.ActionCount);
    WriteFileValue(stream, data.ValuesPerBlock);
    if (!layout.HasBlocks())
        return;
    for (const TSeismicBlock& block : data.Blocks) {
        WriteText(stream, block.Name);
        WriteFileBlock(stream, block.Values.data(), block.Values.size() * sizeof(float));
        WriteFileValue(stream, block.Allowable);
    }
    if (!layout.HasActions() || data.ActionCount == 0)
        return;
    for (const TSeismicAction& action : data.Actions) {
        WriteFileValue(stream, action.Kind);
        WriteFileValue(stream, static_cast<std::int32_t>(action.Points.size()));
        for (const auto& [x, stress] : action.Points) {
            WriteFileValue(stream, x);
            WriteFileValue(stream, stress);
        }
    }
}

void RewriteStrengthFileSettings(std::FILE* stream, const TStrengthReportSettings& settings,
                                 const TStrengthFileLayout& layout)
{
    SeekStream(stream, 0, 0);
    const std::int32_t release = ReadFileValue<std::int32_t>(stream);
    // Also separates the read from the write: C requires a positioning call between the two on an
    // update stream.
    SeekStream(stream, 8, 0);
    layout.Apply(settings).WriteStored(stream, release);
    std::fflush(stream);
}

bool TStrengthReportSettings::UpdateInFile(const std::string& path) const
{
    std::FILE* stream = std::fopen(Cp1251ToUtf8(path).c_str(), "rb+");
    if (stream == nullptr)
        return false;
    const bool written = UpdateInStream(stream);
    // fclose stands first so that the file is closed even after a failed write; a failure while
    // closing also yields false.
    return std::fclose(stream) == 0 && written;
}

bool TStrengthReportSettings::UpdateInStream(std::FILE* stream) const
{
    if (stream == nullptr)
        return false;
    try {
        RewriteStrengthFileSettings(stream, *this, TStrengthFileLayout::Of(*this));
    } catch (const CTextError&) {
        return false;
    }
    return true;
}
