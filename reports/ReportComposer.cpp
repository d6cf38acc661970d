// The composer's side of the summary-tables window: tables moved between
// the lists with their choice dialogs, and the job run that produces the
// document.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QScreen>
#include <cstring>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "ColumnDialog.h"
#include "Cp1251.h"
#include "OfficeOutput.h"
#include "PathNames.h"
#include "ReportRun.h"
#include "SolverListing.h"
#include "SummaryTables.h"
#include "TwoListDrag.h"
#include "TextTools.h"
#include "FloatEdit.h"
#include "MlnListBox.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "ReportDialog.h"
#include "ReportDlg.h"
#include "ReportItems.h"
#include "ReportJobWriter.h"
#include "ResFreq.h"
#include "ResSeism.h"
#include "ResStac.h"
#include "ResVibr.h"
#include "ResultGlobals.h"
#include "Section.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "ShellServices.h"
#include "SmallDialogs.h"
#include "StageTables.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {
// Tells ChooseStages which results to read, which items to offer and which controls to show.
// SeismicStressMember alone switches it from the static to the seismic results.
enum TStageMember {
    StressMember,
    SeismicStressMember,
    TeeStressMember,
    ReducerStressMember,
    CompensatorMember,
    DisplacementMember,
    ForceMember,
};

// The row's index is what an item keeps in Marker, so the order of these texts is part of the
// stored choice. A caller that passes a count of 3 leaves out the last row.
const char* const SectionsFour[] = {"Во всех сечениях без печати маркеров", "Во всех сечениях с печатью маркеров",
                                    "В маркированных сечениях", "В маркированных сечениях и отводах"};
const char* const NodesThree[] = {"Во всех узлах без печати маркеров", "Во всех узлах с печатью маркеров",
                                  "В маркированных узлах"};

// An index outside the list selects row 0, so a Marker kept from a longer list doesn't leave the
// box without a selection. With count 3, index 3 becomes 0.
void FillOut(QComboBox* box, const char* const* texts, int count, int index)
{
    box->clear();
    for (int i = 0; i < count; ++i)
        box->addItem(ToQString(texts[i]));
    box->setCurrentIndex(index >= 0 && index < count ? index : 0);
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A static result item's caption; empty when the results have none for it.
std::string StaticCaption(TStaticItemKind kind, std::int32_t item)
{
    char buffer[ItemNameSize] = "";
    const TResultSelector selector{0, item, -1, 0};
    const char* caption = nullptr;
    // A text error while naming an item is turned into an empty caption. ChooseStages leaves such
    // items out, so one unnamed item doesn't stop the dialog.
    try {
        switch (kind) {
        case ForceItems: caption = StaticResults->GetForceItemName(selector, buffer, false); break;
        case StressItems: caption = StaticResults->GetStressItemName(selector, buffer, false); break;
        default: caption = StaticResults->GetDisplacementItemName(selector, buffer, false); break;
        }
    } catch (const CTextError&) {
        caption = nullptr;
    }
    // The caption may point into the local buffer, so it is copied before the buffer goes.
    return caption != nullptr ? std::string(caption) : std::string();
}

// Works as StaticCaption does, and passes on whether the item is already in the report:
// ChooseStages gives true for the chosen items and false for the offered ones.
std::string SeismicCaption(std::int32_t item, bool stored)
{
    char buffer[ItemNameSize] = "";
    const TResultSelector selector{0, item, -1, 0};
    const char* caption = nullptr;
    try {
        caption = SeismicResults->GetStressItemName(selector, buffer, stored);
    } catch (const CTextError&) {
        caption = nullptr;
    }
    return caption != nullptr ? std::string(caption) : std::string();
}

// The index is checked on both sides, and -1 marks a stage without a code. The stress filters
// refuse -1 explicitly where a plain inequality would let it through.
std::int32_t StageCode(const std::vector<std::int32_t>& stages, std::int32_t stage)
{
    return stage >= 0 && stage < static_cast<std::int32_t>(stages.size()) ? stages[static_cast<std::size_t>(stage)] : -1;
}

// Declared ahead because ConnectComposer uses it before its definition further down.
void StoreReportFont(const std::string& face, int points, int pixelsPerInch);

void Balloon(const char* text)
{
    GetShellServices().ShowTrayBalloon(text, "КЕСТРУН", BalloonWarning);
}
} // namespace

