/*
 * Gives access to seismic results: finds displacement, velocity, acceleration, force and stress
 * records in the main file, support loads in a second one, and builds the captions for them. The
 * constructor opens the files, and ReadDescriptors checks that the counts in the header account
 * for the main file to the last byte. A selector's Group names an action and its Item a step; a
 * Group at or past ActionCount selects maxima. GetRecordOffset turns a selector into a byte
 * offset, or -1 where nothing is stored, and the Read methods hand that offset to the base class.
 */
#include "ResSeism.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "PipelineDoc.h"
#include "ResFreq.h"
#include "ResultFiles.h"
#include "ResultGlobals.h"
#include "SeismAffect.h"

namespace {
// From this release a descriptor has 16 words and the global one 6.
constexpr std::int32_t VelocityRelease = 202505;

std::string BaseOf(const TPipelineDoc* document)
{
    return document != nullptr ? document->GetFolder() + document->GetName() : std::string();
}

bool ReadIntAt(const TResultFile& file, std::int64_t offset, std::int32_t& value)
{
    unsigned char bytes[4];
    if (!file.ReadAt(offset, bytes, sizeof bytes))
        return false;
    value = DecodeInt32(bytes);
    return true;
}

// Within a step a kind of result is either there once or not at all, so a count acts here as a yes
// or no: 10 and 1 both give one record.
std::int64_t Present(std::int32_t word, std::int64_t size)
{
    return word != 0 ? size : 0;
}

const char* const ResidualNames[3] = {"Отброшенные частоты по X", "Отброшенные частоты по Y",
                                      "Отброшенные частоты по Z"};
} // namespace

TResSeism::TResSeism(TPipelineDoc* document) : TResSeism(BaseOf(document), document) {}

TResSeism::TResSeism(std::string basePath, TPipelineDoc* document)
    : TResAsStac(document), BasePath(std::move(basePath))
{
    SetAnalysisKind(3, "СЕЙСМ");
    // Sets the listed sections, their step counts and Version when the file is found and its
    // counts fit; a failure here is not reported and does not stop the main file from being
    // opened.
    ReadListedSections();
    const bool opened = OpenMainFile(BasePath, ".rsei");
    // Two cases are reported: the file opened but its descriptors do not fit, or it exists and
    // could not be opened. A file that is absent just leaves no actions.
    if ((opened && !ReadDescriptors()) || (!opened && !FindFileNoCase(BasePath + ".rsei").empty())) {
        Refuse(BasePath, ".rsei", "Ошибка при чтении файла!");
        // ReadDescriptors stores the actions before its last checks, so they have to be dropped
        // again here; with ActionCount at 0 no step of a refused file can be selected.
        ActionCount = 0;
        Actions.clear();
        Global = {};
    }
    const std::string loads = FindFileNoCase(BasePath + ".lsei");
    // The number of support load sets is the second word of the file, and the sets follow it from
    // byte 8. If the word cannot be read the count is 0, so ReadSupportLoads refuses every set.
    if (!loads.empty() && SecondFile.Open(loads.c_str()) && !ReadIntAt(SecondFile, 4, SupportLoadSetCount))
        SupportLoadSetCount = 0;
    const std::string protocol = FindFileNoCase(BasePath + ".prts");
    if (!protocol.empty())
        ThirdFile.Open(protocol.c_str());
}

void TResSeism::ReadListedSections()
{
    const std::string path = FindFileNoCase(BasePath + ".smlf");
    if (path.empty() || !ListedFile.Open(path.c_str()))
        return;
    std::int32_t version = 0, m = 0, actions = 0;
    std::vector<std::int32_t> runs, points, steps;
    ListedFile.Seek(0);
    if (!ListedFile.ReadInt32(version) || !ListedFile.ReadInt32(m) || !ListedFile.ReadInt32(actions) ||
        !ListedFile.ReadInt32s(runs, m) || !ListedFile.ReadInt32s(points, m) || !ListedFile.ReadInt32s(steps, actions))
        return;
    // Every step's records must lie inside the file; summed wide, as many
    // large counts times many sections overflow 64 bits.
    using TWide = __int128;
    TWide records = 0;
    for (const std::int32_t count : steps) {
        if (count < 0)
            return;
        records += count;
    }
    // Each step has a 48-byte record per listed section: 4 sections and actions of 10 and 5 steps
    // need 15 * 4 * 48 = 2880 bytes after the tables. The members are set only after this check
    // has passed.
    if (records * m * 48 > TWide{ListedFile.GetRemaining()})
        return;
    Version = version;
    ListedSections.resize(runs.size());
    // Packs the run into the upper 16 bits and the point, counted from 0, into the lower ones: run
    // 2, point 5 becomes 0x00020004. The work is done unsigned, and the mask keeps a point of 0
    // from spilling into the run's half.
    for (std::size_t i = 0; i < runs.size(); ++i)
        ListedSections[i] = static_cast<std::int32_t>((static_cast<std::uint32_t>(runs[i]) << 16) |
                                                      ((static_cast<std::uint32_t>(points[i]) - 1u) & 0xFFFFu));
    ListedStepCounts = std::move(steps);
}

