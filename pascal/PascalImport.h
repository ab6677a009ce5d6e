#pragma once

#include "pascal/PascalUnit.h"
#include "pascal/SourceFiles.h"
#include "typeinfo/TypeInfo.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pascal {

struct ImportedClass;

struct ImportSettings {
    std::vector<std::string> files;
    std::vector<std::string> unitFolders;
    std::vector<std::string> includeFolders;
    std::vector<std::string> defines;
    Mode mode = Mode::Fpc;
    std::vector<std::string> classes; // only these (letter case ignored); empty: all
    bool comments = true;             // keep comments and methods, for templates and method files
    // Called with each class as soon as it is imported, in the order of the
    // result, on the thread that called importClasses; the class stays at
    // that address in the result, which the call returns.
    std::function<void(const ImportedClass &)> onClass;
    // Called once the second thread has read all the units it will (and so
    // leaves its core free), on that thread; never where there is none. The
    // run no longer waits for that thread: what it does then must end once
    // ending turns true, and touch nothing of the run's but the classes.
    std::function<void(const std::atomic<bool> &ending)> onReadAheadEnd;
    // Called on that thread between two units it reads: a moment for work
    // that would otherwise wait for its end. Once ending is true the run
    // waits on that work to end: it stops as soon as it can.
    std::function<void(const std::atomic<bool> &ending)> betweenReads;
    // Called on the thread that called importClasses while it waits for the
    // second thread to end a unit it needs: a moment for a short piece of
    // other work. True where it did some; it is called again until the unit
    // is read or it does none.
    std::function<bool()> whileWaiting;
};

struct ImportMessage {
    std::string file; // the unit or include file
    int line = 0;
    int column = 0;
    bool error = false;
    std::string text;

    // "FILE:LINE:COLUMN: error: text" or "... warning: text"
    std::string formatted() const;
};

// A property with the comment of the declaration that gave its type.
struct ImportedProperty {
    std::string doc;
};

struct ImportedMethod {
    std::string header; // "procedure Toggle;"
    std::string doc;
};

struct ImportedClass {
    ClassTypeInfo info; // published properties in the compiler's order
    std::string sourcePath;
    int line = 0; // of the class's name
    int column = 0;
    std::string doc;
    // Parallel to info.Props where comments are kept; empty where they are
    // not, as every one would be: a run without templates imports thousands.
    std::vector<ImportedProperty> properties;
    std::vector<ImportedMethod> methods; // public and published, of the class itself
};

struct ImportResult {
    std::vector<ImportedClass> classes;
    std::vector<ImportMessage> messages; // in the order met
    bool stopped = false;                // an error kept some class from being written
    std::vector<std::string> opened;     // every file read, in order
    // The run's units and files, freed with the last copy of the result; a
    // process about to end may leave them to the system instead.
    std::shared_ptr<const void> leftovers;
};

// Reads the units and their uses and gives the classes of the files, as the
// compiler's type information would list them.
ImportResult importClasses(const ImportSettings &settings, FileAccess &access);

} // namespace pascal
