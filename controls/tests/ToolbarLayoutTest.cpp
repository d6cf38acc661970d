/*
 * Checks saving and loading of toolbar layouts without any real windows: TFakeForm and TFakeWindow
 * implement the layout interfaces and merely record what the code under test gives them. A round
 * trip fills one form with Populate, saves it to a settings store or an ini document, loads into a
 * second form and compares states, captions and button entries. Other tests write keys by hand to
 * try odd input. The counters for applied states, set items and open updates show calls that might
 * leave no other trace.
 */
#include "ToolbarLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "Cp1251Assert.h"
#include "IniDocument.h"
#include "SettingsStore.h"

namespace {

// GetState and ItemNames supply what is saved; ApplyState and SetItems record what was loaded.
// Items and Entries are kept apart, so loaded buttons do not turn up in ItemNames.
class TFakeWindow : public TLayoutWindow {
public:
    TFakeWindow(std::string name, bool toolWindow) : m_Name(std::move(name)), m_ToolWindow(toolWindow) {}
    std::string Name() const override { return m_Name; }
    bool IsToolWindow() const override { return m_ToolWindow; }
    TDockWindowState GetState() const override { return State; }
    void ApplyState(const TDockWindowState& state) override
    {
        State = state;
        ++Applied;
    }
    bool IsResizable() const override { return Resizable; }
    bool IsUserToolbar() const override { return UserToolbar; }
    std::string Caption() const override { return CaptionText; }
    bool ButtonsCustomized() const override { return Customized; }
    std::vector<std::string> ItemNames() const override { return Items; }
    void SetItems(const std::vector<TToolbarItemEntry>& entries) override
    {
        // Loaded buttons count as customised, and the counter distinguishes an empty list that was
        // set from no call at all.
        Customized = true;
        Entries = entries;
        ++ItemsSet;
    }

    TDockWindowState State;
    bool Resizable = true;
    bool UserToolbar = false;
    std::string CaptionText;
    bool Customized = false;
    std::vector<std::string> Items;
    std::vector<TToolbarItemEntry> Entries;
    int Applied = 0;
    int ItemsSet = 0;

private:
    std::string m_Name;
    bool m_ToolWindow;
};

class TFakeForm : public TLayoutForm {
public:
    // The windows are held by pointer, so the reference returned stays valid when a later Add
    // makes the vector grow.
    TFakeWindow& Add(const std::string& name, bool toolWindow)
    {
        Windows.push_back(std::make_unique<TFakeWindow>(name, toolWindow));
        return *Windows.back();
    }
    std::vector<TLayoutWindow*> LayoutWindows() override
    {
        std::vector<TLayoutWindow*> result;
        for (auto& window : Windows)
            result.push_back(window.get());
        return result;
    }
    // A null result with found set means that the name belongs to some other component, so it is
    // neither a layout window nor free.
    TLayoutWindow* FindLayoutWindow(const std::string& name, bool& found) override
    {
        found = OtherComponents.count(name) != 0;
        for (auto& window : Windows) {
            if (window->Name() == name) {
                found = true;
                return window.get();
            }
        }
        return nullptr;
    }
    TLayoutWindow* CreateUserToolbar(const std::string& caption) override
    {
        // The name comes from this form's own counter and not from the stored key, so the two can
        // differ.
        TFakeWindow& made = Add("UserToolbar" + std::to_string(++Counter), false);
        made.UserToolbar = made.Customized = true;
        made.CaptionText = caption;
        Created.push_back(&made);
        return &made;
    }
    // Begin and End must balance: a load leaves the count at 0.
    void BeginDockUpdate() override { ++Updates; }
    void EndDockUpdate() override { --Updates; }

