/*
 * Builds the one-page window of the natural frequency analysis and runs its checks. The
 * constructor creates the edits, connects them for change tracking and fills them from the model
 * with m_Filling set. From then on ReadControls is the one way from controls to settings: the
 * change test, the cross checks and the storing all start from it. On Apply the base class calls
 * CheckEdits, CheckOwn, IsChanged and StoreSettings in that order, so the range check can rely on
 * edits that already passed on their own.
 */
#include "CalcForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ControlDialogs.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "Item.h"
#include "PipelineDoc.h"
#include "QtText.h"

namespace {
constexpr int FormHelpContext = 101980;

TIntEdit* NewIntEdit(QWidget* parent, const char* hint, int32_t min, int32_t max, bool undefine)
{
    auto* edit = new TIntEdit(parent);
    edit->MinValue = min;
    edit->MaxValue = max;
    edit->Undefine = undefine;
    edit->setToolTip(ToQString(hint));
    return edit;
}

// The minimum is zero, and min says how it binds: ltStrict asks for more than 0, ltNonStrict also
// takes 0, and ltNone drops the bound, which lets the shift be negative. There is no upper bound.
TFloatEdit* NewFloatEdit(QWidget* parent, const char* hint, TLimType min, bool undefine)
{
    auto* edit = new TFloatEdit(parent);
    edit->MinValue = 0;
    edit->RestrictionMin = min;
    edit->RestrictionMax = ltNone;
    edit->Undefine = undefine;
    edit->setToolTip(ToQString(hint));
    return edit;
}
} // namespace

