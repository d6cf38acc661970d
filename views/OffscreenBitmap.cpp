/*
 * Keeps a view's picture twice: as a framebuffer with its two renderbuffers in GL, and as a pixel
 * array in memory. Create makes both, Select binds the framebuffer for drawing, and ReadBack must
 * run after drawing before the array shows the result. PixelAt and SaveToFile work from the array
 * alone and need no GL context. A nonzero Framebuffer marks the picture as existing, and Free
 * returns everything to the empty state.
 */
#include "OffscreenBitmap.h"

#include <cstdio>
#include <cstring>

#include "Cp1251.h"
#include "ViewGL.h"

TOffscreenBitmap::~TOffscreenBitmap()
{
    // The GL names die with their context; only the image is ours to free here.
}

TOffscreenBitmap* TOffscreenBitmap::Create(int width, int height)
{
    // A failed attempt leaves Framebuffer at 0, so asking again for the same size tries anew
    // instead of answering this.
    if (Framebuffer != 0 && width == Width && height == Height)
        return this;
    Free();
    if (width <= 0 || height <= 0)
        return nullptr;
    glGenFramebuffers(1, &Framebuffer);
    glGenRenderbuffers(1, &ColorBuffer);
    glGenRenderbuffers(1, &DepthStencilBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, ColorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, DepthStencilBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, ColorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, DepthStencilBuffer);
    // Width and Height are still 0 here; they are set only once the framebuffer is complete, so a
    // failure leaves the object empty. On success the new framebuffer stays bound.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Free();
        return nullptr;
    }
    Width = width;
    Height = height;
    // Until the first ReadBack the image is opaque white.
    Pixels.assign(size_t(width) * size_t(height), 0xFFFFFFFFu);
    return this;
}

void TOffscreenBitmap::Free()
{
    if (Framebuffer != 0) {
        // Unbinds whatever framebuffer is current, so the caller must select its target again
        // before drawing.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &Framebuffer);
        glDeleteRenderbuffers(1, &ColorBuffer);
        glDeleteRenderbuffers(1, &DepthStencilBuffer);
    }
    // Zeroed names make a second Free skip the GL calls.
    Framebuffer = ColorBuffer = DepthStencilBuffer = 0;
    Width = Height = 0;
    Pixels.clear();
    Pixels.shrink_to_fit();
}

bool TOffscreenBitmap::Select() const
{
    if (Framebuffer == 0)
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    return true;
}

void TOffscreenBitmap::ReadBack()
{
    if (Framebuffer == 0)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    // Rows of 4-byte pixels are multiples of 4 already, so GL adds no padding and the packed array
    // fits exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, Width, Height, GL_BGRA, GL_UNSIGNED_BYTE, Pixels.data());
    // GL reads bottom-up; the image runs top-down as the painter draws it.
    std::vector<uint32_t> row(static_cast<size_t>(Width));
    // Swaps rows from the outside in; with Height 5 it exchanges 0 with 4 and 1 with 3, and row 2
    // stays.
    for (int top = 0, bottom = Height - 1; top < bottom; ++top, --bottom) {
        uint32_t* a = Pixels.data() + size_t(top) * Width;
        uint32_t* b = Pixels.data() + size_t(bottom) * Width;
        std::memcpy(row.data(), a, Width * sizeof(uint32_t));
        std::memcpy(a, b, Width * sizeof(uint32_t));
        std::memcpy(b, row.data(), Width * sizeof(uint32_t));
    }
}

uint32_t TOffscreenBitmap::PixelAt(int x, int y) const
{
    // Outside the picture the answer is 0, the same as for a black pixel.
    if (x < 0 || y < 0 || x >= Width || y >= Height)
        return 0;
    return Pixels[size_t(y) * Width + x] & 0xFFFFFFu;
}

namespace {

// Writes the low byte first, as the bitmap format wants on any machine, and moves the caller's
// pointer on.
void Put16(unsigned char*& p, uint16_t v)
{
    *p++ = uint8_t(v);
    *p++ = uint8_t(v >> 8);
}

void Put32(unsigned char*& p, uint32_t v)
{
    Put16(p, uint16_t(v));
    Put16(p, uint16_t(v >> 16));
}

} // namespace

bool TOffscreenBitmap::SaveToFile(int width, int height, const std::string& fileName) const
{
    // The size passed in has to match the image; it is a check, not a request to scale.
    if (width != Width || height != Height || Pixels.empty())
        return false;
    std::FILE* file = std::fopen(Cp1251ToUtf8(fileName).c_str(), "wb");
    if (file == nullptr)
        return false;
    unsigned char header[54];
    unsigned char* p = header;
    const uint32_t imageSize = uint32_t(width) * uint32_t(height) * 4;
    *p++ = 'B';
    *p++ = 'M';
    // Whole file size: a 2 x 2 picture has 16 bytes of pixels and gives 70.
    Put32(p, imageSize + 54);
    Put16(p, 0);
    Put16(p, 0);
    Put32(p, 54);
    Put32(p, 40);
    Put32(p, uint32_t(width));
    // A positive height tells readers that the bottom row comes first, which the loop below
    // follows.
    Put32(p, uint32_t(height));
    Put16(p, 1);
    Put16(p, 32);
    Put32(p, 0);
    Put32(p, imageSize);
    Put32(p, 0);
    Put32(p, 0);
    Put32(p, 256);
    Put32(p, 0);
    bool ok = std::fwrite(header, 1, sizeof header, file) == sizeof header;
    for (int y = height - 1; ok && y >= 0; --y)
        ok = std::fwrite(Pixels.data() + size_t(y) * width, 4, size_t(width), file) == size_t(width);
    // fclose stands first so that the file is closed even after a failed write, and its own
    // failure also counts.
    return std::fclose(file) == 0 && ok;
}
