/*
 * Turns the view options into a fixed byte layout and back, and compares two sets of them. Pack
 * and Unpack walk one sequence: three fonts with their colours, then the scalars tied in
 * PackedScalars. The comparison reuses that tie, so a scalar added there is packed, unpacked and
 * compared at once, and the packed size grows with it.
 */
#include "FEViewOptions.h"

#include <cstring>
#include <tuple>

TFontSetting FontSettingOf(const LOGFONTA& font, std::int32_t color)
{
    TFontSetting setting;
    // A face name filling all 32 bytes has no terminator, so the length search is bounded by the
    // array.
    setting.FaceName.assign(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
    setting.Height = font.lfHeight;
    setting.Weight = font.lfWeight;
    setting.Italic = font.lfItalic != 0;
    setting.Color = static_cast<std::uint32_t>(color);
    return setting;
}

FEViewOptions::FEViewOptions()
{
    LegendFont.lfWeight = 700;
}

namespace {
// One order serves packing, unpacking and comparison; fonts come first.
template <class Options>
auto PackedScalars(Options& o)
{
    // The tie holds references, so Unpack writes straight into the members. Three flags of 1 byte
    // and nine numbers of 4 give 39; three fonts of 60 with colours of 4 give 192; together the
    // 231 of kPackedSize.
    return std::tie(o.AutoSave, o.SymbolSize, o.RelativeSize, o.SourceColor, o.DeformedColor, o.BackgroundColorTop,
                    o.BackgroundColorBottom, o.GradientBackground, o.BCLinearColor, o.BCAngularColor, o.LoadColor,
                    o.optionWord);
}

// For a bool this overload wins over the template, so a flag travels as one byte, 0 or 1.
void Put(CByteBuffer& buffer, bool value)
{
    buffer.Write(static_cast<std::uint8_t>(value ? 1 : 0));
}
template <class T>
void Put(CByteBuffer& buffer, const T& value)
{
    buffer.Write(value);
}
void Take(CByteBuffer& buffer, bool& value)
{
    std::uint8_t byte = 0;
    buffer.Read(byte);
    value = byte != 0;
}
template <class T>
void Take(CByteBuffer& buffer, T& value)
{
    buffer.Read(value);
}
} // namespace

void FEViewOptions::Pack(CByteBuffer& buffer) const
{
    Put(buffer, NodeFont);
    Put(buffer, NodeFontColor);
    Put(buffer, FEFont);
    Put(buffer, FEFontColor);
    Put(buffer, LegendFont);
    Put(buffer, LegendFontColor);
    std::apply([&](const auto&... field) { (Put(buffer, field), ...); }, PackedScalars(*this));
}

void FEViewOptions::Unpack(CByteBuffer& buffer)
{
    Take(buffer, NodeFont);
    Take(buffer, NodeFontColor);
    Take(buffer, FEFont);
    Take(buffer, FEFontColor);
    Take(buffer, LegendFont);
    Take(buffer, LegendFontColor);
    std::apply([&](auto&... field) { (Take(buffer, field), ...); }, PackedScalars(*this));
}

bool FEViewOptions::IsEqual(const FEViewOptions& other) const
{
    return NodeFontColor == other.NodeFontColor && FEFontColor == other.FEFontColor &&
           LegendFontColor == other.LegendFontColor && PackedScalars(*this) == PackedScalars(other);
}
