/*
 * Forwards the calls of the result reader to one referenced CShowSE and keeps no results of its
 * own, so that show must outlive the adapter.
 */
#pragma once
// A superelement show as the FE document's result readers drive it: the
// view hands these to TGridDoc::ReadViewResults.
#include "GridDocCommandPorts.h"
#include "ShowSE.h"
#include "TextError.h"

class CShowSEResults : public TSuperElementShow {
public:
    explicit CShowSEResults(CShowSE& show) : show(show) {}

    void ResetDeformedShape() override { show.ResetDeformedShape(); }
    bool ReadDisplacementBlock(std::FILE* file, std::int32_t set, std::int32_t step) override
    {
        // ReadNodalBlock throws on a short file, while this interface reports failure through its
        // result. Only CTextError is turned into false; other exceptions pass on to the caller.
        try {
            return show.ReadNodalBlock(file, set, step);
        } catch (const CTextError&) {
            return false;
        }
    }
    void ComputeDeformedShape() override { show.ComputeDeformedShape(); }
    void SetElementMode(std::int32_t mode) override { show.SetAllElementsMode(mode); }
    void ClearPointValues() override { show.ClearPointValues(); }
    bool ReadStressBlock(std::FILE* file, std::int32_t set, std::int32_t step, float factor) override
    {
        return show.AddElementResults(file, set, step, factor);
    }

private:
    CShowSE& show;
};
