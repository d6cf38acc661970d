#pragma once
// The page "Жёсткий элемент" of rigid elements (the segment block and the
// casing diameter) and the page "Общие" with the segment block that every
// selected segment shares, whatever its kind.
#include "KindPages.h"

class CHeader;
class TRigid;
class TSegment;

class TRigidPage : public TElementPage {
public:
    explicit TRigidPage(QWidget* owner = nullptr);
    bool FillRows() override;
    void Update() override;
    TRigid* GetRigidCopy() const;

    static constexpr int CasingId = 1289;

protected:
    bool AttributeBoxEditExit(CItem* item, const char* text, bool& accept) override;
    bool AttributeBoxBtnClick(CItem* item) override;
    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;
};

class TSEPage : public TElementPage {
public:
    explicit TSEPage(QWidget* owner = nullptr);
    bool FillRows() override;
    void Update() override;
    // Any segment gives the copy its segment part; a soil goes to the soil copy.
    void LoadFromElement(TElement* element) override;
    TSegment* GetSegmentCopy() const;

protected:
    bool AttributeBoxEditExit(CItem* item, const char* text, bool& accept) override;
    bool AttributeBoxBtnClick(CItem* item) override;
    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;
};
