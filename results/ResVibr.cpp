/*
 * Serves vibration results step by step from one binary file, where each step has a frequency and
 * holds displacements, forces and stresses in that order. The constructor reads the step counts,
 * holds them against the file length and then collects the frequencies; a mismatch refuses the
 * file and leaves no steps. After that, all access goes through GetRecordOffset: the Read methods
 * load one step into the shared run records, while the series methods follow one place through the
 * steps with a TSeriesReader. Velocities and accelerations are not stored but scaled from the
 * displacements.
 */
#include "ResVibr.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "PipelineDoc.h"
#include "ResFreq.h"
#include "ResultFiles.h"
#include "ResultListing.h"
#include "ResultMessages.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"
#include "VibrAffect.h"

namespace {
constexpr double TwoPi = 6.283185307179586;

// Without a document the path is empty.
std::string BaseOf(const TPipelineDoc* document)
{
    return document != nullptr ? document->GetFolder() + document->GetName() : std::string();
}
} // namespace

TResVibr::TResVibr(TPipelineDoc* document) : TResVibr(BaseOf(document), document) {}

TResVibr::TResVibr(std::string basePath, TPipelineDoc* document)
    : TResAsStac(document), BasePath(std::move(basePath))
{
    SetAnalysisKind(4, "ВИБР");
    if (OpenMainFile(BasePath, ".rvib")) {
        // The size test must come first, because StepsFitFile reads three header words unchecked.
        // The step counts are taken over only once both tests have passed.
        if (HeaderWords.size() < 3 || !StepsFitFile()) {
            Refuse(BasePath, ".rvib", "Ошибка при чтении файла!");
        } else {
            DisplacementSteps = HeaderWords[0];
            ForceSteps = HeaderWords[1];
            StressSteps = HeaderWords[2];
            // FillFrequencies works from DisplacementSteps, so the counts are set before the call
            // and taken back if it throws.
            try {
                FillFrequencies();
            } catch (const CTextError& mismatch) {
                // Steps without their frequencies would be read at wrong places.
                Refuse(BasePath, ".rvib", mismatch.Text().c_str());
                // With all counts at zero, GetRecordOffset answers -1 for every step.
                DisplacementSteps = ForceSteps = StressSteps = 0;
            }
        }
    } else if (!FindFileNoCase(BasePath + ".rvib").empty()) {
        // Tells a file that is there but can't be opened from one that is missing; a missing file
        // is no error and just gives no results.
        Refuse(BasePath, ".rvib", "Ошибка при чтении файла!");
    }
    // The protocol is optional, and its absence is not reported.
    const std::string protocol = FindFileNoCase(BasePath + ".prtv");
    if (!protocol.empty())
        ThirdFile.Open(protocol.c_str());
}

// Holds the header against the real file length before anything is sized or located by its counts.
// Negative counts are refused first.
bool TResVibr::StepsFitFile() const
{
    const std::int32_t d = HeaderWords[0], f = HeaderWords[1], s = HeaderWords[2];
    if (d < 0 || f < 0 || s < 0)
        return false;
    using TWide = __int128;
    // 24 bytes for a point, 48 for an element's forces, 16 for its stresses and 8 for a tee. The
    // same sizes return in GetStepSize and GetRecordOffset, and the three places must agree. The
    // wide type keeps products of large header counts from overflowing.
    const TWide point = 24 * TWide{PointTotal};
    const TWide element = 48 * TWide{ElementTotal};
    const TWide stress = 16 * TWide{ElementTotal} + 8 * static_cast<TWide>(Tees.size());
    // A kind with no steps takes no room. With 10 points, 9 elements, displacements and forces but
    // no stresses, a step is 240 + 432 = 672 bytes.
    const TWide step = (d >= 1 ? point : 0) + (f > 0 ? element : 0) + (s > 0 ? stress : 0);
    // The largest count sets the number of steps, and each step has the full size even where
    // another kind has fewer.
    const TWide steps = std::max({d, f, s});
    // Steps whose records take no byte (a model without result points) are
    // bounded by nothing in the file.
    if (steps > 0 && step == 0)
        return false;
    // Every step inside the file and nothing after the last one.
    return TWide{StepsStart()} + steps * step == MainFile.GetLength();
}

