/*
 * Tests the list of recently used files, the menu that mirrors it and its storage in settings.
 * TMRUList reports changes as insert, move and remove calls to a TMRUMenu; a recording menu
 * replays them on plain vectors, so list and menu can be compared after each scenario. Store tests
 * save and reload the list through an ini file. The last test attaches the list to a real QMenu.
 */
#include "MRUList.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "Cp1251Assert.h"
#include "MRUActions.h"
#include "QtText.h"
#include "SettingsStore.h"

namespace {

// Mirrors the menu as captions and counts the calls.
class TRecordingMenu : public TMRUMenu {
public:
    void InsertItem(int offset, const std::string& caption, const std::string& hint) override
    {
        Captions.insert(Captions.begin() + offset, caption);
        Hints.insert(Hints.begin() + offset, hint);
        ++Calls;
    }
    // The target offset counts after the item has been taken out: moving 2 to 0 turns c, b, a into
    // a, c, b. The texts are copied first, because the erase destroys them.
    void MoveItem(int from, int to) override
    {
        std::string caption = Captions[from], hint = Hints[from];
        Captions.erase(Captions.begin() + from);
        Hints.erase(Hints.begin() + from);
        Captions.insert(Captions.begin() + to, caption);
        Hints.insert(Hints.begin() + to, hint);
        ++Calls;
    }
    void RemoveItem(int offset) override
    {
        Captions.erase(Captions.begin() + offset);
        Hints.erase(Hints.begin() + offset);
        ++Calls;
    }
    std::vector<std::string> Captions, Hints;
    int Calls = 0;
};

class MRUListTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The menu is connected before a file is added, so the recording sees the list from its
        // empty state on.
        m_List.SetMenu(&m_Menu);
        m_List.AddFullPath = false;
    }
    // The menu always shows the list in its order, the full path as hint.
    void ExpectMenuMatches()
    {
        // The sizes must agree before the loop, or the indexing below could run past the captions.
        ASSERT_EQ(m_List.Files().size(), m_Menu.Captions.size());
        for (size_t i = 0; i < m_List.Files().size(); ++i) {
            EXPECT_EQ(m_List.GetDisplayName(m_List.Files()[i]), m_Menu.Captions[i]);
            EXPECT_EQ(m_List.Files()[i], m_Menu.Hints[i]);
        }
    }
    // Declared before the list, so it is destroyed after it and the list's menu pointer stays
    // valid throughout.
    TRecordingMenu m_Menu;
    TMRUList m_List;
};

TEST_F(MRUListTest, NewFilesGoOnTopAndTheOldestDropsPastTheMaximum)
{
    // Five files meet the default maximum of four, so a, the oldest, drops out.
    for (const char* path : {"/p/a.kep", "/p/b.kep", "/p/c.kep", "/p/d.kep", "/p/e.kep"})
        m_List.AddFile(path);
    EXPECT_EQ((std::vector<std::string>{"/p/e.kep", "/p/d.kep", "/p/c.kep", "/p/b.kep"}), m_List.Files());
    ExpectMenuMatches();
    EXPECT_EQ((std::vector<std::string>{"e", "d", "c", "b"}), m_Menu.Captions);
}

TEST_F(MRUListTest, UsedAgainMovesToTopAndTheTopStays)
{
    for (const char* path : {"/p/a.kep", "/p/b.kep", "/p/c.kep"})
        m_List.AddFile(path);
    m_List.AddFile("/p/a.kep");
    EXPECT_EQ((std::vector<std::string>{"/p/a.kep", "/p/c.kep", "/p/b.kep"}), m_List.Files());
    ExpectMenuMatches();
    // Adding the file that is already on top must cause no menu call at all, not even a move onto
    // itself.
    const int calls = m_Menu.Calls;
    m_List.AddFile("/p/a.kep");
    EXPECT_EQ(calls, m_Menu.Calls);
}

TEST_F(MRUListTest, PathsDifferingInCaseAreTwoFiles)
{
    m_List.AddFile("/p/Проект.kep");
    m_List.AddFile("/p/проект.kep");
    EXPECT_EQ(2u, m_List.Files().size());
}

