/*
 * Stores a style sheet's name and text as the first and second values of one pair, which exists
 * from construction on.
 */
#include "model/documents/CStyleSheet.h"

#include "core/CPair.h"
#include "core/ErrorGuard.h"

CStyleSheet::CStyleSheet() : m_pair(std::make_unique<CPair>()) {}

// Defined here because unique_ptr needs the complete CPair to delete it.
CStyleSheet::~CStyleSheet() = default;

void CStyleSheet::Create(const QString& sName, const QString& sContents)
{
    guarded("CStyleSheet", "Create", [&] {
        m_pair->setFirst(sName);
        m_pair->setSecond(sContents);
    });
}

QString CStyleSheet::Name() const { return m_pair->first().toString(); }

QString CStyleSheet::Contents() const { return m_pair->second().toString(); }
