#include "generation/ReplaceAll.h"
#include "generation/Placeholders.h"
#include "generation/SectionPlaceholders.h"
#include "platform/FastPaths.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Replacing the first occurrence and searching again from the beginning, as
// long as there is one; nullopt once the cap is reached.
std::optional<std::string> literalReplaceAll(std::string text, const std::string &placeholder,
                                             const std::string &value, int cap)
{
    if (placeholder.empty())
        return text;
    for (int steps = 0;; ++steps) {
        const std::size_t at = text.find(placeholder);
        if (at == std::string::npos)
            return text;
        if (steps == cap)
            return std::nullopt;
        text.replace(at, placeholder.size(), value);
    }
}

// The literal repetition until it reaches a bound; from then on each search
// resumes after the value it inserted.
std::string boundedReplaceAll(std::string text, const std::string &placeholder,
                              const std::string &value, const ReplaceAllBounds &bounds)
{
    if (placeholder.empty())
        return text;
    const std::size_t growth =
        value.size() > placeholder.size() ? value.size() - placeholder.size() : 0;
    bool frozen = false;
    std::size_t from = 0;
    for (std::size_t replacements = 1;; ++replacements) {
        const std::size_t at = text.find(placeholder, from);
        if (at == std::string::npos)
            return text;
        if (replacements > bounds.replacements ||
            (growth > 0 && text.size() + growth >= bounds.length))
            frozen = true;
        text.replace(at, placeholder.size(), value);
        if (frozen)
            from = at + value.size();
    }
}

struct ReplaceCase {
    const char *what;
    const char *text;
    const char *placeholder;
    const char *value;
    const char *expected;
};

