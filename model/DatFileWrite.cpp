// Writing the solvers' text data file: the header with every setting, the
// counts, and the blocks in their order. Runs, nodes and the other classes
// write their own blocks.
#include <bit>
#include <cstring>
#include <string>

#include "Affects.h"
#include "Amort.h"
#include "Cap.h"
#include "CommonOpor.h"
#include "Cp1251.h"
#include "Damper.h"
#include "Dyn.h"
#include "GroundProps.h"
#include "LoadVariant.h"
#include "MSE.h"
#include "Mass.h"
#include "Mat.h"
#include "NaprOpor.h"
#include "NepodvOpor.h"
#include "Node.h"
#include "NormTable.h"
#include "Pipeline.h"
#include "Podvesk.h"
#include "Power.h"
#include "Prug.h"
#include "SeismParams.h"
#include "SlideOpor.h"
#include "SuperElement.h"
#include "Support.h"
#include "THistory.h"
#include "TextTools.h"
#include "Troinik.h"
#include "UpOpor.h"
#include "Vessel.h"
#include "Vibr.h"

namespace {
// As an integer this is the largest 32-bit value; the same bits read as a float are a NaN. One
// marker therefore serves settings of both kinds, and each kind needs its own test below.
constexpr std::int32_t NotGiven = 0x7FFFFFFF;
constexpr int ShortNameLength = 80;

// A setting that is not given gets no line in the file at all, so on reading back StoreSetting is
// not called for it and the new pipeline keeps the value it started with.
bool IsGiven(std::int32_t value)
{
    return value != NotGiven;
}

// The bits are compared, not the values: the marker is a NaN as a float, and a NaN compares
// unequal to everything, itself included, so a plain comparison would report each setting as
// given.
bool IsGiven(float value)
{
    return std::bit_cast<std::int32_t>(value) != NotGiven;
}

// "%G" of the float widened to double, as the solvers read it.
double Real(float value)
{
    return static_cast<double>(value);
}

// Asked both for the count line and for the blocks, so the two cannot disagree: under a norm that
// is not listed neither is written, even when the list holds histories.
bool HasTHistories(std::int32_t norm)
{
    switch (norm) {
    case 3: case 4: case 202: case 302: case 402: case 403: case 404:
        return true;
    default:
        return false;
    }
}

// True as soon as one element of the node is of one of the classes. The cast also accepts classes
// derived from those named, so naming a base class counts its descendants too.
template <class... Classes>
bool HoldsAny(const TNode* node)
{
    for (const TElement* element : node->Elements)
        if (((dynamic_cast<const Classes*>(element) != nullptr) || ...))
            return true;
    return false;
}

// The solvers size their load tables by the loads themselves.
template <class T>
std::int32_t CountElementsAtNodes(const TPipeline& pipeline)
{
    // Counts elements, not nodes: a node with two loads of the class adds 2 here but 1 in
    // CountNodesHolding. Only elements held by nodes are seen; those held by the sections of runs
    // are not.
    std::int32_t count = 0;
    for (const TNode* node : pipeline.GetNodes())
        for (const TElement* element : node->Elements)
            if (dynamic_cast<const T*>(element) != nullptr)
                ++count;
    return count;
}

// A node adds one however many matching elements it holds. With several classes given, a node that
// holds more than one of them still adds one.
template <class... Classes>
std::int32_t CountNodesHolding(const TPipeline& pipeline)
{
    std::int32_t count = 0;
    for (const TNode* node : pipeline.GetNodes())
        if (HoldsAny<Classes...>(node))
            ++count;
    return count;
}

// A count of zero leaves the line out instead of writing 0. The format must hold exactly one %d;
// some callers end theirs with a comma, which the reader splits off as an empty last field.
void WriteCount(std::FILE* stream, const char* format, std::int32_t count)
{
    if (count != 0)
        FilePrintf(stream, format, count);
}

} // namespace

