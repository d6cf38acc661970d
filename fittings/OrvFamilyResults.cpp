// The family's unit results: each set is a block of one variant's file; the
// displacements and stresses of a case are summed into every image of the
// target with the image's signs.
#include "OrvFamilyResults.h"

#include <memory>
#include <string>

#include "GridDoc.h"
#include "OrvElement.h"
#include "Show.h"
#include "ShowSE.h"
#include "SolverFolder.h"
#include "TextError.h"

namespace {
struct TCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFileHandle = std::unique_ptr<std::FILE, TCloser>;

std::FILE* OpenResult(const std::string& stem, const char* suffix)
{
    const std::string path = stem + suffix;
    return TSolverFolder(path).Open(path, "rb");
}

std::string StemOf(const CShow& show, void* document)
{
    if (const TGridDoc* doc = show.GetDocument())
        return doc->PathStem;
    return document != nullptr ? static_cast<TGridDoc*>(document)->PathStem : std::string();
}

// The elbow's and the joint's images, per variant.
constexpr float OneEndDisplacement[3][4] = {{1, 1, 1, 1}, {1, -1, -1, 1}, {1, -1, 1, -1}};
// The last index runs over the four factors of CombineResults. Variant 1, image 1 lies at (1 * 4 +
// 1) * 4 = 20 in the flat table and reads -1, 1, 1, -1. Image 0 has 1 throughout, in this table
// and in the displacement table.
constexpr float OneEndStress[3][4][4] = {
    {{1, 1, 1, 1}, {1, -1, -1, 1}, {1, -1, 1, -1}, {1, 1, -1, -1}},
    {{1, 1, 1, 1}, {-1, 1, 1, -1}, {-1, 1, -1, 1}, {1, 1, -1, -1}},
    {{1, 1, 1, 1}, {-1, 1, 1, -1}, {1, -1, 1, -1}, {-1, -1, 1, 1}},
};
// The counts must match the first two dimensions of the tables, as the sign lookups compute flat
// offsets from them. Sets stays 6 and MissingFails false by default, so a missing displacement
// file is left out for these kinds.
constexpr TOrvFamilySigns OneEnd = {3, 4, &OneEndDisplacement[0][0], &OneEndStress[0][0][0]};
} // namespace

