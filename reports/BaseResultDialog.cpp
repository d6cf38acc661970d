/*
 * Keeps Qt controls and a dialog record in step, in both directions. A user's action writes the
 * record or calls its handler, and Refresh then copies the record into the list and runs the
 * Refreshers in the order they were added. Derived constructors add their controls through
 * AddCheckBox and AddComboBox, which set up both directions at once. Signal blockers and the
 * Refreshing flag keep that copying from being taken for the user's input. The controls refer to
 * the record's own fields, so the record must live as long as the form can receive signals.
 */
#include "BaseResultDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstdlib>
#include <functional>

#include "MlnListBox.h"
#include "MyListBox.h"
#include "QtText.h"

namespace {

// The step's edit with its arrows: a typed number arrives as the new value,
// an arrow (or Up/Down, PgUp/PgDn, the wheel) as one step up or down each.
class TStepSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    // While this is empty, the box steps like a plain QSpinBox.
    std::function<void(bool up)> Arrow;
    void stepBy(int steps) override
    {
        if (!Arrow) {
            QSpinBox::stepBy(steps);
            return;
        }
        // One call can ask for several steps: stepBy(-10) runs Arrow(false) ten times. The box
        // does not change its own value here; the new position comes back from the record on a
        // refresh.
        for (int i = 0; i < std::abs(steps); ++i)
            Arrow(steps > 0);
    }
};

QString Latin(const char* name)
{
    return QString::fromLatin1(name);
}

// A combo's lines are rebuilt only when they changed, so that an open
// drop-down keeps its place.
void ShowLines(QComboBox* combo, const TDlgComboBox& box)
{
    const QSignalBlocker block(combo);
    bool same = combo->count() == box.Count();
    for (int i = 0; same && i < box.Count(); ++i)
        same = combo->itemText(i) == ToQString(box.Lines[static_cast<std::size_t>(i)].Text);
    if (!same) {
        combo->clear();
        for (const TDlgLine& line : box.Lines)
            combo->addItem(ToQString(line.Text), line.Data);
    }
    combo->setCurrentIndex(box.ItemIndex);
    combo->setEnabled(box.Enabled);
    combo->setVisible(box.Visible);
}

} // namespace

TResultListForm::TResultListForm(TResultDlg& record, QWidget* parent) : TListDlg(parent), Record(record)
{
    setObjectName(Latin(record.ClassName.c_str()));
    setMinimumSize(record.MinWidth, record.MinHeight);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    ListBox->setObjectName(QStringLiteral("ListBox"));
    // The casts here and at the button row rely on TListDlg's layout: a vertical box that holds
    // the list and has the button row, a horizontal box, as its last item. Changing that order
    // breaks this constructor.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    new QVBoxLayout(Panel1);
    Panel1->layout()->setContentsMargins(0, 0, 0, 0);
    layout->insertWidget(layout->indexOf(ListBox) + 1, Panel1);
    // "Применить" and "Авто" stand before OK in the button row.
    auto* row = static_cast<QHBoxLayout*>(layout->itemAt(layout->count() - 1)->layout());
    ApplyBtn = new QPushButton(ToQString("Применить"), this);
    ApplyBtn->setObjectName(QStringLiteral("ApplyBtn"));
    cbAutoApply = new QCheckBox(ToQString("Авто"), this);
    cbAutoApply->setObjectName(QStringLiteral("cbAutoApply"));
    // Index 0 of the row stays where it is; the check box takes 1 and the button 2, pushing the
    // rest to the right.
    row->insertWidget(1, cbAutoApply);
    row->insertWidget(2, ApplyBtn);
    connect(ApplyBtn, &QPushButton::clicked, this, [this] {
        Record.Apply();
        Refresh();
    });
    // clicked comes only from the user, whereas toggled would also fire on the setChecked call in
    // the refresher below.
    connect(cbAutoApply, &QCheckBox::clicked, this, [this](bool checked) {
        Record.cbAutoApply.Checked = checked;
        AutoApplyClicked();
        Refresh();
    });
    Refreshers.push_back([this] {
        ApplyBtn->setVisible(Record.ApplyBtn.Visible);
        cbAutoApply->setVisible(Record.cbAutoApply.Visible);
        cbAutoApply->setChecked(Record.cbAutoApply.Checked);
        setWindowTitle(ToQString(Record.Caption));
    });
    // Both signals are needed, because lines can be selected without a new current row and the
    // reverse. In single selection, the call that finds the row already in the record does
    // nothing.
    connect(ListBox, &QListWidget::itemSelectionChanged, this, [this] { ListChanged(); });
    connect(ListBox, &QListWidget::currentRowChanged, this, [this] { ListChanged(); });
}

TResultListForm::~TResultListForm()
{
    // The list's last signals must not reach a record that is going.
    Refreshing = true;
    // The list still exists after this body ends and is deleted by the base classes. Its
    // connections have this form as receiver, so one call drops them all.
    ListBox->disconnect(this);
}