// Connects the window's controls to the composer. It is meant to run once per window: a second
// call would add the connections again, and one click would then act twice.
void TReportDlg::ConnectComposer()
{
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(lbSource, &QListWidget::itemDoubleClicked, this, [this] { AddBtnClick(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
    connect(DelAllBtn, &QPushButton::clicked, this, [this] { DelAllBtnClick(); });
    connect(SelectBtn, &QPushButton::clicked, this, [this] { lbTargetDblClick(); });
    connect(lbTarget, &QListWidget::itemDoubleClicked, this, [this] { lbTargetDblClick(); });
    connect(lbTarget, &QListWidget::itemClicked, this, [this] { lbTargetClick(); });
    connect(ApplySetBtn, &QPushButton::clicked, this, [this] { ApplySetBtnClick(); });
    connect(ViewBtn, &QPushButton::clicked, this, [this] { ViewBtnClick(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    connect(cbSize, &QComboBox::currentTextChanged, this, [this] { cbSizeChange(); });
    // A size of 0 points tells StoreReportFont to leave the height alone, so only the face changes
    // here and the 96 has no effect.
    connect(cbFont, &QFontComboBox::currentFontChanged, this,
            [this](const QFont& font) { StoreReportFont(FromQString(font.family()), 0, 96); });
    // An item view gets its mouse and drop events on the viewport, so the filter that leads them
    // to eventFilter is installed there and not on the list itself.
    for (TMlnListBox* list : {lbSource, lbTarget}) {
        list->setDragEnabled(true);
        list->setAcceptDrops(true);
        list->viewport()->setAcceptDrops(true);
        list->setDragDropMode(QAbstractItemView::DragDrop);
        list->viewport()->installEventFilter(this);
    }
    cbSize->installEventFilter(this);
}

// Shows a notice that fits the kind of result when no section is selected. Callers use the false
// result to give up the table, so it must not be called merely to look.
bool TReportDlg::NeedsSection(int kind) const
{
    const bool selected = Document != nullptr && Document->GetCurrentSection() != nullptr;
    if (selected)
        return true;
    if (kind == 208 || kind == 209)
        Balloon("Для вывода результатов сейсмического расчёта необходимо выбрать сечение указателем!");
    else if (kind == 210)
        Balloon("Для вывода результатов вибрационного расчёта необходимо выбрать сечение указателем!");
    else
        Balloon("Для вывода результатов динамического расчёта необходимо выбрать сечение указателем!");
    return false;
}

// Runs the stage dialog for one item. The member sets the caption and the result list, the item's
// present choice fills the controls, and on OK the controls are copied back. On cancel or without
// results it returns false and the item is unchanged.
bool TReportDlg::ChooseStages(TReportItem& item, int member)
{
    const bool seismic = member == SeismicStressMember;
    // Only the result set that will be read is required: the seismic member doesn't need the
    // static results.
    if (seismic ? SeismicResults == nullptr : StaticResults == nullptr)
        return false;
    TSTDisplDlg dialog(this);
    const char* caption = "Напряжения";
    TStaticItemKind kind = StressItems;
    switch (member) {
    case StressMember:
        caption = item.Kind == 16 ? "Напряжения в изоляции ППУ + ПЭ" : item.Kind == 15 ? "Напряжения в изоляции" : "Напряжения";
        break;
    case TeeStressMember: caption = "Напряжения в тройниках"; break;
    case ReducerStressMember: caption = "Напряжения в переходах"; break;
    case CompensatorMember:
        caption = "Взаимные перемещения торцов компенсаторов";
        kind = DisplacementItems;
        break;
    case DisplacementMember:
        caption = "Перемещения по этапам";
        kind = DisplacementItems;
        break;
    case ForceMember:
        caption = "Усилия по этапам";
        kind = ForceItems;
        break;
    default: break;
    }
    dialog.setWindowTitle(ToQString(caption));
    // Which items the member offers.
    const auto passes = [&](std::int32_t i) {
        if (seismic)
            return true;
        // Items and stages are numbered separately, so the item index is translated before a stage
        // code is looked up.
        const std::int32_t stage = StaticResults->ItemToStage(kind, i);
        switch (member) {
        case StressMember: {
            const std::int32_t code = StageCode(StaticResults->StressStages, stage);
            // The item's kind divides the stress items: 16 takes the coating codes, 15 the
            // insulation codes, and the other kinds whatever is not a coating code.
            if (item.Kind == 16)
                return IsCoatingStressCode(code);
            if (item.Kind == 15)
                return IsInsulationStressCode(code);
            return code >= 0 && !IsCoatingStressCode(code);
        }
        case TeeStressMember: {
            const std::int32_t code = StageCode(StaticResults->StressStages, stage);
            return code >= 0 && !IsCoatingStressCode(code);
        }
        // An item whose stage has no code yields -1 here and is still offered; only code 6 is left
        // out.
        case CompensatorMember: return StageCode(StaticResults->DisplacementStages, stage) != 6;
        default: return true;
        }
    };
    const auto captionOf = [&](std::int32_t i, bool stored) {
        return seismic ? SeismicCaption(i, stored) : StaticCaption(kind, i);
    };
    // Seismic items are counted directly by their stress stages; static ones by the kind chosen
    // above.
    const std::int32_t count = seismic ? static_cast<std::int32_t>(SeismicResults->StressStages.size()) : StaticResults->ItemCount(kind);
    // The chosen items go in first and in the item's own order, which need not be ascending:
    // Stages {3, 1} show as 3, then 1. An index beyond the present results, or one without a
    // caption, is dropped.
    for (std::int32_t stage : item.Stages) {
        const std::string text = stage >= 0 && stage < count ? captionOf(stage, true) : std::string();
        if (!text.empty())
            dialog.AddEntry(dialog.lbTarget, text.c_str(), stage);
    }
    for (std::int32_t i = 0; i < count; ++i) {
        // An item already on the chosen side is not offered a second time.
        if (Contains(item.Stages, i) || !passes(i))
            continue;
        const std::string text = captionOf(i, false);
        if (!text.empty())
            dialog.AddEntry(dialog.lbSource, text.c_str(), i);
    }
    // For kinds 4 to 9 Marker and Prim are two separate marks shown as check boxes. For other
    // kinds Marker is a row index of the output box. The write-back below has to follow the same
    // division.
    const bool maxKinds = item.Kind >= 4 && item.Kind <= 9;
    dialog.gbDisplType->setHidden(member != DisplacementMember);
    dialog.cbMarker->setHidden(!maxKinds);
    dialog.cbPrim->setHidden(!maxKinds);
    // Null for items without axes or a displacement type; each use below tests it.
    auto* displ = dynamic_cast<TReportDisplItem*>(&item);
    if (maxKinds) {
        dialog.gbOut->setHidden(true);
        dialog.cbMarker->setChecked(item.Marker != 0);
        dialog.cbPrim->setChecked(item.Prim != 0);
    } else if (member == TeeStressMember) {
        FillOut(dialog.cbOut, NodesThree, 3, item.Marker);
    } else if (member == ReducerStressMember || member == CompensatorMember) {
        // Three rows only: the choice that adds elbows is not offered for reducers and
        // compensators.
        FillOut(dialog.cbOut, SectionsFour, 3, item.Marker);
    } else {
        FillOut(dialog.cbOut, SectionsFour, 4, item.Marker);
    }
    // The compensator's output box is filled but hidden, and its Marker is not written back after
    // OK.
    if (member == CompensatorMember)
        dialog.gbOut->setHidden(true);
    const bool axes = member == DisplacementMember || member == ForceMember;
    dialog.gbCS->setHidden(!axes);
    if (axes && displ != nullptr)
        dialog.cbCS->setCurrentIndex(displ->Lcs != 0 ? 1 : 0);
    // The item counts displacement types from 1 and the box from 0, so type 3 selects row 2. A
    // value outside 1 to 3 selects the first row.
    if (member == DisplacementMember && displ != nullptr)
        dialog.cbDisplType->setCurrentIndex(displ->DisplType >= 1 && displ->DisplType <= 3 ? displ->DisplType - 1 : 0);
    dialog.SelectFirst();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const std::vector<int> keys = dialog.ChosenKeys();
    // The keys are the item indexes given to AddEntry, so the dialog's order becomes the order in
    // Stages. An empty choice is accepted here.
    item.Stages.assign(keys.begin(), keys.end());
    if (maxKinds) {
        item.Marker = dialog.cbMarker->isChecked() ? 1 : 0;
        item.Prim = dialog.cbPrim->isChecked() ? 1 : 0;
    } else if (member != CompensatorMember) {
        // Compensators are excepted because their box was hidden; their Marker stays as it was.
        item.Marker = dialog.cbOut->currentIndex();
    }
    if (axes && displ != nullptr)
        displ->Lcs = dialog.cbCS->currentIndex() != 0 ? 1 : 0;
    if (member == DisplacementMember && displ != nullptr)
        displ->DisplType = dialog.cbDisplType->currentIndex() + 1;
    return true;
}

// Edits only the item's two marks. On cancel they keep their values, and the false result lets
// AddItem leave the table where it is.
bool TReportDlg::ChooseColumns(TReportItem& item)
{
    TColumnDlg dialog(this);
    dialog.cbMarker->setChecked(item.Marker != 0);
    dialog.cbPrim->setChecked(item.Prim != 0);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    item.Marker = dialog.cbMarker->isChecked() ? 1 : 0;
    item.Prim = dialog.cbPrim->isChecked() ? 1 : 0;
    return true;
}

namespace {
// Lines checked by their flags; on OK the flags take the marks.
bool CheckList(QWidget* owner, const char* caption, const std::vector<std::string>& lines, std::vector<std::uint8_t>& flags)
{
    TCheckListDlg dialog(owner);
    dialog.setWindowTitle(ToQString(caption));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Creating the entry with the list as its parent appends it, so row i of the list stays
        // line i when the marks are read back.
        auto* entry = new QListWidgetItem(ToQString(lines[i]), dialog.CheckListBox1);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        // The flags may be shorter than the lines, as on the first opening when they are empty;
        // lines without a flag start unchecked.
        entry->setCheckState(i < flags.size() && flags[i] != 0 ? Qt::Checked : Qt::Unchecked);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Done only after OK. From here on there is exactly one flag per line, which lets the callers
    // index the flags by line without a check.
    flags.assign(lines.size(), 0);
    for (std::size_t i = 0; i < lines.size(); ++i)
        flags[i] = dialog.CheckListBox1->item(static_cast<int>(i))->checkState() == Qt::Checked ? 1 : 0;
    return true;
}

template <class... Args> std::string Line(const char* format, Args... args)
{
    char text[128];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}
} // namespace

// Lets the user mark the pipe sizes to report. PipeFlags keeps the marks for the next opening, and
// ChosenPipeSortaments is rebuilt from them for MakeJobContext. With nothing marked the list is
// empty, yet the choice still counts as made.
bool TReportDlg::ChoosePipeSortaments()
{
    std::vector<std::string> lines;
    for (const PipeSortament& s : Sortaments.Pipes) {
        char text[128];
        // Shows a size of 219 by 6.5 as "219 x 6.5".
        std::snprintf(text, sizeof text, "%g x %g", static_cast<double>(s.Dh), static_cast<double>(s.S));
        lines.emplace_back(text);
    }
    if (!CheckList(this, "Cортаменты прямых D x S", lines, PipeFlags))
        return false;
    ChosenPipeSortaments.clear();
    // CheckList has just sized the flags to the lines, one for each sortament, so the indexes
    // match.
    for (std::size_t i = 0; i < Sortaments.Pipes.size(); ++i)
        if (PipeFlags[i] != 0)
            ChosenPipeSortaments.push_back(Sortaments.Pipes[i]);
    return true;
}

// Same scheme as for pipes, with its own flags and its own result list. The line begins with the
// bend radius, followed by diameter and wall.
bool TReportDlg::ChooseElbowSortaments()
{
    std::vector<std::string> lines;
    for (const ElbowSortament& s : Sortaments.Elbows) {
        char text[128];
        std::snprintf(text, sizeof text, "%g x %g x%g", static_cast<double>(s.R), static_cast<double>(s.Dh),
                      static_cast<double>(s.S));
        lines.emplace_back(text);
    }
    if (!CheckList(this, "Cортаменты гибов R x D x S", lines, ElbowFlags))
        return false;
    ChosenElbowSortaments.clear();
    for (std::size_t i = 0; i < Sortaments.Elbows.size(); ++i)
        if (ElbowFlags[i] != 0)
            ChosenElbowSortaments.push_back(Sortaments.Elbows[i]);
    return true;
}

// Same scheme again for tees. A line gives the main pipe's two sizes and then the branch's, so
// tees that differ only in the branch can be told apart.
bool TReportDlg::ChooseTeeSortaments()
{
    std::vector<std::string> lines;
    for (const TeeSortament& s : Sortaments.Tees) {
        char text[128];
        std::snprintf(text, sizeof text, "%g x %g, %g x %g", static_cast<double>(s.Dmag), static_cast<double>(s.Smag),
                      static_cast<double>(s.Dst), static_cast<double>(s.Sst));
        lines.emplace_back(text);
    }
    if (!CheckList(this, "Cортаменты тройников D x S, d x s", lines, TeeFlags))
        return false;
    ChosenTeeSortaments.clear();
    for (std::size_t i = 0; i < Sortaments.Tees.size(); ++i)
        if (TeeFlags[i] != 0)
            ChosenTeeSortaments.push_back(Sortaments.Tees[i]);
    return true;
}

// Chooses natural modes, and for kind 202 also a threshold. Both the list and, where it is asked,
// the threshold must be confirmed for a true result.
bool TReportDlg::ChooseModes(TReportItem& item)
{
    if (ModeResults == nullptr)
        return false;
    std::vector<std::string> lines;
    std::vector<std::uint8_t> flags;
    for (std::int32_t mode = 0; mode < ModeResults->GetModeCount(); ++mode) {
        char text[64];
        // Frequency 2.5 of the first mode shows as "  1. f =  2.500 Гц"; the padding keeps the
        // column aligned.
        std::snprintf(text, sizeof text, "%3d. f = %6.3f Гц", mode + 1, static_cast<double>(ModeResults->GetFrequency(mode)));
        lines.emplace_back(text);
        // Stages holds mode numbers counted from 1, while rows count from 0. Marking rows 0 and 2
        // stores {1, 3}.
        flags.push_back(Contains(item.Stages, mode + 1) ? 1 : 0);
    }
    if (!CheckList(this, "Выбор собственных частот", lines, flags))
        return false;
    item.Stages.clear();
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i] != 0)
            item.Stages.push_back(static_cast<std::int32_t>(i) + 1);
    // A list without modes would give an empty table, so it is refused; the item's earlier choice
    // has been cleared by then.
    if (item.Stages.empty())
        return false;
    if (item.Kind != 202)
        return true;
    TFloatValueDlg value(this);
    value.setWindowTitle(ToQString("Близость компонент к 1"));
    value.Edit->SetValue(FormEps);
    // Cancelling the second question undoes the modes too, so the item isn't left with half of its
    // choice.
    if (value.exec() != QDialog::Accepted) {
        item.Stages.clear();
        return false;
    }
    // Kept in the window, not in the item: the next opening starts from it and MakeJobContext
    // passes it to the job.
    FormEps = value.Edit->GetValue();
    return true;
}

// Fills one of the window's action lists, with actions numbered from 0 although their captions
// count from 1. Marking "Воздействие №2" stores 1. Cancelling keeps the old list; confirming with
// no marks empties it and returns false.
bool TReportDlg::ChooseActions(std::vector<std::int32_t>& actions)
{
    const std::int32_t count = Document != nullptr ? Document->SeismParamsList.GetCount() : 0;
    std::vector<std::string> lines;
    std::vector<std::uint8_t> flags;
    for (std::int32_t i = 0; i < count; ++i) {
        char text[64];
        std::snprintf(text, sizeof text, "Воздействие №%d", i + 1);
        lines.emplace_back(text);
        flags.push_back(Contains(actions, i) ? 1 : 0);
    }
    if (!CheckList(this, "Выбор воздействий", lines, flags))
        return false;
    actions.clear();
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i] != 0)
            actions.push_back(static_cast<std::int32_t>(i));
    return !actions.empty();
}

namespace {
// The type of each seismic action's source, in list order (0 none).
std::vector<int> ActionTypes(const TPipelineDoc* document)
{
    std::vector<int> types;
    if (document == nullptr)
        return types;
    // Each action adds an entry, with 0 when it has no source, so the position in the result
    // equals the action's index.
    for (const TSeismParams* action : document->SeismParamsList) {
        const TSeismAffect* source = action != nullptr ? GetSeismAffect(*document, action->ActionNumber) : nullptr;
        types.push_back(source != nullptr ? source->Kind : 0);
    }
    return types;
}
} // namespace

// Chooses seismic actions and axes for the force tables. The chosen keys replace the item's Stages
// in the dialog's order, and cancelling changes nothing.
bool TReportDlg::ChooseSeismicForceActions(TReportItem& item)
{
    const std::vector<int> types = ActionTypes(Document);
    const int count = static_cast<int>(types.size());
    TSTDisplDlg dialog(this);
    dialog.setWindowTitle(ToQString("Усилия по воздействиям"));
    for (int i = 0; i < count; ++i)
        dialog.AddEntry(Contains(item.Stages, i) ? dialog.lbTarget : dialog.lbSource,
                        SeismicActionCaption(i, types[static_cast<std::size_t>(i)]).c_str(), i);
    // The maximum over actions has the key just past the last action: with 3 actions the keys are
    // 0 to 2 and the maximum is 3. With a single action it would repeat that action, so it isn't
    // offered.
    if (item.Kind == 207 && count > 1)
        dialog.AddEntry(Contains(item.Stages, count) ? dialog.lbTarget : dialog.lbSource, "Максимум по воздействиям",
                        count);
    // For kind 208 the box is hidden but still filled, so the write to Marker below returns the
    // same value when it was within 0 to 3.
    dialog.gbOut->setHidden(item.Kind == 208);
    dialog.gbDisplType->setHidden(true);
    dialog.cbMarker->setHidden(true);
    dialog.cbPrim->setHidden(true);
    FillOut(dialog.cbOut, SectionsFour, 4, item.Marker);
    auto* seism = dynamic_cast<TReportSeismItem*>(&item);
    if (seism != nullptr)
        dialog.cbCS->setCurrentIndex(seism->Lcs != 0 ? 1 : 0);
    dialog.SelectFirst();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const std::vector<int> keys = dialog.ChosenKeys();
    item.Stages.assign(keys.begin(), keys.end());
    if (seism != nullptr)
        seism->Lcs = dialog.cbCS->currentIndex() != 0 ? 1 : 0;
    item.Marker = dialog.cbOut->currentIndex();
    return true;
}

bool TReportDlg::ChooseStressItems(TReportItem& item) { return ChooseStages(item, StressMember); }
bool TReportDlg::ChooseSeismicStressItems(TReportItem& item) { return ChooseStages(item, SeismicStressMember); }
bool TReportDlg::ChooseTeeStressItems(TReportItem& item) { return ChooseStages(item, TeeStressMember); }
bool TReportDlg::ChooseReducerStressItems(TReportItem& item) { return ChooseStages(item, ReducerStressMember); }
bool TReportDlg::ChooseCompensatorItems(TReportItem& item) { return ChooseStages(item, CompensatorMember); }
bool TReportDlg::ChooseDisplacementItems(TReportItem& item) { return ChooseStages(item, DisplacementMember); }
bool TReportDlg::ChooseForceItems(TReportItem& item) { return ChooseStages(item, ForceMember); }

// Opens the dialog or dialogs that belong to the item's kind. With reopen false the item is being
// added and a false result stops the move. With reopen true it is already in the report and is
// only being edited. Kinds without a dialog return true at once.
bool TReportDlg::ChooseItem(TReportItem& item, bool reopen)
{
    // The same stress table asks for stages in a static report and for columns in a seismic one;
    // other result types ask nothing.
    const auto stress = [&] {
        if (ResultType == 1)
            return ChooseStressItems(item);
        if (ResultType == 3)
            return ChooseColumns(item);
        return true;
    };
    switch (item.Kind) {
    case 4:
    case 5:
    case 6: return stress();
    case 7:
    case 8:
    case 9: {
        const bool chosen =
            item.Kind == 7 ? ChoosePipeSortaments() : item.Kind == 8 ? ChooseElbowSortaments() : ChooseTeeSortaments();
        // While adding, a cancelled size list ends the matter. On reopening, the stress dialog
        // still follows, so the stages can be edited without confirming the sizes again.
        if (!chosen && !reopen)
            return false;
        return stress();
    }
    case 11:
    case 12:
    case 13:
    case 30:
    case 36: return ChooseColumns(item);
    // This table is added even when its columns dialog is cancelled; the item then keeps its
    // present marks.
    case 38: return ChooseColumns(item) || !reopen;
    case 15:
    case 16: return ChooseStressItems(item);
    case 17: return ResultType == 1 ? ChooseStressItems(item) : ChooseSeismicStressItems(item);
    case 18: return ChooseTeeStressItems(item);
    case 20: return ChooseDisplacementItems(item);
    case 33: return ChooseCompensatorItems(item);
    case 34: return ChooseForceItems(item);
    case 35: return ChooseReducerStressItems(item);
    case 201: return ChooseModeShapes(item);
    case 202: return ChooseModeMaxima(item);
    case 203: return ChooseActions(AccelActions);
    case 205: return ChooseActions(MgsActions);
    case 206: return ChooseActions(MgsTeeActions);
    case 207: return ChooseSeismicForceActions(item);
    case 208: return NeedsSection(item.Kind) && ChooseSeismicForceActions(item);
    case 209:
    case 210:
    case 211: {
        auto* dva = dynamic_cast<TReportDVAItem*>(&item);
        // An item of another class is added without questions. Once in the report, kinds 210 and
        // 211 don't open their dialog again; only 209 does.
        if (dva == nullptr || (reopen && item.Kind != 209))
            return !reopen;
        if (!NeedsSection(item.Kind))
            return false;
        // On adding, kind 209 gets the dialog that also takes the action types. On reopening it
        // shares the plain one with 210 and 211.
        if (item.Kind == 209 && !reopen) {
            TSelectExDVADlg dialog(*dva, ActionTypes(Document), this);
            return dialog.exec() == QDialog::Accepted;
        }
        TSelectDVADlg dialog(*dva, this);
        return dialog.exec() == QDialog::Accepted;
    }
    default: return true;
    }
}

// Moves a table from the source list into the report after its questions are answered. A negative
// position, or one past the end, appends. Returns false when the table is not offered, its results
// are missing or a dialog was cancelled, and then neither list has changed.
bool TReportDlg::AddItem(TReportItem* item, int position)
{
    if (item == nullptr)
        return false;
    if (item->Kind == 205 || item->Kind == 206) {
        // The two margin tables combine static and seismic results, so both must exist, and the
        // seismic run must be the one for which uStaSei is 2.
        if (StaticResults == nullptr || SeismicResults == nullptr || Document == nullptr || Document->uStaSei != 2) {
            GetShellServices().ShowTrayBalloon("Для оценки по методу граничной сейсмостойкости необходимы результаты "
                                               "статического расчета и сейсмического расчета без учёта статики!",
                                               "КЕСТРУН", BalloonWarning);
            return false;
        }
    }
    int source = -1;
    for (int row = 0; row < lbSource->count(); ++row)
        if (ItemOf(lbSource, row) == item)
            source = row;
    // The questions come before takeItem, so a cancelled dialog leaves the row in the source list.
    if (source < 0 || !ChooseItem(*item, false))
        return false;
    // takeItem hands the entry over without deleting it, and the target list becomes its owner on
    // insertion. No step that can give up may stand between the two.
    QListWidgetItem* entry = lbSource->takeItem(source);
    if (position < 0 || position > lbTarget->count())
        lbTarget->addItem(entry);
    else
        lbTarget->insertItem(position, entry);
    // Selects the row that moved up into the gap, or the new last one. After row 4 of 5 is taken,
    // row 3 is selected, so repeated presses of the add button walk down the list.
    if (lbSource->count() > 0)
        lbSource->setCurrentRow(source < lbSource->count() ? source : lbSource->count() - 1);
    lbTarget->setCurrentItem(entry);
    UpdateAfterMove();
    const int k = item->Kind;
    // Making the entry current sends no itemClicked signal, so lbTargetClick doesn't run and the
    // button is set here.
    SelectBtn->setEnabled(k == 7 || k == 8 || k == 9 || k == 17 || k == 18 || k == 20 || k == 33 || k == 34 ||
                          (k >= 201 && k <= 209 && k != 204));
    return true;
}

// Sets the buttons that depend on whether either list is empty. It must follow each move between
// the lists; SelectBtn depends on the selected item and is set elsewhere.
void TReportDlg::UpdateAfterMove()
{
    AddBtn->setEnabled(lbSource->count() > 0);
    const bool chosen = lbTarget->count() > 0;
    for (QPushButton* button : {ViewBtn, SaveBtn, DeleteBtn, DelAllBtn, AddSetBtn})
        button->setEnabled(chosen);
}

void TReportDlg::AddBtnClick()
{
    AddItem(ItemOf(lbSource, lbSource->currentRow()), -1);
}

// Finds the first row whose Order is greater, so a returned table takes its catalogue place again.
// With orders 0, 2, 5 in the list, an item of order 3 goes to row 2. Without a greater order it
// goes to the end.
int TReportDlg::SourcePositionFor(const TReportItem& item) const
{
    for (int row = 0; row < lbSource->count(); ++row)
        if (const TReportItem* other = ItemOf(lbSource, row); other != nullptr && other->Order > item.Order)
            return row;
    return lbSource->count();
}

// Returns the selected table to the source list. The report item is separate from the list entry
// and keeps the choices made for it, so adding it again starts from them.
void TReportDlg::DeleteBtnClick()
{
    const int row = lbTarget->currentRow();
    const TReportItem* item = ItemOf(lbTarget, row);
    if (item == nullptr)
        return;
    QListWidgetItem* entry = lbTarget->takeItem(row);
    lbSource->insertItem(SourcePositionFor(*item), entry);
    // The selection stays at the same row, or moves to the new last row when the last one was
    // removed.
    if (lbTarget->count() > 0)
        lbTarget->setCurrentRow(row < lbTarget->count() ? row : lbTarget->count() - 1);
    UpdateAfterMove();
}

void TReportDlg::DelAllBtnClick()
{
    // Tables go back one at a time through DeleteBtnClick, so each lands at its own place in the
    // source list.
    while (lbTarget->count() > 0) {
        lbTarget->setCurrentRow(0);
        DeleteBtnClick();
    }
    // With an already empty report the loop doesn't run, and this call alone refreshes the
    // buttons.
    UpdateAfterMove();
}

// Reopens the dialogs of a table already in the report. The result is not needed: the table stays
// whether they are confirmed or cancelled.
void TReportDlg::lbTargetDblClick()
{
    TReportItem* item = ItemOf(lbTarget, lbTarget->currentRow());
    if (item == nullptr)
        return;
    ChooseItem(*item, true);
}

// Without an item under the selection the three buttons that act on it are switched off. Otherwise
// only SelectBtn is set, by whether the kind is one of those listed.
void TReportDlg::lbTargetClick()
{
    const TReportItem* item = ItemOf(lbTarget, lbTarget->currentRow());
    if (item == nullptr) {
        for (QPushButton* button : {SelectBtn, DeleteBtn, DelAllBtn})
            button->setEnabled(false);
        return;
    }
    const int k = item->Kind;
    SelectBtn->setEnabled((k >= 4 && k <= 9) || k == 13 || k == 17 || k == 18 || k == 20 || k == 33 || k == 34 ||
                          (k >= 201 && k <= 209 && k != 204));
}

void TReportDlg::ApplySetBtnClick()
{
    const int index = cbSet->currentIndex();
    // Row 0 of the box stands for no set, so row 1 is TableSets[0].
    if (index <= 0 || index > static_cast<int>(TableSets.size()))
        return;
    // Copied, so the set stays whole while AddItem opens dialogs.
    const TTableSet set = TableSets[static_cast<std::size_t>(index - 1)];
    // The set replaces the report, it isn't added to it. Emptying first also brings its tables
    // back to the source list, where the loop below looks for them.
    DelAllBtnClick();
    // Tables are added in the set's order. A kind that this model doesn't offer is passed over,
    // and a cancelled dialog skips only that table.
    for (std::int32_t kind : set.Items)
        for (int row = 0; row < lbSource->count(); ++row)
            if (TReportItem* item = ItemOf(lbSource, row); item != nullptr && item->Kind == kind) {
                AddItem(item, -1);
                // The move has changed the rows, so the search must end here; the next kind starts
                // again from row 0.
                break;
            }
    UpdateAfterMove();
}

// Ends a drag over the report list: a row from the same list is reordered, and one from the source
// list is added with its usual questions.
void TReportDlg::DropOnTarget(const QListWidget* from, int row)
{
    const int last = lbTarget->count() - 1;
    // A row outside the list becomes the last index. For an empty report that is -1, which AddItem
    // takes as an append.
    int at = row >= 0 && row <= last ? row : last;
    if (from == lbTarget) {
        const int current = lbTarget->currentRow();
        // The entry is taken out first, so "at" is its final index: moving A in A B C D to row 2
        // gives B C A D.
        if (current >= 0 && at >= 0 && current != at)
            lbTarget->insertItem(at, lbTarget->takeItem(current));
    } else if (from == lbSource) {
        AddItem(ItemOf(lbSource, lbSource->currentRow()), at < 0 ? -1 : at);
    }
    // Reached after a cancelled addition too, so the row is checked against the present count.
    if (lbTarget->count() > 0)
        lbTarget->setCurrentRow(at >= 0 && at < lbTarget->count() ? at : lbTarget->count() - 1);
    // The remembered drop row is cleared before the repaint.
    DropIndex = -1;
    lbTarget->viewport()->update();
}

namespace {
// The face name and the height of the program's report font record.
void StoreReportFont(const std::string& face, int points, int pixelsPerInch)
{
    // A record of any other length is replaced by a zeroed one of the right size, so the writes at
    // fixed offsets below have their place. The face field ends at byte 60, which must fit in
    // ReportFontSize.
    if (ReportFont.size() != ReportFontSize)
        ReportFont.assign(ReportFontSize, 0);
    if (points > 0) {
        // -MulDiv(size, pixels per inch, 72), rounded half away from zero.
        const std::int32_t height = -static_cast<std::int32_t>((points * pixelsPerInch + 36) / 72);
        // 10 points at 96 pixels per inch give (960 + 36) / 72 = 13, stored as -13 in the record's
        // first bytes.
        std::memcpy(ReportFont.data(), &height, sizeof height);
    }
    if (!face.empty()) {
        // The whole 32-byte field is cleared first, so no tail of a longer earlier name remains.
        // At most 31 bytes are then copied, which leaves a closing zero.
        std::memset(ReportFont.data() + 28, 0, 32);
        std::memcpy(ReportFont.data() + 28, face.data(), std::min<std::size_t>(face.size(), 31));
    }
}

// Uses the window's own screen, then the primary one, rounded to a whole number; without a screen
// it takes 96.
int ScreenPixelsPerInch(const QWidget* widget)
{
    const QScreen* screen = widget->screen() != nullptr ? widget->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchY() + 0.5) : 96;
}
} // namespace

// Runs on each change of the text, including half-typed ones. Text that is not a whole number from
// 1 to 16, such as "10.5" or an empty box, leaves the stored font and the sample as they were.
void TReportDlg::cbSizeChange()
{
    bool ok = false;
    const int size = cbSize->currentText().toInt(&ok);
    if (!ok || size <= 0 || size > 16)
        return;
    StoreReportFont(std::string(), size, ScreenPixelsPerInch(this));
    UpdateSample();
}

// Sorts watched events by their source: keys of the size box, drag events of the two lists, and
// the rest for the base class. Returning true swallows the event.
bool TReportDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cbSize && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only digits, "." and backspace reach the size.
        if (key->key() == Qt::Key_Backspace || text.isEmpty())
            return false;
        return !(text.size() == 1 && (text[0].isDigit() || text[0] == QLatin1Char('.')));
    }
    const bool onTarget = watched == lbTarget->viewport();
    const bool onSource = watched == lbSource->viewport();
    if (!onTarget && !onSource)
        return THelpForm::eventFilter(watched, event);
    // The helper is built anew for each event, so what must last through a drag is kept in
    // DropIndex and passed by address.
    const TTwoListDrag drag{lbSource, lbTarget, &DropIndex, [this] { DeleteBtnClick(); },
                            [this](QListWidget* from, int row) { DropOnTarget(from, row); }};
    return drag.Filter(event, onSource);
}

