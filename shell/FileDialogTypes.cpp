#include "FileDialogTypes.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>

#include "QtText.h"

QString TFileTypeNames::type(const QFileInfo& info) const
{
    // Called on the file dialog's gathering thread: nothing here is shared.
    if (info.isRoot())
        return ToQString("Диск");
    if (info.isDir())
        return ToQString("Папка");
    const QString suffix = info.suffix();
    if (suffix.isEmpty())
        return ToQString("Файл");
    return ToQString("Файл \"") + suffix.toUpper() + QLatin1Char('"');
}

namespace {
class TFileDialogFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // On the dialog's model itself: the dialog's own setter also rebuilds
        // its side bar as it opens, and a name chosen then was lost.
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                if (auto* model = dialog->findChild<QFileSystemModel*>(); model != nullptr && model->iconProvider() != &Names)
                    model->setIconProvider(&Names);
        return QObject::eventFilter(watched, event);
    }
    TFileTypeNames Names;
};
} // namespace

void InstallFileDialogTypes()
{
    static TFileDialogFilter* filter = nullptr;
    if (filter != nullptr || qApp == nullptr)
        return;
    filter = new TFileDialogFilter(qApp);
    qApp->installEventFilter(filter);
}
