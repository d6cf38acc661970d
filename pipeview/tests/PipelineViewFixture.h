#pragma once
// Pipelines built by hand, shown in a pipeline view without a window.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "PipelineSceneFixture.h"
#include "PipelineView.h"
#include "MertvOpor.h"
#include "Podvesk.h"
#include "Reducer.h"
#include "SlideOpor.h"
#include "Troinik.h"
#include "ResStac.h"
#include "ResultFileWriter.h"
#include "ResultGlobals.h"
#include "UnitTables.h"

class PipelineViewTest : public PipelineSceneTest {
protected:
    void SetUp() override
    {
        PipelineSceneTest::SetUp();
        // The captions name units, which the program sets up at start.
        InitPipelineUnitGroups();
        view.SetPipeline(&document);
    }

    static TPipe* NamedPipe(float diameter, float wall, const char* material, int history = -1)
    {
        TPipe* pipe = Pipe(diameter, wall);
        std::snprintf(pipe->MatName, sizeof pipe->MatName, "%s", material);
        pipe->TH = history;
        return pipe;
    }
    static TReducer* Reducer(float wall1, float wall2, float allowance)
    {
        auto* reducer = new TReducer();
        reducer->Dh1 = 100.0f;
        reducer->Dh2 = 80.0f;
        reducer->S1 = wall1;
        reducer->S2 = wall2;
        reducer->C1 = allowance;
        return reducer;
    }
    // An L-shaped run of four legs, each made by its maker.
    TSuperElement* LRun(std::vector<std::function<TSegment*()>> makers)
    {
        return AddRunOf(1, 2, CVector3D(0, 0, 0),
                        {CVector3D(1000, 0, 0), CVector3D(1000, 0, 0), CVector3D(0, 1000, 0), CVector3D(0, 1000, 0)},
                        [&](int leg) { return makers[static_cast<std::size_t>(leg)](); });
    }

    // An L of two legs of 1000 along X and Y with an elbow of radius 200 at
    // the corner: sections 0, the elbow's start and end, the end; seven
    // result points, the elbow's arc points 2 to 4.
    TSuperElement* ElbowRun()
    {
        TSuperElement* run = AddRun(1, 2, CVector3D(), {CVector3D(1000, 0, 0), CVector3D(0, 1000, 0)});
        TElbow* elbow = run->InsertElbow(1, 200.0f, nullptr);
        elbow->Dh = 100.0f;
        elbow->S = 5.0f;
        run->UpdateGeometry();
        return run;
    }
    // Runs 1 -> 2, 2 -> 3 and 2 -> 4 meeting at a tee at node 2.
    TTroinik* TeeRuns()
    {
        AddRun(1, 2, CVector3D(0, 0, 0), {CVector3D(1000, 0, 0)});
        AddRun(2, 3, CVector3D(1000, 0, 0), {CVector3D(1000, 0, 0)});
        AddRun(2, 4, CVector3D(1000, 0, 0), {CVector3D(0, 1000, 0)});
        auto* tee = new TTroinik();
        tee->Dmag = 219;
        tee->Smag = 8;
        tee->Dst = 108;
        tee->Sst = 6;
        document.FindNode(2)->Elements.Append(tee);
        tee->AttachToNode(document.FindNode(2));
        return tee;
    }

    // An anchor, a one-sided sliding support and a rigid hanger on sections
    // 1, 2 and 3 of a run: its support records in that order.
    struct TSupportSet {
        TMertvOpor* Anchor;
        TSlideOpor* Slide;
        TPodvesk* Hanger;
    };
    static TSupportSet PutSupports(TSuperElement* run)
    {
        TSupportSet set{Put<TMertvOpor>(run->GetSection(1)), Put<TSlideOpor>(run->GetSection(2)),
                        Put<TPodvesk>(run->GetSection(3))};
        set.Slide->Oneway = 1;
        return set;
    }

    // An element put on a section of a run, as the editing commands put it.
    template <class T>
    static T* Put(TSection* section)
    {
        auto* element = new T();
        section->Elements.Append(element);
        element->AttachToSection(section);
        return element;
    }

    TPipelineView view;
};

// A static result set as the solver leaves it: one item per stage code in
// the base block (a model of one load variant), the records of each item
// given per result point, element, tee node and support record in the
// files' order. Saved, it is read back by the program's static result object.
struct TStaticResultSet {
    std::vector<std::int32_t> DisplacementCodes, ForceCodes, StressCodes, LoadCodes;
    // (item, run-list point index) -> three translations, three rotations.
    std::function<std::array<float, 6>(int, int)> Point = [](int, int) { return std::array<float, 6>{}; };
    // (item, element) -> start force and moment, end force and moment.
    std::function<std::array<float, 12>(int, int)> Force = [](int, int) { return std::array<float, 12>{}; };
    // (item, element) -> start stress, allowable, end stress, allowable.
    std::function<std::array<float, 4>(int, int)> Stress = [](int, int) { return std::array<float, 4>{}; };
    // (item, tee node in ascending numbers) -> stress, allowable.
    std::function<std::array<float, 2>(int, int)> TeeStress = [](int, int) { return std::array<float, 2>{}; };
    // (item, support record) -> three forces, three moments.
    std::function<std::array<float, 6>(int, int)> Load = [](int, int) { return std::array<float, 6>{}; };
    int Points = 0, Elements = 0, Tees = 0, Supports = 0;

    bool Save(const std::string& base) const
    {
        TResultFileWriter main;
        main.Head(202505, {static_cast<std::int32_t>(DisplacementCodes.size()),
                           static_cast<std::int32_t>(ForceCodes.size()), static_cast<std::int32_t>(StressCodes.size())});
        for (const auto* codes : {&DisplacementCodes, &ForceCodes, &StressCodes})
            for (std::int32_t code : *codes)
                main.Int32(code);
        for (int i = 0; i < static_cast<int>(DisplacementCodes.size()); ++i)
            for (int p = 0; p < Points; ++p)
                main.Floats(Point(i, p).data(), 6);
        for (int i = 0; i < static_cast<int>(ForceCodes.size()); ++i)
            for (int e = 0; e < Elements; ++e)
                main.Floats(Force(i, e).data(), 12);
        for (int i = 0; i < static_cast<int>(StressCodes.size()); ++i) {
            for (int e = 0; e < Elements; ++e)
                main.Floats(Stress(i, e).data(), 4);
            for (int t = 0; t < Tees; ++t)
                main.Floats(TeeStress(i, t).data(), 2);
        }
        TResultFileWriter loads;
        loads.Head(202505, LoadCodes);
        for (int i = 0; i < static_cast<int>(LoadCodes.size()); ++i)
            for (int k = 0; k < Supports; ++k)
                loads.Floats(Load(i, k).data(), 6);
        return main.Save(base + ".rsta") && loads.Save(base + ".lsta");
    }
};
