/*
 * Writes the HTML Help project of a topic document: the exported pages, a contents sitemap, a
 * keyword index sitemap and the project file that names them all. writeHtmlHelpProject works out
 * the base name, title and page names. It builds both sitemaps on another thread while the HTML
 * export runs, then writes the sitemaps and the project file last. Every sitemap value goes
 * through appendParam, which escapes it as ASCII HTML, so the sitemaps hold no bytes outside
 * ASCII.
 */
#include "htmlhelp/HtmlHelpProject.h"

#include "htmlhelp/ContentsTree.h"
#include "htmlhelp/HelpText.h"
#include "platform/SafeWrite.h"
#include "topics/DisplayTitle.h"
#include "topics/HtmlExport.h"
#include "topics/KeywordIndex.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view sitemapHead = "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n"
                                         "<HTML>\r\n"
                                         "<HEAD>\r\n"
                                         "<meta name=\"GENERATOR\" content=\"Larkspindle\">\r\n"
                                         "</HEAD>\r\n"
                                         "<BODY>\r\n";
constexpr std::string_view sitemapFoot = "</BODY>\r\n</HTML>\r\n";

void appendParam(std::string &out, std::string_view name, std::string_view utf8Value)
{
    out += "\t<param name=\"";
    out += name;
    out += "\" value=\"";
    appendAsciiHtml(out, utf8Value);
    out += "\">\r\n";
}

} // namespace

std::string HtmlHelpProject::pathOf(const std::string &name) const
{
    // An empty folder, or one that already ends in '/', gets no extra separator; "out" and "a.chm"
    // give "out/a.chm".
    if (folder.empty() || folder.ends_with('/'))
        return folder + name;
    return folder + '/' + name;
}

std::string projectFileText(const HtmlHelpProject &project)
{
    std::string windowTitle = project.title;
    // The window title stands between double quotes in the window line, so its own double quotes
    // become single ones; the Title option keeps them.
    std::replace(windowTitle.begin(), windowTitle.end(), '"', '\'');
    std::string text =
        "[OPTIONS]\r\n"
        "Compatibility=1.1 or later\r\n"
        "Compiled file=" +
        project.compiledFile() + "\r\nContents file=" + project.contentsFile() +
        "\r\nIndex file=" + project.indexFile() + "\r\nDefault topic=" + project.defaultTopic +
        "\r\n"
        "Default Window=main\r\n"
        "Display compile progress=No\r\n"
        "Full-text search=Yes\r\n"
        "Binary TOC=No\r\n"
        "Binary Index=No\r\n"
        "Language=0x409 English (United States)\r\n"
        "Title=" +
        project.title + "\r\n\r\n[WINDOWS]\r\nmain=\"" + windowTitle + "\",\"" +
        project.contentsFile() + "\",\"" + project.indexFile() + "\",\"" + project.defaultTopic +
        "\",\"" + project.defaultTopic + "\"" + htmlHelpWindowFields + "\r\n\r\n[FILES]\r\n";
    // The FILES section lists the export's files one per line, in project.files order.
    for (const std::string &file : project.files)
        text += file + "\r\n";
    return text;
}

std::string contentsFileText(const TopicDocument &document, const std::vector<std::string> &pages)
{
    std::string text(sitemapHead);
    text.reserve(text.size() + 160 * pages.size());
    text += "<UL>\r\n";
    // depth counts the open lists below the outer one, and each entry opens or closes lists until
    // it matches; depths 0, 2, 0 emit two opening tags before the second entry and two closing
    // tags before the third.
    int depth = 0;
    for (const ContentsEntry &entry : contentsEntries(document)) {
        for (; depth < entry.depth; ++depth)
            text += "<UL>\r\n";
        for (; depth > entry.depth; --depth)
            text += "</UL>\r\n";
        text += "<LI> <OBJECT type=\"text/sitemap\">\r\n";
        // pages is indexed by topic number, so it needs a page for every topic that
        // contentsEntries yields.
        const std::string &page = pages[entry.topic];
        appendParam(text, "Name", displayTitle(document.topics[entry.topic], page));
        appendParam(text, "Local", page);
        text += "\t</OBJECT>\r\n";
    }
    // Lists still open after the last entry are closed before the outer list.
    for (; depth > 0; --depth)
        text += "</UL>\r\n";
    text += "</UL>\r\n";
    text += sitemapFoot;
    return text;
}

std::string indexFileText(const TopicDocument &document, const std::vector<std::string> &pages)
{
    const std::vector<KeywordEntry> keywords = keywordIndex(document);
    // Room for what a usual entry takes: a large index would otherwise be
    // copied each time the text grows.
    std::size_t references = 0;
    for (const KeywordEntry &entry : keywords)
        references += entry.topics.size();
    std::string text(sitemapHead);
    text.reserve(text.size() + 80 * keywords.size() + 120 * references);
    text += "<UL>\r\n";
    for (const KeywordEntry &entry : keywords) {
        text += "<LI> <OBJECT type=\"text/sitemap\">\r\n";
        appendParam(text, "Name", entry.keyword);
        // A keyword with several topics gets one Name and Local pair for each topic, after the
        // keyword's own Name.
        for (int topic : entry.topics) {
            const auto t = static_cast<std::size_t>(topic);
            appendParam(text, "Name", displayTitle(document.topics[t], pages[t]));
            appendParam(text, "Local", pages[t]);
        }
        text += "\t</OBJECT>\r\n";
    }
    text += "</UL>\r\n";
    text += sitemapFoot;
    return text;
}

std::string htmlHelpTitle(const TopicDocument &document, const std::string &base,
                          const std::optional<std::string> &title)
{
    // A given title is used even when it is empty; the first topic's title is used only when it is
    // present and not empty.
    if (title)
        return windows1252Text(*title);
    if (!document.topics.empty() && document.topics.front().title &&
        !document.topics.front().title->empty())
        return windows1252Text(*document.topics.front().title);
    return windows1252Text(base);
}

HtmlHelpProject writeHtmlHelpProject(const TopicDocument &document, const std::string &rtfFile,
                                     const std::string &folder,
                                     const std::optional<std::string> &title)
{
    HtmlHelpProject project;
    project.folder = folder;
    project.base = std::filesystem::path(rtfFile).stem().string();
    project.title = htmlHelpTitle(document, project.base, title);
    const std::vector<std::string> pages = topicPageNames(document);
    // A document with no topics still gets a default topic name.
    project.defaultTopic = pages.empty() ? std::string("index.html") : pages.front();
    // The sitemaps need nothing of the export: on a second core they cost
    // the export of a large file no time.
    auto sitemaps = std::async(std::launch::async, [&document, &pages] {
        return std::pair(contentsFileText(document, pages), indexFileText(document, pages));
    });
    project.files = exportHtml(document, folder);
    // get rethrows any exception the sitemap task threw.
    const auto [contents, index] = sitemaps.get();

    // The sitemaps are written only after the export has returned, and they replace any earlier
    // ones.
    replaceFile((std::filesystem::path(folder) / project.contentsFile()).string(), contents);
    replaceFile((std::filesystem::path(folder) / project.indexFile()).string(), index);
    // Last: a run that fails on the way writes no project file.
    replaceFile((std::filesystem::path(folder) / project.projectFile()).string(),
                projectFileText(project));
    return project;
}
