#pragma once
// The pipeline window's visualisation actions: one per displayable quantity
// of the named-quantity catalogue, built once on the first pipeline window,
// with buttons on the main window's "Визуализация" toolbar for the quantities
// the catalogue marks.
#include <QIcon>
#include <cstdint>
#include <span>
#include <vector>

class QAction;
class QObject;
class QPixmap;
class TActionList;
class TPipelineView;
class TQtAction;
class TToolbar98;

// The main window's image list: an index per added picture.
class TImageList {
public:
    // The picture with the colour of its top-left pixel made transparent.
    int AddMasked(const QPixmap& bitmap);
    // An image as it stands (a drawing with its own transparency).
    int Add(const QIcon& icon);
    int Count() const { return static_cast<int>(Icons.size()); }
    QIcon Icon(int index) const;

private:
    std::vector<QIcon> Icons;
};

struct TQuantityBitmap {
    std::uint32_t Id;
    const char* Name;
    int ImageIndex; // -1 until loaded, or when the resource is missing
};
std::span<TQuantityBitmap> QuantityBitmaps();
// The image index of the id's bitmap; -1 when the id has none.
int QuantityImageIndex(std::uint32_t id);

// The action's tag (the catalogue id of a visualisation action).
void SetActionTag(QAction* action, int tag);
int ActionTag(const QAction* action);

// Where the bitmaps are looked up: the resource folder and the name with ".png",
// else our drawing of that name with ".svg".
extern const char* VisualisationBitmapFolder;

struct TVisualisationResult {
    std::vector<TQtAction*> Actions;
    int Buttons = 0;
    int Separators = 0;
};

// Loads the bitmaps into the image list, makes the actions in the list (owned
// by it) and the buttons on the toolbar (null: no buttons). The actions run
// on the view answered by activeView at the time of the event.
TVisualisationResult CreateVisualisationActions(TActionList& list, TToolbar98* toolbar, TImageList& images,
                                                TPipelineView* (*activeView)());

// Pressing the shown quantity again returns to the source pipeline.
void VisualisationActionExecute(QObject* sender, TPipelineView* view);
// Checked while its quantity is shown; enabled while the pipeline has runs.
void VisualisationActionUpdate(QObject* sender, TPipelineView* view);

// The pipeline window's call: the actions in its list, the buttons on the
// main window's "Визуализация" toolbar, run on the active project view; only
// the first call builds them (false after that).
bool CreateVisualisationActionsOnce(TActionList& list);
