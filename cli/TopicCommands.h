#pragma once

#include <iosfwd>
#include <optional>
#include <string>

// `check FILE.rtf [--json]`: the warnings, one a line, or the JSON report on
// out. 0 when there is nothing to report, 1 otherwise. I/O failures throw.
int checkTopicFile(const std::string &file, bool json, std::ostream &out);

// `html FILE.rtf --out DIR`: the HTML site of the topic file, written even
// when the check finds problems, whose warning lines go to err; 0 all the
// same. I/O failures throw.
int exportTopicHtml(const std::string &file, const std::string &folder, std::ostream &err);

// `htmlhelp FILE.rtf --out DIR [--title TEXT] [--compile] [--compiler PATH]`:
// the HTML Help project of the topic file; with compile, the compiler's run
// (its output passed on to err) and the check of what it made, each problem
// a line on err. 0 when written (and made and checked), 1 otherwise. I/O
// failures throw.
struct HtmlHelpOptions {
    std::string file;
    std::string folder;
    std::optional<std::string> title;
    bool compile = false;
    std::string compiler;
    std::string compilerSetting; // the settings file's "HTML Help compiler"
};
int buildHtmlHelp(const HtmlHelpOptions &options, std::ostream &err);
