#pragma once
// The report settings of a fitting's strength assessment: what the report
// shows and how its page is laid out. The element library edits them over
// a 79-byte record; the strength result file keeps a copy whose fields
// depend on the release that wrote it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class CByteBuffer;

struct TStrengthReportSettings {
    std::uint8_t SeismicAssessed = 1;
    std::uint8_t EndZonesExcluded = 1;
    std::uint8_t FragmentOnly = 0;
    std::uint8_t FourthFlag = 0;
    std::uint8_t ShearMidSurface = 1;
    std::uint8_t MembraneMidSurface = 1;
    std::uint8_t ShearNote = 0;
    std::uint8_t SignNote = 0;
    std::uint8_t Stage2Note = 0;
    std::int32_t SeismicSignMode = 1; // 0, 1, 2
    std::uint8_t StaticRows = 1;
    std::uint8_t SeismicRows = 1;
    std::uint8_t SeismicTables = 1;
    std::uint8_t ComparisonColumns = 1;
    std::int32_t PaperSize = 9; // a printer paper code; 9 is A4
    std::int32_t Orientation = 0; // non-zero: landscape
    char FontName[32] = "Courier New";
    std::int32_t FontSize = 12;
    std::uint8_t EndlessPage = 0;
    std::int32_t StressUnit = 0;
    std::int32_t FrequencyUnit = 0;

    // Field by field; the font name up to its terminator.
    bool operator==(const TStrengthReportSettings& other) const;
    bool operator!=(const TStrengthReportSettings& other) const { return !(*this == other); }
    bool Differs(const TStrengthReportSettings& other) const { return !(*this == other); }
    bool Equals(const TStrengthReportSettings& other) const { return *this == other; }
    // Every field; the font name through SetFontName.
    void Assign(const TStrengthReportSettings& source);

    const char* GetFontName() const { return FontName; }
    // At most 31 characters and the terminator, so that the name always ends
    // inside its field; no name leaves it empty.
    void SetFontName(const char* name);

    // Bytes of the stored form that a release writes (0 at 202104 and below).
    static std::size_t StoredSize(std::int32_t release);
    // The stored form at the stream's position; read and write errors throw
    // the block texts of the file helpers. A read fills a copy first, so a
    // short file leaves the settings as they were.
    void ReadStored(std::FILE* stream, std::int32_t release);
    void WriteStored(std::FILE* stream, std::int32_t release) const;
    // The same answering false for a failed transfer; true at once for
    // releases up to 202104, which store nothing.
    bool Read(std::FILE* stream, std::int32_t release);
    bool Write(std::FILE* stream, std::int32_t release) const;
    // These settings over the stored copy of the report file at the path, in
    // its release's form; false when the file cannot be opened or written.
    bool UpdateInFile(const std::string& path) const;
    // The same on a report file already open for update (rewound first).
    bool UpdateInStream(std::FILE* stream) const;
};

// The exchange record of the element library's settings dialog (code 32):
// the 76 bytes of the settings in their natural layout, then three flags.
struct TStrengthReportRecord {
    static constexpr std::size_t Size = 79;
    unsigned char Bytes[Size] = {};

    // The defaults, trailing flags 0, 1, 1.
    TStrengthReportRecord();
    void SetSettings(const TStrengthReportSettings& settings);
    TStrengthReportSettings GetSettings() const;
    // 1 when an open report window asks.
    std::uint8_t& FromReportWindow() { return Bytes[76]; }

    // The image holds the three trailing flags alone; the settings pass in
    // place.
    static constexpr std::uint32_t ImageSize = 3;
    void PackToBuffer(CByteBuffer& buffer) const;
    void UnpackFromBuffer(CByteBuffer& buffer);
};
using TStrengthReportBlock = TStrengthReportRecord;

// The element library's settings dialog (code 32) over the settings; true,
// the settings replaced, when accepted. Without the library nothing changes.
// The dialog offers the static and seismic parts by whether the fitting has
// such loads; the report window always offers both.
bool EditStrengthReportSettings(TStrengthReportSettings& settings, bool fromReportWindow, bool hasStatic = true,
                                bool hasSeismic = true);
