#pragma once
// The catalogue browser "БД по деталям" as its callers reach it: the whole
// request (kind, mode, the row to select, the element's sizes, the type
// filter, the element that takes the chosen row) and what the browser hands
// back after OK. The window belongs to the catalogues' Qt layer; the shell
// installs it as the runner at start. Without a runner nothing is chosen.
#include <functional>
#include <map>
#include <string>
#include <vector>

class TElement;
class TGroundProps;

// The modes: picking a row of an entry's table by the element's sizes,
// picking an entry, editing the catalogue.
inline constexpr int DetailSortPick = 0;
inline constexpr int DetailSortChoose = 1;
inline constexpr int DetailSortEdit = 2;

// The chosen entry of the label table.
struct TDetailHeader {
    std::string FileName;
    std::string Description;
    std::string Document;
    std::string Unit1; // frequency or time unit
    std::string Unit2; // acceleration unit
    int Type = 0;
    int LensCount = 0;
};

// The chosen material of a material database.
struct TMaterialPick {
    std::string FileName;
    int RecordNo = 0; // 1-based
    std::string Label;
    std::string Document;
    std::string Comment;
    int MaterialClass = 0;
    int KID = 0; // 1-based record of KOEFF.DBF, 0 none
};

// The chosen row's texts by column caption.
using TDetailSortRow = std::map<std::string, std::string>;

struct TDetailSortRequest {
    int Kind = 0;
    int Mode = 0;
    // The grid row selected at opening, -1 none; after OK the current row.
    int InitialRow = -1;
    // SetSearchKey (k1 to k4; k5 = k3).
    float SearchKey[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int SearchKind = 0;
    // The pipeline's norm code: the tee type follows from it.
    int NormCode = 0;
    // AddFilterType, for profiles, elbows and tees.
    std::vector<int> FilterTypes;
    // ApplyToElement: after OK in mode 0 the chosen row is copied into it.
    TElement* Target = nullptr;
    // After OK, mode 0 for soils: the soil record, when given.
    TGroundProps* Soil = nullptr;
    // Results after OK.
    int RecordNumber = 0; // materials: the record of the grade
    std::string Name;     // materials: the grade ("Марка")
    int BaseKind = 0;     // the kind the result came from
    TDetailHeader Header;
    TMaterialPick Material;
    TDetailSortRow Texts;
    std::string DetailPath; // full path of the chosen entry's table
};

using TDetailSortRunner = std::function<int(TDetailSortRequest& request)>;
// An empty runner restores the default, which answers Cancel (2).
void SetDetailSortRunner(TDetailSortRunner runner);
int RunDetailSortRequest(TDetailSortRequest& request);

// Answers true and fills the row when the user chose one in the window of
// the kind shown in the mode; false when it was closed otherwise.
using TDetailSortChooser = std::function<bool(int kind, int mode, TDetailSortRow& row)>;
// An empty chooser restores the default, which runs the browser.
void SetDetailSortChooser(TDetailSortChooser chooser);
bool ChooseDetailSortRow(int kind, int mode, TDetailSortRow& row);
// "Выбор " and the table's name: "БД по спектрам" for kind 23,
// "БД по акселерограммам" for 24; empty for another kind.
std::string DetailSortCaption(int kind);
