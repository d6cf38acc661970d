// The text listing of the results a show holds: node displacements and,
// per element and result point, the stresses with principal, Tresca and von
// Mises values, with the largest Tresca and von Mises values per variant.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "BaseFE.h"
#include "DenseNumerics.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "NumberFields.h"
#include "Show.h"
#include "SolverFolder.h"
#include "SolverWorkFiles.h"
#include "TextError.h"

namespace {
using TFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

void E115(std::FILE* stream, double value)
{
    WriteExpE(stream, 11, 5, value);
}

// The block of the load variant (0-based) from the superelement's file of
// that kind; false when the file is missing or the block does not read,
// with the file's name in name.
bool ReadVariantBlock(const TGridDoc& document, CShowSE& se, int position, const char* kind, int variant,
                      std::string& name)
{
    // Set before the open, so that the caller can name the file whichever way the read fails.
    name = document.GetResultFileName(kind, position);
    TFile file(TSolverFolder(name).Open(name, "rb"), &std::fclose);
    if (file == nullptr)
        return false;
    // The first letter of the kind picks the reader: "stress" goes to the element results, "displ"
    // to the nodal block. The element reader turns its own exceptions into false, so it needs no
    // try here.
    if (kind[0] == 's')
        return se.ReadElementResults(file.get(), variant, 0);
    // The nodal reader reports a short or unreadable block by throwing. Turning that into false
    // lets the listing go on with the next block.
    try {
        return se.ReadNodalBlock(file.get(), variant, 0);
    } catch (const CTextError&) {
        return false;
    }
}

void WriteDisplacements(std::FILE* out, const CShowSE& se, int v)
{
    // v is the number as printed, counted from 1.
    std::fprintf(out, "\n\nНАГРУЗКА №%d\n", v);
    std::fprintf(out, "        ПЕРЕМЕЩЕНИЯ УЗЛОВ\n\n");
    int line = 0;
    for (const CGridNode* node : se.model->nodes) {
        if (node == nullptr || !node->IsVisible())
            continue;
        if (line == 0)
            std::fprintf(out, "\n  УЗЕЛ    X-КОМП.    Y-КОМП.    Z-КОМП.    СУММ.\n\n");
        // The counter wraps at 60, so the heading comes again before the 1st, 61st and 121st
        // listed node. Hidden nodes are skipped before this line and do not count.
        line = (line + 1) % 60;
        const int serial = se.NodeIndex(node->GetPosition());
        // Values and codes are separate arrays that need not have the same length, so the index is
        // checked against both before either is used.
        if (serial < 0 || serial >= static_cast<int>(se.nodalValues.size()) ||
            serial >= static_cast<int>(se.nodeCodes.size()))
            ThrowText("Нарушение дипазона");
        const CShowSE::TNodalRecord& r = se.nodalValues[static_cast<std::size_t>(serial)];
        // The node's code is the number of components to print: a code of 3 gives three columns.
        // It comes straight from the result file, so it is clamped to the six a record holds.
        const int count = std::clamp(se.nodeCodes[static_cast<std::size_t>(serial)], 0, 6);
        std::fprintf(out, "%6d", node->GetPosition());
        for (int k = 0; k < count; ++k)
            E115(out, r[static_cast<std::size_t>(k)]);
        // The sum is the length of the first three components whatever the code says, so (3, 4, 0)
        // gives 5; components four to six do not enter it. The products are formed in double.
        E115(out, std::sqrt(double(r[0]) * r[0] + double(r[1]) * r[1] + double(r[2]) * r[2]));
        std::fprintf(out, "\n");
    }
}

void WritePointLine(std::FILE* out, const CPointResult& p, float& tresca, float& mises)
{
    const float* t = p.tensor;
    for (int k = 0; k < 6; ++k) {
        E115(out, t[k]);
        std::fprintf(out, " ");
    }
    // The largest component magnitude sets the scale for the eigenvalue call. If it is zero the
    // call is skipped and the principal values stay 0.
    float m = 0.0f;
    for (int k = 0; k < 6; ++k)
        m = std::max(m, std::fabs(t[k]));
    float s[3] = {0.0f, 0.0f, 0.0f};
    if (m != 0.0f) {
        // The six components XX, YY, ZZ, XY, XZ, YZ are spread into the full symmetric matrix with
        // rows XX XY XZ, XY YY YZ, XZ YZ ZZ.
        const float a[9] = {t[0], t[3], t[4], t[3], t[1], t[5], t[4], t[5], t[2]};
        JacobiEigenvalues(3, a, s, 100, 0.00001f * m);
    }
    for (const float v : s) {
        E115(out, v);
        std::fprintf(out, " ");
    }
    // All three differences are compared, so the order in which the eigenvalues come back does not
    // matter. Pure shear XY = 100 has principal values 100, -100 and 0 and gives 200.
    tresca = std::max({std::fabs(s[0] - s[1]), std::fabs(s[1] - s[2]), std::fabs(s[0] - s[2])});
    // Von Mises is taken from the components and not from the principal values, so it does not
    // depend on the eigenvalue iteration. Pure shear of 100 gives sqrt(3 * 10000), about 173.2; a
    // single normal stress of 100 gives 100.
    const double a = double(t[0]) - t[1], b = double(t[0]) - t[2], c = double(t[1]) - t[2];
    mises = static_cast<float>(std::sqrt(0.5 * (a * a + b * b + c * c) +
                                         3.0 * (double(t[3]) * t[3] + double(t[4]) * t[4] + double(t[5]) * t[5])));
    E115(out, tresca);
    std::fprintf(out, " ");
    E115(out, mises);
    std::fprintf(out, "\n");
}

void WriteElements(std::FILE* out, const CShowSE& se, int v)
{
    float maxTresca = 0.0f, maxMises = 0.0f;
    int trescaElement = 0, misesElement = 0;
    for (const CShowFE* fe : se.elements) {
        // The element's own visibility decides here, not the show's shown state. Hidden elements
        // are left out of the maxima as well.
        if (fe == nullptr || fe->element == nullptr || !fe->element->IsVisible())
            continue;
        const CBaseFE& e = *fe->element;
        int corners[CShowFE::kMaxPoints] = {};
        // The count is clamped to the array, which is also the bound for the search below.
        const int cornerCount = std::clamp(e.GetCornerPointIndices(corners), 0, CShowFE::kMaxPoints);
        std::fprintf(out,
                     "\n         ЭЛЕМЕНТ №%d, ВАРИАНТ НАГРУЗКИ №%d \n\n №     СИГМА X\"   СИГМА Y\"    СИГМА Z\"    "
                     "ТАУ XY\"     ТАУ XZ\"     ТАУ YZ\"     СИГМА 1     СИГМА 2     СИГМА 3    СИГМА-ТР.   "
                     "СИГМА-МИЗ.\n\n",
                     e.GetPosition(), v);
        for (int t = 0; t < fe->pointCount; ++t) {
            // The binary search needs the corner indices in ascending order. Their place k in the
            // list is also the place of the node number. With corners 0, 2, 6, 8, point 2 is found
            // at k = 1 and prints as 3 with nodeNumbers[1] in brackets; point 3 lands on 6, does
            // not match and prints as a plain 4.
            const int* at = std::lower_bound(corners, corners + cornerCount, t);
            const int k = static_cast<int>(at - corners);
            if (at != corners + cornerCount && *at == t && k < static_cast<int>(e.nodeNumbers.size()))
                std::fprintf(out, "%2d(%d) ", t + 1, e.nodeNumbers[static_cast<std::size_t>(k)]);
            else
                std::fprintf(out, "%2d ", t + 1);
            float tresca = 0.0f, mises = 0.0f;
            WritePointLine(out, fe->points[t], tresca, mises);
            // The strict comparison keeps the first element that reaches the maximum. If all
            // values are zero, the element number stays 0.
            if (tresca > maxTresca) {
                maxTresca = tresca;
                trescaElement = e.GetPosition();
            }
            if (mises > maxMises) {
                maxMises = mises;
                misesElement = e.GetPosition();
            }
        }
    }
    std::fprintf(out, "\n         МАКСИМАЛЬНЫЕ НАРЯЖЕНИЯ, ВАРИАНТ НАГРУЗКИ №%d \n\n", v);
    std::fprintf(out, "  ТРЕСКА ");
    E115(out, maxTresca);
    std::fprintf(out, "  ЭЛЕМЕНТ №%d\n", trescaElement);
    std::fprintf(out, "   МИЗЕС ");
    E115(out, maxMises);
    std::fprintf(out, "  ЭЛЕМЕНТ №%d\n", misesElement);
}
} // namespace

