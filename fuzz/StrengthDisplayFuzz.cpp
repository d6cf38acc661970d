// Outside bytes as a fitting's report settings in the stored form of a
// release (the first byte picks it), or as the result display block the
// element library hands back (first byte 4 or more). A refused read leaves
// the settings as they were; what reads is written again and reads back the
// same.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "ByteBuffer.h"
#include "FuzzInput.h"
#include "LibraryBlocks.h"
#include "StrengthReportSettings.h"
#include "TextError.h"

namespace {

void FuzzSettings(std::int32_t release, const std::uint8_t* data, std::size_t size)
{
    CFuzzStream input(data, size, "settings");
    TStrengthReportSettings settings;
    settings.SetFontName("kept");
    const TStrengthReportSettings before = settings;
    if (!settings.Read(input.File, release)) {
        FuzzCheck(settings.Equals(before));
        return;
    }
    FuzzCheck(settings.FontName[sizeof settings.FontName - 1] == '\0');
    std::FILE* again = std::tmpfile();
    if (again == nullptr)
        return;
    FuzzCheck(settings.Write(again, release));
    std::rewind(again);
    TStrengthReportSettings back;
    FuzzCheck(back.Read(again, release));
    std::fclose(again);
    FuzzCheck(back.Equals(settings));
}

void FuzzDisplayBlock(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return;
    CByteBuffer buffer(static_cast<std::uint32_t>(size));
    if (size != 0)
        buffer.WriteBytes(data, static_cast<std::uint32_t>(size));
    buffer.Rewind();
    TStrengthDisplayBlock block;
    try {
        block.Unpack(buffer);
    } catch (const CTextError&) {
        return;
    }
    CByteBuffer packed(block.GetPackedSize());
    block.Pack(packed);
    packed.Rewind();
    TStrengthDisplayBlock back;
    back.Unpack(packed);
    FuzzCheck(back.Items.size() == block.Items.size() && back.ActionKinds == block.ActionKinds &&
              back.ResultType == block.ResultType && back.ChosenIndex == block.ChosenIndex &&
              back.SignMode == block.SignMode && back.ViewFlag == block.ViewFlag);
    for (std::size_t i = 0; i < block.Items.size(); ++i)
        FuzzCheck(back.Items[i].Kind == block.Items[i].Kind &&
                  back.Items[i].GetCaption() == block.Items[i].GetCaption());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const std::int32_t releases[4] = {202104, 202110, 202504, 202505};
    if (data[0] < 4)
        FuzzSettings(releases[data[0]], data + 1, size - 1);
    else
        FuzzDisplayBlock(data + 1, size - 1);
    return 0;
}