    std::vector<std::unique_ptr<TFakeWindow>> Windows;
    std::vector<TFakeWindow*> Created;
    std::map<std::string, int> OtherComponents;
    int Counter = 0;
    int Updates = 0;
};

// For the seeds used here the numbers differ from field to field, so swapped fields show up. Seed
// 1 gives hidden, row 1, position 10, left -1, top 101, right 301 and client size 41 x 51; the
// negative left also tests the sign.
TDockWindowState SomeState(int seed, const std::string& dockedTo)
{
    TDockWindowState state;
    state.Visible = seed % 2 == 0;
    state.DockedTo = dockedTo;
    state.LastDock = "BottomDock";
    state.DockRow = seed;
    state.DockPos = seed * 10;
    state.FloatLeft = -seed;
    state.FloatTop = seed + 100;
    state.FloatRightX = seed + 300;
    state.ClientWidth = seed + 40;
    state.ClientHeight = seed + 50;
    return state;
}

// Client size is kept for tool windows and FloatRightX for toolbars, so only the fields that
// belong to the kind are compared.
void ExpectSamePlace(const TDockWindowState& expected, const TDockWindowState& actual, bool toolWindow)
{
    EXPECT_EQ(expected.Visible, actual.Visible);
    EXPECT_EQ(expected.DockedTo, actual.DockedTo);
    EXPECT_EQ(expected.LastDock, actual.LastDock);
    EXPECT_EQ(expected.DockRow, actual.DockRow);
    EXPECT_EQ(expected.DockPos, actual.DockPos);
    EXPECT_EQ(expected.FloatLeft, actual.FloatLeft);
    EXPECT_EQ(expected.FloatTop, actual.FloatTop);
    if (toolWindow) {
        EXPECT_EQ(expected.ClientWidth, actual.ClientWidth);
        EXPECT_EQ(expected.ClientHeight, actual.ClientHeight);
    } else {
        EXPECT_EQ(expected.FloatRightX, actual.FloatRightX);
    }
}

// The main window's set: a designed toolbar whose buttons were rearranged
// (a combo box between them), a user toolbar and a tool window.
void Populate(TFakeForm& form, bool withState)
{
    TFakeWindow& main = form.Add("MainToolbar", false);
    main.Customized = true;
    // The empty name is the combo box: it takes place 2 but is not saved, so the stored numbers
    // are 1, 3 and 4.
    main.Items = {"FileOpen", "", "-", "FileSave"};
    TFakeWindow& user = form.Add("UserToolbar1", false);
    user.UserToolbar = user.Customized = true;
    user.CaptionText = " Мои команды";
    user.Items = {"ViewZoom"};
    form.Add("InputPanelWnd", true);
    if (withState) {
        form.Windows[0]->State = SomeState(1, "TopDock");
        form.Windows[1]->State = SomeState(2, kDockedToFloating);
        form.Windows[2]->State = SomeState(3, "");
    }
}

class ToolbarLayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kestrune-layout-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        m_Folder = pattern;
        m_Store = std::make_unique<TSettingsStore>(m_Folder + "/s.ini");
    }
    void TearDown() override { EXPECT_EQ(0, std::system(("rm -rf '" + m_Folder + "'").c_str())); }
    std::string m_Folder;
    std::unique_ptr<TSettingsStore> m_Store;
    const std::string m_Base = "Software\\Kestrune\\Toolbars";
};

