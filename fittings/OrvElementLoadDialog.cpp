// The load-case dialogs of the element library: the block holds copies of
// the fitting's lists and of its current case; the record the library reads
// in place points into the block, and only the edited case comes back.
#include "LibraryBlocks.h"
#include "OrvElement.h"
#include "OrvLoadRings.h"

namespace {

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

    TLoadRings<Ends> rings;
    TLoadListImage<Ends> record{};
    rings.Fill(&block.StaticLoads, &block.SeismicLoads, record.StaticLoads, record.SeismicLoads);
    FillStacImage<Ends>(block.Current, record.Current);
    record.Current.Head.Name = NameOf(block.Current);
    record.TeeValues[0] = block.TeeValues[0];
    record.TeeValues[1] = block.TeeValues[1];
    record.Flag = block.Flag;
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
