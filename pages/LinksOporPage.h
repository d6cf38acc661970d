#pragma once
// The link support page: own displacements of the current load variant,
// the coordinate system and six links given direction by direction.
#include <functional>

#include "LinkGroupRows.h"

#include "LinksOpor.h"

class TLinksOporPage : public TLinkPageBase {
public:
    explicit TLinksOporPage(QWidget* owner = nullptr);

    bool FillRows() override;
    void LoadFromElement(TElement* element) override { LoadWhole<TLinksOpor>(element); }
    void Update() override;
    void AddLinkRows(int index);

    TLinksOpor* Opor() const;

    // The nozzle-stiffness run; tests replace it.
    std::function<bool(float stiffness[6])> RunStiffness;

    CHeader* DisplacementGroup = nullptr;
    CItem* Displacement[6] = {};
    CItem* Button = nullptr;

protected:
    TSupportLink& LinkAt(int index) override;
    std::int32_t& SystemField() override;
    bool AttributeBoxBtnClick(CItem* item) override;
};
