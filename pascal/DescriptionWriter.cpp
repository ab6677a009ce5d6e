/*
 * Builds the text files a Pascal import writes: one class description per class and, for the
 * templates, three template files plus one method file per class. The line helper ends every line
 * with CR LF. templateFiles walks the classes in order and writes only the first entry for each
 * property name, method name and upper-cased short type name. A name repeated across classes
 * therefore appears once, with the text of the first class that has it.
 */
#include "pascal/DescriptionWriter.h"

#include "generation/GenerationRun.h"
#include "generation/GenerationTables.h"
#include "platform/AsciiText.h"

#include <set>

namespace pascal {

namespace {

constexpr std::string_view CrLf = "\r\n";

void line(std::string &out, std::string_view text)
{
    out += text;
    out += CrLf;
}

std::string kindName(TTypeKind kind)
{
    return typeKindName(kind);
}

// A template line: the name in columns 1 to 30, the description after it.
void entry(std::string &out, std::string_view name, std::string_view description)
{
    std::string text(name);
    if (!description.empty()) {
        // resize pads a short name with blanks up to the name column (and would cut a longer one);
        // with no description, the name stands alone and unpadded.
        text.resize(TextBound::NameColumn, ' ');
        text += description;
    }
    line(out, text);
}

bool readsAsHeader(std::string_view text)
{
    // Only the first nine characters are looked at, and once trimmed they must be exactly one of
    // the two keywords.
    const std::string word = ascii::trimControl(text.substr(0, 9));
    return word == "procedure" || word == "function";
}

// The name the method file reader gives a header: from its tenth character,
// trimmed, cut to 30 characters.
std::string methodName(std::string_view header)
{
    // A header of nine characters or fewer yields an empty name.
    return ascii::cut(ascii::trimControl(header.size() > 9 ? header.substr(9) : ""),
                      TextBound::MethodName);
}

std::string shortName(const std::string &typeName)
{
    return shortNameOf(ascii::cut(typeName, TextBound::ComponentName));
}

} // namespace

OutputFile classInfoFile(const ImportedClass &imported)
{
    const ClassTypeInfo &info = imported.info;
    std::string out;
    out.reserve(256 + 64 * info.Props.size());
    out.append("; ").append(info.TypeName).append(", imported by larkspindle-cli from unit ");
    line(out, info.UnitName);
    out.append("; (").append(imported.sourcePath);
    line(out, ") as Free Pascal 3.2.2's type information lists it.");
    line(out, "");
    line(out, "[Class]");
    out.append("TypeName=");
    line(out, info.TypeName);
    out.append("UnitName=");
    line(out, info.UnitName);
    out.append("Parents=");
    // The parents are joined with ", " and no leading separator.
    for (std::size_t i = 0; i < info.Parents.size(); ++i)
        out.append(i ? ", " : "").append(info.Parents[i]);
    line(out, "");
    line(out, "");
    line(out, "[Properties]");
    for (const PropInfo &prop : info.Props) {
        // Each property line reads "name=type, kind".
        out.append(prop.Name).append("=").append(prop.PropTypeName).append(", ");
        line(out, kindName(prop.PropTypeKind));
    }
    return {info.TypeName + ".classinfo", std::move(out)};
}

std::vector<OutputFile> templateFiles(const std::vector<const ImportedClass *> &classes,
                                      std::vector<std::string> &skipped)
{
    std::string properties, methods, descriptions;
    std::set<std::string> propertyNames, methodNames, descriptionNames;
    std::vector<OutputFile> methodFiles;
    for (const ImportedClass *imported : classes) {
        const ImportedClass &c = *imported;
        for (std::size_t i = 0; i < c.info.Props.size(); ++i) {
            const std::string &name = c.info.Props[i].Name;
            // A name longer than the name column is written nowhere and is added to skipped once
            // for each class that has it.
            if (name.size() > TextBound::NameColumn) {
                skipped.push_back(name);
                continue;
            }
            if (propertyNames.insert(name).second)
                entry(properties, name,
                      i < c.properties.size() ? std::string_view(c.properties[i].doc) : "");
        }
        const std::string shortName = pascal::shortName(c.info.TypeName);
        // Descriptions are kept unique by upper-cased short name, while properties and methods are
        // compared exactly as written.
        if (descriptionNames.insert(ascii::upper(shortName)).second)
            entry(descriptions, shortName, c.doc);
        std::string file;
        for (const ImportedMethod &method : c.methods) {
            line(file, method.header);
            std::string detail = method.doc;
            // A doc that itself begins with a procedure or function keyword is indented by two
            // blanks so that it does not read as a header line.
            if (readsAsHeader(detail))
                detail = "  " + detail;
            line(file, ascii::cut(detail, TextBound::MethodDetail));
            const std::string name = methodName(method.header);
            if (methodNames.insert(name).second)
                entry(methods, name, method.doc);
        }
        // Every class gets a method file, which is empty when the class has no methods.
        methodFiles.push_back({ascii::lower(shortName) + ".txt", std::move(file)});
    }
    // The three templates come first, then the method files in class order.
    std::vector<OutputFile> files{{"property_template.txt", properties},
                                  {"method_template.txt", methods},
                                  {"description_template.txt", descriptions}};
    files.insert(files.end(), std::make_move_iterator(methodFiles.begin()),
                 std::make_move_iterator(methodFiles.end()));
    return files;
}

} // namespace pascal
