/*
 * Builds the JSON report of a check: one compact document with an array of topics, each carrying
 * its hotspots, then an array of problems. checkJson renders a document that has already been read
 * into a string. writeCheckJson reads the bytes twice. The first reading feeds a TopicChecker,
 * which collects context strings and problems. The second feeds TopicJsonWriter, which writes each
 * topic to the stream as the reader hands it over. Both share the same start, separator and end
 * pieces, so they give the same shape.
 */
#include "topics/TopicCheck.h"

#include "topics/TopicReader.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;

template <typename T> Json orNull(const std::optional<T> &value)
{
    // An empty optional becomes JSON null rather than a missing key, so every object carries the
    // same keys.
    return value ? Json(*value) : Json(nullptr);
}

Json hotspotJson(const Hotspot &hotspot)
{
    return Json{
        {"text", hotspot.text},
        {"target", hotspot.target},
        {"window", orNull(hotspot.window)},
        {"file", orNull(hotspot.file)},
        {"kind", hotspot.kind == Hotspot::Kind::Popup ? "popup" : "jump"},
        {"defined", orNull(hotspot.defined)},
        {"line", hotspot.where.line},
        {"column", hotspot.where.column},
    };
}

// Takes hotspots already built, so the writer can pass its resolved ones.
Json topicJson(const Topic &topic, Json hotspots)
{
    return Json{
        {"ids", topic.ids},           {"title", orNull(topic.title)},
        {"keywords", topic.keywords}, {"browse", orNull(topic.browse)},
        {"line", topic.where.line},   {"hotspots", std::move(hotspots)},
    };
}

// Builds the hotspots as the topic stores them, keeping their `defined` unchanged.
Json topicJson(const Topic &topic)
{
    Json hotspots = Json::array();
    for (const Hotspot &hotspot : topic.hotspots)
        hotspots.push_back(hotspotJson(hotspot));
    return topicJson(topic, std::move(hotspots));
}

Json problemJson(const TopicProblem &problem)
{
    return Json{
        {"kind", problemKindName(problem.kind)},
        {"line", problem.where.line},
        {"column", problem.where.column},
        {"message", problem.message},
    };
}

// One line, as compact as the whole document is written.
std::string compact(const Json &json)
{
    // Text from a file in an unexpected code page must not stop the report.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// These three pieces frame both writers; no topics and no problems give
// {"topics":[],"problems":[]} and a newline.
constexpr std::string_view documentStart = "{\"topics\":[";
constexpr std::string_view problemsStart = "],\"problems\":[";
constexpr std::string_view documentEnd = "]}\n";

// The problems one at a time, as the topics are: there may be many.
template <typename Out> void appendProblems(Out &out, const std::vector<TopicProblem> &problems)
{
    // A comma goes before every element but the first.
    for (std::size_t p = 0; p < problems.size(); ++p) {
        if (p != 0)
            out << ',';
        out << compact(problemJson(problems[p]));
    }
}

// Writes each topic as the reader hands it over, its targets resolved
// against the context strings a first reading collected.
class TopicJsonWriter final : public TopicSink {
public:
    TopicJsonWriter(std::ostream &out, const TopicChecker &definitions)
        : m_out(out), m_definitions(definitions)
    {
    }

    void takeHotspot(const Hotspot &hotspot) override
    {
        Hotspot resolved = hotspot;
        // Only a plain target is looked up; a macro or a target in another file keeps the
        // `defined` the reader gave.
        if (!resolved.macro && !resolved.file)
            resolved.defined = m_definitions.defines(resolved.target);
        m_hotspots.push_back(hotspotJson(resolved));
    }
    void takeTopic(const Topic &topic) override
    {
        // The topic's hotspots pass through takeHotspot first, so m_hotspots holds them resolved
        // when the topic is written.
        for (const Hotspot &hotspot : topic.hotspots)
            takeHotspot(hotspot);
        // The counter is incremented after the test, so a comma comes before every topic after the
        // first.
        if (m_topics++ != 0)
            m_out << ',';
        m_out << compact(topicJson(topic, std::move(m_hotspots)));
        // The moved-from value is reset to an empty array, so the next topic starts with no
        // hotspots.
        m_hotspots = Json::array();
    }

private:
    std::ostream &m_out;
    const TopicChecker &m_definitions;
    Json m_hotspots = Json::array();
    std::size_t m_topics = 0;
};

} // namespace

std::string checkJson(const TopicDocument &document, const std::vector<TopicProblem> &problems)
{
    std::string json(documentStart);
    for (std::size_t t = 0; t < document.topics.size(); ++t) {
        if (t != 0)
            json += ',';
        // Topics go straight into the string; the problems go through a stream, so appendProblems
        // serves this function and writeCheckJson alike.
        json += compact(topicJson(document.topics[t]));
    }
    std::ostringstream rest;
    rest << problemsStart;
    appendProblems(rest, problems);
    rest << documentEnd;
    return json + rest.str();
}

std::vector<TopicProblem> writeCheckJson(std::string_view bytes, std::ostream &out)
{
    TopicChecker checker;
    const TopicDocument read = readTopicTextByTopic(bytes, checker);
    // The first reading serves only the checker; its own read problems are handed to finish
    // together with what the checker found.
    std::vector<TopicProblem> problems = checker.finish(read.readProblems);
    out << documentStart;
    TopicJsonWriter writer(out, checker);
    // A second reading of the same bytes, after the checker has seen the whole file, so a target
    // defined later in the file still resolves.
    readTopicTextByTopic(bytes, writer);
    out << problemsStart;
    appendProblems(out, problems);
    out << documentEnd;
    return problems;
}
