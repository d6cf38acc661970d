#pragma once
// Rows of the attribute box: a typed value shown as text in display units
// (shown = stored / Factor), bound to the program variable it edits, with
// its editor style and validation range. CHeader is a group row owning its
// children. Texts are CP1251. The setters only store: drawing is the box's.
#include <cstddef>
#include <cstdint>
#include <string>

class CHeader;

// Value types.
enum : int32_t { itNone = 0, itText = 1, itInteger = 2, itReal = 3, itColor = 4, itYesNo = 5 };
// Editor styles; bit 2 marks the pick-list styles.
enum : int32_t {
    isNone = 0,
    isButton = 1,
    isPickList = 2,
    isEdit = 4,
    isEditButton = 5,
    isEditPickList = 6
};

inline constexpr int32_t IntNotGiven = 2147483647;
inline constexpr uint32_t RealNotGivenBits = 0x7FFFFFFF;
float RealNotGiven();
bool IsRealNotGiven(float value);

class CItem {
public:
    CItem() = default;
    CItem(const CItem&) = delete;
    CItem& operator=(const CItem&) = delete;
    virtual ~CItem() = default;

    virtual bool IsHeader() const { return false; }
    virtual void SetExpanded(bool) {}

    // A null text leaves the field null (the getters then answer null).
    void SetName(const char* text) { m_Name.Set(text); }
    void SetText(const char* text) { m_Text.Set(text); }
    // Factor is taken only with units.
    void SetUnits(const char* units, float factor);
    const char* GetName() const { return m_Name.Get(); }
    const char* GetText() const { return m_Text.Get(); }
    const char* GetUnits() const { return m_Units.Get(); }
    float GetFactor() const { return m_Factor; }

    void SetStyle(int32_t style) { m_Style = style; }
    int32_t GetStyle() const { return m_Style; }
    void SetType(int32_t type) { m_Type = type; }
    int32_t GetType() const { return m_Type; }
    void SetPrecision(int32_t precision) { m_Precision = precision; }
    int32_t GetPrecision() const { return m_Precision; }
    // A text item's buffer comes with its size, so that no copy passes its end.
    void SetData(void* data) { m_Data = data, m_DataSize = 0; }
    void SetData(char* buffer, std::size_t size) { m_Data = buffer, m_DataSize = size; }
    void* GetData() const { return m_Data; }
    std::size_t GetDataSize() const { return m_DataSize; }
    void SetParent(CHeader* parent) { m_Parent = parent; }
    CHeader* GetParent() const { return m_Parent; }
    void SetEnabled(bool flag) { m_Enabled = flag; }
    bool GetEnabled() const { return m_Enabled; }
    void SetVisible(bool flag) { m_Visible = flag; }
    bool GetVisible() const { return m_Visible; }
    void SetReadOnly(bool flag) { m_ReadOnly = flag; }
    bool GetReadOnly() const { return m_ReadOnly; }
    void SetHighlight(bool flag) { m_Highlight = flag; }
    bool GetHighlight() const { return m_Highlight; }
    void SetUndefined(bool flag) { m_Undefined = flag; }
    bool IsUndefined() const { return m_Undefined; }
    void SetColor(int32_t color) { m_Color = color; }
    int32_t GetColor() const { return m_Color; }
    void SetPrevValue(float value) { m_PrevValue = value; }
    float GetPrevValue() const { return m_PrevValue; }
    void SetExpressions(bool flag) { m_Expressions = flag; }
    bool GetExpressions() const { return m_Expressions; }

    void SetRealRange(float min, float max, int32_t lowKind, int32_t highKind);
    void SetIntRange(int32_t min, int32_t max, int32_t lowKind, int32_t highKind);
    void SetTextLimit(int32_t maxLength);
    // A value that passes the range check whatever the range (a stored 0 for
    // "as the norms give it").
    void SetExemptValue(float value) { m_HasExempt = true, m_Exempt = value; }
    float GetRealMin() const;
    float GetRealMax() const;
    int32_t GetIntMin() const { return m_Min; }
    int32_t GetIntMax() const { return m_Max; }
    int32_t GetLowKind() const { return m_LowKind; }
    int32_t GetHighKind() const { return m_HighKind; }

