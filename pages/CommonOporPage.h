#pragma once
// The general support page: six stiffnesses and six own displacements of the
// current load variant, friction, one-sidedness, the coordinate system and
// the allowable loads. The first variant's stiffness of a direction states
// its link type (0 none, 1 rigid, other elastic); later variants may only
// change an elastic stiffness. A rigid 1 is shown as 1 in any unit but is
// always stored as 1.
#include <functional>

#include "OporPage.h"

#include "CommonOpor.h"

class TCommonOporPage : public TOporPage {
public:
    explicit TCommonOporPage(QWidget* owner = nullptr);

    bool FillRows() override;
    void LoadFromElement(TElement* element) override { LoadWhole<TCommonOpor>(element); }
    void Update() override;
    bool Validate() override;
    void ApplyToElement(TElement* element) override;

    TCommonOpor* Opor() const;

    // The nozzle-stiffness run; tests replace it.
    std::function<bool(float stiffness[6])> RunStiffness;

    static constexpr int FirstStiffnessId = 1356;
    static constexpr int AllMask = 63;

    CItem* Stiffness[6] = {};
    CItem* Displacement[6] = {};
    CItem* Friction[2] = {};
    CItem* Oneway = nullptr;
    CItem* System = nullptr;
    CItem* Angle = nullptr;
    CItem* Button = nullptr;
    CHeader* StiffnessGroups[2] = {};
    CHeader* DisplacementGroups[2] = {};

protected:
    bool AttributeBoxEditExit(CItem* item, const char* text, bool& accept) override;
    bool AttributeBoxBtnClick(CItem* item) override;
    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;

private:
    // The factor of the direction's stiffness group (linear 0..2, angular 3..5).
    static float StiffnessFactor(int direction);
    int StiffnessDirection(const CItem* item) const;
    void UpdateStiffnessRow(int direction, int variant);
};