// Gives each displacement step its frequency or throws. The old list is dropped first, so a
// failure never leaves earlier frequencies in use.
void TResVibr::FillFrequencies()
{
    const char* const mismatch = "TPostForm :: Несовпадение длин массивов";
    Frequencies.clear();
    FrequencyCount = 0;
    // A file without steps needs no frequencies.
    if (DisplacementSteps == 0)
        return;
    if (Pipeline == nullptr)
        ThrowText(mismatch);
    // The step count from the file is held against what the model can give
    // before the list is sized by it.
    std::int64_t available = 0;
    // With NRVib equal to 1 the steps belong to selected natural modes; otherwise they belong to
    // the harmonics of all vibration actions together.
    if (Pipeline->NRVib == 1) {
        available = Pipeline->VibrModes.GetCount();
    } else {
        for (const TVibrAffect* action : Pipeline->VibrAffects)
            available += action != nullptr ? action->GetHarmonicCount() : 0;
    }
    if (DisplacementSteps > available)
        ThrowText(mismatch);
    Frequencies.assign(static_cast<std::size_t>(DisplacementSteps), 0.0f);
    if (Pipeline->NRVib == 1) {
        // The frequencies of the selected natural modes, numbered from 1.
        if (Pipeline->VibrModes.GetCount() != DisplacementSteps)
            ThrowText(mismatch);
        // The natural frequencies come from the frequency analysis stored under the same base
        // path, so those results must exist and be readable too.
        TResFreq modes(BasePath, Document);
        std::vector<float> natural;
        if (modes.GetFrequencyCount() < 0 || !modes.ReadFrequencies(natural))
            ThrowText(mismatch);
        std::size_t i = 0;
        for (const std::int32_t mode : Pipeline->VibrModes) {
            if (mode < 1 || static_cast<std::size_t>(mode) > natural.size())
                ThrowText(mismatch);
            // Modes count from 1 and the list from 0: the selection 2, 5 takes natural[1] and
            // natural[4].
            Frequencies[i++] = natural[static_cast<std::size_t>(mode - 1)];
        }
    } else if (!Pipeline->CollectVibrFrequencies(Frequencies.data(), DisplacementSteps)) {
        ThrowText(mismatch);
    }
    // Set last on purpose of order: while it is 0, GetFrequency answers 0 for every step, even if
    // the list was already sized when an error was thrown.
    FrequencyCount = DisplacementSteps;
}

// Answers 0 outside the known steps, which makes velocities and accelerations zero there.
float TResVibr::GetFrequency(std::int32_t step) const
{
    return step >= 0 && step < FrequencyCount ? Frequencies[static_cast<std::size_t>(step)] : 0.0f;
}

std::int64_t TResVibr::GetStepSize() const
{
    const std::int64_t point = 24 * std::int64_t{PointTotal};
    const std::int64_t element = 48 * std::int64_t{ElementTotal};
    const std::int64_t stress = 16 * std::int64_t{ElementTotal} + 8 * static_cast<std::int64_t>(Tees.size());
    return (DisplacementSteps >= 1 ? point : 0) + (ForceSteps > 0 ? element : 0) + (StressSteps > 0 ? stress : 0);
}

// Kinds are 0 for displacements, 1 for forces and 2 for stresses. An unknown kind or a step
// outside its count gives -1. With 10 points and 9 elements, the stresses of step 2 start 2 steps
// + 240 + 432 bytes after StepsStart.
std::int64_t TResVibr::GetRecordOffset(int kind, std::int32_t step) const
{
    const std::int32_t steps = kind == 0 ? DisplacementSteps : kind == 1 ? ForceSteps : kind == 2 ? StressSteps : 0;
    if (HeaderWords.empty() || step < 0 || step >= steps)
        return -1;
    std::int64_t at = StepsStart() + step * GetStepSize();
    // A kind that the file doesn't hold takes no room, so it is not skipped over either.
    if (kind >= 1 && DisplacementSteps >= 1)
        at += 24 * std::int64_t{PointTotal};
    if (kind >= 2 && ForceSteps > 0)
        at += 48 * std::int64_t{ElementTotal};
    return at;
}

bool TResVibr::ReadDisplacements(const TResultSelector& item)
{
    return ReadPointRecordAt(GetRecordOffset(0, item.Item), false);
}

