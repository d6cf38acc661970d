// The static solver's spring file as the spring selection report reads it,
// in every mode, over the small model with its hanger. Whatever the bytes,
// the report's lines update is closed again.
#include <cstddef>
#include <cstdint>

#include "AnalysisDialogs.h"
#include "FuzzInput.h"
#include "FuzzModel.h"
#include "SpringSelectionReport.h"
#include "TextError.h"

namespace {
class CCountedWindow : public TTextEditWnd {
public:
    void SetCaption(const char*) override {}
    void SetFontName(const char*) override {}
    void BeginUpdate() override { ++Updating; }
    void AddLine(const char*) override { ++Lines; }
    void EndUpdate() override { --Updating; }
    int Updating = 0;
    int Lines = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int mode = 1 + data[0] % 3;
    CFuzzStream stream(data + 1, size - 1, "apu");
    TFuzzModel model;
    CCountedWindow window;
    bool changed = false;
    try {
        ReadSpringSelection(*model.Pipeline, stream.File, mode, &window, changed);
    } catch (const CTextError&) {
    }
    FuzzCheck(window.Updating == 0);
    FuzzCheck(window.Lines >= 2);
    return 0;
}