class ReplaceAllCases : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllCases, GivesTheExpectedText)
{
    const ReplaceCase &c = GetParam();
    EXPECT_EQ(ReplaceAll(c.text, c.placeholder, c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Literal, ReplaceAllCases,
    testing::Values(ReplaceCase{"every occurrence", "_CompName_ and _CompName_", "_CompName_",
                                "TNimboCheckBox", "TNimboCheckBox and TNimboCheckBox"},
                    ReplaceCase{"an empty value", "_CompName_ and _CompName_", "_CompName_", "",
                                " and "},
                    ReplaceCase{"no occurrence", "no placeholder here", "_CompName_", "X",
                                "no placeholder here"},
                    ReplaceCase{"letter case counts", "_compname_ _COMPNAME_", "_CompName_", "X",
                                "_compname_ _COMPNAME_"},
                    ReplaceCase{"an empty placeholder", "_CompName_", "", "X", "_CompName_"},
                    ReplaceCase{"an empty text", "", "_CompName_", "X", ""},
                    // The value forms the placeholder again with the text after it...
                    ReplaceCase{"formed again with the text after", "_PropName_Name_", "_PropName_",
                                "_Prop", "_Prop"},
                    // ...or with the text before it.
                    ReplaceCase{"formed again with the text before", "__X_", "_X_", "X_", "X_"},
                    ReplaceCase{"formed again in plain letters", "aabb", "ab", "a", "aa"},
                    // Deleting one occurrence joins the text around it into the next.
                    ReplaceCase{"a deletion joins the text around it", "__P_P__", "_P_", "", "_"},
                    ReplaceCase{"a deletion joins letters again", "aaaaaaab", "ab", "b", "b"}),
    [](const testing::TestParamInfo<ReplaceCase> &info) { return caseName(info.param.what); });

INSTANTIATE_TEST_SUITE_P(
    Endless, ReplaceAllCases,
    testing::Values(
        // A value holding its own placeholder is inserted once per occurrence.
        ReplaceCase{"a value holding its placeholder", "x _PropName_ y", "_PropName_",
                    "The _PropName_ property", "x The _PropName_ property y"},
        ReplaceCase{"a value holding it between marks", "_P_ and _P_", "_P_", "<_P_>",
                    "<_P_> and <_P_>"},
        ReplaceCase{"the placeholder for itself", "a _P_ b", "_P_", "_P_", "a _P_ b"},
        // This value forms its placeholder with the blank before it again and
        // again, ever deeper; the search resumes after the first insertion.
        ReplaceCase{"formed again deeper and deeper", "NimboCheckBox__MethodName_", "_MethodName_",
                    "MethodName__MethodName", "NimboCheckBox_MethodName__MethodName"},
        ReplaceCase{"formed again in two places", "A__MethodName_ B__MethodName_", "_MethodName_",
                    "MethodName__MethodName", "A_MethodName__MethodName B_MethodName__MethodName"}),
    [](const testing::TestParamInfo<ReplaceCase> &info) { return caseName(info.param.what); });

TEST(ReplaceAll, EndlessRepetitionsStayLocalInALongText)
{
    std::string text;
    std::string expected;
    for (int i = 0; i < 2000; ++i) {
        text += "x__MethodName_ _CompName_ ";
        expected += "x_MethodName__MethodName _CompName_ ";
    }
    EXPECT_EQ(ReplaceAll(text, "_MethodName_", "MethodName__MethodName"), expected);
}

TEST(ReplaceAll, FollowsALongRepetitionToItsEnd)
{
    // Every "a" passes every "b": 90,000 replacements.
    const std::string text = std::string(300, 'a') + std::string(300, 'b');
    EXPECT_EQ(ReplaceAll(text, "ab", "ba"), std::string(300, 'b') + std::string(300, 'a'));
}

TEST(ReplaceAll, ValueThatMultipliesAtEveryStepStaysBounded)
{
    // Under the repetition each "a" that passes a "b" turns into eight, so the
    // text would grow to billions of characters before it ended. With the
    // length bound lowered, the run past it is quick to check.
    const ReplaceAllBounds bounds{ReplaceAllBounds().replacements, 1 << 14};
    const std::string result = ReplaceAll("aabaabbababbaabbb", "ab", "baaaaaaaa", bounds);
    EXPECT_EQ(result, boundedReplaceAll("aabaabbababbaabbb", "ab", "baaaaaaaa", bounds));
    EXPECT_LT(result.size(), 1u << 20);
    EXPECT_EQ(result.front(), 'b');
}

std::string randomText(std::mt19937 &random, const std::string &alphabet, int shortest, int longest)
{
    std::string s(std::uniform_int_distribution<int>(shortest, longest)(random), ' ');
    for (char &c : s)
        c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
    return s;
}

// Every small text on a tiny alphabet comes out as the literal repetition
// gives it, wherever that repetition ends; where it does not, ReplaceAll must
// still return (the test would hang otherwise). The bounds are lowered so
// that a repetition the rollback does not catch ends soon; none of the
// compared ones comes near them.
TEST(ReplaceAll, MatchesTheLiteralRepetitionOnRandomSmallTexts)
{
    std::mt19937 random(20240611);
    const std::string alphabets[] = {"ab", "abc", "a_b"};
    const ReplaceAllBounds bounds{20000, 1 << 20};
    int compared = 0;
    int endless = 0;
    for (int i = 0; i < 40000; ++i) {
        const std::string &alphabet = alphabets[i % 3];
        const std::string placeholder = randomText(random, alphabet, 0, 4);
        const std::string value = randomText(random, alphabet, 0, 6);
        const std::string text = randomText(random, alphabet, 0, 12);
        const std::string result = ReplaceAll(text, placeholder, value, bounds);
        const auto reference = literalReplaceAll(text, placeholder, value, 300);
        if (!reference) {
            ++endless;
            continue;
        }
        ++compared;
        ASSERT_EQ(result, *reference) << "text \"" << text << "\" placeholder \"" << placeholder
                                      << "\" value \"" << value << "\"";
    }
    EXPECT_GT(compared, 25000);
    EXPECT_GT(endless, 1000);
}

// Up to a bound the replacements are the literal ones; past it each search
// resumes after its value. Only repetitions that end are taken, since on an
// endless one the rollback may step in before the bound.
TEST(ReplaceAll, PastABoundTheSearchResumesAfterTheValue)
{
    std::mt19937 random(20240612);
    const std::string alphabets[] = {"ab", "abc", "a_b"};
    int compared = 0;
    int cutShort = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string &alphabet = alphabets[i % 3];
        const std::string placeholder = randomText(random, alphabet, 1, 3);
        const std::string value = randomText(random, alphabet, 0, 6);
        const std::string text = randomText(random, alphabet, 0, 16);
        const auto reference = literalReplaceAll(text, placeholder, value, 300);
        if (!reference)
            continue;
        const ReplaceAllBounds bounds{std::uniform_int_distribution<std::size_t>(0, 6)(random),
                                      std::uniform_int_distribution<std::size_t>(0, 30)(random)};
        const std::string expected = boundedReplaceAll(text, placeholder, value, bounds);
        ++compared;
        cutShort += expected != *reference;
        ASSERT_EQ(ReplaceAll(text, placeholder, value, bounds), expected)
            << "text \"" << text << "\" placeholder \"" << placeholder << "\" value \"" << value
            << "\" bounds " << bounds.replacements << ", " << bounds.length;
    }
    EXPECT_GT(compared, 10000);
    EXPECT_GT(cutShort, 400);
}

TEST(ReplaceAll, InPlaceGivesTheSameText)
{
    for (const char *text : {"no placeholder", "a _P_ b _P_", "_P__P_", ""}) {
        std::string inPlace = text;
        replaceAllIn(inPlace, "_P_", "<_P_>");
        EXPECT_EQ(inPlace, ReplaceAll(text, "_P_", "<_P_>")) << text;
    }
}

// Placeholders such as _ab_ with values free of their delimiter: deleting or
// replacing an occurrence joins the stretches on either side, which may form
// the placeholder again, once or many times over, on longer texts than the
// random test above reads.
TEST(ReplaceAll, DelimitedPlaceholdersMatchTheLiteralRepetition)
{
    std::mt19937 random(20240613);
    const std::string placeholders[] = {"_a_", "__", "_ab_", "_ba_", "_aab_"};
    int formedAgain = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string &placeholder = placeholders[i % 5];
        const std::string value = randomText(random, "ab", 0, 3);
        const std::string text = randomText(random, "a_b", 0, 40);
        const auto reference = literalReplaceAll(text, placeholder, value, 300);
        ASSERT_TRUE(reference.has_value());
        std::string inPlace = text;
        replaceAllIn(inPlace, placeholder, value);
        ASSERT_EQ(inPlace, *reference) << "text \"" << text << "\" placeholder \"" << placeholder
                                       << "\" value \"" << value << "\"";
        ASSERT_EQ(ReplaceAll(text, placeholder, value), *reference);
        std::string once = text;
        for (std::size_t at = once.find(placeholder); at != std::string::npos;
             at = once.find(placeholder, at + value.size()))
            once.replace(at, placeholder.size(), value);
        formedAgain += once != *reference;
    }
    EXPECT_GT(formedAgain, 50);
}

