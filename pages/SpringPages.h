#pragma once
// The pages of the spring hanger and the spring support: the spring range,
// the pick from the range's catalogue, the chain's stiffness and load, rods,
// sizing, reserve, variation and the state during tests. The rows that a
// range hides or locks follow the type of the working copy.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "OporPage.h"

class CHeader;
class CItem;
class TBasePrug;
class TPrug;
class TUpOpor;

// One spring range of a page's list, in the order of the spring tables'
// type lists (their positions give the codes): the list text and the text
// the row shows for it.
struct TSpringRange {
    const char* Item;
    const char* Display;
};
extern const TSpringRange PrugRanges[8];
extern const TSpringRange UpOporRanges[3];

inline constexpr const char* SpringRangeNotChosen = "Не выбран сортамент пружин!";

class TSpringPage : public TOporPage {
public:
    void Update() override;
    // The list position of a type code, -1 for none.
    int PositionOf(std::int32_t type) const;
    // The type code at a list position, -1 outside the list.
    std::int32_t CodeAt(int position) const;
    // The catalogue of the working copy's range; apply: the chosen values
    // go to the selection outside dialog mode.
    virtual void ChooseFromCatalogue(bool apply) = 0;
    TBasePrug* Spring() const;

    CHeader* Type = nullptr;
    CHeader* Catalogue = nullptr;
    CHeader* Sizing = nullptr;
    CHeader* Stiffness = nullptr;
    CHeader* Load = nullptr;
    CHeader* Rods = nullptr;
    CHeader* TestState = nullptr;

protected:
    TSpringPage(QWidget* owner, const char* caption, int helpContext, TElement* copy, const TSpringRange* ranges,
                int rangeCount);

    // Type, catalogue, sizing, stiffness, load and rods.
    void AddHead();
    // Reserve, load variation and the state during tests.
    void AddTail();
    // A real row under the group, or a header without one.
    CItem* AddReal(CHeader* group, const char* name, float* data, const char* units, int lowKind, float low,
                   int precision);
    // A row bound to a field of the current load variant's record.
    void AddVariantRow(CItem* row, const char* name, std::function<float*(int variant)> field);
    // The rows a type shows, hides or locks.
    virtual void ApplyTypeRules() = 0;
    // The current unit of linear stiffnesses, at most 1, for the catalogues.
    static int StiffnessUnitIndex();
    // The catalogue's values reach the selection; the rows show the copy.
    bool ApplyChosen(bool apply);

    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;
    bool AttributeBoxBtnClick(CItem* item) override;
    virtual void PickType(int position, bool& accept) = 0;

    struct TVariantRow {
        CItem* Item;
        const char* Name;
        std::function<float*(int variant)> Field;
    };
    std::vector<TVariantRow> VariantRows;
    std::vector<std::pair<CItem*, const char*>> UnitRows;
    const TSpringRange* Ranges;
    int RangeCount;
};

class TPrugPage : public TSpringPage {
public:
    explicit TPrugPage(QWidget* owner = nullptr);
    bool FillRows() override;
    void LoadFromElement(TElement* element) override;
    void ChooseFromCatalogue(bool apply) override;
    TPrug* Prug() const;

    CHeader* Special = nullptr;

protected:
    void ApplyTypeRules() override;
    void PickType(int position, bool& accept) override;
};

class TUpOporPage : public TSpringPage {
public:
    explicit TUpOporPage(QWidget* owner = nullptr);
    bool FillRows() override;
    void LoadFromElement(TElement* element) override;
    void ChooseFromCatalogue(bool apply) override;
    TUpOpor* UpOpor() const;

protected:
    void ApplyTypeRules() override;
    void PickType(int position, bool& accept) override;
};