// Decodes the header words into one descriptor per action and one for the global maximum, then
// proves the layout against the file length. Needs HeaderWords and the model totals to be in
// place, so the constructor calls it only after OpenMainFile has succeeded.
bool TResSeism::ReadDescriptors()
{
    const std::vector<std::int32_t>& words = HeaderWords;
    if (words.size() < 3 || words[0] < 0 || words[1] < 0 || words[2] < 0)
        return false;
    const bool wide = Version >= VelocityRelease;
    const std::int64_t n = words[2];
    // Three counts, then the action descriptors, then the global one: 3 actions need 3 + 36 + 4 =
    // 43 words in the older layout and 3 + 48 + 6 = 57 in the wide one. Checked before the vector
    // is sized, so a damaged count can neither cause a huge allocation nor let next() run past the
    // words.
    const std::int64_t needed = 3 + (wide ? 16 : 12) * n + (wide ? 6 : 4);
    if (static_cast<std::int64_t>(words.size()) < needed)
        return false;
    std::size_t at = 3;
    const auto next = [&]() { return words[at++]; };
    // The older layout has no words for velocity and acceleration. They become 0, which every
    // later calculation takes as not stored, so both layouts share the code from here on.
    const auto nextIfWide = [&]() { return wide ? words[at++] : 0; };
    std::vector<TSeismDescriptor> actions(static_cast<std::size_t>(n));
    for (TSeismDescriptor& d : actions) {
        d.Displacement = next();
        d.Velocity = nextIfWide();
        d.Acceleration = nextIfWide();
        d.Force = next();
        for (std::int32_t& stress : d.Stress)
            stress = next();
        d.MaxDisplacement = next();
        d.MaxVelocity = nextIfWide();
        d.MaxAcceleration = nextIfWide();
        d.MaxForce = next();
        d.MaxStress1 = next();
        d.MaxStress2 = next();
    }
    TSeismDescriptor global;
    global.MaxDisplacement = next();
    global.MaxVelocity = nextIfWide();
    global.MaxAcceleration = nextIfWide();
    global.MaxForce = next();
    global.MaxStress1 = next();
    global.MaxStress2 = next();
    // A negative count would shorten a block and could still let the total length come out right,
    // so each word is checked by itself.
    for (const TSeismDescriptor& d : actions) {
        const std::int32_t* first = &d.Displacement;
        for (const std::int32_t* w = first; w <= &d.MaxStress2; ++w)
            if (*w < 0)
                return false;
    }
    for (const std::int32_t* w = &global.MaxDisplacement; w <= &global.MaxStress2; ++w)
        if (*w < 0)
            return false;
    // Stored before the size check because GetStepCount, used below, reads Actions and
    // ActionCount. On a false return the caller clears the actions again.
    LeadingDisplacementSets = words[0];
    LeadingForceSets = words[1];
    ActionCount = static_cast<std::int32_t>(n);
    Actions = std::move(actions);
    Global = global;
    // Every block, the global maximum included, and every step inside the
    // file, summed wide so that no count overflows; within the file every
    // offset then fits.
    using TWide = __int128;
    // Record sizes for the whole model: 10 points, 9 elements and 1 tee give 240, 432 and 152
    // bytes. The stress size repeats StressRecord, and block below repeats BlockSize, in wider
    // arithmetic; a change of layout has to be made in both places.
    const TWide point = 24 * TWide{PointTotal};
    const TWide element = 48 * TWide{ElementTotal};
    const TWide stress = 16 * TWide{ElementTotal} + 8 * static_cast<TWide>(Tees.size());
    const auto block = [&](const TSeismDescriptor& d) {
        TWide stresses = TWide{d.MaxStress1} + d.MaxStress2;
        for (const std::int32_t k : d.Stress)
            stresses += k;
        return (TWide{d.Displacement} + d.Velocity + d.Acceleration + d.MaxDisplacement + d.MaxVelocity +
                d.MaxAcceleration) * point +
               (TWide{d.Force} + d.MaxForce) * element + stresses * stress;
    };
    const TWide length = MainFile.GetLength();
    TWide end = 8 + 4 * static_cast<TWide>(words.size()) + TWide{words[0]} * point + TWide{words[1]} * element;
    for (std::int32_t a = 0; a < ActionCount; ++a) {
        const TSeismDescriptor& d = Actions[static_cast<std::size_t>(a)];
        // Steps whose records take no byte (a model without result points)
        // are bounded by nothing in the file.
        if (GetStepCount(a) > 0 && StepSize(d) == 0)
            return false;
        // Every step is taken to hold each kind that is present, so the counts must bear that out.
        // With the sizes above, 10 displacement and 4 force sets without maxima mean 10 * 672 =
        // 6720 bytes, while the block holds 2400 + 1728 = 4128, and the file is refused.
        if (TWide{GetStepCount(a)} * StepSize(d) > block(d))
            return false;
        end += block(d);
    }
    // Nothing follows the global maximum.
    return end + block(Global) == length;
}

