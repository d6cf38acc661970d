#include "AviWriter.h"

#include <cstring>

namespace {

// The sizes of a RIFF file are 32-bit; stay clear of the last bytes.
constexpr uint64_t MaxFileSize = 0xFFFFFFF0ull;
constexpr uint32_t KeyFrame = 0x10;       // index flag
constexpr uint32_t HasIndex = 0x10;       // main header flag
constexpr uint32_t IsInterleaved = 0x100; // main header flag
constexpr long HeaderListSize = 4 + (8 + 56) + (8 + 4 + (8 + 56) + (8 + 1064));

void Le16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Le32(std::vector<uint8_t>& out, uint32_t v)
{
    Le16(out, uint16_t(v));
    Le16(out, uint16_t(v >> 16));
}
void Code(std::vector<uint8_t>& out, const char* code)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(code[i]));
}

// Everything before the first frame: RIFF, the header list and the start of
// the 'movi' list, with the counts and sizes known so far.
std::vector<uint8_t> Headers(int width, int height, uint32_t rate, uint32_t scale, uint32_t frames, uint32_t riffSize,
                             uint32_t moviSize)
{
    const uint32_t imageSize = uint32_t(width) * uint32_t(height) * 4;
    std::vector<uint8_t> h;
    Code(h, "RIFF");
    Le32(h, riffSize);
    Code(h, "AVI ");
    Code(h, "LIST");
    Le32(h, uint32_t(HeaderListSize));
    Code(h, "hdrl");
    Code(h, "avih");
    Le32(h, 56);
    Le32(h, uint32_t(1000000ull * scale / (rate == 0 ? 1 : rate))); // microseconds a frame
    Le32(h, uint32_t(uint64_t(imageSize) * rate / (scale == 0 ? 1 : scale)));
    Le32(h, 0);
    Le32(h, HasIndex | IsInterleaved);
    Le32(h, frames);
    Le32(h, 0);
    Le32(h, 1); // streams
    Le32(h, imageSize);
    Le32(h, uint32_t(width));
    Le32(h, uint32_t(height));
    for (int i = 0; i < 4; ++i)
        Le32(h, 0);
    Code(h, "LIST");
    Le32(h, 4 + (8 + 56) + (8 + 1064));
    Code(h, "strl");
    Code(h, "strh");
    Le32(h, 56);
    Code(h, "vids");
    Le32(h, 0); // handler: uncompressed
    Le32(h, 0); // flags
    Le16(h, 0); // priority
    Le16(h, 0); // language
    Le32(h, 0); // initial frames
    Le32(h, scale);
    Le32(h, rate);
    Le32(h, 0); // start
    Le32(h, frames);
    Le32(h, imageSize); // suggested buffer
    Le32(h, 0);         // quality
    Le32(h, 0);         // sample size
    Le16(h, 0);
    Le16(h, 0);
    Le16(h, uint16_t(width));
    Le16(h, uint16_t(height));
    // The format: an information header of a 32-bit bitmap and 256 colours.
    Code(h, "strf");
    Le32(h, 1064);
    Le32(h, 40);
    Le32(h, uint32_t(width));
    Le32(h, uint32_t(height));
    Le16(h, 1);
    Le16(h, 32);
    Le32(h, 0); // no compression
    Le32(h, imageSize);
    Le32(h, 0);
    Le32(h, 0);
    Le32(h, 256);
    Le32(h, 0);
    h.resize(h.size() + 1024, 0);
    Code(h, "LIST");
    Le32(h, moviSize);
    Code(h, "movi");
    return h;
}

} // namespace

CAviWriter::~CAviWriter()
{
    if (File != nullptr)
        std::fclose(File);
}

bool CAviWriter::Put(const void* data, size_t size)
{
    if (Failed || File == nullptr)
        return false;
    if (Written + size > MaxFileSize || std::fwrite(data, 1, size, File) != size) {
        Failed = true;
        return false;
    }
    Written += size;
    return true;
}

bool CAviWriter::PutChunk(const char* id, const void* data, uint32_t size)
{
    uint8_t header[8];
    std::memcpy(header, id, 4);
    for (int i = 0; i < 4; ++i)
        header[4 + i] = uint8_t(size >> (8 * i));
    const uint32_t offset = uint32_t(Written - uint64_t(MoviStart));
    if (!Put(header, 8) || (size != 0 && !Put(data, size)))
        return false;
    Index.push_back({offset, size});
    return true;
}

bool CAviWriter::Create(const std::string& path, int width, int height, uint32_t rate, uint32_t scale)
{
    if (File != nullptr || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF ||
        uint64_t(width) * uint64_t(height) * 4 > MaxFileSize)
        return false;
    File = std::fopen(path.c_str(), "wb");
    if (File == nullptr)
        return false;
    Width = width;
    Height = height;
    FrameSize = uint32_t(width) * uint32_t(height) * 4;
    Rate = rate;
    Scale = scale;
    const std::vector<uint8_t> headers = Headers(width, height, rate, scale, 0, 0, 0);
    MoviStart = long(headers.size()) - 4;
    return Put(headers.data(), headers.size());
}

bool CAviWriter::WriteFrame(uint32_t sample, const uint32_t* pixels)
{
    if (File == nullptr || Failed || pixels == nullptr || sample < Index.size())
        return false;
    while (Index.size() < sample)
        if (!PutChunk("00db", nullptr, 0))
            return false;
    // The chunk must fit with the index entry it adds and the index's own header.
    if (Written + 8 + FrameSize + 16 * (Index.size() + 1) + 8 > MaxFileSize) {
        Failed = true;
        return false;
    }
    // The bitmap runs bottom up.
    Row.resize(FrameSize);
    const size_t rowBytes = size_t(Width) * 4;
    for (int y = 0; y < Height; ++y)
        std::memcpy(Row.data() + size_t(Height - 1 - y) * rowBytes, pixels + size_t(y) * size_t(Width), rowBytes);
    return PutChunk("00db", Row.data(), FrameSize);
}

bool CAviWriter::Close()
{
    if (File == nullptr)
        return false;
    bool ok = !Failed;
    if (ok) {
        const uint64_t moviEnd = Written;
        std::vector<uint8_t> index;
        Code(index, "idx1");
        Le32(index, uint32_t(16 * Index.size()));
        for (const TEntry& e : Index) {
            Code(index, "00db");
            Le32(index, KeyFrame);
            Le32(index, e.Offset);
            Le32(index, e.Size);
        }
        ok = Put(index.data(), index.size());
        if (ok) {
            const uint32_t riffSize = uint32_t(Written - 8);
            const uint32_t moviSize = uint32_t(moviEnd - uint64_t(MoviStart));
            const std::vector<uint8_t> headers =
                Headers(Width, Height, Rate, Scale, uint32_t(Index.size()), riffSize, moviSize);
            ok = std::fseek(File, 0, SEEK_SET) == 0 &&
                 std::fwrite(headers.data(), 1, headers.size(), File) == headers.size();
        }
    }
    ok = std::fclose(File) == 0 && ok;
    File = nullptr;
    return ok;
}