TEST_F(ToolbarLayoutTest, RegistryRoundTripRestoresPlacesCaptionsAndButtons)
{
    TFakeForm saved;
    Populate(saved, true);
    ASSERT_TRUE(SaveLayoutToRegistry(saved, *m_Store, m_Base));
    EXPECT_EQ((std::vector<std::string>{"Item1", "Item3", "Item4"}),
              m_Store->GetValueNames(m_Base + "\\MainToolbar\\Buttons"));
    // A designed toolbar's caption is not stored, and a floating place is written as + in the
    // store; the ini document has DockedToFloating instead.
    EXPECT_FALSE(m_Store->ValueExists(m_Base + "\\MainToolbar", "Caption"));
    EXPECT_TEXT_EQ("+", m_Store->ReadString(m_Base + "\\UserToolbar1\\Position", "DockedTo", ""));

    // Opened anew from the same path, so the data must have reached the file. The second form
    // lacks the user toolbar, which loading has to create.
    TSettingsStore reread(m_Store->Path());
    TFakeForm loaded;
    TFakeWindow& main = loaded.Add("MainToolbar", false);
    TFakeWindow& panel = loaded.Add("InputPanelWnd", true);
    LoadLayoutFromRegistry(loaded, reread, m_Base);
    EXPECT_EQ(0, loaded.Updates);
    ExpectSamePlace(saved.Windows[0]->State, main.State, false);
    ExpectSamePlace(saved.Windows[2]->State, panel.State, true);
    EXPECT_TRUE(panel.State.ApplyClientSize);
    ASSERT_EQ(3u, main.Entries.size());
    EXPECT_EQ(1, main.Entries[0].Number);
    EXPECT_EQ("FileOpen", main.Entries[0].Name);
    // The number is the stored place, with the gap at 2 kept, not the index in the list.
    EXPECT_EQ(3, main.Entries[1].Number);
    EXPECT_EQ("-", main.Entries[1].Name);
    EXPECT_EQ(4, main.Entries[2].Number);
    ASSERT_EQ(1u, loaded.Created.size());
    EXPECT_TEXT_EQ(" Мои команды", loaded.Created[0]->CaptionText);
    ExpectSamePlace(saved.Windows[1]->State, loaded.Created[0]->State, false);
    EXPECT_EQ("ViewZoom", loaded.Created[0]->Entries.at(0).Name);
    EXPECT_EQ(0, panel.ItemsSet) << "tool windows have no buttons";
}

TEST_F(ToolbarLayoutTest, UserToolbarsComeBackInListingOrderWithTheirOwnData)
{
    for (const char* n : {"1", "10", "2"}) {
        const std::string key = m_Base + "\\UserToolbar" + n;
        m_Store->WriteString(key, "Caption", std::string("Панель ") + n);
        m_Store->WriteString(key + "\\Buttons", "Item1", std::string("Action") + n);
    }
    // Neither of these two keys may create anything: the first names no window of the form and no
    // user toolbar, the second names a component that is not a layout window.
    m_Store->WriteString(m_Base + "\\GoneToolbar\\Buttons", "Item1", "X");
    m_Store->CreateKey(m_Base + "\\StatusLabel");
    TFakeForm form;
    form.OtherComponents["StatusLabel"] = 1;
    LoadLayoutFromRegistry(form, *m_Store, m_Base);
    ASSERT_EQ(3u, form.Created.size());
    const char* expected[] = {"1", "10", "2"};
    for (size_t i = 0; i < 3; ++i) {
        // The keys come in text order, 1, 10, 2, and the toolbars are named anew as they are made.
        // The one from key 10 is now UserToolbar2, a name that is also a key with other data, so
        // its buttons must be read from the key it was made for.
        EXPECT_EQ("UserToolbar" + std::to_string(i + 1), form.Created[i]->Name());
        EXPECT_TEXT_EQ(std::string("Панель ") + expected[i], form.Created[i]->CaptionText);
        EXPECT_EQ(std::string("Action") + expected[i], form.Created[i]->Entries.at(0).Name);
        EXPECT_EQ(0, form.Created[i]->Applied) << "no position record: the place stays";
    }
}

TEST_F(ToolbarLayoutTest, NumberedButtonsKeepTheirPlacesAndBadEntriesAreSkipped)
{
    const std::string buttons = m_Base + "\\MainToolbar\\Buttons";
    // Entries come back ordered by number, not by text or by order of writing, so 10 follows 4. An
    // empty value, number 0 and a name without a number are dropped.
    m_Store->WriteString(buttons, "Item10", "Tenth");
    m_Store->WriteString(buttons, "Item1", "FileOpen");
    m_Store->WriteString(buttons, "Item2", "-");
    m_Store->WriteString(buttons, "Item4", "FileSave");
    m_Store->WriteString(buttons, "Item5", "");
    m_Store->WriteString(buttons, "Item0", "Zero");
    m_Store->WriteString(buttons, "ItemX", "Nameless");
    TFakeForm form;
    TFakeWindow& main = form.Add("MainToolbar", false);
    LoadLayoutFromRegistry(form, *m_Store, m_Base);
    ASSERT_EQ(4u, main.Entries.size());
    const int numbers[] = {1, 2, 4, 10};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(numbers[i], main.Entries[i].Number);
    EXPECT_EQ("-", main.Entries[1].Name);
}

