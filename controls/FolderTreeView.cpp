/*
 * Reads folders from disk as nodes are opened and stores in each node only its own part of the
 * path, so a full path is rebuilt by walking up the parents. Expansion by the user or by SetPath
 * ends in CanExpand, which tests that the folder can be read and then replaces the node's
 * children. A new current item leads to Change, which stores the path and calls OnChange. Names
 * stay UTF-8 inside the tree and are converted to CP1251 only for the stored path.
 */
#include "FolderTreeView.h"

#include <QApplication>
#include <QStyle>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Cp1251.h"

namespace {

// The node's own part: a root's folder without its trailing '/', or a
// folder's name; UTF-8 as the file system has it.
constexpr int DataRole = Qt::UserRole;

// Read from the stored bytes rather than the display text, so a name that is not valid UTF-8 still
// leads to its folder.
std::string NodeData(const QTreeWidgetItem* item)
{
    return item->data(0, DataRole).toByteArray().toStdString();
}

// Opening the iterator is the test; the error_code form reports a missing or forbidden folder
// instead of throwing.
bool IsReadableFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::directory_iterator probe(path, error);
    return !error;
}

bool HasSubFolder(const std::string& path)
{
    std::error_code error;
    for (std::filesystem::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error))
        if (entry->is_directory(error))
            return true;
    return false;
}


// Compared as QString so that letters outside ASCII are matched without regard to case too.
bool SameNoCase(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

} // namespace

TFolderTreeView::TFolderTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    // The part is empty because NodePath adds a '/' after each part: "" becomes "/".
    AddRoot("", QStringLiteral("/"));
    // A home of "/" would only repeat the root above, and a relative one has no place in the tree.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/' && std::string(home) != "/") {
        std::string folder = home;
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        AddRoot(folder, QString::fromStdString(folder));
    }
    // The children are read once the node is already open, so an unreadable folder has to be
    // closed again here.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (!CanExpand(item))
            collapseItem(item);
    });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { Change(item); });
}

QTreeWidgetItem* TFolderTreeView::AddRoot(const std::string& folder, const QString& text)
{
    auto* item = new QTreeWidgetItem(this, QStringList{text});
    item->setData(0, DataRole, QByteArray::fromStdString(folder));
    item->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
    // A root starts without children, so the indicator is forced on; otherwise there would be
    // nothing to click to fill it.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

// The chain is collected from the leaf up and joined in reverse: "", "usr", "lib" give
// "/usr/lib/". A null item gives an empty path.
std::string TFolderTreeView::NodePath(const QTreeWidgetItem* item) const
{
    std::vector<const QTreeWidgetItem*> chain;
    for (; item != nullptr; item = item->parent())
        chain.push_back(item);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        path += NodeData(*it) + "/";
    return path;
}

// More than a query: on success the old child items are gone, so pointers to them must not be kept
// across the call.
bool TFolderTreeView::CanExpand(QTreeWidgetItem* item)
{
    if (item == nullptr || !IsReadableFolder(NodePath(item))) {
        if (item != nullptr)
            item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        return false;
    }
    setUpdatesEnabled(false);
    FillChildren(item);
    setUpdatesEnabled(true);
    return true;
}

void TFolderTreeView::Expand(QTreeWidgetItem* item)
{
    // Expanding fills the children; an open node is read again.
    if (item->isExpanded())
        CanExpand(item);
    else
        item->setExpanded(true);
}

void TFolderTreeView::FillChildren(QTreeWidgetItem* item)
{
    for (QTreeWidgetItem* child : item->takeChildren())
        delete child;
    const std::string path = NodePath(item);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    std::error_code error;
    for (std::filesystem::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error)) {
        // Has its own error code, so an entry whose kind cannot be read is skipped without ending
        // the listing.
        std::error_code kind;
        if (!entry->is_directory(kind))
            continue;
        const std::string name = entry->path().filename().string();
        auto* child = new QTreeWidgetItem(item, QStringList{QString::fromStdString(name)});
        child->setData(0, DataRole, QByteArray::fromStdString(name));
        QIcon icon = closed;
        icon.addPixmap(open.pixmap(16), QIcon::Selected);
        child->setIcon(0, icon);
        // Looks one level ahead, which opens each child folder once, so that only folders with
        // something to show get an indicator.
        child->setChildIndicatorPolicy(HasSubFolder(path + name + "/") ? QTreeWidgetItem::ShowIndicator
                                                                       : QTreeWidgetItem::DontShowIndicator);
    }
    item->setChildIndicatorPolicy(item->childCount() > 0 ? QTreeWidgetItem::ShowIndicator
                                                         : QTreeWidgetItem::DontShowIndicator);
    item->sortChildren(0, Qt::AscendingOrder);
}

// OnChange is called even when the path ends up empty, as it does for a hidden tree, no item or an
// unreadable folder.
void TFolderTreeView::Change(QTreeWidgetItem* item)
{
    m_Path.clear();
    if (isVisible() && item != nullptr) {
        const std::string path = NodePath(item);
        if (IsReadableFolder(path))
            m_Path = Utf8ToCp1251(path);
    }
    if (OnChange)
        OnChange(*this);
}

void TFolderTreeView::SetPath(const std::string& path)
{
    const std::string wanted = Cp1251ToUtf8(path);
    // The root the path lies under; the home folder before "/".
    QTreeWidgetItem* node = nullptr;
    std::size_t used = 0;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = topLevelItem(i);
        const std::string prefix = NodeData(root) + "/";
        // The longest matching prefix wins: for "/home/ann/docs/" the root "/home/ann/" beats "/".
        // Without a trailing '/', "/home/ann" matches only "/" and is walked from there.
        if (wanted.compare(0, prefix.size(), prefix) == 0 && (node == nullptr || prefix.size() > used)) {
            node = root;
            used = prefix.size();
        }
    }
    if (node == nullptr)
        return;
    setUpdatesEnabled(false);
    Expand(node);
    std::size_t at = used;
    while (at < wanted.size()) {
        std::size_t slash = wanted.find('/', at);
        if (slash == std::string::npos)
            slash = wanted.size();
        const std::string part = wanted.substr(at, slash - at);
        at = slash + 1;
        if (part.empty())
            continue;
        QTreeWidgetItem* found = nullptr;
        // The exact pass covers all children before the loose one starts, so "docs" is not taken
        // by a "Docs" listed earlier.
        for (int pass = 0; pass < 2 && found == nullptr; ++pass)
            for (int i = 0; i < node->childCount() && found == nullptr; ++i) {
                const std::string name = NodeData(node->child(i));
                if (pass == 0 ? name == part : SameNoCase(name, part))
                    found = node->child(i);
            }
        // The walk goes on from the same node: with "x" missing, "/a/x/b" can still reach "/a/b".
        if (found == nullptr)
            continue;
        node = found;
        Expand(node);
    }
    setUpdatesEnabled(true);
    // Setting the item that is already current emits no signal, so Change is called directly to
    // refresh the path and notify.
    if (currentItem() == node)
        Change(node);
    else
        setCurrentItem(node);
}
