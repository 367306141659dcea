/*
 * Passes each field as unbroken and remembers it, so that fixIt returns the last one unchanged.
 */
#pragma once

#include "wizard/IFieldSanitizer.h"

// The sanitizer that finds nothing broken.
class CNullFieldSanitizer : public IFieldSanitizer {
public:
    bool isBroken(const QString& field) override
    {
        m_last = field;
        return false;
    }
    QString fixIt() override { return m_last; }

private:
    QString m_last;
};
