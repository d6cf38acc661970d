/*
 * Feeds result files to their readers through four runners of the same shape. Each one deletes
 * what lies under its own scratch base, saves the input there, builds the model and only then
 * constructs the reader from the base name and the document. The reader lives in an inner block,
 * so it is gone before the current document is reset and the files are deleted. Returned values
 * are not compared: a run fails by crashing or by an exception that leaves the runner. Counts that
 * come from the input are capped to bound the time, while many loops step past the end on purpose.
 */
#pragma once
// Untrusted bytes as the modal files (".hfr" with ".frm"), one file of a
// seismic result set (".rsei", ".lsei", ".smlf") or of a dynamic one
// (".rdyn", ".ldyn"), or the vibration file (".rvib"), beside the static
// targets' small model, with a mass and a dynamic point added. Every mode is
// spread, every item, series and table read, the listing sections written;
// nothing may crash.
#include <algorithm>

#include "FuzzInput.h"
#include "DynLib.h"
#include "Mass.h"
#include "ResFreq.h"
#include "ResDyn.h"
#include "ResSeism.h"
#include "ResVibr.h"
#include "StaticResultFuzz.h"

namespace dynamic_result_fuzz {

// With size 0 the file is still created, but empty. If it cannot be opened, the run goes on
// without it.
inline void Save(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size != 0)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

// Makes the document current, so each caller has to set the current document back to null before
// its document is destroyed. Returns the first run, whose sections the runners walk.
inline TSuperElement* MakeModel(TPipelineDoc& document)
{
    SetCurrentDocument(&document);
    // The iterator state is not part of the document and outlives it, so it is reset before a new
    // model is built.
    GetElementIteratorState().Reset();
    for (int number : {1, 2, 3})
        document.GetOrCreateNode(number);
    TSuperElement* first = static_result_fuzz::AddRun(document, 1, 2, 6, 2);
    static_result_fuzz::AddRun(document, 2, 3, 3, -1);
    // Sections 4 and 1 of the first run are used here, so that run may not be made shorter than
    // five sections.
    PutElement<TSlideOpor>(first->GetSection(4));
    PutElement<TTroinik>(document.FindNode(2));
    PutElement<TPrug>(document.FindNode(3));
    PutElement<TMass>(document.FindNode(1))->MassI3 = 1.0f;
    PutElement<TDynLib>(first->GetSection(1))->Switches[1] = 1;
    return first;
}

// The first byte splits the rest into ".hfr" and ".frm".
inline int RunModal(const std::uint8_t* data, std::size_t size)
{
    static const std::string base = FuzzScratchFile("modes");
    TResFreq::DeleteFiles(base);
    // The first byte counts in steps of four, capped at the bytes left. With size 10, a first byte
    // of 2 gives 8 bytes to ".hfr" and 1 to ".frm"; a first byte of 3 asks for 12, gets 9 and
    // leaves ".frm" empty.
    const std::size_t split = size == 0 ? 0 : std::min<std::size_t>(size - 1, data[0] * 4u);
    Save(base + ".hfr", size == 0 ? data : data + 1, split);
    Save(base + ".frm", size == 0 ? data : data + 1 + split, size == 0 ? 0 : size - 1 - split);
    TPipelineDoc document;
    MakeModel(document);
    {
        TResFreq modes(base, &document);
        modes.ReadHeader(true);
        CResult shape(&document);
        // A mode count of zero or less skips the loop; a large one stops after eight shapes, all
        // filled into the same result object.
        for (std::int32_t m = 0; m < std::min(modes.GetModeCount(), 8); ++m) {
            try {
                modes.FillModeShape(m, shape);
            } catch (const CTextError&) {
                // A mode record too short for the model says so.
            }
        }
        // These calls stand outside the try, so an error text thrown here would end the run as a
        // failure.
        float total[6];
        modes.GetTotalMass(total);
        std::vector<float> frequencies;
        modes.ReadFrequencies(frequencies);
    }
    SetCurrentDocument(nullptr);
    TResFreq::DeleteFiles(base);
    return 0;
}

// Only the file with the given extension exists, so the reader has to cope with the other files of
// the set being absent.
inline int RunSeismic(const std::uint8_t* data, std::size_t size, const char* extension)
{
    static const std::string base = FuzzScratchFile("seism");
    TResSeism::DeleteResultFiles(base);
    Save(base + extension, data, size);
    TPipelineDoc document;
    TSuperElement* first = MakeModel(document);
    // The parity of the size picks this option, which costs no input byte: the file holds the
    // whole input. It is set before the reader is constructed.
    document.OutIntPtSei = size % 2 == 0 ? 0 : 1;
    {
        TResSeism results(base, &document);
        const std::int32_t actions = std::min(results.GetActionCount(), 4);
        char caption[ItemNameSize];
        std::FILE* sink = std::fopen("/dev/null", "w");
        // The last turn, g equal to actions, lies one past the last action, and its items run up
        // to actions + 1. With 2 actions, g = 2 is read with i from 0 to 3. For a real action i
        // goes to its step count, or to 16 if there are more.
        for (std::int32_t g = 0; g <= actions; ++g) {
            const std::int32_t items = g < actions ? std::min(results.GetStepCount(g), 16) : actions + 1;
            for (std::int32_t i = 0; i <= items; ++i)
                for (std::int32_t sub = -1; sub < 6; ++sub) {
                    const TResultSelector item{0, i, sub, g};
                    results.ReadDisplacements(item);
                    results.ReadVelocities(item);
                    results.ReadAccelerations(item);
                    results.ReadForces(item);
                    results.ReadStresses(item);
                    results.ReadSupportLoads(item);
                    results.GetDisplacementItemName(item, caption, true);
                    results.GetStressItemName(item, caption, true);
                    results.GetSupportLoadItemName(item, caption, true);
                }
        }
        for (std::int32_t a = 0; a < actions; ++a)
            for (std::int32_t s = 0; s < first->GetSectionCount(); ++s) {
                const TSection* section = first->GetSection(s);
                results.ReadDisplacementSeries(a, section, true);
                results.ReadStressSeries(a, 0, section);
                results.ReadElementForceSeries(a, first, s, false);
                results.ReadRawSectionForceSeries(1, s, a + 1);
                results.ReadSupportReactionSeries(a, section);
                if (sink != nullptr) {
                    results.WriteForceTable(sink, a, section);
                    results.WriteStressTable(sink, a, section);
                }
            }
        // Runs even when the file yields no action, so index 0 may have nothing behind it.
        results.ReadSegmentForceSeries(first->GetSection(0)->GetSegment(), 0);
        // The setting changes while the same reader stays open, so both sections are written from
        // one loaded file.
        for (const std::int32_t setting : {3, 7}) {
            document.uStaSei = setting;
            results.WriteExceedanceSection("/dev/null");
        }
        results.WriteMarginCheckSection("/dev/null");
        // Goes through 0, 1 and 2 whatever the action count, while the loop above passes a + 1 and
        // so never 0.
        for (std::int32_t a = 0; a < 3; ++a)
            results.ReadRawSectionForceSeries(1, 0, a);
        if (sink != nullptr)
            std::fclose(sink);
    }
    SetCurrentDocument(nullptr);
    TResSeism::DeleteResultFiles(base);
    return 0;
}

// Both dynamic targets come through here. Deleting first means that a ".ldyn" input is read with
// no ".rdyn" beside it.
inline int RunDynamic(const std::uint8_t* data, std::size_t size, const char* extension)
{
    static const std::string base = FuzzScratchFile("dyn");
    TResDyn::DeleteResultFiles(base);
    Save(base + extension, data, size);
    TPipelineDoc document;
    TSuperElement* first = MakeModel(document);
    // Both settings are in place before the reader is constructed over the document.
    document.uStaDyn = 6;
    document.DelTimeDyn = 0.01f;
    {
        TResDyn results(base, &document);
        char caption[ItemNameSize];
        const std::int32_t steps = std::min(results.GetStepCount(), 16);
        // Runs to steps + 1: a file with 3 steps is asked for items 0 to 4, a long one for 0 to
        // 17.
        for (std::int32_t i = 0; i <= steps + 1; ++i)
            for (std::int32_t sub = -1; sub < 4; ++sub) {
                const TResultSelector item{5, i, sub, 0};
                results.ReadDisplacements(item);
                results.ReadVelocities(item);
                results.ReadAccelerations(item);
                results.ReadForces(item);
                results.ReadStresses(item);
                results.ReadSupportLoads(item);
                results.GetStressItemName(item, caption, true);
                results.GetSupportLoadItemName(item, caption, true);
            }
        // The loop stops at 17 at the latest, so this reaches the index equal to the reader's own
        // force step count, however large that is.
        results.ReadSupportLoads({5, results.ForceSteps, -1, 0});
        std::FILE* sink = std::fopen("/dev/null", "w");
        for (std::int32_t s = 0; s < first->GetSectionCount(); ++s) {
            const TSection* section = first->GetSection(s);
            results.ReadAccelerationSeries(section, true);
            results.ReadSupportReactionSeries(section);
            if (sink != nullptr) {
                results.WriteDisplacementTable(sink, section);
                results.WriteForceTable(sink, section);
                results.WriteStressTable(sink, section);
            }
        }
        if (sink != nullptr)
            std::fclose(sink);
        results.WriteExceedanceSection("/dev/null");
    }
    SetCurrentDocument(nullptr);
    TResDyn::DeleteResultFiles(base);
    return 0;
}

// The first byte picks how the frequencies are found.
inline int RunVibration(const std::uint8_t* data, std::size_t size)
{
    static const std::string base = FuzzScratchFile("vibr");
    TResVibr::DeleteResultFiles(base);
    // The first byte is kept out of the file because it serves as the option below; an empty input
    // gives an empty file.
    Save(base + ".rvib", size == 0 ? data : data + 1, size == 0 ? 0 : size - 1);
    TPipelineDoc document;
    TSuperElement* first = MakeModel(document);
    // An odd first byte gives 1, an even one or no input gives 0.
    document.NRVib = size != 0 && (data[0] & 1) != 0 ? 1 : 0;
    {
        TResVibr results(base, &document);
        char caption[ItemNameSize];
        const std::int32_t steps = std::min(results.DisplacementSteps, 16);
        // The bound is inclusive, so with fewer than 16 steps the last item is one past the count.
        for (std::int32_t i = 0; i <= steps; ++i) {
            const TResultSelector item{4, i, -1, 0};
            results.ReadDisplacements(item);
            results.ReadAccelerations(item);
            results.ReadForces(item);
            results.ReadStresses(item);
            results.GetDisplacementItemName(item, caption, true);
            results.GetAccelerationItemName(item, caption, true);
        }
        for (std::int32_t s = 0; s < first->GetSectionCount(); ++s) {
            const TSection* section = first->GetSection(s);
            results.ReadSectionSeries(section, true);
            results.ReadSectionForceSeries(first, s, false);
            results.ReadElementSeries(first, s);
            results.ReadSectionForceDifference(section);
        }
        // 2 is the number of the node on which MakeModel puts the TTroinik.
        results.ReadTeeStressSeries(2);
    }
    SetCurrentDocument(nullptr);
    TResVibr::DeleteResultFiles(base);
    return 0;
}

} // namespace dynamic_result_fuzz
