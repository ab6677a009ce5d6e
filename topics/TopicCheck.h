#pragma once

#include "topics/TopicDocument.h"

#include <string>
#include <vector>

// Every problem of the document, its reading problems included, sorted by
// line and column, and at one place by kind.
std::vector<TopicProblem> checkTopics(const TopicDocument &document);

// "FILE:LINE:COLUMN: warning: MESSAGE\n" for each problem, FILE as given.
std::string warningLines(const std::string &file, const std::vector<TopicProblem> &problems);

// The one-line JSON document of `check --json`, ended by a line feed.
std::string checkJson(const TopicDocument &document, const std::vector<TopicProblem> &problems);
