#pragma once
// The flange-joint page: joint type, weights, bolt count and overload
// factor, the gasket check with the gasket catalogue, and the inputs of the
// joint's strength and tightness calculation (FlangeStrengthRows).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "KindPages.h"

class CHeader;
class CItem;
class TFlanc;
class TFlLabelTable;

// A row whose integer value is the position of its code in a list of texts.
struct TCodeListRow {
    CItem* Row = nullptr;
    std::int32_t* Bound = nullptr;
    const char* const* Texts = nullptr;
    int Count = 0;
};

class TFlangePage : public TElementPage {
public:
    explicit TFlangePage(QWidget* owner = nullptr);
    ~TFlangePage() override;

    bool FillRows() override;
    void LoadFromElement(TElement* element) override;
    void ApplyToElement(TElement* element) override;
    void Update() override;
    void UpdateRowStates();

    TFlanc* Flanc() const;

    // Set by the strength-assessment command before the rows are filled.
    bool WeightsLock = false;
    // The loads "Авто" gives, in the order of Loads: design and cold
    // temperature, pressure, bending moment, torque; set by an opener that
    // computed them.
    float AutoLoads[5] = {};
    bool HasAutoLoads = false;
    // Shows the gasket list modally; true after OK. Tests replace it.
    std::function<bool(TFlLabelTable& form)> ShowGasketForm;

    // Rows other code reaches by name.
    CItem* Find(int id) const;
    CItem* WholeWeight = nullptr;
    CItem* FreeWeight = nullptr;
    CItem* Overload = nullptr;
    CItem* BoltCount = nullptr;   // 1007
    CItem* BoltCount2 = nullptr;  // 1008
    CItem* GasketOuter = nullptr;
    CItem* Loads[5] = {};         // design and cold temperature, pressure, two moments
    CItem* MountingMoment = nullptr;
    CHeader* RtmHeader = nullptr;
    CHeader* RdHeader = nullptr;
    CHeader* LoadHeader = nullptr;
    CHeader* GasketHeader = nullptr;
    CHeader* RingHeader = nullptr;
    CHeader* BoltHeader = nullptr;
    CHeader* WasherHeader = nullptr;
    CHeader* FlangeHeaders[2] = {};
    // Rows shown by the gasket type: names and the types that show them.
    struct TShownFor {
        CItem* Row;
        unsigned Types; // bit g: shown for gasket type g
    };
    std::vector<TShownFor> GasketRows;
    std::vector<CItem*> BoltCreepRows, ThreadRows;
    std::vector<CItem*> BevelRows[2], CreepRows[2];

protected:
    bool AttributeBoxEditExit(CItem* item, const char* text, bool& accept) override;
    bool AttributeBoxBtnClick(CItem* item) override;
    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;

private:
    friend struct TFlangeRowBuilder;
    void AddStrengthRows();
    bool Creep() const;
    const TCodeListRow* CodeList(const CItem* item) const;

    std::vector<TCodeListRow> CodeLists;
    // Rows with a unit group; block rows follow the current unit only under norm 8.
    struct TUnitRow {
        CItem* Row;
        const char* Group;
        bool Block;
    };
    std::vector<TUnitRow> UnitRows;
};
