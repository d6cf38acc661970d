// The tee's project-file record, buffer image and data-file block.
#include <cstddef>
#include <string>

#include "CodeTables.h"
#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "FileBlocks.h"
#include "Pipeline.h"
#include "TextError.h"
#include "TextTools.h"
#include "Troinik.h"

namespace {
// Releases at which the record changed.
constexpr int LastDoubleTypeRelease = 201704;
// The constants named Last are inclusive upper bounds, tested with <=; the others are the first
// release with the newer layout, tested with >=. ReadFromStream and WriteToStream must test the
// same constant for the same field, or every later field shifts.
constexpr int ShellFlexibilityRelease = 202012;
constexpr int LastWallBossSumRelease = 201109;
constexpr int TwoNeckRadiiRelease = 202311;
constexpr int LastSurfaceBranchLengthRelease = 202310;
constexpr int NeckThicknessRelease = 200604;
constexpr int FormRelease = 201110;
constexpr int ConstructionRelease = 201606;
constexpr int DetailLengthRelease = 201211;
constexpr int MainSizesRelease = 201705;

// The number of bytes comes from the type of the field, so changing a member's type changes the
// file format.
template <class T>
void Read(std::FILE* file, T& value)
{
    ReadFileBlock(file, &value, sizeof value);
}

// The size follows the type of the expression, so computed arguments have to stay float: a 0.5 in
// place of 0.5f would write eight bytes instead of four.
template <class T>
void Write(std::FILE* file, const T& value)
{
    WriteFileBlock(file, &value, sizeof value);
}

// Norms for which the first of the two type words in an old record is the valid one; under the
// rest the second counts.
bool OldTypeWordCounts(int normCode)
{
    return normCode == 0 || normCode == 1 || normCode == 2 || normCode == 403 || normCode == 404;
}
} // namespace

