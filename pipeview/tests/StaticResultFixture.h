#pragma once
// An L of four pipes with a one-sided sliding support and static result
// files written for it as the solver leaves them.
#include <algorithm>
#include <cfloat>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "Armature.h"
#include "Colors.h"
#include "Cp1251Assert.h"
#include "DocumentFixture.h"
#include "LinksOpor.h"
#include "PipelineViewFixture.h"
#include "ResDyn.h"
#include "ResFreq.h"
#include "ResSeism.h"
#include "ResVibr.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "SlideOpor.h"
#include "UnitTables.h"

namespace {
// Five result points along the L, four elements, one support record.
constexpr int Points = 5;
constexpr int Elements = 4;
}  // namespace

class ResultModesTest : public PipelineViewTest {
protected:
    void SetUp() override
    {
        PipelineViewTest::SetUp();
        InitPipelineUnitGroups();
        SetShellServices(&shell);
        base = ScratchResultPath("set");
        set.DisplacementCodes = {1, 2};
        set.ForceCodes = {2};
        set.StressCodes = {1};
        set.LoadCodes = {1};
        set.Points = Points;
        set.Elements = Elements;
        set.Supports = 1;
        // Item 1 (stage code 2): point p sinks by p and turns by p / 1000 about X.
        set.Point = [](int item, int p) {
            const auto v = static_cast<float>(p);
            return item == 1 ? std::array<float, 6>{0, 0, -v, v / 1000, 0, 0} : std::array<float, 6>{v, 0, 0, 0, 0, 0};
        };
        set.Force = [](int, int e) {
            std::array<float, 12> f{};
            for (int k = 0; k < 6; ++k) {
                f[static_cast<std::size_t>(k)] = static_cast<float>((e + 1) * (k + 1));
                f[static_cast<std::size_t>(k + 6)] = f[static_cast<std::size_t>(k)] + 0.5f;
            }
            return f;
        };
        set.Stress = [](int, int e) {
            const auto s = 100.0f + 10.0f * static_cast<float>(e);
            return std::array<float, 4>{s, 200, s + 5, 200};
        };
        // The support is pushed upwards: a one-sided support lifts off.
        set.Load = [](int, int) { return std::array<float, 6>{0, 0, 500, 0, 0, 0}; };
    }
    void TearDown() override
    {
        StaticResults = nullptr;
        SeismicResults = nullptr;
        ModeResults = nullptr;
        statics.reset();
        TResStac::DeleteResultFiles(base);
        SetShellServices(nullptr);
        PipelineViewTest::TearDown();
    }

    // The L of four pipes with a one-sided sliding support at section 2.
    void MakeModel()
    {
        run = LRun({[] { return Pipe(100); }, [] { return Pipe(100); }, [] { return Pipe(100); },
                    [] { return Pipe(100); }});
        support = Put<TSlideOpor>(run->GetSection(2));
        support->Oneway = 1;
    }
    void LoadSet()
    {
        ASSERT_EQ(Points, run->ResultPointCount());
        ASSERT_TRUE(set.Save(base));
        statics = std::make_unique<TResStac>(base, &document);
        ASSERT_EQ(Points, statics->PointTotal);
        StaticResults = statics.get();
    }
    // Both display values of every element, start then end.
    std::vector<float> DisplayValues() const
    {
        std::vector<float> values;
        for (const TElementResult& element : view.FResults->FindRun(0)->Elements) {
            values.push_back(element.StartDisplay);
            values.push_back(element.EndDisplay);
        }
        return values;
    }
    void ShowDisplacements(int component, bool collisions = false)
    {
        view.ShowDisplacements({1, 1, -1, 0}, component, false, false, true, false, collisions, true);
    }

    TRecordingShell shell;
    std::string base;
    TStaticResultSet set;
    std::unique_ptr<TResStac> statics;
    TSuperElement* run = nullptr;
    TSlideOpor* support = nullptr;
};
