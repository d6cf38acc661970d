#pragma once
// The page of the rigid hanger: rod length, the own vertical displacement of
// the current load variant and the two allowable vertical loads, which the
// catalogue of hangers can give the whole selection at once.
#include "OporPage.h"

class CHeader;
class CItem;
class TPodvesk;

class TPodveskPage : public TOporPage {
public:
    explicit TPodveskPage(QWidget* owner = nullptr);
    bool FillRows() override;
    void LoadFromElement(TElement* element) override;
    void Update() override;
    TPodvesk* Podvesk() const;
    // The catalogue's allowable loads to every selected hanger as one step;
    // false when nothing was chosen.
    bool ChooseFromCatalogue();

    CItem* Length = nullptr;
    CItem* Displacement = nullptr;
    CItem* StaticLoad = nullptr;
    CItem* SeismicLoad = nullptr;
    CHeader* Catalogue = nullptr;
    // The row chosen last (row + 1, 0 none), for the program's run.
    static int LastChosenRow;

protected:
    bool AttributeBoxBtnClick(CItem* item) override;
};