TEST_F(ToolbarLayoutTest, SavingReplacesTheWholeGroup)
{
    // A toolbar and a button that the form does not have; both must vanish, or old entries would
    // pile up in the group. The value outside the base key must survive.
    m_Store->WriteString(m_Base + "\\UserToolbar7", "Caption", "Удалённая");
    m_Store->WriteString(m_Base + "\\MainToolbar\\Buttons", "Item9", "OldButton");
    m_Store->WriteInteger("Software\\Kestrune\\Other", "Kept", 1);
    TFakeForm form;
    Populate(form, true);
    ASSERT_TRUE(SaveLayoutToRegistry(form, *m_Store, m_Base));
    EXPECT_EQ((std::vector<std::string>{"InputPanelWnd", "MainToolbar", "UserToolbar1"}), m_Store->GetKeyNames(m_Base));
    EXPECT_FALSE(m_Store->ValueExists(m_Base + "\\MainToolbar\\Buttons", "Item9"));
    EXPECT_EQ(1, m_Store->ReadInteger("Software\\Kestrune\\Other", "Kept", 0));
}

TEST_F(ToolbarLayoutTest, APositionRecordOfAnotherRevisionIsIgnored)
{
    // With Rev 2 the whole record is passed over, DockRow included, so ApplyState is not called.
    m_Store->WriteInteger(m_Base + "\\MainToolbar\\Position", "Rev", 2);
    m_Store->WriteInteger(m_Base + "\\MainToolbar\\Position", "DockRow", 5);
    TFakeForm form;
    TFakeWindow& main = form.Add("MainToolbar", false);
    LoadLayoutFromRegistry(form, *m_Store, m_Base);
    EXPECT_EQ(0, main.Applied);
}

TEST(ToolbarLayoutIniTest, WritesTheKeysInOrderAndReadsThemBack)
{
    TIniDocument ini;
    // The section of a toolbar that the form lacks is removed on saving; Options is no layout
    // section and stays.
    ini.WriteString("Toolbar_Deleted", "Visible", "true");
    ini.WriteString("Options", "Kept", "1");
    TFakeForm saved;
    Populate(saved, true);
    SaveLayoutToIni(saved, ini);
    EXPECT_EQ((std::vector<std::string>{"Options", "Toolbar_MainToolbar", "Toolbar_UserToolbar1", "ToolWnd_InputPanelWnd"}),
              ini.ReadSections());
    // The buttons follow the place keys and skip 2 for the combo box. A toolbar has FloatRightX
    // where the tool window has ClientWidth and ClientHeight.
    EXPECT_EQ((std::vector<std::string>{"Visible", "DockedTo", "LastDock", "DockRow", "DockPos", "FloatLeft", "FloatTop",
                                        "FloatRightX", "Button1", "Button3", "Button4"}),
              ini.ReadSection("Toolbar_MainToolbar"));
    EXPECT_EQ((std::vector<std::string>{"Visible", "DockedTo", "LastDock", "DockRow", "DockPos", "FloatLeft", "FloatTop",
                                        "ClientWidth", "ClientHeight"}),
              ini.ReadSection("ToolWnd_InputPanelWnd"));
    EXPECT_EQ("false", ini.ReadString("Toolbar_MainToolbar", "Visible", ""));
    EXPECT_EQ("DockedToFloating", ini.ReadString("Toolbar_UserToolbar1", "DockedTo", ""));

    TFakeForm loaded;
    TFakeWindow& main = loaded.Add("MainToolbar", false);
    TFakeWindow& panel = loaded.Add("InputPanelWnd", true);
    LoadLayoutFromIni(loaded, ini);
    ExpectSamePlace(saved.Windows[0]->State, main.State, false);
    ExpectSamePlace(saved.Windows[2]->State, panel.State, true);
    ASSERT_EQ(1u, loaded.Created.size());
    ExpectSamePlace(saved.Windows[1]->State, loaded.Created[0]->State, false);
    EXPECT_TEXT_EQ(" Мои команды", loaded.Created[0]->CaptionText);
    EXPECT_EQ(3u, main.Entries.size());
}

