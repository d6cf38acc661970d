#pragma once
// The images of the toolbar actions: our own line drawings (Qt resources
// under :/images/, one 24-unit grid and one stroke), a subject drawing with
// an optional corner badge for the verb (add, insert, delete, run, report);
// the standard commands take the desktop's icon theme first.
#include <QIcon>
#include <string>

class QAction;
class QObject;
class TImageList;

// The image of an action by its component name; null when it has none.
QIcon ActionImage(const std::string& name);
// A drawing of ours by its path (":/images/name.svg"); null when there is none.
QIcon ActionDrawing(const QString& path);
// The program's icon of an edition by its resource id (101 structures, 102
// combined); any other id gives the main form's own icon.
QIcon EditionIcon(int resourceId);
// Gives every action of the owner that has no icon yet its image, adding the
// image to the main window's image list and keeping the index on the action
// ("ImageIndex"); answers how many actions got one.
int GiveActionImages(QObject* owner, TImageList& images);
