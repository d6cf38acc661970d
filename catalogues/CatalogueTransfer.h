#pragma once
// A chosen row of a catalogue entry's table on its way into the element
// being edited: the row is read into the template element of the
// catalogue's class (units converted), and the template's values are then
// copied into the element.
#include <memory>
#include <string>
#include <vector>

#include "Armature.h"
#include "Compense.h"
#include "DetailTables.h"
#include "Elbow.h"
#include "Flanc.h"
#include "Nkolc.h"
#include "Pipe.h"
#include "Podvesk.h"
#include "Reducer.h"
#include "SlideOpor.h"
#include "Troinik.h"

// A detail table row: cell n is the n-th column, found by caption or name.
struct TCatalogueRow {
    std::vector<std::string> Names;
    std::vector<std::string> Captions;
    std::vector<std::string> Cells;

    float Cell(int n) const;
    // False (and the value untouched) when there is no such column.
    bool ByCaption(const char* caption, float& value) const;
    bool ByName(const char* name, float& value) const;
};

// One template element of each class the catalogues fill.
struct TDetailTemplates {
    // The pipe's and the expansion joint's per-variant records, as many as
    // the pipeline has load variants.
    explicit TDetailTemplates(int variantCount);
    TPipe Pipe;
    TArmature Armature;
    TCompense Compense;
    TNkolc Nkolc;
    TReducer Reducer;
    TElbow Elbow;
    TTroinik Troinik;
    TPodvesk Podvesk;
    TSlideOpor SlideOpor;
    TFlanc Flanc;
};

// kg (or kg/m) to kN (kN/m).
inline constexpr float CatalogueWeightFactor = 0.00981f;
// N*m per degree to kN*m per radian.
inline constexpr float CatalogueAngularStiffnessFactor = 0.05729577951f;

// Reads the row into the template of the kind; false for a kind without
// one. teeKind is the tee kind code of the entry, normCode the pipeline's.
// "Нарушение дипазона" when the pipe or expansion joint template has no
// load variant.
bool ReadRowIntoTemplate(int kind, int teeKind, int normCode, const TCatalogueRow& row, const TSearchKey& key,
                         TDetailTemplates& templates);
// The entry's type: the expansion joint template takes it as its type.
void TakeEntryType(int kind, int type, TDetailTemplates& templates);
// TDetailSortDlg::ApplyToElement: the values of the matching template into
// the element; false for no element and for a class without a template.
bool ApplyToElement(const TDetailTemplates& templates, TElement* element);
