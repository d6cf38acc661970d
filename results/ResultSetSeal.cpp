/*
 * Seals a set of result files with their sizes and hashes, and later uses that seal to judge the
 * set or to finish replacing it. WriteResultSetSeal digests the files and writes the text that
 * ReadSeal parses, so the two must agree on the line format. CheckResultSetSeal only reads, while
 * SettleResultSet renames and removes files; both compare files through Matches. No state is kept
 * between calls: what SettleResultSet does follows from the files it finds on disk.
 */
#include "ResultSetSeal.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "Cp1251.h"
#include "ResultFiles.h"

namespace {
namespace fs = std::filesystem;

const char SealHead[] = "KESTRUNE RESULT SET 1";
const char SealEnd[] = "END";
// A seal names a handful of files; anything longer was not written by us.
constexpr std::size_t MaxSealBytes = 4096;
constexpr std::size_t MaxSealEntries = 16;

struct TSealEntry {
    std::string Extension;
    std::uintmax_t Size = 0;
    std::uint64_t Hash = 0;
};

struct TFileDigest {
    std::uintmax_t Size = 0;
    std::uint64_t Hash = 0;
};

// FNV-1a over the bytes: not a guard against forgery, only against a file
// of another run under the same name.
std::optional<TFileDigest> Digest(const std::string& path)
{
    std::FILE* file = std::fopen(Cp1251ToUtf8(path).c_str(), "rb");
    if (file == nullptr)
        return std::nullopt;
    TFileDigest digest;
    // The running hash starts at the FNV offset basis, which is therefore also the hash of an
    // empty file; the unsigned 64-bit product is meant to wrap.
    digest.Hash = 14695981039346656037ull;
    std::vector<unsigned char> block(1 << 16);
    std::size_t got;
    while ((got = std::fread(block.data(), 1, block.size(), file)) > 0) {
        for (std::size_t i = 0; i < got; ++i) {
            digest.Hash ^= block[i];
            digest.Hash *= 1099511628211ull;
        }
        digest.Size += got;
    }
    // fread answers 0 at the end and on an error alike, so the stream is asked, before it is
    // closed, which of the two it was.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    return digest;
}

bool Matches(const std::string& path, const TSealEntry& entry)
{
    std::error_code error;
    // The size is compared first so that a file of another length is refused without reading it
    // through; a missing file sets error.
    const std::uintmax_t size = fs::file_size(Cp1251ToUtf8(path), error);
    if (error || size != entry.Size)
        return false;
    const std::optional<TFileDigest> digest = Digest(path);
    return digest && digest->Size == entry.Size && digest->Hash == entry.Hash;
}

bool IsFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(Cp1251ToUtf8(path), error);
}

void RemoveQuietly(const std::string& path)
{
    std::error_code error;
    fs::remove(Cp1251ToUtf8(path), error);
}

bool RenameOver(const std::string& from, const std::string& to)
{
    std::error_code error;
    fs::rename(Cp1251ToUtf8(from), Cp1251ToUtf8(to), error);
    return !error;
}

// The entries of a complete seal; nothing when the file is missing, damaged
// or lacks its end line (a seal cut short).
std::optional<std::vector<TSealEntry>> ReadSeal(const std::string& path)
{
    std::FILE* file = std::fopen(Cp1251ToUtf8(path).c_str(), "rb");
    if (file == nullptr)
        return std::nullopt;
    // One byte over the limit: getting 4097 bytes shows that the file is too long, without a
    // separate size query.
    std::string text(MaxSealBytes + 1, '\0');
    const std::size_t got = std::fread(text.data(), 1, text.size(), file);
    std::fclose(file);
    if (got > MaxSealBytes)
        return std::nullopt;
    text.resize(got);
    std::vector<TSealEntry> entries;
    std::size_t at = 0;
    bool head = false;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            return std::nullopt; // every line, the last too, ends in a newline
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!head) {
            if (line != SealHead)
                return std::nullopt;
            head = true;
            continue;
        }
        // The end line counts only as the very last line and after at least one entry, so text
        // after it, or a seal of no files, is refused.
        if (line == SealEnd)
            return at == text.size() && !entries.empty() ? std::optional(entries) : std::nullopt;
        char extension[32];
        std::uintmax_t size = 0;
        std::uint64_t hash = 0;
        int used = 0;
        if (entries.size() == MaxSealEntries ||
            std::sscanf(line.c_str(), "%31s %ju %" SCNx64 "%n", extension, &size, &hash, &used) != 3 ||
            static_cast<std::size_t>(used) != line.size() || extension[0] != '.' ||
            std::strchr(extension, '/') != nullptr || std::strchr(extension, '\\') != nullptr)
            return std::nullopt;
        entries.push_back({extension, size, hash});
    }
    return std::nullopt;
}
} // namespace

