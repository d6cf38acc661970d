// The common records of a segment's block in the solvers' data file: the
// operating data of every load variant, the test and additional-mode values,
// the material and the strength values the project's norm needs, the soil;
// and the reader of those records.
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "DatKeyTable.h"
#include "DatRecordLine.h"
#include "DecimalText.h"
#include "DocumentGlobals.h"
#include "Ground.h"
#include "Pipeline.h"
#include "Section.h"
#include "Segment.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
const char RangeText[] = "Нарушение дипазона";
constexpr int SoilKind = 108;

double Wide(float value)
{
    return static_cast<double>(value);
}

// What the writers need to know of the pipeline. The defaults hold when there is none: norm 1, and
// zeros that switch off the test values and the PD and TD lines.
struct TDatSettings {
    int Norm = 1;
    int NRSta = 0;
    int cDopRe = 0;
    int TypeTemp = 0;
};

// The segment's own pipeline comes first, then the current one, then the defaults. NormOf on the
// reading side falls back in the same order; the two must agree, or a block written under norm 202
// would be read by other rules.
TDatSettings SettingsOf(const TSegment& segment)
{
    TDatSettings settings;
    const TPipeline* pipeline = segment.GetPipeline();
    if (pipeline == nullptr)
        pipeline = CurrentPipeline;
    if (pipeline != nullptr) {
        settings.Norm = pipeline->NormCode;
        settings.NRSta = pipeline->NRSta;
        settings.cDopRe = pipeline->cDopRe;
        settings.TypeTemp = pipeline->TypeTemp;
    }
    return settings;
}

bool IsOneOf(int value, std::initializer_list<int> codes)
{
    for (int code : codes)
        if (value == code)
            return true;
    return false;
}

// Static modes 3, 4, 5 and 7 take no temperature history.
bool UsesTemperatureHistory(int nrsta)
{
    return !IsOneOf(nrsta, {3, 4, 5, 7});
}

void WriteLoadRecords(const TSegment& segment, std::FILE* stream)
{
    // The position in Loads becomes the variant index of the records, so reordering Loads changes
    // what an index in the file refers to.
    for (int i = 0; i < segment.Loads.GetCount(); ++i)
        segment.Loads[i].WriteDatRecords(i, stream);
}

void WriteTestValues(const TSegment& segment, std::FILE* stream)
{
    FilePrintf(stream, "DGIDR,%G,\n", Wide(segment.DGIDR));
    FilePrintf(stream, "PGIDR,%G,\n", Wide(segment.PGIDR));
    FilePrintf(stream, "TGIDR,%G,\n", Wide(segment.TGIDR));
}

// The count sets how many values stand on one line; anything but 1, 2 or 3 writes nothing. The
// reader fills missing ones with 0: with a count of 2, PD,a,b, comes back as PD1 = a, PD2 = b and
// PD3 = 0.
void WriteAdditionalModes(const TSegment& segment, std::FILE* stream, int count)
{
    switch (count) {
    case 3:
        FilePrintf(stream, "PD,%G,%G,%G,\n", Wide(segment.PD1), Wide(segment.PD2), Wide(segment.PD3));
        FilePrintf(stream, "TD,%G,%G,%G,\n", Wide(segment.TD1), Wide(segment.TD2), Wide(segment.TD3));
        break;
    case 2:
        FilePrintf(stream, "PD,%G,%G,\n", Wide(segment.PD1), Wide(segment.PD2));
        FilePrintf(stream, "TD,%G,%G,\n", Wide(segment.TD1), Wide(segment.TD2));
        break;
    case 1:
        FilePrintf(stream, "PD,%G,\n", Wide(segment.PD1));
        FilePrintf(stream, "TD,%G,\n", Wide(segment.TD1));
        break;
    default:
        break;
    }
}

void WriteName(const TSegment& segment, std::FILE* stream)
{
    // An empty name writes no line, so reading the block leaves the name field as it was. The
    // precision stops the output after 12 characters even when no terminator has come by then.
    if (segment.MatName[0] != '\0')
        FilePrintf(stream, "MAT,\"%.12s\",\n", segment.MatName);
}

