/*
 * Fills a panel of check boxes and buttons for what can be attached to the current pipeline
 * section, and carries out attaching, editing and removing. Update reads the document and sets the
 * state of the boxes and buttons; a double click on a box leads to attach or remove, a click on a
 * button to edit. Dialogs write into a working copy or are read after OK, so cancelling leaves the
 * model alone. An accepted change to an attachment then goes into the element and an undo record,
 * and Refresh marks results stale and redraws. A kind's number is also the index of its table row,
 * box and button.
 */
#include "SectionAttachments.h"

#include <QEvent>
#include <QGridLayout>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "AddStress.h"
#include "AddStressPage.h"
#include "ControlDialogs.h"
#include "Dyn.h"
#include "DynLib.h"
#include "DynLibDlg.h"
#include "DynPage.h"
#include "ElementAccess.h"
#include "Flanc.h"
#include "FlangePage.h"
#include "FrameDlg.h"
#include "Mass.h"
#include "ModalDialogs.h"
#include "MyCheckBox.h"
#include "Node.h"
#include "PipelineDoc.h"
#include "OpenGLView.h"
#include "PipelineViewPort.h"
#include "PointLoadPages.h"
#include "Power.h"
#include "QtText.h"
#include "Rastag.h"
#include "ResStac.h"
#include "ResultGlobals.h"
#include "Section.h"
#include "Segment.h"
#include "SegmentLoad.h"
#include "TextError.h"
#include "ShellServices.h"
#include "SuperElement.h"
#include "UndoRecord.h"
#include "Vibr.h"
#include "VibrMeterage.h"
#include "VibrMeterageDialog.h"
#include "VibrPage.h"