std::int64_t TResSeism::StressRecord() const
{
    return 16 * std::int64_t{ElementTotal} + 8 * static_cast<std::int64_t>(Tees.size());
}

// Length of one step, with one record for each kind whose count is not 0. GetRecordOffset
// multiplies it by the step index, which works because all steps of an action are the same length.
std::int64_t TResSeism::StepSize(const TSeismDescriptor& d) const
{
    std::int64_t size = Present(d.Displacement, PointRecord()) + Present(d.Velocity, PointRecord()) +
                        Present(d.Acceleration, PointRecord()) + Present(d.Force, ElementRecord());
    for (const std::int32_t stress : d.Stress)
        size += Present(stress, StressRecord());
    return size;
}

// Length of all steps of an action, from the counts themselves. The maxima of the action begin
// right after it.
std::int64_t TResSeism::StepsPartSize(const TSeismDescriptor& d) const
{
    std::int64_t stresses = 0;
    for (const std::int32_t stress : d.Stress)
        stresses += stress;
    return (std::int64_t{d.Displacement} + d.Velocity + d.Acceleration) * PointRecord() +
           std::int64_t{d.Force} * ElementRecord() + stresses * StressRecord();
}

std::int64_t TResSeism::BlockSize(const TSeismDescriptor& d) const
{
    return StepsPartSize(d) +
           (std::int64_t{d.MaxDisplacement} + d.MaxVelocity + d.MaxAcceleration) * PointRecord() +
           std::int64_t{d.MaxForce} * ElementRecord() + (std::int64_t{d.MaxStress1} + d.MaxStress2) * StressRecord();
}

// Adds up the header, the leading sets and the blocks of the actions before this one. Passing
// ActionCount gives the end of the last action, which is where the global maximum starts.
std::int64_t TResSeism::ActionStart(std::int32_t action) const
{
    std::int64_t at = 8 + 4 * static_cast<std::int64_t>(HeaderWords.size()) +
                      std::int64_t{LeadingDisplacementSets} * PointRecord() +
                      std::int64_t{LeadingForceSets} * ElementRecord();
    for (std::int32_t a = 0; a < action && a < ActionCount; ++a)
        at += BlockSize(Actions[static_cast<std::size_t>(a)]);
    return at;
}

// The largest count of all kinds is the number of steps. An index outside the actions gives 0, so
// callers need no check of their own.
std::int32_t TResSeism::GetStepCount(std::int32_t action) const
{
    if (action < 0 || action >= ActionCount)
        return 0;
    const TSeismDescriptor& d = Actions[static_cast<std::size_t>(action)];
    std::int32_t steps = std::max({d.Displacement, d.Velocity, d.Acceleration, d.Force});
    for (const std::int32_t stress : d.Stress)
        steps = std::max(steps, stress);
    return steps;
}

