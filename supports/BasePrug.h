#pragma once
// Common base of the spring hanger and the spring support, never made on its
// own: the values every spring holds, the ten questions about its chain that
// the spring tables answer (each kind answers them after its own tables), the
// solver's selection mode and the result-load check both kinds share.
#include <cstdint>
#include <cstdio>
#include <string>

#include "Support.h"

// Result-check marks of the springs.
inline constexpr std::uint32_t HangerMarkNonPositiveLoad = 0x04000000u;
inline constexpr std::uint32_t HangerMarkOperatingOverload = 0x05000000u;
inline constexpr std::uint32_t HangerMarkOverload = 0x06000000u;
inline constexpr std::uint32_t SpringSupportMarkNonPositiveLoad = 0x08000000u;
inline constexpr std::uint32_t SpringSupportMarkOperatingOverload = 0x10000000u;
inline constexpr std::uint32_t SpringSupportMarkOverload = 0x20000000u;

class TBasePrug : public TSupport {
public:
    // Defaults of a new spring: no chain, selection on, safety factor 1.3,
    // load change 35 %, blocked during tests, one rod, own displacements
    // sized to the owner's load variants.
    TBasePrug();

    // The chain, load, rod, selection and test values (not the per-variant
    // arrays) of another spring.
    void CopySpringValues(const TBasePrug& other);

    // A data-file line that both spring kinds write (chain, loads, rods,
    // own displacements); false for a key that is not one of them.
    bool ReadCommonDatValue(std::int32_t key, class TDatRecordLine& line);

    // --- questions about the chain; current: ChainNumber, else SelectedNumber.
    // A number of 100 or less answers 0 ("Не определена" for a text).
    // Permissible load of one chain of the number's column.
    virtual float GetChainMaxLoad(bool current) const = 0;
    // The spring counts and the designation read alike from both kinds'
    // tables.
    virtual int GetSingleSpringCount(bool current) const;
    virtual int GetDoubleSpringCount(bool current) const;
    // Free heights (mm) of a single and a double spring of the column.
    virtual float GetSingleSpringHeight(bool current) const = 0;
    virtual float GetDoubleSpringHeight(bool current) const = 0;
    // Writes the designation when text is given; answers the row or -1.
    virtual int FormatChainDesignation(bool current, std::string* text) const;
    // What the spring results read of the chosen chain: springs in series
    // (0 without a chain, -1 off the table units), the single and double
    // springs, and the travel limit (mm) of one of each (0 off the tables).
    virtual int GetChainCount() const;
    virtual int GetSpringCount1() const;
    virtual int GetSpringCount2() const;
    virtual float GetTravelLimit1() const;
    virtual float GetTravelLimit2() const;
    // Writes the deflection at the permissible load; answers the row.
    virtual int FormatChainTravel(bool current, std::string* text) const = 0;
    // The chain whose table stiffness is ChainStiffness; 0 when none.
    virtual int FindChainByStiffness() const = 0;
    // 0 the solver takes the values as they are, 1 it determines the
    // working load, 2 the working load and the stiffness.
    virtual int GetSelectionMode() const = 0;
    // Whether the stiffness (and with checkLoad the load per rod) agrees
    // with the chosen chain.
    virtual bool MatchesTable(bool checkLoad) const = 0;

    // Non-positive vertical load and table-load exceedance, the texts and
    // marks after the kind (hanger 207, otherwise a spring support).
    void CheckResultLoads(int loadCase, TResAsStac* result, TResAsStac* marking, std::FILE* listing) override;

    // The number the questions above are about.
    std::int32_t GetChainNumber(bool current) const { return current ? ChainNumber : SelectedNumber; }
    // The static calculation mode of the owner pipeline; 0 without one.
    int GetStaticCalcMode() const;
    // The per-rod load: WorkingLoad / RodCount in float, the whole load for a
    // rod count below 1 (a broken record must not divide by zero).
    float GetLoadPerRod(float load) const;

    // --- the multiple selection both kinds share: from another spring of the
    // same kind its given values (the template must have every variant this
    // one has), from one of the other kind what the two share.
    void AssignGiven(const TElement* other) override;
    void MarkDifferences(const TElement* other) override;
    bool IsSameClass(const TElement* other) const override;
    bool MatchesGiven(const TElement* other) const override;
    // Records what AssignGiven is about to change; changes nothing itself.
    bool ApplyGiven(const TElement* other, TUndoRecord* undo, int updateFlags) override;
    bool IsUndefined() const override;
    void SetUndefined() override;

    // X, Y and Z.
    void GetActiveDirections(bool directions[6]) const override;

    // Edit texts of the pipeline view's spring columns (the Sort column
    // shows sortName); null for any other quantity.
    const char* FormatChainView(const TQuantityInfo* quantity, const char* sortName) const;

