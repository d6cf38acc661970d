#include "ResultDlgForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "FitToTexts.h"
#include "QtText.h"

namespace {

struct TBoxLabel {
    const char* Name;
    const char* Text;
};
const TBoxLabel BoxLabels[] = {
    {"cbLCS", "В локальной системе координат"},
    {"cbWCS", "В глобальной системе координат"},
    {"cbShowSrc", "Показывать исходную схему"},
    {"cbShowDef", "Деформированная схема"},
    {"cbDrawEpure", "Эпюры"},
    {"cbCollision", "Коллизии"},
    {"cbIsolineResult", "Раскраска по значениям"},
    {"cbMaxTrnStress", "Максимум в тройниках"},
    {"cbMaxTrnValue", "Максимум в тройниках"},
    {"cbThickStress", "Напряжения по толщине стенки"},
};

const char* LabelOf(const char* name)
{
    for (const TBoxLabel& label : BoxLabels)
        if (std::strcmp(label.Name, name) == 0)
            return label.Text;
    return name;
}

const char* const MotionParams[] = {"Полные",       "По оси X",     "По оси Y",    "По оси Z",
                                    "Вокруг оси X", "Вокруг оси Y", "Вокруг оси Z"};
const char* const ForceParams[] = {"Все силовые факторы", "Px (Qx')", "Py (Qy')", "Pz (Nz')",
                                   "Mx (Mx')",            "My (My')", "Mz (Mz')"};

QListWidget* NewList(QWidget* parent, const char* name, QAbstractItemView::SelectionMode mode)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(mode);
    return list;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* text)
{
    auto* button = new QPushButton(ToQString(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

TResultDlgForm::TResultDlgForm(TResultDlg& record, bool nonModal, QWidget* parent)
    : QDialog(parent), Record(record)
{
    setObjectName(QString::fromLatin1(record.ClassName.c_str()));
    setWindowTitle(ToQString(record.Caption));
    setModal(!nonModal);
    auto* layout = new QVBoxLayout(this);
    auto* displ = dynamic_cast<TDisplDlg*>(&record);
    if (displ != nullptr && !displ->ModeList.empty()) {
        ModeList = NewList(this, "ModeList", QAbstractItemView::MultiSelection);
        const std::vector<std::string> lines = ModeLines(displ->ModeList.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            ModeList->addItem(ToQString(lines[i]));
            ModeList->item(static_cast<int>(i))->setSelected(displ->ModeList[i]);
        }
        FitListToTexts(ModeList);
        layout->addWidget(ModeList);
    } else if (auto* mgs = dynamic_cast<TMgsDlg*>(&record)) {
        ResultList = NewList(this, "ResultList", QAbstractItemView::SingleSelection);
        for (const std::string& line : SeismicActionLines())
            ResultList->addItem(ToQString(line));
        if (mgs->SelectedLine >= 0 && mgs->SelectedLine < ResultList->count())
            ResultList->setCurrentRow(mgs->SelectedLine);
        else if (ResultList->count() > 0)
            ResultList->setCurrentRow(0);
        FitListToTexts(ResultList);
        layout->addWidget(ResultList);
    } else if (auto* speed = dynamic_cast<TSpeedAnimDlg*>(&record)) {
        SpeedBar = new QSlider(Qt::Horizontal, this);
        SpeedBar->setObjectName(QStringLiteral("SpeedBar"));
        SpeedBar->setRange(100, 1000);
        SpeedBar->setValue(std::clamp(speed->Speed, 100, 1000));
        layout->addWidget(SpeedBar);
    } else {
        Lines = ResultListLines(record);
        ResultList = NewList(this, "ResultList", QAbstractItemView::SingleSelection);
        for (const TResultListLine& line : Lines)
            ResultList->addItem(ToQString(line.Text));
        const int row = FindResultLine(Lines, record.GetChoice());
        if (row >= 0)
            ResultList->setCurrentRow(row);
        FitListToTexts(ResultList);
        layout->addWidget(ResultList);
    }
    if (TDlgComboBox* param = record.ParamBox()) {
        cbParam = new QComboBox(this);
        cbParam->setObjectName(QStringLiteral("cbParam"));
        const bool forces = displ == nullptr;
        for (const char* text : forces ? ForceParams : MotionParams)
            cbParam->addItem(ToQString(text));
        cbParam->setCurrentIndex(std::clamp(param->ItemIndex, 0, cbParam->count() - 1));
        cbParam->setEnabled(param->Enabled);
        layout->addWidget(cbParam);
    }
    AddBoxes(this);

    auto* buttons = new QHBoxLayout();
    layout->addLayout(buttons);
    if (nonModal) {
        QPushButton* apply = NewButton(this, "ApplyBtn", "Применить");
        QPushButton* close = NewButton(this, "CloseBtn", "Закрыть");
        apply->setDefault(true);
        connect(apply, &QPushButton::clicked, this, [this] {
            WriteBack();
            Record.Apply();
        });
        connect(close, &QPushButton::clicked, this, &QDialog::close);
        buttons->addWidget(apply);
        buttons->addWidget(close);
    } else {
        QPushButton* ok = NewButton(this, "OkBtn", "OK");
        QPushButton* cancel = NewButton(this, "CancelBtn", "Отмена");
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
    }
}

TResultDlgForm::~TResultDlgForm() = default;

void TResultDlgForm::AddBoxes(QWidget* holder)
{
    std::map<std::string, QCheckBox*> boxes;
    for (const TDlgNamedBox& named : Record.CheckBoxes()) {
        auto* box = new QCheckBox(ToQString(LabelOf(named.Name)), holder);
        box->setObjectName(QString::fromLatin1(named.Name));
        box->setChecked(named.Box->Checked);
        box->setEnabled(named.Box->Enabled);
        layout()->addWidget(box);
        boxes[named.Name] = box;
    }
    auto find = [&boxes](const char* name) {
        auto at = boxes.find(name);
        return at != boxes.end() ? at->second : nullptr;
    };
    // The source is drawn beside a deformed scheme only.
    if (QCheckBox* showDef = find("cbShowDef"); showDef != nullptr && find("cbShowSrc") != nullptr)
        connect(showDef, &QCheckBox::toggled, find("cbShowSrc"), &QCheckBox::setEnabled);
    // Collisions and value colours exclude each other; diagrams need one of them.
    QCheckBox* collision = find("cbCollision");
    QCheckBox* isoline = find("cbIsolineResult");
    if (collision == nullptr || isoline == nullptr)
        return;
    connect(collision, &QCheckBox::toggled, isoline, [isoline](bool on) {
        if (on)
            isoline->setChecked(false);
    });
    if (QCheckBox* epure = find("cbDrawEpure"))
        for (QCheckBox* source : {collision, isoline})
            connect(source, &QCheckBox::toggled, epure,
                    [=] { epure->setEnabled(collision->isChecked() || isoline->isChecked()); });
}

void TResultDlgForm::WriteBack()
{
    for (const TDlgNamedBox& named : Record.CheckBoxes())
        if (auto* box = findChild<QCheckBox*>(QString::fromLatin1(named.Name))) {
            named.Box->Checked = box->isChecked();
            named.Box->Enabled = box->isEnabled();
        }
    if (TDlgComboBox* param = Record.ParamBox(); param != nullptr && cbParam != nullptr)
        param->ItemIndex = cbParam->currentIndex();
    if (auto* displ = dynamic_cast<TDisplDlg*>(&Record); displ != nullptr && ModeList != nullptr)
        for (std::size_t i = 0; i < displ->ModeList.size(); ++i)
            displ->ModeList[i] = ModeList->item(static_cast<int>(i))->isSelected();
    if (auto* speed = dynamic_cast<TSpeedAnimDlg*>(&Record); speed != nullptr && SpeedBar != nullptr)
        speed->Speed = SpeedBar->value();
    if (ResultList == nullptr || ResultList->currentRow() < 0)
        return;
    const int row = ResultList->currentRow();
    if (auto* mgs = dynamic_cast<TMgsDlg*>(&Record))
        mgs->SelectedLine = row;
    else if (static_cast<std::size_t>(row) < Lines.size())
        Record.SetChoice(Lines[static_cast<std::size_t>(row)].Choice);
}

// --- the runner ---

TResultDlgForms::~TResultDlgForms()
{
    for (const QPointer<TResultDlgForm>& form : Open)
        delete form.data();
}

bool TResultDlgForms::RunModal(TResultDlg& dialog)
{
    TResultDlgForm form(dialog, false, Parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    form.WriteBack();
    return true;
}

void TResultDlgForms::ShowNonModal(std::unique_ptr<TResultDlg> dialog)
{
    std::erase_if(Open, [](const QPointer<TResultDlgForm>& form) { return form.isNull(); });
    auto* form = new TResultDlgForm(*dialog, true, Parent);
    form->Owned = std::move(dialog);
    form->setAttribute(Qt::WA_DeleteOnClose);
    Open.emplace_back(form);
    form->show();
}

void TResultDlgForms::CloseDialogsOf(const void* owner)
{
    // At once: the apply button of a form left behind would reach a view that is gone.
    for (QPointer<TResultDlgForm>& form : Open)
        if (!form.isNull() && form->Record.Owner == owner)
            delete form.data();
    std::erase_if(Open, [](const QPointer<TResultDlgForm>& form) { return form.isNull(); });
}

std::vector<TResultDlgForm*> TResultDlgForms::OpenForms() const
{
    std::vector<TResultDlgForm*> forms;
    for (const QPointer<TResultDlgForm>& form : Open)
        if (!form.isNull())
            forms.push_back(form.data());
    return forms;
}

namespace {
std::unique_ptr<TResultDlgForms> ProgramForms;
}

void InstallResultDlgForms(QWidget* parent)
{
    ProgramForms = std::make_unique<TResultDlgForms>(parent);
    SetResultDlgRunner(ProgramForms.get());
}

void RemoveResultDlgForms(QWidget* parent)
{
    if (ProgramForms == nullptr || ProgramForms->GetParent() != parent)
        return;
    if (GetResultDlgRunner() == ProgramForms.get())
        SetResultDlgRunner(nullptr);
    ProgramForms.reset();
}