TEST(ReplaceAll, JoinedStretchesFormThePlaceholderAgain)
{
    EXPECT_EQ(ReplaceAll("__ab_b_", "_ab_", "a"), "a");
    EXPECT_EQ(ReplaceAll("_a_ab_b_", "_ab_", "a"), "_aab_");
    EXPECT_EQ(ReplaceAll("x_a_a_a_y", "_a_", ""), "xay");
    EXPECT_EQ(ReplaceAll("_a__a_a_a_", "_a_", ""), "a");
}

// Each substitution in turn, as the literal repetition gives it where that
// ends and as separate replaceAllIn calls give it elsewhere. First values
// that bring placeholders of later substitutions, of earlier ones, or
// delimiters that join with the text around them; then placeholders of one
// delimiter with values without it, as template lines have them: joined
// stretches that form placeholders again, empty insides ("__"), occurrences
// that share a delimiter.
TEST(ReplaceAll, EachInTurnGivesTheSequenceOfReplacements)
{
    struct Mix {
        std::vector<std::string> placeholders;
        std::string valueAlphabet;
        int longestValue;
    };
    const Mix mixes[] = {{{"_a_", "_b_", "__", "ab", "_ab_", "b_a", ""}, "a_b", 4},
                         {{"_a_", "_b_", "__", "_ab_", "_ba_", "_aa_"}, "ab", 3}};
    std::mt19937 random(20240614);
    for (const Mix &mix : mixes) {
        for (int i = 0; i < 20000; ++i) {
            std::vector<std::string> values;
            std::vector<Substitution> substitutions;
            const int count = std::uniform_int_distribution<int>(0, 5)(random);
            for (int k = 0; k < count; ++k)
                values.push_back(randomText(random, mix.valueAlphabet, 0, mix.longestValue));
            for (int k = 0; k < count; ++k) {
                const std::string &placeholder =
                    mix.placeholders[std::uniform_int_distribution<std::size_t>(
                        0, mix.placeholders.size() - 1)(random)];
                substitutions.push_back({placeholder, values[k]});
            }
            const std::string text = randomText(random, "a_b", 0, 24);
            std::string expected = text;
            for (const Substitution &substitution : substitutions) {
                const auto literal =
                    literalReplaceAll(expected, std::string(substitution.placeholder),
                                      std::string(substitution.value), 300);
                if (literal)
                    expected = *literal;
                else
                    replaceAllIn(expected, substitution.placeholder, substitution.value);
            }
            std::string each = text;
            replaceEachIn(each, substitutions);
            ASSERT_EQ(each, expected) << "text \"" << text << "\"";
        }
    }
}

