/*
 * Constructing the object loads a static result set: the heads are read, file lengths are compared
 * with the model, joint loads are gathered, and only then is the model changed. Reads then go
 * through one path: an item number becomes a byte offset, the offset is checked against the open
 * file, and the records fill the run arrays. The stage lists, header words and per-group counts
 * set during loading drive both the length check and the offsets, so the two must use the same
 * layout. The rest deals with spring records, flange joint loads and the set's files on disk.
 */
#include "ResStac.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include <algorithm>
#include <cmath>
#include "BasePrug.h"
#include "Flanc.h"
#include "Cp1251.h"
#include "LoadVariant.h"
#include "Node.h"
#include "PipelineDoc.h"
#include "ResultFiles.h"
#include "Section.h"
#include "Segment.h"
#include "SegmentLoad.h"
#include "ShapeRevision.h"
#include "StageTables.h"
#include "SuperElement.h"
#include "Support.h"
#include "TextError.h"

namespace {

// Offsets are formed in 128 bits: the factors come from the file and from
// the model, and their products must not wrap before they are compared
// with the file's length.
using TWide = __int128;

std::string BaseOf(const TPipelineDoc* document)
{
    return document != nullptr ? document->GetFolder() + document->GetName() : std::string();
}


} // namespace

TResStac::TResStac(TPipelineDoc* document) : TResStac(BaseOf(document), document)
{
}

// Reading happens inside the constructor, so a finished object is either loaded or refused;
// callers have to ask which, since a bad file is reported through Refuse and not by an exception.
TResStac::TResStac(std::string basePath, TPipelineDoc* document)
    : TResAsStac(document), BasePath(std::move(basePath))
{
    SetAnalysisKind(1, "СТАЦ");
    Load();
}

// The new object reads the files again from the same base path; it shares no arrays or open files
// with this one.
TResAsStac* TResStac::CreateNew() const
{
    return new TResStac(BasePath, Document);
}

// Steps run from harmless to lasting: checks first, then collecting joint loads, then the spring
// data, and the joints last. Moving a model write ahead of a check would leave a refused set's
// values in the model.
void TResStac::Load()
{
    // Nothing of a set that fails its checks reaches the model's springs.
    if (ReadMainHead() && ReadLoadHead()) {
        // The length check multiplies by the per-group counts, so they must be made first.
        CountItems();
        CheckFileSizes();
    }
    if (IsRefused()) {
        // Counted again because totals made for the length check would otherwise outlive a refusal
        // and no longer fit the stage lists.
        CountItems();
        CloseFiles();
        return;
    }
    // The joints' loads are found before the model takes anything of the
    // set: a segment without load records refuses the set, model untouched.
    TFlangeUpdates flanges;
    // The error is caught here because it would otherwise leave through the constructor; it
    // becomes an ordinary refusal carrying the same text.
    try {
        flanges = CollectFlangeUpdates();
    } catch (const CTextError& error) {
        Refuse(BasePath, ".rsta", error.Text().c_str());
        CountItems();
        CloseFiles();
        return;
    }
    // This file is optional: neither its absence nor a failed open refuses the set.
    const std::string protocol = FindFileNoCase(BasePath + ".prtc");
    if (!protocol.empty())
        ThirdFile.Open(protocol.c_str());
    TPipeline* pipeline = GetPipeline();
    if (pipeline != nullptr) {
        pipeline->InitSpringResults();
        // The spring file is tried only under these norms. A missing one is accepted, while one
        // that fails to read refuses the set before any joint is given its loads.
        if (pipeline->IsNRSta1or10() || pipeline->IsNRSta8or12()) {
            const std::string springs = FindFileNoCase(BasePath + ".apu");
            std::string error;
            if (!springs.empty() && !pipeline->ReadSpringResults(springs.c_str(), &error)) {
                Refuse(BasePath, ".apu", error.c_str());
                CountItems();
                CloseFiles();
                return;
            }
        }
    }
    UpdateFlangeLoads(flanges);
    // Under norm 2 with a temperature type the solver writes the operating
    // stage of the force list with the code of the other load state.
    if (pipeline != nullptr && pipeline->NormCode == 2 && pipeline->TypeTemp != 0)
        for (std::int32_t& code : ForceStages)
            if (code == 6) {
                // Only the first 6 is changed, and only in memory. The counts and the length check
                // above were made with the codes as they stand in the file.
                code = 2;
                break;
            }
}