void WriteSoil(const TSegment& segment, std::FILE* stream)
{
    // The soil is an element on the segment's start section; when none is found there the cast
    // gives null and nothing is written.
    const TSection* start = segment.GetStartSection();
    if (start == nullptr)
        return;
    if (auto* soil = dynamic_cast<TGround*>(start->FindElementOfKind(SoilKind)))
        soil->WriteDatRecords(stream, 0);
}

bool HasSoil(const TSegment& segment)
{
    const TSection* start = segment.GetStartSection();
    return start != nullptr && start->FindElementOfKind(SoilKind) != nullptr;
}

void Scalar(std::FILE* stream, const char* key, float value)
{
    // %G keeps six significant digits: 1234567 goes out as 1.23457E+06, so a value read back can
    // differ from the one in memory.
    FilePrintf(stream, "%s,%G,\n", key, Wide(value));
}
} // namespace

// Writes the block for every norm but 202, which has a layout of its own. The norm, the analysis
// kind (1 is statics) and whether the material is the segment's own decide which lines appear. The
// reader accepts a key under any norm, so a line left out here leaves its field untouched on
// reading.
void TSegment::WriteDatRecords(std::FILE* stream, int analysisKind)
{
    const TDatSettings settings = SettingsOf(*this);
    const int n = settings.Norm;
    if (n == 202) {
        WriteDatRecordsNorm202(stream, analysisKind);
        return;
    }
    // MatDB is a number in the pipeline's material list. 0 means that the constants are held in
    // the segment itself and have to be written out; for a listed material the NMAT line stands in
    // for them.
    const bool own = MatDB == 0;
    const bool statics = analysisKind == 1;

    WriteLoadRecords(*this, stream);

    if (statics) {
        // From NRSta 10 up the test values are added, the same limit as in FillFittingModel. Norm
        // 2 matches none of the branches below and gets only DGIDR, PGIDR and TGIDR.
        if (settings.NRSta >= 10) {
            WriteTestValues(*this, stream);
            if (own) {
                if (n == 0 || n == 8) {
                    Scalar(stream, "RPTG", Rptg);
                    Scalar(stream, "RMTG", Rmtg);
                } else if (n == 1 || n == 3) {
                    Scalar(stream, "GG", GG);
                } else if (IsOneOf(n, {4, 402, 403, 404})) {
                    Scalar(stream, "R1i", R1i);
                    Scalar(stream, "R2i", R2i);
                } else if (IsOneOf(n, {7, 302, 702})) {
                    Scalar(stream, "R2i", R2i);
                }
            }
        }
        WriteAdditionalModes(*this, stream, settings.cDopRe);
    }

    if (!own) {
        FilePrintf(stream, "NMAT,%d,\n", MatDB);
    } else {
        WriteName(*this, stream);
        FilePrintf(stream, "TYPEMAT,%d,\n", MatType);
        Scalar(stream, "BETA", Beta);
        Scalar(stream, "EX", Ex);
        Scalar(stream, "ER", Er);
        Scalar(stream, "PUAS", Puass);
    }

    // Kind 2 still gets the elastic constants above but none of the strength values guarded by
    // this flag; R1 and R2 further down do not depend on it.
    const bool stressKind = analysisKind != 2;
    if (n == 0 || n == 8) {
        if (stressKind && own) {
            Scalar(stream, "RPT", Rpt);
            Scalar(stream, "RMT", Rmt);
        }
        if (statics && settings.TypeTemp == 1 && own)
            Scalar(stream, "RMTT", Rmtt);
    } else if (n == 1) {
        if (stressKind && own) {
            Scalar(stream, "SIGX", Sigx);
            Scalar(stream, "SIGD", SigD);
        }
    } else if (n == 2) {
        if (stressKind && own) {
            Scalar(stream, "SLIM", Slim);
            Scalar(stream, "AT", AT);
        }
    } else if (IsOneOf(n, {3, 4, 302, 402, 403, 404})) {
        // TH counts from 0 and is negative when no history is chosen, so the file holds it one
        // higher: TH 0 is written as 1, TH -1 as 0. The reader takes the 1 off again.
        if (analysisKind == 5 || (statics && UsesTemperatureHistory(settings.NRSta)))
            FilePrintf(stream, "T_TH,%d,\n", TH + 1);
        if (n == 3 && stressKind && own) {
            Scalar(stream, "SIGX", Sigx);
            Scalar(stream, "SIGD", SigD);
        }
    }

    // SIGM1 is written even for a listed material. For norms 1, 2 and 3 this is the one place that
    // writes RMT.
    if (analysisKind == 4 && n != 7) {
        Scalar(stream, "SIGM1", Sigm1);
        if (IsOneOf(n, {0, 1, 2, 3, 8}) && own)
            Scalar(stream, "RMT", Rmt);
    }
    if (IsOneOf(n, {0, 1, 2, 8}) && own) {
        Scalar(stream, "XI", Xi);
        Scalar(stream, "DELM", Delm);
    }
    if (IsOneOf(n, {4, 7, 302, 402, 403, 404, 702}) && own) {
        Scalar(stream, "R1", R1n);
        Scalar(stream, "R2", R2n);
        if (n != 702) {
            Scalar(stream, "R1x", R1x);
            Scalar(stream, "R2x", R2x);
        }
    }
    // These factors belong to the segment's attributes, not to its material, so they are written
    // whether or not the material is listed.
    if (IsOneOf(n, {4, 402, 403, 404})) {
        Scalar(stream, "m_mag", Mmag);
        Scalar(stream, "k1_mag", K1mag);
        Scalar(stream, "k2_mag", K2mag);
    }
    if (n == 7) {
        if (own) {
            Scalar(stream, "ZR", Zr);
            Scalar(stream, "ZX", Zx);
            Scalar(stream, "AR", Ar);
            Scalar(stream, "AX", Ax);
        }
        Scalar(stream, "n_sig", Nsig);
        Scalar(stream, "n_N", Nn);
        Scalar(stream, "K_sig", Ksig);
    }
    if (n == 702) {
        // Loads[0] is read directly below, so the index has to be checked first. TE carries no
        // index on its line; NextVariant takes the missing one as 0, which is the record it came
        // from.
        CheckVariantIndex(0);
        Scalar(stream, "TE", Loads[0].Te);
        Scalar(stream, "KU", KU);
        Scalar(stream, "AlfaSig", AlfaSig);
        Scalar(stream, "kZa", kZa);
        Scalar(stream, "n_sig", Nsig);
        Scalar(stream, "n_N", Nn);
    }
    Scalar(stream, "AlfaD", ALFAD);
    Scalar(stream, "BetaD", BETAD);

    if (HasSoil(*this)) {
        if (n == 3 || n == 302)
            FilePrintf(stream, "TYPEISO,%d,\n", TypeIso);
        WriteSoil(*this, stream);
    }
}

