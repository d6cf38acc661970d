// The FE model body in both eras, the text forms of the superelement
// matrices and the option records of the document and fitting files. The first byte picks the release; the rest is the body. A body
// that is refused leaves the model as it was; one that is read writes a body
// that reads again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "CalcOptions.h"
#include "FittingSettingsBlock.h"
#include "FuzzInput.h"
#include "GridModel.h"
#include "SparseMatrix.h"
#include "TextError.h"

namespace {
constexpr int kReleases[] = {202411, 202505, 201307, 201212, 201209, 201004, 200909, 200802};

void Seed(CGridModel& model)
{
    model.AddMaterial(new CMaterialIso);
    model.GetOrCreateNode(1)->SetCoords(1.0f, 2.0f, 3.0f);
}

bool IsSeed(const CGridModel& model)
{
    return model.nodes.GetCount() == 1 && model.GetNode(1) != nullptr && model.GetNode(1)->coords.y == 2.0f &&
           model.materials.GetCount() == 1 && model.elements.GetCount() == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int release = kReleases[data[0] % (sizeof(kReleases) / sizeof(kReleases[0]))];
    CFuzzStream input(data + 1, size - 1, "model-body");
    CGridModel model;
    Seed(model);
    std::string error;
    if (!model.ReadBinary(input.File, release, &error)) {
        FuzzCheck(!error.empty());
        FuzzCheck(IsSeed(model));
    } else if (release >= 201307) {
        CFuzzStream copy(nullptr, 0, "model-body-copy");
        model.WriteBinary(copy.File, 202411);
        std::rewind(copy.File);
        CGridModel again;
        FuzzCheck(again.ReadBinary(copy.File, 202411, &error));
    }

    for (int form = 0; form < 3; ++form) {
        std::rewind(input.File);
        CSparseMatrix matrix;
        if (form == 0)
            matrix.ReadProfileText(input.File);
        else if (form == 1)
            matrix.ReadMatrixMarket(input.File);
        else
            matrix.ReadHarwellBoeing(input.File);
        if (matrix.GetColumns() > 4096)
            continue;
        std::vector<double> row(static_cast<std::size_t>(matrix.GetColumns()));
        for (int i = 0; i < matrix.GetRows() && i < 64; ++i)
            matrix.GetRow(i, row.data());
    }

    // The option records and the fitting settings block of the same files:
    // a refused record stays as it was.
    std::rewind(input.File);
    CFormOptions form;
    if (!form.ReadStream(input.File, release))
        FuzzCheck(form.IsEqual(CFormOptions()));
    std::rewind(input.File);
    CCalcSettings block;
    if (!block.Read(input.File, release))
        FuzzCheck(block.IsEqual(CCalcSettings()));
    const auto refusedKeepsDefaults = [&](auto record) {
        std::rewind(input.File);
        try {
            record.ReadStream(input.File, release);
        } catch (const CTextError&) {
            FuzzCheck(record.IsEqual(decltype(record)()));
        }
    };
    refusedKeepsDefaults(CCalcOptions());
    refusedKeepsDefaults(CDynOptions());
    refusedKeepsDefaults(CSeismOptions());
    return 0;
}