// For a harmonic motion the amplitude of the velocity is omega times that of the displacement, and
// of the acceleration omega squared times. At 10 Hz the factors are about 62.83 and 3948.
bool TResVibr::ReadScaledVelocities(const TResultSelector& item, int power)
{
    if (!ReadDisplacements(item))
        return false;
    const double omega = TwoPi * static_cast<double>(GetFrequency(item.Item));
    const float factor = static_cast<float>(power == 1 ? omega : omega * omega);
    for (TRunResult& run : RunResults) {
        // Scales a copy, so the displacements just read stay available beside the result. The next
        // velocity or acceleration read replaces SecondValues.
        run.SecondValues = run.Displacements;
        for (TSixValues& values : run.SecondValues)
            ScaleSixValues(values.Values, factor);
    }
    return true;
}

bool TResVibr::ReadVelocities(const TResultSelector& item)
{
    return ReadScaledVelocities(item, 1);
}

bool TResVibr::ReadAccelerations(const TResultSelector& item)
{
    return ReadScaledVelocities(item, 2);
}

bool TResVibr::ReadForces(const TResultSelector& item)
{
    return ReadForceRecordAt(GetRecordOffset(1, item.Item));
}

bool TResVibr::ReadStresses(const TResultSelector& item)
{
    return ReadStressRecordAt(GetRecordOffset(2, item.Item));
}

bool TResVibr::HasAllowables(const TResultSelector&)
{
    return false;
}

// Adds a note to the listing that the amplitudes were not checked. If a .prv file exists under the
// base path, nothing is written and the answer is false.
bool TResVibr::WriteUncheckedSection(const char* listingPath)
{
    if (!FindFileNoCase(BasePath + ".prv").empty())
        return false;
    return AppendToListing(listingPath, [](std::FILE* stream, bool existed) {
        WriteSectionBanner(stream, existed, "-------------- ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (ВИБР) -------------\n\n");
        std::fputs("[ВИБР] Допускаемые амплитуды не вычислены: вибрационная прочность не проверялась.\n", stream);
        WriteSectionClosing(stream, 0, TCheckTally{0, 1}, "амплитуды");
    });
}

// Opens the same result files again for an independent object, which the caller has to delete.
TResAsStac* TResVibr::CreateNew() const
{
    return new TResVibr(BasePath, Document);
}

// The body needs the leading colons: inside the class the plain name finds this member, which
// hides the free function with the kind argument.
void TResVibr::DeleteResultFiles(const std::string& basePath)
{
    ::DeleteResultFiles(4, basePath);
}

void TResVibr::CopyResultFiles(const std::string& oldBasePath, const std::string& newBasePath)
{
    ::CopyResultFiles(4, oldBasePath, newBasePath);
}

void TResVibr::DeleteOwnResultFiles()
{
    // The files are closed first, since some systems refuse to delete an open one.
    CloseFiles();
    DeleteResultFiles(BasePath);
}

// --- captions ---

char* TResVibr::FormatStepName(const char* quantity, const TResultSelector& item, char* buffer, bool detailed) const
{
    if (buffer == nullptr)
        return nullptr;
    // Steps are shown counting from 1: item 0 at 12.5 Hz ends in "f(1)=12.500 Гц". The buffer must
    // have room for ItemNameSize characters.
    if (detailed)
        std::snprintf(buffer, ItemNameSize, "%s. f(%d)=%4.3f Гц", quantity, item.Item + 1,
                      static_cast<double>(GetFrequency(item.Item)));
    else
        std::snprintf(buffer, ItemNameSize, "%s.", quantity);
    return buffer;
}

char* TResVibr::GetDisplacementItemName(const TResultSelector& item, char* buffer, bool detailed)
{
    return FormatStepName("Перемещения", item, buffer, detailed);
}

char* TResVibr::GetStressItemName(const TResultSelector& item, char* buffer, bool detailed)
{
    return FormatStepName("Напряжения", item, buffer, detailed);
}

char* TResVibr::GetForceItemName(const TResultSelector& item, char* buffer, bool detailed)
{
    return FormatStepName("Усилия", item, buffer, detailed);
}

char* TResVibr::GetVelocityItemName(const TResultSelector& item, char* buffer, bool detailed)
{
    if (buffer == nullptr)
        return nullptr;
    // The short form is empty. In the detailed form an item at or past the step count is captioned
    // as the maximum and not as a step.
    if (!detailed)
        buffer[0] = '\0';
    else if (item.Item < DisplacementSteps)
        std::snprintf(buffer, ItemNameSize, "f(%d)=%4.3f Гц", item.Item + 1, static_cast<double>(GetFrequency(item.Item)));
    else
        std::snprintf(buffer, ItemNameSize, "Максимум");
    return buffer;
}

