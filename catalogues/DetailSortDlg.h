#pragma once
// The catalogue window "Выбор ..." of a table kind, as far as its choosing
// mode is used elsewhere: it shows the kind's index table and, on OK, hands
// back the texts of the chosen row by column name. The window belongs to the
// shell; the callers reach it through this replaceable chooser.
#include <functional>
#include <map>
#include <string>

// The choosing mode of the window.
inline constexpr int DetailSortChoose = 1;

using TDetailSortRow = std::map<std::string, std::string>;
// Answers true and fills the row when the user chose one in the window of
// the kind shown in the mode; false when it was closed otherwise.
using TDetailSortChooser = std::function<bool(int kind, int mode, TDetailSortRow& row)>;

// An empty chooser restores the default, which chooses nothing.
void SetDetailSortChooser(TDetailSortChooser chooser);
bool ChooseDetailSortRow(int kind, int mode, TDetailSortRow& row);
// "Выбор " and the table's name: "БД по спектрам" for kind 23,
// "БД по акселерограммам" for 24; empty for another kind.
std::string DetailSortCaption(int kind);
