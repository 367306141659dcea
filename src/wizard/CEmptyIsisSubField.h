#pragma once

#include "wizard/CLeafMistake.h"
#include "wizard/ISubFieldMixin.h"

// Fails a career-log field whose subfield Delim is empty, and tells its error
// reporter at once. A pass is told to nobody.
class CEmptyIsisSubField : public CLeafMistake, public ISubFieldMixin {
public:
    QString Delim() const override { return m_delim; }
    void setDelim(const QString& value) override { m_delim = value; }
    QString Contents() const override { return {}; }
    void setContents(const QString&) override {}

protected:
    const char* className() const override { return "CEmptyIsisSubField"; }
    bool passes(const QString& text) override;
    bool tellsPasses() const override { return false; }

private:
    QString m_delim;
};