// Reads straight into the members in the exact order WriteToStream writes them. A CTextError on
// the way gives false, and the members read before it keep their new values.
bool TTroinik::ReadFromStream(std::FILE* file, int version)
{
    try {
        std::int32_t oldType = 0;
        if (version <= LastDoubleTypeRelease)
            Read(file, oldType);
        Read(file, Type);
        // Both words have been consumed by now whichever one is used, so the file position is
        // right for every norm. The choice needs NormCode() to be known before the record is read.
        if (version <= LastDoubleTypeRelease && OldTypeWordCounts(NormCode()))
            Type = oldType;
        // Older files carry the pipeline's common setting instead.
        if (version >= ShellFlexibilityRelease)
            Read(file, Podatl);
        else if (const TPipeline* pipeline = GetPipeline())
            Podatl = pipeline->CommonWordD;
        Read(file, Dmag);
        Read(file, Smag);
        Read(file, S1mag);
        // Old files store the sum of wall and boss. With Smag 10 a stored 18 gives 8, while a
        // stored 9 would give -1 and is held at 0.
        if (version <= LastWallBossSumRelease)
            S1mag = S1mag - Smag > 0.0f ? S1mag - Smag : 0.0f;
        Read(file, Dst);
        Read(file, Sst);
        Read(file, S1st);
        if (version <= LastWallBossSumRelease)
            S1st = S1st - Sst > 0.0f ? S1st - Sst : 0.0f;
        Read(file, NeckRin);
        // Files with a single radius give it to both ends.
        if (version >= TwoNeckRadiiRelease)
            Read(file, NeckRout);
        else
            NeckRout = NeckRin;
        Read(file, Sn);
        Read(file, Bn);
        Read(file, Lst);
        // Old lengths run from the main line's surface, the member from its axis: a stored 150
        // with Dmag 200 becomes 250. Dmag must have been read already.
        if (version <= LastSurfaceBranchLengthRelease)
            Lst += 0.5f * Dmag;
        Read(file, Hb);
        if (version >= NeckThicknessRelease)
            Read(file, Sb);
        // Has to come before the blocks below, since the form decides whether the detail's fields
        // are present in the file.
        if (version >= FormRelease)
            Read(file, Form);
        if (version >= ConstructionRelease) {
            Read(file, Construction);
            Read(file, Gamma);
            Read(file, ZoneHalfLength);
            Read(file, ZoneHeight);
            Read(file, Ksi);
            Read(file, K);
            // These four are in the file only for a detail; reading them for another form would
            // swallow the values that follow.
            if (Form == TeeFormDetail) {
                Read(file, Lmag);
                Read(file, ByMass);
                Read(file, Density);
                Read(file, Mass);
            }
        } else if (version >= DetailLengthRelease && Form == TeeFormDetail) {
            // Details of these releases come back as plain tees.
            Read(file, Lmag);
            Form = TeeFormTee;
        }
        if (version >= MainSizesRelease) {
            Read(file, DT1);
            Read(file, DT2);
            Read(file, B1);
            Read(file, B2);
        }
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

// Writes the layout of the requested release, undoing the conversions of ReadFromStream, so older
// releases receive sums, surface lengths and a single radius.
void TTroinik::WriteToStream(std::FILE* file, int version) const
{
    // Old records hold two type words. Both get the same value, so the reader finds it whichever
    // word its norm picks.
    if (version <= LastDoubleTypeRelease)
        Write(file, Type);
    Write(file, Type);
    if (version >= ShellFlexibilityRelease)
        Write(file, Podatl);
    Write(file, Dmag);
    Write(file, Smag);
    Write(file, version <= LastWallBossSumRelease ? S1mag + Smag : S1mag);
    Write(file, Dst);
    Write(file, Sst);
    Write(file, version <= LastWallBossSumRelease ? S1st + Sst : S1st);
    if (version >= TwoNeckRadiiRelease) {
        Write(file, NeckRin);
        Write(file, NeckRout);
    } else {
        // One radius has to stand for two, so the difference is lost: 20 and 30 are written as 25
        // and read back as 25 and 25.
        Write(file, (NeckRin + NeckRout) * 0.5f);
    }
    Write(file, Sn);
    Write(file, Bn);
    // The reverse of the reader's shift: 250 with Dmag 200 is written as 150.
    Write(file, version <= LastSurfaceBranchLengthRelease ? Lst - 0.5f * Dmag : Lst);
    Write(file, Hb);
    if (version >= NeckThicknessRelease)
        Write(file, Sb);
    if (version >= FormRelease)
        Write(file, Form);
    if (version >= ConstructionRelease) {
        Write(file, Construction);
        Write(file, Gamma);
        Write(file, ZoneHalfLength);
        Write(file, ZoneHeight);
        Write(file, Ksi);
        Write(file, K);
        if (Form == TeeFormDetail) {
            Write(file, Lmag);
            Write(file, ByMass);
            Write(file, Density);
            Write(file, Mass);
        }
    } else if (version >= DetailLengthRelease && Form == TeeFormDetail) {
        // Only the length is kept for these releases; ByMass, Density and Mass are not written.
        Write(file, Lmag);
    }
    if (version >= MainSizesRelease) {
        Write(file, DT1);
        Write(file, DT2);
        Write(file, B1);
        Write(file, B2);
    }
}

// --- buffer image ---------------------------------------------------------

void TTroinik::SaveToBuffer(char*& cursor) const
{
    // Type to form are consecutive.
    WriteMemoryBlock(cursor, &Type, offsetof(TTroinikValues, Mass) - offsetof(TTroinikValues, Type));
    // The block above takes the bytes from Type up to but not including Mass, so the order of
    // members in TTroinikValues is part of the image. The values from here on go one at a time.
    WriteMemoryBlock(cursor, &Lmag, sizeof Lmag);
    WriteMemoryBlock(cursor, &ByMass, sizeof ByMass);
    WriteMemoryBlock(cursor, &Density, sizeof Density);
    WriteMemoryBlock(cursor, &Mass, sizeof Mass);
    WriteMemoryBlock(cursor, &Form, sizeof Form);
    WriteMemoryBlock(cursor, &DT1, sizeof DT1);
    WriteMemoryBlock(cursor, &DT2, sizeof DT2);
    WriteMemoryBlock(cursor, &B1, sizeof B1);
    WriteMemoryBlock(cursor, &B2, sizeof B2);
}

// Repeats the blocks of SaveToBuffer with the same sizes and in the same order; a value added to
// one must be added to the other at the same place.
void TTroinik::LoadFromBuffer(const char*& cursor)
{
    ReadMemoryBlock(cursor, &Type, offsetof(TTroinikValues, Mass) - offsetof(TTroinikValues, Type));
    ReadMemoryBlock(cursor, &Lmag, sizeof Lmag);
    ReadMemoryBlock(cursor, &ByMass, sizeof ByMass);
    ReadMemoryBlock(cursor, &Density, sizeof Density);
    ReadMemoryBlock(cursor, &Mass, sizeof Mass);
    ReadMemoryBlock(cursor, &Form, sizeof Form);
    ReadMemoryBlock(cursor, &DT1, sizeof DT1);
    ReadMemoryBlock(cursor, &DT2, sizeof DT2);
    ReadMemoryBlock(cursor, &B1, sizeof B1);
    ReadMemoryBlock(cursor, &B2, sizeof B2);
}

// --- solvers' data file -----------------------------------------------------

void TTroinik::WriteDatRecords(std::FILE* stream, int)
{
    const int norm = NormCode();
    const auto real = [](float value) { return static_cast<double>(value); };
    FilePrintf(stream, "TEE,%d,\n", GetNodeNumber());
    if (norm != 7)
        FilePrintf(stream, "TYPE,%d,\n", static_cast<int>(Type));
    if (Form == TeeFormDetail)
        FilePrintf(stream, "NOTE,DETAIL\n");
    else if (Form == TeeFormInsert)
        FilePrintf(stream, "NOTE,VREZK\n");
    if (UsesShellFlexibility())
        FilePrintf(stream, "PODATL,%d,\n", static_cast<int>(Podatl));
    // An insert gets neither size line, and further down no Lst either.
    if (Form != TeeFormInsert) {
        FilePrintf(stream, "DxS_mag,%G,%G,\n", real(Dmag), real(Smag));
        FilePrintf(stream, "DxS_st,%G,%G,\n", real(Dst), real(Sst));
    }
    const auto radii = [&] { FilePrintf(stream, "r,%G,%G,\n", real(NeckRin), real(NeckRout)); };
    const auto pad = [&] {
        FilePrintf(stream, "Sn,%G,\n", real(Sn));
        FilePrintf(stream, "Bn,%G,\n", real(Bn));
    };
    // The same Type selects different lines under different norms: Type 2 writes Sn and Bn under
    // 3, 4, 402, 202 and 302, but the radii under 403 and 404. Norms not listed get no extra
    // lines.
    switch (norm) {
    case 0: case 1: case 8:
        FilePrintf(stream, "S1,%G,%G,\n", real(S1mag), real(S1st));
        break;
    case 3: case 4: case 402:
        if (Type == 3)
            radii();
        else if (Type == 2)
            pad();
        break;
    case 403: case 404:
        if (Type == 2)
            radii();
        break;
    case 202: case 302:
        if (Form != TeeFormInsert)
            FilePrintf(stream, "Lst,%G,\n", real(Lst));
        if (Type == 3 || Type == 4) {
            radii();
            FilePrintf(stream, "Hb,%G,\n", real(Hb));
            FilePrintf(stream, "Sb,%G,\n", real(Sb));
        } else if (Type == 2) {
            pad();
        }
        break;
    default:
        break;
    }
    FilePrintf(stream, "END\n");
}

// Succeeds only on reaching the END line; a stream that stops earlier gives false with the values
// read so far in place. Members whose line is absent keep what they had, and unknown keys are
// skipped.
bool TTroinik::ReadDatRecords(std::FILE* stream)
{
    if (stream == nullptr)
        return false;
    TDatRecordLine line;
    while (line.ReadNext(stream)) {
        switch (line.GetKey()) {
        case DK_NOTE: {
            std::string token;
            line.NextToken(token);
            // The result is the position of the matching word, 1 or 2; any other note makes a
            // plain tee.
            const int match = MatchTextNoCase(token.c_str(), "VREZK", "DETAIL");
            Form = match == 1 ? TeeFormInsert : match == 2 ? TeeFormDetail : TeeFormTee;
            break;
        }
        case DK_TYPE:
            Type = line.NextInt();
            break;
        case DK_PODATL:
            Podatl = static_cast<std::int32_t>(line.NextReal());
            break;
        case DK_DXS_MAG:
            Dmag = static_cast<float>(line.NextReal());
            Smag = static_cast<float>(line.NextReal());
            break;
        case DK_DXS_ST:
            Dst = static_cast<float>(line.NextReal());
            Sst = static_cast<float>(line.NextReal());
            break;
        case DK_S1:
            S1mag = static_cast<float>(line.NextReal());
            S1st = static_cast<float>(line.NextReal());
            break;
        case DK_R: {
            NeckRin = static_cast<float>(line.NextReal());
            std::string token;
            // The second radius may be left out: "r,20," gives 20 for both, "r,20,30," gives 20
            // and 30.
            NeckRout = line.NextToken(token) && !token.empty() ? static_cast<float>(ParseDatReal(token)) : NeckRin;
            break;
        }
        case DK_LST:
            Lst = static_cast<float>(line.NextReal());
            break;
        // Uses Dmag as it stands at this moment, so the DxS_mag line has to come first: with Dmag
        // 200 a value of 150 gives Lst 250.
        case DK_HBS:
            // Given from the main line's surface.
            Lst = 0.5f * Dmag + static_cast<float>(line.NextReal());
            break;
        case DK_SN:
            Sn = static_cast<float>(line.NextReal());
            break;
        case DK_BN:
            Bn = static_cast<float>(line.NextReal());
            break;
        case DK_HB:
            Hb = static_cast<float>(line.NextReal());
            break;
        case DK_SB:
            Sb = static_cast<float>(line.NextReal());
            break;
        case DK_END:
            return true;
        default:
            break;
        }
    }
    return false;
}
