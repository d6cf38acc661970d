#pragma once
// The spring tables built into the program: per standard of springs the
// permissible load and the stiffness of every chain (column = spring size,
// row = spring units in series), the designations and the free heights of
// its springs. Loads in kN, stiffnesses in kN/m, heights in mm. A chain of
// Z units is Z div 2 double and Z mod 2 single springs and deflects Z x 70 mm
// at its permissible load, so its stiffness follows from that load.

inline constexpr int SpringTableRows = 10;
inline constexpr int SpringTableMaxColumns = 12;
// Deflection of one spring unit at its permissible load, mm.
inline constexpr int SpringUnitTravel = 70;

struct TSpringTable {
    int Columns = 0;
    // Permissible load of one chain per column; the special springs have two
    // rows: OperatingMaxLoad serves the chain, the match and the operating
    // load cases, MaxLoad the other load cases. Equal for the other tables.
    float MaxLoad[SpringTableMaxColumns] = {};
    float OperatingMaxLoad[SpringTableMaxColumns] = {};
    // The same loads in kg, as the standards print them, for display.
    float MaxLoadKg[SpringTableMaxColumns] = {};
    float OperatingMaxLoadKg[SpringTableMaxColumns] = {};
    // Deflection of one unit at MaxLoad, mm; the special springs have their
    // own and derive the chain from it (ByUnitTravel).
    float UnitTravel[SpringTableMaxColumns] = {};
    bool ByUnitTravel = false;
    // Always kN/m, as the tables print it (ChainStiffness, but for the
    // support tables' largest single spring): the spring elements check
    // their stiffness against it and the catalogue windows show it.
    float Stiffness[SpringTableRows][SpringTableMaxColumns] = {};
    // Null for a table without designations and heights (special springs).
    const char* const* SingleDesignations = nullptr;
    const char* const* DoubleDesignations = nullptr;
    const float* SingleHeights = nullptr;
    const float* DoubleHeights = nullptr;

    // Column 1..Columns, row 1..10.
    bool HasCell(int column, int row) const
    {
        return column >= 1 && column <= Columns && row >= 1 && row <= SpringTableRows;
    }
    float StiffnessAt(int column, int row) const { return Stiffness[row - 1][column - 1]; }
    // The chain's stiffness computed from the load, rounded by
    // RoundSpringValue; kN/m, or kg/cm (from the kN value) for display.
    float ChainStiffness(int column, int row, bool kgPerCm) const;
};

// Hanger type codes.
inline constexpr int HangerTypeOst80 = 0;
inline constexpr int HangerTypeMvn = 1;
inline constexpr int HangerTypeSpecial = 2;
inline constexpr int HangerTypeOst01 = 3;
inline constexpr int HangerTypeUser = 10;
inline constexpr int HangerTypeConstant = 11;
inline constexpr int HangerTypeLisegaConstant = 12;
inline constexpr int HangerTypeLisega = 100;
// Spring support type codes.
inline constexpr int SupportTypeOst80 = 5275;
inline constexpr int SupportTypeOst01 = 5165;
inline constexpr int SupportTypeUser = 5010;

// The table of a hanger type (0 to 3) or a support type (5275, 5165); null
// for a type without a table. The two code ranges do not meet.
const TSpringTable* FindSpringTable(int type);

// A stiffness as the tables show it: below 10 three decimals, below 100 two,
// from 100 one; a negative value gives 0.
float RoundSpringValue(double x);
