#pragma once
// The picture of a view: a framebuffer object of the view's size (8 bits a
// channel, depth 24, stencil 8) and its read-back image of 4 bytes a pixel
// (blue, green, red, alpha in memory), top row first, on which the overlays
// are painted. GL calls need the owner's context current.
#include <cstdint>
#include <string>
#include <vector>

class TOffscreenBitmap {
public:
    TOffscreenBitmap() = default;
    TOffscreenBitmap(const TOffscreenBitmap&) = delete;
    TOffscreenBitmap& operator=(const TOffscreenBitmap&) = delete;
    ~TOffscreenBitmap();

    // Keeps the picture when the size is the same; otherwise frees it and makes
    // a new one. Null when the framebuffer could not be made.
    TOffscreenBitmap* Create(int width, int height);
    void Free();
    // Binds the framebuffer for drawing and reading.
    bool Select() const;
    // Reads the framebuffer into the image.
    void ReadBack();
    // A bitmap file of the image: 14-byte file header, 40-byte information
    // header, width x height x 4 bytes of pixels, bottom row first.
    bool SaveToFile(int width, int height, const std::string& fileName) const;

    int GetWidth() const { return Width; }
    int GetHeight() const { return Height; }
    bool IsCreated() const { return Framebuffer != 0; }
    uint32_t* Bits() { return Pixels.empty() ? nullptr : Pixels.data(); }
    const uint32_t* Bits() const { return Pixels.empty() ? nullptr : Pixels.data(); }
    // Packed 0x00RRGGBB of a pixel, y from the top.
    uint32_t PixelAt(int x, int y) const;
    // Framebuffer name, for tests and the export.
    unsigned GetFramebuffer() const { return Framebuffer; }

private:
    int Width = 0;
    int Height = 0;
    unsigned Framebuffer = 0;
    unsigned ColorBuffer = 0;
    unsigned DepthStencilBuffer = 0;
    std::vector<uint32_t> Pixels;
};
