#pragma once
// The project-file layouts of the oldest releases: the second generation
// (releases 200409 to 201002, read and written) with its run record, the
// run body of releases up to 201605, and what they share.
#include <cstdint>
#include <cstdio>

#include <initializer_list>
#include <type_traits>
#include <vector>

#include "Element.h"
#include "ElementList.h"
#include "Pipeline.h"
#include "SuperElement.h"

class CLegacyReader;
class TPipe;
class TSegment;

inline constexpr std::int32_t LastGen1Release = 200408;
inline constexpr std::int32_t FirstGen2Release = 200409;
inline constexpr std::int32_t LastGen2Release = 201002;

// The whole file after the version word; false on any failure (what was
// read stays in the pipeline; the caller puts the old model back).
bool ReadProjectGen2(TPipeline& pipeline, std::FILE* file);
// The version word and the whole file for the release. A model that the
// layout cannot hold is refused with a message before anything is written;
// write failures are thrown.
void WriteProjectGen2(const TPipeline& pipeline, std::FILE* file, std::int32_t release);
// The message when the model cannot be stored in the release's layout;
// null when it can.
const char* CheckGen2Storable(const TPipeline& pipeline, std::int32_t release, char* buffer, std::size_t size);

// The first generation (releases up to 200408), read only: the whole file
// after the version word; false on any failure.
bool ReadProjectGen1(TPipeline& pipeline, std::FILE* file);

// The first generation's 2-byte integers, sign-extended.
std::int32_t ReadInt16(CLegacyReader& in);
// A 2-byte count of entries of at least entrySize bytes each; a negative
// one or one the rest of the file cannot hold is refused.
std::int32_t ReadInt16Count(CLegacyReader& in, std::int64_t entrySize);
// Column-major table values: per column (2 or 4 bytes wide, 1 for bytes)
// count values, kept as 32-bit words (2-byte and 1-byte ones extended).
std::vector<std::vector<std::uint32_t>> ReadGen1Columns(CLegacyReader& in, std::int32_t count,
                                                        std::initializer_list<int> widths);

// The lists of temperature histories and soil properties: count, then the
// records; a record that fails empties the whole list and answers false.
bool ReadHistoryList(TPipeline& pipeline, std::FILE* file, int release);
bool ReadGroundPropsList(TPipeline& pipeline, std::FILE* file, int release);
// The same for the seismic, vibration and dynamic actions and for the two
// matrix-superelement lists (used: the data file's UMSE; formed: FMSE).
bool ReadSeismAffectList(TPipeline& pipeline, std::FILE* file, int release);
bool ReadVibrAffectList(TPipeline& pipeline, std::FILE* file, int release);
bool ReadDynAffectList(TPipeline& pipeline, std::FILE* file, int release);
bool ReadMSEList(TPipeline& pipeline, std::FILE* file, int release, bool formed);


// The seismic damping list: count, then {int32 number, float damping}
// pairs; on a failed read the list is left empty and the answer is false.
bool ReadDampingList(TElementList<TSeismDamping>& list, std::FILE* file);

// Every segment takes the template's common data and keeps its own
// distributed loads and product weight; with norm 1 elbows take elbowGap.
void SpreadCommonData(TSuperElement& run, TSegment& templ, float elbowGap, int normCode);
// Pipe data: the pipe's own values and its first variant's loads.
void CopyPipeData(const TPipe& from, TPipe& to);

// --- runs of segment values that the second-generation run record and the
// run body up to release 201605 keep alike. walk is a CLegacyReader (into
// the segment s and its first load record) or a CLegacyWriter.

void WalkDensityValues(auto& walk, auto& s, auto& load)
{
    for (auto* value : {&s.RhoIso, &s.RhoPro, &s.RhoMat, &load.Kmat, &load.Kpro, &load.Kiso})
        walk.Float(*value);
}

// The hydraulic test and the three design states.
void WalkTestValues(auto& walk, auto& s)
{
    for (auto* value : {&s.DGIDR, &s.PGIDR, &s.TGIDR, &s.GG, &s.Rptg, &s.Rmtg, &s.PD1, &s.TD1, &s.PD2, &s.TD2,
                        &s.PD3, &s.TD3})
        walk.Float(*value);
}

// Elasticity, expansion and strength, up to the gap of the run's bends.
void WalkStrengthValues(auto& walk, auto& s, auto& load)
{
    for (auto* value : {&s.Er, &s.Ex, &s.Beta, &s.Delm, &s.Xi, &load.FIU, &load.FI, &s.Rpt, &s.Rmt, &s.Rmtt,
                        &load.GAP})
        walk.Float(*value);
}

void WalkLimitValues(auto& walk, auto& s, auto& load)
{
    for (auto* value : {&s.Sigx, &s.SigD, &s.Slim, &s.AT})
        walk.Float(*value);
    walk.Int(load.NC);
    walk.Int(s.MatType);
}

// The insulation kind and the polyurethane and polyethylene limits; the
// writer repeats the first limit in the spare word.
void WalkInsulationValues(auto& walk, auto& s, auto& load)
{
    walk.Int(s.TH);
    walk.Int(s.TypeIso);
    walk.Float(load.E_ppu);
    walk.Float(load.SDop_ppu);
    walk.Spare(load.SDop_ppu);
    for (auto* value : {&load.TDop_ppu, &load.EDop_pe, &load.SDop_pe})
        walk.Float(*value);
}

// The main-pipeline values.
void WalkMainLineValues(auto& walk, auto& s, auto& load)
{
    for (auto* value : {&s.R1n, &s.R2n, &s.Mmag, &s.K1mag, &s.K2mag, &load.Knmag, &load.Nmag, &s.Sigm1})
        walk.Float(*value);
}
