#pragma once
// The additional-stress page: the stresses added for load groups 2, 3 and 4.
#include "KindPages.h"

class TAddStress;

class TAddStressPage : public TElementPage {
public:
    explicit TAddStressPage(QWidget* owner = nullptr);

    bool FillRows() override;
    void Update() override;

    TAddStress* Stress() const;
    CItem* Rows[3] = {};

protected:
    // The accept flag takes the document's answer, as on every page.
    bool AttributeBoxEditExit(CItem* item, const char* text, bool& accept) override;
};
