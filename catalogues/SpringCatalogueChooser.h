#pragma once
// The catalogue windows in which the user picks a spring chain: the spring
// tables of the hanger types 0 to 3 and of the support types, and the LISEGA
// catalogue of the types 100 and 12. The windows belong to the shell; the
// model reaches them through this replaceable chooser.
#include <functional>

// Warning of a spring-table window closed without a pick.
inline constexpr const char* SpringNoPickText = "Не выбрана жесткость";

// What a page hands the catalogue window.
struct TSpringRequest {
    int Type = 0;        // hanger type, or the support's spring-table code
    int Code = 0;        // the current catalogue code, 0 none
    int UnitIndex = 0;   // current unit of the linear stiffnesses, at most 1
    int LisegaKind = 0;  // LISEGA: 2 spring hangers, 1 constant hangers
    int Parts[4] = {};   // LISEGA: the four parts of the code
};

struct TSpringPick {
    float Value = 0.0f;  // stiffness
    int Number = 0;      // catalogue code of the chain
    float Load = 0.0f;   // the item's load (constant hangers)
    int Parts[4] = {};   // LISEGA: the four parts of the chosen item's code
};

// Answers true and fills the pick when the user picked a chain of the type's
// catalogue; false for no pick.
using TSpringCatalogueChooser = std::function<bool(const TSpringRequest& request, TSpringPick& pick)>;

// An empty chooser restores the default, which answers no pick.
void SetSpringCatalogueChooser(TSpringCatalogueChooser chooser);
bool ChooseSpringFromCatalogue(const TSpringRequest& request, TSpringPick& pick);
// A request of only a type, for callers that know nothing more.
bool ChooseSpringFromCatalogue(int type, TSpringPick& pick);

// A LISEGA code is four two-digit parts past the first: p1 p2 p3 p4 as
// p1 x 1000000 + p2 x 10000 + p3 x 100 + p4.
void SplitLisegaCode(int code, int parts[4]);
int JoinLisegaCode(const int parts[4]);
