// Reading the binary project file. The model is read into the pipeline only
// after its old contents have been set aside, and they come back when the
// file turns out bad: a failed open never leaves half a model behind.
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "Affects.h"
#include "Cp1251.h"
#include "DocumentGlobals.h"
#include "DynLib.h"
#include "ElementAccess.h"
#include "FileBlocks.h"
#include "Flanc.h"
#include "GroundProps.h"
#include "LoadVariant.h"
#include "MSE.h"
#include "Mat.h"
#include "Node.h"
#include "OldProjectLayouts.h"
#include "Part.h"
#include "Pipeline.h"
#include "ProgressCallback.h"
#include "ProjectFile.h"
#include "ProjectFileRecords.h"
#include "Razbivka.h"
#include "SeismParams.h"
#include "Section.h"
#include "SuperElement.h"
#include "THistory.h"
#include "TextError.h"
#include "TextTools.h"

namespace {
// Releases below this one pass IsKnownRelease without being looked up in the list; from here on a
// file has to match an entry of CheckedReleases.
constexpr std::int32_t FirstCheckedRelease = 201405;
// With FirstCurrentLayoutRelease this splits files between three readers: up to 200408 the oldest
// layout, 200409 to 201002 the intermediate one, from 201003 the current one.
constexpr std::int32_t LastOldestLayoutRelease = 200408;
constexpr std::int32_t FirstCurrentLayoutRelease = 201003;
// Runs changed their record later than the file did: a current-layout file of 201003 to 201605
// still has its runs read by ReadBodyOld.
constexpr std::int32_t LastOldRunRelease = 201605;
constexpr std::int32_t FirstFlangeDofRelease = 202005;
constexpr std::int32_t LastFlangeDofRelease = 202505;
constexpr std::int32_t ProgressStep = 100;
// The smallest section record: head, flags and the closing code.
constexpr std::int64_t MinSectionRecordSize = 24;

// The text doubles as a marker: TSuperElement::ReadFromStream compares a caught error with it to
// choose between rethrowing and returning false. Errors meant to pass through there must use this
// very array or the same bytes.
const char RangeText[] = "Нарушение дипазона";

// The published releases from 201405 on.
constexpr std::int32_t CheckedReleases[] = {
    201405, 201411, 201505, 201511, 201605, 201611, 201705, 201711, 201805, 201811, 201905,
    201911, 202005, 202011, 202105, 202111, 202211, 202305, 202311, 202405, 202505,
};

// Reads header and run fields one after another from the current file position. It keeps no buffer
// and does not own the file, so calls to it can be mixed freely with record readers working on the
// same FILE.
class CFieldReader {
public:
    explicit CFieldReader(std::FILE* file) : File(file) {}
    // Takes four bytes as they lie in the file, in the machine's own byte order. Callers also use
    // it with the result ignored, to step over a word that is no longer kept.
    std::int32_t Int()
    {
        std::int32_t value = 0;
        ReadFileBlock(File, &value, sizeof value);
        return value;
    }
    float Float()
    {
        float value = 0.0f;
        ReadFileBlock(File, &value, sizeof value);
        return value;
    }
    void Int(std::int32_t& field) { field = Int(); }
    void Float(float& field) { field = Float(); }
    // A count of records of at least recordSize bytes each, tested against
    // what the file still holds before anything is made for them.
    std::int32_t Count(std::int64_t recordSize)
    {
        const std::int32_t count = Int();
        // A negative count has to be refused by itself: its product with the record size is
        // negative too and would pass the test against the remaining bytes.
        if (count < 0)
            ThrowText("Ошибка при чтении файла!");
        const std::int64_t remaining = GetStreamRemaining(File);
        // The product is taken in 64 bits, since 2000000000 records of 24 bytes would overflow 32.
        // With 100 bytes left, 5 such records need 120 and are refused, while 4 need 96 and pass.
        // A negative remaining size switches this test off.
        if (remaining >= 0 && std::int64_t(count) * recordSize > remaining)
            ThrowText("Ошибка при чтении файла!");
        return count;
    }
    void Text(char (&field)[IdentTextSize])
    {
        // Clearing the whole field first supplies the terminating zero, because the file stores a
        // length and then just that many bytes. The longest text accepted is therefore
        // IdentTextSize - 1 bytes; a length of zero gives an empty text.
        std::memset(field, 0, sizeof field);
        const std::int32_t length = Int();
        // The sign is tested before the cast below, where a negative length would turn into a huge
        // unsigned one.
        if (length < 0 || length >= std::int32_t(IdentTextSize))
            ThrowText("Ошибка при чтении файла!");
        ReadFileBlock(File, field, static_cast<std::size_t>(length));
    }

private:
    std::FILE* File;
};

// The item stays with its unique_ptr until its record has been read in full, so a failed read
// destroys it and the list never receives a half-read element. Only then is it released to the
// list.
template <class T>
bool ReadTagged(TElementList<T>& list, std::unique_ptr<T> item, std::FILE* file, int release)
{
    if (!ReadProjectRecord(*item, file, release))
        return false;
    list.Append(item.release());
    return true;
}

template <class T>
std::unique_ptr<T> MakeOwned(TPipeline* pipeline)
{
    auto item = std::make_unique<T>();
    // The test is made at compile time, so a type that does not derive from TElement need not have
    // SetPipeline at all. Types that want the pipeline in their constructor are made directly in
    // ReadTags instead.
    if constexpr (std::is_base_of_v<TElement, T>)
        item->SetPipeline(pipeline);
    return item;
}

// Releases 202005 to 202505 gave a weighty flange its dynamic degrees of
// freedom by itself; a file of those releases gets them as an element.
void AddFlangeDegreesOfFreedom(TSection& section)
{
    // The first flange found settles the matter: whether weighty or not, the loop ends with it,
    // and later flanges are not looked at. Ending there also means the loop does not go on over a
    // list that has just grown.
    for (TElement* element : section.Elements) {
        const auto* flange = dynamic_cast<const TFlanc*>(element);
        if (flange == nullptr)
            continue;
        if (!flange->IsWeightless()) {
            // Beside the flange in the section's own list: while the run is
            // read it has no nodes to place elements at.
            TDynLib* dof = FindFirstOfClass<TDynLib>(section.Elements);
            if (dof == nullptr) {
                dof = new TDynLib();
                dof->SetPipeline(section.GetPipeline());
                section.Elements.Append(dof);
                dof->AttachToSection(&section);
            }
            // An element already in the section is reused, so a second one is not added, but its
            // first three switches are overwritten with 1 whatever the file held.
            dof->Switches[0] = dof->Switches[1] = dof->Switches[2] = 1;
        }
        break;
    }
}

// What older releases need after reading, done by the model operations that
// know how.
void UpgradeOlderRelease(TPipeline& pipeline, std::int32_t release)
{
    // The design actions of the header name their actions by number and
    // take over their scales.
    if (release <= 201811) {
        // The steps run from the oldest limit to the newest, and a file passes through each one
        // whose limit it meets. A 201811 file takes them all, a 201911 file starts at the damping
        // coefficients, and a 202405 file gets just the spring temperatures.
        UpdateSeismParams201811(pipeline);
        pipeline.BuildMaterialsFromSegments();
    }
    // Before 201906 a dynamic load kept one scale, and vibration at an
    // elbow's middle acted along the bisector.
    if (release < 201906)
        FixOldDynamicScales(pipeline);
    if (release <= 201905)
        pipeline.MoveRunEndMarkersToNodes();
    // In files before 202005 ReadSettings drops the stored pair, so on that path the values handed
    // over are those the pipeline had before reading; from 202005 they come from the file.
    if (release <= 202311)
        pipeline.SetDampingCoefficients(pipeline.AlfaD, pipeline.BetaD);
    if (release <= 202404)
        pipeline.ShiftPointsAfterElbows();
    // Whatever the release: special spring hangers start at the temperature
    // of their segments. One that cannot tell leaves all of them as stored,
    // rather than refusing the project.
    try {
        pipeline.SetSpringStartTemperatures();
    } catch (const CTextError&) {
    }
}

bool ReportRunProgress(std::int32_t number, std::int32_t total)
{
    // With 250 runs the callback is called at 100 and 200; a model of fewer than 100 runs reports
    // nothing. A zero from the callback makes the result false, which ReadTags passes up as a
    // failed read, so cancelling brings the old model back.
    if (number % ProgressStep != 0 || ProgressCallback == nullptr)
        return true;
    std::string text;
    FormatToString(text, "Чтение участков (%d из %d)", number, total);
    return ProgressCallback(nullptr, text.c_str(), total, number) != 0;
}

// The order of the calls is the file format: no field carries a name or a length, so one read too
// many or too few shifts everything after it. A value that a release stores but the model does not
// want must still be read.
void ReadSettings(TPipeline& p, CFieldReader& in, std::FILE* file, std::int32_t R)
{
    if (R >= 202011) {
        in.Int(p.Patch);
        // Build zero gets past the test below, as do builds equal to or later than the program's.
        // In files before 202011 neither number is stored, and both stay as LoadFromFile carried
        // them over.
        in.Int(p.Build);
        // Files of an earlier build of this very release and patch are not
        // taken; a later build writes the same layout.
        if (R == ProgramRelease && p.Patch == ProgramPatch && p.Build != 0 && p.Build < ProgramBuild)
            ThrowText("Ошибка при чтении файла!");
    }
    in.Int(p.NormCode);
    in.Text(p.IdentCode);
    in.Text(p.IdentObject);
    in.Text(p.IdentSystem);
    in.Text(p.IdentData);
    // Older files leave the extra sections that LoadFromFile copied from the model open before.
    if (R >= 202505)
        p.ExtraSections.Read(file);

    in.Int(p.cForm);
    in.Int(p.EdIzmFreq);
    in.Float(p.MinFre);
    in.Float(p.MaxFre);
    in.Int(p.MetFre);
    in.Int(p.cBlock);
    in.Int(p.cFormIter);
    in.Float(p.TolerFre);
    in.Float(p.Shift);
    // Three words that files up to 201704 still contain; they are read just to reach the next
    // field.
    if (R <= 201704) {
        in.Int();
        in.Int();
        in.Int();
    }
    in.Int(p.uTrenOtrZaz);
    in.Float(p.ScaleKx);
    in.Float(p.ScaleKy);
    in.Float(p.ScaleKz);
    in.Int(p.uStaSei);
    in.Int(p.SeiWordA);
    in.Int(p.cFormSei);
    in.Int(p.SeiWordB);
    in.Int(p.SeiWordC);
    in.Int(p.SeiWordD);
    in.Int(p.TypSumSpec);
    in.Int(p.SeiWordE);
    in.Int(p.SeiWordF);
    in.Int(p.uOtbrFre);
    in.Float(p.LogDSei);
    in.Float(p.TimeSeiTotal);
    in.Float(p.DelTimeSeiStep);
    // Those releases keep the design seismic actions in the header, in a
    // form of their own.
    if (R <= 201811)
        ReadSeism201811(p, file);
    if (R >= 202505) {
        in.Int(p.TypSumForm);
        in.Float(p.DempForFreqSei);
        if (!ReadDampingList(p.FrequencyList, file))
            ThrowText("Ошибка при чтении файла!");
    }
    in.Int(p.NRVib);
    in.Int(p.VibWordA);
    // The word is present in the file whatever the release, so it is read first and the choice
    // made afterwards: up to 201904 its value is dropped and zero stored.
    const float srok = in.Float();
    p.SrokVib = R <= 201904 ? 0.0f : srok;
    in.Int(p.cFormVib);
    in.Int(p.VibWordB);
    in.Int(p.VibWordC);
    in.Float(p.LogDVib);
    const float alfa = in.Float();
    const float beta = in.Float();
    // Both values were already consumed above, so an older file stays in step although its pair is
    // ignored.
    if (R >= 202005) {
        p.AlfaD = alfa;
        p.BetaD = beta;
    }
    for (int i = 0; i < 4; ++i)
        in.Float();
    p.VibrModes.Clear();
    // Each mode is one four-byte integer, hence the record size given to Count. The list is
    // emptied first because the modes are appended.
    const std::int32_t modes = in.Count(4);
    for (std::int32_t i = 0; i < modes; ++i)
        p.VibrModes.Append(in.Int());
    in.Int(p.uStaDyn);
    in.Int(p.DynWordA);
    in.Int(p.cFormDyn);
    in.Int(p.DynWordB);
    in.Float(p.LogDDyn);
    in.Float(p.DelTimeDyn);
    in.Float(p.TimeDyn);
}

// The settings grew release by release, so the function is a ladder of early returns: a 201705
// file reads down to uTempIsp and stops. Fields it does not reach keep the values the pipeline had
// before. A setting added for a new release needs its own release test at the place where the file
// stores it.
void ReadCommonSettings(TPipeline& p, CFieldReader& in, std::int32_t R)
{
    in.Int(p.NRSta);
    in.Int(p.TypeTemp);
    in.Int(p.cExtNode);
    in.Int(p.cItPoPr);
    in.Float(p.KP);
    in.Float(p.CommonWordA);
    in.Float(p.CommonWordB);
    in.Int(p.uOtrZazPodb);
    // Words dropped later sat between fields that stayed, so they are tested one by one instead of
    // ending the function. A 202005 file has all four, a 202011 file has this one and CommonWordD,
    // and a 202105 file has none.
    if (R <= 202011)
        in.Int(p.CommonWordC);
    in.Int(p.uBokJePodv4);
    in.Int(p.TypTre);
    in.Int(p.cDopRe);
    if (R <= 202011)
        in.Int(p.CommonWordD);
    if (R <= 202005) {
        in.Float(p.CommonWordE);
        in.Float(p.CommonWordF);
    }
    in.Int(p.uRaspor);
    in.Int(p.uRasporComp);
    if (R >= 201405) {
        in.Int(p.uRasporPuass);
        in.Int(p.uRazgibGib);
        in.Int(p.AutoGroundSections);
    }
    if (R < 201104)
        return;
    in.Int(p.PodbPruIsp);
    in.Int(p.OutIntPtSei);
    if (R < 201311)
        return;
    in.Int(p.CommonWordG);
    in.Int(p.OutIntPtDyn);
    if (R < 201606)
        return;
    in.Int(p.uTrenIsp);
    in.Int(p.uTempIsp);
    if (R < 201711)
        return;
    in.Float(p.PGArle);
    in.Float(p.Fmiu);
    in.Float(p.UrZatuh);
    in.Float(p.LimFreq);
    if (R < 201811)
        return;
    in.Float(p.ZPGA);
    if (R < 202005)
        return;
    in.Int(p.MetSeism);
    in.Int(p.MetIntSeism);
    in.Float(p.AlphaSeism);
    in.Float(p.DeltaSeism);
    in.Int(p.MetVibr);
    in.Int(p.MetIntVibr);
    in.Float(p.AlphaVibr);
    in.Float(p.DeltaVibr);
    in.Int(p.MetDyn);
    in.Int(p.MetIntDyn);
    in.Float(p.AlphaDyn);
    in.Float(p.DeltaDyn);
    // This block is newer than the one after it but comes first in the file. A 202211 file skips
    // it and reads CurrentVariant alone; a 202311 file reads uPro and CurrentGrid as well.
    if (R >= 202405) {
        in.Int(p.TypeMmSeism);
        in.Int(p.TypeMmVibr);
        in.Int(p.TypeMmDyn);
        in.Int(p.SolverSta);
        in.Int(p.SolverFre);
        in.Int(p.SolverSei);
        in.Int(p.SolverVib);
        in.Int(p.SolverDyn);
    }
    if (R >= 202111) {
        // It cannot be checked here, as the variants follow later among the tagged records;
        // ReadCurrentLayout brings it into range once they are in.
        in.Int(p.CurrentVariant);
        if (R >= 202311) {
            in.Int(p.uPro);
            in.Int(p.CurrentGrid);
        }
    }
}

// After the settings the file is a row of records, each led by a tag, until the end tag. The tag
// alone picks the reader and the list, and records of different kinds may be mixed. Any false here
// makes the whole load fail. The run total serves the progress text only and is not compared with
// the number of runs found.
bool ReadTags(TPipeline& p, CFieldReader& in, std::FILE* file, std::int32_t R, std::int32_t runTotal)
{
    std::int32_t runsRead = 0;
    for (;;) {
        const std::int32_t tag = in.Int();
        switch (tag) {
        case ProjectTagEnd:
            return true;
        case ProjectTagRun: {
            auto run = std::make_unique<TSuperElement>(&p);
            // Runs are numbered 1, 2, 3 in the order they stand in the file, and the number is set
            // before the run reads its record.
            run->SetNumber(++runsRead);
            if (!ReportRunProgress(runsRead, runTotal))
                return false;
            if (!run->ReadFromStream(file, R))
                return false;
            p.AppendRun(run.release());
            break;
        }
        case ProjectTagNode: {
            auto node = std::make_unique<TNode>(&p);
            // The node is read in full before it is decided whether to keep it, since otherwise
            // the next tag would not be found. Of several nodes with one number the first that has
            // elements stays; the rejected ones are destroyed with their unique_ptr.
            if (!node->ReadFromStream(file, R))
                return false;
            // An empty node, or a second one of a number, carries nothing.
            if (node->HasAttachedElements() && p.FindNode(node->GetNumber()) == nullptr)
                p.AppendNode(node.release());
            break;
        }
        case ProjectTagLoadVariant:
            if (!ReadTagged(p.LoadVariants, std::make_unique<TLoadVariant>(&p), file, R))
                return false;
            break;
        case ProjectTagLoadCombination:
            if (!ReadTagged(p.LoadCombinations, std::make_unique<TLoadCombination>(&p), file, R))
                return false;
            break;
        case ProjectTagSeismAffect:
            if (!ReadTagged(p.SeismAffects, MakeOwned<TSeismAffect>(&p), file, R))
                return false;
            break;
        case ProjectTagVibrAffect:
            if (!ReadTagged(p.VibrAffects, MakeOwned<TVibrAffect>(&p), file, R))
                return false;
            break;
        case ProjectTagDynAffect:
            if (!ReadTagged(p.DynAffects, MakeOwned<TDynAffect>(&p), file, R))
                return false;
            break;
        case ProjectTagTHistory:
            if (!ReadTagged(p.THistories, MakeOwned<TTHistory>(&p), file, R))
                return false;
            break;
        case ProjectTagGroundProps:
            if (!ReadTagged(p.GroundPropsList, MakeOwned<TGroundProps>(&p), file, R))
                return false;
            break;
        // This tag and the next one have records of the same type; only the tag tells which of the
        // two lists they belong to.
        case ProjectTagUMSE:
            if (!ReadTagged(p.UMSEList, MakeOwned<TMSE>(&p), file, R))
                return false;
            break;
        case ProjectTagFMSE:
            if (!ReadTagged(p.FMSEList, MakeOwned<TMSE>(&p), file, R))
                return false;
            break;
        case ProjectTagPart:
            if (!ReadTagged(p.Parts, std::make_unique<TPart>(&p), file, R))
                return false;
            break;
        case ProjectTagSeismParams:
            if (!ReadTagged(p.SeismParamsList, MakeOwned<TSeismParams>(&p), file, R))
                return false;
            break;
        case ProjectTagMaterial:
            if (!ReadTagged(p.Materials, MakeOwned<TMat>(&p), file, R))
                return false;
            break;
        case ProjectTagRazbivka:
            if (!ReadTagged(p.Razbivki, MakeOwned<TRazbivka>(&p), file, R))
                return false;
            break;
        default:
            // A record does not state its length to this loop, so an unknown one cannot be stepped
            // over and the read has to fail.
            return false;
        }
    }
}

bool ReadCurrentLayout(TPipeline& p, std::FILE* file)
{
    // Release must already be set by the caller, because it is read from the file before this
    // function gets it.
    const std::int32_t R = p.Release;
    CFieldReader in(file);
    ReadSettings(p, in, file, R);
    const std::int32_t runTotal = in.Int();
    // These files bring their own variants, and records are appended, so anything already in the
    // list would remain in front of them and shift the index in CurrentVariant. Older files leave
    // the list as it was.
    if (R >= 202111)
        p.LoadVariants.DeleteAll();
    p.Razbivki.DeleteAll();
    ReadCommonSettings(p, in, R);
    if (!ReadTags(p, in, file, R, runTotal))
        return false;

    // A file without variant records still describes the one main load.
    if (p.LoadVariants.IsEmpty()) {
        TLoadVariant* variant = new TLoadVariant(&p);
        variant->SetName("Основная нагрузка");
        p.LoadVariants.Append(variant);
    }
    // This follows the fallback above, so that index 0 exists. With two variants a stored 2 or -1
    // becomes 0, while 1 is kept.
    if (p.CurrentVariant < 0 || p.CurrentVariant >= p.LoadVariants.GetCount())
        p.CurrentVariant = 0;
    // The upgrade works on the finished model, so it waits until runs, nodes and lists are all in.
    // A text error it lets out counts as a failed read.
    UpgradeOlderRelease(p, R);
    return true;
}

std::string FormatMessage(const char* format, const char* path)
{
    std::string message;
    FormatToString(message, format, path);
    return message;
}
} // namespace

