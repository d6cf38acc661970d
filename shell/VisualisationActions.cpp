/*
 * Creates a toggle action for each catalogue quantity found and keeps it in step with the active
 * pipeline view. CreateVisualisationActions first loads the pictures and notes their indices in
 * the shared Bitmaps table, then makes actions and buttons that read those indices. The catalogue
 * id, stored as the action's tag, is the link between an action and the quantity a view displays.
 * The view is looked up anew at each event, so no action holds a pointer to one.
 */
#include "VisualisationActions.h"

#include <QBitmap>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <cstring>
#include <string>

#include "ActionImages.h"
#include "ActionUpdatePump.h"
#include "DisplayList.h"
#include "MainForm.h"
#include "MainServices.h"
#include "Pipeline.h"
#include "PipelineView.h"
#include "ProjectView.h"
#include "QuantityCatalogue.h"
#include "QtAction.h"
#include "QtText.h"
#include "Toolbar98.h"
#include "ToolbarsManager.h"

const char* VisualisationBitmapFolder = ":/images/";

namespace {

// Shared and changed at run time: the indices start at -1 and belong to the image list given to
// the latest CreateVisualisationActions call.
TQuantityBitmap Bitmaps[] = {
    {1006, "SHOW_BETA", -1},  {1007, "SHOW_DELM", -1},     {1092, "SHOW_DGIDR", -1},
    {1003, "SHOW_ER", -1},    {1004, "SHOW_EX", -1},       {1623, "SHOW_M3", -1},
    {1000, "SHOW_MATERIAL", -1}, {1001, "SHOW_MATERIAL_NAME", -1}, {1596, "SHOW_Q1", -1},
    {1597, "SHOW_Q2", -1},    {1598, "SHOW_Q3", -1},       {1613, "SHOW_QISO", -1},
    {1611, "SHOW_QMAT", -1},  {1612, "SHOW_QPR", -1},      {1614, "SHOW_QSUM", -1},
    {1615, "SHOW_QSUM_K", -1}, {1010, "SHOW_RMT", -1},     {1011, "SHOW_RMTT", -1},
    {1009, "SHOW_RPT", -1},   {1008, "SHOW_XI", -1},       {1067, "SHOW_P", -1},
    {1069, "SHOW_TX", -1},    {1070, "SHOW_T", -1},        {1071, "SHOW_TE", -1},
    {1093, "SHOW_PGIDR", -1}, {1094, "SHOW_TGIDR", -1},    {1095, "SHOW_PD1", -1},
    {1096, "SHOW_PD2", -1},   {1097, "SHOW_PD3", -1},      {1098, "SHOW_TD1", -1},
    {1099, "SHOW_TD2", -1},   {1100, "SHOW_TD3", -1},      {1594, "SHOW_SOURCE", -1},
    {1595, "SHOW_COORD", -1}, {1621, "SHOW_SORTAMENT", -1}, {1297, "SHOW_GROUND", -1},
};

// Group names compare as 8-bit strings; a missing name is a value of its own.
bool SameGroup(const char* a, const char* b)
{
    // strcmp must not be given a null. Two missing names count as the same group, a missing and an
    // empty one as different.
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}

// The lambdas copy the function pointer, not a view, so an action stays usable when views are
// closed or switched. activeView may answer null; both handlers allow for that.
void RouteToActiveView(TQtAction& action, TPipelineView* (*activeView)())
{
    action.OnExecute = [activeView](TQtAction& sender) {
        VisualisationActionExecute(&sender, activeView());
        if (TActionUpdatePump* pump = TActionUpdatePump::Current())
            pump->RequestPump();
    };
    action.OnUpdate = [activeView](TQtAction& sender) { VisualisationActionUpdate(&sender, activeView()); };
}

} // namespace

// Returns the index of the new entry. A null pixmap is stored too and takes an index, since
// callers rely on one entry per call.
int TImageList::AddMasked(const QPixmap& bitmap)
{
    QPixmap picture = bitmap;
    const QImage image = bitmap.toImage();
    // A null image has no pixel at 0, 0 to take the colour from.
    if (!image.isNull())
        picture.setMask(bitmap.createMaskFromColor(QColor::fromRgb(image.pixel(0, 0)), Qt::MaskInColor));
    Icons.emplace_back(picture);
    return Count() - 1;
}

int TImageList::Add(const QIcon& icon)
{
    Icons.push_back(icon);
    return Count() - 1;
}

// An index out of range, -1 included, gives a null icon instead of reading past the vector.
QIcon TImageList::Icon(int index) const
{
    return index >= 0 && index < Count() ? Icons[static_cast<size_t>(index)] : QIcon();
}

std::span<TQuantityBitmap> QuantityBitmaps()
{
    return Bitmaps;
}

int QuantityImageIndex(std::uint32_t id)
{
    for (const TQuantityBitmap& row : Bitmaps)
        if (row.Id == id)
            return row.ImageIndex;
    // Also the answer for a listed id whose picture has not been loaded.
    return -1;
}

void SetActionTag(QAction* action, int tag)
{
    action->setProperty("Tag", tag);
}

int ActionTag(const QAction* action)
{
    // An action that was never tagged answers 0, since an absent property converts to that.
    return action->property("Tag").toInt();
}

