// The matrix superelement's readers of outside files: its own matrix file,
// the dump of another FE program and its project-file record. Each must read
// or refuse; a refusal keeps the matrices that were there.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

#include "FuzzInput.h"
#include "DocumentGlobals.h"
#include "MSE.h"
#include "Pipeline.h"
#include "TextError.h"

namespace {
void Seed(TMSE& mse)
{
    auto k = std::make_unique<TMSEMatrix>(MSEStiffness, 2, 1);
    (*k)[0] = 1.0;
    mse.Matrices.push_back(std::move(k));
}

void CheckKept(const TMSE& mse, bool read)
{
    if (!read && (mse.Matrices.size() != 1 || mse.Matrices[0]->GetCount() != 3 || (*mse.Matrices[0])[0] != 1.0))
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = FuzzScratchFile("mse");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    TPipeline pipeline;
    CurrentPipeline = &pipeline;
    {
        TMSE mse;
        Seed(mse);
        CheckKept(mse, mse.ReadMatrixFile(path.c_str()));
    }
    {
        TMSE mse;
        Seed(mse);
        CheckKept(mse, mse.ImportAnsysMatrices(path.c_str()));
    }
    for (int release : {200610, 202505}) {
        TMSE mse;
        Seed(mse);
        if (std::FILE* stream = std::fopen(path.c_str(), "rb")) {
            bool read = false;
            try {
                read = mse.ReadFromStream(stream, release);
            } catch (const CTextError&) {
            }
            std::fclose(stream);
            CheckKept(mse, read);
        }
    }
    CurrentPipeline = nullptr;
    return 0;
}
