/*
 * Moves the report settings between three forms: the struct, the result file's release-dependent
 * fields and the 79-byte dialog record. Two visitors, VisitStored and VisitExchange, list the
 * fields once each, and reading, writing, sizing and comparing all run through them with different
 * callbacks. A change to a visitor therefore alters both directions together, and with them the
 * layout that files or the dialog expect.
 */
#include "StrengthReportSettings.h"

#include <cstring>

#include "ByteBuffer.h"
#include "ElementLibrary.h"
#include "FileBlocks.h"
#include "TextError.h"

namespace {

// The fields of the stored form in their order; the gates are the releases
// that first wrote them.
template <class S, class F>
void VisitStored(S& s, std::int32_t release, F&& field)
{
    // Releases 202105 to 202110 skip this group and store only the fields below.
    if (release > 202110) {
        field(&s.ComparisonColumns, 1);
        field(&s.SeismicTables, 1);
        field(&s.StressUnit, 4);
        field(&s.FrequencyUnit, 4);
        field(&s.PaperSize, 4);
        field(&s.Orientation, 4);
        field(s.FontName, sizeof s.FontName);
        field(&s.FontSize, 4);
        field(&s.EndlessPage, 1);
        field(&s.ShearNote, 1);
        field(&s.SignNote, 1);
    }
    if (release <= 202104)
        return;
    field(&s.StaticRows, 1);
    if (release > 202504)
        field(&s.SeismicRows, 1);
    field(&s.SeismicAssessed, 1);
    field(&s.Stage2Note, 1);
    field(&s.SeismicSignMode, 4);
    field(&s.EndZonesExcluded, 1);
    field(&s.FragmentOnly, 1);
    field(&s.FourthFlag, 1);
    field(&s.ShearMidSurface, 1);
    field(&s.MembraneMidSurface, 1);
}

// The natural layout of the 76 bytes: each field at its aligned offset.
template <class S, class F>
void VisitExchange(S& s, F&& field)
{
    // Bytes 9 to 11 and 65 to 67 are alignment gaps that no field covers.
    field(0, &s.SeismicAssessed, 1);
    field(1, &s.EndZonesExcluded, 1);
    field(2, &s.FragmentOnly, 1);
    field(3, &s.FourthFlag, 1);
    field(4, &s.ShearMidSurface, 1);
    field(5, &s.MembraneMidSurface, 1);
    field(6, &s.ShearNote, 1);
    field(7, &s.SignNote, 1);
    field(8, &s.Stage2Note, 1);
    field(12, &s.SeismicSignMode, 4);
    field(16, &s.StaticRows, 1);
    field(17, &s.SeismicRows, 1);
    field(18, &s.SeismicTables, 1);
    field(19, &s.ComparisonColumns, 1);
    field(20, &s.PaperSize, 4);
    field(24, &s.Orientation, 4);
    field(28, s.FontName, sizeof s.FontName);
    field(60, &s.FontSize, 4);
    field(64, &s.EndlessPage, 1);
    field(68, &s.StressUnit, 4);
    field(72, &s.FrequencyUnit, 4);
}

void TerminateFontName(TStrengthReportSettings& s)
{
    s.FontName[sizeof s.FontName - 1] = '\0';
}

} // namespace

bool TStrengthReportSettings::operator==(const TStrengthReportSettings& other) const
{
    // The records pad the font name with zeros past its terminator.
    TStrengthReportRecord a, b;
    a.SetSettings(*this);
    b.SetSettings(other);
    // Compares the settings part only, without the three flags. SetSettings zeroes the gaps, so
    // they cannot make equal settings differ.
    return std::memcmp(a.Bytes, b.Bytes, 76) == 0;
}

void TStrengthReportSettings::Assign(const TStrengthReportSettings& source)
{
    // Without this check SetFontName would clear the very name it is about to copy.
    if (&source == this)
        return;
    *this = source;
    SetFontName(source.FontName);
}

void TStrengthReportSettings::SetFontName(const char* name)
{
    // Clears the whole field first, so the name passed in must not point into this object's own
    // FontName.
    std::memset(FontName, 0, sizeof FontName);
    if (name != nullptr)
        std::memcpy(FontName, name, strnlen(name, sizeof FontName - 1));
}

