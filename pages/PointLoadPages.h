#pragma once
// The pages of the point elements that carry six or four plain numbers:
// the concentrated load (one record per load variant), the concentrated
// mass and the cold spring. One family; what differs is data.
#include "OporPage.h"

class CItem;

// A row of the family: its header (a new group when given), caption, unit
// group or fixed unit text, and whether negative values are refused.
struct TPointRowDef {
    const char* Header;      // null: in the group of the row before
    bool HeaderIsRow;        // the header itself edits the value
    const char* Name;
    const char* UnitGroup;   // null: UnitText with factor 1
    const char* UnitText;
    bool NonNegative;
};

class TPointLoadPage : public TOporPage {
public:
    TPointLoadPage(QWidget* owner, const char* caption, int helpContext, TElement* copy, const TPointRowDef* rows,
                   int count, int editors);

    bool FillRows() override;
    void Update() override;
    bool Validate() override;

    // The value row i edits in the working copy (the current variant's
    // record for the load).
    virtual float* Value(int i) = 0;
    int GetRowCount() const { return Count; }
    CItem* Rows[6] = {};
    CItem* Headers[2] = {};

protected:
    const TPointRowDef* Defs;
    int Count;
    int Editors;
};

class TPowerPage : public TPointLoadPage {
public:
    explicit TPowerPage(QWidget* owner = nullptr);
    void LoadFromElement(TElement* element) override;
    void ApplyToElement(TElement* element) override;
    void Update() override;
    float* Value(int i) override;
    class TPower* Power() const;
};

class TMassPage : public TPointLoadPage {
public:
    explicit TMassPage(QWidget* owner = nullptr);
    void LoadFromElement(TElement* element) override;
    void ApplyToElement(TElement* element) override;
    float* Value(int i) override;
    class TMass* Mass() const;
};

class TRastagPage : public TPointLoadPage {
public:
    explicit TRastagPage(QWidget* owner = nullptr);
    void LoadFromElement(TElement* element) override;
    void ApplyToElement(TElement* element) override;
    float* Value(int i) override;
    class TRastag* Rastag() const;
};
