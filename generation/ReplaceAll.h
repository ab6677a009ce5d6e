#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How far ReplaceAll follows the repetition before it takes it as endless:
// the number of replacements, and the length the text would reach.
struct ReplaceAllBounds {
    std::size_t replacements = 10'000'000;
    std::size_t length = std::size_t(256) << 20;
};

// The text with every occurrence of placeholder replaced by value, exactly as
// repeatedly replacing the first occurrence, searched from the beginning of
// the text, gives it; occurrences that a replacement forms with the text
// around it are replaced as well. Where that repetition would never end (a
// value that holds its own placeholder, or one that forms it again and again
// with its surroundings), or would go beyond the bounds, the search resumes
// after the inserted value instead, so the work and the result stay bounded.
// Whatever the repetition gives within the bounds is given exactly. An empty
// placeholder leaves the text unchanged.
std::string ReplaceAll(std::string_view text, std::string_view placeholder, std::string_view value,
                       const ReplaceAllBounds &bounds = {});

// ReplaceAll on the text in place; a text without the placeholder is left
// alone without a copy, which is the common case of a template line.
void replaceAllIn(std::string &text, std::string_view placeholder, std::string_view value);

// One placeholder and the value that stands for it.
struct Substitution {
    std::string_view placeholder;
    std::string_view value;
};

// replaceAllIn with each substitution in turn, in order, each working on the
// text the ones before it left.
void replaceEachIn(std::string &text, std::span<const Substitution> substitutions);

// Substitutions whose placeholders share one delimiter, as _Name_ does, and
// whose values do not hold it, keep every delimiter of the text or take it
// away. The text is then a row of stretches between delimiters, and a
// placeholder occurs exactly where an enclosed stretch equals what it
// encloses; a replacement joins that stretch's neighbours and the value into
// one stretch, the only one that can newly equal a placeholder. The row
// follows replaceEachIn that way, without writing the text out between
// replacements; a text split once serves any number of runs.
class StretchRow {
public:
    struct Stretch {
        std::size_t begin;
        std::size_t size;
        bool joined; // in the row's joined stretches, else in the text
    };

    // The delimiter the placeholders share, if they all are delimited by one.
    static std::optional<char> sharedDelimiter(std::span<const Substitution> substitutions);
    // The text between the delimiters, for follow.
    static std::vector<Stretch> split(std::string_view text, char delimiter);

    // Whether the row can take these values: none holds the delimiter.
    bool fits(char delimiter, std::span<const Substitution> substitutions);
    // Whether a text of this size stays within the bounds with the values fits
    // took, so the row gives exactly what ReplaceAll does.
    bool withinBounds(std::size_t textSize, const ReplaceAllBounds &bounds = {}) const;

    // Follows the substitutions in turn on the text, split for the delimiter
    // fits took; the text must outlive the row's use of it.
    void follow(std::string_view text, std::span<const Stretch> stretches,
                std::span<const Substitution> substitutions);
    bool replacedAny() const { return m_replacedAny; }
    // The text as it stands now.
    void writeTo(std::string &out) const;

private:
    // ReplaceAll of one substitution whose placeholder has the delimiter.
    void replace(const Substitution &substitution);
    std::string_view textOf(const Stretch &stretch) const;

    char m_delimiter = 0;
    std::size_t m_longestValue = 0;
    std::string_view m_text;
    std::string m_joined; // the stretches that replacements joined
    std::vector<Stretch> m_stretches;
    bool m_replacedAny = false;
};

// The same placeholders replaced in many texts, again and again with other
// values: the lines of a page template, once per page. A text is prepared
// once (where the placeholders allow it, split into a row of stretches);
// each application then gives what replaceEachIn gives.
class RepeatedSubstitution {
public:
    struct Text {
        std::string text;
        std::size_t firstPresent; // the first placeholder it holds, else their count
        std::vector<StretchRow::Stretch> stretches; // where the row can follow it
    };

    explicit RepeatedSubstitution(std::span<const std::string_view> placeholders);

    Text prepare(std::string text) const;
    // The values of the applications to come, one for each placeholder.
    void setValues(std::span<const std::string_view> values);
    // The prepared text with each placeholder replaced in turn, into out.
    void apply(const Text &text, std::string &out);

private:
    std::vector<Substitution> m_substitutions;
    std::optional<char> m_delimiter;
    StretchRow m_row;
    bool m_rowFits = false;
};
