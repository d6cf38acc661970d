// The load-case dialogs of the element library: the fitting's lists and its
// current case go over as images; only the edited case comes back.
#include <cstring>
#include <vector>

#include "OrvElement.h"
#include "OrvImages.h"
#include "OrvLayout.h"

namespace {
constexpr std::int32_t kNameSize = 256;

template <int Ends, class Stac, class Seism>
bool EditWith(const TStacLoadList<Stac>* statics, const TSeismLoadList<Seism>* seismics, Stac& current,
              const float tee[2], std::int32_t (*execute)(std::int32_t, void*, std::int32_t, std::int32_t))
{
    std::vector<TStacLoadEndsImage<Ends>> staticImages;
    if (statics != nullptr)
        for (const auto& load : *statics)
            if (load != nullptr) {
                staticImages.emplace_back();
                FillStacImage<Ends>(*load, staticImages.back());
            }
    std::vector<TSeismLoadImage> seismicImages;
    std::vector<std::vector<float>> items;
    if (seismics != nullptr)
        for (const auto& set : *seismics) {
            if (set == nullptr)
                continue;
            TSeismLoadImage image{};
            image.ActionNumber = set->ActionNumber;
            image.ActionKind = set->ActionKind;
            image.Count = set->GetCount();
            std::vector<float> components;
            for (const auto& item : set->Items)
                components.insert(components.end(), item.Components, item.Components + 6 * Ends);
            items.push_back(std::move(components));
            image.Values = set->Values.data();
            seismicImages.push_back(image);
        }
    for (std::size_t i = 0; i < seismicImages.size(); ++i)
        seismicImages[i].Items = items[i].data();

    TLoadListImage<Ends> record{};
    record.StaticCount = static_cast<std::int32_t>(staticImages.size());
    record.StaticLoads = staticImages.data();
    record.SeismicCount = static_cast<std::int32_t>(seismicImages.size());
    record.SeismicLoads = seismicImages.data();
    record.TeeValues[0] = tee[0];
    record.TeeValues[1] = tee[1];
    FillStacImage<Ends>(current, record.Current);
    std::vector<char> name(kNameSize, '\0');
    std::strncpy(name.data(), current.Name.c_str(), kNameSize - 1);
    record.CurrentName = name.data();
    record.CurrentNameSize = kNameSize;
    record.Flag = 1;
    if (execute(kLoadDialogCode[Ends], &record, 0, 0) == 0)
        return false;
    name[kNameSize - 1] = '\0';
    TakeStacImage<Ends>(record.Current, current);
    current.SetName(name[0] != '\0' ? name.data() : nullptr);
    return true;
}
} // namespace

bool TOrvElement::EditLoadCase(std::int32_t (*execute)(std::int32_t, void*, std::int32_t, std::int32_t))
{
    if (execute == nullptr)
        return false;
    float tee[2] = {0.0f, 0.0f};
    FillTeeValues(tee);
    if (STAC_LOAD1* load = GetCurrentLoad1())
        return EditWith<1>(GetStaticLoads1(), GetSeismicLoads1(), *load, tee, execute);
    if (STAC_LOAD2* load = GetCurrentLoad2())
        return EditWith<2>(GetStaticLoads2(), GetSeismicLoads2(), *load, tee, execute);
    if (STAC_LOAD3* load = GetCurrentLoad3())
        return EditWith<3>(GetStaticLoads3(), GetSeismicLoads3(), *load, tee, execute);
    return false;
}