    // Named quantities of the pipeline view.
    static constexpr std::uint32_t SortViewQuantity = 1626;
    static constexpr std::uint32_t StiffnessViewQuantity = 1627;
    static constexpr std::uint32_t LoadViewQuantity = 1628;
    static constexpr std::uint32_t LengthViewQuantity = 1629;
    static constexpr std::uint32_t RodCountViewQuantity = 1630;
    static constexpr std::uint32_t LoadChangeViewQuantity = 1631;
    static constexpr std::uint32_t SafetyViewQuantity = 1632;
    static constexpr std::uint32_t CastingViewQuantity = 1633;
    static constexpr std::uint32_t ChainViewQuantity = 1634;

    TVariantTriples OwnDisplacements; // x, y, z per load variant; the hanger uses z
    float ChainStiffness = 0.0f;      // kN/m, one chain; 0 not given
    float WorkingLoad = 0.0f;         // kN; constant force for the constant hangers
    std::int32_t RodCount = 1;
    float RodLength = 0.0f;           // mm, hanger only
    float SelectedStiffness = 0.0f;   // the solver's last selection
    float SelectedLoad = 0.0f;
    std::int32_t SelectedNumber = 0;
    std::int32_t SpringType = 0;
    float LoadSafetyFactor = 1.3f;
    float LoadChange = 35.0f;         // %
    std::int32_t SelectionFlag = 1;
    std::int32_t TestState = 0;       // 0 blocked, 1 released
    std::int32_t ChainNumber = 0;     // 100 * column + row; 100 or less none

protected:
    // The values the multiple selection merges, in undo order: type, chain,
    // load and rods, the kind's own (KindValues), the selection and test
    // values.
    rigidopor::TScalarList MergedValues() const;
    // The solver's last selection: matched and cleared, never assigned.
    rigidopor::TScalarList SelectionValues() const;
    // The fourteen values of the buffer image after the per-variant arrays,
    // the kind's own at the head and after the rod count.
    rigidopor::TScalarList ImageValues() const;
    // Writes them; reads them, refused ("Не достаточная длина буфера") when
    // fewer than their bytes are left (SIZE_MAX: unbounded).
    void SaveImageValues(char*& cursor) const;
    void LoadImageValues(const char*& cursor, std::size_t left);
    virtual rigidopor::TScalarList KindValues() const { return {}; }
    virtual rigidopor::TScalarList KindImageHead() const { return {}; }
    virtual rigidopor::TScalarList KindImageMiddle() const { return KindValues(); }
    // A per-variant array beside the own displacements: its record count (-1
    // without one) and the values of its first count records.
    virtual int KindVariantCount() const { return -1; }
    virtual rigidopor::TScalarList KindVariantValues(int) const { return {}; }

    // The project record's values after the type: safety factor, load
    // change, selection flag, the test state from testStateRelease on (the
    // pipeline's common one when reading an older record), the chain, and
    // the solver's last selection from selectedRelease on.
    void WalkRecordTail(const TFileValueWalk& walk, int testStateRelease, int selectedRelease);
    // Into a general support: the frictions, two-sided, elastic in Z (rigid
    // without a stiffness) with the own vertical displacement.
    void FillCommonSpring(TCommonOpor* target, float along, float across) const;
    // The test state that pipeline headers before release 202105 keep for
    // every spring.
    std::int32_t CommonTestState() const;

public:
    // The kind's names of its casting flag ("Да"/"Нет", empty when not
    // given) and its sort (the type's name by sortName; the types byIndex
    // lists).
    struct TSpringNames {
        std::uint32_t CastingQuantity;
        std::uint32_t SortQuantity;
        const char* (*SortName)(int code);
        int (*SortByIndex)(int index);
    };

protected:
    // Their texts; null for any other quantity.
    char* FormatSpringValue(const TQuantityInfo* quantity, char* buffer, std::size_t size,
                            const TSpringNames& names) const;
    // Sets one on the quantity's template (this spring without one): the
    // sort from its name, 0 for an unknown one. False for any other quantity.
    bool SetSpringValue(const TQuantityInfo* quantity, const char* text, const TSpringNames& names);

private:
    // The spring of this kind that other is; null otherwise.
    const TBasePrug* SameKind(const TElement* other) const;
    // From a spring of the other kind the shared values, its type turned
    // into the nearest one of this kind; false when other is no such spring.
    bool AssignFromOtherKind(const TElement* other);
    // The own displacements of the first count variants.
    rigidopor::TScalarList DisplacementValues(int count) const;
    // "Нарушение дипазона" unless the template has every variant this
    // spring has.
    void CheckTemplateVariants(const TBasePrug& source) const;
};