// Offset of a maximum within its block's maxima, or -1 when its count is 0. They lie in the order
// displacement, velocity, acceleration, force, first and second stress. The kind is used as an
// index here and in GetRecordOffset, so the enumeration must keep that order. With one 240-byte
// displacement and one 432-byte force maximum, forces are at 240 and the first stress at 672.
std::int64_t TResSeism::MaximumOffset(TSeismRecordKind kind, const TSeismDescriptor& d, std::int32_t sub) const
{
    const std::int32_t points[3] = {d.MaxDisplacement, d.MaxVelocity, d.MaxAcceleration};
    std::int64_t at = 0;
    for (int k = 0; k < std::min<int>(kind, 3); ++k)
        at += points[k] * PointRecord();
    if (kind < SeismForces)
        return points[kind] != 0 ? at : -1;
    if (kind == SeismForces)
        return d.MaxForce != 0 ? at : -1;
    at += d.MaxForce * ElementRecord();
    // Sub 2 picks the second stress maximum, which lies behind all sets of the first; any other
    // Sub picks the first.
    if (sub == 2)
        return d.MaxStress2 != 0 ? at + d.MaxStress1 * StressRecord() : -1;
    return d.MaxStress1 != 0 ? at : -1;
}

std::int64_t TResSeism::GetRecordOffset(TSeismRecordKind kind, const TResultSelector& item) const
{
    const std::int32_t g = item.Group;
    const std::int32_t i = item.Item;
    if (g < 0 || i < 0)
        return -1;
    // Here Item names the action whose maximum is wanted, and an Item equal to ActionCount the
    // maximum over all of them. With 3 actions, Group 3 with Item 1 is the second action, Item 3
    // the global maximum, and Item 4 gives -1.
    if (g >= ActionCount) {
        if (i > ActionCount)
            return -1;
        const bool global = i == ActionCount;
        const TSeismDescriptor& d = global ? Global : Actions[static_cast<std::size_t>(i)];
        const std::int64_t within = MaximumOffset(kind, d, item.Sub);
        if (within < 0)
            return -1;
        // An action's maxima follow its steps, so the steps are skipped; the global block has no
        // steps and begins with its maxima.
        return (global ? ActionStart(ActionCount) : ActionStart(i) + StepsPartSize(d)) + within;
    }
    const TSeismDescriptor& d = Actions[static_cast<std::size_t>(g)];
    if (i >= GetStepCount(g))
        return -1;
    const std::int32_t words[4] = {d.Displacement, d.Velocity, d.Acceleration, d.Force};
    const std::int64_t sizes[4] = {PointRecord(), PointRecord(), PointRecord(), ElementRecord()};
    // Goes to the step first and then past the kinds stored ahead of the wanted one. With 240
    // bytes of displacements and 432 of forces per step, the forces of step 2 lie 2 * 672 + 240 =
    // 1584 bytes into the block.
    std::int64_t at = ActionStart(g) + i * StepSize(d);
    for (int k = 0; k < std::min<int>(kind, 4); ++k)
        at += Present(words[k], sizes[k]);
    if (kind < SeismStresses)
        return words[kind] != 0 ? at : -1;
    // Sub indexes the six stress kinds here, unlike in the maxima, so it is checked before
    // d.Stress is read.
    if (item.Sub < 0 || item.Sub > 5 || d.Stress[item.Sub] == 0)
        return -1;
    for (int k = 0; k < item.Sub; ++k)
        at += Present(d.Stress[k], StressRecord());
    return at;
}

// This and the following Read methods differ in the record kind and the base reader they use; an
// offset of -1 for a set that is not stored is passed on as it is.
bool TResSeism::ReadDisplacements(const TResultSelector& item)
{
    return ReadPointRecordAt(GetRecordOffset(SeismDisplacements, item), false);
}

bool TResSeism::ReadVelocities(const TResultSelector& item)
{
    return ReadPointRecordAt(GetRecordOffset(SeismVelocities, item), true);
}

bool TResSeism::ReadAccelerations(const TResultSelector& item)
{
    return ReadPointRecordAt(GetRecordOffset(SeismAccelerations, item), true);
}

bool TResSeism::ReadForces(const TResultSelector& item)
{
    return ReadForceRecordAt(GetRecordOffset(SeismForces, item));
}

bool TResSeism::ReadStresses(const TResultSelector& item)
{
    return ReadStressRecordAt(GetRecordOffset(SeismStresses, item));
}

