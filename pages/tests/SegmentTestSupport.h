#pragma once
// What the segment page tests share: a runner of the modal dialogs that
// answers each by its script, and lookups of the rows a header shows.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "GroundProps.h"
#include "Item.h"
#include "ModalDialogs.h"

// Answers each dialog by its script; no script is Cancel.
class TScriptedDialogs : public TModalDialogs {
public:
    int RunRhoDlg(TRhoDlgData& data) override { return Run(Rho, data); }
    int RunGapAESDlg(TGapAESDlgData& data) override { return Run(GapAES, data); }
    int RunGapTESDlg(TGapTESDlgData& data) override { return Run(GapTES, data); }
    int RunDetailSortDlg(TDetailSortRequest& data) override { return Run(DetailSort, data); }
    int RunTHistoryDlg(TTHistory& data) override { return Run(THistory, data); }
    int RunTable9(TTable9Data& data) override { return Run(Table9, data); }
    int RunTable53(float& data) override { return Run(Table53, data); }
    int RunReleyDlg(TReleyDlgData& data) override { return Run(Reley, data); }
    int RunGrnPropDlg(TGroundProps& data) override { return Run(GrnProp, data); }
    int RunMnogoRhoDlg(TInsulationLayers& data) override { return Run(MnogoRho, data); }
    template <class T> int Run(const std::function<bool(T&)>& script, T& data)
    {
        ++Shown;
        return script && script(data) ? ModalResultOk : ModalResultCancel;
    }
    std::function<bool(TRhoDlgData&)> Rho;
    std::function<bool(TGapAESDlgData&)> GapAES;
    std::function<bool(TGapTESDlgData&)> GapTES;
    std::function<bool(TDetailSortRequest&)> DetailSort;
    std::function<bool(TTHistory&)> THistory;
    std::function<bool(TTable9Data&)> Table9;
    std::function<bool(float&)> Table53;
    std::function<bool(TReleyDlgData&)> Reley;
    std::function<bool(TGroundProps&)> GrnProp;
    std::function<bool(TInsulationLayers&)> MnogoRho;
    int Shown = 0;
};

// The captions of the header's rows that show.
inline std::set<std::string> Shown(const CHeader* header)
{
    std::set<std::string> names;
    header->ForEach([&](CItem* item) {
        if (item->GetVisible())
            names.insert(item->GetName());
    });
    return names;
}

inline CItem* Row(const CHeader* header, const char* caption)
{
    CItem* found = header->FindByName(caption);
    EXPECT_NE(nullptr, found) << caption;
    return found;
}

