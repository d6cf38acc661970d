/*
 * Keeps the list of seismic actions and makes new ones. Every way of making an action builds it
 * outside the document and ends in OfferNew, which opens the editor and lets the document own the
 * action only if the editor answers 1. Line i of the list stands for action number i + 1, and the
 * selection, the captions and the calls into the rules all depend on that match. A deletion
 * therefore rewrites the whole list, while a new action only adds a line at the end.
 */
#include "SeismAffectsDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "ActionTableDialog.h"
#include "ControlDialogs.h"
#include "ConverterRuns.h"
#include "DetailSortDlg.h"
#include "FloatEdit.h"
#include "FreqDialog.h"
#include "NormSpectra.h"
#include "PipelineDoc.h"
#include "QtText.h"
#include "SeismAffect.h"
#include "SeismAffectDialog.h"
#include "SeismAffectsRules.h"
#include "SeismParams.h"
#include "SpectrDialogs.h"

TSeismAffectsDlg::TSeismAffectsDlg(QWidget* owner, TPipelineDoc& document, TOpenProjectPort* projects)
    : TActionListDlg(owner, document, projects, TActionListKind::Seism)
{
    setWindowTitle(ToQString("Сейсмовоздействия"));
    setProperty("HelpContext", 100520);
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each menu item is bound to its handler here, with the tag, where there is one, fixed in the
    // lambda. The returned pointer is kept in a member, which NewBtnClick needs for the items it
    // enables and disables.
    const auto add = [this](const char* name, const char* caption, auto step) {
        QAction* item = PopupMenu1->addAction(ToQString(caption));
        item->setObjectName(ToQString(name));
        connect(item, &QAction::triggered, this, step);
        return item;
    };
    Spectr3Item = add("Spectr3Item", "Спектр ответов (проекции)", [this] { Spectr3ItemClick(); });
    Spectr1Item = add("Spectr1Item", "Спектр ответов (модуль)", [this] { Spectr1ItemClick(); });
    Spectr3DB = add("Spectr3DB", "Спектр ответов (проекции) из БД", [this] { SeismDBClick(0); });
    PopupMenu1->addSeparator();
    // The first letter is a Latin C, as the menu has always had it.
    Spectr3FromAcs = add("Spectr3FromAcs", "Cпектр (проекции) из акселерограммы", [this] { SpectrFromAcsClick(0); });
    Spectr1FromAcs = add("Spectr1FromAcs", "Спектр (модуль) из акселерограммы", [this] { SpectrFromAcsClick(1); });
    PopupMenu1->addSeparator();
    Acs3Item = add("Acs3Item", "Ответная акселерограмма (проекции)", [this] { Acs3ItemClick(); });
    Acs1Item = add("Acs1Item", "Ответная акселерограмма (модуль)", [this] { Acs1ItemClick(); });
    Acs3DB = add("Acs3DB", "Ответная акселерограмма (проекции) из БД", [this] { SeismDBClick(1); });
    PopupMenu1->addSeparator();
    SpectrSnip = add("SpectrSnip", "Спектр ответов по СНиП II-7-81*", [this] { SpectrSnipClick(0); });
    SpectSP = add("SpectSP", "Спектр ответов по СП 14.13330.2011", [this] { SpectrSnipClick(1); });
    SpectrNP = add("SpectrNP", "Спектр ответов по НП-031-01", [this] { SpectrNPClick(); });
    PopupMenu1->addSeparator();
    EnvelopeItem = add("EnvelopeItem", "Огибающая спектров", [this] { EnvelopeItemClick(); });
    CopyItem = add("CopyItem", "Копировать", [this] { CopyItemClick(); });
    connect(NewBtn, &QPushButton::clicked, this, [this] { NewBtnClick(); });
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });
    // The first line is both made current and selected, as the buttons depend on the selection.
    // The direct call after it also covers an empty list, where no selection signal comes and the
    // buttons would otherwise keep their initial state.
    if (ListBox1->count() > 0) {
        ListBox1->setCurrentRow(0);
        ListBox1->item(0)->setSelected(true);
    }
    ListBox1Click();
    ListBox1->setFocus();
}

// Walking the rows in order is what makes the numbers ascend: with rows 0 and 2 selected the
// answer is {1, 3}. No number appears twice, which DelButtonClick relies on when it subtracts the
// used actions from the size.
std::vector<int> TSeismAffectsDlg::SelectedNumbers() const
{
    std::vector<int> numbers;
    for (int i = 0; i < ListBox1->count(); ++i)
        if (ListBox1->item(i)->isSelected())
            numbers.push_back(i + 1);
    return numbers;
}