// Above counts the rows inserted so far, so later calls go below earlier ones: CalcTypePanel takes
// index 0 and StepBox index 1.
void TResultListForm::InsertAbove(QWidget* widget)
{
    static_cast<QVBoxLayout*>(layout())->insertWidget(Above++, widget);
}

// The box is captured by reference, so it must be a field of the record and not a temporary. The
// handler may be empty; it runs with Checked already set and needs no refresh of its own.
QCheckBox* TResultListForm::AddCheckBox(QLayout* layout, const char* name, const char* text, TDlgCheckBox& box,
                                        std::function<void()> handler)
{
    auto* check = new QCheckBox(ToQString(text), this);
    check->setObjectName(Latin(name));
    layout->addWidget(check);
    connect(check, &QCheckBox::clicked, this, [this, &box, handler](bool checked) {
        box.Checked = checked;
        if (handler)
            handler();
        Refresh();
    });
    Refreshers.push_back([check, &box] {
        const QSignalBlocker block(check);
        check->setChecked(box.Checked);
        check->setEnabled(box.Enabled);
        check->setVisible(box.Visible);
    });
    return check;
}

// With a handler, the handler alone must store the chosen line; without one, SetItemIndex does it
// here.
QComboBox* TResultListForm::AddComboBox(QLayout* layout, const char* name, TDlgComboBox& box,
                                        std::function<void(int)> handler)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(Latin(name));
    layout->addWidget(combo);
    // activated also fires when the user picks the line that is already current, so a handler can
    // run without a change.
    connect(combo, &QComboBox::activated, this, [this, &box, handler](int line) {
        if (handler)
            handler(line);
        else
            box.SetItemIndex(line);
        Refresh();
    });
    Refreshers.push_back([combo, &box] { ShowLines(combo, box); });
    return combo;
}

void TResultListForm::RefreshList()
{
    const TDlgListBox& box = Record.ListBox;
    // Without the block, selecting lines below would come back through the list's signals as
    // clicks.
    const QSignalBlocker block(ListBox);
    ListBox->setSelectionMode(box.MultiSelect ? QAbstractItemView::MultiSelection
                                              : QAbstractItemView::SingleSelection);
    // An unchanged list is not refilled, so it keeps its scroll position when a click only changes
    // the selection.
    bool same = ListBox->count() == box.Count();
    for (int i = 0; same && i < box.Count(); ++i)
        same = ListBox->item(i)->text() == ToQString(box.Lines[static_cast<std::size_t>(i)].Text);
    if (!same) {
        ListBox->clear();
        for (const TDlgLine& line : box.Lines)
            ListBox->addItem(ToQString(line.Text));
    }
    if (box.MultiSelect) {
        for (int i = 0; i < box.Count(); ++i)
            ListBox->item(i)->setSelected(box.Lines[static_cast<std::size_t>(i)].Selected);
    } else {
        ListBox->setCurrentRow(box.ItemIndex);
        if (box.ItemIndex < 0)
            ListBox->clearSelection();
    }
    ListBox->setVisible(box.Visible);
    ListBox->setEnabled(box.Enabled);
}

// Carries the list's state into the record, then lets ListClicked react and shows the result. The
// flag stops it while Refresh is filling the list.
void TResultListForm::ListChanged()
{
    if (Refreshing)
        return;
    TDlgListBox& box = Record.ListBox;
    const int row = ListBox->currentRow();
    // The else below pairs with this if, as the loop is a single statement. Multiple selection
    // therefore always goes on to the handler, while single selection stops on an unchanged row.
    if (box.MultiSelect)
        for (int i = 0; i < box.Count() && i < ListBox->count(); ++i)
            box.Lines[static_cast<std::size_t>(i)].Selected = ListBox->item(i)->isSelected();
    else if (row == box.ItemIndex)
        return;
    // A row outside the record's lines is stored as -1: with 3 lines, 2 stays 2 and 3 becomes -1.
    // ListClicked still gets the row as the list gave it.
    box.ItemIndex = row >= 0 && row < box.Count() ? row : -1;
    if (ListClicked)
        ListClicked(row);
    Refresh();
}

// Does nothing when called from inside itself, so a setter that leads back here cannot start an
// endless round.
void TResultListForm::Refresh()
{
    if (Refreshing)
        return;
    Refreshing = true;
    RefreshList();
    for (const std::function<void()>& refresh : Refreshers)
        refresh();
    Refreshing = false;
}

void TResultListForm::showEvent(QShowEvent* event)
{
    // Runs on each show, not just the first. The record must be filled before Refresh copies it,
    // and both come before the base class handles the event.
    RecordShow();
    Refresh();
    TListDlg::showEvent(event);
}

void TResultListForm::OkBtnClick()
{
    const bool ok = Record.OkBtnClick();
    // Nobody waits for the result of a form shown without exec(), so it closes itself whether the
    // record answered true or false.
    if (ShownNonModal) {
        setResult(ok ? Accepted : Rejected);
        close();
        return;
    }
    if (ok)
        accept();
    else
        reject();
}

