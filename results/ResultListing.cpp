/*
 * Writes the parts that exceedance sections of the listing have in common and walks the result
 * points they test. A section is appended inside the body passed to AppendToListing: banner first,
 * then the findings, then a closing line built from the count and the tally. ForEachPointPair
 * supplies the stress pairs and ReachesAllowable judges one pair at a time. An allowable of
 * exactly 0 means "not computed" throughout and is never treated as a limit.
 */
#include "ResultListing.h"

#include <filesystem>
#include <system_error>

#include "Cp1251.h"
#include "NumberFields.h"
#include "ResAsStac.h"
#include "SuperElement.h"

bool AppendToListing(const char* path, const std::function<void(std::FILE*, bool)>& body)
{
    if (path == nullptr)
        return false;
    const std::string name = Cp1251ToUtf8(path);
    std::error_code error;
    // Has to be asked before fopen, because mode "a" creates a missing file and the answer would
    // then be true every time.
    const bool existed = std::filesystem::exists(name, error);
    std::FILE* listing = std::fopen(name.c_str(), "a");
    if (listing == nullptr)
        return false;
    try {
        body(listing, existed);
    } catch (...) {
        std::fclose(listing);
        throw;
    }
    // Buffered text may reach the disk only here, so a failing close counts as a failed append.
    return std::fclose(listing) == 0;
}

void WriteSectionBanner(std::FILE* stream, bool existed, const char* banner)
{
    if (existed)
        std::fputs("\n", stream);
    std::fputs(banner, stream);
}

void WriteSectionClosing(std::FILE* stream, std::int32_t count, const TCheckTally& tally, const char* what)
{
    std::fputs(" \n", stream);
    // Checked 3 and Unchecked 2 take the last form and print "2 из 5"; Checked 0 with Unchecked 2
    // takes the middle one.
    if (tally.Unchecked <= 0)
        std::fprintf(stream, "--------------------  Превышения %d  --------------------\n", count);
    else if (tally.Checked <= 0)
        std::fprintf(stream, "--------------------  Превышения %d, %s не проверены: критерии не вычислены  --------------------\n",
                     count, what);
    else
        std::fprintf(stream,
                     "--------------------  Превышения %d, не проверено этапов %d из %d: критерии не вычислены  "
                     "--------------------\n",
                     count, tally.Unchecked, tally.Checked + tally.Unchecked);
}

void WriteUncheckedStressLine(std::FILE* stream, const char* label, const char* caption, const char* tag)
{
    std::fprintf(stream, "[%s] Допускаемые напряжения не вычислены (все равны 0): напряжения не проверялись. %s%s\n", label,
                 caption, tag);
}

void WriteAllowableField(std::FILE* stream, int width, int decimals, float allowable)
{
    if (allowable == 0.0f)
        std::fprintf(stream, "%*s", width, "не вычисл.");
    else
        WriteFixed(stream, width, decimals, allowable);
}

bool HasAnyAllowable(const TResAsStac& result)
{
    for (const TRunResult& run : result.RunResults)
        for (const TElementResult& element : run.Elements)
            if (element.StartAllowable != 0.0f || element.EndAllowable != 0.0f)
                return true;
    for (const TTeeResult& tee : result.Tees)
        if (tee.Allowable != 0.0f)
            return true;
    return false;
}

void ForEachPointPair(const TResAsStac& result, const TPointPairVisit& visit)
{
    for (std::size_t r = 0; r < result.RunResults.size(); ++r) {
        const TSuperElement* run = result.RunResults[r].Run;
        if (run == nullptr)
            continue;
        // The walk keeps its position in p, n and q, so they are set once per run and handed back
        // unchanged to each call. A skipped run still uses up its index r, which
        // GetPointStressPairs needs.
        std::int32_t p = -1, n = 0, q = 0;
        while (run->NextResultPoint(2, p, n, q)) {
            float left[2], right[2];
            if (result.GetPointStressPairs(static_cast<std::int32_t>(r), n, left, right))
                visit(*run, p, q == 2, left, right);
        }
    }
}

bool ReachesAllowable(const float pair[2])
{
    // The test for 0 comes first and guards the division. A pair of 150 and 120 gives 1.25 and
    // counts; an exact 1.0 counts too.
    return pair[1] != 0.0f && pair[0] / pair[1] >= 1.0f;
}

void WritePointPlace(std::FILE* stream, const char* label, std::int32_t run, std::int32_t section, bool elbowMiddle)
{
    std::fprintf(stream, elbowMiddle ? "[%s] Участок №%d(%d отвод). " : "[%s] Участок №%d(%d). ", label, run, section);
}
