#pragma once

#include <QString>

class CRtfDoc;

// The document's opening control words.
class CRtfGrpHeader {
public:
    void Create(CRtfDoc* parent) { m_parent = parent; }
    void Destroy() { m_parent = nullptr; }
    CRtfDoc* Parent() const { return m_parent; }
    QString Contents() const { return m_text; }

private:
    CRtfDoc* m_parent = nullptr;
    QString m_text = QStringLiteral("\\rtf1\\ansicpg1252\\uc0\\deff0");
};
