// The run block of the detail program's input file. Lines are comma
// separated, numbers in "%G"; the keywords are the detail program's own.
//
// Where a keyword names a material value the block holds under another name,
// it is taken in the order the solvers' data file writes the same values
// (R1, R2, R21, R202, R1x, R2x, R21x, R202x, RMTT, RP, EPS1, EPS1x) and the
// safety factors in the order NV, NT, NDP, NP.
#include <cstdio>
#include <initializer_list>

#include "DetailSelectionFile.h"
#include "DocumentGlobals.h"
#include "Elbow.h"
#include "Ground.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Reducer.h"
#include "RigidRing.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "TextTools.h"

namespace {

// Makes the widening to the double that "%G" expects explicit. It changes no value, since a double
// holds each float exactly.
double Wide(float value)
{
    return static_cast<double>(value);
}

// Lets a test name its group of norm codes in one place; an empty list gives false.
bool IsOneOf(int value, std::initializer_list<int> list)
{
    for (int v : list)
        if (v == value)
            return true;
    return false;
}

// "%G" keeps six significant digits and drops trailing zeros: 219.0 is written as 219 and
// 1234567.0 as 1.23457E+06.
void Real(std::FILE* file, const char* key, float value)
{
    FilePrintf(file, "%s,%G\n", key, Wide(value));
}

void Int(std::FILE* file, const char* key, std::int32_t value)
{
    FilePrintf(file, "%s,%d\n", key, value);
}

// A block with its own END, nested in the pipe's block. The pipe's remaining lines follow it, so
// this END does not close the pipe.
void WriteRing(std::FILE* file, const TRigidRing& ring)
{
    FilePrintf(file, "RING\n");
    Real(file, "width", ring.LK);
    Real(file, "dist", ring.LC);
    Real(file, "area", ring.AK);
    Real(file, "inertia", ring.IK);
    Real(file, "eccen", ring.ECC);
    FilePrintf(file, "END\n\n");
}

// Norms 202, 302 and 702 get the separate parts, and c1 is then not written. Other norms get c1
// alone, under the key C.
void WriteAllowances(std::FILE* file, int norm, float c1, float c11, float c12, float c2, float c3)
{
    if (IsOneOf(norm, {202, 302, 702})) {
        Real(file, "C11", c11);
        Real(file, "C12", c12);
        Real(file, "C2", c2);
        if (norm == 702)
            Real(file, "C3", c3);
    } else {
        Real(file, "C", c1);
    }
}

void WriteNorm202Values(std::FILE* file, const TSegment& s)
{
    const TSegmentLoad& load = FirstLoad(s);
    Int(file, "MatType", s.MatType);
    // Keys and values are paired by position: the third key, FY_E1, takes R21. The loop counts by
    // the keys, so an entry added to or removed from one array needs its partner in the other.
    const char* keys[] = {"Fu",  "Fy",        "FY_E1",       "FY_E02", "Fu_cold", "Fy_cold",
                          "Fy_cold_e1", "Fy_cold_e02", "Fd", "Fcr",     "strain_pl", "strain_pl_cold"};
    const float values[] = {s.R1n, s.R2n, s.R21, s.R202, s.R1x, s.R2x, s.R21x, s.R202x, s.Rmtt, s.Rp, s.Ebt, s.Eb20};
    for (std::size_t i = 0; i < std::size(keys); ++i)
        Real(file, keys[i], values[i]);
    Real(file, "Wink_isol", s.WinkIso);
    // MatType 6 writes the first set of four coefficients, 7 and above both sets, and 5 and below
    // neither.
    if (s.MatType > 5) {
        Real(file, "A1", s.A1);
        Real(file, "B1", s.B1);
        Real(file, "G1", s.G1);
        Real(file, "J1", s.J1);
        if (s.MatType > 6) {
            Real(file, "A2", s.A2);
            Real(file, "B2", s.B2);
            Real(file, "G2", s.G2);
            Real(file, "J2", s.J2);
        }
        // The two branches give the same members different keys: Nv goes out as sf_u_cold here but
        // as SF_U below, and Nt as sf_u here but as SF_Y below. Keys that differ only in case are
        // therefore not interchangeable.
        Real(file, "sf_u_cold", s.Nv);
        Real(file, "sf_u", s.Nt);
        Real(file, "sf_u_max", s.Ndp);
        Real(file, "sf_u_fault", s.Np);
        Real(file, "sf_work_cond", load.Ky);
        Real(file, "sf_conn", s.Kc);
        Real(file, "sf_chem_resist", load.Kx);
        Real(file, "sf_gasket", s.Kp);
    } else {
        Real(file, "SIGD", s.SigD);
        Real(file, "SF_U", s.Nv);
        Real(file, "SF_Y", s.Nt);
        Real(file, "SF_D", s.Ndp);
        Real(file, "SF_CR", s.Np);
        Real(file, "sf_work_cond", load.Ky);
    }
    Real(file, "sf_stabil", load.PipeNy);
}

// Writes the lines that pipes, elbows and reducers have in common, and the END that closes the
// segment's block. It must be called last, or later lines would fall outside the block.
void WriteCommonLines(std::FILE* file, const TSegment& s, int norm, bool elbow)
{
    // An elbow gets no length; its ELBOW line and R have described its shape already.
    if (!elbow)
        Real(file, "len", s.GetLength());
    const TSegmentLoad& load = FirstLoad(s);
    Real(file, "P", load.P);
    Real(file, "T", load.Tr);
    Real(file, "FI", load.FI);
    // Written one higher than it is held: TH 0 goes out as 1.
    Int(file, "TEMP_HIST", s.TH + 1);
    // The same flag is coded by norm: when set it is 2 for norm 404 and 1 for norm 403. Other
    // norms get no TRANSP line.
    if (norm == 404)
        Int(file, "TRANSP", load.TRANSP != 0 ? 2 : 0);
    else if (norm == 403)
        Int(file, "TRANSP", load.TRANSP != 0 ? 1 : 0);

    // The number is left out when it is zero or negative; the name is written either way.
    if (s.MatDB > 0)
        Int(file, "NMAT", s.MatDB);
    // At most twelve characters are written, so a longer name loses its end.
    FilePrintf(file, "MAT,%.12s\n", s.MatName);
    Int(file, "MatType", s.MatType);
    Real(file, "E", s.Er);
    Real(file, "E_cold", s.Ex);
    Real(file, "POISSON", s.Puass);
    Real(file, "BETA", s.Beta);

    // Each norm gets its own set of strength values, and one member may go out under several keys:
    // R1n is R1n for norm 402 but Fu for 302. A norm in none of the groups, such as 5, gets no
    // strength lines.
    if (IsOneOf(norm, {0, 8})) {
        Real(file, "RMT", s.Rmt);
        Real(file, "RPT", s.Rpt);
        Real(file, "RMTT", s.Rmtt);
    } else if (IsOneOf(norm, {1, 3})) {
        Real(file, "SIGD", s.SigD);
    } else if (norm == 2) {
        Real(file, "SLIM", s.Slim);
        Real(file, "AT", s.AT);
    } else if (IsOneOf(norm, {4, 402, 403, 404})) {
        Real(file, "R1n", s.R1n);
        Real(file, "R2n", s.R2n);
        Real(file, "n", load.Nmag);
        Real(file, "m", s.Mmag);
        Real(file, "kn", load.Knmag);
        Real(file, "k1", s.K1mag);
        Real(file, "k2", s.K2mag);
    } else if (IsOneOf(norm, {7, 302})) {
        Real(file, "Fu", s.R1n);
        Real(file, "Fy", s.R2n);
    } else if (norm == 702) {
        Real(file, "Fu", s.R1n);
        Real(file, "Fy", s.R2n);
        Real(file, "Fd", s.Rmtt);
        Real(file, "Fcr", s.Rp);
        Real(file, "sf_work_cond", load.Ky);
    } else if (norm == 202) {
        WriteNorm202Values(file, s);
    }
    if (norm == 3)
        Int(file, "TYPEISO", s.TypeIso);

    // Without ground the block is omitted. Its END closes GROUND, and the next one closes the
    // segment.
    if (const TGround* soil = s.FindGround()) {
        // Base, side and backfill soil, as the detail program takes them.
        FilePrintf(file, "GROUND,%d,%d,%d\n", soil->GrnO, soil->GrnB, soil->GrnZ);
        Real(file, "B_TR", soil->B);
        FilePrintf(file, "H_TR,%G,%G\n", Wide(soil->H1), Wide(soil->H2));
        FilePrintf(file, "END\n");
    }
    FilePrintf(file, "END\n\n");
}

// Writes the body of a PIPE or ELBOW block, whose opening line the caller has already written.
void WritePipeLines(std::FILE* file, const TPipe& pipe, int norm, const TDetailFileOptions& options, bool elbow)
{
    Int(file, "IS_TEE", pipe.IsAtType2Tee() ? 1 : 0);
    // Option 0 gives diameter and wall thickness, option 1 the same Dh under the key DU without a
    // thickness, and other values neither.
    if (options.DiameterOption == 0) {
        Real(file, "DH", pipe.Dh);
        Real(file, "S", pipe.S);
    } else if (options.DiameterOption == 1) {
        Real(file, "DU", pipe.Dh);
    }
    WriteAllowances(file, norm, pipe.C1, pipe.C11, pipe.C12, pipe.C2, pipe.C3);
    if (norm == 702 && !elbow) {
        Real(file, "DELTA1", pipe.Delta1);
        Real(file, "DELTA2", pipe.Delta2);
    }
    // These lines depend on the same ground test as the GROUND block in WriteCommonLines, so both
    // appear together.
    if (pipe.FindGround() != nullptr) {
        Real(file, "QST", pipe.Qmat);
        Real(file, "QISO", pipe.Qiso);
        Real(file, "QPRO", FirstLoad(pipe).PipeQpro);
        // The insulation counts on both sides: Dh 219 with Siso 50 gives 319.
        Real(file, "DISO", pipe.Dh + 2.0f * pipe.Siso);
    }
    if (const TRigidRing* ring = pipe.FindRigidRing())
        WriteRing(file, *ring);
    Real(file, "len_eff", pipe.Lef);
    WriteCommonLines(file, pipe, norm, elbow);
}

// The counterpart of WritePipeLines for two end diameters: the second end has its own key, as in
// DHe, or shares a line with the first, as in S.
void WriteReducerLines(std::FILE* file, const TReducer& reducer, int norm, const TDetailFileOptions& options)
{
    Int(file, "TYPE", reducer.Type);
    if (options.DiameterOption == 1) {
        Real(file, "DU", reducer.Dh1);
        Real(file, "DUe", reducer.Dh2);
    } else if (options.DiameterOption == 0) {
        Real(file, "DH", reducer.Dh1);
        Real(file, "DHe", reducer.Dh2);
        FilePrintf(file, "S,%G,%G\n", Wide(reducer.S1), Wide(reducer.S2));
    }
    WriteAllowances(file, norm, reducer.C1, reducer.C11, reducer.C12, reducer.C2, reducer.C3);
    if (reducer.FindGround() != nullptr) {
        Real(file, "WST", reducer.Wmat);
        Real(file, "WISO", reducer.Wiso);
        Real(file, "WPRO", FirstLoad(reducer).PipeQpro);
        FilePrintf(file, "DISO,%G,%G\n", Wide(reducer.Dh1 + 2.0f * reducer.Siso),
                   Wide(reducer.Dh2 + 2.0f * reducer.Siso));
    }
    // Passing false for elbow makes the length line appear.
    WriteCommonLines(file, reducer, norm, false);
}

} // namespace