// The head, the three stage counts and their code arrays, each checked
// against what the file still holds. A missing file gives a set without
// items; one that is there and fails is refused.
bool TResStac::ReadMainHead()
{
    const char* const ReadError = "Ошибка при чтении файла!";
    const std::string path = FindFileNoCase(BasePath + ".rsta");
    if (path.empty())
        return true;
    if (!OpenMainFile(BasePath, ".rsta")) {
        Refuse(BasePath, ".rsta", ReadError);
        return false;
    }
    // The words are set aside and the member emptied, so a head that fails below leaves no header
    // words behind; they are put back once the code arrays are read.
    const std::vector<std::int32_t> words = HeaderWords;
    HeaderWords.clear();
    bool ok = words.size() >= 3;
    std::int64_t total = 0;
    // The sum is kept in 64 bits, as a few large 32-bit words would overflow. All words count,
    // including those past the third, whose arrays also lie in the file.
    for (const std::int32_t word : words) {
        ok = ok && word >= 0;
        total += word;
    }
    // Tested before any array is read, so a damaged count cannot ask for a huge allocation. Words
    // 4, 3 and 5 need 12 codes: with 47 bytes left, 47 / 4 = 11 and the head is refused.
    ok = ok && total <= MainFile.GetRemaining() / 4;
    std::vector<std::int32_t> lists[3];
    for (int k = 0; ok && k < 3; ++k)
        ok = MainFile.ReadInt32s(lists[k], words[static_cast<std::size_t>(k)]);
    if (!ok) {
        Refuse(BasePath, ".rsta", ReadError);
        return false;
    }
    // All words are kept, not just the three used, because the skipped arrays still shift the
    // first item's offset.
    HeaderWords = words;
    DisplacementStages = std::move(lists[0]);
    ForceStages = std::move(lists[1]);
    StressStages = std::move(lists[2]);
    // Groups number variants plus combinations: 3 variants and 2 combinations give 5, of which
    // group 0 is the base block.
    GroupCount = VariantCount() + CombinationCount();
    return true;
}

// On success the file stays open, which is what ReadSupportLoads tests later. The stage codes are
// stored only after the whole head has been read.
bool TResStac::ReadLoadHead()
{
    const std::string path = FindFileNoCase(BasePath + ".lsta");
    if (path.empty())
        return true;
    std::int32_t release = 0;
    std::int32_t count = 0;
    std::vector<std::int32_t> codes;
    if (!SecondFile.Open(path.c_str()) || !SecondFile.ReadInt32(release) || !SecondFile.ReadInt32(count) ||
        !SecondFile.ReadInt32s(codes, count)) {
        SecondFile.Close();
        Refuse(BasePath, ".lsta", "Ошибка при чтении файла!");
        return false;
    }
    SupportLoadStages = std::move(codes);
    return true;
}