// The base class and m_Pipeline refer to the same document: the base discards results through it,
// while the rules read and write its settings.
TCalcFormWnd::TCalcFormWnd(TPipelineDoc& document, QWidget* parent)
    : TCalcParamWnd(document, ResultModes, FormHelpContext, "Расчет собственных частот и форм колебаний", parent),
      m_Pipeline(document)
{
    QWidget* page = AddPage("Параметры");
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout();
    layout->addLayout(grid);
    int row = 0;
    // Each call fills the next grid row, so the order of the calls is the order on the page.
    const auto addRow = [&](const char* label, QWidget* control) {
        grid->addWidget(new QLabel(ToQString(label), page), row, 0);
        grid->addWidget(control, row, 1);
        ++row;
    };
    EditKI = NewIntEdit(page, "KI", 1, 400, true);
    addRow("Число определяемых форм колебаний", EditKI);
    EditFMIN = NewFloatEdit(page, "FMIN", ltNonStrict, true);
    addRow("Нижняя граница диапазона частот", EditFMIN);
    EditFLIM = NewFloatEdit(page, "FLIM", ltStrict, true);
    addRow("Верхняя граница  диапазона частот", EditFLIM);
    EditNBL = NewIntEdit(page, "NBL", 1, 10, false);
    addRow("Априорная оценка кратности частот", EditNBL);
    EditITLIM = NewIntEdit(page, "ITLIM", 1, 1000, false);
    addRow("Предельно допустимое число итераций", EditITLIM);
    EditEPS = NewFloatEdit(page, "EPS", ltStrict, false);
    addRow("Точность выч. высшей собственной частоты", EditEPS);
    EditSHF = NewFloatEdit(page, "SHF", ltNone, true);
    addRow("Сдвиг", EditSHF);
    ComboBox1 = new QComboBox(page);
    ComboBox1->addItem(ToQString("рад/с"));
    ComboBox1->addItem(ToQString("Гц"));
    ComboBox1->setToolTip(QStringLiteral("IEF"));
    addRow("Единицы измерения частоты", ComboBox1);

    MetodGroup = new QGroupBox(ToQString("Метод расчета собственных частот"), page);
    MetodGroup->setToolTip(QStringLiteral("MET"));
    auto* methods = new QVBoxLayout(MetodGroup);
    const char* methodNames[2] = {"блочный  метод Ланцоша", "Метод итераций в подпространстве"};
    for (int i = 0; i < 2; ++i) {
        MetodItems[i] = new QRadioButton(ToQString(methodNames[i]), MetodGroup);
        methods->addWidget(MetodItems[i]);
        // clicked comes from the user only, not from setChecked, so neither ShowSettings nor the
        // handler's own setChecked sets it off.
        connect(MetodItems[i], &QRadioButton::clicked, this, &TCalcFormWnd::MetodGroupClick);
    }
    // Though hidden, the group still carries the method: ShowSettings checks the button of the
    // loaded value and MethodItem reads it back for storing.
    MetodGroup->setVisible(false);
    layout->addWidget(MetodGroup);

    CheckBoxITR = new QCheckBox(ToQString("Учет трения/отрыва/зазоров в опорах и боковых жёсткостей подвесок"), page);
    layout->addWidget(CheckBoxITR);

    GroundGroup = new QGroupBox(ToQString("Масштабные коэффициенты жёсткости для \"грунтовых\" опор"), page);
    auto* ground = new QGridLayout(GroundGroup);
    const char* axes[3] = {"По X'", "По Y'", "По Z'"};
    // Addresses of the members, so that the loop can assign the three edits.
    TFloatEdit** edits[3] = {&EditGKX, &EditGKY, &EditGKZ};
    for (int i = 0; i < 3; ++i) {
        *edits[i] = NewFloatEdit(GroundGroup, "", ltNonStrict, false);
        (*edits[i])->setToolTip(QString());
        // Labels take columns 0, 2 and 4, edits 1, 3 and 5, all in one row.
        ground->addWidget(new QLabel(ToQString(axes[i]), GroundGroup), 0, 2 * i);
        ground->addWidget(*edits[i], 0, 2 * i + 1);
    }
    layout->addWidget(GroundGroup);
    layout->addStretch(1);

    // Every edit that ReadControls reads has to be listed here, or typing in it would not update
    // the Apply button.
    for (TCustomEdit* edit : std::initializer_list<TCustomEdit*>{EditKI, EditFMIN, EditFLIM, EditNBL, EditITLIM, EditEPS,
                                                                 EditSHF, EditGKX, EditGKY, EditGKZ})
        Watch(edit);
    Watch(ComboBox1);
    Watch(CheckBoxITR);

    // Setting the boxes emits their change signals; without the flag each would compare a
    // half-filled window with the model.
    m_Filling = true;
    ShowSettings(LoadFormSettings(m_Pipeline));
    // Without soil the factors mean nothing; disabled edits pass the checks
    // and keep their loaded values.
    const bool buried = m_Pipeline.HasBuriedRuns();
    for (TFloatEdit* edit : {EditGKX, EditGKY, EditGKZ})
        edit->setEnabled(buried);
    // The solver row is out of sight, yet its value is loaded and read back, so a model value of 0
    // or 1 survives storing.
    lbSolver->setVisible(false);
    cbSolver->setVisible(false);
    m_Filling = false;
    // Updates were skipped while filling, so the button gets its first real state here, after the
    // flag is cleared.
    ApplyActionUpdate();
}

// The counterpart of ReadControls: a setting added to one must be added to the other, or an
// untouched window would differ from the model.
void TCalcFormWnd::ShowSettings(const TFormSettings& s)
{
    SetIntValue(EditKI, s.Modes);
    EditFMIN->SetValue(s.MinFre);
    EditFLIM->SetValue(s.MaxFre);
    SetIntValue(EditNBL, s.Block);
    SetIntValue(EditITLIM, s.Iterations);
    EditEPS->SetValue(s.Tolerance);
    EditSHF->SetValue(s.Shift);
    ComboBox1->setCurrentIndex(s.UnitItem);
    // A value other than 0 or 1 checks no button, and MethodItem then returns -1.
    if (s.Method >= 0 && s.Method < 2)
        MetodItems[s.Method]->setChecked(true);
    CheckBoxITR->setChecked(s.Friction);
    cbSolver->setCurrentIndex(s.SolverItem);
    EditGKX->SetValue(s.ScaleKx);
    EditGKY->SetValue(s.ScaleKy);
    EditGKZ->SetValue(s.ScaleKz);
}

int TCalcFormWnd::MethodItem() const
{
    for (int i = 0; i < 2; ++i)
        if (MetodItems[i]->isChecked())
            return i;
    return -1;
}

// Clicking the second button moves the mark back to the first, so a click can only end in method
// 0.
void TCalcFormWnd::MetodGroupClick() { MetodItems[0]->setChecked(true); }

