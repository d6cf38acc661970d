// The parameter dialog of the element library over the image of a fitting:
// the image is built field by field, the library's questions are answered
// from the image, and on acceptance the parameters come back.
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "ByteBuffer.h"
#include "OrvElement.h"
#include "OrvLayout.h"
#include "OrvReducer.h"
#include "OrvTroinik.h"

namespace {

// The class's own parameter copy where the class has one; false otherwise.
bool AssignClassParams(TOrvElement& target, const TOrvElement& source)
{
    if (auto* tee = dynamic_cast<TOrvTroinik*>(&target)) {
        tee->AssignParameters(dynamic_cast<const TOrvTroinik&>(source));
        return true;
    }
    if (auto* reducer = dynamic_cast<TOrvReducer*>(&target)) {
        reducer->AssignParameters(dynamic_cast<const TOrvReducer&>(source));
        return true;
    }
    return false;
}

// The class's own parameter comparison; no answer for a class without one.
std::optional<bool> ClassParamsDiffer(const TOrvElement& a, const TOrvElement& b)
{
    if (const auto* tee = dynamic_cast<const TOrvTroinik*>(&a))
        return tee->Differs(dynamic_cast<const TOrvTroinik&>(b));
    if (const auto* reducer = dynamic_cast<const TOrvReducer*>(&a))
        return !reducer->IsEqual(dynamic_cast<const TOrvReducer&>(b));
    return std::nullopt;
}

// The frame and the two words the class copies leave alone.
bool FrameDiffers(const TOrvElement& a, const TOrvElement& b)
{
    const auto same = [](const TOrvTriple& x, const TOrvTriple& y) {
        return x.v[0] == y.v[0] && x.v[1] == y.v[1] && x.v[2] == y.v[2];
    };
    return a.P520 != b.P520 || a.P524 != b.P524 || !same(a.AxisX, b.AxisX) || !same(a.AxisY, b.AxisY) ||
           !same(a.AxisZ, b.AxisZ);
}

void PutCalcOptions(const CCalcOptions& options, TOrvBaseImage& image)
{
    CByteBuffer buffer(static_cast<std::uint32_t>(options.GetPackedSize()));
    options.PackToBuffer(buffer);
    std::memcpy(image.CalcOptions, buffer.GetData() + 4, sizeof image.CalcOptions);
}

void TakeCalcOptions(const TOrvBaseImage& image, CCalcOptions& options)
{
    CByteBuffer buffer(sizeof image.CalcOptions);
    std::memcpy(buffer.GetData() + 4, image.CalcOptions, sizeof image.CalcOptions);
    const std::int32_t withThermal = options.WithThermal;
    options.UnpackFromBuffer(buffer);
    options.WithThermal = withThermal;
}

// A working copy of the kind with the image's values.
std::unique_ptr<TOrvElement> CopyOf(void* context, const TOrvBaseImage* image)
{
    const auto* fitting = static_cast<const TOrvElement*>(context);
    std::unique_ptr<TOrvElement> copy(TOrvElement::CreateByKind(fitting->GetKind()));
    if (copy == nullptr || image == nullptr)
        return nullptr;
    // What the image does not carry stays the fitting's own.
    AssignClassParams(*copy, *fitting);
    copy->TakeImage(*image);
    // The record is one block: the class's places follow the base image.
    copy->TakeClassImage(reinterpret_cast<const std::uint8_t*>(image));
    copy->CalcOptions.Assign(fitting->CalcOptions);
    TakeCalcOptions(*image, copy->CalcOptions);
    return copy;
}

std::int32_t AskSwitchToFullModel(void* context, TOrvBaseImage* image)
{
    auto copy = CopyOf(context, image);
    if (copy == nullptr || !copy->SwitchToFullModel())
        return 0;
    image->ModelForm = copy->ModelForm;
    return 1;
}

std::int32_t AskAnalysisKind(void* context, const TOrvBaseImage* image, std::int32_t kind)
{
    auto copy = CopyOf(context, image);
    return copy != nullptr && copy->AcceptsAnalysisKind(kind) ? 1 : 0;
}

std::int32_t AskOption(void* context, const TOrvBaseImage* image, std::int32_t value)
{
    auto copy = CopyOf(context, image);
    return copy != nullptr && copy->AcceptsOption(value) ? 1 : 0;
}

std::int32_t AskModelForm(void* context, const TOrvBaseImage* image, std::int32_t form)
{
    auto copy = CopyOf(context, image);
    return copy != nullptr && copy->AcceptsModelForm(form) ? 1 : 0;
}

template <std::uint32_t Size>
bool RunDialog(TOrvElement& fitting, std::int32_t (*execute)(std::int32_t, void*, std::int32_t, std::int32_t),
               std::int32_t& mask, std::uint8_t forAnalysis, std::uint8_t isNew, bool* changed)
{
    auto record = std::make_unique<TFittingDialogRecord<Size>>();
    std::memset(record.get(), 0, sizeof *record);
    fitting.FillImage(record->Base);
    fitting.FillClassImage(reinterpret_cast<std::uint8_t*>(record.get()));
    PutCalcOptions(fitting.CalcOptions, record->Base);
    record->ResultMask = mask;
    record->ForAnalysis = forAnalysis;
    record->IsNew = isNew;
    record->Callbacks = {&fitting, &AskSwitchToFullModel, &AskAnalysisKind, &AskOption, &AskModelForm};
    // The image as it went out: an accepted image equal to it changed nothing.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(record.get());
    const std::vector<std::uint8_t> before(bytes, bytes + Size);
    if (execute(kFittingDialogCode[fitting.GetKind()], record.get(), 0, 0) == 0)
        return false;
    mask = record->ResultMask;
    auto accepted = CopyOf(&fitting, &record->Base);
    if (accepted == nullptr)
        return false;
    const std::optional<bool> classDiffers = ClassParamsDiffer(fitting, *accepted);
    const bool differs = classDiffers.has_value() ? *classDiffers || FrameDiffers(fitting, *accepted)
                                                  : std::memcmp(before.data(), bytes, Size) != 0;
    if (changed != nullptr)
        *changed = differs;
    if (!differs)
        return true;
    // The lists and the models stay; the parameters and options come back.
    if (!AssignClassParams(fitting, *accepted)) {
        fitting.CopyParams(*accepted);
        fitting.TakeClassImage(reinterpret_cast<const std::uint8_t*>(record.get()));
    }
    fitting.P520 = accepted->P520;
    fitting.P524 = accepted->P524;
    fitting.AxisX = accepted->AxisX;
    fitting.AxisY = accepted->AxisY;
    fitting.AxisZ = accepted->AxisZ;
    return true;
}

} // namespace

