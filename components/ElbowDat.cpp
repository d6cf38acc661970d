// The elbow's block of the solvers' data file and its model check.
#include <cmath>
#include <memory>

#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DocumentGlobals.h"
#include "Elbow.h"
#include "Ground.h"
#include "SuperElement.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
const char DatErrorText[] = "Ошибка в дат-файле";

double Wide(float value)
{
    return static_cast<double>(value);
}

// The elbow's values, its load records and its soil as they were before a
// block was read, put back when the block is refused.
class CElbowBackup {
public:
    // Copies the values at once, so it has to be built before the first record is read. The soil
    // is remembered twice: by pointer, to tell later whether it is still the same object, and by a
    // copy of its contents.
    explicit CElbowBackup(TElbow& elbow) : Elbow(elbow), Values(elbow)
    {
        Pipe.SetPipeline(elbow.GetPipeline());
        Pipe.TSegment::Assign(elbow);
        Pipe.AssignPipeAttrib(&elbow);
        Soil = elbow.FindGround();
        if (Soil != nullptr) {
            SoilValues = std::make_unique<TGround>();
            SoilValues->Assign(*Soil);
        }
    }

    void Restore()
    {
        Elbow.TSegment::Assign(Pipe);
        Elbow.AssignPipeAttrib(&Pipe);
        static_cast<TElbowAttrib&>(Elbow) = Values;
        TGround* soil = Elbow.FindGround();
        // A soil that was not there before was created by the refused block. It is deleted only
        // after it has left the start section's elements, so that the list keeps no dangling
        // pointer.
        if (soil != nullptr && soil != Soil) {
            if (TSection* start = Elbow.GetStartSection(); start != nullptr && start->Elements.Remove(soil))
                delete soil;
        }
        // The earlier soil gets its contents back in place, so pointers to that object stay valid.
        if (Soil != nullptr && SoilValues != nullptr)
            Soil->Assign(*SoilValues);
    }

private:
    // A reference, so the backup must not outlive the elbow.
    TElbow& Elbow;
    TPipe Pipe;
    TElbowAttrib Values;
    TGround* Soil = nullptr;
    std::unique_ptr<TGround> SoilValues;
};
} // namespace

void TElbow::WriteDatRecords(std::FILE* stream, int analysisKind)
{
    const TSuperElement* run = GetRun();
    const int start = GetStartIndex();
    // The head names the start index and the next vertex after it. Off a run there is no vertex to
    // look up, and -1 is written.
    FilePrintf(stream, "ELBOW,%d,%d\n", start, run != nullptr ? run->FindVertexAfter(start) : -1);
    TSegment::WriteDatRecords(stream, analysisKind);
    const int norm = NormCode();
    FilePrintf(stream, "R,%G\n", Wide(R));
    // The norm decides which records appear, and the conditions overlap: 202 writes both TYPE and
    // A, 302 writes TYPE without A, and 1 writes A without TYPE.
    if (norm == 3 || norm == 7 || norm == 202 || norm == 302)
        FilePrintf(stream, "TYPE,%d\n", ElbowType);
    if (norm == 0 || norm == 1 || norm == 2 || norm == 8 || norm == 202)
        FilePrintf(stream, "A,%G\n", Wide(Ovality));
    FilePrintf(stream, "DH,%G\n", Wide(Dh));
    FilePrintf(stream, "S,%G\n", Wide(S));
    if (norm == 202 || norm == 302) {
        FilePrintf(stream, "TYPESTYK,%d\n", JointType);
        FilePrintf(stream, "C11,%G,\n", Wide(C11));
        FilePrintf(stream, "C12,%G,\n", Wide(C12));
        FilePrintf(stream, "C2,%G,\n", Wide(C2));
        FilePrintf(stream, "v1,%G,\n", Wide(V1));
        if (norm == 302)
            FilePrintf(stream, "v2,%G,\n", Wide(V2));
    } else if (norm != 702) {
        FilePrintf(stream, "C1,%G,\n", Wide(C1));
    }
    FilePrintf(stream, "QMAT,%G,\n", Wide(Qmat));
    FilePrintf(stream, "QISO,%G,\n", Wide(Qiso));
    FilePrintf(stream, "SISO,%G,\n", Wide(Siso));
    if (norm == 7) {
        FilePrintf(stream, "AFRE,%d,\n", Afre);
        FilePrintf(stream, "PA,%G,\n", Wide(Pa));
    }
    FilePrintf(stream, "END\n");
}

