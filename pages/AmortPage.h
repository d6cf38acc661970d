#pragma once
// The shock absorber page: three linear stiffnesses, the maximum load
// capacity and the coordinate system with its angle.
#include "OporPage.h"

class TAmort;

class TAmortPage : public TOporPage {
public:
    explicit TAmortPage(QWidget* owner = nullptr);

    bool FillRows() override;
    void Update() override;

    TAmort* Amort() const;

    CItem* Stiffness[3] = {};
    CItem* Capacity = nullptr;
    CItem* System = nullptr;
    CItem* Angle = nullptr;

protected:
    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;
};