bool TSuperElement::WriteDetailRecords(std::FILE* file, const TDetailFileOptions& options)
{
    // The element's own pipeline comes first, then the current one; with neither, norm 1 applies.
    const TPipeline* pipeline = GetPipeline() != nullptr ? GetPipeline() : CurrentPipeline;
    const int norm = pipeline != nullptr ? pipeline->NormCode : 1;
    const std::int32_t count = GetSectionCount();

    FilePrintf(file, "*Участок №%d (%d-%d)\n", GetNumber(), StartNode, EndNode);
    FilePrintf(file, "SE,%d,%d,%d\n", GetNumber(), StartNode, EndNode);
    Int(file, "NODES", count);
    // Nodes are numbered from 1 within this element, and the segment lines refer to these numbers.
    // All sections are listed, even where a segment is skipped below, so hiding a segment does not
    // shift the numbering.
    for (std::int32_t i = 0; i < count; ++i) {
        const CVector3D& p = Sections[static_cast<std::size_t>(i)]->Coordinates;
        FilePrintf(file, "NODE,%d,%G,%G,%G\n", i + 1, Wide(p.x), Wide(p.y), Wide(p.z));
    }
    for (std::int32_t s = 0; s < count; ++s) {
        TSegment* segment = Sections[static_cast<std::size_t>(s)]->Segment;
        // A section may have no segment, and hidden segments are passed over only when VisibleOnly
        // is set.
        if (segment == nullptr || (options.VisibleOnly != 0 && !segment->IsVisible()))
            continue;
        const std::int32_t e = FindVertexAfter(s);
        // Elbows are tested first because an elbow is also a TPipe and would otherwise be written
        // as a plain PIPE. A segment of some other type writes nothing.
        if (const auto* elbow = dynamic_cast<const TElbow*>(segment)) {
            const CVector3D& m = elbow->MiddlePoint;
            FilePrintf(file, "ELBOW,%d,%d,%G,%G,%G\n", s + 1, e + 1, Wide(m.x), Wide(m.y), Wide(m.z));
            Real(file, "R", elbow->R);
            Real(file, "ELL", elbow->Ovality);
            if (IsOneOf(norm, {3, 202, 302, 403, 404}))
                Int(file, "TYPE", elbow->ElbowType);
            if (IsOneOf(norm, {202, 302}))
                Real(file, "angle_bevel", elbow->BevelAngle);
            WritePipeLines(file, *elbow, norm, options, true);
        } else if (const auto* pipe = dynamic_cast<const TPipe*>(segment)) {
            FilePrintf(file, "PIPE,%d,%d\n", s + 1, e + 1);
            WritePipeLines(file, *pipe, norm, options, false);
        } else if (const auto* reducer = dynamic_cast<const TReducer*>(segment)) {
            FilePrintf(file, "REDUCER,%d,%d\n", s + 1, e + 1);
            WriteReducerLines(file, *reducer, norm, options);
        }
    }
    // Closes the SE block, after each segment has closed its own.
    FilePrintf(file, "END\n\n");
    return true;
}
