#include "IniDocument.h"

#include <gtest/gtest.h>

namespace {

TEST(IniDocumentTest, KeepsOrderReplacesValuesAndReadsTypes)
{
    TIniDocument ini;
    ini.WriteString("Toolbar_B", "Visible", "true");
    ini.WriteInteger("Toolbar_B", "DockRow", -3);
    ini.WriteString("ToolWnd_A", "DockedTo", "Dock971");
    ini.WriteBool("Toolbar_B", "Visible", false);
    EXPECT_EQ((std::vector<std::string>{"Toolbar_B", "ToolWnd_A"}), ini.ReadSections());
    EXPECT_EQ((std::vector<std::string>{"Visible", "DockRow"}), ini.ReadSection("Toolbar_B"));
    EXPECT_FALSE(ini.ReadBool("toolbar_b", "visible", true));
    EXPECT_EQ(-3, ini.ReadInteger("Toolbar_B", "DockRow", 0));
    EXPECT_EQ(9, ini.ReadInteger("ToolWnd_A", "DockedTo", 9));
    EXPECT_TRUE(ini.ReadBool("ToolWnd_A", "DockedTo", true));
    EXPECT_EQ("d", ini.ReadString("ToolWnd_A", "None", "d"));

    TIniDocument copy;
    ASSERT_TRUE(copy.LoadFromText(ini.SaveToText()));
    EXPECT_EQ(ini.ReadSections(), copy.ReadSections());
    EXPECT_EQ("Dock971", copy.ReadString("ToolWnd_A", "DockedTo", ""));
    copy.EraseSection("Toolbar_B");
    EXPECT_EQ((std::vector<std::string>{"ToolWnd_A"}), copy.ReadSections());
}

} // namespace
