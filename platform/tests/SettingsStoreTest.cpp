#include "SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "Cp1251.h"
#include "Cp1251Assert.h"

namespace {

class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kestrune-settings-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        m_Folder = pattern;
        m_Path = m_Folder + "/sub/Kestrune.ini";
    }
    void TearDown() override
    {
        std::string command = "rm -rf '" + m_Folder + "'";
        EXPECT_EQ(0, std::system(command.c_str()));
    }
    std::string FileText(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteFile(const std::string& text) const
    {
        ::mkdir((m_Folder + "/sub").c_str(), 0700);
        std::ofstream out(m_Path, std::ios::binary);
        out << text;
    }
    bool Exists(const std::string& path) const { return ::access(path.c_str(), F_OK) == 0; }

    std::string m_Folder;
    std::string m_Path;
};

TEST_F(SettingsStoreTest, ReadsBackEveryTypeFromTheFileWritten)
{
    const std::string key = "Software\\Kestrune\\Окна";
    const std::string awkward = " ведущий пробел \"кавычки\" \\ обратная\nвторая строка\t ";
    {
        TSettingsStore store(m_Path);
        EXPECT_TRUE(store.LoadError().empty());
        EXPECT_TRUE(store.WriteInteger(key, "Левый", -2147483647 - 1));
        EXPECT_TRUE(store.WriteInteger(key, "Max", 2147483647));
        EXPECT_TRUE(store.WriteString(key, "Заголовок", awkward));
        EXPECT_TRUE(store.WriteString(key, "Пусто", ""));
        EXPECT_TRUE(store.WriteBool(key, "Visible", true));
        EXPECT_TRUE(store.WriteBinary(key, "Record", {0x00, 0xFF, 0x41, 0x0A}));
    }
    // The file is UTF-8 and the temporary files are gone.
    const std::string text = FileText(m_Path);
    EXPECT_NE(std::string::npos, text.find(Cp1251ToUtf8("[Software\\Kestrune\\Окна]")));
    EXPECT_EQ(0, std::system(("test $(ls '" + m_Folder + "/sub' | wc -l) -eq 1").c_str()));

    TSettingsStore again(m_Path);
    EXPECT_TRUE(again.LoadError().empty());
    EXPECT_EQ(-2147483647 - 1, again.ReadInteger(key, "Левый", 0));
    EXPECT_EQ(2147483647, again.ReadInteger(key, "MAX", 0)) << "names are found without regard to case";
    EXPECT_TEXT_EQ(awkward, again.ReadString(key, "Заголовок", "x"));
    EXPECT_TEXT_EQ("", again.ReadString(key, "Пусто", "x"));
    EXPECT_TRUE(again.ReadBool(key, "Visible", false));
    EXPECT_EQ((std::vector<uint8_t>{0x00, 0xFF, 0x41, 0x0A}), again.ReadBinary(key, "Record"));
    const std::vector<std::string> names = again.GetValueNames(key);
    ASSERT_EQ(6u, names.size());
    EXPECT_TEXT_EQ("Левый", names[0]);
    EXPECT_TEXT_EQ("Record", names[5]);
}

TEST_F(SettingsStoreTest, MissingOrMistypedValuesReadAsTheDefault)
{
    TSettingsStore store(m_Path);
    store.WriteString("K", "Text", "12");
    store.WriteInteger("K", "Number", 7);
    EXPECT_EQ(5, store.ReadInteger("K", "Text", 5));
    EXPECT_TEXT_EQ("d", store.ReadString("K", "Number", "d"));
    EXPECT_EQ(3, store.ReadInteger("K", "None", 3));
    EXPECT_EQ(3, store.ReadInteger("Other", "Number", 3));
    EXPECT_TRUE(store.ReadBinary("K", "Number").empty());
}

TEST_F(SettingsStoreTest, KeysListAlphabeticallyAndDeleteWithTheirSubtree)
{
    TSettingsStore store(m_Path);
    const std::string base = "Software\\Kestrune\\Toolbars";
    for (const char* name : {"UserToolbar2", "UserToolbar10", "MainBar", "UserToolbar1"})
        store.WriteInteger(base + "\\" + name + "\\Position", "Rev", 3);
    store.CreateKey(base + "\\Empty");
    EXPECT_EQ((std::vector<std::string>{"Empty", "MainBar", "UserToolbar1", "UserToolbar10", "UserToolbar2"}),
              store.GetKeyNames(base));
    EXPECT_EQ((std::vector<std::string>{"Position"}), store.GetKeyNames(base + "\\MainBar"));
    EXPECT_EQ((std::vector<std::string>{"Software"}), store.GetKeyNames(""));
    EXPECT_TRUE(store.KeyExists("software\\kestrune"));
    EXPECT_TRUE(store.KeyExists(base + "\\Empty"));

    EXPECT_TRUE(store.DeleteKey(base + "\\UserToolbar1"));
    EXPECT_EQ((std::vector<std::string>{"Empty", "MainBar", "UserToolbar10", "UserToolbar2"}), store.GetKeyNames(base));
    EXPECT_TRUE(store.DeleteValue(base + "\\MainBar\\Position", "Rev"));
    EXPECT_FALSE(store.ValueExists(base + "\\MainBar\\Position", "Rev"));

    TSettingsStore again(m_Path);
    EXPECT_EQ(store.GetKeyNames(base), again.GetKeyNames(base));
}