// Gathers the window's settings, the model's facts and the earlier choices into one record. It
// changes nothing in the window, and the paths and section data still have to be completed by
// PrepareReportJob.
TReportJobContext TReportDlg::MakeJobContext(const std::string& output) const
{
    TReportJobContext job;
    job.OutName = output;
    job.ResultType = ResultType;
    // The sense is reversed: splitting into pages means the height is not endless.
    job.EndlessHeight = cbSplitPage->isChecked() ? 0 : 1;
    job.WritePaper = true;
    job.PaperOrient = OrientLandscape->isChecked() ? 1 : 0;
    // The paper's code is kept as the row's data; -1 means that no paper is selected.
    job.PaperCode = cbPaperName->currentIndex() >= 0 ? cbPaperName->currentData().toInt() : -1;
    job.FontName = FromQString(cbFont->currentFont().family());
    bool ok = false;
    const int size = cbSize->currentText().toInt(&ok);
    // A refused size leaves the last one the sample took.
    const int sample = FontLabel->font().pointSize();
    // Takes the typed size if it is from 1 to 16, then the sample's, then 10. With "20" typed and
    // a sample of 12 the job gets 12.
    job.FontSize = ok && size > 0 && size <= 16 ? size : sample > 0 && sample <= 16 ? sample : 10;
    if (Document != nullptr)
        FillJobModelFacts(job, *Document);
    // A maximum over conditions needs at least two of them; for vibration the frequencies are
    // counted in the same way.
    if (ResultType == 3 && SeismicResults != nullptr)
        job.MaxCondition = SeismicResults->StressStages.size() > 1;
    if (ResultType == 4 && VibrationResults != nullptr)
        job.MaxCondition = VibrationResults->FrequencyCount >= 2;
    // Requires stage 1 among the static support loads, not merely that static results exist.
    job.WithStaticsAvailable =
        StaticResults != nullptr && Contains(StaticResults->SupportLoadStages, 1);
    job.PipeSortaments = ChosenPipeSortaments;
    job.ElbowSortaments = ChosenElbowSortaments;
    job.TeeSortaments = ChosenTeeSortaments;
    job.FormEps = FormEps;
    job.AccelActions = AccelActions;
    job.MgsActions = MgsActions;
    job.MgsTeeActions = MgsTeeActions;
    return job;
}

