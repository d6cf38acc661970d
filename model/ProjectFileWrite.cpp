// Writing the binary project file: the pipeline root's fields in file order,
// gated by the release asked for, then the tagged records of the lists.
#include <algorithm>
#include <cerrno>
#include <concepts>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Affects.h"
#include "Cp1251.h"
#include "FileBlocks.h"
#include "FileUtilities.h"
#include "GroundProps.h"
#include "LoadVariant.h"
#include "MSE.h"
#include "Mat.h"
#include "Node.h"
#include "Part.h"
#include "Pipeline.h"
#include "ProjectFile.h"
#include "ProjectFileRecords.h"
#include "Razbivka.h"
#include "ReplacementFile.h"
#include "SeismParams.h"
#include "Section.h"
#include "SuperElement.h"
#include "THistory.h"
#include "TextError.h"

namespace {
// Saves a pipeline as a binary project file in the layout of a chosen release. SaveToFile checks
// the release, opens a replacement file and picks a path: the intermediate layout up to 201002,
// TPipeline::WriteToStream for later releases. That method writes the header and settings in a
// fixed order, then the lists as tagged records, and closes with the end tag. The writers share
// one stream and nothing marks a settings field in it, so the order of the calls is itself the
// format. Errors travel as CTextError, and SaveToFile adds path and cause to a failed write.
constexpr std::int32_t OldestWritableRelease = 200409;
constexpr std::int32_t LastIntermediateRelease = 201002;
constexpr std::int32_t LastOldRunRelease = 201605;
constexpr std::int32_t LastSmallRunRelease = 202210;
constexpr std::int32_t MaxSectionsOfSmallRuns = 400;
// Cap on cExtNode in files before release 202405: a model value of 5000 is stored as 4000, while
// 1200 stays 1200.
constexpr std::int32_t StoredExtNodeLimit = 4000;
constexpr std::size_t MaxIdentLength = 255;

// Doubles as a signal: SaveToFile recognises a write failure by comparing the caught text with
// this one, so the thrown text and this constant must stay equal.
const char WriteFailedText[] = "Ошибка при записи в файл";

// Borrows the stream and neither opens nor closes it. Numbers go out as their raw in-memory bytes,
// and calls may be mixed with direct writes to the same stream.
class CFieldWriter {
public:
    explicit CFieldWriter(std::FILE* file) : File(file) {}
    void Int(std::int32_t value) { WriteFileBlock(File, &value, sizeof value); }
    void Float(float value) { WriteFileBlock(File, &value, sizeof value); }
    // Stores a byte count and then the bytes without a terminator: "AB" gives the integer 2 and
    // two bytes. Longer texts are cut at 255 bytes, and an empty one leaves just the count 0.
    void Text(const char* text)
    {
        const std::size_t length = strnlen(text, MaxIdentLength);
        Int(static_cast<std::int32_t>(length));
        WriteFileBlock(File, text, length);
    }

private:
    std::FILE* File;
};

void WriteTag(std::FILE* file, std::int32_t tag)
{
    WriteFileBlock(file, &tag, sizeof tag);
}

// One list as tagged records.
template <class T>
void WriteTaggedList(std::FILE* file, std::int32_t tag, const TElementList<T>& list, int release)
{
    // The tag is repeated before each record and no count is written, so two items give tag,
    // record, tag, record, and an empty list leaves no trace in the file.
    for (const T* item : list) {
        WriteTag(file, tag);
        WriteProjectRecord(*item, file, release);
    }
}
} // namespace

// Accepts known releases from 200409 up to the program's own. Release 201606 passes on these
// checks alone, whereas 201605 also depends on CanWriteOldLayouts.
bool IsWritableRelease(std::int32_t release)
{
    if (release < OldestWritableRelease || release > ProgramRelease || !IsKnownRelease(release))
        return false;
    // The older layouts are written only where this program can read them back.
    return release > LastOldRunRelease || CanWriteOldLayouts();
}

// Writes the body of one run; the caller has already written its tag. Releases up to 201605 go
// wholly to WriteBodyOld, so the section limit below does not apply to them.
void TSuperElement::WriteToStream(std::FILE* file, int release) const
{
    const TSuperElement& run = *this;
    if (release <= LastOldRunRelease) {
        WriteBodyOld(file, release);
        return;
    }
    const std::int32_t count = run.GetSectionCount();
    // In releases 201606 to 202210 a run of 400 sections still passes and one of 401 throws, which
    // abandons the whole save before any field of this run is written.
    if (release <= LastSmallRunRelease && count > MaxSectionsOfSmallRuns)
        ThrowText("Нарушение ограничений модели");
    CFieldWriter out(file);
    out.Int(run.GetStartNode());
    out.Int(run.GetEndNode());
    // The start point repeats the first section's coordinates. A run without sections gets the
    // origin, so the three floats are present either way.
    const CVector3D start = count > 0 ? run.GetSection(0)->Coordinates : CVector3D(0.0f, 0.0f, 0.0f);
    out.Float(start.x);
    out.Float(start.y);
    out.Float(start.z);
    out.Int(count);
    for (std::int32_t i = 0; i < count; ++i)
        run.GetSection(i)->WriteToStream(file, release);
}

