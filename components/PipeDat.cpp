// The pipe's block of the solvers' data file: writing it and reading it back.
#include <string>

#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "Ground.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "RecordEntries.h"
#include "RigidRing.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "TextTools.h"

using recordentries::Real;
using recordentries::NextFloat;

namespace {
const char DatErrorText[] = "Ошибка в дат-файле";

int NormOf(const TPipe& pipe)
{
    const TPipeline* pipeline = pipe.GetPipeline();
    return pipeline != nullptr ? pipeline->NormCode : 1;
}

bool IsGroundNorm(int norm)
{
    return norm == 4 || norm == 402 || norm == 403 || norm == 404;
}

// The variant index that ends a per-variant line; a line without one is variant 0.
int VariantIndex(TDatRecordLine& line, const TPipe& pipe)
{
    std::string_view token;
    // Takes the next unread field, so callers must fetch the line's values first. With three
    // variants the indices 0 to 2 pass, and 3 or a negative one throws.
    const int index = line.NextField(token) ? ParseDatInt(token) : 0;
    if (index < 0 || index >= pipe.Loads.GetCount())
        ThrowText("Нарушение дипазона");
    return index;
}

} // namespace

void TPipe::WriteDatRecords(std::FILE* stream, int analysisKind)
{
    // ReadDatRecords stops at END, so that line has to come after the common and the pipe lines.
    FilePrintf(stream, "PIPE,%d,%d\n", GetStartIndex(), GetEndIndex());
    TSegment::WriteDatRecords(stream, analysisKind);
    WritePipeDatValues(stream);
    FilePrintf(stream, "END\n");
}

// The norm decides which lines are written, while the reader takes its keys without regard to the
// norm. A value left out here therefore keeps whatever the reading pipe already holds.
void TPipe::WritePipeDatValues(std::FILE* stream)
{
    const int norm = NormOf(*this);
    FilePrintf(stream, "DH,%G\n", Real(Dh));
    FilePrintf(stream, "S,%G\n", Real(S));
    // Norms 202 and 302 get the wall allowance in parts, the others the single C1; norm 702 gets
    // neither here.
    if (norm == 202 || norm == 302) {
        FilePrintf(stream, "C11,%G,\n", Real(C11));
        FilePrintf(stream, "C12,%G,\n", Real(C12));
        FilePrintf(stream, "C2,%G,\n", Real(C2));
        FilePrintf(stream, "v1,%G,\n", Real(V1));
        if (norm == 302)
            FilePrintf(stream, "v2,%G,\n", Real(V2));
    } else if (norm != 702) {
        FilePrintf(stream, "C1,%G,\n", Real(C1));
    }
    FilePrintf(stream, "QMAT,%G,\n", Real(Qmat));
    FilePrintf(stream, "QISO,%G,\n", Real(Qiso));
    FilePrintf(stream, "SISO,%G\n", Real(Siso));
    if (norm == 7) {
        FilePrintf(stream, "AFRE,%d,\n", Afre);
        FilePrintf(stream, "PA,%G,\n", Real(Pa));
    }
    // This method writes kub in three places, but the ground norms, 202 and 302 exclude one
    // another, so it comes out at most once.
    if (IsGroundNorm(norm)) {
        FilePrintf(stream, "epsb,%G,\n", Real(Epsb));
        FilePrintf(stream, "teta0,%G,\n", Real(Teta0));
        if (FindGround() != nullptr) {
            FilePrintf(stream, "kub,%G,\n", Real(Kub));
            FilePrintf(stream, "kHs,%G,\n", Real(Khs));
            FilePrintf(stream, "ro,%G,\n", Real(Ro));
            FilePrintf(stream, "GorVyra,%d,\n", GorVyra);
            // A zero GorVyra is still written, its four companions are not.
            if (GorVyra != 0) {
                FilePrintf(stream, "lod,%G,\n", Real(LOd));
                FilePrintf(stream, "ksi0,%G,\n", Real(Ksi0));
                FilePrintf(stream, "umax,%G,\n", Real(Umax));
                FilePrintf(stream, "lm,%G,\n", Real(Lm));
            }
        }
    }
    if (norm == 202) {
        FilePrintf(stream, "Lef,%G,\n", Real(Lef));
        FilePrintf(stream, "kub,%G,\n", Real(Kub));
        FilePrintf(stream, "ny1,%G,\n", Real(Ny1));
        if (TRigidRing* ring = FindRigidRing()) {
            // This line must precede the ring's own: on reading it creates the ring that LC, LK,
            // AK, IK and ECC are stored in, and without it they throw.
            FilePrintf(stream, "KOLCJEST,1,\n");
            ring->WriteDatRecords(stream, 0);
        }
    }
    if (norm == 302)
        FilePrintf(stream, "kub,%G,\n", Real(Kub));
}

bool TPipe::ReadDatRecords(std::FILE* stream)
{
    if (stream == nullptr)
        return false;
    // Ground and ring values span several lines, so the current objects live outside the loop.
    // Both start empty, and a dependent line before its opening one throws.
    TGround* ground = nullptr;
    TRigidRing* ring = nullptr;
    TDatRecordLine line;
    while (line.ReadNext(stream)) {
        if (line.GetKey() == DK_END)
            return true;
        if (!ReadPipeDatLine(line, ground, ring)) {
            // A line that is not the pipe's goes to the common reader, which has to see its fields
            // from the start.
            line.RestartFields();
            ReadDatRecord(line);
        }
    }
    // The data ended before END; the values read so far stay in the pipe.
    return false;
}