// Not a plain getter: the silent checks come first because GetValue is read right after them. It
// runs on every edit through ApplyActionUpdate, so it must not show messages.
TFormSettings TCalcFormWnd::ReadControls()
{
    // What was typed and not yet confirmed counts when it is valid.
    for (TIntEdit* edit : {EditKI, EditNBL, EditITLIM})
        edit->CheckValue(false, nullptr);
    for (TFloatEdit* edit : {EditFMIN, EditFLIM, EditEPS, EditSHF, EditGKX, EditGKY, EditGKZ})
        edit->CheckValue(false, nullptr);
    TFormSettings s;
    s.Modes = EditKI->GetValue();
    s.MinFre = EditFMIN->GetValue();
    s.MaxFre = EditFLIM->GetValue();
    s.Block = EditNBL->GetValue();
    s.Iterations = EditITLIM->GetValue();
    s.Tolerance = EditEPS->GetValue();
    s.Shift = EditSHF->GetValue();
    s.Method = MethodItem();
    s.UnitItem = ComboBox1->currentIndex();
    s.Friction = CheckBoxITR->isChecked();
    s.SolverItem = cbSolver->currentIndex();
    s.ScaleKx = EditGKX->GetValue();
    s.ScaleKy = EditGKY->GetValue();
    s.ScaleKz = EditGKZ->GetValue();
    return s;
}

bool TCalcFormWnd::IsChanged() { return IsFormChanged(ReadControls(), m_Pipeline); }

bool TCalcFormWnd::CheckEdits()
{
    // The upper bound is checked on its own first; the range comes after.
    EditFLIM->MinValue = 0;
    // The chain stops at the first edit that fails, so the user sees one warning at a time. The
    // shift is not in it; CheckOwn checks it after the range.
    return EditKI->CheckValue(true, nullptr) && EditITLIM->CheckValue(true, nullptr) &&
           EditNBL->CheckValue(true, nullptr) && EditEPS->CheckValue(true, nullptr) &&
           EditFMIN->CheckValue(true, nullptr) && EditFLIM->CheckValue(true, nullptr) &&
           EditGKX->CheckValue(true, nullptr) && EditGKY->CheckValue(true, nullptr) && EditGKZ->CheckValue(true, nullptr);
}

// Runs after CheckEdits and covers what spans several edits: first the range, then the shift, then
// whether there is anything to look for, then friction with buried runs. The first failure shows
// its message and ends Apply with nothing stored.
bool TCalcFormWnd::CheckOwn()
{
    const float minFre = EditFMIN->GetValue();
    bool rangeOk = IsFrequencyRangeValid(minFre, EditFLIM->GetValue());
    // Without a lower bound a valid range has no upper one either, so there is nothing more to
    // compare.
    if (rangeOk && !IsRealNotGiven(minFre)) {
        // The lower bound is lent to the upper edit as its strict minimum: with FMIN 5, an FLIM of
        // 5 fails and 5.5 passes.
        EditFLIM->MinValue = minFre;
        rangeOk = EditFLIM->CheckValue(false, nullptr);
        // Must be undone at once: with 5 left here, a later range of 2 to 3 would fail the silent
        // check in ReadControls.
        EditFLIM->MinValue = 0;
    }
    if (!rangeOk) {
        ShowAppMessage("Ошибка при задании диапазона частот", nullptr, mbOk | mbIconWarning);
        return false;
    }
    if (!EditSHF->CheckValue(true, nullptr))
        return false;
    const TFormSettings s = ReadControls();
    // A number of modes alone is enough, and so is a range alone, such as 0 to 50.
    if (IsNothingToFind(s)) {
        ShowAppMessage("Не задан ни диапазон, ни число определяемых частот", nullptr, mbOk | mbIconWarning);
        return false;
    }
    if (NeedsFrictionForBuriedRuns(s, m_Pipeline)) {
        ShowAppMessage("Для трубопроводов бесканальной прокладки расчет собственных форм\n"
                       "без учета трения не предусмотрен!",
                       nullptr, mbOk | mbIconWarning);
        // Brings up the page that holds the friction box.
        PageControl->setCurrentIndex(0);
        return false;
    }
    return true;
}

void TCalcFormWnd::StoreSettings() { StoreFormSettings(ReadControls(), m_Pipeline); }