namespace {
// Where a kind may be attached.
enum class TWhere { Any, Inner, InnerNoElbowEnd, InnerOwnIndex };

// Flag set of the section's middle point of a valve.
constexpr std::int32_t ValveMiddleFlag = 2;
// Update disables the check boxes in this edit mode of the view; the edit buttons do not look at
// the mode.
constexpr int MeasureMode = 5;

// One row of the panel: its box and button, where it may stand, the
// results it asks about on edit, attach and remove (-1: by the dynamic
// degrees of freedom, 8 or 16 alone or 30), and the change flags it adds.
struct TAttachRow {
    TAttachKind Kind;
    const char* Box;
    const char* Caption;
    const char* ButtonName;
    const char* Hint;
    // Checked in Update alone. Attach and Remove do not test it again; they rely on the event
    // filter ignoring a double click on a disabled box.
    TWhere Where;
    // A -1 stands in for a value that Attach works out and must not reach DiscardResults. For a
    // flange these numbers give way to 63 or 0: on edit by whether its values differ, on attach
    // and remove by whether it is weightless.
    int EditMask, AttachMask, RemoveMask;
};

// The order must match the numbers of TAttachKind: a box's index is cast to a kind, and a kind is
// used as an index here. It is also the order of the rows on screen. Masks are sums of bits, so 30
// = 2 + 4 + 8 + 16 covers both the 8 of the vibration row and the 16 of the dynamic action row.
const TAttachRow Rows[AttachKindCount] = {
    {TAttachKind::Power, "cbPower", "Сосредоточенная нагрузка", "PowerBtn", "Сосредоточенная нагрузка", TWhere::Any, 63,
     63, 63},
    {TAttachKind::Mass, "cbMass", "Сосредоточенная масса", "MassBtn", "Сосредоточенная масса", TWhere::Any, 30, 30, 30},
    {TAttachKind::DynLib, "cbDynLib", "Динамич. степени свободы", "DynLibBtn", "Динамическая степень свободы",
     TWhere::Inner, 30, 30, 30},
    {TAttachKind::Vibr, "cbVibr", "Вибровоздействие", "VibrBtn", "Вибровоздействие", TWhere::Any, 8, -1, 8},
    {TAttachKind::VibrMeterage, "cbVibrMeterage", "Виброизмерение", "VibrMeterageBtn", "Виброизмерение", TWhere::Any,
     0, 0, 0},
    {TAttachKind::Dyn, "cbDyn", "Динамическое воздействие", "DynBtn", "Динамическое воздействие", TWhere::Any, 16, -1,
     16},
    {TAttachKind::Rastag, "cbRastag", "Монтажный натяг", "RastagBtn", "Монтажный натяг", TWhere::InnerNoElbowEnd, 29, 1,
     29},
    {TAttachKind::Flange, "cbFlange", "Фланец", "FlangeBtn", "Фланец", TWhere::InnerOwnIndex, 63, 63, 63},
    {TAttachKind::AddStress, "cbAddStress", "Дополнительные напряжения", "AddStressBtn", "Дополнительные напряжения",
     TWhere::Inner, 29, 29, 29},
};

TPipelineDoc* Document()
{
    return GetPageDocument();
}

// A null element is of no kind, since dynamic_cast of a null pointer gives null.
bool IsOfKind(TAttachKind kind, const TElement* e)
{
    // There is no default branch, so a compiler that checks enum switches can point here when a
    // kind is added. The other full switches over the kind need the same new case.
    switch (kind) {
    case TAttachKind::Power: return dynamic_cast<const TPower*>(e) != nullptr;
    case TAttachKind::Mass: return dynamic_cast<const TMass*>(e) != nullptr;
    case TAttachKind::DynLib: return dynamic_cast<const TDynLib*>(e) != nullptr;
    case TAttachKind::Vibr: return dynamic_cast<const TVibr*>(e) != nullptr;
    case TAttachKind::VibrMeterage: return dynamic_cast<const TVibrMeterage*>(e) != nullptr;
    case TAttachKind::Dyn: return dynamic_cast<const TDyn*>(e) != nullptr;
    case TAttachKind::Rastag: return dynamic_cast<const TRastag*>(e) != nullptr;
    case TAttachKind::Flange: return dynamic_cast<const TFlanc*>(e) != nullptr;
    case TAttachKind::AddStress: return dynamic_cast<const TAddStress*>(e) != nullptr;
    }
    return false;
}

// The list the section's attachments live in: the node's at a run end
// (none while the node is missing), else the section's own.
const TElementList<TElement>* AttachmentList(const TSection& section)
{
    if (!section.IsAtNode())
        return &section.Elements;
    const TNode* node = section.FindNode();
    return node != nullptr ? &node->Elements : nullptr;
}

// Returns the first element of the kind, or null when there is none or the run end has no node.
// The rest of the panel works with this one element, so it counts on at most one of each kind per
// place.
TElement* FindAttached(TAttachKind kind, const TSection& section)
{
    // The flange and the cold spring are always the section's own.
    const bool own = kind == TAttachKind::Flange || kind == TAttachKind::Rastag;
    const TElementList<TElement>* list = own ? &section.Elements : AttachmentList(section);
    if (list == nullptr)
        return nullptr;
    for (TElement* element : *list)
        if (IsOfKind(kind, element))
            return element;
    return nullptr;
}

// Detaches the element and returns it, or null when there was nothing to take. Callers test for
// null and then hand the pointer to the undo record as a removed object.
TElement* TakeAttached(TAttachKind kind, TSection& section)
{
    switch (kind) {
    case TAttachKind::Power: return section.TakePower();
    case TAttachKind::Mass: return section.TakeMass();
    case TAttachKind::DynLib: return section.TakeDynLib();
    case TAttachKind::Vibr: return section.TakeVibr();
    case TAttachKind::VibrMeterage: return section.TakeVibrMeterage();
    case TAttachKind::Dyn: return section.TakeDyn();
    case TAttachKind::Rastag: return section.TakeRastag();
    case TAttachKind::Flange: return section.TakeFlanc();
    case TAttachKind::AddStress: return section.TakeAddStress();
    }
    return nullptr;
}

// The element of the kind at the section, made when missing; at a run end
// on the node of this very section.
TElement* GetOrCreateAttached(TAttachKind kind, TSection& section)
{
    switch (kind) {
    case TAttachKind::Power: return section.GetOrCreatePower();
    case TAttachKind::Mass: return section.GetOrCreateMass();
    case TAttachKind::DynLib: return section.GetOrCreateDynLib();
    case TAttachKind::Vibr: return section.GetOrCreateVibr();
    // The measurement is looked up and made here by hand, while the other kinds go through one
    // call on the section. At a run end it belongs to the node, elsewhere to the section's own
    // list, the same split that AttachmentList makes.
    case TAttachKind::VibrMeterage: {
        if (section.IsAtNode()) {
            TNode* node = section.GetOrCreateNode();
            return node != nullptr ? node->GetOrCreateVibrMeterage() : nullptr;
        }
        // An existing measurement is returned as it is, so a repeated call adds no second one.
        if (auto* found = FindFirstOfClass<TVibrMeterage>(section.Elements))
            return found;
        auto* created = new TVibrMeterage();
        section.Elements.Append(created);
        created->AttachToSection(&section);
        return created;
    }
    case TAttachKind::Dyn: return section.GetOrCreateDyn();
    case TAttachKind::Rastag: return section.GetOrCreateRastag();
    case TAttachKind::Flange: return section.GetOrCreateFlanc();
    case TAttachKind::AddStress: return section.GetOrCreateAddStress();
    }
    return nullptr;
}

// All three translations must be on, and a missing object counts as none. Switches 1, 1, 0 give
// false here but true in HasAnyTranslation.
bool HasTranslations(const TDynLib* dofs)
{
    return dofs != nullptr && dofs->Switches[0] != 0 && dofs->Switches[1] != 0 && dofs->Switches[2] != 0;
}

// The weaker test, used on removing a mass: a single translation still on is enough to keep the
// degrees of freedom.
bool HasAnyTranslation(const TDynLib* dofs)
{
    return dofs != nullptr && (dofs->Switches[0] != 0 || dofs->Switches[1] != 0 || dofs->Switches[2] != 0);
}

// The translations are needed by what else is attached (forMassRemoval:
// any mass counts, else only one with a mass).
bool TranslationsRequired(const TSection& section, bool anyMass)
{
    // This flag alone decides, whatever is attached to the section.
    if ((section.Flags & ValveMiddleFlag) != 0)
        return true;
    // Looks at the section's own list and not at a node's, so the answer is meant for sections
    // inside a run.
    for (const TElement* element : section.Elements) {
        if (dynamic_cast<const TVibr*>(element) != nullptr || dynamic_cast<const TDyn*>(element) != nullptr)
            return true;
        if (auto* flange = dynamic_cast<const TFlanc*>(element); flange != nullptr && !flange->IsWeightless())
            return true;
        // A mass element may carry only moments of inertia. With MassM = 0 it needs the
        // translations only when anyMass is true, as on removal; the edit dialog passes false and
        // leaves them free.
        if (auto* mass = dynamic_cast<const TMass*>(element); mass != nullptr && (anyMass || mass->MassM != 0.0f))
            return true;
    }
    return false;
}

// The dynamic degrees of freedom take the flags through the undo record.
void ApplyDofs(TDynLib& dofs, const std::int32_t (&flags)[6], TUndoRecord* record)
{
    // Starts from all the values of dofs, so only the six switches differ from the original.
    TDynLib working;
    working.CopyValues(dofs);
    std::copy(flags, flags + 6, working.Switches);
    // The record is passed in while dofs still holds its old switches; CopyValues then brings in
    // the new ones. Swapping the two would leave ApplyGiven no difference to see.
    dofs.ApplyGiven(&working, record, UndoAllFlags);
    dofs.CopyValues(working);
}

// The section's dynamic degrees of freedom with the three translations,
// made when missing.
void EnsureTranslations(TPipelineDoc& document, TSection& section, TUndoRecord* record)
{
    auto* dofs = FindFirstOfClass<TDynLib>(section.Elements);
    if (dofs == nullptr) {
        dofs = section.GetOrCreateDynLib();
        if (dofs == nullptr)
            return;
        // Whatever switches a new object came with are overwritten: the first three are the
        // translations, the last three the rotations. They are set before the object is recorded
        // as added.
        std::fill(dofs->Switches, dofs->Switches + 6, 0);
        std::fill(dofs->Switches, dofs->Switches + 3, 1);
        record->AddObjectAdded(dofs, UndoAllFlags);
        document.SelectElement(dofs);
        return;
    }
    // Nothing to change, so nothing is added to the record.
    if (HasTranslations(dofs))
        return;
    // Rotations already chosen are kept: 0, 1, 0, 1, 0, 0 becomes 1, 1, 1, 1, 0, 0.
    std::int32_t flags[6];
    std::copy(dofs->Switches, dofs->Switches + 6, flags);
    std::fill(flags, flags + 3, 1);
    ApplyDofs(*dofs, flags, record);
}

// The degrees of freedom that follow a mass: the translations with a mass,
// a rotation where its moment of inertia is not 0.
void FollowMass(TPipelineDoc& document, TSection& section, const TMass& mass, TUndoRecord* record, bool create)
{
    auto* dofs = FindFirstOfClass<TDynLib>(section.Elements);
    bool created = false;
    if (dofs == nullptr) {
        // Editing a mass passes create = false, so a section without dynamic degrees of freedom
        // stays without them. Attaching a mass passes true.
        if (!create)
            return;
        dofs = section.GetOrCreateDynLib();
        if (dofs == nullptr)
            return;
        std::fill(dofs->Switches, dofs->Switches + 6, 0);
        created = true;
    }
    std::int32_t flags[6];
    std::copy(dofs->Switches, dofs->Switches + 6, flags);
    // Translations are only switched on here. With a zero mass they keep the state they had.
    if (mass.MassM != 0.0f)
        std::fill(flags, flags + 3, 1);
    const float moments[3] = {mass.MassI1, mass.MassI2, mass.MassI3};
    // Unlike the translations, each rotation is rewritten both ways. With switches 0, 0, 0, 0, 1,
    // 0, a mass of 5 and moments 2, 0, 0 the result is 1, 1, 1, 1, 0, 0: the second rotation goes
    // off because its moment is 0.
    for (int i = 0; i < 3; ++i)
        flags[3 + i] = moments[i] != 0.0f ? 1 : 0;
    // A new object enters the record as added, with its final switches; an existing one enters as
    // a change of values.
    if (created) {
        std::copy(flags, flags + 6, dofs->Switches);
        record->AddObjectAdded(dofs, UndoAllFlags);
        document.SelectElement(dofs);
    } else {
        ApplyDofs(*dofs, flags, record);
    }
}

// The page of a kind edited in the OK/Cancel host; null for the kinds with
// a dialog of their own.
TPrpPage* MakePage(TAttachKind kind, QWidget* owner, TSection& section)
{
    switch (kind) {
    case TAttachKind::Power: return new TPowerPage(owner);
    case TAttachKind::Mass: return new TMassPage(owner);
    case TAttachKind::Vibr: {
        auto* page = new TVibrPage(owner);
        // A negative section index is what tells the page that the section is at an elbow.
        page->AtElbow = section.GetIndex() < 0;
        return page;
    }
    case TAttachKind::Dyn: {
        auto* page = new TDynPage(owner);
        page->SetSection(&section);
        return page;
    }
    case TAttachKind::Rastag: return new TRastagPage(owner);
    case TAttachKind::Flange: return new TFlangePage(owner);
    case TAttachKind::AddStress: return new TAddStressPage(owner);
    // The dynamic degrees of freedom and the measurement come here; EditClick and Attach open
    // their dialogs directly, before RunPage is reached.
    default: return nullptr;
    }
}

// A page in its host, loaded from the element when one is given; OK leaves
// the page's values in target.
bool RunPage(TAttachKind kind, QWidget* owner, TSection& section, TElement* source, TElement& target,
             const std::array<float, 5>* flangeLoads = nullptr)
{
    TFrameDlg dialog(owner);
    TPrpPage* page = MakePage(kind, &dialog, section);
    if (page == nullptr)
        return false;
    // The loads are handed over before InitRows and LoadFromElement, so the page has them from the
    // moment its rows are built.
    if (auto* flangePage = dynamic_cast<TFlangePage*>(page); flangePage != nullptr && flangeLoads != nullptr) {
        std::copy(flangeLoads->begin(), flangeLoads->end(), flangePage->AutoLoads);
        flangePage->HasAutoLoads = true;
    }
    dialog.SetPage(page);
    page->InitRows();
    if (source != nullptr)
        page->LoadFromElement(source);
    page->Update();
    if (auto* vibr = dynamic_cast<TVibrPage*>(page))
        vibr->UpdateDirectionRows();
    // Only a newly attached element without starting values comes here with a null source. A new
    // flange does not, because Attach passes its working copy as the source.
    if (source == nullptr)
        page->SetRowsState(0);
    // On Cancel the function leaves before target is written, so the caller's copy keeps its
    // values.
    if (dialog.ShowModal() != ModalResultOk)
        return false;
    page->ApplyToElement(&target);
    return true;
}

std::unique_ptr<TElement> NewOfKind(TAttachKind kind)
{
    switch (kind) {
    case TAttachKind::Power: return std::make_unique<TPower>();
    case TAttachKind::Mass: return std::make_unique<TMass>();
    case TAttachKind::DynLib: return std::make_unique<TDynLib>();
    case TAttachKind::Vibr: return std::make_unique<TVibr>();
    case TAttachKind::VibrMeterage: return std::make_unique<TVibrMeterage>();
    case TAttachKind::Dyn: return std::make_unique<TDyn>();
    case TAttachKind::Rastag: return std::make_unique<TRastag>();
    case TAttachKind::Flange: return std::make_unique<TFlanc>();
    case TAttachKind::AddStress: return std::make_unique<TAddStress>();
    }
    return nullptr;
}

// The working copy an editor starts from: the element's values, or the
// class's defaults.
std::unique_ptr<TElement> WorkingCopy(TAttachKind kind, const TElement* element)
{
    // An existing element is cloned, so a dialog can write into the copy without touching the
    // model. The caller owns the result.
    if (element != nullptr)
        return std::unique_ptr<TElement>(element->Clone());
    std::unique_ptr<TElement> fresh = NewOfKind(kind);
    // A new load needs one record per load variant, and at least one: 3 variants give 3 records, 0
    // variants give 1.
    if (auto* power = dynamic_cast<TPower*>(fresh.get()); power != nullptr && Document() != nullptr)
        power->SetVariantCount(std::max(1, Document()->LoadVariants.GetCount()));
    return fresh;
}

// The two value blocks byte for byte: the measurement has no value record
// to compare given values by.
bool SameValueBlock(const TElement& a, const TElement& b)
{
    // The buffers are sized by GetDataSize, so SaveToBuffer must write no more than that many
    // bytes. Different sizes already mean different values.
    const int size = a.GetDataSize();
    if (size != b.GetDataSize())
        return false;
    std::vector<char> left(static_cast<std::size_t>(size)), right(static_cast<std::size_t>(size));
    char* cursor = left.data();
    a.SaveToBuffer(cursor);
    cursor = right.data();
    b.SaveToBuffer(cursor);
    return left == right;
}

// A load counts as present only in a variant where some value is not 0. The same element can
// therefore show a checked box in one variant and an empty one in another.
bool PowerGivenInVariant(const TPower& power, int variant)
{
    for (float value : power.GetRecord(variant).Values)
        if (value != 0.0f)
            return true;
    return false;
}

// The loads a flange is calculated for, from the segments owning the
// section: the first load variant's pressure, operating and cold
// temperature, each the value of largest magnitude. Written into the
// flange when its loads are taken from the model (load setting 0); the
// page gets them in its own order (design and cold temperature, pressure,
// bending moment, torque).
std::array<float, 5> SetFlangeLoads(TFlanc& flange, const TSection& section)
{
    std::vector<TSegment*> segments;
    section.CollectOwningSegments(segments);
    float values[3] = {}; // P, T, TX
    // Compares magnitudes but keeps the sign: after 15, a value of -20 replaces it. On equal
    // magnitudes the earlier value stays.
    const auto keep = [](float& kept, float value) {
        if (std::fabs(value) > std::fabs(kept))
            kept = value;
    };
    for (const TSegment* segment : segments) {
        // The segment before a vertex may be missing (a run's first vertex).
        if (segment == nullptr)
            continue;
        // The first variant is read just below, so an empty list ends the whole action with an
        // exception, which Guarded turns into a message.
        if (segment->Loads.IsEmpty())
            ThrowText("Нарушение дипазона");
        const TSegmentLoad& load = segment->Loads[0];
        keep(values[0], load.P);
        keep(values[1], load.Tr);
        keep(values[2], load.Tx);
    }
    // The moments of the second stage (at full temperature when the
    // pipeline's type says so) where static results are loaded.
    float bending = 0.0f, torque = 0.0f;
    // A section without a run has no pipeline; the moments then stay 0 and only pressure and
    // temperatures are filled.
    const TPipeline* pipeline = section.GetRun() != nullptr ? section.GetRun()->GetPipeline() : nullptr;
    if (StaticResults != nullptr && pipeline != nullptr) {
        const std::int32_t code = pipeline->TypeTemp != 0 ? 7 : 2;
        const auto& stages = StaticResults->ForceStages;
        // The selector takes the position of the stage in the list, not its code. With stages 1,
        // 2, 7 and code 7 the position is 2.
        const auto at = std::find(stages.begin(), stages.end(), code);
        TSixValues forces[2];
        // The order of the conditions matters: the position is used only once the stage is found,
        // and forces are collected only after they were read. Unless exactly two sets come back,
        // both moments stay 0.
        if (at != stages.end() &&
            StaticResults->ReadForces(TResultSelector{0, static_cast<std::int32_t>(at - stages.begin()), -1, 0}) &&
            StaticResults->CollectSectionForces(&section, true, forces, 2) == 2)
            for (const TSixValues& f : forces) {
                // Bending is the resultant of two moments, so 3 and 4 give 5. The larger over the
                // two sets is kept, separately from torque, so the two may come from different
                // sets.
                bending = std::max(bending, std::sqrt(f.Values[3] * f.Values[3] + f.Values[4] * f.Values[4]));
                torque = std::max(torque, std::fabs(f.Values[5]));
            }
    }
    const std::array<float, 5> loads{values[1], values[2], values[0], bending, torque};
    // With another load setting the flange keeps its own loads, but the caller still gets the
    // model's values to pass to the page.
    if (flange.Connection.Int(4) != 0)
        return loads;
    flange.Loads.V.SetReal(2, bending);
    flange.Loads.V.SetReal(3, torque);
    flange.Loads.V.SetReal(1, values[0]);
    flange.Connection.SetReal(6, values[1]);
    flange.Connection.SetReal(7, values[2]);
    return loads;
}

// Wraps the panel's click handlers, because exceptions must not escape through Qt's event
// handling. What a handler did before the throw stays done.
void Guarded(const std::function<void()>& handler)
{
    // A thrown text ends the handler; the application shows it.
    try {
        handler();
    } catch (const std::exception& error) {
        ShowAppMessage(error.what(), nullptr, mbOk | mbIconError);
    }
}
} // namespace

