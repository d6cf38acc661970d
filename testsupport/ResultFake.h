#pragma once
// A result object of the family for tests: built on a pipeline without a
// document (or on none), it names support-load items by the support-load
// stage table and reads nothing from files. Records for runs and nodes can
// be placed by hand, for checks that do not need a whole model.
#include <cstring>
#include <utility>
#include <vector>

#include "DocumentGlobals.h"
#include "ResAsStac.h"
#include "StageTables.h"

class TResultFake : public TResAsStac {
public:
    explicit TResultFake(TPipeline* pipeline = nullptr) : TResAsStac(nullptr, pipeline) {}
    TResultFake(TPipelineDoc* document, TPipeline* pipeline) : TResAsStac(document, pipeline) {}

    TResAsStac* CreateNew() const override { return new TResultFake(Document, Pipeline); }
    char* GetDisplacementItemName(const TResultSelector& item, char* buffer, bool) override
    {
        return Caption(DisplacementStageTable, item, buffer);
    }
    char* GetStressItemName(const TResultSelector&, char*, bool) override { return nullptr; }
    char* GetForceItemName(const TResultSelector& item, char* buffer, bool) override
    {
        return Caption(ForceStageTable, item, buffer);
    }
    char* GetSupportLoadItemName(const TResultSelector& item, char* buffer, bool) override
    {
        return Caption(SupportLoadStageTable, item, buffer);
    }

    void SetKindLabel(const char* label) { SetAnalysisKind(AnalysisKind, label); }
    // The support records of run runNumber; bare run records are added up
    // to it when the fake has fewer.
    void SetRunSupports(std::int32_t runNumber, std::vector<TSupportResult> records)
    {
        if (RunResults.size() < static_cast<std::size_t>(runNumber))
            RunResults.resize(static_cast<std::size_t>(runNumber));
        for (TRunResult& run : RunResults)
            run.SetOwner(this);
        RunResults[static_cast<std::size_t>(runNumber - 1)].Supports = std::move(records);
    }
    // Node numbers ascending, one record each.
    void SetNodeSupports(std::vector<std::int32_t> numbers, std::vector<TSupportResult> records)
    {
        SupportNodeNumbers = std::move(numbers);
        NodeSupports = std::move(records);
    }

private:
    static char* Caption(const TStageRecord* table, const TResultSelector& item, char* buffer)
    {
        const TStageRecord* row = FindStageRecord(table, item.Item);
        if (row == nullptr)
            return nullptr;
        std::strncpy(buffer, row->FullName, ItemNameSize - 1);
        buffer[ItemNameSize - 1] = '\0';
        return buffer;
    }
};
