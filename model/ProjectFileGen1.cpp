// Project files of releases up to 200408, read only: the header of
// settings, the run records, the tee and anchor tables keyed by node
// number, the lists, and the upgrade steps after reading.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "LegacyFields.h"
#include "Node.h"
#include "OldProjectLayouts.h"
#include "Pipeline.h"
#include "ProjectFile.h"
#include "ProjectFileRecords.h"
#include "Support.h"
#include "SuperElement.h"
#include "Troinik.h"

namespace {
// Releases from which a part of the file is present. They are compared with the release of the
// file being read, so a changed value shifts the reading of all that follows.
constexpr int NormFieldRelease = 200205;
constexpr int TeeDetailRelease = 200304;
constexpr int HistoryListRelease = 200304;
constexpr int SoilListRelease = 200305;
constexpr int KeepSoilRelease = 200403;
constexpr int SkippedListRelease = 200406;
constexpr std::int64_t MinRunRecordSize = 200;
constexpr std::int64_t MinSkippedItemSize = 24;

// Columns come back as raw 32-bit words. The bits are copied, not converted: 0x3F800000 becomes
// 1.0.
float AsFloat(std::uint32_t word)
{
    float value = 0.0f;
    std::memcpy(&value, &word, 4);
    return value;
}

// A 2-byte length up to the field's size, then that many bytes. A text
// that fills the field keeps all its bytes in the file's order but loses
// the last one to the terminator, so nothing reads past the field.
void ReadText(CLegacyReader& in, char* field, std::size_t capacity)
{
    std::memset(field, 0, capacity);
    const std::int32_t length = ReadInt16(in);
    // The sign is tested before the cast, which would turn a negative length into a huge one. With
    // a capacity of 10 a length of 10 is read whole and its last byte zeroed; 11 is refused.
    if (length < 0 || std::size_t(length) > capacity)
        ThrowText("Ошибка при чтении файла!");
    in.Bytes(field, std::size_t(length));
    field[capacity - 1] = '\0';
}

// Calls that drop the result step over a field the model does not keep.
std::int32_t Short(CLegacyReader& in)
{
    return ReadInt16(in);
}

// The fields carry no names in the file, so the order and width of these reads are the format
// itself. Returns the number of runs, which stands in the middle of the header.
std::int32_t ReadHeader(TPipeline& p, CLegacyReader& in, int v)
{
    if (v >= NormFieldRelease)
        in.Int(p.NormCode);
    ReadText(in, p.IdentCode, IdentTextSize);
    ReadText(in, p.IdentObject, IdentTextSize);
    ReadText(in, p.IdentSystem, IdentTextSize);
    ReadText(in, p.IdentData, IdentTextSize);
    p.cForm = Short(in);
    p.EdIzmFreq = Short(in);
    in.Float(p.MinFre);
    in.Float(p.MaxFre);
    p.MetFre = Short(in);
    p.cBlock = Short(in);
    p.cFormIter = Short(in);
    in.Float(p.TolerFre);
    in.Float(p.Shift);
    Short(in);
    in.Float();
    Short(in);
    p.uStaSei = Short(in);
    p.SeiWordA = Short(in);
    p.cFormSei = Short(in);
    p.SeiWordB = Short(in);
    p.SeiWordC = Short(in);
    p.SeiWordD = Short(in);
    p.TypSumSpec = Short(in);
    p.SeiWordE = Short(in);
    p.SeiWordF = Short(in);
    p.NRVib = Short(in);
    p.VibWordA = Short(in);
    Short(in);
    p.cFormVib = Short(in);
    p.VibWordB = Short(in);
    p.uStaDyn = Short(in);
    p.DynWordA = Short(in);
    p.cFormDyn = Short(in);
    p.DynWordB = Short(in);
    const std::int32_t runs = ReadInt16Count(in, MinRunRecordSize);
    p.NRSta = Short(in);
    p.TypeTemp = Short(in);
    // ReadRuns depends on this value to tell which end nodes receive an anchor.
    p.cExtNode = Short(in);
    p.cItPoPr = Short(in);
    in.Float(p.KP);
    in.Float(p.CommonWordA);
    in.Float(p.CommonWordB);
    Short(in);
    p.uBokJePodv4 = Short(in);
    p.TypTre = Short(in);
    Short(in);
    p.cDopRe = Short(in);
    p.CommonWordD = Short(in);
    in.Float(p.CommonWordE);
    in.Float(p.CommonWordF);
    // Two columns of 2 bytes, hence 4 bytes an item. They are read only to move on to the run
    // records.
    const std::int32_t dropped = ReadInt16Count(in, 4);
    ReadGen1Columns(in, dropped, {2, 2});
    for (std::int32_t* value : {&p.cForm, &p.cFormSei, &p.cFormVib, &p.cFormDyn})
        LegacyIntToModel(*value);
    for (float* value : {&p.MinFre, &p.MaxFre, &p.Shift})
        LegacyFloatToModel(*value);
    return runs;
}

void ReadRuns(TPipeline& p, CLegacyReader& in, std::int32_t runs, int v)
{
    for (std::int32_t i = 1; i <= runs; ++i) {
        auto run = std::make_unique<TSuperElement>(&p);
        run->SetNumber(i);
        TSuperElement* kept = run.get();
        // The pipeline takes the run over before its record is read, so a failure below leaves no
        // run without an owner. The plain pointer stays usable for the rest of the step.
        p.AppendRun(run.release());
        if (!kept->ReadGen1(in.GetFile(), v))
            ThrowText("Ошибка при чтении данных участка");
        for (std::int32_t end : {kept->GetStartNode(), kept->GetEndNode()})
            if (end > p.cExtNode)
                p.GetOrCreateNode(end)->GetOrCreateMertvOpor();
    }
}

// For these five codes the type from the base columns stands; for other codes the detail columns
// replace it.
bool UsesSecondTeeType(std::int32_t norm)
{
    return norm != 0 && norm != 1 && norm != 2 && norm != 403 && norm != 404;
}

// The tables are stored column by column, so values are addressed as [column][tee]. A node number
// that occurs twice ends with the later tee, since the node's tee is reused.
void ReadTees(TPipeline& p, CLegacyReader& in, int v)
{
    const std::int32_t count = ReadInt16Count(in, 2);
    const auto keys = ReadGen1Columns(in, count, {2});
    const auto base = ReadGen1Columns(in, count, {2, 4, 4, 4, 4, 4, 4});
    std::vector<std::vector<std::uint32_t>> detail;
    if (v >= TeeDetailRelease)
        detail = ReadGen1Columns(in, count, {2, 4, 4, 4, 4, 4});
    for (std::size_t k = 0; k < std::size_t(count); ++k) {
        TTroinik tee;
        tee.SetPipeline(&p);
        tee.Type = static_cast<std::int32_t>(base[0][k]);
        tee.Dmag = AsFloat(base[1][k]);
        tee.Smag = AsFloat(base[2][k]);
        // The file's value includes Smag, so the wall is taken off and the rest held at zero: 12
        // with a wall of 10 gives 2, and 9 gives 0.
        tee.S1mag = std::max(AsFloat(base[3][k]) - tee.Smag, 0.0f);
        tee.Dst = AsFloat(base[4][k]);
        tee.Sst = AsFloat(base[5][k]);
        tee.S1st = std::max(AsFloat(base[6][k]) - tee.Sst, 0.0f);
        if (!detail.empty()) {
            // Detail columns start at a later release than NormCode in the header, so the code has
            // been read whenever this is reached.
            if (UsesSecondTeeType(p.NormCode))
                tee.Type = static_cast<std::int32_t>(detail[0][k]);
            // The stored length gains half the main diameter: 200 with Dmag 400 becomes 400.
            tee.Lst = AsFloat(detail[1][k]) + 0.5f * tee.Dmag;
            tee.Sn = AsFloat(detail[2][k]);
            tee.Bn = AsFloat(detail[3][k]);
            tee.NeckRin = tee.NeckRout = AsFloat(detail[4][k]);
            tee.Hb = AsFloat(detail[5][k]);
        }
        TNode* node = p.GetOrCreateNode(static_cast<std::int32_t>(keys[0][k]));
        node->GetOrCreateTroinik()->Assign(tee);
    }
}

// Items of that time that the model has no place for; only stepped over.
void SkipItems(CLegacyReader& in)
{
    const std::int32_t count = in.Count(MinSkippedItemSize);
    for (std::int32_t i = 0; i < count; ++i) {
        in.Skip(1);
        // Five optional blocks, each led by a word. A zero word means that its block is absent and
        // nothing more is skipped.
        for (std::size_t words : {14, 5, 6, 6, 1})
            if (in.Int() != 0)
                in.Skip(words);
    }
}

void ReadAnchors(TPipeline& p, CLegacyReader& in)
{
    const std::int32_t count = ReadInt16Count(in, 2);
    const auto keys = ReadGen1Columns(in, count, {2});
    const auto moves = ReadGen1Columns(in, count, {4, 4, 4, 4, 4, 4});
    for (std::size_t k = 0; k < std::size_t(count); ++k) {
        TMertvOpor* anchor = p.GetOrCreateNode(static_cast<std::int32_t>(keys[0][k]))->GetOrCreateMertvOpor();
        // Only the first displacement set is filled, so an anchor without one is refused before
        // At(0) is used.
        if (anchor->Displacements.GetCount() == 0)
            ThrowText("Нарушение дипазона");
        TSixValues& values = anchor->Displacements.At(0);
        for (std::size_t c = 0; c < 6; ++c)
            values.Values[c] = AsFloat(moves[c][k]);
    }
}
} // namespace

