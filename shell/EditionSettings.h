#pragma once
// The settings of the two editions, one process-wide variable per stored value
// with its built-in default, kept in one INI file per edition root. Fonts stay
// 60-byte font records and colours packed 0x00BBGGRR, so a load and a save
// change no bit of them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ProgramSettings.h"

class TSettingsStore;

inline constexpr const char* PipeEditionRoot = "Software\\VELTOR\\Kestrune";
inline constexpr const char* StructEditionRoot = "Software\\VELTOR\\OrviaStd";
// The root of the edition: "OrviaStd" in mode 1, else "Kestrune".
const char* EditionRoot(int mode);
// The file that holds a root: SettingsFilePath of the root's last part.
std::string SettingsFileOfRoot(const std::string& root);

inline constexpr int StoredPipeUnitCount = 17;

extern const char* const ElementColorNames[ElementColorCount];
// Recent-files count, set by the main window and the options dialog.
extern int32_t RecentFilesCount;
// The folder of the dBase catalogues, '/' separated, no trailing separator.
extern std::string DatabaseFolder;
// The address the mails to the developers go to ("Name <address>"); empty by default.
extern std::string MailRecipient;
// Makes the named visual style the application's; a name it does not know
// changes nothing. Set by the windowing layer; a load with a stored "Style"
// calls it.
extern std::function<void(const std::string& name)> ActivateVisualStyle;

// Whether the periodic auto-save is on: the structures edition keeps its
// own switch, the other editions the pipe edition's.
bool AutoSaveIsOn();

// Puts every setting back to its built-in default (fonts as the main window writes them).
void ResetEditionSettings();
void ApplyDefaultFonts();
// The legend font is one font of both editions; the views read its
// toolkit-free copy, which this renews (with the selection colour).
void SyncViewSettings();

// Mode 0 the pipe edition, mode 1 the general-structures one, else nothing.
void LoadEditionSettings(const TSettingsStore& store, int mode);
// Writes the edition's values into a store that the caller has emptied; nothing in mode 2.
void SaveEditionSettings(TSettingsStore& store, int mode);
void LoadPipeEditionSettings(const TSettingsStore& store);
void SavePipeEditionSettings(TSettingsStore& store);
void LoadStructEditionSettings(const TSettingsStore& store);
void SaveStructEditionSettings(TSettingsStore& store);
void LoadJobUnits(const TSettingsStore& store);
void SaveJobUnits(TSettingsStore& store);

// "DATABASES" in the parent of the program's folder.
void SetDefaultDatabaseFolder();
std::string DefaultDatabaseFolderFor(const std::string& programFolder);
// Only "\DBEdit" "Path" of the pipe edition's file, for a batch start.
void LoadDatabaseFolderSetting();
// Hands DatabaseFolder to the material base and the catalogues.
void PublishDatabaseFolder();

// Font records read from a store: taken only when exactly 60 bytes are there.
bool ReadFontRecord(const TSettingsStore& store, const std::string& key, const std::string& name, LOGFONTA& font);
bool WriteFontRecord(TSettingsStore& store, const std::string& key, const std::string& name, const LOGFONTA& font);
// The stored form of the record: 60 bytes, the integers little-endian.
std::vector<uint8_t> FontRecordBytes(const LOGFONTA& font);
// Colours are stored as the signed 32-bit integer of their bits.
void ReadColor(const TSettingsStore& store, const std::string& key, const std::string& name, uint32_t& color);
bool WriteColor(TSettingsStore& store, const std::string& key, const std::string& name, uint32_t color);

// The whole settings file of the mode, written once: in modes 0 and 1 the
// edition's values and then what `windowValues` writes replace everything
// that was there; in mode 2 only the latter are written over the file. A
// failed write keeps the previous file and says so in a balloon.
bool SaveSettingsFile(int mode, const std::function<void(TSettingsStore&)>& windowValues);
// Loads the mode's edition settings from its file, and hands the store to `windowValues`.
void LoadSettingsFile(int mode, const std::function<void(const TSettingsStore&)>& windowValues);
