/*
 * Edits a number kept in stored units and shown divided by the factor of the current unit, with a
 * label for the unit's name to the right of the box. Enter and focus loss evaluate an expression,
 * check the entry and raise OnReturn; a refused entry is replaced by the last value. SetValue
 * remembers the text it wrote, so that CheckValue can tell an untouched text from a typed one and
 * keep the full precision of the value. A new unit changes the factor and the label but does not
 * rewrite the text.
 */
#include "FloatEdit.h"

#include <QLabel>
#include <QLocale>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "ControlDialogs.h"
#include "ExpressionEvaluator.h"
#include "Item.h"
#include "NumberFields.h"
#include "NumberValidation.h"
#include "QtText.h"
#include "TextTools.h"
#include "UnitGroup.h"

namespace {

// Indexed by the two restriction kinds, so the rows and columns must follow the numeric order of
// TLimType. The null entry is never used: without restrictions Passes accepts every value.
const char* const RangeMessages[3][3] = {
    // RestrictionMin ltStrict, with RestrictionMax ltStrict, ltNonStrict, ltNone
    {"Нарушение диапазона ввода\n%g < Значение < %g!", "Нарушение диапазона ввода\n%g < Значение <= %g!",
     "Нарушение диапазона ввода\nЗначение > %g!"},
    // ltNonStrict
    {"Нарушение диапазона ввода\n%g <= Значение < %g!", "Нарушение диапазона ввода\n%g <= Значение <= %g!",
     "Нарушение диапазона ввода\nЗначение >= %g!"},
    // ltNone
    {"Нарушение диапазона ввода\nЗначение < %g!", "Нарушение диапазона ввода\nЗначение <= %g!", nullptr},
};

bool Passes(TLimType kind, bool lower, float v, float bound)
{
    switch (kind) {
    case ltStrict: return lower ? v > bound : v < bound;
    case ltNonStrict: return lower ? v >= bound : v <= bound;
    default: return true;
    }
}

} // namespace

TFloatEdit::TFloatEdit(QWidget* parent) : TCustomEdit(parent)
{
    // This sets the default locale for the whole application, not just for this box.
    QLocale::setDefault(QLocale::c());
}

// The label sits on the parent but belongs to the edit.
TFloatEdit::~TFloatEdit()
{
    delete m_Label.data();
}

std::string TFloatEdit::FormatValue(float value) const
{
    if (IsRealNotGiven(value))
        return {};
    std::string text;
    if (Precision == -1) {
        FormatToString(text, "%g", static_cast<double>(value) / m_MeasureFactor);
        return text;
    }
    // Precision counts decimals in stored units: with Precision 1 and factor 100 the text gets up
    // to 3 decimals.
    const int d = Precision + static_cast<int>(std::trunc(std::log10(static_cast<double>(m_MeasureFactor))));
    return FormatTrimmedFixed(RoundFloat(value, Precision) / m_MeasureFactor, d);
}

void TFloatEdit::SetValue(float value)
{
    m_Value = value;
    m_ShownText = FormatValue(value);
    m_ShownFactor = m_MeasureFactor;
    SetText(m_ShownText);
}

bool TFloatEdit::CheckValue(bool show, std::string* message)
{
    // A skipped check succeeds without reading the text, so the stored value stays as it was.
    if (SkipsCheck())
        return true;
    const std::string text = GetText();
    if (text.empty()) {
        if (Undefine) {
            m_Value = RealNotGiven();
            return true;
        }
        RejectEntry("Необходимо задать значение", show, message);
        return false;
    }
    float v = 0;
    // The text may hold fewer digits than the value: 1234.567 is shown as 1234.57 when Precision
    // is -1, and parsing that would lose the rest. The factor is compared too, because the same
    // text means another value after a change of unit.
    const bool asShown = text == m_ShownText && m_MeasureFactor == m_ShownFactor && !IsRealNotGiven(m_Value);
    if (asShown) {
        v = m_Value;
    } else {
        float number = 0;
        if (!ParseRealText(text.c_str(), number, nullptr)) {
            RejectEntry("Неверный формат вещественного числа", show, message);
            return false;
        }
        // Rounding and range test both work in stored units. An entry of 5 with factor 1000 is
        // tested as 5000.
        v = number * m_MeasureFactor;
        if (Precision != -1)
            v = RoundFloat(v, Precision);
    }
    const bool ok = Passes(RestrictionMin, true, v, MinValue) && Passes(RestrictionMax, false, v, MaxValue);
    if (!ok) {
        const char* pattern = RangeMessages[RestrictionMin][RestrictionMax];
        // The user typed display units, so the bounds are converted for the message.
        const double low = static_cast<double>(MinValue) / m_MeasureFactor;
        const double high = static_cast<double>(MaxValue) / m_MeasureFactor;
        std::string range;
        // Patterns for two bounds hold two "%g", the others one, so the arguments must match the
        // case.
        if (RestrictionMin != ltNone && RestrictionMax != ltNone)
            FormatToString(range, pattern, low, high);
        else
            FormatToString(range, pattern, RestrictionMin != ltNone ? low : high);
        RejectEntry(range + " " + m_UnitName, show, message);
        return false;
    }
    // A value taken from other text no longer stands for the shown text.
    if (!asShown)
        m_ShownText.clear();
    m_Value = v;
    return true;
}