bool TPipe::ReadPipeDatLine(const char* text, TGround*& ground, TRigidRing*& ring)
{
    // Wraps bare text in a line object so that both forms share one key switch.
    TDatRecordLine line;
    line.SetText(text);
    return ReadPipeDatLine(line, ground, ring);
}

// Returns false only for a key outside the switch, leaving the line to the caller. Bad variant
// indices and lines lacking their ground or ring throw instead, and assignments from earlier lines
// are not undone.
bool TPipe::ReadPipeDatLine(TDatRecordLine& line, TGround*& ground, TRigidRing*& ring)
{
    const char* text = line.GetText().c_str();
    auto ringValue = [&]() -> TRigidRing& {
        if (ring == nullptr)
            ThrowText(DatErrorText);
        return *ring;
    };
    switch (line.GetKey()) {
    case DK_GROUND:
        // Makes this ground the current one for the six keys below, which continue its
        // description.
        ground = GetOrCreateGround();
        if (ground == nullptr)
            ThrowText(DatErrorText);
        ground->ReadDatLine(text);
        return true;
    case DK_NM:
    case DK_H_TR:
    case DK_B_TR:
    case DK_TYPEKP:
    case DK_H_KP:
    case DK_NGRN:
        if (ground == nullptr)
            ThrowText(DatErrorText);
        ground->ReadDatLine(text);
        return true;
    case DK_DH: Dh = NextFloat(line); return true;
    case DK_S: S = NextFloat(line); return true;
    case DK_C1: C1 = NextFloat(line); return true;
    case DK_C11: C11 = NextFloat(line); return true;
    case DK_C12: C12 = NextFloat(line); return true;
    case DK_C2: C2 = NextFloat(line); return true;
    case DK_V1: V1 = NextFloat(line); return true;
    case DK_V2: V2 = NextFloat(line); return true;
    case DK_QMAT: Qmat = NextFloat(line); return true;
    case DK_QISO: Qiso = NextFloat(line); return true;
    case DK_SISO: Siso = NextFloat(line); return true;
    case DK_AFRE: Afre = line.NextInt(); return true;
    case DK_PA: Pa = NextFloat(line); return true;
    case DK_EPSB: Epsb = NextFloat(line); return true;
    case DK_TETA0: Teta0 = NextFloat(line); return true;
    case DK_KUB: Kub = NextFloat(line); return true;
    case DK_KHS: Khs = NextFloat(line); return true;
    case DK_RO: Ro = NextFloat(line); return true;
    case DK_GORVYRA: GorVyra = line.NextInt(); return true;
    case DK_LOD: LOd = NextFloat(line); return true;
    case DK_KSI0: Ksi0 = NextFloat(line); return true;
    case DK_UMAX: Umax = NextFloat(line); return true;
    case DK_LM: Lm = NextFloat(line); return true;
    case DK_LEF: Lef = NextFloat(line); return true;
    case DK_NY1: Ny1 = NextFloat(line); return true;
    case DK_QPRO: {
        // The value is read in its own statement because the variant index is the field after it:
        // fields 1.5 and 2 put 1.5 into PipeQpro of variant 2. The other per-variant lines keep
        // the same order.
        const float value = NextFloat(line);
        Loads[VariantIndex(line, *this)].PipeQpro = value;
        return true;
    }
    case DK_M3: {
        const float value = NextFloat(line);
        Loads[VariantIndex(line, *this)].PipeM3 = value;
        return true;
    }
    case DK_NY: {
        const float value = NextFloat(line);
        Loads[VariantIndex(line, *this)].PipeNy = value;
        return true;
    }
    case DK_FIL: {
        const float value = NextFloat(line);
        Loads[VariantIndex(line, *this)].fil = value;
        return true;
    }
    case DK_Q: {
        // The three loads are held in locals until the index is accepted, so a bad index throws
        // before one of them changes.
        const float q1 = NextFloat(line);
        const float q2 = NextFloat(line);
        const float q3 = NextFloat(line);
        TSegmentLoad& load = Loads[VariantIndex(line, *this)];
        load.PipeQ1 = q1;
        load.PipeQ2 = q2;
        load.PipeQ3 = q3;
        return true;
    }
    case DK_KOLCJEST:
        if (line.NextInt() != 0) {
            ring = GetOrCreateRigidRing();
            if (ring == nullptr)
                ThrowText(DatErrorText);
        } else {
            // A zero only ends the current ring for this reader, so a ring value after it throws;
            // the pipe's ring is not detached here.
            ring = nullptr;
        }
        return true;
    case DK_LC: ringValue().LC = NextFloat(line); return true;
    case DK_LK: ringValue().LK = NextFloat(line); return true;
    case DK_AK: ringValue().AK = NextFloat(line); return true;
    case DK_IK: ringValue().IK = NextFloat(line); return true;
    case DK_ECC: ringValue().ECC = NextFloat(line); return true;
    default:
        return false;
    }
}