TEST(ToolbarLayoutIniTest, MissingKeysKeepTheCurrentValues)
{
    TIniDocument ini;
    ini.WriteString("Toolbar_MainToolbar", "DockRow", "4");
    // Text that is no number leaves the current value, here 7 * 10 = 70, while the valid DockRow
    // changes from 7 to 4.
    ini.WriteString("Toolbar_MainToolbar", "DockPos", "not a number");
    ini.WriteString("Toolbar_MainToolbar", "XButton", "-"); // counts as a button key, numbered by nothing
    ini.WriteString("Toolbar_UserToolbar9", "Caption", "Новая");
    // A value that starts with - is read as a plain separator, and Button2 written before Button1
    // still comes second.
    ini.WriteString("Toolbar_UserToolbar9", "Button2", "-x");
    ini.WriteString("Toolbar_UserToolbar9", "Button1", "FileOpen");
    TFakeForm form;
    TFakeWindow& main = form.Add("MainToolbar", false);
    main.State = SomeState(7, "LeftDock");
    const TDockWindowState before = main.State;
    LoadLayoutFromIni(form, ini);
    EXPECT_EQ(4, main.State.DockRow);
    EXPECT_EQ(before.DockPos, main.State.DockPos);
    EXPECT_EQ(before.FloatTop, main.State.FloatTop);
    EXPECT_EQ("", main.State.DockedTo) << "empty: parent and dock stay";
    EXPECT_EQ(1, main.ItemsSet);
    EXPECT_TRUE(main.Entries.empty()) << "buttons and separators removed, none made";
    ASSERT_EQ(1u, form.Created.size());
    EXPECT_EQ("UserToolbar1", form.Created[0]->Name());
    ASSERT_EQ(2u, form.Created[0]->Entries.size()) << "read from the section it was made for";
    EXPECT_EQ("FileOpen", form.Created[0]->Entries[0].Name);
    EXPECT_EQ("-", form.Created[0]->Entries[1].Name);
}

TEST(ToolbarLayoutIniTest, ToolWindowRevisionDecidesWhatIsRead)
{
    // Rev 1 is ignored as a whole; 2 gives the client size but not LastDock; 3 gives LastDock,
    // while the size is left out for a window that is not resizable; with no Rev both are taken.
    const struct {
        const char* rev;
        bool resizable;
        int applied;
        bool lastDock;
        bool clientSize;
    } cases[] = {
        {"1", true, 0, false, false},
        {"2", true, 1, false, true},
        {"3", false, 1, true, false},
        {nullptr, true, 1, true, true},
    };
    for (const auto& c : cases) {
        TIniDocument ini;
        if (c.rev)
            ini.WriteString("ToolWnd_Messages", "Rev", c.rev);
        ini.WriteString("ToolWnd_Messages", "ClientWidth", "333");
        ini.WriteString("ToolWnd_Messages", "LastDock", "RightDock");
        TFakeForm form;
        TFakeWindow& window = form.Add("Messages", true);
        window.Resizable = c.resizable;
        // A start value unlike the stored 333, so that a size not read is seen as 10.
        window.State.ClientWidth = 10;
        LoadLayoutFromIni(form, ini);
        EXPECT_EQ(c.applied, window.Applied) << (c.rev ? c.rev : "none");
        // Without a call to ApplyState the flags were not set by the load and say nothing about
        // it.
        if (c.applied == 0)
            continue;
        EXPECT_EQ(c.lastDock, window.State.ApplyLastDock);
        EXPECT_EQ(c.clientSize, window.State.ApplyClientSize);
        EXPECT_EQ(c.clientSize ? 333 : 10, window.State.ClientWidth);
    }
}

} // namespace
