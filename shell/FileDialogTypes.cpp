#include "FileDialogTypes.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <iterator>
#include <QTreeView>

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

QString RussianDataSize(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + ToQString(" байт");
    static const char* const units[] = {" КБ", " МБ", " ГБ", " ТБ"};
    double value = static_cast<double>(bytes) / 1024.0;
    std::size_t unit = 0;
    while (value >= 1024.0 && unit + 1 < std::size(units)) {
        value /= 1024.0;
        ++unit;
    }
    // One decimal below ten, whole units above, as the system's own lists do.
    return QString::number(value, 'f', value < 10.0 ? 1 : 0) + ToQString(units[unit]);
}

QString TFileSizeDelegate::SizeText(const QModelIndex& index) const
{
    const auto* model = qobject_cast<const QFileSystemModel*>(index.model());
    return model != nullptr && !model->isDir(index) ? RussianDataSize(model->size(index)) : QString();
}

void TFileSizeDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (const QString text = SizeText(index); !text.isEmpty())
        option->text = text;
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
            {
                if (auto* model = dialog->findChild<QFileSystemModel*>(); model != nullptr && model->iconProvider() != &Names)
                    model->setIconProvider(&Names);
                // The detail view's size column; the list view shows names only.
                for (QTreeView* view : dialog->findChildren<QTreeView*>())
                    if (qobject_cast<const QFileSystemModel*>(view->model()) != nullptr &&
                        dynamic_cast<TFileSizeDelegate*>(view->itemDelegateForColumn(1)) == nullptr)
                        view->setItemDelegateForColumn(1, new TFileSizeDelegate(view));
            }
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