TVisualisationResult CreateVisualisationActions(TActionList& list, TToolbar98* toolbar, TImageList& images,
                                                TPipelineView* (*activeView)())
{
    // This pass has to come before the actions are made, because they look up their icons through
    // the indices set here. Each call appends the pictures to the given list again.
    for (TQuantityBitmap& row : Bitmaps) {
        QPixmap bitmap;
        const QString stem = QString::fromLatin1(VisualisationBitmapFolder) + QString::fromLatin1(row.Name);
        const QString path = stem + QStringLiteral(".png");
        const QString drawing = stem + QStringLiteral(".svg");
        // A bitmap is preferred and gets its background masked out; a drawing brings its own
        // transparency and is added as it is.
        if (QFile::exists(path) && bitmap.load(path))
            row.ImageIndex = images.AddMasked(bitmap);
        else if (const QIcon icon = ActionDrawing(drawing); !icon.isNull())
            row.ImageIndex = images.Add(icon);
        else
            row.ImageIndex = -1;
    }
    TVisualisationResult result;
    const char* previousGroup = nullptr;
    bool first = true;
    int counter = 0;
    for (const std::uint32_t id : DisplayListIds()) {
        const std::optional<TDisplayEntry> entry = FindDisplayEntry(id);
        // The catalogue hands out its rows as const, but the row has to remember its action. Ids
        // without an entry or a row are passed over.
        TQuantityInfo* info = entry ? const_cast<TQuantityInfo*>(entry->Info) : nullptr;
        if (info == nullptr)
            continue;
        // A key "Beta" would give "ShowBetaAction"; a row without a key gets an action with an
        // empty name.
        const std::string name = info->key != nullptr ? "Show" + std::string(info->key) + "Action" : std::string();
        TQtAction* action = list.AddAction(name.c_str(), info->name);
        action->SetHint(info->name);
        SetActionTag(action, static_cast<int>(id));
        SetActionCategory(action, "Визуализация");
        const int image = QuantityImageIndex(id);
        if (image >= 0)
            action->setIcon(images.Icon(image));
        RouteToActiveView(*action, activeView);
        info->action = action;
        // The row outlives the window that owns the action.
        QObject::connect(action, &QObject::destroyed, [info, action] {
            // A later call may have put a newer action into the same row, and the end of the older
            // one must not clear it. The pointer is only compared here, never followed.
            if (info->action == action)
                info->action = nullptr;
        });
        result.Actions.push_back(action);
        if (toolbar != nullptr && (info->normMask & QuantityToolbarBit) != 0) {
            if (!first && !SameGroup(info->group, previousGroup)) {
                toolbar->InsertControl(new TToolbarSep98(toolbar), toolbar->ControlCount());
                ++counter;
                ++result.Separators;
            }
            TToolbarButton98* button = toolbar->AddButton(action, toolbar->ControlCount());
            // Separators use up numbers as well, so no two buttons of one call share an index: two
            // buttons, a separator and a third button give 1, 2, 4.
            button->GroupIndex = ++counter;
            ++result.Buttons;
        }
        previousGroup = info->group;
        first = false;
    }
    // The segment quantities are a separate table that ends at the row with a null name. They take
    // only the picture index and get no actions here.
    if (TQuantityInfo* table = GetSegmentQuantityTable())
        for (TQuantityInfo* info = table; info->name != nullptr; ++info)
            info->imageIndex = QuantityImageIndex(info->id);
    return result;
}

void VisualisationActionExecute(QObject* sender, TPipelineView* view)
{
    auto* action = qobject_cast<QAction*>(sender);
    if (action == nullptr || view == nullptr)
        return;
    // The view's quantity is the action's checked state: a checkable QAction
    // has already flipped its own by the time it reports the press.
    const int tag = ActionTag(action);
    // With 1006 shown, pressing the action tagged 1006 goes back to SourceModelQuantity, while
    // pressing 1007 switches to that.
    view->SetDisplayQuantity(view->GetDisplayQuantity() == tag ? SourceModelQuantity : tag, true);
}

void VisualisationActionUpdate(QObject* sender, TPipelineView* view)
{
    auto* action = dynamic_cast<TQtAction*>(sender);
    if (action == nullptr)
        return;
    // With no view the action is greyed and its check mark stays as it was.
    if (view == nullptr) {
        action->setEnabled(false);
        return;
    }
    action->SetChecked(view->GetDisplayQuantity() == ActionTag(action));
    const TPipeline* pipeline = view->GetPipeline();
    action->setEnabled(pipeline != nullptr && pipeline->GetRuns().GetCount() > 0);
}

// False means that nothing was created: either there is no main window yet or its toolbar already
// carries the mark.
bool CreateVisualisationActionsOnce(TActionList& list)
{
    if (MainForm == nullptr)
        return false;
    // Once for each main window's toolbar: the mark goes with the toolbar,
    // so that a later main window (a test's) gets its own buttons.
    TToolbar98* toolbar = MainForm->FindToolbar("ToolbarShow");
    const char* const Built = "kestruneVisualisationBuilt";
    if (toolbar != nullptr && toolbar->property(Built).toBool())
        return false;
    if (toolbar != nullptr)
        toolbar->setProperty(Built, true);
    // The lambda captures nothing, which is what lets it convert to the plain function pointer the
    // actions keep.
    CreateVisualisationActions(list, toolbar, MainForm->ImageList1,
                               []() -> TPipelineView* { return GetActiveProjectView(); });
    return true;
}