// Writes the job file, runs the report program on it and shows its messages. True means that the
// program ran to its end, not that the document exists; both callers test the file as well.
// Stopping it or failing to prepare the job gives false.
bool TReportDlg::WriteJobAndRun(const std::string& output)
{
    if (Document == nullptr)
        return false;
    std::string folder;
    if (!EnsureReportsFolder(folder))
        return false;
    // The order matters: the context is built from the window, then completed by PrepareReportJob,
    // and only then is it used to write records.
    TReportJobContext job = MakeJobContext(output);
    if (!PrepareReportJob(*Document, folder, output, job))
        return false;
    // The name is appended directly, so the folder must end with a separator. The file has a fixed
    // name and each run overwrites it.
    const std::string jobPath = folder + "report.cfg";
    // Collected over the written items and read once afterwards, so the user gets one notice and
    // not one per table.
    std::string nouns;
    {
        std::FILE* file = std::fopen(Cp1251ToUtf8(jobPath).c_str(), "wb");
        if (file == nullptr) {
            std::string text;
            FormatToString(text, "Не удалось создать файл %s", jobPath.c_str());
            GetShellServices().ShowAppMessage(text.c_str(), nullptr, MB_OK | MB_ICONERROR);
            return false;
        }
        try {
            // The header comes first, then the tables in the order of the report list.
            WriteReportJobHeader(file, job, false);
            for (int row = 0; row < lbTarget->count(); ++row) {
                const TReportItem* item = ItemOf(lbTarget, row);
                if (item == nullptr)
                    continue;
                const int k = item->Kind;
                // A table of the selected section without one is left out after its notice.
                if ((k == 208 || k == 209 || k == 210 || k == 211) && !job.HasSection) {
                    NeedsSection(k);
                    continue;
                }
                WriteReportItemRecords(file, *item, job, nouns);
            }
        } catch (const CTextError&) {
            // The file is closed before the error goes on to the caller, who can't reach the
            // handle.
            std::fclose(file);
            throw;
        }
        // Closed before the program starts, so that the buffered records are on disk when it reads
        // them.
        std::fclose(file);
    }
    if (const std::string notice = WithStaticsNotice(nouns); !notice.empty())
        GetShellServices().ShowTrayBalloon(notice.c_str(), nullptr, BalloonWarning);

    // Esc or the window's button offers to stop the program.
    QProgressDialog progress(ToQString("Формирование сводных таблиц..."), ToQString("Прервать"), 0, 0, this);
    progress.setWindowTitle(ToQString("Сводные таблицы"));
    progress.setMinimumDuration(500);
    progress.setWindowModality(Qt::WindowModal);
    // Called while the program runs; true asks to stop it. Events are handled first, so the window
    // stays alive and a press of the cancel button is noticed.
    const auto poll = [&] {
        QApplication::processEvents();
        // When set, StopQuery decides alone and the question below isn't asked.
        if (StopQuery)
            return StopQuery();
        if (!progress.wasCanceled())
            return false;
        if (GetShellServices().ShowAppMessage("Прервать формирование сводных таблиц?", "Сводные таблицы",
                                              MB_YESNO | MB_ICONQUESTION) == IDYES)
            return true;
        // After a "no" the cancelled state is cleared; otherwise the next poll would ask the same
        // question again.
        progress.reset();
        return false;
    };
    // An empty ProgramFolder means the default place.
    const TReportRunResult run =
        RunReportProgram(ProgramFolder.empty() ? TReportRunPorts::DefaultProgramFolder() : ProgramFolder, jobPath, poll);
    progress.reset();
    if (run.Outcome != TReportRunOutcome::Finished)
        return false;
    // The log is loaded into the message window before the issues are counted there.
    ShowFileInMessages(job.LogName, GetShellServices());
    // Exit code 1 leads to a balloon with the number of errors and warnings, for example "Имеются
    // ошибки (2)". The function still returns true, so a document produced with remarks can be
    // opened.
    if (run.ExitCode == 1) {
        int errors = 0, warnings = 0;
        CountMessageIssues(GetShellServices(), errors, warnings);
        std::string text;
        if (errors != 0 && warnings != 0)
            FormatToString(text, "Имеются ошибки (%d) и предупреждения (%d)", errors, warnings);
        else if (errors != 0)
            FormatToString(text, "Имеются ошибки (%d)", errors);
        else
            FormatToString(text, "Имеются предупреждения (%d)", warnings);
        GetShellServices().ShowTrayBalloon(text.c_str(), "Сводные таблицы", BalloonWarning);
    }
    return true;
}