// Every item of every group fills its file exactly: a file that ends
// early, goes on past its last item, or was written for a model of another
// size is refused.
void TResStac::CheckFileSizes()
{
    const auto check = [this](const TResultFile& file, const char* extension, TWide expected) {
        // A file that is not open passes, since a set may lack either file.
        if (!file.IsOpen() || expected == file.GetLength())
            return true;
        char reason[200];
        std::snprintf(reason, sizeof reason, "Ошибка в файле результатов: длина файла %lld байт, по модели %lld байт",
                      static_cast<long long>(file.GetLength()),
                      expected > INT64_MAX ? -1LL : static_cast<long long>(expected));
        Refuse(BasePath, extension, reason);
        return false;
    };
    const TWide extra = ExtraGroups();
    // Counted in 4-byte words: release and word count, then each header word with its own array.
    // Words 4, 3 and 5 give 2 + 5 + 4 + 6 = 17 words, or 68 bytes. ItemOffset repeats this sum and
    // must change with it.
    TWide head = 2;
    for (const std::int32_t word : HeaderWords)
        head += 1 + static_cast<TWide>(word);
    const TWide sizes[3] = {24 * static_cast<TWide>(PointTotal), 48 * static_cast<TWide>(ElementTotal),
                            16 * static_cast<TWide>(ElementTotal) + 8 * static_cast<TWide>(Tees.size())};
    const TWide counts[3] = {static_cast<TWide>(DisplacementStages.size()), static_cast<TWide>(ForceStages.size()),
                             static_cast<TWide>(StressStages.size())};
    const TWide perGroup[3] = {DisplacementItemsPerGroup, ForceItemsPerGroup, StressItemsPerGroup};
    TWide main = 4 * head;
    for (int k = 0; k < 3; ++k)
        main += (counts[k] + extra * perGroup[k]) * sizes[k];
    // One failed length is enough to refuse the set, so the load file is not checked after it.
    if (!check(MainFile, ".rsta", main))
        return;
    TWide records = static_cast<TWide>(NodeSupports.size());
    for (const TRunResult& run : RunResults)
        records += static_cast<TWide>(run.Supports.size());
    const TWide stages = static_cast<TWide>(SupportLoadStages.size());
    // With 3 stages, 2 extra groups, 1 marked stage and 10 records: 8 + 12 + (3 + 2) * 240 = 1220
    // bytes.
    check(SecondFile, ".lsta", 8 + 4 * stages + (stages + extra * LoadItemsPerGroup) * 24 * records);
}

// Without a model one variant is assumed, so the set consists of group 0 alone.
std::int32_t TResStac::VariantCount() const
{
    return Pipeline != nullptr ? Pipeline->LoadVariants.GetCount() : 1;
}

std::int32_t TResStac::CombinationCount() const
{
    return Pipeline != nullptr ? Pipeline->LoadCombinations.GetCount() : 0;
}

std::int32_t TResStac::ExtraGroups() const
{
    // Group 0 is not an extra group. A model with neither variants nor combinations would give -1,
    // which is raised to 0 so that no size turns negative.
    const std::int32_t groups = VariantCount() + CombinationCount() - 1;
    return groups > 0 ? groups : 0;
}

void TResStac::CountItems()
{
    // The order of both tables follows TStaticItemKind, because the loop index is cast to that
    // type.
    std::int32_t* perGroup[] = {&DisplacementItemsPerGroup, &ForceItemsPerGroup, &StressItemsPerGroup,
                                &LoadItemsPerGroup};
    std::int32_t* totals[] = {&DisplacementItemTotal, &ForceItemTotal, &StressItemTotal, &LoadItemTotal};
    for (int k = 0; k < 4; ++k) {
        const auto kind = static_cast<TStaticItemKind>(k);
        const std::vector<std::int32_t>& codes = StagesOf(kind);
        const int n = static_cast<int>(codes.size());
        std::int32_t marked = 0;
        // Only the stress count depends on the design norm; the other kinds are judged by their
        // stage codes alone.
        switch (kind) {
        case DisplacementItems: marked = CountPerVariantDisplacementStages(codes.data(), n); break;
        case ForceItems: marked = CountPerVariantForceStages(codes.data(), n); break;
        case StressItems: marked = CountPerVariantStressStages(GetNorm(), codes.data(), n); break;
        default: marked = CountPerVariantSupportLoadStages(codes.data(), n); break;
        }
        *perGroup[k] = marked;
        // Group 0 holds every stage, each further group only the marked ones: 6 stages, 2 marked
        // and 4 extra groups give 6 + 4 * 2 = 14. The sum is formed in 64 bits and capped at
        // INT32_MAX.
        const std::int64_t total = static_cast<std::int64_t>(StagesOf(kind).size()) +
                                   static_cast<std::int64_t>(ExtraGroups()) * marked;
        *totals[k] = total > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(total);
    }
}

