/*
 * Implements the windowless host: the context is made once and reused, and each picture shown is
 * copied, so it can be inspected after the view's buffer changes.
 */
#include "OffscreenViewHost.h"

bool TOffscreenViewHost::CreateContext()
{
    return !RefuseContext && (Context.IsCreated() || Context.Create());
}

bool TOffscreenViewHost::MakeCurrent()
{
    return Context.MakeCurrent();
}

void TOffscreenViewHost::ShowPicture(const uint32_t* pixels, int width, int height)
{
    Shown.assign(pixels, pixels + size_t(width) * size_t(height));
    ShownWidth = width;
    ShownHeight = height;
    ++ShowCount;
}

uint32_t TOffscreenViewHost::ShownPixel(int x, int y) const
{
    // No real pixel can equal this, since those are masked to 24 bits.
    if (x < 0 || y < 0 || x >= ShownWidth || y >= ShownHeight)
        return 0xFFFFFFFFu;
    return Shown[size_t(y) * ShownWidth + x] & 0xFFFFFFu;
}
