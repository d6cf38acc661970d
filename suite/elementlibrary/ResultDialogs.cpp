#include "ResultDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <algorithm>
#include <cerrno>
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
                const std::vector<TFlagField>& flags, QComboBox* choice = nullptr, const char* choiceCaption = nullptr)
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
