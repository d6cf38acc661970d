// The pipe's element record of the project file, by release.
#include "FileBlocks.h"
#include "Pipe.h"
#include "RecordEntries.h"
#include "TextError.h"

namespace {
constexpr int SegmentRecordRelease = 201606;   // common segment record, norm values, mine workings
constexpr int AllowanceRelease = 201705;       // C11..V2, Lef, Ny, Ny1
constexpr int WeightRelease = 200604;          // Qmat, Qpro, Qiso, Siso
constexpr int VariantValuesRelease = 202110;   // last release with variant values in the pipe record
constexpr int InsulatedDiameterRelease = 201008; // Siso stored as Dh + Siso up to here

TSegmentLoad& FirstVariant(TSegmentLoads& loads)
{
    if (loads.IsEmpty())
        ThrowText("Нарушение дипазона");
    return loads[0];
}

const TSegmentLoad& FirstVariant(const TSegmentLoads& loads)
{
    if (loads.IsEmpty())
        ThrowText("Нарушение дипазона");
    return loads[0];
}

// The entries after the common segment record. Pipe and Loads are const for
// the writer; Siso is handed over in its stored form.
template <class Pipe, class Loads, class Transfer, class AfterSiso>
void TransferPipeEntries(Pipe& p, Loads& loads, float& storedSiso, int v, const Transfer& transfer,
                         const AfterSiso& afterSiso)
{
    transfer(p.Dh);
    transfer(p.S);
    transfer(p.C1);
    if (v >= AllowanceRelease) {
        transfer(p.C11);
        transfer(p.C12);
        transfer(p.C2);
        transfer(p.C3);
        transfer(p.Delta1);
        transfer(p.Delta2);
        transfer(p.V1);
        transfer(p.V2);
    }
    if (v <= VariantValuesRelease) {
        auto& first = FirstVariant(loads);
        transfer(first.PipeQ1);
        transfer(first.PipeQ2);
        transfer(first.PipeQ3);
        transfer(first.PipeM3);
    }
    if (v >= WeightRelease) {
        transfer(p.Qmat);
        if (v <= VariantValuesRelease)
            transfer(FirstVariant(loads).PipeQpro);
        transfer(p.Qiso);
        transfer(storedSiso);
        afterSiso();
    }
    if (v >= SegmentRecordRelease) {
        transfer(p.Afre);
        transfer(p.Pa);
        transfer(p.Epsb);
        transfer(p.Teta0);
        transfer(p.Kub);
        transfer(p.Khs);
        transfer(p.Ro);
        transfer(p.TetaVtu);
        transfer(p.GorVyra);
        if (p.GorVyra != 0) {
            transfer(p.LOd);
            transfer(p.Ksi0);
            transfer(p.Umax);
            transfer(p.Lm);
        }
    }
    if (v >= AllowanceRelease) {
        transfer(p.Lef);
        if (v <= VariantValuesRelease)
            transfer(FirstVariant(loads).PipeNy);
        transfer(p.Ny1);
    }
}
} // namespace

void TPipe::WritePipeRecord(std::FILE* file, int version) const
{
    float storedSiso = version <= InsulatedDiameterRelease ? Dh + Siso : Siso;
    TransferPipeEntries(*this, Loads, storedSiso, version, CEntryWriter(file), [] {});
}

void TPipe::ReadPipeRecord(std::FILE* file, int version)
{
    float storedSiso = Siso;
    TransferPipeEntries(*this, Loads, storedSiso, version, CEntryReader(file), [&] {
        Siso = version <= InsulatedDiameterRelease ? storedSiso - Dh : storedSiso;
    });
}

void TPipe::WriteToStream(std::FILE* file, int version) const
{
    if (version >= SegmentRecordRelease)
        TSegment::WriteToStream(file, version);
    WritePipeRecord(file, version);
}

bool TPipe::ReadFromStream(std::FILE* file, int version)
{
    try {
        // A common record that does not read leaves the stream at no known
        // entry: reading on would fill the pipe with unrelated bytes.
        if (version >= SegmentRecordRelease && !TSegment::ReadFromStream(file, version))
            return false;
        ReadPipeRecord(file, version);
    } catch (const CTextError&) {
        return false;
    }
    return true;
}