std::string ResultSetSealPath(const std::string& base, const char* mainExtension)
{
    return base + mainExtension + ".set";
}

bool WriteResultSetSeal(const std::string& sealPath, const std::string& base,
                        std::span<const char* const> extensions, const char* suffix)
{
    std::string text = std::string(SealHead) + "\n";
    for (const char* extension : extensions) {
        const std::optional<TFileDigest> digest = Digest(base + extension + suffix);
        if (!digest)
            return false;
        char line[96];
        std::snprintf(line, sizeof line, "%s %ju %016" PRIx64 "\n", extension, digest->Size, digest->Hash);
        text += line;
    }
    text += std::string(SealEnd) + "\n";
    std::FILE* file = std::fopen(Cp1251ToUtf8(sealPath).c_str(), "wb");
    if (file == nullptr)
        return false;
    // fflush hands the stdio buffer to the system; without it fsync could miss bytes.
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    // The seal decides the set: its bytes reach the disk before any rename.
    ok = ok && ::fsync(fileno(file)) == 0;
    // fclose stands first so that it runs even after a failure.
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        RemoveQuietly(sealPath);
    return ok;
}

ESealState CheckResultSetSeal(const std::string& base, const char* mainExtension, std::string* brokenExtension)
{
    const std::string sealPath = FindFileNoCase(ResultSetSealPath(base, mainExtension));
    if (sealPath.empty())
        return ESealState::Unsealed;
    const auto broken = [&](const std::string& extension) {
        if (brokenExtension != nullptr)
            *brokenExtension = extension;
        return ESealState::Broken;
    };
    const std::optional<std::vector<TSealEntry>> entries = ReadSeal(sealPath);
    if (!entries)
        return broken(std::string(mainExtension) + ".set");
    for (const TSealEntry& entry : *entries) {
        const std::string path = FindFileNoCase(base + entry.Extension);
        if (path.empty() || !Matches(path, entry))
            return broken(entry.Extension);
    }
    return ESealState::Whole;
}

void SettleResultSet(const std::string& base, const char* mainExtension, std::span<const char* const> extensions)
{
    const std::string sealPath = ResultSetSealPath(base, mainExtension);
    const std::string pending = sealPath + ".tmp";
    if (IsFile(pending)) {
        bool complete = false;
        if (const std::optional<std::vector<TSealEntry>> entries = ReadSeal(pending)) {
            complete = true;
            // The main file last, as the solver renames them.
            std::vector<const TSealEntry*> order;
            for (const TSealEntry& entry : *entries)
                if (entry.Extension != mainExtension)
                    order.push_back(&entry);
            for (const TSealEntry& entry : *entries)
                if (entry.Extension == mainExtension)
                    order.push_back(&entry);
            for (const TSealEntry* entry : order) {
                const std::string target = base + entry->Extension;
                // A target that already matches was renamed before the interruption, or never
                // differed; skipping it lets a later pass go on where an earlier one stopped.
                if (Matches(target, *entry))
                    continue;
                const std::string temporary = target + ".tmp";
                // The temporary is hashed before it takes the name, so that a damaged one does not
                // replace the target.
                if (!Matches(temporary, *entry) || !RenameOver(temporary, target)) {
                    complete = false;
                    break;
                }
            }
        }
        if (!complete || !RenameOver(pending, sealPath))
            RemoveQuietly(pending);
    }
    // Runs last, since the renames above need these files; without a temporary seal it is the only
    // step.
    for (const char* extension : extensions)
        RemoveQuietly(base + extension + ".tmp");
}
