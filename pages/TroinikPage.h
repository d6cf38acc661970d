#pragma once
// The page "Тройник-деталь" of a tee, an insert or a tee detail at a node:
// type and shell flexibility, the main line's and the branch's sizes, pad,
// neck, bosses, the weight of a detail, its catalogue and the main-size
// choice of the trunk-pipeline norms. Which rows show follows the norm,
// the type and the form.
#include "KindPages.h"

class CHeader;
class TTroinik;

class TTroinikPage : public TElementPage {
public:
    explicit TTroinikPage(QWidget* owner = nullptr);

    bool FillRows() override;
    void Update() override;
    bool Validate() override;
    // Shows and hides the groups and rows by the norm and the copy.
    void UpdateRowVisibility();
    // The catalogue's search key: the sizes of the pipes at the node.
    void SetPipeSizes(float mainDh, float mainS, float branchDh, float branchS);
    const float* GetSearchKey() const { return SearchKey; }
    bool ChooseFromCatalogue();
    TTroinik* GetTeeCopy() const;

    CHeader* TypeHeader = nullptr;
    CHeader* ComplianceHeader = nullptr;
    CHeader* MainHeader = nullptr;
    CHeader* BranchHeader = nullptr;
    CHeader* PadHeader = nullptr;
    CHeader* NeckHeader = nullptr;
    CHeader* BossHeader = nullptr;
    CHeader* WeightHeader = nullptr;
    CHeader* CatalogueHeader = nullptr;
    CHeader* SizesHeader = nullptr;

protected:
    bool AttributeBoxEditExit(CItem* item, const char* text, bool& accept) override;
    bool AttributeBoxBtnClick(CItem* item) override;
    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;

private:
    void ShowPad();
    float SearchKey[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// The tee catalogue row chosen last, 1-based; 0 none.
extern int LastTeeCatalogueRow;