// The norm 202 block gives the material twice, a short form ahead of the loads and the full one
// after them, and the soil before the loads and again at the end. Polymers, MatType 6 and up, have
// their own coefficients in place of the strength list and the NV to ETA1 factors.
void TSegment::WriteDatRecordsNorm202(std::FILE* stream, int analysisKind)
{
    const TDatSettings settings = SettingsOf(*this);
    const bool own = MatDB == 0;
    const bool polymer = MatType >= 6;
    const bool statics = analysisKind == 1;

    if (!own) {
        FilePrintf(stream, "NMAT,%d,\n", MatDB);
    } else {
        FilePrintf(stream, "TYPEMAT,%d,\n", MatType);
        Scalar(stream, "PUAS", Puass);
        if (!polymer)
            Scalar(stream, "ER", Er);
    }
    if (polymer) {
        CheckVariantIndex(0);
        Scalar(stream, "KE", Loads[0].Ke);
        // Right after KE the cold modulus; the reader tells the two EX lines apart so.
        Scalar(stream, "EX", Ex);
    }
    WriteSoil(*this, stream);
    WriteLoadRecords(*this, stream);
    Scalar(stream, "WINKI", WinkIso);
    if (statics) {
        if (settings.NRSta >= 10)
            WriteTestValues(*this, stream);
        WriteAdditionalModes(*this, stream, settings.cDopRe);
    }

    if (!own) {
        FilePrintf(stream, "NMAT,%d,\n", MatDB);
        if (polymer) {
            // Ep shares the key EX with the cold modulus. Here NMAT stands before it, and in the
            // own-material branch PUAS, so the reader does not find KE as the previous key.
            Scalar(stream, "EX", Ep);
            Scalar(stream, "KC", Kc);
            Scalar(stream, "KPr", Kp);
        }
    } else {
        WriteName(*this, stream);
        FilePrintf(stream, "TYPEMAT,%d,\n", MatType);
        Scalar(stream, "BETA", Beta);
        Scalar(stream, "PUAS", Puass);
        if (polymer) {
            Scalar(stream, "EX", Ep);
            // Keys and values are paired by position and the loop is bounded by the keys alone, so
            // both arrays must be edited at the same place; a key without a value would read past
            // the end of values.
            const char* keys[] = {"Ap1", "Ap2", "Bp1", "Bp2", "Gp1", "Gp2", "Jp1", "Jp2",
                                  "K1",  "K2",  "K3",  "K4",  "KC",  "KPr"};
            const float values[] = {A1, A2, B1, B2, G1, G2, J1, J2, K1, K2, K3, K4, Kc, Kp};
            for (std::size_t i = 0; i < std::size(keys); ++i)
                Scalar(stream, keys[i], values[i]);
        } else {
            Scalar(stream, "EX", Ex);
            Scalar(stream, "ER", Er);
            // Both stresses must be positive for the short SIGX, SIGD and XIP form. With Sigx 150
            // and SigD 0 the block holds the sixteen values from R1 to Tau2 instead, and the test
            // lines below follow the same choice.
            const bool allowable = Sigx > 0.0f && SigD > 0.0f;
            if (allowable) {
                Scalar(stream, "SIGX", Sigx);
                Scalar(stream, "SIGD", SigD);
                Scalar(stream, "XIP", XIP);
            } else {
                const char* keys[] = {"R1",   "R2", "R21",  "R202",  "R1x", "R2x", "R21x", "R202x",
                                      "RMTT", "RP", "EPS1", "EPS1x", "R1C", "R2C", "Tau1", "Tau2"};
                const float values[] = {R1n, R2n, R21, R202, R1x, R2x, R21x, R202x,
                                        Rmtt, Rp, Ebt, Eb20, R1c, R2c, Tau1, Tau2};
                for (std::size_t i = 0; i < std::size(keys); ++i)
                    Scalar(stream, keys[i], values[i]);
            }
            if (statics && settings.NRSta >= 10) {
                if (allowable) {
                    Scalar(stream, "GG", GG);
                } else {
                    Scalar(stream, "R1i", R1i);
                    Scalar(stream, "R2i", R2i);
                }
            }
            Scalar(stream, "XI", Xi);
            Scalar(stream, "DELM", Delm);
        }
    }

    // In statics a polymer gets its history line even in modes 3, 4, 5 and 7, which drop it for
    // other materials. In the other kinds only polymers have one, and kind 2 has none. With NRSta
    // 3, MatType 2 gives no T_TH line and MatType 6 does.
    const bool history =
        statics ? UsesTemperatureHistory(settings.NRSta) || polymer : polymer && analysisKind != 2;
    if (history) {
        FilePrintf(stream, "T_TH,%d,\n", TH + 1);
        if (!polymer)
            Scalar(stream, "Aci", Acy);
    }
    if (analysisKind == 4) {
        if (polymer)
            Scalar(stream, "R1", R1n);
        Scalar(stream, "SIGM1", Sigm1);
    }
    if (!polymer) {
        const char* keys[] = {"NV", "NT", "NDP", "NP", "NVI", "NTI", "N_N", "N_SIG", "ETA1"};
        const float values[] = {Nv, Nt, Ndp, Np, Nvi, Nti, Nn, Nsig, Eta1};
        for (std::size_t i = 0; i < std::size(keys); ++i)
            Scalar(stream, keys[i], values[i]);
    }
    Scalar(stream, "AlfaD", ALFAD);
    Scalar(stream, "BetaD", BETAD);
    WriteSoil(*this, stream);
}