// Makes the upgrade steps available outside this file, for a model that was not read by
// ReadCurrentLayout.
void UpgradeFromRelease(TPipeline& pipeline, std::int32_t release)
{
    UpgradeOlderRelease(pipeline, release);
}

// For example 201404 is accepted unseen, 201411 is found in the list, and 201406 is refused. A new
// release has to be added to the list, or files written by it will be turned away.
bool IsKnownRelease(std::int32_t release)
{
    if (release < FirstCheckedRelease)
        return true;
    for (std::int32_t known : CheckedReleases)
        if (known == release)
            return true;
    return false;
}

bool TSuperElement::ReadFromStream(std::FILE* file, int release)
{
    TSuperElement& run = *this;
    if (release <= LastOldRunRelease)
        return ReadBodyOld(file, release);
    try {
        CFieldReader in(file);
        run.SetStartNode(in.Int());
        run.SetEndNode(in.Int());
        CVector3D start;
        start.x = in.Float();
        start.y = in.Float();
        start.z = in.Float();
        // The sections are numbered from zero and the first and last are picked by position below,
        // which holds only for a run that was empty. A filled one raises the error that the
        // handler lets through.
        if (run.GetSectionCount() != 0)
            ThrowText(RangeText);
        const std::int32_t count = in.Count(MinSectionRecordSize);
        for (std::int32_t i = 0; i < count; ++i) {
            TSection* section = new TSection(&run);
            // The section joins the run before it is read. If reading fails it stays there half
            // filled, and ReadTags then discards the run as a whole.
            run.AddSection(section);
            section->ReadFromStream(file, release);
            // Set after the read, so the position in the run prevails over anything the record may
            // have left there.
            section->Index = i;
            // Intermediate points carry no segment.
            if (section->IsIntermediatePoint() && section->Segment != nullptr)
                section->DeleteSegment();
            if (release >= FirstFlangeDofRelease && release <= LastFlangeDofRelease)
                AddFlangeDegreesOfFreedom(*section);
        }
        if (count > 0) {
            // The start point stands in the run's header, before any section exists, and is put
            // into the first one after all have been read. In a run without sections it is
            // dropped.
            run.GetSection(0)->Coordinates = start;
            // Soil ends with the run's last segment.
            run.GetSection(count - 1)->DeleteAllGround();
        }
    } catch (const CTextError& error) {
        // All other text errors become a plain false. The rethrown one travels up through ReadTags
        // to TPipeline::ReadFromStream, which turns it into false as well.
        if (std::strcmp(error.what(), RangeText) == 0)
            throw;
        return false;
    }
    return true;
}

