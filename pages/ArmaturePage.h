#pragma once
// The page "Арматура": the valve's length (dialog mode), weights, product
// weight and distributed loads of the current variant, the stem with its
// centre of mass, the allowable loads, the casing diameter and the valve
// catalogue; docked, the segment block follows.
#include "KindPages.h"

class CHeader;
class TArmature;

class TArmaturePage : public TElementPage {
public:
    explicit TArmaturePage(QWidget* owner = nullptr);

    bool FillRows() override;
    void Update() override;
    // The valve's given values and the given per-variant rows.
    void ApplyToElement(TElement* element) override;
    bool SelectFromCatalogue();
    TArmature* GetValveCopy() const;

    // Set by the valve insertion: the outer diameter of the pipe there.
    float PipeDiameter = 0.0f;

protected:
    bool AttributeBoxEditExit(CItem* item, const char* text, bool& accept) override;
    bool AttributeBoxBtnClick(CItem* item) override;
    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;

private:
    // The stem switched on the selected valves as one step; false when the
    // user keeps the results.
    bool PickStem(CItem* item, int index);
    // The stem header shows the switch; its rows only while it is set.
    void ShowStem(CHeader* header);
    // The rows outside the segment block, from the header at cursor on.
    void LoadValveRows(int& cursor);
};

// The valve catalogue row chosen last, 1-based; 0 none.
extern int LastChosenValveRow;
