#pragma once
// The dynamic-load page: the dynamic action of the pipeline a nodal load
// applies and its scale factors (one, or three for force projections).
// Shown in the OK/Cancel host only: nothing reaches the model before OK.
#include <functional>
#include <string>

#include "KindPages.h"

class CHeader;
class CItem;
class QMenu;
class TDyn;
class TSection;

class TDynPage : public TElementPage {
public:
    explicit TDynPage(QWidget* owner = nullptr);
    ~TDynPage() override;

    void SetSection(TSection* section) { Section = section; }
    bool FillRows() override;
    void Update() override;
    bool Validate() override;
    void UpdateScaleRows();
    // A menu item's tag: 3 a force modulus, 2 force projections, else a pressure.
    void DynAffectItemClick(int tag);

    TDyn* Dyn() const;
    // The label of the action at position n (from 1) of the pipeline's list.
    static std::string ActionLabel(int number);

    // The dialogs of the actions; tests replace them.
    std::function<int(int kind)> AddAction;
    std::function<void(int index)> EditAction;

    CHeader* ActionRow = nullptr;
    CHeader* EditRow = nullptr;
    CHeader* ScaleRow = nullptr;
    CHeader* ScalesRow = nullptr;
    QMenu* PopupMenu1 = nullptr;

protected:
    bool AttributeBoxBtnClick(CItem* item) override;
    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;

private:
    void ShowNumber(bool withLabel);
    TSection* Section = nullptr;
};
