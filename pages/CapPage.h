#pragma once
// The page of the end cap: it edits nothing, so that the sheet lists and
// counts the selected caps like every other kind; its box stays hidden.
#include "PrpPage.h"

class TCapPage : public TPrpPage {
public:
    explicit TCapPage(QWidget* owner = nullptr);
    bool Validate() override { return true; }
};
