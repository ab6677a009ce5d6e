/*
 * Builds the bytes of a help project file from a HelpProject and reads such a file back. Writing
 * first checks every text field, then builds the fixed lines in memory with CR LF endings and
 * hands them to writeFileSafely in one piece. Reading makes two passes over the file. A line scan
 * finds the line after the files heading, and a profile load gets the keyed values. The two window
 * definitions are then split into a title and a comment.
 */
#include "project/HelpProjectFile.h"

#include "platform/AsciiText.h"
#include "platform/ProfileFile.h"
#include "platform/SafeWrite.h"
#include "platform/TextFile.h"
#include "project/HelpProjectFields.h"

#include <optional>
#include <string_view>

namespace {

void addLine(std::string &bytes, std::string_view line)
{
    bytes += line;
    bytes += "\r\n";
}

// The RTF file named under the files section, if the file has one.
std::optional<std::string> filesSectionLine(const std::string &path)
{
    TextFileReader reader(path);
    std::optional<std::string> found;
    while (!reader.eof()) {
        // Reads past the end give empty lines, so a heading on the last line sets RtfFile to empty
        // rather than leaving it unchanged.
        if (ascii::lower(reader.readLine()) == "[files]") {
            found = reader.readLine();
            break;
        }
    }
    reader.close();
    return found;
}

// The caption between the first two double quotes of a window definition;
// without a second one it runs to the end.
std::string windowTitleOf(std::string_view definition)
{
    std::size_t open = definition.find('"');
    if (open == std::string_view::npos)
        return {};
    std::size_t close = definition.find('"', open + 1);
    // For "My Help",,27904 the opening quote is at 0 and the closing one at 8, so substr(1, 7)
    // gives My Help.
    std::size_t end = close == std::string_view::npos ? definition.size() : close;
    return std::string(definition.substr(open + 1, end - open - 1));
}

// The remark after the first semicolon, less the blank the writer puts there.
std::string windowCommentOf(std::string_view definition)
{
    std::size_t semicolon = definition.find(';');
    if (semicolon == std::string_view::npos)
        return {};
    std::string_view comment = definition.substr(semicolon + 1);
    // Only one blank is removed, the one helpProjectFileBytes writes after the semicolon. A
    // comment that began with a blank of its own keeps that blank.
    if (!comment.empty() && comment.front() == ' ')
        comment.remove_prefix(1);
    return std::string(comment);
}

void checkFieldsCanBeStored(const HelpProject &project)
{
    for (const HelpProjectField &f : helpProjectFields)
        if ((project.*(f.field)).find_first_of("\r\n\x1a") != std::string::npos)
            throw HelpProjectFieldError(f.name);
}

} // namespace

HelpProjectFieldError::HelpProjectFieldError(std::string_view fieldName)
    : std::runtime_error(std::string(fieldName) +
                         ": a line end or Ctrl+Z cannot be stored in a help project file")
{
}

std::string helpProjectFileBytes(const HelpProject &project)
{
    checkFieldsCanBeStored(project);
    std::string bytes;
    addLine(bytes, "; Do NOT modify this file manually");
    addLine(bytes, "[OPTIONS]");
    addLine(bytes, "COMPRESS=12 Hall Zeck");
    addLine(bytes, "LCID=0x409 0x0 0x0 ; English (United States)");
    addLine(bytes, "REPORT=Yes");
    addLine(bytes, "TITLE=" + project.HelpTitle);
    addLine(bytes, "COPYRIGHT=" + project.CopyrightDisplay);
    addLine(bytes, "CITATION=" + project.CopyrightPrint);
    addLine(bytes, "HLP=" + project.HelpFile);
    addLine(bytes, "");
    addLine(bytes, "[FILES]");
    addLine(bytes, project.RtfFile);
    addLine(bytes, "");
    addLine(bytes, "[WINDOWS]");
    // The figures in both window definitions are the same for every project; only the title and
    // the comment come from the fields.
    addLine(bytes, "Props=\"" + project.PropertyWindowTitle +
                       "\",(730,,300,),4,(r14876671),(r12632256),f2; " +
                       project.PropertyWindowComment);
    addLine(bytes, "Main=\"" + project.MainWindowTitle + "\",,27904,,(r12632256),f2; " +
                       project.MainWindowComment);
    return bytes;
}

void WriteHelpProjectFile(const HelpProject &project, const std::string &path)
{
    writeFileSafely(path, helpProjectFileBytes(project));
}

void readHelpProjectFile(HelpProject &project, const std::string &path)
{
    // Everything is gathered first so that a file that cannot be read leaves
    // the project as it was.
    HelpProject read = project;
    if (std::optional<std::string> rtf = filesSectionLine(path))
        read.RtfFile = std::move(*rtf);

    const ProfileFile profile = ProfileFile::load(path);
    read.HelpTitle = profile.value("OPTIONS", "TITLE", "");
    read.CopyrightDisplay = profile.value("OPTIONS", "COPYRIGHT", "");
    read.CopyrightPrint = profile.value("OPTIONS", "CITATION", "");
    read.HelpFile = profile.value("OPTIONS", "HLP", "");
    const std::string props = profile.value("WINDOWS", "Props", "");
    const std::string main = profile.value("WINDOWS", "Main", "");

    read.PropertyWindowTitle = windowTitleOf(props);
    read.MainWindowTitle = windowTitleOf(main);
    read.PropertyWindowComment = windowCommentOf(props);
    read.MainWindowComment = windowCommentOf(main);
    project = std::move(read);
}
