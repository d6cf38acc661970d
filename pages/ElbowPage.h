#pragma once
// The page "Отвод": the elbow's own group (radius, type, ellipticity, sector
// bevel, joint), the pipe-section groups and, docked, the segment block and
// the local-stability group.
#include <cstdint>

#include "PipePage.h"

class TElbow;

class TElbowPage : public TPipePage {
public:
    explicit TElbowPage(QWidget* owner = nullptr);

    bool FillRows() override;
    void Update() override;
    void LoadFromElement(TElement* element) override;
    // With the diameter fraction set, each elbow's radius is its own outer
    // diameter (the copy's when it gives one) times the fraction.
    void ApplyToElement(TElement* element) override;
    void UpdateDerivedRow() override;

    bool EditElbowWeight(CItem* item);
    bool SelectFromCatalogue();
    TElbow* GetElbowCopy() const;

    std::uint8_t DiameterFraction = 0;

protected:
    bool AttributeBoxBtnClick(CItem* item) override;
    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;
};

// The catalogue row chosen last, 1-based; 0 none.
extern int LastChosenElbowRow;
