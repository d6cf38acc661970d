#pragma once
// The "Тип" column of the file dialogs in Russian. Qt takes a file's type
// from the system's MIME descriptions in the language of the default
// locale, which the program keeps at C for its numbers, so the project
// files read "unknown"; the dialogs name types by their extension instead.
#include <QFileIconProvider>

class QFileInfo;

class TFileTypeNames : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override;
};

// Once per application: every file dialog names types so when it shows.
void InstallFileDialogTypes();
