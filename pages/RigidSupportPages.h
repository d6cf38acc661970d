#pragma once
// The pages of the rigid supports: anchor, fixed, sliding or rolling and
// guide support. Each edits a working copy of its class; the own
// displacements follow the pipeline's current load variant.
#include <string>
#include <vector>

#include "OporPage.h"

class CHeader;
class CItem;
class TMertvOpor;
class TNaprOpor;
class TNepodvOpor;
class TSlideOpor;

// The common outer diameter of the pipes on both sides of every selected
// support of a kind; 0 when a side has none, or the sides or supports differ.
float SelectionSearchDiameter(bool (*isKind)(const TElement* element));

class TRigidOporPage : public TOporPage {
public:
    void Update() override;

    CHeader* DisplacementGroup = nullptr;
    CItem* Displacement[3] = {};

protected:
    TRigidOporPage(QWidget* owner, const char* caption, int helpContext, TElement* copy, const char* displacementUnits);

    // The group of own linear displacements, bound to the first variant.
    void AddDisplacements();
    // A real row under the group (or the header itself when group is null)
    // bound to the value, with its unit group, range and results mask.
    CItem* AddValue(CHeader* group, const char* name, float* data, const char* units, bool nonNegative,
                    int precision, int mask);
    CItem* AddFriction(CHeader* group, const char* name, float* data);
    CHeader* AddType();
    // The displacement record of the variant; the range text outside it.
    virtual float* VariantDisplacements(int variant, int rows) = 0;
    // Rows that bind to the variant and take its caption.
    struct TVariantRow {
        CItem* Item;
        const char* Name;
        int Offset;
    };
    std::vector<TVariantRow> VariantRows;
    // The rows whose unit follows the current unit of a group.
    std::vector<std::pair<CItem*, const char*>> UnitRows;
    CHeader* Type = nullptr;

    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;
    // The support type field the "Тип" row edits; null without one.
    virtual std::int32_t* TypeField() { return nullptr; }

private:
    const char* DisplacementUnits;
};

class TMertvOporPage : public TRigidOporPage {
public:
    explicit TMertvOporPage(QWidget* owner = nullptr);
    bool FillRows() override;
    TMertvOpor* Opor() const;
    CHeader* RotationGroup = nullptr;

protected:
    float* VariantDisplacements(int variant, int rows) override;
};

class TNepodvOporPage : public TRigidOporPage {
public:
    explicit TNepodvOporPage(QWidget* owner = nullptr);
    bool FillRows() override;
    TNepodvOpor* Opor() const;

protected:
    float* VariantDisplacements(int variant, int rows) override;
};

class TSlideOporPage : public TRigidOporPage {
public:
    explicit TSlideOporPage(QWidget* owner = nullptr);
    bool FillRows() override;
    TSlideOpor* Opor() const;
    // "Выбор из БД": the catalogue of sliding supports on the selection's
    // pipe diameter; the chosen allowable loads go to the selected supports.
    bool SelectFromCatalogue();
    // The search diameter of the selected sliding supports (0: none or mixed).
    static float SearchDiameter();

    CHeader* Catalogue = nullptr;
    // The row chosen last (row + 1, 0 none), for the program's run.
    static int LastChosenRow;

protected:
    float* VariantDisplacements(int variant, int rows) override;
    std::int32_t* TypeField() override;
    bool AttributeBoxBtnClick(CItem* item) override;
};

class TNaprOporPage : public TRigidOporPage {
public:
    explicit TNaprOporPage(QWidget* owner = nullptr);
    bool FillRows() override;
    void Update() override;
    TNaprOpor* Opor() const;
    CHeader* MarkerHeader = nullptr;

protected:
    float* VariantDisplacements(int variant, int rows) override;
    std::int32_t* TypeField() override;
    bool AttributeBoxEditExit(CItem* item, const char* text, bool& accept) override;
};