// Returns true only when the file was opened, no write failed and the close succeeded. Opening for
// writing empties an existing file at once, so after a later failure its former contents are gone.
bool TPipeline::WriteDatFileByName(const char* path, int analysisKind)
{
    if (path == nullptr)
        return false;
    std::FILE* stream = std::fopen(Cp1251ToUtf8(path).c_str(), "w");
    if (stream == nullptr)
        return false;
    char prefix[4096];
    // The prefix comes from the path as given, not from the UTF-8 form used for opening. A path
    // "dir/a.dat" gives "dir/a", from which WriteMSEBlocks makes "dir/a.se1".
    CopyWithoutExtension(path, prefix);
    WriteDatFile(stream, analysisKind, prefix);
    // A full disk shows only when the buffers go out.
    const bool failed = std::ferror(stream) != 0;
    // The error flag is read before the close because the stream may not be touched afterwards.
    // The close is a statement of its own so that it runs even when a write has already failed.
    const bool closed = std::fclose(stream) == 0;
    return !failed && closed;
}

// Writes from the stream's position and neither closes the stream nor reports errors; the caller
// checks for those. The order matters to ReadBody: two sections that each close with END, then the
// blocks, then one last END.
void TPipeline::WriteDatFile(std::FILE* stream, int analysisKind, const char* filePrefix)
{
    // Must stay the first line with nothing else on it: IsDatFile compares the whole line with
    // this word.
    FilePrintf(stream, "DATA\n");
    FilePrintf(stream, "VERSION,%d\n", ProgramRelease);
    const char* branch = GetNormBranchName(NormCode);
    // A line that starts with an asterisk is a comment, which the reader passes over. A norm
    // without a branch name leaves the asterisk alone.
    FilePrintf(stream, "*%s\n", branch ? branch : "");
    // Has to precede TypeTemp: the reader decides by the norm already stored whether to translate
    // the temperature kind.
    FilePrintf(stream, "NORM,%d\n", NormCode);
    if (NormCode != 202) {
        FilePrintf(stream, "TypeTemp,%d\n", TypeTemp);
    } else if (TypeTemp >= 0 && TypeTemp <= 2) {
        // The solvers of that norm number the temperature kinds differently.
        static const int Norm202TypeTemp[] = {2, 0, 1};
        // The inverse of FromNorm202 in the reader, so the two tables must change together. Kind 0
        // is written as 2, and the reader's entry 2 gives 0 again; 1 goes out as 0 and 2 as 1.
        // Under this norm a kind outside 0 to 2 gets no line.
        FilePrintf(stream, "TypeTemp,%d\n", Norm202TypeTemp[TypeTemp]);
    }
    if (NormCode == 0 || NormCode == 1 || NormCode == 2 || NormCode == 8 || NormCode == 202)
        FilePrintf(stream, "KP,%G\n", Real(KP));
    if (IsGiven(cExtNode))
        FilePrintf(stream, "cExtNode,%d\n", cExtNode);

    FilePrintf(stream, "NRSta,%d\n", NRSta);
    FilePrintf(stream, "cItPoPr,%d\n", cItPoPr);
    FilePrintf(stream, "cDopRe,%d\n", cDopRe);
    FilePrintf(stream, "TypTre,%d\n", TypTre);
    FilePrintf(stream, "uRasporComp,%d\n", uRasporComp);
    FilePrintf(stream, "uRaspor,%d\n", uRaspor);
    FilePrintf(stream, "PodbPruIsp,%d\n", PodbPruIsp);
    FilePrintf(stream, "uOtrZazPodb,%d\n", uOtrZazPodb);
    FilePrintf(stream, "uBokJePodv4,%d\n", uBokJePodv4);
    // A fixed number, not a setting of the pipeline; the reader accepts the keyword and drops its
    // value. The same holds for uStaVib below.
    FilePrintf(stream, "cIterTre,%d\n", 500);
    FilePrintf(stream, "uRasporPuass,%d\n", uRasporPuass);
    FilePrintf(stream, "uRazgibGib,%d\n", uRazgibGib);
    FilePrintf(stream, "uTrenIsp,%d\n", uTrenIsp);
    FilePrintf(stream, "uTempIsp,%d\n", uTempIsp);
    FilePrintf(stream, "uPro,%d\n", uPro);
    FilePrintf(stream, "TypSumSpec,%d\n", TypSumSpec);
    FilePrintf(stream, "TypSumForm,%d\n", TypSumForm);
    FilePrintf(stream, "TimeDsum,%G\n", Real(TimeDsum));
    // The count comes first and the common damping second, which is why the reader takes field 2.
    // With three records the line starts "DEMP_FOR_FREQ_SEI,3," and three Freq lines follow; the
    // reader appends one record per Freq line and does not use the count.
    FilePrintf(stream, "DEMP_FOR_FREQ_SEI,%d,%G\n", FrequencyList.GetCount(), Real(DempForFreqSei));
    for (const TSeismDamping* record : FrequencyList)
        FilePrintf(stream, "Freq,%d,%G\n", record->ModeNumber, Real(record->Damping));
    // The first of the two ENDs that ReadBody counts before it expects blocks.
    FilePrintf(stream, "END\n");

    if (IsGiven(cFormSei))
        FilePrintf(stream, "cFormSei,%d\n", cFormSei);
    if (IsGiven(cFormVib))
        FilePrintf(stream, "cFormVib,%d\n", cFormVib);
    if (IsGiven(cFormDyn))
        FilePrintf(stream, "cFormDyn,%d\n", cFormDyn);
    FilePrintf(stream, "uStaSei,%d\n", uStaSei);
    FilePrintf(stream, "uStaVib,%d\n", 4);
    FilePrintf(stream, "uStaDyn,%d\n", uStaDyn);
    FilePrintf(stream, "NRVib,%d\n", NRVib);
    FilePrintf(stream, "LogDSei,%G\n", Real(LogDSei));
    FilePrintf(stream, "LogDVib,%G\n", Real(LogDVib));
    FilePrintf(stream, "LogDDyn,%G\n", Real(LogDDyn));
    FilePrintf(stream, "TimeDyn,%G\n", Real(TimeDyn));
    FilePrintf(stream, "DelTimeDyn,%G\n", Real(DelTimeDyn));
    FilePrintf(stream, "uOtbrFre,%d\n", uOtbrFre);
    FilePrintf(stream, "OutIntPtSei,%d\n", OutIntPtSei);
    FilePrintf(stream, "OutIntPtDyn,%d\n", OutIntPtDyn);
    FilePrintf(stream, "TolerFre,%G\n", Real(TolerFre));
    if (IsGiven(MinFre))
        FilePrintf(stream, "MinFre,%G\n", Real(MinFre));
    if (IsGiven(MaxFre))
        FilePrintf(stream, "MaxFre,%G\n", Real(MaxFre));
    if (IsGiven(Shift))
        FilePrintf(stream, "Shift,%G\n", Real(Shift));
    FilePrintf(stream, "EdIzmFreq,%d\n", EdIzmFreq);
    FilePrintf(stream, "cFormIter,%d\n", cFormIter);
    if (IsGiven(cForm))
        FilePrintf(stream, "cForm,%d\n", cForm);
    FilePrintf(stream, "cBlock,%d\n", cBlock);
    FilePrintf(stream, "uTrenOtrZaz,%d\n", uTrenOtrZaz);
    FilePrintf(stream, "uTrenSeism,%d\n", uTrenSeism);
    FilePrintf(stream, "uTrenVibr,%d\n", uTrenVibr);
    FilePrintf(stream, "uTrenDyn,%d\n", uTrenDyn);
    FilePrintf(stream, "ScaleKx,%G\n", Real(ScaleKx));
    FilePrintf(stream, "ScaleKy,%G\n", Real(ScaleKy));
    FilePrintf(stream, "ScaleKz,%G\n", Real(ScaleKz));
    FilePrintf(stream, "MetSeism,%d\n", MetSeism);
    FilePrintf(stream, "MetIntSeism,%d\n", MetIntSeism);
    FilePrintf(stream, "AlphaSeism,%G\n", Real(AlphaSeism));
    FilePrintf(stream, "DeltaSeism,%G\n", Real(DeltaSeism));
    FilePrintf(stream, "TypeMmSeism,%d\n", TypeMmSeism);
    FilePrintf(stream, "MetVibr,%d\n", MetVibr);
    FilePrintf(stream, "MetIntVibr,%d\n", MetIntVibr);
    FilePrintf(stream, "AlphaVibr,%G\n", Real(AlphaVibr));
    FilePrintf(stream, "DeltaVibr,%G\n", Real(DeltaVibr));
    FilePrintf(stream, "TypeMmVibr,%d\n", TypeMmVibr);
    FilePrintf(stream, "MetDyn,%d\n", MetDyn);
    FilePrintf(stream, "MetIntDyn,%d\n", MetIntDyn);
    FilePrintf(stream, "AlphaDyn,%G\n", Real(AlphaDyn));
    FilePrintf(stream, "DeltaDyn,%G\n", Real(DeltaDyn));
    FilePrintf(stream, "TypeMmDyn,%d\n", TypeMmDyn);
    FilePrintf(stream, "AlfaD,%G,\n", Real(AlfaD));
    FilePrintf(stream, "BetaD,%G,\n", Real(BetaD));
    FilePrintf(stream, "SolverSta,%d\n", SolverSta);
    FilePrintf(stream, "SolverFre,%d\n", SolverFre);
    FilePrintf(stream, "SolverSei,%d\n", SolverSei);
    FilePrintf(stream, "SolverVib,%d\n", SolverVib);
    FilePrintf(stream, "SolverDyn,%d\n", SolverDyn);

    WriteCount(stream, "NUMOFF_LOADVARIANTS,%d,\n", LoadVariants.GetCount());
    WriteCount(stream, "NUMOFF_LOADCOMBINATIONS,%d,\n", LoadCombinations.GetCount());
    // The only count written even when it is zero.
    FilePrintf(stream, "NUMOFF_SE,%d\n", Runs.GetCount());
    WriteCount(stream, "NUMOFF_MATERIALS,%d\n", Materials.GetCount());
    WriteCount(stream, "NUMOFF_TEE,%d\n", CountNodesHolding<TTroinik>(*this));
    WriteCount(stream, "NUMOFF_CAP,%d\n", CountNodesHolding<TCap>(*this));
    WriteCount(stream, "NUMOFF_VESSEL,%d\n", CountNodesHolding<TVessel>(*this));
    WriteCount(stream, "NUMOFF_FIXED_SUPPORT,%d\n", CountNodesHolding<TMertvOpor>(*this));
    WriteCount(stream, "NUMOFF_ANC_SUPPORT,%d\n", CountNodesHolding<TNepodvOpor>(*this));
    WriteCount(stream, "NUMOFF_SLIDE_SUPPORT,%d\n", CountNodesHolding<TSlideOpor>(*this));
    WriteCount(stream, "NUMOFF_GUIDE_SUPPORT,%d\n", CountNodesHolding<TNaprOpor>(*this));
    // The two classes share one keyword, so their counts are added. A node that holds one of each
    // adds 2; a single call with both classes would give 1.
    WriteCount(stream, "NUMOFF_SUPPORT,%d\n",
               CountNodesHolding<TCommonOpor>(*this) + CountNodesHolding<TLinksOpor>(*this));
    WriteCount(stream, "NUMOFF_SPRING_HANGER,%d\n", CountNodesHolding<TPrug>(*this));
    WriteCount(stream, "NUMOFF_SPRING_SUPPORT,%d\n", CountNodesHolding<TUpOpor>(*this));
    WriteCount(stream, "NUMOFF_RIGID_HANGER,%d\n", CountNodesHolding<TPodvesk>(*this));
    WriteCount(stream, "NUMOFF_AMORT_SUPPORT,%d\n", CountNodesHolding<TAmort>(*this));
    WriteCount(stream, "NUMOFF_DEMPFER_SUPPORT,%d\n", CountNodesHolding<TDamper>(*this));
    WriteCount(stream, "NUMOFF_FORCE,%d\n", CountNodesHolding<TPower>(*this));
    WriteCount(stream, "NUMOFF_MASS,%d\n", CountNodesHolding<TMass>(*this));
    // Loads are counted one by one here and on the next line, unlike the supports and masses
    // above, which are counted by node.
    WriteCount(stream, "NUMOFF_VIBR,%d\n", CountElementsAtNodes<TVibr>(*this));
    WriteCount(stream, "NUMOFF_DYN,%d\n", CountElementsAtNodes<TDyn>(*this));
    WriteCount(stream, "NUMOFF_SEISMAFFECTS,%d\n", SeismAffects.GetCount());
    WriteCount(stream, "NUMOFF_SEISM,%d\n", SeismParamsList.GetCount());
    WriteCount(stream, "NUMOFF_DYNAFFECTS,%d\n", DynAffects.GetCount());
    WriteCount(stream, "NUMOFF_VIBRAFFECTS,%d,\n", VibrAffects.GetCount());
    WriteCount(stream, "NUMOFF_UMSE,%d\n", UMSEList.GetCount());
    WriteCount(stream, "NUMOFF_FMSE,%d\n", FMSEList.GetCount());
    if (HasTHistories(NormCode))
        WriteCount(stream, "NUMOFF_THISTORYES,%d\n", THistories.GetCount());
    WriteCount(stream, "NUMOFF_GROUNDS,%d,\n", GroundPropsList.GetCount());
    // The second counted END. One more END after it would be taken for the end of the whole file,
    // and the blocks below would not be read.
    FilePrintf(stream, "END\n");

    WriteVariantBlocks(stream);
    WriteNodeBlock(stream);
    for (TSuperElement* run : Runs)
        run->WriteDatRecords(stream, analysisKind);
    for (TNode* node : Nodes)
        node->WriteDatRecords(stream, 0);
    WriteMaterialBlocks(stream);
    WriteTHistoryBlocks(stream);
    WriteGroundBlocks(stream);
    WriteSeismAffects(*this, stream);
    WriteDynAffects(*this, stream);
    WriteVibrAffects(*this, stream);
    WriteMSEBlocks(stream, filePrefix);
    // The reader succeeds only on reaching this line. A file cut off before it makes ReadDatFile
    // return false and put the old model back.
    FilePrintf(stream, "END\n");
}

