#pragma once
// The page "Компенсатор": the joint's length (dialog mode), type,
// stiffnesses of the current variant with the rotation of its axes, the
// effective area, pre-tension, weights and loads, the stress-calculation
// inputs, the allowable displacements and the casing diameter; the
// stiffnesses taken from the attached pipes and the joint catalogue; docked,
// the segment block follows.
#include "KindPages.h"

class CHeader;
class TCompense;

class TCompensePage : public TElementPage {
public:
    explicit TCompensePage(QWidget* owner = nullptr);

    bool FillRows() override;
    void Update() override;
    // The joint's given values and the given per-variant rows.
    void ApplyToElement(TElement* element) override;
    void UpdateRowStates();
    bool TakePipeStiffness();
    bool SelectFromCatalogue();
    TCompense* GetJointCopy() const;

    // Set by the joint insertion: outer diameter and wall of the pipe there.
    float SearchKey[2] = {0.0f, 0.0f};

protected:
    bool AttributeBoxEditExit(CItem* item, const char* text, bool& accept) override;
    bool AttributeBoxBtnClick(CItem* item) override;
    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;

private:
    bool PickType(int index);
    bool PickStressKind(CItem* item, int index);

    CHeader* StressHeader = nullptr;
    CItem* StrokeRow = nullptr;
    CItem* ShiftRow = nullptr;
    CItem* AngleRow = nullptr;
    CHeader* StiffnessHeader = nullptr;
};

// The joint catalogue row chosen last, 1-based; 0 none.
extern int LastChosenCompenseRow;
