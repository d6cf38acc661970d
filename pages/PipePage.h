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
    // A pipe of the catalogue into the selection; true when one was applied.
    bool ChooseFromCatalogue();

protected:
    TPipePage(QWidget* owner, const char* caption, int helpContext, TElement* copy);
    bool AttributeBoxEditExit(CItem* item, const char* text, bool& accept) override;
    bool AttributeBoxBtnClick(CItem* item) override;
    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;
    // The autofrettage switch picked: the row and its pressure row follow
    // when the copy took it; false when the document refused.
    bool PickAutofrettage(CItem* item, int index);
    // The mine-workings switch picked, applied at once.
    bool PickMineWorkings(CItem* item, int index);
    // A coefficient of the norm's table into the bound factor.
    bool TakeTableFactor(float& factor, int table403, int table404);

private:
    // The stability, strain and check groups after the ring block.
    void AddOwnGroups();
    void LoadOwnGroups();
};

// The pipe catalogue row chosen last, 1-based; 0 none. Not saved.
extern int LastPipeCatalogueRow;
