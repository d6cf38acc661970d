#pragma once
// A small pipeline document for the result tests.
//
// Run 1, nodes 5 -> 3: sections 0 (pipe over sections 0 to 5), 1 to 4
// intermediate, 5 (elbow), 6 (pipe), 7: 11 result points, 10 elements, the
// elbow's four from point 5; a sliding support at section 3 and a spring
// hanger at section 2. Run 2, 3 -> 7: one pipe, 2 points. Run 3, 7 -> 9: a
// single section. Nodes in list order 7, 3, 5, 9: tees at 7 and 3, two
// supports at 3, a spring hanger at 9.
#include <gtest/gtest.h>

#include "CommonOpor.h"
#include "DocumentGlobals.h"
#include "Elbow.h"
#include "ElementIterators.h"
#include "Node.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "Prug.h"
#include "ResAsStac.h"
#include "ResultFake.h"
#include "Section.h"
#include "SlideOpor.h"
#include "StageTables.h"
#include "SuperElement.h"
#include "Troinik.h"
#include "ModelPlacing.h"

// Counts the force reads that the base's support-load read makes.
class TTestResults : public TResultFake {
public:
    explicit TTestResults(TPipelineDoc* document) : TResultFake(document, document) {}
    TResAsStac* CreateNew() const override { return new TTestResults(Document); }
    bool ReadForces(const TResultSelector&) override
    {
        ++ForceReads;
        return true;
    }
    int ForceReads = 0;
};

class ResultFixture : public testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentDocument(&document);
        GetElementIteratorState().Reset();
        for (int number : {7, 3, 5, 9})
            document.GetOrCreateNode(number);
        first = MakeRun(8, 5, 3, 5);
        MakeRun(2, 3, 7, -1);
        MakeRun(1, 7, 9, -1);
        Put<TSlideOpor>(first->GetSection(3));
        Put<TPrug>(first->GetSection(2));
        Put<TTroinik>(document.FindNode(7));
        Put<TTroinik>(document.FindNode(3));
        Put<TCommonOpor>(document.FindNode(3));
        Put<TCommonOpor>(document.FindNode(3));
        Put<TPrug>(document.FindNode(9));
    }
    void TearDown() override { SetCurrentDocument(nullptr); }

    // count sections along X from node startNode to endNode: a pipe from
    // section 0, intermediate points up to an elbow at elbowAt (none for
    // -1) and a pipe after the elbow.
    TSuperElement* MakeRun(int count, int startNode, int endNode, int elbowAt)
    {
        auto* run = NewRun(document, startNode, endNode);
        for (int i = 0; i < count; ++i) {
            auto* section = new TSection();
            if (elbowAt > 0 && i > 0 && i < elbowAt)
                section->Distance = 200.0f * static_cast<float>(i);
            else if (i > 0)
                section->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
            run->AddSection(section);
            TSegment* segment = nullptr;
            if (i == elbowAt) {
                auto* elbow = new TElbow();
                elbow->R = 200.0f;
                elbow->MiddleSection.Increment = CVector3D(300.0f, 0.0f, 0.0f);
                segment = elbow;
            } else if (i + 1 < count && (i == 0 || i == elbowAt + 1)) {
                segment = new TPipe();
            }
            if (segment != nullptr)
                SetSegment(section, segment);
        }
        run->RebuildSegmentList();
        document.AppendRun(run);
        return run;
    }

    template <class T, class Place>
    T* Put(Place* place)
    {
        return PutElement<T>(place);
    }

    TPipelineDoc document;
    TSuperElement* first = nullptr;
};
