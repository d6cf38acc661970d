#pragma once
// A junction of three runs at node 2 with a tee on it: run 1 from node 1,
// run 2 on to node 3 (the main line along X) and run 3 from node 2 to node 4
// (the branch along Y unless the test turns it); pipes 219 x 8.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ComponentFixture.h"
#include "Cp1251.h"
#include "Node.h"
#include "Pipe.h"
#include "Troinik.h"

class TeeJunctionTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        CheckErrorCount = 0;
        CheckWarningCount = 0;
    }

    // pieces 2: every run in two pipes of half its length.
    void Build(int norm, float branchDegrees = 90.0f, float branchLength = 1000.0f, int pieces = 1)
    {
        UsePipeline(norm, 1);
        Pieces = pieces;
        const double a = branchDegrees * 3.14159265358979323846 / 180.0;
        AddRun(1, 1, 2, CVector3D(0, 0, 0), CVector3D(1000, 0, 0));
        AddRun(2, 2, 3, CVector3D(1000, 0, 0), CVector3D(1000, 0, 0));
        AddRun(3, 2, 4, CVector3D(1000, 0, 0),
               CVector3D(static_cast<float>(branchLength * std::cos(a)), static_cast<float>(branchLength * std::sin(a)), 0));
        tee = pipeline->GetOrCreateNode(2)->GetOrCreateTroinik();
        tee->Dmag = 219.0f;
        tee->Smag = 8.0f;
        tee->Dst = 219.0f;
        tee->Smag = 8.0f;
        tee->Sst = 8.0f;
        tee->Type = 1;
        tee->Form = TeeFormTee;
        tee->Lst = 200.0f;
        tee->Lmag = 400.0f;
    }

    TPipe* PipeOf(int run, int section = 0)
    {
        return static_cast<TPipe*>(pipeline->FindRun(run)->GetSection(section)->Segment);
    }

    // Runs the check and answers the listing (in the program's code page).
    std::string Check(bool* passed = nullptr)
    {
        TScratchFile listing;
        const bool result = tee->CheckModel(listing.File, 0);
        if (passed != nullptr)
            *passed = result;
        const std::vector<char> bytes = listing.Bytes();
        return std::string(bytes.begin(), bytes.end());
    }

    static int Count(const std::string& text, const std::string& part)
    {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    TTroinik* tee = nullptr;
    int Pieces = 1;

private:
    static TPipe* NewPipe()
    {
        auto* pipe = new TPipe();
        pipe->Dh = 219.0f;
        pipe->S = 8.0f;
        pipe->Loads.Resize(1);
        return pipe;
    }

protected:
    // A run of Pieces pipes from node to node.
    void AddRun(int number, int from, int to, const CVector3D& start, const CVector3D& increment)
    {
        auto* run = new TSuperElement(pipeline.get());
        run->SetStartNode(from);
        run->SetEndNode(to);
        auto* first = new TSection();
        first->Coordinates = start;
        first->Segment = NewPipe();
        run->AddSection(first);
        for (int i = 1; i <= Pieces; ++i) {
            auto* next = new TSection();
            next->Increment = increment * (1.0f / static_cast<float>(Pieces));
            if (i < Pieces)
                next->Segment = NewPipe();
            run->AddSection(next);
        }
        for (int i = 0; i < run->GetSectionCount(); ++i)
            run->GetSection(i)->RelinkElements();
        run->RebuildSegmentList();
        run->UpdateGeometry();
        pipeline->AppendRun(run);
        pipeline->SetRunNumber(run, number);
    }
};