namespace {
// The rows follow the viewer box, and ViewBtnClick selects the opening program by the same index,
// so the two must change together. An index outside the list gives html, as the default opener
// expects.
const char* ViewerExtension(int viewer)
{
    static const char* const extensions[] = {"html", "docx", "odt", "html", "xlsx", "ods"};
    return viewer >= 0 && viewer < 6 ? extensions[viewer] : "html";
}

bool FileExists(const std::string& path)
{
    // The error-code form doesn't throw: a path that can't be examined counts as absent, and so
    // does a folder.
    std::error_code error;
    return std::filesystem::is_regular_file(Cp1251ToUtf8(path), error);
}
} // namespace

// Produces the document in the reports folder under a new name and opens it in the selected
// viewer. The window closes as accepted whether or not the run succeeded.
void TReportDlg::ViewBtnClick()
{
    std::string folder;
    // Cleared first and set only once the file is found, so after a failure it doesn't point to an
    // earlier document.
    LastOutput.clear();
    if (!EnsureReportsFolder(folder))
        return;
    const int viewer = cbViewer->currentIndex();
    const std::string output = MakeUniqueFileName(folder.c_str(), "ST", ViewerExtension(viewer));
    // The choices are stored before the run, so they are kept even if it fails.
    ReportSettings.ReportViewer = viewer;
    ReportSettings.ReportPaperIndex = cbPaperName->currentIndex();
    ReportSettings.ReportOrientation = OrientLandscape->isChecked() ? 1 : 0;
    const int paper = cbPaperName->currentIndex();
    // Without a valid paper row the sizes are 0.
    const PaperInfo info = paper >= 0 && paper < static_cast<int>(Papers.size()) ? Papers[static_cast<std::size_t>(paper)].Info
                                                                                 : PaperInfo();
    // Hidden, not closed: WriteJobAndRun still reads the report list and the controls. The
    // dialog's result is set only after the run.
    hide();
    const bool ran = WriteJobAndRun(output);
    done(QDialog::Accepted);
    if (!ran || !FileExists(output))
        return;
    LastOutput = output;
    const bool landscape = ReportSettings.ReportOrientation == 1;
    // In landscape the sides change places: A4 of 2100 by 2970 gives width 2970 and height 2100.
    const int width = landscape ? info.Height : info.Width;
    const int height = landscape ? info.Width : info.Height;
    switch (viewer) {
    case 1: OpenWithWord(output, width, height, false); break;
    case 2: OpenWithOpenOffice(output, width, height, false); break;
    case 3: OpenWithBrowser(output); break;
    case 4: OpenWithExcel(output); break;
    case 5: OpenWithOpenOffice(output, 0, 0, false); break;
    default:
        // The built-in view is optional; without it the document is still produced and named in
        // LastOutput.
        if (HtmlViewer)
            HtmlViewer(output);
        break;
    }
}

