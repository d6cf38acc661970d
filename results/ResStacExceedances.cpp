// The section of the listing that names every place where a static result
// exceeds its criterion. Lines end with the tag that leads back to the item.
#include <cmath>
#include <cstdio>

#include "BasePrug.h"
#include "Pipeline.h"
#include "ResStac.h"
#include "ResultFile.h"
#include "ResultFiles.h"
#include "ResultListing.h"
#include "Section.h"
#include "SlideOpor.h"
#include "StageTables.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {

// 71 bytes in CP1251.
const char* const ExceedanceBanner = "-------------- ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (СТАЦ) -------------\n\n";

// The list for a norm is not the one IsExcludedFromMaximum uses: under norm 403, code 11 is left
// out of this check but still counts in the maximum over stages. A change to one switch does not
// carry over to the other. A norm without a case excludes nothing.
bool IsExcludedFromCheck(std::int32_t norm, std::int32_t code)
{
    switch (norm) {
    case 0: case 8: return code == 7;
    case 1: return code == 4 || code == 5 || code == 10 || code == 11 || code == 12;
    case 2: return code == 4;
    case 4: return code == 3 || code == 5 || code == 6 || code == 10 || code == 11 || code == 12;
    case 403: case 404: return code == 11 || code == 22 || code == 23 || code == 24;
    default: return false;
    }
}

// pair[0] is the stress and pair[1] its allowable. A zero allowable means there is nothing to test
// against, so {200, 0} passes, while {150, 150} is reported because reaching the limit already
// counts. Signs are dropped on both sides.
bool Exceeds(const float pair[2])
{
    return pair[1] != 0.0f && std::fabs(pair[0]) >= std::fabs(pair[1]);
}

} // namespace

bool TResStac::WriteExceedances(const char* listingPath)
{
    // The lambda runs the other overload on this same object, so the counters it leaves behind
    // belong to the caller's instance. The returned value is whatever AppendToListing reports.
    return AppendToListing(listingPath, [this](std::FILE* listing, bool existed) { WriteExceedances(listing, existed); });
}

void TResStac::WriteExceedances(std::FILE* listing, bool existed)
{
    // With no listing the method leaves before the counters are reset, so they keep the values of
    // the previous run.
    if (listing == nullptr)
        return;
    // Both counters are members that the checks below add to and the closing reads, so they must
    // be cleared before the first check or a second call would report the sum of both.
    CheckLineCount = 0;
    StageTally = {};
    WriteSectionBanner(listing, existed, ExceedanceBanner);
    // A check that fails on bad data still leaves a closed section.
    try {
        // The four checks share one try block: a CTextError in one skips those after it, while
        // lines already written and counted stay. Other exception types pass through and leave the
        // section without its closing.
        WriteSpringChecks(listing);
        WriteSlideChecks(listing);
        WriteStressChecks(listing);
        WriteLoadChecks(listing);
    } catch (const CTextError& failure) {
        std::fprintf(listing, "[СТАЦ] %s\n", failure.what());
    }
    WriteSectionClosing(listing, CheckLineCount, StageTally);
}

