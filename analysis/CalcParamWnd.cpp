/*
 * Carries the frame of the analysis windows and the sequence that takes their settings into the
 * model. Every watched control ends in ApplyActionUpdate, which asks the derived window's
 * IsChanged and enables the action; the button only mirrors the action. Both buttons that store go
 * through Apply, which checks, discards old results, stores and then refreshes the state.
 * m_Filling is shared by all handlers: while it is set, changes made by code are not taken for the
 * user's.
 */
#include "CalcParamWnd.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Document.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "ControlDialogs.h"
#include "QtText.h"

TCalcParamWnd::TCalcParamWnd(TDocument& document, int kindBit, int helpContext, const char* caption, QWidget* parent)
    : QDialog(parent), m_Document(document), m_KindBit(kindBit), m_HelpContext(helpContext)
{
    setWindowTitle(ToQString(caption));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    layout->addWidget(PageControl, 1);

    auto* bottom = new QHBoxLayout();
    lbSolver = new QLabel(ToQString("Решатель СЛАУ"), this);
    cbSolver = new QComboBox(this);
    cbSolver->addItem(ToQString("ВЕЛТОР"));
    cbSolver->addItem(QStringLiteral("PARDISO"));
    bottom->addWidget(lbSolver);
    bottom->addWidget(cbSolver);
    bottom->addStretch(1);
    CalcBtn = new QPushButton(ToQString("Расчет"), this);
    ApplyAction = new QAction(ToQString("Применить"), this);
    ApplyAction->setEnabled(false);
    ApplyBtn = new QPushButton(ApplyAction->text(), this);
    ApplyBtn->setEnabled(false);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    for (QPushButton* button : {CalcBtn, ApplyBtn, CancelBtn}) {
        // Buttons in a dialog are auto-default otherwise, and Enter in an edit would press one of
        // them besides confirming the text.
        button->setAutoDefault(false);
        bottom->addWidget(button);
    }
    layout->addLayout(bottom);

    connect(CalcBtn, &QPushButton::clicked, this, &TCalcParamWnd::CalcBtnClick);
    connect(ApplyBtn, &QPushButton::clicked, ApplyAction, &QAction::trigger);
    connect(ApplyAction, &QAction::triggered, this, &TCalcParamWnd::ApplyActionExecute);
    // The button is not bound to the action by itself, so each change of the action's state is
    // copied over.
    connect(ApplyAction, &QAction::changed, this, [this] { ApplyBtn->setEnabled(ApplyAction->isEnabled()); });
    connect(CancelBtn, &QPushButton::clicked, this, &TCalcParamWnd::CancelBtnClick);
    // Connected last: adding the first item selects it and emits the signal, and ApplyActionUpdate
    // would then call the pure virtual IsChanged from inside this constructor.
    Watch(cbSolver);
}

QWidget* TCalcParamWnd::AddPage(const char* caption)
{
    auto* page = new QWidget(PageControl);
    PageControl->addTab(page, ToQString(caption));
    return page;
}

TFloatEdit* TCalcParamWnd::NewRealEdit(QWidget* parent, bool strict)
{
    auto* edit = new TFloatEdit(parent);
    edit->MinValue = 0;
    edit->RestrictionMin = strict ? ltStrict : ltNonStrict;
    edit->RestrictionMax = ltNone;
    return edit;
}

// The two edits are handed back through alpha and gamma; the group owns them as their parent.
QGroupBox* TCalcParamWnd::AddIntegrationGroup(QWidget* page, const char* caption, const QString& alphaLabel,
                                              const QString& gammaLabel, TFloatEdit*& alpha, TFloatEdit*& gamma)
{
    auto* group = new QGroupBox(ToQString(caption), page);
    auto* layout = new QGridLayout(group);
    alpha = NewRealEdit(group, true);
    gamma = NewRealEdit(group, true);
    layout->addWidget(new QLabel(alphaLabel, group), 0, 0);
    layout->addWidget(alpha, 0, 1);
    layout->addWidget(new QLabel(gammaLabel, group), 1, 0);
    layout->addWidget(gamma, 1, 1);
    return group;
}

QGroupBox* TCalcParamWnd::AddMassMatrixGroup(QWidget* page, QComboBox*& list)
{
    auto* group = new QGroupBox(ToQString("Тип матрицы масс"), page);
    auto* layout = new QVBoxLayout(group);
    list = new QComboBox(group);
    for (const char* item : {"Согласованная", "Диагональная", "Диагональная КЕСТРУН"})
        list->addItem(ToQString(item));
    // Index 2 matches the default of TDynSettings::MassMatrix.
    list->setCurrentIndex(2);
    layout->addWidget(list);
    return group;
}

// Returns false if a check fails or the results are not discarded; in both cases StoreSettings has
// not run and the window keeps what was typed.
bool TCalcParamWnd::Apply(bool ask)
{
    if (!CheckEdits() || !CheckOwn())
        return false;
    // Has to come before StoreSettings: once stored, the controls equal the model and the old
    // results would be kept.
    if (IsChanged()) {
        if (!m_Document.DiscardResults(m_KindBit, ask))
            return false;
        m_Document.SetModified(1);
        m_Document.AddStaleResults(m_KindBit);
    }
    // Runs even when nothing counts as changed, because IsChanged may leave a setting out, as the
    // dynamic rules do with friction.
    StoreSettings();
    ApplyActionUpdate();
    ShowNotices();
    return true;
}