// Numbers start from 1 in each list. A variant is a single line without END, while a combination
// is a block that END closes. On reading, variant 1 is not created from its line; the others are
// appended in file order.
void TPipeline::WriteVariantBlocks(std::FILE* stream) const
{
    std::int32_t n = 0;
    for (const TLoadVariant* variant : LoadVariants) {
        const char* name = variant->GetShortName(ShortNameLength);
        // The quotes let a name hold commas: SplitLine looks for the next comma only after the
        // closing quote. The blanks after the commas are trimmed there.
        FilePrintf(stream, "LOADVARIANT, %d, \"%s\"\n", ++n, name ? name : "");
    }
    n = 0;
    for (const TLoadCombination* combination : LoadCombinations) {
        const char* name = combination->GetShortName(ShortNameLength);
        FilePrintf(stream, "LOADCOMBINATION, %d, \"%s\",\n", ++n, name ? name : "");
        // One factor per line, in index order. No line tells how many there are; the END marks
        // where they stop.
        for (int i = 0; i < combination->GetFactorCount(); ++i)
            FilePrintf(stream, "KOEF,%G,\n", Real(combination->GetFactor(i)));
        FilePrintf(stream, "END\n");
    }
}

void TPipeline::WriteTHistoryBlocks(std::FILE* stream) const
{
    if (!HasTHistories(NormCode))
        return;
    std::int32_t n = 0;
    for (const TTHistory* history : THistories) {
        FilePrintf(stream, "THISTORY,%d\n", ++n);
        history->WriteDatRecords(stream);
        FilePrintf(stream, "END\n");
    }
}

