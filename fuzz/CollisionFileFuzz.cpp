// The collision program's two files: the input the program reads (first
// byte even) and the answer the model reads back (odd). A refused answer
// lists and marks nothing.
#include <cstddef>
#include <cstdint>

#include "CollisionFiles.h"
#include "CollisionMessages.h"
#include "FuzzInput.h"
#include "FuzzModel.h"
#include "ResultFake.h"
#include "TextError.h"

namespace {
class CCountedLines : public TCollisionMessages {
public:
    void AddMessageLine(const std::string&) override { ++Lines; }
    int Lines = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    CFuzzStream stream(data + 1, size - 1, "collision");
    if (data[0] % 2 == 0) {
        try {
            const TCollisionInput input = ReadOutsideBytes([&] { return ReadCollisionInputFile(stream.File); });
            // What was read is consistent: every point number inside its run.
            for (const TCollisionRun& run : input.Runs)
                for (const TCollisionElement& element : run.Elements)
                    for (const std::int32_t point : element.Points)
                        FuzzCheck(point >= 1 && static_cast<std::size_t>(point) <= run.Points.size());
        } catch (const CTextError&) {
        }
        return 0;
    }
    TFuzzModel model;
    // A result object laid out over the model, as the marks need it.
    TResultFake result(model.Pipeline.get());
    CCountedLines messages;
    if (model.Pipeline->ReadCollisionResult(stream.Path.c_str(), result, &messages) < 0)
        FuzzCheck(messages.Lines == 0);
    return 0;
}
