/*
 * Runs three small dialogs that ask for a node number, a run or a crossing of axis lines. Each
 * Execute function builds its dialog, runs it and fills the caller's record only after OK, so a
 * cancel leaves the record alone. The OK handlers do the checking and close the dialog themselves,
 * which lets a refused input keep it open. The crossing dialog also keeps its last choices in a
 * static array, shared by all its instances, to offer them again next time.
 */
#include "NodeDialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdio>
#include <string>

#include "ComboBox98.h"
#include "CommandDialogs.h"
#include "ControlDialogs.h"
#include "DocumentDialogs.h"
#include "IntEdit.h"
#include "Pipeline.h"
#include "QtText.h"
#include "Razbivka.h"
#include "SelectBox.h"
#include "SuperElement.h"

namespace {
// Sets the caller's button members through the references, so it must run before they are
// connected. The accepting button gets the object name "OKBtn" whatever its caption, also where
// the member is FindBtn.
QHBoxLayout* AddButtons(QVBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel, const char* okText,
                        QWidget* owner)
{
    auto* row = new QHBoxLayout();
    ok = new QPushButton(ToQString(okText), owner);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    cancel = new QPushButton(ToQString("Отмена"), owner);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    return row;
}

TIntEdit* NodeEdit(QWidget* owner, const char* name)
{
    auto* edit = new TIntEdit(owner);
    edit->setObjectName(QString::fromLatin1(name));
    edit->MinValue = 1;
    edit->MaxValue = MaxNodeNumber;
    return edit;
}

// "Участок №%d (%d - %d)" of the run with that number; empty without one.
std::string RunItemText(const TPipeline& pipeline, int number)
{
    // TFindSEDlg::SEBoxChange reads the numbers back out of this text, so the format here and the
    // one in its sscanf must change together.
    const TSuperElement* run = pipeline.FindRun(number);
    if (run == nullptr)
        return {};
    char text[96];
    std::snprintf(text, sizeof text, "Участок №%d (%d - %d)", number, run->GetStartNode(), run->GetEndNode());
    return text;
}
} // namespace

TNumberDlg::TNumberDlg(const TPipeline* document, QWidget* owner) : QDialog(owner), Document(document)
{
    setWindowTitle(ToQString("Номер узла"));
    auto* layout = new QVBoxLayout(this);
    EditN = NodeEdit(this, "EditN");
    layout->addWidget(EditN);
    AddButtons(layout, OKBtn, CancelBtn, "OK", this);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResultCancel); });
    EditN->setFocus();
}

void TNumberDlg::OKBtnClick()
{
    if (!EditN->CheckValue(true, nullptr))
        return;
    // A number in use is not refused, only questioned: Yes accepts it, while another answer
    // returns to the open dialog. Without a document the question is skipped.
    if (Document != nullptr && Document->NodeHasRuns(EditN->GetValue()) != 0 &&
        ShowAppMessage("Узел с данным номером уже существует!\nПродолжить?", nullptr,
                       mbYesNo | mbIconWarning) != idYes)
        return;
    done(ModalResultOk);
}

