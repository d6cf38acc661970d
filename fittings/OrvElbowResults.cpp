// The elbow's unit results: six sets over the files of its three loading
// variants, mirrored into the four images of the part model.
#include <memory>
#include <string>
#include <vector>

#include "GridDoc.h"
#include "OrvElbow.h"
#include "Show.h"
#include "ShowSE.h"
#include "SolverFolder.h"
#include "TextError.h"

namespace {
struct TCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFileHandle = std::unique_ptr<std::FILE, TCloser>;

// The sign of each image's displacements, per variant.
constexpr float DisplacementSigns[3][4] = {{1, 1, 1, 1}, {1, -1, -1, 1}, {1, -1, 1, -1}};
// The four stress factors of each image, per variant.
constexpr float StressSigns[3][4][4] = {
    {{1, 1, 1, 1}, {1, -1, -1, 1}, {1, -1, 1, -1}, {1, 1, -1, -1}},
    {{1, 1, 1, 1}, {-1, 1, 1, -1}, {-1, 1, -1, 1}, {1, 1, -1, -1}},
    {{1, 1, 1, 1}, {-1, 1, 1, -1}, {1, -1, 1, -1}, {-1, -1, 1, 1}},
};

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
} // namespace

std::int32_t TOrvElbow::ReadStressResults(std::vector<CShowSE*>& shows, const char* fileName)
{
    const std::string stem = fileName != nullptr ? fileName : "";
    const int count = FullLoading ? GetResultPartCount() : 6;
    if (static_cast<int>(shows.size()) < count)
        return 0;
    try {
        if (FullLoading) {
            TFileHandle file(OpenResult(stem, "_stress.001"));
            if (file == nullptr)
                return 0;
            for (int i = 0; i < count; ++i)
                if (shows[static_cast<std::size_t>(i)] == nullptr ||
                    !shows[static_cast<std::size_t>(i)]->ReadElementResults(file.get(), i, 0))
                    return 0;
            return count;
        }
        for (int k = 0; k < 6; ++k) {
            const std::string suffix = std::string(GetVariantSuffix(GetPartMirror(k))) + "_stress.001";
            TFileHandle file(OpenResult(stem, suffix.c_str()));
            CShowSE* target = shows[static_cast<std::size_t>(k)];
            if (file == nullptr || target == nullptr || !target->ReadElementResults(file.get(), GetPartSource(k), 0))
                return 0;
        }
    } catch (const CTextError&) {
        return 0;
    }
    return 6;
}

bool TOrvElbow::CombineDisplacements(const STAC_LOAD* load, const float* factors, CShow& show)
{
    const auto* typed = dynamic_cast<const STAC_LOAD1*>(load);
    const std::string stem = StemOf(show, Document);
    std::vector<CShowSE*> images = show.GetList();
    std::vector<std::vector<CShowSE::TNodalRecord>> sums(images.size());
    for (CShowSE* image : images)
        image->ResetDeformedShape();
    for (int k = 0; k < 6; ++k) {
        if (factors[k] == 0.0f)
            continue;
        const int variant = GetPartMirror(k);
        const std::string suffix = std::string(GetVariantSuffix(variant)) + "_displ.001";
        TFileHandle file(OpenResult(stem, suffix.c_str()));
        if (file == nullptr)
            continue;
        const float factor = GetSetFactor(k, typed);
        for (std::size_t i = 0; i < images.size(); ++i) {
            CShowSE& image = *images[i];
            if (!image.ReadNodalBlock(file.get(), GetPartSource(k), 0))
                continue;
            const float f = factor * (i < 4 ? DisplacementSigns[variant][i] : 1.0f);
            sums[i].resize(image.nodalValues.size(), CShowSE::TNodalRecord{});
            for (std::size_t n = 0; n < image.nodalValues.size(); ++n)
                for (std::size_t c = 0; c < 6; ++c)
                    sums[i][n][c] += image.nodalValues[n][c] * f;
        }
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Without any file read the image keeps its undeformed shape.
        if (sums[i].empty())
            continue;
        images[i]->nodalValues = std::move(sums[i]);
        images[i]->ComputeDeformedShape();
        images[i]->SetAllElementsMode(1);
    }
    return true;
}

std::int32_t TOrvElbow::CombineStresses(const STAC_LOAD* load, const float* factors, CShow& show, bool a, bool b)
{
    // The first model: the variant model, or the temperature model when it
    // leads, for the same mesh.
    CGridModel* model = GetModel(0);
    if (model == nullptr)
        return 0;
    const auto* typed = dynamic_cast<const STAC_LOAD1*>(load);
    const std::string stem = StemOf(show, Document);
    auto work = std::make_unique<CShowSE>(model);
    const std::vector<CShowSE*> images = show.GetList();
    try {
        for (int k = 0; k < 6; ++k) {
            if (factors[k] == 0.0f)
                continue;
            const int variant = GetPartMirror(k);
            const std::string suffix = std::string(GetVariantSuffix(variant)) + "_stress.001";
            TFileHandle file(OpenResult(stem, suffix.c_str()));
            if (file == nullptr || !work->ReadElementResults(file.get(), GetPartSource(k), 0))
                return 0;
            const float f = GetSetFactor(k, typed) * factors[k];
            for (std::size_t i = 0; i < images.size(); ++i) {
                const float* s = StressSigns[variant][i < 4 ? i : 0];
                images[i]->CombineResults(*work, f * s[0], f * s[1], f * s[2], f * s[3], a, b);
            }
        }
    } catch (const CTextError&) {
        return 0;
    }
    for (CShowSE* image : images)
        image->SetAllElementsMode(1);
    return 1;
}

void TOrvElbow::ShowResults(CShow& show)
{
    static constexpr TOrvTriple Mirrors[3] = {{{-1.0f, 1.0f, 1.0f}}, {{-1.0f, 1.0f, -1.0f}}, {{1.0f, 1.0f, -1.0f}}};
    ShowMirroredImages(show, Mirrors, 3);
}
