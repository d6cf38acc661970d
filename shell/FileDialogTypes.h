#pragma once
// The "Тип" column of the file dialogs in Russian. Qt takes a file's type
// from the system's MIME descriptions in the language of the default
// locale, which the program keeps at C for its numbers, so the project
// files read "unknown"; the dialogs name types by their extension instead.
#include <QFileIconProvider>
#include <QStyledItemDelegate>

class QFileInfo;

class TFileTypeNames : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override;
};

// The "Размер" column likewise: Qt writes sizes in the system locale's
// units ("KiB"); the dialogs write "байт", "КБ", "МБ", "ГБ".
QString RussianDataSize(qint64 bytes);
class TFileSizeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Empty for a folder, whose size cell stays empty.
    QString SizeText(const QModelIndex& index) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// Once per application: every file dialog names types and sizes so when it
// shows.
void InstallFileDialogTypes();