// Entries that name no run or no spring, and a file that ends early, get a
// line of their own; the check goes on with the next entry.
void TResStac::WriteSpringChecks(std::FILE* listing)
{
    TPipeline* pipeline = GetPipeline();
    const std::string path = FindFileNoCase(BasePath + ".apu");
    if (pipeline == nullptr || path.empty())
        return;
    TResultFile file;
    if (!file.Open(path.c_str()))
        return;
    std::int32_t release = 0;
    std::int32_t runs = 0;
    // Messages about unreadable or unmatched data do not raise CheckLineCount; in this method only
    // the two stiffness findings do.
    const auto truncated = [&] { std::fprintf(listing, "[СТАЦ] Файл пружин %s прочитан не полностью\n", path.c_str()); };
    if (!file.ReadInt32(release) || !file.ReadInt32(runs) || runs < 0) {
        truncated();
        return;
    }
    // After two leading integers the file holds, for each run, its number and spring count,
    // followed by 16 bytes per spring. Only the first 8 of those bytes are decoded here: the
    // section number and the stiffness.
    for (std::int32_t r = 0; r < runs; ++r) {
        std::int32_t number = 0;
        std::int32_t springs = 0;
        // Entries are read one by one (nothing is allocated by the count),
        // so the good ones before a short end are still checked.
        if (!file.ReadInt32(number) || !file.ReadInt32(springs) || springs < 0) {
            truncated();
            return;
        }
        const TSuperElement* run = pipeline->FindRun(number);
        if (run == nullptr)
            std::fprintf(listing, "[СТАЦ] Участок №%d. Участок не найден\n", number);
        for (std::int32_t k = 0; k < springs; ++k) {
            unsigned char bytes[16];
            if (!file.Read(bytes, sizeof bytes)) {
                truncated();
                return;
            }
            // The entry of an unknown run is skipped only after its 16 bytes have been read;
            // otherwise the next run's number would be taken from the middle of this run's
            // springs.
            if (run == nullptr)
                continue;
            const std::int32_t section = DecodeInt32(bytes);
            const float stiffness = DecodeFloat(bytes + 4);
            // A negative number holds a section index as its bitwise complement, so -4 stands for
            // section 3. The bound is tested on the decoded index, but FindSpringAtSection gets
            // the signed number as stored.
            const bool inside = section >= 0 ? section < run->GetSectionCount() : ~section < run->GetSectionCount();
            const TBasePrug* spring = inside ? run->FindSpringAtSection(section) : nullptr;
            if (spring == nullptr) {
                std::fprintf(listing, "[СТАЦ] Участок №%d(%d). Пружина не найдена\n", number, section);
                continue;
            }
            if (spring->GetSelectionMode() != 2)
                continue;
            // This test must come before the next one, since -1 is also below zero and would
            // otherwise be reported as a stiffness that was not chosen.
            if (stiffness == -1.0f) {
                std::fprintf(listing, "[СТАЦ] Участок №%d(%d). Пружинная подвеска: Нагрузка больше максимальной табличной!\n",
                             number, section);
                ++CheckLineCount;
            } else if (stiffness <= 0.0f) {
                std::fprintf(listing, "[СТАЦ] Участок №%d(%d). Пружинная подвеска: Не выбрана жесткость цепи!\n", number,
                             section);
                ++CheckLineCount;
            }
        }
    }
}

void TResStac::WriteSlideChecks(std::FILE* listing)
{
    // The loop covers the stages themselves, which are the items of group 0. Items repeated for
    // further load variants or combinations have higher numbers and are not visited.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(DisplacementStages.size()); ++i) {
        char caption[ItemNameSize] = "";
        const TResultSelector item{0, i, -1, 0};
        // The caption comes first, so a stage without one costs no read. ReadDisplacements then
        // refills RunResults, which the loop below walks; the records are valid for this stage
        // only.
        if (GetDisplacementItemName(item, caption, false) == nullptr || !ReadDisplacements(item))
            continue;
        for (const TRunResult& record : RunResults) {
            const TSuperElement* run = record.Run;
            if (run == nullptr)
                continue;
            int cursor = RunValueNotGiven;
            while (TSupport* support = run->NextSupport(&cursor)) {
                const auto* slide = dynamic_cast<const TSlideOpor*>(support);
                const TSection* section = support->GetSection();
                if (slide == nullptr || section == nullptr)
                    continue;
                const std::int32_t index = section->GetIndex();
                // The sign of the index selects the place in the section: index 3 asks for part 0
                // of section 3, index -4 for part 2 of the same section. The lines below print the
                // latter as an elbow.
                const std::int32_t p = index >= 0 ? run->ResultPointOfSection(index, 0)
                                                  : run->ResultPointOfSection(~index, 2);
                // A run whose record holds fewer points than its geometry expects is passed over
                // here rather than read beyond its end.
                if (p < 0 || static_cast<std::size_t>(p) >= record.Displacements.size())
                    continue;
                CVector3D x, y, z;
                run->GetSectionAxes(index, x, y, z, 0.0f);
                const float* u = record.Displacements[static_cast<std::size_t>(p)].Values;
                const CVector3D move(u[0], u[1], u[2]);
                const bool elbow = index < 0;
                const std::int32_t shown = elbow ? ~index : index;
                const char* place = elbow ? "[СТАЦ] Участок №%d(%d отвод). " : "[СТАЦ] Участок №%d(%d). ";
                // The movement is projected on the section's z axis for the limit along the run
                // and on x for the one across it. A zero limit switches its test off, and reaching
                // the limit exactly is accepted: with Ldop1 = 50, a projection of -60 is reported
                // and 50 is not. The tests are independent, so one support can give two lines.
                if (slide->Ldop1 != 0.0f && std::fabs(DotProduct(move, z)) > slide->Ldop1) {
                    std::fprintf(listing, place, run->GetNumber(), shown);
                    std::fprintf(listing, "Превышение допускаемого перемещения вдоль оси в скользящей опоре. %s (DISPL%d)\n",
                                 caption, i);
                    ++CheckLineCount;
                }
                if (slide->Ldop2 != 0.0f && std::fabs(DotProduct(move, x)) > slide->Ldop2) {
                    std::fprintf(listing, place, run->GetNumber(), shown);
                    std::fprintf(listing, "Превышение допускаемого перемещения поперёк оси в скользящей опоре. %s (DISPL%d)\n",
                                 caption, i);
                    ++CheckLineCount;
                }
            }
        }
    }
}

