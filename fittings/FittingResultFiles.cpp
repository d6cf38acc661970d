// The work and result files of a fitting: the test for results, the two
// deletions, and the conversion of the static load list of older files.
#include <cstdio>
#include <string>

#include "FittingFile.h"
#include "NormResultItems.h"
#include "OrvElement.h"
#include "SolverFolder.h"

// The empty entry stands for the bare stem; without it both deletions below would pass over names
// such as base + ".dat".
const char* const FittingPrefixes[6] = {"", "_therm", "_ss", "_sa", "_as", "_aa"};

// DeleteWorkFiles passes the length 35 as a number of its own, so a suffix added or removed here
// means changing it there too.
const char* const FittingWorkSuffixes[35] = {
    ".dat",          ".met",       ".tbl5",          "_001.newdat",   "_STAC.petscrc", "_STRARM.001",
    "_SBramdel.001", "_SQuendal.001", "_SJuniver.001", ".load",       ".stiff",        "_F.veltor",
    "_K.veltor",     "_displ.veltor", "_newres.txt",   "_react.001",  "_F.csr",        ".f07",
    ".f08",          ".f09",       ".f10",           ".f11",          ".f12",          ".f13",
    ".f14",          ".f15",       ".f16",           ".f18",          ".f19",          ".run",
    "_grd.001",      "_grd.run",   "_seismic.001",   "_seismic.001",  "_squendal.all",
};

// Holds the work suffixes plus the five that a work deletion leaves alone: _displ.001,
// _stress.001, _pstress.001, _strain.001 and _pstrain.001.
const char* const FittingAllSuffixes[40] = {
    ".dat",          ".met",          ".tbl5",          "_001.newdat",  "_STAC.petscrc", "_STRARM.001",
    "_SBramdel.001", "_SQuendal.001", "_SJuniver.001",  ".load",        ".stiff",        "_F.veltor",
    "_K.veltor",     "_displ.veltor", "_newres.txt",    "_react.001",   ".f07",          ".f08",
    ".f09",          ".f10",          ".f11",           ".f12",         ".f13",          ".f14",
    ".f15",          ".f16",          ".f18",           ".f19",         ".run",          "_grd.001",
    "_grd.run",      "_seismic.001",  "_seismic.001",   "_squendal.all", "_F.csr",       "_displ.001",
    "_stress.001",   "_pstress.001",  "_strain.001",    "_pstrain.001",
};

namespace {
// Tries every prefix with every suffix, so 35 suffixes make 210 names and 40 make 240. The pointer
// carries no length: count must not exceed the array behind it.
void DeleteBy(const std::string& base, const char* const* suffixes, int count)
{
    TSolverFolder folder(base);
    for (const char* prefix : FittingPrefixes)
        for (int i = 0; i < count; ++i)
            folder.Delete(base + prefix + suffixes[i]);
}

// Half a pair counts as no result, so a run that left displacements but no stresses is reported as
// missing.
bool BothResults(const TSolverFolder& folder, const std::string& stem)
{
    return folder.Exists(stem + "_DISPL.001") && folder.Exists(stem + "_STRESS.001");
}
} // namespace

// With FullLoading the bare stem needs its pair of files; otherwise each variant's stem needs one,
// and the first incomplete pair settles the answer. A variant count of 0 gives true.
bool TOrvElement::HasStaticResults(const std::string& base) const
{
    const TSolverFolder folder(base);
    if (FullLoading)
        return BothResults(folder, base);
    for (int i = 0; i < GetVariantCount(); ++i)
        if (!BothResults(folder, base + GetVariantSuffix(i)))
            return false;
    return true;
}

// The two bits are independent: 1 for complete static results, 32 for thermal displacements, 33
// for both. The thermal test asks for no stress file.
std::int32_t TOrvElement::HasResults(const std::string& base) const
{
    std::int32_t bits = HasStaticResults(base) ? 1 : 0;
    if (TSolverFolder(base).Exists(base + "_therm_DISPL.001"))
        bits |= 32;
    return bits;
}

void TOrvElement::DeleteWorkFiles(const std::string& base) const
{
    DeleteBy(base, FittingWorkSuffixes, 35);
}

void TOrvElement::DeleteAllResultFiles(const std::string& base) const
{
    DeleteBy(base, FittingAllSuffixes, 40);
    // The report exists once per fitting and takes no prefix, so it is deleted outside the prefix
    // loop.
    TSolverFolder(base).Delete(base + ".report");
}

// Tries 6 suffixes with 11 patterns and then the report, so the result is at most 67. It counts
// names that were found, without checking how each deletion went.
int DeleteFittingResultFiles(const std::string& base)
{
    static const char* const Suffixes[] = {"_therm", "_ss", "_sa", "_as", "_aa", ""};
    static const char* const Patterns[] = {".dat",         ".met",        ".tbl5",         "_SBramdel.001",
                                           "_SQuendal.001", "_DISPL.001",  "_SJuniver.001", "_STRESS.001",
                                           "_STRARM.001",   "_RES.001",    "_LIMITLOAD.TXT"};
    // One listing of the folder: a name in another letter case goes too.
    TSolverFolder folder(base);
    int deleted = 0;
    auto remove = [&](const std::string& path) {
        if (folder.Exists(path)) {
            folder.Delete(path);
            ++deleted;
        }
    };
    for (const char* suffix : Suffixes)
        for (const char* pattern : Patterns)
            remove(base + suffix + pattern);
    remove(base + ".report");
    return deleted;
}

// Builds the result items from the stage code of each static load. With norm 0, option 0 and
// stages 1 and 3, the first load gives kind 2 with index 0, the second kinds 3 and 4 with index 1.
int ConvertOldStaticLoads(TOrvElement& fitting, std::int32_t norm, std::int32_t option)
{
    int index = 0;
    fitting.ForEachStaticLoad([&](STAC_LOAD& load) {
        char name[32];
        GetStageName(load.StageCode, name);
        load.SetName(name);
        for (int sub = 1; sub <= 3; ++sub) {
            TResultItem work;
            // The item is built in a local first, so a sub-index that gives none adds no blank
            // entry to ResultItems.
            if (!BuildResultItem(norm, option, load.StageCode, sub, work))
                continue;
            TResultItem& item = fitting.ResultItems.emplace_back();
            item.Assign(work);
            item.LoadIndex = index;
        }
        // Counts loads that gave no item too, so LoadIndex stays the load's place in the order of
        // the visit.
        ++index;
    });
    // The list is not cleared at the start, so items it already held are part of this number.
    return static_cast<int>(fitting.ResultItems.size());
}
