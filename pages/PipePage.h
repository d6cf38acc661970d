#pragma once
// The page "Труба": a pipe copy, a soil copy and a stiffening-ring copy on
// the page's private section; its rows those of the base pipe page.
#include "BasePipePage.h"

class TPipe;

class TPipePage : public TBasePipePage {
public:
    explicit TPipePage(QWidget* owner = nullptr);

    bool FillRows() override;
    void Update() override;
    void UpdateDerivedRow() override;
    TPipe* GetPipeCopy() const;

protected:
    TPipePage(QWidget* owner, const char* caption, int helpContext, TElement* copy);
    bool AttributeBoxEditExit(CItem* item, const char* text, bool& accept) override;
    bool AttributeBoxBtnClick(CItem* item) override;
    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;
    // The autofrettage switch picked: the row and its pressure row follow
    // when the copy took it; false when the document refused.
    bool PickAutofrettage(CItem* item, int index);
};
