// The load-case dialogs of the element library: the block holds copies of
// the fitting's lists and of its current case; the record the library reads
// in place points into the block, and only the edited case comes back.
#include <list>
#include <vector>

#include "LibraryBlocks.h"
#include "OrvElement.h"
#include "OrvImages.h"
#include "OrvLayout.h"

namespace {

// The images and ring nodes of one call; they point into the block, which
// outlives them.
template <int Ends>
struct TLoadRecordStore {
    std::list<TStacLoadEndsImage<Ends>> Statics;
    std::list<TSeismLoadImage<Ends>> Seismics;
    std::list<std::vector<TLoadEndsImage<Ends>>> Items;
    std::list<std::vector<float>> Values;
    std::vector<TOrvListNode> StaticNodes, SeismicNodes;

    static void Ring(std::vector<TOrvListNode>& nodes, TOrvListImage& list)
    {
        list.Count = static_cast<std::int32_t>(nodes.size());
        list.Last = nodes.empty() ? nullptr : &nodes.back();
        for (std::size_t i = 0; i < nodes.size(); ++i)
            nodes[i].Next = &nodes[(i + 1) % nodes.size()];
    }

    template <class Block>
    void Fill(const Block& block, TLoadListImage<Ends>& record)
    {
        for (const auto& load : block.StaticLoads) {
            FillStacImage<Ends>(*load, Statics.emplace_back());
            Statics.back().Head.Name = load->Name.empty() ? nullptr : load->Name.c_str();
            StaticNodes.push_back({nullptr, &Statics.back()});
        }
        for (const auto& set : block.SeismicLoads) {
            TSeismLoadImage<Ends>& image = Seismics.emplace_back();
            image.Table = &kSeismLoadTable<Ends>;
            image.ActionNumber = set->ActionNumber;
            image.ActionKind = set->ActionKind;
            image.Count = set->GetCount();
            auto& items = Items.emplace_back(set->Items.size());
            for (std::size_t i = 0; i < items.size(); ++i) {
                items[i].Table = &kLoadTable<Ends>;
                for (int k = 0; k < 6 * Ends; ++k)
                    items[i].Components[k] = set->Items[i].Components[k];
            }
            image.Items = items.empty() ? nullptr : items.data();
            auto& values = Values.emplace_back(set->Values);
            image.Values = values.empty() ? nullptr : values.data();
            FillStacImage<Ends>(set->WorkLoad, image.WorkLoad);
            image.WorkLoad.Head.Name = set->WorkLoad.Name.empty() ? nullptr : set->WorkLoad.Name.c_str();
            SeismicNodes.push_back({nullptr, &image});
        }
        Ring(StaticNodes, record.StaticLoads);
        Ring(SeismicNodes, record.SeismicLoads);
        FillStacImage<Ends>(block.Current, record.Current);
        record.Current.Head.Name = block.Current.Name.empty() ? nullptr : block.Current.Name.c_str();
        record.TeeValues[0] = block.TeeValues[0];
        record.TeeValues[1] = block.TeeValues[1];
        record.Flag = block.Flag;
    }
};

template <class Stac, class Seism>
bool EditWith(const TStacLoadList<Stac>* statics, const TSeismLoadList<Seism>* seismics, Stac& current,
              const float tee[2], std::int32_t (*execute)(std::int32_t, void*, std::int32_t, std::int32_t))
{
    constexpr int Ends = Stac::EndCount;
    constexpr std::uint32_t sizeConstant[4] = {0, 121, 145, 177};
    TLoadCaseBlock<Stac, Seism, sizeConstant[Ends]> block;
    if (statics != nullptr)
        for (const auto& load : *statics)
            if (load != nullptr)
                block.StaticLoads.push_back(std::make_unique<Stac>(*load));
    if (seismics != nullptr)
        for (const auto& set : *seismics)
            if (set != nullptr)
                block.SeismicLoads.push_back(std::make_unique<Seism>(*set));
    block.Current = current;
    block.Current.TempTE = current.TempTE;
    block.TeeValues[0] = tee[0];
    block.TeeValues[1] = tee[1];

    TLoadRecordStore<Ends> store;
    TLoadListImage<Ends> record{};
    store.Fill(block, record);
    if (execute(kLoadDialogCode[Ends], &record, 0, 0) == 0)
        return false;
    // The case comes back as the program's own copy: its name is copied
    // from wherever the library left the pointer.
    TakeStacImage<Ends>(record.Current, current);
    current.SetName(record.Current.Head.Name);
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
        return EditWith(GetStaticLoads1(), GetSeismicLoads1(), *load, tee, execute);
    if (STAC_LOAD2* load = GetCurrentLoad2())
        return EditWith(GetStaticLoads2(), GetSeismicLoads2(), *load, tee, execute);
    if (STAC_LOAD3* load = GetCurrentLoad3())
        return EditWith(GetStaticLoads3(), GetSeismicLoads3(), *load, tee, execute);
    return false;
}
