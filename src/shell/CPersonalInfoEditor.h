#pragma once

#include "controls/IAction.h"

// Runs the personal-information wizard on the one page that edits a career-log
// field. The experience pages are set up for the situation that shows their
// section (long consistent history for professional experience, first job for
// related experience), handed to the wizard; the stored situation stays.
class CPersonalInfoEditor : public IAction {
public:
    // vInitArgs: the field's tag.
    void Create(const QVariant& vInitArgs) override;
    void exe() override;

    // The situation a one-page run of the field is set up for; -1 for the stored one.
    static int situationFor(int tag);
    // Runs the one page of the tag over the career log.
    static void run(class CPersonalInfoComposite& careerLog, int tag);

private:
    int m_tag = 0;
};
