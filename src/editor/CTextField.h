#pragma once

#include <QString>
#include <memory>

class ITextLink;
class ITextProcessor;

// The program's view of one text field of a text processor's document: its
// data and its link. Its text form, kept as the field's data in the document,
// is " ^d<data>^a<link's text form>"; neither part may hold "^".
class CTextField {
public:
    CTextField();

    void Create(ITextProcessor* owner, const QString& data, const std::shared_ptr<ITextLink>& link);
    QString toString() const;
    ITextProcessor* Owner() const { return m_owner; }
    QString Data() const { return m_data; }
    std::shared_ptr<ITextLink> link() const { return m_link; }
    // Same owner and data, a copy of the link.
    std::shared_ptr<CTextField> copy() const;

private:
    ITextProcessor* m_owner = nullptr;
    QString m_data;
    std::shared_ptr<ITextLink> m_link;
};