// Deletion works on one or more lines, editing on exactly one, so the two buttons are set apart:
// three selected lines leave DelBtn on and EditBtn off.
void TSeismAffectsDlg::ListBox1Click()
{
    const std::size_t selected = SelectedNumbers().size();
    DelBtn->setEnabled(selected >= 1);
    EditBtn->setEnabled(selected == 1);
}

// The two items that depend on the selection are brought up to date each time the menu opens,
// since nothing else in this class sets them. An envelope needs a suitable group of spectra, a
// copy exactly one line.
void TSeismAffectsDlg::NewBtnClick()
{
    const std::vector<int> selected = SelectedNumbers();
    EnvelopeItem->setEnabled(CanBuildSeismEnvelope(m_Document, selected));
    CopyItem->setEnabled(selected.size() == 1);
    PopupMenu1->popup(mapToGlobal(QPoint(NewBtn->x() + NewBtn->width(), NewBtn->y())));
}

// The flags are set after construction because the editor's constructor clears ForceModified. The
// editor works on the caller's action by reference, so on result 1 the changes are already in it.
int TSeismAffectsDlg::ExecuteSeismEditor(TSeismAffect& action, bool inUse, bool forceModified)
{
    TSeismAffectDlg editor(this, action, &m_Document);
    editor.InUse = inUse;
    editor.ForceModified = forceModified;
    editor.Converter = Converter;
    return editor.exec();
}

int TSeismAffectsDlg::ExecuteFreqDlg(TFreqDlg& dialog)
{
    return dialog.exec();
}

int TSeismAffectsDlg::ExecuteNormDlg(QDialog& dialog)
{
    return dialog.exec();
}

bool TSeismAffectsDlg::ChooseAccelerogram(std::string& path)
{
    return ChooseActionFile(this, false, path, m_Document.GetFolder());
}

// The index counts from 0 but the seismic parameters are looked up by number from 1, so index 2
// asks about action 3. An index without an action answers 0 and opens nothing.
int TSeismAffectsDlg::ExecuteEditor(int index)
{
    TSeismAffect* action = m_Document.SeismAffects.At(index);
    if (action == nullptr)
        return 0;
    return ExecuteSeismEditor(*action, FindSeismParams(m_Document, index + 1) != nullptr, false);
}

// The action is passed as not in use, since the document does not hold it yet. Any result but 1
// frees it on return, and that includes 2, the editor's answer when OK found nothing modified.
void TSeismAffectsDlg::OfferNew(std::unique_ptr<TSeismAffect> action, bool forceModified)
{
    if (ExecuteSeismEditor(*action, false, forceModified) != 1)
        return;
    // The kind is read before release(), which leaves the pointer null. The caption's number is
    // taken before the line is added: with 4 lines in the list the new action is number 5.
    const std::int32_t kind = action->Kind;
    m_Document.SeismAffects.Append(action.release());
    AddLine(SeismAffectCaption(kind, ListBox1->count() + 1));
    ListBox1->currentItem()->setSelected(true);
}

void TSeismAffectsDlg::NewByHand(int kind)
{
    OfferNew(std::make_unique<TSeismAffect>(kind));
}

// The captions carry the numbers, so after a deletion the lines below it change too: with 2 of 4
// deleted, the old 3 and 4 become 2 and 3. Clearing the list drops the selection, and the last
// call sets the buttons to match.
void TSeismAffectsDlg::RewriteLines()
{
    const std::vector<std::string> captions = SeismAffectCaptions(m_Document);
    ListBox1->clear();
    for (const std::string& caption : captions)
        ListBox1->addItem(ToQString(caption));
    ListBox1Click();
}

// Used actions are reported and left out, and the question covers the rest: with 5 selected and 2
// in use the balloon comes first, then the question about 3. If all are in use there is no
// question.
void TSeismAffectsDlg::DelButtonClick()
{
    const std::vector<int> selected = SelectedNumbers();
    if (selected.empty())
        return;
    const int used = CountSeismActionsInUse(m_Document, selected);
    if (used > 0)
        ShowTrayBalloon(SeismInUseText(used), nullptr, 2);
    const int unused = static_cast<int>(selected.size()) - used;
    if (unused == 0)
        return;
    if (ShowAppMessage(SeismDeleteQuestion(unused), nullptr, mbIconQuestion | mbYesNo) != idYes)
        return;
    // The whole selection can be passed, as the rule tests each number for use again and skips the
    // used ones.
    DeleteUnusedSeismActions(m_Document, selected);
    m_Document.SetModified(1);
    RewriteLines();
}

