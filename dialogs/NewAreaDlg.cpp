/*
 * Builds and runs the modal form for a new run: its two end nodes, its place in the run list and,
 * for a run with a break, the point it starts at. ExecuteNewAreaDlg loads the caller's record into
 * the form and copies the results back only after OK. The two check boxes steer the other controls
 * through their toggled signals. OKBtnClick does the checking and leaves the start point in
 * Vector, which is read after exec() has returned.
 */
#include "NewAreaDlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <string>

#include "ControlDialogs.h"
#include "FloatEdit.h"
#include "IntEdit.h"
#include "ModalDialogs.h"
#include "NewAreaDlgData.h"
#include "NodeDialogs.h"
#include "Pipeline.h"
#include "QtText.h"
#include "Section.h"
#include "SelectBox.h"
#include "SuperElement.h"
#include "UnitTables.h"

// Signals are connected before the first state is set, because the setChecked calls near the end
// rely on the handlers. The pipeline and the base section are only referred to and must outlive
// the dialog.
TNewAreaDlg::TNewAreaDlg(const TPipeline& pipeline, const TSection* baseSection, QWidget* owner)
    : QDialog(owner), BaseSection(baseSection), Pipeline(pipeline)
{
    setWindowTitle(ToQString("Новый участок"));
    auto* layout = new QVBoxLayout(this);
    auto* nodes = new QFormLayout();
    const auto nodeEdit = [this](const char* name) {
        auto* edit = new TIntEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->MinValue = 1;
        edit->MaxValue = MaxNodeNumber;
        return edit;
    };
    EditNAU = nodeEdit("EditNAU");
    EditKOU = nodeEdit("EditKOU");
    nodes->addRow(ToQString("Номер начала  участка"), EditNAU);
    nodes->addRow(ToQString("Номер конца участка"), EditKOU);
    layout->addLayout(nodes);

    GroupBox1 = new QGroupBox(ToQString("Вставить после участка:"), this);
    auto* list = new QVBoxLayout(GroupBox1);
    SEBox = new TSelectBox(GroupBox1);
    SEBox->setObjectName(QStringLiteral("SEBox"));
    SEBox->SetVirtual(true);
    SEBox->SetDropDownCount(8);
    // Item 0 is the head of the list and item n is run number n, so the chosen index says directly
    // after which run to insert. A number without a run shows nodes 0 - 0.
    SEBox->OnData = [this](const TSelectBox&, int index, std::string& data) {
        if (index == 0) {
            data = "Начало списка";
            return;
        }
        const TSuperElement* run = Pipeline.FindRun(index);
        char text[96];
        std::snprintf(text, sizeof text, "Участок №%d (%d - %d)", index, run != nullptr ? run->GetStartNode() : 0,
                      run != nullptr ? run->GetEndNode() : 0);
        data = text;
    };
    list->addWidget(SEBox);
    layout->addWidget(GroupBox1);

    cbBreak = new QCheckBox(ToQString("Вставить с разрывом"), this);
    cbBreak->setObjectName(QStringLiteral("cbBreak"));
    layout->addWidget(cbBreak);

    gbCoord = new QGroupBox(this);
    auto* coords = new QFormLayout(gbCoord);
    TFloatEdit** edits[] = {&EditX, &EditY, &EditZ};
    const char* names[] = {"EditX", "EditY", "EditZ"};
    for (int i = 0; i < 3; ++i) {
        auto* edit = new TFloatEdit(gbCoord);
        edit->setObjectName(QString::fromLatin1(names[i]));
        edit->RestrictionMin = ltNone;
        edit->RestrictionMax = ltNone;
        edit->Precision = 1;
        edit->SetUnitGroup(*GetPipelineUnitGroup(0));
        edit->SetValue(0.0f);
        // Skips the four letters of "Edit", so "EditX" labels its row "X".
        coords->addRow(ToQString(names[i] + 4), edit);
        *edits[i] = edit;
    }
    // The edits' unit labels stand to their right, outside the layout: the
    // margin keeps room for them inside the frame.
    const QMargins margins = coords->contentsMargins();
    const int unit = EditX->fontMetrics().horizontalAdvance(ToQString(GetPipelineUnitGroup(0)->GetCurrentName()));
    coords->setContentsMargins(margins.left(), margins.top(), margins.right() + unit + 10, margins.bottom());
    auto* row = new QHBoxLayout();
    cbCoord = new QCheckBox(ToQString("Координаты"), gbCoord);
    cbCoord->setObjectName(QStringLiteral("cbCoord"));
    RazbivkaBtn = new QPushButton(ToQString("Оси"), gbCoord);
    RazbivkaBtn->setObjectName(QStringLiteral("RazbivkaBtn"));
    RazbivkaBtn->setToolTip(ToQString("Строительные оси"));
    row->addWidget(cbCoord);
    row->addWidget(RazbivkaBtn);
    coords->addRow(row);
    layout->addWidget(gbCoord);

    auto* buttons = new QHBoxLayout();
    OKBtn = new QPushButton(ToQString("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(ToQString("Отмена"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    // Unlike clicked, toggled also fires when code changes the box; the constructor and
    // ExecuteNewAreaDlg depend on that when they preset cbBreak.
    connect(cbBreak, &QCheckBox::toggled, this, [this] { cbBreakClick(); });
    connect(cbCoord, &QCheckBox::toggled, this, [this] { cbCoordClick(); });
    connect(RazbivkaBtn, &QPushButton::clicked, this, [this] { RazbivkaBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResultCancel); });

    // Construction as the run command expects it.
    const bool hasGrid = Pipeline.Razbivki.GetCount() > 0;
    RazbivkaBtn->setVisible(BaseSection == nullptr);
    RazbivkaBtn->setEnabled(hasGrid);
    cbCoord->setEnabled(false);
    SetVectorReadOnly(true);
    if (BaseSection == nullptr) {
        cbBreak->setVisible(false);
        // The change from unchecked to checked runs cbBreakClick, which unlocks the three fields
        // that SetVectorReadOnly(true) has just locked.
        cbBreak->setChecked(true);
        gbCoord->setTitle(ToQString("Координаты начала"));
        cbCoord->setVisible(false);
        cbCoord->setChecked(true);
    }
    const int runs = Pipeline.GetRuns().GetCount();
    // One item more than there are runs, for the head of the list. With 3 runs the items are 0 to
    // 3 and item 3, the last run, is preselected, so by default the new run goes to the end.
    SEBox->SetCount(runs + 1);
    SEBox->SetItemIndex(runs);
    cbBreak->setEnabled(runs > 0);
}

bool TNewAreaDlg::IsBreak() const
{
    // isHidden() tells the box's own state, which outlasts the closing of the dialog; isVisible()
    // would be false by the time ExecuteNewAreaDlg asks. Without a base section the answer is
    // false although the constructor checks the box.
    return BaseSection != nullptr && !cbBreak->isHidden() && cbBreak->isChecked();
}

void TNewAreaDlg::SetVectorReadOnly(bool flag)
{
    for (TFloatEdit* edit : {EditX, EditY, EditZ}) {
        edit->setReadOnly(flag);
        QPalette palette = edit->palette();
        // Unlocking takes the background from the application's default palette, since locking has
        // overwritten the edit's own Base colour.
        palette.setColor(QPalette::Base, flag ? palette.color(QPalette::Window) : QPalette().color(QPalette::Base));
        edit->setPalette(palette);
    }
    cbCoord->setEnabled(!flag);
    RazbivkaBtn->setEnabled(!flag && Pipeline.Razbivki.GetCount() > 0);
}

void TNewAreaDlg::cbBreakClick()
{
    SetVectorReadOnly(!cbBreak->isChecked());
}

void TNewAreaDlg::cbCoordClick()
{
    // A crossing of axes is a place, not an increment, so the button is offered only while the
    // fields are read as coordinates.
    RazbivkaBtn->setVisible(cbCoord->isChecked());
}

void TNewAreaDlg::RazbivkaBtnClick()
{
    TFindCrossDlg dialog(&Pipeline, this);
    if (dialog.exec() != ModalResultOk)
        return;
    CVector3D point;
    dialog.GetCrossingPoint(point);
    EditX->SetValue(point.x);
    EditY->SetValue(point.y);
    EditZ->SetValue(point.z);
}

void TNewAreaDlg::OKBtnClick()
{
    if (!EditNAU->CheckValue(true, nullptr) || !EditKOU->CheckValue(true, nullptr))
        return;
    for (TFloatEdit* edit : {EditX, EditY, EditZ})
        if (!edit->CheckValue(true, nullptr))
            return;
    Vector = CVector3D(EditX->GetValue(), EditY->GetValue(), EditZ->GetValue());
    const std::int32_t start = EditNAU->GetValue(), end = EditKOU->GetValue();
    char text[160];
    if (!cbBreak->isHidden() && cbBreak->isChecked()) {
        // Only typed increments can be all zero: typed coordinates are a
        // place, the global origin among them, and the base point's own
        // coordinates start the run at the base point.
        const bool coordinates = BaseSection != nullptr && cbCoord->isChecked();
        if (BaseSection != nullptr && !coordinates && Vector.x == 0.0f && Vector.y == 0.0f && Vector.z == 0.0f) {
            ShowAppMessage("Все приращения нулевые", nullptr, mbOk | mbIconWarning);
            return;
        }
        // A run with a break needs two node numbers that no run uses yet. If start 10 is taken and
        // end 20 is free, the message names 10 and the dialog stays open.
        const bool atStart = Pipeline.NodeHasRuns(start) != 0, atEnd = Pipeline.NodeHasRuns(end) != 0;
        if (atStart && atEnd) {
            std::snprintf(text, sizeof text, "Узлы %d и %d существуют!", start, end);
            ShowAppMessage(text, nullptr, mbOk | mbIconWarning);
            return;
        }
        if (atStart || atEnd) {
            std::snprintf(text, sizeof text, "Узел %d существует!", atStart ? start : end);
            ShowAppMessage(text, nullptr, mbOk | mbIconWarning);
            return;
        }
        // Turns the place into increments: with the base at (1000, 0, 500), typed coordinates
        // (1500, 0, 500) become (500, 0, 0).
        if (coordinates)
            Vector = Vector - BaseSection->Coordinates;
    }
    // Only a warning: a second run between the same nodes is accepted once the message is closed.
    if (Pipeline.FindRunBetween(start, end) != nullptr) {
        std::snprintf(text, sizeof text, "Предупреждение!\n\nУчасток %d-%d уже существует!", start, end);
        ShowAppMessage(text, nullptr, mbOk | mbIconWarning);
    }
    done(ModalResultOk);
}

bool ExecuteNewAreaDlg(TNewAreaDlgData& data, QWidget* owner)
{
    if (data.Pipeline == nullptr)
        return false;
    TNewAreaDlg dialog(*data.Pipeline, data.BaseSection, owner);
    dialog.EditNAU->SetValue(data.EditNAU);
    dialog.EditKOU->SetValue(data.EditKOU);
    // An index outside the list, such as -1 or 4 with 3 runs, keeps the last run that the
    // constructor selected.
    if (data.SEBox >= 0 && data.SEBox < dialog.SEBox->GetCount())
        dialog.SEBox->SetItemIndex(data.SEBox);
    if (data.BaseSection != nullptr && data.cbBreak)
        dialog.cbBreak->setChecked(true);
    // Comes after the preset, so the caller can fix the choice: a disabled box keeps its check
    // mark, but the user can't change it.
    if (!data.cbBreakEnabled)
        dialog.cbBreak->setEnabled(false);
    if (dialog.exec() != ModalResultOk)
        return false;
    data.EditNAU = dialog.EditNAU->GetValue();
    data.EditKOU = dialog.EditKOU->GetValue();
    data.SEBox = dialog.SEBox->GetItemIndex();
    data.cbBreak = dialog.IsBreak();
    data.cbCoord = dialog.cbCoord->isChecked();
    // With a break from a base section these are increments even when cbCoord comes back checked,
    // as OKBtnClick has already taken off the base point.
    data.EditX = dialog.Vector.x;
    data.EditY = dialog.Vector.y;
    data.EditZ = dialog.Vector.z;
    return true;
}
