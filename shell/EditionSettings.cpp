/*
 * Holds settings of both editions in process-wide variables and moves them to and from an INI
 * store. LoadSettingsFile and SaveSettingsFile open the store of a mode, run the edition's own
 * load or save, and then let the caller's function handle the window values. Most pipe values keep
 * what the variable holds when the stored one is absent or unfit, so ResetEditionSettings belongs
 * before a first load. Tables pair stored names with variables to keep load and save in step. Once
 * the legend font or the 3D colours change, SyncViewSettings must renew the copies the views read.
 */
#include "EditionSettings.h"

#include <cstdlib>
#include <cstring>

#include "CatalogueFolder.h"
#include "ChildProcess.h"
#include "Cp1251.h"
#include "DocumentGlobals.h"
#include "MaterialBase.h"
#include "NormTable.h"
#include "Pipeline.h"
#include "ProgramSettings.h"
#include "ReportsFolder.h"
#include "SettingsStore.h"
#include "SummaryTables.h"
#include "TempFolder.h"
#include "TrayBalloon.h"
#include "UnitTables.h"
#include "UpdateSettings.h"

int32_t RecentFilesCount = 4;
std::function<void(const std::string& name)> ActivateVisualStyle;
std::string DatabaseFolder;
std::string MailRecipient;

namespace {

// Red goes into the low byte: Rgb(0, 128, 255) is 0xFF8000. The parts are not masked, so each must
// lie within 0 to 255.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r | (g << 8) | (b << 16);
}

struct TFontKey {
    const char* Key;
    TStoredFont* Font;
};

// Key is the store section that holds both the record and its colour. The loops dereference each
// Font, so the rows must fill all of PipeFontCount.
const TFontKey PipeFonts[PipeFontCount] = {
    {"NodeFont", &NodeFont},     {"SectionFont", &SectionFont},   {"MarkerFont", &MarkerFont},
    {"SizeFont", &SizeFont},     {"LegendFont", &LegendFontRecord}, {"RazbivkaFont", &RazbivkaFont},
    {"TextFont", &TextFont},     {"CtrlFont", &CtrlFont},
};

// Stored unit quantities: value name and index in the pipeline's unit table.
struct TUnitKey {
    const char* Name;
    int Group;
};
// Groups 14, 16 and 17 have no row, so LoadJobUnits and SaveJobUnits pass them over. Each Group
// must be a valid index into PipelineUnitGroups, as neither checks it.
const TUnitKey JobUnits[StoredPipeUnitCount] = {
    {"MEASURE_GEOM", 0},          {"MEASURE_SIZE", 1},         {"MEASURE_SQUARE", 2},         {"MEASURE_IMOMENT", 3},
    {"MEASURE_ANGLE", 4},         {"MEASURE_LOAD", 5},         {"MEASURE_STRESS", 6},         {"MEASURE_CONSISTENCE", 7},
    {"MEASURE_DENSITY", 8},       {"MEASURE_FORCE", 9},        {"MEASURE_MOMENT", 10},        {"MEASURE_RIGID_LINEAR", 11},
    {"MEASURE_RIGID_ANGULAR", 12}, {"MEASURE_FREQ", 13},       {"MEASURE_ACCEL", 15},         {"MEASURE_DAMP_LINEAR", 18},
    {"MEASURE_DAMP_ANGULAR", 19},
};

struct TBoolKey {
    const char* Name;
    bool* Value;
    bool Default;
};
// Reset, load and save all walk this table, so a new row gets its default and its stored value in
// one place.
const TBoolKey PipeSwitches[] = {
    {"QuickDraw", &QuickDraw, true},       {"RTM_LCS", &RTM_LCS, true},
    {"AutoSave", &AutoSave, true},         {"PerformSave", &PerformSave, true},
    {"ReservCopy", &ReservCopy, true},     {"NemodalDlg", &NemodalDlg, false},
    {"GradientBackground", &GradientBackground, true}, {"ShowSelectSE", &ShowSelectSE, false},
    {"DrawThick", &DrawThick, true},       {"ExtendedGL", &ExtendedGL, false},
    {"NewDraw", &NewDraw, false},          {"DrawRazbivka", &DrawRazbivka, true},
    {"AutoMass", &AutoMass, false},
};

const char* const SettingsKey = "Settings";

void SetFace(LOGFONTA& font, const char* face)
{
    // The clearing sets the last byte, which strncpy does not reach here, so a face name cut to
    // fit still ends in a zero.
    std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
    std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
}