// --- reading items ---

std::int64_t TResStac::ItemOffset(TStaticItemKind kind, std::int32_t item) const
{
    if (item < 0 || item >= ItemCount(kind))
        return -1;
    // Load items have a file to themselves and are all the same size, so the group does not matter
    // and the item number is simply multiplied.
    if (kind == LoadItems) {
        TWide records = static_cast<TWide>(NodeSupports.size());
        for (const TRunResult& run : RunResults)
            records += static_cast<TWide>(run.Supports.size());
        const TWide at = 8 + 4 * static_cast<TWide>(SupportLoadStages.size()) + 24 * records * item;
        return at > INT64_MAX ? -1 : static_cast<std::int64_t>(at);
    }
    TWide head = 2;
    for (const std::int32_t word : HeaderWords)
        head += 1 + static_cast<TWide>(word);
    head *= 4;
    const TWide sizes[3] = {24 * static_cast<TWide>(PointTotal), 48 * static_cast<TWide>(ElementTotal),
                            16 * static_cast<TWide>(ElementTotal) + 8 * static_cast<TWide>(Tees.size())};
    const TWide counts[3] = {static_cast<TWide>(DisplacementStages.size()), static_cast<TWide>(ForceStages.size()),
                             static_cast<TWide>(StressStages.size())};
    const TWide perGroup[3] = {DisplacementItemsPerGroup, ForceItemsPerGroup, StressItemsPerGroup};
    TWide at = head;
    // An item below the stage count lies in the base block, behind all items of the earlier kinds.
    if (item < counts[kind]) {
        for (int k = 0; k < kind; ++k)
            at += counts[k] * sizes[k];
        at += item * sizes[kind];
    } else {
        for (int k = 0; k < 3; ++k)
            at += counts[k] * sizes[k];
        TWide group = 0;
        for (int k = 0; k < 3; ++k)
            group += perGroup[k] * sizes[k];
        // With 5 stress stages and 2 marked, stress item 8 gives g = 3 / 2 = 1 and j = 3 % 2 = 1:
        // the second stress item of the second extra group. The offset skips the base block, one
        // whole group, that group's displacement and force items, and one stress item. A kind
        // without marked stages gets no items past its stage list from CountItems, so the divisor
        // is not 0 for a counted item.
        const TWide g = (item - counts[kind]) / perGroup[kind];
        const TWide j = (item - counts[kind]) % perGroup[kind];
        at += g * group;
        for (int k = 0; k < kind; ++k)
            at += perGroup[k] * sizes[k];
        at += j * sizes[kind];
    }
    return at > INT64_MAX ? -1 : static_cast<std::int64_t>(at);
}

// Guards against filling arrays laid out for a model that has since changed; one run that no
// longer matches is enough to stop the read.
bool TResStac::ShapeMatches(bool withSupports) const
{
    for (const TRunResult& run : RunResults)
        if (!run.MatchesRun(withSupports))
            return false;
    return true;
}

bool TResStac::SeekMainItem(TStaticItemKind kind, std::int32_t item, std::int64_t size)
{
    const std::int64_t at = ItemOffset(kind, item);
    // The size is subtracted from the length instead of being added to the offset, so a large
    // offset cannot overflow. An item larger than the file makes the right side negative and fails
    // too.
    if (at < 0 || !MainFile.IsOpen() || at > MainFile.GetLength() - size || !ShapeMatches(false))
        return false;
    MainFile.Seek(at);
    return true;
}

bool TResStac::ReadDisplacements(const TResultSelector& item)
{
    // The count is widened before multiplying, so the product is formed in 64 bits.
    if (!SeekMainItem(DisplacementItems, item.Item, 24 * std::int64_t{PointTotal}))
        return false;
    return ReadRunPoints(false);
}

bool TResStac::ReadForces(const TResultSelector& item)
{
    return ReadForceItem(item.Item);
}

