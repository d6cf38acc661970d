// The results of one static load case as the sum of the unit-case results,
// each times its factor.
#include <cmath>
#include <memory>
#include <vector>

#include "GridDoc.h"
#include "GridModel.h"
#include "OrvElement.h"
#include "Show.h"
#include "ShowSE.h"
#include "SolverFolder.h"
#include "TextError.h"

namespace {
// NaN counts as a factor to add, so that a bad load shows as such.
bool Counts(float factor) { return !(factor == 0.0f); }

// The show's document wins over the fitting's untyped pointer, which must refer to a TGridDoc for
// the cast to hold. With neither the stem is empty, and a file name is then the suffix alone.
std::string StemOf(const CShow& show, void* document)
{
    if (const TGridDoc* doc = show.GetDocument())
        return doc->PathStem;
    return document != nullptr ? static_cast<TGridDoc*>(document)->PathStem : std::string();
}

std::FILE* OpenUnitFile(const std::string& stem, const char* suffix)
{
    const std::string path = stem + suffix;
    return TSolverFolder(path).Open(path, "rb");
}

// unique_ptr does not call its deleter on null, so fclose gets no null handle when a file failed
// to open.
struct TCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFileHandle = std::unique_ptr<std::FILE, TCloser>;
} // namespace

bool TOrvElement::SuperposeDisplacements(const float* factors, CShow& show)
{
    // The shapes are reset before the file is opened, so a missing file does not leave the
    // previous case's shape on view.
    for (CShowSE* part : show.GetList())
        part->ResetDeformedShape();
    TFileHandle file(OpenUnitFile(StemOf(show, Document), "_displ.001"));
    if (file == nullptr)
        return false;
    const int count = GetResultPartCount();
    for (CShowSE* part : show.GetList()) {
        // Each block is read into the part's own nodalValues, so the running sum has to be kept
        // apart until the last block is in.
        std::vector<CShowSE::TNodalRecord> sum;
        for (int i = 0; i < count; ++i) {
            if (!Counts(factors[i]))
                continue;
            part->ReadNodalBlock(file.get(), i, 0);
            // Only records added by the resize are zeroed: the first counted block sets up the sum
            // and later ones keep it. Unit values 2 and 3 with factors 1.5 and -1 give 3 - 3 = 0.
            sum.resize(part->nodalValues.size(), CShowSE::TNodalRecord{});
            for (std::size_t n = 0; n < part->nodalValues.size(); ++n)
                for (std::size_t k = 0; k < 6; ++k)
                    sum[n][k] += part->nodalValues[n][k] * factors[i];
        }
        part->nodalValues = std::move(sum);
        part->ComputeDeformedShape();
        part->SetAllElementsMode(1);
    }
    return true;
}

bool TOrvElement::SuperposeStresses(std::vector<CShowSE*>* parts, const float* factors, CShow& show, bool a, bool b)
{
    std::unique_ptr<CShowSE> created;
    TFileHandle file;
    if (parts == nullptr) {
        const std::int32_t kind = CalcOptions.kind;
        // When the thermal model leads, it takes Models[0] and the stress model is Models[1], so a
        // single-model list fails just below.
        const bool thermalLeads =
            (kind == AnalysisElastic || kind == 3 || kind == AnalysisModal) && CalcOptions.WithThermal != 0;
        const std::size_t first = thermalLeads ? 1 : 0;
        if (first >= Models.size())
            return false;
        file.reset(OpenUnitFile(StemOf(show, Document), "_stress.001"));
        if (file == nullptr)
            return false;
        created = std::make_unique<CShowSE>(Models[first]);
    }
    const int count = GetResultPartCount();
    for (int i = 0; i < count; ++i) {
        if (!Counts(factors[i]))
            continue;
        CShowSE* unit = nullptr;
        if (parts != nullptr) {
            // Entry i of the list pairs with factors[i]. A short list ends the sum without
            // failing, and a null entry is skipped.
            if (static_cast<std::size_t>(i) >= parts->size())
                break;
            unit = (*parts)[static_cast<std::size_t>(i)];
        } else {
            if (!created->ReadElementResults(file.get(), i, 0))
                ThrowText("Ошибка при чтении файла");
            unit = created.get();
        }
        if (unit == nullptr)
            continue;
        const float f = factors[i];
        // The four factors are equal because the parts here are summed without the per-image signs
        // of the family's stress tables.
        for (CShowSE* part : show.GetList())
            part->CombineResults(*unit, f, f, f, f, a, b);
    }
    return true;
}

bool TOrvElement::ShowCombinedResults(const STAC_LOAD* load, const float* unitValues, CShow& show, bool a, bool b)
{
    for (CShowSE* part : show.GetList())
        part->ClearPointValues();
    if (!FullLoading) {
        CombineDisplacements(load, unitValues, show);
        return CombineStresses(load, unitValues, show, a, b) != 0;
    }
    // Unfilled slots stay zero and are skipped by Counts. GetResultPartCount must not exceed ten,
    // since both sums index this array up to it.
    float factors[10] = {};
    // Nonlinear results do not scale with the load, so for these kinds block 0 is taken as it is
    // and unitValues is not used.
    if (CalcOptions.kind >= AnalysisPlastic && CalcOptions.kind <= AnalysisLimitLoad)
        factors[0] = 1.0f;
    else
        GetUnitFactors(load, unitValues, factors);
    // Each call has its own statement: joined directly by ||, a success of the stresses would skip
    // the displacements.
    const bool stresses = SuperposeStresses(nullptr, factors, show, a, b);
    const bool displacements = SuperposeDisplacements(factors, show);
    return stresses || displacements;
}

std::int32_t TOrvElement::ReadUnitStresses(std::vector<CShowSE*>& parts, const CShow& show)
{
    return ReadUnitStresses(parts, StemOf(show, Document));
}

// The answer is the full count or 0, never a partial count. On 0 the leading parts may already
// hold newly read results, so the caller must not use them as a set.
std::int32_t TOrvElement::ReadUnitStresses(std::vector<CShowSE*>& parts, const std::string& stem) const
{
    TFileHandle file(OpenUnitFile(stem, "_stress.001"));
    if (file == nullptr)
        return 0;
    const int count = GetResultPartCount();
    try {
        for (int i = 0; i < count; ++i) {
            if (static_cast<std::size_t>(i) >= parts.size() || parts[static_cast<std::size_t>(i)] == nullptr)
                return 0;
            if (!parts[static_cast<std::size_t>(i)]->ReadElementResults(file.get(), i, 0))
                return 0;
        }
    } catch (const CTextError&) {
        return 0;
    }
    return count;
}
