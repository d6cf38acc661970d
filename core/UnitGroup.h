#pragma once
// One physical quantity's units of measure: each unit's name, its name for HTML
// text and its size in the internal unit, and the unit currently shown.
//   displayed value = internal value / factor of the current unit
//   internal value  = typed value * factor
// Texts are CP1251. Indexed access outside the units throws "Нарушение границ массива".
#include <cstdint>
#include <string>

class CUnitGroup {
public:
    CUnitGroup() = default;
    CUnitGroup(const CUnitGroup& other);
    CUnitGroup& operator=(const CUnitGroup& other);
    ~CUnitGroup();

    // Never null: a group without a name answers an empty text.
    const char* GetName() const;
    // A null text clears the name.
    void SetName(const char* text);

    // The options dialog lists a group only when this is set and it has more than one unit.
    bool GetListed() const { return m_Listed; }
    void SetListed(bool listed) { m_Listed = listed; }

    // Drops every unit and makes room for n unset ones (negative n counts as 0);
    // the current index stays as it was.
    void SetCount(int n);
    int GetCount() const { return m_Count; }

    // A null HTML name takes the unit name.
    void SetUnit(int index, float factor, const char* name, const char* altName = nullptr);

    // Names never come back null: a unit not yet set answers an empty text.
    const char* GetUnitName(int index) const;
    const char* GetAltName(int index) const;
    float GetFactor(int index) const;
    void SetFactor(int index, float factor);
    void SetUnitName(int index, const char* text);
    void SetAltName(int index, const char* text);

    // An index outside the units selects unit 0; answers the index set.
    int SetCurrent(int index);
    int GetCurrent() const { return m_Current; }
    // The first unit named so, ignoring case; unit 0 when none is. Answers the index set.
    int SetCurrentByName(const char* text);

    float GetCurrentFactor() const { return GetFactor(m_Current); }
    const char* GetCurrentName() const { return GetUnitName(m_Current); }
    const char* GetCurrentAltName() const { return GetAltName(m_Current); }

    // An independent copy of the other group, current unit included.
    void Assign(const CUnitGroup& other);

    // Decimals shown for d decimals of the internal unit: d plus the whole
    // decimal orders of the current factor (never fewer than d, never negative).
    int GetPrecision(int decimals) const;

    // The value in the current unit as "%3.<P>f" prints it, independent of the locale.
    void FormatValue(std::string& text, int decimals, float value) const;
    std::string FormatValue(int decimals, float value) const;

    // The value in the current unit in a number field of the given width.
    void FormatFixed(std::string& text, int width, int decimals, float value) const;
    void FormatExpE(std::string& text, int width, int decimals, float value) const;
    void FormatExpD(std::string& text, int width, int decimals, float value) const;
    void FormatGeneral(std::string& text, int width, int decimals, float value) const;
    // The same without the blanks around the number.
    void FormatFixedTrim(std::string& text, int width, int decimals, float value) const;
    void FormatExpETrim(std::string& text, int width, int decimals, float value) const;
    void FormatExpDTrim(std::string& text, int width, int decimals, float value) const;
    void FormatGeneralTrim(std::string& text, int width, int decimals, float value) const;
    // The trimmed fixed-point text without the zeros that end its fraction
    // (and without a point left bare).
    std::string FormatFixedTrimmed(int width, int decimals, float value) const;

    // A printf format of n "%3.<P>f" conversions (2 decimals) joined by ", ";
    // n <= 1 gives one.
    void MakeListFormat(std::string& text, int n) const;
    std::string MakeListFormat(int n) const;

private:
    void CheckIndex(int index) const;
    // The value in the current unit, divided in single precision as it is stored.
    double ToCurrent(float value) const;
    void ReleaseUnits();

    // The element library reads the model groups in place, so these fields keep
    // its record layout: 56 bytes with 64-bit pointers, owned arrays of owned texts.
    int32_t m_Count = 0;
    char* m_Name = nullptr;
    char** m_UnitNames = nullptr;
    char** m_AltNames = nullptr;
    int32_t m_Current = 0;
    float* m_Factors = nullptr;
    bool m_Listed = true;
};