// Sums the field sizes without touching a file: 12 bytes for 202105 to 202110, 69 up to 202504 and
// 70 after that.
std::size_t TStrengthReportSettings::StoredSize(std::int32_t release)
{
    TStrengthReportSettings s;
    std::size_t total = 0;
    VisitStored(s, release, [&](void*, std::size_t size) { total += size; });
    return total;
}

void TStrengthReportSettings::ReadStored(std::FILE* stream, std::int32_t release)
{
    // Starting from the current values keeps those fields the release does not store.
    TStrengthReportSettings read = *this;
    VisitStored(read, release, [&](void* field, std::size_t size) { ReadFileBlock(stream, field, size); });
    // The 32 name bytes come raw from the file and may lack a terminator.
    TerminateFontName(read);
    *this = read;
}

void TStrengthReportSettings::WriteStored(std::FILE* stream, std::int32_t release) const
{
    VisitStored(*this, release, [&](const void* field, std::size_t size) { WriteFileBlock(stream, field, size); });
}

// Only CTextError becomes false. The settings are then unchanged, though the stream may have moved
// past the fields already read.
bool TStrengthReportSettings::Read(std::FILE* stream, std::int32_t release)
{
    try {
        ReadStored(stream, release);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

// After a false answer, the fields before the failing one may already be in the file.
bool TStrengthReportSettings::Write(std::FILE* stream, std::int32_t release) const
{
    try {
        WriteStored(stream, release);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

TStrengthReportRecord::TStrengthReportRecord()
{
    SetSettings(TStrengthReportSettings{});
    Bytes[76] = 0;
    Bytes[77] = 1;
    Bytes[78] = 1;
}

void TStrengthReportRecord::SetSettings(const TStrengthReportSettings& settings)
{
    // Clears the settings part only; the flags from byte 76 on keep their values.
    std::memset(Bytes, 0, 76);
    VisitExchange(settings, [&](std::size_t offset, const void* field, std::size_t size) {
        // The font name is recognised by its address. Only the text before its terminator is
        // copied, so leftovers behind it never reach the record and byte 59 stays zero.
        if (field == settings.FontName)
            std::memcpy(Bytes + offset, settings.FontName, strnlen(settings.FontName, size - 1));
        else
            std::memcpy(Bytes + offset, field, size);
    });
}

TStrengthReportSettings TStrengthReportRecord::GetSettings() const
{
    TStrengthReportSettings settings;
    VisitExchange(settings, [&](std::size_t offset, void* field, std::size_t size) {
        std::memcpy(field, Bytes + offset, size);
    });
    // The record's name bytes may have been filled to the end by whoever edited them.
    TerminateFontName(settings);
    return settings;
}

void TStrengthReportRecord::PackToBuffer(CByteBuffer& buffer) const
{
    buffer.WriteBytes(Bytes + 76, ImageSize);
}

void TStrengthReportRecord::UnpackFromBuffer(CByteBuffer& buffer)
{
    // Read into a local array first, so a read that throws leaves the flags as they were.
    unsigned char flags[ImageSize];
    buffer.ReadBytes(flags, ImageSize);
    std::memcpy(Bytes + 76, flags, ImageSize);
}

bool EditStrengthReportSettings(TStrengthReportSettings& settings, bool fromReportWindow, bool hasStatic,
                                bool hasSeismic)
{
    TStrengthReportRecord record;
    record.SetSettings(settings);
    record.FromReportWindow() = fromReportWindow ? 1 : 0;
    // Outside the report window, a fitting with static but no seismic loads gives the flags 0, 1,
    // 0.
    record.Bytes[77] = fromReportWindow || hasStatic ? 1 : 0;
    record.Bytes[78] = fromReportWindow || hasSeismic ? 1 : 0;
    // The dialog works on the record, so a missing library or an answer of 0 leaves the caller's
    // settings untouched.
    if (ElementLibraryPrimary.Execute == nullptr || ElementLibraryPrimary.Execute(32, record.Bytes, 0, 0) == 0)
        return false;
    settings = record.GetSettings();
    return true;
}
