#pragma once

#include "editor/ITextLink.h"
#include "editor/ITextLinkObserver.h"

#include <memory>

// The state every link kind shares (owner, localizer, name, help text and
// observers) and the plain link itself: activating it does nothing, adding its
// field underlines the text in blue. The other kinds change only what their
// own class says.
class CBaseTextLink : public ITextLink, public std::enable_shared_from_this<CBaseTextLink> {
public:
    CBaseTextLink() = default;

    QString toString() override;
    void activate() override;
    void notifyMe(const std::shared_ptr<ITextLinkObserver>& observer) override;
    ITextProcessor* Owner() override { return m_owner; }
    QString Localizer() override { return m_localizer; }
    CTextLinkObservers& Observers() override { return m_observers; }
    void Create(ITextProcessor* owner, const QString& aLocalizer, const QString& aName,
                const QString& aHelpText) override;
    std::shared_ptr<ITextLink> copy() override;
    void insertIntoTextProcessor(ITextProcessor* textProcessor) override;
    int MousePointer() override { return 12; }
    QString Name() override { return m_name; }
    void setName(const QString& value) override { m_name = value; }
    QString Help() override { return m_help; }
    void setHelp(const QString& value) override { m_help = value; }

    // The word a link's text form starts with.
    virtual QString className() const { return QStringLiteral("CBaseTextLink"); }

protected:
    virtual std::shared_ptr<CBaseTextLink> makeSameKind() const { return std::make_shared<CBaseTextLink>(); }
    // Sends beforeActivate, then runs the kind's step, then afterActivate; a
    // failure on the way ends it there and is reported under the kind's name.
    template <class F>
    void activateAround(F&& step);
    void tellBefore();
    void tellOn();
    void tellAfter();
    // Underlined blue text for the selection of the text processor.
    void formatAsLink(ITextProcessor* textProcessor);

private:
    ITextProcessor* m_owner = nullptr;
    QString m_localizer;
    QString m_name;
    QString m_help;
    CTextLinkObservers m_observers;
};

#include "core/ErrorGuard.h"

template <class F>
void CBaseTextLink::activateAround(F&& step)
{
    const QByteArray module = className().toLatin1();
    guarded(module.constData(), "ITextLink_activate", [&] {
        tellBefore();
        step();
        tellAfter();
    });
}
