#include "ParamsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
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

struct TPlaceTable {
    const TOrvPlace* Places;
    std::size_t Count;
};

// The class's own places by kind.
TPlaceTable ClassPlaces(int kind)
{
    switch (kind) {
    case 1:
        return {kOrvTeePlaces, std::size(kOrvTeePlaces)};
    case 2:
        return {kOrvElbowPlaces, std::size(kOrvElbowPlaces)};
    case 3:
        return {kOrvReducerPlaces, std::size(kOrvReducerPlaces)};
    case 4:
        return {kOrvCompensePlaces, std::size(kOrvCompensePlaces)};
    case 5:
        return {kOrvJointPlaces, std::size(kOrvJointPlaces)};
    case 6:
        return {kOrvPipePlaces, std::size(kOrvPipePlaces)};
    default:
        return {nullptr, 0};
    }
}

// The pressure and the first material's diagram, for the solid kinds.
const TOrvLoadPlaces* LoadPlaces(int kind)
{
    const TOrvLoadPlaces* places = nullptr;
    switch (kind) {
    case 1:
        places = &kOrvTeeLoadPlaces;
        break;
    case 2:
        places = &kOrvElbowLoadPlaces;
        break;
    case 3:
        places = &kOrvReducerLoadPlaces;
        break;
    case 6:
        places = &kOrvPipeLoadPlaces;
        break;
    default:
        break;
    }
    return places;
}

int KindOfCode(int32_t code)
{
    for (int kind = 1; kind < 7; ++kind)
        if (kFittingDialogCode[kind] == code)
            return kind;
    return 0;
}

bool ParseInt(const std::string& text, std::int32_t& value);

// The record is the class image, then the mask and the two flags; the
// image's first place points at the table of the fitting's operations.
struct TRecordView {
    std::uint8_t* Bytes = nullptr;
    TOrvBaseImage* Base = nullptr;
    const TOrvElementTable* Ask = nullptr;
    TPlaceTable Own;
    const TOrvLoadPlaces* Load = nullptr;

    std::int32_t AnalysisKind() const
    {
        std::int32_t kind = 0;
        std::memcpy(&kind, Base->CalcOptions, sizeof kind);
        return kind;
    }
    void SetAnalysisKind(std::int32_t kind) { std::memcpy(Base->CalcOptions, &kind, sizeof kind); }
    bool AcceptsKind(std::int32_t kind) const
    {
        return Ask->AcceptsAnalysisKind == nullptr || Ask->AcceptsAnalysisKind(Base, kind) != 0;
    }
    bool AcceptsForm(std::int32_t form) const
    {
        return Ask->AcceptsModelForm == nullptr || Ask->AcceptsModelForm(Base, form) != 0;
    }
    // The plastic kinds are solved on the full model only.
    void FullModelFor(std::int32_t kind)
    {
        if (kind >= AnalysisPlasticKind && kind <= AnalysisLimitLoadKind && Ask->SwitchToFullModel != nullptr)
            Ask->SwitchToFullModel(Base);
    }
    // The pressure of the model's case goes through the fitting, which
    // knows where its case lies.
    bool SetLoadPressure(const std::string& value)
    {
        char* end = nullptr;
        const float pressure = std::strtof(value.c_str(), &end);
        if (end == value.c_str() || *end != '\0' || Ask->SetLoadPressure == nullptr)
            return false;
        Ask->SetLoadPressure(Base, pressure);
        return true;
    }
    // The n-th listed static case (from 1) becomes the model's case.
    bool TakeListedCase(const std::string& value)
    {
        std::int32_t number = 0;
        const TOrvListImage& list = Base->StaticLoads;
        if (!ParseInt(value, number) || number < 1 || number > list.Count || Ask->SetCurrentLoad == nullptr)
            return false;
        const TOrvListNode* node = FirstNode(list);
        for (std::int32_t i = 1; i < number; ++i)
            node = node->Next;
        Ask->SetCurrentLoad(Base, static_cast<const TStacLoadImage*>(node->Item));
        return true;
    }
    // A material the fitting could not pack left its place empty; its
    // diagram is not offered, or the way back would take an empty material.
    bool LoadPlaceEditable(std::string_view name) const
    {
        if (Load == nullptr)
            return false;
        if (name == "Pressure")
            return true;
        const std::uint8_t* material = Bytes + Load->Material;
        return std::any_of(material, material + kOrvMaterialImageSize, [](std::uint8_t b) { return b != 0; });
    }
    static constexpr std::int32_t AnalysisPlasticKind = 5;
    static constexpr std::int32_t AnalysisLimitLoadKind = 7;
};

