#pragma once
// An AVI 1.0 file of one video stream of uncompressed 32-bit frames, in place
// of the video library of the other platform: the main, stream and format
// headers, the frames in a 'movi' list and an index in which every sample is
// a key frame. A sample left out before a later one is written as an empty
// chunk, so each picture keeps its time.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CAviWriter {
public:
    CAviWriter() = default;
    CAviWriter(const CAviWriter&) = delete;
    CAviWriter& operator=(const CAviWriter&) = delete;
    ~CAviWriter();

    // Creates the file (UTF-8 path) for frames of the size at rate / scale
    // samples a second; false when it cannot be created.
    bool Create(const std::string& path, int width, int height, uint32_t rate, uint32_t scale);
    // One frame as sample n (at least the next one): width x height pixels of
    // 4 bytes (blue, green, red, unused), rows from the top. False when the
    // write fails or the file would outgrow the 32-bit sizes; the file is then
    // unusable and Close only releases it.
    bool WriteFrame(uint32_t sample, const uint32_t* pixels);
    // Writes the index and the final sizes and closes; false on a failed write.
    bool Close();
    bool IsOpen() const { return File != nullptr; }
    uint32_t SampleCount() const { return uint32_t(Index.size()); }

private:
    bool Put(const void* data, size_t size);
    bool PutChunk(const char* id, const void* data, uint32_t size);
    struct TEntry {
        uint32_t Offset, Size;
    };
    std::FILE* File = nullptr;
    bool Failed = false;
    int Width = 0, Height = 0;
    uint32_t FrameSize = 0;
    uint32_t Rate = 0, Scale = 1;
    long MoviStart = 0; // offset of the 'movi' type code
    uint64_t Written = 0;
    std::vector<TEntry> Index;
    std::vector<uint8_t> Row;
};
