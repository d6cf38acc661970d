#include "ResultDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <cstdio>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "CalcOptions.h"
#include "Cp1251.h"
#include "LibraryBlocks.h"
#include "LibraryScript.h"
#include "TextError.h"

namespace {

QString Text(const char* cp1251)
{
    return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

// strtol rather than from_chars: the latter's table is a unique symbol,
// which would keep the library from ever being unloaded.
bool ParseInt(const std::string& text, std::int32_t& value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX)
        return false;
    value = static_cast<std::int32_t>(parsed);
    return true;
}

// A field that a dialog shows and a script sets by the same name.
struct TIntField {
    const char* Name;
    const char* Caption;
    std::int32_t* Value;
    int Low, High;
};
struct TFlagField {
    const char* Name;
    const char* Caption;
    std::uint8_t* Value;
};
struct TRealField {
    const char* Name;
    const char* Caption;
    float* Value;
    double Low, High;
};

bool ParseReal(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

// Values outside a field's range are not taken, as the dialog would not.
void ApplyRealScript(const TLibraryScript& script, const std::vector<TRealField>& reals)
{
    for (const auto& [name, value] : script.Values) {
        double number = 0.0;
        if (!ParseReal(value, number))
            continue;
        for (const TRealField& f : reals)
            if (name == f.Name && number >= f.Low && number <= f.High)
                *f.Value = static_cast<float>(number);
    }
}

void ApplyScript(const TLibraryScript& script, const std::vector<TIntField>& ints,
                 const std::vector<TFlagField>& flags)
{
    for (const auto& [name, value] : script.Values) {
        std::int32_t number = 0;
        if (!ParseInt(value, number))
            continue;
        for (const TIntField& f : ints)
            if (name == f.Name && number >= f.Low && number <= f.High)
                *f.Value = number;
        for (const TFlagField& f : flags)
            if (name == f.Name)
                *f.Value = number != 0 ? 1 : 0;
    }
}

// The fields in a form; true when accepted, the fields then hold the edits.
bool ShowFields(const char* objectName, const char* title, const std::vector<TIntField>& ints,
                const std::vector<TFlagField>& flags, QComboBox* choice = nullptr, const char* choiceCaption = nullptr,
                const std::vector<TRealField>& reals = {})
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QString::fromLatin1(objectName));
    dialog.setWindowTitle(Text(title));
    auto* form = new QFormLayout(&dialog);
    if (choice != nullptr) {
        choice->setParent(&dialog);
        form->addRow(Text(choiceCaption), choice);
    }
    std::vector<QSpinBox*> spins;
    for (const TIntField& f : ints) {
        auto* spin = new QSpinBox(&dialog);
        spin->setObjectName(QString::fromLatin1(f.Name));
        spin->setRange(f.Low, f.High);
        spin->setValue(*f.Value);
        form->addRow(Text(f.Caption), spin);
        spins.push_back(spin);
    }
    std::vector<QDoubleSpinBox*> realSpins;
    for (const TRealField& f : reals) {
        auto* spin = new QDoubleSpinBox(&dialog);
        spin->setObjectName(QString::fromLatin1(f.Name));
        spin->setDecimals(6);
        spin->setRange(f.Low, f.High);
        spin->setValue(*f.Value);
        form->addRow(Text(f.Caption), spin);
        realSpins.push_back(spin);
    }
    std::vector<QCheckBox*> boxes;
    for (const TFlagField& f : flags) {
        auto* box = new QCheckBox(Text(f.Caption), &dialog);
        box->setObjectName(QString::fromLatin1(f.Name));
        box->setChecked(*f.Value != 0);
        form->addRow(box);
        boxes.push_back(box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (choice != nullptr)
        choice->setParent(nullptr);
    if (!accepted)
        return false;
    for (std::size_t i = 0; i < ints.size(); ++i)
        *ints[i].Value = spins[i]->value();
    for (std::size_t i = 0; i < flags.size(); ++i)
        *flags[i].Value = boxes[i]->isChecked() ? 1 : 0;
    for (std::size_t i = 0; i < reals.size(); ++i)
        *reals[i].Value = static_cast<float>(realSpins[i]->value());
    return true;
}

bool HasApplication()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

int32_t ExecuteStrengthDisplayDialog(void* data)
{
    CByteBuffer buffer(static_cast<std::uint8_t*>(data));
    TStrengthDisplayBlock block;
    try {
        block.Unpack(buffer);
    } catch (const CTextError&) {
        return 0;
    }
    const auto items = static_cast<std::int32_t>(block.Items.size());
    const auto actions = static_cast<std::int32_t>(block.ActionKinds.size());
    // One list: the result items by caption, then the seismic actions by kind.
    std::int32_t entry = block.ResultType == 129 ? block.ChosenIndex : items + block.ChosenIndex;
    std::int32_t combination = block.ResultType >= 130 && block.ResultType <= 132 ? block.ResultType : 130;
    const std::vector<TIntField> ints = {
        {"Combination", "Сочетание (130-132)", &combination, 130, 132},
        {"SignMode", "Знаки сейсмонапряжений", &block.SignMode, 0, 2},
    };
    const std::vector<TFlagField> flags = {
        {"Relative", "Относительные значения", &block.Relative},
        {"EndZones", "Без торцевых зон", &block.EndZones},
        {"TransverseShear", "Учёт поперечного сдвига", &block.TransverseShear},
        {"MembraneMask", "Мембранные вблизи срединной поверхности", &block.MembraneMask},
        {"OperatingState", "С рабочим состоянием", &block.OperatingState},
    };
    TLibraryScript script;
    if (ReadLibraryScript(script)) {
        if (!script.Accept)
            return 0;
        ApplyScript(script, ints, flags);
        for (const auto& [name, value] : script.Values) {
            std::int32_t number = 0;
            if (name == "Entry" && ParseInt(value, number))
                entry = number;
        }
    } else {
        if (!HasApplication())
            return 0;
        auto* choice = new QComboBox;
        choice->setObjectName(QStringLiteral("Entry"));
        for (const TResultItem& item : block.Items)
            choice->addItem(Text(item.GetCaption().c_str()));
        for (const std::int32_t kind : block.ActionKinds) {
            char text[64];
            std::snprintf(text, sizeof text, "Сейсмическое воздействие (%d)", static_cast<int>(kind));
            choice->addItem(Text(text));
        }
        choice->setCurrentIndex(entry);
        const bool accepted = ShowFields("StrengthDisplayDialog", "Оценка прочности", ints, flags, choice,
                                         "Результат");
        entry = choice->currentIndex();
        delete choice;
        if (!accepted)
            return 0;
    }
    if (entry < 0 || entry >= items + actions)
        return 0;
    if (entry < items) {
        block.ResultType = 129;
        block.ChosenIndex = entry;
    } else {
        block.ResultType = combination;
        block.ChosenIndex = entry - items;
    }
    try {
        buffer.Rewind();
        block.Pack(buffer);
    } catch (const CTextError&) {
        return 0;
    }
    return 1;
}

int32_t ExecuteResultDisplayDialog(int32_t code, void* data)
{
    auto& r = *static_cast<TResultDisplayRecord*>(data);
    // Copies: the record is byte-packed.
    std::int32_t kind = r.Kind, axes = r.AxesMode, mapping = r.NodeMapping, averaging = r.NodeAveraging,
                 flagged = r.FlaggedOnly;
    std::uint8_t deformed = r.ShowDeformed, mid = r.MidSurface, source = r.ShowSourceModel,
                 extrapolation = r.SurfaceExtrapolation;
    std::vector<TIntField> ints = {{"Kind", "Вид результата", &kind, 0, 255}};
    std::vector<TFlagField> flags = {{"ShowDeformed", "Деформированный вид", &deformed},
                                     {"ShowSourceModel", "Исходная модель", &source}};
    if (code != 27) {
        ints.push_back({"AxesMode", "Система координат", &axes, 0, 16});
        ints.push_back({"NodeMapping", "Отображение в узлах", &mapping, 0, 16});
        ints.push_back({"NodeAveraging", "Осреднение в узлах", &averaging, 0, 16});
        ints.push_back({"FlaggedOnly", "Только отмеченные элементы", &flagged, 0, 16});
        flags.push_back({"MidSurface", "Срединная поверхность", &mid});
    }
    if (code == 29)
        flags.push_back({"SurfaceExtrapolation", "Экстраполяция на поверхности", &extrapolation});
    TLibraryScript script;
    if (ReadLibraryScript(script)) {
        if (!script.Accept)
            return 0;
        ApplyScript(script, ints, flags);
    } else if (!HasApplication() ||
               !ShowFields("ResultDisplayDialog", code == 27 ? "Перемещения" : "Напряжения", ints, flags)) {
        return 0;
    }
    r.Kind = kind;
    r.AxesMode = axes;
    r.NodeMapping = mapping;
    r.NodeAveraging = averaging;
    r.FlaggedOnly = flagged;
    r.ShowDeformed = deformed;
    r.MidSurface = mid;
    r.ShowSourceModel = source;
    r.SurfaceExtrapolation = extrapolation;
    return 1;
}

int32_t ExecuteAnalysisDialog(void* data)
{
    // Nothing of the record is touched before there is a script or a window.
    TLibraryScript script;
    const bool scripted = ReadLibraryScript(script);
    if (!scripted && !HasApplication())
        return 0;
    auto& record = *static_cast<TCalcOptionsExchange*>(data);
    std::int32_t kind = record.calc.kind;
    std::uint8_t preRun = record.calc.WithThermal != 0 ? 1 : 0;
    static const std::int32_t kinds[] = {0, 1, 2, 4, 5, 6, 7};
    static const char* const names[] = {
        "Линейно-упругий расчёт",
        "Формирование матричного СЭ",
        "Стационарная задача теплопроводности",
        "Расчёт собственных частот и форм",
        "Расчёт с учётом пластических деформаций",
        "Расчёт с учётом автофретирования",
        "Расчёт предельной нагрузки",
    };
    const std::vector<TFlagField> flags = {{"ThermalPreRun", "Предварительный расчёт теплопроводности", &preRun}};
    if (scripted) {
        if (!script.Accept)
            return 0;
        ApplyScript(script, {{"Kind", "", &kind, 0, 8}}, flags);
        if (std::find(std::begin(kinds), std::end(kinds), kind) == std::end(kinds))
            kind = record.calc.kind;
    } else {
        auto* choice = new QComboBox;
        choice->setObjectName(QStringLiteral("Kind"));
        int current = 0;
        for (int i = 0; i < 7; ++i) {
            choice->addItem(Text(names[i]), kinds[i]);
            if (kinds[i] == kind)
                current = i;
        }
        choice->setCurrentIndex(current);
        const bool accepted = ShowFields("AnalysisDialog", "Вид расчёта", {}, flags, choice, "Расчёт");
        kind = choice->currentData().toInt();
        delete choice;
        if (!accepted)
            return 0;
    }
    record.calc.kind = kind;
    record.calc.WithThermal = preRun;
    return 1;
}

namespace {
constexpr double Huge = 1e9;

// The scripted answer or the shown form; false when cancelled or when
// there is neither.
bool EditFields(const char* objectName, const char* title, const std::vector<TIntField>& ints,
                const std::vector<TRealField>& reals, const TLibraryScript* script)
{
    if (script != nullptr) {
        if (!script->Accept)
            return false;
        ApplyScript(*script, ints, {});
        ApplyRealScript(*script, reals);
        return true;
    }
    return HasApplication() && ShowFields(objectName, title, ints, {}, nullptr, nullptr, reals);
}
} // namespace

// The records' own operations live in the program; the edits go to copies
// of their fields, taken back only when accepted.
int32_t ExecuteDynOptionsDialog(void* data)
{
    TLibraryScript script;
    const bool scripted = ReadLibraryScript(script);
    if (!scripted && !HasApplication())
        return 0;
    CDynOptions& record = static_cast<TDynOptionsExchange*>(data)->dyn;
    std::int32_t words[] = {record.MET,    record.TypStep, record.TypAcel, record.TypForce, record.DynAsSta,
                            record.TypNeli, record.OutRes, record.NStep,   record.NCheck};
    float reals[] = {record.Time, record.dt, record.Damp[0], record.Damp[1], record.Param[0], record.Param[1]};
    const std::vector<TIntField> ints = {
        {"MET", "Метод интегрирования", &words[0], 0, 16},
        {"TypStep", "Вид шага", &words[1], 0, 16},
        {"TypAcel", "Вид ускорений", &words[2], 0, 16},
        {"TypForce", "Вид нагрузки", &words[3], 0, 16},
        {"DynAsSta", "Динамика как статика", &words[4], 0, 1},
        {"TypNeli", "Нелинейность", &words[5], 0, 16},
        {"OutRes", "Вывод результатов", &words[6], 0, 1000000},
        {"NStep", "Шаг вывода", &words[7], 1, 1000000},
        {"NCheck", "Шаг проверки", &words[8], 0, 1000000},
    };
    const std::vector<TRealField> realFields = {
        {"Time", "Время расчёта, с", &reals[0], 1e-9, Huge},
        {"dt", "Шаг по времени, с", &reals[1], 1e-9, Huge},
        {"Damp1", "Демпфирование (масса)", &reals[2], 0.0, Huge},
        {"Damp2", "Демпфирование (жёсткость)", &reals[3], 0.0, Huge},
        {"Param1", "Параметр бета", &reals[4], 0.0, 1.0},
        {"Param2", "Параметр гамма", &reals[5], 0.0, 1.0},
    };
    if (!EditFields("DynOptionsDialog", "Параметры динамического расчёта", ints, realFields,
                    scripted ? &script : nullptr))
        return 0;
    record.MET = words[0];
    record.TypStep = words[1];
    record.TypAcel = words[2];
    record.TypForce = words[3];
    record.DynAsSta = words[4];
    record.TypNeli = words[5];
    record.OutRes = words[6];
    record.NStep = words[7];
    record.NCheck = words[8];
    record.Time = reals[0];
    record.dt = reals[1];
    record.Damp[0] = reals[2];
    record.Damp[1] = reals[3];
    record.Param[0] = reals[4];
    record.Param[1] = reals[5];
    return 1;
}

int32_t ExecuteSeismOptionsDialog(void* data)
{
    TLibraryScript script;
    const bool scripted = ReadLibraryScript(script);
    if (!scripted && !HasApplication())
        return 0;
    CSeismOptions& record = static_cast<TSeismOptionsExchange*>(data)->seism;
    std::int32_t words[] = {record.TypSpe, record.cDir,  record.TypCor,  record.OutRes,
                            record.uSta,   record.uYash, record.uOtbrFre};
    float reals[] = {record.RangeFre[0], record.RangeFre[1], record.Time};
    const std::vector<TIntField> ints = {
        {"TypSpe", "Вид спектра", &words[0], 0, 16},
        {"cDir", "Число направлений", &words[1], 0, 3},
        {"TypCor", "Правило сочетания форм", &words[2], 0, 16},
        {"OutRes", "Вывод результатов", &words[3], 0, 1000000},
        {"uSta", "Учёт статики", &words[4], 0, 1},
        {"uYash", "Учёт остаточных форм", &words[5], 0, 1},
        {"uOtbrFre", "Отбор частот", &words[6], 0, 1},
    };
    const std::vector<TRealField> realFields = {
        {"RangeFre1", "Нижняя частота, Гц", &reals[0], 0.0, Huge},
        {"RangeFre2", "Верхняя частота, Гц", &reals[1], 0.0, Huge},
        {"Time", "Время, с", &reals[2], 0.0, Huge},
    };
    if (!EditFields("SeismOptionsDialog", "Параметры сейсмического расчёта", ints, realFields,
                    scripted ? &script : nullptr))
        return 0;
    if (reals[1] < reals[0])
        return 0;
    // "KCorrN" sets the N-th coefficient of the forms the record holds.
    std::vector<float> coefficients = record.KCorr;
    if (scripted)
        for (const auto& [name, value] : script.Values) {
            std::int32_t k = 0;
            double number = 0.0;
            if (name.rfind("KCorr", 0) == 0 && ParseInt(name.substr(5), k) && k >= 1 &&
                static_cast<std::size_t>(k) <= coefficients.size() && ParseReal(value, number))
                coefficients[static_cast<std::size_t>(k - 1)] = static_cast<float>(number);
        }
    record.TypSpe = words[0];
    record.cDir = words[1];
    record.TypCor = words[2];
    record.OutRes = words[3];
    record.uSta = words[4];
    record.uYash = words[5];
    record.uOtbrFre = words[6];
    record.RangeFre[0] = reals[0];
    record.RangeFre[1] = reals[1];
    record.Time = reals[2];
    record.KCorr = coefficients;
    return 1;
}