bool TResStac::ReadForceItem(std::int32_t item)
{
    if (!SeekMainItem(ForceItems, item, 48 * std::int64_t{ElementTotal}))
        return false;
    return ReadRunForces();
}

bool TResStac::ReadStresses(const TResultSelector& item)
{
    const std::int64_t size = 16 * std::int64_t{ElementTotal} + 8 * static_cast<std::int64_t>(Tees.size());
    if (!SeekMainItem(StressItems, item.Item, size))
        return false;
    return ReadRunAndTeeStresses();
}

bool TResStac::ReadSupportLoads(const TResultSelector& item)
{
    if (!SecondFile.IsOpen())
        return false;
    if (!ReadSupportRecords(SecondFile, ItemOffset(LoadItems, item.Item)))
        return false;
    // The solver gives a spring's vertical load with the opposite sign.
    ListSpringRecords();
    // The sign is turned in place, once per successful read; turning it again without a new read
    // would restore the solver's sign.
    for (const auto& [run, k] : SpringRecords)
        RunResults[run].Supports[k].Loads[2] = -RunResults[run].Supports[k].Loads[2];
    for (const std::uint32_t k : SpringNodeRecords)
        NodeSupports[k].Loads[2] = -NodeSupports[k].Loads[2];
    return true;
}

// Walking all supports is costly for each item read, so the indices are kept until the shape
// revision changes. They are positions in RunResults and NodeSupports, valid only for the model
// they were listed from.
void TResStac::ListSpringRecords()
{
    const std::uint64_t revision = GetShapeRevision();
    if (SpringsListedAt == revision)
        return;
    SpringRecords.clear();
    SpringNodeRecords.clear();
    for (std::size_t r = 0; r < RunResults.size(); ++r) {
        const TRunResult& run = RunResults[r];
        if (run.Run == nullptr)
            continue;
        int cursor = RunValueNotGiven;
        std::size_t k = 0;
        while (TSupport* support = run.Run->NextSupport(&cursor)) {
            if (dynamic_cast<TBasePrug*>(support) != nullptr && k < run.Supports.size())
                SpringRecords.emplace_back(static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(k));
            // Counts every support, spring or not, because a record's index is the support's place
            // in the run's order.
            ++k;
        }
    }
    TPipeline* pipeline = GetPipeline();
    for (std::size_t k = 0; pipeline != nullptr && k < SupportNodeNumbers.size() && k < NodeSupports.size(); ++k) {
        const TNode* node = pipeline->FindNode(SupportNodeNumbers[k]);
        if (node == nullptr)
            continue;
        // The first support among the node's elements decides whether the node's record is a
        // spring's; later ones are not looked at.
        for (TElement* element : node->Elements)
            if (dynamic_cast<TSupport*>(element) != nullptr) {
                if (dynamic_cast<TBasePrug*>(element) != nullptr)
                    SpringNodeRecords.push_back(static_cast<std::uint32_t>(k));
                break;
            }
    }
    SpringsListedAt = revision;
}

// --- the files of the set ---

// The set's files in their order, then the bare base name (a solver work
// file).
void TResStac::DeleteResultFiles(const std::string& basePath)
{
    for (const char* const* extension = GetResultFileExtensions(1); *extension != nullptr; ++extension)
        RemoveResultFile(basePath + *extension);
    RemoveResultFile(basePath);
}

// Missing files are skipped and a file is never copied onto itself.
void TResStac::CopyResultFiles(const std::string& oldBasePath, const std::string& newBasePath)
{
    ::CopyResultFiles(1, oldBasePath, newBasePath);
}

void TResStac::DeleteOwnResultFiles()
{
    // The document's present folder and name take precedence over the path given at construction,
    // so after a rename the files under the new name are deleted.
    const std::string base = Document != nullptr ? BaseOf(Document) : BasePath;
    // Closed first, as some systems do not remove a file that is still open.
    CloseFiles();
    DeleteResultFiles(base);
}