bool TPipeline::ReadFromStream(std::FILE* file)
{
    try {
        return ReadCurrentLayout(*this, file);
    } catch (const CTextError&) {
        return false;
    }
}

// The file is opened and its release checked while the model is still untouched, so those failures
// need no restoring. Then the model is set aside, one of three layouts is read, and the contents
// are swapped back if that fails. The caller learns of a failure by a thrown text error.
void TPipeline::LoadFromFile(const char* path)
{
    if (path == nullptr)
        path = "";
    // The path comes in code page 1251 and is converted for opening only; the messages use it as
    // given.
    std::FILE* file = std::fopen(Cp1251ToUtf8(path).c_str(), "rb");
    if (file == nullptr)
        ThrowText(FormatMessage("Не удалось открыть файл \"%s\"", path).c_str());

    std::int32_t release = 0;
    if (std::fread(&release, sizeof release, 1, file) != 1) {
        std::fclose(file);
        ThrowText(FormatMessage("Ошибка при чтении файла \"%s\"", path).c_str());
    }
    // Tested before the list of known releases, so that a newer file gets its own message and not
    // the one about intermediate versions.
    if (release > ProgramRelease) {
        std::fclose(file);
        ThrowText(FormatMessage("Файл \"%s\" создан в более новом релизе программы", path).c_str());
    }
    if (!IsKnownRelease(release)) {
        std::fclose(file);
        ThrowText(FormatMessage("Файл \"%s\" создан в промежуточной версии программы", path).c_str());
    }
    // The old model waits in the spare pipeline until the file has been read.
    TPipeline spare(NormCode);
    // After the swap these three values are in this pipeline again, where they stand in for what
    // older files do not store. Being copies, they leave the old model whole for the way back.
    spare.ExtraSections = ExtraSections;
    spare.Patch = Patch;
    spare.Build = Build;
    SwapContents(spare);
    // The swap brought in variants made by the spare pipeline, which still point to it and would
    // outlive it. The old variants were not redirected, so they need no such loop when they
    // return.
    for (TLoadVariant* variant : LoadVariants)
        variant->SetPipeline(this);
    Release = release;
    // A text left from an earlier attempt would otherwise be added to this file's error message.
    ReadFailure.clear();

    bool read = false;
    {
        CCurrentPipelineScope scope(this);
        // ReadFromStream already turns text errors into false; this handler does the same for
        // those coming from the other layout readers.
        try {
            read = ReadOutsideBytes([&] {
                if (release <= LastOldestLayoutRelease)
                    return ReadOldestProjectLayout(*this, file);
                if (release >= FirstCurrentLayoutRelease)
                    return ReadFromStream(file);
                return ReadIntermediateProjectLayout(*this, file);
            });
        } catch (const CTextError&) {
            read = false;
        }
    }
    std::fclose(file);
    if (!read) {
        // The half-read model goes into the spare pipeline and is destroyed with it when the error
        // leaves this function. After a good read it is the old model that goes that way.
        SwapContents(spare);
        std::string message = FormatMessage("Ошибка при чтении файла \"%s\"", path);
        // SwapContents leaves ReadFailure out, so the reason noted during reading is still here
        // after the old model has returned.
        if (!ReadFailure.empty())
            message += ": " + ReadFailure;
        ThrowText(message.c_str());
    }
}