    void SetIntValue(int32_t value, bool withText);
    int32_t GetIntValue() const { return m_IntValue; }
    void SetRealValue(float value);
    float GetRealValue() const { return m_RealValue; }
    void SetYesNo(bool flag);
    bool GetYesNo() const { return m_YesNo; }

    // By type, without validation; the text this item shows for its real
    // value reads back as that value exactly.
    void SetValueText(const char* text);
    // Display text of a real value in stored units.
    std::string FormatReal(float value) const;
    // Validates a text; see the source for the answers with and without a target.
    // A text target is bounded by targetSize (the item's buffer size when 0).
    bool CheckText(const char* text, void* target, std::string* message, std::size_t targetSize = 0);
    bool NeedsCheck() const;

    void LoadFromData();
    // A text destination is bounded by destSize (the item's buffer size when 0);
    // without a known size nothing is copied.
    void GetValueInto(void* destination, std::size_t destSize = 0) const;
    void StoreToData() const { GetValueInto(m_Data); }
    void StoreIntToData() const;

    // Written by the owner directly; the item never reads them.
    int32_t Id = 0;
    int32_t Code = 0;
    int32_t Group = 0;

private:
    // An owned text that may be null.
    class COwnedText {
    public:
        void Set(const char* text)
        {
            m_Set = text != nullptr;
            m_Text = text ? text : "";
        }
        const char* Get() const { return m_Set ? m_Text.c_str() : nullptr; }

    private:
        std::string m_Text;
        bool m_Set = false;
    };

    // The real number a text stands for in stored units: the shown text of
    // the current value reads as that value, anything else as typed x Factor.
    float TextToStored(const char* text, float typed) const;

    void* m_Data = nullptr;
    std::size_t m_DataSize = 0;
    CHeader* m_Parent = nullptr;
    COwnedText m_Name, m_Text, m_Units;
    bool m_Enabled = true;
    bool m_Visible = true;
    bool m_ReadOnly = false;
    bool m_Highlight = false;
    int32_t m_Style = 0;
    bool m_Undefined = false;
    bool m_YesNo = false;
    int32_t m_IntValue = 0;
    float m_RealValue = 0;
    float m_Factor = 1.0f;
    int32_t m_Precision = -1;
    int32_t m_Color = 0;
    // Bits of an int or a float by type; 0x7FFFFFFF is not given.
    int32_t m_Min = 0x7FFFFFFF;
    int32_t m_Max = 0x7FFFFFFF;
    int32_t m_LowKind = 0;
    int32_t m_HighKind = 0;
    int32_t m_Type = 0;
    float m_PrevValue = RealNotGiven();
    bool m_HasExempt = false;
    float m_Exempt = 0.0f;
    bool m_Expressions = false;
};

class CHeader : public CItem {
public:
    CHeader() = default;
    ~CHeader() override;

    bool IsHeader() const override { return true; }
    void SetExpanded(bool flag) override { m_Expanded = flag; }
    bool IsExpanded() const { return m_Expanded; }

    CItem* AddItem(const char* name, int32_t style, int32_t type, const char* units, float factor);
    int GetCount() const { return m_Count; }
    int GetVisibleCount() const;
    // Children in list order: index 0 is the first (the node after the last).
    CItem* GetItem(int index) const;
    CItem* FindById(int32_t id) const;
    CItem* FindByData(const void* data) const;
    CItem* FindByName(const char* name) const;
    void SetGroup(int32_t group);

    template <typename F> void ForEach(F&& f) const
    {
        if (!m_Last)
            return;
        for (Node* n = m_Last->Next;; n = n->Next) {
            f(n->Item);
            if (n == m_Last)
                break;
        }
    }

private:
    struct Node {
        CItem* Item;
        Node* Next;
    };
    template <typename P> CItem* FindFirst(P&& match) const;

    bool m_Expanded = true;
    Node* m_Last = nullptr;
    int m_Count = 0;
};
