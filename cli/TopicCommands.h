#pragma once

#include <iosfwd>
#include <string>

// `check FILE.rtf [--json]`: the warnings, one a line, or the JSON report on
// out. 0 when there is nothing to report, 1 otherwise. I/O failures throw.
int checkTopicFile(const std::string &file, bool json, std::ostream &out);

// `html FILE.rtf --out DIR`: the HTML site of the topic file, written even
// when the check finds problems, whose warning lines go to err; 0 all the
// same. I/O failures throw.
int exportTopicHtml(const std::string &file, const std::string &folder, std::ostream &err);
