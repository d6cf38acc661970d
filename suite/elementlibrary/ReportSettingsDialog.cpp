/*
 * Shows a modal form over a working copy of a record's report settings and stores the copy only
 * when the user accepts. Tables of captions and pointers into that copy drive both the building of
 * the widgets and the reading back, so each widget list must keep the order of its table. Program
 * text is CP1251 and passes through UTF-8 on its way to Qt; the font name makes the same trip in
 * reverse. The result is 1 after the settings are stored and 0 on cancel or without a widget
 * application.
 */
#include "ReportSettingsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <cstring>
#include <utility>
#include <vector>

#include "Cp1251.h"
#include "FittedDialog.h"
#include "StrengthReportSettings.h"
#include "UnitGroup.h"
#include "UnitTables.h"

namespace {

QString Text(const char* cp1251)
{
    // QString::fromStdString reads its input as UTF-8, so raw CP1251 bytes would turn Cyrillic
    // captions into garbage.
    return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

// The units of a model's unit group by name, by their index. The program's
// groups are made by the same tables; the code 8 data differs between the
// libraries, so the library's own copy is used.
std::vector<std::pair<int, const char*>> UnitItems(int group)
{
    // The static initialiser builds the groups once, on the first call; the comma expression only
    // gives it a value to keep.
    static const bool made = (InitModelUnitGroups(), true);
    (void)made;
    std::vector<std::pair<int, const char*>> items;
    // A null group yields an empty list, and the dialog then falls back to a spin box for that
    // unit.
    if (const CUnitGroup* units = GetModelUnitGroup(group))
        for (int i = 0; i < units->GetCount(); ++i)
            items.emplace_back(i, units->GetUnitName(i));
    return items;
}

// The printer's paper codes of the common sizes.
const std::vector<std::pair<int, const char*>> PaperItems = {
    {9, "A4"}, {8, "A3"}, {11, "A5"}, {1, "Letter"}, {5, "Legal"},
};

} // namespace

int32_t ExecuteReportSettingsDialog(TStrengthReportRecord& record)
{
    // The cast fails both without an application object and with a plain QCoreApplication, which
    // cannot carry widgets.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return 0;
    // The tables below point into this copy, so it has to outlive them; on cancel it is simply
    // dropped.
    TStrengthReportSettings s = record.GetSettings();
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("ReportSettingsDialog"));
    dialog.setWindowTitle(Text("Настройки отчёта"));
    auto* form = new QFormLayout(&dialog);
    struct TFlag {
        const char* Name;
        std::uint8_t* Value;
    };
    // The position in this table also makes the object name, Flag0 to Flag12, so a row put in the
    // middle renames those after it.
    const std::vector<TFlag> flags = {
        {"Оценка сейсмостойкости", &s.SeismicAssessed},
        {"Без торцевых зон", &s.EndZonesExcluded},
        {"Только выбранный фрагмент", &s.FragmentOnly},
        {"Сдвиг на срединной поверхности", &s.ShearMidSurface},
        {"Мембранные вблизи срединной поверхности", &s.MembraneMidSurface},
        {"Примечание о сдвиге", &s.ShearNote},
        {"Примечание о знаках", &s.SignNote},
        {"Примечание об этапе 2", &s.Stage2Note},
        {"Строки статики", &s.StaticRows},
        {"Строки сейсмики", &s.SeismicRows},
        {"Таблицы сейсмики", &s.SeismicTables},
        {"Столбцы сравнения", &s.ComparisonColumns},
        {"Бесконечная страница", &s.EndlessPage},
    };
    std::vector<QCheckBox*> boxes;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        auto* box = new QCheckBox(Text(flags[i].Name), &dialog);
        box->setObjectName(QStringLiteral("Flag%1").arg(i));
        box->setChecked(*flags[i].Value != 0);
        form->addRow(box);
        boxes.push_back(box);
    }
    // Numbers; a field with items offers its codes by name.
    struct TNumber {
        const char* Name;
        std::int32_t* Value;
        // Limits of the spin box only; a field shown as a combo box does not look at them.
        int Low, High;
        std::vector<std::pair<int, const char*>> Items;
    };
    const std::vector<TNumber> numbers = {
        {"Знаки сейсмонапряжений",
         &s.SeismicSignMode,
         0,
         2,
         {{0, "Положительные"}, {1, "По знаку определяющей формы"}, {2, "Наихудшее сочетание"}}},
        {"Формат бумаги", &s.PaperSize, 1, 256, PaperItems},
        {"Ориентация", &s.Orientation, 0, 1, {{0, "Книжная"}, {1, "Альбомная"}}},
        {"Размер шрифта", &s.FontSize, 4, 72, {}},
        {"Единица напряжений", &s.StressUnit, 0, 16, UnitItems(4)},
        {"Единица частоты", &s.FrequencyUnit, 0, 16, UnitItems(12)},
    };
    std::vector<QWidget*> spins;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        QWidget* field = nullptr;
        if (!numbers[i].Items.empty()) {
            auto* box = new QComboBox(&dialog);
            for (const auto& [code, caption] : numbers[i].Items)
                box->addItem(Text(caption), code);
            // Any landscape code is shown as landscape; others by number.
            const int value = numbers[i].Value == &s.Orientation && *numbers[i].Value != 0 ? 1 : *numbers[i].Value;
            // A code without a name gets an item of its own: paper code 70 appears as "70" and is
            // stored again as 70.
            if (box->findData(value) < 0)
                box->addItem(QString::number(value), value);
            box->setCurrentIndex(box->findData(value));
            field = box;
        } else {
            auto* spin = new QSpinBox(&dialog);
            spin->setRange(numbers[i].Low, numbers[i].High);
            // The spin box clamps to its range: a stored font size of 100 shows as 72, and OK then
            // stores 72.
            spin->setValue(*numbers[i].Value);
            field = spin;
        }
        field->setObjectName(QStringLiteral("Number%1").arg(i));
        form->addRow(Text(numbers[i].Name), field);
        spins.push_back(field);
    }
    auto* font = new QLineEdit(Text(s.FontName), &dialog);
    font->setObjectName(QStringLiteral("FontName"));
    font->setMaxLength(31);
    form->addRow(Text("Шрифт"), font);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (ExecFittedDialog(dialog) != QDialog::Accepted)
        return 0;
    for (std::size_t i = 0; i < flags.size(); ++i)
        *flags[i].Value = boxes[i]->isChecked() ? 1 : 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // The list holds only combo boxes and spin boxes, so whatever fails this cast may be cast
        // statically to a spin box.
        if (auto* box = qobject_cast<QComboBox*>(spins[i]))
            *numbers[i].Value = box->currentData().toInt();
        else
            *numbers[i].Value = static_cast<QSpinBox*>(spins[i])->value();
    }
    // The line edit limits characters, this cut limits bytes: one is kept for the terminator.
    const std::string name = Utf8ToCp1251(font->text().toStdString()).substr(0, sizeof s.FontName - 1);
    // Clearing the whole field first ends the string and removes the tail of a longer old name.
    std::memset(s.FontName, 0, sizeof s.FontName);
    std::memcpy(s.FontName, name.data(), name.size());
    record.SetSettings(s);
    return 1;
}
