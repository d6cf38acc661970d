#pragma once
// The result show of one FE document: one CShowSE per superelement model in
// document order (assembly members first when the document assembles). The
// FE view draws and the reports read results through it.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ShowSE.h"

class CGridModel;
class TGridDoc;

class CShow {
public:
    explicit CShow(TGridDoc* document = nullptr);
    CShow(const CShow&) = delete;
    CShow& operator=(const CShow&) = delete;
    ~CShow();

    virtual void SetChanged(int value) { changed = value; }

    void Attach(TGridDoc* value);
    void Clear();
    CShowSE* AddModel(CGridModel* model);
    CShow& CopyFrom(const CShow& other);
    TGridDoc* GetDocument() const { return document; }
    int GetCount() const { return static_cast<int>(list.size()); }
    // Null outside 0..count-1.
    CShowSE* GetAt(int index) const;
    const std::vector<CShowSE*>& GetList() const { return list; }

    void ShowSuperElements(bool state, int first, int last);
    void UpdateAll();
    void InvertShown();
    void SyncShownFromElements();
    // Points each element back at this presentation's record of it: another
    // presentation of the same model (a report's, a copy's) may have been
    // bound since.
    void BindElements();
    bool NothingShown(bool checkFlagged) const;
    void WriteShownState(std::FILE* stream) const;
    float ComputeModelSize() const;
    static std::int32_t PackElementRef(int position, int elementNumber);
    // "Нарушение дипазона" for a position or element outside the show.
    CShowFE* FindElementByRef(std::int32_t reference) const;

    // --- result files and scales (ShowResults.cpp) ---
    float ComputeAutoScale() const;
    float ComputeLoadScale(int variant) const;

    // --- combinations (ShowEvaluation.cpp) ---
    void ClearPointValues();
    void ResetEnvelope();
    void TransformToElementAxes(bool engineering);
    void CopyPointValues(const CShow& other);
    void SetLinearCombination(const CShow& first, const CShow& second, float x, float y);
    void MaxPointValue(const CShow& other);
    void AddSquares(const CShow& other);
    void TakeSquareRoots();
    void UpdateEnvelope(const CShow& other);
    void ApplyEnvelopeSigns();
    void ApplySignPattern(const char* pattern);
    void ScalePointValues(float f1, float f2, float f3, float f4, float f5, float f6);

    // --- the text listing (ShowListing.cpp) ---
    // Bit 1 the displacements, bit 4 the element stresses. With a document
    // each load variant's section first reads that variant's "displ" and
    // "stress" blocks; a variant whose files are missing gets no section.
    // False when the file cannot be created (nothing is written then).
    static bool WriteListing(CShow& show, const std::string& path, int flags);

    TGridDoc* document = nullptr; // not owned
    int changed = 0;

private:
    std::vector<CShowSE*> list; // owned
};
