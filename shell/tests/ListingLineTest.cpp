/*
 * Checks the reading of calculation listing lines with tables of input text and expected outcome,
 * without a document or a window. MatchListingPattern is the scanf-like field reader, and
 * ParseListingLine turns a whole line into a kind, a target and its numbers. ResolveListingResult
 * takes such a line kind with a tag and yields the result to show, while ListingPagesOfKind maps a
 * kind code to an input page and sheet. The functions are called separately here, so a failing
 * table points at one stage.
 */
#include <gtest/gtest.h>

#include <string>

#include "Cp1251Assert.h"
#include "ListingLine.h"

TEST(ListingLineTest, PatternsReadFieldsAsTheScannerOfTheLinesDoes)
{
    struct TCase {
        const char* Text;
        const char* Pattern;
        int Count;
        std::vector<std::int32_t> Numbers;
        std::vector<std::string> Texts;
    };
    const TCase cases[] = {
        // A blank matches any run of white space, also none.
        {"a   12", "%s %d", 2, {12}, {"a"}},
        {"a\t-7", "%s %d", 2, {-7}, {"a"}},
        {"x(5)", "x (%d)", 1, {5}, {}},
        // Literals stop the match; the fields read before it count.
        {"Узел №4.", "Узел №%d)", 1, {4}, {}},
        {"Узел 4.", "Узел №%d", 0, {}, {}},
        // "%[^:]" reads at least one character up to the stop.
        {"w Труба: x", "%s %[^:]", 2, {}, {"w", "Труба"}},
        {"w :x", "%s %[^:]", 1, {}, {"w"}},
        {"w Труба", "%s %[^:]", 2, {}, {"w", "Труба"}},
        {"(3 отвод)", "(%d %[^)]", 2, {3}, {"отвод"}},
        // Numbers past 32 bits and signs without digits read nothing.
        {"2147483647", "%d", 1, {2147483647}, {}},
        {"-2147483648", "%d", 1, {-2147483647 - 1}, {}},
        {"2147483648", "%d", 0, {}, {}},
        {"99999999999999999999", "%d", 0, {}, {}},
        {"-x", "%d", 0, {}, {}},
        {"", "%s", 0, {}, {}},
        {"   ", "%s", 0, {}, {}},
    };
    for (const TCase& c : cases) {
        // The fields start empty for each row, since Numbers and Texts are compared whole and
        // leftovers from the row before would fail them.
        TListingFields fields;
        EXPECT_EQ(c.Count, MatchListingPattern(c.Text, c.Pattern, fields)) << c.Pattern;
        EXPECT_EQ(c.Numbers, fields.Numbers) << c.Pattern;
        EXPECT_EQ(c.Texts, fields.Texts) << c.Pattern;
    }
}

TEST(ListingLineTest, WordsPastEightyCharactersDoNotMatch)
{
    TListingFields fields;
    // Eighty characters is the longest word %s takes: 80 give one field, 81 give none rather than
    // a cut word.
    const std::string eighty(80, 'w');
    EXPECT_EQ(1, MatchListingPattern(eighty.c_str(), "%s", fields));
    EXPECT_EQ(0, MatchListingPattern((eighty + "w").c_str(), "%s", fields));
    // With a short kind this form leads to a section, as the Участок №2(1) row of the next test
    // does; 81 characters before the colon rule that out.
    const std::string kind = "[Ошибка] Участок №5(3). " + std::string(81, 'k') + ": x";
    const TListingJump jump = ParseListingLine(kind);
    // The kind text overflows: the line falls through to the run form.
    EXPECT_EQ(TListingTarget::Run, jump.Target);
    // Here the overlong word comes first, where the bracketed tag would stand, and no form is left
    // to match.
    EXPECT_EQ(TListingTarget::None, ParseListingLine(std::string(81, 'w') + " Участок №5.").Target);
}

TEST(ListingLineTest, LinesGiveTheirKindTargetAndKindText)
{
    struct TCase {
        const char* Line;
        int Kind;
        TListingTarget Target;
        // These hold the numbers printed in the line, and 0 where its form has none: №5(3 отвод)
        // gives 5, 3, 0 and Узел №12 gives 0, 0, 12.
        std::int32_t Run, Index, Node;
        const char* KindText;
    };
    const TCase cases[] = {
        {"[Ошибка] Участок №5(3 отвод). Пружинная подвеска: не задана жёсткость цепи.", 0,
         TListingTarget::ElbowMiddle, 5, 3, 0, "Пружинная подвеска"},
        {"[Предупреждение] Участок №2(1). Труба: толщина стенки мала.", 0, TListingTarget::Section, 2, 1, 0,
         "Труба"},
        {"[Ошибка] Узел №12. Тройник: не задан.", 0, TListingTarget::Node, 0, 0, 12, "Тройник"},
        {"[Ошибка] Участок №5(3).", 0, TListingTarget::Run, 5, 0, 0, "Участок"},
        {"[Ошибка] Участок №7. Нет сечений", 0, TListingTarget::Run, 7, 0, 0, "Участок"},
        {"[СТАЦ] Участок №4(7 отвод). Превышение допускаемого напряжения. Ст1", 1, TListingTarget::ElbowMiddle, 4, 7,
         0, ""},
        {"[СЕЙСМ] Участок №4(2). Превышение", 3, TListingTarget::Section, 4, 2, 0, ""},
        {"[ДИН] Узел №12. Превышение", 5, TListingTarget::Node, 0, 0, 12, ""},
        // Result lines have no run form; text lines lead nowhere.
        {"[СТАЦ] Участок №4.", 1, TListingTarget::None, 0, 0, 0, ""},
        {"Расчёт закончен", 0, TListingTarget::None, 0, 0, 0, ""},
        {"", 0, TListingTarget::None, 0, 0, 0, ""},
        {"[Ошибка] Участок №(3).", 0, TListingTarget::None, 0, 0, 0, ""},
    };
    for (const TCase& c : cases) {
        const TListingJump jump = ParseListingLine(c.Line);
        // The lines are held in the one-byte Cyrillic code page and are converted to keep failure
        // messages readable.
        EXPECT_EQ(c.Kind, jump.LineKind) << Cp1251ToUtf8(c.Line);
        EXPECT_EQ(c.Target, jump.Target) << Cp1251ToUtf8(c.Line);
        EXPECT_EQ(c.Run, jump.Run) << Cp1251ToUtf8(c.Line);
        EXPECT_EQ(c.Index, jump.Index) << Cp1251ToUtf8(c.Line);
        EXPECT_EQ(c.Node, jump.Node) << Cp1251ToUtf8(c.Line);
        EXPECT_EQ(std::string(c.KindText), jump.KindText) << Cp1251ToUtf8(c.Line);
    }
}

