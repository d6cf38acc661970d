// The common record of a segment in the project file. Its layout changed at
// three releases:
//   A, before 201705: the values of load variant 0 only, the material values
//      spread through the tail;
//   B, 201705 to 202110: the material values first, then the variant-0 tail;
//   C, from 202111: the material values, every load record whole, a shorter tail.
// Reader and writer walk the same list of fields, so the two cannot drift apart.
#include <cstring>

#include "FileBlocks.h"
#include "Mat.h"
#include "Pipeline.h"
#include "Segment.h"
#include "TextError.h"

namespace {
const char RangeText[] = "Нарушение дипазона";

constexpr int FirstReleaseB = 201705;
constexpr int FirstReleaseC = 202111;
constexpr int FirstReserveRelease = 201805;
constexpr int FirstDampingRelease = 202005;
constexpr int LastCatalogueNumberRelease = 201904;
constexpr std::size_t StoredNameSize = 12;

// The values the record carries, as copies: writing never touches the model
// and a read is committed only once the whole record has been read.
struct TSegmentImage {
    TMaterial Material;
    TSegmentAttribValues Attributes;
    TSegmentLoads Loads;
};

class CRecordWriter {
public:
    explicit CRecordWriter(std::FILE* file) : File(file) {}
    void Word(const void* value) { WriteFileBlock(File, value, 4); }
    void Repeat(const void* value) { Word(value); }
    void Name(const TMaterial& material)
    {
        char stored[StoredNameSize];
        material.CopyNameTo(stored, sizeof stored);
        WriteFileBlock(File, stored, sizeof stored);
    }
    void LoadRecords(TSegmentLoads& loads)
    {
        const std::int32_t count = loads.GetCount();
        Word(&count);
        for (int i = 0; i < count; ++i)
            loads[i].WriteToStream(File);
    }

private:
    std::FILE* File;
};

class CRecordReader {
public:
    explicit CRecordReader(std::FILE* file) : File(file) {}
    void Word(void* value) { ReadFileBlock(File, value, 4); }
    // The repeated value is dropped.
    void Repeat(void*)
    {
        char skipped[4];
        ReadFileBlock(File, skipped, sizeof skipped);
    }
    void Name(TMaterial& material)
    {
        char stored[StoredNameSize];
        ReadFileBlock(File, stored, sizeof stored);
        material.TakeName(stored, sizeof stored);
    }
    void LoadRecords(TSegmentLoads& loads)
    {
        std::int32_t count = 0;
        Word(&count);
        const std::int64_t remaining = GetStreamRemaining(File);
        if (count < 0 || (remaining >= 0 && static_cast<std::int64_t>(count) * TSegmentLoad::StreamSize > remaining))
            ThrowText("Ошибка при чтении файла!");
        // Records are taken one by one, so a count the file cannot back
        // costs no more memory than the bytes that were there.
        TSegmentLoads read;
        for (int i = 0; i < count; ++i) {
            TSegmentLoad record;
            if (!record.ReadFromStream(File))
                ThrowText("Ошибка при чтении файла!");
            read.InsertAt(read.GetCount(), record);
        }
        loads = std::move(read);
    }

private:
    std::FILE* File;
};

template <class IO>
void TransferHead(IO& io, TSegmentImage& image, int version)
{
    TMaterial& m = image.Material;
    io.Word(&m.MatDB);
    io.Name(m);
    io.Word(&m.Er);
    io.Word(&m.Ex);
    io.Word(&m.Rpt);
    io.Word(&m.Rmt);
    io.Word(&m.Rmtt);
    io.Word(&m.Sigm1);
    if (version < FirstReleaseC)
        io.Word(&image.Loads[0].Resource);
    for (float* value : {&m.Sigx, &m.SigD, &m.Slim, &m.AT, &m.Zx, &m.Zr, &m.Ax, &m.Ar})
        io.Word(value);
    io.Word(&m.MatType);
    for (float* value : {&m.Beta, &m.Delm, &m.Xi,   &m.Rptg,  &m.Rmtg, &m.GG,  &m.R1n,  &m.R2n,  &m.R1i, &m.R2i,
                         &m.R1x,  &m.R2x,  &m.Puass, &m.A1,   &m.A2,   &m.B1,  &m.B2,   &m.G1,   &m.G2,  &m.J1,
                         &m.J2,   &m.K1,   &m.K2,   &m.K3,    &m.K4,   &m.R1d, &m.R1p,  &m.R21,  &m.R202,
                         &m.R21x, &m.R202x, &m.Rp,  &m.Ebt,   &m.Eb20, &m.R1c, &m.R2c,  &m.Tau2, &m.Tau1})
        io.Word(value);
    if (version >= FirstReserveRelease)
        io.Word(&m.MatReserve);
    if (version >= FirstReleaseC)
        io.LoadRecords(image.Loads);
}

template <class IO>
void TransferTailC(IO& io, TSegmentAttribValues& a, int version)
{
    for (void* value : std::initializer_list<void*>{&a.Tmount, &a.RhoIso, &a.RhoPro, &a.RhoMat, &a.DGIDR, &a.PGIDR,
                                                   &a.TGIDR,  &a.PD1,    &a.PD2,    &a.PD3,    &a.TD1,   &a.TD2,
                                                   &a.TD3,    &a.TH,     &a.TypeIso, &a.WinkIso, &a.Mmag, &a.K1mag,
                                                   &a.K2mag,  &a.Nsig,   &a.Nn,     &a.Ksig,   &a.Nv,    &a.Nt,
                                                   &a.Ndp,    &a.Np,     &a.Nvi,    &a.Nti,    &a.Eta1,  &a.Kc,
                                                   &a.Kp,     &a.Acy,    &a.KU,     &a.AlfaSig, &a.kZa,  &a.Kaux})
        io.Word(value);
    if (version >= FirstDampingRelease) {
        io.Word(&a.ALFAD);
        io.Word(&a.BETAD);
    }
}

// Regimes A and B; the parts marked A or B belong to that regime only.
template <class IO>
void TransferTailAB(IO& io, TSegmentImage& image, int version)
{
    const bool a = version < FirstReleaseB;
    TMaterial& m = image.Material;
    TSegmentAttribValues& t = image.Attributes;
    TSegmentLoadValues& v = image.Loads[0];
    auto words = [&io](std::initializer_list<void*> values) {
        for (void* value : values)
            io.Word(value);
    };
    words({&v.P, &t.Tmount, &v.Tx, &v.Tr, &v.Te, &t.RhoIso, &t.RhoPro, &t.RhoMat, &v.Kmat, &v.Kpro, &v.Kiso,
           &t.DGIDR, &t.PGIDR, &t.TGIDR});
    if (a)
        words({&m.GG, &m.Rptg, &m.Rmtg});
    words({&t.PD1, &t.PD2, &t.PD3, &t.TD1, &t.TD2, &t.TD3});
    if (a) {
        io.Word(&m.MatDB);
        io.Name(m);
        words({&m.Er, &m.Ex, &m.Beta, &m.Delm, &m.Xi});
    }
    words({&v.FIU, &v.FI});
    if (!a)
        io.Word(&v.FIBW);
    if (a)
        words({&m.Rpt, &m.Rmt, &m.Rmtt});
    io.Word(&v.GAP);
    if (a)
        words({&m.Sigx, &m.SigD, &m.Slim, &m.AT});
    io.Word(&v.NC);
    if (a)
        words({&m.MatType, &v.Resource});
    words({&t.TH, &t.TypeIso});
    if (!a)
        io.Word(&t.WinkIso);
    words({&v.E_ppu, &v.SDop_ppu});
    io.Repeat(&v.SDop_ppu);
    words({&v.TDop_ppu, &v.EDop_pe, &v.SDop_pe});
    if (a)
        words({&m.R1n, &m.R2n});
    words({&t.Mmag, &t.K1mag, &t.K2mag, &v.Knmag, &v.Nmag});
    if (a)
        words({&m.Sigm1, &m.Puass, &m.R1x, &m.R2x, &m.R1i, &m.R2i});
    io.Word(&v.Rcy);
    if (a)
        words({&m.Zx, &m.Zr});
    words({&t.Nsig, &t.Nn, &t.Ksig, &v.STEX, &v.TRANSP});
    if (a)
        return;
    words({&t.Nv, &t.Nt, &t.Ndp, &t.Np, &t.Nvi, &t.Nti, &t.Eta1});
    words({&v.Ky, &t.Kc, &v.Kx, &t.Kp, &v.Ke, &t.Acy, &v.Bcy, &v.At2, &t.KU, &t.AlfaSig, &t.kZa});
    if (version >= FirstReserveRelease)
        io.Word(&t.Kaux);
    if (version >= FirstDampingRelease)
        words({&t.ALFAD, &t.BETAD});
}

template <class IO>
void TransferRecord(IO& io, TSegmentImage& image, int version)
{
    if (version >= FirstReleaseB)
        TransferHead(io, image, version);
    if (version >= FirstReleaseC)
        TransferTailC(io, image.Attributes, version);
    else
        TransferTailAB(io, image, version);
}

// Releases 201705 to 201904 stored the grade's catalogue number in place of
// the material number.
std::int32_t StoredMaterialNumber(const TSegment& segment, int version)
{
    if (version < FirstReleaseB || version > LastCatalogueNumberRelease)
        return segment.MatDB;
    const TPipeline* pipeline = segment.GetPipeline();
    if (segment.MatDB < 1 || pipeline == nullptr)
        return 0;
    const TMat* grade = pipeline->Materials.At(segment.MatDB - 1);
    return grade != nullptr ? grade->Code : 0;
}
} // namespace