// Saves the document under a name the user picks, leaving the window open. The run goes to a new
// file in the reports folder, which is then copied over the chosen one.
void TReportDlg::SaveBtnClick()
{
    FileDialogDescriptor descriptor;
    descriptor.Filter = "(*.htm) Файл сводных таблиц|*.html;*.htm|(*.*) Все файлы|*.*";
    descriptor.DefaultExtension = "htm";
    if (Document != nullptr)
        descriptor.InitialDir = Document->GetFolder();
    if (!GetShellServices().ExecuteSaveDialog(descriptor) || descriptor.FileName.empty())
        return;
    std::string folder;
    if (!EnsureReportsFolder(folder))
        return;
    // Myrden writes a new file that replaces the chosen one only when it
    // appeared, so that a failed run keeps the old document.
    const std::string chosen = descriptor.FileName;
    const std::size_t dot = chosen.find_last_of('.');
    const std::size_t slash = chosen.find_last_of("/\\");
    // A dot counts only after the last separator: "D:\v1.2\report" has no extension and gets htm,
    // while "D:\v1.2\report.html" gives html. The new file takes the same extension as the chosen
    // one.
    const std::string extension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? chosen.substr(dot + 1) : "htm";
    const std::string fresh = MakeUniqueFileName(folder.c_str(), "Save", extension.c_str());
    // Up to this point the chosen file hasn't been touched.
    if (!WriteJobAndRun(fresh) || !FileExists(fresh))
        return;
    // Each call clears its error code on success, so the copy's failure is
    // kept apart; the produced file stays in Reports when it could not be copied.
    std::error_code ignored;
    // A read-only file may refuse removal, so the owner's write permission is added first. When
    // there is no such file, the error is ignored.
    std::filesystem::permissions(Cp1251ToUtf8(chosen), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove(Cp1251ToUtf8(chosen), ignored);
    std::error_code error;
    // Without an overwrite option copy_file refuses an existing target, so the removal above has
    // to come first. Copying, unlike renaming, also works between drives.
    std::filesystem::copy_file(Cp1251ToUtf8(fresh), Cp1251ToUtf8(chosen), error);
    if (!error)
        std::filesystem::remove(Cp1251ToUtf8(fresh), ignored);
    if (error) {
        std::string text;
        FormatToString(text, "Не удалось записать файл %s", chosen.c_str());
        GetShellServices().ShowAppMessage(text.c_str(), nullptr, MB_OK | MB_ICONERROR);
    }
}