TSectionPanel::TSectionPanel(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("SectionPanel"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    for (int i = 0; i < AttachKindCount; ++i) {
        const TAttachRow& row = Rows[i];
        auto* box = new TMyCheckBox(this);
        box->setObjectName(QString::fromLatin1(row.Box));
        box->setText(ToQString(row.Caption));
        // BoxDoubleClick reads the mark to choose between Remove and Attach, so it has to show the
        // state of the document, as Update sets it, and not the last click.
        box->AutoClick = false;
        box->installEventFilter(this);
        auto* button = new QPushButton(ToQString("..."), this);
        button->setObjectName(QString::fromLatin1(row.ButtonName));
        button->setToolTip(ToQString(row.Hint));
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
        // Copied into a local so that the lambda captures the kind by value and stays valid after
        // the loop.
        const TAttachKind kind = row.Kind;
        connect(button, &QPushButton::clicked, this, [this, kind] { Guarded([this, kind] { EditClick(kind); }); });
        grid->addWidget(box, i, 0);
        grid->addWidget(button, i, 1);
        Boxes[i] = box;
        Buttons[i] = button;
    }
    cbSeismFactor = new TMyCheckBox(this);
    cbSeismFactor->setObjectName(QStringLiteral("cbSeismFactor"));
    cbSeismFactor->setText(ToQString("Вывод усилий в сейсмике"));
    cbSeismFactor->AutoClick = false;
    cbSeismFactor->installEventFilter(this);
    grid->addWidget(cbSeismFactor, AttachKindCount, 0, 1, 2);
    // The empty row below the last box takes the spare height and keeps the boxes together at the
    // top.
    grid->setRowStretch(AttachKindCount + 1, 1);
}

bool TSectionPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only the second press of a double click acts.
    if (event->type() != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    if (watched == cbSeismFactor) {
        if (cbSeismFactor->isEnabled())
            Guarded([this] { cbSeismFactorDoubleClick(); });
        // The event counts as handled even when the box is disabled, so the check box itself does
        // not get the double click.
        return true;
    }
    for (int i = 0; i < AttachKindCount; ++i)
        if (watched == Boxes[i]) {
            if (Boxes[i]->isEnabled())
                Guarded([this, i] { BoxDoubleClick(static_cast<TAttachKind>(i)); });
            return true;
        }
    return QWidget::eventFilter(watched, event);
}

void TSectionPanel::Update()
{
    const TPipelineDoc* document = Document();
    TSection* section = document != nullptr ? document->GetCurrentSection() : nullptr;
    auto* view = GetShellServices().GetActiveProjectView();
    auto* port = dynamic_cast<TPipelineViewPort*>(view);
    // Without a pipeline view port the mode is taken as 0, which is not the measuring mode.
    const int mode = port != nullptr ? port->GetEditMode() : 0;
    const int node = section != nullptr ? section->GetNodeNumber() : 0;
    // A non-null section implies a non-null document, so the document is used here only after the
    // section has been tested.
    const bool editable = view != nullptr && section != nullptr && mode != MeasureMode &&
                          document->IsExternalNode(node);
    // Node number 0 means the section lies inside a run and not at its end.
    const bool inner = section != nullptr && node == 0;
    const TSuperElement* run = section != nullptr ? section->GetRun() : nullptr;
    const std::int32_t index = section != nullptr ? section->GetIndex() : 0;
    for (int i = 0; i < AttachKindCount; ++i) {
        bool allowed = editable;
        switch (Rows[i].Where) {
        case TWhere::Any: break;
        case TWhere::Inner: allowed = allowed && inner; break;
        // Neither the section's own index nor the one before it may be an elbow: for index 3 both
        // 2 and 3 are checked. A negative index is refused first.
        case TWhere::InnerNoElbowEnd:
            allowed = allowed && inner && index >= 0 && run != nullptr && !run->IsElbowAt(index) &&
                      !run->IsElbowAt(index - 1);
            break;
        case TWhere::InnerOwnIndex: allowed = allowed && inner && index >= 0; break;
        }
        Boxes[i]->setEnabled(allowed);
        bool present = false;
        if (section != nullptr) {
            TElement* element = FindAttached(Rows[i].Kind, *section);
            // A load is judged by the current variant's values, any other kind by the element
            // being there at all.
            if (auto* power = dynamic_cast<TPower*>(element))
                present = PowerGivenInVariant(*power, document->CurrentVariant);
            else
                present = element != nullptr;
        }
        Boxes[i]->setChecked(present);
        // The button follows presence alone, so an attachment can be opened even where its box is
        // disabled.
        Buttons[i]->setEnabled(present);
    }
    cbSeismFactor->setEnabled(editable);
    if (section == nullptr)
        return;
    // Must come after the loop, which has just set this row from what it found on the node.
    if (!inner) {
        // At a run end every degree of freedom is dynamic.
        Box(TAttachKind::DynLib)->setChecked(true);
        Box(TAttachKind::DynLib)->setEnabled(false);
        Button(TAttachKind::DynLib)->setEnabled(false);
    }
    cbSeismFactor->setChecked(section->SeismicForceOutput);
}

// Last step of each accepted change. The flags name the results that went stale and may differ
// from the mask the user was asked about. Concentrated loads pass setFlags = true, the other kinds
// add their flags to those already set.
void TSectionPanel::Refresh(TPipelineDoc& document, int flags, bool setFlags)
{
    TShellServices& shell = GetShellServices();
    shell.UpdateDocumentScenes();
    document.UpdateAllViews(HintModelReplaced, 0);
    document.SetModified(true);
    if (setFlags)
        document.SetStaleResults(flags);
    else
        document.AddStaleResults(flags);
    // Comes last so that the panel shows the changed document.
    Update();
}

void TSectionPanel::EditClick(TAttachKind kind)
{
    TPipelineDoc* document = Document();
    TSection* section = document != nullptr ? document->GetCurrentSection() : nullptr;
    TElement* element = section != nullptr ? FindAttached(kind, *section) : nullptr;
    if (element == nullptr)
        return;
    const TAttachRow& row = Rows[static_cast<int>(kind)];
    std::unique_ptr<TElement> working = WorkingCopy(kind, element);
    if (kind == TAttachKind::DynLib) {
        TDynLibDlg dialog(window());
        dialog.LoadFromElement(*static_cast<TDynLib*>(element));
        // With false, a mass element whose MassM is 0 does not lock the translations.
        dialog.LockTranslations(TranslationsRequired(*section, false));
        if (dialog.exec() != ModalResultOk)
            return;
        // A grayed box keeps the section's own flag.
        dialog.ApplyToElement(*static_cast<TDynLib*>(working.get()));
    } else if (kind == TAttachKind::VibrMeterage) {
        TVibrMeterageDlg dialog(static_cast<TVibrMeterage*>(element), document);
        if (dialog.exec() != ModalResultOk)
            return;
        dialog.ApplyTo(*static_cast<TVibrMeterage*>(working.get()));
        // OK on an unchanged table leaves no undo step and does not mark the document modified.
        if (SameValueBlock(*element, *working))
            return;
        // The table is replaced as a whole: the old measurement goes into
        // the step and a new one takes its place.
        auto* record = new TUndoRecord(nullptr);
        document->AddUndoRecord(record);
        TElement* taken = TakeAttached(kind, *section);
        if (taken != nullptr) {
            document->DeselectElement(taken);
            record->AddObjectRemoved(taken, UndoAllFlags);
        }
        if (auto* replaced = static_cast<TVibrMeterage*>(GetOrCreateAttached(kind, *section))) {
            dialog.ApplyTo(*replaced);
            record->AddObjectAdded(replaced, UndoAllFlags);
            document->SelectElement(replaced);
        }
        Refresh(*document, 0, false);
        return;
    } else {
        auto* workingFlange = dynamic_cast<TFlanc*>(working.get());
        std::array<float, 5> loads{};
        // The model's loads go into the working copy, so the page is then loaded from that copy.
        // Loading it from the element would show the old loads.
        if (workingFlange != nullptr)
            loads = SetFlangeLoads(*workingFlange, *section);
        if (!RunPage(kind, window(), *section, workingFlange != nullptr ? working.get() : element, *working,
                     workingFlange != nullptr ? &loads : nullptr))
            return;
    }
    int mask = row.EditMask;
    auto* flange = dynamic_cast<TFlanc*>(element);
    // A flange is not compared here, because SetFlangeLoads may already have altered its copy.
    // Whether it changed is told by ApplyGiven below.
    if (flange != nullptr)
        mask = flange->DatValuesDiffer(*static_cast<TFlanc*>(working.get())) ? 63 : 0;
    else if (working->MatchesGiven(element))
        return; // OK with nothing changed: no question, no step
    // Asked before the element is touched, so a refusal leaves the model as it was.
    if (!document->DiscardResults(mask, true))
        return;
    auto* record = new TUndoRecord(nullptr);
    // Runs before AssignGiven, while the element still holds its old values for the record.
    const bool changed = element->ApplyGiven(working.get(), record, UndoAllFlags);
    // The record has not been given to the document yet, so it has to be deleted here; an
    // unchanged flange leaves no empty step.
    if (flange != nullptr && !changed) {
        delete record;
        return;
    }
    document->AddUndoRecord(record);
    element->AssignGiven(working.get());
    if (auto* mass = dynamic_cast<TMass*>(element))
        FollowMass(*document, *section, *mass, record, false);
    if (flange != nullptr)
        flange->EnsureDynamicDofs(record);
    // A flange that reaches the solver leaves every result stale: closing
    // without saving deletes them by these flags.
    int flags = row.EditMask;
    if (kind == TAttachKind::VibrMeterage || flange != nullptr)
        flags = mask;
    Refresh(*document, flags, kind == TAttachKind::Power);
    if (flange != nullptr)
        GetShellServices().SyncFragmentWindow(false);
}

void TSectionPanel::BoxDoubleClick(TAttachKind kind)
{
    TPipelineDoc* document = Document();
    TSection* section = document != nullptr ? document->GetCurrentSection() : nullptr;
    if (section == nullptr)
        return;
    // For a load the mark speaks of the current variant. A load given only in another variant has
    // an empty box, so the click goes to Attach, which then extends the existing element.
    if (Box(kind)->isChecked())
        Remove(kind, *document, *section);
    else
        Attach(kind, *document, *section);
}

void TSectionPanel::Remove(TAttachKind kind, TPipelineDoc& document, TSection& section)
{
    const TAttachRow& row = Rows[static_cast<int>(kind)];
    TElement* element = FindAttached(kind, section);
    if (element == nullptr)
        return;
    // With true even a mass element whose MassM is 0 blocks the removal. The check comes before
    // the question about results and before any undo step.
    if (kind == TAttachKind::DynLib && TranslationsRequired(section, true)) {
        ShowAppMessage("Данные динамические степени свободы\nудалить невозможно!", nullptr, mbOk | mbIconWarning);
        return;
    }
    int mask = row.RemoveMask;
    if (auto* flange = dynamic_cast<TFlanc*>(element))
        mask = flange->IsWeightless() ? 0 : 63;
    if (!document.DiscardResults(mask, true))
        return;
    auto* record = new TUndoRecord(nullptr);
    document.AddUndoRecord(record);
    if (auto* power = dynamic_cast<TPower*>(element)) {
        // Only the current variant's load goes; the element with it when
        // nothing else is left.
        TPower copy;
        // Works on a full copy, so the element keeps its values until the record has been given
        // the change.
        copy.Assign(*power);
        std::fill(std::begin(copy.GetRecord(document.CurrentVariant).Values),
                  std::end(copy.GetRecord(document.CurrentVariant).Values), 0.0f);
        // With loads in variants 0 and 2 and variant 2 current, the copy still has variant 0, so
        // the element stays. With a load in variant 2 alone the copy is all zero and the code goes
        // on to remove the element.
        if (!copy.IsAllZero()) {
            power->ApplyGiven(&copy, record, UndoAllFlags);
            power->Assign(copy);
            Refresh(document, 63, true);
            return;
        }
    }
    // Looked up before the element is taken, since the node may have to go too once its last
    // attachment is gone.
    TNode* node = section.IsAtNode() ? section.FindNode() : nullptr;
    TElement* taken = TakeAttached(kind, section);
    if (taken == nullptr)
        return;
    record->AddObjectRemoved(taken, UndoAllFlags);
    document.DeselectElement(taken);
    if (kind == TAttachKind::Mass && !section.IsAtNode()) {
        auto* dofs = FindFirstOfClass<TDynLib>(section.Elements);
        // Degrees of freedom without any translation go together with the mass if nothing left in
        // the section needs them: switches 0, 0, 0, 1, 0, 0 are removed, while 1, 0, 0, 0, 0, 0
        // stay.
        if (dofs != nullptr && !HasAnyTranslation(dofs) && !TranslationsRequired(section, true)) {
            document.DeselectElement(dofs);
            if (TDynLib* gone = section.TakeDynLib())
                record->AddObjectRemoved(gone, UndoAllFlags);
        }
    }
    // A node left with nothing attached is removed in the same undo step, after its attachment.
    if (node != nullptr && !node->HasAttachedElements() && document.TakeNode(node))
        record->AddObjectRemoved(node, UndoAllFlags);
    // A weighty flange changes the solver data: its results go stale too.
    int flags = kind == TAttachKind::Flange ? mask : row.RemoveMask;
    if (kind == TAttachKind::VibrMeterage)
        flags = 0;
    Refresh(document, flags, kind == TAttachKind::Power);
}

void TSectionPanel::Attach(TAttachKind kind, TPipelineDoc& document, TSection& section)
{
    const TAttachRow& row = Rows[static_cast<int>(kind)];
    // The load is loaded from the element there, zero in this variant.
    TElement* existing = kind == TAttachKind::Power ? FindAttached(kind, section) : nullptr;
    std::unique_ptr<TElement> working = WorkingCopy(kind, existing);
    std::unique_ptr<TVibrMeterageDlg> meterage;
    bool accepted = false;
    if (kind == TAttachKind::DynLib) {
        TDynLibDlg dialog(window());
        auto* dofs = static_cast<TDynLib*>(working.get());
        // The dialog starts with all six switches off, whatever the class's defaults are.
        std::fill(dofs->Switches, dofs->Switches + 6, 0);
        dialog.LoadFromElement(*dofs);
        accepted = dialog.exec() == ModalResultOk;
        if (accepted)
            dialog.ApplyToElement(*dofs);
    } else if (kind == TAttachKind::VibrMeterage) {
        meterage = std::make_unique<TVibrMeterageDlg>(nullptr, &document);
        accepted = meterage->exec() == ModalResultOk;
    } else {
        TElement* source = existing;
        std::array<float, 5> loads{};
        auto* flange = dynamic_cast<TFlanc*>(working.get());
        if (flange != nullptr) {
            loads = SetFlangeLoads(*flange, section);
            // A new flange is loaded into the page from its working copy, so that its defaults and
            // the model's loads are shown.
            source = flange;
        }
        accepted = RunPage(kind, window(), section, source, *working, flange != nullptr ? &loads : nullptr);
    }
    // Nothing has been changed yet, so setting the boxes from the document again is enough.
    if (!accepted) {
        Update();
        return;
    }
    const bool inner = !section.IsAtNode();
    const bool needsTranslations = kind == TAttachKind::Vibr || kind == TAttachKind::VibrMeterage ||
                                   kind == TAttachKind::Dyn;
    int mask = row.AttachMask;
    int flags = mask;
    if (needsTranslations) {
        const int own = kind == TAttachKind::Dyn ? 16 : 8;
        // Attaching these kinds inside a run may also switch on translations, which affects more
        // results. A dynamic action gives 16 if all three translations are already on, else 30. At
        // a run end only the kind's own number counts.
        flags = !inner || HasTranslations(FindFirstOfClass<TDynLib>(section.Elements)) ? own : 30;
        // A measurement asks no question, yet its flags still mark results stale.
        mask = kind == TAttachKind::VibrMeterage ? 0 : flags;
    }
    if (auto* flange = dynamic_cast<TFlanc*>(working.get())) {
        mask = flange->IsWeightless() ? 0 : 63;
        flags = mask;
    }
    if (!document.DiscardResults(mask, true)) {
        Update();
        return;
    }
    auto* record = new TUndoRecord(nullptr);
    document.AddUndoRecord(record);
    TElement* element = existing;
    // Only a load can already exist here. Its values are changed in place, so the undo step holds
    // a change and not an added object.
    if (element != nullptr) {
        element->ApplyGiven(working.get(), record, UndoAllFlags);
        static_cast<TPower*>(element)->Assign(*static_cast<TPower*>(working.get()));
    } else {
        element = GetOrCreateAttached(kind, section);
        if (element == nullptr) {
            Update();
            return;
        }
        element->AssignGiven(working.get());
        if (auto* flange = dynamic_cast<TFlanc*>(element))
            flange->Assign(*static_cast<TFlanc*>(working.get()));
        // The measurement's values come straight from its dialog, which is why that dialog is kept
        // alive until here.
        if (auto* measured = dynamic_cast<TVibrMeterage*>(element); measured != nullptr && meterage)
            meterage->ApplyTo(*measured);
        // Recorded only after the values are in, so the step holds the finished element.
        record->AddObjectAdded(element, UndoAllFlags);
        document.SelectElement(element);
    }
    // At a run end there is nothing to add, as every degree of freedom there is already dynamic.
    if (inner) {
        if (auto* mass = dynamic_cast<TMass*>(element))
            FollowMass(document, section, *mass, record, true);
        else if (needsTranslations)
            EnsureTranslations(document, section, record);
        else if (auto* flange = dynamic_cast<TFlanc*>(element))
            flange->EnsureDynamicDofs(record);
    }
    Refresh(document, flags, kind == TAttachKind::Power);
}

void TSectionPanel::cbSeismFactorDoubleClick()
{
    TPipelineDoc* document = Document();
    TSection* section = document != nullptr ? document->GetCurrentSection() : nullptr;
    // Refusing to discard the seismic results leaves the switch as it was.
    if (section == nullptr || !document->DiscardResults(ResultSeismic, true))
        return;
    // The switch records no undo step.
    section->SeismicForceOutput = !cbSeismFactor->isChecked();
    Refresh(*document, ResultSeismic, false);
}
