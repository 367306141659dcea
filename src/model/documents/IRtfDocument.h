/*
 * Pairs of reading and setting operations for a document's text, margins and page size, with their
 * bodies given here, so a derived class can override just the ones it needs and can be created
 * without the rest.
 */
#pragma once

#include <QString>

class CRtfTableRows;

// The RTF document's operations as an interface. Nothing implements or uses it;
// every operation does nothing and answers its default.
class IRtfDocument {
public:
    virtual ~IRtfDocument() = default;

    virtual QString Contents() { return QString(); }
    // The setters keep nothing: after setChanged(true) this still answers false, unless a derived
    // class overrides both.
    virtual bool Changed() { return false; }
    virtual void setChanged(bool) {}
    virtual qint32 BottomMargin() { return 0; }
    virtual void setBottomMargin(qint32) {}
    virtual qint32 TopMargin() { return 0; }
    virtual void setTopMargin(qint32) {}
    virtual qint32 LeftMargin() { return 0; }
    virtual void setLeftMargin(qint32) {}
    virtual qint32 RightMargin() { return 0; }
    virtual void setRightMargin(qint32) {}
    virtual qint32 PageNumberStart() { return 0; }
    virtual void setPageNumberStart(qint32) {}
    virtual qint32 PageHeight() { return 0; }
    virtual void setPageHeight(qint32) {}
    virtual qint32 PageWidth() { return 0; }
    virtual void setPageWidth(qint32) {}
    // The default is a null pointer, so a caller has to test it before use.
    virtual CRtfTableRows* TableRows() { return nullptr; }
    virtual void Commit(const QString&) {}
    virtual void LoadStyleSheetFromMemmory(const QString&) {}
    virtual void Refresh() {}
    virtual qint32 getCellStyleBackColor(const QString&) { return 0; }
};
