#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

class QFileDialog;
class QWidget;

// File dialogs, message boxes and the confirmation box go through one
// backend: Qt's dialogs in the tool, a queue of scripted answers in tests, so
// a test can drive a whole command without a person at the keyboard.

struct FileDialogRequest {
    // Folder picks an existing or new folder; its filter is not used.
    enum Kind { Open, Save, Folder };
    Kind kind = Open;
    QString title;
    QString filter; // "Description|pattern|Description|pattern..."
    int filterIndex = 1;
    std::string fileName; // bytes, as the tool holds file names
    bool overwritePrompt = false;
};

struct MessageRequest {
    enum Icon { NoIcon, Information, Warning, Error, Question };
    QString caption;
    QString text;
    Icon icon = NoIcon;
    // Shown below the text in a scrollable box, for long reports; may be empty.
    QString details = {};
};

class DialogBackend {
public:
    virtual ~DialogBackend() = default;
    // The chosen file name, or nothing when the user cancelled.
    virtual std::optional<std::string> runFileDialog(QWidget *parent,
                                                     const FileDialogRequest &request) = 0;
    virtual void showMessage(QWidget *parent, const MessageRequest &request) = 0;
    // A question with OK and Cancel; true for OK.
    virtual bool confirm(QWidget *parent, const MessageRequest &request) = 0;
};

// The backend in force; Qt's dialogs unless a test put another in place.
DialogBackend &dialogBackend();
// Replaces the backend (nullptr restores Qt's); the caller keeps ownership.
void setDialogBackend(DialogBackend *backend);

// Splits "Description|pattern|..." into Qt name filters. Each keeps its
// description as the text shown and ends with the patterns Qt matches, in
// parentheses: without regard to letter case ("*.hpj" matches "BOOK.HPJ"),
// and "*.*" matches every file, one without a dot in its name too.
std::vector<QString> qtNameFilters(const QString &filter);

// Sets up Qt's file dialog for a request: title, filters, start file, and a
// file name that need not exist for an open dialog.
void setUpFileDialog(QFileDialog &dialog, const FileDialogRequest &request);

// A file-open or file-save dialog object as the forms own it: it lives as
// long as its owner and remembers its file name from one command to the
// next; a cancelled dialog keeps the name it had.
class TFileDialog {
public:
    TFileDialog(FileDialogRequest::Kind kind, QString filter);

    QString Title;
    QString Filter;
    int FilterIndex = 1;
    std::string FileName;
    bool OverwritePrompt = false;

    // Shows the dialog; true and FileName set when the user confirmed.
    bool Execute(QWidget *parent);

private:
    FileDialogRequest::Kind m_kind;
};