LOGFONTA ClearedFont()
{
    LOGFONTA font;
    font.lfHeight = font.lfWeight = 0;
    font.lfCharSet = font.lfQuality = 0;
    SetFace(font, "");
    return font;
}

void SetPipeFont(TStoredFont& font, const char* face, int32_t height, int32_t weight, uint32_t color)
{
    font.Data = ClearedFont();
    SetFace(font.Data, face);
    font.Data.lfHeight = height;
    font.Data.lfWeight = weight;
    font.Data.lfCharSet = 204;
    font.Color = color;
}

void SetOrviaFont(TStoredFont& font)
{
    font.Data = ClearedFont();
    SetFace(font.Data, "Courier New");
    font.Data.lfHeight = 18;
    font.Data.lfWeight = 400;
    font.Data.lfCharSet = 1;
    font.Data.lfQuality = 2;
    font.Color = 0;
}

void PutLe(uint8_t* at, int32_t value)
{
    // Shifting the unsigned bits gives the same byte order on any host: -13 is 0xFFFFFFF3 and is
    // stored as F3 FF FF FF.
    const uint32_t u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(u >> (8 * i));
}

int32_t GetLe(const uint8_t* at)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(at[i]) << (8 * i);
    return static_cast<int32_t>(u);
}


void ReadFont(const TSettingsStore& store, const std::string& key, const char* dataName, TStoredFont& font)
{
    ReadFontRecord(store, key, dataName, font.Data);
    ReadColor(store, key, "Color", font.Color);
}

bool WriteFont(TSettingsStore& store, const std::string& key, const char* dataName, const TStoredFont& font)
{
    const bool ok = WriteFontRecord(store, key, dataName, font.Data);
    // The colour is written before ok is tested, so a failed record does not skip it.
    return WriteColor(store, key, "Color", font.Color) && ok;
}

// A stored integer inside [low, high]; anything else keeps the value.
void ReadBounded(const TSettingsStore& store, const std::string& key, const char* name, int32_t low, int32_t high,
                 int32_t& value)
{
    if (!store.ValueExists(key, name))
        return;
    // The fallback lies just outside the range, so a read that returns it keeps the value: for
    // FramesCount, 2 to 10, it is 1.
    const int32_t stored = store.ReadInteger(key, name, low - 1);
    if (stored >= low && stored <= high)
        value = stored;
}

} // namespace

// The position is the index into Colors3D and Colors2D, and the text is the stored name in both
// sections. Moving a name would load its stored colour into another element's slot.
const char* const ElementColorNames[ElementColorCount] = {
    "color_pipe",  "color_elbow",  "color_armature", "color_compense", "color_reducer", "color_trn",
    "color_vrezk", "color_vessel", "color_nkolc",    "color_cap",      "color_opor",    "color_amort",
    "color_damper", "color_prug",  "color_upopor",   "color_podvesk",  "color_fast",    "color_power",
    "color_flanc", "color_rigid",  "color_select",   "color_source",   "color_deformed", "color_prev",
};

// Any mode but 1 takes the pipe root, so mode 2 shares the pipe edition's file.
const char* EditionRoot(int mode)
{
    return mode == 1 ? StructEditionRoot : PipeEditionRoot;
}

std::string SettingsFileOfRoot(const std::string& root)
{
    // "Software\VELTOR\Kestrune" gives "Kestrune"; a root without a backslash is used whole.
    const size_t slash = root.find_last_of('\\');
    const std::string name = slash == std::string::npos ? root : root.substr(slash + 1);
    return SettingsFilePath(name);
}

void SyncViewSettings()
{
    LegendFont = FontSettingOf(LegendFontRecord.Data, static_cast<int32_t>(LegendFontRecord.Color));
    // Index 20 is "color_select" in ElementColorNames; the two must move together.
    color_select = Colors3D[20];
}