bool TFloatEdit::EvaluateText()
{
    if (!Transcriptor)
        return true;
    std::string result;
    if (!EvaluateExpression(GetText(), result)) {
        // Restores the last value, which also discards the typed text.
        SetValue(m_Value);
        return false;
    }
    SetText(result);
    return true;
}

bool TFloatEdit::PrepareConfirmation()
{
    // The expression has to become a plain number first, because CheckValue parses numbers only.
    // Both steps refuse silently and put the last value back, and the caller then raises no event.
    if (Transcriptor && !EvaluateText())
        return false;
    if (Check && !CheckValue(false, nullptr)) {
        SetValue(m_Value);
        return false;
    }
    return true;
}

bool TFloatEdit::KeyPress(char& key)
{
    if (key == kEnter && Confirmable()) {
        if (PrepareConfirmation())
            RaiseReturn();
        // Enter is consumed even when the entry was refused.
        return false;
    }
    if (!NumLock)
        return true;
    if (key == ',')
        key = '.';
    if (IsOneOf(key, "\x01\x03\x08\x16\x18+-.Ee") || IsDigit(key) || (Transcriptor && IsOneOf(key, "()*/")))
        return true;
    Beep();
    return false;
}

void TFloatEdit::FocusLost()
{
    if (Confirmable() && PrepareConfirmation())
        RaiseReturn();
}

void TFloatEdit::SetMeasures(const std::vector<std::string>& lines)
{
    // Only stores the lines; factor and unit name stay until SetMeasureIndex picks one.
    m_Measures = lines;
    if (m_Label)
        m_Label->update();
}

void TFloatEdit::SetMeasureIndex(int index)
{
    m_MeasureIndex = index;
    // -1 hides the label but keeps factor and unit name in force.
    if (index == -1) {
        if (m_Label)
            m_Label->hide();
        return;
    }
    if (index >= 0 && index < static_cast<int>(m_Measures.size())) {
        // "factor name": a line that does not start with a number sets nothing.
        const std::string& line = m_Measures[static_cast<std::size_t>(index)];
        // "1000 km" gives factor 1000 and the name "km". Leading blanks are skipped by hand
        // because from_chars does not skip them, and the name ends at the next blank.
        const char* p = line.c_str();
        while (*p == ' ' || *p == '\t')
            ++p;
        float factor = 0;
        auto res = std::from_chars(p, line.c_str() + line.size(), factor);
        if (res.ec == std::errc()) {
            m_MeasureFactor = factor;
            const char* name = res.ptr;
            while (*name == ' ' || *name == '\t')
                ++name;
            const char* end = name;
            while (*end && *end != ' ' && *end != '\t')
                ++end;
            m_UnitName.assign(name, end);
        }
    }
    RefreshLabel();
}

void TFloatEdit::SetUnitGroup(const CUnitGroup& group)
{
    // The text keeps its old number, which CheckValue will read with the new factor. A caller that
    // wants the same value in the new unit has to call SetValue afterwards.
    m_UnitName = group.GetCurrentName();
    m_MeasureFactor = group.GetCurrentFactor();
    RefreshLabel();
}

void TFloatEdit::RefreshLabel()
{
    if (!m_LabelVisible)
        return;
    if (!m_Label) {
        m_Label = new QLabel(parentWidget());
        m_Label->move(x() + width() + 5, y() + 2);
    }
    m_Label->setText(ToQString(m_UnitName));
    m_Label->adjustSize();
    // isHidden rather than isVisible is asked, since a box on a parent that is not shown yet is
    // never visible.
    m_Label->setVisible(!m_UnitName.empty() && !isHidden());
}

void TFloatEdit::moveEvent(QMoveEvent* event)
{
    TCustomEdit::moveEvent(event);
    // The label is a sibling and does not follow the box by itself. The position is valid only
    // while both have the same parent, hence the test.
    if (m_Label && m_Label->parentWidget() == parentWidget())
        m_Label->move(x() + width() + 5, y() + 2);
}

void TFloatEdit::resizeEvent(QResizeEvent* event)
{
    TCustomEdit::resizeEvent(event);
    if (m_Label && m_Label->parentWidget() == parentWidget())
        m_Label->move(x() + width() + 5, y() + 2);
}

void TFloatEdit::SetVisibleWithLabel(bool flag)
{
    // Hiding the box alone would leave the label on the parent. A box without a unit name keeps
    // its label hidden.
    setVisible(flag);
    if (m_Label && m_LabelVisible)
        m_Label->setVisible(flag && !m_UnitName.empty());
}
