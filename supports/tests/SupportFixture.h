#pragma once
// A pipeline that new elements take as owner, with a chosen number of load
// variants, runs of pipes along X between nodes, and helpers to place
// elements, apply undo records and use scratch files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DocumentGlobals.h"
#include "Elbow.h"
#include "ElementIterators.h"
#include "LoadVariant.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "UndoRecord.h"

class SupportFixture : public testing::Test {
protected:
    void SetUp() override
    {
        CurrentPipeline = &pipeline;
        CheckErrorCount = 0;
        CheckWarningCount = 0;
        GetElementIteratorState().Reset();
    }
    void TearDown() override { CurrentPipeline = nullptr; }

    void SetVariantCount(int n)
    {
        while (pipeline.LoadVariants.GetCount() < n)
            pipeline.LoadVariants.Append(new TLoadVariant(&pipeline));
    }

    TSuperElement* MakeRun(int count, int startNode = 1, int endNode = 2)
    {
        auto* run = new TSuperElement(&pipeline);
        run->SetNumber(pipeline.GetRuns().GetCount() + 1);
        run->SetStartNode(startNode);
        run->SetEndNode(endNode);
        for (int i = 0; i < count; ++i) {
            auto* section = new TSection();
            section->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
            run->AddSection(section);
            if (i + 1 < count) {
                section->Segment = new TPipe();
                section->Segment->AttachToSection(section);
            }
        }
        pipeline.AppendRun(run);
        return run;
    }

    // Turns the pipe at section 1 of a run of four or more sections into an
    // elbow from X to Y; its middle point is section ~1.
    TElbow* PutElbow(TSuperElement* run)
    {
        run->GetSection(1)->Increment = CVector3D(1000.0f, 0.0f, 0.0f);
        run->GetSection(2)->Increment = CVector3D(0.0f, 1000.0f, 0.0f);
        TSection* corner = run->GetSection(1);
        delete corner->Segment;
        auto* elbow = new TElbow();
        elbow->R = 150.0f;
        elbow->GetMiddleSection()->Increment = CVector3D(300.0f, 0.0f, 0.0f);
        corner->Segment = elbow;
        elbow->AttachToSection(corner);
        run->RebuildSegmentList();
        return elbow;
    }

    template <class T>
    T* Put(TSection* section)
    {
        auto* element = new T();
        section->Elements.Append(element);
        element->AttachToSection(section);
        return element;
    }

    template <class T>
    T* Put(TNode* node)
    {
        auto* element = new T();
        node->Elements.Append(element);
        element->AttachToNode(node);
        return element;
    }

    // Applies every entry of an undo record, as the document does, recording
    // the inverse into redo.
    void Apply(const TUndoRecord& undo, TUndoRecord* redo)
    {
        for (const TUndoEntry* entry : undo.GetEntries())
            ASSERT_TRUE(pipeline.ApplyLoadVariantUndo(entry, redo));
    }

    TPipeline pipeline;
};

// A scratch file that goes away with the test.
struct TScratch {
    TScratch() : File(std::tmpfile()) {}
    ~TScratch()
    {
        if (File != nullptr)
            std::fclose(File);
    }
    TScratch(const TScratch&) = delete;
    TScratch& operator=(const TScratch&) = delete;
    void Rewind() { std::rewind(File); }
    long Size()
    {
        std::fflush(File);
        const long at = std::ftell(File);
        std::fseek(File, 0, SEEK_END);
        const long size = std::ftell(File);
        std::fseek(File, at, SEEK_SET);
        return size;
    }
    std::string Text()
    {
        const long size = Size();
        std::string text(static_cast<std::size_t>(size), '\0');
        Rewind();
        if (size > 0) {
            EXPECT_EQ(std::fread(text.data(), 1, text.size(), File), text.size());
        }
        Rewind();
        return text;
    }
    // Replaces the content and rewinds.
    void Set(const std::string& bytes)
    {
        std::fclose(File);
        File = std::tmpfile();
        std::fwrite(bytes.data(), 1, bytes.size(), File);
        Rewind();
    }
    std::FILE* File;
};