bool TElbow::ReadDatRecords(std::FILE* stream)
{
    if (stream == nullptr)
        return false;
    // Taken before any record is read, since the cases below write straight into the elbow. A
    // value whose record is absent from the block keeps what it had.
    CElbowBackup backup(*this);
    try {
        TDatRecordLine line;
        // Stays null until a ground record comes, even if the elbow already has a soil. Soil
        // details before that record are therefore an error.
        TGround* soil = nullptr;
        auto real = [&line] { return static_cast<float>(line.NextReal()); };
        // A per-variant value: the value, then the variant index.
        auto variant = [this, &line]() -> TSegmentLoad& {
            const std::int32_t index = line.NextInt();
            // The index comes from the file, so it is checked before it is used on Loads.
            CheckVariantIndex(index);
            return Loads[index];
        };
        while (line.ReadNext(stream)) {
            switch (line.GetKey()) {
            case DK_GROUND:
                soil = GetOrCreateGround();
                if (soil == nullptr)
                    ThrowText(DatErrorText);
                soil->ReadDatLine(line.GetText().c_str());
                break;
            case DK_NM:
            case DK_H_TR:
            case DK_B_TR:
            case DK_TYPEKP:
            case DK_H_KP:
            case DK_NGRN:
                if (soil == nullptr)
                    ThrowText(DatErrorText);
                soil->ReadDatLine(line.GetText().c_str());
                break;
            case DK_DH: Dh = real(); break;
            case DK_S: S = real(); break;
            case DK_R: R = real(); break;
            case DK_A: Ovality = real(); break;
            case DK_C11: C11 = real(); break;
            case DK_C12: C12 = real(); break;
            case DK_C2: C2 = real(); break;
            case DK_V1: V1 = real(); break;
            case DK_V2: V2 = real(); break;
            case DK_C1: C1 = real(); break;
            case DK_QMAT: Qmat = real(); break;
            case DK_QISO: Qiso = real(); break;
            case DK_SISO: Siso = real(); break;
            case DK_PA: Pa = real(); break;
            case DK_AFRE: Afre = line.NextInt(); break;
            case DK_TYPE: ElbowType = line.NextInt(); break;
            case DK_TYPESTYK: JointType = line.NextInt(); break;
            // Every variant writes its own line, so each reads back into its own record.
            case DK_QPRO: {
                // The value stands before the index in the line, so it is read into a local first:
                // fields 1.5 and 2 put 1.5 into Loads[2]. The other per-variant records rely on
                // the same order.
                const float value = real();
                variant().PipeQpro = value;
                break;
            }
            case DK_M3: {
                const float value = real();
                variant().PipeM3 = value;
                break;
            }
            case DK_NY: {
                const float value = real();
                variant().PipeNy = value;
                break;
            }
            case DK_FIL: {
                const float value = real();
                variant().fil = value;
                break;
            }
            case DK_Q: {
                // Separate statements fix the reading order of the three values; as arguments of
                // one call they could be read in any order. The variant index follows as the
                // fourth field.
                const float q1 = real();
                const float q2 = real();
                const float q3 = real();
                TSegmentLoad& record = variant();
                record.PipeQ1 = q1;
                record.PipeQ2 = q2;
                record.PipeQ3 = q3;
                break;
            }
            case DK_END:
                // The one way out that keeps the values read; the other exits below restore the
                // backup first.
                return true;
            default:
                // A record not handled here goes to the common reader, which must find the line's
                // fields from the start.
                line.RestartFields();
                ReadDatRecord(line);
                break;
            }
        }
    } catch (const CTextError&) {
        // The elbow is put back before the error travels on, so the caller sees it as it was
        // before the block.
        backup.Restore();
        throw;
    }
    // A block without its "END" is incomplete.
    backup.Restore();
    return false;
}