void TResStac::WriteStressChecks(std::FILE* listing)
{
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(StressStages.size()); ++i) {
        const TResultSelector item{0, i, -1, 0};
        char caption[ItemNameSize] = "";
        // Stages dropped here are counted neither as checked nor as unchecked, so the tally covers
        // only stages that were meant to be tested and could be read.
        if (GetStressItemName(item, caption, false) == nullptr || IsExcludedStressItem(i) ||
            IsExcludedFromCheck(GetNorm(), StressStages[static_cast<std::size_t>(i)]))
            continue;
        // ReadStresses must succeed before anything below runs, because HasAnyAllowable, the point
        // walk and Tees all look at the results loaded in this object.
        if (!ReadStresses(item) || !HasAllowables(item))
            continue;
        // A solver that gives no allowables leaves nothing to test against:
        // the stage says so rather than passing with no exceedance.
        if (!HasAnyAllowable(*this)) {
            char tag[24];
            std::snprintf(tag, sizeof tag, " (STRESS%d)", i);
            WriteUncheckedStressLine(listing, "СТАЦ", caption, tag);
            ++StageTally.Unchecked;
            continue;
        }
        ++StageTally.Checked;
        ForEachPointPair(*this, [&](const TSuperElement& run, std::int32_t section, bool elbowMiddle,
                                    const float left[2], const float right[2]) {
            // Left and right are the pairs on the two sides of one point. A point that exceeds on
            // both sides still gives one line and one count.
            if (!Exceeds(left) && !Exceeds(right))
                return;
            WritePointPlace(listing, "СТАЦ", run.GetNumber(), section, elbowMiddle);
            std::fprintf(listing, "Превышение допускаемого напряжения. %s (STRESS%d)\n", caption, i);
            ++CheckLineCount;
        });
        for (const TTeeResult& tee : Tees)
            if (tee.Allowable != 0.0f && tee.Value >= tee.Allowable) {
                std::fprintf(listing, "[СТАЦ] Узел №%d. Превышение допускаемого напряжения. %s (STRESS%d)\n",
                             tee.NodeNumber, caption, i);
                ++CheckLineCount;
            }
    }
}

void TResStac::WriteLoadChecks(std::FILE* listing)
{
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(SupportLoadStages.size()); ++i) {
        // The row is looked up before the caption is asked for, because ItemCaption throws on a
        // stage missing from the table, and that would end the check for all later stages too.
        if (FindStageRecord(SupportLoadStageTable, SupportLoadStages[static_cast<std::size_t>(i)]) == nullptr)
            continue;
        char caption[ItemNameSize] = "";
        const TResultSelector item{0, i, -1, 0};
        GetSupportLoadItemName(item, caption, false);
        // An item the file does not hold is not checked on stale loads.
        if (!ReadSupportLoads(item))
            continue;
        CheckSupportCriteria(item, caption, listing);
    }
}
