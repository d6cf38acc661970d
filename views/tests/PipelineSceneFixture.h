#pragma once
// Pipelines built by hand in a pipeline document, whose own scene the tests
// build, and a pipeline view that answers chosen colours.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <vector>

#include "DocumentGlobals.h"
#include "Elbow.h"
#include "ModelPlacing.h"
#include "Node.h"
#include "OpenGLView.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "PipelineScene.h"
#include "PipelineViewPort.h"
#include "Section.h"
#include "SuperElement.h"

class TColourView : public TOpenGLView, public TPipelineViewPort {
public:
    CVector3D GetElementColor(const TElement* element, int index) const override
    {
        const auto found = Colors.find({element, index});
        return found != Colors.end() ? found->second : CVector3D(-1, -1, -1);
    }
    std::map<std::pair<const TElement*, int>, CVector3D> Colors;
};

inline void ExpectNear(const CVector3D& expected, const CVector3D& actual, float tol = 1e-3f)
{
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

class PipelineSceneTest : public testing::Test {
protected:
    void SetUp() override { SetCurrentDocument(&document); }
    void TearDown() override { SetCurrentDocument(nullptr); }

    static TPipe* Pipe(float diameter, float wall = 5.0f)
    {
        auto* pipe = new TPipe();
        pipe->Dh = diameter;
        pipe->S = wall;
        return pipe;
    }

    // A run from its start point through one vertex per leg, every leg a
    // segment made by the maker (a pipe of diameter 100 unless given).
    template <class Maker>
    TSuperElement* AddRunOf(int from, int to, const CVector3D& start, std::initializer_list<CVector3D> legs, Maker make)
    {
        document.GetOrCreateNode(from);
        document.GetOrCreateNode(to);
        auto* run = NewRun(document, from, to);
        auto* first = new TSection();
        first->Coordinates = start;
        run->AddSection(first);
        TSection* previous = first;
        int leg = 0;
        for (const CVector3D& increment : legs) {
            SetSegment(previous, make(leg++));
            auto* section = new TSection();
            section->Increment = increment;
            run->AddSection(section);
            previous = section;
        }
        run->RebuildSegmentList();
        document.AppendRun(run);
        run->UpdateGeometry();
        // The node index: which runs meet at each node.
        document.ProcessRuns(nullptr);
        return run;
    }
    TSuperElement* AddRun(int from, int to, const CVector3D& start, std::initializer_list<CVector3D> legs,
                          float diameter = 100.0f)
    {
        return AddRunOf(from, to, start, legs, [&](int) { return Pipe(diameter); });
    }

    // The main items (no outlines) in list order.
    std::vector<TSceneItem*> MainItems() const
    {
        std::vector<TSceneItem*> items;
        Scene().ForEachItem([&](TSceneItem* item) {
            if (item->Primitive != SceneLineLoop)
                items.push_back(item);
        });
        return items;
    }
    TSceneItem* ItemOf(const CStdObject* owner) const
    {
        TSceneItem* found = nullptr;
        Scene().ForEachItem([&](TSceneItem* item) {
            if (found == nullptr && item->Object == owner && item->Primitive != SceneLineLoop)
                found = item;
        });
        return found;
    }
    TPipelineScene& Scene() const { return const_cast<TPipelineDoc&>(document).Scene; }

    TPipelineDoc document;
};
