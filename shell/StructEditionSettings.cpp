// The general-structures edition's settings: the finite-element views'
// options, the model's units and three fonts.
#include <string>

#include "EditionSettings.h"
#include "SettingsStore.h"
#include "UnitTables.h"

namespace {
const char* const OptionsKey = "Options";
const char* const UnitsKey = "OrviaStd-MeasureUnits";

// Colours are held as int32_t in the options, while the colour helpers are given a uint32_t
// reference. Viewing the same object through the unsigned twin of its type is allowed by the
// aliasing rules, so a read lands in the option itself without a copy.
uint32_t& Bits(int32_t& value)
{
    return reinterpret_cast<uint32_t&>(value);
}

struct TColorOption {
    const char* Name;
    int32_t FEViewOptions::*Field;
};
// Loading and saving both walk this table, so a colour added here is read and written under the
// same name.
const TColorOption ColorOptions[] = {
    {"BackgroundColorBottom", &FEViewOptions::BackgroundColorBottom},
    {"BackgroundColorTop", &FEViewOptions::BackgroundColorTop},
    {"SourceColor", &FEViewOptions::SourceColor},
    {"DeformedColor", &FEViewOptions::DeformedColor},
    {"BCLinearColor", &FEViewOptions::BCLinearColor},
    {"BCAngularColor", &FEViewOptions::BCAngularColor},
    {"LoadColor", &FEViewOptions::LoadColor},
};

// Stored names count from 1: ModelUnitGroups[0] is kept under "Unit-1".
std::string UnitName(int n)
{
    return "Unit-" + std::to_string(n);
}
} // namespace

void LoadStructEditionSettings(const TSettingsStore& store)
{
    FEViewOptions& options = g_FEViewOptions;
    for (const TColorOption& entry : ColorOptions)
        ReadColor(store, OptionsKey, entry.Name, Bits(options.*entry.Field));
    // The current value goes in as the default, so an option that is not stored keeps what it had.
    options.GradientBackground = store.ReadBool(OptionsKey, "GradientBackground", options.GradientBackground);
    options.AutoSave = store.ReadBool(OptionsKey, "AutoSave", options.AutoSave);
    options.SymbolSize = store.ReadInteger(OptionsKey, "SymbolSize", options.SymbolSize);
    options.RelativeSize = store.ReadBool(OptionsKey, "RelativeSize", options.RelativeSize);
    options.QuickDrawType = store.ReadInteger(OptionsKey, "QuickDrawType", options.QuickDrawType);

    for (int n = 1; n <= ModelUnitGroupCount; ++n) {
        // A group with nothing stored keeps its current unit; without this check the default 0
        // would be set over it.
        if (store.ValueExists(UnitsKey, UnitName(n)))
            ModelUnitGroups[n - 1].SetCurrent(store.ReadInteger(UnitsKey, UnitName(n), 0));
    }

    ReadFontRecord(store, "OrviaStd-NodeFont", "LOGFONT", OrviaNodeFont.Data);
    ReadColor(store, "OrviaStd-NodeFont", "Color", OrviaNodeFont.Color);
    ReadFontRecord(store, "OrviaStd-FEFont", "LOGFONT", OrviaFEFont.Data);
    ReadColor(store, "OrviaStd-FEFont", "Color", OrviaFEFont.Color);
    // The legend is the pipe edition's in-memory font: with nothing stored
    // it keeps that edition's default.
    ReadFontRecord(store, "OrviaStd-LegendFont", "LOGFONT", LegendFontRecord.Data);
    ReadColor(store, "OrviaStd-LegendFont", "Color", OrviaLegendFontColor);
    // The legend colour lives in two places; the record has to follow the variable just read.
    LegendFontRecord.Color = OrviaLegendFontColor;
    // The options hold copies of the fonts, so they are refilled only after all the records are
    // read, and SyncViewSettings runs last, when both sides agree.
    options.NodeFont = OrviaNodeFont.Data;
    options.NodeFontColor = static_cast<int32_t>(OrviaNodeFont.Color);
    options.FEFont = OrviaFEFont.Data;
    options.FEFontColor = static_cast<int32_t>(OrviaFEFont.Color);
    options.LegendFont = LegendFontRecord.Data;
    options.LegendFontColor = static_cast<int32_t>(OrviaLegendFontColor);
    SyncViewSettings();
}

void SaveStructEditionSettings(TSettingsStore& store)
{
    FEViewOptions& options = g_FEViewOptions;
    for (const TColorOption& entry : ColorOptions)
        WriteColor(store, OptionsKey, entry.Name, Bits(options.*entry.Field));
    store.WriteBool(OptionsKey, "GradientBackground", options.GradientBackground);
    store.WriteBool(OptionsKey, "AutoSave", options.AutoSave);
    store.WriteInteger(OptionsKey, "SymbolSize", options.SymbolSize);
    store.WriteBool(OptionsKey, "RelativeSize", options.RelativeSize);
    store.WriteInteger(OptionsKey, "QuickDrawType", options.QuickDrawType);
    for (int n = 1; n <= ModelUnitGroupCount; ++n)
        store.WriteInteger(UnitsKey, UnitName(n), ModelUnitGroups[n - 1].GetCurrent());
    // Fonts are saved from the records and not from the copies in the options: a font changed only
    // in g_FEViewOptions would not reach the store.
    WriteFontRecord(store, "OrviaStd-NodeFont", "LOGFONT", OrviaNodeFont.Data);
    WriteColor(store, "OrviaStd-NodeFont", "Color", OrviaNodeFont.Color);
    WriteFontRecord(store, "OrviaStd-FEFont", "LOGFONT", OrviaFEFont.Data);
    WriteColor(store, "OrviaStd-FEFont", "Color", OrviaFEFont.Color);
    WriteFontRecord(store, "OrviaStd-LegendFont", "LOGFONT", LegendFontRecord.Data);
    WriteColor(store, "OrviaStd-LegendFont", "Color", OrviaLegendFontColor);
}
