/*
 * Asks for a folder through the chooser that was set, or the desktop's dialog when none is; the
 * std::string form converts to Qt text, goes through the QString form and converts the outcome
 * back.
 */
#include "SelectFolder.h"

#include <QApplication>
#include <QFileDialog>

#include "QtText.h"

namespace {

TFolderChooser& Chooser()
{
    static TFolderChooser chooser;
    return chooser;
}

QString DesktopChooser(const QString& title, const QString& start)
{
    // A start that does not exist opens the dialog without a preselection.
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, start,
                                             QFileDialog::ShowDirsOnly);
}

} // namespace

void SetFolderChooser(TFolderChooser chooser)
{
    Chooser() = std::move(chooser);
}

bool SelectFolderText(const QString& title, QString& path)
{
    // The old path serves as the start and is overwritten even on a cancel.
    path = Chooser() ? Chooser()(title, path) : DesktopChooser(title, path);
    return !path.isEmpty();
}

bool SelectFolder(const std::string& title, std::string& path)
{
    QString text = ToQString(path);
    const bool chosen = SelectFolderText(ToQString(title), text);
    path = FromQString(text);
    return chosen;
}