namespace OrvFamily {

const TOrvFamilySigns& OneEndSigns() { return OneEnd; }

float OneEndSetFactor(int set, const STAC_LOAD* load, std::int32_t modelForm)
{
    // A null case, or one that is not a STAC_LOAD1, ends up as null here and gives the neutral
    // factor 1.
    const auto* typed = dynamic_cast<const STAC_LOAD1*>(load);
    if (typed == nullptr || typed->FactorSource == 1)
        return 1.0f;
    // From 2 to 5 the set number is also the index into Components, so set 4 answers
    // Components[4]; the first two components have no set here.
    switch (set) {
    case 0:
        return typed->Pressure;
    case 1:
        return modelForm == 0 ? typed->Temperature : 1.0f;
    case 2:
    case 3:
    case 4:
    case 5:
        return typed->Components[set];
    default:
        return 1.0f;
    }
}

// Under full loading one file holds the sets as successive blocks; otherwise each set names its
// own file and block through GetPartMirror and GetPartSource. A null file name counts as an empty
// stem.
std::int32_t ReadStressResults(const TOrvElement& fitting, std::vector<CShowSE*>& shows, const char* fileName,
                               int sets)
{
    const std::string stem = fileName != nullptr ? fileName : "";
    const int count = fitting.FullLoading ? fitting.GetResultPartCount() : sets;
    // The list may be longer than needed, but a shorter one is refused before any show is
    // overwritten.
    if (static_cast<int>(shows.size()) < count)
        return 0;
    try {
        if (fitting.FullLoading) {
            TFileHandle file(OpenResult(stem, "_stress.001"));
            if (file == nullptr)
                return 0;
            for (int i = 0; i < count; ++i)
                if (shows[static_cast<std::size_t>(i)] == nullptr ||
                    !shows[static_cast<std::size_t>(i)]->ReadElementResults(file.get(), i, 0))
                    return 0;
            return count;
        }
        for (int k = 0; k < sets; ++k) {
            // With the one-end mapping set 4 has mirror 1 and source 0, so it is block 0 of the
            // stem plus "_as_stress.001".
            const std::string suffix = std::string(fitting.GetVariantSuffix(fitting.GetPartMirror(k))) + "_stress.001";
            TFileHandle file(OpenResult(stem, suffix.c_str()));
            CShowSE* target = shows[static_cast<std::size_t>(k)];
            if (file == nullptr || target == nullptr ||
                !target->ReadElementResults(file.get(), fitting.GetPartSource(k), 0))
                return 0;
        }
    } catch (const CTextError&) {
        return 0;
    }
    return sets;
}

// Each image gets its own running sum, and the shapes are computed only after the last set. The
// order of the show's list matters, since the position of an image in it selects its column in the
// sign table.
bool CombineDisplacements(const TOrvElement& fitting, const TOrvFamilySigns& signs, const TOrvSetFactor& factorOf,
                          const STAC_LOAD* load, const float* factors, CShow& show)
{
    const std::string stem = StemOf(show, fitting.Document);
    std::vector<CShowSE*> images = show.GetList();
    std::vector<std::vector<CShowSE::TNodalRecord>> sums(images.size());
    for (CShowSE* image : images)
        image->ResetDeformedShape();
    for (int k = 0; k < signs.Sets; ++k) {
        // Only an exact zero leaves a set out. NaN compares unequal to zero, so it passes on into
        // the sum.
        if (factors[k] == 0.0f)
            continue;
        const int variant = fitting.GetPartMirror(k);
        // A set without a valid variant is left out here, whereas CombineStresses fails on it.
        if (variant < 0 || variant >= signs.Variants)
            continue;
        const std::string suffix = std::string(fitting.GetVariantSuffix(variant)) + "_displ.001";
        TFileHandle file(OpenResult(stem, suffix.c_str()));
        if (file == nullptr) {
            if (!signs.MissingFails)
                continue;
            // The images may still hold the scaled block of an earlier set, so they are emptied
            // before the failure is reported; the sums gathered so far are dropped.
            for (CShowSE* image : images) {
                image->nodalValues.clear();
                image->ResetDeformedShape();
            }
            return false;
        }
        // The view's weight of the set scales it as it scales the stresses.
        const float factor = factorOf(k, load) * factors[k];
        for (std::size_t i = 0; i < images.size(); ++i) {
            CShowSE& image = *images[i];
            if (!image.ReadNodalBlock(file.get(), fitting.GetPartSource(k), 0))
                continue;
            const int imageIndex = static_cast<int>(i);
            // One sign serves all six components. In the one-end table variant 1, image 2 has -1,
            // so a set factor of 10 with weight 0.5 gives f = -5. Images beyond the table keep
            // their sign.
            const float f = factor * (imageIndex < signs.Images ? signs.DisplacementSign(variant, imageIndex) : 1.0f);
            image.ScaleNodalValues(f, f, f, f, f, f);
            // The first block read for the image creates zeroed records; later resizes to the same
            // length keep what is summed.
            sums[i].resize(image.nodalValues.size(), CShowSE::TNodalRecord{});
            for (std::size_t n = 0; n < image.nodalValues.size(); ++n)
                for (std::size_t c = 0; c < 6; ++c)
                    sums[i][n][c] += image.nodalValues[n][c];
        }
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Without any file read the image keeps its undeformed shape.
        if (sums[i].empty())
            continue;
        // The sum replaces the last block read before the shape is computed, or the image would
        // show that one set alone.
        images[i]->nodalValues = std::move(sums[i]);
        images[i]->ComputeDeformedShape();
        images[i]->SetAllElementsMode(1);
    }
    return true;
}

std::int32_t CombineStresses(const TOrvElement& fitting, const TOrvFamilySigns& signs, const TOrvSetFactor& factorOf,
                             const STAC_LOAD* load, const float* factors, CShow& show, bool a, bool b)
{
    // The first model: the variant model, or the temperature model when it
    // leads, for the same mesh.
    CGridModel* model = fitting.GetModel(0);
    // The model is required even when UnitSets supplies each set and no work show is built.
    if (model == nullptr)
        return 0;
    const std::string stem = StemOf(show, fitting.Document);
    std::unique_ptr<CShowSE> work;
    const std::vector<CShowSE*> images = show.GetList();
    try {
        for (int k = 0; k < signs.Sets; ++k) {
            if (factors[k] == 0.0f)
                continue;
            const int variant = fitting.GetPartMirror(k);
            // A return of 0 from inside this loop leaves the images with the sets combined so far,
            // so the caller must not take them for a whole case.
            if (variant < 0 || variant >= signs.Variants)
                return 0;
            // The unit sets already read serve every case of one check.
            const CShowSE* unit = fitting.UnitSets != nullptr && static_cast<std::size_t>(k) < fitting.UnitSets->size()
                                      ? (*fitting.UnitSets)[static_cast<std::size_t>(k)]
                                      : nullptr;
            // A list that is too short or has a null entry for this set falls back to the file.
            // UnitSets is only borrowed, and its shows are not altered here.
            if (unit == nullptr) {
                const std::string suffix = std::string(fitting.GetVariantSuffix(variant)) + "_stress.001";
                TFileHandle file(OpenResult(stem, suffix.c_str()));
                // One work show serves each set read from a file. The next read overwrites it, so
                // unit has to be combined into the images within the same pass.
                if (work == nullptr)
                    work = std::make_unique<CShowSE>(model);
                if (file == nullptr || !work->ReadElementResults(file.get(), fitting.GetPartSource(k), 0))
                    return 0;
                unit = work.get();
            }
            const float f = factorOf(k, load) * factors[k];
            for (std::size_t i = 0; i < images.size(); ++i) {
                const int imageIndex = static_cast<int>(i);
                // Images beyond the table take the signs of image 0. For the one-end variant 1,
                // image 1 and f = 2 the four factors are -2, 2, 2, -2.
                const float* s = signs.StressSigns(variant, imageIndex < signs.Images ? imageIndex : 0);
                images[i]->CombineResults(*unit, f * s[0], f * s[1], f * s[2], f * s[3], a, b);
            }
        }
    } catch (const CTextError&) {
        return 0;
    }
    for (CShowSE* image : images)
        image->SetAllElementsMode(1);
    return 1;
}

} // namespace OrvFamily