void ApplyDefaultFonts()
{
    SetPipeFont(NodeFont, "Courier New", -13, 700, Rgb(255, 0, 0));
    SetPipeFont(SectionFont, "Courier New", -13, 0, Rgb(0, 0, 255));
    SetPipeFont(MarkerFont, "Courier New", -13, 0, Rgb(0, 128, 255));
    SetPipeFont(SizeFont, "Courier New", -13, 0, 0);
    SetPipeFont(LegendFontRecord, "MS Sans Serif", -13, 0, 0);
    SetPipeFont(RazbivkaFont, "MS Sans Serif", -13, 0, 0);
    SetPipeFont(TextFont, "Courier New", -13, 0, 0);
    SetPipeFont(CtrlFont, "Courier New", -15, 0, 0);
    SetOrviaFont(OrviaNodeFont);
    SetOrviaFont(OrviaFEFont);
    OrviaLegendFontColor = 0;
    // The report font: its face, height and character set, nothing else.
    LOGFONTA report = ClearedFont();
    SetFace(report, "Times New Roman");
    report.lfHeight = -17;
    report.lfCharSet = 204;
    ReportFont = FontRecordBytes(report);
    // Renews the legend copy from the record just set; the selection colour comes from Colors3D as
    // it stands at this moment.
    SyncViewSettings();
}

void ResetEditionSettings()
{
    ResetReportSettings();
    ResetUpdateSettings();
    ApplyDefaultFonts();
    for (const TBoolKey& entry : PipeSwitches)
        *entry.Value = entry.Default;
    Style.clear();
    MailRecipient.clear();
    CADEps = 0.5f;
    SaveInterval = 30;
    FramesCount = 2;
    color_background_top = Rgb(255, 255, 255);
    color_background_bottom = Rgb(255, 255, 255);
    color_marker = 0;
    std::memcpy(Colors3D, DefaultColors3D, sizeof Colors3D);
    std::memcpy(Colors2D, DefaultColors2D, sizeof Colors2D);
    g_FEViewOptions = FEViewOptions();
    SetDefaultDatabaseFolder();
    // The sync inside ApplyDefaultFonts ran before Colors3D got its defaults, so without this one
    // color_select would keep the earlier selection colour.
    SyncViewSettings();
}

bool ReadFontRecord(const TSettingsStore& store, const std::string& key, const std::string& name, LOGFONTA& font)
{
    const std::vector<uint8_t> bytes = store.ReadBinary(key, name);
    if (bytes.size() != sizeof(LOGFONTA))
        return false;
    const uint8_t* at = bytes.data();
    font.lfHeight = GetLe(at);
    font.lfWidth = GetLe(at + 4);
    font.lfEscapement = GetLe(at + 8);
    font.lfOrientation = GetLe(at + 12);
    font.lfWeight = GetLe(at + 16);
    // One copy spans the eight single-byte fields from lfItalic on and the face name behind them,
    // which relies on LOGFONTA having no gaps there: 20 + 8 + 32 = 60 bytes.
    std::memcpy(&font.lfItalic, at + 20, 8 + sizeof font.lfFaceName);
    return true;
}

bool WriteFontRecord(TSettingsStore& store, const std::string& key, const std::string& name, const LOGFONTA& font)
{
    return store.WriteBinary(key, name, FontRecordBytes(font));
}

// The offsets must match those in ReadFontRecord, or records already stored would be read back
// wrongly.
std::vector<uint8_t> FontRecordBytes(const LOGFONTA& font)
{
    std::vector<uint8_t> bytes(sizeof(LOGFONTA));
    uint8_t* at = bytes.data();
    PutLe(at, font.lfHeight);
    PutLe(at + 4, font.lfWidth);
    PutLe(at + 8, font.lfEscapement);
    PutLe(at + 12, font.lfOrientation);
    PutLe(at + 16, font.lfWeight);
    std::memcpy(at + 20, &font.lfItalic, 8 + sizeof font.lfFaceName);
    return bytes;
}

void ReadColor(const TSettingsStore& store, const std::string& key, const std::string& name, uint32_t& color)
{
    // The present colour is the fallback for a missing value. The casts keep the bits, so
    // 0xFFFFFFFF travels as -1.
    color = static_cast<uint32_t>(store.ReadInteger(key, name, static_cast<int32_t>(color)));
}

bool WriteColor(TSettingsStore& store, const std::string& key, const std::string& name, uint32_t color)
{
    return store.WriteInteger(key, name, static_cast<int32_t>(color));
}

bool AutoSaveIsOn()
{
    return EditionMode == 1 ? g_FEViewOptions.AutoSave : AutoSave;
}

void LoadEditionSettings(const TSettingsStore& store, int mode)
{
    if (mode == 0)
        LoadPipeEditionSettings(store);
    else if (mode == 1)
        LoadStructEditionSettings(store);
    if (mode == 0 || mode == 1)
        LoadUpdateSettings(store);
}