// --- the common form ---

TBaseResultForm::TBaseResultForm(TBaseResultDlg& record, QWidget* parent) : TResultListForm(record, parent), Dlg(record)
{
    // Record and Dlg refer to the same object; Dlg only has the type that offers the step and case
    // handlers.
    CalcTypePanel = new QWidget(this);
    CalcTypePanel->setObjectName(QStringLiteral("CalcTypePanel"));
    auto* panel = new QHBoxLayout(CalcTypePanel);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(ToQString("Тип расчета"), CalcTypePanel);
    label->setObjectName(QStringLiteral("Label1"));
    panel->addWidget(label);
    cbTypeResult = AddComboBox(panel, "cbTypeResult", record.cbTypeResult, [this](int line) {
        Dlg.cbTypeResultChange(line);
    });
    cbVozde = AddComboBox(panel, "cbVozde", record.cbVozde, [this](int line) { Dlg.cbVozdeChange(line); });
    panel->setStretchFactor(cbVozde, 1);
    InsertAbove(CalcTypePanel);

    StepBox = new QGroupBox(this);
    StepBox->setObjectName(QStringLiteral("StepBox"));
    auto* steps = new QHBoxLayout(StepBox);
    StepLabel = new QLabel(StepBox);
    StepLabel->setObjectName(QStringLiteral("StepLabel"));
    auto* number = new QLabel(ToQString("№"), StepBox);
    number->setObjectName(QStringLiteral("Label3"));
    // The local pointer keeps the derived type, because Arrow cannot be reached through the
    // QSpinBox pointer in StepUpDown.
    auto* stepUpDown = new TStepSpinBox(StepBox);
    StepUpDown = stepUpDown;
    StepUpDown->setObjectName(QStringLiteral("StepUpDown"));
    StepBar = new TMyTrackBar(StepBox);
    // A click puts the animation's step where the user points.
    StepBar->TrackByClick = true;
    StepBar->setObjectName(QStringLiteral("StepBar"));
    StepBar->setToolTip(ToQString("Скорость анимации"));
    StepBar->setPageStep(10);
    StepBar->setTickInterval(10);
    MaximumBox = new QCheckBox(ToQString("Максимум"), StepBox);
    MaximumBox->setObjectName(QStringLiteral("MaximumBox"));
    steps->addWidget(StepLabel);
    steps->addWidget(number);
    steps->addWidget(StepUpDown);
    steps->addWidget(StepBar, 1);
    steps->addWidget(MaximumBox);
    InsertAbove(StepBox);
    // The edit and its arrows are one spin box: a typed number arrives as
    // the new value, an arrow as a step.
    connect(StepUpDown, &QSpinBox::valueChanged, this, [this](int value) {
        Dlg.StepEditKeyUp(std::to_string(value));
        Refresh();
    });
    // Once Arrow is set, an arrow no longer changes the box directly, so the same press does not
    // arrive as a typed number as well.
    stepUpDown->Arrow = [this](bool up) {
        Dlg.StepUpDownClick(up);
        Refresh();
    };
    connect(StepBar, &QSlider::valueChanged, this, [this](int value) {
        Dlg.StepBarTracking(value);
        Refresh();
    });
    connect(MaximumBox, &QCheckBox::clicked, this, [this](bool checked) {
        Dlg.MaximumBoxClick(checked);
        Refresh();
    });
    Refreshers.push_back([this] {
        const TDlgStepBox& box = Dlg.StepBox;
        CalcTypePanel->setVisible(Dlg.CalcTypePanel.Visible);
        StepBox->setVisible(box.Visible);
        StepBox->setTitle(ToQString(box.Caption));
        StepLabel->setText(ToQString(box.StepLabel));
        // setRange and setValue emit valueChanged, which would send the record's own position back
        // to it as the user's input.
        const QSignalBlocker blockEdit(StepUpDown);
        const QSignalBlocker blockBar(StepBar);
        const QSignalBlocker blockMaximum(MaximumBox);
        // The range goes before the value: with an old range of 0 to 10, setValue(25) would stop
        // at 10.
        StepUpDown->setRange(box.Minimum, box.Maximum);
        StepBar->setRange(box.Minimum, box.Maximum);
        StepUpDown->setValue(box.Position);
        StepBar->setValue(box.Position);
        StepUpDown->setEnabled(box.ControlsEnabled);
        StepBar->setEnabled(box.ControlsEnabled);
        MaximumBox->setVisible(box.MaximumBox.Visible);
        MaximumBox->setChecked(box.MaximumBox.Checked);
    });
    // Runs after ItemIndex is stored and before Refresh, so whatever it changes in the record
    // shows at once.
    ListClicked = [this](int line) { Dlg.ListBoxClick(line); };
}

// The layout is the QVBoxLayout made in TResultListForm, which is why derived forms may cast it to
// QBoxLayout.
QLayout* TBaseResultForm::Options()
{
    return Panel1->layout();
}
