/*
 * Pins down the state a bare CStdObject keeps: its visible and selected flags, number, name and
 * default colours. A minimal subclass makes the base usable, and a recording log shows what the
 * object still holds when SetName reports a change. The name has three states that matter, null,
 * empty and text, and the log is told before the new one is stored.
 */
#include "StdObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Supplies the overrides needed to create an object. Clone gives a new default object and copies
// nothing, so it says nothing about what a real clone keeps.
class CPlainObject : public CStdObject {
public:
    CStdObject* CreateNew() const override { return new CPlainObject(); }
    CStdObject* Clone() const override { return new CPlainObject(); }
};

// Records the names it is shown, as an undo record does.
class CNameRecorder : public CNameChangeLog {
public:
    void AddTextChange(CStdObject* object, int flags) override
    {
        const char* name = object->GetName();
        // The text is copied because the pointer may not outlive the coming change, and null gets
        // a marker since std::string cannot be built from it.
        recorded.push_back(name != nullptr ? std::string(name) : std::string("<null>"));
        lastFlags = flags;
    }
    std::vector<std::string> recorded;
    // Starts at a value the tests do not expect, so a 0 found later must have come from a call.
    int lastFlags = -99;
};

void ExpectBlack(const CVector3D& c)
{
    EXPECT_EQ(0.0f, c.x);
    EXPECT_EQ(0.0f, c.y);
    EXPECT_EQ(0.0f, c.z);
}

TEST(StdObject, NewObjectDefaults)
{
    CPlainObject object;
    EXPECT_TRUE(object.IsVisible());
    EXPECT_FALSE(object.IsSelected());
    EXPECT_EQ(0, object.GetNumber());
    EXPECT_EQ(0, object.GetPosition());
    EXPECT_EQ(nullptr, object.GetName());
    EXPECT_TRUE(object.IsNameEmpty());
}

TEST(StdObject, FlagsAndNumberAreStored)
{
    CPlainObject object;
    object.SetVisible(false);
    object.SetSelectedFlag(true);
    object.SetNumber(-17);
    EXPECT_FALSE(object.IsVisible());
    EXPECT_TRUE(object.IsSelected());
    EXPECT_EQ(-17, object.GetNumber());
}

TEST(StdObject, EmptyNameIsNotNull)
{
    CPlainObject object;
    object.SetName("");
    ASSERT_NE(nullptr, object.GetName());
    EXPECT_EQ('\0', object.GetName()[0]);
    // IsNameEmpty is true for null and for "" alike; only GetName tells them apart.
    EXPECT_TRUE(object.IsNameEmpty());
}

TEST(StdObject, NameIsCopied)
{
    char text[] = "Опора 1";
    CPlainObject object;
    object.SetName(text);
    text[0] = 'X';
    EXPECT_STREQ("Опора 1", object.GetName());
    EXPECT_FALSE(object.IsNameEmpty());
}

TEST(StdObject, SetNameToItsOwnTextKeepsIt)
{
    CPlainObject object;
    object.SetName("abc");
    // The argument points into the object's own name, so releasing the old text before copying
    // would read freed memory.
    object.SetName(object.GetName());
    EXPECT_STREQ("abc", object.GetName());
}

TEST(StdObject, NullNameWithLogRecordsTheOldName)
{
    CPlainObject object;
    object.SetName("старое");
    CNameRecorder log;
    object.SetName(nullptr, &log);
    ASSERT_EQ(1u, log.recorded.size());
    EXPECT_EQ("старое", log.recorded[0]);
    EXPECT_EQ(0, log.lastFlags);
    EXPECT_EQ(nullptr, object.GetName());
}

TEST(StdObject, LogSeesTheNameBeforeTheChange)
{
    CPlainObject object;
    CNameRecorder log;
    object.SetName("A", &log);
    object.SetName("B", &log);
    // The first call finds no name and the second finds "A"; "B" is stored but not reported.
    EXPECT_EQ((std::vector<std::string>{"<null>", "A"}), log.recorded);
    EXPECT_STREQ("B", object.GetName());
}

TEST(StdObject, DefaultColoursAreBlackAndObjectIsShownEverywhere)
{
    CPlainObject object;
    ExpectBlack(object.GetColor());
    ExpectBlack(object.GetDisplayColor(false));
    ExpectBlack(object.GetDisplayColor(true));
    EXPECT_TRUE(object.IsShownIn(nullptr));
    // The pointer is not a view at all, so the default answer must come without reading through
    // it.
    EXPECT_TRUE(object.IsShownIn(reinterpret_cast<const TOpenGLView*>(&object)));
}

} // namespace
