#pragma once
// The damper page: the coordinate system, the allowable displacements and
// six links with stiffness and damping, always of the first load variant.
#include "LinkGroupRows.h"

#include "Damper.h"

class TDamperPage : public TLinkPageBase {
public:
    explicit TDamperPage(QWidget* owner = nullptr);

    bool FillRows() override;
    void LoadFromElement(TElement* element) override { LoadWhole<TDamper>(element); }
    void Update() override;
    void AddLinkRows(int index);

    TDamper* Damper() const;

    CItem* Allowed[6] = {};

protected:
    TSupportLink& LinkAt(int index) override;
    std::int32_t& SystemField() override;
};