// The clone is a separate action, so edits in the editor do not reach the source, and cancelling
// simply drops the copy.
void TSeismAffectsDlg::CopyItemClick()
{
    const std::vector<int> selected = SelectedNumbers();
    const TSeismAffect* source = selected.size() == 1 ? GetSeismAffect(m_Document, selected.front()) : nullptr;
    if (source == nullptr)
        return;
    OfferNew(source->Clone());
}

// The pointers are only borrowed from the document for the length of the call. If no envelope
// results, the editor does not open.
void TSeismAffectsDlg::EnvelopeItemClick()
{
    std::vector<const TSeismAffect*> spectra;
    for (int n : SelectedNumbers())
        spectra.push_back(GetSeismAffect(m_Document, n));
    if (std::unique_ptr<TSeismAffect> envelope = MakeSpectrumEnvelope(spectra))
        OfferNew(std::move(envelope));
}

// The database action is read into a fresh object, so a failed read shows its error and discards
// it. OfferNew gets true here because OK without edits would otherwise count as nothing to store,
// and the action just read would be freed.
void TSeismAffectsDlg::SeismDBClick(int tag)
{
    if (tag != 0 && tag != 1)
        return;
    const int kind = tag == 0 ? SeismDbSpectra : SeismDbAccelerograms;
    TDetailSortRow row;
    if (!ChooseDetailSortRow(kind, DetailSortChoose, row))
        return;
    auto action = std::make_unique<TSeismAffect>();
    std::string error;
    if (!ReadSeismDbAction(kind, row, *action, error)) {
        ShowAppMessage(error.c_str(), nullptr, mbIconError);
        return;
    }
    OfferNew(std::move(action), true);
}

// The same tag goes to the dialog and to MakeSnipSpectrum, so the values entered and the spectrum
// built from them belong to the same norm. The result is by projections for both norms.
void TSeismAffectsDlg::SpectrSnipClick(int tag)
{
    if (tag != 0 && tag != 1)
        return;
    auto action = std::make_unique<TSeismAffect>(SeismSpectrumProjections);
    {
        TSpectrSnipDlg norm(this, tag);
        if (ExecuteNormDlg(norm) != QDialog::Accepted)
            return;
        const TSpectrNormValues v = norm.Values();
        MakeSnipSpectrum(*action, tag, v.Ball, v.Category, v.K1, v.K2, v.Kpsi, v.Ka);
    }
    OfferNew(std::move(action));
}

void TSeismAffectsDlg::SpectrNPClick()
{
    auto action = std::make_unique<TSeismAffect>(SeismSpectrumProjections);
    {
        TSpectrNpDlg norm(this);
        if (ExecuteNormDlg(norm) != QDialog::Accepted)
            return;
        const TSpectrNormValues v = norm.Values();
        MakeNpSpectrum(*action, v.Ball, v.Category, v.K1, v.Delta);
    }
    OfferNew(std::move(action));
}

// Makes a new spectrum where the editor's own command appends to an open one, so the tag, not an
// existing action, decides between projections and modulus. That one choice governs how the file
// is read, how the converter runs and which kind the action gets.
void TSeismAffectsDlg::SpectrFromAcsClick(int tag)
{
    if (tag != 0 && tag != 1)
        return;
    const bool projections = tag == 0;
    std::string path;
    if (!ChooseAccelerogram(path))
        return;
    std::vector<float> frequencies;
    float damping = 0.0f;
    float broadening = 0.0f;
    {
        TFreqDlg list(this);
        if (ExecuteFreqDlg(list) != 1)
            return;
        frequencies = FirstColumnValues(list.GetRows());
        damping = list.EditXS->GetValue();
        broadening = list.EditU->GetValue();
    }
    std::vector<TSeismPoint> records;
    if (!ReadAccelerogramFile(path.c_str(), projections, records)) {
        ShowAppMessage(FileOpenFailedText(path.c_str()).c_str(), nullptr, mbIconWarning);
        return;
    }
    std::vector<TSeismPoint> points;
    if (!RunConverterShown(
            [&] { return RunSpectrumFromAccelerogram(projections, records, frequencies, damping, broadening, Converter); },
            points))
        return;
    // The action is created only after the converter has succeeded, so none of the earlier returns
    // has anything to undo.
    auto action = std::make_unique<TSeismAffect>(projections ? SeismSpectrumProjections : SeismSpectrumModulus);
    action->Points = std::move(points);
    OfferNew(std::move(action));
}