// Only the maxima, with Group equal to ActionCount, are read from the second file; single actions
// go to the base class. A set has one 24-byte record per node support and per run support, so with
// 3 and 2 of them a set takes 120 bytes and Item 2 starts at 8 + 240 = 248.
bool TResSeism::ReadSupportLoads(const TResultSelector& item)
{
    if (item.Group != ActionCount)
        return TResAsStac::ReadSupportLoads(item);
    if (!SecondFile.IsOpen() || item.Item < 0)
        return false;
    std::int64_t records = static_cast<std::int64_t>(NodeSupports.size());
    for (const TRunResult& run : RunResults)
        records += static_cast<std::int64_t>(run.Supports.size());
    if (item.Item >= SupportLoadSetCount)
        return false;
    return ReadSupportRecords(SecondFile, 8 + std::int64_t{item.Item} * records * 24);
}

// Depends on the model's setting alone, so the answer is the same for every item; without a
// pipeline it is false.
bool TResSeism::HasAllowables(const TResultSelector&)
{
    return Pipeline != nullptr && Pipeline->uStaSei == 3;
}

// ListedFile is opened by this class, so it is closed here in addition to what the base class
// closes.
void TResSeism::CloseFiles()
{
    TResAsStac::CloseFiles();
    ListedFile.Close();
}

// Builds a second object from the same base path and document, which opens and parses the files
// anew. The pointer is a plain new, so the caller has to delete it.
TResAsStac* TResSeism::CreateNew() const
{
    return new TResSeism(BasePath, Document);
}

// The leading :: reaches the free function; without it the name would be looked up in the class
// first and find this method, which takes one argument.
void TResSeism::DeleteResultFiles(const std::string& basePath)
{
    ::DeleteResultFiles(3, basePath);
}

void TResSeism::CopyResultFiles(const std::string& oldBasePath, const std::string& newBasePath)
{
    ::CopyResultFiles(3, oldBasePath, newBasePath);
}

void TResSeism::DeleteOwnResultFiles()
{
    // Closing comes first, so that this object has none of the files open while they are deleted.
    CloseFiles();
    DeleteResultFiles(BasePath);
}

// --- captions ---

char* TResSeism::FormatItemName(const TResultSelector& item, char* buffer, bool detailed, const char* kindText,
                                bool spaceBeforeTime, bool actionMaximum) const
{
    // Writes at most ItemNameSize bytes including the terminator, cutting longer text, so the
    // buffer has to be at least that large. Actions, steps and modes count from 0 in the code and
    // from 1 in the captions.
    const std::int32_t g = item.Group;
    const std::int32_t i = item.Item;
    const std::string prefix = kindText != nullptr ? std::string(". ") + kindText : std::string();
    if (g >= ActionCount) {
        if (kindText != nullptr) {
            if (i < ActionCount)
                std::snprintf(buffer, ItemNameSize, "Максимум по воздействию №%d. %s.", i + 1, kindText);
            else
                std::snprintf(buffer, ItemNameSize, "Максимум по воздействиям. %s.", kindText);
        } else if (i < ActionCount) {
            // The two wordings mean the same; support loads ask for the first one. The choice
            // applies only when no stress kind is given.
            std::snprintf(buffer, ItemNameSize, actionMaximum ? "Воздействие №%d. Максимум" : "Максимум по воздействию №%d",
                          i + 1);
        } else {
            std::snprintf(buffer, ItemNameSize, "Максимум по всем воздействиям");
        }
        return buffer;
    }
    if (!detailed) {
        std::snprintf(buffer, ItemNameSize, "Воздействие №%d%s", g + 1, prefix.c_str());
        return buffer;
    }
    const TSeismAffect* action = Pipeline != nullptr ? Pipeline->FindSeismicAction(g) : nullptr;
    if (action != nullptr && action->IsAccelerogram()) {
        // The first step is at time 0: with a step of 0.01, index 2 is captioned t(3) = 0.02. The
        // flag changes nothing but the spaces around the equals sign.
        const float time = static_cast<float>(i) * (Pipeline != nullptr ? Pipeline->DelTimeSeiStep : 0.0f);
        std::snprintf(buffer, ItemNameSize, spaceBeforeTime ? "Воздействие №%d%s. t(%d) = %G сек" : "Воздействие №%d%s. t(%d)=%G сек",
                      g + 1, prefix.c_str(), i + 1, static_cast<double>(time));
        return buffer;
    }
    // Without modal results the residual steps are the last three.
    const std::int32_t modes = ModeResults != nullptr ? ModeResults->GetModeCount() : 0;
    // With 10 modes, steps 0 to 9 show a frequency and 10 to 12 the residuals for X, Y and Z.
    // Without them, 13 steps also put the residuals at 10 to 12, and the earlier ones are
    // captioned by mode number. The maximum with 0 keeps an action of fewer than three steps from
    // getting a negative start.
    const std::int32_t residual = modes > 0 ? modes : std::max(0, GetStepCount(g) - 3);
    if (i >= residual && i < residual + 3)
        std::snprintf(buffer, ItemNameSize, "Воздействие №%d%s. %s", g + 1, prefix.c_str(), ResidualNames[i - residual]);
    else if (i < modes)
        std::snprintf(buffer, ItemNameSize, "Воздействие №%d%s. f(%d)=%6.3f Гц", g + 1, prefix.c_str(), i + 1,
                      static_cast<double>(ModeResults->GetFrequency(i)));
    else
        std::snprintf(buffer, ItemNameSize, "Воздействие №%d%s. Форма №%d", g + 1, prefix.c_str(), i + 1);
    return buffer;
}

