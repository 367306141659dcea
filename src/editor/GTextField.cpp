/*
 * Reads a field's text form into a CTextField, leaving the link part to GTextLink. A text that
 * fails the check is kept whole as data.
 */
#include "editor/GTextField.h"

#include "core/CString.h"
#include "core/ErrorGuard.h"
#include "editor/CTextField.h"
#include "editor/GTextLink.h"
#include "editor/ITextLink.h"

namespace GTextField {

bool isWellFormed(const QString& text)
{
    return guarded("GTextField", "isWellFormed", false, [&] {
        // Skips blanks but not tabs or line ends: " ^dText^aLink" is tested as "^dText^aLink".
        qsizetype start = 0;
        while (start < text.size() && text.at(start) == QLatin1Char(' '))
            ++start;
        const CString form(text.mid(start));
        return form.IsisFormated() && form.hasSubfield(QStringLiteral("d")) && form.hasSubfield(QStringLiteral("a"));
    });
}

std::shared_ptr<CTextField> fromString(ITextProcessor* owner, const QString& text)
{
    return guarded("GTextField", "fromString", std::shared_ptr<CTextField>(), [&] {
        auto field = std::make_shared<CTextField>();
        if (isWellFormed(text)) {
            const CString form(text);
            field->Create(owner, form.SubField(QStringLiteral("d")),
                          GTextLink::fromString(owner, form.SubField(QStringLiteral("a"))));
        } else {
            // "default" is a key of GTextLink's prototype map and stands for a null link, so the
            // field still gets a link object.
            field->Create(owner, text, GTextLink::fromString(owner, QStringLiteral("default")));
        }
        return field;
    });
}

} // namespace GTextField