// A reader can find a field just by its position, so each release gate must match the reader's
// gate exactly; one field too many or too few shifts everything after it.
void TPipeline::WriteToStream(std::FILE* file, std::int32_t release) const
{
    const std::int32_t R = release;
    CFieldWriter out(file);
    out.Int(R);
    // The release number comes first because it decides how the rest is laid out, including
    // whether these two integers follow it.
    if (R >= 202011) {
        out.Int(ProgramPatch);
        out.Int(ProgramBuild);
    }
    out.Int(NormCode);
    out.Text(IdentCode);
    out.Text(IdentObject);
    out.Text(IdentSystem);
    out.Text(IdentData);
    if (R >= 202505)
        ExtraSections.Write(file);

    out.Int(cForm);
    out.Int(EdIzmFreq);
    out.Float(MinFre);
    out.Float(MaxFre);
    out.Int(MetFre);
    out.Int(cBlock);
    out.Int(cFormIter);
    out.Float(TolerFre);
    out.Float(Shift);
    // Layouts up to 201704 have three more integers at this place; they are filled with zeros to
    // keep the later fields in position.
    if (R <= 201704) {
        out.Int(0);
        out.Int(0);
        out.Int(0);
    }
    out.Int(uTrenOtrZaz);
    out.Float(ScaleKx);
    out.Float(ScaleKy);
    out.Float(ScaleKz);
    out.Int(uStaSei);
    out.Int(SeiWordA);
    out.Int(cFormSei);
    out.Int(SeiWordB);
    out.Int(SeiWordC);
    out.Int(SeiWordD);
    out.Int(TypSumSpec);
    out.Int(SeiWordE);
    out.Int(SeiWordF);
    out.Int(uOtbrFre);
    out.Float(LogDSei);
    out.Float(TimeSeiTotal);
    out.Float(DelTimeSeiStep);
    // Up to 201811 the seismic parameter records stand here, counted and untagged. From 201812 the
    // same list goes out as tagged records near the end, so a file holds it once.
    if (R <= 201811) {
        out.Int(SeismParamsList.GetCount());
        for (const TSeismParams* record : SeismParamsList)
            WriteProjectRecord(*record, file, R);
    }
    if (R >= 202505) {
        out.Int(TypSumForm);
        out.Float(DempForFreqSei);
        out.Int(FrequencyList.GetCount());
        for (const TSeismDamping* record : FrequencyList)
            record->WriteToStream(file);
    }
    out.Int(NRVib);
    out.Int(VibWordA);
    // Both branches fill the same four-byte slot, as the integer 1 or as a float, so the fields
    // after it do not move.
    if (R <= 201904)
        out.Int(1);
    else
        out.Float(SrokVib);
    out.Int(cFormVib);
    out.Int(VibWordB);
    out.Int(VibWordC);
    out.Float(LogDVib);
    out.Float(R < 202005 ? -1.0f : AlfaD);
    out.Float(R < 202005 ? 0.0f : BetaD);
    // These four floats are constants of the layout: no member of the pipeline is behind them, and
    // they are the same in each file.
    out.Float(0.5f);
    out.Float(0.9f);
    out.Float(0.95f);
    out.Float(0.99f);
    out.Int(VibrModes.GetCount());
    for (std::int32_t mode : VibrModes)
        out.Int(mode);
    out.Int(uStaDyn);
    out.Int(DynWordA);
    out.Int(cFormDyn);
    out.Int(DynWordB);
    out.Float(LogDDyn);
    out.Float(DelTimeDyn);
    out.Float(TimeDyn);
    // The number of runs is stored here among the settings, far ahead of the run records
    // themselves, which follow later under their own tags.
    out.Int(Runs.GetCount());

    out.Int(NRSta);
    out.Int(TypeTemp);
    // Those releases knew no "not given" for the limit.
    out.Int(R < 202405 ? std::min(cExtNode, StoredExtNodeLimit) : cExtNode);
    out.Int(cItPoPr);
    out.Float(KP);
    out.Float(CommonWordA);
    out.Float(CommonWordB);
    out.Int(uOtrZazPodb);
    if (R <= 202011)
        out.Int(CommonWordC);
    out.Int(uBokJePodv4);
    out.Int(TypTre);
    out.Int(cDopRe);
    if (R <= 202011)
        out.Int(CommonWordD);
    if (R <= 202005) {
        out.Float(CommonWordE);
        out.Float(CommonWordF);
    }
    out.Int(uRaspor);
    out.Int(uRasporComp);
    if (R >= 201405) {
        out.Int(uRasporPuass);
        out.Int(uRazgibGib);
        out.Int(AutoGroundSections);
    }
    // Each inner gate asks for a later release than the one around it, so an older layout simply
    // stops early: 201606 ends this group after uTempIsp, and 201104 after OutIntPtSei.
    if (R >= 201104) {
        out.Int(PodbPruIsp);
        out.Int(OutIntPtSei);
        if (R >= 201311) {
            out.Int(CommonWordG);
            out.Int(OutIntPtDyn);
            if (R >= 201606) {
                out.Int(uTrenIsp);
                out.Int(uTempIsp);
                if (R >= 201711) {
                    out.Float(PGArle);
                    out.Float(Fmiu);
                    out.Float(UrZatuh);
                    out.Float(LimFreq);
                    if (R >= 201811) {
                        out.Float(ZPGA);
                        if (R >= 202005) {
                            out.Int(MetSeism);
                            out.Int(MetIntSeism);
                            out.Float(AlphaSeism);
                            out.Float(DeltaSeism);
                            out.Int(MetVibr);
                            out.Int(MetIntVibr);
                            out.Float(AlphaVibr);
                            out.Float(DeltaVibr);
                            out.Int(MetDyn);
                            out.Int(MetIntDyn);
                            out.Float(AlphaDyn);
                            out.Float(DeltaDyn);
                            // File order differs from release order here: the 202405 fields
                            // precede the 202111 ones. A 202311 file therefore goes from DeltaDyn
                            // straight to CurrentVariant, and swapping the two blocks would change
                            // the 202405 layout.
                            if (R >= 202405) {
                                out.Int(TypeMmSeism);
                                out.Int(TypeMmVibr);
                                out.Int(TypeMmDyn);
                                out.Int(SolverSta);
                                out.Int(SolverFre);
                                out.Int(SolverSei);
                                out.Int(SolverVib);
                                out.Int(SolverDyn);
                            }
                            if (R >= 202111) {
                                out.Int(CurrentVariant);
                                if (R >= 202311) {
                                    out.Int(uPro);
                                    out.Int(CurrentGrid);
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    if (R >= 202111) {
        WriteTaggedList(file, ProjectTagLoadVariant, LoadVariants, R);
        WriteTaggedList(file, ProjectTagLoadCombination, LoadCombinations, R);
    }
    for (const TSuperElement* run : Runs) {
        WriteTag(file, ProjectTagRun);
        run->WriteToStream(file, R);
    }
    for (const TNode* node : Nodes) {
        WriteTag(file, ProjectTagNode);
        node->WriteToStream(file, R);
    }
    WriteTaggedList(file, ProjectTagSeismAffect, SeismAffects, R);
    WriteTaggedList(file, ProjectTagTHistory, THistories, R);
    WriteTaggedList(file, ProjectTagGroundProps, GroundPropsList, R);
    WriteTaggedList(file, ProjectTagVibrAffect, VibrAffects, R);
    WriteTaggedList(file, ProjectTagDynAffect, DynAffects, R);
    WriteTaggedList(file, ProjectTagUMSE, UMSEList, R);
    WriteTaggedList(file, ProjectTagFMSE, FMSEList, R);
    WriteTaggedList(file, ProjectTagPart, Parts, R);
    if (R >= 201812) {
        WriteTaggedList(file, ProjectTagSeismParams, SeismParamsList, R);
        WriteTaggedList(file, ProjectTagMaterial, Materials, R);
    }
    if (R >= 202311)
        WriteTaggedList(file, ProjectTagRazbivka, Razbivki, R);
    // With no counts before the tagged lists, this tag is what marks the end of the records; it is
    // written even when the lists are all empty.
    WriteTag(file, ProjectTagEnd);
}

// Returns false for a null path, a release that cannot be written or a file that cannot be
// started. Once writing has begun, failures leave as exceptions instead.
bool TPipeline::SaveToFile(const char* path, std::int32_t release)
{
    if (path == nullptr || !IsWritableRelease(release))
        return false;
    // The new file takes the old one's place only once it is complete, so a
    // failed or killed save loses nothing. When the file cannot be made the
    // answer is false with errno telling why.
    CReplacementFile replacement(Cp1251ToUtf8(path));
    if (!replacement.Begin())
        return false;
    std::FILE* file = replacement.Stream();
    // Cleared so that a value left by an earlier call is not reported as the cause of a failure
    // below.
    errno = 0;
    try {
        // Brings the pipeline's own fields in line with the patch and build that WriteToStream
        // puts in the header from this release on.
        if (release >= 202011) {
            Patch = ProgramPatch;
            Build = ProgramBuild;
        }
        // The intermediate layout reports failure by its result; it is turned into the common
        // write error so that the handler below treats both paths alike.
        if (release <= LastIntermediateRelease) {
            if (!WriteIntermediateProjectLayout(*this, file, release))
                ThrowText(WriteFailedText);
        } else {
            WriteToStream(file, release);
        }
    } catch (const CTextError& error) {
        // Taken first, because later calls may overwrite errno. When it is still 0, EIO stands in
        // as the cause.
        const int cause = errno;
        // A failed write says which file and why; the model's own refusals
        // pass as they are.
        if (error.Text() == WriteFailedText)
            ThrowText(WriteErrorText(path, cause != 0 ? cause : EIO));
        throw;
    }
    if (!replacement.Commit())
        ThrowText(WriteErrorText(path, errno));
    return true;
}