// ---------------------------------------------------------------------------
// Reading

namespace {
// A refused number names the line, so that the user finds it in the file.
[[noreturn]] void RefuseNumber(const std::string& line)
{
    ThrowText("Неверное число в строке дат-файла: \"" + line + "\"");
}

// The next token as a real; a missing one is 0. A value that no float holds
// (out of range, NaN, infinity) is refused.
float NextFloat(TDatRecordLine& line)
{
    std::string_view token;
    line.NextField(token);
    if (token.empty())
        return 0.0f;
    // As the C conversion reads it (a leading number, 0 when there is none),
    // but a number beyond a double's range is refused, not taken as 0.
    const char* p = token.data();
    const char* end = p + token.size();
    // The sign is taken off here and put back after the conversion: -2.5 is read as 2.5 and then
    // negated. Looking at the first character is valid because an empty token has already
    // returned.
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    double value = 0.0;
    const auto result = ReadDecimal(p, end, value);
    if (result.ec == std::errc::result_out_of_range)
        RefuseNumber(line.GetText());
    if (result.ec == std::errc::invalid_argument)
        value = 0.0;
    if (negative)
        value = -value;
    // 1E39 fits a double but no float, and converting it would be undefined behaviour, so the size
    // is checked before the cast. A value too small for a float is not refused and may become 0.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX))
        RefuseNumber(line.GetText());
    return static_cast<float>(value);
}

// The next token as an integer; a missing one is 0. The not-given marker and
// values beyond 32 bits are refused.
std::int32_t NextInteger(TDatRecordLine& line)
{
    std::string_view token;
    line.NextField(token);
    if (token.empty())
        return 0;
    const std::int32_t value = ParseDatInt(token);
    if (value == INT_MAX || value == INT_MIN)
        RefuseNumber(line.GetText());
    return value;
}

// Integers that the writer puts out with %d but in a per-variant form read
// through a real.
std::int32_t RealToInteger(float value, const std::string& text)
{
    // 2147483520 is the largest float below 2 to the 31st, and the bounds leave it out too.
    // Written with a negation, the test also refuses NaN, for which both comparisons are false.
    // The cast then cuts towards zero: 2.9 gives 2.
    if (!(value > -2147483520.0f && value < 2147483520.0f))
        RefuseNumber(text);
    return static_cast<std::int32_t>(value);
}

// Where a per-variant key goes in a load record.
float TSegmentLoadValues::* VariantReal(std::int32_t key)
{
    // A pointer to member lets one block in ReadDatRecord serve all these fields; null means that
    // the key is not one of them. Names need not match: T fills Tr, BCI fills Bcy and S1_PPU fills
    // SDop_ppu.
    switch (key) {
    case DK_TX:
        return &TSegmentLoadValues::Tx;
    case DK_T:
        return &TSegmentLoadValues::Tr;
    case DK_P:
        return &TSegmentLoadValues::P;
    case DK_TE:
        return &TSegmentLoadValues::Te;
    case DK_KE:
        return &TSegmentLoadValues::Ke;
    case DK_KY:
        return &TSegmentLoadValues::Ky;
    case DK_KX:
        return &TSegmentLoadValues::Kx;
    case DK_KMAT:
        return &TSegmentLoadValues::Kmat;
    case DK_KISO:
        return &TSegmentLoadValues::Kiso;
    case DK_KPRO:
        return &TSegmentLoadValues::Kpro;
    case DK_FIU:
        return &TSegmentLoadValues::FIU;
    case DK_FI:
        return &TSegmentLoadValues::FI;
    case DK_FIBW:
        return &TSegmentLoadValues::FIBW;
    case DK_BCI:
        return &TSegmentLoadValues::Bcy;
    case DK_AT2:
        return &TSegmentLoadValues::At2;
    case DK_GAP:
        return &TSegmentLoadValues::GAP;
    case DK_RCI:
        return &TSegmentLoadValues::Rcy;
    case DK_KN_MAG:
        return &TSegmentLoadValues::Knmag;
    case DK_N_MAG:
        return &TSegmentLoadValues::Nmag;
    case DK_E_PPU:
        return &TSegmentLoadValues::E_ppu;
    case DK_S1_PPU:
        return &TSegmentLoadValues::SDop_ppu;
    case DK_T_PPU:
        return &TSegmentLoadValues::TDop_ppu;
    case DK_E_PE:
        return &TSegmentLoadValues::EDop_pe;
    case DK_SIG_PE:
        return &TSegmentLoadValues::SDop_pe;
    default:
        return nullptr;
    }
}

// Kept apart from VariantReal because the member type differs. ReadDatRecord reads these through a
// real, so both 1 and 1.0 are accepted.
std::int32_t TSegmentLoadValues::* VariantInteger(std::int32_t key)
{
    switch (key) {
    case DK_STEX:
        return &TSegmentLoadValues::STEX;
    case DK_H2S:
        return &TSegmentLoadValues::TRANSP;
    default:
        return nullptr;
    }
}

// EX is not in this table because one key serves two fields there, and the switch in ReadDatRecord
// picks between them. This table is asked first, so a key added here hides the same key in the
// later ones.
float TMaterialValues::* MaterialReal(std::int32_t key)
{
    switch (key) {
    case DK_PUAS: return &TMaterialValues::Puass;
    case DK_ER: return &TMaterialValues::Er;
    case DK_BETA: return &TMaterialValues::Beta;
    case DK_R1: return &TMaterialValues::R1n;
    case DK_R2: return &TMaterialValues::R2n;
    case DK_R1X: return &TMaterialValues::R1x;
    case DK_R2X: return &TMaterialValues::R2x;
    case DK_R1I: return &TMaterialValues::R1i;
    case DK_R2I: return &TMaterialValues::R2i;
    case DK_R21: return &TMaterialValues::R21;
    case DK_R202: return &TMaterialValues::R202;
    case DK_R21X: return &TMaterialValues::R21x;
    case DK_R202X: return &TMaterialValues::R202x;
    case DK_RP: return &TMaterialValues::Rp;
    case DK_RMTT: return &TMaterialValues::Rmtt;
    case DK_EPS1: return &TMaterialValues::Ebt;
    case DK_EPS1X: return &TMaterialValues::Eb20;
    case DK_R1C: return &TMaterialValues::R1c;
    case DK_R2C: return &TMaterialValues::R2c;
    case DK_TAU1: return &TMaterialValues::Tau1;
    case DK_TAU2: return &TMaterialValues::Tau2;
    case DK_SIGM1: return &TMaterialValues::Sigm1;
    case DK_XI: return &TMaterialValues::Xi;
    case DK_DELM: return &TMaterialValues::Delm;
    case DK_AP1: return &TMaterialValues::A1;
    case DK_AP2: return &TMaterialValues::A2;
    case DK_BP1: return &TMaterialValues::B1;
    case DK_BP2: return &TMaterialValues::B2;
    case DK_GP1: return &TMaterialValues::G1;
    case DK_GP2: return &TMaterialValues::G2;
    case DK_JP1: return &TMaterialValues::J1;
    case DK_JP2: return &TMaterialValues::J2;
    case DK_K1: return &TMaterialValues::K1;
    case DK_K2: return &TMaterialValues::K2;
    case DK_K3: return &TMaterialValues::K3;
    case DK_K4: return &TMaterialValues::K4;
    case DK_RPTG: return &TMaterialValues::Rptg;
    case DK_RMTG: return &TMaterialValues::Rmtg;
    case DK_GG: return &TMaterialValues::GG;
    case DK_RPT: return &TMaterialValues::Rpt;
    case DK_RMT: return &TMaterialValues::Rmt;
    case DK_SIGX: return &TMaterialValues::Sigx;
    case DK_SIGD: return &TMaterialValues::SigD;
    case DK_SLIM: return &TMaterialValues::Slim;
    case DK_AT: return &TMaterialValues::AT;
    case DK_ZR: return &TMaterialValues::Zr;
    case DK_ZX: return &TMaterialValues::Zx;
    case DK_AR: return &TMaterialValues::Ar;
    case DK_AX: return &TMaterialValues::Ax;
    default: return nullptr;
    }
}

// These fields are held once for the segment, so their lines need no variant index.
float TSegmentAttribValues::* AttribReal(std::int32_t key)
{
    switch (key) {
    case DK_WINKI: return &TSegmentAttribValues::WinkIso;
    case DK_DGIDR: return &TSegmentAttribValues::DGIDR;
    case DK_PGIDR: return &TSegmentAttribValues::PGIDR;
    case DK_TGIDR: return &TSegmentAttribValues::TGIDR;
    case DK_ACI: return &TSegmentAttribValues::Acy;
    case DK_NV: return &TSegmentAttribValues::Nv;
    case DK_NT: return &TSegmentAttribValues::Nt;
    case DK_NDP: return &TSegmentAttribValues::Ndp;
    case DK_NP: return &TSegmentAttribValues::Np;
    case DK_NVI: return &TSegmentAttribValues::Nvi;
    case DK_NTI: return &TSegmentAttribValues::Nti;
    case DK_N_N: return &TSegmentAttribValues::Nn;
    case DK_N_SIG: return &TSegmentAttribValues::Nsig;
    case DK_ETA1: return &TSegmentAttribValues::Eta1;
    case DK_KC: return &TSegmentAttribValues::Kc;
    case DK_KPR: return &TSegmentAttribValues::Kp;
    case DK_ALFAD: return &TSegmentAttribValues::ALFAD;
    case DK_BETAD: return &TSegmentAttribValues::BETAD;
    case DK_M_MAG: return &TSegmentAttribValues::Mmag;
    case DK_K1_MAG: return &TSegmentAttribValues::K1mag;
    case DK_K2_MAG: return &TSegmentAttribValues::K2mag;
    case DK_K_SIG: return &TSegmentAttribValues::Ksig;
    case DK_KU: return &TSegmentAttribValues::KU;
    case DK_ALFASIG: return &TSegmentAttribValues::AlfaSig;
    case DK_KZA: return &TSegmentAttribValues::kZa;
    default: return nullptr;
    }
}

// The line's variant index: a missing one is 0 (the records written without
// one belong to variant 0); outside the records it is refused.
int NextVariant(TDatRecordLine& line, int count)
{
    // With three load records the indices 0 to 2 pass and 3 is refused. A segment without records
    // refuses even a line without an index, as 0 is already outside.
    const std::int32_t index = NextInteger(line);
    if (index < 0 || index >= count)
        ThrowText(RangeText);
    return index;
}

int NormOf(const TSegmentAttrib& attrib)
{
    // The reader belongs to the attribute base, which need not be a segment, hence the cast.
    // Without a segment the current pipeline decides, and norm 1 is the last resort, as in
    // TDatSettings.
    const auto* segment = dynamic_cast<const TSegment*>(&attrib);
    const TPipeline* pipeline = segment != nullptr ? segment->GetPipeline() : nullptr;
    if (pipeline == nullptr)
        pipeline = CurrentPipeline;
    return pipeline != nullptr ? pipeline->NormCode : 1;
}
} // namespace