TEST(ListingLineTest, TagsChooseTheResultByTheLineKind)
{
    using R = TListingResult;
    struct TCase {
        int Kind;
        const char* Tag;
        R What;
        // STRESS0 on a seismic line gives {3, 6, 1, 6}, with the summary item in the second and
        // fourth places, while LOAD2 gives {3, 2, -1, 6}, where the tag's own digit takes the
        // second. A tag without a result leaves {0, -1, -1, 0}.
        std::int32_t Selection[4];
        std::int32_t Action;
    };
    // Seismic summary item 6, dynamic maximum 40.
    const TCase cases[] = {
        {1, "STRESS2", R::Stresses, {1, 2, -1, 0}, 0},
        {1, "LOAD3", R::SupportLoads, {1, 3, -1, 0}, 0},
        {1, "DISPL1", R::Displacements, {1, 1, -1, 0}, 0},
        {1, "MGS1", R::None, {0, -1, -1, 0}, 0},
        {1, "STRESSISO1", R::None, {0, -1, -1, 0}, 0},
        {1, nullptr, R::None, {0, -1, -1, 0}, 0},
        {3, "STRESS0", R::Stresses, {3, 6, 1, 6}, 0},
        {3, "LOAD2", R::SupportLoads, {3, 2, -1, 6}, 0},
        {3, "MGS4", R::SeismicCriteria, {0, -1, -1, 0}, 4},
        {3, "DISPL1", R::None, {0, -1, -1, 0}, 0},
        {3, "STRESSISO1", R::None, {0, -1, -1, 0}, 0},
        {3, "STRESS2147483647", R::None, {0, -1, -1, 0}, 0},
        // Dynamic lines look up no tag.
        {5, nullptr, R::Stresses, {5, 40, -1, 0}, 0},
        {5, "LOAD1", R::Stresses, {5, 40, -1, 0}, 0},
        {0, "STRESS1", R::None, {0, -1, -1, 0}, 0},
    };
    for (const TCase& c : cases) {
        const TListingResultSwitch result = ResolveListingResult(c.Kind, c.Tag, 6, 40);
        // A null tag is shown as a dash, because adding a null pointer to a std::string is
        // undefined.
        const std::string name = std::to_string(c.Kind) + " " + (c.Tag ? c.Tag : "-");
        EXPECT_EQ(c.What, result.What) << name;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(c.Selection[k], result.Selection[k]) << name << " " << k;
        EXPECT_EQ(c.Action, result.Action) << name;
    }
}

TEST(ListingLineTest, KindCodesOpenTheirPages)
{
    using P = TListingInputPage;
    struct TCase {
        std::int32_t Code;
        P Input;
        const char* Sheet;
    };
    // Codes 101 to 107 name a sheet, 108 opens the same page without one, and 222 changes nothing
    // although 221 and 225 open the section page.
    const TCase cases[] = {
        {1, P::Detal, "Общие"},
        {4, P::Node, nullptr},
        {6, P::Node, nullptr},
        {101, P::Detal, "Труба"},
        {102, P::Detal, "Отвод"},
        {103, P::Detal, "Компенсатор"},
        {104, P::Detal, "Арматура"},
        {105, P::Detal, "Некольцевое сечение"},
        {106, P::Detal, "Переход"},
        {107, P::Detal, "Жёсткий элемент"},
        {108, P::Detal, nullptr},
        {201, P::Section, nullptr},
        {207, P::Section, nullptr},
        {219, P::Section, nullptr},
        {220, P::Section, nullptr},
        {221, P::Section, nullptr},
        {222, P::Unchanged, nullptr},
        {225, P::Section, nullptr},
        {0, P::Unchanged, nullptr},
        {2, P::Unchanged, nullptr},
        {109, P::Unchanged, nullptr},
    };
    for (const TCase& c : cases) {
        const TListingPages pages = ListingPagesOfKind(c.Code);
        EXPECT_EQ(c.Input, pages.Input) << c.Code;
        // A null sheet is compared as empty text, since a std::string must not be built from a
        // null pointer.
        EXPECT_EQ(std::string(c.Sheet ? c.Sheet : ""), std::string(pages.Sheet ? pages.Sheet : "")) << c.Code;
    }
}