TEST(ReplaceAll, EachInTurnReadsValuesOfLaterPlaceholders)
{
    std::string text = "{_CompName_} _PropName_.";
    const Substitution substitutions[] = {
        {"_PropName_", "_CompName_ x"}, {"_CompName_", "TBox"}, {"_Note_", "never"}};
    replaceEachIn(text, substitutions);
    EXPECT_EQ(text, "{TBox} TBox x.");
}

// Every placeholder the tool ships is delimited by '_' alone: another shape
// would quietly turn the row of stretches off for its section.
TEST(ReplaceAll, EveryShippedPlaceholderHasTheNameShape)
{
    GenerationTables tables;
    FillPlaceholders(tables);
    std::vector<std::string_view> all;
    for (const PlaceholderEntry &entry : tables.PlaceholderTable)
        all.push_back(entry.Name);
    namespace p = section_placeholders;
    all.insert(all.end(), p::mainPage.begin(), p::mainPage.end());
    all.insert(all.end(), p::propertyPage.begin(), p::propertyPage.end());
    all.insert(all.end(), p::methodPage.begin(), p::methodPage.end());
    all.insert(all.end(), p::eventPage.begin(), p::eventPage.end());
    all.insert(all.end(), {p::propertyItem, p::methodItem, p::eventItem});
    EXPECT_GT(all.size(), 30u);
    for (const std::string_view name : all) {
        ASSERT_GE(name.size(), 3u) << name;
        EXPECT_EQ(name.front(), '_') << name;
        EXPECT_EQ(name.back(), '_') << name;
        EXPECT_EQ(name.substr(1, name.size() - 2)
                      .find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
                  std::string_view::npos)
            << name;
    }
}

// The same substitutions give the same text with the row of stretches and
// without it.
TEST(ReplaceAll, TheRowGivesWhatThePlainReplacementGives)
{
    const std::string texts[] = {"{_A_} _B_ _A__B_ __ _C_", "_A_A_A_", "no placeholder", "_"};
    const Substitution substitutions[] = {{"_A_", "x_B_"}, {"_B_", "y"}, {"_C_", "_A_"}};
    const Substitution joining[] = {{"_A_", "1"}, {"_B_", "2"}, {"_C_", "3"}};
    for (const std::string &text : texts)
        for (const std::span<const Substitution> each :
             {std::span<const Substitution>(substitutions),
              std::span<const Substitution>(joining)}) {
            std::string fast = text;
            replaceEachIn(fast, each);
            fast_paths::setEnabledForTesting(false);
            std::string plain = text;
            replaceEachIn(plain, each);
            fast_paths::setEnabledForTesting(true);
            EXPECT_EQ(fast, plain) << text;
        }
}

} // namespace
