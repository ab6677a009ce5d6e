#include "topics/TopicCheck.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

template <typename T> Json orNull(const std::optional<T> &value)
{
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

Json topicJson(const Topic &topic)
{
    Json hotspots = Json::array();
    for (const Hotspot &hotspot : topic.hotspots)
        hotspots.push_back(hotspotJson(hotspot));
    return Json{
        {"ids", topic.ids},           {"title", orNull(topic.title)},
        {"keywords", topic.keywords}, {"browse", orNull(topic.browse)},
        {"line", topic.where.line},   {"hotspots", std::move(hotspots)},
    };
}

} // namespace

std::string checkJson(const TopicDocument &document, const std::vector<TopicProblem> &problems)
{
    Json topics = Json::array();
    for (const Topic &topic : document.topics)
        topics.push_back(topicJson(topic));
    Json list = Json::array();
    for (const TopicProblem &problem : problems)
        list.push_back(Json{
            {"kind", problemKindName(problem.kind)},
            {"line", problem.where.line},
            {"column", problem.where.column},
            {"message", problem.message},
        });
    const Json root{{"topics", std::move(topics)}, {"problems", std::move(list)}};
    // Text from a file in an unexpected code page must not stop the report.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}