bool TResStac::ReadFlangeForceItem()
{
    const TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr)
        return false;
    // The code sought depends on the temperature type. The stage index serves directly as an item
    // number, because group 0 holds one item per stage in list order.
    const std::int32_t stage = FindForceStage(pipeline->TypeTemp != 0 ? 7 : 2);
    return stage >= 0 && ReadForceItem(stage);
}

namespace {
// Keeps the value of the larger magnitude, with its sign; a tie keeps the
// value already there.
void KeepLarger(float& kept, float value)
{
    if (std::fabs(value) > std::fabs(kept))
        kept = value;
}
} // namespace

TResStac::TFlangeJointLoads TResStac::CollectFlangeJointLoads(TSection* section) const
{
    TFlangeJointLoads loads;
    TSixValues records[2];
    if (CollectSectionForces(section, true, records, 2) == 2) {
        loads.HasMoments = true;
        for (const TSixValues& r : records) {
            // Bending combines two moment components: 3 and 4 give 5. Bending and torsion are
            // maximised separately, so they may come from different ends of the joint.
            loads.Bending = std::max(loads.Bending, std::sqrt(r.Values[3] * r.Values[3] + r.Values[4] * r.Values[4]));
            loads.Torsion = std::max(loads.Torsion, std::fabs(r.Values[5]));
        }
    }
    CollectOperatingLoads(section, loads);
    return loads;
}

void TResStac::CollectOperatingLoads(TSection* section, TFlangeJointLoads& loads)
{
    std::vector<TSegment*> owners;
    section->CollectOwningSegments(owners);
    // Each value is chosen on its own, so P, T and Tx may come from different segments.
    // Temperatures of 30 and -40 leave -40.
    for (const TSegment* segment : owners) {
        if (segment == nullptr)
            continue;
        const TSegmentLoad& load = FirstLoad(*segment);
        KeepLarger(loads.P, load.P);
        KeepLarger(loads.T, load.Tr);
        KeepLarger(loads.Tx, load.Tx);
    }
}

TResStac::TFlangeUpdates TResStac::CollectFlangeUpdates()
{
    TFlangeUpdates updates;
    TPipeline* pipeline = GetPipeline();
    if (pipeline == nullptr || pipeline->NormCode != 8)
        return updates;
    // One read serves all joints, and it replaces whatever forces the run arrays held.
    const bool forces = ReadFlangeForceItem();
    for (TSuperElement* run : pipeline->GetRuns())
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i) {
            TSection* section = run->GetSection(i);
            for (TElement* element : section->Elements) {
                auto* joint = dynamic_cast<TFlanc*>(element);
                // Load mode 0 ("Авто") only; mode 1 holds the user's loads.
                if (joint == nullptr || joint->FlancRd == 0 || joint->Connection.Int(4) != 0)
                    continue;
                TFlangeJointLoads loads;
                if (forces) {
                    loads = CollectFlangeJointLoads(section);
                } else {
                    // No operating force stage in the set: the moments are 0,
                    // never those of an earlier set.
                    TSixValues records[2];
                    // Only the number of records matters here; their values are dropped. With two
                    // records the zero moments are later written to the joint, otherwise its old
                    // moments stay.
                    loads.HasMoments = CollectSectionForces(section, true, records, 2) == 2;
                    CollectOperatingLoads(section, loads);
                }
                updates.emplace_back(joint, loads);
            }
        }
    return updates;
}

// Moments are written only when both force records were found, whereas P, T and Tx are always
// replaced, even by zeros.
void TResStac::UpdateFlangeLoads(const TFlangeUpdates& updates)
{
    for (const auto& [joint, loads] : updates) {
        if (loads.HasMoments) {
            joint->Loads.V.SetReal(2, loads.Bending);
            joint->Loads.V.SetReal(3, loads.Torsion);
        }
        joint->Loads.V.SetReal(1, loads.P);
        joint->Connection.SetReal(6, loads.T);
        joint->Connection.SetReal(7, loads.Tx);
    }
}