void SaveEditionSettings(TSettingsStore& store, int mode)
{
    if (mode == 0)
        SavePipeEditionSettings(store);
    else if (mode == 1)
        SaveStructEditionSettings(store);
    if (mode == 0 || mode == 1)
        SaveUpdateSettings(store);
}

// Steps that depend on others come late: the database folder is published after its path is read,
// and SyncViewSettings runs once the legend font and the colours are in. A load also calls
// EmptyReportsFolder and EmptyTempFolder, so it does more than read values.
void LoadPipeEditionSettings(const TSettingsStore& store)
{
    for (const TFontKey& entry : PipeFonts)
        ReadFont(store, entry.Key, "Data", *entry.Font);

    // A norm that is no code of the table counts as missing.
    int32_t norm = 0;
    const int32_t stored = store.ReadInteger(SettingsKey, "NormCalc", -1);
    // A code must be stored, not negative and known to FindNormIndex. Otherwise a balloon tells
    // the user and the table's first code is taken. Either way it is applied only if a pipeline
    // exists by now.
    if (store.ValueExists(SettingsKey, "NormCalc") && stored >= 0 && FindNormIndex(stored) >= 0) {
        norm = stored;
    } else {
        NotifyTrayBalloon("Для выбора отраслевой ветви КЕСТРУН воспользуйтеь пунктом 'Общие данные' в меню 'Данные'!",
                          ApplicationTitle(), 2);
        norm = GetNormCode(0);
    }
    if (CurrentPipeline)
        CurrentPipeline->NormCode = norm;

    ReadBounded(store, SettingsKey, "FramesCount", 2, 10, FramesCount);
    for (const TBoolKey& entry : PipeSwitches)
        *entry.Value = store.ReadBool(SettingsKey, entry.Name, *entry.Value);
    Style = store.ReadString(SettingsKey, "Style", Style);
    // The hook is tested because calling an unset std::function throws.
    if (store.ValueExists(SettingsKey, "Style") && !Style.empty() && ActivateVisualStyle)
        ActivateVisualStyle(Style);
    MailRecipient = store.ReadString(SettingsKey, "MailRecipient", MailRecipient);
    const std::vector<uint8_t> eps = store.ReadBinary(SettingsKey, "CADEps");
    // The value is kept as the eight bytes of a double in the host's order, and data of another
    // size leaves CADEps alone. A float survives the way to double and back exactly.
    if (eps.size() == sizeof(double)) {
        double value = 0;
        std::memcpy(&value, eps.data(), sizeof value);
        CADEps = static_cast<float>(value);
    }
    ReadBounded(store, SettingsKey, "SaveInterval", 1, 1440, SaveInterval);
    ReadColor(store, SettingsKey, "color_background_top", color_background_top);
    ReadColor(store, SettingsKey, "color_background_bottom", color_background_bottom);
    ReadColor(store, SettingsKey, "color_marker", color_marker);

    for (int i = 0; i < ElementColorCount; ++i) {
        ReadColor(store, "Colors3D", ElementColorNames[i], Colors3D[i]);
        ReadColor(store, "Colors2D", ElementColorNames[i], Colors2D[i]);
    }
    LoadJobUnits(store);
    LoadTableSets(store, std::string());
    LoadReportSettings(store, "Report");

    // Starting from the default means that a store without a path gives the default folder, not
    // one left from an earlier load.
    SetDefaultDatabaseFolder();
    if (store.ValueExists("DBEdit", "Path"))
        DatabaseFolder = store.ReadString("DBEdit", "Path", DatabaseFolder);
    PublishDatabaseFolder();
    SyncViewSettings();
    EmptyReportsFolder();
    EmptyTempFolder();
}

