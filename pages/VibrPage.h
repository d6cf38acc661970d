#pragma once
// The vibration-load page: the vibration action of the pipeline a section
// applies, its scale and its direction, a guiding vector or, at the middle
// point of an elbow, the bend's bisector. Shown in the OK/Cancel host only.
#include <functional>

#include "KindPages.h"

class CHeader;
class CItem;
class TVibr;

class TVibrPage : public TElementPage {
public:
    explicit TVibrPage(QWidget* owner = nullptr);

    bool FillRows() override;
    void Update() override;
    bool Validate() override;
    // The direction row's list at an elbow's middle, and its vector rows.
    void UpdateDirectionRows();

    TVibr* Vibr() const;
    // Set by the host before loading.
    bool AtElbow = false;

    // The dialogs of the actions; tests replace them.
    std::function<int()> AddAction;
    std::function<void(int index)> EditAction;

    CHeader* ActionRow = nullptr;
    CHeader* EditRow = nullptr;
    CHeader* ScaleRow = nullptr;
    CHeader* DirectionRow = nullptr;
    CItem* Direction[3] = {};

protected:
    bool AttributeBoxBtnClick(CItem* item) override;
    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;

private:
    void ShowAction();
    void ShowDirectionKind();
};
