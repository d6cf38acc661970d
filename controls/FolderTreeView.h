#pragma once
// A read-only tree of the file system's folders, filled as nodes are
// expanded: from "/" and from the home folder. Paths are the program's 8-bit
// texts, with '/' between folders and a trailing '/'.
#include <QTreeWidget>
#include <functional>
#include <string>

class TFolderTreeView : public QTreeWidget {
public:
    explicit TFolderTreeView(QWidget* parent = nullptr);

    // The selected folder, or empty.
    const std::string& GetPath() const { return m_Path; }
    // Walks from the root the path lies under, folder by folder: exact names
    // first, then without regard to case; a missing folder is skipped. The
    // folder reached is selected and the path then reads as on disk.
    void SetPath(const std::string& path);

    // Refills the node's children; a folder that cannot be read cannot be
    // expanded (false).
    bool CanExpand(QTreeWidgetItem* item);
    void FillChildren(QTreeWidgetItem* item);
    // The node's folder, roots first, each part followed by '/' (UTF-8).
    std::string NodePath(const QTreeWidgetItem* item) const;

    std::function<void(TFolderTreeView&)> OnChange;

private:
    void Change(QTreeWidgetItem* item);
    void Expand(QTreeWidgetItem* item);
    QTreeWidgetItem* AddRoot(const std::string& folder, const QString& text);

    std::string m_Path;
};
