/*
 * Builds a binary result file in memory and gives tests a scratch path to save it under. The
 * append calls add to one byte buffer in the order they are made and return the writer, so a file
 * can be written as a chain; patching and truncating then work on what is already there. Nothing
 * reaches the disk until Save. Scratch paths are remembered by a test listener, which deletes the
 * files when the running test ends.
 */
#include "ResultFileWriter.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

TResultFileWriter& TResultFileWriter::Int32(std::int32_t value)
{
    // The unsigned copy makes the shifts well defined for negative values too. The low byte goes
    // first whatever the machine's own order: 258 becomes 2, 1, 0, 0.
    const auto word = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        Bytes.push_back(static_cast<unsigned char>(word >> shift));
    return *this;
}

TResultFileWriter& TResultFileWriter::Float(float value)
{
    std::int32_t word;
    // Copies the bit pattern instead of converting the number, so 1.0 is stored as 0x3F800000 and
    // not as the integer 1.
    std::memcpy(&word, &value, sizeof word);
    return Int32(word);
}

TResultFileWriter& TResultFileWriter::Floats(std::initializer_list<float> values)
{
    for (float value : values)
        Float(value);
    return *this;
}

TResultFileWriter& TResultFileWriter::Floats(const float* values, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        Float(values[i]);
    return *this;
}

TResultFileWriter& TResultFileWriter::Repeat(float value, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        Float(value);
    return *this;
}

TResultFileWriter& TResultFileWriter::Head(std::int32_t release, const std::vector<std::int32_t>& words)
{
    Int32(release);
    // The count is taken from the list and cannot disagree with it: release 5 with words 7 and 8
    // gives 5, 2, 7, 8.
    Int32(static_cast<std::int32_t>(words.size()));
    for (std::int32_t word : words)
        Int32(word);
    return *this;
}

TResultFileWriter& TResultFileWriter::SetFloat(std::size_t offset, float value)
{
    std::uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    // The bound is tested for each byte, so an offset at or past the end changes nothing and the
    // buffer never grows here.
    for (std::size_t k = 0; k < 4 && offset + k < Bytes.size(); ++k)
        Bytes[offset + k] = static_cast<unsigned char>(word >> (8 * k));
    return *this;
}

TResultFileWriter& TResultFileWriter::NumberedTo(std::int64_t length)
{
    // From 8 bytes up to a length of 20 this appends 2, 3 and 4. Whole floats are written, so a
    // length of 10 ends at 12 bytes.
    while (GetSize() < length)
        Float(static_cast<float>(GetSize() / 4));
    return *this;
}

TResultFileWriter& TResultFileWriter::Truncate(std::size_t n)
{
    // The test comes before the subtraction because the sizes are unsigned: dropping more than
    // there is would wrap around, and empties the buffer instead.
    Bytes.resize(n < Bytes.size() ? Bytes.size() - n : 0);
    return *this;
}

bool TResultFileWriter::Save(const std::string& path) const
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    // An empty image writes nothing: fwrite may not be handed a null buffer.
    const bool whole = Bytes.empty() || std::fwrite(Bytes.data(), 1, Bytes.size(), file) == Bytes.size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too, since buffered bytes may fail only then.
    return std::fclose(file) == 0 && whole;
}

namespace {
// The scratch results go when the test that asked for them ends, with the
// files named after them (the path with a suffix), so that no run leaves
// them in the shared temporary folder.
class TScratchSweeper : public testing::EmptyTestEventListener {
public:
    std::vector<std::string> paths;
    void OnTestEnd(const testing::TestInfo&) override
    {
        namespace fs = std::filesystem;
        for (const std::string& path : paths) {
            const fs::path whole(path);
            const std::string stem = whole.filename().string();
            std::error_code ignored;
            // The matches are collected before the first removal, so the folder does not change
            // while it is being walked.
            std::vector<fs::path> named;
            for (const fs::directory_entry& entry : fs::directory_iterator(whole.parent_path(), ignored))
                if (entry.path().filename().string().rfind(stem, 0) == 0)
                    named.push_back(entry.path());
            for (const fs::path& file : named)
                fs::remove(file, ignored);
        }
        paths.clear();
    }
};

// The listener is made and registered on the first call only; later calls return the same one.
TScratchSweeper& Sweeper()
{
    // The listeners' list owns it from here.
    static TScratchSweeper* sweeper = [] {
        auto* made = new TScratchSweeper;
        testing::UnitTest::GetInstance()->listeners().Append(made);
        return made;
    }();
    return *sweeper;
}
} // namespace

// Outside a running test there is no test info, and "result" stands in for the test's name. The
// path is recorded for the sweep even if the test never creates the file.
std::string ScratchResultPath(const std::string& name)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string path = testing::TempDir() + "kestrune_" + (test != nullptr ? test->name() : "result") + "_" + name;
    std::remove(path.c_str());
    Sweeper().paths.push_back(path);
    return path;
}
