#pragma once

#include "generation/GenerationQuestions.h"

class ModalFormRunner;
class QWidget;
class TFileDialog;

// The desktop tool's answers: the owner's file dialogs, which keep the chosen
// names, and the Generate dialog, run as one of the tool's own forms so the
// owner's activation work follows its closing.
class GenerationDialogs : public GenerationQuestions {
public:
    GenerationDialogs(QWidget *owner, TFileDialog &openDialog, TFileDialog &saveDialog,
                      ModalFormRunner &forms);

    std::optional<std::string> methodFile(const std::string &proposedName) override;
    std::optional<std::string> rtfFile(const std::string &proposedName) override;
    void choose(const GenerationTables &tables, const WriteChoice &write) override;

private:
    QWidget *m_owner;
    TFileDialog &m_openDialog;
    TFileDialog &m_saveDialog;
    ModalFormRunner &m_forms;
};
