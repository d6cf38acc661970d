/*
 * Stands in for a real fitting so that code working through the TOrvElement interface can be
 * tested without geometry or a calculation. Public fields set what the getters answer, and the
 * show functions append their arguments to lists that the test reads afterwards. Kind ties the
 * load getters together: it picks one of three load members, and the typed getters answer from
 * that same choice.
 */
#pragma once
// A fitting for the tests of what reads a fitting: its kind and variant count
// as the test sets them, one load case of each kind, a series the test fills,
// and the shows and items its results were put into.
#include <optional>
#include <vector>

#include "OrvElement.h"

class TOrvElementFake : public TOrvElement {
public:
    int GetKind() const override { return Kind; }
    bool AcceptsAnalysisKind(int) const override { return true; }
    // Unset answers as the base does.
    int GetVariantCount() const override { return VariantCount ? *VariantCount : TOrvElement::GetVariantCount(); }
    void ShowResults(CShow& show) override { Shows.push_back(&show); }

    // The kind decides which load member is current, so a test changes the load type by setting
    // Kind. A kind not listed has no load and gives null. The pointer refers to a member and lives
    // as long as the fake.
    STAC_LOAD* GetCurrentLoad() override
    {
        switch (Kind) {
        case FittingTee:
            return &Load3;
        case FittingElbow:
        case FittingJoint:
            return &Load1;
        case FittingReducer:
        case FittingExpansionJoint:
            return &Load2;
        default:
            return nullptr;
        }
    }
    // Compares addresses instead of testing Kind again, so the three typed getters cannot disagree
    // with GetCurrentLoad. For a tee the answer here is null and GetCurrentLoad3 gives &Load3.
    STAC_LOAD1* GetCurrentLoad1() override { return GetCurrentLoad() == &Load1 ? &Load1 : nullptr; }
    STAC_LOAD2* GetCurrentLoad2() override { return GetCurrentLoad() == &Load2 ? &Load2 : nullptr; }
    STAC_LOAD3* GetCurrentLoad3() override { return GetCurrentLoad() == &Load3 ? &Load3 : nullptr; }
    TFittingSeries GetResultSeries() override
    {
        // The series points at the member vector without copying it, so values changed later are
        // seen through a series already handed out.
        return HasSeries ? TFittingSeries{SeriesKind, &SeriesValues} : TFittingSeries{};
    }
    // An empty map answers with the variant itself. A filled one must cover the variants asked
    // for, since at() throws outside it.
    int GetVariantMap(int variant) const override { return VariantMap.empty() ? variant : VariantMap.at(variant); }
    bool ShowResultItem(int item, const float*, CShow& show, bool midSurface, bool) override
    {
        ShownItems.push_back(item);
        Shows.push_back(&show);
        LastMidSurface = midSurface;
        return true;
    }

    bool ShowStrengthResult(CShow&, int item, bool, bool, bool) override
    {
        StrengthItems.push_back(item);
        return true;
    }

    // Records the action even when it then reports false through SeismicLoaded, so a test can see
    // which actions were tried without success.
    bool ShowSeismicStrength(CShow&, int action, bool, int, bool, bool, bool, int) override
    {
        SeismicActions.push_back(action);
        return SeismicLoaded;
    }

    TStacLoadList<STAC_LOAD1>* GetStaticLoads1() override { return &Statics; }
    TSeismLoadList<SEISM_LOAD1>* GetSeismicLoads1() override { return &Seismic; }

    int Kind = FittingElbow;
    TStacLoadList<STAC_LOAD1> Statics;
    TSeismLoadList<SEISM_LOAD1> Seismic;
    std::vector<int> StrengthItems;
    std::vector<int> SeismicActions;
    bool SeismicLoaded = false;
    std::optional<int> VariantCount;
    std::vector<CShow*> Shows;
    std::vector<int> ShownItems;
    bool LastMidSurface = false;
    STAC_LOAD1 Load1;
    STAC_LOAD2 Load2;
    STAC_LOAD3 Load3;
    bool HasSeries = false;
    int SeriesKind = 11;
    std::vector<float> SeriesValues;
    std::vector<int> VariantMap;
};