bool TOrvElement::EditParams(std::int32_t (*execute)(std::int32_t, void*, std::int32_t, std::int32_t),
                             std::int32_t& mask, bool forAnalysis, bool isNew, bool* changed)
{
    if (execute == nullptr)
        return false;
    const std::uint8_t a = forAnalysis ? 1 : 0, n = isNew ? 1 : 0;
    switch (GetKind()) {
    case 1:
        return RunDialog<kOrvClassSize[1]>(*this, execute, mask, a, n, changed);
    case 2:
        return RunDialog<kOrvClassSize[2]>(*this, execute, mask, a, n, changed);
    case 3:
        return RunDialog<kOrvClassSize[3]>(*this, execute, mask, a, n, changed);
    case 4:
        return RunDialog<kOrvClassSize[4]>(*this, execute, mask, a, n, changed);
    case 5:
        return RunDialog<kOrvClassSize[5]>(*this, execute, mask, a, n, changed);
    case 6:
        return RunDialog<kOrvClassSize[6]>(*this, execute, mask, a, n, changed);
    default:
        return false;
    }
}

void TOrvElement::PackDialogBlock(CByteBuffer& buffer, std::int32_t mask, bool forAnalysis, bool isNew) const
{
    PackToBuffer(buffer);
    buffer.Write(mask);
    buffer.Write(static_cast<std::uint8_t>(forAnalysis ? 1 : 0));
    buffer.Write(static_cast<std::uint8_t>(isNew ? 1 : 0));
}

void TOrvElement::UnpackDialogBlock(CByteBuffer& buffer, std::int32_t& mask, bool& forAnalysis, bool& isNew)
{
    UnpackFromBuffer(buffer);
    std::uint8_t a = 0, n = 0;
    buffer.Read(mask);
    buffer.Read(a);
    buffer.Read(n);
    forAnalysis = a != 0;
    isNew = n != 0;
}