bool CShow::WriteListing(CShow& show, const std::string& path, int flags)
{
    // The smart pointer closes the file also when one of the writers throws, as WriteDisplacements
    // does on a bad node index.
    TFile out(OpenSolverFile(path, "w"), &std::fclose);
    if (out == nullptr)
        return false;
    int position = 0;
    for (CShowSE* se : show.list) {
        // Counted before the skip below: the position goes into the result file's name, so a
        // superelement without a model must still use up its number.
        ++position;
        if (se->model == nullptr)
            continue;
        // Variants are numbered from 1 in the text and from 0 in the files, hence v - 1 in the
        // reads.
        for (int v = 1; v <= se->model->loadVariants.GetCount(); ++v) {
            // With a document each variant shows its own blocks; without one
            // (a show built for a single model) the values it holds.
            // A block that does not read leaves a line naming its file, so
            // that the listing does not look whole.
            const TGridDoc* doc = show.document;
            std::string name;
            // Bit value 1 asks for displacements and 4 for stresses, so 5 lists both.
            if ((flags & 1) != 0) {
                // Reading replaces the values the superelement holds, so with a document the show
                // is left with the blocks read last and not with those it had before the listing.
                if (doc == nullptr || ReadVariantBlock(*doc, *se, position, "displ", v - 1, name))
                    WriteDisplacements(out.get(), *se, v);
                else
                    std::fprintf(out.get(), "\n\nНАГРУЗКА №%d\n  ПЕРЕМЕЩЕНИЯ НЕ ПРОЧИТАНЫ ИЗ ФАЙЛА \"%s\"\n", v,
                                 name.c_str());
            }
            if ((flags & 4) != 0) {
                if (doc == nullptr || ReadVariantBlock(*doc, *se, position, "stress", v - 1, name))
                    WriteElements(out.get(), *se, v);
                else
                    std::fprintf(out.get(), "\n  ВАРИАНТ НАГРУЗКИ №%d: НАПРЯЖЕНИЯ НЕ ПРОЧИТАНЫ ИЗ ФАЙЛА \"%s\"\n", v,
                                 name.c_str());
            }
        }
    }
    return std::ferror(out.get()) == 0;
}