// LastDatKey lives in the object between calls, so the lines have to be fed in file order.
bool TSegmentAttrib::ReadDatRecord(const char* text)
{
    TDatRecordLine line;
    line.SetText(text);
    return ReadDatRecord(line);
}

// Finds the field by asking the four tables in turn and then the switch. True means that the line
// was stored, false that the key is not one of the common segment records; bad numbers and indices
// throw.
bool TSegmentAttrib::ReadDatRecord(TDatRecordLine& line)
{
    const std::int32_t key = line.GetKey();
    // The key is noted before the line is handled, so a line that returns false also counts as the
    // previous one for the EX case.
    const std::int32_t previous = LastDatKey;
    LastDatKey = key;

    if (float TMaterialValues::*field = MaterialReal(key)) {
        this->*field = NextFloat(line);
        return true;
    }
    if (float TSegmentAttribValues::*field = AttribReal(key)) {
        this->*field = NextFloat(line);
        return true;
    }
    if (float TSegmentLoadValues::*field = VariantReal(key)) {
        // The value stands ahead of the index on the line, so it is read first. It is stored only
        // after the index has passed, so a refused line leaves the record as it was.
        const float value = NextFloat(line);
        const int i = NextVariant(line, Loads.GetCount());
        Loads[i].*field = value;
        return true;
    }
    if (std::int32_t TSegmentLoadValues::*field = VariantInteger(key)) {
        const std::int32_t value = RealToInteger(NextFloat(line), line.GetText());
        const int i = NextVariant(line, Loads.GetCount());
        Loads[i].*field = value;
        return true;
    }

    switch (key) {
    case DK_NMAT: {
        // The material's place in the pipeline's list, as the writer put it.
        const std::int32_t number = NextInteger(line);
        if (number < 0)
            ThrowText(RangeText);
        MatDB = number;
        return true;
    }
    case DK_TYPEMAT:
        MatType = NextInteger(line);
        // Kept in step with MatType: 5 gives 0 and 6 gives 1. The EX case looks at MatType, so
        // TYPEMAT has to be read before the modulus lines.
        PolymerFlag = MatType > 5 ? 1 : 0;
        return true;
    case DK_TYPEISO:
        TypeIso = NextInteger(line);
        return true;
    case DK_EX: {
        // For MatType 6 under norm 202, KE then EX sets Ex, while PUAS then EX sets Ep. Under
        // another norm or with a MatType below 6, EX goes to Ex whatever came before it.
        const float value = NextFloat(line);
        // Under norm 202 a polymer has two modulus lines: the one right after
        // KE is the cold modulus, the other the creep modulus.
        if (MatType >= 6 && previous != DK_KE && NormOf(*this) == 202)
            Ep = value;
        else
            Ex = value;
        return true;
    }
    case DK_PD:
    case DK_TD: {
        // All three are read before any is stored, so a refused number leaves the old set whole.
        // Missing values become 0, which clears the modes that the line does not name.
        float values[3];
        for (float& value : values)
            value = NextFloat(line);
        float* target[3] = {&PD1, &PD2, &PD3};
        if (key == DK_TD) {
            target[0] = &TD1;
            target[1] = &TD2;
            target[2] = &TD3;
        }
        for (int i = 0; i < 3; ++i)
            *target[i] = values[i];
        return true;
    }
    case DK_MAT: {
        std::string token;
        line.NextToken(token);
        if (token.size() >= 2 && token.front() == '"' && token.back() == '"')
            token = token.substr(1, token.size() - 2);
        // One byte is kept back for the terminator; the memset then clears the whole field, so
        // nothing of a longer old name is left behind the new one.
        if (token.size() > sizeof MatName - 1)
            token.resize(sizeof MatName - 1);
        std::memset(MatName, 0, sizeof MatName);
        std::memcpy(MatName, token.data(), token.size());
        return true;
    }
    case DK_T_TH: {
        const std::int32_t value = NextInteger(line);
        // 1 in the file becomes index 0; 0 or a missing number becomes -1, no history.
        TH = value - 1;
        return true;
    }
    case DK_NC: {
        // Written per variant ("NC,%d,%d"); an old line without an index
        // belongs to variant 0.
        const std::int32_t value = NextInteger(line);
        const int i = NextVariant(line, Loads.GetCount());
        Loads[i].NC = value;
        return true;
    }
    default:
        return false;
    }
}
