#pragma once
// The program-wide display options of the FE views: face, model, load and
// link colours, symbol size, background, quick drawing type and the three
// label fonts. The settings dialog of the element library gets a packed copy.
#include <cstdint>

#include "ByteBuffer.h"
#include "FontSetting.h"

// The 60-byte font record the options store and exchange.
struct LOGFONTA {
    std::int32_t lfHeight = 18;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 400;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 1;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 2;
    std::uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = "Courier New";
};
static_assert(sizeof(LOGFONTA) == 60, "the font record is exchanged as 60 bytes");

// The font of a record with its text colour, as the views' text takes it.
TFontSetting FontSettingOf(const LOGFONTA& font, std::int32_t color);

class FEViewOptions {
public:
    FEViewOptions();

    // The packed fields at the buffer's cursor; a field that does not fit
    // throws "Не достаточная длина буфера" with the cursor after the last
    // field that did.
    void Pack(CByteBuffer& buffer) const;
    void Unpack(CByteBuffer& buffer);
    // The packed fields, fonts left out.
    bool IsEqual(const FEViewOptions& other) const;
    bool IsDifferent(const FEViewOptions& other) const { return !IsEqual(other); }

    static constexpr std::uint32_t kPackedSize = 231;

    // 0 lower face, 1 upper face, 2-5 the end faces 1-4 of a shell.
    std::int32_t faceColours[6] = {0x00FF00FF, 0x0000FFFF, 0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFF00};
    LOGFONTA NodeFont;
    std::int32_t NodeFontColor = 0;
    LOGFONTA FEFont;
    std::int32_t FEFontColor = 0;
    LOGFONTA LegendFont;
    std::int32_t LegendFontColor = 0;
    bool AutoSave = false;
    std::int32_t SymbolSize = 2;
    bool RelativeSize = true;
    std::int32_t SourceColor = 0x00C0C0C0;
    std::int32_t DeformedColor = 0x0000FF00;
    std::int32_t BackgroundColorTop = 0x00FFFFFF;
    std::int32_t BackgroundColorBottom = 0x00FFFFFF;
    bool GradientBackground = false;
    std::int32_t BCLinearColor = 0x000000FF;
    std::int32_t BCAngularColor = 0x00FF0000;
    std::int32_t springColours[2] = {0x00FFFF00, 0x0000B3FF};
    std::int32_t furtherColour = 0x00FF00FF;
    std::int32_t LoadColor = 0x00FF0000;
    std::int32_t linkColour = 0x00FF00FF;
    std::int32_t optionWord = 3;
    std::int32_t QuickDrawType = 2;
};

inline FEViewOptions g_FEViewOptions;