TEST_F(MRUListTest, RelativeAndFullPathAreOneEntry)
{
    m_List.AddFullPath = true;
    char cwd[4096];
    ASSERT_NE(nullptr, ::getcwd(cwd, sizeof cwd));
    // Both spellings must resolve to one absolute path. The test creates no sub folder, so the
    // ".." has to be folded without relying on it.
    m_List.AddFile("sub/../a.kep");
    m_List.AddFile(std::string(cwd) + "/a.kep");
    ASSERT_EQ(1u, m_List.Files().size());
    EXPECT_EQ(std::string(cwd) + "/a.kep", m_List.Files()[0]);
}

TEST_F(MRUListTest, DisplayNames)
{
    const struct {
        bool hide;
        const char* path;
        const char* caption;
    } cases[] = {
        {true, "/home/u/Трубы.kep", "Трубы"},
        {true, "C:\\old\\plan.v2.kep", "plan.v2"},
        {true, "/home/u/.hidden", ".hidden"},
        {true, "noext", "noext"},
        {true, "/dir/", "/dir/"},
        {false, "/home/u/Трубы.kep", "/home/u/Трубы.kep"},
    };
    for (const auto& c : cases) {
        m_List.HidePathExtension = c.hide;
        EXPECT_TEXT_EQ(c.caption, m_List.GetDisplayName(c.path));
    }
}

TEST_F(MRUListTest, ClickHandlerKeepsMovesOrRemoves)
{
    for (const char* path : {"/p/a.kep", "/p/b.kep", "/p/c.kep"})
        m_List.AddFile(path);
    std::string asked;
    int answer = 0;
    // The handler answers through the flag: left alone, the list stays as it is; 1 moves the file
    // to the top; 2 removes it.
    m_List.OnClick = [&](TMRUList&, const std::string& name, int& flag) {
        asked = name;
        if (answer)
            flag = answer;
    };
    m_List.ItemClick(2);
    EXPECT_EQ("/p/a.kep", asked);
    EXPECT_EQ("/p/c.kep", m_List.Files()[0]);
    answer = 1;
    m_List.ItemClick(2);
    EXPECT_EQ((std::vector<std::string>{"/p/a.kep", "/p/c.kep", "/p/b.kep"}), m_List.Files());
    answer = 2; // the file no longer exists
    // The order is a, c, b at this point, so offset 1 removes c.
    m_List.ItemClick(1);
    EXPECT_EQ((std::vector<std::string>{"/p/a.kep", "/p/b.kep"}), m_List.Files());
    ExpectMenuMatches();
    // Offsets outside the list are ignored. The answer is still 2, so a click that was accepted
    // would have removed a file.
    m_List.ItemClick(-1);
    m_List.ItemClick(2);
    EXPECT_EQ(2u, m_List.Files().size());
}

class MRUListStoreTest : public MRUListTest {
protected:
    void SetUp() override
    {
        // The base step comes first, since it connects the menu these tests compare as well.
        MRUListTest::SetUp();
        char pattern[] = "/tmp/kestrune-mru-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        m_Folder = pattern;
    }
    void TearDown() override { EXPECT_EQ(0, std::system(("rm -rf '" + m_Folder + "'").c_str())); }
    std::string m_Folder;
    const std::string m_Key = "Software\\Kestrune\\MRUList";
};

TEST_F(MRUListStoreTest, SavesTheListAndDeletesTheRest)
{
    TSettingsStore store(m_Folder + "/s.ini");
    // Six old entries are more than the two saved below, so MRU3 to MRU6 must be deleted, while
    // the unrelated value stays.
    for (int i = 1; i <= 6; ++i)
        store.WriteString(m_Key, "MRU" + std::to_string(i), "/old" + std::to_string(i));
    store.WriteString(m_Key, "Other", "kept");
    m_List.AddFile("/p/a.kep");
    m_List.AddFile("/p/Б.kep");
    ASSERT_TRUE(m_List.SaveToRegistry(store, m_Key));
    // A second store reads the file while the first is still open, which proves that saving has
    // already reached the disk.
    TSettingsStore again(m_Folder + "/s.ini");
    EXPECT_EQ((std::vector<std::string>{"MRU1", "MRU2", "Other", "MaxMRUListCount"}), again.GetValueNames(m_Key));
    EXPECT_EQ(4, again.ReadInteger(m_Key, "MaxMRUListCount", 0));
    // MRU1 is the newest file, so loading must keep the numbers' order and not add the files one
    // by one on top.
    EXPECT_TEXT_EQ("/p/Б.kep", again.ReadString(m_Key, "MRU1", ""));

    TMRUList loaded;
    TRecordingMenu menu;
    loaded.SetMenu(&menu);
    loaded.LoadFromRegistry(again, m_Key);
    EXPECT_EQ(m_List.Files(), loaded.Files());
    EXPECT_EQ(m_Menu.Captions, menu.Captions);
}