void SavePipeEditionSettings(TSettingsStore& store)
{
    for (const TFontKey& entry : PipeFonts)
        WriteFont(store, entry.Key, "Data", *entry.Font);
    // Without a pipeline the first code of the norm table is stored.
    store.WriteInteger(SettingsKey, "NormCalc", CurrentPipeline ? CurrentPipeline->NormCode : GetNormCode(0));
    store.WriteInteger(SettingsKey, "FramesCount", FramesCount);
    for (const TBoolKey& entry : PipeSwitches)
        store.WriteBool(SettingsKey, entry.Name, *entry.Value);
    store.WriteString(SettingsKey, "Style", Style);
    store.WriteString(SettingsKey, "MailRecipient", MailRecipient);
    // The widening matters: the load ignores data that is not the size of a double.
    const double eps = CADEps;
    std::vector<uint8_t> bytes(sizeof eps);
    std::memcpy(bytes.data(), &eps, sizeof eps);
    store.WriteBinary(SettingsKey, "CADEps", bytes);
    store.WriteInteger(SettingsKey, "SaveInterval", SaveInterval);
    WriteColor(store, SettingsKey, "color_background_top", color_background_top);
    WriteColor(store, SettingsKey, "color_background_bottom", color_background_bottom);
    WriteColor(store, SettingsKey, "color_marker", color_marker);
    for (int i = 0; i < ElementColorCount; ++i)
        WriteColor(store, "Colors3D", ElementColorNames[i], Colors3D[i]);
    for (int i = 0; i < ElementColorCount; ++i)
        WriteColor(store, "Colors2D", ElementColorNames[i], Colors2D[i]);
    SaveJobUnits(store);
    SaveTableSets(store, std::string());
    SaveReportSettings(store, "Report");
    store.WriteString("DBEdit", "Path", DatabaseFolder);
}

void LoadJobUnits(const TSettingsStore& store)
{
    for (const TUnitKey& entry : JobUnits) {
        // An absent name keeps the group's current unit instead of switching it to unit 0.
        if (store.ValueExists("Current Job Units", entry.Name))
            PipelineUnitGroups[entry.Group].SetCurrent(store.ReadInteger("Current Job Units", entry.Name, 0));
    }
}

void SaveJobUnits(TSettingsStore& store)
{
    for (const TUnitKey& entry : JobUnits)
        store.WriteInteger("Current Job Units", entry.Name, PipelineUnitGroups[entry.Group].GetCurrent());
}

std::string DefaultDatabaseFolderFor(const std::string& programFolder)
{
    std::string folder = programFolder;
    // Trailing slashes go first, or the parent found would be the folder itself: "/opt/app/"
    // becomes "/opt/app" and gives "/opt/DATABASES". A name without a slash gives the relative
    // "DATABASES".
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    const size_t slash = folder.find_last_of('/');
    return (slash == std::string::npos ? std::string() : folder.substr(0, slash + 1)) + "DATABASES";
}

void SetDefaultDatabaseFolder()
{
    DatabaseFolder = DefaultDatabaseFolderFor(GetProgramFileFolder());
}

void LoadDatabaseFolderSetting()
{
    // Reads the pipe edition's file whatever the mode. It sets no default first, so without a
    // stored path the present DatabaseFolder is published.
    const TSettingsStore store(SettingsFileOfRoot(PipeEditionRoot));
    if (store.ValueExists("DBEdit", "Path"))
        DatabaseFolder = store.ReadString("DBEdit", "Path", DatabaseFolder);
    PublishDatabaseFolder();
}

void PublishDatabaseFolder()
{
    SetDatabaseFolder(DatabaseFolder);
    // This function reads the variable each time it is called, so it follows later changes, while
    // the call above passes the value of this moment.
    SetCatalogueFolderSource([] { return DatabaseFolder; });
}

bool SaveSettingsFile(int mode, const std::function<void(TSettingsStore&)>& windowValues)
{
    TSettingsStore store(SettingsFileOfRoot(EditionRoot(mode)));
    store.BeginUpdate();
    if (mode == 0 || mode == 1) {
        std::string error;
        // Emptying the store makes names that are no longer written vanish from the file. Mode 2
        // skips this, because it writes into the pipe edition's file and must keep the values
        // there.
        store.LoadFromText(std::string(), store.Path(), error);
    }
    SaveEditionSettings(store, mode);
    // Runs after the edition's values, so a value written here under the same key and name
    // replaces theirs.
    if (windowValues)
        windowValues(store);
    if (store.EndUpdate())
        return true;
    NotifyTrayBalloon("Не удалось записать настройки в файл " + Utf8ToCp1251(store.Path()) + "; прежние настройки сохранены",
                      ApplicationTitle(), 3);
    return false;
}

void LoadSettingsFile(int mode, const std::function<void(const TSettingsStore&)>& windowValues)
{
    const TSettingsStore store(SettingsFileOfRoot(EditionRoot(mode)));
    LoadEditionSettings(store, mode);
    if (windowValues)
        windowValues(store);
}
