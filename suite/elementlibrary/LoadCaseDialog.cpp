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
#include <cstdlib>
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

// A ring is sound when its count matches the nodes met before the walk
// comes back to the first one, and every record's size, asked through its
// table, gives the end count.
int EndsOf(const TStacLoadImage* image) { return StacImageEnds(image); }
template <int Ends>
int EndsOf(const TSeismLoadImage<Ends>* image)
{
    return SeismImageEnds(image);
}

template <class Image, int Ends>
bool RingIsSound(const TOrvListImage& list)
{
    if (list.Count < 0 || (list.Count == 0) != (list.Last == nullptr))
        return false;
    const TOrvListNode* node = FirstNode(list);
    for (std::int32_t i = 0; i < list.Count; ++i, node = node->Next) {
        const auto* image = static_cast<const Image*>(node != nullptr ? node->Item : nullptr);
        if (EndsOf(image) != Ends)
            return false;
    }
    return node == FirstNode(list);
}

template <int Ends>
bool RecordIsSound(const TLoadListImage<Ends>& record)
{
    return RingIsSound<TStacLoadImage, Ends>(record.StaticLoads) &&
           RingIsSound<TSeismLoadImage<Ends>, Ends>(record.SeismicLoads) && StacImageEnds(&record.Current.Head) == Ends;
}

// The edited name lives here until the next call; the program copies it
// when it takes the case back.
void SetName(TStacLoadImage& head, const std::string& name)
{
    static std::string kept;
    kept = name;
    head.Name = kept.empty() ? nullptr : kept.c_str();
}

// Set s's item i (both from 0) into the edited case, as a case taken from a
// seismic analysis; false for a set or item the lists do not hold.
template <int Ends>
bool TakeSeismicItem(TLoadListImage<Ends>& record, int set, int item)
{
    if (set < 0 || set >= record.SeismicLoads.Count)
        return false;
    const TOrvListNode* node = FirstNode(record.SeismicLoads);
    for (int i = 0; i < set; ++i)
        node = node->Next;
    auto* image = static_cast<TSeismLoadImage<Ends>*>(node->Item);
    const TStacLoadImage* work = image->Table->GetItemLoad(image, item);
    if (work == nullptr)
        return false;
    const auto& load = *reinterpret_cast<const TStacLoadEndsImage<Ends>*>(work);
    for (int k = 0; k < 6 * Ends; ++k)
        record.Current.Components[k] = load.Components[k];
    record.Current.Head.StageCode = load.Head.StageCode;
    record.Current.Head.FactorSource = 4;
    record.Current.Head.GroupIndex = item + 1;
    return true;
}

template <int Ends>
int32_t Scripted(TLoadListImage<Ends>& record, const TLibraryScript& script)
{
    if (!script.Accept)
        return 0;
    for (const auto& [name, value] : script.Values) {
        if (name == "Name") {
            SetName(record.Current.Head, value);
            continue;
        }
        if (name == "SeismicItem") {
            int set = -1, item = -1;
            if (std::sscanf(value.c_str(), "%d,%d", &set, &item) != 2 || !TakeSeismicItem(record, set, item))
                return 0;
            continue;
        }
        if (name == "Scale") {
            char* end = nullptr;
            const float factor = std::strtof(value.c_str(), &end);
            if (end == value.c_str())
                return 0;
            record.Current.Head.Table->Scale(&record.Current.Head, factor);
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
    form->addRow(new QLabel(Text("Нагружений: ") + QString::number(record.StaticLoads.Count) + Text(", сейсмических: ") +
                            QString::number(record.SeismicLoads.Count)));
    auto* name = new QLineEdit(Text(head.Name != nullptr ? head.Name : ""), &dialog);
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
    SetName(head, Utf8ToCp1251(name->text().toStdString()));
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
