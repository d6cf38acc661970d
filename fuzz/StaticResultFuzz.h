#pragma once
// Untrusted bytes as one file of a static result set (".rsta", ".lsta" or
// ".apu") beside a small model: two runs (one with an elbow), a tee node, a
// sliding support, spring hangers on a run and on a node. The set is opened,
// every item of every kind read, the spring records collected and the
// exceedance section written; nothing may crash, and an item the file does
// not hold must be refused.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "FuzzInput.h"
#include "DocumentGlobals.h"
#include "Elbow.h"
#include "ElementIterators.h"
#include "Node.h"
#include "OrvJoint.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "Prug.h"
#include "ResStac.h"
#include "Section.h"
#include "SlideOpor.h"
#include "SuperElement.h"
#include "TextError.h"
#include "Troinik.h"
#include "../testsupport/ModelPlacing.h"

namespace static_result_fuzz {

inline TSuperElement* AddRun(TPipelineDoc& document, int startNode, int endNode, int count, int elbowAt)
{
    auto* run = NewRun(document, startNode, endNode);
    for (int i = 0; i < count; ++i) {
        auto* section = new TSection();
        if (i > 0)
            section->Increment = CVector3D(i % 2 == 0 ? 1000.0f : 0.0f, i % 2 == 0 ? 0.0f : 1000.0f, 0.0f);
        run->AddSection(section);
        TSegment* segment = nullptr;
        if (i == elbowAt) {
            auto* elbow = new TElbow();
            elbow->R = 200.0f;
            segment = elbow;
        } else if (i + 1 < count) {
            segment = new TPipe();
        }
        if (segment != nullptr)
            SetSegment(section, segment);
    }
    run->RebuildSegmentList();
    document.AppendRun(run);
    run->UpdateGeometry();
    return run;
}

// A tee fitting at a node, for the result items of fittings.
class TFuzzTee : public TOrvElement {
public:
    int GetKind() const override { return FittingTee; }
    bool AcceptsAnalysisKind(int) const override { return true; }
};

inline int Run(const std::uint8_t* data, std::size_t size, const char* extension)
{
    static const std::string base = FuzzScratchFile("static");
    TResStac::DeleteResultFiles(base);
    std::FILE* file = std::fopen((base + extension).c_str(), "wb");
    if (file == nullptr)
        return 0;
    if (size != 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);

    TPipelineDoc document;
    SetCurrentDocument(&document);
    GetElementIteratorState().Reset();
    document.NRSta = 1;
    for (int number : {1, 2, 3})
        document.GetOrCreateNode(number);
    TSuperElement* first = AddRun(document, 1, 2, 6, 2);
    AddRun(document, 2, 3, 3, -1);
    PutElement<TSlideOpor>(first->GetSection(4));
    PutElement<TPrug>(first->GetSection(3));
    PutElement<TTroinik>(document.FindNode(2));
    PutElement<TPrug>(document.FindNode(3));
    {
        TResStac statics(base, &document);
        for (int kind = 0; kind < 4; ++kind) {
            const auto items = static_cast<TStaticItemKind>(kind);
            const std::int32_t count = statics.ItemCount(items);
            const auto read = [&](const TResultSelector& selector) {
                switch (items) {
                case DisplacementItems: return statics.ReadDisplacements(selector);
                case ForceItems: return statics.ReadForces(selector);
                case StressItems: return statics.ReadStresses(selector);
                default: return statics.ReadSupportLoads(selector);
                }
            };
            // Past the count every read is refused.
            for (std::int32_t item : {count, -1})
                if (read(TResultSelector{0, item, -1, 0}))
                    __builtin_trap();
            for (std::int32_t item = 0; item < count && item < 64; ++item) {
                const TResultSelector selector{1, item, -1, statics.ItemGroup(items, item)};
                char caption[ItemNameSize];
                try {
                    read(selector);
                    switch (items) {
                    case DisplacementItems: statics.GetDisplacementItemName(selector, caption, false); break;
                    case ForceItems: statics.GetForceItemName(selector, caption, false); break;
                    case StressItems:
                        statics.GetStressItemName(selector, caption, false);
                        statics.StressGroupCaption(item, caption);
                        break;
                    case LoadItems: statics.GetSupportLoadItemName(selector, caption, false); break;
                    }
                } catch (const CTextError&) {
                    // A stage code without a row names no caption.
                }
            }
        }
        try {
            statics.CollectSpringLoads();
        } catch (const CTextError&) {
        }
        TFuzzTee tee;
        tee.NodeNumber = 2;
        TOrvJoint joint;
        joint.RunNumber = 1;
        joint.SectionIndex = 2;
        for (TOrvElement* fitting : {static_cast<TOrvElement*>(&tee), static_cast<TOrvElement*>(&joint)}) {
            statics.BuildResultItems(fitting->ResultItems, false);
            statics.BuildResultItems(fitting->ResultItems, true);
            statics.FillFittingResultItems(*fitting);
        }
        if (std::FILE* listing = std::fopen("/dev/null", "w")) {
            statics.WriteExceedances(listing, false);
            std::fclose(listing);
        }
    }
    SetCurrentDocument(nullptr);
    TResStac::DeleteResultFiles(base);
    return 0;
}

} // namespace static_result_fuzz
