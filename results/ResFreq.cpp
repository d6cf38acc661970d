#include "ResFreq.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "Cp1251.h"
#include "FileBlocks.h"
#include "ResultFiles.h"

namespace {
// The header layout changed with this release.
constexpr std::int32_t CompactHeaderRelease = 202405;

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFilePtr = std::unique_ptr<std::FILE, TFileCloser>;

TFilePtr OpenResultFile(const std::string& basePath, const char* extension)
{
    const std::string path = FindFileNoCase(basePath + extension);
    return TFilePtr(path.empty() ? nullptr : std::fopen(Cp1251ToUtf8(path).c_str(), "rb"));
}

bool ReadInt(std::FILE* file, std::int64_t offset, std::int32_t& value)
{
    return SeekStream(file, offset, SEEK_SET) == 0 && std::fread(&value, sizeof value, 1, file) == 1;
}
} // namespace

TResFreq::TResFreq(std::string basePath, TPipelineDoc* document) : BasePath(std::move(basePath)), Document(document) {}

void TResFreq::SetFrequencies(std::vector<float> frequencies)
{
    Frequencies = std::move(frequencies);
    FrequencyCount = static_cast<std::int32_t>(Frequencies.size());
}

bool TResFreq::ReadHeader(bool readFrequencies)
{
    SetFrequencies({});
    TFilePtr header = OpenResultFile(BasePath, ".hfr");
    TFilePtr modes = OpenResultFile(BasePath, ".frm");
    if (!header || !modes)
        return false;
    std::int32_t version = 0, massNodes = 0, dofs = 0;
    if (!ReadInt(header.get(), 0, version))
        return false;
    const bool compact = version >= CompactHeaderRelease;
    if (!ReadInt(header.get(), compact ? 4 : 16, massNodes) || !ReadInt(header.get(), compact ? 8 : 24, dofs))
        return false;
    if (massNodes < 0 || dofs < 0)
        return false;
    Version = version;
    MassNodeCount = massNodes;
    DofCount = dofs;
    if (!readFrequencies)
        return true;
    // The frequency count follows the first record of 4N bytes.
    const std::int64_t countOffset = 4 * static_cast<std::int64_t>(dofs);
    std::int32_t count = 0;
    if (!ReadInt(modes.get(), countOffset, count) || count < 0)
        return false;
    if (static_cast<std::int64_t>(count) * 4 > GetStreamRemaining(modes.get()))
        return false;
    std::vector<float> frequencies(static_cast<std::size_t>(count));
    if (count > 0 && std::fread(frequencies.data(), sizeof(float), frequencies.size(), modes.get()) != frequencies.size())
        return false;
    SetFrequencies(std::move(frequencies));
    return true;
}