template <std::uint32_t Size>
TRecordView ViewOf(void* data, int kind)
{
    auto* record = static_cast<TFittingDialogRecord<Size>*>(data);
    return {static_cast<std::uint8_t*>(data), &record->Base, record->Base.VirtualTable, ClassPlaces(kind),
            LoadPlaces(kind)};
}

bool MakeView(int kind, void* data, TRecordView& view)
{
    switch (kind) {
    case 1: view = ViewOf<kOrvClassSize[1]>(data, kind); return true;
    case 2: view = ViewOf<kOrvClassSize[2]>(data, kind); return true;
    case 3: view = ViewOf<kOrvClassSize[3]>(data, kind); return true;
    case 4: view = ViewOf<kOrvClassSize[4]>(data, kind); return true;
    case 5: view = ViewOf<kOrvClassSize[5]>(data, kind); return true;
    case 6: view = ViewOf<kOrvClassSize[6]>(data, kind); return true;
    default: return false;
    }
}

bool ParseInt(const std::string& text, std::int32_t& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The script's values by name: the analysis kind and the model form only as
// the fitting allows them (a refused one cancels, as the dialog would not
// close with it), the title as text, every other name at its place.
int32_t Scripted(TRecordView& view, const TLibraryScript& script)
{
    if (!script.Accept)
        return 0;
    for (const auto& [name, value] : script.Values) {
        std::int32_t number = 0;
        if (name == "AnalysisKind") {
            if (!ParseInt(value, number) || !view.AcceptsKind(number))
                return 0;
            view.SetAnalysisKind(number);
            view.FullModelFor(number);
        } else if (name == "ModelForm") {
            if (!ParseInt(value, number) || !view.AcceptsForm(number))
                return 0;
            view.Base->ModelForm = number;
        } else if (name == "Pressure" && view.Load != nullptr) {
            if (!view.SetLoadPressure(value))
                return 0;
        } else if (name == "CurrentLoad") {
            if (!view.TakeListedCase(value))
                return 0;
        } else if (name == "Title") {
            std::snprintf(view.Base->Title, sizeof view.Base->Title, "%s", value.c_str());
        } else if (!SetPlaceByName(view.Bytes, view.Own.Places, view.Own.Count, name, value) &&
                   !(view.Load != nullptr && view.LoadPlaceEditable(name) &&
                     SetPlaceByName(view.Bytes, view.Load->Places, std::size(view.Load->Places), name, value)) &&
                   !SetPlaceByName(view.Bytes, kOrvBasePlaces, std::size(kOrvBasePlaces), name, value)) {
            std::fprintf(stderr, "element library: no field %s\n", name.c_str());
            return 0;
        }
    }
    return 1;
}

struct TCaption {
    const char* Name;
    const char* Caption;
};

// What a user reads beside each place, for every place a dialog shows.
constexpr TCaption kCaptions[] = {
    // The elbow.
    {"ElbowShape", "Форма отвода"},
    {"BendRadius", "Радиус гиба, м"},
    {"OuterDiameter", "Наружный диаметр, м"},
    {"WallThickness", "Толщина стенки, м"},
    {"WallThickness2", "Вторая толщина стенки, м"},
    {"BendAngle", "Угол гиба, град"},
    {"Ovality", "Начальная эллиптичность, %"},
    {"ElbowParam8", "Длина прямых участков за концами отвода, м"},
    {"ShapeCount", "Число секторов секторного отвода"},
    {"ShapeParamA", "Длина средних секторов по внутренней образующей, м"},
    {"ShapeParamB", "Длина концевых секторов по внутренней образующей, м"},
    {"MeshSizeFactor", "Длина первого элемента (доля корня из R·t)"},
    {"MeshGrowthRatio", "Коэффициент роста длины элементов"},
    {"MeshRingCount", "Число элементов по четверти окружности"},
    {"LayerCount", "Число слоёв элементов по толщине"},
    {"ZoneCount", "Число слоёв элементов зоны"},
    {"ZoneOn", "Учитывать зону у внутренней поверхности"},
    {"ZoneSize", "Толщина зоны, м"},
    {"FaceParam1", "Коэффициент теплоотдачи наружной поверхности"},
    {"FaceParam2", "Температура окружающей среды, °C"},
    {"ElbowVector", "Направление силы тяжести (X, Y, Z)"},
    // The straight pipe.
    {"MeshValue", "Толщина зоны сгущения сетки, м"},
    {"MeshValueOn", "Сгущать сетку у внутренней поверхности"},
    {"MeshCount", "Число слоёв элементов по толщине"},
    {"MeshCount2", "Число слоёв элементов зоны сгущения"},
    {"RingDivisions", "Число элементов по окружности"},
    // The reducer.
    {"OuterDiameter1", "Наружный диаметр большего конца, м"},
    {"WallThickness1", "Толщина стенки большего конца, м"},
    {"OuterDiameter2", "Наружный диаметр меньшего конца, м"},
    {"ReducerLength", "Длина перехода, м"},
    {"GeometryWord", "Дополнительный параметр геометрии"},
    {"ElementSizeFactor", "Длина первого элемента (доля корня из R·t)"},
    {"GrowthRatio", "Коэффициент роста длины элементов"},
    {"CircumferentialDivisions", "Число элементов по четверти окружности"},
    {"WallLayers", "Число слоёв элементов по толщине стенки"},
    {"ExtraLayers", "Число слоёв элементов внутреннего слоя"},
    {"HasExtraLayer", "Учитывать внутренний слой стенки"},
    {"ExtraLayerThickness", "Толщина внутреннего слоя, м"},
    {"WinklerValue1", "Коэффициент теплоотдачи наружной поверхности"},
    {"WinklerValue2", "Температура окружающей среды, °C"},
    // The tee.
    {"TeeType", "Тип тройника"},
    {"RunOuterDiameter", "Наружный диаметр магистрали, м"},
    {"RunWallThickness", "Толщина стенки магистрали, м"},
    {"BranchOuterDiameter", "Наружный диаметр ответвления, м"},
    {"BranchWallThickness", "Толщина стенки ответвления, м"},
    {"BranchSkewAngle", "Отклонение оси ответвления от нормали, град"},
    {"NeckRadius", "Радиус горловины, м"},
    {"NeckHeight", "Высота горловины, м"},
    {"PadWidth", "Ширина накладки, м"},
    {"PadThickness", "Толщина накладки, м"},
    {"TeeLength1", "Размер L1 тройника, м"},
    {"TeeLength2", "Размер L2 тройника, м"},
    {"TeeLength3", "Размер L3 тройника, м"},
    {"TeeLength4", "Размер L4 тройника, м"},
    {"TeeLength5", "Размер L5 тройника, м"},
    {"TeeLength6", "Размер L6 тройника, м"},
    {"TeeLength7", "Размер L7 тройника, м"},
    {"WeldAngle1", "Угол разделки первого шва, град"},
    {"WeldAngle2", "Угол разделки второго шва, град"},
    {"BranchLayerThickness", "Толщина слоя на стенке ответвления, м"},
    {"RunLayerThickness", "Толщина слоя на стенке магистрали, м"},
    {"BranchOptionLength", "Длина ответвления, м"},
    {"OldWeldSize1", "Размер шва 1 (файлы до 2019 г.), м"},
    {"OldWeldSize2", "Размер шва 2 (файлы до 2019 г.), м"},
    {"OldWeldValue1", "Параметр шва 1 (файлы до 2019 г.)"},
    {"OldWeldValue2", "Параметр шва 2 (файлы до 2019 г.)"},
    {"Seam1", "Сварной шов 1: три размера, м"},
    {"Seam2", "Сварной шов 2: три размера, м"},
    {"Seam3", "Сварной шов 3: три размера, м"},
    {"Seam4", "Сварной шов 4: три размера, м"},
    {"WinklerValue3", "Коэффициент теплоотдачи внутренней поверхности"},
    {"WinklerValue4", "Температура среды внутри, °C"},
    {"HasWeldSeams", "Моделировать сварные швы"},
    {"BranchOptionFlag", "Задать длину ответвления"},
    {"NeckDivisions", "Число элементов по дуге горловины"},
    {"TeeLayerCount1", "Число слоёв элементов магистрали"},
    {"TeeLayerCount2", "Число слоёв элементов магистрали (объёмная модель)"},
    {"TeeLayerCount3", "Число слоёв элементов ответвления"},
    {"TeeLayerCount4", "Число слоёв элементов ответвления (объёмная модель)"},
    {"ReinforcementOption", "Вариант усиления (1: накладка связана со стенкой)"},
    {"TeeExtraValue1", "Длина магистрали модели, м (0 по умолчанию)"},
    {"TeeExtraValue2", "Длина ответвления модели, м (0 по умолчанию)"},
    {"BranchDirection", "Направление оси ответвления (X, Y, Z)"},
    {"RunDirection", "Направление оси магистрали (X, Y, Z)"},
    // The expansion joint.
    {"WaveInnerDiameter", "Внутренний диаметр линз, м"},
    {"WaveOuterDiameter", "Наружный диаметр линз, м"},
    {"WaveThickness", "Толщина стенки линз, м"},
    {"PipeDiameter", "Наружный диаметр патрубков, м"},
    {"PipeThickness", "Толщина стенки патрубков, м"},
    {"WaveRadius", "Радиус гиба профиля линзы, м"},
    {"WaveCount", "Число линз"},
    {"WaveElementCount", "Число элементов вдоль линзы"},
    // The joint.
    {"JointType", "Тип стыка (0: косой стык труб, иначе сварной шов)"},
    {"Diameter1", "Наружный диаметр трубы 1, м"},
    {"Thickness1", "Толщина стенки трубы 1, м"},
    {"Diameter2", "Наружный диаметр трубы 2, м"},
    {"Thickness2", "Толщина стенки трубы 2, м"},
    {"JointAngle", "Угол между осями труб, град"},
    {"JointParam7", "Дополнительный параметр стыка"},
    {"MeshExtraCount", "Число элементов дополнительного участка"},
    {"WeldSeamOn", "Моделировать сварной шов"},
    {"JointVector", "Векторный параметр (X, Y, Z)"},
    {"ComputedPoint", "Расчётная точка (X, Y, Z)"},
    {"SeamSizeA", "Размер шва A, м"},
    {"SeamSizeB", "Размер шва B, м"},
    {"SeamSizeC", "Размер шва C, м"},
    {"SeamSizeD", "Размер шва D, м"},
    {"SeamMode", "Вариант сварного шва"},
    {"Side1On", "Сторона 1 задана"},
    {"Side1A", "Сторона 1: первое значение"},
    {"Side1B", "Сторона 1: второе значение"},
    {"Side1Thickness", "Сторона 1: толщина, м"},
    {"Side2On", "Сторона 2 задана"},
    {"Side2A", "Сторона 2: первое значение"},
    {"Side2B", "Сторона 2: второе значение"},
    {"Side2Thickness", "Сторона 2: толщина, м"},
    // The load and the plastic diagram of the solid fittings, the base's.
    {"Pressure", "Внутреннее давление, МПа"},
    {"Pa", "Давление автофретирования, МПа"},
    {"DiagramKind", "Диаграмма деформирования"},
    {"YieldStress", "Предел текучести, МПа"},
    {"TangentModulus", "Касательный модуль упрочнения, МПа"},
};

// Places whose codes a user picks by name.
struct TChoice {
    const char* Name;
    std::int32_t Code;
    const char* Caption;
};
constexpr TChoice kChoices[] = {
    {"ElbowShape", 0, "Гнутый (крутоизогнутый) отвод"},
    {"ElbowShape", 1, "Секторный отвод"},
    {"TeeType", 0, "Сварной без усиления"},
    {"TeeType", 1, "Сварной с накладкой"},
    {"TeeType", 2, "Штампованный (с горловиной)"},
    {"TeeType", 3, "Особая форма (только 20-узловые объёмные КЭ)"},
    {"DiagramKind", 1, "Упругая"},
    {"DiagramKind", 2, "Билинейная (упругопластическая)"},
};

bool HasChoices(const char* name)
{
    for (const TChoice& c : kChoices)
        if (std::string_view(c.Name) == name)
            return true;
    return false;
}

QString CaptionOf(const char* name)
{
    for (const TCaption& c : kCaptions)
        if (std::string_view(c.Name) == name)
            return Text(c.Caption);
    return QString::fromLatin1(name);
}

struct TEditor {
    const TOrvPlace* Place;
    std::vector<QWidget*> Widgets;
};

QWidget* AddEditor(QFormLayout* form, QDialog& dialog, const TOrvPlace& place, std::uint8_t* at,
                   std::vector<TEditor>& editors)
{
    TEditor editor{&place, {}};
    auto makeSpin = [&](float value) {
        // Wide enough for every length, pressure and modulus of a fitting.
        auto* spin = new QDoubleSpinBox(&dialog);
        spin->setRange(-1e7, 1e7);
        spin->setDecimals(6);
        spin->setValue(value);
        return spin;
    };
    QWidget* shown = nullptr;
    switch (place.Type) {
    case TOrvPlaceType::Float: {
        float value = 0.0f;
        std::memcpy(&value, at, sizeof value);
        shown = makeSpin(value);
        editor.Widgets = {shown};
        break;
    }
    case TOrvPlaceType::Int32: {
        std::int32_t value = 0;
        std::memcpy(&value, at, sizeof value);
        if (HasChoices(place.Name)) {
            // A stored code without a name stays offered as it is.
            auto* box = new QComboBox(&dialog);
            for (const TChoice& c : kChoices)
                if (std::string_view(c.Name) == place.Name)
                    box->addItem(Text(c.Caption), c.Code);
            if (box->findData(value) < 0)
                box->addItem(QString::number(value), value);
            box->setCurrentIndex(box->findData(value));
            shown = box;
            editor.Widgets = {box};
            break;
        }
        auto* spin = new QSpinBox(&dialog);
        spin->setRange(-1000000, 1000000);
        spin->setValue(value);
        shown = spin;
        editor.Widgets = {spin};
        break;
    }
    case TOrvPlaceType::Flag: {
        auto* box = new QCheckBox(&dialog);
        box->setChecked(*at != 0);
        shown = box;
        editor.Widgets = {box};
        break;
    }
    case TOrvPlaceType::Triple: {
        auto* row = new QWidget(&dialog);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        for (int k = 0; k < 3; ++k) {
            float value = 0.0f;
            std::memcpy(&value, at + 4 * k, sizeof value);
            // Three in a row share the width of one field.
            auto* spin = makeSpin(value);
            spin->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            spin->setMinimumWidth(60);
            layout->addWidget(spin);
            editor.Widgets.push_back(spin);
        }
        shown = row;
        break;
    }
    case TOrvPlaceType::Text:
        return nullptr;
    }
    shown->setObjectName(QString::fromLatin1(place.Name));
    form->addRow(CaptionOf(place.Name), shown);
    editors.push_back(editor);
    return shown;
}

void TakeEditor(const TEditor& editor, std::uint8_t* at)
{
    switch (editor.Place->Type) {
    case TOrvPlaceType::Float: {
        const float value = static_cast<float>(static_cast<QDoubleSpinBox*>(editor.Widgets[0])->value());
        std::memcpy(at, &value, sizeof value);
        break;
    }
    case TOrvPlaceType::Int32: {
        const auto* box = qobject_cast<QComboBox*>(editor.Widgets[0]);
        const std::int32_t value =
            box != nullptr ? box->currentData().toInt() : static_cast<QSpinBox*>(editor.Widgets[0])->value();
        std::memcpy(at, &value, sizeof value);
        break;
    }
    case TOrvPlaceType::Flag:
        *at = static_cast<QCheckBox*>(editor.Widgets[0])->isChecked() ? 1 : 0;
        break;
    case TOrvPlaceType::Triple:
        for (int k = 0; k < 3; ++k) {
            const float value = static_cast<float>(static_cast<QDoubleSpinBox*>(editor.Widgets[k])->value());
            std::memcpy(at + 4 * k, &value, sizeof value);
        }
        break;
    case TOrvPlaceType::Text:
        break;
    }
}

struct TKindName {
    std::int32_t Kind;
    const char* Caption;
};
// As the calculation options name them.
constexpr TKindName kAnalysisKinds[] = {
    {0, "Линейно-упругий расчёт"},
    {1, "Формирование матричного СЭ"},
    {2, "Стационарная задача теплопроводности"},
    {4, "Расчёт собственных частот и форм"},
    {5, "Расчёт с учётом пластических деформаций"},
    {6, "Расчёт с учётом автофретирования"},
    {7, "Расчёт предельной нагрузки"},
};

int32_t Shown(TRecordView& view)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return 0;
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("ParamsDialog"));
    dialog.setWindowTitle(Text("Параметры элемента"));
    auto* form = new QFormLayout(&dialog);
    auto* title = new QLineEdit(Text(view.Base->Title), &dialog);
    title->setObjectName(QStringLiteral("Title"));
    title->setMaxLength(static_cast<int>(sizeof view.Base->Title) - 1);
    form->addRow(Text("Название"), title);

    auto* analysis = new QComboBox(&dialog);
    analysis->setObjectName(QStringLiteral("AnalysisKind"));
    for (const TKindName& k : kAnalysisKinds)
        if (view.AcceptsKind(k.Kind) || k.Kind == view.AnalysisKind())
            analysis->addItem(Text(k.Caption), k.Kind);
    analysis->setCurrentIndex(std::max(0, analysis->findData(view.AnalysisKind())));
    form->addRow(Text("Вид расчёта"), analysis);

    auto* modelForm = new QComboBox(&dialog);
    modelForm->setObjectName(QStringLiteral("ModelForm"));
    const char* forms[] = {"Оболочечная", "Объёмная", "Объёмная полная"};
    for (std::int32_t f = 0; f < 3; ++f)
        if (view.AcceptsForm(f) || f == view.Base->ModelForm)
            modelForm->addItem(Text(forms[f]), f);
    modelForm->setCurrentIndex(std::max(0, modelForm->findData(view.Base->ModelForm)));
    form->addRow(Text("Модель"), modelForm);

    std::vector<TEditor> editors;
    for (std::size_t i = 0; i < view.Own.Count; ++i)
        AddEditor(form, dialog, view.Own.Places[i], view.Bytes + view.Own.Places[i].Offset, editors);
    if (view.Load != nullptr)
        for (const TOrvPlace& place : view.Load->Places)
            if (view.LoadPlaceEditable(place.Name))
                AddEditor(form, dialog, place, view.Bytes + place.Offset, editors);
    // The first autofrettage phase loads the fitting with this pressure.
    for (const TOrvPlace& place : kOrvBasePlaces)
        if (std::string_view(place.Name) == "Pa")
            AddEditor(form, dialog, place, view.Bytes + place.Offset, editors);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (ExecFittedDialog(dialog) != QDialog::Accepted)
        return 0;
    std::snprintf(view.Base->Title, sizeof view.Base->Title, "%s", Utf8ToCp1251(title->text().toStdString()).c_str());
    for (const TEditor& editor : editors)
        TakeEditor(editor, view.Bytes + editor.Place->Offset);
    // The pressure goes to the fitting's own case through its operation.
    if (view.Load != nullptr && view.Ask->SetLoadPressure != nullptr) {
        float pressure = 0.0f;
        std::memcpy(&pressure, view.Bytes + view.Load->Places[0].Offset, sizeof pressure);
        view.Ask->SetLoadPressure(view.Base, pressure);
    }
    const std::int32_t chosenForm = modelForm->currentData().toInt();
    if (view.AcceptsForm(chosenForm))
        view.Base->ModelForm = chosenForm;
    const std::int32_t chosenKind = analysis->currentData().toInt();
    if (view.AcceptsKind(chosenKind)) {
        view.SetAnalysisKind(chosenKind);
        view.FullModelFor(chosenKind);
    }
    return 1;
}

} // namespace

int32_t ExecuteParamsDialog(int32_t code, void* record)
{
    const int kind = KindOfCode(code);
    TRecordView view;
    // Without the table of the fitting's operations nothing can be asked.
    if (record == nullptr || !MakeView(kind, record, view) || view.Ask == nullptr)
        return 0;
    TLibraryScript script;
    if (ReadLibraryScript(script))
        return Scripted(view, script);
    return Shown(view);
}