void TSegment::WriteToStream(std::FILE* file, int version) const
{
    if (version < FirstReleaseC && Loads.IsEmpty())
        ThrowText(RangeText);
    TElement::WriteToStream(file, version);
    // Polymers keep their creep modulus in the place of the cold one, and
    // the segment takes that value too, so that the model agrees with its
    // file. No segment is defined const.
    if (version >= FirstReleaseB && MatType > 5)
        const_cast<TSegment*>(this)->Ex = Ep;
    TSegmentImage image;
    image.Material.Assign(*this);
    image.Material.MatDB = StoredMaterialNumber(*this, version);
    image.Attributes = *this;
    image.Loads = Loads;
    CRecordWriter writer(file);
    TransferRecord(writer, image, version);
}

bool TSegment::ReadFromStream(std::FILE* file, int version)
{
    const bool wasVisible = visible;
    TSegmentImage image;
    image.Material.Assign(*this);
    image.Attributes = *this;
    image.Loads = Loads;
    try {
        if (!TElement::ReadFromStream(file, version))
            return false;
        if (version < FirstReleaseC && image.Loads.IsEmpty())
            ThrowText(RangeText);
        CRecordReader reader(file);
        TransferRecord(reader, image, version);
    } catch (const CTextError&) {
        visible = wasVisible;
        return false;
    }
    if (version >= FirstReleaseB)
        image.Material.Ep = image.Material.Ex;
    image.Material.PolymerFlag = image.Material.MatType > 5 ? 1 : 0;
    TMaterial::Assign(image.Material);
    static_cast<TSegmentAttribValues&>(*this) = image.Attributes;
    Loads = std::move(image.Loads);
    Loads.SetOwner(this);
    return true;
}