char* TResSeism::GetDisplacementItemName(const TResultSelector& item, char* buffer, bool detailed)
{
    return FormatItemName(item, buffer, detailed, nullptr, true, false);
}

char* TResSeism::GetVelocityItemName(const TResultSelector& item, char* buffer, bool detailed)
{
    return GetDisplacementItemName(item, buffer, detailed);
}

char* TResSeism::GetAccelerationItemName(const TResultSelector& item, char* buffer, bool detailed)
{
    return GetDisplacementItemName(item, buffer, detailed);
}

char* TResSeism::GetForceItemName(const TResultSelector& item, char* buffer, bool detailed)
{
    return FormatItemName(item, buffer, detailed, nullptr, false, false);
}

char* TResSeism::GetSupportLoadItemName(const TResultSelector& item, char* buffer, bool detailed)
{
    return FormatItemName(item, buffer, detailed, nullptr, false, true);
}

// Words the stress kind for a caption. For a step, Sub runs over the six stored kinds; for a
// maximum, Sub 1 and 2 match the two stress maxima of MaximumOffset, and their meaning depends on
// the setting. Combinations without a text give an empty string and not null, which FormatItemName
// would take as no kind at all.
const char* TResSeism::StressKindText(const TResultSelector& item) const
{
    const std::int32_t setting = Pipeline != nullptr ? Pipeline->uStaSei : 0;
    // Every setting other than 3, a missing pipeline included, gets the full load wording for the
    // combined kinds 2 to 5.
    const bool first = setting == 3;
    if (item.Group < ActionCount) {
        switch (item.Sub) {
        case 0: return "От осевых сил";
        case 1: return "От осевых сил и моментов";
        case 2:
            return first ? "Статика (вес (осев. силы) + давл.) + сейсмика (осев. силы)"
                         : "Статика (полн. наг. (осев. силы + давл.)) + сейсмика (осев. силы) ";
        case 3: return first ? "Статика (вес + давл.) + cейсмика" : "Статика (полн. наг.) + сейсмика ";
        case 4:
            return first ? "Статика (вес (осев. силы) + давл.) - сейсмика (осев. силы)"
                         : "Статика (полн. наг. (осев. силы + давл.)) - сейсмика (осев. силы) ";
        case 5: return first ? "Статика (вес + давл.) - cейсмика" : "Статика (полн. наг.) - сейсмика ";
        default: return "";
        }
    }
    if (item.Sub == 1) {
        switch (setting) {
        case 7: return "Статика (полн.наг. (осев. силы + давл.)) и сейсмика (осев. силы)";
        case 3: return "Статика (вес (осев. силы) + давл.) и сейсмика (осев. силы)";
        case 2: return "От осевых сил";
        default: return "";
        }
    }
    if (item.Sub == 2) {
        switch (setting) {
        case 7: return "Статика (полн.наг.) и сейсмика";
        case 3: return "Статика (давл. + вес) и сейсмика";
        case 2: return "От осевых сил и моментов";
        default: return "";
        }
    }
    return "";
}

char* TResSeism::GetStressItemName(const TResultSelector& item, char* buffer, bool detailed)
{
    return FormatItemName(item, buffer, detailed, StressKindText(item), false, false);
}