// p.Release must be set beforehand, as it selects the layout. A false answer can leave the
// pipeline partly filled.
bool ReadProjectGen1(TPipeline& p, std::FILE* file)
{
    const int v = p.Release;
    try {
        CCurrentPipelineScope scope(&p);
        CLegacyReader in(file);
        const std::int32_t runs = ReadHeader(p, in, v);
        ReadRuns(p, in, runs, v);
        ReadTees(p, in, v);
        // This list lies between tees and anchors; left unread, its bytes would be taken for the
        // anchor count.
        if (v >= SkippedListRelease)
            SkipItems(in);
        ReadAnchors(p, in);
        // A list that fails leaves the file misplaced: the file is refused.
        if (v >= HistoryListRelease && !ReadHistoryList(p, file, v))
            return false;
        if (v >= SoilListRelease && !ReadGroundPropsList(p, file, v))
            return false;
        // Soil elements of these releases are kept only under codes 3 and 4. This runs after the
        // soil list, which must be read in any case to be checked.
        if (v < KeepSoilRelease && p.NormCode != 3 && p.NormCode != 4)
            p.DeleteAllGroundElements();
        UpgradeFromRelease(p, v);
        // Clearing comes last, when the tables and upgrade steps can no longer ask for a node.
        p.RemoveUnusedNodes();
        p.DeleteBareNodes();
    } catch (const CTextError&) {
        return false;
    }
    return true;
}

bool ReadOldestProjectLayout(TPipeline& pipeline, std::FILE* file)
{
    return ReadProjectGen1(pipeline, file);
}