void TPipeline::WriteMaterialBlocks(std::FILE* stream) const
{
    std::int32_t n = 0;
    for (const TMat* grade : Materials) {
        FilePrintf(stream, "MATERIAL,%d\n", ++n);
        grade->WriteDatRecords(stream);
        // Follows the END that closes the grade's own records. ReadMaterialBlock consumes this
        // second one too; left over, it would end the reading of the file.
        FilePrintf(stream, "END\n");
    }
}

void TPipeline::WriteGroundBlocks(std::FILE* stream) const
{
    std::int32_t n = 0;
    // No header or END is written here: the soil gets its number and puts out the block itself.
    for (const TGroundProps* soil : GroundPropsList)
        soil->WriteDatRecords(stream, ++n);
}

void TPipeline::WriteMSEBlocks(std::FILE* stream, const char* filePrefix) const
{
    std::int32_t n = 0;
    for (const TMSE* mse : UMSEList) {
        ++n;
        // Each used superelement's matrices go to a file beside the data file.
        std::string matrixPath;
        // The number is the position in the list, so the second used superelement with prefix
        // "dir/a" gets "dir/a.se2". Reordering the list changes which file belongs to which.
        FormatToString(matrixPath, "%s.se%d", filePrefix ? filePrefix : "", n);
        mse->WriteAccountRecord(stream, n, matrixPath.c_str());
    }
    // The second list is numbered from 1 again, and its records are given no matrix path.
    n = 0;
    for (const TMSE* mse : FMSEList)
        mse->WriteFormationRecord(stream, ++n);
}