void TCalcParamWnd::CalcBtnClick()
{
    // Discards without asking, and the window stays open when Apply fails.
    if (Apply(false))
        accept();
}

void TCalcParamWnd::ApplyActionExecute() { Apply(true); }

void TCalcParamWnd::ApplyActionUpdate()
{
    if (!m_Filling)
        ApplyAction->setEnabled(IsChanged());
}

void TCalcParamWnd::CancelBtnClick()
{
    // A busy cursor means the window is still at work.
    if (QApplication::overrideCursor() == nullptr)
        QDialog::reject();
}

void TCalcParamWnd::reject() { CancelBtnClick(); }

void TCalcParamWnd::Watch(QComboBox* box)
{
    connect(box, &QComboBox::currentIndexChanged, this, [this] { ApplyActionUpdate(); });
}

void TCalcParamWnd::Watch(QCheckBox* box)
{
    connect(box, &QCheckBox::toggled, this, [this] { ApplyActionUpdate(); });
}

void TCalcParamWnd::Watch(TCustomEdit* edit)
{
    connect(edit, &QLineEdit::textEdited, this, [this] { ApplyActionUpdate(); });
    // The hook captures the edit itself, so EditReturn knows which one confirmed.
    edit->OnReturn = [this, edit](QObject*) { EditReturn(edit); };
}

void TCalcParamWnd::EditReturn(TCustomEdit* edit)
{
    if (auto* integer = dynamic_cast<TIntEdit*>(edit)) {
        // Only a valid number is shown again and passed to the arrows; with an invalid one the
        // arrows stay where they were.
        if (integer->CheckValue(false, nullptr))
            SetIntValue(integer, integer->GetValue());
    } else if (auto* real = dynamic_cast<TFloatEdit*>(edit)) {
        real->CheckValue(false, nullptr);
    }
    ApplyActionUpdate();
}

// The range is copied once, so the edit's MinValue and MaxValue must be set before this call.
QScrollBar* TCalcParamWnd::AddUpDown(TIntEdit* edit)
{
    auto* arrows = new QScrollBar(Qt::Vertical, edit->parentWidget());
    arrows->setRange(edit->MinValue, edit->MaxValue);
    // The upper arrow counts up.
    arrows->setInvertedControls(true);
    arrows->setInvertedAppearance(true);
    arrows->setFixedHeight(edit->sizeHint().height());
    // The link by which SetIntValue finds the arrows; an edit without them has no such property.
    edit->setProperty("UpDown", QVariant::fromValue(static_cast<QObject*>(arrows)));
    connect(arrows, &QScrollBar::valueChanged, this, [this, edit](int value) {
        // Equal values mean the arrows are only following the edit, so there is nothing to write.
        if (m_Filling || edit->GetValue() == value)
            return;
        edit->SetValue(value);
        ApplyActionUpdate();
    });
    return arrows;
}

void TCalcParamWnd::SetIntValue(TIntEdit* edit, int value)
{
    edit->SetValue(value);
    // For an edit without arrows the cast gives null and only the text is set.
    if (auto* arrows = qobject_cast<QScrollBar*>(edit->property("UpDown").value<QObject*>())) {
        // The old flag is kept and put back, since this also runs while a constructor is filling
        // and must not end that early.
        const bool filling = m_Filling;
        m_Filling = true;
        // A scroll bar clamps to its range: over 1 to 400, a value of 500 puts the arrows at 400.
        // The flag keeps that 400 from being written back into the edit.
        arrows->setValue(value);
        m_Filling = filling;
    }
}

void TCalcParamWnd::UndoModalOption(QCheckBox* box, bool modalValue)
{
    ShowAppMessage("Данный параметр задается при расчете\nсобственных частот и форм!", nullptr, mbOk | mbIconWarning);
    const bool filling = m_Filling;
    m_Filling = true;
    // Emits toggled, so without the flag the reset would be handled like a click by the user.
    box->setChecked(modalValue);
    m_Filling = filling;
}

namespace {
// Hidden by a group of its page; the pages themselves hide while others show.
bool InHiddenGroup(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* w = widget; w != nullptr && w != window; w = w->parentWidget()) {
        // Tab pages sit in a stacked widget that hides all but the current one. Stopping here
        // keeps edits on other tabs subject to their checks.
        if (qobject_cast<const QStackedWidget*>(w->parentWidget()) != nullptr)
            break;
        if (w->isHidden())
            return true;
    }
    return false;
}
} // namespace

// A hidden edit passes unread, so a wrong value there cannot block Apply with a message about
// something the user can't see.
bool TCalcParamWnd::CheckShown(TIntEdit* edit) { return InHiddenGroup(edit, this) || edit->CheckValue(true, nullptr); }

bool TCalcParamWnd::CheckShown(TFloatEdit* edit)
{
    return InHiddenGroup(edit, this) || edit->CheckValue(true, nullptr);
}