// Fills the buffer as the velocity caption does, but answers nothing.
char* TResVibr::GetAccelerationItemName(const TResultSelector& item, char* buffer, bool detailed)
{
    GetVelocityItemName(item, buffer, detailed);
    return nullptr;
}

char* TResVibr::GetSupportLoadItemName(const TResultSelector& item, char* buffer, bool)
{
    if (buffer == nullptr)
        return nullptr;
    std::snprintf(buffer, ItemNameSize, "Частота %4.3f Гц", static_cast<double>(GetFrequency(item.Item)));
    return buffer;
}

// --- series ---

TSeriesReader TResVibr::SeriesOf(int kind) const
{
    // Any kind other than 0 and 1 is treated as stresses here. The reader keeps a reference to
    // this object through the offset function, so it must not outlive it.
    const std::int32_t steps = HeaderWords.empty() ? 0 : kind == 0 ? DisplacementSteps : kind == 1 ? ForceSteps : StressSteps;
    return TSeriesReader(*this, MainFile, steps, [this, kind](std::int32_t step) { return GetRecordOffset(kind, step); });
}

// Reads the displacement of one section through all steps and multiplies translations and
// rotations alike. A null section gives an empty series.
std::vector<TSixValues> TResVibr::ReadScaledSeries(const TSection* section, bool local, float factor)
{
    if (section == nullptr)
        return {};
    std::vector<TSixValues> series = SeriesOf(0).Points(section->GetRun(), section->GetIndex(), local);
    if (factor != 1.0f)
        for (TSixValues& step : series)
            ScaleSixValues(step.Values, factor);
    return series;
}

std::vector<TSixValues> TResVibr::ReadSupportLoadSeries(const TSection* section)
{
    // The force jump across the section is the load on the support. It is found with the help of
    // SectionForceOffset and then turned into the axes of the support.
    std::vector<TSixValues> series = SeriesOf(1).ForceJump(section, [this](const TSection* end, std::int64_t& stepSize) {
        return SectionForceOffset(end, stepSize);
    });
    TurnIntoSupportAxes(section, series);
    return series;
}

std::vector<TSixValues> TResVibr::ReadSectionSeries(const TSection* section, bool local)
{
    return ReadScaledSeries(section, local, 1.0f);
}

std::vector<TSixValues> TResVibr::ReadSectionSeriesDouble(const TSection* section, bool local)
{
    return ReadScaledSeries(section, local, 2.0f);
}

// Every value is four times that of ReadSectionSeries: 1.5 becomes 6.
std::vector<TSixValues> TResVibr::ReadSectionSeriesQuadruple(const TSection* section, bool local)
{
    return ReadScaledSeries(section, local, 4.0f);
}

std::vector<TSectionForces> TResVibr::ReadSectionForceSeries(const TSuperElement* run, std::int32_t section, bool global)
{
    return SeriesOf(1).ElementForces(run, section, global);
}

std::vector<TStressPairs> TResVibr::ReadElementSeries(const TSuperElement* run, std::int32_t section)
{
    // A null run gives an empty series, because the section has to be looked up in it first.
    return run != nullptr ? SeriesOf(2).Stresses(run->GetSection(section), false) : std::vector<TStressPairs>();
}

std::vector<float> TResVibr::ReadTeeStressSeries(std::int32_t node)
{
    return SeriesOf(2).TeeStresses(node);
}

// Also reports the distance from one step to the next. It is zero when the section has no force
// record, so a caller can't stride on from a negative offset.
std::int64_t TResVibr::SectionForceOffset(const TSection* section, std::int64_t& stepSize) const
{
    const std::int64_t at = SeriesOf(1).LeftForceOffset(section);
    stepSize = at >= 0 ? GetStepSize() : 0;
    return at;
}

// The same jump as for the support loads, but given in the section's own axes. If the section has
// no frame, the series is returned unturned.
std::vector<TSixValues> TResVibr::ReadSectionForceDifference(const TSection* section)
{
    const TSeriesReader reader = SeriesOf(1);
    std::vector<TSixValues> series = reader.ForceJump(section);
    CVector3D e1, e2, e3;
    if (reader.SectionFrame(section, e1, e2, e3))
        for (TSixValues& step : series)
            ToLocalSixValues(step.Values, e1, e2, e3);
    return series;
}
