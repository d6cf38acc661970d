#pragma once
// The catalogue windows in which the user picks a spring chain: the spring
// tables of the hanger types 0 to 3 and of the support types, and the LISEGA
// catalogue of the types 100 and 12. The windows belong to the shell; the
// model reaches them through this replaceable chooser.
#include <functional>

// Warning of a spring-table window closed without a pick.
inline constexpr const char* SpringNoPickText = "Не выбрана жесткость";

struct TSpringPick {
    float Value = 0.0f;  // stiffness; the constant force for type 12
    int Number = 0;      // chain number, or the LISEGA number
};

// Answers true and fills the pick when the user picked a chain of the type's
// catalogue; false for no pick.
using TSpringCatalogueChooser = std::function<bool(int type, TSpringPick& pick)>;

// An empty chooser restores the default, which answers no pick.
void SetSpringCatalogueChooser(TSpringCatalogueChooser chooser);
bool ChooseSpringFromCatalogue(int type, TSpringPick& pick);