bool TElbow::CheckModel(std::FILE* stream, int type)
{
    const TSection* start = GetStartSection();
    // Without a start section the check fails without a message of its own.
    if (start == nullptr)
        return false;
    // The common segment findings come first. Their result is kept, and the elbow's own errors can
    // only turn it to false.
    bool passed = TSegment::CheckModel(stream, type);
    const TSuperElement* run = GetRun();
    const int number = run != nullptr ? run->GetNumber() : 0;
    const int index = GetStartIndex();
    const int norm = NormCode();
    // An error is counted and fails the check, while a warning is counted but leaves the result
    // alone.
    auto error = [&](const char* finding) {
        FilePrintf(stream, "[Ошибка] Участок №%d(%d). Отвод: %s\n", number, index, finding);
        ++CheckErrorCount;
        passed = false;
    };
    auto warning = [&](const char* finding) {
        FilePrintf(stream, "[Предупреждение] Участок №%d(%d). Отвод: %s\n", number, index, finding);
        ++CheckWarningCount;
    };

    // Written as negations so that a NaN fails as well.
    if (!(R > 0.5f * Dh))
        error("радиус должен быть больше половины наружного диаметра.");
    // A bend without angle has no arc: its length and axes would be meaningless.
    const float arm = GetArmLength();
    // The finite test adds the infinite arm, which the first comparison would let through. A NaN
    // arm, as from an increment that is not given, already fails that comparison.
    if (!(arm > 0.0f) || !std::isfinite(arm))
        error("нулевой угол поворота.");
    if (norm == 3) {
        // The same three code ranges as in ElbowTypeToIndex. Codes in the gaps, such as 5 or 14,
        // are reported.
        const bool known = (ElbowType >= 1 && ElbowType <= 4) || (ElbowType >= 11 && ElbowType <= 13) ||
                           (ElbowType >= 21 && ElbowType <= 23);
        if (!known)
            error("неизвестный тип.");
    } else if (norm == 7 || norm == 202 || norm == 302 || norm == 403 || norm == 404) {
        if (ElbowType == -1)
            error("неизвестный тип.");
    }
    // The wall must be thinner than half the diameter so that a bore remains: with Dh 100, S has
    // to be below 50. Siso may be zero.
    if (!(Dh > 0.0f) || !(S > 0.0f) || !(S < 0.5f * Dh) || !(Siso >= 0.0f))
        error("неверные параметры сечения трубы.");
    const float sum = C11 + C12 + C2;
    // Which allowances count against the wall depends on the norm: C11, C12, C2 and C3 under 702,
    // the first three under 202 and 302, and C1 alone otherwise.
    if (norm == 702) {
        if (!(S > sum + C3))
            error("суммарная прибавка больше толщины стенки.");
        // Tested apart from the error above, so both can appear. With S 10, a total of 6 gives the
        // warning alone, and a total of 10 gives the error and the warning.
        if (sum + C3 > 0.5f * S)
            warning("суммарная прибавка больше половины толщины стенки!");
    } else if (norm == 202 || norm == 302) {
        if (!(S > sum))
            error("неверное значение утонения.");
        if (sum > 0.5f * S)
            warning("утонение больше половины толщины стенки!");
    } else {
        if (!(S > C1))
            error("утонение больше толщины стенки.");
        // Not written as a negation, so a NaN here raises the error above but no warning.
        if (C1 > 0.5f * S)
            warning("утонение больше половины толщины стенки.");
    }
    return passed;
}
