#include "LoadCaseDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <cfloat>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "FittedDialog.h"
#include "LibraryScript.h"
#include "OrvLayout.h"

namespace {

QString Text(const char* cp1251)
{
    return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

template <int Ends>
bool RecordIsSound(const TLoadListImage<Ends>& record)
{
    return record.StaticCount >= 0 && record.SeismicCount >= 0 &&
           (record.StaticCount == 0 || record.StaticLoads != nullptr) &&
           (record.SeismicCount == 0 || record.SeismicLoads != nullptr) && record.CurrentName != nullptr &&
           record.CurrentNameSize > 0;
}

void SetName(char* buffer, std::int32_t size, const std::string& name)
{
    std::snprintf(buffer, static_cast<std::size_t>(size), "%s", name.c_str());
}

template <int Ends>
int32_t Scripted(TLoadListImage<Ends>& record, const TLibraryScript& script)
{
    if (!script.Accept)
        return 0;
    for (const auto& [name, value] : script.Values) {
        if (name == "Name") {
            SetName(record.CurrentName, record.CurrentNameSize, value);
            continue;
        }
        if (SetPlaceByName(&record.Current.Head, kStacLoadPlaces, std::size(kStacLoadPlaces), name, value))
            continue;
        for (int end = 0; end < Ends; ++end)
            for (int k = 0; k < 6; ++k)
                if (name == std::string(kEndComponentNames[k]) + static_cast<char>('1' + end)) {
                    const TOrvPlace place = {kEndComponentNames[k], 0, TOrvPlaceType::Float};
                    SetPlaceByName(&record.Current.Components[6 * end + k], &place, 1, kEndComponentNames[k], value);
                }
    }
    return 1;
}

template <int Ends>
int32_t Shown(TLoadListImage<Ends>& record)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return 0;
    TStacLoadImage& head = record.Current.Head;
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("LoadCaseDialog"));
    dialog.setWindowTitle(Text("Нагружающие факторы"));
    auto* form = new QFormLayout(&dialog);
    form->addRow(new QLabel(Text("Нагружений: ") + QString::number(record.StaticCount) + Text(", сейсмических: ") +
                            QString::number(record.SeismicCount)));
    auto* name = new QLineEdit(Text(record.CurrentName), &dialog);
    name->setObjectName(QStringLiteral("Name"));
    form->addRow(Text("Название"), name);
    auto* stage = new QSpinBox(&dialog);
    stage->setObjectName(QStringLiteral("StageCode"));
    stage->setRange(0, 999);
    stage->setValue(head.StageCode);
    form->addRow(Text("Этап"), stage);
    struct TValue {
        const char* Caption;
        const char* Name;
        float* Value;
    };
    const std::vector<TValue> values = {
        {"Давление, МПа", "Pressure", &head.Pressure},
        {"Температура TX", "TempTX", &head.TempTX},
        {"Температура T", "TempT", &head.TempT},
        {"Температура TE", "TempTE", &head.TempTE},
        {"Температура оболочки", "Temperature", &head.Temperature},
    };
    std::vector<QDoubleSpinBox*> spins;
    for (const TValue& v : values) {
        auto* spin = new QDoubleSpinBox(&dialog);
        spin->setObjectName(QString::fromLatin1(v.Name));
        spin->setRange(-1e9, 1e9);
        spin->setDecimals(4);
        spin->setValue(*v.Value);
        // The program keeps its own TE when it takes the case back.
        spin->setReadOnly(v.Value == &head.TempTE);
        form->addRow(Text(v.Caption), spin);
        spins.push_back(spin);
    }
    auto* source = new QComboBox(&dialog);
    source->setObjectName(QStringLiteral("FactorSource"));
    const char* const sources[4] = {"Единичные нагружения", "Заданные пользователем",
                                    "Из расчёта трубопровода", "Из сейсмического расчёта"};
    for (int code = 1; code <= 4; ++code)
        source->addItem(Text(sources[code - 1]), code);
    source->setCurrentIndex(source->findData(head.FactorSource >= 1 && head.FactorSource <= 4 ? head.FactorSource : 2));
    form->addRow(Text("Источник факторов"), source);
    // Forces in kN, moments in kN m.
    auto* table = new QTableWidget(Ends, 6, &dialog);
    table->setObjectName(QStringLiteral("Components"));
    QStringList headers;
    for (const char* column : kEndComponentNames)
        headers << QString::fromLatin1(column);
    table->setHorizontalHeaderLabels(headers);
    for (int end = 0; end < Ends; ++end)
        for (int k = 0; k < 6; ++k)
            table->setItem(end, k,
                           new QTableWidgetItem(QString::number(double(record.Current.Components[6 * end + k]) * 1000.0)));
    form->addRow(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (ExecFittedDialog(dialog) != QDialog::Accepted)
        return 0;
    // A component that is not a number keeps its value.
    for (int end = 0; end < Ends; ++end)
        for (int k = 0; k < 6; ++k) {
            bool ok = false;
            const double value = table->item(end, k)->text().toDouble(&ok);
            if (ok)
                record.Current.Components[6 * end + k] = static_cast<float>(value / 1000.0);
        }
    head.StageCode = stage->value();
    for (std::size_t i = 0; i < values.size(); ++i)
        *values[i].Value = static_cast<float>(spins[i]->value());
    head.FactorSource = source->currentData().toInt();
    SetName(record.CurrentName, record.CurrentNameSize, Utf8ToCp1251(name->text().toStdString()));
    return 1;
}

template <int Ends>
int32_t Execute(void* data)
{
    auto& record = *static_cast<TLoadListImage<Ends>*>(data);
    if (!RecordIsSound(record))
        return 0;
    TLibraryScript script;
    if (ReadLibraryScript(script))
        return Scripted(record, script);
    return Shown(record);
}

} // namespace

int32_t ExecuteLoadCaseDialog(int ends, void* record)
{
    if (record == nullptr)
        return 0;
    switch (ends) {
    case 1:
        return Execute<1>(record);
    case 2:
        return Execute<2>(record);
    case 3:
        return Execute<3>(record);
    default:
        return 0;
    }
}
