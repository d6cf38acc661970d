#pragma once
// A run: one chain of pipe between two nodes. This holds only what the
// pipeline root needs to own, number and find runs; the section array and the
// run operations grow here.
#include <cstdint>
#include <vector>

#include "Element.h"
#include "Section.h"
#include "TextError.h"

class TSuperElement : public TElement {
public:
    TSuperElement() { SetPipeline(nullptr); }
    explicit TSuperElement(TPipeline* pipeline) { SetPipeline(pipeline); }
    // The run owns its sections (each section its segment and elements).
    ~TSuperElement() override
    {
        for (TSection* s : Sections)
            delete s;
    }

    // A new run without owner; the creator assigns the number.
    TElement* CreateNew() const override { return new TSuperElement(); }
    // Copies the attribute only; sections are copied separately.
    TElement* Clone() const override
    {
        TSuperElement* run = new TSuperElement();
        run->Attribute = Attribute;
        return run;
    }
    int GetKindCode() const override { return 1; }
    bool IsSameClass(const TElement*) const override { return true; }

    std::int32_t GetStartNode() const { return StartNode; }
    std::int32_t GetEndNode() const { return EndNode; }
    void SetStartNode(std::int32_t value) { StartNode = value; }
    void SetEndNode(std::int32_t value) { EndNode = value; }

    std::int32_t GetSectionCount() const { return static_cast<std::int32_t>(Sections.size()); }
    // The section at a signed index; null out of range. Elbow middle sections
    // (negative indices) come with the elbows.
    TSection* GetSection(std::int32_t i) const
    {
        return i >= 0 && i < GetSectionCount() ? Sections[static_cast<std::size_t>(i)] : nullptr;
    }
    // The last index j < i whose section is a vertex or starts an elbow (both
    // have distance 0); -1 for i <= 0 or when none. i above the count throws
    // "Нарушение дипазона".
    std::int32_t FindVertexBefore(std::int32_t i) const
    {
        if (i > GetSectionCount())
            ThrowText("Нарушение дипазона");
        for (std::int32_t j = i - 1; j >= 0; --j)
            if (Sections[static_cast<std::size_t>(j)]->Distance == 0.0f)
                return j;
        return -1;
    }
    // Appends a section: the run takes it and sets its run and index.
    void AddSection(TSection* section)
    {
        section->Run = this;
        section->Index = GetSectionCount();
        Sections.push_back(section);
    }

    std::int32_t Attribute = 1;

private:
    std::vector<TSection*> Sections;
    std::int32_t StartNode = 0;
    std::int32_t EndNode = 0;
};
