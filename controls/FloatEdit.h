#pragma once
// The edit box of a real number: the value in base units beside its text,
// shown in a unit of measure (shown = value / MeasureFactor), rounded to
// Precision decimals of the base unit, checked against a range with fixed
// messages, optionally typed as an arithmetic expression, with a unit label
// to its right. The bit pattern 0x7FFFFFFF is the undefined value.
#include <QLabel>
#include <QPointer>
#include <string>
#include <vector>

#include "CustomEdit.h"

class CUnitGroup;

enum TLimType { ltStrict = 0, ltNonStrict = 1, ltNone = 2 };

class TFloatEdit : public TCustomEdit {
public:
    // Sets the process's decimal separator to '.'.
    explicit TFloatEdit(QWidget* parent = nullptr);
    ~TFloatEdit() override;

    void SetValue(float value);
    float GetValue() const { return m_Value; }
    std::string FormatValue(float value) const;
    // Validates the text and stores it as the value; false with the message
    // in the buffer (and shown when show is set), the value unchanged.
    bool CheckValue(bool show, std::string* message);
    bool EvaluateText();

    float MinValue = 0;
    float MaxValue = 0;
    TLimType RestrictionMin = ltStrict;
    TLimType RestrictionMax = ltStrict;
    bool Undefine = false;
    bool Check = true;
    bool NumLock = true;
    bool Transcriptor = false;
    int Precision = -1;

    // One unit a line: the factor, a blank, the unit name.
    void SetMeasures(const std::vector<std::string>& lines);
    const std::vector<std::string>& GetMeasures() const { return m_Measures; }
    void SetMeasureIndex(int index);
    int GetMeasureIndex() const { return m_MeasureIndex; }
    float GetMeasureFactor() const { return m_MeasureFactor; }
    const std::string& GetUnitName() const { return m_UnitName; }
    void SetUnitGroup(const CUnitGroup& group);
    void SetLabelVisible(bool flag) { m_LabelVisible = flag; }
    bool GetLabelVisible() const { return m_LabelVisible; }
    void SetVisibleWithLabel(bool flag);
    QLabel* GetUnitLabel() const { return m_Label; }

protected:
    bool KeyPress(char& key) override;
    void FocusLost() override;
    // The unit label stands beside the edit wherever a layout puts it.
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Evaluation and check of a confirmation; false restores the text.
    bool PrepareConfirmation();
    void RefreshLabel();

    float m_Value = 0;
    std::vector<std::string> m_Measures;
    int m_MeasureIndex = -1;
    float m_MeasureFactor = 1.0f;
    std::string m_UnitName;
    bool m_LabelVisible = true;
    QPointer<QLabel> m_Label;
    // The text SetValue wrote and the factor it was written for: that text
    // confirmed again stands for the value exactly as it was.
    std::string m_ShownText;
    float m_ShownFactor = 0;
};
