// The parameter dialog of the element library over the image of a fitting:
// the image is built field by field, its load lists go as rings the library
// reads in place, the operations its table offers are answered by a working
// copy made from the image, and on acceptance the parameters come back.
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "OrvElement.h"
#include "OrvLoadRings.h"

namespace {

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

// What the operations of one dialog share: the fitting the record was made
// from, and the names the operations wrote into the record, which must live
// until the record is taken back. Each record in a dialog finds its own by
// its address.
struct TDialogContext {
    const TOrvElement* Fitting = nullptr;
    std::deque<std::string> Names;
};
std::map<const void*, TDialogContext*>& OpenDialogs()
{
    static std::map<const void*, TDialogContext*> open;
    return open;
}
TDialogContext* ContextOf(const TOrvBaseImage* image)
{
    const auto found = OpenDialogs().find(image);
    return found != OpenDialogs().end() ? found->second : nullptr;
}
struct TOpenDialog {
    TOpenDialog(const void* record, TDialogContext& context) : Record(record) { OpenDialogs()[record] = &context; }
    ~TOpenDialog() { OpenDialogs().erase(Record); }
    TOpenDialog(const TOpenDialog&) = delete;
    TOpenDialog& operator=(const TOpenDialog&) = delete;
    const void* Record;
};

// A working copy of the kind with the image's values; null for a record
// that is not an open dialog's.
std::unique_ptr<TOrvElement> CopyOf(const TOrvBaseImage* image)
{
    const TDialogContext* context = image != nullptr ? ContextOf(image) : nullptr;
    if (context == nullptr)
        return nullptr;
    const TOrvElement* fitting = context->Fitting;
    std::unique_ptr<TOrvElement> copy(TOrvElement::CreateByKind(fitting->GetKind()));
    if (copy == nullptr)
        return nullptr;
    // What the image does not carry stays as the fitting has it, the load
    // lists too.
    copy->CopyClassParams(*fitting);
    copy->Assign(*fitting);
    copy->TakeImage(*image);
    // The record is one block: the class's places follow the base image.
    copy->TakeClassImage(reinterpret_cast<const std::uint8_t*>(image));
    copy->CalcOptions.Assign(fitting->CalcOptions);
    TakeCalcOptions(*image, copy->CalcOptions);
    return copy;
}

// The working copy's model case back into the image at its place; the
// image keeps every other byte. The copy dies with the call, so the case's
// name goes into the dialog's own keeping.
void PutModelLoad(const TOrvElement& copy, TOrvBaseImage* image)
{
    const int kind = copy.GetKind();
    const std::uint32_t place = kOrvModelLoadPlace[kind];
    if (place == 0)
        return;
    std::vector<std::uint8_t> bytes(kOrvClassSize[kind], 0);
    copy.FillClassImage(bytes.data());
    const std::size_t size = sizeof(TStacLoadImage) + 24 * static_cast<std::size_t>(kOrvEndCount[kind]);
    auto* load = reinterpret_cast<TStacLoadImage*>(reinterpret_cast<std::uint8_t*>(image) + place);
    std::memcpy(load, bytes.data() + place, size);
    if (load->Name != nullptr)
        load->Name = ContextOf(image)->Names.emplace_back(load->Name).c_str();
}

// The model case's place in the image when the class hands out a case
// (of the end count, for ends > 0).
TStacLoadImage* ModelLoadOf(TOrvBaseImage* image, int ends)
{
    auto copy = CopyOf(image);
    if (copy == nullptr)
        return nullptr;
    const int kind = copy->GetKind();
    const bool given = ends == 0   ? copy->GetCurrentLoad() != nullptr
                       : ends == 1 ? copy->GetCurrentLoad1() != nullptr
                       : ends == 2 ? copy->GetCurrentLoad2() != nullptr
                                   : copy->GetCurrentLoad3() != nullptr;
    if (!given || kOrvModelLoadPlace[kind] == 0)
        return nullptr;
    return reinterpret_cast<TStacLoadImage*>(reinterpret_cast<std::uint8_t*>(image) + kOrvModelLoadPlace[kind]);
}

// The image's list heads when the class has typed lists of the end count.
TOrvListImage* ListOf(TOrvBaseImage* image, int ends, bool seismic)
{
    auto copy = CopyOf(image);
    if (copy == nullptr)
        return nullptr;
    const bool typed = seismic ? (ends == 1   ? copy->GetSeismicLoads1() != nullptr
                                  : ends == 2 ? copy->GetSeismicLoads2() != nullptr
                                              : copy->GetSeismicLoads3() != nullptr)
                               : (ends == 1   ? copy->GetStaticLoads1() != nullptr
                                  : ends == 2 ? copy->GetStaticLoads2() != nullptr
                                              : copy->GetStaticLoads3() != nullptr);
    return typed ? (seismic ? &image->SeismicLoads : &image->StaticLoads) : nullptr;
}

template <int Ends, class Stac>
void SetCurrentFrom(TOrvElement& copy, const TStacLoadImage* load)
{
    Stac taken;
    TakeStacImage<Ends>(*reinterpret_cast<const TStacLoadEndsImage<Ends>*>(load), taken);
    taken.SetName(load->Name);
    copy.SetCurrentLoad(taken);
}

// A case of another end count, or without its table, is not taken.
void AskSetCurrentLoad(TOrvBaseImage* image, const TStacLoadImage* load)
{
    auto copy = CopyOf(image);
    if (copy == nullptr || load == nullptr || load->Table == nullptr)
        return;
    const int ends = kOrvEndCount[copy->GetKind()];
    if (StacImageEnds(load) != ends)
        return;
    if (ends == 1)
        SetCurrentFrom<1, STAC_LOAD1>(*copy, load);
    else if (ends == 2)
        SetCurrentFrom<2, STAC_LOAD2>(*copy, load);
    else
        SetCurrentFrom<3, STAC_LOAD3>(*copy, load);
    PutModelLoad(*copy, image);
}

// Each operation of the table asks a working copy; a record that is not an
// open dialog's gets the answer given.
template <class R, class F>
R Ask(const TOrvBaseImage* image, R none, F&& f)
{
    auto copy = CopyOf(image);
    return copy != nullptr ? f(*copy) : none;
}

const TOrvElementTable kElementTable = {
    [](const TOrvBaseImage* i) { return Ask<std::int32_t>(i, 0, [](TOrvElement& c) { return c.GetKind(); }); },
    [](const TOrvBaseImage* i) {
        return Ask<std::int32_t>(i, 0, [](TOrvElement& c) { return c.IsLayered() ? 1 : 0; });
    },
    [](const TOrvBaseImage* i, std::FILE* file, std::int32_t version) {
        Ask<int>(i, 0, [&](TOrvElement& c) {
            try {
                c.WriteToStream(file, version);
            } catch (...) {
            }
            return 0;
        });
    },
    [](TOrvBaseImage*, std::FILE*, std::int32_t) -> std::int32_t { return 0; },
    [](const TOrvBaseImage* i) { return Ask<std::int32_t>(i, 0, [](TOrvElement& c) { return c.GetPackedSize(); }); },
    [](TOrvBaseImage*, void*) {},
    [](const TOrvBaseImage* i, void* buffer) {
        Ask<int>(i, 0, [&](TOrvElement& c) {
            try {
                c.PackToBuffer(*static_cast<CByteBuffer*>(buffer));
            } catch (...) {
            }
            return 0;
        });
    },
    [](TOrvBaseImage*, const TOrvBaseImage*) {},
    {nullptr, nullptr},
    [](const TOrvBaseImage* i) { return Ask<float>(i, 0.0f, [](TOrvElement& c) { return c.GetLoadPressure(); }); },
    [](TOrvBaseImage* i, float value) {
        auto copy = CopyOf(i);
        if (copy == nullptr)
            return;
        copy->SetLoadPressure(value);
        PutModelLoad(*copy, i);
    },
    [](TOrvBaseImage* i) { return ModelLoadOf(i, 0); },
    &AskSetCurrentLoad,
    {[](TOrvBaseImage* i) { return ModelLoadOf(i, 1); }, [](TOrvBaseImage* i) { return ModelLoadOf(i, 2); },
     [](TOrvBaseImage* i) { return ModelLoadOf(i, 3); }},
    {[](TOrvBaseImage* i) { return ListOf(i, 1, false); }, [](TOrvBaseImage* i) { return ListOf(i, 2, false); },
     [](TOrvBaseImage* i) { return ListOf(i, 3, false); }},
    {[](TOrvBaseImage* i) { return ListOf(i, 1, true); }, [](TOrvBaseImage* i) { return ListOf(i, 2, true); },
     [](TOrvBaseImage* i) { return ListOf(i, 3, true); }},
    [](const TOrvBaseImage* i) {
        return Ask<std::int32_t>(i, 0, [](TOrvElement& c) { return c.GetVariantCount(); });
    },
    [](const TOrvBaseImage* i, std::int32_t v) {
        return Ask<const char*>(i, "", [v](TOrvElement& c) { return c.GetVariantCaption(v); });
    },
    [](const TOrvBaseImage* i, std::int32_t v) {
        return Ask<const char*>(i, "", [v](TOrvElement& c) { return c.GetVariantSuffix(v); });
    },
    [](const TOrvBaseImage* i, std::int32_t part) {
        return Ask<std::int32_t>(i, 0, [part](TOrvElement& c) { return c.GetPartMirror(part); });
    },
    [](const TOrvBaseImage* i, std::int32_t part) {
        return Ask<std::int32_t>(i, 0, [part](TOrvElement& c) { return c.GetPartSource(part); });
    },
    [](const TOrvBaseImage* i) {
        return Ask<std::int32_t>(i, 0, [](TOrvElement& c) { return c.GetResultPartCount(); });
    },
    [](TOrvBaseImage* i) -> std::int32_t {
        auto copy = CopyOf(i);
        if (copy == nullptr || !copy->SwitchToFullModel())
            return 0;
        i->ModelForm = copy->ModelForm;
        return 1;
    },
    [](const TOrvBaseImage* i, std::int32_t kind) {
        return Ask<std::int32_t>(i, 0, [kind](TOrvElement& c) { return c.AcceptsAnalysisKind(kind) ? 1 : 0; });
    },
    [](const TOrvBaseImage* i, std::int32_t value) {
        return Ask<std::int32_t>(i, 0, [value](TOrvElement& c) { return c.AcceptsOption(value) ? 1 : 0; });
    },
    [](const TOrvBaseImage* i, std::int32_t form) {
        return Ask<std::int32_t>(i, 0, [form](TOrvElement& c) { return c.AcceptsModelForm(form) ? 1 : 0; });
    },
    [](const TOrvBaseImage* i) {
        return Ask<std::int32_t>(i, 0, [](TOrvElement& c) { return c.CanBuildModel() ? 1 : 0; });
    },
    [](TOrvBaseImage*, std::int32_t) -> void* { return nullptr; },
    [](TOrvBaseImage*) -> void* { return nullptr; },
    [](TOrvBaseImage*) -> std::int32_t { return 0; },
    [](TOrvBaseImage*, void*, const char*) -> std::int32_t { return 0; },
    [](TOrvBaseImage*, const TStacLoadImage*, const float*, void*) -> std::int32_t { return 0; },
    [](TOrvBaseImage*, const TStacLoadImage*, const float*, void*, std::int32_t, std::int32_t) -> std::int32_t {
        return 0;
    },
    [](TOrvBaseImage*) -> std::int32_t { return 0; },
    [](TOrvBaseImage*, void*) {},
};

template <std::uint32_t Size>
bool RunDialog(TOrvElement& fitting, std::int32_t (*execute)(std::int32_t, void*, std::int32_t, std::int32_t),
               std::int32_t& mask, std::uint8_t forAnalysis, std::uint8_t isNew, bool* changed)
{
    auto record = std::make_unique<TFittingDialogRecord<Size>>();
    std::memset(record.get(), 0, sizeof *record);
    fitting.FillImage(record->Base);
    fitting.FillClassImage(reinterpret_cast<std::uint8_t*>(record.get()));
    PutCalcOptions(fitting.CalcOptions, record->Base);
    TDialogContext context;
    context.Fitting = &fitting;
    const TOpenDialog open(record.get(), context);
    record->Base.VirtualTable = &kElementTable;
    // The library reads the load lists in place.
    TLoadRings<1> rings1;
    TLoadRings<2> rings2;
    TLoadRings<3> rings3;
    TOrvListImage& statics = record->Base.StaticLoads;
    TOrvListImage& seismics = record->Base.SeismicLoads;
    switch (kOrvEndCount[fitting.GetKind()]) {
    case 1:
        rings1.Fill(fitting.GetStaticLoads1(), fitting.GetSeismicLoads1(), statics, seismics);
        break;
    case 2:
        rings2.Fill(fitting.GetStaticLoads2(), fitting.GetSeismicLoads2(), statics, seismics);
        break;
    default:
        rings3.Fill(fitting.GetStaticLoads3(), fitting.GetSeismicLoads3(), statics, seismics);
        break;
    }
    record->ResultMask = mask;
    record->ForAnalysis = forAnalysis;
    record->IsNew = isNew;
    if (execute(kFittingDialogCode[fitting.GetKind()], record.get(), 0, 0) == 0)
        return false;
    mask = record->ResultMask;
    // The lists and the models stay; the parameters come back by the
    // class's own comparison and copy.
    auto accepted = CopyOf(&record->Base);
    if (accepted == nullptr)
        return false;
    const bool differs = fitting.ClassParamsDiffer(*accepted);
    if (changed != nullptr)
        *changed = differs;
    if (differs)
        fitting.CopyClassParams(*accepted);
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
