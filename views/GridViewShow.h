#pragma once
// What the FE view presents of its document until the result show takes
// over: one entry per superelement model in list order, with the model's
// transform (offset, per-axis scale; -1 mirrors) and one presentation per
// element, linked from the element so its shown test answers.
#include <cstdint>
#include <vector>

#include "ShowFE.h"
#include "Vector3D.h"

class CBaseFE;
class CGridModel;
class TGridDoc;

struct TShownModel {
    CGridModel* Model = nullptr;
    bool Visible = true;
    CVector3D Offset;
    CVector3D Scale{1.0f, 1.0f, 1.0f};
    // Parallel to the model's stored elements; owned.
    std::vector<CBaseFE*> Elements;
    std::vector<CShowFE*> Shows;
    // The selection name of each element.
    std::vector<int32_t> PickNumbers;
};

class TGridViewShow {
public:
    TGridViewShow() = default;
    TGridViewShow(const TGridViewShow&) = delete;
    TGridViewShow& operator=(const TGridViewShow&) = delete;
    ~TGridViewShow() { Clear(); }

    void Attach(TGridDoc* document) { Document = document; }
    // One entry per model of the document, presentations for every element.
    void UpdateAll();
    // Unlinks and frees every presentation.
    void Clear();
    // The shown state of every presentation := its element's visible flag.
    void SyncShownFromElements();
    // The shown flags of the other's presentations, element by element.
    void CopyFrom(const TGridViewShow& other);
    bool IsEmpty() const { return Models.empty(); }

    TGridDoc* Document = nullptr;
    std::vector<TShownModel> Models;
};