TFindSEDlg::TFindSEDlg(const TPipeline& pipeline, QWidget* owner) : QDialog(owner), Pipeline(pipeline)
{
    setWindowTitle(ToQString("Поиск участка"));
    setWindowFlags(windowFlags() | Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    auto* nodes = new QHBoxLayout();
    EditNAU = NodeEdit(this, "EditNAU");
    EditKOU = NodeEdit(this, "EditKOU");
    nodes->addWidget(EditNAU);
    nodes->addWidget(EditKOU);
    layout->addLayout(nodes);
    SEBox = new TSelectBox(this);
    SEBox->setObjectName(QStringLiteral("SEBox"));
    SEBox->SetVirtual(true);
    SEBox->SetDisableItem(true);
    SEBox->SetDropDownCount(8);
    // Items count from 0 and runs from 1, so item 0 is run 1.
    SEBox->OnData = [this](const TSelectBox&, int index, std::string& data) {
        data = RunItemText(Pipeline, index + 1);
    };
    // Hidden runs keep their place in the list, so that the numbering holds, but are marked as
    // disabled.
    SEBox->OnDisableItem = [this](const TSelectBox&, int index) {
        const TSuperElement* run = Pipeline.FindRun(index + 1);
        return run == nullptr || !run->IsVisible();
    };
    SEBox->OnChange = [this](QObject&) { SEBoxChange(); };
    layout->addWidget(SEBox);
    AddButtons(layout, FindBtn, CancelBtn, "Найти ...", this);
    connect(FindBtn, &QPushButton::clicked, this, [this] { FindBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResultCancel); });

    SEBox->SetCount(Pipeline.GetRuns().GetCount());
    SEBox->SetItemIndex(0);
    // Fills the node edits from the first run. In a pipeline without runs there is no text to
    // read, and they stay as they are.
    SEBoxChange();
    // A tool window is not placed over its owner as a dialog is: without
    // this it opens in the screen's corner.
    adjustSize();
    // Needs the size that adjustSize() has just set. On an available area of 1920 x 1040 at the
    // origin, whose centre is (959, 519), a dialog of 300 x 200 is moved to (809, 419).
    if (const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TFindSEDlg::SEBoxChange()
{
    const int index = SEBox->GetItemIndex();
    if (index < 0)
        return;
    int number = 0, start = 0, end = 0;
    const std::string text = SEBox->GetEntryText(index);
    // "Участок №12 (5 - 9)" gives number 12 and nodes 5 and 9. An item without a run has an empty
    // text, reads fewer than three numbers and leaves the edits alone.
    if (std::sscanf(text.c_str(), "Участок №%d (%d - %d)", &number, &start, &end) != 3)
        return;
    const TSuperElement* run = Pipeline.FindRun(number);
    if (run != nullptr && run->IsVisible()) {
        EditNAU->SetValue(start);
        EditKOU->SetValue(end);
    } else {
        // A hidden run can't be chosen: the selection is cleared, and the edits keep their former
        // nodes.
        SEBox->SetItemIndex(-1);
    }
}

void TFindSEDlg::FindBtnClick()
{
    if (!EditNAU->CheckValue(true, nullptr) || !EditKOU->CheckValue(true, nullptr))
        return;
    const std::int32_t start = EditNAU->GetValue(), end = EditKOU->GetValue();
    // The search goes by the nodes in the edits, not by the selected item, so the user may type
    // over what the box has filled in.
    const TSuperElement* run = Pipeline.FindRunBetween(start, end);
    char text[128];
    if (run == nullptr) {
        std::snprintf(text, sizeof text, "Участок (%d - %d) не найден", start, end);
        ShowTrayBalloon(text, nullptr, 2);
        // An unknown run ends the dialog as a cancel, whereas a hidden one, below, leaves it open
        // for another choice.
        done(ModalResultCancel);
        return;
    }
    if (!run->IsVisible()) {
        std::snprintf(text, sizeof text, "Участок №%d (%d - %d) невидим", run->GetNumber(), start, end);
        ShowTrayBalloon(text, nullptr, 2);
        return;
    }
    done(ModalResultOk);
}

// Element 0 is the partition, elements 1 to 3 are the lines in cbX, cbY and cbZ. These are bare
// indices that may come from another pipeline, so they are checked against the current counts
// before use.
int TFindCrossDlg::RememberedIndices[4] = {0, 0, 0, 0};

TFindCrossDlg::TFindCrossDlg(const TPipeline* pipeline, QWidget* owner) : QDialog(owner), Pipeline(pipeline)
{
    setWindowTitle(ToQString("Пересечение координационных осей"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(ToQString("Координационные оси"), this);
    auto* inner = new QVBoxLayout(group);
    cbRazbivki = new TComboBox98(group);
    cbRazbivki->setObjectName(QStringLiteral("cbRazbivki"));
    cbRazbivki->SetStyle(csOwnerDrawFixed);
    cbRazbivki->SetDisableItem(true);
    inner->addWidget(cbRazbivki);
    auto* lines = new QHBoxLayout();
    QComboBox** boxes[] = {&cbX, &cbY, &cbZ};
    const char* names[] = {"cbX", "cbY", "cbZ"};
    for (int i = 0; i < 3; ++i) {
        *boxes[i] = new QComboBox(group);
        (*boxes[i])->setObjectName(QString::fromLatin1(names[i]));
        (*boxes[i])->setEditable(false);
        lines->addWidget(*boxes[i]);
    }
    inner->addLayout(lines);
    layout->addWidget(group);
    AddButtons(layout, FindBtn, CancelBtn, "ОК", this);
    connect(FindBtn, &QPushButton::clicked, this, [this] { FindBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResultCancel); });

    const int count = Pipeline != nullptr ? Pipeline->Razbivki.GetCount() : 0;
    cbRazbivki->setEnabled(count > 0);
    for (int i = 0; i < count; ++i) {
        const TRazbivka* grid = Pipeline->Razbivki.At(i);
        const char* name = grid->GetName();
        cbRazbivki->addItem(ToQString(name != nullptr ? name : ""));
        // A hidden partition is disabled rather than left out, because FillLines and
        // GetCrossingPoint use the item's index directly as the index in Razbivki.
        cbRazbivki->SetItemEnabled(i, grid->IsVisible());
    }
    const int remembered = RememberedIndices[0];
    // A remembered index 4 with only 3 partitions falls back to 0.
    cbRazbivki->SetItemIndex(remembered >= 0 && remembered < count ? remembered : 0);
    if (cbRazbivki->currentIndex() < 0 && count > 0)
        cbRazbivki->setCurrentIndex(0);
    FillLines();
    // activated fires only on the user's choice, not on setCurrentIndex, so the preselection above
    // does not overwrite the remembered partition.
    connect(cbRazbivki, qOverload<int>(&QComboBox::activated), this, [this] { cbRazbivkiChange(); });
}

void TFindCrossDlg::cbRazbivkiChange()
{
    // Stored at once, so the partition is remembered even if the dialog is then cancelled; the
    // line indices are stored only by FindBtnClick.
    RememberedIndices[0] = cbRazbivki->currentIndex();
    FillLines();
}

void TFindCrossDlg::FillLines()
{
    QComboBox* boxes[] = {cbX, cbY, cbZ};
    for (QComboBox* box : boxes)
        box->clear();
    const int index = cbRazbivki->currentIndex();
    const TRazbivka* grid = Pipeline != nullptr && index >= 0 ? Pipeline->Razbivki.At(index) : nullptr;
    // Same order as the boxes and as the arguments of GetPoint in GetCrossingPoint.
    const int axes[] = {RazbivkaLongAxis, RazbivkaCrossAxis, RazbivkaLevelAxis};
    for (int i = 0; i < 3; ++i) {
        const TRazbivkaAxis* set = grid != nullptr ? grid->GetAxisSet(axes[i]) : nullptr;
        const int marks = set != nullptr ? set->GetMarkCount() : 0;
        boxes[i]->setEnabled(marks > 0);
        for (int k = 0; k < marks; ++k) {
            char text[128];
            grid->FormatMark(axes[i], k, text, sizeof text);
            boxes[i]->addItem(ToQString(text));
        }
        const int remembered = RememberedIndices[i + 1];
        if (marks > 0)
            boxes[i]->setCurrentIndex(remembered >= 0 && remembered < marks ? remembered : 0);
    }
}

void TFindCrossDlg::FindBtnClick()
{
    RememberedIndices[0] = cbRazbivki->currentIndex();
    RememberedIndices[1] = cbX->currentIndex();
    RememberedIndices[2] = cbY->currentIndex();
    RememberedIndices[3] = cbZ->currentIndex();
    done(ModalResultOk);
}

void TFindCrossDlg::GetCrossingPoint(CVector3D& point) const
{
    const int index = cbRazbivki->currentIndex();
    const TRazbivka* grid = Pipeline != nullptr && index >= 0 ? Pipeline->Razbivki.At(index) : nullptr;
    // The caller's point keeps its value here, so it should hold something meaningful before the
    // call.
    if (grid == nullptr)
        return;
    // A direction without lines counts from its origin.
    const auto line = [](const QComboBox* box) { return box->currentIndex() < 0 ? 0 : box->currentIndex(); };
    point = grid->GetPoint(line(cbX), line(cbY), line(cbZ));
}

bool ExecuteNumberDlg(TNumberDlgData& data, QWidget* owner)
{
    TNumberDlg dialog(data.Document, owner);
    dialog.setWindowTitle(ToQString(data.Caption));
    dialog.HelpContext = data.HelpContext;
    dialog.EditN->SetValue(data.EditN);
    if (dialog.exec() != ModalResultOk)
        return false;
    data.EditN = dialog.EditN->GetValue();
    return true;
}

bool ExecuteFindSEDlg(TFindSEDlgData& data, QWidget* owner)
{
    if (data.Pipeline == nullptr)
        return false;
    TFindSEDlg dialog(*data.Pipeline, owner);
    if (dialog.exec() != ModalResultOk)
        return false;
    // Taken from the edits, which FindBtnClick has matched to an existing, visible run.
    data.EditNAU = dialog.EditNAU->GetValue();
    data.EditKOU = dialog.EditKOU->GetValue();
    return true;
}

bool ExecuteFindCrossDlg(TFindCrossDlgData& data, QWidget* owner)
{
    // A null pipeline is allowed here, unlike in ExecuteFindSEDlg: the boxes are then empty and
    // disabled, and OK returns true with data.Point unchanged.
    TFindCrossDlg dialog(data.Pipeline, owner);
    if (dialog.exec() != ModalResultOk)
        return false;
    dialog.GetCrossingPoint(data.Point);
    return true;
}