TEST_F(MRUListStoreTest, LoadClosesGapsAndIgnoresWhatIsNotAnItem)
{
    TSettingsStore store(m_Folder + "/s.ini");
    // The largest 32-bit integer as a maximum must not upset loading.
    store.WriteInteger(m_Key, "MaxMRUListCount", 2147483647);
    // Written out of order, because the number in the name decides the place. The empty MRU2, the
    // zero-padded MRU03 and the integer MRU5 are skipped, which leaves a and c.
    store.WriteString(m_Key, "MRU3", "/p/c");
    store.WriteString(m_Key, "MRU1", "/p/a");
    store.WriteString(m_Key, "MRU2", "");
    store.WriteString(m_Key, "MRU03", "/p/zero");
    store.WriteString(m_Key, "MRU4", "/p/a"); // the same file twice is one entry
    store.WriteInteger(m_Key, "MRU5", 12);
    // Loading replaces the current list, so this entry must be gone afterwards.
    m_List.AddFile("/p/before");
    m_List.LoadFromRegistry(store, m_Key);
    EXPECT_EQ((std::vector<std::string>{"/p/a", "/p/c"}), m_List.Files());
    ExpectMenuMatches();

    store.WriteInteger(m_Key, "MaxMRUListCount", 1);
    m_List.LoadFromRegistry(store, m_Key);
    EXPECT_EQ((std::vector<std::string>{"/p/a"}), m_List.Files());
    TMRUList fresh;
    // With no stored values, the list stays empty and keeps its default maximum.
    fresh.LoadFromRegistry(TSettingsStore(m_Folder + "/none.ini"), m_Key);
    EXPECT_EQ(4, fresh.MaxItems);
    EXPECT_TRUE(fresh.Files().empty());
}

TEST(MRUActionsTest, ItemsFollowAfterInTheMenuAndRunTheHandler)
{
    QMenu menu;
    QAction* open = menu.addAction(ToQString("Открыть..."));
    QAction* after = menu.addSeparator();
    QAction* exit = menu.addAction(ToQString("Выход"));
    TMRUList list;
    list.AddFullPath = false;
    // The file items are placed behind the given action, here the separator, so the exit item
    // stays last.
    TMRUActions actions(list, after);
    list.AddFile("/p/a.kep");
    list.AddFile("/p/b.kep");
    list.AddFile("/p/a.kep");
    QList<QAction*> shown = menu.actions();
    ASSERT_EQ(5, shown.size());
    EXPECT_EQ(open, shown[0]);
    EXPECT_EQ(QStringLiteral("a"), shown[2]->text());
    EXPECT_EQ(QStringLiteral("/p/a.kep"), shown[2]->toolTip());
    EXPECT_EQ(QStringLiteral("b"), shown[3]->text());
    EXPECT_EQ(exit, shown[4]);
    // Named by place with the list's prefix.
    EXPECT_EQ(QStringLiteral("MRU1"), shown[2]->objectName());
    EXPECT_EQ(QStringLiteral("MRU2"), shown[3]->objectName());

    std::string asked;
    list.OnClick = [&](TMRUList&, const std::string& name, int& flag) {
        asked = name;
        flag = 2;
    };
    // Triggering the second file's action passes through the list to the handler; its answer 2
    // removes the entry, and the menu shrinks from five actions to four.
    shown[3]->trigger();
    EXPECT_EQ("/p/b.kep", asked);
    shown = menu.actions();
    ASSERT_EQ(4, shown.size());
    EXPECT_EQ(exit, shown[3]);
    EXPECT_EQ(QStringLiteral("MRU1"), shown[2]->objectName());
    after->trigger(); // the `After` item itself is no file
    EXPECT_EQ(1u, list.Files().size());
}

} // namespace