TEST_F(SettingsStoreTest, RefusesNamesTheFileCannotCarry)
{
    TSettingsStore store(m_Path);
    for (const char* key : {"", "A\\\\B", "A\\[B]", "A\\ B"})
        EXPECT_FALSE(store.WriteInteger(key, "V", 1)) << key;
    for (const char* name : {"", "a=b", "[x", ";c", " lead", "two\nlines"})
        EXPECT_FALSE(store.WriteInteger("K", name, 1)) << name;
    EXPECT_TRUE(store.WriteInteger("\\K\\", "V", 1)) << "backslashes at the ends are the registry's own";
    EXPECT_EQ(1, store.ReadInteger("K", "V", 0));
}

TEST_F(SettingsStoreTest, BatchWritesOnceAtTheEnd)
{
    TSettingsStore store(m_Path);
    store.BeginUpdate();
    store.WriteInteger("K", "A", 1);
    store.WriteInteger("K", "B", 2);
    EXPECT_FALSE(Exists(m_Path));
    EXPECT_TRUE(store.EndUpdate());
    TSettingsStore again(m_Path);
    EXPECT_EQ(2, again.ReadInteger("K", "B", 0));
}

TEST_F(SettingsStoreTest, DamagedFileIsRefusedAndKeptAside)
{
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"[K]\nA=i:12x\n", "строка 2"},
        {"A=i:1\n", "строка 1"},
        {"[K]\nA=s\"open\n", "строка 2"},
        {"[K]\nA=s\"bad \\q escape\"\n", "строка 2"},
        {"[K]\nA=x:ABC\n", "строка 2"},
        {"[K]\nA=i:99999999999\n", "строка 2"},
        {"; note\n[K\n", "строка 2"},
        {"[K]\njust words\n", "строка 2"},
        {"[K]\n; c\rA=i:1\n", "строка 2"},
        {"[K]\nA=s\"\xC0\xC1\"\n", nullptr}, // CP1251 bytes, not UTF-8
    };
    for (const auto& c : cases) {
        WriteFile(c.text);
        TSettingsStore store(m_Path);
        const std::string error = Cp1251ToUtf8(store.LoadError());
        EXPECT_NE(std::string::npos, error.find(m_Path)) << c.text;
        EXPECT_NE(std::string::npos, error.find(Cp1251ToUtf8("повреждён"))) << c.text;
        if (c.line) {
            EXPECT_NE(std::string::npos, error.find(Cp1251ToUtf8(c.line))) << error;
        }
        EXPECT_TRUE(store.GetKeyNames("").empty()) << "starts from defaults";
        EXPECT_TRUE(store.WriteInteger("New", "V", 1));
        EXPECT_EQ(c.text, FileText(m_Path + ".bad"));
        EXPECT_EQ(1, TSettingsStore(m_Path).ReadInteger("New", "V", 0));
    }
}

TEST_F(SettingsStoreTest, AcceptsCommentsBlankLinesAndWindowsLineEnds)
{
    WriteFile("\xEF\xBB\xBF; written by hand\r\n\r\n[K]\r\n  A = i:4 \r\n# more\r\nB=s\"x\"\r\n");
    TSettingsStore store(m_Path);
    EXPECT_TRUE(store.LoadError().empty()) << Cp1251ToUtf8(store.LoadError());
    EXPECT_EQ(4, store.ReadInteger("K", "A", 0));
    EXPECT_TEXT_EQ("x", store.ReadString("K", "B", ""));
}

TEST_F(SettingsStoreTest, UnwritableFolderReportsTheFailure)
{
    WriteFile("");
    const std::string blocker = m_Folder + "/sub/file";
    { std::ofstream(blocker) << "x"; }
    TSettingsStore store(blocker + "/Kestrune.ini");
    EXPECT_FALSE(store.WriteInteger("K", "A", 1));
}

TEST(SettingsFolderTest, FollowsTheConfigHomeElseTheHomeFolder)
{
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "";
    ::setenv("XDG_CONFIG_HOME", "/cfg/", 1);
    EXPECT_EQ("/cfg/VELTOR/OrviaStd.ini", SettingsFilePath("OrviaStd"));
    ::setenv("XDG_CONFIG_HOME", "relative", 1); // not absolute: ignored, as the XDG rule says
    ::setenv("HOME", (std::string(std::getenv("HOME") ? std::getenv("HOME") : "/h")).c_str(), 1);
    EXPECT_EQ(std::string(std::getenv("HOME")) + "/.config/VELTOR", SettingsFolder());
    EXPECT_EQ(std::string(std::getenv("HOME")) + "/.config/VELTOR/Kestrune.ini", SettingsFilePath("Kestrune"));
    if (oldConfig)
        ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

} // namespace
