#pragma once
// A fitting's static cases and seismic sets as the element library reads
// them in place: a record of each at its places and a ring of nodes over
// them. The store owns the images and nodes; the images point into the
// loads they were made from, which must outlive the call.
#include <list>
#include <vector>

#include "OrvImages.h"
#include "OrvLayout.h"

template <int Ends>
class TLoadRings {
public:
    TLoadRings() = default;
    TLoadRings(const TLoadRings&) = delete;
    TLoadRings& operator=(const TLoadRings&) = delete;

    template <class StacList, class SeismList>
    void Fill(const StacList* statics, const SeismList* seismics, TOrvListImage& staticRing, TOrvListImage& seismicRing)
    {
        if (statics != nullptr)
            for (const auto& load : *statics)
                if (load != nullptr) {
                    FillStacImage<Ends>(*load, Statics.emplace_back());
                    Statics.back().Head.Name = NameOf(*load);
                    StaticNodes.push_back({nullptr, &Statics.back()});
                }
        if (seismics != nullptr)
            for (const auto& set : *seismics)
                if (set != nullptr)
                    SeismicNodes.push_back({nullptr, &AddSet(*set)});
        Ring(StaticNodes, staticRing);
        Ring(SeismicNodes, seismicRing);
    }

private:
    template <class Seism>
    TSeismLoadImage<Ends>& AddSet(const Seism& set)
    {
        TSeismLoadImage<Ends>& image = Seismics.emplace_back();
        image.Table = &kSeismLoadTable<Ends>;
        image.ActionNumber = set.ActionNumber;
        image.ActionKind = set.ActionKind;
        image.Count = set.GetCount();
        auto& items = Items.emplace_back(set.Items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].Table = &kLoadTable<Ends>;
            for (int k = 0; k < 6 * Ends; ++k)
                items[i].Components[k] = set.Items[i].Components[k];
        }
        image.Items = items.empty() ? nullptr : items.data();
        auto& values = Values.emplace_back(set.Values);
        image.Values = values.empty() ? nullptr : values.data();
        FillStacImage<Ends>(set.WorkLoad, image.WorkLoad);
        image.WorkLoad.Head.Name = NameOf(set.WorkLoad);
        return image;
    }

    static void Ring(std::vector<TOrvListNode>& nodes, TOrvListImage& list)
    {
        list.Count = static_cast<std::int32_t>(nodes.size());
        list.Last = nodes.empty() ? nullptr : &nodes.back();
        for (std::size_t i = 0; i < nodes.size(); ++i)
            nodes[i].Next = &nodes[(i + 1) % nodes.size()];
    }

    std::list<TStacLoadEndsImage<Ends>> Statics;
    std::list<TSeismLoadImage<Ends>> Seismics;
    std::list<std::vector<TLoadEndsImage<Ends>>> Items;
    std::list<std::vector<float>> Values;
    std::vector<TOrvListNode> StaticNodes, SeismicNodes;
};
