#pragma once

#include <QString>
#include <memory>

class CTextLinkObservers;
class ITextLinkObserver;
class ITextProcessor;

// What a text field does when it is clicked, how it looks when it is added and
// which mouse pointer shows over it. Its text form is kept inside the field's.
class ITextLink {
public:
    virtual ~ITextLink() = default;

    virtual QString toString() = 0;
    virtual void activate() = 0;
    virtual void notifyMe(const std::shared_ptr<ITextLinkObserver>& observer) = 0;
    virtual ITextProcessor* Owner() = 0;
    virtual QString Localizer() = 0;
    virtual CTextLinkObservers& Observers() = 0;
    virtual void Create(ITextProcessor* owner, const QString& aLocalizer, const QString& aName,
                        const QString& aHelpText) = 0;
    // A new link of the same kind with the same values and observers.
    virtual std::shared_ptr<ITextLink> copy() = 0;
    virtual void insertIntoTextProcessor(ITextProcessor* textProcessor) = 0;
    // 12 a hand over a link that does something, 1 the arrow.
    virtual int MousePointer() = 0;
    virtual QString Name() = 0;
    virtual void setName(const QString& value) = 0;
    virtual QString Help() = 0;
    virtual void setHelp(const QString& value) = 0;
};
