#pragma once
// The page "Штуцер оборудования" of a vessel nozzle: the shell flexibility
// switch and the six stiffnesses of the current load variant, which the
// stiffness program can work out from the junction at the nozzle's node.
#include "KindPages.h"

class CHeader;
class TVessel;

class TVesselPage : public TElementPage {
public:
    explicit TVesselPage(QWidget* owner = nullptr);

    bool FillRows() override;
    void Update() override;
    // The nozzle's flexibility and all its variant records.
    void LoadFromElement(TElement* element) override;
    TVessel* GetVesselCopy() const;
    // The stiffnesses of the first selected nozzle's junction into the
    // current variant of every selected nozzle; false when nothing changed.
    bool CalculateStiffness();

    CHeader* ComplianceHeader = nullptr;
    CHeader* LinearHeader = nullptr;
    CHeader* AngularHeader = nullptr;
    CHeader* CalculateHeader = nullptr;

protected:
    bool AttributeBoxEditExit(CItem* item, const char* text, bool& accept) override;
    bool AttributeBoxBtnClick(CItem* item) override;
    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;
};

// The junction's five values in the stiffness program's input form: "1",
// then the main line's modulus, outer diameter and wall, the branch's outer
// diameter and wall (metres), one "%f" a line.
bool WritePellickInput(const char* path, const float values[5]);
