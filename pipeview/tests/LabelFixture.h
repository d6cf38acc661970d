#pragma once
// Pipelines in a pipeline view whose camera puts the model's x and y
// straight onto a 400 x 300 window, with every text the overlays write
// recorded.
#include <string>
#include <utility>
#include <vector>

#include "EditionSettings.h"
#include "FEViewOptions.h"
#include "PipelineViewFixture.h"
#include "ProgramSettings.h"
#include "ResultFake.h"
#include "TestApplication.h"
#include "UnitTables.h"

// The model's x and y straight onto the window at a tenth of a pixel per
// millimetre, the origin at (50, 250) from the top of a 400 x 300 window.
class LabelTest : public PipelineViewTest {
protected:
    void SetUp() override
    {
        PipelineViewTest::SetUp();
        TestApplication();
        ApplyDefaultFonts();
        SyncViewSettings();
        InitPipelineUnitGroups();
        view.Width = 400;
        view.Height = 300;
        SetScale(0.1f);
        view.FTextLog = &texts;
    }
    void TearDown() override
    {
        InitPipelineUnitGroups();
        PipelineViewTest::TearDown();
    }
    void SetScale(float scale)
    {
        view.Camera.Angles = CVector3D(0, 0, 0);
        view.Camera.Position = CVector3D(50, 50, 0);
        view.Camera.Scale = scale;
        view.Camera.AxisMode = 2;
        view.Camera.ComputeMatrices();
    }
    // Painter coordinates of a model point.
    std::pair<int, int> At(const CVector3D& p) const
    {
        const TWindowPoint w = view.Camera.ToWindow(p, false);
        return {WindowPointX(w), WindowPointY(w)};
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> all;
        for (const TOverlayText& text : texts)
            all.push_back(text.Text);
        return all;
    }
    // A straight run along x from the origin: a vertex at the end and
    // intermediate points at the distances given.
    TSuperElement* StraightRun(int from, int to, float length, std::vector<float> points)
    {
        document.GetOrCreateNode(from);
        document.GetOrCreateNode(to);
        auto* run = NewRun(document, from, to);
        auto* first = new TSection();
        run->AddSection(first);
        SetSegment(first, Pipe(100));
        for (float d : points) {
            auto* point = new TSection();
            point->Distance = d;
            run->AddSection(point);
        }
        auto* end = new TSection();
        end->Increment = CVector3D(length, 0, 0);
        run->AddSection(end);
        run->RebuildSegmentList();
        document.AppendRun(run);
        run->UpdateGeometry();
        document.ProcessRuns(nullptr);
        return run;
    }
    // Lengths, rotations, forces, moments, velocities and accelerations in
    // units of factor 1.
    static void UnitFactorsOfOne()
    {
        for (int group : {0, 4, 9, 10, 24, 25, 26, 27})
            PipelineUnitGroups[group].SetFactor(PipelineUnitGroups[group].GetCurrent(), 1.0f);
    }
    template <class T>
    static T* Put(TSection* section)
    {
        auto* element = new T();
        section->Elements.Append(element);
        element->AttachToSection(section);
        return element;
    }

    std::vector<TOverlayText> texts;
};
