/*
 * Checks the folder tree against a real temporary directory that is built before each test and
 * removed after it. The tests move the tree with SetPath and read the outcome from GetPath, the
 * current item and the expand indicators. Some change the disk after the tree has listed it, to
 * see that stale nodes are noticed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FolderTreeView.h"

namespace {

class FolderTreeViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-tree-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the pattern must be a writable string.
        ASSERT_NE(nullptr, mkdtemp(pattern.data()));
        // Links in the temporary path are resolved and a slash is added, because GetPath is
        // compared with this text exactly.
        Root = std::filesystem::canonical(pattern).string() + "/";
        std::filesystem::create_directories(Root + "FilesOnly");
        std::ofstream(Root + "FilesOnly/a.kep") << "x";
        std::filesystem::create_directories(Root + "Mixed/Sub/Deep");
        std::ofstream(Root + "plain.txt") << "x";
        tree.resize(300, 400);
        tree.show();
    }
    void TearDown() override { std::filesystem::remove_all(Root); }
    // Looks among direct children only, with exact case, and returns null when none matches.
    QTreeWidgetItem* Child(QTreeWidgetItem* node, const char* name)
    {
        for (int i = 0; i < node->childCount(); ++i)
            if (node->child(i)->text(0) == QString::fromUtf8(name))
                return node->child(i);
        return nullptr;
    }
    std::string Root;
    TFolderTreeView tree;
};

TEST_F(FolderTreeViewTest, TheRootsAreTheFileSystemAndHome)
{
    ASSERT_GE(tree.topLevelItemCount(), 1);
    EXPECT_EQ("/", tree.NodePath(tree.topLevelItem(0)));
    EXPECT_EQ("/", tree.topLevelItem(0)->text(0).toStdString());
    EXPECT_EQ("", tree.GetPath());
}

TEST_F(FolderTreeViewTest, APathInAnotherCaseSelectsTheFolderAsOnDisk)
{
    int changes = 0;
    tree.OnChange = [&](TFolderTreeView&) { ++changes; };
    tree.SetPath(Root + "mixed/SUB/");
    EXPECT_EQ(Root + "Mixed/Sub/", tree.GetPath());
    EXPECT_GE(changes, 1);
    // Missing last folders: the deepest existing one.
    tree.SetPath(Root + "Mixed/Sub/Deep/none/deeper/");
    EXPECT_EQ(Root + "Mixed/Sub/Deep/", tree.GetPath());
    // An exact name wins over one that differs only in case.
    std::filesystem::create_directories(Root + "mixed");
    tree.SetPath(Root + "mixed/");
    EXPECT_EQ(Root + "mixed/", tree.GetPath());
    // Neither name matches exactly now, and only Mixed holds a Sub folder.
    tree.SetPath(Root + "MIXED/Sub/");
    EXPECT_EQ(Root + "Mixed/Sub/", tree.GetPath());
}

TEST_F(FolderTreeViewTest, OnlyFoldersWithSubFoldersShowAnExpandButton)
{
    tree.SetPath(Root);
    QTreeWidgetItem* folder = tree.currentItem();
    ASSERT_NE(nullptr, folder);
    ASSERT_EQ(2, folder->childCount()); // the files are not listed
    EXPECT_EQ("FilesOnly", folder->child(0)->text(0).toStdString()); // sorted
    EXPECT_EQ(QTreeWidgetItem::DontShowIndicator, Child(folder, "FilesOnly")->childIndicatorPolicy());
    EXPECT_EQ(QTreeWidgetItem::ShowIndicator, Child(folder, "Mixed")->childIndicatorPolicy());
}

TEST_F(FolderTreeViewTest, AFolderThatCannotBeReadCannotBeExpandedNorChosen)
{
    tree.SetPath(Root);
    QTreeWidgetItem* mixed = Child(tree.currentItem(), "Mixed");
    ASSERT_NE(nullptr, mixed);
    // The node was listed while the folder existed and is now stale. Expanding must fail and take
    // the button away, and selecting it must give an empty path.
    std::filesystem::remove_all(Root + "Mixed");
    EXPECT_FALSE(tree.CanExpand(mixed));
    mixed->setExpanded(true);
    EXPECT_FALSE(mixed->isExpanded());
    EXPECT_EQ(QTreeWidgetItem::DontShowIndicator, mixed->childIndicatorPolicy());
    tree.setCurrentItem(mixed);
    EXPECT_EQ("", tree.GetPath());
}

} // namespace