namespace {
const char* const OneEndCaptions[3] = {
    "<< СИММЕТРИЧНО-СИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>",
    "<< АНТИСИММЕТРИЧНО-СИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>",
    "<< АНТИСИММЕТРИЧНО-АНТИСИММЕТРИЧНОЕ НАГРУЖЕНИЕ >>",
};
// The order must follow the first index of the sign tables and the mirrors from OneEndPartMirror:
// a variant number selects file and signs alike.
const char* const OneEndSuffixes[3] = {"_ss", "_as", "_aa"};
} // namespace

namespace OrvFamily {

// Full loading has a single caption whatever the variant. A variant out of range gives an empty
// string, not null, so the result can be used as text directly.
const char* OneEndVariantCaption(bool full, int variant)
{
    if (full)
        return "<< ПОЛНОЕ НАГРУЖЕНИЕ >>";
    return variant >= 0 && variant < 3 ? OneEndCaptions[variant] : "";
}

// The suffix stands between the stem and "_displ.001" or "_stress.001"; under full loading it is
// empty, and the file name has no variant mark.
const char* OneEndVariantSuffix(bool full, int variant)
{
    return !full && variant >= 0 && variant < 3 ? OneEndSuffixes[variant] : "";
}

std::int32_t OneEndPartMirror(bool full, int part)
{
    if (full || part < 4)
        return 0;
    return part == 4 ? 1 : part == 5 ? 2 : 0;
}

// Parts 4 and 5 are each the first block of their own file. The others keep their number as the
// block, so part 3 is block 3; this must stay in step with OneEndPartMirror.
std::int32_t OneEndPartSource(bool full, int part)
{
    if (full || part < 4 || part > 5)
        return part;
    return 0;
}

} // namespace OrvFamily