// Exchanges the two models member by member, so a second call undoes the first, and LoadFromFile
// relies on that. A new member holding model data must be added here, or a failed load would leave
// the new file's value in the old model.
void TPipeline::SwapContents(TPipeline& other)
{
    using std::swap;
    swap(Release, other.Release);
    swap(Patch, other.Patch);
    swap(Build, other.Build);
    swap(NormCode, other.NormCode);
    swap(IdentCode, other.IdentCode);
    swap(IdentObject, other.IdentObject);
    swap(IdentSystem, other.IdentSystem);
    swap(IdentData, other.IdentData);
    swap(ExtraSections, other.ExtraSections);
    // The settings by their tables, so that none is forgotten.
    for (const TPipelineSetting* table : {GetCommonSettings(), GetAnalysisSettings()}) {
        // A table ends at the entry whose Key is null. Each entry points to a member of the
        // pipeline, an integer one if IntField is set and a float one otherwise.
        for (const TPipelineSetting* s = table; s->Key; ++s) {
            if (s->IntField)
                swap(this->*(s->IntField), other.*(s->IntField));
            else
                swap(this->*(s->FloatField), other.*(s->FloatField));
        }
    }
    swap(FrequencyList, other.FrequencyList);
    swap(VibrModes, other.VibrModes);

    // Only the lists change places; the pipeline an element points to is not altered here, and the
    // caller has to see to that where it matters.
    swap(UMSEList, other.UMSEList);
    swap(FMSEList, other.FMSEList);
    swap(SeismAffects, other.SeismAffects);
    swap(VibrAffects, other.VibrAffects);
    swap(DynAffects, other.DynAffects);
    swap(THistories, other.THistories);
    swap(GroundPropsList, other.GroundPropsList);
    swap(Parts, other.Parts);
    swap(Materials, other.Materials);
    swap(LoadVariants, other.LoadVariants);
    swap(LoadCombinations, other.LoadCombinations);
    swap(RolledSections, other.RolledSections);
    swap(Razbivki, other.Razbivki);
    swap(SeismParamsList, other.SeismParamsList);

    swap(Runs, other.Runs);
    swap(Nodes, other.Nodes);
    swap(NodeIndex, other.NodeIndex);
    swap(NodeNumbers, other.NodeNumbers);
    swap(RunNumbers, other.RunNumbers);
}
