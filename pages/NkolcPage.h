#pragma once
// The page "Некольцевое сечение": the section values (typed, taken from the
// rolled-section catalogue or computed by the cross-section program), the
// weight per length from a density, the distributed load of the current
// variant, the segment block and the casing diameter.
#include "KindPages.h"

class TNkolc;

class TNkolcPage : public TElementPage {
public:
    explicit TNkolcPage(QWidget* owner = nullptr);
    bool FillRows() override;
    void Update() override;
    // A non-circular section gives its own values and its segment part.
    void LoadFromElement(TElement* element) override;
    TNkolc* GetNkolcCopy() const;

    // The three buttons; each answers whether it changed something.
    bool ChooseFromCatalogue();
    bool RunSectionProgram();
    bool EditWeight();

    static constexpr int CatalogueId = 10203040;
    static constexpr int ProgramId = 22334455;
    static constexpr int WeightId = 11223344;
    static constexpr int CasingId = 1255;

protected:
    bool AttributeBoxEditExit(CItem* item, const char* text, bool& accept) override;
    bool AttributeBoxBtnClick(CItem* item) override;
    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;
};

// A catalogue row (kg/m, cm2, cm4) in the model's units (kN/m, m2, m4).
void ConvertNkolcCatalogueValues(TNkolc& profile);
