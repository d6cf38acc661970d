// Questions and bulk changes over the soil elements and the dynamic degrees
// of freedom of every run, and the soil records they refer to.
#include "DynLib.h"
#include "Ground.h"
#include "GroundProps.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"

namespace {
// Every soil element of every run, elbow middles included.
template <class F>
void ForEachSoil(const TElementList<TSuperElement>& runs, F&& visit)
{
    for (const TSuperElement* run : runs) {
        std::int32_t cursor = RunValueNotGiven;
        for (TSection* section = run->NextSection(&cursor); section != nullptr; section = run->NextSection(&cursor))
            for (TElement* element : section->Elements)
                if (auto* soil = dynamic_cast<TGround*>(element))
                    visit(*soil);
    }
}
} // namespace

bool TPipeline::HasBuriedRuns() const
{
    for (const TSuperElement* run : Runs)
        if (run->HasSoil())
            return true;
    return false;
}

bool TPipeline::IsSoilRecordUsed(std::int32_t n) const
{
    for (const TSuperElement* run : Runs)
        if (run->HasSoilRecord(n))
            return true;
    return false;
}

bool TPipeline::HasDynamicDofs() const
{
    for (const TSuperElement* run : Runs) {
        int cursor = RunValueNotGiven;
        if (run->NextDynLib(&cursor) != nullptr)
            return true;
    }
    return false;
}

bool TPipeline::IsGroundPropsUsed(std::int32_t index) const
{
    bool used = false;
    ForEachSoil(Runs, [&](const TGround& soil) {
        used = used || soil.GrnO == index || soil.GrnZ == index || soil.GrnB == index;
    });
    return used;
}

void TPipeline::DeleteGroundProps(std::int32_t index)
{
    if (index < 1)
        return;
    TGroundProps* record = GroundPropsList.RemoveAt(index - 1);
    if (!record)
        return;
    delete record;
    // A reference to the deleted record itself would otherwise slide onto
    // its neighbour; it becomes "no soil" instead.
    auto renumber = [index](std::int32_t& reference) {
        if (reference == index)
            reference = 0;
        else if (reference > index)
            --reference;
    };
    ForEachSoil(Runs, [&](TGround& soil) {
        renumber(soil.GrnO);
        renumber(soil.GrnZ);
        renumber(soil.GrnB);
    });
}

void TPipeline::DeleteAllDynamicDofs()
{
    for (TSuperElement* run : Runs)
        run->DeleteAllDynLib();
}

void TPipeline::DeleteAllGroundElements()
{
    for (TSuperElement* run : Runs)
        run->DeleteAllGround();
}

void TPipeline::SetDynamicDofsOnAllRuns(int flags)
{
    for (TSuperElement* run : Runs)
        run->SetDynamicDofs(flags, nullptr);
}
